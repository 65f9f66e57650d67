// The ship repair: the hull over the grid's fourteen by five cells, and two details beside
// it, a plank of two cells across and a beam of two cells down; the hammer waits hidden.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kSounds = "sounds/ep_4/repair_ship_minigame/";
constexpr int kCell = 64;
constexpr int kGridLeft = 66, kGridTop = 65, kColumns = 14, kRows = 5;

}  // namespace

DemoBoard DemoRepairShip() {
  DemoBoardKit kit("data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml", "repair_ship_minigame",
                   L"Repair ship", "images/ep_4/repair_ship_minigame/", 0x9C6B3C);
  // The mended ship waits on the coast.
  kit.NextLevel("data/levels/ep_4/coast/coast.xml");
  kit.Background(0x1E3550);
  kit.Object("hull", kGridLeft, kGridTop, kColumns * kCell, kRows * kCell, 0, false, DemoShape::Plate, 0);
  kit.Object("plank", 180, 540, 2 * kCell, kCell, 2, true, DemoShape::Plate, 1);
  kit.Object("beam", 640, 500, kCell, 2 * kCell, 2, true, DemoShape::Plate, 2);
  kit.Object("hammer", 450, 420, 120, 90, 3, false, DemoShape::Disc, 7);
  kit.NamesObject("plank");
  kit.NamesObject("beam");
  kit.Child("  <details>\n"
            "    <detail image=\"plank\" size_x=\"2\" size_y=\"1\" collide=\"1 1\"/>\n"
            "    <detail image=\"beam\" size_x=\"1\" size_y=\"2\" collide=\"1 1\"/>\n"
            "  </details>\n");
  kit.Text(2900, L"Take a detail, carry it onto the hull and click to fit it where it finds room.");
  kit.Tone(kSounds + "take_part.wav", 520, 0.1f, 30);
  kit.Tone(kSounds + "place_part.wav", 780, 0.15f, 25);
  kit.Tone(kSounds + "hammering.wav", 180, 0.4f, 8);
  return kit.Finish();
}

}  // namespace tools
