#include "game/minigames/CKeysBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

namespace {

constexpr const char* kSounds = "sounds/ep_7/keys_minigame/";
constexpr const char* kKeyMark = "key_";
constexpr Voro::IntField kKeyholeRect{"keyhole_rect", int(-kCoordinateLimit), int(kCoordinateLimit), 0};

// A right-button single press.
constexpr int kRightClick = -1;

bool IsKey(const CDrawableObject* object) {
  return object && object->GetName().find(kKeyMark) != std::string::npos;
}

void PlayKeysSound(const char* name) { CMiniGameBoard::PlayBoardSound(std::string(kSounds) + name); }

}  // namespace

CKeysBoard::CKeysBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

void CKeysBoard::ReadLevel() {
  ReadLevelXml();
  for (CDrawableObject* object : scene.objects)
    if (IsKey(object)) object->UseRectHitTest();
  HideObjects("key_on_keyhole", false, 0);
}

void CKeysBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = ReadLevelTree();
  if (!root) return;
  if (const XmlAttribute* right = root->FindAttribute("right_key_name")) rightKeyName = right->value;
  if (const std::optional<Voro::Rect> keyhole = ReadCornerRect(*root, kKeyholeRect)) keyholeRect = *keyhole;
}

// ---------------------------------------------------------------------------------------
// Taking, using and dropping keys

void CKeysBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  if (clicks == kRightClick) {
    PlayKeysSound("take_drop");
    DropKey();
  } else if (IsHolding()) {
    UseKey();
  } else if (CDrawableObject* key = ObjectAt(x, y, false); IsKey(key)) {
    TakeKey(key);
  }
}

void CKeysBoard::TakeKey(CDrawableObject* key) {
  takenKeyImage = GameAppInstance->GetImage(key->GetImageFolder() + key->GetName() + "_taked", true, true);
  takenKey = key;
  PlayKeysSound("take_drop");
  key->SetDrawSuppressed(true);
}

// The key is tried where the last update saw the cursor, with the whole picture in hand:
// any overlap with the keyhole counts, edges that only touch do not.
void CKeysBoard::UseKey() {
  const int width = takenKeyImage->GetWidth(), height = takenKeyImage->GetHeight();
  const Voro::Rect inHand(MouseX - width / 2, MouseY - height / 2, width, height);
  if (!inHand.Intersects(keyholeRect)) {
    PlayKeysSound("take_drop");
    DropKey();
  } else if (takenKey->GetName() == rightKeyName) {
    // The key stays suppressed: it is in the lock now.
    takenKey = nullptr;
    takenKeyImage = nullptr;
    solved = true;
    ShowObject("key_on_keyhole", false, true);
    PlayKeysSound("right_use");
  } else {
    PlayKeysSound("wrong_use");
  }
}

// The key flies back from the cursor to its place, which it never left.
void CKeysBoard::DropKey() {
  if (!IsHolding()) return;
  const Voro::Vector2 place = takenKey->GetPosition();
  takenKey->MoveTo(place.x, place.y, kFlyBackSpeed, 0);
  takenKey->SetPosition(float(MouseX), float(MouseY));
  takenKey->SetDrawSuppressed(false);
  takenKey = nullptr;
  takenKeyImage = nullptr;
}

void CKeysBoard::DrawPuzzle(Voro::Graphics* g) {
  if (!IsHolding()) return;
  g->SetColorizeImages(false);
  Voro::Transform identity;
  g->DrawImageTransform(takenKeyImage, identity, float(MouseX), float(MouseY));
}
