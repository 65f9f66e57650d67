// The archery puzzle: a beehive in the tree tops over the aiming area, the bow and hand at
// the bottom right with the arrow on it, the sight, and the hive's pictures with one, two
// and three arrows in it.
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/scenes/DemoScene.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_7/bow_minigame/";
// The hive's centre: the middle of the area where a shot counts as a hit.
constexpr int kHiveX = 392, kHiveY = 167, kHiveWidth = 70, kHiveHeight = 80;

}  // namespace

DemoBoard DemoBow() {
  DemoBoardKit kit("data/levels/ep_7/bow_minigame/bow_minigame.xml", "bow_minigame", L"Bow", kImages,
                   0xC89A50);
  // The hive shot down, the story goes on on the coast.
  kit.NextLevel("data/levels/ep_7/itaka_coast/itaka_coast.xml");
  kit.Background(0x3A5A2A);
  kit.Object("beehive", kHiveX - kHiveWidth / 2, kHiveY - kHiveHeight / 2, kHiveWidth, kHiveHeight, 2, false,
             DemoShape::Disc, 0);
  const char* const hits[] = {"beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"};
  for (int count = 1; count <= 3; ++count)
    kit.Picture(hits[count - 1], kHiveWidth, kHiveHeight, DemoShape::Disc, count);
  kit.Object("bow_and_hand", 600, 470, 260, 300, 5, false, DemoShape::Plate, 7);
  kit.Place(kit.Picture("arrow", 240, 24, DemoShape::Plate, 1, 0xF0E0B0), 560, 600, 6, false);
  kit.Picture("bow_sight", 60, 60, DemoShape::Disc, 0, 0xE03030);
  kit.File("data/animations/ep_7/itaka_coast/beehive_hit.anm",
           AnimationFile(25, {"0 0 0 1 1", "0.005 0 0 1.1 1.1", "-0.005 0 0 1 1", "0 0 0 1 1"}));
  kit.Text(5010, L"Hold the mouse button to draw the bow, aim at the hive, and let go. Three hits!");
  kit.Tone("sounds/ep_7/itaka_coast/bees.wav", 220, 1.0f, 0);
  kit.Tone("sounds/ep_7/bow_minigame/tension.wav", 110, 1.0f, 0);
  kit.Tone("sounds/ep_7/bow_minigame/start_tension.wav", 330, 0.2f, 15);
  kit.Tone("sounds/ep_7/bow_minigame/shoot_right.wav", 880, 0.2f, 15);
  kit.Tone("sounds/ep_7/bow_minigame/shoot_wrong.wav", 180, 0.2f, 15);
  return kit.Finish();
}

}  // namespace tools
