// Episode 7: a zone clicked without an item it takes, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

// The tray slides off the key; the key lies on the ground of the close-up.
Effects MoveTray() {
  return {Disable(kKitchenDoor, "to_move_tray_ep7"),
          Move(kKitchenDoor, "tray_on_ground", 290, 407, Speed(1)),
          Move(kKitchenDoor, "kitchen_key_ep7", 291, 398, Speed(1)),
          Ground(kKitchenDoor, "kitchen_key_ep7"),
          Move(kKitchen, "tray_on_ground", 121, 588, Speed(1)),
          EraseHint("move_tray_ep7")};
}

// The key turned, the close-up closes as the kitchen door fades: the way to Penelope is open.
Effects TurnKitchenKey() {
  return {Hide(kKitchenDoor, "key2", Fade()),
          Show(kKitchenDoor, "key2_open", Fade()),
          Disable(kKitchenDoor, "to_click_on_kitchen_key_ep7"),
          Disable(kKitchen, "to_door_increase"),
          Enable(kKitchen, "to_penelopes_room"),
          Hide(kKitchen, "door", Fade(), After(1.7f)),
          EraseHint("open_kitchen_door_ep7"),
          CloseCloseUps(1.7f)};
}

// The rusty key breaks in the chest's lock; it hides itself once its fall is over.
Effects BreakChestKey() {
  return {Disable(kPenelopesRoom, "to_click_on_key_ep7"),
          Enable(kPenelopesRoom, "to_use_pliers_ep7"),
          Hide(kPenelopesRoom, "key", NoFade(), RecordedOnly()),
          Object("key", {Obj::SetAnimation("data/animations/ep_7/penelopes_room/key_broken.anm", false, true),
                         Obj::SetHideOnAnimationEnd()}),
          BlockInput(2),
          EraseHint("click_in_room_on_key_ep7")};
}

Effects TurnGatesKey() {
  return {CloseCloseUps(2),
          Show(kGates, "house_lock_open", Fade()),
          Hide(kGates, "house_lock_key", Fade()),
          Disable(kItakaCoast, "to_gates_increase"),
          Disable(kGates, "to_click_on_gates_key_ep7"),
          Enable(kItakaCoast, "to_pliers_ho"),
          Show(kItakaCoast, "store_open", NoFade()),
          EraseHint("click_in_gates_on_key_ep7")};
}

}  // namespace

Table ClickZoneRows() {
  return {
      Row::On({"to_door_increase"})
          .If(FlagIsNot(kTrayHidden, "yes"))
          .Do({SetFlag(kTrayHidden, "yes"), Enable(kKitchen, "to_hidden_tray"),
               EraseHint("look_on_kitchen_door_ep7")}),
      Row::On({"to_move_tray_ep7"}).Do(MoveTray()),
      Row::On({"to_chest_cover_ep7"})
          .Do({Disable(kPenelopesRoom, "to_chest_cover_ep7"), Enable(kPenelopesRoom, "to_rusty_lock_ep7"),
               Enable(kPenelopesRoom, "chest_lid_text_ep7"), Hide(kPenelopesRoom, "cover_on", Fade()),
               Show(kPenelopesRoom, "cover_off", Fade()), EraseHint("drop_cover_ep7")}),
      Row::On({"to_ambry_ep7"})
          .Do({Disable(kKitchen, "to_ambry_ep7"), Hide(kKitchen, "ambry_door", Fade()),
               Show(kKitchen, "ambry_door_open", Fade()), Show(kKitchen, "rope_for_arrows_ep7", Fade()),
               EraseHint("open_ambry_ep7")}),
      Row::On({"to_use_boat_lid_ep7"})
          .Do({Disable(kBoats, "to_use_boat_lid_ep7"), Ground(kBoats, "awl_ep7"),
               Hide(kBoats, "box_lid", Fade()), Show(kItakaCoast, "boat_right_open", NoFade()),
               Hide(kItakaCoast, "boat_right", NoFade()), EraseHint("open_boat_lid_ep7")}),
      Row::On({"to_click_on_kitchen_key_ep7"}).Do(TurnKitchenKey()),
      Row::On({"to_use_bone_ep7"}).Do({ShowGrowlingDog()}),
      Row::On({"to_penelope_ep7"}).Do({PlayPenelopeTalk(false)}),
      Row::On({"to_click_on_key_ep7"}).Do(BreakChestKey()),
      Row::On({"to_click_on_gates_key_ep7"}).Do(TurnGatesKey()),
      Row::On({"to_house_doors_ep7"})
          .Do({Disable(kHouse, "to_house_doors_ep7"), Enable(kHouse, "to_use_bag_with_hive_ep7"),
               Show(kHouse, "door_opened", NoFade()),
               AddTaskBefore(kTaskBringBeesIntoHouse, kTaskDriveSuitorsOut), TaskListDelay(3),
               // "The house doors stand open. The suitors feast inside."
               Help(5204, After(1)), EraseHint("open_house_doors_ep7")}),
      Row::On({"to_house_doors_fake_ep7"}).Do({ShowGrowlingDog()}),
      // With the bow and arrows in hand, once: the sack's search opens.
      Row::On({"to_use_sack_ep7"})
          .If(All({ItemIs(kBowWithArrows), FlagIsNot(kSackHidden, "yes")}))
          .Do({EraseHint("use_bow_with_arrows_without_sack_ep7"), Enable(kItakaCoast, "to_sack_ho"),
               SetFlag(kSackHidden, "yes")}),
  };
}

}  // namespace Quest::ep7
