/*
 * Runs a room puzzle with a hint. Two sets of up to six bar objects stand in a row along the
 * bottom; the second is hidden until kItemsPerSet placements are done. A press takes a visible bar
 * object, which follows the mouse, and the next press either drops it on the first overlapping
 * transfer zone that accepts its name or sends it sliding back. Each placement shows a finished
 * picture in the room, some also fading out the picture it replaces, and 2 * kItemsPerSet
 * placements solve it. The hint sends two particle streams past the next bar object to its zone,
 * and hovering a bar object fades in its text label.
 */
#include "game/minigames/CTiresiusRoomBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameStrips.h"
#include "game/shell/HintNames.h"
#include "game/shell/ScreenFader.h"

#include <algorithm>

namespace {

struct BarItem {
  const char* name;
  int textId;
};
const BarItem kFirstSet[] = {{"knife_icon", 2857}, {"nose_icon", 2860},   {"ring_icon", 2855},
                             {"scales_icon", 2859}, {"stick_icon", 2853}, {"strings_icon", 2861}};
const BarItem kSecondSet[] = {{"bird_icon", 2858},   {"jaw_icon", 2862},          {"calf_icon", 2856},
                              {"candle_icon", 2852}, {"cork_stopper_icon", 2854}, {"feather_icon", 2851}};
// Placed objects whose finished picture is named otherwise, and what leaves the room then.
struct RoomChange {
  const char* placed;
  const char* shown;
  const char* faded;
};
const RoomChange kRoomChanges[] = {{"nose_icon", "socrat_complete", "socrat_lay"},
                                   {"ring_icon", "casket_complete", "casket_lay"},
                                   {"jaw_icon", "skull_complete", "skull_lay"}};
// Bar object i of a set stands at x = 250 + 105 * i, y = 710, so index 5 is at 775; both sets use
// the same places.
constexpr float kBarLeft = 250, kBarStep = 105, kBarY = 710;
constexpr float kRoomFadeSpeed = 2.5f, kItemFadeSpeed = 4.5f;
constexpr float kSlideBackSpeed = 4.5f, kSlideBackDelay = 1.2f;
constexpr float kLabelRate = 3;
const Voro::Vector2 kFirstStreamStart(916, 680), kSecondStreamStart(936, 684);

}  // namespace

TiresiusHintFlight::TiresiusHintFlight(CDrawableObject* object, const Voro::Vector2& target,
                                       const Voro::Vector2& start, int kind)
    : kind(kind),
      points{start, start, start},
      waypoint(object->GetPosition()),
      speed(HintFlightSpeed()),
      object(object),
      target(target) {
  // The time is the path length via the object, divided by speed times 100: a start 500 pixels
  // from the object and a target 300 beyond it, with speed 4, give 800 / 400 = 2, in the units
  // elapsed counts.
  duration = ((waypoint - start).Length() + (target - waypoint).Length()) / (speed * 100);
}

CTiresiusRoomBoard::CTiresiusRoomBoard(const std::string& levelPath) : CHintedPuzzleBoard(levelPath, kLevelType) {
  help.taskQuillEnabled = true;
}

void CTiresiusRoomBoard::ReadLevel() {
  ReadSceneZonesAndNextLevel();
  // The first set stays visible; the second is hidden until OnItemPlaced fades it in.
  for (const BarItem& item : kFirstSet) AddBarItem(firstSet, item.name, false, item.textId);
  for (const BarItem& item : kSecondSet) AddBarItem(secondSet, item.name, true, item.textId);
  for (CDrawableObject* object : scene.objects)
    if (object->GetName().find("_complete") != std::string::npos) object->HideAfter(0);
}

void CTiresiusRoomBoard::AddBarItem(std::vector<CDrawableObject*>& set, const std::string& name, bool hidden,
                                    int textId) {
  CDrawableObject* object = FindObject(name);
  // A missing object is skipped, and since the position comes from the set's size, the next one
  // takes its place with no gap.
  if (!object) return;
  object->SetPosition(kBarLeft + kBarStep * float(set.size()), kBarY);
  set.push_back(object);
  if (hidden) object->HideAfter(0);
  // One label per bar object, matched to it by pointer in UpdateLabels.
  labels.push_back({object, 0, GameAppInstance->GetText(textId), 0});
}

CDrawableObject* CTiresiusRoomBoard::BarItemAt(int x, int y) const {
  // The first set is searched first; only visible objects count, so the hidden second set cannot
  // be taken.
  for (const std::vector<CDrawableObject*>* set : {&firstSet, &secondSet})
    for (CDrawableObject* object : *set)
      if (object->IsVisible() && object->GetRect().Contains(x, y)) return object;
  return nullptr;
}

std::vector<CTransfertZone*> CTiresiusRoomBoard::ZonesUnderDraggedItem() const {
  std::vector<CTransfertZone*> under;
  if (!dragged) return under;
  const Voro::Rect rect = dragged->GetRect();
  for (CTransfertZone* zone : scene.zones)
    if (zone->GetRect().Intersects(rect)) under.push_back(zone);
  return under;
}

// A press takes an object from the bar; the next press drops it.
void CTiresiusRoomBoard::MouseDown(int x, int y, int clicks) {
  // A press that closes the task list does nothing else.
  if (solved || PressClosesTaskList()) return;
  if (dragged) {
    DropItem();
  } else {
    TakeItem(x, y);
  }
}

void CTiresiusRoomBoard::TakeItem(int x, int y) {
  CDrawableObject* object = BarItemAt(x, y);
  // An object still moving, such as one sliding back after a wrong drop, cannot be taken.
  if (!object || object->IsMoving()) return;
  dragged = object;
  startPosition = object->GetPosition();
  grabOffset = startPosition - Voro::Vector2(float(x), float(y));
  PlayBoardSound("sounds/game_sounds/take_tool_from_toolbar");
}

// The first overlapping zone that accepts the object takes it; else it slides home.
void CTiresiusRoomBoard::DropItem() {
  const std::string name = dragged->GetName();
  const std::vector<CTransfertZone*> zones = ZonesUnderDraggedItem();
  // Zones are tried in scene order; only the first that accepts the name takes it.
  auto taker = std::find_if(zones.begin(), zones.end(), [&](CTransfertZone* zone) { return zone->AcceptsItem(name); });
  if (taker != zones.end()) {
    OnItemPlaced(name);
    (*taker)->PlayUseSound(name);
    const Voro::Vector2 place = (*taker)->GetHelpPos();
    SpawnParticles(place.x, place.y, "tiresius_minigame", false);
    dragged->FadeOut(kItemFadeSpeed, 0, true);
  } else {
    PlayBoardSound("sounds/game_sounds/ho_click_wrong");
    dragged->PlayAnimation("data/animations/wrong_use.anm", false, true, false);
    // The slide home waits kSlideBackDelay while the wrong-use animation plays.
    dragged->MoveTo(startPosition.x, startPosition.y, kSlideBackSpeed, kSlideBackDelay);
  }
  dragged = nullptr;
}

void CTiresiusRoomBoard::OnItemPlaced(const std::string& name) {
  // The count does not record which object was placed or which set it came from.
  ++placedCount;
  const auto change = std::find_if(std::begin(kRoomChanges), std::end(kRoomChanges),
                                   [&](const RoomChange& c) { return name == c.placed; });
  const std::string shown = change != std::end(kRoomChanges) ? change->shown
                                                             : name.substr(0, name.size() - 4) + "complete";
  if (CDrawableObject* finished = FindObject(shown)) {
    finished->Show();
    finished->FadeIn(kRoomFadeSpeed, 0, true);
  }
  if (change != std::end(kRoomChanges)) {
    if (CDrawableObject* leaving = FindObject(change->faded)) {
      leaving->Show();
      leaving->FadeOut(kRoomFadeSpeed, 0, true);
    }
  }
  // Only at exactly kItemsPerSet placements does the second set fade in, so it happens once.
  if (placedCount == kItemsPerSet) {
    for (CDrawableObject* object : secondSet) {
      object->Show();
      object->FadeIn(kItemFadeSpeed, 0, true);
    }
  }
  if (placedCount == 2 * kItemsPerSet) solved = true;
}

void CTiresiusRoomBoard::UpdatePuzzle() {
  CHintedPuzzleBoard::UpdatePuzzle();
  // Both hint streams advance each update; each tells RunHintEmitter whether its flight exists.
  UpdateHintFlight(1);
  UpdateHintFlight(2);
  UpdateTaskList();
  help.UpdateTaskButtonPulse();
  UpdateLabels();
  // The carried object follows the mouse after the labels are updated, keeping its grab offset.
  if (dragged) dragged->SetPosition(MouseX + grabOffset.x, MouseY + grabOffset.y);
}

// A label fades in while its object is under the mouse, not while another is carried.
void CTiresiusRoomBoard::UpdateLabels() {
  // No label shows while an object is carried, nor for an object still moving.
  CDrawableObject* hovered = dragged ? nullptr : BarItemAt(MouseX, MouseY);
  if (hovered && hovered->IsMoving()) hovered = nullptr;
  // Alpha stays between 0 and 1, so a label needs 1 / (3 * FixedUpdateStep) updates to fade fully
  // in or out.
  const float step = kLabelRate * FixedUpdateStep;
  for (TiresiusItemLabel& label : labels)
    label.alpha = Clamp(label.alpha + (label.object == hovered ? step : -step), 0, 1);
}

// ---------------------------------------------------------------------------------------
// The hint

CDrawableObject* CTiresiusRoomBoard::HintedItem() const {
  // The hint points to the first visible bar object, first set before second.
  for (const std::vector<CDrawableObject*>* set : {&firstSet, &secondSet})
    for (CDrawableObject* object : *set)
      if (object->IsVisible()) return object;
  return nullptr;
}

// Without a place for the next object, the press only restarts the recharge.
void CTiresiusRoomBoard::UseHint() {
  PlayBoardSound("sounds/game_sounds/button_click");
  // The recharge restarts on every press, even one that finds no object or place.
  recharge.timer = 0;
  CDrawableObject* item = HintedItem();
  if (!item) return;
  Voro::Vector2 target;
  for (CTransfertZone* zone : scene.zones) {
    // Only a zone whose first accepted item is this object counts, and the first such zone wins.
    if (zone->GetFirstAcceptedItem() != item->GetName()) continue;
    target = zone->GetHelpPos();
    break;
  }
  // A target equal to (0, 0) ends the hint without starting any stream.
  if (!(target != Voro::Vector2(0, 0))) return;
  // Running streams are dropped before the new pair starts, so there is at most one flight of each
  // kind.
  flights.clear();
  StartHint();
  flights.emplace_back(item, target, kFirstStreamStart, 1);
  flights.emplace_back(item, target, kSecondStreamStart, 2);
}

// The streams pass the object, which the first makes pulse, and end at its place after
// their time, wherever their base is by then.
void CTiresiusRoomBoard::UpdateHintFlight(int kind) {
  auto flight = std::find_if(flights.begin(), flights.end(),
                             [&](const TiresiusHintFlight& f) { return f.kind == kind; });
  RunHintEmitter(kind, flight != flights.end());
  if (flight == flights.end()) return;
  flight->elapsed += FixedUpdateStep;
  // The stream base first heads for the object's position, then for the target.
  const bool arrived = MovePointTowards(&flight->points.base, flight->waypoint.x, flight->waypoint.y, flight->speed);
  // After the switch the waypoint equals the target, so later arrivals change nothing.
  if (arrived && flight->waypoint != flight->target) {
    flight->waypoint = flight->target;
    if (kind == 1) flight->object->PlayAnimation(HintNames::PulseAnimation, false, true, false);
  }
  SwingHintStream(flight->points, flight->waypoint, flight->elapsed, flight->duration, kind);
  if (flight->elapsed < flight->duration) return;
  InterruptHintEmitter(kind);
  // Only the first stream leaves a ring of particles at the target.
  if (kind == 1) SpawnParticles(flight->target.x, flight->target.y, "help_particles_ring", false);
  // Erased last, after the iterator's final use.
  flights.erase(flight);
}

// ---------------------------------------------------------------------------------------
// Drawing

// The room darkens under a found-item or close-up dialog; the bar's panel does not.
void CTiresiusRoomBoard::DrawPuzzle(Voro::Graphics* g) {
  GetScreenFader()->DrawWithAlpha(g, closeUpShadeAlpha);
  CHintedPuzzleBoard::DrawPuzzle(g);
}

void CTiresiusRoomBoard::DrawHudItems(Voro::Graphics* g) {
  // HUD order: task button glow, bar objects, the carried object last so it lies above the bar,
  // then labels over all.
  help.DrawTaskButtonGlow(g, ScrollButton());
  for (const std::vector<CDrawableObject*>* set : {&firstSet, &secondSet})
    for (CDrawableObject* object : *set)
      if (object != dragged && object->IsVisible()) object->DrawDirect(g);
  if (dragged) dragged->DrawDirect(g);
  DrawLabels(g);
}

void CTiresiusRoomBoard::DrawLabels(Voro::Graphics* g) {
  Voro::ImageFont* font = GameAppInstance->ItemsTextFont;
  g->SetDrawMode(0);
  for (TiresiusItemLabel& label : labels) {
    if (label.alpha == 0) continue;
    const Voro::Vector2 p = label.object->GetPosition();
    const Voro::Color colour(255, 255, 255, int(label.alpha * 255));
    // Without a font the width is 0: the strip is still drawn 50 wide, but no text.
    const int width = font ? font->StringWidth(label.text) : 0;
    g->SetColorizeImages(true);
    g->SetColor(colour);
    // The strip is centred with the width it returned on the previous draw, so the first time a
    // label shows the strip starts at its object's x; the new width is stored for next time.
    label.stripWidth = DrawTextBackStrip(g, int(p.x - label.stripWidth / 2), int(p.y - 73), width + 50, false);
    g->SetColorizeImages(false);
    g->SetColor(colour);
    // Text is centred on the object and drawn 51 pixels above its position, inside the strip that
    // starts 73 above.
    if (font) font->DrawStringAt(*g, int(p.x - width / 2), int(p.y - 51), label.text);
  }
}
