// Fishing at the riverside: a rod standing from the bottom edge, drawn by a mesh whose
// first triangle ends at the rod's tip, a float that dips over six frames of a sheet, and
// three fish waiting on the bank for the ones landed.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_2/fishing_mini_game/";
const std::string kAnimations = "data/animations/ep_2/riverside/";
constexpr int kFloatFrames = 6, kFloatCell = 40;
// The rod's picture, its top-left corner, and its centre, from which the mesh is measured.
constexpr int kRodWidth = 40, kRodHeight = 480, kRodLeft = 516, kRodTop = 221;
constexpr float kRodCentreX = kRodLeft + kRodWidth / 2.0f, kRodCentreY = kRodTop + kRodHeight / 2.0f;
// The rod's foot lies on the pivot (536, 701).
constexpr float kFootY = 701 - kRodCentreY;

struct Tip {
  float x, y;  // pixels from the rod's centre
};

std::string Point(float x, float y) { return std::to_string(x / 1024) + " " + std::to_string(y / 768); }

// Two triangles from the foot to the tip, each stored corner by corner; the first one's
// third corner is the tip, where the line starts.
std::string RodAnimation(int rate, const std::vector<Tip>& tips) {
  std::vector<std::string> frames(tips.size(), "0 0");
  std::string text = AnimationFile(rate, frames) + "2\n0 1\n1 1\n1 0\n0 1\n1 0\n0 0\n";
  for (const Tip& tip : tips) {
    text += Point(-12, kFootY) + "\n" + Point(12, kFootY) + "\n" + Point(tip.x, tip.y) + "\n";
    text += Point(-12, kFootY) + "\n" + Point(tip.x, tip.y) + "\n" + Point(tip.x - 6, tip.y) + "\n";
  }
  return text;
}

// The float sinking a little further in each cell.
DemoPicture FloatSheet(const std::string& path) {
  return {path, [] {
            DemoCanvas canvas(kFloatFrames * kFloatCell, kFloatCell);
            for (int cell = 0; cell < kFloatFrames; ++cell) {
              const float cx = cell * kFloatCell + kFloatCell / 2.0f, cy = 12.0f + 3 * cell;
              canvas.fill(Circle(cx, cy, 9), RgbaOf(0xE02020));
              canvas.fill(Box(cx - 9, cy, cx + 9, cy + 6), RgbaOf(0xF0F0F0));
            }
            return canvas;
          }};
}

}  // namespace

DemoBoard DemoFishing() {
  DemoBoardKit kit("data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml", "fishing_minigame", L"Fishing",
                   kImages, 0xB0C0C8);
  kit.Background(0x2E5A6E);
  for (int fish = 1; fish <= 3; ++fish)
    kit.Object("raw_fish_" + std::to_string(fish) + "_ep2", 60 + 120 * (fish - 1), 600, 100, 50, 5, false,
               DemoShape::Disc, fish);
  // The riverside's campfire seen from the river: the logs lie beside it until the player
  // takes them, then lie on it, and burn.
  for (int log = 1; log <= 6; ++log) {
    const std::string name = "woods_" + std::to_string(log);
    kit.Object(name, 380 + 60 * (log - 1), 690, 50, 30, 5, false, DemoShape::Plate, log);
    kit.Object(name + "_on_right_place", 660 + 20 * (log - 1), 620, 40, 24, 6, false, DemoShape::Plate, log);
  }
  kit.Object("fireplace_fire", 660, 570, 140, 60, 7, false, DemoShape::Disc, 0);
  kit.Object("fishing_rod", kRodLeft, kRodTop, kRodWidth, kRodHeight, 10, false, DemoShape::Plate, 0);
  const std::string floatSheet = kImages + "float.png";
  kit.Place(floatSheet, 810, 270, 8, false);
  kit.File(kImages + "float.xml", "<image cols=\"6\" rows=\"1\" frame_delay=\"0.08\"/>\n");
  kit.File(kAnimations + "float_stay.anm",
           AnimationFile(2, {"0 0", "0.004 0.003", "0 0.006", "-0.004 0.003", "0 0"}));
  kit.File(kAnimations + "fishing_rod_drop.anm", RodAnimation(6, {{250, -100}, {250, -170}, {250, -230}}));
  kit.File(kAnimations + "fishing_rod_catch.anm",
           RodAnimation(10, {{250, -230}, {240, -200}, {228, -170}, {214, -140}, {200, -110}}));
  kit.File(kAnimations + "fishing_rod_break.anm", RodAnimation(8, {{250, -230}, {150, -300}, {100, -320}}));
  kit.NextLevel("data/levels/ep_2/riverside/riverside.xml");
  kit.Text(1210, L"Click while the float dips, then hold the button to reel in, letting go before the line "
                 L"strains too far.");
  kit.Text(1211, L"The line broke: let go of the button now and then.");
  kit.Text(1212, L"The fish got away: reel it in within thirty seconds.");
  kit.Text(1213, L"The fish got away: hold the button instead of clicking.");
  kit.Tone("sounds/ep_2/fishing_minigame/fishing_minigame_1.wav", 260, 0.5f, 0);
  kit.Tone("sounds/ep_2/fishing_minigame/fishing_minigame_2.wav", 140, 0.4f, 8);
  kit.Tone("sounds/ep_2/fishing_minigame/rod_catch.wav", 700, 0.1f, 30);
  DemoBoard board = kit.Finish();
  board.pictures.push_back(FloatSheet(floatSheet));
  return board;
}

}  // namespace tools
