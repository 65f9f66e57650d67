/*
 * Paints the first episode's cut-scene pictures and writes their level, scene and animation files
 * as text. Two tables drive most of it: Backdrops() pairs each scene file with its picture and
 * painter, and Chains() lists the one-line scenes, each naming a backdrop scene file and the level
 * that follows it. DemoCutScenePictures, DemoCutSceneFiles and DemoCutSceneLevels each walk these
 * tables, so one row yields its picture, its XML and its checked level together. The hand-written
 * opening level and its harbour scene come first and lead into the chain's first row.
 */
#include "tools/demodata/scenes/DemoCutScene.h"

#include "game/shell/names/Ep1Names.h"

#include <cmath>

namespace tools {

namespace {

const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kWhite = RgbaOf(0xFFFFFF);

const std::string kFolder = "images/levels/ep_1/start_cut_scene/";
const std::string kEndingFolder = "images/levels/ep_1/end_cut_scene/";
const std::string kInterface = "images/interface/cut_scenes/";
const std::string kOpening = "data/levels/ep_1/start_cut_scene/";
const std::string kEnding = "data/levels/ep_1/end_cut_scene/";
// The chains hand over here: the opening's last scene goes on to the Greek camp, and the ending's
// last goes on to episode 2's shipwreck.
const char* const kGreeksCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
const char* const kShipwreck = "data/levels/ep_2/shipwreck/shipwreck.xml";

// Sky, sun and sea at dusk with a dark hill and a moored ship.
DemoCanvas Harbour() {
  DemoCanvas canvas(1024, 768);
  // Each fill paints over the earlier ones, so order matters: the sea, drawn from 450, covers the
  // sun's lower part (its circle spans 370..510).
  canvas.fill(Box(0, 0, 1024, 480), VerticalGradient(0, 480, RgbaOf(0x1C2A5A), RgbaOf(0xE39A5C)));
  canvas.fill(Circle(700, 440, 70), RgbaOf(0xF8D27A));
  canvas.fill(Box(0, 450, 1024, 768), VerticalGradient(450, 768, RgbaOf(0x2F5D7C), RgbaOf(0x0D2234)));
  canvas.fill(Ellipse(120, 520, 380, 150), RgbaOf(0x1A2418));
  // The hull comes first, then the mast and the sail.
  canvas.fill(Polygon({{560, 470}, {860, 470}, {820, 510}, {600, 510}}), RgbaOf(0x3B2616));
  canvas.fill(Segment({710, 470}, {710, 330}, 6), RgbaOf(0x3B2616));
  canvas.fill(Polygon({{716, 340}, {800, 380}, {716, 440}}), RgbaOf(0xE8DCC0));
  return canvas;
}

// A head in profile with a dark beard: the scene's speaker.
DemoCanvas Head() {
  DemoCanvas canvas(220, 260);
  // The dark ellipse behind the face forms the beard; the face, eyes, mouth and hair cap are drawn
  // over it in turn.
  canvas.fill(Ellipse(110, 150, 90, 110), RgbaOf(0x2A1A10));
  canvas.fill(Ellipse(110, 120, 70, 85), RgbaOf(0xD8A27A));
  canvas.fill(Circle(85, 105, 9), RgbaOf(0xFFFFFF));
  canvas.fill(Circle(135, 105, 9), RgbaOf(0xFFFFFF));
  canvas.fill(Circle(87, 107, 5), RgbaOf(0x20303A));
  canvas.fill(Circle(133, 107, 5), RgbaOf(0x20303A));
  canvas.fill(Ellipse(110, 175, 28, 10), RgbaOf(0x5A1A14));
  canvas.fill(Ellipse(110, 40, 80, 35), RgbaOf(0x2A1A10));
  return canvas;
}

// A speaker's portrait beside the subtitles: a face under the speaker's hair on the
// speaker's ground.
DemoCanvas Icon(const Rgba& ground, const Rgba& hair) {
  DemoCanvas canvas(90, 90);
  // The gold border spans 2..88 and the ground is inset to 6..84, leaving a 4 px gold edge.
  canvas.fill(RoundedRect(2, 2, 88, 88, 10), VerticalGradient(2, 88, kGold, kDarkGold));
  canvas.fill(RoundedRect(6, 6, 84, 84, 7), ground);
  canvas.fill(Ellipse(45, 52, 24, 28), RgbaOf(0xD8A27A));
  canvas.fill(Ellipse(45, 28, 24, 12), hair);
  return canvas;
}

// Circe, who tells episode 4: long dark hair round her face, a gold diadem, a purple ground.
DemoCanvas CirceIcon() {
  DemoCanvas canvas = Icon(RgbaOf(0x4A2A5E), RgbaOf(0x1A0A20));
  // The outer ellipse (32 by 36 about (45, 50)) minus the inner one (22 by 28 about (45, 54))
  // leaves a band of hair round the face, thicker above than below.
  canvas.fill(Without(Ellipse(45, 50, 32, 36), Ellipse(45, 54, 22, 28)), RgbaOf(0x1A0A20));
  canvas.fill(Polygon({{27, 24}, {45, 12}, {63, 24}, {45, 20}}), kGold);
  canvas.fill(Circle(38, 50, 3), RgbaOf(0x2A8A6A));
  canvas.fill(Circle(52, 50, 3), RgbaOf(0x2A8A6A));
  return canvas;
}

// The dark strip under the subtitles, fading in at its top edge.
DemoCanvas SubtitleStrip() {
  DemoCanvas canvas(1024, 100);
  // The strip runs from a faint black at its top to a nearly opaque dark blue; a 2 px gold line is
  // drawn over its top edge.
  canvas.fill(Box(0, 0, 1024, 100), VerticalGradient(0, 100, RgbaOf(0x000000, 0.2f), RgbaOf(0x101828, 0.9f)));
  canvas.fill(Box(0, 0, 1024, 2), kGold);
  return canvas;
}

DemoCanvas SkipButton() {
  DemoCanvas canvas(120, 40);
  // A gold border with a blue face inset 3 px and a white arrow on the right.
  canvas.fill(RoundedRect(1, 1, 119, 39, 8), VerticalGradient(1, 39, kGold, kDarkGold));
  canvas.fill(RoundedRect(4, 4, 116, 36, 6), VerticalGradient(4, 36, RgbaOf(0x3A5A80), RgbaOf(0x14284A)));
  canvas.fill(Polygon({{92, 12}, {104, 20}, {92, 28}}), kWhite);
  return canvas;
}

// Troy on its hill across the plain by day: walls, towers and the shut gate.
DemoCanvas TroyWalls() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 430), VerticalGradient(0, 430, RgbaOf(0x5E8FC8), RgbaOf(0xCFE0EE)));
  canvas.fill(Box(0, 400, 1024, 768), VerticalGradient(400, 768, RgbaOf(0xC8A96A), RgbaOf(0x7A6238)));
  canvas.fill(Ellipse(560, 430, 420, 110), RgbaOf(0x9A8458));
  const Rgba stone = RgbaOf(0xB8A888), shade = RgbaOf(0x8A7A62);
  canvas.fill(Box(250, 250, 870, 400), stone);
  // Battlement teeth 22 px wide every 40 px from 250: x = 250..850, 16 teeth.
  for (float x = 250; x < 870; x += 40) canvas.fill(Box(x, 232, x + 22, 252), stone);
  for (float x : {230.0f, 420.0f, 700.0f, 850.0f}) {
    // Four towers 60 px wide; the inner loop caps each one with three 12 px teeth at x, x + 20 and
    // x + 40.
    canvas.fill(Box(x, 190, x + 60, 400), shade);
    for (float c = x; c < x + 60; c += 20) canvas.fill(Box(c, 174, c + 12, 192), shade);
  }
  // The shut gate in the wall, with a pale peak drawn above the wall.
  canvas.fill(Polygon({{520, 400}, {520, 320}, {560, 290}, {600, 320}, {600, 400}}), RgbaOf(0x3A2A1A));
  canvas.fill(Polygon({{470, 250}, {560, 120}, {650, 250}}), RgbaOf(0xC8B898));
  return canvas;
}

// The Greek camp by night: tents along the shore, low fires and the ships' masts beyond.
DemoCanvas CampAtNight() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 420), VerticalGradient(0, 420, RgbaOf(0x080C20), RgbaOf(0x24305A)));
  // Sixty stars placed without randomness: x = (i*173) % 1024 and y = (i*97) % 360, so i = 7 gives
  // (187, 319). Every third star (i % 3 == 0) is drawn larger, 1.8 against 1.1.
  for (int i = 0; i < 60; ++i) {
    const float x = float((i * 173) % 1024), y = float((i * 97) % 360);
    canvas.fill(Circle(x, y, i % 3 == 0 ? 1.8f : 1.1f), RgbaOf(0xFFF6D8));
  }
  canvas.fill(Box(0, 380, 1024, 440), RgbaOf(0x14243C));
  // The masts run from 440 up to 250; the ground filled next, from 430, covers their feet.
  for (float x : {120.0f, 300.0f, 620.0f, 880.0f}) canvas.fill(Segment({x, 440}, {x, 250}, 5), RgbaOf(0x2A2018));
  canvas.fill(Box(0, 430, 1024, 768), VerticalGradient(430, 768, RgbaOf(0x3A3024), RgbaOf(0x15100A)));
  const float tents[][2] = {{90, 560}, {300, 520}, {520, 600}, {760, 540}, {930, 610}};
  // Each tent is a triangle 180 wide, its apex 70 above its listed point and its base 50 below it.
  for (const auto& t : tents)
    canvas.fill(Polygon({{t[0] - 90, t[1] + 50}, {t[0], t[1] - 70}, {t[0] + 90, t[1] + 50}}), RgbaOf(0x8A7656));
  for (float x : {200.0f, 420.0f, 650.0f, 850.0f}) {
    // A faint translucent glow is drawn first, then the flame over it.
    canvas.fill(Circle(x, 660, 34), RgbaOf(0xFF9A30, 0.25f));
    canvas.fill(Polygon({{x - 14, 670}, {x, 636}, {x + 14, 670}}), RgbaOf(0xFFB040));
  }
  return canvas;
}

// Athena's owl before the full moon over the sleeping tents: the goddess watches.
DemoCanvas OwlOverTheCamp() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), VerticalGradient(0, 768, RgbaOf(0x0A1030), RgbaOf(0x2A3660)));
  canvas.fill(Circle(620, 300, 190), RgbaOf(0xF4EED0));
  canvas.fill(Segment({300, 470}, {900, 430}, 14), RgbaOf(0x20160E));
  const Rgba feather = RgbaOf(0x4A3A2A);
  canvas.fill(Ellipse(620, 360, 62, 90), feather);
  canvas.fill(Circle(620, 250, 52), feather);
  canvas.fill(Polygon({{578, 214}, {588, 180}, {600, 208}}), feather);
  canvas.fill(Polygon({{640, 208}, {652, 180}, {662, 214}}), feather);
  for (float x : {598.0f, 642.0f}) {
    canvas.fill(Circle(x, 250, 17), RgbaOf(0xF8D050));
    canvas.fill(Circle(x, 250, 7), RgbaOf(0x101010));
  }
  canvas.fill(Polygon({{612, 272}, {628, 272}, {620, 290}}), RgbaOf(0xC89A40));
  // Dark peaks along the bottom edge, drawn last so they cover the sky.
  for (float x : {60.0f, 260.0f, 800.0f, 980.0f})
    canvas.fill(Polygon({{x - 110, 768}, {x, 620}, {x + 110, 768}}), RgbaOf(0x10141E));
  return canvas;
}

// The wooden horse on its wheels before Troy's open gate at sunset.
DemoCanvas HorseBeforeTheGate() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 420), VerticalGradient(0, 420, RgbaOf(0x3A3A70), RgbaOf(0xF0A060)));
  canvas.fill(Box(0, 400, 1024, 768), VerticalGradient(400, 768, RgbaOf(0xA8885A), RgbaOf(0x5A4428)));
  canvas.fill(Box(0, 180, 1024, 420), RgbaOf(0x8A7862));
  // The city wall spans 180..420, with teeth every 40 px from 10; the dark gateway is drawn over
  // it.
  for (float x = 10; x < 1024; x += 40) canvas.fill(Box(x, 162, x + 22, 182), RgbaOf(0x8A7862));
  canvas.fill(Polygon({{560, 420}, {560, 280}, {660, 230}, {760, 280}, {760, 420}}), RgbaOf(0x201408));
  const Rgba wood = RgbaOf(0x8A5A2A), dark = RgbaOf(0x5A3818);
  // The horse is built from base to head: platform, wheels, four legs, body, neck, head, eye and
  // ear.
  canvas.fill(Box(160, 600, 520, 630), dark);
  for (float x : {200.0f, 480.0f}) canvas.fill(Circle(x, 640, 26), dark);
  for (float x : {220.0f, 280.0f, 400.0f, 460.0f}) canvas.fill(Segment({x, 600}, {x, 480}, 22), wood);
  canvas.fill(Ellipse(340, 450, 170, 70), wood);
  canvas.fill(Segment({460, 420}, {520, 300}, 50), wood);
  canvas.fill(Polygon({{500, 270}, {590, 300}, {580, 330}, {505, 320}}), wood);
  canvas.fill(Circle(540, 290, 6), RgbaOf(0x101010));
  canvas.fill(Polygon({{470, 290}, {500, 250}, {520, 300}}), dark);
  return canvas;
}

// Troy burning in the night, seen from the ships that sail for home.
DemoCanvas TroyBurning() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 480), VerticalGradient(0, 480, RgbaOf(0x100808), RgbaOf(0x6A2A10)));
  canvas.fill(Box(120, 300, 900, 470), RgbaOf(0x2A1E18));
  // Flames every 70 px for x = 140..840, 11 in all. Each outer peak sits at 200 + x % 60 (x = 140
  // gives 220), with a yellow inner tongue peaking at 250.
  for (float x = 140; x < 900; x += 70) {
    canvas.fill(Polygon({{x, 300}, {x + 25, 200 + float(int(x) % 60)}, {x + 50, 300}}), RgbaOf(0xF07020));
    canvas.fill(Polygon({{x + 12, 300}, {x + 25, 250}, {x + 38, 300}}), RgbaOf(0xFFD050));
  }
  canvas.fill(Box(0, 470, 1024, 768), VerticalGradient(470, 768, RgbaOf(0x3A2A30), RgbaOf(0x0A1020)));
  // Three ships, each with a hull, a mast and a sail.
  for (float x : {200.0f, 520.0f, 820.0f}) {
    canvas.fill(Polygon({{x - 80, 640}, {x + 80, 640}, {x + 55, 675}, {x - 55, 675}}), RgbaOf(0x1A100A));
    canvas.fill(Segment({x, 640}, {x, 540}, 5), RgbaOf(0x1A100A));
    canvas.fill(Polygon({{x + 4, 548}, {x + 60, 585}, {x + 4, 625}}), RgbaOf(0xC8B8A0));
  }
  return canvas;
}

// Key frames "x y rotation scale_x scale_y": the head nods and its jaw stretches, round
// and round while it talks; its last frame is the resting pose.
std::string TalkAnimation() {
  // The two header lines come first, then one line per frame, five frames in all.
  std::string text = "4\n8\n";
  const float stretch[] = {1.0f, 1.04f, 1.0f, 1.05f, 1.0f};
  // std::to_string writes six decimals ("1.040000"); substr(0, 4) keeps "1.04", and 1.0f becomes
  // "1.00".
  for (float s : stretch) text += "0 0 0 1 " + std::to_string(s).substr(0, 4) + "\n";
  return text;
}

// A scene file holding one backdrop, and the picture in it.
struct Backdrop {
  std::string sceneFile;
  std::string picture;
  // The function that paints `picture`; DemoCutScenePictures lists it under that path.
  DemoCanvas (*draw)();
};

const std::vector<Backdrop>& Backdrops() {
  static const std::vector<Backdrop> backdrops = {
      {kOpening + "start_cut_scene_background_01.xml", kFolder + "troy_walls.jpg", TroyWalls},
      {kOpening + "start_cut_scene_background_02.xml", kFolder + "camp_at_night.jpg", CampAtNight},
      {kOpening + "start_cut_scene_background_03.xml", kFolder + "owl_over_the_camp.jpg", OwlOverTheCamp},
      {kEnding + "end_cut_scene_01_background.xml", kEndingFolder + "horse_before_the_gate.jpg", HorseBeforeTheGate},
      {kEnding + "end_cut_scene_03_background.xml", kEndingFolder + "troy_burning.jpg", TroyBurning},
  };
  return backdrops;
}

// Linear search by scene file; an unlisted file falls back to the first backdrop instead of
// failing. Every backdrop the chains name is listed here, so this data never reaches the fallback.
const Backdrop& BackdropOf(const std::string& sceneFile) {
  for (const Backdrop& backdrop : Backdrops())
    if (backdrop.sceneFile == sceneFile) return backdrop;
  return Backdrops().front();
}

// A cut scene of a chain: one line said over one backdrop, then the next scene.
struct ChainScene {
  std::string level;
  std::string backdrop;  // its scene file
  int text;
  std::string next;
};

// The opening goes on from the harbour; the ending's second scene is the night after the
// first, before the same gate.
const std::vector<ChainScene>& Chains() {
  // Each row's next is the following row's level, except at the end of each chain. The ending's
  // second row reuses end_cut_scene_01_background, so no background file is made for its second
  // scene; its texts play in the order 3020, 3022, 3021.
  static const std::vector<ChainScene> scenes = {
      {kOpening + "start_cut_scene_01.xml", kOpening + "start_cut_scene_background_01.xml", 3003,
       kOpening + "start_cut_scene_02.xml"},
      {kOpening + "start_cut_scene_02.xml", kOpening + "start_cut_scene_background_02.xml", 3004,
       kOpening + "start_cut_scene_03.xml"},
      {kOpening + "start_cut_scene_03.xml", kOpening + "start_cut_scene_background_03.xml", 3005, kGreeksCamp},
      {kEnding + "end_cut_scene_01.xml", kEnding + "end_cut_scene_01_background.xml", 3020,
       kEnding + "end_cut_scene_02.xml"},
      {kEnding + "end_cut_scene_02.xml", kEnding + "end_cut_scene_01_background.xml", 3022,
       kEnding + "end_cut_scene_03.xml"},
      {kEnding + "end_cut_scene_03.xml", kEnding + "end_cut_scene_03_background.xml", 3021, kShipwreck},
  };
  return scenes;
}

// One object, the backdrop's picture at the origin, with the -255 value the harbour's and
// close-up's background pictures also use.
std::vector<DemoSceneObject> BackdropObjects(const Backdrop& backdrop) { return {{backdrop.picture, 0, 0, -255}}; }

std::string ChainLevelXml(const ChainScene& scene) {
  // Writes one phrase under the kelvora icon, with no talking head. For the first row this gives
  // background start_cut_scene_background_01.xml, text 3003 and next start_cut_scene_02.xml.
  return "<level level_type=\"cut_scene\" background=\"" + scene.backdrop + "\" next_level=\"" + scene.next +
         "\">\n"
         "  <phrases>\n"
         "    <phrase text=\"" + std::to_string(scene.text) + "\" icon=\"kelvora\"/>\n"
         "  </phrases>\n"
         "</level>\n";
}

// Every cut-scene level is 1024 by 768, the size of its backdrop pictures, and sets needsNextLevel
// along with the level that follows.
DemoLevel CutSceneLevel(const std::string& path, std::vector<DemoSceneObject> objects, std::vector<int> texts,
                        const std::string& next) {
  DemoLevel level;
  level.path = path;
  level.objects = std::move(objects);
  level.needsNextLevel = true;
  level.nextLevel = next;
  level.texts = std::move(texts);
  level.width = 1024;
  level.height = 768;
  return level;
}

const std::vector<DemoSceneObject>& HarbourObjects() {
  static const std::vector<DemoSceneObject> objects = {
      {kFolder + "harbour.jpg", 0, 0, -255},
      {kFolder + "head.png", 120, 260, 1, false, "data/animations/ep_1/start_cut_scene/head_talk.anm"}};
  return objects;
}

}  // namespace

std::vector<DemoPicture> DemoCutScenePictures() {
  // Six fixed pictures, then one per backdrop: 11 in all.
  std::vector<DemoPicture> pictures = {
      {kFolder + "harbour.jpg", Harbour},
      {kFolder + "head.png", Head},
      {kInterface + "kelvora.png", [] { return Icon(RgbaOf(0x24405E), RgbaOf(0x2A1A10)); }},
      {kInterface + "circe.png", CirceIcon},
      {kInterface + "item_back.png", SubtitleStrip},
      {kInterface + "button_skip.png", SkipButton},
  };
  for (const Backdrop& backdrop : Backdrops()) pictures.push_back({backdrop.picture, backdrop.draw});
  return pictures;
}

std::vector<std::pair<std::string, std::string>> DemoCutSceneFiles() {
  // The opening level is hand-written; its next_level is the first chain row's level, so play goes
  // on to Troy's walls. With its scene file and animation, the two loops below add 6 chain levels
  // and 5 backdrop scene files, 14 files in all.
  std::vector<std::pair<std::string, std::string>> files = {
      {Ep1::kStartCutScene,
       "<level level_type=\"cut_scene\"\n"
       "       background=\"" + std::string(Ep1::kStartCutSceneBackground) + "\"\n"
       "       next_level=\"" + Chains().front().level + "\">\n"
       "  <phrases>\n"
       "    <phrase text=\"3001\" icon=\"kelvora\" talking_head=\"head\"/>\n"
       "    <phrase text=\"3002\" icon=\"kelvora\" talking_head=\"head\"/>\n"
       "  </phrases>\n"
       "</level>\n"},
      {Ep1::kStartCutSceneBackground, SceneObjectsXml(HarbourObjects())},
      {"data/animations/ep_1/start_cut_scene/head_talk.anm", TalkAnimation()},
  };
  for (const ChainScene& scene : Chains()) files.emplace_back(scene.level, ChainLevelXml(scene));
  for (const Backdrop& backdrop : Backdrops())
    files.emplace_back(backdrop.sceneFile, SceneObjectsXml(BackdropObjects(backdrop)));
  return files;
}

std::vector<DemoLevel> DemoCutSceneLevels() {
  // The opening level first, then one per chain row, 7 levels in all. Each chain level rebuilds
  // its objects from its backdrop through BackdropOf, just as the scene file written for that
  // backdrop does.
  std::vector<DemoLevel> levels = {
      CutSceneLevel(Ep1::kStartCutScene, HarbourObjects(), {3001, 3002}, Chains().front().level)};
  for (const ChainScene& scene : Chains())
    levels.push_back(CutSceneLevel(scene.level, BackdropObjects(BackdropOf(scene.backdrop)), {scene.text}, scene.next));
  return levels;
}

// The same path as the fourth Chains() row's level; the two must stay equal.
std::string DemoEpisode1Ending() { return kEnding + "end_cut_scene_01.xml"; }

std::vector<std::pair<int, const wchar_t*>> DemoCutSceneTexts() {
  // The phrase ids 3001..3005 and 3020..3022 must match those the opening level and ChainLevelXml
  // write.
  return {
      {28, L"Skip"},
      {3001,
       L"Ten years we have waited before these walls, and still the city stands. Tonight the "
       L"wind turns, and with it our fortune. Listen well, for I will say it only once."},
      {3002, L"Find the shipwright in the camp. He alone knows what the goddess asked of us."},
      {3003,
       L"Across the plain stand the walls of Troy. For ten years no ladder has reached their top "
       L"and no ram has broken their gate."},
      {3004, L"In the camp the fires burn low. The men are weary, and the ships rot on the sand."},
      {3005, L"Yet tonight Athena's owl circles above the tents: the goddess has not forgotten us."},
      {3020, L"The wooden horse stands before the gates, and the Trojans draw it into their city."},
      {3022, L"At night the Greeks climb down from the horse and open the gates to their army."},
      {3021, L"Troy has fallen. The long voyage home begins."},
      {3701, L"Learn what the goddess asked of the Greeks."},
      {3706, L"Speak with the shipwright in the camp."},
      {3707, L"Gather timber for the great work."},
      {3708, L"Find a way into the city."},
  };
}

}  // namespace tools
