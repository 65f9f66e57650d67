// A puzzle board's level from the input, cut at zero bytes into the files of kFiles: the
// level file (its level_type picks the board), its scene objects, its zones, a side file
// the level may name (a puzzle's layout) and an animation the files may name. A new player
// meets the board, its help is closed, it is played by mouse over a grid of points
// (presses, drags, releases, right clicks), its skip button is pressed once it shows, and
// it runs through its solved sequence to its next level; every frame is drawn.
#include "framework/graphics/MersenneTwister.h"
#include "game/menus/GameDialogs.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "tests/fuzz/HarnessInput.h"
#include "tests/support/minigames/BoardHarness.h"

namespace {

const char* const kFiles[] = {"data/levels/fuzz/board.xml", "data/levels/fuzz/board_objects.xml",
                              "data/levels/fuzz/board_zones.xml", "data/levels/fuzz/board_side.xml",
                              "data/animations/fuzz/board.anm"};
const char* const kLevel = "data/levels/fuzz/board.xml";
const char* const kEmptyLevel = "data/levels/fuzz/empty.xml";
// Animations boards play from paths of their own, as their levels' data would hold them.
const char* const kBoardAnimations[] = {
    "data/animations/ep_2/flute_mini_game/note_0.anm",        "data/animations/ep_2/riverside/fishing_rod_break.anm",
    "data/animations/ep_2/riverside/fishing_rod_catch.anm",  "data/animations/ep_2/riverside/fishing_rod_drop.anm",
    "data/animations/ep_2/riverside/float_stay.anm",          "data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm",
    "data/animations/ep_7/itaka_coast/beehive_hit.anm",       "data/animations/wrong_use.anm"};

// The game, once per process: the frame's HUD, pictures the files may name, every board.
struct Game {
  Game() {
    test::BoardHarness::writeFrameImages(harness);
    for (const char* picture : {"images/fuzz/back.png", "images/fuzz/piece.png", "images/fuzz/piece_over.png",
                                "images/ps.png", "images/no_image.png"})
      harness.writeImage(picture, 64, 48);
    harness.writeFile(kEmptyLevel, "<level level_type=\"walking\"/>");
    // Three key frames rising over a third of a second, one triangle.
    for (const char* animation : kBoardAnimations)
      harness.writeFile(animation, "2\n10\n0 0\n0 -0.1\n0 -0.2\n1\n0 0\n1 0\n0 1\n"
                                   "0 0\n0.1 0\n0 0.1\n0 0\n0.1 0\n0 0.1\n0 0\n0.1 0\n0 0.1\n");
    RegisterSceneBoards();
    RegisterMiniGameBoards();
    RegisterGameDialogs();
    player = harness.choosePlayer("casual", L"fuzz");
  }
  ~Game() {
    ClearBoardMakers();
    CGameApp::ClearDialogMakers();
  }
  test::BoardHarness harness;
  // Boards keep the player: each input gets a new game in place of the old.
  UserProfile* player = nullptr;
};

void closeDialogs(test::BoardHarness& harness) {
  while (!harness.manager().dialogs.empty())
    harness.manager().CloseDialog(harness.manager().dialogs.begin()->first);
}

// Presses, drags and releases over a grid of the screen, and a right click at each point.
void playByMouse(test::BoardHarness& harness) {
  for (int y = 100; y < 768; y += 160) {
    for (int x = 80; x < 1024; x += 180) {
      harness.press(x, y);
      harness.update(2);
      harness.drag(x + 45, y + 30);
      harness.update(2);
      harness.release(x + 45, y + 30);
      harness.manager().OnMouseDown(x, y, -1);
      harness.manager().OnMouseUp(x, y, -1);
      harness.update(1);
    }
    harness.frame();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& game = fuzz::gameOnce<Game>();
  test::BoardHarness& harness = game.harness;
  const fuzz::GameInput input(harness, kFiles, data, size);
  // Nothing of the previous input stays: scenes and animations are cached by path.
  PreloadedSceneObjects.clear();
  FreeAnimationCache();
  Voro::SharedRandom.Seed(4357);
  *game.player = UserProfile(harness.app.GetProfileManager(), L"fuzz");
  game.player->SetDifficulty("casual");
  MiniGameSkipTime = 1;

  harness.app.LoadLevel(kLevel);
  harness.frames(test::BoardHarness::updatesPast(MiniGameHelpDelay));
  closeDialogs(harness);
  playByMouse(harness);
  closeDialogs(harness);
  harness.update(test::BoardHarness::updatesPast(MiniGameSkipTime));
  if (CMiniGameBoard* board = harness.board()) {
    if (const Voro::Widget* skip = board->SkipButton(); skip && skip->visible)
      harness.click(skip->x + skip->width / 2, skip->y + skip->height / 2);
  }
  // The longest solved sequence, the fade and the next level.
  harness.frames(test::BoardHarness::updatesPast(5));
  closeDialogs(harness);
  harness.app.LoadLevel(kEmptyLevel);
  harness.update(2);
  harness.renderer.clear();
  return 0;
}
