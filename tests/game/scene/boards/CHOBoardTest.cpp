// The hidden-object board over the scene harness: its list, finding, the click road,
// carrying onto use zones, opening objects, the saved state, the end of the scene and
// the search hint.
#include "game/scene/boards/CHOBoard.h"

#include "framework/app/Dialog.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Voro {
// Test-only: points compare by their coordinates.
inline bool operator==(const Vector2& a, const Vector2& b) { return !(a != b); }
}  // namespace Voro

namespace {

// writeLevel writes this level's background, zones and list files beside it in the same folder.
constexpr const char* kLevel = "data/levels/test/ho/ho.xml";
// Loaded only as a level to leave to, so the hidden-object board saves its state.
constexpr const char* kHoHall = "data/levels/test/hall/hall.xml";
// 400 updates, 4 s, the budget given to flights and hint pointers to land.
constexpr int kWalkingUpdates = 400;

// A close-up over the board: it records what the board asks of it.
class CloseUpDouble : public Voro::Dialog, public CloseUpOnScreen {
 public:
  // Dialog id 2, sized to the whole 1024 by 768 screen.
  CloseUpDouble() : Voro::Dialog(nullptr, nullptr, 2, true, L"", L"", L"", 0) { Resize(0, 0, 1024, 768); }
  std::string GetLevelPath() override { return "data/levels/test/closeup.xml"; }
  void HideLevelObject(const DisabledObject&, bool, float) override {}
  void FindObjects(std::vector<ProfileSceneObject*>&, const std::string&) override {}
  void MoveLevelObject(const std::string&, const std::string&, float, float, bool, float, float) override {}
  void EnableZone(const LevelObjectRef&, float) override {}
  void DisableZone(const LevelObjectRef&) override {}
  void AddOnGroundItem(const LevelObjectRef&) override {}
  // Counts closes; IsClosing turns true from the first one.
  void Close(float) override { ++closes; }
  bool IsClosing() override { return closes > 0; }
  bool IsTransitionDone() override { return true; }
  // A fixed point that the close-up hint test expects the first pointer to aim at.
  Voro::Vector2 GetHintTargetPos() override { return Voro::Vector2(300, 200); }
  void ShowHint() override { ++hintsShown; }
  void ShowNextCasualHelper() override {}

  int closes = 0;
  int hintsShown = 0;
};

// The board with the help line it shows in view.
class HOBoardProbe : public CHOBoard {
 public:
  using CHOBoard::CHOBoard;
  std::wstring HelpLineText() const {
    // Empty when the board has no help-line part or the part has no line.
    const HelpLines* help = FindPart<HelpLines>();
    return help && help->helpLine ? help->helpLine->text : std::wstring();
  }
};

// One scene object line of the background file: a picture of its name at the top left.
struct SceneObject {
  // The name is also the picture's file name, by which FindObject finds the object.
  std::string name;
  int x, y;
  // Written as the object's render queue; 2 puts a cover above an object at 1.
  int layer = 1;
};

class HOBoardTest : public ::testing::Test {
 protected:
  HOBoardTest() {
    // The list's two fonts; the glyph test looks for drawings of honamesFont.png.
    harness.writeFont("honamesFont", test::SceneHarness::kFontHeight);
    harness.writeFont("honamesFontHide", test::SceneHarness::kFontHeight);
    harness.allowSounds({"sounds/game_sounds/ho_click_right", "sounds/game_sounds/ho_click_wrong",
                         "sounds/game_sounds/xo_end_fly", "sounds/game_sounds/button_click",
                         "sounds/test/use"});
    harness.writeImage("images/interface/dialogs/found_item/found_item.png", 300, 200);
    // Text 5 serves as the one-line ho_text and as draw names, and text 7 as a zone's help text.
    harness.writeFile("data/gametexts.txt", test::utf16LittleEndian(L"5 Find them\r\n7 Not that\r\n"));
  }
  ~HOBoardTest() override {
    ClearBoardMakers();
    // Cheat mode is a global the F1 test sets, so it is reset here.
    CheatMode = false;
  }

  // The level at path with its objects (40 by 40 pictures), zones and list.
  void writeLevel(const std::vector<SceneObject>& sceneObjects, const std::string& zones,
                  const std::string& list, const std::string& rootAttributes = "",
                  const std::string& path = kLevel) {
    std::string background = "<scene>\n";
    for (const SceneObject& object : sceneObjects) {
      const std::string picture = "images/test/ho/" + object.name + ".png";
      // Every object gets a 40 by 40 picture named after it, so clicks at its position land on it.
      harness.writeImage(picture, 40, 40);
      background += "<Object image=\"" + picture + "\" pos=\"" + std::to_string(object.x) + " " +
                    std::to_string(object.y) + "\" render_queue=\"" + std::to_string(object.layer) + "\"/>\n";
    }
    harness.writeFile("data/levels/test/ho/ho_background.xml", background + "</scene>\n");
    // The scene files are read once per run: this test's own must be read again.
    PreloadedSceneObjects.erase("data/levels/test/ho/ho_background.xml");
    harness.writeFile("data/levels/test/ho/ho_zones.xml", "<zones>\n" + zones + "</zones>\n");
    harness.writeFile("data/levels/test/ho/ho_items.xml", "<items>\n" + list + "</items>\n");
    // Extra root attributes come last, so tests can add next_level, found_item_name and the like.
    harness.writeFile(path, "<level level_type=\"ho\" background=\"data/levels/test/ho/ho_background.xml\" "
                            "transfert_zones=\"data/levels/test/ho/ho_zones.xml\" "
                            "ho_objects=\"data/levels/test/ho/ho_items.xml\" " +
                                rootAttributes + "/>\n");
  }

  // The game started with a player who has seen the first-scene help, and the level on screen.
  CHOBoard* enter(const std::string& difficulty = "casual", const std::string& path = kLevel) {
    // The harness, board makers and player are set up once; later calls only load the level again,
    // keeping the player's saved state.
    if (!started) {
      harness.start();
      RegisterSceneBoards();
      SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
        return new test::BoardDouble(path, LevelTypeWalking);
      });
      // Making HOBoardProbe lets the use-zone test static_cast to read the help line.
      SetBoardMaker(LevelTypeHo, [](const std::string& path) -> CBaseBoard* { return new HOBoardProbe(path); });
      player = harness.choosePlayer(difficulty);
      // The flag marks the first-scene help as seen, so it does not open over the tests.
      player->SetFlag("ho_help_was_found", "yes");
      started = true;
    }
    harness.app.LoadLevel(path);
    // Two updates let the load finish before the board is returned.
    harness.update(2);
    return board();
  }
  // Null when the current board is not a hidden-object board, as after an unreadable level.
  CHOBoard* board() { return dynamic_cast<CHOBoard*>(harness.app.GetBoard()); }
  CDrawableObject* object(const std::string& name) { return board()->FindObject(name); }
  void clickObject(const std::string& name) {
    const Voro::Vector2 at = object(name)->GetPosition();
    harness.click(int(at.x), int(at.y));
  }
  // Every flight lands and its line has shown long enough to count.
  void settle() { harness.update(kWalkingUpdates); }
  // Drawn frames: the fader turns idle only at a draw.
  void frames(int count) {
    for (int i = 0; i < count; ++i) harness.frame();
  }
  // Updates until the hint's pointers have arrived; false when they never do.
  bool arrive(CHOBoard* ho) {
    // Stops as soon as the pointers list empties; false after 400 updates with pointers left.
    for (int i = 0; i < kWalkingUpdates && !ho->GetHintPointers().empty(); ++i) harness.update(1);
    return ho->GetHintPointers().empty();
  }
  // The pulses of the white additive blink over the picture in that many frames.
  int blinkPulses(const std::string& picture, int count) {
    // Counts rising edges: a frame where some drawing of the picture uses draw mode 1 with a
    // visible alpha, after a frame where none did.
    int pulses = 0;
    bool lit = false;
    for (int i = 0; i < count; ++i) {
      harness.frame();
      bool now = false;
      for (const test::DrawnItem& drawn : harness.graphics.imagesEndingIn(picture))
        now = now || (drawn.drawMode == 1 && drawn.color.alpha > 0);
      pulses += now && !lit ? 1 : 0;
      lit = now;
    }
    return pulses;
  }
  // A hint animation that plays for a second.
  void writeHintAnimation() { harness.writeFile("data/animations/hint.anm", "1\n1\n0 0\n0 0\n"); }
  static bool playsHint(CDrawableObject* object) {
    // Paths are compared with PathsEqual rather than as plain strings.
    return object->HasAnimation() && PathsEqual(object->GetAnimation()->GetPath(), "data/animations/hint.anm");
  }
  static int missing(const HOItem& item) { return int(item.needParts.size() - item.foundParts.size()); }

  test::SceneHarness harness;
  UserProfile* player = nullptr;
  bool started = false;
};

// ---------------------------------------------------------------------------------------
// Reading

TEST_F(HOBoardTest, AContainerLineMapsItsFirstNeedPartInSortedOrderAndSlotsRunInThreeColumns) {
  // The container line needs "ring amulet"; the item lines carry a cover, two use objects and a
  // zone name.
  writeLevel({}, "",
             "<item draw_name=\"-1\" need_parts=\"one\"/>\n"
             "<object_in_container need_parts=\"ring amulet\" zone_name=\"box_zone\"/>\n"
             "<item need_parts=\"three\" over_object_name=\"lid\" use_objects=\"b a\"/>\n"
             "<item need_parts=\"four\" zone_name=\"ignored\"/>\n");
  CHOBoard* ho = enter();
  ASSERT_NE(ho, nullptr);
  ASSERT_EQ(ho->GetItems().size(), 4u);
  // The zone is mapped under amulet, the first of the sorted parts; the plain item's zone_name is
  // not taken.
  EXPECT_EQ(ho->GetContainerZones(), (std::map<std::string, std::string>{{"amulet", "box_zone"}}));
  EXPECT_EQ(ho->GetItems()[1].containerZone, "box_zone");
  EXPECT_TRUE(ho->GetItems()[3].containerZone.empty());
  // Use objects keep their written order, b before a.
  EXPECT_EQ(ho->GetItems()[2].useObjects, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(ho->GetItems()[2].coverName, "lid");
  // Three columns 212 px apart from x 304, rows 30 px apart from y 671; the fourth slot wraps to
  // the second row.
  const std::vector<Voro::Vector2> slots = {{304, 671}, {516, 671}, {728, 671}, {304, 701}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ho->GetListSlotPosition(i), slots[i]) << i;
  EXPECT_EQ(ho->GetListSlotForObject("four"), slots[3]);
  // An object on no line falls back to the first slot.
  EXPECT_EQ(ho->GetListSlotForObject("nothing"), slots[0]);
}

TEST_F(HOBoardTest, WithAnHoTextEveryObjectFliesToTheOneLine) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/><item need_parts=\"cup\"/>",
             "ho_text=\"5\"");
  CHOBoard* ho = enter();
  // With ho_text every index, even 5 past the two lines, gives the one slot at (512, 710).
  for (int i : {0, 1, 5}) EXPECT_EQ(ho->GetListSlotPosition(i), Voro::Vector2(512, 710));
  // The one line shows the unfound count with no space before the bracket, dropping from 2 to 1
  // once the coin lands.
  EXPECT_EQ(ho->GetListLineText(0), L"Find them( 2 )");
  clickObject("coin");
  EXPECT_EQ(ho->GetListSlotForObject("coin"), Voro::Vector2(512, 710));
  settle();
  EXPECT_EQ(ho->GetListLineText(1), L"Find them( 1 )");
}

// A level file that cannot be read gets no board (no empty search to be stuck in), and
// the player's resume point stays.
TEST_F(HOBoardTest, AnUnreadableLevelGetsNoBoard) {
  harness.start();
  RegisterSceneBoards();
  UserProfile* player = harness.choosePlayer("casual");
  // The resume point is set before the failed load so the test can see it stays.
  player->SetActiveLevel("data/levels/test/ho/ho.xml");
  test::LogCapture log;
  harness.app.LoadLevel("data/levels/test/ho/missing.xml");
  harness.update(2);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(player->GetActiveLevel(), "data/levels/test/ho/ho.xml");
  EXPECT_TRUE(log.contains("Level \"data/levels/test/ho/missing.xml\" not loaded: the file "));
}

// ---------------------------------------------------------------------------------------
// Finding

TEST_F(HOBoardTest, OfTwoLinesNeedingOneNameOnlyTheFirstCompletes) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/><item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  // Only one flight starts for the shared name.
  clickObject("coin");
  EXPECT_EQ(ho->FlyingItemCount(), 1);
  // The object is flying: a second click does not find it again.
  clickObject("coin");
  EXPECT_EQ(ho->FlyingItemCount(), 1);
  settle();
  EXPECT_EQ(ho->FlyingItemCount(), 0);
  EXPECT_TRUE(ho->GetItems()[0].complete);
  EXPECT_FALSE(ho->GetItems()[1].complete);
  // Once landed, only the first line completes and the flight's end sound plays once.
  EXPECT_EQ(harness.sound("sounds/game_sounds/xo_end_fly")->plays, 1);
}

TEST_F(HOBoardTest, AThreePartLineCountsDownAndCompletesOnlyWithTheThirdPart) {
  writeLevel({{"a", 100, 100}, {"b", 200, 100}, {"c", 300, 100}}, "",
             "<item draw_name=\"5\" need_parts=\"a b c\"/><item need_parts=\"x\"/>");
  CHOBoard* ho = enter();
  // A draw_name line counts the missing parts in brackets; with one left the count is dropped.
  EXPECT_EQ(ho->GetListLineText(0), L"Find them ( 3 )");
  clickObject("a");
  settle();
  EXPECT_EQ(ho->GetListLineText(0), L"Find them ( 2 )");
  clickObject("b");
  settle();
  EXPECT_EQ(ho->GetListLineText(0), L"Find them");
  EXPECT_FALSE(ho->GetItems()[0].complete);
  clickObject("c");
  settle();
  EXPECT_TRUE(ho->GetItems()[0].complete);
  // The third part completes the line and hides the object.
  EXPECT_FALSE(object("c")->IsVisible());
}

// A found line greys from white to 150 at 100 a second and its strike-through grows from
// nothing to the line's width and 30 px over half a second; the line still to find stays white.
TEST_F(HOBoardTest, AFoundLineGreysAndItsStrikeThroughGrowsOverHalfASecond) {
  for (const char* piece : {"line_left", "line_middle", "line_right"})
    harness.writeImage(std::string("images/interface/hud/") + piece + ".png", 4, 4);
  writeLevel({{"coin", 100, 100}}, "", "<item draw_name=\"5\" need_parts=\"coin\"/><item draw_name=\"7\" need_parts=\"cup\"/>");
  CHOBoard* ho = enter();
  clickObject("coin");
  while (!ho->GetItems()[0].complete) harness.update(1);
  const Voro::Vector2 foundSlot = ho->GetListSlotPosition(0), otherSlot = ho->GetListSlotPosition(1);
  const auto glyphColours = [&](const Voro::Vector2& slot) {
    std::vector<int> reds;
    // A glyph belongs to a slot when its centre is within 100 px across; its red channel stands
    // for its grey.
    for (const test::DrawnItem& glyph : harness.graphics.imagesEndingIn("honamesFont.png"))
      if (std::abs(glyph.centerX() - slot.x) < 100) reds.push_back(int(glyph.color.red));
    return reds;
  };
  const auto strikeWidth = [&] {
    float left = 1e9f, right = -1e9f;
    for (const test::DrawnItem& piece : harness.graphics.images())
      if (piece.image.find("images/interface/hud/line_") != std::string::npos) {
        left = std::min(left, piece.left());
        right = std::max(right, piece.right());
      }
    return right > left ? right - left : 0.0f;
  };
  const struct {
    int updates;  // since the line was found
    int grey;
    float strikeShare;
  } steps[] = {{25, 230, 0.5f}, {50, 205, 1}, {150, 150, 1}};
  int done = 0;
  float fullWidth = 0;
  for (const auto& step : steps) {
    harness.update(step.updates - done);
    done = step.updates;
    harness.frame();
    const std::vector<int> found = glyphColours(foundSlot), other = glyphColours(otherSlot);
    ASSERT_FALSE(found.empty());
    ASSERT_FALSE(other.empty());
    for (int red : found) EXPECT_NEAR(red, step.grey, 6) << step.updates;  // a drawn frame runs updates too
    for (int red : other) EXPECT_EQ(red, 255) << step.updates;
    if (step.strikeShare == 1) {
      fullWidth = strikeWidth();
      EXPECT_GT(fullWidth, 30) << step.updates;
    } else {
      // The half width is checked against the full width drawn 25 updates later, and those updates
      // are added to done for the next step.
      const float half = strikeWidth();
      EXPECT_GT(half, 0) << step.updates;
      harness.update(25);
      harness.frame();
      EXPECT_NEAR(half, strikeWidth() * step.strikeShare, 6) << step.updates;
      done += 25;
    }
  }
}

// Left alone, the scene asks for no frame and the last one drawn is the screen as drawn
// whole afresh; a found object's flight and its line greying ask for a frame every update.
TEST_F(HOBoardTest, AStillSceneAsksForNoFrameUntilSomethingMoves) {
  writeLevel({{"a", 100, 100}, {"b", 200, 100}}, "",
             "<item draw_name=\"5\" need_parts=\"a\"/><item need_parts=\"b\"/>");
  // The mouse is moved away so nothing under it changes the drawing.
  enter("advanced");
  harness.moveMouse(600, 400);
  EXPECT_GT(harness.framesAsked(300), 0);  // the fade from black, the hint's eyes lighting
  EXPECT_EQ(harness.framesAsked(300), 0);
  EXPECT_TRUE(harness.screenStaysRight());

  clickObject("a");
  // Finding a asks for frames through the flight and a second of greying, yet fewer than every one
  // of the 400 updates.
  const int finding = harness.framesAsked(400);
  EXPECT_GT(finding, 105);  // the flight, then a second of greying
  EXPECT_LT(finding, 400);
  EXPECT_TRUE(board()->GetItems()[0].complete);
  EXPECT_EQ(harness.framesAsked(300), 0);
  EXPECT_TRUE(harness.screenStaysRight());
}

TEST_F(HOBoardTest, F1FindsEverythingOnlyInCheatMode) {
  writeLevel({{"a", 100, 100}, {"b", 200, 100}, {"junk", 300, 100}}, "",
             "<item need_parts=\"a\"/><item need_parts=\"b\"/>");
  CHOBoard* ho = enter();
  // The key with code 10 does nothing without cheat mode; with it both listed lines fly, while the
  // unlisted junk stays.
  ho->KeyDown(10);
  EXPECT_EQ(ho->FlyingItemCount(), 0);
  EXPECT_EQ(ho->CountUnfoundItems(), 2);
  CheatMode = true;
  ho->KeyDown(10);
  EXPECT_EQ(ho->FlyingItemCount(), 2);
  EXPECT_EQ(ho->CountUnfoundItems(), 0);
}

// ---------------------------------------------------------------------------------------
// Clicks

TEST_F(HOBoardTest, OnAdvancedThreeWrongSingleClicksStartThePenaltyAndClicksDuringItDoNothing) {
  writeLevel({{"junk", 100, 100}, {"coin", 300, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter("advanced");
  const Voro::Vector2 junk = object("junk")->GetPosition();
  // Button 2 marks a double click.
  for (int i = 0; i < 3; ++i) ho->MouseDown(int(junk.x), int(junk.y), 2);
  harness.update(1);
  EXPECT_FALSE(ho->IsPenaltyRunning()) << "double clicks never count";
  EXPECT_EQ(harness.sound("sounds/game_sounds/ho_click_wrong")->plays, 3);
  // Three wrong single clicks start the penalty; a click on the coin during it starts no flight.
  for (int i = 0; i < 3; ++i) clickObject("junk");
  harness.update(1);
  ASSERT_TRUE(ho->IsPenaltyRunning());
  clickObject("coin");
  EXPECT_EQ(ho->FlyingItemCount(), 0);
}

TEST_F(HOBoardTest, OnCasualWrongClicksNeverStartThePenalty) {
  writeLevel({{"junk", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter("casual");
  // Four wrong clicks on casual, one more than advanced needs, still start no penalty.
  for (int i = 0; i < 4; ++i) clickObject("junk");
  harness.update(1);
  EXPECT_FALSE(ho->IsPenaltyRunning());
}

TEST_F(HOBoardTest, WithACloseUpOpenAClickOnlyClosesIt) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  auto* closeUp = new CloseUpDouble;
  harness.manager().OpenDialog(2, closeUp);
  // The point lies on the coin (100 to 140), yet the click only closes the close-up.
  ho->MouseDown(120, 120, 1);
  EXPECT_EQ(closeUp->closes, 1);
  EXPECT_EQ(ho->FlyingItemCount(), 0);
}

TEST_F(HOBoardTest, TheTaskListOpensFromItsButtonAndAClickOnlyClosesIt) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  ho->ButtonDepress(CHOBoard::kTaskListButtonId);
  ASSERT_TRUE(ho->IsTaskListOpen());
  // The first click only closes the list; the second finds the coin.
  clickObject("coin");
  EXPECT_FALSE(ho->IsTaskListOpen());
  EXPECT_EQ(ho->FlyingItemCount(), 0);
  clickObject("coin");
  EXPECT_EQ(ho->FlyingItemCount(), 1);
}

TEST_F(HOBoardTest, ARightClickSendsTheCarriedObjectBackToWhereItWasPickedUp) {
  // The brazier takes the torch, which makes it an object that can be carried.
  writeLevel({{"torch", 100, 100}}, "<rect_zone name=\"brazier\" rect=\"600 300 700 400\" item_name_to_use=\"torch\"/>\n",
             "<item need_parts=\"flame\" use_objects=\"torch\"/>");
  CHOBoard* ho = enter();
  const Voro::Vector2 start = object("torch")->GetPosition();
  clickObject("torch");
  ASSERT_EQ(ho->GetCarriedObject(), object("torch"));
  // A carried object follows the mouse.
  harness.moveMouse(400, 500);
  harness.update(1);
  EXPECT_NE(object("torch")->GetPosition(), start);
  // A right click drops the carry; within 400 updates the torch is back at its start and drawn
  // again.
  ho->MouseDown(400, 500, -1);
  EXPECT_EQ(ho->GetCarriedObject(), nullptr);
  harness.update(kWalkingUpdates);
  EXPECT_EQ(object("torch")->GetPosition(), start);
  EXPECT_FALSE(object("torch")->IsDrawSuppressed());
}

// ---------------------------------------------------------------------------------------
// Use zones

struct UseZoneCase {
  const char* name;
  // Empty means no click before the click on the zone.
  const char* carried;       // the object picked up before the click, empty for none
  const char* zoneAccepts;   // the zone's item_name_to_use, empty for a plain use zone
  bool completes;
  bool helpLine;
};

class HOBoardUseZoneTest : public HOBoardTest, public ::testing::WithParamInterface<UseZoneCase> {};

TEST_P(HOBoardUseZoneTest, TheZoneIsUsedUpOnlyByTheRightObjectOrWhenItTakesNone) {
  const UseZoneCase& c = GetParam();
  // The altar spans 600 to 700 across and 300 to 400 down; the test clicks its centre (650, 350).
  std::string zone = "<rect_zone name=\"altar\" rect=\"600 300 700 400\" use_sound=\"sounds/test/use\"";
  if (*c.zoneAccepts) zone += std::string(" item_name_to_use=\"") + c.zoneAccepts + "\" help_text=\"7\"";
  // Another zone takes the torch, so that it can always be picked up.
  const std::string shelf = "<rect_zone name=\"shelf\" rect=\"900 10 950 60\" item_name_to_use=\"torch\"/>\n";
  writeLevel({{"torch", 100, 100}, {"cup", 200, 100}}, zone + "/>\n" + shelf,
             "<item need_parts=\"flame\" use_objects=\"torch\"/>");
  CHOBoard* ho = enter();
  if (*c.carried) clickObject(c.carried);
  harness.click(650, 350);
  CTransfertZone* altar = ho->FindZone("altar");
  EXPECT_EQ(static_cast<HOBoardProbe*>(ho)->HelpLineText(), c.helpLine ? L"Not that" : L"");
  // Using the zone up records it as disabled for this level, reports it to the harness, takes the
  // carried object, disables the zone within 200 updates and plays its use sound.
  EXPECT_EQ(player->WasZoneEverDisabled(kLevel, "altar"), c.completes);
  EXPECT_EQ(harness.usedZones, c.completes ? std::vector<std::string>{"altar"} : std::vector<std::string>{});
  EXPECT_EQ(ho->GetCarriedObject() != nullptr, !c.completes && *c.carried);
  if (c.completes && *c.zoneAccepts) {
    EXPECT_FALSE(object(c.carried)->IsVisible());
  }
  harness.update(200);
  EXPECT_EQ(altar->IsEnabled(), !c.completes);
  EXPECT_EQ(harness.sound("sounds/test/use") && harness.sound("sounds/test/use")->plays > 0, c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HOBoardUseZoneTest,
    ::testing::Values(UseZoneCase{"CarriedNameEqual", "torch", "torch", true, false},
                      UseZoneCase{"CarriedNameDifferent", "torch", "cup", false, true},
                      UseZoneCase{"NothingCarried", "", "torch", false, true},
                      UseZoneCase{"NoAcceptedName", "", "", true, false}),
    [](const ::testing::TestParamInfo<UseZoneCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// State

TEST_F(HOBoardTest, FoundObjectsStayHiddenExceptInContainersAndOpenedOnesStayOpen) {
  // With an opened picture the lid opens when clicked.
  harness.writeImage("images/test/ho/lid_opened.png", 40, 40);
  writeLevel({{"coin", 100, 100}, {"ring", 200, 100}, {"lid", 300, 100}, {"cup", 400, 100}},
             "<rect_zone name=\"box\" rect=\"600 300 700 400\"/>\n",
             "<item need_parts=\"coin\"/><object_in_container need_parts=\"ring\" zone_name=\"box\"/>"
             "<item need_parts=\"cup\"/>",
             "found_item_name=\"amulet\"");
  CHOBoard* ho = enter();
  clickObject("coin");
  clickObject("lid");
  // The ring is flown straight in, without a click.
  ho->FlyFoundItem(object("ring"), 0, 0);
  // Leaving the board saves it: coin and ring collected, lid opened, the cup not.
  harness.app.LoadLevel(kHoHall);
  harness.update(200);
  const HOBoardState* state = player->FindHOBoardState(kLevel);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->collected_objects, (std::vector<std::string>{"coin", "ring"}));
  EXPECT_EQ(state->opened_objects, std::vector<std::string>{"lid"});

  // On return the coin stays hidden, the ring stays visible because it sits in a container, and
  // the lid stays open.
  ho = enter();
  EXPECT_TRUE(ho->GetItems()[0].complete);
  EXPECT_TRUE(ho->GetItems()[1].complete);
  EXPECT_FALSE(object("coin")->IsVisible());
  EXPECT_TRUE(object("ring")->IsVisible());
  EXPECT_TRUE(object("lid")->IsOpened());

  // Once the reward is in the inventory the scene starts afresh.
  InventoryItem amulet;
  amulet.name = "amulet";
  // With the reward item in the inventory, leaving again drops the saved state.
  player->GetInventory().push_back(amulet);
  harness.app.LoadLevel(kHoHall);
  harness.update(200);
  EXPECT_EQ(player->FindHOBoardState(kLevel), nullptr);
}

TEST_F(HOBoardTest, AllFoundTheListFadesOverASecondAndTheFoundItemDialogOpensOnce) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>", "found_item_name=\"amulet\"");
  CHOBoard* ho = enter();
  int opened = 0;
  std::string given;
  // Dialog 0 is the found-item dialog; the maker counts openings and records the item name given.
  CGameApp::SetDialogMaker(0, [&](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
    ++opened;
    given = args.itemName;
    return new Voro::Dialog(nullptr, nullptr, 0, true, L"", L"", L"", 0);
  });
  clickObject("coin");
  while (!ho->AreAllItemsFound()) harness.frame();
  // The list fades over a second: half after 50 frames, none after 110.
  frames(50);
  EXPECT_NEAR(ho->GetListAlpha(), 0.5f, 0.02f);
  frames(60);
  EXPECT_EQ(ho->GetListAlpha(), 0.0f);
  ASSERT_NE(harness.manager().FindDialog(0), nullptr);
  harness.closeDialog(0);
  frames(10);
  // The dialog opens once, even after it is closed and 10 more frames run.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(given, "amulet");
}

TEST_F(HOBoardTest, WithoutTheFoundItemTheBoardGoesOnToItsNextLevel) {
  // An empty list is all found at once; with no found item the board goes to the next level within
  // 300 frames.
  writeLevel({}, "", "", std::string("add_found_item=\"0\" next_level=\"") + kHoHall + "\"");
  enter();
  frames(300);
  EXPECT_EQ(harness.levelsEntered.back(), kHoHall);
}

TEST_F(HOBoardTest, WithoutFoundItemOrNextLevelTheBoardStaysAndSaysSoOnce) {
  writeLevel({}, "", "", "add_found_item=\"0\"");
  test::LogCapture log;
  CHOBoard* ho = enter();
  frames(100);
  EXPECT_EQ(board(), ho);
  EXPECT_EQ(harness.manager().FindDialog(0), nullptr);
  const auto& messages = log.messages();
  // Over 100 frames the missing next level is logged exactly once and no level lookup is tried.
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("no next level") != std::string::npos; }),
            1);
  EXPECT_FALSE(log.contains("GoToLevel: no level named"));
}

// ---------------------------------------------------------------------------------------
// Hints

TEST_F(HOBoardTest, NothingLeftToFindKeepsTheHintCharged) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  // With the coin clicked, nothing is left unfound, so the hint gives no pointers.
  clickObject("coin");
  ho->RequestHint();
  EXPECT_TRUE(ho->GetHintPointers().empty());
}

TEST_F(HOBoardTest, AGivenHintRechargesOverHintTimeAndSaysSoOnce) {
  harness.allowSounds({"sounds/game_sounds/hint_recharged"});
  writeLevel({{"a", 100, 100}, {"b", 300, 100}}, "", "<item need_parts=\"a\"/><item need_parts=\"b\"/>");
  CHOBoard* ho = enter();
  // The hint time is set after the board is entered.
  HintTime = 0.5f;
  harness.update(1);
  EXPECT_TRUE(ho->GetHintRecharge().IsCharged());
  ho->RequestHint();
  EXPECT_FALSE(ho->GetHintRecharge().IsCharged());
  // Half a second is 50 updates: not charged at 40, charged by 60, the recharged sound played once
  // by 80 with the eyes lit.
  harness.update(40);
  EXPECT_FALSE(ho->GetHintRecharge().IsCharged());
  harness.update(20);
  EXPECT_TRUE(ho->GetHintRecharge().IsCharged());
  harness.update(20);
  EXPECT_EQ(harness.sound("sounds/game_sounds/hint_recharged")->plays, 1);
  EXPECT_GT(ho->GetHintRecharge().eyesAlpha, 0);
}

TEST_F(HOBoardTest, OfTwoCandidatesTheFirstIsAlwaysChosen) {
  writeLevel({{"a", 100, 100}, {"b", 300, 100}}, "", "<item need_parts=\"a\"/><item need_parts=\"b\"/>");
  CHOBoard* ho = enter();
  // Twenty calls all choose a, the first line's object.
  for (int seed = 0; seed < 20; ++seed) EXPECT_EQ(ho->ChooseSearchHintTarget().object, object("a"));
}

TEST_F(HOBoardTest, AContainersZoneBlinksWhenTheHintArrives) {
  // The box's help position aims the first pointer; glow is its highlight object.
  writeLevel({{"ring", 100, 100}, {"glow", 650, 350}},
             "<rect_zone name=\"box\" rect=\"600 300 700 400\" help_pos=\"650 350\" hilite_name=\"glow\"/>\n",
             "<object_in_container need_parts=\"ring\" zone_name=\"box\"/>");
  CHOBoard* ho = enter();
  ho->RequestHint();
  ASSERT_EQ(ho->GetHintPointers().size(), 2u);
  EXPECT_EQ(ho->GetHintPointers()[0].zone, ho->FindZone("box"));
  EXPECT_EQ(ho->GetHintPointers()[0].aim, Voro::Vector2(650, 350));
  CDrawableObject* glow = object("glow");
  harness.update(1);
  // The highlight stays dark while the pointers fly and rises after they arrive.
  EXPECT_EQ(glow->GetAlpha(), 0) << "dark while the pointers fly";
  ASSERT_TRUE(arrive(ho));
  harness.update(1);
  EXPECT_GT(glow->GetAlpha(), 0) << "the zone's highlight rises on arrival";
}

TEST_F(HOBoardTest, AClosedCoverIsPointedAtAsACoverAndAnOpenedOneGivesThePart) {
  harness.writeImage("images/test/ho/lid_opened.png", 40, 40);
  // The lid lies over the ring at the same place, one layer higher.
  writeLevel({{"ring", 100, 100}, {"lid", 100, 100, 2}}, "", "<item need_parts=\"ring\" over_object_name=\"lid\"/>");
  CHOBoard* ho = enter();
  // A closed cover is aimed at as a cover; once opened, the hint goes to the part itself.
  SearchHintTarget target = ho->ChooseSearchHintTarget();
  EXPECT_EQ(target.object, object("lid"));
  EXPECT_TRUE(target.cover);
  object("lid")->ToggleOpenedAtOnce();
  target = ho->ChooseSearchHintTarget();
  EXPECT_EQ(target.object, object("ring"));
  EXPECT_FALSE(target.cover);
}

TEST_F(HOBoardTest, OnArrivalAClosedCoverBlinksTwiceAndAnOpenedOnesPartPulses) {
  harness.writeImage("images/test/ho/lid_opened.png", 40, 40);
  writeHintAnimation();
  writeLevel({{"ring", 100, 100}, {"lid", 100, 100, 2}}, "", "<item need_parts=\"ring\" over_object_name=\"lid\"/>");
  CHOBoard* ho = enter();
  ho->RequestHint();
  ASSERT_TRUE(arrive(ho));
  // On arrival the closed lid gives two blink pulses in 400 frames and neither object plays the
  // hint animation.
  EXPECT_EQ(blinkPulses("ho/lid.png", 400), 2);
  EXPECT_FALSE(playsHint(object("lid")));
  EXPECT_FALSE(playsHint(object("ring")));

  object("lid")->ToggleOpenedAtOnce();
  ho->RequestHint();
  ASSERT_TRUE(arrive(ho));
  // Opened, the ring plays the hint animation and the opened lid does not blink.
  EXPECT_TRUE(playsHint(object("ring")));
  EXPECT_EQ(blinkPulses("ho/lid_opened.png", 200), 0);
}

TEST_F(HOBoardTest, TwoUseObjectsArePassedInOrder) {
  writeHintAnimation();
  writeLevel({{"flame", 100, 100}, {"torch", 300, 100}, {"oil", 500, 300}}, "",
             "<item need_parts=\"flame\" use_objects=\"torch oil\"/>", "objects_to_disable=\"flame\"");
  CHOBoard* ho = enter();
  ho->RequestHint();
  ASSERT_FALSE(ho->GetHintPointers().empty());
  // The first pointer aims at the torch and carries the oil as its second object.
  const SearchHintPointer first = ho->GetHintPointers()[0];
  EXPECT_EQ(first.object, object("torch"));
  EXPECT_EQ(first.secondObject, object("oil"));
  EXPECT_EQ(first.aim, object("torch")->GetPosition());
  bool passedTorch = false;
  // The objects in the order their hint animation starts.
  std::vector<std::string> pulsed;
  for (int i = 0; i < kWalkingUpdates && !ho->GetHintPointers().empty(); ++i) {
    harness.update(1);
    // Passing the torch is seen when the first pointer's aim moves to the oil.
    if (!ho->GetHintPointers().empty() && ho->GetHintPointers()[0].aim == object("oil")->GetPosition())
      passedTorch = true;
    for (const char* name : {"torch", "oil"})
      if (playsHint(object(name)) && std::find(pulsed.begin(), pulsed.end(), name) == pulsed.end())
        pulsed.push_back(name);
  }
  EXPECT_TRUE(passedTorch);
  EXPECT_TRUE(ho->GetHintPointers().empty());
  // The hint animation starts on the torch, then on the oil, never on the flame.
  EXPECT_EQ(pulsed, (std::vector<std::string>{"torch", "oil"}));
  EXPECT_FALSE(playsHint(object("flame")));
}

TEST_F(HOBoardTest, AnOpenCloseUpGetsItsHintPointAndShowsTheHint) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  auto* closeUp = new CloseUpDouble;
  harness.manager().OpenDialog(2, closeUp);
  ho->RequestHint();
  ASSERT_EQ(ho->GetHintPointers().size(), 2u);
  // With a close-up open the first pointer aims at the close-up's hint point, which shows its hint
  // once the flight ends.
  EXPECT_EQ(ho->GetHintPointers()[0].aim, Voro::Vector2(300, 200));
  harness.update(kWalkingUpdates);
  EXPECT_EQ(closeUp->hintsShown, 1);
}

TEST_F(HOBoardTest, TheHelpParticlesRunWhilePointersFlyAndAreInterruptedOnArrival) {
  harness.loadEmitters({"help_particles"});
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  MP_Emitter* first = ho->GetHelpEmitter(1);
  ASSERT_NE(first, nullptr);
  ho->RequestHint();
  harness.update(1);
  // The emitter runs during the flight, is interrupted on arrival, and stops once its last
  // particles are gone.
  EXPECT_EQ(first->GetState(), 1);
  for (int i = 0; i < kWalkingUpdates && !ho->GetHintPointers().empty(); ++i) harness.update(1);
  EXPECT_TRUE(ho->GetHintPointers().empty());
  EXPECT_EQ(first->GetState(), 2);
  // Its last particles run out.
  harness.update(kWalkingUpdates);
  EXPECT_EQ(first->GetState(), 0);
}

// Unknown effects leave the pointers without particles; the flight still arrives.
TEST_F(HOBoardTest, WithoutTheHelpParticlesTheHintStillArrives) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  // No emitters are loaded here, so there is no help emitter.
  EXPECT_EQ(ho->GetHelpEmitter(1), nullptr);
  ho->RequestHint();
  harness.update(kWalkingUpdates);
  EXPECT_TRUE(ho->GetHintPointers().empty());
}

TEST_F(HOBoardTest, ASpeedOfZeroFliesAtTheDefault) {
  writeLevel({{"coin", 100, 100}}, "", "<item need_parts=\"coin\"/>");
  CHOBoard* ho = enter();
  FlyHintSpeed = 0;
  ho->RequestHint();
  // The speed is restored right after the request, so only the pointers made with 0 see it.
  FlyHintSpeed = 6.5f;
  ASSERT_FALSE(ho->GetHintPointers().empty());
  EXPECT_GT(ho->GetHintPointers()[0].speed, 0);
  harness.update(kWalkingUpdates);
  EXPECT_TRUE(ho->GetHintPointers().empty());
}

TEST_F(HOBoardTest, CasualSparklesGoOverZonesLastToFirstThenUsableObjects) {
  harness.loadEmitters({"casual_mode_helper"});
  // The second zone opts out of the sparkles; the first accepts the torch, making the torch a
  // usable object.
  writeLevel({{"torch", 100, 100}},
             "<rect_zone name=\"first\" rect=\"0 0 10 10\" help_pos=\"5 5\" item_name_to_use=\"torch\"/>\n"
             "<rect_zone name=\"skipped\" rect=\"0 0 10 10\" skip_from_help_blink=\"1\"/>\n"
             "<rect_zone name=\"last\" rect=\"0 0 10 10\" help_pos=\"9 9\"/>\n",
             "<item need_parts=\"x\"/>");
  CHOBoard* ho = enter();
  // Candidates: last (0), first (1), torch (2).
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    // Four calls give 1, 2, then -1 past the end, then wrap to 0.
    ho->ShowNextCasualHelper();
    order.push_back(ho->GetSparkleIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, -1, 0}));
}

}  // namespace
