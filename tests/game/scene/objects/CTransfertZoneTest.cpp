// Zones: reading their elements, help texts and use sounds, emitters, highlight objects and
// the zones bound to scene objects.
#include "game/scene/objects/CTransfertZone.h"

#include "framework/graphics/ImageFont.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/SceneContent.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/particles/MP_Manager.h"
#include "tests/game/scene/SceneFixture.h"
#include "tests/support/RecordingFontHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace scenetest {
namespace {

// Fixture that builds each zone from a small XML file written on the spot, with helpers for game
// texts, pictured objects and runs of updates.
class ZoneTest : public SceneFixture {
 protected:
  // The particle manager is reached through GetInstance and shared by every test. Destroying it
  // after each test keeps emitters loaded by one test from being found in the next.
  ~ZoneTest() override { MP_Manager::GetInstance().Destroy(); }

  // The zone of one element ("rect_zone" or "object_zone") with those attributes and
  // children, made on the board double or, without board, as a close-up makes it.
  template <class Zone = CTransfertZone>
  std::unique_ptr<Zone> zone(const std::string& attributes, const std::string& children = "",
                             bool onBoard = true) {
    // The element is chosen from the zone type at compile time: CObjectZone reads "object_zone"
    // and any other type reads "rect_zone". For example, zone<CObjectZone>("object=\"lamp\"")
    // writes <zones><object_zone object="lamp"></object_zone></zones>.
    const char* element = std::is_same_v<Zone, CObjectZone> ? "object_zone" : "rect_zone";
    // Every call overwrites the same zones.xml. This is harmless only because the file is parsed
    // and the zone is built before the call returns.
    const std::string file = folder.write("zones.xml", std::string("<zones><") + element + " " + attributes +
                                                           ">" + children + "</" + element + "></zones>");
    std::unique_ptr<XmlNode> root = LoadXmlFile(file);
    // The one written element is the root's first child; at() throws rather than reading past an
    // empty list. A null board is how the close-up case is made.
    return std::make_unique<Zone>(root->children.at(0).get(), onBoard ? board : nullptr);
  }
  // The game texts, one "<id> <text>" per line.
  void texts(const std::string& lines) {
    // Writes UTF-16 little-endian by putting a zero high byte after each char, so the lines must
    // be plain ASCII. For example, "10" becomes '1',0,'0',0.
    std::string utf16;
    for (char c : lines) {
      utf16 += c;
      utf16 += '\0';
    }
    folder.write("data/gametexts.txt", utf16);
    // Reloads so the freshly written file replaces any texts from an earlier call.
    app.GetTexts().Load();
  }
  // Each object gets a 40x20 picture, and its position is the picture's centre (see the
  // object-zone test). An object at (200,100) therefore spans x 180..220 and y 90..110.
  std::unique_ptr<CDrawableObject> object(const std::string& name, float x, float y) {
    picture("images/" + name + ".png", 40, 20);
    auto made = std::make_unique<CDrawableObject>("images/" + name + ".png");
    made->SetPosition(x, y);
    return made;
  }
  // One Update is one step of the zone's timers. The tests below count 100 steps to the second, so
  // a 1.5 s delay is due after 150 steps.
  static void updates(CTransfertZone& zone, int count, bool hovered = false) {
    for (int i = 0; i < count; ++i) zone.Update(hovered);
  }
};

// A rect is read as x1 y1 x2 y2, so width is x2-x1. For example, "100 200 300 260" gives
// 100,200,200,60. The help position defaults to the centre, (200,230). A rect of any other word
// count is left empty with help position (-1,-1).
TEST_F(ZoneTest, ARectOfFourWordsGivesItsAreaAndHelpPosition) {
  struct Case {
    const char* attributes;
    Voro::Rect rect;
    Voro::Vector2 helpPos;
  };
  const Case cases[] = {
      {"rect=\"100 200 300 260\"", {100, 200, 200, 60}, {200, 230}},
      {"rect=\"100 200 300\"", {0, 0, 0, 0}, {-1, -1}},
      {"rect=\"100 200 300 260\" help_pos=\"10 20\"", {100, 200, 200, 60}, {10, 20}},
      // One word still marks the position as given, and leaves it.
      {"help_pos=\"10\"", {0, 0, 0, 0}, {-1, -1}},
      // Corners outside the coordinates, whose width once overflowed, leave no rectangle;
      // a position outside them leaves the centre.
      {"rect=\"-2147483648 0 2147483647 10\"", {0, 0, 0, 0}, {-1, -1}},
      {"rect=\"-100000 0 100000 10\"", {-100000, 0, 200000, 10}, {0, 5}},
      {"rect=\"100 200 300 260\" help_pos=\"1e39 20\"", {100, 200, 200, 60}, {200, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<CTransfertZone> made = zone(c.attributes);
    // Comparing fields one by one lets a failure name the field that differs.
    EXPECT_EQ(made->GetRect().x, c.rect.x);
    EXPECT_EQ(made->GetRect().y, c.rect.y);
    EXPECT_EQ(made->GetRect().width, c.rect.width);
    EXPECT_EQ(made->GetRect().height, c.rect.height);
    EXPECT_FLOAT_EQ(made->GetHelpPos().x, c.helpPos.x);
    EXPECT_FLOAT_EQ(made->GetHelpPos().y, c.helpPos.y);
  }
  std::unique_ptr<CTransfertZone> made = zone("rect=\"100 200 300 260\"");
  // Hits are half-open: the left and top edges are inside, while x1+width (300) and y1+height
  // (260) are outside.
  EXPECT_TRUE(made->HitTest(100, 200, nullptr));
  EXPECT_TRUE(made->HitTest(299, 259, nullptr));
  EXPECT_FALSE(made->HitTest(300, 230, nullptr));
  EXPECT_FALSE(made->HitTest(200, 260, nullptr));
  made->Disable();
  EXPECT_FALSE(made->HitTest(200, 230, nullptr));
  // An empty rectangle hits nothing, not even its own corner at (0,0).
  EXPECT_FALSE(zone("rect=\"100 200 300\"")->HitTest(0, 0, nullptr));
}

TEST_F(ZoneTest, UseSoundsPlayForTheirItemAfterTheirDelay) {
  sound("sounds/any.ogg");
  sound("sounds/rope.ogg");
  sound("sounds/late.ogg");
  // use_sound holds a sound for any item. Each use_sound_N holds "item sound delay-in-seconds".
  // Sounds are named without their ".ogg".
  std::unique_ptr<CTransfertZone> made =
      zone("use_sound=\"sounds/any\" use_sound_1=\"rope sounds/rope 1.5\" use_sound_3=\"knife sounds/late 0\"");
  made->PlayUseSound("knife");  // the key after a gap is never read: the sound for any item
  EXPECT_EQ(plays("sounds/any.ogg"), 1);
  EXPECT_EQ(plays("sounds/late.ogg"), 0);

  made->PlayUseSound("rope");
  // 100 steps into the 1.5 s delay, the second play restarts the count. Only 149 of the next steps
  // are not enough, and 151 pass the 150 needed.
  updates(*made, 100);
  made->PlayUseSound("rope");  // the same sound again counts its delay from now
  updates(*made, 149);
  EXPECT_EQ(plays("sounds/rope.ogg"), 0);
  updates(*made, 2);
  EXPECT_EQ(plays("sounds/rope.ogg"), 1);
  // The pending play is used up once it fires; further updates do not repeat it.
  updates(*made, 200);
  EXPECT_EQ(plays("sounds/rope.ogg"), 1);

  // Two words: a sound and its delay, for any item; other counts add nothing.
  std::unique_ptr<CTransfertZone> delayed = zone("use_sound=\"sounds/any 0.5\" use_sound_1=\"a b c d\"");
  delayed->PlayUseSound("rope");
  // This is still the single play from the knife above. The half-second delay holds this one back
  // until 51 more steps have passed.
  EXPECT_EQ(plays("sounds/any.ogg"), 1);
  updates(*delayed, 51);
  EXPECT_EQ(plays("sounds/any.ogg"), 2);
}

TEST_F(ZoneTest, AcceptedItemsAreLowerCasedAndMatchedExactly) {
  // The words are lower-cased when read. AcceptsItem compares its argument as given, so "Rope" no
  // longer matches.
  std::unique_ptr<CTransfertZone> made = zone("item_name_to_use=\"Rope KNIFE\"");
  EXPECT_TRUE(made->AcceptsItems());
  EXPECT_TRUE(made->AcceptsItem("rope"));
  EXPECT_TRUE(made->AcceptsItem("knife"));
  EXPECT_FALSE(made->AcceptsItem("Rope"));
  EXPECT_EQ(made->GetFirstAcceptedItem(), "knife");
  EXPECT_FALSE(zone("")->AcceptsItems());
  EXPECT_EQ(zone("")->GetFirstAcceptedItem(), "");
}

TEST_F(ZoneTest, HelpTextsComeFromTheItemThenNothingForAnAcceptedItemThenTheDefault) {
  // help_text is "<text id> <delay>", resolved through the texts loaded here.
  texts("10 Too dark.\n11 It is stuck.\n");
  std::unique_ptr<CTransfertZone> made =
      zone("help_text=\"10 2.5\" item_name_to_use=\"key rope\"",
           "<help_texts><t item=\"Rope\" help_text=\"11 1\"/></help_texts>");
  struct Case {
    const char* item;
    const wchar_t* text;
    float delay;
    bool specific;
  };
  // Order of lookup: a help_texts child naming the item gives its text and marks it specific. An
  // accepted item gets no text and zero delay. Anything else gets the zone's default.
  const Case cases[] = {
      {"Rope", L"It is stuck.", 1, true},  // the child's item is used as written
      {"key", L"", 0, false},
      {"rope", L"", 0, false},
      {"stone", L"Too dark.", 2.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Both outputs start at values the call must overwrite, so each case proves that both are
    // written.
    float delay = -1;
    bool specific = true;
    EXPECT_EQ(made->GetHelpText(c.item, &delay, &specific), c.text);
    EXPECT_FLOAT_EQ(delay, c.delay);
    EXPECT_EQ(specific, c.specific);
  }
  float delay = -1;
  bool specific = true;
  // With no default help text, the result is empty and the delay is still set, to 0.
  EXPECT_EQ(zone("")->GetHelpText("stone", &delay, &specific), L"");
  EXPECT_FLOAT_EQ(delay, 0);
}

TEST_F(ZoneTest, CursorTypesAreReadInAnyCaseAndQueryIsSkippedByTheHelpBlink) {
  struct Case {
    const char* attributes;
    int cursor;
    bool skipped;
  };
  // Names match whatever their case. An unknown name and a missing attribute both give 0. Only
  // QUERY is skipped by default, and skip_from_help_blink overrides that either way.
  const Case cases[] = {
      {"cursor_type=\"QUERY\"", 13, true},
      {"cursor_type=\"QUERY\" skip_from_help_blink=\"0\"", 13, false},
      {"cursor_type=\"Move_Left_Down\"", 6, false},
      {"cursor_type=\"magnifier\" skip_from_help_blink=\"1\"", 11, true},
      {"cursor_type=\"sideways\"", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<CTransfertZone> made = zone(c.attributes);
    EXPECT_EQ(made->GetCursorType(), c.cursor);
    EXPECT_EQ(made->IsSkippedFromHelpBlink(), c.skipped);
  }
}

TEST_F(ZoneTest, TargetsAreProbedForTheirCloseUpKind) {
  // Each target's kind comes from the level_type of the level file it names.
  folder.write("data/levels/chest.xml", "<level level_type=\"chest_minigame\"/>");
  folder.write("data/levels/table.xml", "<level level_type=\"circ_table_minigame\"/>");
  folder.write("data/levels/near.xml", "<level level_type=\"increase_dialog\"/>");
  struct Case {
    const char* target;
    bool increase, table, chest;
  };
  // A target whose file gives none of the three types, or cannot be found, opens none of them.
  // GetTransferTarget still returns it unchanged.
  const Case cases[] = {
      {"data/levels/chest.xml", false, false, true},
      {"data/levels/table.xml", false, true, false},
      {"data/levels/near.xml", true, false, false},
      {"data/levels/scene.xml", false, false, false},
      {"data/levels/missing.xml", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::unique_ptr<CTransfertZone> made = zone(std::string("transfert_to=\"") + c.target + "\"");
    EXPECT_EQ(made->GetTransferTarget(), c.target);
    EXPECT_EQ(made->OpensIncreaseDialog(), c.increase);
    EXPECT_EQ(made->OpensCircTable(), c.table);
    EXPECT_EQ(made->OpensChestMinigame(), c.chest);
  }
}

TEST_F(ZoneTest, ADisabledZoneInterruptsItsEmitterAndAnEnabledOneRunsIt) {
  // The file defines "sparks"; the zone below asks for "Sparks" and still finds it.
  MP_Manager::GetInstance().LoadEmitterFile(folder.write("fx.ptc", "emitter sparks\n").c_str());
  std::unique_ptr<CTransfertZone> made =
      zone("rect=\"0 0 100 100\" particle_system=\"Sparks\" particle_system_pos=\"30 40\"");
  MP_Emitter* emitter = made->GetEmitter();
  ASSERT_NE(emitter, nullptr);
  EXPECT_FLOAT_EQ(emitter->GetPosition().x, 30);
  EXPECT_FLOAT_EQ(emitter->GetPosition().y, 40);
  // Building the zone does not start its emitter; only the zone's first Update does.
  EXPECT_EQ(emitter->GetState(), 0);
  made->Update(false);
  EXPECT_EQ(emitter->GetState(), 1);
  // Runs the emitter itself so it has particles in flight before the zone is disabled.
  emitter->Update(200);
  ASSERT_GT(emitter->GetParticleCount(), 0);
  // Interrupted, not stopped: the particles already out finish their flight.
  made->Disable();
  made->Update(false);
  EXPECT_EQ(emitter->GetState(), 2);
  EXPECT_GT(emitter->GetParticleCount(), 0);

  std::unique_ptr<CTransfertZone> centred = zone("rect=\"0 0 100 50\" particle_system=\"sparks\"");
  // Without particle_system_pos, the emitter sits at the rectangle's centre: "0 0 100 50" gives
  // (50,25).
  EXPECT_FLOAT_EQ(centred->GetEmitter()->GetPosition().x, 50);
  EXPECT_FLOAT_EQ(centred->GetEmitter()->GetPosition().y, 25);
  std::unique_ptr<CTransfertZone> unknown = zone("rect=\"0 0 100 50\" particle_system=\"rain\"");
  // An unknown system name gives no emitter. The updates below show the zone still runs without
  // one.
  EXPECT_EQ(unknown->GetEmitter(), nullptr);
  updates(*unknown, 2);
  made.reset();
  EXPECT_EQ(emitter->GetState(), 0);  // a zone that goes stops its emitter
}

TEST_F(ZoneTest, ASceneDrawsAtItsObjectsLayersAndItsZonesParticleAndLabelLayersWithinRange) {
  // DrawnLayers merges every layer the scene draws into the given list, sorted and without
  // repeats. It keeps only layers from -255 to 254, so 300, -256 and the board's -300 are dropped.
  MP_Manager::GetInstance().LoadEmitterFile(folder.write("fx.ptc", "emitter sparks\n").c_str());
  const std::string level = "data/levels/test/room/room.xml";
  SceneContent scene(level);
  for (int layer : {3, 300, -255, 3, -256}) {
    std::unique_ptr<CDrawableObject> made = object("lamp", 0, 0);
    made->SetRenderQueue(layer);
    // The object is released to the scene, which from here on holds the only pointer to it.
    scene.AddObject(made.release());
  }
  scene.zones.push_back(
      zone("rect=\"0 0 10 10\" particle_system=\"sparks\" render_queue=\"-20\"").release());
  std::vector<int> layers = {5, 5, -300};  // a board's own
  scene.DrawnLayers(layers);
  // 254: the zones' labels.
  EXPECT_EQ(layers, (std::vector<int>{-255, -20, 3, 5, 254}));
}

TEST_F(ZoneTest, AnObjectZoneWaitsForItsObjectsAndFollowsTheFirstInTheBoardsOrder) {
  std::unique_ptr<CObjectZone> made = zone<CObjectZone>("object=\"lamp\"");
  std::unique_ptr<CDrawableObject> first = object("lamp", 200, 100);
  std::unique_ptr<CDrawableObject> second = object("lamp", 600, 300);
  updates(*made, 3);
  // The zone looks its objects up by name on the board during Update; with none there, it finds
  // nothing.
  EXPECT_EQ(made->GetObject(), nullptr);
  // HitTest given an object is true when that object is one of the zone's, whatever the
  // coordinates; with no objects it is false.
  EXPECT_FALSE(made->HitTest(200, 100, first.get()));

  // Both orders: the board's first lamp gives the rectangle whatever its address.
  for (CDrawableObject* leading : {first.get(), second.get()}) {
    // An empty board at the first Update shows that the zone keeps looking on later updates,
    // rather than giving up.
    board->objects.clear();
    std::unique_ptr<CObjectZone> late = zone<CObjectZone>("object=\"lamp\"");
    late->Update(false);
    board->objects = {leading, leading == first.get() ? second.get() : first.get()};
    late->Update(false);
    EXPECT_EQ(late->GetObject(), leading);
    EXPECT_TRUE(late->HitTest(0, 0, first.get()));
    EXPECT_TRUE(late->HitTest(0, 0, second.get()));
    EXPECT_FALSE(late->HitTest(0, 0, nullptr));
    const Voro::Vector2 at = leading->GetPosition();
    // The rectangle is the leading object's 40x20 picture, so x is position-20 and y is
    // position-10.
    EXPECT_EQ(late->GetRect().x, int(at.x) - 20);
    EXPECT_EQ(late->GetRect().y, int(at.y) - 10);
    EXPECT_FLOAT_EQ(late->GetHelpPos().x, at.x);
  }

  // The rectangle follows its object; a given help position stays.
  board->objects = {first.get(), second.get()};
  std::unique_ptr<CObjectZone> pinned = zone<CObjectZone>("object=\"lamp\" help_pos=\"5 6\"");
  pinned->Update(false);
  first->MoveBy(10, 0);
  pinned->Update(false);
  // The lamp moved from 200 to 210, so its rectangle starts at 210-20=190.
  EXPECT_EQ(pinned->GetRect().x, 190);
  EXPECT_FLOAT_EQ(pinned->GetHelpPos().x, 5);
}

TEST_F(ZoneTest, AZoneWithoutBoardLooksNothingUpAndTakesItsObjectsFromItsOwner) {
  std::unique_ptr<CDrawableObject> lamp = object("lamp", 200, 100);
  board->objects = {lamp.get()};
  // The last argument builds the zone without a board.
  std::unique_ptr<CObjectZone> made =
      zone<CObjectZone>("object=\"lamp\" hilite_name=\"lamp\" mark_object_as_over=\"lamp\"", "", false);
  updates(*made, 2);
  EXPECT_EQ(made->GetObject(), nullptr);
  EXPECT_TRUE(made->GetMarkedObjects().empty());
  // A highlight found through a board is set to alpha 0 (see the hint-blink test). The untouched
  // 255 shows that nothing was looked up here.
  EXPECT_FLOAT_EQ(lamp->GetAlpha(), 255);  // not taken as the highlight
  // The names are still kept, so an owner can supply the matching objects.
  EXPECT_EQ(made->GetObjectNames(), "lamp");

  made->SetObjects({lamp.get()});
  EXPECT_EQ(made->GetObject(), lamp.get());
  // The rectangle follows the supplied lamp at once: 200-20=180.
  EXPECT_EQ(made->GetRect().x, 180);
  EXPECT_FLOAT_EQ(made->GetHelpPos().y, 100);
}

TEST_F(ZoneTest, AForgottenObjectLeavesNoReferenceBehind) {
  std::unique_ptr<CDrawableObject> lamp = object("lamp", 200, 100);
  std::unique_ptr<CDrawableObject> glow = object("glow", 200, 100);
  board->objects = {lamp.get(), glow.get()};
  std::unique_ptr<CObjectZone> made =
      zone<CObjectZone>("object=\"lamp\" hilite_name=\"glow\" mark_object_as_over=\"lamp glow\"");
  // Hovering makes the zone take its marked objects as well as its object.
  made->Update(true);
  ASSERT_EQ(made->GetObject(), lamp.get());
  ASSERT_EQ(made->GetMarkedObjects().size(), 2u);

  // Both objects are forgotten before they are destroyed. The updates and blink that follow would
  // otherwise reach deleted objects.
  made->ForgetObject(lamp.get());
  made->ForgetObject(glow.get());
  board->objects.clear();
  lamp.reset();
  glow.reset();
  updates(*made, 3, true);
  EXPECT_EQ(made->GetObject(), nullptr);
  EXPECT_TRUE(made->GetMarkedObjects().empty());
  made->StartHintBlink();
  updates(*made, 3, true);
}

TEST_F(ZoneTest, AHintBlinkRaisesTheHighlightObjectHoldsAndLowersIt) {
  std::unique_ptr<CDrawableObject> glow = object("glow", 200, 100);
  board->objects = {glow.get()};
  std::unique_ptr<CTransfertZone> made = zone("rect=\"0 0 10 10\" hilite_name=\"glow\"");
  // Taking the highlight sets it invisible and unclickable until a blink raises it.
  EXPECT_FLOAT_EQ(glow->GetAlpha(), 0);
  EXPECT_FALSE(glow->HitTest(200, 100, false));  // the highlight takes no clicks
  made->StartHintBlink();
  std::vector<float> alphas;
  // Alpha climbs 10 per step from the first step, to 250 at index 24, and is capped at 255 at
  // index 25. It holds about 70 steps, then falls 10 a step and reaches 0 well before the 150th.
  for (int i = 0; i < 150; ++i) {
    made->Update(false);
    alphas.push_back(glow->GetAlpha());
  }
  EXPECT_FLOAT_EQ(alphas[0], 10);
  EXPECT_FLOAT_EQ(alphas[24], 250);
  EXPECT_FLOAT_EQ(alphas[25], 255);
  // 0.7 s at the top, then down by 10.
  EXPECT_FLOAT_EQ(alphas[25 + 68], 255);
  EXPECT_LT(alphas[25 + 72], 255);
  EXPECT_GE(alphas[25 + 72], 235);
  EXPECT_FLOAT_EQ(alphas.back(), 0);
}

TEST_F(ZoneTest, AHintBlinkWithoutHighlightBlinksTheMarkedObjects) {
  std::unique_ptr<CDrawableObject> lamp = object("lamp", 200, 100);
  board->objects = {lamp.get()};
  std::unique_ptr<CTransfertZone> marked = zone("rect=\"0 0 10 10\" mark_object_as_over=\"lamp\"");
  // The first Update finds the marked lamp by name, so the blink has an object to reach.
  marked->Update(false);
  marked->StartHintBlink();
  // The lamp's own Update is what takes up the blink before it is drawn.
  lamp->Update(false);
  test::RecordingGraphics g;
  lamp->Draw(&g, lamp->GetRenderQueue(), 1);
  ASSERT_EQ(g.images().size(), 2u);
  EXPECT_EQ(g.images()[1].drawMode, 1);  // the additive blink
}

TEST_F(ZoneTest, StartingATransferAnimationMovesTheCameraAnchorAndStartsTheBoardsCamera) {
  // A zone without transfert_anim starts nothing and reports false.
  EXPECT_FALSE(zone("")->StartTransferAnimation());
  std::unique_ptr<CTransfertZone> made =
      zone("transfert_anim=\"data/animations/door.anm\" transfert_anim_scale_point=\"300 200\"");
  EXPECT_TRUE(made->StartTransferAnimation());
  // The scale point becomes the camera anchor, and the animation path goes to the board unchanged.
  EXPECT_FLOAT_EQ(CameraAnchorX, 300);
  EXPECT_FLOAT_EQ(CameraAnchorY, 200);
  EXPECT_EQ(board->calls, std::vector<std::string>{"StartCameraAnimation data/animations/door.anm"});
}

// The items-text font: ten pixels a character, recording where its texts go.
class LabelFont : public Voro::ImageFont {
 public:
  using ImageFont::ImageFont;
  struct Drawn {
    int x, y;
    std::wstring text;
    int alpha;
  };
  // "Door" measures 40 pixels.
  int StringWidth(const std::wstring& text) override { return 10 * int(text.size()); }
  void DrawStringAt(Voro::Graphics& g, int x, int y, const std::wstring& text) override {
    // Records the graphics alpha at the moment of drawing, so the text's fade can be checked.
    drawn.push_back({x, y, text, g.color.alpha});
  }
  std::vector<Drawn> drawn;
};

TEST_F(ZoneTest, TheHoverLabelGrowsInStagesAndEndsBesideTheMouse) {
  texts("10 Door\n");
  // Strip pieces of 10 pixels each: a strip asked for 90 pixels measures 90.
  for (const char* piece : {"left", "middle", "right"})
    picture(std::string("images/interface/hud/text_back_") + piece + ".png", 10, 20);
  test::RecordingFontHost host;
  LabelFont font(&host, folder.write("label.txt", test::utf16LittleEndian(L"SetDefaultPointSize 10;\n")));
  app.ItemsTextFont = &font;
  MouseX = 500;
  MouseY = 300;
  struct Case {
    const char* attributes;
    int textX, textY;
  };
  const Case cases[] = {
      // The strip runs 400..490, ending ten pixels left of the mouse.
      {"on_mouse_text_dir=\"left\"", 425, 307},
      {"on_mouse_text_dir=\"right\"", 535, 307},
      // Moving right: the strip runs 410..500 and ends at the mouse.
      {"cursor_type=\"move_right\"", 435, 307},
      {"cursor_type=\"move_up\"", 485, 382},
      {"cursor_type=\"move_left\"", 525, 307},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<CTransfertZone> made = zone(std::string("rect=\"0 0 10 10\" on_mouse_text=\"10\" ") + c.attributes);
    test::RecordingGraphics g;
    font.drawn.clear();
    made->DrawLabel(&g, 1);
    // After 60 hovered steps the strip is out but no text is drawn; after 100 the text is drawn at
    // full alpha.
    updates(*made, 60, true);  // the strip is out, the text not yet
    made->DrawLabel(&g, 1);
    EXPECT_TRUE(font.drawn.empty());
    updates(*made, 40, true);
    made->DrawLabel(&g, 1);
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].text, L"Door");
    EXPECT_EQ(font.drawn[0].x, c.textX);
    EXPECT_EQ(font.drawn[0].y, c.textY);
    EXPECT_EQ(font.drawn[0].alpha, 255);
    // A disabled zone draws no label; the label shrinks away.
    made->Disable();
    test::RecordingGraphics later;
    // Layer 254 is where the zones' labels are drawn.
    made->Draw(&later, 254, 1, true);
    EXPECT_EQ(font.drawn.size(), 1u);
  }
  // Clears the pointer to the font, which is a local of this test.
  app.ItemsTextFont = nullptr;
}

TEST_F(ZoneTest, LinkedZonesAreEnabledOnlyWhenThePlayerNeverHadThemEnabled) {
  app.SetProfileManager(std::make_unique<ProfileManager>(nullptr, Voro::ToWide(folder.path() + "/user/")));
  ProfileManager* players = app.GetProfileManager();
  players->CreateUser(L"ann");
  players->SelectUser(L"ann");
  UserProfile* ann = app.GetActiveProfile();
  ASSERT_NE(ann, nullptr);
  // Enabling and then disabling leaves a record that ann once had "well" enabled.
  ann->EnableZone("data/levels/yard.xml", "well", 0, true);
  ann->DisableZone("data/levels/yard.xml", "well", true);

  // EnableLinkedZones enables each listed zone in the active profile unless the profile records it
  // as enabled before. "well" therefore stays disabled, and only "gate" is added.
  zone("", "<zones_to_enable><z level_xml=\"data/levels/yard.xml\" name=\"gate\"/>"
           "<z level_xml=\"data/levels/yard.xml\" name=\"well\"/></zones_to_enable>")
      ->EnableLinkedZones();
  std::vector<std::string> enabled;
  // The loop variable shadows the fixture's zone() only inside this loop.
  for (const LevelObjectRef& zone : ann->GetEnabledZones()) enabled.push_back(zone.name);
  EXPECT_EQ(enabled, std::vector<std::string>{"gate"});
}

}  // namespace
}  // namespace scenetest
