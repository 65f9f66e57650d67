// Scenarios of the story on the fake world, written as rows of steps: click a zone, use an
// item on a zone, pick an item up, pass a puzzle, enter a level, run updates. A level
// switch the story asks for is followed as the game follows it: the new board comes on
// screen and is entered. A step the player could not take fails the scenario: a zone that
// is not on the board or is disabled, an item that is not in the inventory or that the
// zone does not accept.
#pragma once

#include <string>
#include <vector>

#include "tests/support/quest/FakeQuestWorld.h"

namespace test {

struct ScenarioStep {
  enum class Kind { Click, Use, PickUp, PassPuzzle, Enter, Updates };
  Kind kind;
  // The zone, the item picked up, or the level.
  std::string name;
  // The item used.
  std::string item;
  int updates = 1;

  // "use saw on use_saw_place", "enter data/levels/...".
  std::string describe() const;
};

ScenarioStep ClickOn(const std::string& zone);
ScenarioStep Use(const std::string& item, const std::string& zone);
ScenarioStep Take(const std::string& item);
ScenarioStep Pass(const std::string& puzzleLevel);
ScenarioStep Enter(const std::string& level);
ScenarioStep Updates(int count);

// Runs the steps in order; empty when all were taken, else the first that could not be:
// "step 2, use saw on use_saw_place: the zone is disabled".
std::string RunScenario(FakeQuestWorld& world, const std::vector<ScenarioStep>& steps);

}  // namespace test
