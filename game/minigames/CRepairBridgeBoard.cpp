/*
 * Runs the bridge repair in stages. Each "details_group_<n>" node of the level gives one stage's
 * planks, and each stage has a deck of slots, some of them blocked from the start. A click picks
 * up a plank of the current stage, the mouse carries it, and the next click lays it on the nearest
 * slot if its collision list clashes with no blocked or laid slot; otherwise the plank goes back.
 * When every plank of the stage lies on the deck, AdvanceStage fades in the next group, and
 * updates scroll the background, the water and the finished sections left.
 */
#include "game/minigames/CRepairBridgeBoard.h"

#include "engine/KLog.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <climits>

namespace {

// One slot of a plank's collision list: 1 covers the slot, any other number leaves it.
constexpr Voro::IntField kCollision{"collisions", INT_MIN, INT_MAX, 0};

constexpr const char* kBackground = "reapir_bridge_back";
constexpr const char* kClickSound = "sounds/game_sounds/game_click";
// These keep their x offset from the background's centre while it scrolls.
constexpr const char* kWaters[] = {"water_01", "water_02", "waterfall_02"};
constexpr int kScreenWidth = 1024;
constexpr int kGroupCount = 3;
constexpr float kPlankFadeSpeed = 3;
// In stage 0 the deck bends: slots from this one on lie kBentShift pixels left.
constexpr int kBentSlot = 8;
constexpr float kBentShift = 24;
// A section scrolled out this far left of the screen has gone.
constexpr float kGoneLeft = -100;

// One stage's deck: slotCount slots starting at origin, with blocked listing the slot numbers
// taken before any plank is laid.
struct DeckLayout {
  int slotCount;
  int origin;  // the x of slot 0
  std::vector<int> blocked;
};

// One row per stage; stages past the last keep its row.
const DeckLayout kLayouts[kGroupCount] = {
    {12, 130, {6, 7}},
    {13, 55, {2, 3, 7}},
    {13, 50, {2, 5, 8}},
};

// A stage below 0 uses row 0.
const DeckLayout& LayoutOf(int stage) { return kLayouts[std::clamp(stage, 0, kGroupCount - 1)]; }

std::string Section(int number, const char* suffix = "") {
  return "repair_bridge_" + std::to_string(number) + suffix;
}

}  // namespace

void BridgePlank::StartDrag(float x, float y) {
  dragStart = object->GetPosition();
  lastMouse = Voro::Vector2(x, y);
}

void BridgePlank::DragTo(float x, float y) {
  // The plank moves by the mouse's change since the last call, so it keeps its offset from the
  // grab point.
  object->MoveBy(x - lastMouse.x, y - lastMouse.y);
  lastMouse = Voro::Vector2(x, y);
}

CRepairBridgeBoard::CRepairBridgeBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

int CRepairBridgeBoard::SlotCount() const { return LayoutOf(stage).slotCount; }
int CRepairBridgeBoard::SlotOrigin() const { return LayoutOf(stage).origin; }

float CRepairBridgeBoard::SlotX(int slot) const {
  const float x = float(kSlotWidth * slot + SlotOrigin());
  // For example, in stage 0 slot 8 lies at 130 plus 8 slot widths minus 24; in stages 1 and 2 no
  // slot is shifted.
  return stage == 0 && slot >= kBentSlot ? x - kBentShift : x;
}

// ---------------------------------------------------------------------------------------
// The level

void CRepairBridgeBoard::ReadLevel() {
  ReadLevelXml();
  // This must come after ReadLevelXml, so the stage it moves to already has its planks to show.
  AdvanceStage();
  for (const char* water : kWaters) StoreWaterOffset(water);
}

void CRepairBridgeBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* background = root->FindAttribute("background")) LoadSceneObjects(background->value);
  if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
  for (int number = 1; number <= kGroupCount; ++number)
    if (const XmlNode* group = root->FindChild("details_group_" + std::to_string(number))) ReadGroup(*group);
}

// Every child is a plank, whatever its name. A plank whose object is missing could never be
// laid and would hold its stage for ever: it is left out.
void CRepairBridgeBoard::ReadGroup(const XmlNode& groupNode) {
  std::vector<std::unique_ptr<BridgePlank>> group;
  for (const auto& element : groupNode.children) {
    auto plank = std::make_unique<BridgePlank>();
    if (const XmlAttribute* name = element->FindAttribute("name")) plank->name = name->value;
    plank->object = FindObject(plank->name);
    if (!plank->object) {
      engineLog("Bridge %s: plank \"%s\" names no object; left out", levelPath.c_str(), plank->name.c_str());
      continue;
    }
    plank->home = plank->object->GetPosition();
    plank->object->HideAfter(0);
    if (const XmlAttribute* collisions = element->FindAttribute("collisions")) {
      std::vector<std::string> words;
      SplitBySpaces(collisions->value, words);
      // Each word becomes one entry of the list, counted from the slot the plank is laid on.
      for (const std::string& word : words) plank->collisions.push_back(CheckedNumber(*element, word, kCollision));
    }
    group.push_back(std::move(plank));
  }
  groups.push_back(std::move(group));
}

void CRepairBridgeBoard::StoreWaterOffset(const std::string& name) {
  CDrawableObject* water = FindObject(name);
  CDrawableObject* background = FindObject(kBackground);
  // Nothing is stored when either object is missing, and that water then does not follow the
  // scroll.
  if (water && background) waterOffsets[water] = water->GetPosition().x - background->GetPosition().x;
}

// ---------------------------------------------------------------------------------------
// Stages

void CRepairBridgeBoard::AdvanceStage() {
  ++stage;
  // Running past the last group solves the board.
  if (stage >= GroupCount()) {
    solved = true;
    return;
  }
  for (const auto& plank : groups[stage]) {
    plank->object->Show();
    plank->object->SetAlpha(0);
    plank->object->FadeIn(kPlankFadeSpeed, 0, true);
  }
}

bool CRepairBridgeBoard::IsOnBridge(const BridgePlank& plank) const {
  const float y = plank.object->GetPosition().y;
  return y >= kDeckTop && y <= kDeckBottom;
}

bool CRepairBridgeBoard::IsGroupDone() const {
  if (held || stage >= GroupCount()) return false;
  const auto& group = groups[stage];
  return std::all_of(group.begin(), group.end(), [this](const auto& plank) { return IsOnBridge(*plank); });
}

BridgePlank* CRepairBridgeBoard::FindPlank(const CDrawableObject* object) {
  if (!object || stage >= GroupCount()) return nullptr;
  // Only the current stage's planks can be picked up; planks from earlier stages stay where they
  // were laid.
  for (const auto& plank : groups[stage])
    if (plank->object == object) return plank.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Slots

// The nearest slot; an exact half stays on the lower one. A laid plank of the bent part
// lies left of the grid: adjust puts it back before rounding.
Voro::Vector2 CRepairBridgeBoard::SnapToSlot(const BridgePlank& plank, int* slot, bool adjust) const {
  float x = plank.object->GetTopLeft().x;
  const int origin = SlotOrigin();
  // For example, with slot width w in stage 0, a plank laid at slot 9 sits at 130 + 9w − 24.
  // Adding 24 gives back 130 + 9w, which rounds to slot 9.
  if (adjust && stage == 0 && x > origin + (kBentSlot - 1) * kSlotWidth) x += kBentShift;
  const int d = int(x - origin);
  int nearest = d / kSlotWidth;
  // With width w, d = 2w + w/2 stays at slot 2, and one pixel more moves to slot 3. Only the top
  // end is clamped, so a plank far left of origin can give a negative slot. AreSlotsFree rejects
  // that slot for any plank with a non-empty collision list.
  if (d - kSlotWidth * nearest > kSlotWidth / 2) ++nearest;
  nearest = std::min(nearest, SlotCount() - 1);
  *slot = nearest;
  // The y is always kLaidTop, so a laid plank's height comes from the slot, not from where it was
  // dropped.
  return Voro::Vector2(SlotX(nearest), kLaidTop);
}

void CRepairBridgeBoard::UpdateOccupancy() {
  const DeckLayout& layout = LayoutOf(stage);
  // Rebuilt from scratch on every call, from the layout's blocked slots and the laid planks.
  occupancy.assign(size_t(layout.slotCount), 0);
  for (int blocked : layout.blocked) occupancy[size_t(blocked)] = 1;
  if (stage >= GroupCount()) return;
  for (const auto& plank : groups[stage]) {
    // The carried plank is left out so it cannot clash with itself; planks off the deck take no
    // slots.
    if (plank.get() == held || !IsOnBridge(*plank)) continue;
    int slot = 0;
    SnapToSlot(*plank, &slot, true);
    for (size_t j = 0; j < plank->collisions.size(); ++j) {
      const int covered = slot + int(j);
      if (covered < 0 || covered >= layout.slotCount) continue;
      // Entries other than 1 leave the slot unchanged, and entries past the deck's ends are
      // ignored here.
      if (plank->collisions[j] == 1) occupancy[size_t(covered)] = 1;
    }
  }
}

// The whole collision list, trailing zeros too, must lie on the deck.
bool CRepairBridgeBoard::AreSlotsFree(const BridgePlank& plank, int slot) {
  UpdateOccupancy();
  for (size_t j = 0; j < plank.collisions.size(); ++j) {
    const int covered = slot + int(j);
    if (covered < 0 || covered >= int(occupancy.size())) return false;
    if (occupancy[size_t(covered)] == 1 && plank.collisions[j] == 1) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Carrying

void CRepairBridgeBoard::MouseDown(int x, int y, int clicks) {
  // Carrying works by clicks: one click takes a plank and the next puts it down, with no button
  // held in between.
  if (held) {
    PutDown();
  } else {
    PickUp(x, y);
  }
}

void CRepairBridgeBoard::PickUp(int x, int y) {
  BridgePlank* plank = FindPlank(ObjectAt(x, y, false));
  if (!plank) return;
  held = plank;
  held->StartDrag(float(x), float(y));
  PlayBoardSound(kClickSound);
}

void CRepairBridgeBoard::PutDown() {
  BridgePlank* plank = held;
  int slot = 0;
  // There is no adjust here, because the carried plank has not been shifted left, so its raw x
  // picks the slot.
  const Voro::Vector2 point = SnapToSlot(*plank, &slot, false);
  PlayBoardSound(kClickSound);
  if (IsOnBridge(*plank) && AreSlotsFree(*plank, slot)) {
    plank->object->SetTopLeftPoint(point);
    // held is cleared before IsGroupDone, which returns false while any plank is carried.
    held = nullptr;
    if (IsGroupDone()) AdvanceStage();
    return;
  }
  if (IsOnBridge(*plank)) {
    // A blocked plank on the deck returns to where this carry began; a plank dropped off the deck
    // returns to its position from the scene.
    plank->ReturnToDragStart();
  } else {
    plank->ReturnHome();
  }
  held = nullptr;
}

void CRepairBridgeBoard::MouseMove(int x, int y) {
  if (held) held->DragTo(float(x), float(y));
}

// ---------------------------------------------------------------------------------------
// Scrolling

void CRepairBridgeBoard::UpdatePuzzle() {
  if (stage == kGroupCount) return;
  ScrollBackground();
  ScrollFinishedStages();
}

// Half the background's width beyond the screen per finished stage; the water follows.
void CRepairBridgeBoard::ScrollBackground() {
  CDrawableObject* background = FindObject(kBackground);
  if (!background) return;
  // travel is half the amount by which the background is wider than the screen.
  const int travel = (background->GetFrameWidth() - kScreenWidth) / 2;
  Voro::Vector2 topLeft = background->GetTopLeft();
  // The left edge moves left each update but stops at −stage × travel. For example, a 2048-wide
  // background gives travel 512: stage 1 stops at −512 and stage 2 at −1024, where the
  // background's right edge meets the screen's.
  topLeft.x = std::max(topLeft.x - FixedUpdateStep * travel * kScrollSpeed / kScreenWidth,
                       -float(stage * travel));
  background->SetTopLeftPoint(topLeft);
  const float centre = background->GetPosition().x;
  for (const auto& [water, offset] : waterOffsets) water->SetPosition(offset + centre, water->GetPosition().y);
}

// The finished section and its planks slide out to the left, the next section slides in.
void CRepairBridgeBoard::ScrollFinishedStages() {
  const float step = kScrollSpeed * FixedUpdateStep;
  // Every finished stage is processed on each update; movement ends through the position checks,
  // not through the stage.
  for (int i = 0; i < stage && i < GroupCount(); ++i) {
    std::vector<CDrawableObject*> leaving;
    for (const auto& plank : groups[i]) leaving.push_back(plank->object);
    std::vector<CDrawableObject*> arriving;
    // Finished stage i moves section i+1 and its ropes out and brings section i+2 in; stage 2 has
    // no section after it.
    if (i + 1 < kGroupCount) {
      for (const char* suffix : {"", "_ropes"}) {
        leaving.push_back(FindObject(Section(i + 1, suffix)));
        arriving.push_back(FindObject(Section(i + 2, suffix)));
      }
    }
    for (CDrawableObject* object : leaving) {
      // An object stops once its width plus x falls below −100.
      if (!object || object->GetFrameWidth() + object->GetPosition().x < kGoneLeft) continue;
      object->SetPosition(object->GetPosition().x - step, object->GetPosition().y);
    }
    for (CDrawableObject* object : arriving) {
      if (!object) continue;
      Voro::Vector2 topLeft = object->GetTopLeft();
      // Section 2 is arriving for stage 0 and leaving for stage 1; this check keeps stage 0 from
      // moving it once it has reached x 0.
      if (topLeft.x <= 0) continue;
      topLeft.x = std::max(topLeft.x - step, 0.0f);
      object->SetTopLeftPoint(topLeft);
    }
  }
}

// The carried plank lies above the scene.
void CRepairBridgeBoard::DrawPuzzle(Voro::Graphics* g) {
  if (held) held->object->DrawDirect(g);
}
