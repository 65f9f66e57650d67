// CBaseBoard: level switching (deferred, faded, recorded for resuming) and the camera.
#include "game/scene/boards/CBaseBoard.h"

#include "engine/KLog.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"

namespace {

// Levels a switch never records as the one to resume at; nor a sandbox, which the player
// leaves as it found it.
const char* const kNotResumedLevels[] = {LevelPaths::MainMenu, LevelPaths::LoadScreen,
                                         LevelPaths::EpisodeLoadScreen};

bool IsResumeLevel(const std::string& path) {
  for (const char* level : kNotResumedLevels)
    if (PathsEqual(path, level)) return false;
  return !CGameApp::IsSandboxLevel(path);
}

}  // namespace

void CBaseBoard::GoToNextLevel() { GoToLevel(nextLevel, 0); }

void CBaseBoard::GoToLevel(const std::string& path, float delay) {
  // No level to go to: fading to black would leave the screen black for good.
  if (path.empty()) {
    engineLog("GoToLevel: no level named; the board stays");
    return;
  }
  if (IsSwitching() || !deferredLevel.empty()) return;
  if (!MayOpen(path)) return;
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (player && IsResumeLevel(path)) {
    resumeBeforeSwitch = player->GetActiveLevel();
    player->SetActiveLevel(path);
  }
  if (delay > 0) {
    deferredDelay = delay;
    deferredLevel = path;
    return;
  }
  StartSwitch(path);
  LevelSwitchStarted(*this);
}

// Checked before anything records the level or fades: a level the shell cannot open is
// told to the player once, and asked for again (a cut scene asks at every update) it is
// let go.
bool CBaseBoard::MayOpen(const std::string& path) {
  if (path == refusedLevel) return false;
  const std::string problem = GameAppInstance->LevelProblem(path);
  if (problem.empty()) return true;
  refusedLevel = path;
  GameAppInstance->ReportLevelNotLoaded(path, problem);
  return false;
}

void CBaseBoard::StartSwitch(const std::string& path) {
  if (manager) {
    if (auto* closeUp =
            dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp)))
      closeUp->Close(0);
    if (auto* chest =
            dynamic_cast<ChestOnScreen*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
      chest->Close();
  }
  switchTarget = path;
  GetScreenFader()->FadeToBlack(0);
}

void CBaseBoard::RedirectSwitch(const std::string& path) {
  if (MayOpen(path)) switchTarget = path;
}

void CBaseBoard::FinishLevelSwitch() {
  if (!GetScreenFader()->IsIdle()) return;
  BeforeLevelSwitch();
  // The target is copied: loading replaces this board, which is deleted after the update.
  const std::string target = switchTarget;
  GameAppInstance->LoadLevel(target);
  if (GameAppInstance->GetBoard() != this) return;
  // The shell refused the level (and said why): the board comes back instead of staying
  // black and asking again every update, and a continued game resumes where it did, not
  // at the level that failed.
  refusedLevel = target;
  switchTarget.clear();
  GetScreenFader()->FadeFromBlack();
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (player && resumeBeforeSwitch) player->SetActiveLevel(*resumeBeforeSwitch);
  resumeBeforeSwitch.reset();
}

void CBaseBoard::StartCameraAnimation(const std::string& path) {
  cameraAnimation = std::make_unique<MeshAnimation>(path);
  cameraAnimation->SetLooped(false);
}

void CBaseBoard::UpdateCamera() {
  if (!cameraAnimation) return;
  cameraAnimation->Update();
  if (cameraAnimation->IsFinished()) {
    cameraAnimation.reset();
    CameraScaleX = CameraScaleY = 1.0f;
    CameraOffsetX = CameraOffsetY = 0;
    return;
  }
  const Voro::Vector2 scale = cameraAnimation->GetScale();
  const Voro::Vector2 position = cameraAnimation->GetPosition();
  CameraScaleX = scale.x;
  CameraScaleY = scale.y;
  CameraOffsetX = -position.x * ScreenWidth;
  CameraOffsetY = -position.y * ScreenHeight;
}
