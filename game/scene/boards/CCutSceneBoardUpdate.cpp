// CCutSceneBoard: the update in its stages (waiting, bars sliding in, waiting, phrases,
// then credits or the next level) and the drawing of bars, subtitles and credits.
#include "game/scene/boards/CCutSceneBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameText.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"

#include <algorithm>

namespace {

// Bars grow 1 px per update, so sliding in takes 100 updates.
constexpr float kFullBarHeight = 100;
// The cursor shows only after the scene has run this long.
constexpr float kCursorDelay = 1.5f;
// Alpha added per update, so the strip needs 102 updates to reach 255.
constexpr float kItemBackStep = 2.5f;
// Caps the fader darkening at 0.6 × 255 = 153.
constexpr float kCreditsShade = 0.6f;
// Pixels per second, since it is multiplied by FixedUpdateStep.
constexpr float kCreditsSpeed = 50;
// Ten lines, for example, give a floor of 500 − 200 = 300, and scrolling starts at 785 below the
// screen.
constexpr int kCreditLineHeight = 20;
// The scroll stops at this less a line per credit line: the last line rests at y 480.
constexpr float kCreditsFloor = 500;

// Subtitle layout.
constexpr int kTextX = 120;
constexpr int kTextY = 693;
constexpr int kTextLineHeight = 23;
constexpr int kTextWidth = 870;
constexpr int kIconX = 10;
constexpr int kIconY = 672;

}  // namespace

// ---------------------------------------------------------------------------------------
// The update

void CCutSceneBoard::Update() {
  CBaseBoard::Update();
  // While the window is inactive, every timer and stage holds still.
  if (!GameAppInstance->IsWindowActive()) return;
  // mouseIdleTime is held at 10 during the delay. When the delay ends, the cursor therefore stays
  // hidden until the mouse moves and MouseMove resets it.
  if (playTime > kCursorDelay) {
    mouseIdleTime += FixedUpdateStep;
  } else {
    mouseIdleTime = 10;
  }
  if (IsSwitching()) return;
  // Runs before the stage checks, so the button follows barHeight even during waits and in watch
  // mode.
  PlaceSkipButton();
  if (watchMode) {
    UpdateWatchMode();
    return;
  }
  if (waitBeforeBlackLines > 0) {
    waitBeforeBlackLines -= FixedUpdateStep;
    return;
  }
  // Stages in order: the wait before the bars, the bars sliding in, the wait before the phrases,
  // then the phrases or credits.
  barHeight = std::min(barHeight + 1, kFullBarHeight);
  if (barHeight < kFullBarHeight) return;
  const bool skipShown = showSkipButton && !hasCredits;
  // Moves by FixedUpdateStep per update, so a fade in or out takes one second. The clamp lifts any
  // negative start to 0 at once.
  skipButtonAlpha = std::clamp(skipButtonAlpha + (skipShown ? FixedUpdateStep : -FixedUpdateStep), 0.0f, 1.0f);
  if (waitBeforePhrases > 0) {
    waitBeforePhrases -= FixedUpdateStep;
    return;
  }
  itemBackAlpha = std::min(itemBackAlpha + kItemBackStep, 255.0f);
  if (creditsRunning) {
    UpdateCredits();
  } else {
    UpdatePhrases();
  }
  // Once the fader is idle and no cut scene follows, the chain flag is dropped.
  if (GetScreenFader()->IsIdle() && !followedByCutScene) EndChain();
}

void CCutSceneBoard::PlaceSkipButton() {
  if (!skipButton) return;
  Voro::VoroImage* image = skipButton->normalImage;
  const int imageWidth = image ? image->GetWidth() : 0;
  const int imageHeight = image ? image->GetHeight() : 0;
  // The button's bottom edge sits on the top bar's lower edge. A 40 px image under a 100 px bar
  // lands at y 60; with no bar it is above the screen.
  skipButton->Resize(1024 - imageWidth, int(barHeight) - imageHeight, imageWidth, imageHeight);
  skipButton->alpha = std::clamp(skipButtonAlpha, 0.0f, 1.0f);
  // The button is clickable only at full alpha.
  skipButton->mouseVisible = skipButton->alpha == 1.0f;
}

void CCutSceneBoard::UpdateWatchMode() {
  // Watch mode uses waitBeforeBlackLines as the whole viewing time. Once it drops below 0, this
  // returns early, so GoToNextLevel runs only once.
  if (waitBeforeBlackLines < 0) return;
  waitBeforeBlackLines -= FixedUpdateStep;
  if (waitBeforeBlackLines >= 0) return;
  GoToNextLevel();
  if (!followedByCutScene) ForgetCutSceneSummary();
}

void CCutSceneBoard::UpdateCredits() {
  creditsShade = std::min(creditsShade + FixedUpdateStep, kCreditsShade);
  const float lowest = kCreditsFloor - float(kCreditLineHeight * int(creditLines.size()));
  // Scrolls upward until the last line reaches its resting place. From then on, only a click in
  // MouseDown leaves.
  creditsScroll = std::max(creditsScroll - kCreditsSpeed * FixedUpdateStep, lowest);
}

void CCutSceneBoard::UpdatePhrases() {
  bool currentFinished = false;
  for (size_t i = 0; i < phrases.size(); ++i) {
    // Every phrase gets its step each update, but only the current one is active.
    const bool finished = phrases[i].Update(int(i) == currentPhrase);
    if (int(i) == currentPhrase) currentFinished = finished;
  }
  if (!currentFinished) return;
  // The scene advances at most one phrase per update.
  if (currentPhrase + 1 < int(phrases.size())) {
    ++currentPhrase;
    return;
  }
  EndScene();
}

void CCutSceneBoard::EndScene() {
  if (hasCredits) {
    creditsRunning = true;
  } else {
    GoToNextLevel();
  }
  // The summary is kept while another cut scene follows, so it survives across the chain.
  if (!followedByCutScene) ForgetCutSceneSummary();
}

void CCutSceneBoard::ForgetCutSceneSummary() {
  if (UserProfile* player = GameAppInstance->GetActiveProfile()) player->SetCutSceneSummary(-1);
}

// ---------------------------------------------------------------------------------------
// Drawing

void CCutSceneBoard::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  if (!watchMode) {
    DrawBars(g);
    // The strip slides up with the bottom bar, at y 768 − barHeight.
    if (!phrases.empty() && phrases[0].icon && itemBackImage) {
      g->SetColorizeImages(true);
      g->SetColor(Voro::Color(255, 255, 255, int(itemBackAlpha)));
      g->DrawImage(itemBackImage, 0, int(768 - barHeight));
      g->SetColorizeImages(false);
    }
    // The previous phrase is drawn without its text, so only its icon still shows, at that
    // phrase's iconAlpha.
    if (currentPhrase > 0) DrawPhrase(g, phrases[currentPhrase - 1], false);
    if (!phrases.empty()) DrawPhrase(g, phrases[currentPhrase], true);
  }
  DrawDebugCounters(g);
}

void CCutSceneBoard::DrawBars(Voro::Graphics* g) {
  if (barHeight <= 0) return;
  const int bar = int(barHeight);
  g->SetColor(Voro::Color(0, 0, 0));
  g->FillRect(0, 0, width, bar);
  g->FillRect(0, height - bar, width, bar);
}

void CCutSceneBoard::DrawPhrase(Voro::Graphics* g, const CutScenePhrase& phrase, bool withText) {
  if (withText && GameAppInstance->CutScenesFont) {
    g->SetColor(Voro::Color(255, 255, 255));
    DrawRevealedJustifiedText(g, phrase.text, kTextX, kTextY, kTextLineHeight, kTextWidth,
                              GameAppInstance->CutScenesFont, phrase.reveal * 100);
  }
  if (!phrase.icon) return;
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(phrase.iconAlpha)));
  g->DrawImage(phrase.icon, kIconX, kIconY);
  g->SetColorizeImages(false);
}

void CCutSceneBoard::DrawOverlay(Voro::Graphics* g) {
  // The credits go under the base overlay. The chained skip button is drawn last, on top of both.
  if (creditsShade > 0) DrawCredits(g);
  CBaseBoard::DrawOverlay(g);
  if ((followedByCutScene || CutSceneChainActive) && skipButton) skipButton->DrawInPlace(g);
}

void CCutSceneBoard::DrawCredits(Voro::Graphics* g) {
  // The fader darkens the scene at the current shade, up to 153.
  GetScreenFader()->DrawWithAlpha(g, creditsShade * 255);
  Voro::ImageFont* font = GameAppInstance->CutScenesFont;
  if (!font) return;
  g->SetColor(Voro::Color(255, 255, 255));
  for (size_t i = 0; i < creditLines.size(); ++i) {
    const int y = int(creditsScroll) + kCreditLineHeight * int(i);
    // Lines above y −20 are skipped. Since lines go downward, drawing stops after the first line
    // below y 780.
    if (y < -20) continue;
    DrawColoredString(font, g, creditLines[i], 0, y, ScreenWidth, 0, true, 0, -1, -1);
    if (y > 780) break;
  }
}
