// CGameApp's start-up, update step, cursor choice, dialogs and shut-down.
#include "game/shell/CGameApp.h"

#include "engine/KLog.h"
#include "engine/KResourceArchive.h"
#include "engine/KWindow.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/EndSurveyLink.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ScreenFader.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformDesktop.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"
#include "platform/particles/MP_Manager.h"

#include <map>

namespace {

// System cursor kinds of the base that stand in for the game's cursors.
constexpr int kSystemArrow = 0;
constexpr int kSystemHand = 1;
constexpr int kSystemNone = 11;
constexpr const char* kCursorFolder = "images/interface/cursors/";
constexpr const char* kCursorFiles[] = {
    "pointer",   "pointer_disabled", "pointer_hide", "move_up", "move_down",
    "move_left", "move_left_down",   "move_right",   "move_right_down",
    "hand",      "use",              "magnifier",    "eye",     "query"};
// Index of "pointer_hide" in kCursorFiles: LoadCursorImages loads only this image with GetImage's
// third argument set, and SystemCursorFor maps it to kSystemNone.
constexpr int kHiddenPointerCursor = 2;
// The player dialogs sit lower, below the menu's title; the found-item dialog a little
// higher, over the scene.
constexpr int kPlayerDialogDrop = 125;
constexpr int kFoundItemDialogLift = 6;

// Dialog builders keyed by dialog number, held in a function-local static so the map exists on
// first use whatever the order of static initialization; SetDialogMaker fills it and
// OpenGameDialog reads it.
std::map<int, CGameApp::DialogMaker>& DialogMakers() {
  static std::map<int, CGameApp::DialogMaker> makers;
  return makers;
}

// The system cursor that stands for a game cursor when the game's own are off.
int SystemCursorFor(int kind) {
  // The kinds are indices of kCursorFiles. The pointer, the move cursors and query (0, 3 to 8, 13)
  // become the arrow, and the hidden pointer becomes none. Every other kind, including one outside
  // the table, becomes the hand: 9 ("hand") or 11 ("magnifier") both give kSystemHand.
  switch (kind) {
    case 0: case 3: case 4: case 5: case 6: case 7: case 8: case 13: return kSystemArrow;
    case kHiddenPointerCursor: return kSystemNone;
    default: return kSystemHand;
  }
}

}  // namespace

CGameApp::CGameApp() {
  GameAppInstance = this;
  title = L"Tavorund";
  // Names the per-user folder, apart from other programs of the framework.
  Voro::ProductName = title;
  width = ScreenWidth;
  height = ScreenHeight;
  colorDepth = 32;
  startLoadingThread = false;
  // Made here, so it exists before Init runs; ShutdownHook resets it, which is why Update and
  // SaveForShutDown test it before use.
  profileManager = std::make_unique<ProfileManager>(this);
}

bool CGameApp::Init() {
  // A failing base start-up stops here, before any archive, text, font or image of the game is
  // loaded.
  if (!VoroAppBase::Init()) return false;
  // If no message box can be shown, the note waits in notices until ShowNextNotice can open it.
  if (!settingsNote.empty()) TellPlayer(settingsNote);
  // Registered before texts, settings, image lists and fonts are read, so that those reads can
  // find their files in it.
  if (Voro::FileExists("main.pak")) registerArchive("main.pak", 0, nullptr);
  texts.Load();
  // Without the text the window keeps the game's name.
  if (texts.Has(-1)) SetTitle(texts.Get(-1));
  // The window gets whatever title holds after the line above.
  if (window) window->setTitle(Voro::ToNarrow(title).c_str());
  ReadItemDescs();
  ReadGameSettings();
  ReadAllImagesLists();
  LoadFonts();
  GetNoImage();
  // Cursor images are loaded before the first SetCursor; cursor 0 is "pointer".
  LoadCursorImages();
  SetCursor(0);
  // Captured once at start-up; PickLevel opens its dialog under this folder and LevelPathOfChoice
  // measures chosen files against it.
  StartupDirectory = Voro::ToWide(platform::currentFolder());
  profileManager->LoadProfiles();
  // Applied only once the profiles are loaded, because the setting comes from the profile manager.
  SetCustomCursorsEnabled(profileManager->IsCustomCursorEnabled());
  return true;
}

void CGameApp::LoadFonts() {
  const struct {
    Voro::ImageFont* CGameApp::*font;
    const char* path;
  } fonts[] = {{&CGameApp::SimpleFont, "fonts/simplefont.txt"},
               {&CGameApp::ItemsTextFont, "fonts/itemsTextFont.txt"},
               {&CGameApp::HonamesFont, "fonts/honamesFont.txt"},
               {&CGameApp::HonamesFontHide, "fonts/honamesFontHide.txt"},
               {&CGameApp::CutScenesFont, "fonts/cutScenesFont.txt"},
               {&CGameApp::UpHelpFont, "fonts/upHelpFont.txt"},
               {&CGameApp::UserListFont, "fonts/userListFont.txt"},
               {&CGameApp::FoundItemsFont, "fonts/foundItemsFont.txt"},
               {&CGameApp::DialogsButtonsFont, "fonts/dialogsButtonsFont.txt"},
               {&CGameApp::SelectDifficultyFont, "fonts/selectdifficultyfont.txt"},
               {&CGameApp::MainMenuFont, "fonts/mainmenufont.txt"},
               {&CGameApp::TutorialFont, "fonts/tutorialFont.txt"}};
  // Each font is allocated here and owned by the app until DeleteFonts frees it.
  for (const auto& entry : fonts) this->*entry.font = new Voro::ImageFont(this, entry.path);
}

void CGameApp::DeleteFonts() {
  // The same twelve members LoadFonts fills, in another order; each is nulled after delete, so a
  // second call deletes nothing.
  Voro::ImageFont* CGameApp::*const order[] = {
      &CGameApp::SimpleFont,   &CGameApp::DialogsButtonsFont, &CGameApp::CutScenesFont,
      &CGameApp::ItemsTextFont, &CGameApp::HonamesFont,       &CGameApp::HonamesFontHide,
      &CGameApp::UpHelpFont,   &CGameApp::UserListFont,       &CGameApp::FoundItemsFont,
      &CGameApp::MainMenuFont, &CGameApp::TutorialFont,       &CGameApp::SelectDifficultyFont};
  for (Voro::ImageFont* CGameApp::*font : order) {
    delete (this->*font);
    this->*font = nullptr;
  }
}

void CGameApp::LoadCursorImages() {
  for (int number = 0; number < int(std::size(kCursorFiles)); ++number) {
    const std::string path = std::string(kCursorFolder) + kCursorFiles[number];
    // The number is the index in kCursorFiles, so 9 loads "images/interface/cursors/hand".
    SetCursorImage(number, GetImage(path, true, number == kHiddenPointerCursor));
  }
}

void CGameApp::SetCursor(int kind) {
  // With the game's cursors the change is immediate and any pending system cursor is dropped.
  // Otherwise the mapped system cursor waits in PendingCursor (-1 meaning none) until the next
  // Update applies it; SetCursor(2) with custom cursors off stores kSystemNone.
  if (GetCustomCursorsEnabled()) {
    PendingCursor = -1;
    VoroAppBase::SetCursor(kind);
  } else {
    PendingCursor = SystemCursorFor(kind);
  }
}

void CGameApp::Update() {
  if (PendingCursor != -1) {
    VoroAppBase::SetCursor(PendingCursor);
    PendingCursor = -1;
  }
  VoroAppBase::Update();
  if (profileManager) profileManager->SaveIfDirty();
  ShowNextNotice();
  // F5 opens the level picker only while the window is active and CanEnableF5 is set.
  if (platform::isVirtualKeyDown(VK_F5) && IsWindowActive() && CanEnableF5) PickLevel();
  // Play time grows by one fixed step per update, only while the window is active; LogPlayTime
  // reports it at shut-down.
  if (IsWindowActive()) PlayTime += FixedUpdateStep;
}

void CGameApp::PickLevel() {
  ReleaseIdleSounds();
  const std::string startup = Voro::ToNarrow(StartupDirectory);
  const platform::FileDialogResult chosen =
      platform::showOpenFileDialog(startup + "/data", "xml", "*.xml");
  // An error is logged, but a path returned with it is still tried.
  if (!chosen.error.empty()) engineLog("Level picker: %s", chosen.error.c_str());
  if (!chosen.path.empty()) {
    // The current folder goes back to the startup folder before the level, given relative to that
    // folder, is loaded.
    platform::setCurrentFolder(startup);
    const std::string level = LevelPathOfChoice(chosen.path);
    if (level.empty()) {
      engineLog("Level picker: \"%s\" is not under the game's folder", chosen.path.c_str());
    } else {
      LoadLevel(level);
    }
  }
  // The press that opened the dialog never had its release.
  if (widgetManager) widgetManager->capturedWidget = nullptr;
}

std::string CGameApp::LevelPathOfChoice(const std::string& chosen) const {
  const std::string folder = platform::resolvedPath(Voro::ToNarrow(StartupDirectory));
  const std::string file = platform::resolvedPath(chosen);
  // "/games/tavorund2/x.xml" shares the prefix of "/games/tavorund" but is not under it.
  if (folder.empty() || file.size() <= folder.size() + 1 || file.compare(0, folder.size(), folder) != 0 ||
      file[folder.size()] != '/')
    return std::string();
  // Folder "/games/tavorund" and file "/games/tavorund/data/l1.xml" give "data/l1.xml". A file
  // equal to the folder, or to the folder plus "/", is too short and gives the empty string, as
  // does an empty folder.
  return file.substr(folder.size() + 1);
}

void CGameApp::RequestQuit() {
  engineLog("Gameapp shutdown");
  VoroAppBase::RequestQuit();
}

void CGameApp::TellPlayer(const std::string& text) { ShowMessageBox(title, Voro::ToWide(text)); }

void CGameApp::ShowMessageBox(const std::wstring& caption, const std::wstring& text) {
  // A text that no message box could show is queued for ShowNextNotice.
  if (!TryMessageBox(caption, text)) notices.push_back(text);
}

void CGameApp::ShowNextNotice() {
  // The first level closes the dialogs open before it; a help dialog the game opened
  // itself is read first.
  if (notices.empty() || !GetBoard() || widgetManager->FindDialog(DialogHelp)) return;
  // Notices leave in queue order, at most one per update. Each opens as DialogHelp, and an open
  // help dialog holds back the next, so they show one after another.
  DialogArgs args;
  args.text = notices.front();
  notices.erase(notices.begin());
  OpenGameDialog(DialogHelp, "images/interface/dialogs/help/help", 0, 0, args);
}

void CGameApp::LogPlayTime() {
  // A PlayTime of 125.7 gives 125 seconds and 2 minutes, logged as "2:05"; %.2i pads the seconds
  // to two digits.
  const int seconds = int(PlayTime);
  const int minutes = seconds / 60;
  engineLog("Exit. Play time - %i:%.2i", minutes, seconds - 60 * minutes);
}

void CGameApp::ShutdownHook() {
  OpenEndSurveyLink();
  LogPlayTime();
  // A dialog still open (the main menu's new-player dialog when the game is closed at
  // once) goes before the board and the images it stands on.
  while (widgetManager && !widgetManager->dialogs.empty())
    widgetManager->CloseDialog(widgetManager->dialogs.begin()->first);
  ProcessSafeDeletes();
  levels.DropBoard();
  // Profiles are saved here, before the profile manager is reset below.
  if (profileManager) profileManager->SaveProfiles(false);
  // Cursor images are dropped before images.Clear(), so no cursor keeps an image that is cleared.
  for (int number = 0; number < kCursorKinds; ++number) SetCursorImage(number, nullptr);
  images.Clear();
  DestroyScreenFader();
  FreeAnimationCache();
  texts = GameTexts();
  profileManager.reset();
  HintList.clear();
  DeleteFonts();
  // The particle manager is destroyed last, after everything above.
  MP_Manager::GetInstance().Destroy();
}

void CGameApp::SaveForShutDown() {
  if (profileManager) profileManager->SaveProfiles(false);
  VoroAppBase::SaveForShutDown();
}

// ---------------------------------------------------------------------------------------
// Dialogs

void CGameApp::SetDialogMaker(int number, DialogMaker maker) {
  // A non-empty maker replaces any earlier one for that number; an empty one removes it, so only a
  // fallback can build that dialog afterwards.
  if (maker) {
    DialogMakers()[number] = std::move(maker);
  } else {
    DialogMakers().erase(number);
  }
}

void CGameApp::ClearDialogMakers() { DialogMakers().clear(); }

Voro::Dialog* CGameApp::OpenGameDialog(int number, const char* imagePath, float dx, float dy,
                                       const DialogArgs& args, bool frameHitMask,
                                       const DialogMaker& fallback) {
  // A maker registered for the number wins over the fallback; with neither, no image is loaded and
  // nullptr is returned.
  auto maker = DialogMakers().find(number);
  const DialogMaker* make = maker != DialogMakers().end() ? &maker->second : nullptr;
  if (!make && fallback) make = &fallback;
  if (!make) {
    engineLog("Dialog %d is not built", number);
    return nullptr;
  }
  Voro::VoroImage* image = GetImage(imagePath, true, frameHitMask);
  Voro::Dialog* dialog = (*make)(image, args);
  // A maker that answers null leaves the image loaded and opens nothing.
  if (!dialog) return nullptr;
  const int imageWidth = image->GetWidth();
  const int imageHeight = image->GetHeight();
  // Centred by integer halves, then shifted by dx and dy (positive dy moves it down): with
  // ScreenWidth 1024 and an image 401 wide, x is 512 - 200 = 312 before dx.
  dialog->Resize(int(float(ScreenWidth / 2 - imageWidth / 2) + dx),
                 int(float(ScreenHeight / 2 - imageHeight / 2) + dy), imageWidth, imageHeight);
  // Registered under its number, which FindDialog and CloseDialog use, and given the focus.
  widgetManager->OpenDialog(number, dialog);
  widgetManager->SetFocus(dialog);
  engineLog("Dialog %d open", number);
  return dialog;
}

void CGameApp::ShowOptionsDialog(bool inGame) {
  DialogArgs args;
  // inGame picks the second options image and also reaches the maker through the arguments.
  args.inGame = inGame;
  OpenGameDialog(DialogOptions,
                 inGame ? "images/interface/options_dialog/options_menu_2"
                        : "images/interface/options_dialog/options_menu",
                 0, 0, args);
}

void CGameApp::ShowSelectDifficultyDialog() {
  OpenGameDialog(DialogSelectDifficulty,
                 "images/interface/dialogs/select_difficulty/select_difficulty", 0, 0,
                 DialogArgs());
}

void CGameApp::ShowDeleteUserDialog(const std::wstring& playerName) {
  DialogArgs args;
  args.playerName = playerName;
  OpenGameDialog(DialogDeleteUser, "images/interface/user_manager/delete_player", 0,
                 kPlayerDialogDrop, args);
}

void CGameApp::ShowCreateUserDialog() {
  OpenGameDialog(DialogCreateUser, "images/interface/user_manager/new_player", 0,
                 kPlayerDialogDrop, DialogArgs());
}

void CGameApp::ShowUserManagerDialog() {
  OpenGameDialog(DialogUserManager, "images/interface/user_manager/change_player", 0, 0,
                 DialogArgs());
}

void CGameApp::ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToInventory) {
  DialogArgs args;
  args.itemName = itemName;
  args.textId = textId;
  args.flyToInventory = flyToInventory;
  // Lifted by kFoundItemDialogLift, and the only dialog here whose image is loaded with
  // frameHitMask set.
  OpenGameDialog(DialogFoundItem, "images/interface/dialogs/found_item/found_item", 0,
                 -kFoundItemDialogLift, args, true);
}
