/*
 * Finds the eight switch objects in the scene by hit-testing one probe point above each button,
 * and creates one HUD button per switch. Every press is checked against the fixed pressOrder
 * through pressedCount. A right press raises that switch and locks its button, and the eighth
 * right press marks the board solved. A wrong press lowers every switch, unlocks every button and
 * sets the count back to zero. Switch indexes, button indexes and the values in pressOrder all
 * refer to the same left-to-right numbering.
 */
#include "game/minigames/CHeliosKeysMinigames.h"

#include "framework/app/WidgetManager.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameWidgets.h"

namespace {

constexpr const char* kSounds = "sounds/ep_3/helios_keys_minigame/";
constexpr const char* kButtonOff = "images/ep_3/helios_keys_minigame/button_off";
constexpr const char* kButtonOn = "images/ep_3/helios_keys_minigame/button_on";
// The left edges of the buttons, in the same left-to-right order as the switch indexes.
constexpr int kButtonLeft[CHeliosKeysMinigames::kSwitchCount] = {112, 216, 321, 424, 532, 638, 746, 846};
constexpr int kButtonTop = 551;
// The switches are found where the buttons point up at them.
constexpr int kFirstProbeX = 145, kProbeStep = 105, kProbeEnd = 985, kProbeY = 560;

std::string HeliosSound(const char* name) { return std::string(kSounds) + name; }

}  // namespace

CHeliosKeysMinigames::CHeliosKeysMinigames(const std::string& levelPath)
    : CMiniGameBoard(levelPath, kLevelType) {
  // Only the HUD buttons sound on entering; the switch buttons stay silent.
  buttonEnterSound = false;
}

CHeliosKeysMinigames::~CHeliosKeysMinigames() = default;

void CHeliosKeysMinigames::ReadLevel() {
  ReadBackgroundAndNextLevel();
  FindSwitches();
}

// One switch per probe point: the first "sun_moon" there, in the board's order.
void CHeliosKeysMinigames::FindSwitches() {
  // The probes fall at x 145, 250, 355, 460, 565, 670, 775 and 880. The next one, 985, is
  // excluded, so at most eight switches are found.
  for (int x = kFirstProbeX; x < kProbeEnd; x += kProbeStep) {
    for (CDrawableObject* object : FindObjectsByName("sun_moon")) {
      if (!object->HitTest(x, kProbeY, false)) continue;
      switchObjects.push_back(object);
      // Every found switch overwrites the same field, so the switches share one rest height.
      switchRestY = object->GetPosition().y;
      break;
    }
  }
}

void CHeliosKeysMinigames::AddedToManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::AddedToManager(manager);
  for (int i = 0; i < kSwitchCount; ++i) {
    // The button ids run from 5 to 12. The "off" image serves as normal and hover image, and the
    // "on" image as pressed image.
    auto button = MakeHudButton(kFirstSwitchId + i, kButtonOff, kButtonOff, kButtonOn,
                                kButtonLeft[i], kButtonTop);
    // A locked button keeps showing its "on" image, so a right press looks held down.
    button->disabledImage = button->downImage;
    manager->AddWidget(button.get());
    switchButtons.push_back(std::move(button));
  }
}

void CHeliosKeysMinigames::RemovedFromManager(Voro::WidgetManager* manager) {
  CMiniGameBoard::RemovedFromManager(manager);
  for (const auto& button : switchButtons) manager->RemoveWidget(button.get());
}

CMyButton* CHeliosKeysMinigames::SwitchButton(int index) const {
  return index >= 0 && index < int(switchButtons.size()) ? switchButtons[index].get() : nullptr;
}

void CHeliosKeysMinigames::ButtonMouseEnter(int id) {
  CMiniGameBoard::ButtonMouseEnter(id);
  // Only the three HUD ids play the enter sound, because the constructor turned off the base
  // sound.
  if (id == kSkipButtonId || id == kHowToPlayButtonId || id == kMenuButtonId)
    PlayBoardSound("sounds/game_sounds/button_enter");
}

// The switches go on answering while the solved sequence runs, also after a skip.
void CHeliosKeysMinigames::ButtonDepress(int id) {
  CMiniGameBoard::ButtonDepress(id);
  // A HUD button's id gives -1, so it never reaches PressSwitch.
  const int index = SwitchButtonIndex(id);
  if (index >= 0) PressSwitch(index);
}

void CHeliosKeysMinigames::PressSwitch(int index) {
  if (index == ExpectedSwitch()) {
    PlayBoardSound(HeliosSound("helios_keys_minigame_on"));
    PlayBoardSound(HeliosSound("helios_keys_minigame_3"));
    RaiseSwitch(index);
    switchButtons[index]->SetDisabled(true);
    // Solved when the count reaches the length of pressOrder, which is 8.
    if (++pressedCount == int(pressOrder.size())) solved = true;
    return;
  }
  // The extra sound marks lost progress; a wrong first press plays only the "off" sound.
  if (pressedCount > 0) PlayBoardSound(HeliosSound("helios_keys_minigame_3"));
  ResetSequence();
  PlayBoardSound(HeliosSound("helios_keys_minigame_off"));
}

// A switch missing from the scene still counts in the order; it only raises nothing.
void CHeliosKeysMinigames::RaiseSwitch(int index) {
  if (index < 0 || index >= int(switchObjects.size())) return;
  CDrawableObject* lever = switchObjects[index];
  // The switch is raised relative to the rest height, not its current height, so it always stops
  // kRaise pixels above rest.
  lever->MoveTo(lever->GetPosition().x, switchRestY - kRaise, kSwitchSpeed, 0);
}

void CHeliosKeysMinigames::LowerAllSwitches() {
  for (CDrawableObject* lever : switchObjects)
    lever->MoveTo(lever->GetPosition().x, switchRestY, kSwitchSpeed, 0);
}

void CHeliosKeysMinigames::ResetSequence() {
  LowerAllSwitches();
  pressedCount = 0;
  // Unlocks every button, including the ones locked by right presses.
  for (const auto& button : switchButtons) button->SetDisabled(false);
}

int CHeliosKeysMinigames::SwitchButtonIndex(int id) const {
  for (size_t i = 0; i < switchButtons.size(); ++i)
    if (switchButtons[i]->id == id) return int(i);
  return -1;
}

int CHeliosKeysMinigames::ExpectedSwitch() const {
  // For example, after two right presses this returns pressOrder[2], which is 7.
  return pressedCount >= 0 && pressedCount < int(pressOrder.size()) ? pressOrder[pressedCount] : -1;
}
