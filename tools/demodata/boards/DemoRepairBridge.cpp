// The bridge to mend: three stages of two planks each, one covering two slots and one three.
// The wide back scrolls 200 pixels per finished stage, the water with it; each finished
// section of the bridge slides out and the next, waiting right of the screen, slides in.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <iterator>

namespace tools {

namespace {

constexpr int kSlotWidth = 70, kPlankHeight = 60, kPlankTop = 450, kPlankLayer = 5;

struct Plank {
  const char* name;
  int slots;  // all covered
  int homeX;
};

const std::string kImages = "images/ep_2/repair_bridge/";

// A picture of the scene in a colour of its own, so that a screenshot tells them apart;
// the back grows lighter to the right, so that its scrolling shows.
struct Piece {
  const char* name;
  int x, y, width, height, layer;
  uint32_t left, right;  // colours at the left and right edges
};

DemoPicture Painted(const Piece& piece) {
  return {kImages + piece.name + ".png", [piece] {
            DemoCanvas canvas(piece.width, piece.height);
            const Rgba left = RgbaOf(piece.left), right = RgbaOf(piece.right);
            const float width = float(piece.width);
            canvas.fill(Box(0, 0, width, float(piece.height)),
                        [=](float x, float) { return Mix(left, right, x / width); });
            return canvas;
          }};
}

std::string Collisions(int slots) {
  std::string text = "1";
  for (int i = 1; i < slots; ++i) text += " 1";
  return text;
}

}  // namespace

DemoBoard DemoRepairBridge() {
  DemoBoardKit kit("data/levels/ep_2/repair_bridge/repair_bridge.xml", "repair_bridge", L"Repair bridge",
                   kImages, 0x9A7444);
  // The sections wait right of the screen until their stage.
  const Piece pieces[] = {
      {"reapir_bridge_back", 0, 0, 1424, 768, -255, 0x1E3A22, 0x9AC86A},
      {"water_01", 100, 620, 300, 80, -200, 0x1A4A9A, 0x2A6ABA},
      {"water_02", 600, 620, 300, 80, -200, 0x1A4A9A, 0x2A6ABA},
      {"waterfall_02", 1100, 250, 200, 300, -200, 0xB0D8F0, 0xD0F0FF},
      {"repair_bridge_1", 0, 30, 1024, 110, -100, 0x5A3A1A, 0x5A3A1A},
      {"repair_bridge_1_ropes", 0, 0, 1024, 24, 10, 0x2A1A0A, 0x2A1A0A},
      {"repair_bridge_2", 1024, 30, 1024, 110, -100, 0x7A2A2A, 0x7A2A2A},
      {"repair_bridge_2_ropes", 1024, 0, 1024, 24, 10, 0x3A0A0A, 0x3A0A0A},
      {"repair_bridge_3", 1024, 30, 1024, 110, -100, 0x2A2A7A, 0x2A2A7A},
      {"repair_bridge_3_ropes", 1024, 0, 1024, 24, 10, 0x0A0A3A, 0x0A0A3A},
  };
  for (const Piece& piece : pieces) kit.Place(kImages + piece.name + ".png", piece.x, piece.y, piece.layer, false);
  const Plank groups[][2] = {{{"plank_1", 2, 150}, {"plank_2", 3, 450}},
                             {{"plank_3", 2, 150}, {"plank_4", 3, 450}},
                             {{"plank_5", 2, 150}, {"plank_6", 3, 450}}};
  std::string xml;
  for (size_t group = 0; group < std::size(groups); ++group) {
    const std::string element = "details_group_" + std::to_string(group + 1);
    xml += "  <" + element + ">\n";
    for (const Plank& plank : groups[group]) {
      kit.Object(plank.name, plank.homeX, kPlankTop, plank.slots * kSlotWidth, kPlankHeight, kPlankLayer, true,
                 DemoShape::Plate, plank.slots);
      kit.NamesObject(plank.name);
      xml += "    <plank name=\"" + std::string(plank.name) + "\" collisions=\"" + Collisions(plank.slots) +
             "\"/>\n";
    }
    xml += "  </" + element + ">\n";
  }
  kit.Child(xml);
  kit.NextLevel("data/levels/ep_2/suspension_bridge/suspension_bridge.xml");
  kit.Text(1000, L"Carry every plank onto free places of the bridge's deck.");
  DemoBoard board = kit.Finish();
  for (const Piece& piece : pieces) board.pictures.push_back(Painted(piece));
  return board;
}

}  // namespace tools
