/*
 * Runs a pairs solitaire: cards are dealt into nine piles by position, only the top card of each
 * pile can be clicked, and selecting two top cards with the same name removes both. UpdatePuzzle
 * watches for a table where no two top cards match, shows the dead-end text and then restarts the
 * level. The skip countdown survives a restart because StartAgain stores it in a player flag and
 * ReadLevel reads it back.
 */
#include "game/minigames/CCardsBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/minigames/BoardGeometry.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {

const Voro::Vector2 kPileCentres[CCardsBoard::kPileCount] = {
    {140, 110}, {470, 120}, {835, 125}, {140, 360}, {470, 360},
    {835, 360}, {140, 635}, {470, 635}, {835, 635}};
constexpr const char* kClickSound = "sounds/ep_1/cards/click";
constexpr const char* kPairSound = "sounds/ep_1/cards/click_on_two_right";
constexpr float kCardFadeSpeed = 3.5f;
// Seconds of a dead end before its text opens.
constexpr float kDeadEndDelay = 1;
constexpr int kRestartLabelText = 35;
// The countdown carried over a restart, in seconds.
constexpr Voro::FloatField kStoredSkipTime{CCardsBoard::kSkipTimeFlag, 0, kSecondsLimit, 0};

bool IsCard(const CDrawableObject* object) { return object->GetName().find("card_") != std::string::npos; }

// The nearest pile; on equal distance the lower number.
int PileOf(const CDrawableObject* card) {
  int nearest = 0;
  // The comparison is strict, so on a tie the earlier pile keeps the card.
  for (int pile = 1; pile < CCardsBoard::kPileCount; ++pile)
    if (DistanceToCentre(card->GetPosition(), kPileCentres[pile]) <
        DistanceToCentre(card->GetPosition(), kPileCentres[nearest]))
      nearest = pile;
  return nearest;
}

}  // namespace

CCardsBoard::CCardsBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

CCardsBoard::~CCardsBoard() = default;

void CCardsBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  Deal();
  if (const std::optional<float> stored = Player()->GetNumberFlag(kStoredSkipTime)) skipTimeLeft = *stored;
}

// Each pile from its highest layer down; cards of one layer keep the order they were dealt.
void CCardsBoard::Deal() {
  for (auto it = scene.objects.rbegin(); it != scene.objects.rend(); ++it)
    if (IsCard(*it)) piles[PileOf(*it)].push_back(*it);
  for (auto& pile : piles)
    std::stable_sort(pile.begin(), pile.end(), [](const CDrawableObject* a, const CDrawableObject* b) {
      // Sorting puts the highest layer first, which is why IsTopCard and TopCardsMatch look only
      // at front().
      return a->GetRenderQueue() > b->GetRenderQueue();
    });
}

void CCardsBoard::AddedToManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::AddedToManager(manager);
  // When no countdown is left, for example after restarts used it up, the skip button is visible
  // at once.
  if (skipTimeLeft <= 0) SkipButton()->visible = true;
  Voro::VoroImage* normal = GameAppInstance->GetImage("images/interface/hud/button_how_play", true, true);
  // The left edge of 512 minus half the image width centres the button on x 512.
  restartButton = MakeHudButton(kRestartButtonId, "images/interface/hud/button_how_play",
                                "images/interface/hud/button_how_play_over",
                                "images/interface/hud/button_how_play_over", 512 - normal->GetWidth() / 2, 0);
  restartButton->labelOffsetY = -3;
  manager->AddWidget(restartButton.get());
  restartButton->SetLabelFont(GameAppInstance->SimpleFont);
  restartButton->label = GameAppInstance->GetText(kRestartLabelText);
}

void CCardsBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::RemovedFromManager(manager);
  if (restartButton) manager->RemoveWidget(restartButton.get());
}

void CCardsBoard::ButtonDepress(int id) {
  CMiniGameBoard::ButtonDepress(id);
  if (id == kRestartButtonId) StartAgain();
}

void CCardsBoard::StartAgain() {
  // The countdown is stored as whole seconds, so 12.7 seconds left becomes "12".
  Player()->SetFlag(kSkipTimeFlag, std::to_string(int(skipTimeLeft)));
  GoToLevel(levelPath, 0);
}

// ---------------------------------------------------------------------------------------
// Play

void CCardsBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  CDrawableObject* card = ObjectAt(x, y, false);
  // Clicking the already selected card, or any card that is not on top of its pile, does nothing.
  if (!card || !IsCard(card) || !IsTopCard(card) || card == selected) return;
  if (selected && selected->GetName() == card->GetName()) {
    TakePair(card);
    return;
  }
  PlayBoardSound(kClickSound);
  // Picking a different, non-matching card moves the selection and removes the glow from the old
  // card.
  if (selected) selected->SetGlowTarget(0);
  Select(card);
}

void CCardsBoard::Select(CDrawableObject* card) {
  selected = card;
  card->StartBlink(nullptr, 1);
  card->SetGlowTarget(1);
}

void CCardsBoard::TakePair(CDrawableObject* card) {
  PlayBoardSound(kPairSound);
  selected->SetGlowTarget(0);
  for (CDrawableObject* taken : {selected, card}) {
    taken->SetClickable(false);
    taken->FadeOut(kCardFadeSpeed, 0, false);
    // Each card is removed from every pile, which exposes the card beneath it as the new top.
    for (auto& pile : piles) pile.erase(std::remove(pile.begin(), pile.end(), taken), pile.end());
  }
  selected = nullptr;
  if (AllPilesEmpty()) solved = true;
}

bool CCardsBoard::IsTopCard(CDrawableObject* card) const {
  return std::any_of(piles.begin(), piles.end(),
                     [&](const auto& pile) { return !pile.empty() && pile.front() == card; });
}

bool CCardsBoard::TopCardsMatch() const {
  // All 36 pairs of the nine piles are checked; an empty pile never matches.
  for (int a = 0; a < kPileCount; ++a)
    for (int b = a + 1; b < kPileCount; ++b)
      if (!piles[a].empty() && !piles[b].empty() && piles[a].front()->GetName() == piles[b].front()->GetName())
        return true;
  return false;
}

bool CCardsBoard::AllPilesEmpty() const {
  return std::all_of(piles.begin(), piles.end(), [](const auto& pile) { return pile.empty(); });
}

// A dead end opens its text once; the update after it was closed starts the level again.
// A table with no card left is no dead end: it is solved.
void CCardsBoard::UpdatePuzzle() {
  if (solved) return;
  if (AllPilesEmpty()) {
    solved = true;
    return;
  }
  if (TopCardsMatch()) return;
  // The timer only counts while no pair is available.
  deadEndTimer += FixedUpdateStep;
  if (deadEndTimer <= kDeadEndDelay) return;
  if (!deadEndTextShown) {
    ShowHelp(kDeadEndText);
    deadEndTextShown = true;
  } else if (!IsSwitchPending()) {
    StartAgain();
  }
}

void CCardsBoard::AutoSolve() {
  // Only cards that are still showing and not already fading out are faded.
  for (CDrawableObject* object : scene.objects)
    if (object->IsVisible() && object->GetAlpha() != 0 && !object->IsFadingOut() && IsCard(object))
      object->FadeOut(kCardFadeSpeed, 0, false);
}
