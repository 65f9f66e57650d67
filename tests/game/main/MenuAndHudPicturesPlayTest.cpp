// What a player sees of the generated dialogs and HUD in a real OpenGL window: a dialog's
// title in its frame, the first walk scene's tutorial (its ring round the hint button and
// its texts on plates), a hover label's strip in one piece, and an item's icon inside its
// inventory slot.
#include "framework/app/WidgetManager.h"
#include "game/menus/GameDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/TutorialTexts.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/WindowedGamePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using gameplay::kHeight;
using gameplay::kWidth;

const std::string kCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
const std::string kCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";

class MenuAndHudPictures : public gameplay::WindowedGamePlay {
 protected:
  // The menu's dialogs as the program has them.
  void SetUp() override {
    WindowedGamePlay::SetUp();
    RegisterGameDialogs();
  }
  void TearDown() override {
    CGameApp::ClearDialogMakers();
    WindowedGamePlay::TearDown();
  }
  static int brightness(uint32_t colour) { return channel(colour, 0) + channel(colour, 8) + channel(colour, 16); }
  // The light gold of the titles (red and green high, blue low).
  static bool lightGold(uint32_t colour) {
    return channel(colour, 0) > 170 && channel(colour, 8) > 140 && channel(colour, 16) < 160 &&
           channel(colour, 0) > channel(colour, 16) + 60;
  }
  void pointAt(int x, int y) {
    game->GetWidgetManager()->OnMouseMove(x, y);
    update(60);
  }
  void clickAt(int x, int y) {
    Voro::WidgetManager* widgets = game->GetWidgetManager();
    widgets->OnMouseMove(x, y);
    update(1);
    widgets->OnMouseDown(x, y, 1);
    widgets->OnMouseUp(x, y, 1);
  }
  // The level, once the screen has faded in.
  void open(const std::string& level) {
    enter(level);
    update(150);
  }
  UserProfile* newPlayer(bool tutorialSeen) {
    UserProfile* player = choosePlayer(L"player");
    player->difficulty = "advanced";
    if (tutorialSeen) player->SetFlag("tutorial_was_shown", "yes");
    return player;
  }
};

TEST_F(MenuAndHudPictures, TheOptionsDialogShowsItsTitleAlongTheTopOfItsFrame) {
  newPlayer(true);
  open(kCourtyard);
  // The menu tab in the bottom-left corner opens the options.
  clickAt(120, 665);
  update(60);
  const std::vector<uint32_t> shot = screenshot();
  // The 320 x 298 frame stands in the middle of the screen; its title above the sliders.
  const int left = (kWidth - 320) / 2, top = (kHeight - 298) / 2;
  int count = 0, first = kWidth, last = 0;
  for (int y = top + 12; y < top + 48; ++y)
    for (int x = left + 12; x < left + 320 - 12; ++x)
      if (lightGold(at(shot, x, y))) {
        ++count;
        first = std::min(first, x);
        last = std::max(last, x);
      }
  EXPECT_GT(count, 60);
  EXPECT_NEAR((first + last) / 2.0, kWidth / 2.0, 4);
}

TEST_F(MenuAndHudPictures, TheTutorialRingsTheHintButtonAndWritesEachTextOnAPlate) {
  newPlayer(false);
  open(kCamp);
  const std::vector<uint32_t> shot = screenshot();
  // The ring round the hint button's face, whose middle is at (925, 669).
  int missed = 0;
  for (int step = 0; step < 24; ++step) {
    const double angle = step * 3.14159265 / 12;
    const int x = int(std::lround(925 + 55.5 * std::cos(angle))), y = int(std::lround(669 + 55.5 * std::sin(angle)));
    if (brightness(at(shot, x, y)) <= 450 && missed++ == 0) ADD_FAILURE() << "the ring is not at " << x << ", " << y;
  }
  EXPECT_EQ(missed, 0);
  // Left of each text's first letters its plate shows, the same dark plate whatever the
  // scene has beneath.
  std::vector<uint32_t> plates;
  for (const TutorialText& text : kTutorialTexts) plates.push_back(at(shot, text.x - 4, text.y + 4));
  for (int shift : {0, 8, 16}) {
    const auto [low, high] = std::minmax_element(plates.begin(), plates.end(), [shift](uint32_t a, uint32_t b) {
      return channel(a, shift) < channel(b, shift);
    });
    EXPECT_LT(channel(*high, shift), 60);
    EXPECT_LT(channel(*high, shift) - channel(*low, shift), 20);
  }
}

TEST_F(MenuAndHudPictures, AHoverLabelsStripShowsNoSeamWhereItsPiecesMeet) {
  newPlayer(true);
  open(kCourtyard);
  pointAt(500, 150);
  const std::vector<uint32_t> before = screenshot();
  // The planter's label, over the planter's plain front.
  pointAt(160, 480);
  const std::vector<uint32_t> shot = screenshot();
  const auto darkened = [&](int x, int y) { return brightness(at(before, x, y)) - brightness(at(shot, x, y)) > 150; };
  int bottom = 0;
  for (int y = 440; y < 560; ++y)
    for (int x = 100; x < 400; ++x)
      if (darkened(x, y)) bottom = std::max(bottom, y);
  // A row under the letters and the cursor, clear of the strip's rounded ends.
  const int y = bottom - 4;
  int left = kWidth, right = 0;
  for (int x = 100; x < 400; ++x)
    if (darkened(x, y)) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  ASSERT_GT(right - left, 60) << "no label strip";
  for (int x = left + 14; x < right - 14; ++x)
    EXPECT_LE(std::abs(brightness(at(shot, x, y)) - brightness(at(shot, x - 1, y))), 12) << "seam at x " << x;
}

TEST_F(MenuAndHudPictures, TheKeysIconStaysInsideItsInventorySlot) {
  newPlayer(true);
  open(kCourtyard);
  // The panel rises under the mouse.
  pointAt(420, 745);
  update(100);
  const std::vector<uint32_t> empty = screenshot();
  clickAt(340, 620);
  pointAt(600, 400);
  update(200);
  ASSERT_TRUE(game->GetActiveProfile()->HasInventoryItem("demo_key"));
  pointAt(420, 745);
  update(100);
  const std::vector<uint32_t> shot = screenshot();
  // The first slot's middle is at (255, 726); its rim lies 34 to 36 from it.
  int inside = 0, outside = 0;
  for (int y = 660; y < kHeight; ++y)
    for (int x = 180; x < 820; ++x) {
      if (std::abs(brightness(at(shot, x, y)) - brightness(at(empty, x, y))) <= 30) continue;
      if (std::abs(x - 255) < 34 && std::abs(y - 726) < 34)
        ++inside;
      else if (outside++ == 0)
        ADD_FAILURE() << "the icon reaches " << x << ", " << y;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
