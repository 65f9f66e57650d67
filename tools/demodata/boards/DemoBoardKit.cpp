/*
 * Helps each puzzle board assemble its DemoBoard. Pictures, placed scene objects, side files,
 * tones, zones and level attributes build up in the kit through its calls. Finish then turns them
 * into the level XML, the scene XML, an optional zones file and a sandbox copy of the level for
 * the board hall. Finish has to come last, because it reads zones_, attributes_ and children_ as
 * they stand and adds the zones attribute itself. The file also provides the seven-segment
 * numerals and the shape offset used by the pictures, plus the HUD frame pictures and texts that
 * every board shares.
 */
#include "tools/demodata/boards/DemoBoardKit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tools {

namespace {

const std::string kHud = "images/interface/hud/";

// Seven-segment digits: bit 0 the top bar, then clockwise round the digit (top right,
// bottom right, bottom, bottom left, top left), bit 6 the middle bar.
const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit is the union of its lit bars, each an eighth of the height thick and at least 1 px.
// digit must be 0 to 9 because it indexes kSegments; 1 (0x06) lights bits 1 and 2, the two right
// bars.
Shape Digit(int digit, float left, float top, float width, float height) {
  const float t = std::max(1.0f, height / 8);
  const float right = left + width, bottom = top + height, middle = top + height / 2;
  const Shape bars[7] = {
      Box(left, top, right, top + t),
      Box(right - t, top, right, middle),
      Box(right - t, middle, right, bottom),
      Box(left, bottom - t, right, bottom),
      Box(left, middle, left + t, bottom),
      Box(left, top, left + t, middle),
      Box(left, middle - t / 2, right, middle + t / 2),
  };
  // A zero-width box is the empty starting union.
  Shape digitShape = Box(left, top, left, top);
  for (int bar = 0; bar < 7; ++bar)
    if (kSegments[digit] >> bar & 1) digitShape = Either(digitShape, bars[bar]);
  return digitShape;
}

}  // namespace

Shape Numeral(int number, int width, int height) {
  // Negative numbers are drawn as 0.
  const std::string digits = std::to_string(std::max(0, number));
  // For a 110×110 stone, "12" gets 40 px digits (capped from 55), 22 wide with an 8 px gap. That
  // makes a total of 52, left 29 and top 35, with the bar from y 83 to 88.
  const float digitHeight = std::min(height * 0.5f, 40.0f);
  const float digitWidth = digitHeight * 0.55f, gap = digitHeight * 0.2f;
  const float total = digits.size() * digitWidth + (digits.size() - 1) * gap;
  float left = (width - total) / 2;
  const float top = (height - digitHeight) / 2;
  Shape numeral = Box(left, top, left, top);
  for (char c : digits) {
    numeral = Either(numeral, Digit(c - '0', left, top, digitWidth, digitHeight));
    left += digitWidth + gap;
  }
  // A bar under the number shows which way is up: a piece turned half round does not
  // read as upright, nor a 6 as a 9.
  const float under = top + digitHeight + gap, first = (width - total) / 2;
  return Either(numeral, Box(first, under, first + total, under + std::max(1.0f, digitHeight / 8)));
}

// Moves the shape by (x, y): the point test subtracts the offset, and the bounds add it.
Shape At(const Shape& shape, float x, float y) {
  return {[=](float px, float py) { return shape.inside(px - x, py - y); }, shape.left + x, shape.top + y,
          shape.right + x, shape.bottom + y};
}

namespace {

DemoCanvas NumberedShape(int width, int height, DemoShape shape, uint32_t colour, int number) {
  DemoCanvas canvas(width, height);
  const float w = float(width), h = float(height);
  // The disc is an ellipse inset by 1 px. The rectangle's corner radius is a sixth of its smaller
  // side, at least 2 px.
  const Shape outline = shape == DemoShape::Disc ? Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1)
                                                : RoundedRect(0, 0, w, h, std::max(2.0f, std::min(w, h) / 6));
  canvas.fill(outline, RgbaOf(colour));
  // Nought is no number: scenery, signs and frames carry none.
  if (number > 0)
    canvas.fill(Both(outline, Numeral(number, width, height)), Mix(RgbaOf(colour), RgbaOf(0x000000), 0.7f));
  return canvas;
}

DemoCanvas Plain(int width, int height, uint32_t colour) {
  DemoCanvas canvas(width, height);
  canvas.fill(Box(0, 0, float(width), float(height)), RgbaOf(colour));
  return canvas;
}

// A HUD button: a gold-rimmed plaque in the look's light.
DemoCanvas HudButton(int width, int height, uint32_t colour, Look look) {
  DemoCanvas canvas(width, height);
  // The face colour depends on the look; the rim uses the face taken 40% of the way to black.
  const Rgba face = Lit(RgbaOf(colour), look);
  Plaque(canvas, 1, 1, float(width) - 1, float(height) - 1, 10, face, Mix(face, RgbaOf(0), 0.4f), 2);
  return canvas;
}

}  // namespace

DemoBoardKit::DemoBoardKit(const std::string& levelPath, const std::string& levelType,
                           const wchar_t* label, const std::string& imageFolder, uint32_t colour)
    : levelType_(levelType), imageFolder_(imageFolder), colour_(colour) {
  // A new board returns to the boards hub until its next level is changed.
  board_.label = label;
  board_.level.path = levelPath;
  board_.level.needsNextLevel = true;
  board_.level.nextLevel = kDemoBoardsHub;
}

std::string DemoBoardKit::PicturePath(const std::string& name, const char* extension) const {
  // imageFolder_ must end with a slash, and extension includes the dot.
  return imageFolder_ + name + extension;
}

void DemoBoardKit::Background(uint32_t colour) {
  Background([colour] { return Plain(1024, 768, colour); });
}

void DemoBoardKit::Background(std::function<DemoCanvas()> draw) {
  const std::string path = PicturePath("background", ".jpg");
  board_.pictures.push_back({path, std::move(draw)});
  // The background is always "background.jpg", placed at 0,0 on layer -255 and not clickable.
  board_.level.objects.push_back({path, 0, 0, -255, false});
}

// Registers a picture without placing it; the caller places it with Place.
std::string DemoBoardKit::DrawnPicture(const std::string& name, std::function<DemoCanvas()> draw) {
  const std::string path = PicturePath(name, ".png");
  board_.pictures.push_back({path, std::move(draw)});
  return path;
}

std::string DemoBoardKit::Picture(const std::string& name, int width, int height, DemoShape shape,
                                  int number) {
  return Picture(name, width, height, shape, number, colour_);
}

std::string DemoBoardKit::Picture(const std::string& name, int width, int height, DemoShape shape,
                                  int number, uint32_t colour) {
  const std::string path = PicturePath(name, ".png");
  // All arguments are captured by value, so the picture is drawn later, when it is asked for.
  board_.pictures.push_back(
      {path, [=] { return NumberedShape(width, height, shape, colour, number); }});
  return path;
}

std::string DemoBoardKit::Frame(const std::string& name, int width, int height) {
  return DrawnPicture(name, [=, colour = colour_] {
    DemoCanvas canvas(width, height);
    const float w = float(width), h = float(height), rim = 5, corner = std::max(6.0f, std::min(w, h) / 6);
    // A 5 px rim: the outer rounded box minus an inner one whose corner radius is 5 smaller. A
    // 200×100 frame has corners of 16.7 outside and 11.7 inside.
    canvas.fill(Without(RoundedRect(0, 0, w, h, corner), RoundedRect(rim, rim, w - rim, h - rim, corner - rim)),
                RgbaOf(colour));
    return canvas;
  });
}

std::string DemoBoardKit::Object(const std::string& name, int x, int y, int width, int height,
                                 int layer, bool clickable, DemoShape shape, int number) {
  // Drawn in the kit's colour, then placed in the scene.
  const std::string path = Picture(name, width, height, shape, number);
  Place(path, x, y, layer, clickable);
  return path;
}

void DemoBoardKit::Place(const std::string& picturePath, int x, int y, int layer, bool clickable) {
  board_.level.objects.push_back({picturePath, x, y, layer, clickable});
}

void DemoBoardKit::Zone(const std::string& name, int x, int y, int width, int height,
                        const std::string& attributes) {
  // The rect is written as left top right bottom, so x 10, y 20, width 30, height 40 gives "10 20
  // 40 60".
  zones_ += "  <rect_zone name=\"" + name + "\" rect=\"" + std::to_string(x) + " " + std::to_string(y) +
            " " + std::to_string(x + width) + " " + std::to_string(y + height) + "\"" +
            (attributes.empty() ? "" : " " + attributes) + "/>\n";
  NamesZone(name);
}

void DemoBoardKit::Attribute(const std::string& key, const std::string& value) {
  // Attributes go onto the level's root element in the order they were added.
  attributes_ += " " + key + "=\"" + value + "\"";
}

void DemoBoardKit::File(const std::string& path, const std::string& contents) {
  board_.files.emplace_back(path, contents);
}

void DemoBoardKit::Tone(const std::string& path, float frequency, float seconds, float decay) {
  board_.tones.push_back({path, frequency, seconds, decay});
}

DemoBoard DemoBoardKit::Finish() {
  const std::string& level = board_.level.path;
  // The stem drops the extension, so "…/aids_altar_minigame.xml" gives the scene file
  // "…/aids_altar_minigame_background.xml".
  const std::string stem = level.substr(0, level.rfind('.'));
  const std::string scene = stem + "_background.xml";
  // The zones file and its attribute are added only when at least one zone was declared.
  if (!zones_.empty()) {
    Attribute("transfert_zones", stem + "_zones.xml");
    board_.files.emplace_back(stem + "_zones.xml", "<zones>\n" + zones_ + "</zones>\n");
  }
  const auto levelXml = [&](const std::string& nextLevel, const std::string& more) {
    const std::string root = "<level level_type=\"" + levelType_ + "\" background=\"" + scene +
                             "\" next_level=\"" + nextLevel + "\"" + attributes_ + more;
    // The root closes itself when there are no child elements.
    return root + (children_.empty() ? "/>\n" : ">\n" + children_ + "</level>\n");
  };
  board_.files.emplace_back(level, levelXml(board_.level.nextLevel, ""));
  board_.files.emplace_back(scene, SceneObjectsXml(board_.level.objects));
  // The hall's copy shares the story level's scene and side files.
  board_.hallLevel = board_.level;
  // The altar's hall copy becomes kDemoBoardsHallFolder + "aids_altar_minigame.xml".
  board_.hallLevel.path = kDemoBoardsHallFolder + FolderName(level) + ".xml";
  board_.hallLevel.nextLevel = kDemoBoardsHub;
  board_.files.emplace_back(board_.hallLevel.path, levelXml(kDemoBoardsHub, " sandbox=\"1\""));
  return board_;
}

// Returns the name of the folder holding the file:
// "data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml" gives "aids_altar_minigame".
std::string FolderName(const std::string& levelPath) {
  const size_t slash = levelPath.rfind('/');
  const size_t before = levelPath.rfind('/', slash - 1);
  return levelPath.substr(before + 1, slash - before - 1);
}

std::vector<DemoPicture> DemoBoardFramePictures() {
  std::vector<DemoPicture> pictures;
  const struct {
    const char* name;
    int width, height;
    uint32_t colour;
    Look look;
  } buttons[] = {
      {"button_to_menu_minigame", 120, 44, 0x8A4A2A, Look::Normal},
      {"button_to_menu_minigame_over", 120, 44, 0x8A4A2A, Look::Over},
      {"button_how_play", 150, 44, 0x2A6A8A, Look::Normal},
      {"button_how_play_over", 150, 44, 0x2A6A8A, Look::Over},
      {"button_skip", 131, 36, 0x3A7A3A, Look::Normal},
      {"button_skip_over", 131, 36, 0x3A7A3A, Look::Over},
      {"button_skip_down", 131, 36, 0x3A7A3A, Look::Down},
      {"button_skip_back", 131, 36, 0x2A2218, Look::Normal},
  };
  for (const auto& b : buttons)
    pictures.push_back({kHud + b.name + ".png", [b] { return HudButton(b.width, b.height, b.colour, b.look); }});
  // The bar's slices: 8 pixels from the back's edge, 20 tall, filled with a middle of 1.
  pictures.push_back({kHud + "button_skip_left.png", [] { return Plain(3, 20, 0xD9B45A); }});
  pictures.push_back({kHud + "button_skip_center.png", [] { return Plain(1, 20, 0xF2D27A); }});
  pictures.push_back({kHud + "button_skip_right.png", [] { return Plain(3, 20, 0xD9B45A); }});
  return pictures;
}

std::vector<std::pair<int, const wchar_t*>> DemoBoardFrameTexts() {
  // These ids fill gaps that DemoGameTexts' fixed table leaves for them.
  return {{31, L"How to play"}, {32, L"Skip"}, {35, L"Start again"}};
}

}  // namespace tools
