/*
 * Writes the demo particle data into a folder: a particles folder holding demo.ptc, and a textures
 * folder with five square PNGs drawn from shade functions. Each texture the effects text names,
 * with its size, matches a PNG written here, and ParticleDemoEmitterNames lists every emitter the
 * text defines. Each PNG is white with the shade at each pixel as its alpha, so an emitter's
 * colours tint it.
 */
#include "tools/particles/ParticleDemoData.h"

#include "engine/KImageHandler.h"
#include "engine/KPixelBuffer.h"
#include "platform/PlatformFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace tools {

namespace {

// Each texture line names a PNG that WriteParticleDemoData draws at the same side: spark and star
// at 16, ring at 32, and the two plate rims at 110.
const char* const kDemoPtc = R"(# Demo particle effects, made by tools/particles (make-particle-demo).
# Emitters are authored around (0, 0); the game places them.

# The hint trail: warm sparks left behind wherever the emitter is moved. The boards step it
# 15 ms for every pixel the pointer moves, ten times faster than the clock while it flies,
# so the sparks live long in emitter time: about one per pixel, a trail a pointer's leg
# long that fades within a fraction of a second.
emitter help_particles
texture spark.png 16 16
additive
loop 1
duration 1
rate 70
life 2.5
speed 6
spread 360
size 16 4
color FFFFF0B0 00FF9030
max 400

# A ring that opens where a hint flight ends.
emitter help_particles_ring
texture ring.png 32 32
additive
loop 0
duration 0.2
rate 15
life 0.7
speed 0
size 12 110
color FFFFFFD0 00FFB060
max 10

# Stars that burst from the hint button when it is ready again.
emitter hint_recharged
texture star.png 16 16
additive
loop 0
duration 0.25
rate 120
life 0.8
speed 90
spread 360
size 18 4
color FFFFFFFF 0080C0FF
gravity 60
max 60

# Sparkles over the places a casual player may click.
emitter casual_mode_helper
texture star.png 16 16
additive
loop 0
duration 0.5
rate 60
life 0.9
speed 35
direction 90
spread 120
size 16 2
color FFE0FFE0 0040FF80
gravity -10
max 80

# The flame that bursts on the temple doors' altar as a stage starts.
emitter aids_altar_minigame
texture spark.png 16 16
additive
loop 0
duration 0.6
rate 200
life 0.7
speed 120
direction 90
spread 40
size 22 4
color FFFFE080 00FF4010
gravity -80
max 150

# The glow where a thing of the Tiresius room comes to its place.
emitter tiresius_minigame
texture star.png 16 16
additive
loop 0
duration 0.4
rate 120
life 0.8
speed 60
spread 360
size 20 4
color FFE0D0FF 00A060FF
max 80

# The glitter behind a found object flying to its list entry.
emitter ho_particles
texture spark.png 16 16
additive
loop 1
duration 1
rate 160
life 0.4
speed 20
spread 360
size 12 2
color FFFFFFC0 00FFD040
max 200

# The lit rim of a scene's zone plate, drawn while the zone is open: a steady frame over
# the plate's grey rim, which stays bare while the zone is closed. One for the plates of a
# scene, one for the lower plates of a close-up.
emitter open_plate
texture open_plate.png 110 110
loop 1
rate 4
life 1
speed 0
spread 0
size 110 110
color FFFFD040 FFFFD040
max 8

emitter open_close_up_plate
texture open_close_up_plate.png 110 110
loop 1
rate 4
life 1
speed 0
spread 0
size 110 110
color FFFFD040 FFFFD040
max 8
)";

using Shade = std::function<float(float dx, float dy)>;  // 0..1 at an offset from the centre

// A white picture whose alpha is the shade at each pixel's centre.
void DrawWhitePicture(int side, const Shade& shade, KPixelBuffer* picture) {
  // dx and dy run from -1 to 1 across the picture and are taken at pixel centres: for side 16 the
  // first pixel lies at (0.5 - 8) / 8 = -0.9375.
  auto* pixels = new uint32_t[size_t(side) * side];
  const float centre = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float a = std::clamp(shade((x + 0.5f - centre) / centre, (y + 0.5f - centre) / centre),
                                 0.0f, 1.0f);
      // Shades are clamped to 0..1 and rounded, so negative shades such as the ring's outside give
      // fully transparent pixels.
      pixels[y * side + x] = makePixel(255, 255, 255, uint8_t(a * 255 + 0.5f));
    }
  picture->set(side, side, true, pixels);
}

// Bright at the centre and falling off quadratically: 1 at r = 0, 0.25 at r = 0.5 and 0 at r = 1.
float Spark(float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  return (1 - r) * (1 - r);
}

// Peaks at r = 0.8 and falls linearly to 0 at 0.65 and 0.95.
float Ring(float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  return 1 - std::fabs(r - 0.8f) / 0.15f;
}

// The rim of a plate 110 pixels wide and so high, centred in a square of its width: the
// band between the plate's rounded outline and its inner field, as the backdrop draws them.
Shade PlateRim(int plateHeight) {
  // Offsets are turned back into pixels from the square's centre (dx × 55). A pixel is opaque
  // exactly when it lies inside the outer rounded rectangle of radius 12 but outside the inner
  // one, inset by 7 with radius 6; these are the radii StoryPlate fills.
  return [plateHeight](float dx, float dy) {
    constexpr float kHalfWidth = 55, kRim = 7;
    // A plate of odd height reaches a pixel further down than up, as its zone rounds its
    // centre down.
    const float x = std::fabs(dx * kHalfWidth), y = std::fabs(dy * kHalfWidth - float(plateHeight % 2) * 0.5f);
    // A point is inside when it lies within the half extents and within radius of the nearest
    // corner's arc centre; cx and cy are 0 away from the corners. For height 80, a point at y 36
    // is inside the outer shape (36 ≤ 40) but not the inner one (36 > 33), so it belongs to the
    // rim.
    const auto inside = [&](float halfW, float halfH, float radius) {
      const float cx = std::max(x - (halfW - radius), 0.0f), cy = std::max(y - (halfH - radius), 0.0f);
      return x <= halfW && y <= halfH && cx * cx + cy * cy <= radius * radius;
    };
    const float halfHeight = float(plateHeight) / 2;
    return inside(kHalfWidth, halfHeight, 12) && !inside(kHalfWidth - kRim, halfHeight - kRim, 6) ? 1.0f : 0.0f;
  };
}

float Star(float dx, float dy) {
  const float ax = std::fabs(dx), ay = std::fabs(dy);
  // Two crossing rays, each falling to 0 at the edge along its length and six times faster across
  // it, laid over a dimmed spark that forms the core.
  const float rays = std::max(1 - ax * 6 - ay, 1 - ay * 6 - ax);
  return std::max(rays, Spark(dx, dy) * 0.8f);
}

bool WritePng(const std::string& path, int side, const Shade& shade, std::string* error) {
  KPixelBuffer picture;
  DrawWhitePicture(side, shade, &picture);
  unsigned char* data = nullptr;
  long size = 0;
  if (!encodePixelBuffer(K_IMAGE_PNG, picture, &data, &size)) {
    *error = "cannot encode " + path;
    return false;
  }
  // The encoder's PNG bytes are freed whether or not the write succeeded.
  const bool written = platform::replaceFile(path, data, size_t(size), platform::FileAccess::Shared);
  delete[] data;
  if (!written) *error = "cannot write " + path;
  return written;
}

bool MakeFolder(const std::string& path, std::string* error) {
  if (platform::makeFolder(path) != platform::MakeFolderResult::Failed) return true;
  *error = "cannot make " + path;
  return false;
}

}  // namespace

const std::vector<std::string>& ParticleDemoEmitterNames() {
  static const std::vector<std::string> names = {"help_particles", "help_particles_ring",
                                                 "hint_recharged", "casual_mode_helper",
                                                 "ho_particles", "aids_altar_minigame",
                                                 "tiresius_minigame", "open_plate",
                                                 "open_close_up_plate"};
  return names;
}

bool WriteParticleDemoData(const std::string& folder, std::string* error) {
  const std::string particles = folder + "/particles";
  const std::string textures = particles + "/textures";
  if (!MakeFolder(particles, error) || !MakeFolder(textures, error)) return false;
  const std::string ptc = kDemoPtc;
  if (!platform::replaceFile(particles + "/demo.ptc", ptc.data(), ptc.size(),
                             platform::FileAccess::Shared)) {
    *error = "cannot write " + particles + "/demo.ptc";
    return false;
  }
  // Writing stops at the first failure and leaves that failure's message in error. The rim heights
  // 80 and 65 are the plate heights of a scene's layout grid and a close-up's.
  return WritePng(textures + "/spark.png", 16, Spark, error) &&
         WritePng(textures + "/ring.png", 32, Ring, error) &&
         WritePng(textures + "/star.png", 16, Star, error) &&
         WritePng(textures + "/open_plate.png", 110, PlateRim(80), error) &&
         WritePng(textures + "/open_close_up_plate.png", 110, PlateRim(65), error);
}

}  // namespace tools
