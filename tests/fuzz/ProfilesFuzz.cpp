// "profiles.xml" from the input: read, changed a little, written; the written file read by
// a second manager must write back byte for byte the same.
#include "framework/graphics/StringUtils.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/fuzz/FuzzInput.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// An empty folder of that name in the scratch folder, as a profiles folder.
std::wstring freshFolder(const std::string& name) {
  const fs::path folder = fuzz::scratchFile(name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return Voro::ToWide(folder.string() + "/");
}

std::string readAll(const std::wstring& path) {
  std::ifstream in(Voro::ToNarrow(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  ProfileManager first(nullptr, freshFolder("first"));
  {
    std::ofstream out(Voro::ToNarrow(first.GetProfilesPath()), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  first.LoadProfiles();
  if (UserProfile* player = first.GetActiveProfile()) {
    for (const char* counter : {"visits", "time_to_skip_chest_ep1", "time_from_use_hint"})
      player->IncrementFlag(counter);
    player->GetNumberFlag(Voro::FloatField{"time_from_use_hint", 0, 3600, 0});
  }
  if (!first.SaveProfiles(false)) return 0;
  const std::string written = readAll(first.GetProfilesPath());

  ProfileManager second(nullptr, freshFolder("second"));
  {
    std::ofstream out(Voro::ToNarrow(second.GetProfilesPath()), std::ios::binary);
    out << written;
  }
  second.LoadProfiles();
  if (!second.SaveProfiles(false) || readAll(second.GetProfilesPath()) != written) __builtin_trap();
  return 0;
}
