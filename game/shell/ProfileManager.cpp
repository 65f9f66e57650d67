#include "game/shell/ProfileManager.h"

#include <algorithm>

#include "engine/KLog.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformFiles.h"

namespace {

std::string NarrowPath(const std::wstring& path) { return Voro::WidePathToNative(path); }

// The file as the game writes it: a root "root" holding only "user" records, with the
// cursor setting it always writes or at least one player. Another XML file copied over it
// (the settings, a web page) is not taken for a file without players.
bool IsProfilesTree(const XmlNode& root) {
  if (root.name != "root") return false;
  for (const auto& child : root.children)
    if (child->name != "user") return false;
  return !root.children.empty() || root.FindAttribute("custom_cursor_enabled");
}

}  // namespace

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
  users.back()->CopyDefaultDisabledObjects();
  return users.back().get();
}

void ProfileManager::SelectUser(const std::wstring& name) {
  EndSandbox();
  InventoryScrollPosition = 0;
  if (UserProfile* user = FindUser(name)) active_user = user;
  SaveProfiles(true);
  if (host) {
    host->ReloadHints();
    host->ApplyDifficulty();
  }
  IdleClickCount = 0;
  CheatMode = active_user && !CheatPlayerName.empty() && active_user->GetName() == CheatPlayerName;
}

void ProfileManager::DeleteUser(const std::wstring& name) {
  EndSandbox();
  auto found = std::find_if(users.begin(), users.end(),
                            [&](const auto& user) { return user->GetName() == name; });
  if (found != users.end()) {
    if (found->get() == active_user) active_user = nullptr;
    size_t place = size_t(found - users.begin());
    users.erase(found);
    if (!active_user && !users.empty())
      active_user = users[std::min(place, users.size() - 1)].get();
  }
  SaveProfiles(true);
}

// The copy is made through the saved form, so that it holds all a save would keep.
void ProfileManager::BeginSandbox() {
  if (sandbox || !active_user) return;
  XmlNode saved("user");
  active_user->SaveToXml(saved);
  sandbox = std::make_unique<UserProfile>(this, std::wstring());
  sandbox->LoadFromXml(saved);
  sandboxed = active_user;
  active_user = sandbox.get();
}

// The hint list follows the player's erased hints: those the copy erased come back.
void ProfileManager::EndSandbox() {
  if (!sandbox) return;
  active_user = sandboxed;
  sandboxed = nullptr;
  sandbox.reset();
  if (host) host->ReloadHints();
}

void ProfileManager::SetCustomCursor(bool enabled) {
  custom_cursor_enabled = enabled;
  SaveProfiles(true);
}

bool ProfileManager::SaveProfiles(bool requestOnly) {
  if (requestOnly) {
    dirty = true;
    return true;
  }
  const std::wstring path = GetProfilesPath();
  if (!Voro::FileExistsW(path) && !folder.empty()) Voro::MakeDirsW(folder);

  XmlNode root("root");
  if (active_user)
    root.AddAttribute("active_user_name", EncodeNameAsCodeUnits(active_user->GetName()));
  root.AddAttribute("custom_cursor_enabled", Voro::FormatString("%i", int(custom_cursor_enabled)));
  for (const auto& user : users) {
    auto node = std::make_unique<XmlNode>("user");
    user->SaveToXml(*node);
    root.AttachChild(std::move(node));
  }
  const bool written = SaveXmlFile(path, root);
  if (written) {
    writeFailureTold = false;
  } else if (!writeFailureTold) {
    // Once until a save works again: the game retries every few seconds.
    writeFailureTold = true;
    TellPlayer("The players could not be saved to " + NarrowPath(path) +
               " (is the disk full or the folder read-only?). The file keeps the last game "
               "saved; the game goes on and tries again.");
  }
  return written;
}

void ProfileManager::SaveIfDirty() {
  if (!dirty) return;
  if (retryWait > 0) {
    --retryWait;
    return;
  }
  dirty = false;
  if (SaveProfiles(false)) return;
  // Nothing is lost while the flag stays set: the game goes on and tries again.
  dirty = true;
  retryWait = SaveRetryUpdates;
}

void ProfileManager::TellPlayer(const std::string& text) const {
  engineLog("Profiles: %s", text.c_str());
  if (host) host->TellPlayer(text);
}

void ProfileManager::KeepBackupOf(const std::wstring& path) {
  std::string bytes;
  const std::string backup = NarrowPath(GetBackupPath());
  if (platform::readFile(NarrowPath(path), bytes, kMaxXmlFileBytes) != platform::ReadResult::Read ||
      !platform::replaceFile(backup, bytes.data(), bytes.size()))
    engineLog("Profiles: cannot write the backup %s, WARNING", backup.c_str());
}

std::unique_ptr<XmlNode> ProfileManager::ReadProfilesFile(const std::wstring& path,
                                                          std::string& problem) const {
  std::unique_ptr<XmlNode> root = LoadXmlFileW(path, &problem);
  if (root && !IsProfilesTree(*root)) {
    problem = "is not a profiles file";
    root.reset();
  }
  return root;
}

std::unique_ptr<XmlNode> ProfileManager::ReadPlayers() {
  const std::wstring path = GetProfilesPath();
  if (!Voro::FileExistsW(path)) return nullptr;
  std::string problem;
  std::unique_ptr<XmlNode> root = ReadProfilesFile(path, problem);
  if (root) {
    KeepBackupOf(path);
    return root;
  }
  const std::string aside = MoveUnreadableAside(path);
  std::string backupProblem;
  root = ReadProfilesFile(GetBackupPath(), backupProblem);
  TellPlayer("The saved players in " + NarrowPath(path) + " could not be read: the file " +
             problem + ". " +
             (aside.empty() ? "It could not be moved aside. " : "It was kept as " + aside + ". ") +
             (root ? "The players were taken from the backup " + NarrowPath(GetBackupPath()) + "."
                   : "No backup could be read: the game starts without players."));
  return root;
}

void ProfileManager::LoadProfiles() {
  for (const std::wstring& path : {GetProfilesPath(), GetBackupPath()})
    if (const int removed = platform::removeReplaceLeftovers(NarrowPath(path)))
      engineLog("Profiles: removed %i unfinished save(s) of %s", removed, NarrowPath(path).c_str());
  std::unique_ptr<XmlNode> root = ReadPlayers();
  if (!root) return;

  for (const auto& child : root->children) {
    users.push_back(std::make_unique<UserProfile>(this, std::wstring()));
    users.back()->LoadFromXml(*child);
  }
  if (const XmlAttribute* activeName = root->FindAttribute("active_user_name"))
    SelectUser(DecodeNameFromCodeUnits(activeName->value));
  if (const XmlAttribute* cursor = root->FindAttribute("custom_cursor_enabled"))
    custom_cursor_enabled = TextToInt(cursor->value) != 0;
  if (!active_user && !users.empty()) active_user = users.front().get();
}
