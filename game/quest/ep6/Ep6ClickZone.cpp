// Episode 6: a zone clicked without an item it takes, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

namespace {

// The lever pressed: the juice runs, the pressing objects go with the juice's end, and the
// jug of juice stands ready.
Effects Press() {
  return {PlayObjectOnce("vine_juice", false),
          ShowBoardObject("vint_pressing", false, true),
          ShowBoardObject("lever_pressing", false, true),
          HideBoardObjects("press_with_lever", false, 0),
          Object("vine_juice",
                 {Obj::HideAtAnimationEnd("lever_pressing"), Obj::HideAtAnimationEnd("vint_pressing")}),
          Ground(kDistilleryInside, "juice_jug_ep6"),
          Disable(kDistilleryInside, "use_press_with_lever"),
          EraseHint("use_press_with_lever_ep6"),
          Sound("sounds/ep_6/distillery_inside/use_press_with_lever")};
}

// Each click slides the barrel to its other place and swaps the live way inside.
Effect ToggleBarrel() {
  return When(
      FlagIsNot(kBarrelMoved, "yes"),
      {Move(kDistillery, "barrel", 265, 490, Speed(1.5f)), SetFlag(kBarrelMoved, "yes"),
       Disable(kDistillery, "to_distillery_inside"), Enable(kDistillery, "to_distillery_inside_barrel")},
      {Move(kDistillery, "barrel", 159, 522, Speed(1.5f)), ClearFlag(kBarrelMoved),
       Enable(kDistillery, "to_distillery_inside"), Disable(kDistillery, "to_distillery_inside_barrel")});
}

bool FrogStays(QuestObject& frog) {
  QuestAnimation* animation = frog.GetAnimation();
  return animation && animation->GetName() == "frog_stay";
}

}  // namespace

Table ClickZoneRows() {
  return {
      // "There is nothing to catch the juice."
      Row::On({"use_press_with_lever"}).If(FlagIsNot(kJuiceJugPlaced, "yes")).Do({Help(4104)}),
      Row::On({"use_press_with_lever"}).Do(Press()),
      Row::On({kBarrelZone}).Do({ToggleBarrel()}),
      Row::On({"to_talk_with_god"})
          .Do({Disable(kWaterfall, "to_talk_with_god"), Enable(kWaterfall, "to_talk_with_god_2"),
               Show(kWaterfall, "god", Fade()), Enable(kRiverside, "to_use_ax_ep6"),
               RemoveTask(kTaskSpeakWithGodOfWaterfall),
               // 4553 "'A tree across the river would turn the water aside.'"
               // 4554 "'Cut it, and let the spear hold it.'"
               AddTask(kTaskDamRiver), TaskListDelay(10), Help(4553), Help(4554, After(8)),
               PlayWaterGodTalk(3), EraseHint("click_on_water_god_ep6"), BlockInput(13)}),
      Row::On({"to_talk_with_god_2"}).Do({PlayWaterGodTalk(1)}),
      // The frog answers only while it sits still.
      Row::On({"to_frog"})
          .If(ObjectIs("frog", "plays frog_stay", FrogStays))
          .Do({Object("frog", {Obj::PlayAnimation("data/animations/ep_6/waterfall/frog_click.anm", false,
                                                  true, true)}),
               Sound("sounds/ep_6/waterfall/frog1"),
               Object("frog_zob", {Obj::PlayAnimation("data/animations/ep_6/waterfall/frog_zob_click.anm",
                                                      false, true, true)}),
               Object("frog_lips", {Obj::PlayAnimation("data/animations/ep_6/waterfall/frog_lips_click.anm",
                                                       false, true, true)})}),
  };
}

}  // namespace Quest::ep6
