// Demo particle data: "particles/demo.ptc" with the emitters the game names, and the PNG
// textures they use under "particles/textures/", drawn in code.
#pragma once

#include <string>
#include <vector>

namespace tools {

// The emitter names the game asks for, as demo.ptc defines them.
const std::vector<std::string>& ParticleDemoEmitterNames();

// Writes the files under the folder (which must exist), making the particles folders.
// False, with the reason in *error, when a file cannot be written.
bool WriteParticleDemoData(const std::string& folder, std::string* error);

}  // namespace tools
