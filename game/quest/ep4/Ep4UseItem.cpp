// Episode 4: an item used on a zone that accepts it, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// The parts of the circular wall's puzzle: the first two show on the wall; the third asks
// for the doors' puzzle first, so the part is stored before that level loads.
Effect PlacePuzzlePart() {
  // Computed is given the label, the flag, the three wall objects and the door level that the
  // lambda touches. The lambda runs with the Context at use time, so the count it reads is the
  // saved one, not a value fixed when the table is built.
  return Computed(
      "PlacePuzzlePart",
      {FlagName(kPuzzlePartCount), ObjectName("puzzle_part_1", kCircWall),
       ObjectName("puzzle_part_2", kCircWall), ObjectName("puzzle_part_3", kCircWall),
       LevelName(kCirceDoors)},
      [](Context& c) {
        // The flag is raised before it is read and compared as text, so the first use reads "1"
        // and shows part 1. Trace: after two uses it holds "2"; the third use makes it "3", which
        // queues the move to kCirceDoors at once along with part 3 on the wall. A fourth use, or
        // any text other than "1" to "3", matches no case and leaves shown empty.
        c.profile.IncrementFlag(kPuzzlePartCount);
        const std::string count = c.profile.GetFlag(kPuzzlePartCount);
        Effects shown;
        if (count == "1") shown = {Show(kCircWall, "puzzle_part_1", NoFade())};
        if (count == "2") shown = {Show(kCircWall, "puzzle_part_2", NoFade())};
        if (count == "3") shown = {GoToLevel(kCirceDoors, 0), Show(kCircWall, "puzzle_part_3", NoFade())};
        // The chosen list runs in the same Context, so an empty list changes nothing beyond the
        // raised flag.
        RunEffects(shown, c);
      });
}

// The axe fells the palms: logs lie where they stood, and their leaves fall later.
Effects FellPalms() {
  // The ax leaves the inventory, and its zone shuts and the saw's zone opens at once. The palms
  // and the logs swap on the same seven-second delay, so the palms fade out as the logs fade in.
  Effects effects{RemoveItem("ax_ep4"), Disable(kPalmGrove, "to_use_ax_ep4"),
                  Show(kPalmGrove, "logs", Fade(), After(7)), Enable(kPalmGrove, "to_use_saw_ep4"),
                  Hide(kPalmGrove, "palms", Fade(), After(7))};
  // The five loose leaves fade 10.5 seconds in, three and a half seconds after the palms go, so
  // they drop after the trunks are down.
  for (const char* leaf : {"frontpalm_1_list_1", "frontpalm_1_list_2", "frontpalm_2_list_1",
                           "frontpalm_2_list_2", "frontpalm_2_list_3"})
    effects.push_back(Hide(kPalmGrove, leaf, Fade(), After(10.5f)));
  effects.push_back(PlayObjectOnce("use_axe"));
  effects.push_back(EraseHint("use_ax_ep4"));
  return effects;
}

// The sword zone shuts and the rope zone opens at once. The bamboo on the ground shows, and the
// three standing stalks hide with their shadows, all 3.5 seconds in. The item in hand is removed
// rather than one named, unlike the ax in FellPalms.
Effects CutBamboo() {
  Effects effects{RemoveItemInHand(), Disable(kCanyon, "to_use_sword_bamboo"),
                  Enable(kCanyon, "to_use_rope_ep_4"),
                  Show(kCanyon, "bamboo_on_ground", Fade(), After(3.5f))};
  for (const char* bamboo : {"bamboo_2", "bamboo_1", "yang_bamboo"})
    effects.push_back(Hide(kCanyon, bamboo, Fade(), WithShadow(), After(3.5f)));
  effects.push_back(PlayObjectOnce("use_sword_bamboo"));
  effects.push_back(EraseHint("use_sword_on_bamboo_ep4"));
  return effects;
}

}  // namespace

// Each row is keyed by one zone name, and most rows chain on by disabling their own zone and
// enabling the next. For example, to_use_boiler opens to_use_crabs, to_use_oar_ep4 opens
// to_use_sword_ep4, to_use_ax_ep4 opens to_use_saw_ep4, and to_use_sword_bamboo opens
// to_use_rope_ep_4.
Table UseItemRows() {
  return {
      Row::On({"to_use_boiler"})
          .Do({RemoveItem("boiler"), Disable(kCoast, "to_use_boiler"), Enable(kCoast, "to_use_crabs"),
               Show(kCoast, "boiler_on_right_place", Fade())}),
      Row::On({"to_use_crabs"})
          .Do({RemoveItem("crabs"), Disable(kCoast, "to_use_crabs"), Show(kCoast, "boiled_crabs", Fade()),
               Enable(kCoast, "to_take_boiled_crabs")}),
      Row::On({"to_use_oar_ep4"})
          .Do({RemoveItem("oar_ep4"), Disable(kCoast, "to_use_oar_ep4"), Enable(kCoast, "to_use_sword_ep4"),
               Hide(kCoast, "coconut", NoFade()), Show(kCoast, "coconut_on_ground", Fade(), After(1.7f)),
               PlayObjectOnce("use_oar"), Object("coconut_in_hit_by_oar", {Obj::Show()})}),
      // Any blade opens the coconut and stays in the inventory.
      Row::On({"to_use_sword_ep4"})
          .Do({Disable(kCoast, "to_use_sword_ep4"), Hide(kCoast, "coconut_on_ground", Fade(), After(2.5f)),
               Show(kCoast, "coconut_after_knife", Fade(), After(2.5f)), Enable(kCoast, "to_take_coconut"),
               EraseHint("use_sword_on_coconut_ep4"),
               When(ItemIs("sword_ep4"), {PlayObjectOnce("sword_open_coconut")}, {PlayObjectOnce("use_axe")}),
               ReleaseItemInHand(false)}),
      Row::On({"to_use_ax_ep4"}).Do(FellPalms()),
      Row::On({"to_use_saw_ep4"})
          .Do({RemoveItem("saw_ep4"), Disable(kPalmGrove, "to_use_saw_ep4"),
               Hide(kPalmGrove, "logs", Fade(), After(5.5f)),
               Show(kPalmGrove, "boards_ep4", Fade(), After(5.5f)), Ground(kPalmGrove, "boards_ep4"),
               PlayObjectOnce("use_saw")}),
      Row::On({"to_repair_ship"})
          .Do({RemoveItem("boards_ep4"), Disable(kCoast, "to_repair_ship"),
               Enable(kCoast, "to_repaired_ship"), GoToLevel(kRepairShip, 0)}),
      Row::On({"to_use_sword_bamboo"}).Do(CutBamboo()),
      // The ladder lies on the ground before the rope leaves the hand.
      Row::On({"to_use_rope_ep_4"})
          .Do({Disable(kCanyon, "to_use_rope_ep_4"), Show(kCanyon, "ladder_ep4", Fade()),
               Hide(kCanyon, "bamboo_on_ground", Fade()), Ground(kCanyon, "ladder_ep4"), RemoveItemInHand()}),
      Row::On({"to_use_ladder_ep4"})
          .Do({RemoveItemInHand(), Disable(kCanyon, "to_use_ladder_ep4"), Show(kCanyon, "ladder", Fade()),
               Enable(kCanyon, "to_forest")}),
      Row::On({"to_repair_fountain"})
          .Do({RemoveItemInHand(), Disable(kForest, "to_fountain_increase"),
               Disable(kFountainCloseUp, "to_repair_fountain"), Show(kForest, "fragment_fountain", Fade()),
               Show(kFountainCloseUp, "fragment", Fade()), GoToLevel(kRepairFountain, 1.5f),
               CloseCloseUps(1)}),
      Row::On({"to_use_bone_ep4"})
          .Do({RemoveItemInHand(), Disable(kCircPalace, "to_use_bone_ep4"),
               Disable(kCircPalace, "to_locked_doors"), Enable(kCircPalace, "to_dialog_before_circ_doors"),
               Hide(kCircPalace, "lion_roar", Fade()), Hide(kCircPalace, "lion_head", Fade()),
               When(HasTask(kTaskGetPastLion), {RemoveTask(kTaskGetPastLion)}), BlockInput(4.5f),
               Object("lion_walk_away",
                      {Obj::Show(), Obj::FadeIn(2.5f, 0.5f, true), Obj::SetFadeOutAfterFadeIn(true, 1.5f)})}),
      Row::On({"to_use_jug_wine_ep4"})
          .Do({RemoveItemInHand(), Disable(kPalaceInside, "to_use_jug_wine_ep4"),
               Ground(kPalaceInside, "glass_wine_ep4"), PlayObjectOnce("use_jug_wine_ep4"),
               Object("use_jug_wine_pouring", {Obj::Show(), Obj::SetUpdateDelay(1),
                                               Obj::SetFrameLooped(false), Obj::SetHideOnAnimationEnd()})}),
      Row::On({"to_use_glass_wine_ep4"})
          .Do({RemoveItemInHand(), Disable(kPalaceInside, "to_use_glass_wine_ep4"),
               // "'Wine! You know how to please a lady.'"
               Enable(kPalaceInside, "to_circ_table"), CircFaceTalk(), Help(3503)}),
      Row::On({"to_use_puzzle_parts_ep4"}).Do({RemoveItemInHand(), PlacePuzzlePart()}),
      Row::On({"to_use_sail_ep4"})
          .Do({RemoveItemInHand(), Show(kCoast, "sail_2", Fade()), RemoveTask(kTaskFindSail),
               BlockInput(4.5f), GoToLevel(kEndCutScene, 3.5f)}),
  };
}

}  // namespace Quest::ep4
