/*
 * Builds scenario steps and runs them in order on a FakeQuestWorld. Each click or use is first
 * checked against the board on screen: the zone must be there and enabled, and for a use the item
 * must be held and accepted. After each step, the level switches the story asked for are followed.
 * A run stops at the first refused step and reports its number and description.
 */
#include "tests/support/quest/Scenario.h"

#include <algorithm>

#include "game/shell/UserProfile.h"

namespace test {

// Gives the text used in failure messages; for example, Use("key", "door") reads "use key on
// door".
std::string ScenarioStep::describe() const {
  switch (kind) {
    case Kind::Click: return "click " + name;
    case Kind::Use: return "use " + item + " on " + name;
    case Kind::PickUp: return "take " + item;
    case Kind::PassPuzzle: return "pass " + name;
    case Kind::Enter: return "enter " + name;
    case Kind::Updates: return std::to_string(updates) + " updates";
  }
  return {};
}

ScenarioStep ClickOn(const std::string& zone) { return {ScenarioStep::Kind::Click, zone, ""}; }
ScenarioStep Use(const std::string& item, const std::string& zone) {
  return {ScenarioStep::Kind::Use, zone, item};
}
ScenarioStep Take(const std::string& item) { return {ScenarioStep::Kind::PickUp, "", item}; }
ScenarioStep Pass(const std::string& puzzleLevel) {
  return {ScenarioStep::Kind::PassPuzzle, puzzleLevel, ""};
}
ScenarioStep Enter(const std::string& level) { return {ScenarioStep::Kind::Enter, level, ""}; }
// Only Updates fills the fourth field, the count; the other makers leave it at its default.
ScenarioStep Updates(int count) { return {ScenarioStep::Kind::Updates, "", "", count}; }

namespace {

// Why the player cannot take a zone step; empty when the step can be taken.
std::string ZoneRefusal(FakeQuestWorld& world, const ScenarioStep& step) {
  FakeBoard* board = world.board();
  if (!board) return "no board is on screen";
  FakeZone* zone = board->zone(step.name);
  if (!zone) return "the zone is not on " + board->level;
  if (!zone->enabled) return "the zone is disabled";
  // A click needs only an enabled zone; the inventory and accepts checks apply to a use alone.
  if (step.kind != ScenarioStep::Kind::Use) return {};
  if (!world.Profile() || !world.Profile()->HasInventoryItem(step.item))
    return "the item is not in the inventory";
  const std::vector<std::string>& accepts = zone->accepts;
  // An empty accepts list lets the zone take any item that is held.
  if (!accepts.empty() && std::find(accepts.begin(), accepts.end(), step.item) == accepts.end())
    return "the zone refuses the item";
  return {};
}

void EnterLevel(FakeQuestWorld& world, const std::string& level) {
  world.showBoard(level);
  world.enterLevel();
}

// The switches the story asked for, followed until none is pending.
void FollowSwitches(FakeQuestWorld& world) {
  // A chain of switches is followed for at most 16 levels, so switches that lead back and forth
  // end rather than loop forever.
  for (int hops = 0; hops < 16 && world.board() && !world.board()->switchTarget.empty(); ++hops)
    EnterLevel(world, world.board()->switchTarget);
}

// Takes one step; empty, or why it could not be taken.
std::string TakeStep(FakeQuestWorld& world, const ScenarioStep& step) {
  using Kind = ScenarioStep::Kind;
  switch (step.kind) {
    case Kind::Click:
    case Kind::Use: {
      const std::string refusal = ZoneRefusal(world, step);
      if (!refusal.empty()) return refusal;
      if (step.kind == Kind::Click)
        world.click(step.name);
      else
        world.useItem(step.name, step.item);
      return {};
    }
    // Picking up, passing, entering and updating are never refused here.
    case Kind::PickUp: world.pickUp(step.item); return {};
    case Kind::PassPuzzle: world.passPuzzle(step.name); return {};
    case Kind::Enter: EnterLevel(world, step.name); return {};
    case Kind::Updates:
      for (int n = 0; n < step.updates; ++n) world.updateLevelScript();
      return {};
  }
  return {};
}

}  // namespace

std::string RunScenario(FakeQuestWorld& world, const std::vector<ScenarioStep>& steps) {
  for (size_t n = 0; n < steps.size(); ++n) {
    const std::string refusal = TakeStep(world, steps[n]);
    if (!refusal.empty())
      return "step " + std::to_string(n + 1) + ", " + steps[n].describe() + ": " + refusal;
    // Switches are followed only after a step has been taken, so the next step sees the level they
    // lead to.
    FollowSwitches(world);
  }
  return {};
}

}  // namespace test
