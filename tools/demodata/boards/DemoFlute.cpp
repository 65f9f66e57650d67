// The flute: a flute across the screen under its four holes, and two melodies, of two and
// three notes. Each note rises over its own hole in the hole's colour, so that the melody
// can be followed by eye: the game starts every note picture at the screen's left edge and
// moves it by one animation, so a note picture spans the screen with its note where its
// hole is.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_2/flute_mini_game/";
constexpr int kHole = 56;

struct Colour {
  const char* name;
  uint32_t rgb;
  int holeX;  // the centre of its hole, where the game places the hole's button
};

const Colour kColours[] = {
    {"blue", 0x2A5ACF, 409}, {"red", 0xCF2A2A, 560}, {"yellow", 0xE8D02A, 720}, {"green", 0x2AAF4A, 870}};
constexpr int kFluteLeft = 300, kFluteTop = 440, kFluteWidth = 680, kFluteHeight = 80;
constexpr int kNoteWidth = 1024, kNoteHeight = 56;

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

// A note head on its stem with a flag, dark-rimmed, over the hole of its colour.
DemoPicture Note(const std::string& path, const Colour& colour) {
  return {path, [colour] {
            DemoCanvas canvas(kNoteWidth, kNoteHeight);
            const float x = float(colour.holeX) - 6;
            const Shape note = Either(Either(Ellipse(x, 44, 13, 10), Box(x + 10, 4, x + 14, 44)),
                                      Polygon({{x + 14, 4}, {x + 28, 16}, {x + 24, 22}, {x + 14, 14}}));
            canvas.fill(Grown(note, 2), RgbaOf(0x140C04));
            canvas.fill(note, RgbaOf(colour.rgb));
            return canvas;
          }};
}

// A wooden flute with its mouthpiece at the left and bands of gold; the game sets its
// holes over it.
DemoCanvas Flute() {
  const float w = kFluteWidth, h = kFluteHeight;
  DemoCanvas canvas(kFluteWidth, kFluteHeight);
  canvas.fill(RoundedRect(0, 14, w, h - 14, 26), VerticalGradient(14, h - 14, RgbaOf(0xC89A5A), RgbaOf(0x6A4420)));
  canvas.fill(Box(8, 30, 70, 50), RgbaOf(0x3A2410));
  for (float band : {90.0f, 250.0f, 655.0f})
    canvas.fill(Box(band, 14, band + 8, h - 14), VerticalGradient(14, h - 14, RgbaOf(0xF2D27A), RgbaOf(0x8A6A25)));
  return canvas;
}

}  // namespace

DemoBoard DemoFlute() {
  DemoBoardKit kit("data/levels/ep_2/flute_mini_game/flute_mini_game.xml", "flute_mini_game", L"Flute",
                   kImages, 0xC8A060);
  kit.Background(0x2A3A4A);
  kit.Place(kit.DrawnPicture("flute", Flute), kFluteLeft, kFluteTop, 1, false);
  // The flute's own zone; the board takes no clicks but through its holes.
  kit.Zone("flute", kFluteLeft, kFluteTop, kFluteWidth, kFluteHeight);
  kit.Child("  <notes>\n"
            "    <melody time_between_notes=\"0.8\"><note name=\"blue\"/><note name=\"green\"/></melody>\n"
            "    <melody anim_speed=\"1.5\" time_between_notes=\"0.6\">"
            "<note name=\"red\"/><note name=\"yellow\"/><note name=\"blue\"/></melody>\n"
            "  </notes>\n");
  // The note rises from just above its hole and is gone in 0.75 s.
  kit.File("data/animations/ep_2/flute_mini_game/note_0.anm",
           AnimationFile(4, {"0 0.2", "0 0.05", "0 -0.1", "0 -0.25"}));
  kit.NextLevel("data/levels/ep_2/cyclops_cave/cyclops_cave.xml");
  kit.Text(1200, L"Listen to the flute and watch its notes rise over their holes, then press the holes in the "
                 L"same order.");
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
    board.pictures.push_back(Note(kImages + "note_" + colour.name + ".png", colour));
  }
  return board;
}

}  // namespace tools
