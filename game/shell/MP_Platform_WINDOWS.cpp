/*
 * Implements the particle system's platform hooks over the platform layer: a millisecond clock,
 * entering the particles, textures and per-run temporary folders, and listing the ".ptc" files of
 * the current folder. Every folder change goes through Enter, which saves the current folder first
 * so that RestoreCurrentFolder can return to it. The temporary folder is made once, on first use,
 * and the destructor removes it.
 */
#include "game/shell/MP_Platform_WINDOWS.h"

#include "framework/graphics/AppFolders.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"

#include <cstdlib>
#include <string_view>

namespace Voro {

namespace {

bool IsPtcName(const std::string& name) {
  if (name.size() <= 4) return false;
  return platform::equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".ptc");
}

// Where per-run files belong: the session's runtime folder when there is one.
std::string TempFolderParent() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Only an absolute path that exists as a folder is used; otherwise the per-user folder named
  // from the company and product names is used.
  if (runtime && runtime[0] == '/' && platform::pathKind(runtime) == platform::PathKind::Folder)
    return runtime;
  return platform::perUserFolder(platform::wideToUtf8(CompanyName), platform::wideToUtf8(ProductName));
}

}  // namespace

MP_Platform_WINDOWS::~MP_Platform_WINDOWS() {
  if (!tempFolder.empty()) platform::removeFolder(tempFolder);
}

uint32_t MP_Platform_WINDOWS::GetTick() { return platform::systemMilliseconds(); }

bool MP_Platform_WINDOWS::CreateFolderChain(const std::string& path) {
  std::vector<std::string> made;
  bool ok = true;
  // Each pass finds the next separator, and the loop's ++end steps past it. Example: for "a/b/c"
  // with "a" existing, "a/b" and then "a/b/c" are made. A leading separator gives an empty prefix,
  // which is skipped.
  for (size_t end = 0; ok && end < path.size(); ++end) {
    end = path.find_first_of("/\\", end);
    if (end == std::string::npos) end = path.size();
    const std::string prefix = path.substr(0, end);
    if (prefix.empty() || platform::pathKind(prefix) == platform::PathKind::Folder) continue;
    // Any result other than Created counts as failure, including a folder that already exists by
    // then.
    ok = platform::makeFolder(prefix) == platform::MakeFolderResult::Created;
    if (ok) made.push_back(prefix);
  }
  if (!ok)
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
      platform::removeFolder(*folder);
  return ok;
}

bool MP_Platform_WINDOWS::GetTempFolder() {
  if (tempFolder.empty()) {
    const std::string parent = TempFolderParent();
    if (!parent.empty()) tempFolder = platform::makeUniqueFolder(parent, "particles-");
  }
  return !tempFolder.empty() && Enter(tempFolder);
}

bool MP_Platform_WINDOWS::GetParticlesFolder() { return Enter(ParticlesFolder()); }

bool MP_Platform_WINDOWS::GetTexturesFolder() { return Enter(ParticlesFolder() + "/textures"); }

const char* MP_Platform_WINDOWS::FindFirstPtc() {
  found.clear();
  nextFound = 0;
  for (const platform::FolderEntry& entry : platform::listFolder("."))
    if (!entry.isFolder && IsPtcName(entry.name)) found.push_back(entry.name);
  return FindNextPtc();
}

const char* MP_Platform_WINDOWS::FindNextPtc() {
  if (nextFound < found.size()) return found[nextFound++].c_str();
  // Once the list is exhausted it is emptied, so later calls return null until FindFirstPtc runs
  // again.
  found.clear();
  nextFound = 0;
  return nullptr;
}

void MP_Platform_WINDOWS::SaveCurrentFolder() { savedFolder = platform::currentFolder(); }

void MP_Platform_WINDOWS::RestoreCurrentFolder() {
  if (!savedFolder.empty()) platform::setCurrentFolder(savedFolder);
}

bool MP_Platform_WINDOWS::Enter(const std::string& folder) {
  SaveCurrentFolder();
  return platform::setCurrentFolder(folder);
}

std::string MP_Platform_WINDOWS::ParticlesFolder() {
  return platform::programFolder() + "/particles";
}

}  // namespace Voro
