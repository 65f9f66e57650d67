// What the tests of one episode's story share: a fake world with a real profile, the
// saved game's lists read by level and name, and counts and places of calls in the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace test {

// The saved game lists the name for that level.
bool Listed(const std::vector<LevelObjectRef>& list, const std::string& level, const std::string& name);

long Count(const Log& log, const std::string& call);

// Where the call stands in the log; the log's size when it is not there, so a missing
// call never comes first.
size_t Position(const Log& log, const std::string& call);

// A zone of a scene a scenario walks through: its name, the items it takes, whether it
// starts enabled.
struct SceneZone {
  const char* name;
  std::vector<std::string> accepts;
  bool enabled;
};

class EpisodeTest : public ::testing::Test {
 protected:
  UserProfile& profile() { return world.profile(); }
  // The item enters the inventory off any board, as a quest step would hand it over.
  void give(const std::string& item) { world.pickUp(item, false); }
  // The object starts hidden, as the level's data says.
  void startsHidden(const std::string& level, const std::string& object);
  bool zoneEnabled(const std::string& level, const std::string& zone);
  bool zoneDisabled(const std::string& level, const std::string& zone);
  long logged(const std::string& call) { return Count(world.log, call); }
  // The calls logged since the mark.
  Log since(size_t mark) { return Log(world.log.begin() + long(mark), world.log.end()); }
  // Entering the level shows these zones and objects.
  void scene(const std::string& level, std::vector<SceneZone> zones, std::vector<std::string> objects = {});

  FakeQuestWorld world;
};

}  // namespace test
