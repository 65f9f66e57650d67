// Each board of the hall in a real window: half a win by mouse, then the screen shows the
// HUD buttons, the skip bar filling and the pieces placed so far, as the data set's own
// pictures.
#include "engine/KPixelBuffer.h"
#include "game/minigames/CAidsAltarBoard.h"
#include "game/minigames/CAidsTempleDoorsBoard.h"
#include "game/minigames/CBowMiniGameBoard.h"
#include "game/minigames/CBuildHorseBoard.h"
#include "game/minigames/CCardsBoard.h"
#include "game/minigames/CCirceDoorsBoard.h"
#include "game/minigames/CDistilleryBoard.h"
#include "game/minigames/CFishingBoard.h"
#include "game/minigames/CFluteMiniGameBoard.h"
#include "game/minigames/CHeliosKeysMinigames.h"
#include "game/minigames/CIdentificationBoard.h"
#include "game/minigames/CKeysBoard.h"
#include "game/minigames/CMirrorsBoard.h"
#include "game/minigames/COpenDoorsBoard.h"
#include "game/minigames/CPuzzleBoard.h"
#include "game/minigames/CRepairBridgeBoard.h"
#include "game/minigames/CRepairFountainBoard.h"
#include "game/minigames/CRepairShipBoard.h"
#include "game/minigames/CTiresiusRoomBoard.h"
#include "game/minigames/CTrianglesMinigameBoard.h"
#include "game/minigames/CUntangleBoard.h"
#include "game/minigames/BoardGeometry.h"
#include "framework/app/ButtonWidget.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ParticleStartup.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"
#include "tests/support/Pixels.h"
#include "tests/support/minigames/DemoBoardFixture.h"
#include "tests/support/minigames/ScriptedWins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Long enough that the bar is still filling when the screenshot is taken.
constexpr float kSkipSeconds = 10;

class BoardsOnScreen : public ::testing::Test {
 protected:
  // The board's level entered in a window; false (and the test skipped) without a display.
  // With particles, the set's emitters are loaded as the program loads them.
  bool open(const std::string& level, const std::string& imageFolder, bool withParticles = false) {
    if (!platform::initVideo()) return false;
    play = std::make_unique<test::DemoBoardPlay>(std::vector<std::string>{imageFolder},
                                                 test::SceneHarness::Drawing::OpenGL);
    if (withParticles) {
      particles = std::make_unique<Voro::MP_Device_WRAP>(1024, 768, &harness().app);
      Voro::StartParticleLibrary(1024, 768);
    }
    EXPECT_TRUE(play->enter(level, kSkipSeconds));
    return true;
  }
  test::BoardHarness& harness() { return play->harness; }
  CMiniGameBoard* board() { return harness().board(); }
  CDrawableObject* object(const std::string& name) { return board()->FindObject(name); }
  void clickAt(const Voro::Vector2& point) { harness().click(int(point.x), int(point.y)); }
  // The cursor there, seen by an update, and the screen drawn.
  void pointAt(int x, int y, int updates = 1) {
    harness().moveMouse(x, y);
    harness().update(updates);
    harness().frame();
  }

  // The pixel of a picture of the data set, at a point of the picture.
  uint32_t picturePixel(const std::string& path, int x, int y) {
    std::string bytes;
    EXPECT_TRUE(test::readWholeFile(harness().folder.file(path), bytes)) << path;
    KPixelBuffer picture;
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    EXPECT_TRUE(picture.decode(jpeg ? K_IMAGE_JPG : K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                               long(bytes.size())))
        << path;
    return picture.pixels[size_t(y) * picture.width + x];
  }
  // The screen shows the picture's pixel at that point of it, the picture's top-left at
  // (left, top).
  ::testing::AssertionResult shows(const std::string& path, int left, int top, int x, int y) {
    return test::nearPixel(harness().pixel(left + x, top + y), picturePixel(path, x, y));
  }

  // The screen after the half win, once the fade from black and the help's shade are
  // over, the pointer out of the way: the menu button top right, the how-to-play button
  // top left, and the skip bar filling over its back.
  void expectTheHud() {
    harness().moveMouse(1010, 380);
    harness().update(250);
    harness().frame();
    const std::string hud = "images/interface/hud/";
    const int menuWidth = 120, buttonMiddle = 22;
    EXPECT_TRUE(shows(hud + "button_to_menu_minigame.png", 1024 - menuWidth, 0, 6, buttonMiddle));
    EXPECT_TRUE(shows(hud + "button_how_play.png", 0, 0, 6, buttonMiddle));
    const MiniGameRow& row = board()->Row();
    ASSERT_FALSE(board()->SkipButton()->visible);
    ASSERT_GT(board()->SkipBarWidth(), 10);
    ASSERT_LT(board()->SkipBarWidth(), 100);
    const int barTop = row.skipY + 8, barLeft = row.skipX + 8;
    // The bar's ends, where its width says.
    const int barRight = barLeft + board()->SkipBarWidth();
    EXPECT_TRUE(shows(hud + "button_skip_left.png", barLeft, barTop, 1, 10)) << "the bar's left end";
    EXPECT_TRUE(shows(hud + "button_skip_right.png", barRight - 3, barTop, 1, 10)) << "the bar's right end";
    // Between them the one-pixel middle, repeated.
    EXPECT_TRUE(shows(hud + "button_skip_center.png", (barLeft + barRight) / 2, barTop, 0, 10)) << "the bar's middle";
    EXPECT_TRUE(shows(hud + "button_skip_back.png", row.skipX, row.skipY, 124, 18)) << "past the bar";
  }

  // The same for the boards with the scene boards' HUD: the hint's dial, ready, bottom right
  // and the scroll bottom left.
  void expectTheHintHud() {
    harness().moveMouse(1010, 380);
    harness().update(250);
    harness().frame();
    const std::string hud = "images/interface/hud/";
    auto* hinted = dynamic_cast<CHintedPuzzleBoard*>(board());
    ASSERT_NE(hinted, nullptr);
    EXPECT_TRUE(shows(hud + "hint_reloading.png", 875, 619, 10, 50)) << "the hint's dial";
    const Voro::ButtonWidget* scroll = hinted->ScrollButton();
    EXPECT_TRUE(shows(hud + "scroll.png", scroll->x, scroll->y, scroll->width / 2, scroll->height / 2)) << "the scroll";
  }
  // Whether the pixel is mostly of the one colour: 0 red, 1 green, 2 blue.
  static bool mostly(uint32_t pixel, int channel) {
    const int value[3] = {int(pixel & 0xFF), int(pixel >> 8 & 0xFF), int(pixel >> 16 & 0xFF)};
    for (int other = 0; other < 3; ++other)
      if (other != channel && value[other] > value[channel] / 2) return false;
    return value[channel] > 150;
  }

  std::unique_ptr<test::DemoBoardPlay> play;
  std::unique_ptr<Voro::MP_Device_WRAP> particles;
};

TEST_F(BoardsOnScreen, PuzzleWithAPieceCarriedHome) {
  if (!open("data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml", "images/ep_1/athena_roll_puzzle/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  PuzzleFragmentSet& set = dynamic_cast<CPuzzleBoard*>(board())->Fragments();
  CDrawableObject* piece = object("fragment_01");
  for (int turns = 0; turns < 4 && WrapAngle(piece->GetAngle()) != 0; ++turns) {
    clickAt(piece->GetPosition());
    harness().update(40);
  }
  const Voro::Vector2 grab = piece->GetPosition(), topLeft = piece->GetTopLeft();
  const int x = int(grab.x) + 40, y = int(grab.y), dx = 332 - int(topLeft.x), dy = 300 - int(topLeft.y);
  harness().press(x, y);
  harness().drag(x + dx, y + dy);
  harness().release(x + dx, y + dy);
  ASSERT_TRUE(set.Fragments().back()->IsPlaced());
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_1/athena_roll_puzzle/";
  EXPECT_TRUE(shows(images + "fragment_01.png", 332, 300, 10, 45)) << "the piece carried home";
  EXPECT_TRUE(shows(images + "fragment_05.png", 452, 390, 10, 45)) << "the piece that starts home";
  // The third piece's place, still empty, shows the outline: its part of the roll faintly,
  // the sky above the sea as on the piece, so that the place says which piece and which
  // way up.
  const int place = 572, top = 300;
  EXPECT_TRUE(shows(images + "roll_outline.png", 322, 290, place - 322 + 20, top - 290 + 20)) << "the place's sky";
  EXPECT_TRUE(shows(images + "roll_outline.png", 322, 290, place - 322 + 20, top - 290 + 80)) << "the place's sea";
  const auto blueness = [](uint32_t p) { return int(p >> 16 & 0xFF) - int(p & 0xFF); };
  EXPECT_GT(blueness(harness().pixel(place + 20, top + 80)), blueness(harness().pixel(place + 20, top + 20)) + 40);
  EXPECT_GT(blueness(picturePixel(images + "fragment_03.png", 20, 80)), blueness(picturePixel(images + "fragment_03.png", 20, 20)) + 40)
      << "the piece of that place, its sea below its sky";
}

TEST_F(BoardsOnScreen, BuildHorseWithItsFirstPartPutDown) {
  if (!open("data/levels/ep_1/build_horse/build_horse.xml", "images/ep_1/build_horse/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  harness().update(130);  // the contours fade in
  clickAt(object("part_02_to_take")->GetPosition());
  clickAt(object("part_02_contour")->GetPosition());
  ASSERT_EQ(dynamic_cast<CBuildHorseBoard*>(board())->CurrentGroup(),
            std::vector<std::string>{"part_11_contour"});
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  EXPECT_TRUE(shows("images/ep_1/build_horse/part_02_on_right_place.png", 380, 200, 10, 50));
}

// Each contour carries the number of the part whose contour it is (the part's name with
// "_to_take" as "_contour"), and glows only while the carried part lies over it.
TEST_F(BoardsOnScreen, BuildHorseContoursNumberedAsTheirPartsGlowUnderTheCarriedPart) {
  if (!open("data/levels/ep_1/build_horse/build_horse.xml", "images/ep_1/build_horse/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  const std::string images = "images/ep_1/build_horse/";
  harness().moveMouse(1010, 380);
  harness().update(130);  // the contours fade in
  harness().frame();
  const auto topLeft = [&](const std::string& name) {
    const Voro::Vector2 at = object(name)->GetTopLeft();
    return std::pair<int, int>(int(at.x), int(at.y));
  };
  // A point of the contour's rim, and the numeral's strokes: where the part's own picture
  // differs from its face, the screen shows the contour's line colour, and nowhere else.
  const int rimX = 2, rimY = 50;
  for (const char* part : {"part_02", "part_11"}) {
    const std::string contour = std::string(part) + "_contour";
    const auto [left, top] = topLeft(contour);
    ASSERT_TRUE(shows(images + contour + ".png", left, top, rimX, rimY)) << contour << ": no glow yet";
    const uint32_t line = picturePixel(images + contour + ".png", rimX, rimY);
    const std::string partPicture = images + part + "_to_take.png";
    const uint32_t face = picturePixel(partPicture, 60, 15);
    int strokes = 0, astray = 0;
    for (int y = 25; y < 75; ++y)
      for (int x = 20; x < 100; ++x) {
        const bool stroke = !test::nearPixel(picturePixel(partPicture, x, y), face, 24);
        strokes += stroke;
        astray += stroke != bool(test::nearPixel(harness().pixel(left + x, top + y), line, 24));
      }
    EXPECT_GT(strokes, 150) << part;
    EXPECT_LT(astray, strokes / 10) << contour << " shows another number than " << part;
  }
  // Part 11 carried half over its contour: its uncovered rim glows, the other contour does not.
  const Voro::Vector2 from = object("part_11_to_take")->GetPosition();
  clickAt(from);
  const Voro::Vector2 to = object("part_11_contour")->GetPosition() + Voro::Vector2(60, 50);
  pointAt(int(from.x), int(from.y));
  pointAt(int(to.x), int(to.y), 60);
  ASSERT_EQ(dynamic_cast<CBuildHorseBoard*>(board())->HeldPart(), object("part_11_to_take"));
  const auto [left, top] = topLeft("part_11_contour");
  EXPECT_TRUE(shows(images + "part_11_contour_over.png", left, top, rimX, rimY)) << "the glow";
  const auto [otherLeft, otherTop] = topLeft("part_02_contour");
  EXPECT_TRUE(shows(images + "part_02_contour.png", otherLeft, otherTop, rimX, rimY)) << "no glow";
}

TEST_F(BoardsOnScreen, CardsWithTheTopPairTaken) {
  if (!open("data/levels/ep_1/cards_minigame/cards_minigame.xml", "images/ep_1/cards_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* cards = dynamic_cast<CCardsBoard*>(board());
  clickAt(cards->Piles()[0].front()->GetPosition());
  clickAt(cards->Piles()[1].front()->GetPosition());
  ASSERT_EQ(cards->Piles()[0].size(), 1u);
  harness().update(80);  // the pair fades away
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  EXPECT_TRUE(shows("images/ep_1/cards_minigame/card_ship.png", 90, 80, 10, 10)) << "the card below";
}

// The beam is seen where it runs, and each mirror's arrow shows where it sends it: at the
// start mirror 1 sends it to mirror 8; turned, to mirror 2, and on to 6 and 8 (the ray from
// 8 back to 1 shows whatever the mirrors do).
TEST_F(BoardsOnScreen, MirrorsShowTheBeamAndWhereEachMirrorSendsIt) {
  if (!open("data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml", "images/ep_3/mirrors_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  const std::string images = "images/ep_3/mirrors_minigame/";
  const Voro::Vector2 one = object("mirror_1_right")->GetPosition(), two = object("mirror_2_right")->GetPosition();
  const Voro::Vector2 eight = object("mirror_8_left")->GetPosition();
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  // The ray between two mirrors lights the point half way, a pixel either way, over the
  // dark room; and its picture is lit there.
  const auto lit = [](uint32_t p) { return (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 170; };
  const auto rayShows = [&](const std::string& light, const Voro::Vector2& from, const Voro::Vector2& to) {
    const Voro::Vector2 corner = object(light)->GetTopLeft();
    const int x = int((from.x + to.x) / 2), y = int((from.y + to.y) / 2);
    if (!lit(picturePixel(images + light + ".png", x - int(corner.x), y - int(corner.y)))) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!lit(harness().pixel(x + dx, y + dy))) return false;
    return true;
  };
  // Mirror 1's arrow, 25 pixels out from its middle towards a mirror.
  const auto arrowTowards = [&](const std::string& picture, const Voro::Vector2& to) {
    const Voro::Vector2 way = (to - one).Normalized();
    const int x = int(one.x + way.x * 25), y = int(one.y + way.y * 25);
    const uint32_t p = harness().pixel(x, y);
    const bool gold = (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 150 && (p >> 16 & 0xFF) < 120;
    return gold && shows(images + picture, int(one.x) - 45, int(one.y) - 45, x - int(one.x) + 45, y - int(one.y) + 45);
  };
  EXPECT_TRUE(rayShows("light_1_right", one, eight)) << "the beam from 1 to 8";
  EXPECT_FALSE(rayShows("light_1_left", one, two)) << "no beam from 1 to 2";
  EXPECT_TRUE(arrowTowards("mirror_1_right.png", eight)) << "mirror 1 facing 8";
  EXPECT_FALSE(arrowTowards("mirror_1_right.png", two));

  clickAt(one);
  harness().update(80);  // the cross-fade, the old ray fading out and the new ones in
  harness().frame();
  EXPECT_TRUE(arrowTowards("mirror_1_left.png", two)) << "mirror 1 facing 2";
  EXPECT_FALSE(arrowTowards("mirror_1_left.png", eight));
  EXPECT_TRUE(rayShows("light_1_left", one, two)) << "the beam from 1 to 2";
  EXPECT_TRUE(rayShows("light_2_right", two, object("mirror_6_right")->GetPosition())) << "on from 2 to 6";
  // Mirror 2 stands "right": nothing goes on to 3.
  EXPECT_FALSE(rayShows("light_2_left", two, object("mirror_3_right")->GetPosition())) << "no beam from 2 to 3";
}

TEST_F(BoardsOnScreen, HeliosKeysWithFourSwitchesRaised) {
  if (!open("data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml",
            "images/ep_3/helios_keys_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* helios = dynamic_cast<CHeliosKeysMinigames*>(board());
  for (int id : {6, 5, 12, 10}) play->clickCentre(helios->SwitchButton(id - CHeliosKeysMinigames::kFirstSwitchId));
  harness().update(50);  // the switches rise
  ASSERT_EQ(helios->PressedCount(), 4);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_3/helios_keys_minigame/";
  // Switch 1 raised by 68 pixels; its button locked, showing its pressed look.
  EXPECT_TRUE(shows(images + "sun_moon.png", 145 + 105 - 30, 380 - 68, 10, 20));
  EXPECT_TRUE(shows(images + "button_on.png", 216, 551, 33, 26));
  EXPECT_TRUE(shows(images + "button_off.png", 321, 551, 33, 26)) << "switch 2 still waits";
}

// The suns above the switches count the order: as many rays as the switch's place in it.
TEST_F(BoardsOnScreen, HeliosKeysSunsCountTheOrder) {
  if (!open("data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml",
            "images/ep_3/helios_keys_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  // The buttons in the right order, by id; switch i answers to the button of id 5 + i.
  const int order[8] = {6, 5, 12, 10, 7, 8, 9, 11};
  for (int place = 0; place < 8; ++place) {
    const int x = 145 + 105 * (order[place] - 5), y = 250;
    // The rays cut a ring round the sun: count the runs of sun colour along it.
    int rays = 0;
    bool inRay = false, first = false;
    for (int step = 0; step < 720; ++step) {
      const float angle = float(step) * 3.14159265f / 360;
      const uint32_t p = harness().pixel(x + int(std::lround(28 * std::sin(angle))), y - int(std::lround(28 * std::cos(angle))));
      const bool sunny = (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 150 && (p >> 16 & 0xFF) < 130;
      if (step == 0) first = sunny;
      if (sunny && !inRay) ++rays;
      inRay = sunny;
    }
    // A ray across the ring's start counts once.
    if (first && inRay && rays > 1) --rays;
    EXPECT_EQ(rays, place + 1) << "the sun above switch " << order[place] - 5;
  }
}

// The first stage laid by mouse, the scene scrolled on: the back 200 pixels left, the
// waterfall with it, the second section in place and its planks faded in.
TEST_F(BoardsOnScreen, RepairBridgeAfterItsFirstScroll) {
  if (!open("data/levels/ep_2/repair_bridge/repair_bridge.xml", "images/ep_2/repair_bridge/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* bridge = dynamic_cast<CRepairBridgeBoard*>(board());
  harness().update(40);  // the planks fade in
  for (const auto& [plank, slot] : {std::pair<const char*, int>{"plank_1", 0}, {"plank_2", 2}}) {
    const Voro::Rect rect = object(plank)->GetRect();
    const int x = rect.x + 10, y = rect.y + 30;
    harness().click(x, y);
    const int dx = 130 + 70 * slot - rect.x, dy = 100 - y;
    harness().moveMouse(x + dx, y + dy);
    harness().click(x + dx, y + dy);
  }
  ASSERT_EQ(bridge->Stage(), 1);
  harness().update(400);  // the scroll
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_2/repair_bridge/";
  EXPECT_TRUE(shows(images + "reapir_bridge_back.png", -200, 0, 1200, 600)) << "the back scrolled";
  EXPECT_TRUE(shows(images + "waterfall_02.png", 900, 250, 20, 150)) << "the waterfall with it";
  EXPECT_TRUE(shows(images + "repair_bridge_2.png", 0, 30, 300, 60)) << "the second section";
  EXPECT_TRUE(shows(images + "plank_3.png", 150, 450, 10, 45)) << "the next planks";
}

// A wrong press replays the melody, blue then green: each note rises one after the other
// over its own hole in its colour, while the holes show their colours.
TEST_F(BoardsOnScreen, FluteNotesRiseOneByOneOverTheirOwnHoles) {
  if (!open("data/levels/ep_2/flute_mini_game/flute_mini_game.xml", "images/ep_2/flute_mini_game/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* flute = dynamic_cast<CFluteMiniGameBoard*>(board());
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  for (int i = 0; i < 300 && flute->GetPhase() != CFluteMiniGameBoard::PlayersTurn; ++i) harness().update(1);
  ASSERT_EQ(flute->GetPhase(), CFluteMiniGameBoard::PlayersTurn);
  play->clickCentre(flute->ColourButton(CFluteMiniGameBoard::kRedButtonId));
  const std::string images = "images/ep_2/flute_mini_game/";
  // The holes' centres, as the board places its buttons.
  const std::pair<const char*, int> holes[] = {{"blue", 409}, {"red", 560}, {"yellow", 720}, {"green", 870}};
  for (const char* colour : {"blue", "green"}) {
    const size_t before = flute->FlyingNotes().size();
    for (int i = 0; i < 200 && flute->FlyingNotes().size() == before; ++i) harness().update(1);
    ASSERT_EQ(flute->FlyingNotes().size(), before + 1) << colour;
    harness().update(60);  // faded in, still rising
    harness().frame();
    // The note picture spans the screen; its note's head stands 6 left of its hole and 44
    // below the picture's top.
    const Voro::Vector2 note = flute->FlyingNotes().back()->GetDrawPosition(true);
    const int left = int(note.x) - 512, top = int(note.y) - 28;
    for (const auto& [hole, x] : holes) {
      const bool own = std::string(hole) == colour;
      EXPECT_EQ(shows(images + "note_" + std::string(hole) + ".png", left, top, x - 6, 44), own)
          << "the " << colour << " note over the " << hole << " hole";
    }
  }
  EXPECT_TRUE(shows(images + "blue_btn_colored.png", 409 - 28, 480 - 28, 28, 28)) << "the blue hole";
  EXPECT_TRUE(shows(images + "green_btn_colored.png", 870 - 28, 480 - 28, 28, 28)) << "the green hole";
}

// Reeling in: the line dark against the light river at first, then red once strained,
// from the rod's tip to the float.
TEST_F(BoardsOnScreen, FishingWithTheLineRedUnderStrain) {
  if (!open("data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml", "images/ep_2/fishing_mini_game/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* fishing = dynamic_cast<CFishingBoard*>(board());
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  for (int i = 0; i < 1000 && fishing->GetState() != CFishingBoard::Nibbling; ++i) harness().update(1);
  ASSERT_EQ(fishing->GetState(), CFishingBoard::Nibbling);
  harness().click(300, 300);
  ASSERT_EQ(fishing->GetState(), CFishingBoard::Hooked);
  // Whether the line's pixels, a pixel either way, at points along it, pass the test.
  const auto lineIs = [&](const std::function<bool(int r, int g, int b)>& test, const char* what) {
    const Voro::Vector2 from = fishing->LineStart(), to = fishing->LineEnd();
    ASSERT_GT((to - from).Length(), 60);
    for (float t : {0.1f, 0.5f, 0.9f}) {
      const int x = int(from.x + (to.x - from.x) * t), y = int(from.y + (to.y - from.y) * t);
      bool seen = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const uint32_t p = harness().pixel(x + dx, y + dy);
          seen = seen || test(p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF);
        }
      EXPECT_TRUE(seen) << what << " at " << t << " of its length, (" << x << ", " << y << ")";
    }
  };
  harness().frame();
  ASSERT_LT(fishing->Strain(), 0.1f);
  lineIs([](int r, int g, int b) { return r < 70 && g < 70 && b < 70; }, "the slack line dark");
  // What lies round the line, the river, is light, so that dark and red both show there.
  const Voro::Vector2 ends = fishing->LineStart() + fishing->LineEnd();
  const uint32_t river = harness().pixel(int(ends.x / 2) + 30, int(ends.y / 2));
  EXPECT_GT((river & 0xFF) + (river >> 8 & 0xFF) + (river >> 16 & 0xFF), 450u) << "the river beside the line";
  harness().press(300, 300);
  harness().update(120);
  harness().frame();
  harness().release(300, 300);
  ASSERT_GT(fishing->Strain(), 0.7f);
  lineIs([](int r, int g, int b) { return r > 150 && g < 40 && b < 40; }, "the strained line red");
}

TEST_F(BoardsOnScreen, RepairShipWithADetailHeldAboveTheHull) {
  if (!open("data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml", "images/ep_4/repair_ship_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  clickAt(object("plank")->GetPosition());
  ASSERT_NE(dynamic_cast<CRepairShipBoard*>(board())->HeldDetail(), nullptr);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  pointAt(500, 250);
  const std::string images = "images/ep_4/repair_ship_minigame/";
  EXPECT_TRUE(shows(images + "plank.png", 500 - 64, 250 - 32, 6, 32)) << "the plank at the cursor";
  EXPECT_TRUE(shows(images + "hull.png", 66, 65, 300, 20)) << "the hull beside it";
}

TEST_F(BoardsOnScreen, DistilleryWithTheStillHalfLaid) {
  if (!open("data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml", "images/ep_6/distillery_mini_game/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  const int cells[][2] = {{5, 2}, {3, 1}, {3, 0}, {8, 0}, {7, 1}};
  for (int n = 1; n <= 5; ++n) {
    const Voro::Vector2 grip = object("tube_" + std::to_string(n))->GetTopLeft() + Voro::Vector2(32, 32);
    clickAt(grip);
    pointAt(cells[n - 1][0] * 64 + 32, cells[n - 1][1] * 64 + 32);
    clickAt(Voro::Vector2(float(cells[n - 1][0] * 64 + 32), float(cells[n - 1][1] * 64 + 32)));
  }
  ASSERT_EQ(dynamic_cast<CDistilleryBoard*>(board())->Pieces()[4].column, 7);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_6/distillery_mini_game/";
  EXPECT_TRUE(shows(images + "tube_1.png", 5 * 64, 2 * 64, 5, 96)) << "the first piece laid";
  EXPECT_TRUE(shows(images + "tube_5.png", 7 * 64, 64, 64, 5)) << "the fifth";
  EXPECT_TRUE(shows(images + "block.png", 13 * 64, 3 * 64, 32, 5)) << "an obstacle of the still";
}

TEST_F(BoardsOnScreen, TrianglesWithThreeGlowsAndAnArrow) {
  if (!open("data/levels/ep_6/trianglesMinigame/triangles_minigame.xml", "images/ep_6/trianglesminigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* triangles = dynamic_cast<CTrianglesMinigameBoard*>(board());
  for (int n : {3, 3, 6, 6}) {
    clickAt(triangles->Triangle(n).object->GetPosition());
    harness().update(25);
  }
  ASSERT_EQ(triangles->Slot(4).stone->GetName(), "circle_2");
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const Voro::Vector2 over = triangles->Triangle(1).object->GetPosition();
  pointAt(int(over.x), int(over.y), 40);
  const std::string images = "images/ep_6/trianglesminigame/";
  const Voro::Vector2 vertex4 = triangles->Slot(4).position;
  EXPECT_TRUE(shows(images + "circle_2_active.png", int(vertex4.x) - 36, int(vertex4.y) - 36, 36, 4))
      << "stone 2 glows on vertex 4, beyond its own edge";
  EXPECT_TRUE(shows(images + "arrow1.png", int(over.x) - 45, int(over.y) - 45, 45, 3)) << "the hovered arrow";
}

// Penelope's lock takes the iron key, whose bit is square: the keyhole is cut square. The
// copper key is refused and stays in the hand; the iron one stands in the lock.
TEST_F(BoardsOnScreen, KeysTheKeyholeShowsTheRightBitAndAWrongKeyStaysInTheHand) {
  if (!open("data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml",
            "images/ep_7/penelopes_room_keys_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_7/penelopes_room_keys_minigame/";
  const int keyholeX = 600, keyholeY = 200;
  // The cut's corners, a square's, are dark; and of the three keys' bits only the iron
  // one's reaches the lower left corner of the bit's place.
  const auto dark = [&](int x, int y) {
    const uint32_t p = harness().pixel(keyholeX + x, keyholeY + y);
    return (p & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p >> 16 & 0xFF) < 60;
  };
  EXPECT_TRUE(dark(30, 56) && dark(52, 56) && dark(30, 78) && dark(52, 78)) << "a square cut";
  const auto bitCorner = [&](const std::string& key) { return picturePixel(images + key + "_taked.png", 55, 35) >> 24; };
  EXPECT_GT(bitCorner("key_iron"), 200u) << "the iron key's square bit reaches the corner";
  EXPECT_LT(bitCorner("key_copper"), 60u);
  EXPECT_LT(bitCorner("key_bronze"), 60u);

  auto* keys = dynamic_cast<CKeysBoard*>(board());
  clickAt(object("key_copper")->GetPosition());
  ASSERT_NE(keys->TakenKey(), nullptr);
  pointAt(keyholeX + 40, keyholeY + 50);
  harness().click(keyholeX + 40, keyholeY + 50);
  harness().update(2);
  harness().frame();
  EXPECT_NE(keys->TakenKey(), nullptr) << "the wrong key refused";
  EXPECT_FALSE(board()->IsSolved());
  EXPECT_TRUE(shows(images + "key_copper_taked.png", keyholeX, keyholeY + 30, 5, 20)) << "still in the hand";
  EXPECT_FALSE(shows(images + "key_on_keyhole.png", keyholeX + 10, keyholeY + 10, 30, 8)) << "not in the lock";
}

TEST_F(BoardsOnScreen, KeysWithAKeyAtTheCursor) {
  if (!open("data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml",
            "images/ep_7/penelopes_room_keys_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  clickAt(object("key_copper")->GetPosition());
  ASSERT_NE(dynamic_cast<CKeysBoard*>(board())->TakenKey(), nullptr);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  pointAt(300, 400);
  const std::string images = "images/ep_7/penelopes_room_keys_minigame/";
  EXPECT_TRUE(shows(images + "key_copper_taked.png", 300 - 40, 400 - 20, 5, 20)) << "the key in hand";
  EXPECT_FALSE(shows(images + "key_copper.png", 200, 600, 30, 10)) << "gone from its place";
}

TEST_F(BoardsOnScreen, OpenDoorsLitWithBothRingsUpright) {
  if (!open("data/levels/ep_3/open_doors_minigame/open_doors.xml", "images/ep_3/open_doors_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  for (const char* name : {"circle_02", "circle_01"}) {
    const float angle = object(name)->GetAngle();
    harness().dragAround(object(name)->GetPosition(), 80, 0, angle < 180 ? -angle : 360 - angle);
  }
  ASSERT_TRUE(board()->IsSolved());
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_3/open_doors_minigame/";
  EXPECT_TRUE(shows(images + "light_01.png", 462, 20, 50, 15)) << "the light on";
  EXPECT_TRUE(shows(images + "helios_door_puzzle.png", 262, 120, 120, 20)) << "the left wing";
}

TEST_F(BoardsOnScreen, RepairFountainWithAPieceSelected) {
  if (!open("data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml",
            "images/ep_4/repair_fountain_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* fountain = dynamic_cast<CRepairFountainBoard*>(board());
  const Voro::Vector2 at = fountain->Pieces()[0]->GetPosition();
  clickAt(at);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  // Over the selected piece its rotate sign shows above and left of it.
  harness().moveMouse(int(at.x), int(at.y));
  harness().update(60);
  harness().frame();
  ASSERT_EQ(fountain->RotateAlpha(), 255);
  EXPECT_TRUE(shows("images/ep_4/repair_fountain_minigame/rotate.png", int(at.x) - 60, int(at.y) - 95, 20, 5));
}

TEST_F(BoardsOnScreen, CirceDoorsWithTheSelectionOnASlidingPiece) {
  if (!open("data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml", "images/ep_4/circe_doors_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  auto* circe = dynamic_cast<CCirceDoorsBoard*>(board());
  const CircePiece* held = nullptr;
  for (const CircePiece& piece : circe->Pieces())
    if (piece.cellI == 1 && piece.cellJ == 1) held = &piece;
  ASSERT_NE(held, nullptr);
  harness().press(160, 178);
  harness().drag(260, 178);
  harness().update(4);
  harness().frame();
  ASSERT_EQ(held->cellJ, 2);
  const Voro::Vector2 at = circe->Highlight();
  ASSERT_GT(at.x, 160);
  ASSERT_LT(at.x, 260);
  // The frame is 104 pixels square, centred on the piece: its top edge shows above it.
  EXPECT_TRUE(shows("images/ep_4/circe_doors_minigame/selection.png", int(at.x) - 52, int(at.y) - 52, 52, 2));
}

TEST_F(BoardsOnScreen, AltarWithAStoneSlidingIntoAPocketAndRestingThere) {
  if (!open("data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml", "images/ep_5/aids_altar_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  auto* altar = dynamic_cast<CAidsAltarBoard*>(board());
  std::vector<std::string> names;
  for (int place = 0; place < CAidsAltarBoard::kPlaceCount; ++place) names.push_back(CAidsAltarBoard::HomeName(place));
  altar->Arrange(names);
  const AltarPlace& from = altar->Places()[4];
  const AltarPlace& pocket = altar->Places()[13];
  const Voro::Vector2 way = (Voro::Vector2(pocket.x, pocket.y) - Voro::Vector2(from.x, from.y)).Normalized();
  harness().press(int(from.x), int(from.y));
  harness().drag(int(from.x + way.x * 60), int(from.y + way.y * 60));
  harness().release(int(from.x + way.x * 60), int(from.y + way.y * 60));
  ASSERT_NE(pocket.stone, nullptr);
  harness().update(9);
  harness().frame();
  const Voro::Vector2 at = pocket.stone->GetPosition();
  ASSERT_NEAR((at - Voro::Vector2(from.x, from.y)).Length(), 35, 0.01f);
  // Away from the numeral the disc is of one colour whichever way it is turned.
  const std::string stone = "images/ep_5/aids_altar_minigame/sign_11.png";
  EXPECT_TRUE(shows(stone, int(at.x) - 55, int(at.y) - 55, 55, 10));
  const int leftX = int(from.x - way.x * 40), leftY = int(from.y - way.y * 40);
  EXPECT_TRUE(shows("images/ep_5/aids_altar_minigame/background.jpg", 0, 0, leftX, leftY))
      << "the place it left shows its socket";
  harness().update(20);
  harness().frame();
  ASSERT_TRUE(test::SamePoint(pocket.stone->GetPosition(), Voro::Vector2(pocket.x, pocket.y)));
  EXPECT_TRUE(shows(stone, int(pocket.x) - 55, int(pocket.y) - 55, 55, 10)) << "the stone rests in the pocket";
}

// Two of the five row icons found: theirs turned to the found look, the other three still
// as the doors carry them.
TEST_F(BoardsOnScreen, TempleDoorsWithTheRowHalfFound) {
  if (!open("data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml",
            "images/ep_5/aids_temple_doors_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* doors = dynamic_cast<CAidsTempleDoorsBoard*>(board());
  const std::vector<std::string> targets = doors->TargetNames();
  ASSERT_EQ(targets.size(), 5u);
  std::vector<Voro::Vector2> icons;
  for (CDrawableObject* icon : doors->TargetIcons()) icons.push_back(icon->GetPosition());
  for (int found = 0; found < 2; ++found)
    for (CDrawableObject* symbol : board()->FindObjectsByName(targets[found]))
      if (symbol->IsClickable()) clickAt(symbol->GetPosition());
  ASSERT_EQ(doors->FoundIcons().size(), 2u);
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string images = "images/ep_5/aids_temple_doors_minigame/";
  for (size_t index = 0; index < targets.size(); ++index) {
    const std::string number = targets[index].substr(targets[index].size() - 2);
    const std::string picture = images + (index < 2 ? "symbol_" : "symbol_sub_") + number + ".png";
    EXPECT_TRUE(shows(picture, int(icons[index].x) - 35, int(icons[index].y) - 35, 35, 8)) << picture;
  }
}

// The lower left point held half way over: the square's diagonals still cross, red over
// their black, and its sides glow green.
TEST_F(BoardsOnScreen, UntangleWithItsCrossingLinesRedAndTheOthersGreen) {
  if (!open("data/levels/ep_5/untangle_minigame/untangle_minigame.xml", "images/ep_5/untangle_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  harness().press(300, 400);
  harness().drag(340, 420);
  harness().update(1);
  harness().release(340, 420);
  ASSERT_FALSE(dynamic_cast<CUntangleBoard*>(board())->IsCleared());
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  EXPECT_TRUE(mostly(harness().pixel(350, 200), 1)) << "the top side";
  EXPECT_TRUE(mostly(harness().pixel(350, 250), 0)) << "the diagonal from 1 to 4";
  // A quarter of the way from point 2 (500, 200) to point 3, held at (340, 420).
  EXPECT_TRUE(mostly(harness().pixel(460, 255), 0)) << "the diagonal from 2 to 3";
  EXPECT_TRUE(mostly(harness().pixel(460, 405), 1)) << "the bottom side";
}

// The bow drawn in the aiming area: the camera zooms in on the hive, whose edge now lies
// past its own picture's.
TEST_F(BoardsOnScreen, BowZoomedOnTheHive) {
  if (!open("data/levels/ep_7/bow_minigame/bow_minigame.xml", "images/ep_7/bow_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  ASSERT_NO_FATAL_FAILURE(expectTheHud());
  const std::string hive = "images/ep_7/bow_minigame/beehive.png";
  const uint32_t inside = picturePixel(hive, 35, 40);
  harness().press(1010, 380);
  harness().update(100);
  harness().frame();
  auto* bow = dynamic_cast<CBowMiniGameBoard*>(board());
  ASSERT_EQ(bow->Zoom().x, 1.3f);
  // Points 41 pixels beside the hive's centre on screen: its own radius is 35, zoomed 45.5
  // round the camera's anchor (400, 161).
  const Voro::Vector2 centre(400 + (392 - 400) * 1.3f, 161 + (167 - 161) * 1.3f);
  const Voro::Vector2 sight = bow->SightPoint();
  int checked = 0;
  for (const Voro::Vector2& way : {Voro::Vector2(1, 0), Voro::Vector2(-1, 0), Voro::Vector2(0, 1), Voro::Vector2(0, -1)}) {
    const Voro::Vector2 at = centre + Voro::Vector2(way.x * 41, way.y * 41);
    if ((at - sight).Length() < 60) continue;  // under the sight
    ++checked;
    EXPECT_TRUE(test::nearPixel(harness().pixel(int(at.x), int(at.y)), inside)) << at.x << ", " << at.y;
  }
  EXPECT_GE(checked, 2);
}

// The first animal found: it is gone from the room and the panel seeks the second.
TEST_F(BoardsOnScreen, IdentificationWithTheFirstAnimalFound) {
  if (!open("data/levels/ep_4/identification_minigame/identification_minigame.xml",
            "images/ep_4/identification_minigame/"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* identification = dynamic_cast<CIdentificationBoard*>(board());
  harness().update(50);
  ASSERT_EQ(test::SoughtAnimal(*identification), 0);
  test::ClickAnimal(harness(), *identification, 0);
  ASSERT_EQ(test::SoughtAnimal(*identification), 1);
  ASSERT_NO_FATAL_FAILURE(expectTheHintHud());
  const std::string images = "images/ep_4/identification_minigame/";
  const std::string first = images + CIdentificationBoard::AnimalName(0) + ".png";
  const std::string second = images + CIdentificationBoard::AnimalName(1) + ".png";
  EXPECT_FALSE(shows(first, 150 - 55, 170 - 55, 55, 10)) << "the first animal gone";
  EXPECT_TRUE(shows(second, 390 - 55, 170 - 55, 55, 10)) << "the second still there";
  EXPECT_TRUE(shows(images + "icon_2.png", 518 - 30, 712 - 30, 30, 5)) << "its icon in the panel";
}

// The knife placed, the ring's label up under the mouse and the hint's streams on their
// way to the nose's place.
TEST_F(BoardsOnScreen, TiresiusWithTheBarALabelAndAHintStream) {
  if (!open("data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml",
            "images/ep_4/tiresius_room_minigame/", true))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* tiresius = dynamic_cast<CTiresiusRoomBoard*>(board());
  test::CarryBarItem(harness(), *tiresius, "knife_icon", test::PlaceOfBarItem(*tiresius, "knife_icon"));
  ASSERT_EQ(tiresius->PlacedCount(), 1);
  ASSERT_NO_FATAL_FAILURE(expectTheHintHud());
  const std::string images = "images/ep_4/tiresius_room_minigame/";
  EXPECT_TRUE(shows(images + "knife_complete.png", 180 - 55, 110 - 55, 55, 55)) << "the knife in its place";
  EXPECT_TRUE(shows(images + "nose_icon.png", 355 - 40, 710 - 40, 40, 6)) << "the nose in the bar";
  const std::vector<uint32_t> before = harness().screenshot();
  // The ring hovered: its label's strip above it.
  pointAt(460, 710, 40);
  ASSERT_EQ(tiresius->Labels()[2].alpha, 1.0f);
  EXPECT_NE(harness().pixel(460, 710 - 60), before[size_t(710 - 60) * 1024 + 460]) << "the ring's label";
  play->clickCentre(tiresius->HintButton());
  ASSERT_EQ(tiresius->Flights().size(), 2u);
  harness().update(30);
  harness().frame();
  const Voro::Vector2 stream = tiresius->Flights()[0].points.emitter;
  int changed = 0;
  for (int dy = -10; dy <= 10; dy += 2)
    for (int dx = -10; dx <= 10; dx += 2) {
      const int x = int(stream.x) + dx, y = int(stream.y) + dy;
      if (x >= 0 && x < 1024 && y >= 0 && y < 768 && harness().pixel(x, y) != before[size_t(y) * 1024 + x]) ++changed;
    }
  EXPECT_GT(changed, 10) << "the stream's particles at " << stream.x << ", " << stream.y;
}

}  // namespace
