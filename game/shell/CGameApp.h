// The game's application object. Boards, scene objects, dialogs and puzzles never load
// media or read the game's data files themselves: they ask it, and it hands the asking on
// to the parts it owns: the image store, the sounds and music, the emitter pool, the data
// reader and the level loader.
#pragma once

#include "framework/app/VoroAppBase.h"
#include "game/shell/EmitterPool.h"
#include "game/shell/GameDataReader.h"
#include "game/shell/GameImageStore.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTexts.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/ShellBoard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Voro {
class Dialog;
class ImageFont;
}  // namespace Voro
class CMouseWidget;
class MP_Emitter;
class ProfileManager;
class UserProfile;

class CGameApp : public Voro::VoroAppBase, public ProfileHost {
 public:
  CGameApp();
  ~CGameApp() override;

  // --- Start-up, update and shut-down ------------------------------------------------
  // The base start-up, then the game's: "main.pak", texts, data files, fonts, cursors,
  // the program folder and the profiles. False when the base start-up fails.
  bool Init() override;
  // Applies a pending system cursor, saves changed profiles, opens the level picker on F5
  // and counts the play time.
  void Update() override;
  // With custom cursors the game's number as it is; without, the system cursor that
  // stands for it, applied at the next update.
  void SetCursor(int kind) override;
  void RequestQuit() override;
  // The framework's defaults file is not the game's.
  bool ReadDefaults() override { return true; }
  void ShutdownHook() override;
  void SaveForShutDown() override;
  bool IsFpsShown() { return fpsOverlayOn; }
  // "Exit. Play time - M:SS" into the log.
  void LogPlayTime();

  // --- Dialogs ------------------------------------------------------------------------
  // The numbers the game's dialogs are registered under.
  enum DialogNumber {
    DialogFoundItem = 0,
    DialogHelp = 1,
    DialogCloseUp = 2,
    DialogUserManager = 3,
    DialogDeleteUser = 4,
    DialogCreateUser = 5,
    DialogTableCloseUp = 6,
    DialogChestCloseUp = 7,
    DialogOptions = 8,
    DialogSelectDifficulty = 9,
  };
  struct DialogArgs {
    bool inGame = false;
    std::wstring playerName;
    // The found item's name, the game text that announces it (-1 for none) and whether
    // its icon flies into the inventory when the dialog is confirmed.
    std::string itemName;
    int textId = -1;
    bool flyToInventory = false;
    // The help dialog's delay and size; the close-ups' level and flag.
    float delay = 0;
    bool big = false;
    // The help dialog's own text in place of the game text.
    std::wstring text;
    std::string levelPath;
    bool flag = false;
  };
  // Makes a dialog with its background image; the menus register one per dialog number.
  using DialogMaker = std::function<Voro::Dialog*(Voro::VoroImage* image, const DialogArgs& args)>;
  static void SetDialogMaker(int number, DialogMaker maker);
  static void ClearDialogMakers();
  // Opens dialog `number` made by its registered maker (by `fallback` when none is
  // registered and one is given), centred on the screen with the image's size and moved by
  // (dx, dy), and gives it the focus. Null when nothing was made.
  Voro::Dialog* OpenGameDialog(int number, const char* imagePath, float dx, float dy,
                               const DialogArgs& args, bool frameHitMask = false,
                               const DialogMaker& fallback = nullptr);
  void ShowOptionsDialog(bool inGame);
  void ShowSelectDifficultyDialog();
  void ShowDeleteUserDialog(const std::wstring& playerName);
  void ShowCreateUserDialog();
  void ShowUserManagerDialog();
  // Dialog 0 over the scene, a little above the screen's centre.
  void ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToInventory);

  // The game's image fonts, made by Init.
  Voro::ImageFont* UserListFont = nullptr;
  Voro::ImageFont* SelectDifficultyFont = nullptr;
  Voro::ImageFont* ItemsTextFont = nullptr;
  Voro::ImageFont* FoundItemsFont = nullptr;
  Voro::ImageFont* SimpleFont = nullptr;
  Voro::ImageFont* DialogsButtonsFont = nullptr;
  Voro::ImageFont* HonamesFont = nullptr;
  Voro::ImageFont* HonamesFontHide = nullptr;
  Voro::ImageFont* CutScenesFont = nullptr;
  Voro::ImageFont* UpHelpFont = nullptr;
  Voro::ImageFont* MainMenuFont = nullptr;
  Voro::ImageFont* TutorialFont = nullptr;
  // Seconds of play in this run, counted while the window is active.
  float PlayTime = 0;
  // A system cursor kind for the next update to apply; -1 for none.
  int PendingCursor = 0;

  // --- Images (see GameImageStore.h) -------------------------------------------------
  static std::string ImageKey(const std::string& path) { return GameImageStore::ImageKey(path); }
  Voro::VoroImage* GetImage(const std::string& path, bool noImageFallback, bool hitMaskFromAlpha) {
    return images.Get(path, noImageFallback, hitMaskFromAlpha);
  }
  // The form the scenes, menus and puzzles call; the second argument has no effect.
  Voro::VoroImage* GetImage(const std::string& path, bool unused, bool noImageFallback,
                            bool hitMaskFromAlpha) {
    return GetImage(path, noImageFallback, hitMaskFromAlpha);
  }
  Voro::VoroImage* GetOptionalImage(const std::string& path, bool hitMaskFromAlpha) {
    return images.GetOptional(path, hitMaskFromAlpha);
  }
  Voro::VoroImage* GetNoImage() { return images.GetNoImage(); }
  void UnloadEpisodeImages(const std::string& episode) { images.UnloadEpisode(episode); }
  void KeepImageLoaded(Voro::VoroImage* image) { images.KeepLoaded(image); }
  int GetCachedImageCount() const { return images.GetCount(); }
  void MakeHintReloadFrames() { images.MakeHintReloadFrames(); }

  // --- Sounds and music (see GameSounds.h) ---------------------------------------------
  int PlayGameSound(const std::string& path, bool loop, int volume, bool extraWhenPlaying) {
    return sounds.Play(path, loop, volume, extraWhenPlaying);
  }
  bool IsGameSoundPlaying(const std::string& path, int* channelId) {
    return sounds.IsPlaying(path, channelId);
  }
  void SetGameSoundVolumeByPath(const std::string& path, int volume) {
    sounds.SetVolumeByPath(path, volume);
  }
  void StopGameSound(int channelId) { sounds.Stop(channelId); }
  void SetGameSoundVolume(int channelId, int volume) { sounds.SetVolume(channelId, volume); }
  std::string GetSoundFileName(int channelId) { return sounds.GetFileName(channelId); }
  void ReleaseIdleSounds() { sounds.ReleaseIdle(); }
  int PlayMusicTrack(const std::string& path, bool loop) {
    return sounds.PlayMusicTrack(path, loop);
  }
  void StopMusic() { sounds.StopMusic(); }
  int GetCurrentMusicId() const { return sounds.GetCurrentMusicId(); }

  // --- Particle emitters (see EmitterPool.h) -------------------------------------------
  MP_Emitter* AcquireEmitter(const std::string& name) { return emitters.Acquire(name); }
  void ReleaseEmitter(MP_Emitter* emitter) { emitters.Release(emitter); }
  void ReleaseAllEmitters() { emitters.ReleaseAll(); }
  int GetEmitterGeneration() const { return emitters.GetGeneration(); }

  // --- Mesh animations ------------------------------------------------------------------
  // Every ".anm" file under the folder, depth first; with queue they are appended to
  // AnimationPreloadQueue. Hidden entries are skipped and linked folders are not
  // entered, so a link back up the tree cannot loop.
  void ScanAnimations(const std::string& folder, bool queue);

  // --- Game data files (see GameDataReader.h) -----------------------------------------
  static std::string GetEpisodeOfPath(const std::string& path) {
    return GameDataReader::GetEpisodeOfPath(path);
  }
  static std::string GetEpisodeOfPathAlt(const std::string& path) {
    return GameDataReader::GetEpisodeOfPathAlt(path);
  }
  std::wstring GetText(int id) const { return texts.Get(id); }
  GameTexts& GetTexts() { return texts; }

  void ReadGameSettings() { data.ReadGameSettings(); }
  void ReadItemDescs() { data.ReadItemDescs(); }
  void ReadImagesList(const std::string& path) { data.ReadImagesList(path); }
  void ReadAllImagesLists() { data.ReadAllImagesLists(); }
  void ReadHints(const std::string& path) { data.ReadHints(path); }
  bool IsHintOfCurrentEpisode(const std::string& name) const {
    return data.IsHintOfCurrentEpisode(name);
  }
  void ReadSettings() override { settingsNote = data.ReadSettings(*this); }
  void WriteSettings() override { data.WriteSettings(*this); }
  void SetSettingsFolder(const std::wstring& folder) { data.SetSettingsFolder(folder); }

  // --- Levels (see LevelLoader.h) ------------------------------------------------------
  void LoadLevel(const std::string& path) { levels.LoadLevel(path); }
  static int ReadLevelType(const std::string& path) { return LevelLoader::ReadLevelType(path); }
  static bool IsSandboxLevel(const std::string& path) { return LevelLoader::IsSandboxLevel(path); }
  static std::string LevelProblem(const std::string& path) { return LevelLoader::LevelProblem(path); }
  std::string ResumeLevel(const UserProfile& player) { return levels.ResumeLevel(player); }
  void ReportLevelNotLoaded(const std::string& path, const std::string& why) {
    levels.ReportLevelNotLoaded(path, why);
  }
  static std::string ReadLevelSoundsPath(const std::string& path) {
    return LevelLoader::ReadLevelSoundsPath(path);
  }
  static std::vector<std::string> ReadAmbientLoopPaths(const std::string& listPath) {
    return LevelLoader::ReadAmbientLoopPaths(listPath);
  }

  // --- Profiles -------------------------------------------------------------------------
  ProfileManager* GetProfileManager() const { return profileManager.get(); }
  void SetProfileManager(std::unique_ptr<ProfileManager> manager);
  UserProfile* GetActiveProfile() const;

  // ProfileHost: the board on screen (null before the first level); the close-ups and the
  // quest's pick-up step belong to the scenes.
  ShellBoard* GetBoard() override { return levels.GetBoard(); }
  // The software cursor, made by the first level load and kept above every board.
  CMouseWidget* GetMouseWidget() const { return levels.GetMouseWidget(); }
  // The close-up dialog when it is open.
  CloseUpOnScreen* GetOpenCloseUp() override;
  // The chest close-up when it is open.
  ChestOnScreen* GetOpenChest() override;
  // The story's pick-up step (see ShellQuestSteps.h).
  void OnItemAdded(const std::string& item, BoardOnScreen* board) override;
  // Every hint again, less those the active player has done.
  void ReloadHints() override { data.ReloadHints(GetActiveProfile()); }
  // HintTime and MiniGameSkipTime from the active player's difficulty.
  void ApplyDifficulty() override;
  Voro::VoroImage* GetItemIcon(const std::string& path) override { return GetImage(path, true, true); }
  // In the game's message box, captioned with the window's title.
  void TellPlayer(const std::string& text) override;
  // Where no box can be shown the game says it itself: in its help dialog, one text after
  // another, once a board is on screen.
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override;

  // Main-loop turn end: the deletions, then the episode unloads they made safe.
  void ProcessSafeDeletes() override;

 private:
  // Whether something of the application's that outlives a board (a cursor, an item
  // icon, an item a player holds) points at the image.
  bool HoldsImage(Voro::VoroImage* image) const;
  void LoadFonts();
  void DeleteFonts();
  void LoadCursorImages();
  // F5: the level picker.
  void PickLevel();
  // The level path of a chosen file under the program folder; empty for any other file.
  std::string LevelPathOfChoice(const std::string& chosen) const;
  // The next text no box could show, in the help dialog when it is free.
  void ShowNextNotice();

  GameTexts texts;
  GameImageStore images{[this](Voro::VoroImage* image) { return HoldsImage(image); }};
  GameDataReader data{images, texts};
  GameSounds sounds{*this};
  EmitterPool emitters;
  LevelLoader levels{*this};
  std::unique_ptr<ProfileManager> profileManager;
  // What reading the settings has to tell the player, once the window is up.
  std::string settingsNote;
  // Texts for the player that no message box could show, oldest first.
  std::vector<std::wstring> notices;
};
