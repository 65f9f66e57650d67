/*
 * Plays the logos in turn over the level's sounds, each one uncovered, held and covered again by
 * the screen fader's black, drawn with this board's own alpha. The constructor fills the queue and
 * shows the first logo. Update moves the cover one fixed step per frame, but only while the fader
 * is idle and the window is active. NextLogo takes the next image, and once the queue is empty it
 * loads the main menu.
 */
#include "game/menus/CSplashSceensBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ScreenFader.h"

#include <algorithm>

namespace {

constexpr int kMaxLogos = 100;
constexpr float kShowTime = 2.5f;

}  // namespace

CSplashSceensBoard::CSplashSceensBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
  AddPart(&sounds);
  // Numbers run from 1 and stop at the first image the application can't give, or after 100.
  for (int number = 1; number <= kMaxLogos; ++number) {
    Voro::VoroImage* logo =
        GameAppInstance->GetImage(Voro::FormatString("logos/logo_%i", number), false, false);
    if (!logo) break;
    logos.push_back(logo);
  }
  NextLogo();
}

int CSplashSceensBoard::GetBoardType() { return LevelTypeSplashScreens; }

// After the last logo the screen is already black: the menu comes without a fade of ours.
void CSplashSceensBoard::NextLogo() {
  if (logos.empty()) {
    GameAppInstance->LoadLevel(LevelPaths::MainMenu);
    return;
  }
  currentLogo = logos.front();
  logos.pop_front();
  direction = -1;
  shownTime = 0;
}

void CSplashSceensBoard::MouseDown(int x, int y, int clicks) { clicked = true; }

void CSplashSceensBoard::Update() {
  CBaseBoard::Update();
  MarkDirty();
  if (!GetScreenFader()->IsIdle() || !GameAppInstance->IsWindowActive()) return;
  // The cover moves one fixed step per update in the current direction and is held within 0 to 1,
  // so the equality tests below can match exactly.
  blackAlpha = std::clamp(blackAlpha + direction * FixedUpdateStep, 0.0f, 1.0f);
  if (blackAlpha == 1.0f && direction == 1) {
    NextLogo();
    return;
  }
  // Hold time only counts while the logo is fully uncovered and still uncovering-directed.
  if (blackAlpha != 0.0f || direction != -1) return;
  shownTime += FixedUpdateStep;
  // A click while the logo was still being uncovered counts now.
  if (shownTime > kShowTime || clicked) {
    direction = 1;
    clicked = false;
  }
}

void CSplashSceensBoard::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  if (currentLogo) g->DrawImage(currentLogo, 0, 0);
  // Drawn last, so the black lies over the logo at blackAlpha scaled to 0 to 255.
  GetScreenFader()->DrawWithAlpha(g, blackAlpha * 255);
}
