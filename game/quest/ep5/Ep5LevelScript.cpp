// Episode 5: every update of a level, by level path.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

namespace {

// The altar's puzzle solved, its signs glow, rocks fall and the ground shakes, once.
Effects AltarLights() {
  Effects effects{SetFlag(kEnableTiresias, "no"),
                  Hide(BoardLevel, "aids_altar_before_light", Fade(), After(5)),
                  Hide(BoardLevel, "altar_before_light", Fade(), After(5)),
                  Show(BoardLevel, "signs_glow_on_altar", NoFade())};
  for (const char* object : {"signs_glow", "falling_rock_1", "falling_rock_2", "falling_rock_3",
                             "dust_from_top", "dust_from_top_1"})
    effects.push_back(EachObjectOnScreen(object, {Obj::Show()}));
  effects.push_back(StartCamera("data/animations/ep_5/aids_altar/altar_shake.anm"));
  effects.push_back(Sound("sounds/ep_5/aids_altar_after_minigame"));
  return effects;
}

}  // namespace

Table LevelScriptRows() {
  return {
      Row::On({kAltarAfterPuzzle}).If(FlagIs(kEnableTiresias, "yes")).Do(AltarLights()),
  };
}

}  // namespace Quest::ep5
