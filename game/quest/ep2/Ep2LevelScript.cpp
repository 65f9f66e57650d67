// Episode 2: every update of a level, by level path.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

bool AnimationFinished(QuestObject& object) { return object.IsAnimationFinished(); }

// The drunk cyclops stands still once his move has ended.
Effects CyclopsSettles() {
  const std::pair<const char*, const char*> parts[] = {
      {"polyphem_legs", "stay_polyphem_legs"},
      {"polyphem_head_open_mouth", "stay_polyphem_head"},
      {"polyphem_hand", "stay_polyphem_right_hand"},
      {"polyphem_body_without_hands", "stay_polyphem_body"},
      {"polyphem_left_hand", "stay_polyphem_left_hand"}};
  Effects effects;
  for (const auto& [object, animation] : parts)
    effects.push_back(Object(
        object, {Obj::SetAnimation("data/animations/ep_2/cyclops_cave/" + std::string(animation) + ".anm",
                                   true, true)}));
  return effects;
}

// The crow that flew off comes back after 5 to 15 s, its cry and its flight delayed alike,
// and settles on the rock again.
Effect CrowCycle() {
  const std::string cry = "sounds/ep_2/entrance_to_cave/crow2";
  return Computed(
      "CrowCycle", {ObjectName("crow_fly"), ObjectName("crow_come"), ObjectName("crow_stay"), SoundName(cry)},
      [cry](Context& c) {
        QuestObject* fly = c.board->FindObject("crow_fly");
        QuestObject* come = c.board->FindObject("crow_come");
        if (fly->IsVisible() && fly->IsAnimationFinished()) {
          fly->HideAfter(0);
          if (come) {
            const float delay = 5 + c.world.RandomFloat(10);
            come->SetUpdateDelay(delay);
            if (QuestBoard* screen = c.Screen()) screen->PlaySoundDelayed(cry, delay);
            come->Show();
            come->SetFrame(0, false);
            come->SetFrameLooped(true);
          }
        }
        if (come && come->IsVisible() && come->IsAnimationFinished()) {
          come->HideAfter(0);
          if (QuestObject* stay = c.board->FindObject("crow_stay")) stay->Show();
        }
      });
}

}  // namespace

Table LevelScriptRows() {
  return {
      Row::On({kDrunkCyclops})
          .If(ObjectIs("polyphem_legs", "has finished its animation", AnimationFinished))
          .Do(CyclopsSettles()),
      Row::On({kCaveEntrance}).If(ObjectExists("crow_fly")).Do({CrowCycle()}),
  };
}

}  // namespace Quest::ep2
