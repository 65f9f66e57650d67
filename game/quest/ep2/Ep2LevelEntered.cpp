// Episode 2: a level put on screen, by level path.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

// The fallen ring keeps the last pose of its fall as its own.
ObjectOp ToLastFrame() {
  return ObjectOp([](QuestObject& object, Context&) {
    if (QuestAnimation* animation = object.GetAnimation())
      object.SetFrame(float(animation->GetFrameCount() - 1), false);
  });
}

// Each fish jumps once and comes back by itself 5 to 20 s later.
ObjectOp RandomRespawn() {
  return ObjectOp([](QuestObject& object, Context& c) {
    object.SetRespawnInterval(5 + c.world.RandomFloat(15));
  });
}

Effects JumpingFish() {
  Effects effects;
  for (const char* fish : {"fish_jump_from_water_1", "fish_jump_from_water_2"})
    effects.push_back(Object(fish, {Obj::SetFrameLooped(false), Obj::HideAfter(0), RandomRespawn(),
                                    Obj::SetHideOnAnimationEnd()}));
  return effects;
}

}  // namespace

Table LevelEnteredRows() {
  Effects riverside = JumpingFish();
  riverside.push_back(When(FlagIs(kFireSound, "yes"), {Loop(kFireLoop)}));
  return {
      Row::On({kShipwreck}).Do({AddTaskOnce(kTaskFindWayIntoCave)}),
      // The flag stays: every entry puts the fallen ring back where it fell.
      Row::On({kBridge})
          .If(FlagIs(kRingFalling, "yes"))
          .Do({Object("connecting_ring",
                      {Obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_falling.anm", false,
                                         true),
                       ToLastFrame(), Obj::BakeAnimation()})}),
      Row::On({kRiverside}).Do(riverside),
      Row::On({kFishing}).If(FlagIs(kFireSound, "yes")).Do({Loop(kFireLoop)}),
      // The flute put the cyclops to sleep for good.
      Row::On({kCave}).If(FlagIs(kSnoring, "yes")).Do({Loop(kSnoringLoop)}),
  };
}

}  // namespace Quest::ep2
