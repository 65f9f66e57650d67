// The door rings: the light's ring "circle_01" and "circle_02" side by side on the door,
// each numbered so that its turn shows, the light above them, the two door wings that show
// once both stand upright, and the bolts and the seal the level's `objects_to_disable`
// takes away.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_3/open_doors_minigame/";
const std::string kSounds = "sounds/ep_3/open_doors_minigame/";
constexpr int kCentreX = 512, kCentreY = 400, kRing = 260, kRingOffset = 180;

}  // namespace

DemoBoard DemoOpenDoors() {
  DemoBoardKit kit("data/levels/ep_3/open_doors_minigame/open_doors.xml", "open_doors_minigame",
                   L"Open doors", kImages, 0xB08D57);
  // The story goes on where the puzzle was asked for: the doors to Helios stand open.
  kit.NextLevel("data/levels/ep_3/enter_to_temple/enter_to_temple.xml");
  kit.Background(0x2A2118);
  const std::string wing = kit.Picture("helios_door_puzzle", 240, 560, DemoShape::Plate, 0);
  kit.Place(wing, kCentreX - 250, kCentreY - 280, 1, false);
  kit.Place(wing, kCentreX + 10, kCentreY - 280, 1, false);
  const std::string bolt = kit.Picture("door_bolt", 60, 300, DemoShape::Plate, 9);
  kit.Place(bolt, kCentreX - 30, kCentreY - 320, 2, false);
  kit.Place(bolt, kCentreX - 30, kCentreY + 20, 2, false);
  kit.Object("door_seal", kCentreX - 40, kCentreY + 290, 80, 60, 2, false, DemoShape::Disc, 8);
  for (int ring = 1; ring <= 2; ++ring)
    kit.Object("circle_0" + std::to_string(ring), kCentreX + (ring == 1 ? -kRingOffset : kRingOffset) - kRing / 2,
               kCentreY - kRing / 2, kRing, kRing, 3, true, DemoShape::Disc, ring);
  kit.Object("light_01", kCentreX - 50, 20, 100, 100, 5, false, DemoShape::Disc, 0);
  kit.Attribute("objects_to_disable", "door_bolt door_seal");
  kit.Text(1600, L"Turn each ring with the mouse until it stands upright.");
  kit.Tone(kSounds + "shelchok.wav", 880, 0.08f, 40);
  kit.Tone(kSounds + "rock1.wav", 90, 0.3f, 8);
  kit.Tone(kSounds + "rock2.wav", 110, 0.3f, 8);
  kit.Tone(kSounds + "complete.wav", 523, 0.6f, 5);
  return kit.Finish();
}

}  // namespace tools
