// The Tiresius room: twelve places in three rows of four, each a zone that takes one object
// of the bar and shows the object's finished picture; the three things that leave the room
// as theirs arrive; the twelve bar objects with their names.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

struct Place {
  const char* icon;
  const char* complete;  // the finished picture's object
  const char* lay;       // what leaves the room then, or null
  int textId;
  const wchar_t* label;
};
const Place kPlaces[] = {
    {"knife_icon", "knife_complete", nullptr, 2857, L"Knife"},
    {"nose_icon", "socrat_complete", "socrat_lay", 2860, L"Nose"},
    {"ring_icon", "casket_complete", "casket_lay", 2855, L"Ring"},
    {"scales_icon", "scales_complete", nullptr, 2859, L"Scales"},
    {"stick_icon", "stick_complete", nullptr, 2853, L"Stick"},
    {"strings_icon", "strings_complete", nullptr, 2861, L"Strings"},
    {"bird_icon", "bird_complete", nullptr, 2858, L"Bird"},
    {"jaw_icon", "skull_complete", "skull_lay", 2862, L"Jaw"},
    {"calf_icon", "calf_complete", nullptr, 2856, L"Calf"},
    {"candle_icon", "candle_complete", nullptr, 2852, L"Candle"},
    {"cork_stopper_icon", "cork_stopper_complete", nullptr, 2854, L"Cork stopper"},
    {"feather_icon", "feather_complete", nullptr, 2851, L"Feather"},
};
constexpr int kZoneWidth = 150, kZoneHeight = 130, kIconSize = 80, kCompleteSize = 110;
constexpr uint32_t kRoom = 0x2A2238;

struct Spot {
  int x, y;
};
Spot CentreOf(int index) { return {180 + 220 * (index % 4), 110 + 170 * (index / 4)}; }

// The room with each place drawn on its floor: a rim and the number of the thing of the bar
// that belongs there, so that the player sees where each thing goes.
DemoCanvas Room() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), RgbaOf(kRoom));
  const Rgba mark = Mix(RgbaOf(kRoom), RgbaOf(0xF0D890), 0.55f);
  for (int index = 0; index < 12; ++index) {
    const Spot centre = CentreOf(index);
    const float left = float(centre.x - kZoneWidth / 2), top = float(centre.y - kZoneHeight / 2);
    const float right = left + kZoneWidth, bottom = top + kZoneHeight;
    canvas.fill(Without(RoundedRect(left, top, right, bottom, 16),
                        RoundedRect(left + 3, top + 3, right - 3, bottom - 3, 13)),
                mark);
    canvas.fill(At(Numeral(index + 1, kZoneWidth, kZoneHeight), left, top), mark);
  }
  return canvas;
}

}  // namespace

DemoBoard DemoTiresiusRoom() {
  DemoBoardKit kit("data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml",
                   "tiresius_room_minigame", L"Tiresius room", "images/ep_4/tiresius_room_minigame/", 0xC0A0D0);
  // Tiresias speaks once his room is in order.
  kit.NextLevel("data/levels/ep_5/dialog_with_tiresiy_after_minigame/dialog_with_tiresiy_after_minigame.xml");
  kit.Background(Room);
  for (int index = 0; index < 12; ++index) {
    const Place& place = kPlaces[index];
    const int centreX = CentreOf(index).x, centreY = CentreOf(index).y;
    kit.Zone(std::string("to_") + place.icon, centreX - kZoneWidth / 2, centreY - kZoneHeight / 2, kZoneWidth,
             kZoneHeight,
             std::string("item_name_to_use=\"") + place.icon + "\" help_pos=\"" + std::to_string(centreX) + " " +
                 std::to_string(centreY) + "\"");
    kit.Object(place.complete, centreX - kCompleteSize / 2, centreY - kCompleteSize / 2, kCompleteSize,
               kCompleteSize, 1, false, DemoShape::Plate, index + 1);
    if (place.lay)
      kit.Object(place.lay, centreX - kCompleteSize / 2, centreY - kCompleteSize / 2, kCompleteSize, kCompleteSize,
                 1, false, DemoShape::Disc, index + 1);
    // The board sets the objects into the bar.
    kit.Place(kit.Picture(place.icon, kIconSize, kIconSize, DemoShape::Disc, index + 1, 0xF0D890), 0, 0, 5,
              false);
    kit.Text(place.textId, place.label);
  }
  kit.Text(2870, L"Drag each thing from the bar to its place in the room.");
  return kit.Finish();
}

}  // namespace tools
