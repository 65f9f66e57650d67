// What one story step did, as a list a test compares whole with the rows it holds the story
// to: the calls the step made on the fake world, then every record of the saved game it
// removed ("-") or added ("+"). Levels are written by their path under the episode's folder
// ("ship", "ship/chest_increase_dialog"), so that a row reads as the story's tables do.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/quest/FakeQuestWorld.h"

class UserProfile;

namespace test {

// "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml" ->
// "ship/chest_increase_dialog"; a path of another shape stays whole.
std::string LevelKey(const std::string& path);

// The saved game as lines: "zone off ship to_lattice", "zone on ...", "hidden ship lattice",
// "ground ship saw", "added ship images/x 10 20 3", "moved altar door_left 358 213",
// "flag name=value", "tasks 3701 3706", "item box_nail_ep1 box_nail_1_ep1" (with the parts
// it has when it needs parts), "erased hint_name".
std::set<std::string> SavedGameLines(UserProfile& profile);

Log Trace(FakeQuestWorld& world, const std::function<void()>& step);

// The calls that show a hidden object of the level on screen, fading in at that speed after
// the delay (a show at once fades in at 10000).
Log Revealed(const std::string& object, float speed, float delay = 0);
Log Join(std::initializer_list<Log> parts);
// The trace of a hidden-object use zone completed on the search whose level key is given:
// its two objects hidden at once, the completed one shown at once, the calls after (the
// completed object counted as found), then the saved game's changes.
Log CompletionTrace(const std::string& level, const std::string& first, const std::string& second,
                    const std::string& completed, const Log& after = {});

// One row of an episode's table as a test holds it: the event's key (zone, item or level),
// the level on screen with its objects ("zone x" a zone; those in hidden start hidden), what the player did
// before and the whole trace of the event.
struct StoryRow {
  std::string key;
  std::string screen;
  std::vector<std::string> objects;
  std::vector<std::string> hidden;
  std::vector<std::string> before;
  Log trace;
  // The item in hand, for a row of items used on zones.
  std::string hand = {};
};

// Fresh worlds of one episode for the rows of its tables.
class StoryRows {
 public:
  explicit StoryRows(int episode) : episode_(episode) {}
  // "data/levels/ep_N/" + key + "/" + the key's last part + ".xml"; a key ending in ".xml"
  // is the path under the episode's folder.
  std::string Level(const std::string& key) const;
  // A new world playing the episode, the row's level on screen with its objects.
  FakeQuestWorld& Fresh(const StoryRow& row);
  // What the player did before the event, in order: "flag=value" set, "task 3702" added,
  // "erased hint_name" recorded, "hidden ship lattice" hidden, any other word an item
  // picked up.
  void Prepare(const StoryRow& row);

 private:
  int episode_;
  std::unique_ptr<FakeQuestWorld> world_;
};

}  // namespace test
