// The two key levels: a door with its keyhole, three keys lying below it (each with the
// picture that follows the cursor) and the right key standing in the lock, hidden until
// it is used. The levels differ in their right key and in where the keyhole is. Each key
// has a bit of its own shape (teeth, a square, a round) and metal, and the keyhole is cut
// to the right key's bit: the lock says which key fits.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kKeyWidth = 60, kKeyHeight = 120, kTakenWidth = 80, kTakenHeight = 40;
constexpr int kKeyholeWidth = 80, kKeyholeHeight = 100;

enum class Bit { Teeth, Square, Round };

struct Key {
  const char* name;
  Bit bit;
  uint32_t metal;
};

const Key kKeys[] = {{"key_copper", Bit::Teeth, 0xC8703A}, {"key_iron", Bit::Square, 0x8A9098},
                     {"key_bronze", Bit::Round, 0xC09A40}};

// The bit's shape, its top-left corner at the point, the given size across.
Shape BitShape(Bit bit, float x, float y, float size) {
  switch (bit) {
    case Bit::Teeth:
      return Polygon({{x, y}, {x + size, y}, {x + size, y + size}, {x + size * 0.66f, y + size * 0.5f},
                      {x + size * 0.33f, y + size}, {x, y + size * 0.5f}});
    case Bit::Square: return Box(x, y, x + size, y + size);
    default: return Circle(x + size / 2, y + size / 2, size / 2);
  }
}

void Metal(DemoCanvas& canvas, const Shape& shape, uint32_t metal) {
  canvas.fill(Grown(shape, 1.5f), RgbaOf(0x201408));
  canvas.fill(shape, VerticalGradient(shape.top, shape.bottom, Mix(RgbaOf(metal), RgbaOf(0xFFFFFF), 0.3f), RgbaOf(metal)));
}

// Upright as it lies: the bow at the top, the bit at the bottom right.
DemoCanvas KeyLying(const Key& key) {
  DemoCanvas canvas(kKeyWidth, kKeyHeight);
  Metal(canvas, Either(Either(Ring(24, 22, 16, 7), Box(20, 36, 28, 112)), BitShape(key.bit, 28, 84, 26)), key.metal);
  return canvas;
}

// In the hand, on its side: the bow at the left, the bit at the right.
DemoCanvas KeyTaken(const Key& key) {
  DemoCanvas canvas(kTakenWidth, kTakenHeight);
  Metal(canvas, Either(Either(Ring(14, 14, 11, 5), Box(24, 11, 66, 17)), BitShape(key.bit, 54, 17, 20)), key.metal);
  return canvas;
}

// A brass plate with the keyhole cut to the bit that fits.
DemoCanvas Keyhole(const Key& fits) {
  DemoCanvas canvas(kKeyholeWidth, kKeyholeHeight);
  canvas.fill(RoundedRect(2, 2, kKeyholeWidth - 2, kKeyholeHeight - 2, 14),
              VerticalGradient(2, kKeyholeHeight - 2, RgbaOf(0xE8C870), RgbaOf(0x8A6A25)));
  canvas.fill(Either(Circle(40, 30, 11), Box(36, 30, 44, 56)), RgbaOf(0x100804));
  canvas.fill(BitShape(fits.bit, 28, 54, 26), RgbaOf(0x100804));
  return canvas;
}

// The right key turned in the lock: its bow stands out of the keyhole.
DemoCanvas KeyInLock(const Key& key) {
  DemoCanvas canvas(kKeyholeWidth - 20, kKeyholeHeight - 20);
  Metal(canvas, Either(Ring(30, 24, 18, 8), Box(26, 40, 34, 78)), key.metal);
  return canvas;
}

// A plank door with iron bands.
DemoCanvas Door() {
  DemoCanvas canvas(520, 500);
  canvas.fill(RoundedRect(0, 0, 520, 500, 20), VerticalGradient(0, 500, RgbaOf(0x7A4A24), RgbaOf(0x4A2A14)));
  for (int plank = 1; plank < 8; ++plank) canvas.fill(Box(plank * 65.0f - 2, 8, plank * 65.0f + 2, 492), RgbaOf(0x3A200E));
  for (float band : {60.0f, 420.0f}) canvas.fill(Box(0, band, 520, band + 22), RgbaOf(0x3A3A40));
  return canvas;
}

const Key& KeyNamed(const std::string& name) {
  for (const Key& key : kKeys)
    if (name == key.name) return key;
  return kKeys[0];
}

// next: the story's place the lock belongs to.
DemoBoard KeysLevel(const std::string& folder, const wchar_t* label, const std::string& rightKey,
                    int keyholeX, int keyholeY, const std::string& next) {
  const std::string images = "images/ep_7/" + folder + "/";
  DemoBoardKit kit("data/levels/ep_7/" + folder + "/keys_minigame.xml", "keys_mini_game", label, images, 0xD8B060);
  kit.NextLevel(next);
  kit.Background(0x3A2A1C);
  const Key& fits = KeyNamed(rightKey);
  kit.Place(kit.DrawnPicture("door", Door), keyholeX - 220, keyholeY - 200, 0, false);
  kit.Place(kit.DrawnPicture("keyhole", [fits] { return Keyhole(fits); }), keyholeX, keyholeY, 1, false);
  for (int k = 0; k < 3; ++k) {
    const Key key = kKeys[k];
    kit.Place(kit.DrawnPicture(key.name, [key] { return KeyLying(key); }), 200 + 240 * k, 600, 2, true);
    kit.DrawnPicture(std::string(key.name) + "_taked", [key] { return KeyTaken(key); });
  }
  kit.Place(kit.DrawnPicture("key_on_keyhole", [fits] { return KeyInLock(fits); }), keyholeX + 10, keyholeY + 10, 3,
            false);
  kit.NamesObject(rightKey);
  kit.Attribute("right_key_name", rightKey);
  kit.Attribute("keyhole_rect", std::to_string(keyholeX) + " " + std::to_string(keyholeY) + " " +
                                    std::to_string(keyholeX + kKeyholeWidth) + " " +
                                    std::to_string(keyholeY + kKeyholeHeight));
  kit.Text(5100, L"Take a key and try it on the keyhole: the key whose bit has the keyhole's shape opens it. The "
                 L"right button puts a key back.");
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
