#include "tools/demodata/scenes/DemoHiddenObjectScene.h"

#include "tools/demodata/painting/DemoCaption.h"
#include "tools/demodata/scenes/DemoCloseUp.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <functional>

namespace tools {

namespace {

const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kBronze = RgbaOf(0xA8743A);
const Rgba kWood = RgbaOf(0x6A4424);
const Rgba kDarkWood = RgbaOf(0x3E2614);

const std::string kFolder = "images/levels/ep_1/demo_ho/";
const std::string kHud = "images/interface/hud/";
const std::string kLevel = "data/levels/ep_1/demo_ho/";
const std::string& kWalkLevel = kDemoWalkLevel;

// The candle is carried to the empty holder on the wall. The story's row for that zone
// lights it there and counts the lit candle as found.
const std::string kCarried = "candlestics";
const std::string kLitCandle = "candlestics_completed";
const std::string kHolder = "candle_holder";
const std::string kHolderZone = "to_use_candle_on_fire_ep1";
constexpr int kHolderLeft = 320, kHolderTop = 70, kHolderRight = 400, kHolderBottom = 190;

// The crate's close-up holds the dagger. Taking it, the last thing there, closes the
// crate and the courtyard door for good: the search is then as good as done, and a done
// search sends whoever enters it straight back out.
const std::string kCrateZone = "to_crate";
const std::string kCrateLevel = "data/levels/ep_1/demo_ho/crate_close_up/crate_close_up.xml";
const std::string kCrateFolder = "data/levels/ep_1/demo_ho/crate_close_up/";
const std::string kCrateImages = "images/levels/ep_1/demo_ho/crate_close_up/";
const std::string kDagger = "dagger";

// The list: a line's text, the objects to find for it and what covers them, the two
// things it is made from, or the zone of the container it lies in.
struct ListLine {
  int text;
  std::vector<std::string> parts;
  std::string cover;
  std::string made = "";
  std::string container = "";
};
const wchar_t* StoreroomText(int id) {
  for (const auto& [known, text] : DemoHiddenObjectSceneTexts())
    if (known == id) return text;
  return L"";
}

// The names the things carry: on the rug itself, on the wall under the candle's holder, on
// the crates, and on tags hanging below the small things.
const DemoRect kRugCaption = {24, 28, 196, 62};
const DemoRect kHolderCaption = {306, 194, 414, 226};
const DemoRect kCrateCaption = {50, 488, 190, 540};
const wchar_t* const kCoinName = L"Coin";
const wchar_t* const kCandleName = L"Candle";
const wchar_t* const kRugName = L"Rug";
const wchar_t* const kHolderName = L"Candle holder";

const ListLine kLines[] = {
    {4700, {"oil_lamp"}, ""},
    {4701, {"coin_1", "coin_2", "coin_3"}, ""},
    {4702, {"ring"}, "rug"},
    {4703, {kLitCandle}, "", kCarried + " " + kHolder},
    {4704, {kDagger}, "", "", kCrateZone},
};

// A storeroom: planked wall, a shelf with jars, a table, crates
// and a floor of boards.
DemoCanvas Storeroom() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 470), VerticalGradient(0, 470, RgbaOf(0x8A6644), RgbaOf(0x5E4230)));
  for (int plank = 1; plank < 12; ++plank)
    canvas.fill(Box(plank * 88.0f - 1, 0, plank * 88.0f + 1, 470), RgbaOf(0x4A3222));
  canvas.fill(Box(0, 470, 1024, 768), VerticalGradient(470, 768, RgbaOf(0x7A5A3A), RgbaOf(0x3A2818)));
  for (int board = 0; board < 6; ++board)
    canvas.fill(Box(0, 500.0f + board * 48, 1024, 502.0f + board * 48), RgbaOf(0x2E2014));
  // The shelf and its jars.
  canvas.fill(Box(60, 330, 600, 346), VerticalGradient(330, 346, kWood, kDarkWood));
  canvas.fill(RoundedRect(250, 262, 300, 330, 12), RgbaOf(0x4F6E5A));
  canvas.fill(RoundedRect(330, 280, 372, 330, 10), RgbaOf(0x8A4A3A));
  canvas.fill(Box(520, 290, 590, 330), RgbaOf(0x5A4630));
  // The table where the candle stands, and crates.
  canvas.fill(Box(820, 380, 1000, 395), VerticalGradient(380, 395, kWood, kDarkWood));
  canvas.fill(Box(832, 395, 846, 560), kDarkWood);
  canvas.fill(Box(974, 395, 988, 560), kDarkWood);
  canvas.fill(Box(40, 430, 200, 600), VerticalGradient(430, 600, RgbaOf(0x7A5430), RgbaOf(0x4A3018)));
  canvas.fill(Box(70, 380, 180, 430), VerticalGradient(380, 430, RgbaOf(0x8A6440), RgbaOf(0x5A3C20)));
  WriteCaption(canvas, kHolderName, kHolderCaption);
  WriteCaption(canvas, StoreroomText(4706), kCrateCaption);
  return canvas;
}

DemoCanvas OilLamp() {
  DemoCanvas canvas(90, 72);
  canvas.fill(Ellipse(42, 48, 34, 18), VerticalGradient(30, 66, RgbaOf(0xC99A52), kBronze));
  canvas.fill(Polygon({{70, 40}, {88, 30}, {86, 38}, {72, 52}}), kBronze);
  canvas.fill(Ring(12, 44, 9, 4), kBronze);
  canvas.fill(Ellipse(42, 32, 10, 5), RgbaOf(0x6A4A24));
  canvas.fill(Box(30, 64, 54, 72), kDarkGold);
  return canvas;
}

// A coin, its stamp turned by the angle so that the three differ.
DemoCanvas Coin(float degrees) {
  DemoCanvas canvas(34, 34);
  canvas.fill(Circle(17, 17, 16), VerticalGradient(1, 33, RgbaOf(0xF2D27A), kDarkGold));
  canvas.fill(Ring(17, 17, 12, 1.5f), kDarkGold);
  canvas.fill(Turned(Box(15, 8, 19, 26), degrees, {17, 17}), kDarkGold);
  return canvas;
}

Shape RugShape(float right) { return RoundedRect(0, 6, right, 84, 6); }

DemoCanvas Rug() {
  DemoCanvas canvas(220, 90);
  canvas.fill(RugShape(220), RgbaOf(0x8E2A24));
  canvas.fill(Without(RoundedRect(10, 14, 210, 76, 4), RoundedRect(16, 20, 204, 70, 3)), kGold);
  for (int stripe = 0; stripe < 5; ++stripe)
    canvas.fill(Box(60.0f + stripe * 24, 30, 70.0f + stripe * 24, 60), RgbaOf(0x2A4A6A));
  WriteCaption(canvas, kRugName, kRugCaption);
  return canvas;
}

// The rug folded onto its left half: the right half lies bare, and with it what was under.
DemoCanvas RugOpened() {
  DemoCanvas canvas(220, 90);
  canvas.fill(RugShape(112), RgbaOf(0x5E1A16));
  canvas.fill(Box(104, 6, 112, 84), RgbaOf(0x3E100C));
  canvas.fill(Without(RoundedRect(8, 14, 104, 76, 4), RoundedRect(14, 20, 98, 70, 3)), kDarkGold);
  return canvas;
}

DemoCanvas GoldRing() {
  DemoCanvas canvas(40, 40);
  canvas.fill(Ring(20, 23, 12, 4), VerticalGradient(8, 36, RgbaOf(0xF2D27A), kDarkGold));
  canvas.fill(Circle(20, 9, 6), RgbaOf(0x3A8AD0));
  canvas.fill(Circle(18, 7, 2), RgbaOf(0xD0E8FF));
  return canvas;
}

DemoCanvas Candle(bool lit) {
  DemoCanvas canvas(26, 80);
  canvas.fill(RoundedRect(5, 12, 21, 80, 3), VerticalGradient(12, 80, RgbaOf(0xF4EBD0), RgbaOf(0xC8B890)));
  canvas.fill(Segment({13, 8}, {13, 14}, 2), RgbaOf(0x2A2420));
  if (lit) {
    canvas.fill(Ellipse(13, 6, 7, 6), RgbaOf(0xF2A03A, 0.6f));
    canvas.fill(Ellipse(13, 6, 3.5f, 5), RgbaOf(0xFFF2B0));
  }
  return canvas;
}

// The wall holder: a bracket and an empty cup, the candle's place.
DemoCanvas CandleHolder() {
  DemoCanvas canvas(kHolderRight - kHolderLeft, kHolderBottom - kHolderTop);
  canvas.fill(Box(35, 40, 45, 110), kBronze);
  canvas.fill(Box(15, 100, 65, 108), kBronze);
  canvas.fill(Ellipse(40, 35, 22, 9), RgbaOf(0xC08A4A));
  return canvas;
}

// Straw in the crate, seen from above, inside the close-up's frame.
DemoCanvas Straw() {
  const float width = kCloseUpWidth - 20, height = kCloseUpHeight - 20;
  DemoCanvas canvas{int(width), int(height)};
  canvas.fill(Box(0, 0, width, height), VerticalGradient(0, height, RgbaOf(0x7A5430), RgbaOf(0x4A3018)));
  for (int i = 0; i < 40; ++i) {
    const float x = float((i * 97) % int(width)), y = float((i * 53) % int(height));
    canvas.fill(Segment({x, y}, {x + 40, y + float((i % 5) * 6 - 12)}, 2), RgbaOf(0xD8B860));
  }
  return canvas;
}

DemoCanvas Dagger() {
  DemoCanvas canvas(150, 40);
  canvas.fill(Polygon({{48, 14}, {146, 20}, {48, 26}}), VerticalGradient(14, 26, RgbaOf(0xE0E4EA), RgbaOf(0x8A9098)));
  canvas.fill(Box(40, 4, 48, 36), kDarkGold);
  canvas.fill(RoundedRect(4, 14, 42, 26, 5), RgbaOf(0x5A3A20));
  return canvas;
}

// The list's panel, under the lines of the list and the HUD's own back.
DemoCanvas ListPanel() {
  DemoCanvas canvas(1024, 130);
  canvas.fill(Box(0, 4, 1024, 130), VerticalGradient(4, 130, RgbaOf(0x2A1E12, 0.92f), RgbaOf(0x120C06)));
  canvas.fill(Box(0, 2, 1024, 5), kGold);
  return canvas;
}

// The strike-through of a found line, drawn from 8 above the line's top: the list's font
// stands its letters' middle about 3 pixels below that.
DemoCanvas LinePiece(float left, float right, int width) {
  DemoCanvas canvas(width, 8);
  canvas.fill(Segment({left, 3.5f}, {right, 3.5f}, 3), RgbaOf(0xE0C070));
  return canvas;
}

// The help dialog's frame: its text starts at (45, 53), OK 38 up from the bottom.
// Untitled: the game writes the help from 35 down, where a title would stand, and the
// help is a message that says what it is.
DemoCanvas HelpFrame() { return Frame(440, 240, L""); }

// A small thing to find, which carries its name on a tag: its picture, its size and place
// without the tag, and its name.
struct TaggedThing {
  std::string image;
  int width, height, left, top;
  std::function<DemoCanvas()> draw;
  std::wstring name;

  NameTag Tag() const { return NameTagFor(width, height); }
  DemoSceneObject Placed(int layer) const { return {image, left - Tag().thingLeft, top - Tag().thingTop, layer, true}; }
  DemoPicture Picture() const {
    return {image, [draw = draw, name = name] { return WithNameTag(draw(), name); }};
  }
  DemoCaption Caption() const { return {SceneObjectName(Placed(0)), image, name, Tag().tag}; }
};

// The ring lies under the rug, its tag with it.
const std::vector<TaggedThing>& StoreroomThings() {
  static const std::vector<TaggedThing> things = {
      {kFolder + "oil_lamp.png", 90, 72, 120, 258, OilLamp, StoreroomText(4700)},
      {kFolder + "coin_1.png", 34, 34, 470, 296, [] { return Coin(0); }, kCoinName},
      {kFolder + "coin_2.png", 34, 34, 850, 545, [] { return Coin(60); }, kCoinName},
      {kFolder + "coin_3.png", 34, 34, 300, 545, [] { return Coin(120); }, kCoinName},
      {kFolder + "ring.png", 40, 40, 700, 528, GoldRing, StoreroomText(4702)},
      {kFolder + kCarried + ".png", 26, 80, 895, 300, [] { return Candle(false); }, kCandleName},
      // Shown where the candle is put, at once counted as found.
      {kFolder + kLitCandle + ".png", 26, 80, 347, 40, [] { return Candle(true); }, StoreroomText(4703)},
  };
  return things;
}

const TaggedThing& DaggerThing() {
  static const TaggedThing dagger{kCrateImages + kDagger + ".png", 150, 40, 190, 230, Dagger, StoreroomText(4704)};
  return dagger;
}

const std::vector<DemoSceneObject>& Objects() {
  static const std::vector<DemoSceneObject> objects = [] {
    std::vector<DemoSceneObject> list = {
        {kFolder + "storeroom.jpg", 0, 0, -255, false},
        {kFolder + "rug.png", 560, 520, 3, true},
        {kFolder + kHolder + ".png", kHolderLeft, kHolderTop, 1, false},
    };
    for (const TaggedThing& thing : StoreroomThings()) list.push_back(thing.Placed(2));
    return list;
  }();
  return objects;
}

const std::vector<DemoSceneObject>& CrateObjects() {
  static const std::vector<DemoSceneObject> objects = {
      {kCrateImages + "straw.jpg", 10, 10, -255, false},
      DaggerThing().Placed(2),
  };
  return objects;
}

std::string ListXml() {
  std::string xml = "<ho_objects>\n";
  for (const ListLine& line : kLines) {
    std::string parts;
    for (const std::string& part : line.parts) parts += (parts.empty() ? "" : " ") + part;
    const char* element = line.container.empty() ? "object" : "object_in_container";
    xml += "  <" + std::string(element) + " draw_name=\"" + std::to_string(line.text) + "\" need_parts=\"" + parts + "\"";
    if (!line.cover.empty()) xml += " over_object_name=\"" + line.cover + "\"";
    if (!line.made.empty()) xml += " use_objects=\"" + line.made + "\"";
    if (!line.container.empty()) xml += " zone_name=\"" + line.container + "\"";
    xml += "/>\n";
  }
  return xml + "</ho_objects>\n";
}

}  // namespace

std::vector<DemoPicture> DemoHiddenObjectScenePictures() {
  std::vector<DemoPicture> pictures = {
      {kFolder + "storeroom.jpg", Storeroom},
      {kFolder + "rug.png", Rug},
      {kFolder + "rug_opened.png", RugOpened},
      {kFolder + kHolder + ".png", CandleHolder},
      {kCrateImages + "straw.jpg", Straw},
      {kHud + "hud_back_hiddenobjscenes_panel.png", ListPanel},
      {kHud + "line_left.png", [] { return LinePiece(4, 10, 10); }},
      {kHud + "line_middle.png", [] { return LinePiece(-2, 6, 4); }},
      {kHud + "line_right.png", [] { return LinePiece(0, 6, 10); }},
      {"images/interface/dialogs/help/help.png", HelpFrame},
  };
  for (const TaggedThing& thing : StoreroomThings()) pictures.push_back(thing.Picture());
  pictures.push_back(DaggerThing().Picture());
  return pictures;
}

std::vector<std::pair<std::string, std::string>> DemoHiddenObjectSceneFiles() {
  return {
      {kLevel + "demo_ho.xml",
       "<level level_type=\"ho\" background=\"" + kLevel + "demo_ho_background.xml\"\n"
       "       transfert_zones=\"" + kLevel + "demo_ho_zones.xml\"\n"
       "       ho_objects=\"" + kLevel + "demo_ho_items.xml\"\n"
       "       next_level=\"" + kWalkLevel + "\" add_found_item=\"0\" objects_to_disable=\"" + kLitCandle + "\">\n"
       "  <RandomMusic track_1=\"sounds/levels/demo_walk/theme.ogg\" min_wait_time=\"4\" max_wait_time=\"9\"/>\n"
       "</level>\n"},
      {kLevel + "demo_ho_background.xml", SceneObjectsXml(Objects())},
      {kLevel + "demo_ho_items.xml", ListXml()},
      {kLevel + "demo_ho_zones.xml",
       "<zones>\n"
       "  <rect_zone name=\"" + kHolderZone + "\" rect=\"" + std::to_string(kHolderLeft) + " " +
           std::to_string(kHolderTop) + " " + std::to_string(kHolderRight) + " " +
           std::to_string(kHolderBottom) + "\" cursor_type=\"use\"\n"
       "             item_name_to_use=\"" + kCarried + "\" help_text=\"4705\"\n"
       "             use_sound=\"sounds/levels/demo_ho/candle_placed.wav\"/>\n"
       "  <rect_zone name=\"" + kCrateZone + "\" rect=\"40 380 200 600\" cursor_type=\"magnifier\"\n"
       "             on_mouse_text=\"4706\" transfert_to=\"" + kCrateLevel + "\"/>\n"
       "</zones>\n"},
      {kCrateLevel,
       "<level level_type=\"increase_dialog\" background=\"" + kCrateFolder + "crate_close_up_background.xml\"\n"
       "       on_ground_items=\"" + kCrateFolder + "crate_close_up_items.xml\">\n"
       "  <zones_to_disable>\n"
       "    <zone level_xml=\"" + kWalkLevel + "\" name=\"to_demo_ho\"/>\n"
       "    <zone level_xml=\"" + kWalkLevel + "\" name=\"use_key_on_door\"/>\n"
       "    <zone level_xml=\"" + kLevel + "demo_ho.xml\" name=\"" + kCrateZone + "\"/>\n"
       "  </zones_to_disable>\n"
       "</level>\n"},
      {kCrateFolder + "crate_close_up_background.xml", SceneObjectsXml(CrateObjects())},
      {kCrateFolder + "crate_close_up_items.xml", "<items>\n  <item name=\"" + kDagger + "\"/>\n</items>\n"},
  };
}

std::vector<std::pair<int, const wchar_t*>> DemoHiddenObjectSceneTexts() {
  return {
      {33, L"OK"},
      {4509,
       L"Find the things listed at the bottom of the screen and click them. Some lie under "
       L"other things: open those first. The hint button shows where to look."},
      {4700, L"Oil lamp"},
      {4701, L"Coins"},
      {4702, L"Ring"},
      {4703, L"Lit candle"},
      {4704, L"Dagger"},
      {4705, L"Something would stand in this holder."},
      {4706, L"Crate"},
  };
}

std::vector<DemoTone> DemoHiddenObjectSceneTones() {
  return {{"sounds/levels/demo_ho/candle_placed.wav", 560, 0.3f, 14}};
}

std::vector<DemoLevel> DemoHiddenObjectSceneLevels() {
  DemoLevel storeroom;
  storeroom.path = kLevel + "demo_ho.xml";
  storeroom.objects = Objects();
  for (const ListLine& line : kLines) {
    if (!line.container.empty()) continue;
    storeroom.objectNames.insert(storeroom.objectNames.end(), line.parts.begin(), line.parts.end());
    if (!line.cover.empty()) storeroom.objectNames.push_back(line.cover);
  }
  storeroom.objectNames.insert(storeroom.objectNames.end(), {kCarried, kHolder});
  storeroom.zoneNames = {kHolderZone, kCrateZone};
  for (const ListLine& line : kLines) storeroom.texts.push_back(line.text);
  storeroom.texts.insert(storeroom.texts.end(), {4705, 4706});
  storeroom.needsNextLevel = true;
  storeroom.nextLevel = kWalkLevel;
  storeroom.width = 1024;
  storeroom.height = 768;
  storeroom.opened = {{"rug", kFolder + "rug_opened.png"}};
  const std::string background = kFolder + "storeroom.jpg";
  storeroom.captions = {{"rug", kFolder + "rug.png", kRugName, kRugCaption},
                        {kHolderZone, background, kHolderName, kHolderCaption},
                        {kCrateZone, background, StoreroomText(4706), kCrateCaption}};
  for (const TaggedThing& thing : StoreroomThings()) storeroom.captions.push_back(thing.Caption());

  DemoLevel crate;
  crate.path = kCrateLevel;
  crate.objects = CrateObjects();
  crate.objectNames = {kDagger};
  crate.width = kCloseUpWidth;
  crate.height = kCloseUpHeight;
  crate.captions = {DaggerThing().Caption()};
  return {storeroom, crate};
}

}  // namespace tools
