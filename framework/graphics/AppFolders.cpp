#include "framework/graphics/AppFolders.h"

#include "platform/PlatformFiles.h"
#include "platform/PlatformFonts.h"
#include "platform/TextConversion.h"

namespace Voro {

std::wstring ProductName = L"Kelvora";

namespace {
// A folder inside the per-user folder, made once and kept. A process that moves its data
// home (a test giving itself a folder of its own) or names another product (each program
// has its own folder) gets the folder made again; a place where it cannot be made keeps
// the folder already made.
struct FolderCache {
  std::string dataHome;
  std::wstring product;
  std::wstring folder;

  template <class Make>
  const std::wstring& Get(Make make) {
    std::string home = platform::perUserDataHome();
    if (folder.empty() || home != dataHome || product != ProductName) {
      std::wstring made = make();
      if (!made.empty()) {
        folder = std::move(made);
        dataHome = std::move(home);
        product = ProductName;
      }
    }
    return folder;
  }
};

FolderCache AppDataFolderCache;
FolderCache FontsFolderCache;

std::string UserFolder() {
  return platform::perUserFolder(platform::wideToUtf8(CompanyName), platform::wideToUtf8(ProductName));
}

}  // namespace

std::wstring AppDataFolder() {
  return AppDataFolderCache.Get([] {
    const std::string folder = UserFolder();
    return folder.empty() ? std::wstring() : platform::utf8ToWide(folder + "/");
  });
}

std::wstring WindowsFontsFolder() {
  return FontsFolderCache.Get([] {
    const std::string folder = UserFolder();
    return folder.empty() ? std::wstring() : platform::utf8ToWide(platform::windowsFontsFolder(folder));
  });
}

bool GrantEveryoneAccess(const std::wstring& path) { return false; }

}  // namespace Voro
