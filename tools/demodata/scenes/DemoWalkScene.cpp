#include "tools/demodata/scenes/DemoWalkScene.h"

#include "game/scene/boards/TutorialTexts.h"
#include "game/shell/HintNames.h"
#include "tools/demodata/boards/DemoBoardsHub.h"
#include "tools/demodata/painting/DemoCaption.h"
#include "tools/demodata/scenes/DemoCloseUp.h"

#include <utility>

namespace tools {

namespace {

const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kBronze = RgbaOf(0xA8743A);
const Rgba kStone = RgbaOf(0x8C8170);

const std::string kFolder = "images/levels/ep_1/demo_walk/";
const std::string kHud = "images/interface/hud/";
const std::string kLevel = "data/levels/ep_1/demo_walk/";

// A text of the courtyard and its close-up.
const wchar_t* SceneText(int id) {
  for (const auto& texts : {DemoWalkSceneTexts(), DemoCloseUpTexts()})
    for (const auto& [known, text] : texts)
      if (known == id) return text;
  return L"";
}

// Where the scene's pictures carry their names: the door's at the top of its panel, the
// planter's along its top (its front stays plain for its hover label), the archway's and
// the gap's in their openings.
const DemoRect kDoorCaption = {24, 24, 176, 70};
const DemoRect kDoorOpenCaption = {52, 24, 192, 84};
const DemoRect kPlanterCaption = {74, 424, 246, 460};
const DemoRect kArchwayCaption = {306, 388, 434, 464};
const DemoRect kGapCaption = {890, 108, 998, 186};

// A courtyard at noon: sky, a stone wall with an empty doorway, a planter, paving.
DemoCanvas Courtyard() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 200), VerticalGradient(0, 200, RgbaOf(0x5A8FCB), RgbaOf(0xBFD8EE)));
  canvas.fill(Box(0, 160, 1024, 560), VerticalGradient(160, 560, RgbaOf(0xB8AA92), kStone));
  for (int row = 0; row < 10; ++row)
    canvas.fill(Box(0, 200.0f + row * 36, 1024, 202.0f + row * 36), RgbaOf(0x6E6456));
  canvas.fill(RoundedRect(590, 230, 810, 560, 30), RgbaOf(0x2A2420));
  // The archway to the boards hall, off the screen's centre where players click through
  // the cut scene and the tutorial.
  canvas.fill(RoundedRect(292, 262, 448, 470, 70), kGold);
  canvas.fill(RoundedRect(300, 270, 440, 470, 64), VerticalGradient(270, 470, RgbaOf(0x3A4A5E), RgbaOf(0x1A1E24)));
  // The stone planter whose close-up holds the clay seal.
  canvas.fill(Box(60, 420, 260, 560), VerticalGradient(420, 560, RgbaOf(0xA89C88), RgbaOf(0x6E6456)));
  canvas.fill(Ellipse(160, 420, 100, 22), RgbaOf(0x9A8E7A));
  canvas.fill(Ellipse(160, 422, 88, 16), RgbaOf(0x4A3220));
  canvas.fill(Segment({210, 424}, {228, 470}, 2), RgbaOf(0x3A3024));
  // The gap in the wall's top corner where the path goes back to the camp.
  canvas.fill(RoundedRect(884, 40, 1004, 190, 16), VerticalGradient(40, 190, RgbaOf(0x9AC4E8), RgbaOf(0xC8B48A)));
  canvas.fill(Box(0, 560, 1024, 768), VerticalGradient(560, 768, RgbaOf(0x9A8A6A), RgbaOf(0x5E5240)));
  WriteCaption(canvas, SceneText(4610), kPlanterCaption);
  WriteCaption(canvas, SceneText(4620), kArchwayCaption);
  WriteCaption(canvas, SceneText(4621), kGapCaption);
  return canvas;
}

// The wooden door in the doorway, with its bronze lock.
DemoCanvas Door() {
  DemoCanvas canvas(200, 310);
  canvas.fill(RoundedRect(0, 0, 200, 310, 26), VerticalGradient(0, 310, RgbaOf(0x7A4A24), RgbaOf(0x4A2A14)));
  for (int plank = 1; plank < 5; ++plank)
    canvas.fill(Box(plank * 40.0f - 1, 10, plank * 40.0f + 1, 300), RgbaOf(0x3A200E));
  canvas.fill(Circle(160, 170, 14), kBronze);
  canvas.fill(Box(157, 170, 163, 190), RgbaOf(0x20140A));
  WriteCaption(canvas, SceneText(4600), kDoorCaption);
  return canvas;
}

// The door swung open into the storeroom: the panel on its hinges at the left, lamplight
// on the shelves beyond. The way in shows it while the mouse is on the unlocked door.
DemoCanvas DoorOpen() {
  DemoCanvas canvas(200, 310);
  canvas.fill(RoundedRect(0, 0, 200, 310, 26), VerticalGradient(0, 310, RgbaOf(0x3A2A1C), RgbaOf(0x120C08)));
  canvas.fill(Ellipse(120, 150, 60, 90), RgbaOf(0xF2C070, 0.25f));
  for (int shelf = 0; shelf < 3; ++shelf)
    canvas.fill(Box(70, 90.0f + shelf * 70, 190, 96.0f + shelf * 70), RgbaOf(0x6A4424));
  canvas.fill(Polygon({{0, 4}, {44, 26}, {44, 290}, {0, 306}}), VerticalGradient(0, 310, RgbaOf(0x7A4A24), RgbaOf(0x4A2A14)));
  canvas.fill(Box(0, 150, 44, 152), RgbaOf(0x3A200E));
  WriteCaption(canvas, SceneText(4603), kDoorOpenCaption);
  return canvas;
}

Shape KeyShape(float x, float y, float scale) {
  return Either(Ring(x + 16 * scale, y + 20 * scale, 13 * scale, 6 * scale),
                Either(Box(x + 28 * scale, y + 17 * scale, x + 76 * scale, y + 23 * scale),
                       Box(x + 64 * scale, y + 23 * scale, x + 70 * scale, y + 33 * scale)));
}

constexpr int kKeyWidth = 80, kKeyHeight = 40, kKeyLeft = 300, kKeyTop = 600;

// The key, with its name on a tag above it: below, it would stand in the band where the
// inventory panel rises.
DemoCanvas Key() {
  DemoCanvas canvas(kKeyWidth, kKeyHeight);
  canvas.fill(KeyShape(0, 0, 1), VerticalGradient(0, 40, kGold, kDarkGold));
  return WithNameTag(canvas, SceneText(4604), TagSide::Above);
}

DemoCanvas KeyShadow() {
  DemoCanvas canvas(80, 40);
  canvas.fill(Grown(KeyShape(0, 0, 1), 2), RgbaOf(0x000000, 0.35f));
  return canvas;
}

// The key at four fifths, its bow and bit (3 to 76 across, 7 to 33 down at full size)
// centred on the icon.
DemoCanvas KeyIcon() {
  constexpr float kScale = 0.8f;
  constexpr float kLeft = 50 - 39.5f * kScale, kTop = 50 - 20 * kScale;
  DemoCanvas canvas(kItemIconSize, kItemIconSize);
  canvas.fill(KeyShape(kLeft, kTop, kScale), VerticalGradient(kTop, kTop + 40 * kScale, kGold, kDarkGold));
  return canvas;
}

// The frame over the panel's two ends, which stays in place while the panel slides. It
// leaves the slots and the scroll arrows beside them clear: an opaque pixel there would
// keep the mouse out of the band that raises the panel.
DemoCanvas HudBack() {
  DemoCanvas canvas(1024, 100);
  for (const auto& [left, right] : {std::pair{0.0f, 176.0f}, std::pair{856.0f, 1024.0f}}) {
    canvas.fill(Box(left, 30, right, 100), VerticalGradient(30, 100, RgbaOf(0x3A2A18, 0.85f), RgbaOf(0x1A120A)));
    canvas.fill(Box(left, 30, right, 33), kGold);
  }
  return canvas;
}

// The hint button stands in the bottom-right corner, its picture's corner at (874, 618);
// its ring frames the charged face, which the boards draw at (875, 619).
constexpr float kHintRingMiddle = 51, kHintRingRadius = 50;

DemoCanvas HintButton(bool over) {
  DemoCanvas canvas(kHintButtonSize, kHintButtonSize);
  canvas.fill(Circle(kHintRingMiddle, kHintRingMiddle, kHintRingRadius),
              VerticalGradient(1, 101, over ? RgbaOf(0xF2D27A) : kGold, kDarkGold));
  canvas.fill(Circle(kHintRingMiddle, kHintRingMiddle, 42), RgbaOf(0x24405E));
  return canvas;
}

// The charged face; the recharge shows it cut to a growing wedge.
DemoCanvas HintReloading() {
  DemoCanvas canvas(100, 100);
  canvas.fill(Circle(50, 50, 40), RgbaOf(0x6FA8DC));
  canvas.fill(Ellipse(50, 50, 24, 14), RgbaOf(0xE8F2FF));
  return canvas;
}

DemoCanvas GorgoneEyes() {
  DemoCanvas canvas(60, 20);
  canvas.fill(Ellipse(14, 10, 10, 6), RgbaOf(0x7FFFD0));
  canvas.fill(Ellipse(46, 10, 10, 6), RgbaOf(0x7FFFD0));
  return canvas;
}

DemoCanvas Helmet() {
  DemoCanvas canvas(130, 60);
  canvas.fill(Ellipse(65, 60, 60, 50), VerticalGradient(10, 60, kBronze, kDarkGold));
  return canvas;
}

DemoCanvas TaskScroll(bool over) {
  DemoCanvas canvas(110, 110);
  canvas.fill(RoundedRect(10, 40, 80, 100, 8), over ? RgbaOf(0xFFF2D0) : RgbaOf(0xE8D8B0));
  canvas.fill(Box(20, 55, 70, 58), RgbaOf(0x6A5030));
  canvas.fill(Box(20, 70, 70, 73), RgbaOf(0x6A5030));
  return canvas;
}

// The tutorial: the screen dimmed, with frames round the places the texts tell of, and a
// plate under each text where the game writes it, so that it reads over whatever the
// scene shows there.
DemoCanvas Tutorial() {
  DemoCanvas canvas(1024, 768, RgbaOf(0x000000, 0.55f));
  const Rgba frame = RgbaOf(0xF4EBD0, 0.8f);
  canvas.fill(Without(RoundedRect(200, 660, 830, 768, 12), RoundedRect(204, 664, 826, 768, 10)), frame);
  const float hintX = 1024 - kHintButtonSize + kHintRingMiddle, hintY = 768 - kHintButtonSize + kHintRingMiddle;
  canvas.fill(Ring(hintX, hintY, kHintRingRadius + 7, 3), frame);
  canvas.fill(Ring(50, 720, 45, 3), frame);
  // The tutorial font (fonts/tutorialFont.txt).
  const TextLook look{18, false, RgbaOf(0xF4EBD0)};
  constexpr float kMargin = 8;
  for (const TutorialText& text : kTutorialTexts) {
    const DemoCanvas::Wrapped size = canvas.measureWrapped(SceneText(text.id), look, text.width);
    const float left = float(text.x) - kMargin, top = float(text.y) - kMargin / 2;
    const float right = float(text.x + size.widest) + kMargin;
    const float bottom = float(text.y + size.lines * size.lineHeight) + kMargin / 2;
    canvas.fill(RoundedRect(left, top, right, bottom, 8), RgbaOf(0x0A1424, 0.85f));
    canvas.fill(Without(RoundedRect(left, top, right, bottom, 8), RoundedRect(left + 1, top + 1, right - 1, bottom - 1, 7)),
                RgbaOf(0xF4EBD0, 0.5f));
  }
  return canvas;
}

const NameTag kKeyTag = NameTagFor(kKeyWidth, kKeyHeight, TagSide::Above);

const std::vector<DemoSceneObject>& Objects() {
  static const std::vector<DemoSceneObject> objects = {
      {kFolder + "courtyard.jpg", 0, 0, -255, false},
      {kFolder + "door.png", 600, 240, 0, false},
      {kFolder + "door_open.png", 600, 240, 1, false},
      {kFolder + "demo_key_shadow.png", kKeyLeft + 4, kKeyTop + 4, 1, false},
      {kFolder + "demo_key.png", kKeyLeft - kKeyTag.thingLeft, kKeyTop - kKeyTag.thingTop, 2, true},
  };
  return objects;
}

}  // namespace

std::vector<DemoPicture> DemoWalkScenePictures() {
  return {
      {kFolder + "courtyard.jpg", Courtyard},
      {kFolder + "door.png", Door},
      {kFolder + "door_open.png", DoorOpen},
      {kFolder + "demo_key.png", Key},
      {kFolder + "demo_key_shadow.png", KeyShadow},
      {"images/interface/items_icons/demo_key.png", KeyIcon},
      {kHud + "hud_back.png", HudBack},
      {kHud + "button_hint.png", [] { return HintButton(false); }},
      {kHud + "button_hint_over.png", [] { return HintButton(true); }},
      {kHud + "hint_reloading.png", HintReloading},
      {kHud + "gorgone_ayes.png", GorgoneEyes},
      {kHud + "helmet.png", Helmet},
      {kHud + "scroll.png", [] { return TaskScroll(false); }},
      {kHud + "scroll_over.png", [] { return TaskScroll(true); }},
      {"images/ep_1/troy_day/tutorial.png", Tutorial},
  };
}

std::vector<std::pair<std::string, std::string>> DemoWalkSceneFiles() {
  const std::string still = "0 0 0 1 1";
  return {
      {kLevel + "demo_walk.xml",
       "<level level_type=\"walking\" sounds=\"" + kLevel + "demo_walk_sounds.xml\"\n"
       "       background=\"" + kLevel + "demo_walk_background.xml\"\n"
       "       transfert_zones=\"" + kLevel + "demo_walk_zones.xml\"\n"
       "       on_ground_items=\"" + kLevel + "demo_walk_items.xml\">\n"
       "  <RandomMusic track_1=\"sounds/levels/demo_walk/theme.ogg\" min_wait_time=\"4\" max_wait_time=\"9\"/>\n"
       "</level>\n"},
      {kLevel + "demo_walk_background.xml", SceneObjectsXml(Objects())},
      // The first zone hit wins: the way on, once enabled, lies over the lock.
      {kLevel + "demo_walk_zones.xml",
       "<zones>\n"
       "  <rect_zone name=\"to_demo_ho\" rect=\"600 240 800 550\" enabled=\"0\" cursor_type=\"move_up\"\n"
       "             on_mouse_text=\"4603\" hilite_name=\"door_open\"\n"
       "             transfert_to=\"data/levels/ep_1/demo_ho/demo_ho.xml\"/>\n"
       "  <rect_zone name=\"use_key_on_door\" rect=\"600 240 800 550\" cursor_type=\"use\"\n"
       "             on_mouse_text=\"4600\" item_name_to_use=\"demo_key\" help_text=\"4601\"\n"
       "             use_sound=\"demo_key sounds/levels/demo_walk/unlock.wav 0\">\n"
       "    <help_texts><text item=\"demo_key\" help_text=\"4602\"/></help_texts>\n"
       "    <zones_to_enable><zone level_xml=\"" + kLevel + "demo_walk.xml\" name=\"to_demo_ho\"/></zones_to_enable>\n"
       "  </rect_zone>\n"
       "  <rect_zone name=\"look_at_planter\" rect=\"60 400 260 560\" cursor_type=\"magnifier\"\n"
       "             on_mouse_text=\"4610\" transfert_to=\"" + kDemoCloseUpLevel + "\"/>\n"
       "  <rect_zone name=\"" + kDemoBoardsHubZone + "\" rect=\"300 270 440 470\" cursor_type=\"move_up\"\n"
       "             on_mouse_text=\"4620\" transfert_to=\"" + kDemoBoardsHub + "\"/>\n"
       "  <rect_zone name=\"to_greeks_camp\" rect=\"884 40 1004 190\" cursor_type=\"move_right\"\n"
       "             on_mouse_text=\"4621\" transfert_to=\"data/levels/ep_1/greeks_camp/greeks_camp.xml\"/>\n"
       "</zones>\n"},
      {kLevel + "demo_walk_items.xml", "<items>\n  <item name=\"demo_key\"/>\n</items>\n"},
      {kLevel + "demo_walk_sounds.xml",
       "<sounds volume=\"60\">\n"
       "  <sound path=\"sounds/levels/demo_walk/bird.wav\" min_wait=\"6\" max_wait=\"14\"/>\n"
       "</sounds>\n"},
      {"data/animations/collect.anm", AnimationFile(25, {still, "0 0 0 1.2 1.2", still})},
      {"data/animations/wrong_use.anm", AnimationFile(25, {still, "0.01 0 0 1 1", "-0.01 0 0 1 1", still})},
      {"data/animations/bad_clicks.anm", AnimationFile(10, {still, "0 0 15 1 1", "0 0 -15 1 1", still})},
      {"data/animations/task_added.anm", AnimationFile(10, {still, "0 0 0 1.3 1.3", still})},
      {"data/animations/task_complited.anm", AnimationFile(10, {still, "0 0 20 1.2 1.2", still})},
      {"data/animations/level_pass_item.anm", AnimationFile(20, {still, "0 0 0 1.35 1.35", still})},
      {HintNames::PulseAnimation, AnimationFile(20, {still, "0 0 0 1.2 1.2", still})},
      {"data/animations/level_pass_hint.anm",
       AnimationFile(8, {still, "0 0 0 1.25 1.25", still, "0 0 0 1.25 1.25", still})},
  };
}

std::string DemoWalkSceneItemDescs() {
  return "  <demo_key icon_file=\"images/interface/items_icons/demo_key\" on_mouse_text=\"4604\"\n"
         "            collect_part=\"demo_key\"/>\n";
}

std::vector<DemoTone> DemoWalkSceneTones() {
  return {
      {"sounds/levels/demo_walk/bird.wav", 2400, 0.15f, 20},
      {"sounds/levels/demo_walk/unlock.wav", 420, 0.25f, 18},
      {"sounds/levels/demo_walk/theme.ogg", 220, 2.0f, 1},
      {"sounds/game_sounds/game_click.wav", 1500, 0.04f, 120},
      {"sounds/game_sounds/take_tool_from_toolbar.wav", 660, 0.1f, 40},
      {"sounds/game_sounds/ho_click_right.wav", 1320, 0.2f, 25},
      {"sounds/game_sounds/ho_click_wrong.wav", 180, 0.2f, 25},
      {"sounds/game_sounds/hint_recharged.wav", 990, 0.4f, 10},
      {"sounds/game_sounds/scroll.wav", 520, 0.2f, 30},
      {"sounds/game_sounds/xo_end_fly.wav", 780, 0.3f, 15},
  };
}

std::vector<std::pair<int, const wchar_t*>> DemoWalkSceneTexts() {
  return {
      {641, L"That is all of the demo. Thank you for playing!"},
      // The task list's title.
      {3699, L"Tasks"},
      {3700, L"Not sure what to do? "},
      {4500, L"Move the mouse over the scene: the cursor shows what can be done."},
      {4501, L"Click where the cursor changes to look, take or go."},
      {4502, L"Items you find go into this panel."},
      {4503, L"Click an item to take it in hand, then click where to use it."},
      {4504, L"A right click puts the item back."},
      {4505, L"The panel hides when the mouse leaves it; the lock keeps it in view."},
      {4506, L"The hint button shows the way when it is charged."},
      {4507, L"The arrows scroll the panel."},
      {4508, L"The scroll lists your tasks."},
      {4510, L"Click anywhere to begin"},
      {4600, L"Door"},
      {4601, L"The door is locked."},
      {4602, L"The key turns in the lock."},
      {4603, L"Go through the door"},
      {4604, L"Key"},
      {4620, L"To the puzzle hall"},
      {4621, L"Back to the Greek camp"},
      {4650, L"That does not work here."},
      {4651, L"Nothing happens."},
      {4652, L"That will not help."},
      {4653, L"Not with that."},
  };
}

DemoLevel DemoWalkSceneLevel() {
  DemoLevel level;
  level.path = kLevel + "demo_walk.xml";
  level.objects = Objects();
  level.objectNames = {"demo_key", "demo_key_shadow", "door_open"};
  level.zoneNames = {"to_demo_ho", "use_key_on_door", "look_at_planter", kDemoBoardsHubZone, "to_greeks_camp"};
  level.width = 1024;
  level.height = 768;
  level.apart = {{"door", "door_open"}};
  const std::string courtyard = kFolder + "courtyard.jpg";
  level.captions = {
      {"demo_key", kFolder + "demo_key.png", SceneText(4604), kKeyTag.tag},
      {"use_key_on_door", kFolder + "door.png", SceneText(4600), kDoorCaption},
      {"to_demo_ho", kFolder + "door_open.png", SceneText(4603), kDoorOpenCaption},
      {"look_at_planter", courtyard, SceneText(4610), kPlanterCaption},
      {kDemoBoardsHubZone, courtyard, SceneText(4620), kArchwayCaption},
      {"to_greeks_camp", courtyard, SceneText(4621), kGapCaption},
  };
  return level;
}

}  // namespace tools
