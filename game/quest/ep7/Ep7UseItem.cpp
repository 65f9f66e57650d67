// Episode 7: an item used on a zone that accepts it, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

// The close-up's key turns out of the lock; the player waits for it to fall.
ObjectOp BlockInputOnScreenFirst(float seconds) {
  return ObjectOp([=](QuestObject&, Context& c) {
    if (QuestBoard* screen = c.Screen()) screen->BlockInput(seconds);
  });
}

// Given the medallion, Penelope cries, leaves the keys and tells her story in three lines.
Effects GiveMedallion() {
  return {RemoveItem("medalion_ep7"),
          Disable(kPenelopesRoom, "to_penelope_ep7"),
          Enable(kPenelopesRoom, "to_increase_dialog"),
          Enable(kPenelopesRoom, "to_chest_cover_ep7"),
          Ground(kPenelopesRoom, "bunch_of_keys_ep7"),
          PenelopeTalk(true),
          Hide(kPenelopesRoom, "penelope_profile", NoFade(), RecordedOnly()),
          Hide(kPenelopesRoom, "penelopes_left_hand_profile", NoFade(), RecordedOnly()),
          SetFlag(kPenelopeDisabled, "yes"),
          RemoveTask(kTaskSpeakToPenelope),
          Help(5055),  // "'This medallion... I gave it to my husband the day he sailed.'"
          Help(5056, After(4)),  // "'If he lives, bring him home. Take my keys.'"
          Help(5057, After(8)),  // "'The old armour is in my chest. Its lock has long rusted.'"
          BlockInput(10),
          Object("medalion", {Obj::Show()})};
}

// The bone quiets the dog: its head gives way to the head with the bone, and the real doors
// open to the player.
Effects GiveBone() {
  return {
      RemoveItem("bone_ep7"),
      Disable(kHouse, "to_use_bone_ep7"),
      Disable(kHouse, "to_house_doors_fake_ep7"),
      Enable(kHouse, "to_house_doors_ep7"),
      Hide(kHouse, "dog_01", Fade(), After(2)),
      When(ObjectIs("dog_head", "shown and not transparent",
                    [](QuestObject& head) { return head.GetAlpha() != 0 && head.IsVisible(); }),
           {Object("dog_head", {Obj::FadeOut(5.5f, 0, true)})}),
      Object("dog_hed_with_bone", {Obj::Show(), Obj::FadeIn(5.5f, 0, true), Obj::FadeOut(3.5f, 2, false)})};
}

}  // namespace

Table UseItemRows() {
  return {
      Row::On({"to_use_tray_ep7"})
          .Do({RemoveItem("tray_ep7"), Show(kKitchen, "tray_on_ground", Fade()),
               Show(kKitchenDoor, "tray_on_ground", Fade()), Disable(kKitchenDoor, "to_use_tray_ep7"),
               Disable(kKitchenDoor, "to_use_awl_dummy_ep7"), Enable(kKitchenDoor, "to_use_awl_ep7")}),
      Row::On({"to_use_poker_ep7"})
          .EndsWithoutCloseUp()
          .Do({RemoveItem("poker_ep7"), Disable(kBoats, "to_use_poker_ep7"),
               Enable(kBoats, "to_use_boat_lid_ep7"), Hide(kBoats, "boats_lock", NoFade(), RecordedOnly()),
               Hide(kItakaCoast, "boat_lock", Fade()), CloseUp::PlayBlockingAnimation("use_poker"),
               CloseUp::Object(
                   "boats_lock",
                   {Obj::SetAnimation("data/animations/ep_7/itaka_coast/boats_increase_dialog/boats_lock.anm",
                                      false, true),
                    Obj::SetHideOnAnimationEnd()})}),
      Row::On({"to_use_board_lock_ep7"})
          .Do({RemoveItem("board_lock_ep7"), Disable(kKitchen, "to_use_board_lock_ep7"),
               Show(kKitchen, "board_lock", Fade()), SetFlag(kDoorsLocked, "yes")}),
      Row::On({"to_use_awl_ep7"})
          .EndsWithoutCloseUp()
          .Do({RemoveItem("awl_ep7"), Show(kKitchenDoor, "kitchen_key_ep7", NoFade()),
               Hide(kKitchenDoor, "key", NoFade(), RecordedOnly()), Disable(kKitchenDoor, "to_use_awl_ep7"),
               Enable(kKitchenDoor, "to_move_tray_ep7"), Enable(kKitchenDoor, "to_use_kitchen_key_ep7"),
               CloseUp::PlayBlockingAnimation("use_awl_ep7"),
               CloseUp::Object("key",
                               {BlockInputOnScreenFirst(2.5f),
                                Obj::SetAnimation("data/animations/ep_7/kitchen/door_increase_dialog/key.anm",
                                                  false, true),
                                Obj::SetHideOnAnimationEnd()})}),
      Row::On({"to_use_kitchen_key_ep7"})
          .Do({RemoveItem("kitchen_key_ep7"), Disable(kKitchenDoor, "to_use_kitchen_key_ep7"),
               Show(kKitchenDoor, "key2", Fade()), Enable(kKitchenDoor, "to_click_on_kitchen_key_ep7")}),
      Row::On({"to_penelope_ep7"}).Do(GiveMedallion()),
      Row::On({"to_use_bowstring_ep7"})
          .Do({RemoveItem("bowstring_ep7"), Disable(kPenelopesRoom, "to_use_bowstring_ep7"),
               Ground(kPenelopesRoom, "bow_ep7"), Show(kPenelopesRoom, "bow_ep7", NoFade()),
               Hide(kPenelopesRoom, "bow_ep7_no_string", NoFade())}),
      Row::On({"to_closed_ambry_ep7"})
          .Do({RemoveItem("cupboard_handle_ep7"), Disable(kKitchen, "to_closed_ambry_ep7"),
               Enable(kKitchen, "to_ambry_ep7"), Hide(kKitchen, "ambry_door_no_handle", NoFade()),
               Show(kKitchen, "ambry_door", NoFade()), Ground(kKitchen, "vinegar_ep7"),
               Ground(kKitchen, "rope_for_arrows_ep7")}),
      Row::On({"to_rusty_lock_ep7"})
          .Do({RemoveItem("vinegar_ep7"), Disable(kPenelopesRoom, "to_rusty_lock_ep7"),
               Enable(kPenelopesRoom, "to_chest_lock_ep7"),
               Hide(kPenelopesRoom, "key_hole_closed_rusted", Fade(), After(1.5f)),
               Show(kPenelopesRoom, "key_hole_opened", Fade(), After(1.5f)),
               PlayObjectOnce("use_vinegar_ep7"),
               Object("use_vinegar_ep7_pouring", {Obj::Show(), Obj::SetAlpha(255), Obj::SetFrameLooped(false),
                                                  Obj::SetUpdateDelay(1)})}),
      // The keys open the keys boards and stay with the player.
      Row::On({"to_chest_lock_ep7"})
          .Do({Disable(kPenelopesRoom, "to_chest_lock_ep7"), GoToLevel(kRoomKeys, 0),
               EraseHint("use_bunch_of_keys_in_room_ep7")}),
      Row::On({"to_gates_lock_ep7"})
          .Do({Disable(kGates, "to_gates_lock_ep7"), GoToLevel(kGatesKeys, 0),
               EraseHint("use_bunch_of_keys_on_gates_ep7")}),
      // The open lid is drawn a tenth of a second before the locked one goes.
      Row::On({"to_use_pliers_ep7"})
          .Do({RemoveItem("pliers_ep7"), Disable(kPenelopesRoom, "to_use_pliers_ep7"),
               Disable(kPenelopesRoom, "chest_lid_text_ep7"),
               Hide(kPenelopesRoom, "armour_chest_lid_locked", NoFade(), After(3.5f)),
               Show(kPenelopesRoom, "armour_chest_lid", NoFade(), After(3.4f)),
               Ground(kPenelopesRoom, "armour_ep7"), PlayObjectOnce("use_nippers", false)}),
      Row::On({"to_use_feathers_ep7"})
          .Do({RemoveItem("feathers_ep7"), Disable(kTarget, "to_use_feathers_ep7"),
               Enable(kTarget, "to_use_rope_for_arrows_ep7"), Hide(kTarget, "old_arrows", NoFade()),
               Show(kTarget, "new_arrows", NoFade())}),
      Row::On({"to_use_rope_for_arrows_ep7"})
          .Do({RemoveItem("rope_for_arrows_ep7"), Disable(kTarget, "to_use_rope_for_arrows_ep7"),
               Ground(kTarget, "arrows_ep7"), Hide(kTarget, "new_arrows", NoFade()),
               Show(kTarget, "arrows_ep7", NoFade())}),
      Row::On({"to_use_bone_ep7"}).Do(GiveBone()),
      Row::On({"to_use_sack_ep7"})
          .Do({RemoveItem("sack_ep7"), Show(kItakaCoast, "bag_for_hive", Fade()),
               Disable(kItakaCoast, "to_use_sack_ep7"), Enable(kItakaCoast, "to_use_bow_with_arrows_ep7")}),
      Row::On({"to_use_bow_with_arrows_ep7"})
          .Do({Disable(kItakaCoast, "to_use_bow_with_arrows_ep7"), GoToLevel(kBowMinigame, 0),
               EraseHint("use_bow_with_arrows_ep7")}),
      // Before the kitchen doors are locked the hive is kept for later.
      Row::On({"to_use_bag_with_hive_ep7"})
          .If(FlagIsNot(kDoorsLocked, "yes"))
          // "First the kitchen doors must be locked, or the suitors will get away."
          .Do({ReleaseItemInHand(true), Help(5208)}),
      Row::On({"to_use_bag_with_hive_ep7"})
          .Do({RemoveItem("bag_with_hive_ep7"), GoToLevel(kEndCutScene, 0),
               RemoveTask(kTaskBringBeesIntoHouse), RemoveTask(kTaskDriveSuitorsOut)}),
  };
}

}  // namespace Quest::ep7
