// The assembly puzzle: four parts of the horse lie along the bottom, each on its shadow,
// and the outline above shows their contours, numbered as their parts, in two groups of two
// ("part_11" in the first); the pictures of the growing horse lie under the outline.
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/scenes/DemoCutScene.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_1/build_horse/";
constexpr int kPartWidth = 120, kPartHeight = 100;

struct Part {
  const char* name;
  int number;
  int contourX, contourY;  // where it belongs
  int looseX;              // where it lies, along the bottom
};

Shape PartPlate() { return RoundedRect(0, 0, kPartWidth, kPartHeight, 16); }

// Where a part belongs: a see-through plate rimmed and numbered as its part, so that the
// player knows which part to carry there.
DemoCanvas Contour(int number) {
  DemoCanvas canvas(kPartWidth, kPartHeight);
  const Rgba line = RgbaOf(0xD8C8A0);
  canvas.fill(PartPlate(), RgbaOf(0x101810, 0.45f));
  canvas.fill(Without(PartPlate(), RoundedRect(4, 4, kPartWidth - 4, kPartHeight - 4, 12)), line);
  canvas.fill(Numeral(number, kPartWidth, kPartHeight), line);
  return canvas;
}

// The glow the board lays over a contour while the carried part lies over it: a bright rim
// and a light wash.
DemoCanvas Glow() {
  DemoCanvas canvas(kPartWidth, kPartHeight);
  const Rgba light = RgbaOf(0xFFF07A);
  canvas.fill(PartPlate(), Rgba{light.r, light.g, light.b, 0.35f});
  canvas.fill(Without(PartPlate(), RoundedRect(8, 8, kPartWidth - 8, kPartHeight - 8, 10)), light);
  return canvas;
}

}  // namespace

DemoBoard DemoBuildHorse() {
  DemoBoardKit kit("data/levels/ep_1/build_horse/build_horse.xml", "build_horse", L"Build horse", kImages,
                   0xB07A4A);
  // The story goes on where the puzzle was asked for.
  kit.NextLevel(DemoEpisode1Ending());
  kit.Background(0x2E3A28);
  for (int stage = 1; stage <= 4; ++stage)
    kit.Object("horse_compl_shadow_0" + std::to_string(stage), 360, 180, 300, 260, 0, false, DemoShape::Plate,
               stage);
  const Part parts[] = {{"part_02", 2, 380, 200, 60},
                        {"part_11", 11, 520, 200, 240},
                        {"part_13", 13, 380, 320, 680},
                        {"part_16", 16, 520, 320, 860}};
  for (const Part& part : parts) {
    const std::string name = part.name;
    kit.Place(kit.DrawnPicture(name + "_contour", [number = part.number] { return Contour(number); }),
              part.contourX, part.contourY, 1, true);
    kit.DrawnPicture(name + "_contour_over", Glow);
    kit.Picture(name + "_on_right_place", kPartWidth, kPartHeight, DemoShape::Plate, part.number);
    kit.Object(name + "_to_take_shadow", part.looseX + 8, 568, kPartWidth, kPartHeight, 2, false,
               DemoShape::Disc, 0);
    kit.Object(name + "_to_take", part.looseX, 560, kPartWidth, kPartHeight, 3, true, DemoShape::Disc,
               part.number);
  }
  kit.Child("  <contours>\n"
            "    <group first=\"part_02_contour\" second=\"part_11_contour 2\"/>\n"
            "    <group first=\"part_13_contour\" second=\"part_16_contour\"/>\n"
            "  </contours>\n");
  kit.Text(510, L"Take a part, carry it onto the contour of its number, which glows under it, and click to put "
                L"it there.");
  kit.Tone("sounds/game_sounds/build_horse_click_right.wav", 880, 0.15f, 20);
  kit.Tone("sounds/game_sounds/build_horse_click_wrong.wav", 160, 0.2f, 15);
  return kit.Finish();
}

}  // namespace tools
