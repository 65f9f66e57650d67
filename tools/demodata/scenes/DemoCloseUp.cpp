/*
 * Paints the planter close-up's pictures and writes its level, scene, item and zone files as text,
 * all built from one set of path and name constants so every file names the same pictures and
 * objects. Objects() is the single list of placed pictures: SceneObjectsXml turns it into the
 * scene file, and DemoCloseUpLevel records it for checking. The level's captions repeat the boxes
 * that Soil(), Heap(), Seal() and Pebble() paint names into. Text ids go through CloseUpText to
 * DemoCloseUpTexts, so a name painted on a picture and the name the level records come from the
 * same entry.
 */
#include "tools/demodata/scenes/DemoCloseUp.h"

#include "tools/demodata/painting/DemoCaption.h"

namespace tools {

// DemoCloseUpFiles writes the level XML under this path and DemoCloseUpLevel records the same
// path, so the file and the checked level always agree.
const std::string kDemoCloseUpLevel = "data/levels/ep_1/demo_walk/planter_close_up/planter_close_up.xml";

namespace {

const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kClay = RgbaOf(0xB86A42);
const Rgba kSoil = RgbaOf(0x4A3220);

// Picture paths are folder + object name + extension; the picture list, Objects() and the captions
// all join them this way, so renaming an object name moves all of its files together.
const std::string kFolder = "images/levels/ep_1/demo_walk/planter_close_up/";
const std::string kDialog = "images/interface/dialogs/increase/";
const std::string kHud = "images/interface/hud/";
const std::string kLevelFolder = "data/levels/ep_1/demo_walk/planter_close_up/";

// The close-up is the size of its frame; the scene shows through the frame's middle.
constexpr int kWidth = kCloseUpWidth, kHeight = kCloseUpHeight, kRim = 14;

// Each name is a picture file stem and also an XML value; kSeal, for example, gives both
// "clay_seal.png" and the <clay_seal .../> element of the over-items file.
const std::string kSeal = "clay_seal";
const std::string kHeap = "soil_heap";
const std::string kPebble = "pebble_move";
const std::string kRootsZone = "planter_roots";

// Linear search through the text table, which is rebuilt on each call; an id missing from the
// table yields an empty wide string, so a missing entry paints and records no name instead of
// failing.
const wchar_t* CloseUpText(int id) {
  for (const auto& [known, text] : DemoCloseUpTexts())
    if (known == id) return text;
  return L"";
}

// Where the names are written: the cracked rim's on the stone, the heap's on the heap.
const DemoRect kRimCaption = {372, 12, 448, 78};
// In the heap picture's own 170 by 100 coordinates, not the close-up's.
const DemoRect kHeapCaption = {36, 44, 134, 80};
const wchar_t* const kHeapName = L"Heap of soil";
const wchar_t* const kPebbleName = L"Pebble";
// These sizes feed both the canvases and NameTagFor, so the tag offsets used in Objects() match
// the drawn pictures.
constexpr int kSealSize = 60, kPebbleWidth = 48, kPebbleHeight = 36;
const NameTag kSealTag = NameTagFor(kSealSize, kSealSize);
const NameTag kPebbleTag = NameTagFor(kPebbleWidth, kPebbleHeight);

// Earth inside the planter, seen from above, with the cracked stone rim along the top.
DemoCanvas Soil() {
  // The frame's size less 10 px on each side, 520 by 480; Objects() places it at (10, 10), so the
  // frame's 14 px rim covers its outer 4 px.
  const float width = kWidth - 2 * 10, height = kHeight - 2 * 10;
  DemoCanvas canvas{int(width), int(height)};
  canvas.fill(Box(0, 0, width, height), VerticalGradient(0, height, RgbaOf(0x6A4A30), RgbaOf(0x3A2616)));
  // The top 70 px are the stone rim; the three dark strokes below draw its crack, meeting at (420,
  // 40).
  canvas.fill(Box(0, 0, width, 70), VerticalGradient(0, 70, RgbaOf(0xB0A490), RgbaOf(0x847866)));
  canvas.fill(Segment({390, 0}, {420, 40}, 3), RgbaOf(0x3A3024));
  canvas.fill(Segment({420, 40}, {445, 70}, 3), RgbaOf(0x3A3024));
  canvas.fill(Segment({420, 40}, {470, 55}, 2), RgbaOf(0x3A3024));
  // Six dark specks: x steps by 80 from 60 and y = 120 + (i*37) % 200. For i = 3 that gives (300,
  // 231); the modulo keeps every y within 120..319.
  for (int i = 0; i < 6; ++i)
    canvas.fill(Circle(60.0f + i * 80, 120.0f + float((i * 37) % 200), 4), RgbaOf(0x2A1A0E));
  // The rim's name is painted into the soil itself. Shifted by the soil's (10, 10) offset,
  // kRimCaption covers 382..458 by 22..88 in the close-up, inside the roots zone's rect 380 20 460
  // 90.
  WriteCaption(canvas, CloseUpText(4612), kRimCaption);
  return canvas;
}

DemoCanvas Heap() {
  // Placed at (180, 200), this canvas spans 180..350 across and 200..300 down the close-up.
  DemoCanvas canvas(170, 100);
  // The mound's ellipse reaches from 26 to 98 (62 ± 36), the same span as its gradient; the
  // lighter hump is drawn over it.
  canvas.fill(Ellipse(85, 62, 82, 36), VerticalGradient(26, 98, RgbaOf(0x7A5434), kSoil));
  canvas.fill(Ellipse(70, 48, 46, 24), RgbaOf(0x8A6040));
  // The heap's name is a literal, not a text id; DemoCloseUpLevel's captions use the same
  // constant.
  WriteCaption(canvas, kHeapName, kHeapCaption);
  return canvas;
}

Shape SealShape() { return Circle(30, 30, 28); }

DemoCanvas Seal() {
  DemoCanvas canvas(kSealSize, kSealSize);
  // The gradient's 2..58 is the circle's vertical extent, 30 ± 28.
  canvas.fill(SealShape(), VerticalGradient(2, 58, RgbaOf(0xD08A5A), kClay));
  canvas.fill(Ring(30, 30, 18, 3), RgbaOf(0x7A3A1E));
  canvas.fill(Polygon({{30, 18}, {40, 36}, {20, 36}}), RgbaOf(0x7A3A1E));
  // Takes its tag text from id 4611, the same entry the seal's caption and the catalogue's
  // on_mouse_text use.
  return WithNameTag(canvas, CloseUpText(4611));
}

// The seal's motif redrawn on an item-icon canvas and written to items_icons; DemoCloseUpItemDescs
// names that file by its stem, without ".png".
DemoCanvas SealIcon() {
  DemoCanvas canvas(kItemIconSize, kItemIconSize);
  canvas.fill(Circle(50, 50, 30), VerticalGradient(20, 80, RgbaOf(0xD08A5A), kClay));
  canvas.fill(Ring(50, 50, 20, 4), RgbaOf(0x7A3A1E));
  canvas.fill(Polygon({{50, 36}, {62, 56}, {38, 56}}), RgbaOf(0x7A3A1E));
  return canvas;
}

DemoCanvas Pebble() {
  DemoCanvas canvas(kPebbleWidth, kPebbleHeight);
  // The ellipse's vertical extent, 18 ± 15, is 3..33, the same span as the gradient.
  canvas.fill(Ellipse(24, 18, 22, 15), VerticalGradient(3, 33, RgbaOf(0xC8C0B4), RgbaOf(0x7A746A)));
  return WithNameTag(canvas, kPebbleName);
}

// The gold frame over the close-up, clear in the middle.
DemoCanvas CloseUpFrame() {
  // Without(outer, inner) leaves only a 14 px gold band, so a clear middle of 512 by 472 (540 − 28
  // by 500 − 28) shows the scene beneath.
  DemoCanvas canvas(kWidth, kHeight);
  const Shape outer = RoundedRect(0, 0, kWidth, kHeight, 20);
  canvas.fill(Without(outer, RoundedRect(kRim, kRim, kWidth - kRim, kHeight - kRim, 8)),
              VerticalGradient(0, kHeight, kGold, kDarkGold));
  return canvas;
}

DemoCanvas CloseButton(Look look) {
  DemoCanvas canvas(32, 32);
  // The normal, over and down pictures differ only in the shading Lit applies to the same colours.
  Plaque(canvas, 1, 1, 31, 31, 8, Lit(RgbaOf(0x7A2A24), look), Lit(RgbaOf(0x3A100C), look), 2);
  // The cross is two 3 px strokes joined by Either into one shape.
  canvas.fill(Either(Segment({10, 10}, {22, 22}, 3), Segment({22, 10}, {10, 22}, 3)), Lit(kGold, look));
  return canvas;
}

// The skip button of a puzzle close-up; the game writes its caption over it.
DemoCanvas SkipButton(Look look, bool disabled) {
  DemoCanvas canvas(120, 32);
  // A disabled button ignores the look and uses fixed greys; the picture list draws only one
  // disabled picture, with Look::Normal.
  const Rgba top = disabled ? RgbaOf(0x505050) : Lit(RgbaOf(0x2A4A78), look);
  const Rgba bottom = disabled ? RgbaOf(0x282828) : Lit(RgbaOf(0x10223E), look);
  Plaque(canvas, 1, 1, 119, 31, 8, top, bottom, 2);
  return canvas;
}

DemoCanvas SkipBack() {
  DemoCanvas canvas(140, 46);
  // A half-transparent plate 140 by 46, 20 px wider and 14 px taller than the button.
  canvas.fill(RoundedRect(0, 0, 140, 46, 12), RgbaOf(0x000000, 0.5f));
  return canvas;
}

// A help line's banner: it slides down from the top, the text 11 below its top, 28 a line.
DemoCanvas HelpBanner(int height) {
  // Called with heights 52, 80 and 108, which step by 28: one more text line for each larger
  // banner.
  DemoCanvas canvas(1024, height);
  const float bottom = float(height);
  // The gradient spans the full height, but the box stops 3 px short so the gold edge line fills
  // the bottom 3 px.
  canvas.fill(Box(0, 0, 1024, bottom - 3), VerticalGradient(0, bottom, RgbaOf(0x0A1424, 0.92f), RgbaOf(0x14284A, 0.92f)));
  canvas.fill(Box(0, bottom - 3, 1024, bottom), kGold);
  return canvas;
}

// The three pieces of the strip behind a zone's label; the label's letters stand about
// 16 below the strip's top. The game lays the first middle piece over the left piece's
// last column, so that column stays clear: painted twice it would show as a dark seam.
DemoCanvas LabelPiece(float left, float right, int width, float inked) {
  DemoCanvas canvas(width, 34);
  // Inking is the rounded rect clipped to the first `inked` columns. Left (0, 40, 20, 19): rounded
  // left end, column 19 left clear. Middle (−20, 24, 4, 4): the rect overruns both sides, so all 4
  // columns are plain. Right (−20, 20, 20, 20): only the right end is rounded.
  canvas.fill(Both(RoundedRect(left, 1, right, 33, 12), Box(0, 0, inked, 34)), RgbaOf(0x0A1424, 0.8f));
  return canvas;
}

const std::vector<DemoSceneObject>& Objects() {
  // Built once and shared by the scene file and DemoCloseUpLevel. The seal drawing lands at
  // 235..295 by 180..240 and the heap at 180..350 by 200..300, which leaves the seal's top 20 px
  // above the heap.
  static const std::vector<DemoSceneObject> objects = {
      {kFolder + "soil.jpg", 10, 10, -255, false},
      // The seal's top shows above the heap: a click there is told what lies on it. Its
      // name hangs below it, under the heap until the heap is dug away.
      {kFolder + kSeal + ".png", 235 - kSealTag.thingLeft, 180 - kSealTag.thingTop, 2, true},
      {kFolder + kHeap + ".png", 180, 200, 3, true},
      {kFolder + kPebble + ".png", 90 - kPebbleTag.thingLeft, 300 - kPebbleTag.thingTop, 2, true},
  };
  return objects;
}

}  // namespace

// Pairs each path with the function that paints it: the four scene pictures, the seal icon, the
// dialog's frame and buttons, and the HUD banners and label strips, 20 pictures in all.
std::vector<DemoPicture> DemoCloseUpPictures() {
  return {
      {kFolder + "soil.jpg", Soil},
      {kFolder + kSeal + ".png", Seal},
      {kFolder + kHeap + ".png", Heap},
      {kFolder + kPebble + ".png", Pebble},
      {"images/interface/items_icons/" + kSeal + ".png", SealIcon},
      {kDialog + "over.png", CloseUpFrame},
      {kDialog + "button_close.png", [] { return CloseButton(Look::Normal); }},
      {kDialog + "button_close_over.png", [] { return CloseButton(Look::Over); }},
      {kDialog + "button_close_down.png", [] { return CloseButton(Look::Down); }},
      {kDialog + "button_skip.png", [] { return SkipButton(Look::Normal, false); }},
      {kDialog + "button_skip_over.png", [] { return SkipButton(Look::Over, false); }},
      {kDialog + "button_skip_down.png", [] { return SkipButton(Look::Down, false); }},
      {kDialog + "button_skip_disabled.png", [] { return SkipButton(Look::Normal, true); }},
      {kDialog + "button_skip_back.png", SkipBack},
      {kHud + "help_line_back.png", [] { return HelpBanner(52); }},
      {kHud + "help_line_back_big.png", [] { return HelpBanner(80); }},
      {kHud + "help_line_back_super_big.png", [] { return HelpBanner(108); }},
      {kHud + "text_back_left.png", [] { return LabelPiece(0, 40, 20, 19); }},
      {kHud + "text_back_middle.png", [] { return LabelPiece(-20, 24, 4, 4); }},
      {kHud + "text_back_right.png", [] { return LabelPiece(-20, 20, 20, 20); }},
  };
}

// The level file points to the other four files through kLevelFolder, so renaming one of them
// means changing both its entry here and the matching attribute. The zone's on_mouse_text and
// help_text are the ids 4612 and 4613 from DemoCloseUpTexts, written as strings.
std::vector<std::pair<std::string, std::string>> DemoCloseUpFiles() {
  return {
      {kDemoCloseUpLevel,
       "<level level_type=\"increase_dialog\" background=\"" + kLevelFolder + "planter_close_up_background.xml\"\n"
       "       on_ground_items=\"" + kLevelFolder + "planter_close_up_items.xml\"\n"
       "       over_ground_items=\"" + kLevelFolder + "planter_close_up_over_items.xml\"\n"
       "       transfert_zones=\"" + kLevelFolder + "planter_close_up_zones.xml\"\n"
       "       move_in_rect=\"60 320 480 380\"/>\n"},
      {kLevelFolder + "planter_close_up_background.xml", SceneObjectsXml(Objects())},
      {kLevelFolder + "planter_close_up_items.xml", "<items>\n  <item name=\"" + kSeal + "\"/>\n</items>\n"},
      {kLevelFolder + "planter_close_up_over_items.xml",
       "<over_items>\n  <" + kSeal + " object_1=\"" + kHeap + "\"/>\n</over_items>\n"},
      {kLevelFolder + "planter_close_up_zones.xml",
       "<zones>\n"
       "  <rect_zone name=\"" + kRootsZone + "\" rect=\"380 20 460 90\" cursor_type=\"eye\"\n"
       "             on_mouse_text=\"4612\" help_text=\"4613\"/>\n"
       "</zones>\n"},
  };
}

// The seal's icon path has no extension; its on_mouse_text, 4611, is the id whose text also labels
// the seal picture.
std::string DemoCloseUpItemDescs() {
  return "  <" + kSeal + " icon_file=\"images/interface/items_icons/" + kSeal + "\" on_mouse_text=\"4611\"\n"
         "             collect_part=\"" + kSeal + "\"/>\n";
}

// Ids 4611 and 4612 are also painted through CloseUpText, so changing their wording changes the
// pictures too.
std::vector<std::pair<int, const wchar_t*>> DemoCloseUpTexts() {
  return {
      {32, L"Skip"},
      {2510, L"Something lies on top of it."},
      {4610, L"Planter"},
      {4611, L"Clay seal"},
      {4612, L"Cracked rim"},
      {4613, L"Roots have split the old stone."},
  };
}

// The close-up plays these fixed sounds when earth is dug away and a loose object pushed.
std::vector<DemoTone> DemoCloseUpTones() {
  return {
      {"sounds/ep_4/coast/digg_sand.wav", 140, 0.25f, 12},
      {"sounds/ep_4/coast/digg_sand_1.wav", 160, 0.25f, 12},
      {"sounds/ep_1/greeks_camp/move_objects_1.wav", 300, 0.15f, 25},
      {"sounds/ep_1/greeks_camp/move_objects_2.wav", 340, 0.15f, 25},
  };
}

// Filled from the same constants and the same Objects() list as the files, so checking this level
// checks what DemoCloseUpFiles writes.
DemoLevel DemoCloseUpLevel() {
  DemoLevel level;
  level.path = kDemoCloseUpLevel;
  level.objects = Objects();
  level.objectNames = {kSeal, kHeap, kPebble};
  level.zoneNames = {kRootsZone};
  // The frame's size, 540 by 500.
  level.width = kWidth;
  level.height = kHeight;
  level.apart = {{kHeap, kSeal}};
  level.captions = {
      {kSeal, kFolder + kSeal + ".png", CloseUpText(4611), kSealTag.tag},
      {kHeap, kFolder + kHeap + ".png", kHeapName, kHeapCaption},
      {kPebble, kFolder + kPebble + ".png", kPebbleName, kPebbleTag.tag},
      {kRootsZone, kFolder + "soil.jpg", CloseUpText(4612), kRimCaption},
  };
  return level;
}

}  // namespace tools
