/*
 * Simulates one emitter's particles from a shared description. Update ages and moves the
 * particles, emits new ones in state 1, and then Settle decides whether the emitter has finished.
 * Render draws each particle as a quad on its texture's atlas page. Each emitter has its own
 * random generator, seeded from its handle.
 */
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

uint32_t Mix(uint32_t from, uint32_t to, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
    // Each byte channel is blended separately and rounded: alpha going from 0xFF toward 0x00 at t
    // 0.5 gives 255 - 127.5 + 0.5 = 128.
    result |= uint32_t(a + (b - a) * t + 0.5f) << shift;
  }
  return result;
}

}  // namespace

MP_Emitter::MP_Emitter(int handle, std::shared_ptr<const MP_EmitterDesc> desc,
                       MP_Texture* texture)
    : handle(handle),
      desc(std::move(desc)),
      texture(texture),
      loopMode(this->desc->loopMode),
      randomState(uint32_t(handle) * 2654435761u | 1u) {
  particles.reserve(size_t(this->desc->maxParticles));
}

void MP_Emitter::SetState(int newState) {
  if (newState == 0) {
    state = 0;
    particles.clear();
    StartCycle();
  } else if (newState == 1) {
    if (state != 1) StartCycle();
    state = 1;
  } else if (newState == 2 && state != 0) {
    state = 2;
    Settle();
  }
}

void MP_Emitter::SetLoopMode(int mode) {
  if (mode >= 0 && mode <= 2) loopMode = mode;
}

void MP_Emitter::SetPosition(const MP_Position& newPosition) { position = newPosition; }

void MP_Emitter::Move(const MP_Position& newPosition, bool restart) {
  const float dx = newPosition.x - position.x, dy = newPosition.y - position.y;
  for (Particle& p : particles) {
    p.x += dx;
    p.y += dy;
  }
  position = newPosition;
  if (restart) Restart();
}

void MP_Emitter::Restart() {
  particles.clear();
  StartCycle();
  state = 1;
}

void MP_Emitter::Update(double ms) {
  if (state == 0 || !(ms > 0)) return;
  const float seconds = float(ms / 1000.0);
  AgeParticles(seconds);
  if (state == 1) Emit(seconds);
  Settle();
}

void MP_Emitter::Render(float intensity) {
  // QuadOf reads texture->atlas without checking it, so this check has to come before any quad is
  // made.
  if (state == 0 || particles.empty() || !texture || !texture->atlas) return;
  MP_Atlas* atlas = texture->atlas;
  atlas->SetBlendMode(desc->additive);
  for (const Particle& p : particles) atlas->AddParticleQuad(QuadOf(p), intensity);
  atlas->FlushQuads();
}

std::unique_ptr<MP_Emitter> MP_Emitter::Duplicate(int newHandle) const {
  auto copy = std::make_unique<MP_Emitter>(newHandle, desc, texture);
  copy->position = position;
  copy->loopMode = loopMode;
  return copy;
}

void MP_Emitter::StartCycle() {
  cycleTime = 0;
  cycleDone = false;
  toEmit = 0;
}

void MP_Emitter::AgeParticles(float seconds) {
  const float life = desc->life, gravity = desc->gravity;
  for (Particle& p : particles) {
    p.age += seconds;
    p.x += p.vx * seconds;
    // Position follows the exact constant-acceleration formula, so the path under gravity does not
    // depend on the step size.
    p.y += p.vy * seconds + 0.5f * gravity * seconds * seconds;
    p.vy += gravity * seconds;
  }
  particles.erase(std::remove_if(particles.begin(), particles.end(),
                                 [life](const Particle& p) { return p.age >= life; }),
                  particles.end());
}

void MP_Emitter::Emit(float seconds) {
  // Only loop mode 1 keeps emitting after the first cycle, wrapping its time with fmod; the other
  // modes clip the step to what remains of the cycle, so a duration of 2, a cycle time of 1.95 and
  // a 0.1 step give a span of 0.05.
  if (cycleDone && loopMode != 1) return;
  float span = seconds;
  if (loopMode == 1) {
    cycleTime = std::fmod(cycleTime + seconds, desc->duration);
  } else {
    span = std::min(seconds, desc->duration - cycleTime);
    cycleTime += span;
    cycleDone = cycleTime >= desc->duration;
  }
  toEmit += desc->rate * span;
  // Steps of a hundredth of a second do not add up exactly: a count a hair below a whole
  // number still makes that particle.
  const float whole = std::floor(toEmit + 1e-4f);
  toEmit -= whole;
  // A long step cannot emit more than there is room for.
  const float room = float(desc->maxParticles) - float(particles.size());
  const int count = int(std::min(whole, std::max(room, 0.0f)));
  // Spread over the step, so that a moving source leaves a trail rather than clumps.
  for (int i = 0; i < count; ++i) Spawn(span * Random01());
}

void MP_Emitter::Spawn(float age) {
  // A particle placed further back than its lifetime would already be dead, so it is not created.
  if (age >= desc->life) return;
  const float angle = (desc->direction + (Random01() - 0.5f) * desc->spread) * kDegreesToRadians;
  Particle p;
  p.vx = desc->speed * std::cos(angle);
  // A direction of 90 gives vy = -speed, so the particle moves toward smaller y, the top of the
  // screen.
  p.vy = -desc->speed * std::sin(angle);
  // The particle is advanced by its own age, as if it had been born that long ago at the emitter's
  // position.
  p.x = position.x + p.vx * age;
  p.y = position.y + p.vy * age + 0.5f * desc->gravity * age * age;
  p.vy += desc->gravity * age;
  p.age = age;
  particles.push_back(p);
}

void MP_Emitter::Settle() {
  if (!particles.empty()) return;
  // Only loop mode 0 ends by itself after one cycle; in mode 2 the emitter stays in state 1 with
  // nothing left to emit.
  if (state == 2 || (state == 1 && cycleDone && loopMode == 0)) state = 0;
}

float MP_Emitter::Random01() {
  // xorshift32: a small generator of its own keeps every emitter repeatable.
  randomState ^= randomState << 13;
  randomState ^= randomState >> 17;
  randomState ^= randomState << 5;
  // The top 24 bits fit a float exactly, which gives values from 0 up to, but not including, 1.
  return float(randomState >> 8) / float(1u << 24);
}

MP_Quad MP_Emitter::QuadOf(const Particle& p) const {
  const float t = std::min(p.age / desc->life, 1.0f);
  // Size goes linearly from start to end over the particle's life: with sizes 8 and 0, at half the
  // life the quad is 4 wide.
  const float half = (desc->sizeStart + (desc->sizeEnd - desc->sizeStart) * t) * 0.5f;
  const float pageWidth = float(texture->atlas->GetWidth());
  const float pageHeight = float(texture->atlas->GetHeight());
  const float u0 = float(texture->x) / pageWidth;
  const float v0 = float(texture->y) / pageHeight;
  const float u1 = float(texture->x + texture->width) / pageWidth;
  const float v1 = float(texture->y + texture->height) / pageHeight;
  MP_Quad quad;
  quad.corners[0] = {p.x - half, p.y - half, u0, v0};
  quad.corners[1] = {p.x + half, p.y - half, u1, v0};
  quad.corners[2] = {p.x + half, p.y + half, u1, v1};
  quad.corners[3] = {p.x - half, p.y + half, u0, v1};
  quad.color = Mix(desc->colorStart, desc->colorEnd, t);
  return quad;
}
