// The flute: a flute across the screen under its four holes, and two melodies, of two and
// three notes, each note rising from the flute as a note of its hole's colour.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_2/flute_mini_game/";
constexpr int kHole = 56;

struct Colour {
  const char* name;
  uint32_t rgb;
};

const Colour kColours[] = {
    {"blue", 0x2A5ACF}, {"red", 0xCF2A2A}, {"yellow", 0xE8D02A}, {"green", 0x2AAF4A}};

// A disc of one colour with a dark rim, its corners clear.
DemoPicture Disc(const std::string& path, int size, uint32_t rgb) {
  return {path, [size, rgb] {
            DemoCanvas canvas(size, size);
            const float half = size / 2.0f;
            canvas.fill(Circle(half, half, half - 1), RgbaOf(0x201408));
            canvas.fill(Circle(half, half, half - 5), RgbaOf(rgb));
            return canvas;
          }};
}

// A note head on its stem.
DemoPicture Note(const std::string& path, uint32_t rgb) {
  return {path, [rgb] {
            DemoCanvas canvas(40, 56);
            canvas.fill(Either(Ellipse(14, 44, 13, 10), Box(24, 4, 28, 44)), RgbaOf(rgb));
            return canvas;
          }};
}

}  // namespace

DemoBoard DemoFlute() {
  DemoBoardKit kit("data/levels/ep_2/flute_mini_game/flute_mini_game.xml", "flute_mini_game", L"Flute",
                   kImages, 0xC8A060);
  kit.Background(0x2A3A4A);
  kit.Object("flute", 300, 440, 680, 80, 1, false, DemoShape::Plate, 0);
  // The flute's own zone; the board takes no clicks but through its holes.
  kit.Zone("flute", 300, 440, 680, 80);
  kit.Child("  <notes>\n"
            "    <melody time_between_notes=\"0.8\"><note name=\"blue\"/><note name=\"green\"/></melody>\n"
            "    <melody anim_speed=\"1.5\" time_between_notes=\"0.6\">"
            "<note name=\"red\"/><note name=\"yellow\"/><note name=\"blue\"/></melody>\n"
            "  </notes>\n");
  // The note rises from the flute's middle and is gone in 0.75 s.
  kit.File("data/animations/ep_2/flute_mini_game/note_0.anm",
           AnimationFile(4, {"0.6 0.2", "0.61 0.05", "0.62 -0.1", "0.63 -0.25"}));
  kit.NextLevel("data/levels/ep_2/cyclops_cave/cyclops_cave.xml");
  kit.Text(1200, L"Listen to the flute, then press its holes in the same order.");
  const float pitches[] = {392, 440, 494, 523};
  for (int sound = 1; sound <= 4; ++sound)
    kit.Tone("sounds/ep_2/flute_mini_game/flute_mini_game_" + std::to_string(sound) + ".wav", pitches[sound - 1],
             0.4f, 6);
  kit.Tone("sounds/ep_2/flute_mini_game/flute_mini_game_5.wav", 180, 0.4f, 6);
  DemoBoard board = kit.Finish();
  board.pictures.push_back(Disc(kImages + "flute_btn.png", kHole, 0x3A2A18));
  board.pictures.push_back(Disc(kImages + "flute_btn_over.png", kHole, 0x6A5A38));
  board.pictures.push_back(Disc(kImages + "flute_btn_down.png", kHole, 0x1A1008));
  for (const Colour& colour : kColours) {
    board.pictures.push_back(Disc(kImages + colour.name + "_btn_colored.png", kHole, colour.rgb));
    board.pictures.push_back(Note(kImages + "note_" + colour.name + ".png", colour.rgb));
  }
  return board;
}

}  // namespace tools
