// An episode's hints from the input with the scene they lead through, cut at zero bytes
// into the files of kFiles: the hints, a walk level of the episode with its scene objects
// and zones, and a close-up of that level with its own. The hints are read as a player's
// start reads them; on the walk scene the hint button is asked, and the pointers fly their
// waypoints to the end and light their target; then once more with the close-up open, and
// once after the player took the first hint's step by erasing it. Every frame is drawn.
#include "framework/graphics/MersenneTwister.h"
#include "game/menus/GameDialogs.h"
#include "game/scene/boards/CWalkBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "tests/fuzz/HarnessInput.h"

namespace {

const char* const kFiles[] = {"data/hints_ep1.xml",
                              "data/levels/ep_1/fuzz/level.xml",
                              "data/levels/ep_1/fuzz/objects.xml",
                              "data/levels/ep_1/fuzz/zones.xml",
                              "data/levels/ep_1/fuzz/closeup.xml",
                              "data/levels/ep_1/fuzz/closeup_objects.xml",
                              "data/levels/ep_1/fuzz/closeup_zones.xml"};
const char* const kLevel = "data/levels/ep_1/fuzz/level.xml";
const char* const kCloseUp = "data/levels/ep_1/fuzz/closeup.xml";
const char* const kEmptyLevel = "data/levels/ep_1/fuzz/empty.xml";
// Enough for a flight across the screen through every waypoint.
constexpr int kFlightUpdates = 400;

// The game, once per process: pictures the files may name, the real boards and dialogs.
struct Game {
  Game() {
    for (const char* picture : {"images/fuzz/back.png", "images/fuzz/thing.png", "images/fuzz/thing_opened.png",
                                "images/fuzz/key.png", "images/ps.png", "images/no_image.png"})
      harness.writeImage(picture, 64, 48);
    harness.writeFile(kEmptyLevel, "<level level_type=\"walking\"/>");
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
  // Boards keep the player: each input gets a new game in place of the old.
  UserProfile* player = nullptr;
};

void closeDialogs(test::SceneHarness& harness) {
  while (!harness.manager().dialogs.empty())
    harness.manager().CloseDialog(harness.manager().dialogs.begin()->first);
}

// The hint asked of the walk board on screen, and its flight to the end.
void askForAHint(test::SceneHarness& harness) {
  auto* board = dynamic_cast<CWalkBoard*>(harness.app.GetBoard());
  if (!board) return;
  board->RequestHint();
  for (int i = 0; i < kFlightUpdates; i += 10) {
    harness.update(10);
    harness.frame();
  }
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
  UserProfile& player = *game.player;
  player = UserProfile(harness.app.GetProfileManager(), L"fuzz");
  player.SetDifficulty("casual");
  // An item in hand for the hints that use one.
  InventoryItem key;
  key.name = "key";
  key.icon_file = "images/fuzz/key";
  key.icon = harness.app.GetItemIcon(key.icon_file);
  key.icon_alpha = 255;
  player.GetInventory().push_back(key);

  harness.app.ReloadHints();
  harness.app.LoadLevel(kLevel);
  harness.update(10);
  askForAHint(harness);
  if (auto* board = dynamic_cast<CBaseBoard*>(harness.app.GetBoard())) {
    board->OpenIncreaseDialog(kCloseUp, false);
    harness.update(10);
    askForAHint(harness);
  }
  closeDialogs(harness);
  if (!HintList.empty()) {
    player.AddErasedHint(HintList.front()->name);
    harness.app.ReloadHints();
    askForAHint(harness);
  }
  closeDialogs(harness);
  harness.app.LoadLevel(kEmptyLevel);
  harness.update(2);
  HintList.clear();
  harness.renderer.clear();
  return 0;
}
