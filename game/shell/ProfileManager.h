// The players, which one is active, and whether the game draws its own cursor; read from
// "profiles.xml" in the per-user folder at start and written back lazily: a change sets
// the dirty flag, the application's update writes the file, shut-down writes it once more.
//
// A player's saves are never lost to a bad file: an existing file that cannot be read, or
// that is not a profiles file (another game file copied over it, a web page), is moved
// aside (kept, with a time stamp) before anything writes, and the last file that read well
// is kept as "profiles.xml.bak" and read in its place. The player is told once of a file
// moved aside, of players taken from the backup and of a save that failed.
//
// A sandbox (a puzzle played for practice, away from the story) is played on a copy of the
// active player: whatever it changes is dropped when it ends, and the file keeps the player
// as it was meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ProfileHost;
class UserProfile;
class XmlNode;

class ProfileManager {
 public:
  static constexpr const wchar_t* FileName = L"profiles.xml";
  // Updates to wait before trying a failed write again.
  static constexpr int SaveRetryUpdates = 100;

  // folder: where "profiles.xml" lies, with a final separator; empty means the per-user
  // folder. Without one (it cannot be made) nothing is read or written, never anything
  // beside the game. host may be null: nothing is then on screen.
  explicit ProfileManager(ProfileHost* host = nullptr, std::wstring folder = std::wstring());
  ~ProfileManager();
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;

  UserProfile* GetActiveUser() const { return active_user; }
  UserProfile* GetActiveProfile() const { return active_user; }
  std::wstring GetActiveUserName() const;
  int GetUserCount() const { return int(users.size()); }
  // Null when the index is out of range.
  UserProfile* GetUser(int index) const;
  bool UserExists(const std::wstring& name) const;

  // Appends a player; it is not made active and nothing is saved yet.
  UserProfile* CreateUser(const std::wstring& name);
  void SelectUser(const std::wstring& name);
  void DeleteUser(const std::wstring& name);

  // From here on the active player is a copy of itself; nothing when already so or when no
  // player is active.
  void BeginSandbox();
  // The copy is dropped and the player, as it was, active again.
  void EndSandbox();
  bool IsInSandbox() const { return sandboxed != nullptr; }

  bool IsCustomCursorEnabled() const { return custom_cursor_enabled; }
  void SetCustomCursor(bool enabled);

  // requestOnly: marks the file dirty and returns true. Otherwise writes it now and
  // answers whether it was written whole (the old file stays intact when not); the first
  // failure after a good write is told to the player.
  bool SaveProfiles(bool requestOnly);
  // Once per update: writes when dirty. A failed write keeps the flag and is tried again
  // after a short wait.
  void SaveIfDirty();
  // Also removes what saves killed half-way left behind.
  void LoadProfiles();

  bool IsDirty() const { return dirty; }
  ProfileHost* GetHost() const { return host; }
  void SetHost(ProfileHost* newHost) { host = newHost; }
  std::wstring GetProfilesPath() const { return folder + FileName; }
  std::wstring GetBackupPath() const { return GetProfilesPath() + L".bak"; }

 private:
  UserProfile* FindUser(const std::wstring& name) const;
  // The tree of the file at the path when it is a profiles file; else null, and why.
  std::unique_ptr<XmlNode> ReadProfilesFile(const std::wstring& path, std::string& problem) const;
  // The players of the file, or of the backup when the file is bad (it is moved aside).
  std::unique_ptr<XmlNode> ReadPlayers();
  void KeepBackupOf(const std::wstring& path);
  // The details (paths, what went wrong) to the log, the text to the player.
  void TellPlayer(const std::string& details, const std::string& text) const;

  UserProfile* active_user = nullptr;
  std::vector<std::unique_ptr<UserProfile>> users;
  // The copy standing in for the player of a sandbox, and that player while one is under way.
  std::unique_ptr<UserProfile> sandbox;
  UserProfile* sandboxed = nullptr;
  bool dirty = false;
  bool custom_cursor_enabled = true;
  ProfileHost* host;
  std::wstring folder;
  int retryWait = 0;
  bool writeFailureTold = false;
};
