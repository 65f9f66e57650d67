// The particle system's platform adapter: the millisecond clock, the particles folder
// beside the program with its textures folder, a private temporary folder, and the
// search for emitter files. The name is the one the game has always used for it.
#pragma once

#include "platform/particles/MP_Adapters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Voro {

class MP_Platform_WINDOWS : public MP_Platform {
 public:
  MP_Platform_WINDOWS() = default;
  // Removes the temporary folder when one was made.
  ~MP_Platform_WINDOWS() override;

  uint32_t GetTick() override;
  // Makes the missing folders along the path; when one cannot be made, the folders this
  // call made are removed again, deepest first, and the answer is false.
  bool CreateFolderChain(const std::string& path) override;
  // A folder only this user can enter, made once per run under $XDG_RUNTIME_DIR (else
  // the per-user folder) with a name nobody can guess in advance.
  bool GetTempFolder() override;
  bool GetParticlesFolder() override;
  bool GetTexturesFolder() override;
  // The files of the current folder whose names end in ".ptc" in any letter case,
  // sorted by name so that emitters get the same handles on every run.
  const char* FindFirstPtc() override;
  const char* FindNextPtc() override;
  void SaveCurrentFolder() override;
  void RestoreCurrentFolder() override;

  // The temporary folder's path; empty until GetTempFolder made it.
  const std::string& TempFolderPath() const { return tempFolder; }

 private:
  // Saves the current folder, then enters the folder.
  bool Enter(const std::string& folder);
  std::string ParticlesFolder();

  std::vector<std::string> found;
  size_t nextFound = 0;
  std::string tempFolder;
  std::string savedFolder;
};

}  // namespace Voro
