// The animal search: eight animals over the room, two rows of four, and an icon of each for
// the bottom panel.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kAnimalSize = 110, kIconSize = 60;
const char* const kAnimals[] = {"animal_monkey_with_bandana", "animal_baboon", "monkey6",
                                "animal_elephant", "wolf2", "animal_lynx", "bison",
                                "animal_parrot_on_giraffe"};

}  // namespace

DemoBoard DemoIdentification() {
  DemoBoardKit kit("data/levels/ep_4/identification_minigame/identification_minigame.xml",
                   "identification_minigame", L"Identification", "images/ep_4/identification_minigame/",
                   0x9AC07A);
  // Circe speaks to the one who found her animals.
  kit.NextLevel(
      "data/levels/ep_4/dialog_with_circ_after_identification/dialog_with_circ_after_identification.xml");
  kit.Background(0x24361E);
  for (int index = 0; index < 8; ++index) {
    const int centreX = 150 + 240 * (index % 4), centreY = 170 + 250 * (index / 4);
    kit.Object(kAnimals[index], centreX - kAnimalSize / 2, centreY - kAnimalSize / 2, kAnimalSize, kAnimalSize, 2,
               true, DemoShape::Disc, index + 1);
    kit.Place(kit.Picture("icon_" + std::to_string(index + 1), kIconSize, kIconSize, DemoShape::Plate, index + 1,
                          0xF0E0A0),
              0, 0, 1, false);
  }
  return kit.Finish();
}

}  // namespace tools
