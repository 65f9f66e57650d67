// Fishing at the riverside: a rod standing from the bottom edge, drawn by a mesh whose
// first triangle ends at the rod's tip, a float that dips over six frames of a sheet, and
// three fish waiting on the bank for the ones landed. The game draws the line black,
// turning red as it strains: the sky and the river are light, so that both show.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_2/fishing_mini_game/";
const std::string kAnimations = "data/animations/ep_2/riverside/";
constexpr int kFloatFrames = 6, kFloatCell = 40;
// The rod's picture, its top-left corner, and the height of its centre, from which the mesh
// is measured.
constexpr int kRodWidth = 40, kRodHeight = 480, kRodLeft = 516, kRodTop = 221;
constexpr float kRodCentreY = kRodTop + kRodHeight / 2.0f;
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

// A pale sky over the far bank and a light river down to the near bank at the bottom.
DemoCanvas River() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 200), VerticalGradient(0, 200, RgbaOf(0xA8D0F0), RgbaOf(0xE0F0FA)));
  canvas.fill(Polygon({{0, 200}, {300, 170}, {640, 190}, {1024, 165}, {1024, 240}, {0, 240}}), RgbaOf(0x6A9A58));
  canvas.fill(Box(0, 240, 1024, 768), VerticalGradient(240, 768, RgbaOf(0xC8E4EE), RgbaOf(0x7AAEC4)));
  for (int wave = 0; wave < 8; ++wave) {
    const float y = 280.0f + wave * 48, x = float((wave * 173) % 700);
    canvas.fill(Segment({x, y}, {x + 90, y}, 2), RgbaOf(0xF0FAFF, 0.7f));
  }
  canvas.fill(Polygon({{0, 640}, {400, 660}, {1024, 630}, {1024, 768}, {0, 768}}), RgbaOf(0x8A7A50));
  return canvas;
}

// A fish on its side, its head to the left.
DemoCanvas Fish() {
  DemoCanvas canvas(100, 50);
  canvas.fill(Polygon({{72, 25}, {98, 6}, {98, 44}}), RgbaOf(0x5A7A8A));
  canvas.fill(Ellipse(42, 25, 38, 17), VerticalGradient(8, 42, RgbaOf(0x8AA8B8), RgbaOf(0xD8E4EA)));
  canvas.fill(Circle(18, 21, 4), RgbaOf(0x101820));
  return canvas;
}

// A log of the campfire, its cut end at the right.
DemoCanvas Log(int width, int height) {
  DemoCanvas canvas(width, height);
  const float w = float(width), h = float(height);
  canvas.fill(RoundedRect(0, 0, w, h, h / 2), VerticalGradient(0, h, RgbaOf(0x8A5A2A), RgbaOf(0x4A2A10)));
  canvas.fill(Ellipse(w - h / 2, h / 2, h / 3, h / 2 - 2), RgbaOf(0xD8B070));
  return canvas;
}

DemoCanvas Flames() {
  DemoCanvas canvas(140, 60);
  for (const float x : {35.0f, 70.0f, 105.0f}) {
    canvas.fill(Polygon({{x - 22, 60}, {x, 2}, {x + 22, 60}}), RgbaOf(0xE8602A));
    canvas.fill(Polygon({{x - 11, 60}, {x, 24}, {x + 11, 60}}), RgbaOf(0xFFD040));
  }
  return canvas;
}

// The rod as the mesh maps it from its foot to its tip: a cork grip at the bottom.
DemoCanvas Rod() {
  DemoCanvas canvas(kRodWidth, kRodHeight);
  canvas.fill(Box(0, 0, kRodWidth, kRodHeight), VerticalGradient(0, kRodHeight, RgbaOf(0x6A4420), RgbaOf(0x3A2410)));
  canvas.fill(Box(0, kRodHeight - 120, kRodWidth, kRodHeight), RgbaOf(0xC8A070));
  return canvas;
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
  kit.Background(River);
  for (int n = 1; n <= 3; ++n)
    kit.Place(kit.DrawnPicture("raw_fish_" + std::to_string(n) + "_ep2", Fish), 60 + 120 * (n - 1), 600, 5, false);
  // The riverside's campfire seen from the river: the logs lie beside it until the player
  // takes them, then lie on it, and burn.
  for (int log = 1; log <= 6; ++log) {
    const std::string name = "woods_" + std::to_string(log);
    kit.Place(kit.DrawnPicture(name, [] { return Log(50, 30); }), 380 + 60 * (log - 1), 690, 5, false);
    kit.Place(kit.DrawnPicture(name + "_on_right_place", [] { return Log(40, 24); }), 660 + 20 * (log - 1), 620, 6,
              false);
  }
  kit.Place(kit.DrawnPicture("fireplace_fire", Flames), 660, 570, 7, false);
  kit.Place(kit.DrawnPicture("fishing_rod", Rod), kRodLeft, kRodTop, 10, false);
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
