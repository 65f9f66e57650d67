// Episode 5: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

Table BoardMadeRows() {
  return {
      Row::On({Level("stiks_cutscene")}).Do({EraseHint("move_to_path_to_altar_ep5")}),
      Row::On({Level("tiresius_room")}).Do({EnableTaskQuill()}),
      // The temple doors' puzzle opens the boat's sail once and asks for the coin.
      Row::On({kTempleDoorsPuzzle})
          .Do({When(FlagIsNot("to_click_on_sail_enabled_ep5", "yes"),
                    {SetFlag("to_click_on_sail_enabled_ep5", "yes"), Enable(kBoat, "to_sail")}),
               When(Not(WasTaskAdded(kTaskPayFerryman)),
                    {AddTaskBefore(kTaskPayFerryman, kTaskGetPastCerberus)})}),
      Row::On({kAltarPuzzle}).Do({SetFlag(kEnableTiresias, "yes")}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({"data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml"})
          .Item({"basket"}, {ShowWhileOpen("apple", 3, 0)}),
      Row::On({"data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml"})
          .Item({"box"}, {ShowWhileOpen("ruby", 6, 6)}),
  };
}

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() { return {}; }

}  // namespace Quest::ep5
