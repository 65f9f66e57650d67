// Episode 2: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

// Wraps one zone name and its effects into a row; the effects are moved into the row.
Row Zone(const std::string& zone, Effects effects) { return Row::On({zone}).Do(std::move(effects)); }

// Takes the list by value and returns it with one effect appended. The cup and cloth rows use it
// to add CompletedObjectFound after their completion effects.
Effects Plus(Effects effects, const Effect& more) {
  effects.push_back(more);
  return effects;
}

}  // namespace

// One row per zone. Four of the rows run only UseZoneCompletion, with the tool, target and
// completed object names.
Table UseZoneCompletedRows() {
  return {
      Zone("to_use_mollet_on_coconut_ep2", UseZoneCompletion("mollet", "coconut", "coconut_completed")),
      Zone("to_use_thread_on_beads_ep2", UseZoneCompletion("thread", "beads", "beads_completed")),
      Zone("to_use_key_on_lock_ep2", UseZoneCompletion("key", "lock", "lock_completed")),
      Zone("to_use_cup_on_cereals_ep2",
           Plus(UseZoneCompletion("cup", "cereals", "cereals_completed"), CompletedObjectFound("cup"))),
      Zone("to_use_mollet_on_walnut_ep2", UseZoneCompletion("mollet", "walnut", "walnut_completed")),
      Zone("to_use_cloth_on_jam_ep2",
           Plus(UseZoneCompletion("cloth", "jam", "jam_completed"), CompletedObjectFound("cloth"))),
  };
}

}  // namespace Quest::ep2
