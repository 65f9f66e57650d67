// The game's application object. Boards, scene objects, dialogs and puzzles never load
// media or read the game's data files themselves: they ask it. It keeps one image per
// image key with a hit mask beside it, plays sounds on the framework's channels, keeps one
// music id per track with cross-fades, hands out particle emitters from a pool, and reads
// the tuning, the item catalogue, the image lists, the hints and the per-user settings.
#pragma once

#include "framework/app/VoroAppBase.h"
#include "game/shell/GameTexts.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/ShellBoard.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

  // --- Images -------------------------------------------------------------------------
  // The folder with its separator and the file name without extension, every '/' made
  // '\': "a/b.png" and "a\b.jpg" share one key.
  static std::string ImageKey(const std::string& path);
  // The image of the path's key, loaded on first use and owned here. A load that failed
  // is not tried again: the placeholder with the fallback on, else null. With
  // hitMaskFromAlpha an image with alpha gets its mask from its pixels, any other image a
  // mask of all ones; the mask is made once, when the image is loaded.
  Voro::VoroImage* GetImage(const std::string& path, bool noImageFallback, bool hitMaskFromAlpha);
  // The form the scenes, menus and puzzles call; the second argument has no effect.
  Voro::VoroImage* GetImage(const std::string& path, bool unused, bool noImageFallback,
                            bool hitMaskFromAlpha) {
    return GetImage(path, noImageFallback, hitMaskFromAlpha);
  }
  // "images/no_image", or a small picture made in memory when that file is missing.
  Voro::VoroImage* GetNoImage();
  // Asks for the episode's listed images to be freed after the current loop turn, once
  // the boards deleted in it are gone. Images still in use stay (see HoldsImage).
  void UnloadEpisodeImages(const std::string& episode);
  // Frees what UnloadEpisodeImages asked for; the main loop calls it after its deletions.
  void UnloadRequestedEpisodeImages();
  // Images that live for the run (strips, the loading screen's pieces) are never
  // unloaded with an episode.
  void KeepImageLoaded(Voro::VoroImage* image);
  int GetCachedImageCount() const { return int(images.size()); }
  // Fills HintReloadFrames once: 50 copies of the recharge image cut to growing wedges.
  void MakeHintReloadFrames();

  // --- Sounds (framework channels 0 to 255, volumes 0 to 100) --------------------------
  // Nothing without a sound manager or a sound device: -1, false or an empty text.
  // The channel holding the file (loaded when needed), which plays; with extraWhenPlaying
  // a playing channel is left alone and a free one plays a second copy when there is one.
  int PlayGameSound(const std::string& path, bool loop, int volume, bool extraWhenPlaying);
  // Loads the file when needed; channelId, when given, receives its channel (or -1).
  bool IsGameSoundPlaying(const std::string& path, int* channelId);
  void SetGameSoundVolumeByPath(const std::string& path, int volume);
  // These two need only a sound manager; -1 does nothing.
  void StopGameSound(int channelId);
  void SetGameSoundVolume(int channelId, int volume);
  std::string GetSoundFileName(int channelId);
  // Frees every channel that holds a sample and does not play (while the window is active).
  void ReleaseIdleSounds();

  // --- Music ----------------------------------------------------------------------------
  // The key is the path lower-cased with every '/' made '\'. The track that is current
  // and still playing plays on; a new one fades in while the old one fades out.
  int PlayMusicTrack(const std::string& path, bool loop);
  void StopMusic();
  int GetCurrentMusicId() const { return currentMusicId; }

  // --- Particle emitters ----------------------------------------------------------------
  // A pooled emitter of exactly that name, else a new copy of the library's emitter;
  // null for an unknown name.
  MP_Emitter* AcquireEmitter(const std::string& name);
  // Back to the pool, not stopped. Only an emitter lent out and not given back is taken:
  // null, one of the pool's and one the pool never lent are ignored.
  void ReleaseEmitter(MP_Emitter* emitter);
  // Stops every active emitter and pools it; before every level switch. Each call starts
  // a new generation of lending.
  void ReleaseAllEmitters();
  // Counts the ReleaseAllEmitters calls. An emitter lent in an earlier generation was taken
  // back by a switch and may be lent again: its old borrower must leave it alone.
  int GetEmitterGeneration() const { return emitterGeneration; }

  // --- Mesh animations ------------------------------------------------------------------
  // Every ".anm" file under the folder, depth first; with queue they are appended to
  // AnimationPreloadQueue. Hidden entries are skipped and linked folders are not
  // entered, so a link back up the tree cannot loop.
  void ScanAnimations(const std::string& folder, bool queue);

  // --- Game data files ------------------------------------------------------------------
  // "ep_N" when the path holds "ep_N" (N from 1 to 7, the first found), else empty.
  static std::string GetEpisodeOfPath(const std::string& path);
  // The same for paths that write the episode "epN", as the hint files do.
  static std::string GetEpisodeOfPathAlt(const std::string& path);
  std::wstring GetText(int id) const { return texts.Get(id); }
  GameTexts& GetTexts() { return texts; }

  void ReadGameSettings();
  void ReadItemDescs();
  void ReadImagesList(const std::string& path);
  void ReadAllImagesLists();
  void ReadHints(const std::string& path);
  bool IsHintOfCurrentEpisode(const std::string& name) const;
  // "settings.xml" in the per-user folder: window and sound settings.
  void ReadSettings() override;
  void WriteSettings() override;
  // Where "settings.xml" lies, with a final separator; empty means the per-user folder.
  void SetSettingsFolder(const std::wstring& folder) { settingsFolder = folder; }

  // --- Levels ---------------------------------------------------------------------------
  // Switches to the level: its board replaces the one on screen, which is deleted after
  // the current loop turn (a board asks for the next level from inside its own update).
  // Episode starters are followed to their target. A level asked for while one is being
  // loaded (a board's constructor may ask) is loaded right after it. A level whose kind
  // has no board, or whose board cannot be made, leaves everything as it was.
  void LoadLevel(const std::string& path);
  // The number of the file's `level_type`; 0 when the file or the attribute is missing.
  static int ReadLevelType(const std::string& path);
  // The level's `sounds` attribute, empty when missing.
  static std::string ReadLevelSoundsPath(const std::string& path);
  // The paths of the looped sounds of a sound list, in order.
  static std::vector<std::string> ReadAmbientLoopPaths(const std::string& listPath);

  // --- Profiles -------------------------------------------------------------------------
  ProfileManager* GetProfileManager() const { return profileManager.get(); }
  void SetProfileManager(std::unique_ptr<ProfileManager> manager);
  UserProfile* GetActiveProfile() const;

  // ProfileHost: the board on screen (null before the first level); the close-ups and the
  // quest's pick-up step belong to the scenes.
  ShellBoard* GetBoard() override { return board; }
  // The software cursor, made by the first level load and kept above every board.
  CMouseWidget* GetMouseWidget() const { return mouseWidget; }
  // Dialog 2 when it is open.
  CloseUpOnScreen* GetOpenCloseUp() override;
  // Dialog 7 when it is open.
  ChestOnScreen* GetOpenChest() override;
  // The story's pick-up step (see ShellQuestSteps.h).
  void OnItemAdded(const std::string& item, BoardOnScreen* board) override;
  // Every hint again, less those the active player has done.
  void ReloadHints() override;
  // HintTime and MiniGameSkipTime from the active player's difficulty.
  void ApplyDifficulty() override;
  Voro::VoroImage* GetItemIcon(const std::string& path) override { return GetImage(path, true, true); }

  // Main-loop turn end: the deletions, then the episode unloads they made safe.
  void ProcessSafeDeletes() override;

 private:
  bool HasSoundOutput();
  // Takes the widget out of the widget manager and deletes it.
  void DropWidget(Voro::Widget* widget);
  // Frees the images of one key with their masks.
  void UnloadImage(const std::string& key);
  // Whether something that outlives a board still points at the image.
  bool HoldsImage(Voro::VoroImage* image) const;
  Voro::VoroImage* LoadNewImage(const std::string& path, const std::string& key);
  void ApplySideFile(const std::string& path, Voro::VoroImage* image);
  void MakeMask(const std::string& key, Voro::VoroImage* image, bool fromAlpha);
  std::wstring SettingsPath() const;
  void LoadFonts();
  void DeleteFonts();
  void LoadCursorImages();
  // F5: the level picker.
  void PickLevel();
  // The level path of a chosen file under the program folder; empty for any other file.
  std::string LevelPathOfChoice(const std::string& chosen) const;
  // One switch: follows episode starters, then shows the board of the level.
  void SwitchLevel(const std::string& path);
  // The episode bookkeeping of a switch; answers the path to open.
  std::string EnterEpisode(const std::string& given, const std::string& lowered);
  void ShowBoard(const std::string& path, const std::string& target, int type);
  ShellBoard* MakeBoard(const std::string& path, int type);
  void HandOverSounds(ShellBoard* old, const std::string& path, int type, int musicBefore);

  std::map<std::string, std::unique_ptr<Voro::VoroImage>> images;
  std::set<std::string> failedImages;
  std::unique_ptr<Voro::VoroImage> noImage;
  std::set<Voro::VoroImage*> keptImages;
  std::vector<std::string> episodesToUnload;

  std::map<std::string, int> musicIds;
  int currentMusicId = -1;

  std::vector<MP_Emitter*> emitterPool;
  std::vector<MP_Emitter*> activeEmitters;
  int emitterGeneration = 0;

  ShellBoard* board = nullptr;
  CMouseWidget* mouseWidget = nullptr;
  bool loadingLevel = false;
  std::optional<std::string> pendingLevel;

  GameTexts texts;
  std::unique_ptr<ProfileManager> profileManager;
  std::wstring settingsFolder;
};
