// Episode 7: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

// When a search's use zone is used up, its row runs UseZoneCompletion with three object names. For
// example, the teapot zone passes lid, teapot and teapot_completed. A zone with no row here runs
// nothing.
Table UseZoneCompletedRows() {
  return {
      Row::On({"to_use_lid_on_teapot_ep7"}).Do(UseZoneCompletion("lid", "teapot", "teapot_completed")),
      Row::On({"to_use_pestle_on_mortar_ep7"}).Do(UseZoneCompletion("pestle", "mortar", "mortar_completed")),
      Row::On({"to_use_salt_on_dough_ep7"}).Do(UseZoneCompletion("salt", "dough", "dough_completed")),
      Row::On({"to_use_parrot_on_cage_ep7"}).Do(UseZoneCompletion("parrot", "cage", "parrot_completed")),
      Row::On({"to_use_collar_on_dog_ep7"}).Do(UseZoneCompletion("collar", "dog", "dog_completed")),
  };
}

}  // namespace Quest::ep7
