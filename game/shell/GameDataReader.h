// The game's data files: the tuning, the item catalogue, the per-episode image lists and
// the level-passing hints, read into the game's tables (GameGlobals.h); and the per-user
// window and sound settings of the application.
#pragma once

#include <string>

namespace Voro {
class VoroAppBase;
}

class GameImageStore;
class GameTexts;
class UserProfile;

class GameDataReader {
 public:
  // Item icons come from the store, their texts from the table.
  GameDataReader(GameImageStore& images, const GameTexts& texts) : images(images), texts(texts) {}

  // "ep_N" when the path holds "ep_N" (N from 1 to 7, the first found), else empty.
  static std::string GetEpisodeOfPath(const std::string& path);
  // The same for paths that write the episode "epN", as the hint files do.
  static std::string GetEpisodeOfPathAlt(const std::string& path);

  void ReadGameSettings();
  void ReadItemDescs();
  void ReadImagesList(const std::string& path);
  void ReadAllImagesLists();
  void ReadHints(const std::string& path);
  // Every hint again, less those the player has done (none without a player).
  void ReloadHints(UserProfile* profile);
  bool IsHintOfCurrentEpisode(const std::string& name) const;

  // "settings.xml" in the per-user folder: window and sound settings. What a save killed
  // half-way left is removed. A file that cannot be read, or is not a settings file, is
  // moved aside and the defaults taken; the answer then says so for the player, else it is
  // empty. Without a per-user folder nothing is read or written.
  std::string ReadSettings(Voro::VoroAppBase& app) const;
  void WriteSettings(Voro::VoroAppBase& app) const;
  // Where "settings.xml" lies, with a final separator; empty means the per-user folder.
  void SetSettingsFolder(const std::wstring& folder) { settingsFolder = folder; }

 private:
  // Empty without a per-user folder: the settings are then not kept.
  std::wstring SettingsPath() const;
  // Moves the file aside, logs it and answers what the player is told.
  static std::string SetAsideUnreadableSettings(const std::wstring& path, const std::string& problem);

  GameImageStore& images;
  const GameTexts& texts;
  std::wstring settingsFolder;
};
