#include "tools/demodata/scenes/DemoCutScene.h"

#include "game/shell/Ep1Names.h"

#include <cmath>

namespace tools {

namespace {

const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
const Rgba kWhite = RgbaOf(0xFFFFFF);

const std::string kFolder = "images/levels/ep_1/start_cut_scene/";
const std::string kInterface = "images/interface/cut_scenes/";

// Sky, sun and sea at dusk with a dark hill and a moored ship.
DemoCanvas Harbour() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 480), VerticalGradient(0, 480, RgbaOf(0x1C2A5A), RgbaOf(0xE39A5C)));
  canvas.fill(Circle(700, 440, 70), RgbaOf(0xF8D27A));
  canvas.fill(Box(0, 450, 1024, 768), VerticalGradient(450, 768, RgbaOf(0x2F5D7C), RgbaOf(0x0D2234)));
  canvas.fill(Ellipse(120, 520, 380, 150), RgbaOf(0x1A2418));
  canvas.fill(Polygon({{560, 470}, {860, 470}, {820, 510}, {600, 510}}), RgbaOf(0x3B2616));
  canvas.fill(Segment({710, 470}, {710, 330}, 6), RgbaOf(0x3B2616));
  canvas.fill(Polygon({{716, 340}, {800, 380}, {716, 440}}), RgbaOf(0xE8DCC0));
  return canvas;
}

// A head in profile with a dark beard: the scene's speaker.
DemoCanvas Head() {
  DemoCanvas canvas(220, 260);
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

// The speaker's portrait beside the subtitles.
DemoCanvas Icon() {
  DemoCanvas canvas(90, 90);
  canvas.fill(RoundedRect(2, 2, 88, 88, 10), VerticalGradient(2, 88, kGold, kDarkGold));
  canvas.fill(RoundedRect(6, 6, 84, 84, 7), RgbaOf(0x24405E));
  canvas.fill(Ellipse(45, 52, 24, 28), RgbaOf(0xD8A27A));
  canvas.fill(Ellipse(45, 28, 24, 12), RgbaOf(0x2A1A10));
  return canvas;
}

// The dark strip under the subtitles, fading in at its top edge.
DemoCanvas SubtitleStrip() {
  DemoCanvas canvas(1024, 100);
  canvas.fill(Box(0, 0, 1024, 100), VerticalGradient(0, 100, RgbaOf(0x000000, 0.2f), RgbaOf(0x101828, 0.9f)));
  canvas.fill(Box(0, 0, 1024, 2), kGold);
  return canvas;
}

DemoCanvas SkipButton() {
  DemoCanvas canvas(120, 40);
  canvas.fill(RoundedRect(1, 1, 119, 39, 8), VerticalGradient(1, 39, kGold, kDarkGold));
  canvas.fill(RoundedRect(4, 4, 116, 36, 6), VerticalGradient(4, 36, RgbaOf(0x3A5A80), RgbaOf(0x14284A)));
  canvas.fill(Polygon({{92, 12}, {104, 20}, {92, 28}}), kWhite);
  return canvas;
}

// Key frames "x y rotation scale_x scale_y": the head nods and its jaw stretches, round
// and round while it talks; its last frame is the resting pose.
std::string TalkAnimation() {
  std::string text = "4\n8\n";
  const float stretch[] = {1.0f, 1.04f, 1.0f, 1.05f, 1.0f};
  for (float s : stretch) text += "0 0 0 1 " + std::to_string(s).substr(0, 4) + "\n";
  return text;
}

}  // namespace

std::vector<DemoPicture> DemoCutScenePictures() {
  return {
      {kFolder + "harbour.jpg", Harbour},
      {kFolder + "head.png", Head},
      {kInterface + "kelvora.png", Icon},
      {kInterface + "item_back.png", SubtitleStrip},
      {kInterface + "button_skip.png", SkipButton},
  };
}

std::vector<std::pair<std::string, std::string>> DemoCutSceneFiles() {
  return {
      {Ep1::StartCutScene,
       "<level level_type=\"cut_scene\"\n"
       "       background=\"" + std::string(Ep1::StartCutSceneBackground) + "\"\n"
       "       next_level=\"data/levels/ep_1/greeks_camp/greeks_camp.xml\">\n"
       "  <phrases>\n"
       "    <phrase text=\"3001\" icon=\"kelvora\" talking_head=\"head\"/>\n"
       "    <phrase text=\"3002\" icon=\"kelvora\" talking_head=\"head\"/>\n"
       "  </phrases>\n"
       "</level>\n"},
      {Ep1::StartCutSceneBackground,
       "<scene>\n"
       "  <Object image=\"images/levels/ep_1/start_cut_scene/harbour.jpg\" pos=\"0 0\" render_queue=\"-255\"/>\n"
       "  <Object image=\"images/levels/ep_1/start_cut_scene/head.png\" pos=\"120 260\" render_queue=\"1\"\n"
       "          animation=\"data/animations/ep_1/start_cut_scene/head_talk.anm\"/>\n"
       "</scene>\n"},
      {"data/animations/ep_1/start_cut_scene/head_talk.anm", TalkAnimation()},
  };
}

std::vector<std::pair<int, const wchar_t*>> DemoCutSceneTexts() {
  return {
      {28, L"Skip"},
      {3001,
       L"Ten years we have waited before these walls, and still the city stands. Tonight the "
       L"wind turns, and with it our fortune. Listen well, for I will say it only once."},
      {3002, L"Find the shipwright in the camp. He alone knows what the goddess asked of us."},
      {3701, L"Learn what the goddess asked of the Greeks."},
      {3706, L"Speak with the shipwright in the camp."},
      {3707, L"Gather timber for the great work."},
      {3708, L"Find a way into the city."},
  };
}

}  // namespace tools
