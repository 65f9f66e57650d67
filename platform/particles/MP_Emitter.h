// One particle emitter: where it stands, whether it runs, and its living particles, which
// it moves on each update and draws as textured quads through its atlas.
#pragma once

#include "platform/particles/MP_Adapters.h"
#include "platform/particles/PtcReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MP_Position {
  float x = 0, y = 0, z = 0;
};

// A texture file as the manager placed it: its page and rectangle, shared by every
// emitter (and every copy) that names the file.
struct MP_Texture {
  std::string file;
  int width = 0, height = 0;
  MP_Atlas* atlas = nullptr;  // null until the atlas pages are built
  int x = 0, y = 0;
};

// States: 0 stopped (no particles), 1 running, 2 interrupted (no new particles; it stops
// by itself once the last one has died).
// Loop modes: 1 emits for ever; 0 emits one cycle and stops when its last particle has
// died; 2 emits one cycle and then stays running, empty, until restarted or stopped, so
// that code restarting stopped emitters does not replay it.
class MP_Emitter {
 public:
  MP_Emitter(int handle, std::shared_ptr<const MP_EmitterDesc> desc, MP_Texture* texture);
  MP_Emitter(const MP_Emitter&) = delete;
  MP_Emitter& operator=(const MP_Emitter&) = delete;

  int GetHandle() const { return handle; }
  const char* GetEmitterName() const { return desc->name.c_str(); }
  int GetState() const { return state; }
  // Values other than 0, 1 and 2 are ignored.
  void SetState(int newState);
  int GetLoopMode() const { return loopMode; }
  void SetLoopMode(int mode);
  MP_Position GetPosition() const { return position; }
  // Moves only the source: living particles stay where they are.
  void SetPosition(const MP_Position& newPosition);
  // Moves the source and every living particle with it; with restart it starts over.
  void Move(const MP_Position& newPosition, bool restart = false);
  // Drops the particles and runs a new cycle from the start.
  void Restart();
  // Advances by ms milliseconds.
  void Update(double ms);
  // Draws the particles through the atlas now (blend mode, one quad each, one flush);
  // intensity 0..1 fades them.
  void Render(float intensity = 1.0f);

  int GetParticleCount() const { return int(particles.size()); }
  // A new emitter of the same description and texture at the same place, with the same
  // loop mode, stopped and empty.
  std::unique_ptr<MP_Emitter> Duplicate(int newHandle) const;

 private:
  struct Particle {
    float x, y;
    float vx, vy;
    float age;
  };

  void StartCycle();
  void AgeParticles(float seconds);
  // Emits for the part of the step that lies inside the cycle.
  void Emit(float seconds);
  void Spawn(float age);
  // The stops that follow from an empty emitter.
  void Settle();
  float Random01();
  MP_Quad QuadOf(const Particle& particle) const;

  int handle;
  std::shared_ptr<const MP_EmitterDesc> desc;
  MP_Texture* texture;
  int state = 0;
  int loopMode;
  MP_Position position;
  float cycleTime = 0;
  bool cycleDone = false;
  float toEmit = 0;  // fractions of a particle carried to the next step
  uint32_t randomState;
  std::vector<Particle> particles;  // reserved once: no allocation per particle
};
