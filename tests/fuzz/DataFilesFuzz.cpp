// The game's data files from the input, cut at zero bytes into the files of kFiles: the
// tuning, the item catalogue, an episode's image list, its hints, the per-user settings and
// the side file of a picture. Each is read as at start-up; the picture is then shown as a
// scene object, updated and drawn with what its side file gave it.
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "tests/fuzz/HarnessInput.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/shell/GameGlobalsReset.h"

namespace {

const char* const kFiles[] = {"data/game_settings.xml", "data/items_descs.xml", "images/ep_1/images_list.xml",
                              "data/hints_ep1.xml",     "user/settings.xml",    "images/fuzz/sheet.xml"};
const char* const kSheet = "images/fuzz/sheet.png";

// The tuning as the game starts with it, put back before each input.
struct Tuning {
  Tuning()
      : ambient(AmbientSoundsVolume), hintCasual(HintTimeCasual), hintAdvanced(HintTimeAdvanced),
        loadAll(LoadAllResources), splashes(ShowSplashes), f5(CanEnableF5), blink(ZoneBlinkInterval),
        flySpeed(FlyHintSpeed), skipCasual(SkipTimeCasual), skipAdvanced(SkipTimeAdvanced),
        cheatName(CheatPlayerName) {}
  void restore() const {
    AmbientSoundsVolume = ambient;
    HintTimeCasual = hintCasual;
    HintTimeAdvanced = hintAdvanced;
    LoadAllResources = loadAll;
    ShowSplashes = splashes;
    CanEnableF5 = f5;
    ZoneBlinkInterval = blink;
    FlyHintSpeed = flySpeed;
    SkipTimeCasual = skipCasual;
    SkipTimeAdvanced = skipAdvanced;
    CheatPlayerName = cheatName;
  }
  int ambient;
  float hintCasual, hintAdvanced;
  bool loadAll, splashes, f5;
  float blink, flySpeed, skipCasual, skipAdvanced;
  std::wstring cheatName;
};

struct Game {
  Game() {
    harness.writeImage(kSheet, 64, 48);
    harness.writeImage("images/fuzz/grey.png", 64, 48, 0xFF808080u);
    harness.start();
  }
  test::SceneHarness harness;
  Tuning tuning;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& game = fuzz::gameOnce<Game>();
  test::SceneHarness& harness = game.harness;
  const fuzz::GameInput input(harness, kFiles, data, size);
  test::resetGameGlobals();
  game.tuning.restore();
  CGameApp& app = harness.app;
  app.ReadGameSettings();
  app.ReadItemDescs();
  app.ReadAllImagesLists();
  app.ReloadHints();
  app.ReadSettings();

  {
    CDrawableObject sheet(kSheet);
    for (int i = 0; i < 100; ++i) sheet.Update(i % 2 == 0);
    test::RecordingGraphics g;
    sheet.Draw(&g, 1, 1);
  }
  // The picture is read again with the next side file.
  EpisodeImagePaths["ep_fuzz"] = {CGameApp::ImageKey(kSheet)};
  app.UnloadEpisodeImages("ep_fuzz");
  app.ProcessSafeDeletes();
  test::resetGameGlobals();
  harness.renderer.clear();
  return 0;
}
