/*
 * Provides the machinery the close-up dialogs share: a scene of objects and transfer zones loaded
 * from a level XML, items lying on the ground that can be taken, skip and close buttons, and an
 * opening and closing transition drawn from a snapshot. ReadLevelXml loads the pieces,
 * ApplySavedState replays what the active player's profile records, and BindZones ties zones to
 * objects by name. Subclasses call the update helpers here to step the transition, count down the
 * skip wait and repick the hovered object and zone. Zone clicks and item pick-ups pass their
 * results to the current board. A finished closing transition removes the dialog from its manager
 * and gives focus back to the board.
 */
#include "game/closeups/CCloseUpDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/HintNames.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"

#include <algorithm>

namespace {

// UpdateRepick forces a repick once more than this much time has gathered in FixedUpdateStep
// units.
constexpr float kRepickInterval = 0.5f;
// Corners x1 y1 x2 y2; anything else leaves no rectangle.
constexpr Voro::IntField kMoveRect{"move_in_rect", int(-kCoordinateLimit), int(kCoordinateLimit), 0};
// The close button's corner of the frame, where no zone is picked.
constexpr int kCloseCornerLeft = 460;
constexpr int kCloseCornerBottom = 40;
constexpr int kHandCursor = 9;
constexpr int kOptionsDialog = 8;
constexpr int kCoveredText = 2510;
constexpr int kSkipCaptionText = 32;
// Resize places the skip button centred, this far above the dialog's bottom edge; the close button
// sits this far in from the right edge and the top.
constexpr int kSkipFromBottom = 35;
constexpr int kCloseFromRight = 9;
constexpr int kCloseFromTop = 10;
constexpr const char* kFrameImage = "images/interface/dialogs/increase/over";
constexpr const char* kButtonFolder = "images/interface/dialogs/increase/";
constexpr const char* kTakeSound = "sounds/game_sounds/ho_click_right";
// Used as the clip wherever drawing must reach past the dialog's own area.
const Voro::Rect kWholeScreen(0, 0, 1024, 768);

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  SplitBySpaces(text, words);
  return words;
}

std::string AttributeOr(const XmlNode* node, const char* name) {
  const XmlAttribute* found = node->FindAttribute(name);
  // A missing attribute gives an empty string.
  return found ? found->value : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Making and freeing

CCloseUpDialog::CCloseUpDialog(const std::string& levelPath, int number, bool fromHiddenObjectBoard,
                               int skipButtonId, int closeButtonId)
    : Dialog(nullptr, nullptr, number, false, L"", L"", L"", -1),
      levelPath(levelPath),
      fromHiddenObjectBoard(fromHiddenObjectBoard),
      skipTime(MiniGameSkipTime) {
  // Only the skip button gets a disabled image, shown while the skip wait runs; the button starts
  // hidden.
  skipButton = MakeButton(skipButtonId, "button_skip", true);
  skipButton->SetVisible(false);
  closeButton = MakeButton(closeButtonId, "button_close", false);
}

std::unique_ptr<CMyButton> CCloseUpDialog::MakeButton(int buttonId, const std::string& image,
                                                     bool withDisabled) {
  auto button = std::make_unique<CMyButton>(buttonId, this);
  // All four images share a stem: "button_skip" gives "button_skip_over", "_down" and "_disabled".
  const std::string path = kButtonFolder + image;
  button->normalImage = GameAppInstance->GetImage(path, true, true, false);
  button->overImage = GameAppInstance->GetImage(path + "_over", true, true, false);
  button->downImage = GameAppInstance->GetImage(path + "_down", true, true, false);
  if (withDisabled) button->disabledImage = GameAppInstance->GetImage(path + "_disabled", true, true, false);
  button->doFinger = false;
  return button;
}

CCloseUpDialog::~CCloseUpDialog() = default;

void CCloseUpDialog::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  // A missing or unreadable file leaves the dialog empty.
  if (!root) return;
  if (const XmlAttribute* v = root->FindAttribute("background")) LoadObjects(v->value);
  if (const XmlAttribute* v = root->FindAttribute("on_ground_items")) LoadOnGroundItems(v->value);
  if (const XmlAttribute* v = root->FindAttribute("over_ground_items")) LoadOverGroundItems(v->value);
  if (const XmlAttribute* v = root->FindAttribute("transfert_zones")) LoadZones(v->value);
  // Zones to disable are only listed here. The objects to disable are hidden at once, which needs
  // the background objects loaded first.
  ReadZonesToDisable(root.get());
  if (const XmlAttribute* v = root->FindAttribute("objects_to_disable")) HideObjectsToDisable(v->value);
  // Without a valid move_in_rect, moveRect keeps the value it had.
  moveRect = ReadCornerRect(*root, kMoveRect).value_or(moveRect);
}

void CCloseUpDialog::LoadObjects(const std::string& path, bool updateOnlyEmitters) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  for (const auto& child : root->children) {
    // Children other than Object elements are skipped.
    if (child->name != "Object") continue;
    // Each object is made with an empty name, filled from its XML, and added to the scene.
    auto* object = new CDrawableObject("");
    object->LoadFromXml(child.get());
    scene.AddObject(object);
    // With updateOnlyEmitters, only objects with an emitter get this first update; otherwise every
    // object does.
    if (!updateOnlyEmitters || object->GetEmitter()) object->Update(false);
  }
}

void CCloseUpDialog::LoadOnGroundItems(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  // Only the name attribute is kept; a repeated name counts once.
  for (const auto& child : root->children)
    if (const XmlAttribute* name = child->FindAttribute("name")) onGroundItems.insert(name->value);
}

// Each element is named after an item; its attributes, whatever their names, name the
// objects lying over it. The first element of a name counts.
void CCloseUpDialog::LoadOverGroundItems(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  for (const auto& child : root->children) {
    if (overGroundObjects.count(child->name)) continue;
    std::set<std::string>& covering = overGroundObjects[child->name];
    for (const auto& attribute : child->attributes) covering.insert(attribute->value);
  }
}

void CCloseUpDialog::LoadZones(const std::string& path) { scene.LoadZones(path, nullptr); }

void CCloseUpDialog::ReadZonesToDisable(XmlNode* root) {
  XmlNode* list = root->FindChild("zones_to_disable");
  if (!list) return;
  for (const auto& child : list->children)
    zonesToDisable.push_back({AttributeOr(child.get(), "level_xml"), AttributeOr(child.get(), "name")});
}

void CCloseUpDialog::HideObjectsToDisable(const std::string& names) {
  // Names are space-separated, and every object bearing each name is hidden with no delay.
  for (const std::string& name : Words(names))
    for (CDrawableObject* object : FindObjects(name)) object->HideAfter(0);
}

void CCloseUpDialog::ApplySavedState() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  // Zones, hidden objects and dropped items are replayed first, then moved objects, then opened
  // ones.
  ApplySavedZonesObjectsAndItems(player);
  scene.ReplayMovedObjects(*player);
  for (const LevelObjectRef& opened : player->GetOpenedObjects()) {
    // Only records whose level matches this level's path, compared with PathsEqual, apply.
    if (!PathsEqual(opened.level, levelPath)) continue;
    if (CDrawableObject* object = FindObject(opened.name)) object->ToggleOpenedAtOnce();
  }
  // erase returns the next iterator, so the loop advances whether or not the item was removed.
  for (auto item = onGroundItems.begin(); item != onGroundItems.end();)
    item = WasTakenBefore(*item) ? onGroundItems.erase(item) : std::next(item);
}

void CCloseUpDialog::ApplySavedZonesObjectsAndItems(UserProfile* player) {
  scene.ReplayDisabledZones(*player);
  scene.ReplayEnabledZones(*player);
  // Calls go through the virtual HideLevelObject, so a subclass's override runs too; there is no
  // fade and no delay.
  for (const DisabledObject& hidden : player->GetDisabledObjects()) HideLevelObject(hidden, false, 0);
  // AddOnGroundItem keeps only the items whose level matches this one.
  for (const LevelObjectRef& item : player->GetOnGroundItems()) AddOnGroundItem(item);
}

bool CCloseUpDialog::WasTakenBefore(const std::string& item) {
  UserProfile* player = ActivePlayer();
  // An item counts as taken only if the profile disabled it in this level and it was either found
  // by the player or found on the current hidden-object board.
  if (!player->IsObjectDisabled(levelPath, item)) return false;
  if (player->WasItemFound(item)) return true;
  CBaseBoard* board = Board();
  return board && board->GetBoardType() == LevelTypeHo && board->WasFoundHere(item);
}

void CCloseUpDialog::LoadFrame() { frameImage = GameAppInstance->GetImage(kFrameImage, true, true, true); }

void CCloseUpDialog::BindZones() {
  auto findObject = [this](const std::string& name) { return FindObject(name); };
  for (CTransfertZone* zone : scene.zones) {
    // Zones resolve the object names they hold through FindObject.
    zone->ResolveObjectNames(findObject);
    if (!zone->IsObjectZone()) continue;
    auto* objectZone = static_cast<CObjectZone*>(zone);
    std::vector<CDrawableObject*> bound;
    // Names are space-separated and each may match several objects. Duplicates are dropped, so
    // each object is bound once.
    for (const std::string& name : Words(objectZone->GetObjectNames()))
      for (CDrawableObject* object : FindObjects(name))
        if (std::find(bound.begin(), bound.end(), object) == bound.end()) bound.push_back(object);
    objectZone->SetObjects(bound);
  }
}

// ---------------------------------------------------------------------------------------
// Placement and the widget manager

void CCloseUpDialog::AddedToManager(Voro::WidgetManager* newManager) {
  Dialog::AddedToManager(newManager);
  newManager->AddWidget(skipButton.get());
  newManager->AddWidget(closeButton.get());
}

void CCloseUpDialog::RemovedFromManager(Voro::WidgetManager* oldManager) {
  Dialog::RemovedFromManager(oldManager);
  oldManager->RemoveWidget(skipButton.get());
  oldManager->RemoveWidget(closeButton.get());
}

void CCloseUpDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  auto sizeOf = [](CMyButton* button) {
    Voro::VoroImage* image = button->normalImage;
    return image ? Voro::Point(image->GetWidth(), image->GetHeight()) : Voro::Point(0, 0);
  };
  const Voro::Point skip = sizeOf(skipButton.get());
  // For example, a 500-wide dialog at x 0 with a 100-wide skip image puts the skip button at x
  // 200, 35 above the bottom.
  skipButton->Resize(x + width / 2 - skip.x / 2, y + height - kSkipFromBottom, skip.x, skip.y);
  const Voro::Point close = sizeOf(closeButton.get());
  closeButton->Resize(x + width - close.x - kCloseFromRight, y + kCloseFromTop, close.x, close.y);
  // The snapshot is retaken at the new size, so transitions show the dialog as it is now laid out.
  TakeSnapshot();
}

void CCloseUpDialog::ButtonMouseEnter(int) {
  // No sound plays while closing or before the opening transition ends.
  if (!closing && IsTransitionDone()) GameAppInstance->PlayGameSound(SharedNames::ButtonEnterSound, false, 100, false);
}

CBaseBoard* CCloseUpDialog::Board() { return CurrentBoard(); }

// ---------------------------------------------------------------------------------------
// Finding and changing objects and zones

CDrawableObject* CCloseUpDialog::FindObject(const std::string& name) { return scene.FindObject(name); }

std::vector<CDrawableObject*> CCloseUpDialog::FindObjects(const std::string& name) {
  return scene.FindObjects(name);
}

void CCloseUpDialog::FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) {
  scene.FindObjects(found, name);
}

std::vector<CDrawableObject*> CCloseUpDialog::FindObjectsByNames(const std::vector<std::string>& names) {
  return scene.FindObjectsByNames(names);
}

CTransfertZone* CCloseUpDialog::FindZone(const std::string& name) { return scene.FindZone(name); }

void CCloseUpDialog::ShowObject(const std::string& name, bool fade) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->Show();
  if (fade) {
    // A fade starts from alpha 0; without one, the object turns fully opaque at once.
    object->SetAlpha(0);
    object->FadeIn(4.0f, 0, true);
  } else {
    object->SetAlpha(255);
  }
}

void CCloseUpDialog::HideLevelObject(const DisabledObject& hidden, bool fade, float delay) {
  scene.HideLevelObject(hidden, fade, delay);
}

void CCloseUpDialog::MoveLevelObject(const std::string& level, const std::string& name, float px,
                                     float py, bool smooth, float speed, float delay) {
  scene.MoveObject(level, name, px, py, smooth, speed, delay);
}

void CCloseUpDialog::EnableZone(const LevelObjectRef& ref, float delay) { scene.EnableZone(ref, delay); }

void CCloseUpDialog::DisableZone(const LevelObjectRef& ref) { scene.DisableZone(ref); }

void CCloseUpDialog::AddOnGroundItem(const LevelObjectRef& item) {
  // Items recorded for other levels are ignored.
  if (PathsEqual(item.level, levelPath)) onGroundItems.insert(item.name);
}

void CCloseUpDialog::SetObjectAnimation(const std::string& name, const std::string& path,
                                        bool looped, bool hideAtEnd) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->SetAnimation(path, looped, true);
  if (hideAtEnd) object->SetHideOnAnimationEnd();
}

CDrawableObject* CCloseUpDialog::FirstVisibleItem() {
  // Walks the set in its own order and returns the first item present and visible, or null.
  for (const std::string& item : onGroundItems) {
    CDrawableObject* object = FindObject(item);
    if (object && object->IsVisible()) return object;
  }
  return nullptr;
}

void CCloseUpDialog::ShowHint() {
  // Nothing plays when no item is visible.
  if (CDrawableObject* object = FirstVisibleItem()) object->PlayAnimation(HintNames::PulseAnimation, false, false, false);
}

Voro::Vector2 CCloseUpDialog::GetHintTargetPos() {
  // Returns (0, 0) when no items remain and the dialog's corner when none is visible. Otherwise it
  // returns the item's position plus the dialog's corner, in screen coordinates.
  if (onGroundItems.empty()) return Voro::Vector2(0, 0);
  const Voro::Vector2 corner{float(x), float(y)};
  if (CDrawableObject* object = FirstVisibleItem()) return corner + object->GetPosition();
  return corner;
}

void CCloseUpDialog::ShowNextCasualHelper() {
  // Nothing spawns when the scene offers no place.
  if (auto place = scene.NextSparklePlace(casualTargetIndex, onGroundItems, true))
    SpawnOneShotEmitter(place->at.x, place->at.y, HintNames::CasualHelperEmitter);
}

void CCloseUpDialog::SpawnOneShotEmitter(float px, float py, const std::string& emitterName) {
  scene.SpawnParticles(px, py, emitterName, false);
}

// ---------------------------------------------------------------------------------------
// Picking

bool CCloseUpDialog::IsInputWaiting() {
  CBaseBoard* board = Board();
  const bool blocked = board && board->IsInputBlocked();
  // Input waits while the board blocks it or while the options dialog is open in the same manager.
  return blocked || (manager && manager->FindDialog(kOptionsDialog));
}

CDrawableObject* CCloseUpDialog::PickObject(int px, int py) {
  // Takes dialog coordinates; points outside 0..width by 0..height pick nothing, though the edges
  // themselves count.
  if (px < 0 || px > width || py < 0 || py > height || IsInputWaiting()) return nullptr;
  return scene.ObjectAt(px, py, false);
}

CTransfertZone* CCloseUpDialog::PickZone() {
  // A hovered ground item hides every zone beneath it.
  if (IsInputWaiting() || IsOnGroundItem(hoveredObject)) return nullptr;
  const int px = MouseX - x, py = MouseY - y;
  // The top-right corner (x > 460 and y < 40) picks no zone; the first hit in scene order wins.
  if (px > kCloseCornerLeft && py < kCloseCornerBottom) return nullptr;
  for (CTransfertZone* zone : scene.zones)
    if (zone->HitTest(px, py, hoveredObject)) return zone;
  return nullptr;
}

bool CCloseUpDialog::IsOnGroundItem(CDrawableObject* object) {
  return object && onGroundItems.count(object->GetName()) != 0;
}

bool CCloseUpDialog::IsOverGroundObject(CDrawableObject* object) {
  if (!object) return false;
  // Searches the covering set of every item.
  for (const auto& [item, covering] : overGroundObjects)
    if (covering.count(object->GetName())) return true;
  return false;
}

bool CCloseUpDialog::IsItemCovered(CDrawableObject* object) {
  if (!object) return false;
  auto entry = overGroundObjects.find(object->GetName());
  if (entry == overGroundObjects.end()) return false;
  for (const std::string& name : entry->second) {
    CDrawableObject* cover = FindObject(name);
    // Covers that are missing, hidden or fading out don't count, so an item can be taken as soon
    // as its last cover starts fading.
    if (!cover || !cover->IsVisible() || cover->IsFadingOut()) continue;
    // The first visible cover also shows the covered help line on the board.
    if (CBaseBoard* board = Board()) board->ShowHelpLine(GameAppInstance->GetText(kCoveredText), 0);
    return true;
  }
  return false;
}

void CCloseUpDialog::OnZoneClick(CTransfertZone* zone) {
  CBaseBoard* board = Board();
  // RunZoneClick decides whether the click goes on. Only then is the item in hand released and the
  // zone's target followed.
  if (!RunZoneClick(zone, board, zoneClick)) return;
  if (board) board->ReleaseItemInHand(true);
  FollowZoneTarget(zone);
}

void CCloseUpDialog::FollowZoneTarget(CTransfertZone* zone) {
  // Zones that open a close-up never send the board to another level here. Others with a non-empty
  // target call GoToLevel.
  const bool toCloseUp =
      zone->OpensIncreaseDialog() || zone->OpensCircTable() || zone->OpensChestMinigame();
  CBaseBoard* board = Board();
  if (board && !toCloseUp && !zone->GetTransferTarget().empty())
    board->GoToLevel(zone->GetTransferTarget(), 0);
}

void CCloseUpDialog::PickUpOnGroundItem(CDrawableObject* object) {
  const std::string name = object->GetName();
  // Leaving onGroundItems first stops picking and hints from finding it. The profile records it as
  // hidden in this level, which WasTakenBefore reads later.
  onGroundItems.erase(name);
  if (UserProfile* player = ActivePlayer()) player->HideLevelObject(levelPath, name, false, false, 0, true, 0);
  // The object is suppressed from drawing rather than removed from the scene.
  object->SetDrawSuppressed(true);
  GameAppInstance->PlayGameSound(kTakeSound, false, 100, false);
  CBaseBoard* board = Board();
  if (board && board->GetBoardType() == LevelTypeWalking) {
    const Voro::Vector2 at = object->GetPosition();
    // Walking boards fly the object's image from its screen position (dialog corner plus object
    // position). Hidden-object boards get the object itself with the dialog corner.
    board->FlyImageToInventory(object->GetCurrentImage(), at.x + x, at.y + y, 0, false, true);
  } else if (board && board->GetBoardType() == LevelTypeHo) {
    board->FlyFoundItem(object, float(x), float(y));
  }
}

// ---------------------------------------------------------------------------------------
// Opening and closing

bool CCloseUpDialog::IsTransitionDone() { return transitionTime >= DialogTransitionTime; }

// The exact opposite of IsTransitionDone.
bool CCloseUpDialog::InTransition() const { return transitionTime < DialogTransitionTime; }

void CCloseUpDialog::TakeSnapshot() {
  snapshot.Retake(width, height);
  RenderSnapshot();
}

void CCloseUpDialog::RenderSnapshot() {
  Voro::Graphics* g = snapshot.BeginRender();
  if (!g) return;
  Voro::ParticleGraphicsScope particles(g);
  std::vector<int> layers;
  scene.DrawnLayers(layers);
  for (const int layer : layers)
    for (CDrawableObject* object : scene.objects) object->Draw(g, layer, 1.0f);
  scene.RenderParticles();
  g->SetDrawMode(0);
  g->DrawImage(frameImage, 0, 0);
  // Only in chipsMode does the snapshot hold the skip button; the close button is always drawn
  // into it.
  if (chipsMode) {
    skipButton->SetVisible(false);
    DrawControlAtOffset(g, skipButton.get(), *this);
  }
  DrawControlAtOffset(g, closeButton.get(), *this);
}

void CCloseUpDialog::DrawTransition(Voro::Graphics* g) {
  DrawSnapshotTransition(g);
  // Board overlays go after the snapshot, so they appear above it without entering it.
  DrawBoardOverlays(g);
  closeButton->SetVisible(false);
}

void CCloseUpDialog::DrawSnapshotTransition(Voro::Graphics* g) {
  // Re-rendered on every call, so the transition shows the scene as it is now, drawn by time and
  // direction.
  RenderSnapshot();
  snapshot.DrawTransition(g, transitionTime, closing, width, height);
}

void CCloseUpDialog::StepTransition() {
  // The skip button stays hidden through transitions; UpdateSkipWait shows it again.
  skipButton->SetVisible(false);
  transitionTime += FixedUpdateStep;
  // Only a finished closing transition inside a manager closes the dialog.
  if (!closing || InTransition() || !manager) return;
  Voro::WidgetManager* owner = manager;  // the close takes the dialog out of it
  owner->CloseDialogWidget(this);
  // Focus goes back to the board the close-up sat over.
  owner->SetFocus(Board());
}

// ---------------------------------------------------------------------------------------
// Per update

void CCloseUpDialog::UpdateSkipWait() {
  skipButton->SetVisible(true);
  // The countdown is clamped at 0. With 0.01 left, one step gives 0 and enables the button on the
  // same update.
  if (skipTime > 0) skipTime = std::max(0.0f, skipTime - FixedUpdateStep);
  if (skipTime <= 0) skipButton->SetDisabled(false);
}

void CCloseUpDialog::UpdateHoverCursor() {
  // Dialogs opened from a hidden-object board never show the hand for objects.
  if (hoveredObject && !fromHiddenObjectBoard) {
    // With a move rectangle, objects whose names contain "_move" get the hand. Without one,
    // objects that open or cover an item do. Ground items always get it.
    const bool wanders = moveRect.width != 0 && moveRect.height != 0 &&
                         hoveredObject->GetName().find("_move") != std::string::npos;
    const bool opensOrCovers = moveRect.width == 0 && moveRect.height == 0 &&
                               (hoveredObject->HasOpenedAnimation() || IsOverGroundObject(hoveredObject));
    if (IsOnGroundItem(hoveredObject) || wanders || opensOrCovers) GameAppInstance->SetCursor(kHandCursor);
  }
  // Set after the hand, so a zone's cursor wins.
  if (CTransfertZone* zone = PickZone()) GameAppInstance->SetCursor(zone->GetCursorType());
}

void CCloseUpDialog::UpdateZones() {
  for (CTransfertZone* zone : scene.zones) zone->Update(zone == hoveredZone);
  if (!hoveredZone) return;
  GameAppInstance->SetCursor(hoveredZone->GetCursorType());
  // A disabled zone that is still hovered triggers a repick, so the hover leaves it.
  if (!hoveredZone->IsEnabled()) Repick();
}

void CCloseUpDialog::UpdateObjects() {
  for (CDrawableObject* object : scene.objects) object->Update(object == hoveredObject);
}

void CCloseUpDialog::UpdateRepick() {
  repickTime += FixedUpdateStep;
  // The timer is reset to 0 rather than reduced, so the interval starts over after each repick.
  if (repickTime <= kRepickInterval) return;
  repickTime = 0;
  Repick();
}

void CCloseUpDialog::Repick() {
  // MouseX and MouseY are screen coordinates; subtracting the dialog's corner gives the dialog
  // coordinates PickObject expects.
  hoveredObject = PickObject(MouseX - x, MouseY - y);
  hoveredZone = PickZone();
}

// ---------------------------------------------------------------------------------------
// Drawing

void CCloseUpDialog::DrawScene(Voro::Graphics* g) {
  std::vector<int> layers;
  scene.DrawnLayers(layers);
  for (const int layer : layers) {
    for (CDrawableObject* object : scene.objects) object->Draw(g, layer, 1.0f);
    // Zones are drawn layer by layer, interleaved with objects. Highlights come after every layer,
    // and the frame comes last.
    for (CTransfertZone* zone : scene.zones) zone->Draw(g, layer, 1.0f, true);
  }
  for (CTransfertZone* zone : scene.zones) zone->DrawHighlight(g, 1.0f);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->DrawImage(frameImage, 0, 0);
}

void CCloseUpDialog::DrawSkipBack(Voro::Graphics* g) {
  if (!skipButton->visible) return;
  Voro::VoroImage* back = GameAppInstance->GetImage(std::string(kButtonFolder) + "button_skip_back", true, true, false);
  const Voro::Rect savedClip = g->clip;
  // Widened so the back image can reach past the dialog's edge.
  g->clip = kWholeScreen;
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(255 * skipButton->alpha)));
  // The button's centre in dialog coordinates, since the button's x and y are on screen.
  const int centreX = skipButton->x - x + skipButton->width / 2;
  const int centreY = skipButton->y - y + skipButton->height / 2;
  g->DrawImage(back, centreX - back->GetWidth() / 2, centreY - back->GetHeight() / 2);
  g->SetColorizeImages(false);
  g->clip = savedClip;
}

void CCloseUpDialog::DrawZoneOutlines(Voro::Graphics* g) {
  // Drawn only in cheat mode while F2 is held.
  if (!CheatMode || !platform::isVirtualKeyDown(VK_F2)) return;
  for (CTransfertZone* zone : scene.zones) zone->DrawDebugRect(g);
}

void CCloseUpDialog::DrawSkipOverlay(Voro::Graphics* g) {
  if (!skipButton->visible) return;
  const int left = skipButton->x - x, top = skipButton->y - y;
  const Voro::Color faded(255, 255, 255, int(255 * skipButton->alpha));
  Voro::VoroImage* bar = skipButton->normalImage;
  // The bar fills only while the button is disabled, in proportion to the time that has passed.
  // With a 30-second wait, 10 seconds left and a 200-wide bar, (30 - 10) * 200 / 30 fills 133
  // pixels.
  if (skipButton->disabled && bar && MiniGameSkipTime > 0) {
    const int filled = int((MiniGameSkipTime - skipTime) * bar->GetWidth() / MiniGameSkipTime);
    g->SetDrawMode(0);
    g->SetSmoothing(false);
    g->SetColorizeImages(true);
    g->SetColor(faded);
    g->DrawImageSrc(bar, left, top, Voro::Rect(0, 0, filled, bar->GetHeight()));
    g->SetColorizeImages(false);
  }
  Voro::ImageFont* font = GameAppInstance->SimpleFont;
  if (!font) return;
  const std::wstring caption = GameAppInstance->GetText(kSkipCaptionText);
  const int ascent = font->GetAscent();
  g->SetSmoothing(false);
  g->SetColor(faded);
  // The caption is centred across the button, and its baseline is set from the font's ascent and
  // the button's height.
  font->DrawStringAt(*g, left + skipButton->width / 2 - font->StringWidth(caption) / 2,
                     top + (ascent + skipButton->height - ascent / 6 - 1) / 2, caption);
}

// Screen coordinates, with the board's own particle scope: what the board draws here must
// not land in the snapshot.
void CCloseUpDialog::DrawBoardOverlays(Voro::Graphics* g) {
  CBaseBoard* board = Board();
  if (!board) return;
  g->PushState();
  // Translation is zeroed so the board draws in screen coordinates.
  g->transX = g->transY = 0;
  g->clip = kWholeScreen;
  {
    Voro::ParticleGraphicsScope particles(g);
    board->DrawOverCloseUp(g);
  }
  g->PopState();
}

// ---------------------------------------------------------------------------------------
// The profile's records

void CCloseUpDialog::RecordOpenedObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  // This level's records are cleared and rebuilt from the scene, so objects no longer open drop
  // out.
  player->RemoveOpenedObjects(levelPath);
  for (CDrawableObject* object : scene.objects) {
    // An object still opening counts, and so does one shown opened through an opened image.
    const bool opened = object->IsOpenedOrOpening() || (object->HasOpenedImage() && object->IsOpened());
    if (opened) player->AddOpenedObject(levelPath, object->GetName());
  }
}
