/*
 * Keeps the players and writes them to the profiles file. Loading first removes half-finished
 * saves. It then reads the file, or, when the file is bad, moves it aside and reads the backup
 * instead. After that it builds one UserProfile per user record and chooses the active player.
 * Changes only mark the state dirty; SaveIfDirty, called each update, does the write, and after a
 * failure it waits SaveRetryUpdates calls before trying again. A sandbox swaps the active pointer
 * to a copy that is never in the users list, so SaveProfiles writes the real players.
 */
#include "game/shell/ProfileManager.h"

#include <algorithm>

#include "engine/KLog.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/PlatformFiles.h"

namespace {

std::string NarrowPath(const std::wstring& path) { return Voro::WidePathToNative(path); }

// The file as the game writes it: a root "root" holding only "user" records, with the
// cursor setting it always writes or at least one player. Another XML file copied over it
// (the settings, a web page) is not taken for a file without players.
bool IsProfilesTree(const XmlNode& root) {
  if (root.name != "root") return false;
  // One child with another name rejects the whole file, so a foreign XML tree is never half-loaded
  // as players.
  for (const auto& child : root.children)
    if (child->name != "user") return false;
  return !root.children.empty() || root.FindAttribute("custom_cursor_enabled");
}

}  // namespace

// An empty argument falls back to AppDataFolder. If that is empty too, LoadProfiles, SaveProfiles
// and SaveIfDirty all do nothing.
ProfileManager::ProfileManager(ProfileHost* profileHost, std::wstring profilesFolder)
    : host(profileHost),
      folder(profilesFolder.empty() ? Voro::AppDataFolder() : std::move(profilesFolder)) {}

ProfileManager::~ProfileManager() = default;

std::wstring ProfileManager::GetActiveUserName() const {
  return active_user ? active_user->GetName() : std::wstring();
}

UserProfile* ProfileManager::GetUser(int index) const {
  if (index < 0 || index >= int(users.size())) return nullptr;
  return users[size_t(index)].get();
}

UserProfile* ProfileManager::FindUser(const std::wstring& name) const {
  for (const auto& user : users)
    if (user->GetName() == name) return user.get();
  return nullptr;
}

bool ProfileManager::UserExists(const std::wstring& name) const {
  return FindUser(name) != nullptr;
}

UserProfile* ProfileManager::CreateUser(const std::wstring& name) {
  users.push_back(std::make_unique<UserProfile>(this, name));
  // Only new players get the default disabled objects; loaded players take theirs from
  // LoadFromXml.
  users.back()->CopyDefaultDisabledObjects();
  return users.back().get();
}

void ProfileManager::SelectUser(const std::wstring& name) {
  // The sandbox ends first, so the selection, save and hint reload act on the real player rather
  // than the copy.
  EndSandbox();
  InventoryScrollPosition = 0;
  // An unknown name keeps the current player, yet a save is still requested and the host still
  // reloads.
  if (UserProfile* user = FindUser(name)) active_user = user;
  SaveProfiles(true);
  if (host) {
    host->ReloadHints();
    host->ApplyDifficulty();
  }
  IdleClickCount = 0;
  // Cheat mode holds only while the active player's name equals CheatPlayerName; an empty
  // CheatPlayerName never matches.
  CheatMode = active_user && !CheatPlayerName.empty() && active_user->GetName() == CheatPlayerName;
}

void ProfileManager::DeleteUser(const std::wstring& name) {
  EndSandbox();
  auto found = std::find_if(users.begin(), users.end(),
                            [&](const auto& user) { return user->GetName() == name; });
  if (found != users.end()) {
    // When the active player is deleted, the player now at its place takes over, or the new last
    // one. Deleting index 2 of 3 gives min(2, 1) = index 1. A null active player is filled the
    // same way.
    if (found->get() == active_user) active_user = nullptr;
    size_t place = size_t(found - users.begin());
    users.erase(found);
    if (!active_user && !users.empty())
      active_user = users[std::min(place, users.size() - 1)].get();
  }
  SaveProfiles(true);
}

// The copy is made through the saved form, so that it holds all a save would keep. One
// copy serves every sandbox, made afresh each time but never deleted: the board of a
// sandbox is deleted after the switch that ended it, and writes what it leaves into it.
void ProfileManager::BeginSandbox() {
  if (IsInSandbox() || !active_user) return;
  XmlNode saved("user");
  active_user->SaveToXml(saved);
  // Assigning a fresh profile clears whatever the previous sandbox left before LoadFromXml fills
  // it.
  if (sandbox)
    *sandbox = UserProfile(this, std::wstring());
  else
    sandbox = std::make_unique<UserProfile>(this, std::wstring());
  sandbox->LoadFromXml(saved);
  // IsInSandbox tests sandboxed, and EndSandbox restores active_user from it.
  sandboxed = active_user;
  active_user = sandbox.get();
}

// The hint list follows the player's erased hints: those the copy erased come back.
void ProfileManager::EndSandbox() {
  if (!IsInSandbox()) return;
  // Only the pointer moves back; the copy's changes are never written, because SaveProfiles saves
  // the users list.
  active_user = sandboxed;
  sandboxed = nullptr;
  if (host) host->ReloadHints();
}

void ProfileManager::SetCustomCursor(bool enabled) {
  custom_cursor_enabled = enabled;
  SaveProfiles(true);
}

bool ProfileManager::SaveProfiles(bool requestOnly) {
  // A request only sets the flag, so many changes within one update cost a single write in
  // SaveIfDirty.
  if (requestOnly) {
    dirty = true;
    return true;
  }
  // Without a folder of its own the game keeps nothing; the player was told at the start.
  if (folder.empty()) return false;
  const std::wstring path = GetProfilesPath();
  // The folder is made only when the file is absent, as on a first run.
  if (!Voro::FileExistsW(path)) Voro::MakeDirsW(folder);

  XmlNode root("root");
  if (active_user)
    root.AddAttribute("active_user_name", EncodeNameAsCodeUnits(active_user->GetName()));
  root.AddAttribute("custom_cursor_enabled", Voro::FormatString("%i", int(custom_cursor_enabled)));
  for (const auto& user : users) {
    auto node = std::make_unique<XmlNode>("user");
    user->SaveToXml(*node);
    root.AttachChild(std::move(node));
  }
  std::string problem;
  const bool written = SaveXmlFile(path, root, &problem);
  if (written) {
    writeFailureTold = false;
  } else if (!writeFailureTold) {
    // Once until a save works again: the game retries every few seconds.
    writeFailureTold = true;
    TellPlayer("the players could not be saved to " + NarrowPath(path) + ": the file " + problem,
               "Your game could not be saved. The game saved last is kept, and the game "
               "will try again.");
  }
  return written;
}

void ProfileManager::SaveIfDirty() {
  // Without a folder the flag may stay set, but no write is ever tried.
  if (!dirty || folder.empty()) return;
  if (retryWait > 0) {
    --retryWait;
    return;
  }
  // The flag is cleared before the write. After a failure, retryWait is 100, so the next 100 calls
  // only count down and the 101st call writes.
  dirty = false;
  if (SaveProfiles(false)) return;
  // Nothing is lost while the flag stays set: the game goes on and tries again.
  dirty = true;
  retryWait = SaveRetryUpdates;
}

void ProfileManager::TellPlayer(const std::string& details, const std::string& text) const {
  engineLog("Profiles: %s", details.c_str());
  if (host) host->TellPlayer(text);
}

void ProfileManager::KeepBackupOf(const std::wstring& path) {
  std::string bytes;
  const std::string backup = NarrowPath(GetBackupPath());
  // The backup copies a file that just read well, so a later bad file can fall back to it. Failure
  // at either step is only logged, and the file size is bounded by kMaxXmlFileBytes.
  if (platform::readFile(NarrowPath(path), bytes, kMaxXmlFileBytes) != platform::ReadResult::Read ||
      !platform::replaceFile(backup, bytes.data(), bytes.size()))
    engineLog("Profiles: cannot write the backup %s, WARNING", backup.c_str());
}

std::unique_ptr<XmlNode> ProfileManager::ReadProfilesFile(const std::wstring& path,
                                                          std::string& problem) const {
  std::unique_ptr<XmlNode> root = LoadXmlFileW(path, &problem);
  // A file that parses but is not a profiles tree counts as unreadable and gets its own reason.
  if (root && !IsProfilesTree(*root)) {
    problem = "is not a profiles file";
    root.reset();
  }
  return root;
}

std::unique_ptr<XmlNode> ProfileManager::ReadPlayers() {
  const std::wstring path = GetProfilesPath();
  // A missing file is a first run: there are no players, and nothing is moved aside or told.
  if (!Voro::FileExistsW(path)) return nullptr;
  std::string problem;
  std::unique_ptr<XmlNode> root = ReadProfilesFile(path, problem);
  if (root) {
    KeepBackupOf(path);
    return root;
  }
  // An empty result means the move failed; both messages below change with it.
  const std::string aside = MoveUnreadableAside(path);
  std::string backupProblem;
  root = ReadProfilesFile(GetBackupPath(), backupProblem);
  TellPlayer("the players in " + NarrowPath(path) + " could not be read: the file " + problem + "; " +
                 (aside.empty() ? "it could not be moved aside" : "kept as " + aside) + "; " +
                 (root ? "the players were read from " + NarrowPath(GetBackupPath())
                       : "the backup " + NarrowPath(GetBackupPath()) + " " + backupProblem),
             std::string(root ? "The saved players could not be read; they were taken from the backup."
                              : "The saved players could not be read, nor their backup: the game "
                                "starts without players.") +
                 (aside.empty() ? "" : " The unreadable file was kept."));
  return root;
}

void ProfileManager::LoadProfiles() {
  if (folder.empty()) {
    TellPlayer("no per-user folder could be made under \"" + platform::perUserDataHome() +
                   "\": nothing is saved",
               "The game could not make a folder for your saved games, so your progress "
               "and settings will not be kept. You can still play.");
    return;
  }
  // Leftovers of interrupted saves are removed for both the file and the backup before either is
  // read.
  for (const std::wstring& path : {GetProfilesPath(), GetBackupPath()})
    if (const int removed = platform::removeReplaceLeftovers(NarrowPath(path)))
      engineLog("Profiles: removed %i unfinished save(s) of %s", removed, NarrowPath(path).c_str());
  std::unique_ptr<XmlNode> root = ReadPlayers();
  // Null means there was no file, or neither the file nor its backup could be read; the game
  // starts with no players.
  if (!root) return;

  for (const auto& child : root->children) {
    // Each child is a user record, as IsProfilesTree checked; the player's name comes from
    // LoadFromXml.
    users.push_back(std::make_unique<UserProfile>(this, std::wstring()));
    users.back()->LoadFromXml(*child);
  }
  if (const XmlAttribute* activeName = root->FindAttribute("active_user_name"))
    SelectUser(DecodeNameFromCodeUnits(activeName->value));
  if (const XmlAttribute* cursor = root->FindAttribute("custom_cursor_enabled"))
    custom_cursor_enabled = IsOn(cursor->value);
  // A missing or unknown active name falls back to the first player.
  if (!active_user && !users.empty()) active_user = users.front().get();
}
