/*
 * Runs the inventory strip at the bottom of the board: slot backgrounds that glide to their places
 * as the strip scrolls, the item icons and labels drawn over them, the two scroll buttons, and
 * objects or pictures flying into the strip. scrollPosition is the strip's offset in slots, 0 or
 * below, and is copied to InventoryScrollPosition first in every update. UpdateSlots keeps it in
 * range and moves the slot points, which flights read each update as their moving targets. A
 * flight that lands leaves flyItems and then picks its item up and hides its object through the
 * player's profile; leaving the widget manager or destruction lands every remaining flight at
 * once.
 */
#include "game/scene/parts/InventoryPanel.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/Transform.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/hints/LevelPassItem.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameStrips.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Entries in view at a time.
constexpr int kSlotsInView = 6;
// Distance a slot point moves toward its place in each update.
constexpr float kSlotSpeed = 3;
// The panel's top on the 768-pixel screen before the slide offset is added.
constexpr float kPanelTop = 640;

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// No profile counts as an empty inventory.
int InventoryCount(UserProfile* player) { return player ? int(player->GetInventory().size()) : 0; }

// The lowest scroll position that still fills the panel with that many entries.
int ScrollLowerBound(int entries) { return entries > kSlotsInView ? kSlotsInView - entries : 0; }

// The image centred on the point.
void DrawCentred(Voro::Graphics* g, Voro::VoroImage* image, float x, float y) {
  if (!image) return;
  Voro::Transform transform;
  transform.Translate(x, y);
  g->DrawImageTransform(image, transform, 0, 0);
}

// Alpha here runs 0..255, so callers scale their 0..1 values by 255.
Voro::Color White(float alpha) { return Voro::Color(255, 255, 255, int(alpha)); }

Voro::VoroImage* HudImage(const char* path) { return GameAppInstance->GetImage(path, true, true); }

}  // namespace

// The scroll position starts from the shared InventoryScrollPosition, which UpdateFirst writes
// every update, so a new panel opens where the last one stood.
InventoryPanel::InventoryPanel(CBaseBoard& board)
    : scrollPosition(InventoryScrollPosition),
      board(board),
      panelImage(HudImage("images/interface/hud/hud_back_walk_board_items_panel")),
      slotImage(HudImage("images/interface/hud/item_back")),
      unlockedImage(HudImage("images/interface/hud/unlocked")),
      lockedImage(HudImage("images/interface/hud/locked")) {}

// Flights still in the air land on destruction, so their items are still picked up.
InventoryPanel::~InventoryPanel() { FinishFlyItems(); }

// ---------------------------------------------------------------------------------------
// The board's steps

void InventoryPanel::UpdateFirst() { InventoryScrollPosition = scrollPosition; }

void InventoryPanel::UpdateAfterParticles() { UpdateSlots(); }

// Both kinds of flight advance only here, after the scene objects and only when no dialog takes
// over.
void InventoryPanel::UpdateUnlessDialog() {
  UpdateFlyItems();
  UpdateFlyingImages();
}

void InventoryPanel::DrawOverlay(Voro::Graphics* g) {
  DrawFlyItems(g);
  DrawFlyingImages(g);
}

// The board draws them with the panel: the widget walk leaves them out.
void InventoryPanel::AddedToManager(Voro::WidgetManager* manager) {
  rightButton = board.MakeHudButton(kRightButtonId, "images/interface/hud/button_right",
                                    "images/interface/hud/button_right_over",
                                    "images/interface/hud/button_right_down", 1024, 768);
  manager->AddWidget(rightButton.get());
  rightButton->mouseVisible = false;
  rightButton->ownerDrawn = true;

  leftButton = board.MakeHudButton(kLeftButtonId, "images/interface/hud/button_left",
                                   "images/interface/hud/button_left_over",
                                   "images/interface/hud/button_left_down", 1024, 768);
  leftButton->mouseVisible = false;
  manager->AddWidget(leftButton.get());
  leftButton->ownerDrawn = true;
}

void InventoryPanel::RemovedFromManager(Voro::WidgetManager* manager) {
  // Flights land before the buttons go, so nothing is left in the air once the board leaves the
  // manager.
  FinishFlyItems();
  for (CMyButton* button : {rightButton.get(), leftButton.get()})
    if (button) manager->RemoveWidget(button);
}

void InventoryPanel::ButtonPress(int id) {
  // A press scrolls one place at once and marks its side held; UpdateSlots keeps scrolling one
  // place each time the slots settle, until release or the end of the strip.
  if (id == kRightButtonId) {
    scrollRightHeld = true;
    GameAppInstance->PlayGameSound(SharedNames::ButtonClickSound, false, 100, false);
    ScrollRight();
  } else if (id == kLeftButtonId) {
    scrollLeftHeld = true;
    GameAppInstance->PlayGameSound(SharedNames::ButtonClickSound, false, 100, false);
    ScrollLeft();
  }
}

// Any release or leave ends both holds.
void InventoryPanel::ButtonReleased() { scrollRightHeld = scrollLeftHeld = false; }

void InventoryPanel::ForgetObject(CDrawableObject* object) {
  // Each flight drops whatever pointer it keeps to the deleted object.
  for (const auto& fly : flyItems) fly->ForgetObject(object);
}

// ---------------------------------------------------------------------------------------
// Slots and scrolling

Voro::Vector2 InventoryPanel::GetSlotPosition(int k) const {
  if (k < 0 || k >= int(slotPoints.size())) return Voro::Vector2(0, 0);
  return Voro::Vector2(slotPoints[size_t(k)].x, slotPoints[size_t(k)].y);
}

// A new point starts at (0, 0), which the next update turns into a jump to its place.
void InventoryPanel::EnsureSlotPoints(size_t count) {
  if (slotPoints.size() < count) slotPoints.resize(count);
}

void InventoryPanel::ScrollRight() {
  // Every flight counts as an entry here, so the strip can scroll to where items are heading.
  const int entries =
      InventoryCount(GameAppInstance->GetActiveProfile()) + int(flyItems.size());
  // For example, 9 entries give a bound of 6 - 9 = -3: at most three places right, with entries 3
  // to 8 in view.
  const int bound = ScrollLowerBound(entries);
  scrollPosition = std::max(scrollPosition - 1, bound);
  // Reaching either end stops any held scroll.
  if (scrollPosition == bound) scrollRightHeld = scrollLeftHeld = false;
}

void InventoryPanel::ScrollLeft() {
  // 0 is the upper bound, with the first entry in the first place.
  scrollPosition = std::min(scrollPosition + 1, 0);
  if (scrollPosition == 0) scrollRightHeld = scrollLeftHeld = false;
}

int InventoryPanel::CountIncomingItems() const {
  // Several parts of one item count once, by their owner item; parts going to an item already in
  // the inventory need no new place and don't count.
  std::set<std::string> owners;
  for (const auto& fly : flyItems)
    if (fly->pickUp && !fly->partOfHeldItem) owners.insert(fly->ownerItem);
  return int(owners.size());
}

int InventoryPanel::CountPickUpFlights() const {
  // Each pick-up flight reserves a slot point after the inventory's own entries.
  return int(std::count_if(flyItems.begin(), flyItems.end(),
                           [](const auto& fly) { return fly->pickUp; }));
}

void InventoryPanel::UpdateSlots() {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) return;
  const int count = InventoryCount(player);
  KeepScrollInRange(count);
  // For example, 5 items and 2 pick-up flights keep at least 7 slot points; points are only ever
  // added.
  EnsureSlotPoints(size_t(count + CountPickUpFlights()));
  MoveSlotPoints();
  slotSpeed = kSlotSpeed;
  // Held scrolling waits until every slot point has reached its place, so each step finishes its
  // glide before the next.
  if (!slotsSettled) return;
  // A held button scrolls one place each time the slots arrive.
  if (scrollRightHeld) {
    ScrollRight();
  } else if (scrollLeftHeld) {
    ScrollLeft();
  }
}

// While new items fly in, the panel scrolls one place per update until the places they
// will take are in view.
void InventoryPanel::KeepScrollInRange(int count) {
  // With nothing in flight the position only rises back into range, as when entries leave the
  // inventory.
  if (flyItems.empty()) {
    scrollPosition = std::max(scrollPosition, ScrollLowerBound(count));
    return;
  }
  const int incoming = CountIncomingItems();
  // Flights that are only parts of items already held need no new place.
  if (incoming == 0) return;
  // For example, 6 items and 1 incoming item give a bound of -1, reached after one update; a
  // position already at -1 stays.
  scrollPosition = std::max(scrollPosition - 1, ScrollLowerBound(count + incoming));
}

void InventoryPanel::MoveSlotPoints() {
  // Settled stays true only if every point arrives this update; an empty list counts as settled.
  slotsSettled = true;
  for (size_t j = 0; j < slotPoints.size(); ++j) {
    SlotPoint& slot = slotPoints[j];
    const Voro::Vector2 target = InventorySlotPosition(scrollPosition + int(j), 0);
    Voro::Vector2 point(slot.x, slot.y);
    bool arrived = true;
    if (point.x == 0 && point.y == 0) {
      point = target;
    } else {
      // MovePointTowards answers whether the point reached its target.
      arrived = MovePointTowards(&point, target.x, target.y, slotSpeed);
    }
    slot.x = point.x;
    slot.y = point.y;
    slotsSettled = slotsSettled && arrived;
  }
}

// ---------------------------------------------------------------------------------------
// The panel and its labels

void InventoryPanel::Draw(Voro::Graphics* g, float offset, const LevelPassItem* passItem,
                                    CDrawableObject* background, float alpha) {
  // Alpha 0 draws nothing at all, the buttons included.
  if (alpha == 0) return;
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  // Filtered only while the panel slides.
  g->SetSmoothing(offset != 0 && offset != PanelSlideDistance);
  // A partial alpha tints the panel and the lock through colorizing.
  if (alpha != 1) {
    g->SetColorizeImages(true);
    g->SetColor(White(alpha * 255));
  }
  const int top = int(kPanelTop + offset);
  if (panelImage) g->DrawImage(panelImage, 0, top);
  const UserProfile* player = GameAppInstance->GetActiveProfile();
  // The lock picture follows the profile's toolbar lock; with no profile it shows unlocked.
  Voro::VoroImage* lock = player && player->IsToolbarLocked() ? lockedImage : unlockedImage;
  if (lock) g->DrawImage(lock, 492, top);
  if (rightButton) rightButton->DrawInPlace(g);
  if (leftButton) leftButton->DrawInPlace(g);

  // Slot backgrounds are clipped to the strip's window between the arrows and icons get a slightly
  // wider clip; the saved clip comes back after each.
  const Voro::Rect savedClip = g->clip;
  g->SetClipRect(204, 0, 617, 768);
  for (const SlotPoint& slot : slotPoints) DrawCentred(g, slotImage, slot.x, slot.y + offset);
  g->clip = savedClip;
  // The optional background object draws between the slot backgrounds and the icons, with the
  // saved clip in force.
  if (background) background->DrawDirect(g);
  g->SetClipRect(200, 0, 626, 768);
  DrawIcons(g, offset, passItem, alpha);
  g->clip = savedClip;
}

void InventoryPanel::DrawIcons(Voro::Graphics* g, float offset, const LevelPassItem* passItem,
                                    float alpha) {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) return;
  std::vector<InventoryItem>& inventory = player->GetInventory();
  // Draw can run before UpdateSlots has grown the points, so they are ensured here and indexing by
  // inventory position stays in range.
  EnsureSlotPoints(inventory.size());
  for (size_t i = 0; i < inventory.size(); ++i) {
    const InventoryItem& entry = inventory[i];
    // A catalogue item without an icon file has no picture to show.
    if (!entry.icon) continue;
    const SlotPoint& slot = slotPoints[i];
    // icon_alpha runs 0..255 and is scaled by the panel's alpha: 128 at panel alpha 0.5 gives 64.
    const bool fading = entry.icon_alpha != 255;
    if (fading) {
      g->SetColorizeImages(true);
      g->SetColor(White(entry.icon_alpha * alpha));
    }
    Voro::Transform transform;
    Voro::Vector2 at(slot.x, slot.y + offset);
    // The pass item's icon takes its animation's scale and offset and is drawn smoothed, without
    // the panel alpha tint that other icons get.
    const bool pulses = passItem && passItem->animation && passItem->itemName == entry.name;
    if (pulses) {
      g->SetSmoothing(true);
      const Voro::Vector2 scale = passItem->animation->GetScale();
      transform.Scale(scale.x, scale.y);
      at = at + passItem->animation->GetPosition();
    } else if (alpha != 1) {
      g->SetColorizeImages(true);
      g->SetColor(White(alpha * 255));
    }
    transform.Translate(at.x, at.y);
    g->DrawImageTransform(entry.icon, transform, 0, 0);
    if (fading) g->SetColorizeImages(false);
    // An item still missing parts shows have/need beside its icon, such as 2/3.
    if (entry.have_parts.size() == entry.need_parts.size() || !GameAppInstance->FoundItemsFont)
      continue;
    g->SetColor(White(alpha * 255));
    GameAppInstance->FoundItemsFont->DrawStringAt(
        *g, int(slot.x - 35), int(slot.y + offset + 25),
        Voro::FormatWString(L"%i/%i", int(entry.have_parts.size()), int(entry.need_parts.size())));
  }
}

void InventoryPanel::DrawLabels(Voro::Graphics* g, float offset) {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  Voro::ImageFont* font = GameAppInstance->ItemsTextFont;
  if (!player) return;
  std::vector<InventoryItem>& inventory = player->GetInventory();
  EnsureSlotPoints(inventory.size());
  for (size_t i = 0; i < inventory.size(); ++i) {
    const InventoryItem& entry = inventory[i];
    // label_alpha runs 0..255, and labels at 0 are skipped.
    if (entry.label_alpha == 0) continue;
    SlotPoint& slot = slotPoints[i];
    const float y = slot.y + offset - 25;
    g->SetDrawMode(0);
    g->SetColorizeImages(true);
    g->SetColor(White(entry.label_alpha));
    const int width = font ? font->StringWidth(entry.on_mouse_text) : 0;
    // The strip is centred by the width it had the frame before.
    slot.labelWidth =
        DrawTextBackStrip(g, int(slot.x - slot.labelWidth / 2), int(y - 48), width + 50, false);
    g->SetColorizeImages(false);
    g->SetColor(White(entry.label_alpha));
    // The text is centred by this frame's width, so only the strip lags a frame when the text
    // changes.
    if (font) font->DrawStringAt(*g, int(slot.x - width / 2), int(y - 26), entry.on_mouse_text);
  }
}

// ---------------------------------------------------------------------------------------
// Flights into the inventory

void InventoryPanel::FlyToInventory(CDrawableObject* object, float delay, bool hideObject,
                                bool pickUp) {
  if (!object) return;
  object->BakeAnimation();
  const std::string name = object->GetName();
  UserProfile* player = GameAppInstance->GetActiveProfile();
  const int count = InventoryCount(player);
  int slot = -1;
  if (player) {
    const std::vector<InventoryItem>& inventory = player->GetInventory();
    // An inventory entry that needs this part claims it; when several do, the last one wins.
    for (size_t i = 0; i < inventory.size(); ++i)
      if (Lists(inventory[i].need_parts, name)) slot = int(i);
  }
  // A second part of an item still in flight goes where the first one goes.
  const std::string owner = FindItemOfCollectPart(name);
  for (const auto& fly : flyItems) {
    if (owner.empty() || fly->ownerItem != owner || fly->slot < 0) continue;
    slot = fly->slot;
    break;
  }
  // A part bound for a held or flying item reuses that slot; anything else takes the next place
  // after the inventory and the pick-up flights, so 4 items and 1 flight give slot 5.
  const bool partOfHeldItem = slot >= 0;
  if (!partOfHeldItem) slot = count + CountPickUpFlights();
  // The slot point must exist before UpdateFlyItems reads it as the flight's target.
  EnsureSlotPoints(size_t(slot) + 1);
  const Voro::Vector2 target = InventorySlotPosition(slot, 0);
  auto fly =
      std::make_unique<InventoryFlyItem>(object, target.x, target.y, delay, hideObject, pickUp);
  fly->partOfHeldItem = partOfHeldItem;
  fly->slot = slot;
  flyItems.push_back(std::move(fly));
}

void InventoryPanel::FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY,
                                     float delay, bool hideObject, bool pickUp) {
  if (!image) return;
  // The picture's file name serves as the item name for matching against the inventory.
  const std::string name = Voro::GetFileName(Voro::ToNarrow(image->GetFilePath()), true);
  UserProfile* player = GameAppInstance->GetActiveProfile();
  int place = -1;
  if (player) {
    const std::vector<InventoryItem>& inventory = player->GetInventory();
    // A match aims at its place in view, scrollPosition + i, fixed when the flight starts.
    for (size_t i = 0; i < inventory.size(); ++i)
      if (Lists(inventory[i].need_parts, name) || inventory[i].name == name)
        place = scrollPosition + int(i);
  }
  // A new entry aims at the last place in view at most.
  if (place < 0) place = std::min(InventoryCount(player) + CountPickUpFlights(), kSlotsInView - 1);
  // For example, 8 items and no flights aim at place min(8, 5) = 5, the last in view.
  const Voro::Vector2 target = InventorySlotPosition(place, 0);
  flyItems.push_back(std::make_unique<InventoryFlyItem>(
      image, fromX, fromY, target.x, target.y, delay, hideObject, pickUp));
}

// The flight leaves the list before its consequences run: picking the item up lets the
// quest start or finish other flights.
void InventoryPanel::LandFly(std::unique_ptr<InventoryFlyItem> fly) {
  // Without a profile the flight is simply dropped.
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) return;
  const std::string name = fly->GetName();
  // The board is passed along with the pick-up.
  if (fly->pickUp) player->PickUpItem(name, &board);
  if (fly->hideObject) player->HideLevelObject(board.GetLevelPath(), name, false, false, 0, true, 0);
}

void InventoryPanel::FinishFly(const std::string& name) {
  // Only the first flight with that name lands; any others of the same name keep flying.
  auto found = std::find_if(flyItems.begin(), flyItems.end(),
                            [&](const auto& fly) { return fly->GetName() == name; });
  if (found == flyItems.end()) return;
  std::unique_ptr<InventoryFlyItem> fly = std::move(*found);
  flyItems.erase(found);
  LandFly(std::move(fly));
}

void InventoryPanel::FinishFlyItems() {
  // Each flight leaves the list before it lands and the loop checks again, so flights that landing
  // starts land too.
  while (!flyItems.empty()) {
    std::unique_ptr<InventoryFlyItem> fly = std::move(flyItems.front());
    flyItems.erase(flyItems.begin());
    LandFly(std::move(fly));
  }
}

void InventoryPanel::UpdateFlyItems() {
  // Flights pause, neither moving nor landing, while the found-item dialog is open.
  if (board.IsDialogOpen(CGameApp::DialogFoundItem)) return;
  // The index advances only past flights still flying; a landed one is erased first, so the next
  // one sits at the same index.
  for (size_t i = 0; i < flyItems.size();) {
    InventoryFlyItem& fly = *flyItems[i];
    // Flights meet the panel wherever it scrolls.
    if (fly.slot != -1) fly.target = GetSlotPosition(fly.slot);
    if (!fly.Update()) {
      ++i;
      continue;
    }
    std::unique_ptr<InventoryFlyItem> landed = std::move(flyItems[i]);
    // Flights that landing adds go to the end and are reached later in this same loop.
    flyItems.erase(flyItems.begin() + long(i));
    LandFly(std::move(landed));
  }
}

void InventoryPanel::DrawFlyItems(Voro::Graphics* g) {
  for (const auto& fly : flyItems) fly->Draw(g);
}

// ---------------------------------------------------------------------------------------
// Pictures crossing the screen

void InventoryPanel::FlyObjectImage(CDrawableObject* object, float toX, float toY, float duration,
                                float fromX, float fromY) {
  if (!object) return;
  Voro::Vector2 from(fromX, fromY);
  // (-1, -1) means the flight starts from the object's position.
  if (fromX == -1 && fromY == -1) from = object->GetPosition();
  const float distance = (Voro::Vector2(toX, toY) - from).Length();
  // No time to fly: it arrives at the next update.
  const float speed = duration > 0 ? distance / duration : std::numeric_limits<float>::infinity();
  // The flight keeps the object's current picture rather than the object.
  flyingImages.push_back(FlyingImage{object->GetCurrentImage(), from.x, from.y, toX, toY, speed});
}

void InventoryPanel::UpdateFlyingImages() {
  for (auto it = flyingImages.begin(); it != flyingImages.end();) {
    Voro::Vector2 point(it->x, it->y);
    // Each update moves speed times the step; an infinite speed reaches the target in the first
    // update, and an arrived picture is removed before it is drawn there.
    if (MovePointTowards(&point, it->targetX, it->targetY, it->speed * FixedUpdateStep)) {
      it = flyingImages.erase(it);
      continue;
    }
    it->x = point.x;
    it->y = point.y;
    ++it;
  }
}

void InventoryPanel::DrawFlyingImages(Voro::Graphics* g) {
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  for (const FlyingImage& flying : flyingImages) DrawCentred(g, flying.image, flying.x, flying.y);
}
