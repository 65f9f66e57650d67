// The altar: its background alone in the scene; the board makes the twelve sign stones
// from "sign_1".."sign_12" itself, on the ring round (512, 392) and in its four pockets.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_5/aids_altar_minigame/";
const std::string kSounds = "sounds/ep_5/aids_altar_minigame/";
constexpr int kStoneSize = 110;

}  // namespace

DemoBoard DemoAidsAltar() {
  DemoBoardKit kit("data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml", "aids_altar_minigame",
                   L"Altar", kImages, 0xC2B280);
  // The altar lights up for the sacrifice.
  kit.NextLevel("data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml");
  kit.Background(0x2E2A22);
  for (int sign = 1; sign <= 12; ++sign)
    kit.Picture("sign_" + std::to_string(sign), kStoneSize, kStoneSize, DemoShape::Disc, sign);
  kit.Text(2400, L"Drag a stone towards an empty place next to it to slide it there.");
  kit.Tone(kSounds + "stone_move_1.wav", 140, 0.25f, 10);
  kit.Tone(kSounds + "stone_move_2.wav", 160, 0.25f, 10);
  return kit.Finish();
}

}  // namespace tools
