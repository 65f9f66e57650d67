// A story table's rows checked one by one on a fresh world: each case runs one step (an item
// used on a zone, a zone clicked, an item picked up, a use zone completed, a level entered or
// updated, a board made, a puzzle passed) and lists what the row must leave behind, written
// as the story's documents give it. A row deleted, or an effect changed, fails its case.
//
// What a case gives and expects, one line each. L is a level key of the episode ("coast",
// "forest/increase_dialog") or a full path ("data/...").
//   given:  "item I" (in the inventory)   "found I" (picked up and used up)   "flag F=V"
//           "task N"   "hidden L O" (the saved game hides it)   "object O" (on the board)
//           "invisible O" (on the board, not shown)   "zone Z" (on the board)
//           "random N" (the next random whole number)
//   expect: "zone+ L Z" / "zone- L Z"   "shown L O" (hidden before, shown after)
//           "hidden L O"   "ground L I"   "gone I" / "kept I" (given before)   "flag F=V"
//           "task+ N" / "task- N" (current before)   "tasks N..." (the list, in order)
//           "hint H" (erased)   "no-task N"
//           anything else: a call the log must hold, in the order written
//           ("board.BlockInput(4.5)", "lion_walk_away.FadeIn(2.5,0.5,1)"); "cu:" before a
//           call puts its object in the open close-up rather than on the board.
#pragma once

#include <string>
#include <vector>

#include "tests/support/quest/FakeQuestWorld.h"

namespace test {

enum class Step { Use, Click, PickUp, Complete, Enter, Update, BoardMade, Passed };

struct RowCase {
  Step step;
  // The zone, item or level the step is keyed by.
  std::string key;
  // The level on screen (a key or a path); for Enter, Update and BoardMade the row's level.
  std::string screen;
  std::vector<std::string> expect;
  std::string item = {};
  std::vector<std::string> given = {};
  // A close-up open over the board (a key or a path).
  std::string closeUp = {};
};

// "data/levels/ep_" + episode + "/" + key + "/" + the key's last part + ".xml".
std::string EpisodeLevel(int episode, const std::string& key);

// Runs each row on a fresh world of that episode, the items described by prepare.
void CheckStoryRows(int episode, const std::vector<RowCase>& rows,
                    void (*prepare)(FakeQuestWorld&));

}  // namespace test
