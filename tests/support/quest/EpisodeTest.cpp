/*
 * Helpers for episode tests. They look up the profile's saved zone lists by level and name, count
 * and place calls in the fake world's log, and install scene setups. scene stores a setup that
 * builds the named zones and objects on the fake board each time that level is shown.
 */
#include "tests/support/quest/EpisodeTest.h"

#include <algorithm>

#include "game/shell/GameLookups.h"

namespace test {

bool Listed(const std::vector<LevelObjectRef>& list, const std::string& level, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const LevelObjectRef& entry) {
    // The name must match exactly; the level is compared with PathsEqual.
    return entry.name == name && PathsEqual(entry.level, level);
  });
}

// Counts only entries equal to the whole call text, arguments included.
long Count(const Log& log, const std::string& call) { return std::count(log.begin(), log.end(), call); }

size_t Position(const Log& log, const std::string& call) {
  return size_t(std::find(log.begin(), log.end(), call) - log.begin());
}

void EpisodeTest::startsHidden(const std::string& level, const std::string& object) {
  profile().HideLevelObject(level, object, false, false, 0, false, 0);
}

bool EpisodeTest::zoneEnabled(const std::string& level, const std::string& zone) {
  return Listed(profile().GetEnabledZones(), level, zone);
}

bool EpisodeTest::zoneDisabled(const std::string& level, const std::string& zone) {
  return Listed(profile().GetDisabledZones(), level, zone);
}

void EpisodeTest::scene(const std::string& level, std::vector<SceneZone> zones, std::vector<std::string> objects) {
  // zones and objects are copied into the lambda, so the setup still holds them when the level is
  // shown later. A second call for the same level replaces the first.
  world.levels[level] = [zones, objects](FakeBoard& b) {
    for (const SceneZone& z : zones) {
      FakeZone& zone = b.addZone(z.name);
      zone.accepts = z.accepts;
      zone.enabled = z.enabled;
    }
    for (const std::string& object : objects) b.addObject(object);
  };
}

}  // namespace test
