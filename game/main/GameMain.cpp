/*
 * Parses the command line, checks that a folder can hold the game's data, and runs the application
 * from start to shutdown. GameMain registers the makers and installs the quest before Init, so
 * they are in place when the application starts. The particle device is created after Init and
 * released last, after the application is deleted.
 */
#include "game/main/GameMain.h"

#include "framework/graphics/StringUtils.h"
#include "game/menus/GameDialogs.h"
#include "game/menus/MenuBoards.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/quest/QuestInstall.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ParticleStartup.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"

#include <cstring>
#include <memory>

ProgramOptions ParseProgramArguments(int argc, const char* const* argv) {
  ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    // An option without its value, such as a lone "--data" as the last argument, falls to the
    // error branch, and parsing stops at the first bad argument.
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      options.dataFolder = argv[++i];
    } else {
      options.error = std::string("unknown or incomplete option \"") + argv[i] + "\"";
      return options;
    }
  }
  return options;
}

std::string MissingDataProblem(const std::string& folder) {
  const char* lack = nullptr;
  // The folder itself is checked first, so a missing folder reports "is not a folder" without
  // looking for data/levels.
  if (platform::pathKind(folder) != platform::PathKind::Folder)
    lack = "is not a folder";
  else if (platform::pathKind(folder + "/data/levels") != platform::PathKind::Folder)
    lack = "has no data/levels folder";
  if (!lack) return std::string();
  return "The game's data was looked for in \"" + folder + "\", which " + lack +
         ". Give the folder that holds it with --data DIR, or put it beside the program "
         "(bash scripts/run.sh builds the game with generated data and starts it).";
}

void RegisterGameParts() {
  RegisterGameDialogs();
  RegisterSceneBoards();
  RegisterMenuBoards();
  RegisterMiniGameBoards();
}

void EnterFirstLevel(CGameApp& app) { app.LoadLevel(ShowSplashes ? LevelPaths::SplashScreens : LevelPaths::MainMenu); }

int GameMain() { return GameMain(new CGameApp); }

int GameMain(CGameApp* app) {
  RegisterGameParts();
  InstallQuest();
  // A failed Init skips the game but still reaches the cleanup below.
  const bool started = app->Init();
  // The particles draw through this device whether or not the game started.
  auto device = std::make_unique<Voro::MP_Device_WRAP>(app->GetWidth(), app->GetHeight(), app);
  if (started) {
    Voro::StartParticleLibrary(app->GetWidth(), app->GetHeight());
    platform::setCurrentFolder(Voro::ToNarrow(StartupDirectory));
    EnterFirstLevel(*app);
    app->Run();
  }
  // GameAppInstance is cleared after the delete, so code that checks it, as CloseCloseUpDialogs
  // does, finds no application.
  delete app;
  GameAppInstance = nullptr;
  device.reset();
  return 0;
}
