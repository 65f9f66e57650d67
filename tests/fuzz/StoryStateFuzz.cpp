// A saved story state applied to a scene, from the input cut at zero bytes into the files
// of kFiles: a player as "profiles.xml" keeps one (its flags, inventory, hidden, shown,
// moved and added objects, zones, hidden-object searches), a level (of any kind, a puzzle
// board's too) with its scene objects and zones, and a close-up of that level with its own.
// The player is read as the game reads a saved one and made the active player; the level
// is entered, updated and played by mouse over a grid of points, its close-up opened and
// played; the player's state is written back as the game saves it; every frame is drawn.
#include "framework/graphics/MersenneTwister.h"
#include "game/menus/GameDialogs.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/fuzz/HarnessInput.h"
#include "tests/support/minigames/BoardHarness.h"

#include <memory>

namespace {

const char* const kFiles[] = {"user/player.xml",
                              "data/levels/fuzz/level.xml",
                              "data/levels/fuzz/objects.xml",
                              "data/levels/fuzz/zones.xml",
                              "data/levels/fuzz/closeup.xml",
                              "data/levels/fuzz/closeup_objects.xml",
                              "data/levels/fuzz/closeup_zones.xml"};
const char* const kPlayer = "user/player.xml";
const char* const kLevel = "data/levels/fuzz/level.xml";
const char* const kCloseUp = "data/levels/fuzz/closeup.xml";
const char* const kEmptyLevel = "data/levels/fuzz/empty.xml";

// The game, once per process: pictures the files may name, every board and dialog.
struct Game {
  Game() {
    test::BoardHarness::writeFrameImages(harness);
    for (const char* picture : {"images/fuzz/back.png", "images/fuzz/thing.png", "images/fuzz/thing_opened.png",
                                "images/fuzz/card.png", "images/fuzz/key.png", "images/ps.png",
                                "images/no_image.png"})
      harness.writeImage(picture, 64, 48);
    harness.writeFile(kEmptyLevel, "<level level_type=\"walking\"/>");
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

void clickAcross(test::BoardHarness& harness) {
  for (int y = 100; y < 768; y += 220) {
    for (int x = 80; x < 1024; x += 240) {
      harness.click(x, y);
      harness.update(3);
    }
    harness.frame();
  }
}

// The saved player of the file: a whole "profiles.xml" gives its first player.
const XmlNode* SavedPlayer(const XmlNode& root) {
  if (root.name != "profiles") return &root;
  return root.children.empty() ? nullptr : root.children.front().get();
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
  MiniGameSkipTime = 1;
  UserProfile& player = *game.player;
  player = UserProfile(harness.app.GetProfileManager(), L"fuzz");
  player.SetDifficulty("casual");
  const std::unique_ptr<XmlNode> root = LoadXmlFile(harness.folder.file(kPlayer));
  if (const XmlNode* saved = root ? SavedPlayer(*root) : nullptr) player.LoadFromXml(*saved);

  harness.app.LoadLevel(kLevel);
  harness.frames(test::BoardHarness::updatesPast(MiniGameHelpDelay));
  closeDialogs(harness);
  clickAcross(harness);
  // Long enough for a puzzle's dead end, its text and its fresh start.
  harness.frames(test::BoardHarness::updatesPast(1.5f));
  closeDialogs(harness);
  harness.frames(test::BoardHarness::updatesPast(0.5f));
  if (auto* board = dynamic_cast<CBaseBoard*>(harness.app.GetBoard())) {
    board->OpenIncreaseDialog(kCloseUp, false);
    harness.update(10);
    clickAcross(harness);
  }
  closeDialogs(harness);
  XmlNode written("player");
  player.SaveToXml(written);
  harness.app.LoadLevel(kEmptyLevel);
  harness.update(2);
  harness.renderer.clear();
  return 0;
}
