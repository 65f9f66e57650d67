// Start-up of the particle system, once the application and the particle device exist.
#pragma once

namespace Voro {

// Gives the manager its platform adapter and 1024 x 1024 atlas pages, loads every
// emitter file of the particles folder (in name order), builds the atlas pages, stops
// every emitter and sets the first one running, and moves every emitter by half the
// screen (width / 2, height / 2): emitters are authored around (0, 0). The current
// folder is the one it was before, whatever happened.
void StartParticleLibrary(int width, int height);

}  // namespace Voro
