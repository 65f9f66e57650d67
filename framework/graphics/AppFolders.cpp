#include "framework/graphics/AppFolders.h"

#include "platform/PlatformFiles.h"
#include "platform/PlatformFonts.h"
#include "platform/TextConversion.h"

namespace Voro {

std::wstring ProductName = L"Kelvora";

namespace {
std::wstring AppDataFolderCache;
std::wstring FontsFolderCache;
}  // namespace

std::wstring AppDataFolder() {
  if (AppDataFolderCache.empty()) {
    std::string folder = platform::perUserFolder();
    if (!folder.empty()) AppDataFolderCache = platform::utf8ToWide(folder + "/");
  }
  return AppDataFolderCache;
}

std::wstring WindowsFontsFolder() {
  if (FontsFolderCache.empty()) FontsFolderCache = platform::utf8ToWide(platform::windowsFontsFolder());
  return FontsFolderCache;
}

bool GrantEveryoneAccess(const std::wstring& path) { return false; }

}  // namespace Voro
