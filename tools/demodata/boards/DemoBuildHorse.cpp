// The assembly puzzle: four parts of the horse lie along the bottom, each on its shadow,
// and the outline above shows their contours in two groups of two ("part_11" in the first);
// the pictures of the growing horse lie under the outline.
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
    kit.Object(name + "_contour", part.contourX, part.contourY, kPartWidth, kPartHeight, 1, true,
               DemoShape::Plate, 0);
    kit.Picture(name + "_contour_over", kPartWidth, kPartHeight, DemoShape::Plate, 88);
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
  kit.Text(510, L"Take a part, carry it onto its glowing contour and click to put it there.");
  kit.Tone("sounds/game_sounds/build_horse_click_right.wav", 880, 0.15f, 20);
  kit.Tone("sounds/game_sounds/build_horse_click_wrong.wav", 160, 0.2f, 15);
  return kit.Finish();
}

}  // namespace tools
