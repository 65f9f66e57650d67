// The names and well-known folders of the program: the per-user data folder (settings,
// profiles, screenshots, the log) and the stand-in for the Windows fonts folder.
#pragma once

#include <string>

namespace Voro {

inline constexpr const wchar_t* CompanyName = L"Dravlin";
// The product word, replaced by the product title when the application is constructed.
// Each program has its own, so that no two share a per-user folder.
extern std::wstring ProductName;

// The per-user data folder with a final separator, CompanyName/ProductName under the
// data home, created owner-only (0700) on the first call that succeeds and cached from
// then on; a data home moved to another place (XDG_DATA_HOME, HOME) or another product
// name gets it made there. "" while it cannot be made.
std::wstring AppDataFolder();
// A folder with a final separator, inside the per-user folder, in which "arial.ttf" opens
// Liberation Sans; cached as the per-user folder is; "" while it cannot be made.
std::wstring WindowsFontsFolder();
// The per-user folder holds saves and stays owner-only: opening it to everyone is
// refused. Does nothing and answers false.
bool GrantEveryoneAccess(const std::wstring& path);

}  // namespace Voro
