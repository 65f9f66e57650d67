// Episode 4: every update of a level, by level path.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// The fountain repaired, the monkey drops the bone it was hitting and drinks; the bone falls
// to the ground for the player. The bone it hit stays drawn for its last fall.
Effects BoneThrow() {
  return {
      BlockInputOnScreen(4),
      Loop(kCreekLoop, After(1.5f)),
      SetFlag(kMonkeyMustThrowBone, "no"),
      SetFlag(kFountainSound, "yes"),
      Show(BoardLevel, "bone_ep4", Fade(), After(3)),
      Ground(BoardLevel, "bone_ep4"),
      Hide(BoardLevel, "monkey_1_hit_bone", NoFade()),
      Hide(BoardLevel, "bone_for_hits", NoFade(), RecordedOnly()),
      Object("monkey_1_drink_water", {Obj::Show(), Obj::SetAlpha(0), Obj::FadeIn(5.5f, 3, true)}),
      Show(BoardLevel, "water", Fade(), After(2.5f)),
      Show(BoardLevel, "fontan_water_loop", NoFade(), After(0.3f)),
      Object("fontan_water_start",
             {Obj::Show(), Obj::SetAlpha(255), Obj::SetFrameLooped(false), Obj::SetHideOnAnimationEnd()}),
      Object("monkey_1_drop_bone", {Obj::Show(), Obj::SetFrameLooped(false), Obj::FadeOut(2.5f, 2.2f, true)}),
      RequiredObject("bone_for_hits",
                     {Obj::PlayAnimation("data/animations/ep_4/forest/bone_droping.anm", false, true, false),
                      Obj::SetHideOnAnimationEnd()})};
}

// The lion's head on screen ducks and comes back, unless it is already away.
Effect LionHeadDucks() {
  return Effect(
      [](Context& c) {
        QuestBoard* screen = c.Screen();
        QuestObject* head = screen ? screen->FindObject("lion_head") : nullptr;
        if (!head || head->GetAlpha() != 255) return;
        head->FadeOut(4.5f, 2, true);
        head->SetFadeInAfterFadeOut(true, 1.5f);
      },
      {ObjectName("lion_head")});
}

// At the first visit of the palace a monkey steals the bone and runs to the forest.
Effects MonkeyStealsBone() {
  return {Sound("sounds/ep_4/circ_palace/monkey_steals_bone"),
          SetFlag(kMonkeyStoleBone, "yes"),
          BlockInputOnScreen(4),
          ObjectOnScreen("bone", {Obj::Show()}),
          ObjectOnScreen("monkey_steals_the_bone", {Obj::Show()}),
          SoundAfter("sounds/ep_4/circ_palace/lion", 2.5f),
          LionHeadDucks(),
          Show(kForest, "monkey_1_hit_bone", NoFade()),
          Show(kForest, "bone_for_hits", NoFade()),
          Enable(kForest, "to_monkeys"),
          EraseHint("move_to_circ_palace_ep4")};
}

Effect HighlightZone(const std::string& zone, float seconds) {
  return Effect(
      [=](Context& c) {
        if (QuestZone* found = c.board ? c.board->FindZone(zone) : nullptr) found->StartHighlight(seconds);
      },
      {ZoneName(zone)});
}

}  // namespace

Table LevelScriptRows() {
  return {
      Row::On({kForest}).If(All({FlagIs(kMonkeyMustThrowBone, "yes"), FaderIdle()})).Do(BoneThrow()),
      Row::On({kCircPalace}).If(FlagIsNot(kMonkeyStoleBone, "yes")).Do(MonkeyStealsBone()),
      // The way to the circular wall is shown once, after Circe's dialog; the flag goes.
      Row::On({kPalaceInside})
          .If(FlagIs(kBlinkToCircWall, "yes"))
          .Do({ClearFlag(kBlinkToCircWall), HighlightZone("to_circ_wall", 6.5f),
               Object("circe_doors", {Obj::StartBlink(7)})}),
  };
}

}  // namespace Quest::ep4
