// Episode 2: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

namespace {

Effect StandUp(const std::string& object, const std::string& animation) {
  return Object(object, {Obj::RemoveAnimationWhenFinished(),
                         Obj::SetNextAnimation("data/animations/ep_2/cyclops_cave/" + animation + ".anm",
                                               true)});
}

}  // namespace

Table BoardMadeRows() {
  return {
      Row::On({Level("dialog_with_cyclop")})
          .Do({When(FlagIsNot("fishing_ep1_was_enabled", "yes"),
                    {SetFlag("fishing_ep1_was_enabled", "yes"),
                     Enable(Level("riverside"), "to_use_machete_on_osier"),
                     Enable(Level("riverside"), "to_use_fishing_rod"),
                     Disable(Level("riverside"), "to_river_text"),
                     Enable(Level("cyclops_cave"), "to_use_fish_on_cyclop"),
                     Enable(Level("cyclops_cave"), "to_use_key_fake"),
                     AddTask(3719),
                     AddTask(3724)})}),
      Row::On({Level("dialog_with_cyclop_after_fish")})
          .Do({When(FlagIsNot("to_use_wine_zone_enabled", "yes"),
                    {SetFlag("to_use_wine_zone_enabled", "yes"),
                     Enable(Level("cyclops_cave"), "to_use_rump_wine_jeroboam_on_cyclop"),
                     AddTask(3723)}),
               // The cyclops stands up once the scene's own animations end.
               StandUp("polyphem_legs", "stay_polyphem_legs"),
               StandUp("polyphem_hand", "stay_polyphem_right_hand"),
               StandUp("polyphem_head_open_mouth", "stay_polyphem_head"),
               StandUp("polyphem_body_without_hands", "stay_polyphem_body"),
               StandUp("polyphem_left_hand", "stay_polyphem_left_hand")}),
      Row::On({Level("dialog_with_drunk_cyclop")})
          .Do({When(FlagIsNot("was_dialog_with_drunj_cyclop_ep2", "yes"),
                    {SetFlag("was_dialog_with_drunj_cyclop_ep2", "yes"), RemoveTask(3723)})}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({"data/levels/ep_2/cyclops_table/cyclops_table_key.xml"})
          .Do({ShowWhileOpen("pearl", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

}  // namespace Quest::ep2
