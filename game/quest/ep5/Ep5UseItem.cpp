// Episode 5: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep4Names.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

namespace {

// The temple doors take three details in any order, and any accepted item counts; the
// third opens the doors' puzzle. The count is set, not raised, so later uses count nothing.
Effect PlaceDoorDetail() {
  return Computed(
      "PlaceDoorDetail",
      {FlagName(kDetailsCount), ObjectName("aid_door_detail1", kTempleDoors),
       ObjectName("aid_door_detail2", kTempleDoors), ObjectName("aid_door_detail3", kTempleDoors),
       ZoneName("to_use_door_details", kTempleDoors), ZoneName("to_path_to_altar_dummy", kTempleDoors),
       LevelName(kTempleDoorsPuzzle)},
      [](Context& c) {
        Effects effects;
        for (const char* detail : {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"})
          if (c.item == detail) effects.push_back(Show(kTempleDoors, detail, Fade()));
        const std::string count = c.profile.GetFlag(kDetailsCount);
        if (count.empty()) effects.push_back(SetFlag(kDetailsCount, "1"));
        if (count == "1") effects.push_back(SetFlag(kDetailsCount, "2"));
        if (count == "2")
          effects.insert(effects.end(),
                         {SetFlag(kDetailsCount, "3"), Disable(kTempleDoors, "to_use_door_details"),
                          Enable(kTempleDoors, "to_path_to_altar_dummy", After(5)),
                          GoToLevel(kTempleDoorsPuzzle, 1.5f)});
        RunEffects(effects, c);
      });
}

// The needle and the thread, in either order, sew the sail into a shroud. The thread's flag
// is read first, the needle's only when the thread is there.
Effects SewSail() {
  return {When(ItemIs("needle"), {SetFlag(kNeedleOnSail, "yes"), Show(kBoat, "needle", Fade())}),
          When(ItemIs("thread"), {SetFlag(kThreadOnSail, "yes"), Show(kBoat, "threads_on_boat", Fade())}),
          When(All({FlagIs(kThreadOnSail, "yes"), FlagIs(kNeedleOnSail, "yes")}),
               {Disable(kBoat, "to_use_needle"), Hide(kBoat, "sail_on_boat_scissors", Fade()),
                Show(kBoat, "shroud", Fade()), Ground(kBoat, "shroud"),
                Hide(kBoat, "threads_on_boat", Fade()), Hide(kBoat, "needle", Fade())})};
}

// Cerberus lies down and the chimera's eye lights up; the way to the doors opens.
Effects SetRuby() {
  return {RemoveItemInHand(),
          Disable(kHimeraCloseUp, "to_use_ruby"),
          Disable(kTemple, "to_cerberus"),
          Disable(kTemple, "to_himera"),
          Enable(kTemple, "to_aids_temple_doors"),
          Show(kHimeraCloseUp, "aye", Fade()),
          Hide(kTemple, "cerberus", Fade(), After(6), Speed(2.5f)),
          Enable(kTemple, "to_chest_ep5"),
          RemoveTask(kTaskMendChimeraEye),
          Hide(kTemple, "himera_left_aye_broken", Fade(), After(2.5f)),
          Hide(kTemple, "himera_left_aye_broken_light", Fade(), After(2.5f)),
          ShowBoardObject("himera_on", false, false),
          BlockInput(8.5f),
          Object("cerberus_off", {Obj::Show(), Obj::SetAlpha(255), Obj::SetShowDelay(2.5f)}),
          CloseCloseUps(1.5f)};
}

// An animation the web still plays goes, so that it fades in still.
ObjectOp DropAnimation() {
  return ObjectOp([](QuestObject& object, Context&) {
    if (object.GetAnimation()) object.RemoveAnimation();
  });
}

// Circe's potion: the web grows over the way and the untangling begins; a web already in
// view is left as it is.
Effects PourPotion() {
  return {
      RemoveItem("circe_potion"),
      Disable(kPathToAltar, "to_aids_altar_dummy"),
      Enable(kPathToAltar, "to_aids_altar"),
      Disable(kPathToAltar, "to_use_circe_potion"),
      GoToLevel(kUntangle, 3),
      ShowBoardObject("web_appearing", true, true),
      BlockInput(5),
      When(ObjectIs("web", "hidden", [](QuestObject& web) { return !web.IsVisible(); }),
           {Object("web", {Obj::Show(), DropAnimation(), Obj::SetAlpha(0), Obj::FadeIn(0.5f, 0, true)})})};
}

}  // namespace

Table UseItemRows() {
  return {
      // The chisel breaks the chimera's broken eye out; its animation hides it on screen.
      Row::On({"to_use_chisel"})
          .EndsWithoutCloseUp()
          .Do({RemoveItemInHand(), Disable(kHimeraCloseUp, "to_use_chisel"),
               Enable(kHimeraCloseUp, "to_use_ruby"), Enable(kTemple, "to_aids_temple_hidden_ruby"),
               Hide(kHimeraCloseUp, "broken_aye", NoFade(), RecordedOnly()),
               CloseUp::PlayBlockingAnimation("chisel"),
               CloseUp::Object(
                   "broken_aye",
                   {Obj::SetAnimation("data/animations/ep_5/aids_temple/broken_eye.anm", false, true),
                    Obj::SetHideOnAnimationEnd()})}),
      Row::On({"to_use_ruby"}).Do(SetRuby()),
      Row::On({"to_use_pitcher_ep5"})
          .Do({RemoveItemInHand(), Disable(kBoat, "to_use_pitcher_ep5"),
               Show(kBoat, "pitcher_with_water_ep5", Fade()),
               Object("pitcher_with_water_ep5", {Obj::FlyToInventory(0, true, true)})}),
      // Water on the hot detail of the fire bowl cools it to be taken.
      Row::On({"to_use_pitcher_with_water_ep5"})
          .EndsWithoutCloseUp()
          .Do({RemoveItemInHand(), Disable(kFireBowlCloseUp, "to_use_pitcher_with_water_ep5"),
               Hide(kFireBowlCloseUp, "aid_door_detail3_hot", Fade(), WithShadow(), After(3)),
               Show(kFireBowlCloseUp, "aid_door_detail3", Fade(), After(3)),
               Ground(kFireBowlCloseUp, "aid_door_detail3"), Hide(kTemple, "detail_hot", Fade(), After(3)),
               Show(kTemple, "detail", Fade(), After(3)),
               CloseUp::PlayBlockingAnimation("pitcher_with_water_ep5"),
               CloseUp::ShowObject("water_on_sign", false),
               CloseUp::Object("water_from_bottle",
                               {Obj::Show(), Obj::SetFrameLooped(false), Obj::SetAlpha(255),
                                Obj::SetHideOnAnimationEnd(), Obj::SetUpdateDelay(1)})}),
      Row::On({"to_use_door_details"}).Do({RemoveItemInHand(), PlaceDoorDetail()}),
      // The scissors leave with the second of their two cuts, whichever it is.
      Row::On({"to_use_scissors"})
          .Do({Disable(kBoat, "to_use_scissors"), Enable(kBoat, "to_use_needle"),
               Hide(kBoat, "sail_on_boat", Fade()), Show(kBoat, "sail_on_boat_scissors", Fade()),
               SetFlag(kScissorsOnSail, "yes"),
               When(FlagIs(kScissorsOnRope, "yes"), {RemoveItem("scissors")}),
               EraseHint("use_scissors_on_sail_ep5")}),
      Row::On({"to_use_scissors_on_rope"})
          .Do({Disable(kBoat, "to_use_scissors_on_rope"), Hide(kBoat, "rope", NoFade()),
               Show(kBoat, "thread", Fade()), SetFlag(kScissorsOnRope, "yes"),
               When(FlagIs(kScissorsOnSail, "yes"), {RemoveItem("scissors")}),
               Object("thread", {Obj::FlyToInventory(0, true, true)}),
               EraseHint("use_scissors_on_ropel_ep5")}),
      Row::On({"to_use_needle"}).Do({RemoveItemInHand()}).Then(SewSail()),
      Row::On({"to_use_circe_potion"}).Do(PourPotion()),
      // The ram is offered; Tiresias comes.
      Row::On({"to_use_ram_on_altar"})
          .Do({RemoveItem("ram"), Show(kAltarAfterPuzzle, "ram", Fade()),
               Disable(kAltarAfterPuzzle, "to_use_ram_on_altar"),
               Object("ram", {Obj::FadeOut(1.5f, 2.5f, false)}),
               ShowBoardObject("hades_sacriface", false, true), GoToLevel(kDialogWithTiresias, 6.5f),
               BlockInput(10.5f), RemoveTask(kTaskOpenAltar), RemoveTask(kTaskOfferSacrificeToDead),
               AddTask(::Ep4::kTaskPutTiresiasRoomInOrder)}),
  };
}

}  // namespace Quest::ep5
