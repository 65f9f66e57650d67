#include "tests/support/quest/HintPlayer.h"

#include <algorithm>

#include "framework/app/Dialog.h"
#include "game/scene/CPassLevelHintController.h"
#include "game/scene/CBaseBoard.h"
#include "game/scene/CDrawableObject.h"
#include "game/scene/CTransfertZone.h"
#include "game/scene/InventoryPanel.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"

namespace test {

namespace {

// The walk board looks at what is under a still mouse every 0.3 seconds.
constexpr int kHoverFrames = 35;
// How many steps the failure lists.
constexpr size_t kLastSteps = 5;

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

void HintPlayer::clickAt(int x, int y) {
  harness_.moveMouse(x, y);
  frames(kHoverFrames);
  harness_.click(x, y);
}

// Frames, not bare updates: the screen fader moves on as the screen is drawn.
void HintPlayer::settle() { frames(kSettleFrames); }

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
  }
  for (int number : {CGameApp::DialogFoundItem, CGameApp::DialogHelp, CGameApp::DialogCloseUp})
    if (harness_.manager().FindDialog(number)) print += "|dialog " + std::to_string(number);
  return print;
}

std::string HintPlayer::failure(const std::string& why) {
  std::string state = why + "; level " + (board() ? board()->GetLevelPath() : "none");
  std::string dialogs;
  for (int number : {CGameApp::DialogFoundItem, CGameApp::DialogHelp, CGameApp::DialogCloseUp})
    if (harness_.manager().FindDialog(number)) dialogs += (dialogs.empty() ? "" : ",") + std::to_string(number);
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
  CTransfertZone* zone = board() ? board()->FindZone(zoneName) : nullptr;
  if (!zone) return "the hint points at zone " + zoneName + ", which is not on the board";
  if (!zone->IsEnabled()) return "the hint points at zone " + zoneName + ", which is disabled";
  if (!item.empty() && !zone->AcceptsItem(item))
    return "the hint's zone " + zoneName + " refuses " + item;
  CDrawableObject* object = zone->GetObject();
  const Voro::Rect rect = zone->GetRect();
  const Voro::Vector2 at = object ? object->GetPosition()
                                  : Voro::Vector2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
  clickAt(int(at.x), int(at.y));
  return {};
}

std::string HintPlayer::take(const std::vector<std::string>& objects) {
  for (const std::string& name : objects) {
    CDrawableObject* object = board() ? board()->FindObject(name) : nullptr;
    if (!object || !object->IsVisible()) continue;
    const Voro::Vector2 at = object->GetPosition();
    steps.push_back("take " + name);
    clickAt(int(at.x), int(at.y));
    return {};
  }
  return "the hint points at " + Joined(objects) + ", which is not to be seen";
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
    const Voro::Vector2 slot = panel->GetSlotPosition(int(held - inventory.begin()));
    harness_.moveMouse(int(slot.x), int(slot.y) + 20);
    frames(200);
    clickAt(int(slot.x), int(slot.y));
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

std::string HintPlayer::playUntil(const std::function<bool()>& goal, int maxSteps) {
  settle();
  for (int n = 0; n < maxSteps; ++n) {
    if (goal()) return {};
    const std::string level = board() ? board()->GetLevelPath() : std::string();
    auto outside = std::find_if(outsideSteps_.begin(), outsideSteps_.end(),
                                [&](const auto& entry) { return PathsEqual(entry.first, level); });
    CPassLevelBaseHint* hint = outside == outsideSteps_.end() ? currentHint() : nullptr;
    hintName_ = hint ? hint->name : std::string();
    const std::string before = fingerprint();
    if (!seen_.insert(before + "|hint " + hintName_).second) return failure("the state came back");
    if (hint) {
      const std::string refusal = follow(*hint);
      if (!refusal.empty()) return failure(refusal);
    } else if (outside != outsideSteps_.end()) {
      steps.push_back("outside " + level);
      outside->second();
    } else {
      return failure("no hint is left");
    }
    settle();
    if (fingerprint() == before) return failure("the step changed nothing");
  }
  return goal() ? std::string() : failure("the goal was not reached in " + std::to_string(maxSteps) + " steps");
}

}  // namespace test
