// The two key levels: a door with its keyhole, three keys lying below it (each with the
// picture that follows the cursor) and the right key standing in the lock, hidden until
// it is used. The levels differ in their right key and in where the keyhole is.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kKeyWidth = 60, kKeyHeight = 120, kTakenWidth = 80, kTakenHeight = 40;
constexpr int kKeyholeWidth = 80, kKeyholeHeight = 100;
const char* const kKeys[] = {"key_copper", "key_iron", "key_bronze"};

// next: the story's place the lock belongs to.
DemoBoard KeysLevel(const std::string& folder, const wchar_t* label, const std::string& rightKey,
                    int keyholeX, int keyholeY, const std::string& next) {
  const std::string images = "images/ep_7/" + folder + "/";
  DemoBoardKit kit("data/levels/ep_7/" + folder + "/keys_minigame.xml", "keys_mini_game", label, images, 0xD8B060);
  kit.NextLevel(next);
  kit.Background(0x3A2A1C);
  kit.Object("door", keyholeX - 220, keyholeY - 200, 520, 500, 0, false, DemoShape::Plate, 0);
  kit.Object("keyhole", keyholeX, keyholeY, kKeyholeWidth, kKeyholeHeight, 1, false, DemoShape::Disc, 0);
  for (int k = 0; k < 3; ++k) {
    kit.Object(kKeys[k], 200 + 240 * k, 600, kKeyWidth, kKeyHeight, 2, true, DemoShape::Plate, k + 1);
    kit.Picture(std::string(kKeys[k]) + "_taked", kTakenWidth, kTakenHeight, DemoShape::Plate, k + 1);
  }
  kit.Object("key_on_keyhole", keyholeX + 10, keyholeY + 10, kKeyholeWidth - 20, kKeyholeHeight - 20, 3, false,
             DemoShape::Plate, 9);
  kit.NamesObject(rightKey);
  kit.Attribute("right_key_name", rightKey);
  kit.Attribute("keyhole_rect", std::to_string(keyholeX) + " " + std::to_string(keyholeY) + " " +
                                    std::to_string(keyholeX + kKeyholeWidth) + " " +
                                    std::to_string(keyholeY + kKeyholeHeight));
  kit.Text(5100, L"Take a key and try it on the keyhole. The right button puts a key back.");
  kit.Tone("sounds/ep_7/keys_minigame/take_drop.wav", 900, 0.08f, 40);
  kit.Tone("sounds/ep_7/keys_minigame/right_use.wav", 1046, 0.3f, 10);
  kit.Tone("sounds/ep_7/keys_minigame/wrong_use.wav", 200, 0.25f, 15);
  return kit.Finish();
}

}  // namespace

DemoBoard DemoPenelopeKeys() {
  return KeysLevel("penelopes_room_keys_minigame", L"Keys: Penelope", "key_iron", 600, 200,
                   "data/levels/ep_7/penelopes_room/penelopes_room.xml");
}

DemoBoard DemoGatesKeys() {
  return KeysLevel("gates_keys_minigame", L"Keys: gates", "key_bronze", 420, 180,
                   "data/levels/ep_7/itaka_coast/itaka_coast.xml");
}

}  // namespace tools
