// The story's registration: the tables and the scenes of each episode.
#include "game/quest/Dispatch.h"
#include "game/quest/ep1/Ep1Script.h"
#include "game/quest/ep2/Ep2Script.h"
#include "game/quest/ep3/Ep3Script.h"
#include "game/quest/ep4/Ep4Script.h"
#include "game/quest/ep5/Ep5Script.h"
#include "game/quest/ep6/Ep6Script.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest {

const Story& TheStory() {
  static const Story story{
      {Ep1Tables(), Ep2Tables(), Ep3Tables(), Ep4Tables(), Ep5Tables(), Ep6Tables(), Ep7Tables()},
      {Ep1Scenes(), Ep2Scenes(), Ep3Scenes(), Ep4Scenes(), Ep5Scenes(), Ep6Scenes(), Ep7Scenes()}};
  return story;
}

}  // namespace Quest
