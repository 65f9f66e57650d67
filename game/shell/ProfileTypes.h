// The records a player's saved game is made of, and the inventory item shared with the
// item catalogue. All plain values, copied into the profile's lists.
#pragma once

#include <string>
#include <vector>

namespace Voro {
class VoroImage;
}

// A zone, object or item on one level.
struct LevelObjectRef {
  std::string level;
  std::string name;
};

// An object hidden on its level. The same record lists the objects hidden in a new game.
struct DisabledObject {
  std::string level_xml;
  std::string image;
  bool skip_from_draw = false;
};

struct MovedObject {
  std::string level;
  std::string name;
  float pos_x = 0;
  float pos_y = 0;
};

// An object the story placed on a level at run time.
struct AddedObject {
  std::string level_xml;
  std::string image_file;
  float pos_x = 0;
  float pos_y = 0;
  int render_queue = 0;
};

// What a hidden-object scene left half done keeps until the player comes back.
struct HOBoardState {
  std::string level_xml;
  std::vector<std::string> collected_objects;
  std::vector<std::string> opened_objects;
};

// One item of the catalogue or of a player's inventory.
struct InventoryItem {
  std::string name;
  std::string icon_file;
  std::wstring on_mouse_text;
  float label_alpha = 0;            // the inventory panel's label fade
  Voro::VoroImage* icon = nullptr;  // shared from the application's images, not owned
  float icon_alpha = 0;             // 255 is opaque; 0 in a catalogue entry
  std::vector<std::string> need_parts;
  std::vector<std::string> have_parts;
};
