#include "tests/support/quest/HintPlayer.h"

#include <algorithm>

#include "framework/app/Dialog.h"
#include "game/closeups/CCloseUpDialog.h"
#include "game/menus/CGameDialog.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CCutSceneBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/hints/CPassLevelHintController.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"

namespace test {

namespace {

// The walk board looks at what is under a still mouse every 0.3 seconds.
constexpr int kHoverFrames = 35;
// How many steps the failure lists.
constexpr size_t kLastSteps = 5;
// A cut scene is clicked at most this often, a few frames apart, before it counts as stuck.
constexpr int kCutSceneClicks = 100;
constexpr int kFramesBetweenCutSceneClicks = 20;
// A skipped puzzle leaves within this many frames: its solved delay, then the switch; also
// the longest input block (the waterfall's god talks for 13 s).
constexpr int kLeaveFrames = 1400;
// Frames every step waits at least, for what the click started to show itself: the mouse
// hover was waited for before the click.
constexpr int kQuietFrames = 5;
// The scene is at rest once it has been for this many frames in a row.
constexpr int kRestFrames = 3;
// The inventory panel rises within this many frames under the mouse, and is up once its
// buttons have stood still for the other count.
constexpr int kPanelFrames = 200;
constexpr int kPanelStillFrames = 3;
// The panel shows this many slots; a longer inventory scrolls.
constexpr int kSlotsInView = 6;
// The dialogs a click closes.
constexpr int kMessageDialogs[] = {CGameApp::DialogFoundItem, CGameApp::DialogHelp};

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

HintPlayer::HintPlayer(SceneHarness& harness) : harness_(harness) {}
HintPlayer::~HintPlayer() = default;

void HintPlayer::outsideStep(const std::string& level, std::function<void()> step) {
  outsideSteps_[level] = std::move(step);
}

CBaseBoard* HintPlayer::board() { return CurrentBoard(); }

Voro::Dialog* HintPlayer::closeUpDialog() {
  Voro::Dialog* dialog = harness_.manager().FindDialog(CGameApp::DialogCloseUp);
  return dialog ? dialog : harness_.manager().FindDialog(CGameApp::DialogChestCloseUp);
}

HintCloseUp* HintPlayer::closeUp() { return dynamic_cast<HintCloseUp*>(closeUpDialog()); }

std::optional<std::string> HintPlayer::searchListed() {
  auto* scene = dynamic_cast<CHOBoard*>(board());
  if (!scene) return std::nullopt;
  for (const HOItem& item : scene->GetItems()) {
    for (const std::string& part : item.needParts) {
      if (scene->WasFoundHere(part)) continue;
      auto container = scene->GetContainerZones().find(part);
      if (container != scene->GetContainerZones().end()) return searchContainer(part, container->second);
      // A click on the board closes an open close-up and does nothing else.
      if (closeUp()) {
        closeCloseUp();
        return std::string();
      }
      CDrawableObject* cover = item.coverName.empty() ? nullptr : scene->FindObject(item.coverName);
      if (cover && !cover->IsOpened()) {
        steps.push_back("open " + item.coverName);
        clickAt(int(cover->GetPosition().x), int(cover->GetPosition().y));
        return std::string();
      }
      CDrawableObject* object = scene->FindObject(part);
      if (object && object->IsVisible()) {
        waitUntilAtRest(*object);
        steps.push_back("find " + part);
        clickAt(int(object->GetPosition().x), int(object->GetPosition().y));
        return std::string();
      }
      // Hidden until one object is carried onto another, or a plain use zone on one is clicked.
      if (item.useObjects.size() == 2) return carry(item.useObjects[0], item.useObjects[1]);
      if (item.useObjects.size() == 1) return useObject(item.useObjects[0]);
      return "the list names " + part + ", which is not to be seen";
    }
  }
  return "the hidden-object scene has all its objects found but does not end";
}

std::string HintPlayer::searchContainer(const std::string& part, const std::string& zoneName) {
  CTransfertZone* zone = board()->FindZone(zoneName);
  if (!zone) return "the list puts " + part + " in zone " + zoneName + ", which is not on the board";
  HintCloseUp* open = closeUp();
  if (open && !PathsEqual(open->GetLevelPath(), zone->GetTransferTarget())) {
    closeCloseUp();
    return {};
  }
  if (!open) {
    steps.push_back("open " + zoneName);
    return clickZone(zoneName, "");
  }
  const std::vector<CDrawableObject*> found = open->FindObjectsByNames({part});
  if (found.empty() || !found.front()->IsVisible())
    return "the list puts " + part + " in zone " + zoneName + ", but " + open->GetLevelPath() + " shows no " + part;
  const Voro::Vector2 at = onScreen(found.front()->GetPosition(), true);
  steps.push_back("find " + part);
  clickAt(int(at.x), int(at.y));
  return {};
}

std::string HintPlayer::useObject(const std::string& name) {
  CDrawableObject* object = board()->FindObject(name);
  if (!object || !object->IsVisible()) return "the list uses " + name + ", which is not to be seen";
  steps.push_back("use " + name);
  clickAt(int(object->GetPosition().x), int(object->GetPosition().y));
  return {};
}

std::string HintPlayer::carry(const std::string& name, const std::string& ontoName) {
  CDrawableObject* object = board()->FindObject(name);
  CDrawableObject* onto = board()->FindObject(ontoName);
  for (CDrawableObject* needed : {object, onto})
    if (!needed || !needed->IsVisible())
      return "the list carries " + name + " onto " + ontoName + ", which are not both to be seen";
  steps.push_back("carry " + name + " onto " + ontoName);
  clickAt(int(object->GetPosition().x), int(object->GetPosition().y));
  clickAt(int(onto->GetPosition().x), int(onto->GetPosition().y));
  return {};
}

Voro::Vector2 HintPlayer::onScreen(Voro::Vector2 at, bool inCloseUp) {
  const Voro::Dialog* dialog = inCloseUp ? closeUpDialog() : nullptr;
  return dialog ? Voro::Vector2(at.x + dialog->x, at.y + dialog->y) : at;
}

Voro::Vector2 HintPlayer::shownPoint(const CDrawableObject& object, bool inCloseUp) {
  const Voro::Dialog* dialog = inCloseUp ? closeUpDialog() : nullptr;
  if (!dialog) return object.GetPosition();
  const Voro::Rect shown = object.GetRect().Intersection(Voro::Rect(0, 0, dialog->width, dialog->height));
  if (shown.width <= 0 || shown.height <= 0) return object.GetPosition();
  return Voro::Vector2(float(shown.x) + float(shown.width) / 2, float(shown.y) + float(shown.height) / 2);
}

bool HintPlayer::closeMessageDialog() {
  for (int number : kMessageDialogs) {
    const Voro::Dialog* dialog = harness_.manager().FindDialog(number);
    if (!dialog) continue;
    steps.push_back("close dialog " + std::to_string(number));
    clickAt(dialog->x + dialog->width / 2, dialog->y + dialog->height / 2);
    return true;
  }
  return false;
}

std::optional<std::string> HintPlayer::skipPuzzle() {
  auto* puzzle = dynamic_cast<CMiniGameBoard*>(board());
  if (!puzzle) return std::nullopt;
  const std::string level = puzzle->GetLevelPath();
  CMyButton* skip = puzzle->SkipButton();
  if (!skip) return "the puzzle " + level + " has no skip button and the test names no win for it";
  // The countdown holds while a dialog is open: the help the board opens by itself is closed.
  const int wait = int(MiniGameSkipTime / FixedUpdateStep) + kSettleFrames;
  for (int n = 0; n < wait && !skip->visible; ++n) {
    if (!closeMessageDialog()) frames(1);
  }
  if (!skip->visible) return "the skip button of " + level + " does not show";
  steps.push_back("skip " + level);
  clickAt(skip->x + skip->width / 2, skip->y + skip->height / 2);
  // The solved delay runs, then the board goes on to its next level.
  for (int n = 0; n < kLeaveFrames && board() == puzzle; ++n) {
    if (!closeMessageDialog()) frames(1);
  }
  if (board() == puzzle) return "the puzzle " + level + " was skipped but is not left";
  return std::string();
}

std::optional<std::string> HintPlayer::skipCloseUpPuzzle() {
  // A button fading out once its puzzle is solved takes no click.
  auto* open = dynamic_cast<CCloseUpDialog*>(closeUpDialog());
  if (!open) open = dynamic_cast<CCloseUpDialog*>(harness_.manager().FindDialog(CGameApp::DialogTableCloseUp));
  if (!open || !open->skipButton->visible || !open->skipButton->mouseVisible) return std::nullopt;
  CMyButton* skip = open->skipButton.get();
  const int wait = int(MiniGameSkipTime / FixedUpdateStep) + kSettleFrames;
  for (int n = 0; n < wait && skip->disabled; ++n) frames(1);
  if (skip->disabled) return "the skip button of " + open->levelPath + " does not wake";
  steps.push_back("skip " + open->levelPath);
  clickAt(skip->x + skip->width / 2, skip->y + skip->height / 2);
  return std::string();
}

bool HintPlayer::clearTheWay(const CPassLevelBaseHint* hint) {
  if (closeMessageDialog()) return true;
  if (dynamic_cast<CCutSceneBoard*>(board())) {
    const std::string level = board()->GetLevelPath();
    steps.push_back("cut scene " + level);
    for (int n = 0; n < kCutSceneClicks && board() && board()->GetLevelPath() == level; ++n) {
      harness_.click(ScreenWidth / 2, ScreenHeight / 2);
      frames(kFramesBetweenCutSceneClicks);
    }
    return true;
  }
  // A hidden-object scene's search opens and closes its containers itself.
  HintCloseUp* open = closeUp();
  if (!open || dynamic_cast<CHOBoard*>(board()) || (hint && PathsEqual(hint->level, open->GetLevelPath())))
    return false;
  closeCloseUp();
  return true;
}

void HintPlayer::closeCloseUp() {
  const Voro::Dialog* dialog = closeUpDialog();
  const int x = dialog->x > 0 ? dialog->x / 2 : (dialog->x + dialog->width + ScreenWidth) / 2;
  steps.push_back("close close-up");
  clickAt(x, ScreenHeight / 2);
}

void HintPlayer::clickAt(int x, int y) {
  harness_.moveMouse(x, y);
  frames(kHoverFrames);
  harness_.click(x, y);
}

bool HintPlayer::dialogsAtRest() {
  // A dialog still fading in takes no click; one fading out is still there.
  for (int number : kMessageDialogs)
    if (auto* open = dynamic_cast<CGameDialog*>(harness_.manager().FindDialog(number)))
      if (open->closing || open->transitionTime <= DialogTransitionTime) return false;
  return true;
}

bool HintPlayer::atRest() {
  if (!dialogsAtRest()) return false;
  for (int number : {CGameApp::DialogCloseUp, CGameApp::DialogChestCloseUp, CGameApp::DialogTableCloseUp})
    if (auto* open = dynamic_cast<CCloseUpDialog*>(harness_.manager().FindDialog(number)))
      if (!open->IsTransitionDone() || open->closing) return false;
  if (!board() || !board()->IsSceneAtRest()) return false;
  // A search's found objects fly to their lines apart from the scene; one all found is left
  // to isLeaving.
  auto* search = dynamic_cast<CHOBoard*>(board());
  return !search || (search->FlyingItemCount() == 0 && (search->GetListAlpha() == 1 || search->CountUnfoundItems() == 0));
}

// Frames, not bare updates: the screen fader moves on as the screen is drawn. A scene that
// has come to rest ends the wait early; then the board's leaving is waited for (isLeaving).
void HintPlayer::settle() {
  frames(kQuietFrames);
  waitForRest(kSettleFrames - kQuietFrames);
  const CBaseBoard* before = board();
  for (int n = 0; n < kLeaveFrames && isLeaving(); ++n) frames(1);
  // The next board fades in and may open its help first; a dialog the leaving brought opens.
  if (board() != before) waitForRest(kSettleFrames);
  for (int n = 0; n < kSettleFrames && !dialogsAtRest(); ++n) frames(1);
}

void HintPlayer::waitForRest(int limit) {
  // A board shows what waited for the end of its fade-in the update after the fade ends.
  int still = 0;
  for (int n = 0; n < limit && still < kRestFrames; ++n) {
    frames(1);
    still = atRest() ? still + 1 : 0;
  }
}

bool HintPlayer::isLeaving() {
  if (!board()) return false;
  if (board()->IsSwitchPending() || board()->IsInputBlocked() || board()->GetBoardType() == LevelTypeEpisodeLoadScreen)
    return true;
  // A search whose lines are all complete counts the last one found a moment later, and then
  // asks to leave or shows the item it gave.
  auto* search = dynamic_cast<CHOBoard*>(board());
  return search && search->CountUnfoundItems() == 0 && !search->AreAllItemsFound() &&
         !harness_.manager().FindDialog(CGameApp::DialogHelp);
}

void HintPlayer::waitUntilAtRest(CDrawableObject& object) {
  // A long delay (boards sawn from logs) is waited for as long as a level switch.
  for (int n = 0; n < kLeaveFrames && !object.IsAtRest(); ++n) frames(1);
}

void HintPlayer::waitForThePanel(const InventoryPanel& panel) {
  // The scroll buttons ride with the panel: it is up once they stand still.
  const CMyButton* button = panel.leftButton.get();
  if (!button) return frames(kPanelFrames);
  int still = 0;
  for (int n = 0; n < kPanelFrames && still < kPanelStillFrames; ++n) {
    const int before = button->y;
    frames(1);
    still = button->y == before ? still + 1 : 0;
  }
}

void HintPlayer::scrollIntoView(const InventoryPanel& panel, int slot) {
  const float first = InventorySlotPosition(0, 0).x, last = InventorySlotPosition(kSlotsInView - 1, 0).x;
  for (int n = 0; n < kPanelFrames; ++n) {
    const float x = panel.GetSlotPosition(slot).x;
    const CMyButton* button = x > last ? panel.rightButton.get() : x < first ? panel.leftButton.get() : nullptr;
    if (!button) return;
    clickAt(button->x + button->width / 2, button->y + button->height / 2);
    // The slots glide to their new places.
    int still = 0;
    for (int wait = 0; wait < kPanelFrames && still < kPanelStillFrames; ++wait) {
      const float before = panel.GetSlotPosition(slot).x;
      frames(1);
      still = panel.GetSlotPosition(slot).x == before ? still + 1 : 0;
    }
  }
}

void HintPlayer::frames(int count) {
  for (int n = 0; n < count; ++n) harness_.frame();
}

CPassLevelBaseHint* HintPlayer::currentHint() {
  controller_ = std::make_unique<CPassLevelHintController>(0.0f, 0.0f);
  controller_->PickCurrentHint();
  return controller_->GetCurrentHint();
}

std::string HintPlayer::currentHintName() {
  CPassLevelBaseHint* hint = currentHint();
  return hint ? hint->name : std::string();
}

std::string HintPlayer::fingerprint() {
  std::string print = board() ? board()->GetLevelPath() : "no board";
  print += "|hand " + (board() ? board()->GetItemInHandName() : std::string());
  if (UserProfile* player = harness_.app.GetActiveProfile()) {
    for (const InventoryItem& item : player->GetInventory()) print += "|item " + item.name;
    print += "|zones " + std::to_string(player->GetDisabledZones().size()) + "/" +
             std::to_string(player->GetEnabledZones().size());
    print += "|erased " + std::to_string(player->GetErasedHints().size());
    print += "|objects " + std::to_string(player->GetAddedObjects().size());
    // An object slid back and forth changes no list, only where it stands.
    for (const MovedObject& moved : player->GetMovedObjects())
      print += "|moved " + moved.name + " " + std::to_string(int(moved.pos_x)) + "," + std::to_string(int(moved.pos_y));
  }
  for (const auto& [number, dialog] : harness_.manager().dialogs) print += "|dialog " + std::to_string(number);
  if (auto* scene = dynamic_cast<CHOBoard*>(board())) {
    for (const HOItem& item : scene->GetItems()) {
      print += "|found " + std::to_string(item.foundParts.size());
      CDrawableObject* cover = item.coverName.empty() ? nullptr : scene->FindObject(item.coverName);
      if (cover && cover->IsOpened()) print += " open";
    }
  }
  return print;
}

std::string HintPlayer::failure(const std::string& why) {
  std::string state = why + "; level " + (board() ? board()->GetLevelPath() : "none");
  std::string dialogs;
  for (const auto& [number, dialog] : harness_.manager().dialogs)
    dialogs += (dialogs.empty() ? "" : ",") + std::to_string(number);
  state += ", dialog " + (dialogs.empty() ? std::string("none") : dialogs);
  state += ", hint " + (hintName_.empty() ? std::string("none") : hintName_);
  const std::string hand = board() ? board()->GetItemInHandName() : std::string();
  state += ", hand " + (hand.empty() ? std::string("empty") : hand);
  std::vector<std::string> items;
  if (UserProfile* player = harness_.app.GetActiveProfile())
    for (const InventoryItem& item : player->GetInventory()) items.push_back(item.name);
  state += ", inventory [" + Joined(items) + "]";
  const size_t from = steps.size() > kLastSteps ? steps.size() - kLastSteps : 0;
  std::vector<std::string> last(steps.begin() + from, steps.end());
  std::string lastSteps;
  for (const std::string& step : last) lastSteps += (lastSteps.empty() ? "" : "; ") + step;
  return state + ", last steps [" + lastSteps + "]";
}

std::string HintPlayer::clickZone(const std::string& zoneName, const std::string& item) {
  HintCloseUp* open = closeUp();
  CTransfertZone* zone = open ? open->FindZone(zoneName) : board() ? board()->FindZone(zoneName) : nullptr;
  if (!zone) return "the hint points at zone " + zoneName + ", which is not on the board";
  if (!zone->IsEnabled()) return "the hint points at zone " + zoneName + ", which is disabled";
  if (!item.empty() && !zone->AcceptsItem(item) && !refusedUses_.count(hintName_))
    return "the hint's zone " + zoneName + " refuses " + item;
  CDrawableObject* object = zone->GetObject();
  const Voro::Rect rect = zone->GetRect();
  const Voro::Vector2 at = onScreen(
      object ? object->GetPosition() : Voro::Vector2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f),
      open != nullptr);
  clickAt(int(at.x), int(at.y));
  return {};
}

std::string HintPlayer::take(const std::vector<std::string>& objects) {
  HintCloseUp* open = closeUp();
  // The first of the objects to be seen, with its name.
  auto visible = [&](std::string& name) -> CDrawableObject* {
    for (const std::string& candidate : objects) {
      const std::vector<CDrawableObject*> found =
          open ? open->FindObjectsByNames({candidate})
               : std::vector<CDrawableObject*>{board() ? board()->FindObject(candidate) : nullptr};
      CDrawableObject* object = found.empty() ? nullptr : found.front();
      if (!object || !object->IsVisible()) continue;
      name = candidate;
      return object;
    }
    return nullptr;
  };
  std::string name;
  CDrawableObject* object = visible(name);
  // A level's script may show the object once the screen has faded in.
  for (int n = 0; n < kSettleFrames && !object; ++n) {
    frames(1);
    object = visible(name);
  }
  if (!object) return "the hint points at " + Joined(objects) + ", which is not to be seen";
  waitUntilAtRest(*object);
  const Voro::Vector2 at = onScreen(shownPoint(*object, open != nullptr), open != nullptr);
  steps.push_back("take " + name);
  clickAt(int(at.x), int(at.y));
  return {};
}

std::string HintPlayer::use(const std::string& item, const std::string& zoneName) {
  UserProfile* player = harness_.app.GetActiveProfile();
  std::vector<InventoryItem>& inventory = player->GetInventory();
  auto held = std::find_if(inventory.begin(), inventory.end(),
                           [&](const InventoryItem& i) { return i.name == item; });
  if (held == inventory.end()) return "the hint uses " + item + ", which is not in the inventory";
  if (board()->GetItemInHandName() != item) {
    // The panel rises under the mouse; a click on the slot takes the item in hand.
    auto* panel = board()->FindPart<InventoryPanel>();
    if (!panel) return "the hint uses " + item + " on a board without an inventory panel";
    const int index = int(held - inventory.begin());
    const Voro::Vector2 slot = panel->GetSlotPosition(index);
    harness_.moveMouse(int(slot.x), int(slot.y) + 20);
    waitForThePanel(*panel);
    scrollIntoView(*panel, index);
    const Voro::Vector2 shown = panel->GetSlotPosition(index);
    clickAt(int(shown.x), int(shown.y));
  }
  steps.push_back("use " + item + " on " + zoneName);
  return clickZone(zoneName, item);
}

std::string HintPlayer::move(const std::string& zoneName) {
  steps.push_back("move " + zoneName);
  return clickZone(zoneName, "");
}

std::string HintPlayer::follow(CPassLevelBaseHint& hint) {
  if (auto* takeHint = dynamic_cast<CPassLevelTakeHint*>(&hint)) return take(takeHint->objectNames);
  if (auto* useHint = dynamic_cast<CPassLevelUseHint*>(&hint)) {
    const std::string item = useHint->itemName.empty() && !useHint->itemNames.empty()
                                 ? useHint->itemNames.front()
                                 : useHint->itemName;
    return use(item, useHint->zoneName);
  }
  auto& moveHint = static_cast<CPassLevelMoveHint&>(hint);
  if (moveHint.zoneName.empty()) return "the hint of " + hint.level + " shows no way there";
  return move(moveHint.zoneName);
}

std::function<void()>* HintPlayer::outsideStepFor(const std::string& level) {
  auto found = std::find_if(outsideSteps_.begin(), outsideSteps_.end(),
                            [&](const auto& entry) { return PathsEqual(entry.first, level); });
  return found == outsideSteps_.end() ? nullptr : &found->second;
}

std::string HintPlayer::step(CPassLevelBaseHint* hint, const std::string& level) {
  if (std::function<void()>* outside = outsideStepFor(level)) {
    steps.push_back("outside " + level);
    (*outside)();
    return {};
  }
  if (std::optional<std::string> searched = searchListed()) return *searched;
  if (std::optional<std::string> skipped = skipPuzzle()) return *skipped;
  if (std::optional<std::string> skipped = skipCloseUpPuzzle()) return *skipped;
  if (!hint) return "no hint is left";
  return follow(*hint);
}

std::string HintPlayer::playUntil(const std::function<bool()>& goal, int maxSteps) {
  settle();
  for (int n = 0; n < maxSteps; ++n) {
    if (goal()) return {};
    const std::string level = board() ? board()->GetLevelPath() : std::string();
    CPassLevelBaseHint* hint = outsideStepFor(level) ? nullptr : currentHint();
    hintName_ = hint ? hint->name : std::string();
    const std::string before = fingerprint();
    if (!seen_.insert(before + "|hint " + hintName_).second) return failure("the state came back");
    if (!clearTheWay(hint)) {
      const std::string refusal = step(hint, level);
      if (!refusal.empty()) return failure(refusal);
    }
    settle();
    if (fingerprint() == before) return failure("the step changed nothing");
  }
  return goal() ? std::string() : failure("the goal was not reached in " + std::to_string(maxSteps) + " steps");
}

}  // namespace test
