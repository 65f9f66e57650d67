/*
 * Builds the episode load screen's data and the per-episode image lists. DemoEpisodeLoadScreen
 * gives one level whose scene holds only the backdrop. It also gives the pictures (backdrop and
 * three bar pieces) as drawing functions called on demand, plus the level and scene XML files.
 * DemoImagesLists groups the given pictures by the "ep_N" folder in their paths and writes one
 * images_list.xml per episode. The bar constants are shared by the trough painted into the
 * backdrop and by the pieces, so both follow any change to them.
 */
#include "tools/demodata/scenes/DemoEpisodeChange.h"

#include "framework/graphics/PathUtils.h"
#include "game/shell/LevelPaths.h"

#include <algorithm>
#include <map>

namespace tools {

namespace {

const std::string kFolder = "images/interface/load_screen/";
const std::string kBackground = kFolder + "background.jpg";
const std::string kSceneFile = "data/levels/episode_load_screen/episode_load_screen_background.xml";
const Rgba kGold = RgbaOf(0xD9B45A);
const Rgba kDarkGold = RgbaOf(0x8A6A25);
// The bar: at (321, 695), 384 wide when full, as tall as its pieces.
constexpr float kBarLeft = 321, kBarTop = 695, kBarWidth = 384, kBarHeight = 16;
// A cap is 8 wide and rounded with radius kBarHeight / 2 = 8, so it holds exactly half of a
// 16-pixel disc.
constexpr int kCapWidth = 8, kMiddleWidth = 4;

// A ship under sail on a night sea, and the trough the bar fills.
DemoCanvas Background() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 520), VerticalGradient(0, 520, RgbaOf(0x060A1C), RgbaOf(0x1C2A5A)));
  // Multiplying by 397 and 211 and taking the remainder scatters the 60 stars over the sky, all
  // above row 460.
  for (int star = 0; star < 60; ++star)
    canvas.fill(Circle(float((star * 397) % 1024), float((star * 211) % 460), 1.2f), RgbaOf(0xE8E4D0, 0.8f));
  canvas.fill(Circle(820, 130, 46), RgbaOf(0xEDE6C8));
  canvas.fill(Box(0, 520, 1024, 768), VerticalGradient(520, 768, RgbaOf(0x15304A), RgbaOf(0x050C16)));
  canvas.fill(Polygon({{380, 500}, {640, 500}, {600, 540}, {420, 540}}), RgbaOf(0x1A120C));
  canvas.fill(Segment({510, 500}, {510, 330}, 6), RgbaOf(0x1A120C));
  canvas.fill(Polygon({{516, 340}, {600, 400}, {516, 470}}), RgbaOf(0x3A4660));
  // The trough is a dark-gold rim 8 px wider and 6 px taller than the bar on each side, with a
  // dark inside 4 and 2 px larger, so 4 px of rim shows around the bar.
  canvas.fill(RoundedRect(kBarLeft - 8, kBarTop - 6, kBarLeft + kBarWidth + 8, kBarTop + kBarHeight + 6, 10),
              kDarkGold);
  canvas.fill(RoundedRect(kBarLeft - 4, kBarTop - 2, kBarLeft + kBarWidth + 4, kBarTop + kBarHeight + 2, 7),
              RgbaOf(0x0A0E18));
  return canvas;
}

DemoCanvas BarPiece(int width, float roundLeft, float roundRight) {
  DemoCanvas canvas(width, int(kBarHeight));
  const Paint gold = VerticalGradient(0, kBarHeight, kGold, kDarkGold);
  // For a cap this box runs from 8 to 8 and is empty; the rounded rect below draws the whole
  // piece.
  canvas.fill(Box(roundLeft, 0, float(width) - roundRight, kBarHeight), gold);
  // The rect runs to twice the width so that only its left corners fall inside the canvas.
  if (roundLeft > 0) canvas.fill(RoundedRect(0, 0, float(width) * 2, kBarHeight, roundLeft), gold);
  if (roundRight > 0) canvas.fill(RoundedRect(-float(width), 0, float(width), kBarHeight, roundRight), gold);
  return canvas;
}

// The name the game keeps a picture by: its path without extension, with backslashes.
std::string PictureKey(const std::string& path) {
  std::string key = Voro::GetFileDir(path, true) + Voro::GetFileName(path, true);
  // Slashes are turned to backslashes after the directory and file name are joined.
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

// The episode number of a path with an "ep_N" folder; 0 for none.
int EpisodeOf(const std::string& path) {
  const size_t at = path.find("/ep_");
  // Only the single digit after "/ep_" is read: "ep_12" gives 1, and "ep_0" gives 0, which counts
  // as no episode.
  if (at == std::string::npos || at + 4 >= path.size()) return 0;
  const char digit = path[at + 4];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

DemoEpisode DemoEpisodeLoadScreen() {
  DemoEpisode screen;
  const DemoSceneObject background(kBackground);
  DemoLevel level;
  level.path = LevelPaths::EpisodeLoadScreen;
  level.objects = {background};
  screen.levels = {level};
  screen.pictures = {{kBackground, Background},
                     {kFolder + "progress_left.png", [] { return BarPiece(kCapWidth, kBarHeight / 2, 0); }},
                     {kFolder + "progress_center.png", [] { return BarPiece(kMiddleWidth, 0, 0); }},
                     {kFolder + "progress_right.png", [] { return BarPiece(kCapWidth, 0, kBarHeight / 2); }}};
  screen.files = {{LevelPaths::EpisodeLoadScreen,
                   "<level level_type=\"episode_load_screen\" background=\"" + kSceneFile + "\"/>\n"},
                  {kSceneFile, SceneObjectsXml({background})}};
  return screen;
}

std::vector<std::pair<std::string, std::string>> DemoImagesLists(const std::vector<DemoPicture>& pictures) {
  std::map<int, std::string> lists;
  std::map<int, int> counts;
  for (const DemoPicture& picture : pictures) {
    const int episode = EpisodeOf(picture.path);
    // The suffix test is case-sensitive, so ".JPG" pictures are left out.
    const bool backdrop = picture.path.size() > 4 && picture.path.compare(picture.path.size() - 4, 4, ".jpg") == 0;
    if (!episode || !backdrop) continue;
    // Each episode numbers its own entries from 1 in the pictures' order, e.g. two ep_1 JPEGs give
    // image_1 and image_2.
    lists[episode] += "\n  image_" + std::to_string(++counts[episode]) + "=\"" + PictureKey(picture.path) + "\"";
  }
  std::vector<std::pair<std::string, std::string>> files;
  // The map keeps episodes in ascending order, and an episode with no JPEG gets no file.
  for (const auto& [episode, attributes] : lists)
    files.emplace_back("images/ep_" + std::to_string(episode) + "/images_list.xml", "<images" + attributes + "/>\n");
  return files;
}

}  // namespace tools
