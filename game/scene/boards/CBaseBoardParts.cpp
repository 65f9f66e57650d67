// CBaseBoard: what the story, the close-ups and the dialogs ask of the parts only some
// boards have; a board without the part lets the request go.
#include "game/scene/boards/CBaseBoard.h"

#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/parts/HelpLines.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/scene/parts/LevelSounds.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/UserProfile.h"

// Each forwarding method finds its part with FindPart, which returns the first added part that
// casts to that type. On a board without an InventoryPanel, the request is dropped without any
// effect or message.
void CBaseBoard::FlyToInventory(CDrawableObject* object, float delay, bool hideObject, bool pickUp) {
  if (auto* inventory = FindPart<InventoryPanel>())
    inventory->FlyToInventory(object, delay, hideObject, pickUp);
}

void CBaseBoard::FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                                     bool hideObject, bool pickUp) {
  if (auto* inventory = FindPart<InventoryPanel>())
    inventory->FlyImageToInventory(image, fromX, fromY, delay, hideObject, pickUp);
}

void CBaseBoard::FinishInventoryFly(const std::string& name) {
  if (auto* inventory = FindPart<InventoryPanel>()) inventory->FinishFly(name);
}

// The -1 defaults for fromX and fromY are passed on unchanged, so the panel decides what they
// mean.
void CBaseBoard::FlyObjectImage(CDrawableObject* object, float toX, float toY, float duration,
                                float fromX, float fromY) {
  if (auto* inventory = FindPart<InventoryPanel>())
    inventory->FlyObjectImage(object, toX, toY, duration, fromX, fromY);
}

void CBaseBoard::DrawInventoryFlyItems(Voro::Graphics* g) {
  if (auto* inventory = FindPart<InventoryPanel>()) inventory->DrawFlyItems(g);
}

void CBaseBoard::DrawFlyingImages(Voro::Graphics* g) {
  if (auto* inventory = FindPart<InventoryPanel>()) inventory->DrawFlyingImages(g);
}

// Both help-line forms pass their delay to HelpLines unchanged; a board without that part shows
// nothing.
void CBaseBoard::ShowHelpLine(const std::wstring& text, float delay) {
  if (auto* help = FindPart<HelpLines>()) help->Show(text, delay);
}

void CBaseBoard::ShowHelpLineById(int textId, float delay) {
  if (auto* help = FindPart<HelpLines>()) help->ShowById(textId, delay);
}

void CBaseBoard::ShowWrongItemLine() {
  if (auto* help = FindPart<HelpLines>()) help->ShowWrongItemLine();
}

void CBaseBoard::DrawHelpLine(Voro::Graphics* g) {
  if (auto* help = FindPart<HelpLines>()) help->Draw(g);
}

void CBaseBoard::DrawTaskList(Voro::Graphics* g) {
  if (auto* help = FindPart<HelpLines>()) help->DrawTaskList(g);
}

// Without a HelpLines part, nothing changes: no close-up closes and every button keeps its mouse.
void CBaseBoard::SetTaskListOpen(bool open, Voro::Widget* hintButton, Voro::Widget* taskListButton) {
  auto* help = FindPart<HelpLines>();
  if (!help) return;
  help->taskListOpen = open;
  // Close-ups are shut only when the list opens; closing the list leaves dialogs as they are.
  if (open) {
    if (auto* closeUp = dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp)))
      closeUp->Close(0);
    if (auto* chest = dynamic_cast<ChestOnScreen*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
      chest->Close();
  }
  // Null buttons, including a missing menu button, are skipped. Setting mouseVisible to !open lets
  // a later call with false give the buttons their mouse back.
  for (Voro::Widget* button : {hintButton, taskListButton, static_cast<Voro::Widget*>(menuButton.get())})
    if (button) button->mouseVisible = !open;
}

// False on a board without HelpLines, whatever was asked of SetTaskListOpen.
bool CBaseBoard::IsTaskListOpen() const {
  const auto* help = FindPart<HelpLines>();
  return help && help->taskListOpen;
}

// Announcements need both an active profile and a HelpLines part; without either, this does
// nothing.
void CBaseBoard::UpdateTaskList() {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  auto* help = FindPart<HelpLines>();
  if (player && help) help->AnnounceTasks(player, false, 1.0f);  // the task's text a second later
}

void CBaseBoard::PlaySoundDelayed(const std::string& path, float delay) {
  if (auto* sounds = FindPart<LevelSounds>()) sounds->PlayDelayed(path, delay);
}

void CBaseBoard::StartLoopSound(const std::string& path, float delay) {
  if (auto* sounds = FindPart<LevelSounds>()) sounds->StartLoop(path, delay);
}

void CBaseBoard::StopLevelSound(const std::string& path) {
  if (auto* sounds = FindPart<LevelSounds>()) sounds->Stop(path);
}

// The listed paths are the sounds that keep playing; every other level sound is told to stop.
void CBaseBoard::StopLevelSounds(const std::vector<std::string>& keep) {
  if (auto* sounds = FindPart<LevelSounds>()) sounds->StopAllBut(keep);
}
