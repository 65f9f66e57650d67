/*
 * Lends emitter copies by name. Acquire takes a pooled one of that name or duplicates the
 * library's emitter, and Release or ReleaseAll moves lent ones back to the pool.
 */
#include "game/shell/EmitterPool.h"

#include "platform/particles/MP_Manager.h"

#include <algorithm>

MP_Emitter* EmitterPool::Acquire(const std::string& name) {
  MP_Emitter* emitter = nullptr;
  auto found = std::find_if(pooled.begin(), pooled.end(), [&](MP_Emitter* e) {
    return name == e->GetEmitterName();
  });
  if (found != pooled.end()) {
    emitter = *found;
    // Taken out of the pool, so the same emitter is not lent twice at once.
    pooled.erase(found);
  } else {
    MP_Manager& particles = MP_Manager::GetInstance();
    const int original = particles.FindEmitterByName(name.c_str());
    // FindEmitterByName answers 0 for a name the library lacks.
    if (original == 0) return nullptr;
    emitter = particles.GetEmitter(particles.DuplicateEmitter(original));
    if (!emitter) return nullptr;
  }
  lent.push_back(emitter);
  return emitter;
}

void EmitterPool::Release(MP_Emitter* emitter) {
  auto found = std::find(lent.begin(), lent.end(), emitter);
  if (found == lent.end()) return;
  lent.erase(found);
  pooled.push_back(emitter);
}

void EmitterPool::ReleaseAll() {
  for (MP_Emitter* emitter : lent) {
    emitter->SetState(0);
    pooled.push_back(emitter);
  }
  lent.clear();
  ++generation;
}
