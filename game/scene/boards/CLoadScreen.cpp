/*
 * Loading screens that draw a progress bar over their background scene. The shared base hides the
 * to-menu button, registers the level's sounds part and loads the bar's three pieces. CLoadScreen
 * only measures how far the image and animation caches have grown. CEpisodeLoadScreen owns a
 * preloader, which its constructor fills with the episode's scenes. Each Update loads at most one
 * item once the fader is idle, and Draw resets the per-frame count. Once the preloader is done,
 * the board switches to the chosen level and logs the load time.
 */
#include "game/scene/boards/CLoadScreen.h"

#include "engine/KLog.h"
#include "engine/KSystem.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/shell/CGameApp.h"
#include "game/shell/EpisodePreloader.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameStrips.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/ScreenFader.h"

#include <algorithm>

namespace {

constexpr int kHiddenPointer = 2;
constexpr float kImagesForFullBar = 10011.0f;
constexpr float kImagesPerAnimation = 6.0f;

}  // namespace

// ---------------------------------------------------------------------------------------
// What both screens share

LoadScreenBoard::LoadScreenBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
  AddPart(&sounds);
}

void LoadScreenBoard::LoadScreenAddedToManager(Voro::WidgetManager* manager) {
  CBaseBoard::AddedToManager(manager);
  menuButton->SetVisible(false);
}

void LoadScreenBoard::LoadProgressImages() {
  progressLeft = GameAppInstance->GetImage("images/interface/load_screen/progress_left", true, true);
  progressRight = GameAppInstance->GetImage("images/interface/load_screen/progress_right", true, true);
  progressCenter = GameAppInstance->GetImage("images/interface/load_screen/progress_center", true, true);
}

void LoadScreenBoard::DrawProgressBar(Voro::Graphics* g, int x, int y, float progress, int fullWidth) {
  // Progress is clamped first: 0.5 of 382 draws 191 pixels, and 1.3 draws 382.
  const int width = int(std::clamp(progress, 0.0f, 1.0f) * float(fullWidth));
  DrawHorizontalBar(g, x, y, width, progressLeft, progressCenter, progressRight);
}

// ---------------------------------------------------------------------------------------
// CLoadScreen

CLoadScreen::CLoadScreen(const std::string& levelPath) : LoadScreenBoard(levelPath) {
  LoadBackground();
  LoadProgressImages();
}

float CLoadScreen::CacheProgress() {
  // E.g. 4000 cached images and 100 animations weigh 4000 + 600 = 4600, so the bar is 4600 / 10011
  // ≈ 46% full.
  const float weight = float(GameAppInstance->GetCachedImageCount()) +
                       kImagesPerAnimation * float(GetAnimationCache()->Count());
  return std::clamp(weight / kImagesForFullBar, 0.0f, 1.0f);
}

void CLoadScreen::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  DrawProgressBar(g, 320, 692, CacheProgress(), 382);
}

// ---------------------------------------------------------------------------------------
// CEpisodeLoadScreen

CEpisodeLoadScreen::CEpisodeLoadScreen(const std::string& levelPath) : LoadScreenBoard(levelPath) {
  preloader = std::make_unique<EpisodePreloader>(GameAppInstance, CurrentEpisode);
  LoadProgressImages();
  LoadBackground();
  for (const std::string& scene : ScenesToPreload(CurrentEpisode)) PreloadSceneObjects(scene);
  startTime = getMilliseconds();
}

CEpisodeLoadScreen::~CEpisodeLoadScreen() = default;

float CEpisodeLoadScreen::Progress() const { return preloader->Progress(); }

void CEpisodeLoadScreen::Update() {
  CBaseBoard::Update();
  GameAppInstance->SetCursor(kHiddenPointer);
  LoadOneWhenAllowed();
  LeaveWhenDone();
}

// One load per update, only once the fade-in has ended, and no more than the cap between
// two drawn frames.
void CEpisodeLoadScreen::LoadOneWhenAllowed() {
  if (preloader->HasNothingToLoad() || !GetScreenFader()->IsIdle()) return;
  // The counter is reset only in Draw, so updates with no draw between them stop after
  // kMaxLoadsPerFrame loads.
  if (loadsThisFrame >= kMaxLoadsPerFrame || preloader->IsDone()) return;
  preloader->LoadOne();
  ++loadsThisFrame;
}

void CEpisodeLoadScreen::LeaveWhenDone() {
  // IsSwitching keeps later updates from asking for the level again while the switch runs.
  if (!preloader->IsDone() || IsSwitching()) return;
  GoToLevel(EpisodeLoadDestination(target, levelPath), 0);
  // Integer division gives whole seconds, rounded down.
  engineLog("Load time - %i seconds", (getMilliseconds() - startTime) / 1000);
}

void CEpisodeLoadScreen::Draw(Voro::Graphics* g) {
  loadsThisFrame = 0;
  CBaseBoard::Draw(g);
  DrawProgressBar(g, 321, 695, Progress(), 384);
}
