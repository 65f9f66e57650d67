// A story table's rows checked one by one on a fresh world: each row runs one step (an item
// used on a zone, a zone clicked, an item picked up, a use zone completed, a level entered or
// updated, a board made, a puzzle passed) and says what it must leave behind, written as the
// story's documents give it. A row deleted, or an effect changed, fails its row.
//
// What a row gives and expects, one line each. L is a level key of the episode ("coast",
// "forest/increase_dialog") or a full path ("data/...").
//   given:  "item I" (in the inventory)   "found I" (picked up and used up)   "flag F=V"
//           "task N"   "erased H" (a hint the player has used up)   "hidden L O" (the saved game
//           hides it)   "hidden O" (hidden on the level on screen, and on its board)
//           "object O" (on the board)   "object O X Y" (on the board at that place)
//           "invisible O" (on the board, not shown)   "zone Z" (on the board)
//           "random N" (the next random whole number)
//   expect, checked as listed (in any order, the calls in the order written):
//           "zone+ L Z" / "zone- L Z"   "shown L O" (hidden before, shown after)
//           "hidden L O"   "ground L I"   "gone I" / "kept I" (given before)   "flag F=V"
//           "task+ N" / "task- N" (current before)   "tasks N..." (the list, in order)
//           "hint H" (erased)   "no-task N"
//           anything else: a call the log must hold, in the order written
//           ("board.BlockInput(4.5)", "lion_walk_away.FadeIn(2.5,0.5,1)"); "cu:" before a
//           call puts its object in the open close-up rather than on the board.
//   expect, checked whole: the step's trace (see Trace) and nothing else.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/quest/FakeQuestWorld.h"

class UserProfile;

namespace test {

enum class Step { Use, Click, PickUp, Complete, Enter, Update, BoardMade, Passed };

struct RowCase {
  Step step;
  // The zone, item or level the step is keyed by.
  std::string key;
  // The level on screen (a key or a path); for Enter, Update and BoardMade the row's level.
  std::string screen;
  std::vector<std::string> expect;
  // The item in hand, for an item used on a zone or a zone clicked.
  std::string item = {};
  std::vector<std::string> given = {};
  // A close-up open over the board (a key or a path).
  std::string closeUp = {};
};

// How a table's expectations are read: each line checked on its own, or the whole trace.
enum class Expect { Listed, Whole };

// "data/levels/ep_" + episode + "/" + key + "/" + the key's last part + ".xml"; a key
// ending in ".xml" is the path under the episode's folder.
std::string EpisodeLevel(int episode, const std::string& key);

// Runs each row on a fresh world of that episode, the items described by prepare.
void CheckStoryRows(int episode, const std::vector<RowCase>& rows, void (*prepare)(FakeQuestWorld&),
                    Expect expect = Expect::Listed);

// --- Whole traces ----------------------------------------------------------------------------
// What one step did, as a list compared whole: the calls it made on the fake world, then
// every record of the saved game it removed ("-") or added ("+"). Levels are written by
// their path under the episode's folder ("ship", "ship/chest_increase_dialog").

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

}  // namespace test
