// Episode 5: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table BoardMadeRows() {
  return {
      Row::On({Level("stiks_cutscene")}).Do({EraseHint("move_to_path_to_altar_ep5")}),
      Row::On({Level("tiresius_room")}).Do({EnableTaskQuill()}),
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

}  // namespace Quest::ep5
