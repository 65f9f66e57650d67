// Episode 1: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

// Builds a row keyed by this one zone name alone, with the given effects moved into it.
Row Zone(const std::string& zone, Effects effects) { return Row::On({zone}).Do(std::move(effects)); }

// Returns the first list with the second appended after it, so the shared completion effects come
// first. The first list arrives by value, so the caller's own list is left as it was. For the
// knife on the sacks, the completion's effects are followed by the two salt effects.
Effects Plus(Effects effects, Effects more) {
  effects.insert(effects.end(), more.begin(), more.end());
  return effects;
}

}  // namespace

// Each row is keyed by the name of the use zone that was used up. The arrows, sun and peach zones
// only run UseZoneCompletion with the item, the target object and the completed object that
// replaces it. The cork and watermelon zones list their own hides and shows. The jug's hide and
// the completed jug's show share After(2.5f), so the swap happens at one moment.
Table UseZoneCompletedRows() {
  return {
      Zone("to_use_arrows_on_target_ep1", UseZoneCompletion("arrows", "target", "target_completed")),
      Zone("to_use_cork_ep1",
           {Hide(BoardLevel, "cork", NoFade(), After(4)),
            Object("cork", {Obj::SetAnimation("data/animations/ep_1/agamemnon_ship_tent/cork.anm",
                                              false, true)}),
            Object("wine_effluence", {Obj::Show(), Obj::SetFrameLooped(false)}),
            Hide(BoardLevel, "wine_jug", Fade(), After(2.5f)),
            Show(BoardLevel, "wine_jug_completed", Fade(), After(2.5f))}),
      Zone("to_use_knife_on_sacks_ep1",
           Plus(UseZoneCompletion("knife", "sacks", "sacks_completed"),
                {Show(BoardLevel, "salt", Fade(), After(2)), ShowBoardObject("salt_", false, true)})),
      Zone("to_use_knife_on_watermelon_ep1",
           {Hide(BoardLevel, "watermelon", NoFade()), Show(BoardLevel, "watermelon_completed", NoFade()),
            Hide(BoardLevel, "knife", NoFade()), Show(BoardLevel, "watermelon_piece", NoFade())}),
      Zone("to_use_sun_part_ep1", UseZoneCompletion("sun", "sun_part", "sun_completed")),
      Zone("to_use_peach_on_basket", UseZoneCompletion("peach", "basket2", "basket2_completed")),
      Zone("to_use_candle_on_fire_ep1",
           {Hide(BoardLevel, "candlestics", NoFade()), CompletedObjectFound("candlestics")}),
  };
}

}  // namespace Quest::ep1
