// Scene objects: the two loaders, derived assets, timelines, hits and drawing.
#include "game/scene/objects/CDrawableObject.h"

#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/XmlNode.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "tests/game/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace scenetest {
namespace {

// An "Object" element read by a close-up, and the same element read by a board scene.
enum class Reader { CloseUp, Board };

// Loads objects the two ways scenes are read and draws them through a recording graphics, using
// the SceneFixture's folder, pictures and board.
class ObjectTest : public SceneFixture {
 protected:
  // Both readers read a freshly written scene.xml holding one Object element. The close-up parses
  // the file and passes its first child to LoadFromXml. The board preloads records and passes the
  // first to LoadFromRecord.
  std::unique_ptr<CDrawableObject> load(Reader reader, const std::string& attributes) {
    const std::string file = folder.write("scene.xml", "<scene><Object " + attributes + "/></scene>");
    auto object = std::make_unique<CDrawableObject>();
    if (reader == Reader::CloseUp) {
      std::unique_ptr<XmlNode> root = LoadXmlFile(file);
      object->LoadFromXml(root->children.at(0).get());
    } else {
      PreloadSceneObjects(file);
      object->LoadFromRecord(PreloadedSceneObjects.at(file).at(0));
      // The preload cache is keyed by file, and each call rewrites the same scene.xml. Clearing it
      // makes the next board load read the new contents.
      PreloadedSceneObjects.clear();
    }
    return object;
  }
  // A picture of cols x rows cells of that size, with its side file.
  void sheet(const std::string& file, int cols, int rows, int cellWidth, int cellHeight,
             const std::string& frameDelay = "0.01") {
    // A sheet of 3 x 1 cells of 65 x 40 is written 195 x 40, with a side file of the same stem.
    // The default delay of 0.01 is one update's step, so frames advance once per update in these
    // tests.
    picture(file, cols * cellWidth, rows * cellHeight);
    folder.write(file.substr(0, file.size() - 4) + ".xml",
                 "<image cols=\"" + std::to_string(cols) + "\" rows=\"" + std::to_string(rows) +
                     "\" frame_delay=\"" + frameDelay + "\"/>");
  }
  // Draws only the object's own layer and returns what reached the graphics.
  std::vector<test::DrawnItem> draw(CDrawableObject& object, float alpha = 1) {
    test::RecordingGraphics g;
    object.Draw(&g, object.GetRenderQueue(), alpha);
    return g.images();
  }
};

TEST_F(ObjectTest, BothReadersTakeOneElementTheirOwnWay) {
  picture("images/room/door.png", 64, 48);
  animation("data/animations/door.anm", {"0 0", "0 0"});
  struct Case {
    const char* attributes;
    Reader reader;
    Voro::Vector2 centre;
    int layer;
    bool looped;
  };
  // door.png is 64 x 48, so its centre lies 32 and 24 from its top-left corner.
  const std::string common = "image=\"images/room/door.png\" animation=\"data/animations/door.anm\" ";
  const Case cases[] = {
      // Without pos a close-up centres the object at (0, 0); a board puts its corner there.
      {"", Reader::CloseUp, {0, 0}, 1, true},
      {"", Reader::Board, {32, 24}, 0, true},
      // "yes" reads as the number 0 in a board scene only.
      {"animation_looped=\"yes\"", Reader::CloseUp, {0, 0}, 1, true},
      {"animation_looped=\"yes\"", Reader::Board, {32, 24}, 0, false},
      {"animation_looped=\"0\" render_queue=\"7\"", Reader::CloseUp, {0, 0}, 7, false},
      // pos is the top-left corner; three words are ignored.
      {"pos=\"100 200\"", Reader::CloseUp, {132, 224}, 1, true},
      {"pos=\"100 200\"", Reader::Board, {132, 224}, 0, true},
      {"pos=\"100 200 5\"", Reader::CloseUp, {0, 0}, 1, true},
      {"pos=\"100 200 5\"", Reader::Board, {32, 24}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attributes) + (c.reader == Reader::Board ? " (board)" : " (close-up)"));
    // The name comes from the image file's stem. Without render_queue, a close-up puts the object
    // on layer 1 and a board on layer 0.
    std::unique_ptr<CDrawableObject> object = load(c.reader, common + c.attributes);
    EXPECT_EQ(object->GetName(), "door");
    EXPECT_FLOAT_EQ(object->GetPosition().x, c.centre.x);
    EXPECT_FLOAT_EQ(object->GetPosition().y, c.centre.y);
    EXPECT_EQ(object->GetRenderQueue(), c.layer);
    ASSERT_TRUE(object->HasAnimation());
    EXPECT_EQ(object->GetAnimation()->IsLooped(), c.looped);
  }
}

TEST_F(ObjectTest, ACloseUpKeepsItsOwnValuesForNumbersOutsideTheirFields) {
  picture("images/room/door.png", 64, 48);
  // Rejected values leave the defaults. render_queue 255 keeps layer 1, while -255 is accepted. An
  // angle of nan is dropped, but -3600 is kept. A pos containing 1e39 drops both coordinates.
  // Scale 101 is dropped, but -100 is kept.
  const struct {
    const char* attributes;
    Voro::Vector2 centre;
    int layer;
    float angle;
    Voro::Vector2 scale;
  } cases[] = {
      {"render_queue=\"255\" angle=\"nan\"", {0, 0}, 1, 0, {1, 1}},
      {"render_queue=\"-255\" angle=\"-3600\"", {0, 0}, -255, -3600, {1, 1}},
      {"pos=\"1e39 10\" scale=\"101 2\"", {0, 0}, 1, 0, {1, 1}},
      {"pos=\"10 -100000\" scale=\"-100 2\"", {42, -99976}, 1, 0, {-100, 2}},
  };
  // The accepted pos (10, -100000) plus the half size (32, 24) gives the centre (42, -99976).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<CDrawableObject> object =
        load(Reader::CloseUp, std::string("image=\"images/room/door.png\" ") + c.attributes);
    EXPECT_FLOAT_EQ(object->GetPosition().x, c.centre.x);
    EXPECT_FLOAT_EQ(object->GetPosition().y, c.centre.y);
    EXPECT_EQ(object->GetRenderQueue(), c.layer);
    EXPECT_FLOAT_EQ(object->GetAngle(), c.angle);
    EXPECT_FLOAT_EQ(object->GetScale().x, c.scale.x);
    EXPECT_FLOAT_EQ(object->GetScale().y, c.scale.y);
  }
}

// Three cells 65 wide give a frame width of 65, whose half is taken as 32 in whole numbers. So pos
// (100, 10) centres at (132, 30), with y using half of 40.
TEST_F(ObjectTest, ASheetFramePlacesTheCentreByIntegerHalves) {
  sheet("images/room/fire.png", 3, 1, 65, 40);
  std::unique_ptr<CDrawableObject> object = load(Reader::Board, "image=\"images/room/fire.png\" pos=\"100 10\"");
  EXPECT_EQ(object->GetFrameWidth(), 65);
  EXPECT_FLOAT_EQ(object->GetPosition().x, 132);
  EXPECT_FLOAT_EQ(object->GetPosition().y, 30);
  EXPECT_EQ(object->GetRect().x, 99);  // 132 - 32.5, truncated
}

TEST_F(ObjectTest, DerivedAssetsAreKeptOnlyWhenTheyExist) {
  picture("images/ep_1/hall/chest.png", 10, 10);
  // The opened picture exists only with a capitalised .PNG extension.
  picture("images/ep_1/hall/chest_opened.PNG", 10, 10);
  // The loader asks for the name it tried, which the file layer found in another case.
  renderer.setPictureSize("images\\ep_1\\hall\\chest_opened.png", 10, 10);
  picture("images/ep_1/hall/chest_over.png", 10, 10);
  // Only the open sound is written; no chest_close sound exists.
  sound("sounds/ep_1/hall/chest_open.ogg");
  // chest_on_click gives a click animation. No chest_opened animation is written, so
  // HasOpenedAnimation stays false.
  animation("data/animations/ep_1/hall/chest_on_click.anm", {"0 0", "0 0"});
  picture("images/ep_1/hall/vase.png", 10, 10);

  // A board scene lower-cases the name; a backslashed path finds the capitalised ".PNG".
  std::unique_ptr<CDrawableObject> chest = load(Reader::Board, "image=\"images\\ep_1\\hall\\Chest.png\"");
  EXPECT_EQ(chest->GetName(), "chest");
  EXPECT_TRUE(chest->HasOpenedImage());
  EXPECT_TRUE(chest->HasClickAnimation());
  EXPECT_FALSE(chest->HasOpenedAnimation());

  std::unique_ptr<CDrawableObject> vase = load(Reader::Board, "image=\"images/ep_1/hall/vase.png\"");
  EXPECT_FALSE(vase->HasOpenedImage());
  EXPECT_FALSE(vase->HasClickAnimation());

  // The open sound exists, the close sound does not: only the first plays.
  chest->ToggleOpened();
  EXPECT_EQ(plays("sounds/ep_1/hall/chest_open.ogg"), 1);
  chest->ToggleOpened();
  EXPECT_EQ(board->calls, (std::vector<std::string>{"OnObjectOpened chest", "OnObjectClosed chest"}));
  // Both toggles reach the board, but only one sound is made.
  EXPECT_EQ(sounds.made.size(), 1u);

  // The over picture shows while hovered, 10 alpha units per update.
  updates(*vase, 5, true);
  updates(*chest, 60);  // the opened cross-fade settles
  updates(*chest, 5, true);
  const std::vector<test::DrawnItem> drawn = draw(*chest);
  // The chest draws its opened picture, then the over picture. Five hovered updates at 10 each
  // give alpha 50.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].image, "images/ep_1/hall/chest_over.png");
  EXPECT_EQ(drawn[1].color.alpha, 50);
}

TEST_F(ObjectTest, FadeOutHidesAfterEightyFiveUpdatesAndABareShowVanishesAgain) {
  picture("images/a.png", 4, 4);
  CDrawableObject object("images/a.png");
  // The alpha falls by 3 per update, and 255 / 3 gives 85 updates to hidden.
  object.FadeOut(3, 0, false);
  updates(object, 84);
  EXPECT_TRUE(object.IsVisible());
  updates(object, 1);
  EXPECT_FALSE(object.IsVisible());

  // Show alone does not stop the running fade-out: at alpha 0, the next update hides the object
  // again.
  object.Show();
  updates(object, 1);
  EXPECT_FALSE(object.IsVisible());

  // Restoring alpha 255 while the fade-out still runs restarts the 85-update count.
  object.Show();
  object.SetAlpha(255);
  updates(object, 84);
  EXPECT_TRUE(object.IsVisible());
  updates(object, 1);
  EXPECT_FALSE(object.IsVisible());
  // Only a fade-in that cancels the fade-out ends the cycle.
  object.Show();
  object.FadeIn(255, 0, true);
  updates(object, 3);
  EXPECT_TRUE(object.IsVisible());
  EXPECT_FLOAT_EQ(object.GetAlpha(), 255);
}

TEST_F(ObjectTest, AShowDelayHoldsDrawingFadesMovesAndFrames) {
  // The sheet has four cells 8 wide, so the object starts centred at x 4.
  sheet("images/fire.png", 4, 1, 8, 8);
  CDrawableObject object("images/fire.png");
  object.SetShowDelay(0.5f);
  object.FadeOut(3, 0, false);
  object.MoveTo(100, 100, 1, 0);
  // 49 updates fall inside the 0.5 s delay. Nothing is drawn, and alpha, frame and position are
  // unchanged.
  updates(object, 49);
  EXPECT_TRUE(draw(object).empty());
  EXPECT_FLOAT_EQ(object.GetAlpha(), 255);
  EXPECT_EQ(object.GetFrame(), 0);
  EXPECT_FLOAT_EQ(object.GetPosition().x, 4);
  // Half a second in steps of 0.01 runs out at the 50th or 51st update.
  updates(object, 3);
  EXPECT_FALSE(draw(object).empty());
  // One or two fade steps of 3 have run since the delay ended, so alpha is 252 or 249.
  EXPECT_LT(object.GetAlpha(), 255);
  EXPECT_GE(object.GetAlpha(), 249);
  EXPECT_GE(object.GetFrame(), 1);
  EXPECT_GT(object.GetPosition().x, 4.0f);
  EXPECT_LT(object.GetPosition().x, 7.0f);
}

// An object at rest is one whose next update changes nothing drawn; each thing that sets
// it going keeps it from resting until it is over, a frame sheet and a scroll for good.
TEST_F(ObjectTest, AnObjectRestsOnlyWhenItsNextUpdateChangesNothingDrawn) {
  picture("images/a.png", 4, 4);
  sheet("images/fire.png", 4, 1, 8, 8);
  // look turns everything drawn, plus visibility, into text. Any change an update makes to the
  // picture then shows as a different string.
  const auto look = [this](CDrawableObject& object) {
    std::string text;
    for (const test::DrawnItem& item : draw(object))
      text += item.image + Voro::FormatString(" %g %g %g %g %d %d;", item.left(), item.top(),
                                              item.src.x, item.src.width, item.color.alpha,
                                              item.drawMode);
    return text + (object.IsVisible() ? "shown" : "hidden");
  };
  const struct {
    const char* name;
    const char* image;
    std::function<void(CDrawableObject&)> start;
    int restsAfter;  // updates; -1 never
  } cases[] = {
      {"left alone", "images/a.png", [](CDrawableObject&) {}, 0},
      {"fading out", "images/a.png", [](CDrawableObject& o) { o.FadeOut(3, 0, false); }, 85},
      {"moving", "images/a.png", [](CDrawableObject& o) { o.MoveTo(102, 2, 10, 0); }, 10},
      {"turning", "images/a.png", [](CDrawableObject& o) { o.RotateTo(30); }, 5},
      {"blinking", "images/a.png", [](CDrawableObject& o) { o.StartBlink(nullptr, 1); }, 107},
      {"glowing", "images/a.png", [](CDrawableObject& o) { o.SetGlowTarget(0.5f); }, 17},
      {"hiding later", "images/a.png", [](CDrawableObject& o) { o.HideAfter(0.5f); }, 50},
      {"a frame sheet", "images/fire.png", [](CDrawableObject&) {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawableObject object(c.image);
    c.start(object);
    // The first update at which IsAtRest reports true, or -1 if it never does in 300 updates.
    int rested = -1;
    for (int update = 0; update < 300; ++update) {
      const bool atRest = object.IsAtRest();
      if (atRest && rested < 0) rested = update;
      const std::string before = look(object);
      object.Update(false);
      // Every update made while at rest must leave the look unchanged, not only the first.
      if (atRest) {
        EXPECT_EQ(look(object), before) << "update " << update;
      }
    }
    if (c.restsAfter < 0)
      EXPECT_EQ(rested, -1);
    else
      EXPECT_NEAR(rested, c.restsAfter, 2);
  }
}

// The blink's strength is the alpha of its additive overlay.
TEST_F(ObjectTest, ABlinkOfTwoPulsesRisesHoldsFallsPausesAndStops) {
  picture("images/a.png", 4, 4);
  CDrawableObject object("images/a.png");
  object.StartBlink(nullptr, 2);
  std::vector<int> levels;
  for (int i = 0; i < 300; ++i) {
    object.Update(false);
    int level = 0;
    for (const test::DrawnItem& drawn : draw(object))
      if (drawn.drawMode == 1) level = drawn.color.alpha;
    levels.push_back(level);
  }
  // The blink rises by 3 per update: 3 after one update, 99 after 33, then clamped at 100.
  EXPECT_EQ(levels[0], 3);
  EXPECT_EQ(levels[32], 99);
  EXPECT_EQ(levels[33], 100);  // clamped at the top
  // Held a little more than 0.15 s, then falling by 3.
  int top = 33;
  while (top < 300 && levels[size_t(top)] == 100) ++top;
  // At 0.01 s per update, a hold of a little over 0.15 s is 15 to 17 updates at 100.
  EXPECT_GE(top, 33 + 15);
  EXPECT_LE(top, 33 + 17);
  EXPECT_EQ(levels[size_t(top)], 97);
  int pulses = 0;
  // A rise from 0 to 3 marks a pulse starting after a pause.
  for (size_t i = 1; i < levels.size(); ++i) pulses += levels[i - 1] == 0 && levels[i] == 3;
  EXPECT_EQ(pulses, 1);  // the second pulse; the first started from the call
  // After both pulses, the level stays 0 through at least the last 30 updates.
  EXPECT_EQ(levels.back(), 0);
  EXPECT_EQ(levels[levels.size() - 30], 0);
}

TEST_F(ObjectTest, AnUnloopedSheetStopsAtItsLastFrameEitherWay) {
  // 4 x 2 cells make frames 0 to 7, one frame per update at the sheet's default delay.
  sheet("images/lever.png", 4, 2, 8, 8);
  CDrawableObject forward("images/lever.png");
  forward.SetFrameLooped(false);
  updates(forward, 6);
  // Unlooped, the sheet stops at frame 7 and only then reports finished.
  EXPECT_EQ(forward.GetFrame(), 6);
  EXPECT_FALSE(forward.IsAnimationFinished());
  updates(forward, 10);
  EXPECT_EQ(forward.GetFrame(), 7);
  EXPECT_TRUE(forward.IsAnimationFinished());

  CDrawableObject backward("images/lever.png");
  // Started at frame 5 and reversed, the sheet runs down to frame 0 and stops there.
  backward.SetFrame(5, true);
  backward.SetFrameLooped(false);
  backward.ReverseFrameAnimation();
  updates(backward, 10);
  EXPECT_EQ(backward.GetFrame(), 0);
  EXPECT_TRUE(backward.IsAnimationFinished());
}

TEST_F(ObjectTest, FramesEndWithTheirImageChangeAndTheBoardsLists) {
  sheet("images/lever.png", 4, 1, 8, 8);
  picture("images/lever_down.png", 8, 8);
  CDrawableObject looping("images/lever.png");
  looping.ChangeImageAtAnimationEnd("lever_down.png");
  updates(looping, 20);
  EXPECT_EQ(looping.GetName(), "lever");  // a looping sheet never ends

  CDrawableObject lever("images/lever.png");
  lever.SetFrameLooped(false);
  lever.ChangeImageAtAnimationEnd("lever_down.png");
  lever.objectsToShowAtEnd = {"light"};
  lever.objectsToHideAtEnd = {"dark"};
  // Four frames at one per update: after the fourth, the sheet ends, the image becomes lever_down
  // and the object takes its name.
  updates(lever, 4);
  EXPECT_EQ(lever.GetName(), "lever_down");
  // The board shows and hides the listed objects once, and the show list is then emptied.
  EXPECT_EQ(board->calls, (std::vector<std::string>{"ShowObject light opaque", "HideObjects dark 0.000000"}));
  EXPECT_TRUE(lever.objectsToShowAtEnd.empty());
}

TEST_F(ObjectTest, BadSideFilesNeitherHangNorDivideByZero) {
  struct Case {
    const char* side;
    int frameWidth;
    int frameAfterOneSecond;
  };
  const Case cases[] = {
      // A delay of 0 or less takes the default of one second per frame.
      {"<image cols=\"4\" rows=\"1\" frame_delay=\"0\"/>", 8, 1},
      {"<image cols=\"4\" rows=\"1\" frame_delay=\"-2\"/>", 8, 1},
      // No columns or rows count as one.
      {"<image cols=\"0\" rows=\"2\" frame_delay=\"0.5\"/>", 32, 0},
      {"<image cols=\"4\" rows=\"0\" frame_delay=\"0.5\"/>", 8, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    // Each case gets its own file name, so no earlier side file is reused.
    const std::string name = "images/s" + std::to_string(n++);
    // The pictures are 32 x 16. Four columns give cells 8 wide, while a single column leaves the
    // full 32.
    picture(name + ".png", 32, 16);
    folder.write(name + ".xml", c.side);
    CDrawableObject object(name + ".png");
    EXPECT_EQ(object.GetFrameWidth(), c.frameWidth);
    // 101 updates of 0.01 pass one second. A delay of 1 s reaches frame 1, a delay of 0.5 s with
    // four columns reaches frame 2, and a single column has only frame 0.
    updates(object, 101);
    EXPECT_EQ(object.GetFrame(), c.frameAfterOneSecond);
    // A hit test on each sheet must return without dividing by a zero count.
    object.HitTest(0, 0, false);
  }
}

TEST_F(ObjectTest, TheOpenAnimationPlaysThereAndBackWithItsSounds) {
  picture("images/ep_1/hall/box.png", 10, 10);
  animation("data/animations/ep_1/hall/box_opened.anm", {"0 0", "0 0", "0 0"});
  sound("sounds/ep_1/hall/box_open.ogg");
  sound("sounds/ep_1/hall/box_close.ogg");
  std::unique_ptr<CDrawableObject> box = load(Reader::CloseUp, "image=\"images/ep_1/hall/box.png\"");
  ASSERT_TRUE(box->HasOpenedAnimation());
  EXPECT_FALSE(box->IsOpened());

  // The first call opens the box: it plays box_open and reports opening at once.
  box->PlayOpenAnimation(true);
  EXPECT_EQ(plays("sounds/ep_1/hall/box_open.ogg"), 1);
  EXPECT_TRUE(box->IsOpenedOrOpening());
  box->PlayOpenAnimation(true);  // still running: nothing
  EXPECT_EQ(sounds.made.size(), 1u);
  // The opened animation finishes within three updates.
  updates(*box, 3);
  EXPECT_TRUE(box->IsOpened());

  // Once opened, the same call plays the animation back with the close sound.
  box->PlayOpenAnimation(true);
  EXPECT_EQ(plays("sounds/ep_1/hall/box_close.ogg"), 1);
  EXPECT_FALSE(box->IsOpenedOrOpening());
  updates(*box, 3);
  EXPECT_FALSE(box->HasAnimation());  // back at the start: the picture shows again
  EXPECT_FALSE(box->IsOpened());
}

TEST_F(ObjectTest, HitsFollowTheCellTheMaskAndTheOpenedState) {
  // A 10 x 10 picture, opaque but for its two left columns, centred on (105, 105).
  std::vector<uint32_t> pixels(100, 0xFFFFFFFFu);
  // Columns 0 and 1 of each row are fully transparent.
  for (int y = 0; y < 10; ++y) pixels[size_t(y) * 10] = pixels[size_t(y) * 10 + 1] = 0;
  writeImage("images/plate.png", K_IMAGE_PNG, 10, 10, true, pixels);
  // The opened picture is fully opaque, so an opened object can be hit where the closed picture is
  // clear.
  picture("images/plate_opened.png", 10, 10);
  struct Case {
    const char* name;
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {"inside", 106, 106, true},
      {"transparent pixel", 101, 105, false},
      {"top edge of the cell", 105, 100, false},
      {"right of the picture", 110, 105, false},
  };
  CDrawableObject plate("images/plate.png");
  // Top-left (100, 100) puts the centre at (105, 105). x 101 falls on a clear column.
  plate.SetTopLeft(100, 100);
  for (const Case& c : cases) EXPECT_EQ(plate.HitTest(c.x, c.y, false), c.hit) << c.name;

  // At alpha 0, the closed object cannot be hit.
  plate.SetAlpha(0);
  EXPECT_FALSE(plate.HitTest(106, 106, false)) << "closed at alpha 0";
  std::unique_ptr<CDrawableObject> opened = load(Reader::CloseUp, "image=\"images/plate.png\" pos=\"100 100\"");
  // Opening at once sets the closed alpha to 0, yet hits now use the opened picture, so the clear
  // column at x 101 hits.
  opened->ToggleOpenedAtOnce();
  ASSERT_FLOAT_EQ(opened->GetAlpha(), 0);
  EXPECT_TRUE(opened->HitTest(101, 105, false)) << "opened over a closed alpha of 0";

  plate.SetAlpha(255);
  // Suppressed drawing blocks hits unless the last argument is true.
  plate.SetDrawSuppressed(true);
  EXPECT_FALSE(plate.HitTest(106, 106, false));
  EXPECT_TRUE(plate.HitTest(106, 106, true));
}

TEST_F(ObjectTest, HitsUndoTheObjectsOwnScaleAndAngleButNotTheCameraZoom) {
  // 20 x 10, its left half solid: the mask tells the two halves apart.
  std::vector<uint32_t> pixels(200, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pixels[size_t(y) * 20 + x] = 0xFFFFFFFFu;
  writeImage("images/flag.png", K_IMAGE_PNG, 20, 10, true, pixels);
  // With the centre at (500, 300), x 495 falls in the solid left half and x 505 in the clear right
  // half.
  CDrawableObject flag("images/flag.png");
  flag.SetPosition(500, 300);
  EXPECT_TRUE(flag.HitTest(495, 300, false));
  EXPECT_FALSE(flag.HitTest(505, 300, false));

  // At scale 2, x 485 is 15 left of the centre, 7.5 in picture units, still solid. x 515 maps into
  // the clear half.
  flag.SetScale(2);
  EXPECT_TRUE(flag.HitTest(485, 300, false));
  EXPECT_FALSE(flag.HitTest(515, 300, false));

  flag.SetScale(1);
  // Turned 180 degrees, the solid half is on the right.
  flag.SetAngle(180);
  EXPECT_FALSE(flag.HitTest(495, 300, false));
  EXPECT_TRUE(flag.HitTest(505, 300, false));

  flag.SetAngle(0);
  CameraScaleX = CameraScaleY = 1.25f;
  EXPECT_TRUE(flag.HitTest(495, 300, false));
  EXPECT_FALSE(flag.HitTest(485, 300, false)) << "the zoom is not undone";

  // At scale 0 nothing is hit, not even the centre.
  flag.SetScale(0);
  EXPECT_FALSE(flag.HitTest(500, 300, false));
}

TEST_F(ObjectTest, MasksOfAnotherSizeAreReadWithinTheirOwnBounds) {
  // The click mask is a 4 x 4 picture for a 40 x 40 one: only its own pixels can hit.
  picture("images/rock.png", 40, 40);
  // rock_colide is the click mask for rock. At 4 x 4, only points within its own pixels can hit.
  picture("images/rock_colide.png", 4, 4);
  picture("images/big.png", 400, 400);
  std::unique_ptr<CDrawableObject> rock = load(Reader::CloseUp, "image=\"images/rock.png\" pos=\"0 0\"");
  EXPECT_TRUE(rock->HitTest(2, 2, false));
  EXPECT_FALSE(rock->HitTest(30, 30, false));

  // An unclickable object keeps its old mask through an image change.
  rock->SetClickable(false);
  rock->ChangeImage("big.png", 0, false);
  rock->SetClickable(true);
  EXPECT_EQ(rock->GetFrameWidth(), 400);
  // big.png is 400 wide and centred where the rock was, at (20, 20), so its top-left is (-180,
  // -180). The point (-178, -178) lies 2 pixels in, inside the kept 4 x 4 mask.
  EXPECT_TRUE(rock->HitTest(-178, -178, false));
  EXPECT_FALSE(rock->HitTest(100, 100, false));
  EXPECT_FALSE(rock->HitTest(399, 399, false));
}

TEST_F(ObjectTest, UnfilteredPicturesLandOnWholePixels) {
  picture("images/a.png", 4, 4);
  CDrawableObject object("images/a.png");
  // Without rotation, the picture is drawn unfiltered at whole pixels: 10.6 and 20.4 become 10 and
  // 20.
  object.SetPosition(10.6f, 20.4f);
  std::vector<test::DrawnItem> drawn = draw(object);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].filtered);
  EXPECT_FLOAT_EQ(drawn[0].centerX(), 10);
  EXPECT_FLOAT_EQ(drawn[0].centerY(), 20);

  // Any angle switches to filtered drawing at the exact position.
  object.SetAngle(0.5f);
  drawn = draw(object);
  EXPECT_TRUE(drawn[0].filtered);
  EXPECT_FLOAT_EQ(drawn[0].centerX(), 10.6f);
}

TEST_F(ObjectTest, TheCameraZoomsAboutItsAnchorAndPans) {
  picture("images/a.png", 4, 4);
  CDrawableObject object("images/a.png");
  object.SetPosition(612, 384);
  // A zoom of 1.25 also switches to filtered drawing.
  CameraScaleX = CameraScaleY = 1.25f;
  std::vector<test::DrawnItem> drawn = draw(object);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].filtered);
  EXPECT_FLOAT_EQ(drawn[0].centerX(), 637);  // 100 from the anchor becomes 125
  EXPECT_FLOAT_EQ(drawn[0].centerY(), 384);
  // The matrix scales x by 1.25.
  EXPECT_FLOAT_EQ(drawn[0].matrix.TransformPoint(Voro::Vector2(1, 0)).x - 637, 1.25f);

  // A HUD object keeps its place and size.
  object.followCameraZoom = false;
  // Following neither zoom nor pan, the object stays at 612 despite CameraOffsetX 30. Following
  // pan alone adds the 30, giving 642.
  object.followCameraPan = false;
  CameraOffsetX = 30;
  drawn = draw(object);
  EXPECT_FLOAT_EQ(drawn[0].centerX(), 612);
  object.followCameraPan = true;
  EXPECT_FLOAT_EQ(draw(object)[0].centerX(), 642);
}

// Speeds of many widths per update wrap at once: stepping one width at a time once froze
// the game for a speed above 2^24, where a step no longer changed the float.
TEST_F(ObjectTest, AScrollingPictureIsDrawnAsFourWrappedPieces) {
  // The picture is 100 x 50. After one update, a speed of 0.25 widths and 0.5 heights gives
  // offsets of 25 and 25. 999.25 and -999.5 leave the same fractions, so both cases expect the
  // same four pieces.
  picture("images/water.png", 100, 50);
  for (const char* speeds : {"scroll_x_speed=\"0.25\" scroll_y_speed=\"0.5\"",
                             "scroll_x_speed=\"999.25\" scroll_y_speed=\"-999.5\""}) {
    SCOPED_TRACE(speeds);
    std::unique_ptr<CDrawableObject> water =
        load(Reader::CloseUp, std::string("image=\"images/water.png\" pos=\"0 0\" ") + speeds);
    updates(*water, 1);
    const std::vector<test::DrawnItem> drawn = draw(*water);
    ASSERT_EQ(drawn.size(), 4u);
    struct Piece {
      double x, y, width, height, sx, sy, sw, sh;
    };
    // Each piece lists its destination left, top and size, then its source rectangle. Destination
    // edges overlap by one pixel at 74 and 24.
    const Piece pieces[] = {
        {0, 0, 75, 25, 25, 25, 75, 25},
        {74, 24, 25, 25, 0, 0, 25, 25},
        {0, 24, 75, 25, 25, 0, 75, 25},
        {74, 0, 25, 25, 0, 25, 25, 25},
    };
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const Piece& p = pieces[i];
      const test::DrawnItem& piece = drawn[size_t(i)];
      EXPECT_FLOAT_EQ(piece.left(), p.x);
      EXPECT_FLOAT_EQ(piece.top(), p.y);
      EXPECT_FLOAT_EQ(piece.right() - piece.left(), p.width);
      EXPECT_FLOAT_EQ(piece.bottom() - piece.top(), p.height);
      EXPECT_DOUBLE_EQ(piece.src.x, p.sx);
      EXPECT_DOUBLE_EQ(piece.src.y, p.sy);
      EXPECT_DOUBLE_EQ(piece.src.width, p.sw);
      EXPECT_DOUBLE_EQ(piece.src.height, p.sh);
    }
  }
}

TEST_F(ObjectTest, ASheetDrawsTheCellOfItsFrame) {
  // The cells are 8 x 6, four to a row. Frame 6 is row 1, column 2, so the source starts at (16,
  // 6), and the drawn area is 8 x 6 = 48 pixels.
  sheet("images/fire.png", 4, 2, 8, 6);
  CDrawableObject fire("images/fire.png");
  fire.SetFrame(6, true);
  const std::vector<test::DrawnItem> drawn = draw(fire);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].src.x, 16);
  EXPECT_EQ(drawn[0].src.y, 6);
  EXPECT_EQ(drawn[0].src.width, 8);
  EXPECT_EQ(drawn[0].src.height, 6);
  EXPECT_EQ(DrawnPixelArea, 48);
}

TEST_F(ObjectTest, OnlyTheObjectsOwnLayerDrawsIt) {
  picture("images/a.png", 4, 4);
  CDrawableObject object("images/a.png");
  object.SetRenderQueue(-3);
  test::RecordingGraphics g;
  // Every layer from -255 to 254 is offered, but only -3 draws.
  for (int layer = -255; layer <= 254; ++layer) object.Draw(&g, layer, 1);
  EXPECT_EQ(g.images().size(), 1u);
  // With the hook on, drawing its layer also calls the board's DrawObjectExtra with the object's
  // name.
  object.SetBoardDrawHook(true);
  object.Draw(&g, -3, 1);
  EXPECT_EQ(board->calls, std::vector<std::string>{"DrawObjectExtra a"});
}

TEST_F(ObjectTest, AHiddenEmitterObjectStopsAndFadesItsLastParticles) {
  MP_Manager::GetInstance().LoadEmitterFile(folder.write("fx.ptc", "emitter smoke\n").c_str());
  // The .emt path gives the object an emitter from the smoke entry loaded above, looping in mode
  // 1.
  auto smokeHolder = std::make_unique<CDrawableObject>("particles/Smoke.emt");
  CDrawableObject& smoke = *smokeHolder;
  MP_Emitter* emitter = smoke.GetEmitter();
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->GetLoopMode(), 1);
  // An emitter object is not hit at its centre, even with the last argument true.
  EXPECT_FALSE(smoke.HitTest(int(smoke.GetPosition().x), int(smoke.GetPosition().y), true));
  smoke.Update(false);
  EXPECT_EQ(emitter->GetState(), 1);

  // HideAfter(0) stops the emitter within two updates. Meanwhile alpha falls by 3 per update to
  // 249, then reaches 0 within 100 more.
  smoke.HideAfter(0);
  updates(smoke, 2);
  EXPECT_EQ(emitter->GetState(), 0);
  EXPECT_FLOAT_EQ(smoke.GetAlpha(), 249);
  updates(smoke, 100);
  EXPECT_FLOAT_EQ(smoke.GetAlpha(), 0);

  // Shown again it runs again.
  smoke.Show();
  smoke.Update(false);
  EXPECT_EQ(emitter->GetState(), 1);
  // Deleting the object stops its emitter.
  smokeHolder.reset();
  EXPECT_EQ(emitter->GetState(), 0);  // an object that goes stops its emitter
  MP_Manager::GetInstance().Destroy();
}

// A level switch takes every emitter back and the next board may get the same one before
// the old board's objects and zones are deleted.
TEST_F(ObjectTest, ObjectsAndZonesLeaveAnEmitterTheNextBoardGotAlone) {
  MP_Manager::GetInstance().LoadEmitterFile(folder.write("fx.ptc", "emitter smoke\n").c_str());
  {
    auto old = std::make_unique<CDrawableObject>("particles/smoke.emt");
    const std::string file = folder.write("zones.xml", "<zones><rect_zone particle_system=\"smoke\"/></zones>");
    std::unique_ptr<XmlNode> root = LoadXmlFile(file);
    auto oldZone = std::make_unique<CTransfertZone>(root->children.at(0).get(), board);
    MP_Emitter* objectEmitter = old->GetEmitter();
    MP_Emitter* zoneEmitter = oldZone->GetEmitter();
    ASSERT_NE(objectEmitter, nullptr);
    ASSERT_NE(zoneEmitter, nullptr);

    // ReleaseAllEmitters takes both emitters back. The next object and AcquireEmitter each get one
    // again, in either order.
    app.ReleaseAllEmitters();
    CDrawableObject next("particles/smoke.emt");
    MP_Emitter* again = app.AcquireEmitter("smoke");
    ASSERT_TRUE((next.GetEmitter() == objectEmitter && again == zoneEmitter) ||
                (next.GetEmitter() == zoneEmitter && again == objectEmitter));
    next.Update(false);
    again->SetState(1);
    // Deleting the old object and zone after their emitters were handed on must leave those
    // emitters running.
    old.reset();
    oldZone.reset();
    EXPECT_EQ(objectEmitter->GetState(), 1);
    EXPECT_EQ(zoneEmitter->GetState(), 1);
  }
  MP_Manager::GetInstance().Destroy();
}

TEST_F(ObjectTest, ACrabWalkerNamesItsCreatureAndHitsItsRectangle) {
  // The picture is fully clear, so pixel hits miss everywhere until the rectangle test is used.
  std::vector<uint32_t> clear(16, 0);
  writeImage("images/crab_walk.png", K_IMAGE_PNG, 4, 4, true, clear);
  picture("images/crab_rest.png", 4, 4);
  CDrawableObject crab("images/crab_walk.png");
  // The object is used through its CrabCreature base.
  CrabCreature& creature = crab;
  EXPECT_FALSE(crab.HitTest(2, 2, false));  // every pixel is clear
  creature.UseRectHitTest();
  EXPECT_TRUE(crab.HitTest(2, 2, false));
  // KeepName holds the name through the image change, so it is not replaced by crab_rest.
  creature.KeepName("crab");
  creature.ChangeImage("crab_rest.png", 0, false);
  EXPECT_EQ(creature.GetName(), "crab");
  creature.SetPosition(40, 50);
  EXPECT_FLOAT_EQ(creature.GetPosition().x, 40);
}

}  // namespace
}  // namespace scenetest
