#include "tools/demodata/boards/DemoBoardsHub.h"

#include "tools/demodata/painting/DemoCaption.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

namespace tools {

namespace {

const std::string kFolder = "images/levels/demo_boards/";
const std::string kLevelFolder = "data/levels/demo_boards/";
// A plaque's zone shows its label from 60 to 94 below the mouse (its cursor leads on), the
// way back's from 95 to 61 above it: the plaques are no taller than 60 and their rows stand
// far enough apart that a label falls between them, on no other plaque.
constexpr int kLabelBelow = 94, kLabelAbove = 95;
constexpr int kColumns = 8;
constexpr int kPlaqueWidth = 116, kPlaqueHeight = 60, kGap = 12;
constexpr int kRowStep = kPlaqueHeight + kLabelBelow - 1;
constexpr int kLeft = 6, kTop = 40;
// The way back, below the grid and above the inventory panel's band.
constexpr int kBackLeft = 412, kBackTop = kTop + 2 * kRowStep + kPlaqueHeight + kLabelAbove, kBackWidth = 200,
              kBackHeight = 80;
// Labels: the way back, then one per board in the list's order.
constexpr int kBackText = 4899;
const wchar_t* const kBackLabel = L"Back to the courtyard";
constexpr int kFirstBoardText = 4900;

struct Cell {
  int x, y;
};

Cell CellOf(size_t index) {
  const int column = int(index % kColumns), row = int(index / kColumns);
  return {kLeft + column * (kPlaqueWidth + kGap), kTop + row * kRowStep};
}

std::string Rect(int x, int y, int width, int height) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + width) + " " +
         std::to_string(y + height);
}

// Where a plaque of the hall carries its board's name: inside its rim.
DemoRect BoardCaptionBox(size_t index) {
  const Cell cell = CellOf(index);
  return {cell.x + 8, cell.y + 8, cell.x + kPlaqueWidth - 8, cell.y + kPlaqueHeight - 8};
}

// The way back says so beside its arrow.
const DemoRect kBackCaptionBox = {kBackLeft + 44, kBackTop + 8, kBackLeft + kBackWidth - 8, kBackTop + kBackHeight - 8};

// A marble hall with a plaque for each board, which names it, and one for the way back.
DemoCanvas Hall(const std::vector<std::wstring>& labels) {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), VerticalGradient(0, 768, RgbaOf(0x4A3F36), RgbaOf(0x1E1914)));
  const Rgba face = RgbaOf(0x6B5A44), lower = RgbaOf(0x3A2E22);
  for (size_t i = 0; i < labels.size(); ++i) {
    const Cell cell = CellOf(i);
    Plaque(canvas, float(cell.x), float(cell.y), float(cell.x + kPlaqueWidth),
           float(cell.y + kPlaqueHeight), 14, face, lower, 3);
    WriteCaption(canvas, labels[i], BoardCaptionBox(i));
  }
  Plaque(canvas, kBackLeft, kBackTop, kBackLeft + kBackWidth, kBackTop + kBackHeight, 14,
         RgbaOf(0x44525E), RgbaOf(0x222A30), 3);
  canvas.fill(Polygon({{kBackLeft + 14.0f, kBackTop + 40.0f}, {kBackLeft + 40.0f, kBackTop + 24.0f},
                       {kBackLeft + 40.0f, kBackTop + 56.0f}}),
              RgbaOf(0xF4EBD0));
  WriteCaption(canvas, kBackLabel, kBackCaptionBox);
  return canvas;
}

std::vector<std::wstring> Labels(const std::vector<DemoBoard>& boards) {
  std::vector<std::wstring> labels;
  for (const DemoBoard& board : boards) labels.push_back(board.label);
  return labels;
}

}  // namespace

std::string DemoBoardZoneName(const DemoBoard& board) { return "to_" + FolderName(board.level.path); }

std::vector<DemoPicture> DemoBoardsHubPictures(const std::vector<DemoBoard>& boards) {
  return {{kFolder + "demo_boards.jpg", [labels = Labels(boards)] { return Hall(labels); }}};
}

std::vector<std::pair<std::string, std::string>> DemoBoardsHubFiles(const std::vector<DemoBoard>& boards) {
  std::string zones = "<zones>\n";
  for (size_t i = 0; i < boards.size(); ++i) {
    const Cell cell = CellOf(i);
    zones += "  <rect_zone name=\"" + DemoBoardZoneName(boards[i]) + "\" rect=\"" +
             Rect(cell.x, cell.y, kPlaqueWidth, kPlaqueHeight) +
             "\" cursor_type=\"move_up\"\n             on_mouse_text=\"" +
             std::to_string(kFirstBoardText + int(i)) + "\" transfert_to=\"" + boards[i].hallLevel.path +
             "\"/>\n";
  }
  zones += "  <rect_zone name=\"to_demo_walk\" rect=\"" +
           Rect(kBackLeft, kBackTop, kBackWidth, kBackHeight) +
           "\" cursor_type=\"move_down\"\n             on_mouse_text=\"" + std::to_string(kBackText) +
           "\" transfert_to=\"" + kDemoWalkLevel + "\"/>\n</zones>\n";
  return {
      {kDemoBoardsHub,
       "<level level_type=\"walking\" background=\"" + kLevelFolder + "demo_boards_background.xml\"\n"
       "       transfert_zones=\"" + kLevelFolder + "demo_boards_zones.xml\"/>\n"},
      {kLevelFolder + "demo_boards_background.xml", SceneObjectsXml(DemoBoardsHubLevel(boards).objects)},
      {kLevelFolder + "demo_boards_zones.xml", zones},
  };
}

// The labels keep the boards' own texts.
std::vector<std::pair<int, const wchar_t*>> DemoBoardsHubTexts(const std::vector<DemoBoard>& boards) {
  std::vector<std::pair<int, const wchar_t*>> texts = {{kBackText, kBackLabel}};
  for (size_t i = 0; i < boards.size(); ++i)
    texts.emplace_back(kFirstBoardText + int(i), boards[i].label);
  return texts;
}

DemoLevel DemoBoardsHubLevel(const std::vector<DemoBoard>& boards) {
  DemoLevel level;
  level.path = kDemoBoardsHub;
  const std::string hall = kFolder + "demo_boards.jpg";
  level.objects = {{hall, 0, 0, -255, false}};
  for (size_t i = 0; i < boards.size(); ++i) {
    level.zoneNames.push_back(DemoBoardZoneName(boards[i]));
    level.captions.push_back({level.zoneNames.back(), hall, boards[i].label, BoardCaptionBox(i)});
  }
  level.zoneNames.push_back("to_demo_walk");
  level.captions.push_back({"to_demo_walk", hall, kBackLabel, kBackCaptionBox});
  level.width = 1024;
  level.height = 768;
  return level;
}

}  // namespace tools
