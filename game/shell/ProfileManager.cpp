#include "game/shell/ProfileManager.h"

#include <algorithm>
#include <ctime>

#include "engine/KLog.h"
#include "framework/app/Buffer.h"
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

// "20261214-081500", so that files moved aside sort by the time they were found bad.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  char text[32] = "unknown-time";
  if (const std::tm* utc = std::gmtime(&now))
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", utc);
  return text;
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
  return SaveXmlFile(path, root);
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
  engineLog("Profiles: cannot write %s, will retry, ERROR", NarrowPath(GetProfilesPath()).c_str());
  dirty = true;
  retryWait = SaveRetryUpdates;
}

void ProfileManager::KeepBackupOf(const std::wstring& path) {
  Voro::Buffer bytes;
  if (Voro::LoadFileToBuffer(path, bytes) && !Voro::SaveBufferToFile(GetBackupPath(), bytes))
    engineLog("Profiles: cannot write the backup %s, WARNING", NarrowPath(GetBackupPath()).c_str());
}

void ProfileManager::MoveAside(const std::wstring& path) {
  const std::string from = NarrowPath(path);
  const std::string stamped = from + ".unreadable-" + TimeStamp();
  std::string to = stamped;
  for (int attempt = 1; !platform::renameFile(from, to); ++attempt) {
    if (attempt == 100) {
      engineLog("Profiles: cannot move the unreadable %s aside, ERROR", from.c_str());
      return;
    }
    to = stamped + Voro::FormatString("-%i", attempt);
  }
  engineLog("Profiles: %s could not be read and was kept as %s, WARNING", from.c_str(), to.c_str());
}

void ProfileManager::LoadProfiles() {
  const std::wstring path = GetProfilesPath();
  std::unique_ptr<XmlNode> root;
  if (Voro::FileExistsW(path)) {
    root = LoadXmlFileW(path);
    if (root) {
      KeepBackupOf(path);
    } else {
      MoveAside(path);
      root = LoadXmlFileW(GetBackupPath());
      if (root) engineLog("Profiles: read the players from the backup, WARNING");
    }
  }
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
