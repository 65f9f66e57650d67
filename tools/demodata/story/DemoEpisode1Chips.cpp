// The ship chest's close-up as the chips puzzle plays it: eleven numbered chips in a frame of
// 4 x 3 cells, scrambled by slides from their order with the last cell empty, the twelfth
// chip hidden on that cell, the eleventh hidden where the player puts it, and the herbs
// under the chest's middle board, which the solved puzzle moves aside.
#include "tools/demodata/story/DemoEpisode1.h"

#include "tools/demodata/painting/DemoCaption.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/shell/names/Ep1Names.h"

namespace tools {

namespace {

constexpr int kColumns = 4, kRows = 3, kCells = kColumns * kRows, kLastCell = kCells - 1;
// The game sits a chip on the cell whose centre is (c x 93 + 110.5, r x 93 + 90.5); a chip
// of an odd size has its centre there from a whole-pixel corner.
constexpr int kPitch = 93, kChipSize = 91, kFirstCellLeft = 64, kFirstCellTop = 44;
constexpr int kChipLayer = 3, kMiddleLayer = 2, kHerbsLayer = 1;
// The middle board lies over the herbs below the frame; the solved puzzle moves them apart.
constexpr int kMiddleWidth = 240, kMiddleHeight = 90;
const DemoMove kMiddleStart = {"middle", 259, 420}, kHerbsStart = {"herbs", 315, 420};
const DemoMove kMiddleMoved = {"middle", 259, 340}, kHerbsMoved = {"herbs", 315, 440};
constexpr int kChipNumberSize = 40;
const DemoRect kChipNumberBox = {12, 14, kChipSize - 12, kChipSize - 14};
// Enough slides that most chips start away from their cells.
constexpr int kScrambleSlides = 80;

const std::string kUseZone = "to_use_puzzle_part_ep1";

std::string Folder() { return "images/levels/ep_1/ship/chest_increase_dialog/"; }
std::string LevelFolder() { return "data/levels/ep_1/ship/chest_increase_dialog/"; }
std::string ChipName(int number) { return "chip_" + std::to_string(number); }

DemoRect CellBox(int cell) {
  const int left = kFirstCellLeft + cell % kColumns * kPitch, top = kFirstCellTop + cell / kColumns * kPitch;
  return {left, top, left + kPitch, top + kPitch};
}
// Below the cell's number.
DemoRect ZoneCaptionBox(int cell) {
  const DemoRect box = CellBox(cell);
  return {box.left + 6, box.top + 26, box.right - 6, box.bottom - 6};
}

// The chip in each cell (0 for none): slides of the empty cell from the solved order, by a
// fixed sequence of draws so that every run writes the same level, never straight back;
// then the empty cell goes right and down to the last cell, where the game wants it.
std::array<int, kCells> Scrambled() {
  std::array<int, kCells> cells{};
  for (int cell = 0; cell < kLastCell; ++cell) cells[size_t(cell)] = cell + 1;
  uint32_t draw = 7;
  int empty = kLastCell, previous = -1;
  const auto slide = [&](int to) {
    std::swap(cells[size_t(empty)], cells[size_t(to)]);
    previous = empty;
    empty = to;
  };
  for (int slides = 0; slides < kScrambleSlides; ++slides) {
    int neighbours[4], count = 0;
    const int c = empty % kColumns, r = empty / kColumns;
    for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int to = (c + dc) + (r + dr) * kColumns;
      if (c + dc >= 0 && c + dc < kColumns && r + dr >= 0 && r + dr < kRows && to != previous) neighbours[count++] = to;
    }
    draw = draw * 1103515245u + 12345u;
    slide(neighbours[(draw >> 16) % uint32_t(count)]);
  }
  while (empty != kLastCell) slide(empty % kColumns < kColumns - 1 ? empty + 1 : empty + kColumns);
  return cells;
}

int CellOf(const std::array<int, kCells>& cells, int chip) {
  return int(std::find(cells.begin(), cells.end(), chip) - cells.begin());
}

// A square wooden chip with its number large on it.
DemoCanvas Chip(int number) {
  DemoCanvas canvas(kChipSize, kChipSize);
  const float size = kChipSize;
  canvas.fill(RoundedRect(0, 0, size, size, 10), RgbaOf(0x5A3A1C));
  canvas.fill(RoundedRect(3, 3, size - 3, size - 3, 8), VerticalGradient(3, size - 3, RgbaOf(0xE8CC96), RgbaOf(0xB88A50)));
  WriteCaption(canvas, std::to_wstring(number), kChipNumberBox, kChipNumberSize);
  return canvas;
}

// The chest's inside: the frame of cells, each cell's number cut faintly into its floor,
// and the name of the zone written in the cell where the missing chip goes.
DemoCanvas Inside(int zoneCell, const std::wstring& zoneCaption) {
  DemoCanvas canvas(kCloseUpWidth, kCloseUpHeight);
  const float w = kCloseUpWidth, h = kCloseUpHeight;
  canvas.fill(Box(0, 0, w, h), VerticalGradient(0, h, RgbaOf(0x5A3A20), RgbaOf(0x2E1C0E)));
  const DemoRect first = CellBox(0), last = CellBox(kLastCell);
  canvas.fill(RoundedRect(first.left - 10.0f, first.top - 10.0f, last.right + 10.0f, last.bottom + 10.0f, 10),
              VerticalGradient(first.top - 10.0f, last.bottom + 10.0f, RgbaOf(0xC8A050), RgbaOf(0x7A5A24)));
  canvas.fill(Box(first.left - 3.0f, first.top - 3.0f, last.right + 3.0f, last.bottom + 3.0f), RgbaOf(0x1A100A));
  for (int cell = 0; cell < kCells; ++cell) {
    const DemoRect box = CellBox(cell);
    canvas.fill(RoundedRect(box.left + 2.0f, box.top + 2.0f, box.right - 2.0f, box.bottom - 2.0f, 6), RgbaOf(0x3A2616));
    canvas.write(std::to_wstring(cell + 1), TextLook{18, true, RgbaOf(0x7A6040)}, box.left + 16.0f, box.top + 24.0f);
  }
  WriteCaption(canvas, zoneCaption, ZoneCaptionBox(zoneCell));
  return canvas;
}

// The chest's middle board: planks with a ring to lift it by.
DemoCanvas Middle() {
  DemoCanvas canvas(kMiddleWidth, kMiddleHeight);
  const float w = kMiddleWidth, h = kMiddleHeight;
  canvas.fill(RoundedRect(0, 0, w, h, 8), RgbaOf(0x3A2412));
  canvas.fill(RoundedRect(3, 3, w - 3, h - 3, 6), VerticalGradient(3, h - 3, RgbaOf(0x9A6A3A), RgbaOf(0x6A4422)));
  for (float y : {h / 3, 2 * h / 3}) canvas.fill(Box(3, y - 1, w - 3, y + 1), RgbaOf(0x4A2E16));
  canvas.fill(Ring(w / 2, h / 2, 12, 3), RgbaOf(0xC8A050));
  return canvas;
}

DemoSceneObject At(const std::string& name, const DemoMove& centre, int width, int height, int layer, bool clickable) {
  return {Folder() + name + ".png", centre.x - width / 2, centre.y - height / 2, layer, clickable};
}

std::vector<DemoSceneObject> Objects(const std::array<int, kCells>& cells) {
  std::vector<DemoSceneObject> objects{{Folder() + "background.jpg", 0, 0, -255}};
  for (int chip = 1; chip <= kCells; ++chip) {
    const DemoRect cell = CellBox(chip == kCells ? kLastCell : CellOf(cells, chip));
    objects.push_back({Folder() + ChipName(chip) + ".png", cell.left + (kPitch - kChipSize) / 2,
                       cell.top + (kPitch - kChipSize) / 2, kChipLayer, true});
  }
  objects.push_back(At("middle", kMiddleStart, kMiddleWidth, kMiddleHeight, kMiddleLayer, false));
  objects.push_back(At("herbs", kHerbsStart, StoryLayout::kThingWidth, StoryLayout::kThingHeight, kHerbsLayer, true));
  return objects;
}

std::string ZonesXml(int cell) {
  const DemoRect r = CellBox(cell);
  return "<zones>\n  <rect_zone name=\"" + kUseZone + "\" rect=\"" + std::to_string(r.left) + " " +
         std::to_string(r.top) + " " + std::to_string(r.right) + " " + std::to_string(r.bottom) +
         "\" cursor_type=\"use\" item_name_to_use=\"puzzle_part_ep1\" help_text=\"" + std::to_string(kTakesItemsText) +
         "\"/>\n</zones>\n";
}

using File = std::pair<std::string, std::string>;

// The level's, file's or picture's entry the story kit made.
template <class Item>
Item& Made(std::vector<Item>& list, const std::string& path, std::string Item::*key) {
  return *std::find_if(list.begin(), list.end(), [&](const Item& item) { return item.*key == path; });
}

}  // namespace

StoryScene ShipChestScene() {
  std::vector<StoryThing> things;
  for (int chip = 1; chip < kCells - 1; ++chip) things.push_back(Taken(ChipName(chip).c_str()));
  things.push_back(Shown(ChipName(kCells - 1).c_str()));
  things.push_back(Shown(ChipName(kCells).c_str()));
  things.push_back({"middle"});
  things.push_back(Taken("herbs"));
  // The herbs become an item to take once the puzzle is solved.
  return {"ship/chest_increase_dialog", SceneKind::CloseUp, 0x5A3A20, 0x7A5230, things,
          {{kUseZone.c_str(), "", {"puzzle_part_ep1"}}}, {}, ""};
}

void LayOutShipChest(DemoEpisode& episode) {
  const std::array<int, kCells> cells = Scrambled();
  const int zoneCell = CellOf(cells, kCells - 1);
  DemoLevel& level = Made(episode.levels, Ep1::kShipChest, &DemoLevel::path);
  const std::vector<DemoSceneObject> objects = Objects(cells);
  level.objects = objects;
  level.plates.clear();
  level.moves = {kMiddleMoved, kHerbsMoved};
  std::wstring zoneCaption;
  std::vector<DemoCaption> captions;
  for (const DemoCaption& caption : level.captions) {
    if (caption.what == kUseZone) zoneCaption = caption.text;
    if (caption.what == "herbs") captions.push_back(caption);
  }
  captions.push_back({kUseZone, Folder() + "background.jpg", zoneCaption, ZoneCaptionBox(zoneCell)});
  for (int chip = 1; chip <= kCells; ++chip)
    captions.push_back({ChipName(chip), Folder() + ChipName(chip) + ".png", std::to_wstring(chip), kChipNumberBox,
                        kChipNumberSize});
  level.captions = captions;
  // The last chip shows where the part is put, in place of the zone; the middle board
  // covers the herbs until the solved puzzle moves them apart.
  level.apart = {{kUseZone, ChipName(kCells - 1)}, {"middle", "herbs"}};

  Made(episode.files, LevelFolder() + "chest_increase_dialog_background.xml", &File::first).second =
      SceneObjectsXml(objects);
  Made(episode.files, LevelFolder() + "chest_increase_dialog_zones.xml", &File::first).second = ZonesXml(zoneCell);
  Made(episode.pictures, Folder() + "background.jpg", &DemoPicture::path).draw = [zoneCell, zoneCaption] {
    return Inside(zoneCell, zoneCaption);
  };
  Made(episode.pictures, Folder() + "middle.png", &DemoPicture::path).draw = Middle;
  for (int chip = 1; chip <= kCells; ++chip)
    Made(episode.pictures, Folder() + ChipName(chip) + ".png", &DemoPicture::path).draw = [chip] { return Chip(chip); };
}

}  // namespace tools
