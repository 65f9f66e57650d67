// The game's application object. Boards, scene objects, dialogs and puzzles never load
// media or read the game's data files themselves: they ask it. It keeps one image per
// image key with a hit mask beside it, plays sounds on the framework's channels, keeps one
// music id per track with cross-fades, hands out particle emitters from a pool, and reads
// the tuning, the item catalogue, the image lists, the hints and the per-user settings.
#pragma once

#include "framework/app/VoroAppBase.h"
#include "game/shell/GameTexts.h"
#include "game/shell/ProfileViews.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;
class ProfileManager;
class UserProfile;

class CGameApp : public Voro::VoroAppBase, public ProfileHost {
 public:
  CGameApp();
  ~CGameApp() override;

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
  // Back to the pool, not stopped.
  void ReleaseEmitter(MP_Emitter* emitter);
  // Stops every active emitter and pools it; before every level switch.
  void ReleaseAllEmitters();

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

  // --- Profiles -------------------------------------------------------------------------
  ProfileManager* GetProfileManager() const { return profileManager.get(); }
  void SetProfileManager(std::unique_ptr<ProfileManager> manager);
  UserProfile* GetActiveProfile() const;

  // ProfileHost: the board, the close-ups and the quest's pick-up step belong to the
  // scenes; until a board exists nothing is on screen.
  BoardOnScreen* GetBoard() override { return nullptr; }
  CloseUpOnScreen* GetOpenCloseUp() override { return nullptr; }
  ChestOnScreen* GetOpenChest() override { return nullptr; }
  void OnItemAdded(const std::string&, BoardOnScreen*) override {}
  // Every hint again, less those the active player has done.
  void ReloadHints() override;
  // HintTime and MiniGameSkipTime from the active player's difficulty.
  void ApplyDifficulty() override;
  Voro::VoroImage* GetItemIcon(const std::string& path) override { return GetImage(path, true, true); }

  // Main-loop turn end: the deletions, then the episode unloads they made safe.
  void ProcessSafeDeletes() override;

 private:
  bool HasSoundOutput();
  // Frees the images of one key with their masks.
  void UnloadImage(const std::string& key);
  // Whether something that outlives a board still points at the image.
  bool HoldsImage(Voro::VoroImage* image) const;
  Voro::VoroImage* LoadNewImage(const std::string& path, const std::string& key);
  void ApplySideFile(const std::string& path, Voro::VoroImage* image);
  void MakeMask(const std::string& key, Voro::VoroImage* image, bool fromAlpha);
  std::wstring SettingsPath() const;

  std::map<std::string, std::unique_ptr<Voro::VoroImage>> images;
  std::set<std::string> failedImages;
  std::unique_ptr<Voro::VoroImage> noImage;
  std::set<Voro::VoroImage*> keptImages;
  std::vector<std::string> episodesToUnload;

  std::map<std::string, int> musicIds;
  int currentMusicId = -1;

  std::vector<MP_Emitter*> emitterPool;
  std::vector<MP_Emitter*> activeEmitters;

  GameTexts texts;
  std::unique_ptr<ProfileManager> profileManager;
  std::wstring settingsFolder;
};
