// A level from the input, cut at zero bytes into the files of kFiles: the level file, its
// scene objects, zones and ambient sounds, a close-up's level file with its objects and
// zones, and an animation the files may name. The level is loaded on the game without a
// window, updated with the mouse over a point and clicked there, drawn; then its close-up
// is opened, updated, clicked and drawn, and the level is left.
#include "framework/graphics/MersenneTwister.h"
#include "game/menus/GameDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "tests/fuzz/HarnessInput.h"
#include "tests/support/closeups/CloseUpFixture.h"

#include <memory>

namespace {

const char* const kFiles[] = {"data/levels/fuzz/level.xml",          "data/levels/fuzz/objects.xml",
                              "data/levels/fuzz/zones.xml",          "data/levels/fuzz/sounds.xml",
                              "data/levels/fuzz/closeup.xml",        "data/levels/fuzz/closeup_objects.xml",
                              "data/levels/fuzz/closeup_zones.xml",  "data/animations/fuzz/wave.anm"};
const char* const kLevel = "data/levels/fuzz/level.xml";
const char* const kCloseUp = "data/levels/fuzz/closeup.xml";
const char* const kEmptyLevel = "data/levels/fuzz/empty.xml";

// The game, once per process: pictures the files may name, an emitter, the real boards
// and close-ups.
struct Game {
  Game() {
    for (const char* picture : {"images/fuzz/back.png", "images/fuzz/thing.png", "images/fuzz/thing_opened.png",
                                "images/fuzz/thing_over.png", "images/ps.png", "images/no_image.png"})
      harness.writeImage(picture, 64, 48);
    test::writeCloseUpFrame(harness);
    harness.writeFile(kEmptyLevel, "<level level_type=\"walking\"/>");
    harness.allowSounds({"sounds/fuzz/loop", "sounds/fuzz/once"});
    harness.loadEmitters({"fire"});
    harness.start();
    RegisterSceneBoards();
    RegisterGameDialogs();
    player = harness.choosePlayer("casual", L"fuzz");
  }
  ~Game() {
    ClearBoardMakers();
    CGameApp::ClearDialogMakers();
  }
  test::SceneHarness harness;
  Voro::MP_Device_WRAP device{1024, 768, nullptr};
  // Boards keep the player: each input gets a new game in place of the old.
  UserProfile* player = nullptr;
};

void moveAndClick(test::SceneHarness& harness, int x, int y) {
  harness.moveMouse(x, y);
  harness.update(31);
  harness.manager().OnMouseDown(x, y, 1);
  harness.manager().OnMouseUp(x, y, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& game = fuzz::gameOnce<Game>();
  test::SceneHarness& harness = game.harness;
  const fuzz::GameInput input(harness, kFiles, data, size);
  // Nothing of the previous input stays: scenes and animations are cached by path.
  PreloadedSceneObjects.clear();
  FreeAnimationCache();
  Voro::SharedRandom.Seed(4357);
  *game.player = UserProfile(harness.app.GetProfileManager(), L"fuzz");
  game.player->SetDifficulty("casual");

  harness.app.LoadLevel(kLevel);
  harness.update(10);
  moveAndClick(harness, 620, 350);
  harness.frame();
  if (auto* board = dynamic_cast<CBaseBoard*>(harness.app.GetBoard())) {
    board->OpenIncreaseDialog(kCloseUp, false);
    harness.update(10);
    moveAndClick(harness, 400, 300);
    harness.frame();
  }
  while (!harness.manager().dialogs.empty())
    harness.manager().CloseDialog(harness.manager().dialogs.begin()->first);
  harness.app.LoadLevel(kEmptyLevel);
  harness.update(2);
  harness.renderer.clear();
  return 0;
}
