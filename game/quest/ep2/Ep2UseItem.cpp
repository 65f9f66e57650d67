// Episode 2: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

// Six wood objects, shown in each of the two campfire levels by Firewood, so the firewood row
// shows 2 × 6 = 12 of them.
const char* const kWoods[] = {"woods_1_on_right_place", "woods_2_on_right_place",
                              "woods_3_on_right_place", "woods_4_on_right_place",
                              "woods_5_on_right_place", "woods_6_on_right_place"};

// One spice on the fish: its zone closes, its icon gives way to the spice itself.
Effects Spice(const std::string& spice, const std::string& shown) {
  // The flag built here, spice + "_ep2_used", must match what SpiceCheck reads, and the zone
  // closed, "to_use_" + spice + "_ep2", is one of the row's keys. Basil, for example, closes
  // to_use_basil_ep2, fades out basil_icon, fades in parsley and sets basil_ep2_used to yes; the
  // shown name can differ from the spice's.
  return {Disable(kSpices, "to_use_" + spice + "_ep2"), Hide(kSpices, spice + "_icon", Fade()),
          Show(kSpices, shown, Fade()), SetFlag(spice + "_ep2_used", "yes")};
}

// All four spices on the fish bake it, ready to be taken.
Effect SpiceCheck() {
  // Runs after every spice through the row's Then but acts only when all four flags are yes, so
  // the fourth spice, in any order, bakes the fish. The four objects hidden are the shown names
  // Spice fades in, parsley standing for basil; to_use_flavoring, one of the row's keys, closes
  // here.
  return When(All({FlagIs("pepper_ep2_used", "yes"), FlagIs("garlic_ep2_used", "yes"),
                   FlagIs("salt_ep2_used", "yes"), FlagIs("basil_ep2_used", "yes")}),
              {Disable(kSpices, "to_use_flavoring"), Ground(kSpices, "baked_fish_ep2"),
               Show(kSpices, "baked_fish_ep2", NoFade()), Hide(kSpices, "baked_fish_no_spice", NoFade()),
               Hide(kSpices, "salt", NoFade()), Hide(kSpices, "pepper", NoFade()),
               Hide(kSpices, "parsley", NoFade()), Hide(kSpices, "garlic", NoFade())});
}

Row Spices() {
  // One row serves five zones. The hand's item goes whichever spice is used, Item picks that
  // spice's own effects by item name, and Then adds the check.
  return Row::On({"to_use_flavoring", "to_use_pepper_ep2", "to_use_salt_ep2", "to_use_basil_ep2",
                  "to_use_garlic_ep2"})
      .Do({RemoveItemInHand()})
      .Item({"pepper_ep2"}, Spice("pepper", "pepper"))
      .Item({"garlic_ep2"}, Spice("garlic", "garlic"))
      .Item({"salt_ep2"}, Spice("salt", "salt"))
      .Item({"basil_ep2"}, Spice("basil", "parsley"))
      .Then({SpiceCheck()});
}

// The firewood lies on the campfire of the riverside and of the fishing puzzle alike.
Effects Firewood() {
  // The firewood leaves the inventory by name. The loops then add the same wood objects to both
  // levels: the outer loop runs over the two level names, the inner over kWoods.
  Effects effects{RemoveItem("firewood_ep2")};
  for (const std::string& level : {kRiverside, kFishing})
    for (const char* wood : kWoods) effects.push_back(Show(level, wood, NoFade()));
  // The plain campfire zone closes and campfire_riverside_need_fire opens in its place. That
  // second zone's row takes the burning torch, so the fire can only be lit after the wood.
  effects.push_back(Disable(kRiverside, "campfire_riverside"));
  effects.push_back(Enable(kRiverside, "campfire_riverside_need_fire"));
  return effects;
}

// The wine goes into the jeroboam, and the cyclops drinks.
Effects PourWine() {
  // Shared by two rows: the jeroboam zone and the poured branch of the cyclops zone. Both wine
  // zones close, so once either path has poured the wine neither zone can pour it again. The level
  // change comes last.
  return {RemoveItem("rump_wine"), Disable(kCave, "to_use_rump_wine_on_jeroboam"),
          Disable(kCave, "to_use_rump_wine_jeroboam_on_cyclop"), GoToLevel(kDrunkCyclops)};
}

Row Cyclops() {
  // Six effects in order: the hint erased, the four of PourWine, then the pouring sound.
  Effects poured{EraseHint("use_rump_wine_ep2")};
  for (const Effect& effect : PourWine()) poured.push_back(effect);
  poured.push_back(Sound("sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam"));
  // The cyclops zone takes either item. The jeroboam sets kJeroboamPlaced and opens
  // to_use_rump_wine_on_jeroboam. The wine reads that flag, so wine before the jeroboam shows help
  // 1057 and returns to the inventory, while wine after it runs the six poured effects.
  return Row::On({"to_use_rump_wine_jeroboam_on_cyclop"})
      .Item({"jeroboam"},
            {EraseHint("use_jeroboam_ep2"), RemoveItem("jeroboam"),
             Show(kCave, "jeroboam_on_right_place", Fade()),
             Enable(kCave, "to_use_rump_wine_on_jeroboam"), SetFlag(kJeroboamPlaced, "yes")})
      .Item({"rump_wine"},
            // Without the jeroboam the wine is not poured: it flies back to the inventory.
            // "The cyclops will not drink from the skin. Something bigger is needed."
            {When(FlagIsNot(kJeroboamPlaced, "yes"), {Help(1057), ReleaseItemInHand(true)}, poured)});
}

}  // namespace

// Each row is keyed by the zone an item is used on. Most rows remove the used item, close their
// own zone and open the next zone of their chain.
Table UseItemRows() {
  // The bridge is a chain traced through its zones. The oar at support_place_to_use opens
  // broken_bridge_with_oar, the rope there opens broken_bridge_without_steps, and the steps there
  // open to_entrance_to_cave and go to kRepairBridge. The riverside works the same way: the
  // machete on the osier opens to_use_fishhook, the hook grounds fishing_rod_ep2, and the rod at
  // to_use_fishing_rod goes to kFishing.
  return {
      // The machete clears the thicket and stays with the player.
      Row::On({"locked_to_suspension_bridge"})
          .Do({Disable(kShipwreck, "locked_to_suspension_bridge"), Enable(kShipwreck, "to_suspension_bridge"),
               Hide(kShipwreck, "thicket_1", Fade(), After(3.5f)),
               Hide(kShipwreck, "thicket_2", Fade(), After(3.5f)), PlayObjectOnce("use_sword"),
               ReleaseItemInHand(false), EraseHint("use_machete_on_shipwreck_ep2")}),
      Row::On({"support_place_to_use"})
          .Do({RemoveItem("oar"), Show(kBridge, "oar", Fade()), Disable(kBridge, "support_place_to_use"),
               Disable(kBridge, "broken_bridge"), Enable(kBridge, "broken_bridge_with_oar"),
               AddTaskOnce(kTaskMendSuspensionBridge)}),
      Row::On({"broken_bridge_with_oar"})
          .Do({RemoveItem("coil_of_rope"), Disable(kBridge, "broken_bridge_with_oar"),
               Enable(kBridge, "broken_bridge_without_steps"), Ground(kShipwreck, "bridge_step_1"),
               Ground(kShipwreck, "bridge_step_2"), Ground(kShipwreck, "bridge_step_3"),
               Ground(kShipwreck, "bridge_step_4"), Ground(kBridge, "bridge_step_5"),
               Ground(kBridge, "bridge_step_6"), Ground(kBridge, "bridge_step_7"),
               Hide(kBridge, "bridge_1", Fade()), Show(kBridge, "bridge_2", Fade()),
               Show(kBridge, "opora_right", Fade())}),
      Row::On({"broken_bridge_without_steps"})
          .Do({RemoveItem("bridge_steps"), Disable(kBridge, "broken_bridge_without_steps"),
               Enable(kBridge, "to_entrance_to_cave"), GoToLevel(kRepairBridge)}),
      Row::On({"to_use_wedge"})
          .Do({RemoveItem("wedge"), Disable(kBridge, "to_use_wedge"), Show(kBridge, "wedge", Fade()),
               Enable(kBridge, "to_use_pitcher_with_water")}),
      Row::On({"to_use_pitcher_with_water"})
          .Do({RemoveItem("pitcher_with_water"), Disable(kBridge, "to_use_pitcher_with_water"),
               Ground(kBridge, "connecting_ring"), PlayObjectOnce("pitcher_with_water_use"),
               Hide(kBridge, "ring_cutting", NoFade()),
               Object(
                   "ring_cutting",
                   {Obj::Show(), Obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_cutting.anm",
                                                   false, true)}),
               Show(kBridge, "scar", Fade()), Hide(kBridge, "wedge", NoFade()),
               Object("wedge_after_pitcher", {Obj::Show(), Obj::SetAlpha(255), Obj::FadeOut(2.5f, 9, true)}),
               SetFlag(kRingFalling, "yes"),
               Object("connecting_ring",
                      {Obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_falling.anm", false,
                                         true)}),
               Object("water_from_bottle", {Obj::Show(), Obj::SetAlpha(255), Obj::SetFrameLooped(false),
                                            Obj::SetHideOnAnimationEnd(), Obj::SetUpdateDelay(1.5f)})}),
      Row::On({"to_use_connecting_ring"})
          .Do({SetFlag(kRingPlaced, "yes"), RemoveItem("connecting_ring"),
               Show(kCaveEntrance, "connecting_ring", Fade()), Enable(kCaveEntrance, "to_use_knocker_hammer"),
               Disable(kCaveEntrance, "to_use_connecting_ring")}),
      Row::On({"to_use_knocker_hammer"})
          .Do({RemoveItem("knocker_hammer"), Disable(kCaveEntrance, "to_use_knocker_hammer"),
               Show(kCaveEntrance, "knocker_hammer", Fade()),
               Enable(kCaveEntrance, "to_reconstructed_knocker_hammer")}),
      Row::On({"to_use_lever"})
          .Do({RemoveItem("lever"), Disable(kCaveEntrance, "to_use_lever"),
               Hide(kCaveEntrance, "stone_close", NoFade()),
               Show(kCaveEntrance, "stone_opened", NoFade(), RecordedOnly()),
               Enable(kCaveEntrance, "to_cyclops_cave"), RemoveTask(kTaskFindLeverForDoor),
               Object("stone_open", {Obj::Show(), Obj::SetAnimationLooped(false)}),
               PlayObjectOnce("use_lever")}),
      Row::On({"to_use_machete_on_osier"})
          .Do({RemoveItem("machete"), Disable(kRiverside, "to_use_machete_on_osier"),
               Hide(kRiverside, "osier", Fade(), After(3.2f)),
               Show(kRiverside, "osier_on_ground", Fade(), After(2.5f)),
               Enable(kRiverside, "to_use_fishhook"), PlayObjectOnce("use_sword"),
               Object("osier",
                      {Obj::SetRenderQueue(3),
                       Obj::SetAnimation("data/animations/ep_2/riverside/osier_falling.anm", false, true)}),
               EraseHint("use_machete_on_osier_ep2")}),
      Row::On({"to_use_fishhook"})
          .Do({RemoveItem("fishhook_ep2"), Disable(kRiverside, "to_use_fishhook"),
               Hide(kRiverside, "osier_on_ground", Fade()), Show(kRiverside, "fishing_rod_ep2", Fade()),
               Ground(kRiverside, "fishing_rod_ep2")}),
      Row::On({"to_use_fishing_rod"})
          .Do({RemoveItem("fishing_rod_ep2"), Disable(kRiverside, "to_use_fishing_rod"),
               GoToLevel(kFishing)}),
      Row::On({"open_fire"})
          .Do({RemoveItem("torch_ep2"), Disable(kCave, "open_fire"),
               Object("burning_torch_ep2",
                      {Obj::SetFrameLooped(false), Obj::Show(), Obj::FlyToInventory(0, true, true),
                       Obj::SetAnimation("data/animations/ep_2/riverside/use_borning_torch.anm", false,
                                         true)})}),
      Row::On({"campfire_riverside"}).Do(Firewood()),
      Row::On({"campfire_riverside_need_fire"})
          .Do({RemoveItem("burning_torch_ep2"), Disable(kRiverside, "campfire_riverside_need_fire"),
               Enable(kRiverside, "to_use_raw_fish"), Show(kRiverside, "fireplace_fire", Fade(), After(1.5f)),
               PlayObjectOnce("use_burning_torch"), RemoveTask(kTaskLightCampfire),
               Show(kFishing, "fireplace_fire", Fade(), After(1.5f)), SetFlag(kFireSound, "yes"),
               Loop(kFireLoop, After(2.5f))}),
      Row::On({"to_use_raw_fish"})
          .Do({RemoveItem("raw_fish_ep2"), Disable(kRiverside, "to_use_raw_fish"),
               Enable(kRiverside, "to_fish_on_fire"), Show(kRiverside, "baked_fish_on_fire", NoFade()),
               ZoneEnableDelay("to_fish_on_fire", 2),
               Object("baked_fish_on_fire", {Obj::ChangeImage("raw_fish_on_fire", 0, false),
                                             Obj::ChangeImage("baked_fish_on_fire", 1.5f, true)})}),
      Spices(),
      Row::On({"to_use_fish_on_cyclop"})
          .Do({RemoveItem("baked_fish_ep2"), Disable(kCave, "to_use_fish_on_cyclop"),
               Enable(kShipwreck, "to_shipwreck_rump_wine"), Show(kCave, "fish_finished", Fade()),
               RemoveTask(kTaskFeedCyclops), GoToLevel(kCyclopsAfterFish)}),
      Row::On({"to_use_rump_wine_on_jeroboam"}).Do(PourWine()),
      Cyclops(),
      Row::On({"to_use_key"})
          .Do({RemoveItem("cyclops_key"), RemoveTask(kTaskTakeCyclopsKey), GoToLevel(kEndCutScene)}),
  };
}

}  // namespace Quest::ep2
