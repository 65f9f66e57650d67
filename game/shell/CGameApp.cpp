/*
 * Tears down the application object and answers the queries its owned parts and the scenes make.
 * Dialogs are found by their registered number and cast to the close-up kinds. Difficulty sets the
 * global hint and skip times. HoldsImage is the test the image store gets at construction to keep
 * shared images loaded. Safe deletions and episode image unloads wait for the outermost loop turn,
 * and animations are found by walking folders.
 */
#include "game/shell/CGameApp.h"

#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ShellQuestSteps.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformFiles.h"

#include <algorithm>

CGameApp::~CGameApp() {
  // Without a shut-down (a failed start, a test) the boards are still here.
  levels.DropBoard();
  for (Voro::Widget* widget : safeDeleteList) delete widget;
  safeDeleteList.clear();
  DeleteFonts();
  // Cleared only when it points here, so another instance stays reachable.
  if (GameAppInstance == this) GameAppInstance = nullptr;
}

void CGameApp::SetProfileManager(std::unique_ptr<ProfileManager> manager) {
  profileManager = std::move(manager);
}

UserProfile* CGameApp::GetActiveProfile() const {
  return profileManager ? profileManager->GetActiveProfile() : nullptr;
}

CloseUpOnScreen* CGameApp::GetOpenCloseUp() {
  if (!widgetManager) return nullptr;
  // Null when dialog 2 is not open or is not a CloseUpOnScreen.
  return dynamic_cast<CloseUpOnScreen*>(widgetManager->FindDialog(DialogCloseUp));
}

ChestOnScreen* CGameApp::GetOpenChest() {
  if (!widgetManager) return nullptr;
  return dynamic_cast<ChestOnScreen*>(widgetManager->FindDialog(DialogChestCloseUp));
}

void CGameApp::OnItemAdded(const std::string& item, BoardOnScreen* board) {
  // Nothing happens until SetQuestSteps has connected the shell's steps.
  if (ShellQuestSteps* quest = ConnectedShellQuestSteps()) quest->OnItemAdded(item, board);
}

void CGameApp::ApplyDifficulty() {
  const UserProfile* profile = GetActiveProfile();
  if (!profile) return;
  // Any difficulty other than "casual" gets the advanced times; without a profile the times stay
  // as they were.
  const bool casual = profile->difficulty == "casual";
  HintTime = casual ? HintTimeCasual : HintTimeAdvanced;
  MiniGameSkipTime = casual ? SkipTimeCasual : SkipTimeAdvanced;
}

bool CGameApp::HoldsImage(Voro::VoroImage* image) const {
  // Checked from the widest set held by the application down to each player's inventory; the first
  // match ends the search.
  if (std::find(cursorImages.begin(), cursorImages.end(), image) != cursorImages.end())
    return true;
  for (const auto& entry : ItemDescriptions)
    if (entry.second.icon == image) return true;
  // Without a profile manager the player loop is skipped.
  for (int i = 0; profileManager && i < profileManager->GetUserCount(); ++i) {
    for (const InventoryItem& item : profileManager->GetUser(i)->GetInventory())
      if (item.icon == image) return true;
  }
  return false;
}

void CGameApp::ProcessSafeDeletes() {
  // Mid-turn the old board may still be drawing with its episode's images.
  if (loopDepth != 0) return;
  VoroAppBase::ProcessSafeDeletes();
  images.UnloadRequestedEpisodes();
}

// ---------------------------------------------------------------------------------------
// Mesh animations

void CGameApp::ScanAnimations(const std::string& folder, bool queue) {
  for (const platform::FolderEntry& entry : platform::listFolder(folder)) {
    // Names starting with a point are hidden here, "." and ".." among them.
    if (entry.name.empty() || entry.name[0] == '.') continue;
    const std::string path = folder + "/" + entry.name;
    if (entry.isFolder) {
      // Linked folders are not entered, so a link pointing back up the tree cannot cause endless
      // recursion.
      if (!entry.isLink) ScanAnimations(path, queue);
    } else if (entry.name.find(".anm") != std::string::npos) {
      // Loading once fills the animation cache and writes the compiled twin.
      if (queue) AnimationPreloadQueue.push_back(path);
      else MeshAnimation animation(path);
    }
  }
}
