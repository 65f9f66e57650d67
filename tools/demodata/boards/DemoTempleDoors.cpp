// The temple doors: twenty-four carved symbols in four rows of six over the doors, each
// picture also a row icon, with its found look and its flash; the altar's flame between
// them and the skip bar.
#include "game/minigames/TempleDoorsNames.h"
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/scenes/DemoScene.h"

#include <cstdio>

namespace tools {

namespace {

const std::string kImages = "images/ep_5/aids_temple_doors_minigame/";
constexpr int kSymbolSize = 70, kColumns = 6, kSpacing = 110;
constexpr int kFirstCentreX = 512 - kSpacing * kColumns / 2 + kSpacing / 2, kFirstCentreY = 270;

std::string Numbered(const char* stem, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.2i", stem, number);
  return text;
}

}  // namespace

DemoBoard DemoTempleDoors() {
  DemoBoardKit kit("data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml",
                   "aids_temple_doors_minigame", L"Temple doors", kImages, 0xB8A078);
  // The doors open onto the way on.
  kit.NextLevel("data/levels/ep_5/aids_temple_doors/aids_temple_doors.xml");
  kit.Background(0x3A2A1E);
  for (int number = 1; number <= 24; ++number) {
    const int column = (number - 1) % kColumns, row = (number - 1) / kColumns;
    const int x = kFirstCentreX + column * kSpacing - kSymbolSize / 2;
    const int y = kFirstCentreY + row * kSpacing - kSymbolSize / 2;
    kit.Object(Numbered("symbol_sub_", number), x, y, kSymbolSize, kSymbolSize, 2, true, DemoShape::Disc,
               number);
    kit.Picture(Numbered("symbol_", number), kSymbolSize, kSymbolSize, DemoShape::Disc, number, 0xF0C040);
    kit.Picture(Numbered("symbol_over_", number), kSymbolSize, kSymbolSize, DemoShape::Disc, number, 0xFFF4C0);
  }
  kit.Place(kImages + TempleDoorsNames::kFlame + ".emt", 512, 690, 3, false);
  kit.File("data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm",
           AnimationFile(20, {"0 0 0 1 1", "0 0 0 1.4 1.4", "0 0 0 1.8 1.8"}));
  kit.Text(2200, L"Find each symbol of the top row on the doors and click it.");
  kit.Text(2201, L"The doors of the temple open.");
  const std::string sounds = TempleDoorsNames::kSounds;
  kit.Tone(sounds + TempleDoorsNames::kRightClick + ".wav", 1046, 0.15f, 20);
  kit.Tone(sounds + TempleDoorsNames::kWrongClick + ".wav", 160, 0.15f, 20);
  kit.Tone(sounds + TempleDoorsNames::kFire + ".wav", 90, 0.6f, 5);
  return kit.Finish();
}

}  // namespace tools
