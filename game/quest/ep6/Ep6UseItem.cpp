// Episode 6: an item used on a zone that accepts it, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

namespace {

// The gaff pulls the burning roof down; only a roof that was there lies on the ground
// afterwards.
Effects PullRoofDown() {
  // The effects are collected in order, so the zone swap and the inside smoke come before the
  // grove's hides and the gaff animation.
  Effects effects{RemoveItem("gaff_ep6"), Disable(kDistillery, "to_use_gaff_ep6"),
                  Enable(kDistillery, "to_use_sacking_ep6"),
                  Hide(kDistilleryInside, "smoke_inside", NoFade())};
  // Every one of these grove objects vanishes at once, without a fade.
  for (const char* gone : {"fire_in_bowls_small", "smoke_roof", "satir_left_leg", "satir_right_leg",
                           "satir_right_hand", "satir_left_hand", "satir_body", "satir_shadow",
                           "satir_head_talk"})
    effects.push_back(Hide(kGrove, gone, NoFade()));
  effects.push_back(PlayObjectOnce("use_gaff"));
  effects.push_back(Object("roof_burning", {Obj::SetAnimation(kRoofBurningFalling, false, true)}));
  // The flag is set only if roof_burning exists. On later entries, LevelEntered reads
  // kRoofOnGround to set both roof objects to their falling animations' last frame.
  effects.push_back(When(ObjectExists("roof_burning"), {SetFlag(kRoofOnGround, "yes")}));
  effects.push_back(Object("roof_fire", {Obj::SetAnimation(kRoofFireFalling, false, true)}));
  return effects;
}

// kFireOut, once set, stops LevelEntered from starting kFireLoop on later distillery entries, and
// StopLoop ends the loop already running. The real to_vineyard zone replaces its dummy, the grass
// zone opens, and input stays blocked for 5 seconds, past the cut scene that follows after 4.
Effects SmotherFire() {
  return {RemoveItem("sacking_ep6"),
          SetFlag(kFireOut, "yes"),
          Disable(kDistillery, "to_use_sacking_ep6"),
          Enable(kDistillery, "to_use_pack_of_dry_grass_ep6"),
          Enable(kDistillery, "to_vineyard"),
          Disable(kDistillery, "to_vineyard_dummy"),
          Hide(kDistillery, "roof_burning", NoFade(), RecordedOnly()),
          Hide(kDistillery, "roof_fire", Fade()),
          Disable(kGrove, "to_dry_glass_text"),
          Enable(kGrove, "to_use_sickle_ep6"),
          RemoveTask(kTaskPutOutFire),
          GoToLevel(kAfterExtinguish, 4),
          BlockInput(5),
          StopLoop(kFireLoop),
          Object("use_sacking_ep6", {Obj::Show(), Obj::SetAlpha(0), Obj::FadeIn(3.5f, 0, true)})};
}

// The roof mended: the four works inside the distillery open.
Effects MendRoof() {
  // This is reached only with kBarrelMoved set to "yes"; otherwise the guarded row in UseItemRows
  // answers with the help line. The four distillery_inside zones enabled here are the ones that
  // use_wine_jug_ep6, use_bellows_ep6, use_lever_for_press_ep6 and use_juice_jug_ep6 key in
  // UseItemRows.
  return {SetFlag(kRoofRepaired, "yes"),
          RemoveItem("pack_of_dry_grass_ep6"),
          Show(kDistillery, "roof", Fade()),
          Disable(kDistillery, "to_use_pack_of_dry_grass_ep6"),
          Enable(kDistilleryInside, "use_wine_jug_ep6"),
          Enable(kDistilleryInside, "use_bellows_ep6"),
          Enable(kDistilleryInside, "use_lever_for_press_ep6"),
          Enable(kDistilleryInside, "use_juice_jug_ep6"),
          Disable(kDistilleryInside, "distillery_text_ep6"),
          Disable(kDistilleryInside, "press_text_ep6"),
          GoToLevel(kAfterRepairRoof, 2.5f),
          BlockInput(3.5f),
          RemoveTask(kTaskMendRoof),
          EraseHint(kDryGrassHint),
          Sound("sounds/ep_6/distillery/use_pack_of_dry_grass_ep6")};
}

// The juice jug on the still: the pipes first, then the fire under it, then the distilling.
Effects Distil() {
  // The drops and their loop start 2.5 seconds in. kVinesDropSound lets LevelEntered restart
  // kVinesDropLoop whenever distillery_inside is entered again. Input stays blocked for 10
  // seconds, covering the switch to the cut scene after 5.
  return {Show(kDistilleryInside, "vine_drops", NoFade(), After(2.5f)),
          Loop(kVinesDropLoop, After(2.5f)),
          SetFlag(kVinesDropSound, "yes"),
          RemoveItem("juice_jug_ep6"),
          Disable(kDistilleryInside, "to_plan_increase_ep6"),
          Disable(kDistilleryInside, "use_juice_jug_ep6"),
          Enable(kVineyard, "to_waterfall"),
          Hide(kVineyard, "secret_road", NoFade()),
          RemoveTask(kTaskStartStill),
          BlockInput(10),
          GoToLevel(kAfterDistillery, 5),
          PlayObjectOnce("use_juice_jug_ep6"),
          SoundAfter("sounds/ep_4/palace_inside/to_use_jug_wine_ep4", 1),
          Object("use_juice_jug_wine_pouring", {Obj::Show(), Obj::SetFrameLooped(false),
                                                Obj::SetUpdateDelay(0.7f), Obj::SetHideOnAnimationEnd()})};
}

// The checks run in order: pipes, then bellows, then distilling. For example, with pipes placed
// but kBellowsUsed unset, the jug goes back to the hand with help 4106. Distil runs only when both
// flags read "yes".
Effects JuiceJug() {
  // "The still has no pipes yet."
  return {When(FlagIsNot(kPipesPlaced, "yes"), {ReleaseItemInHand(true), Help(4105)},
               // "There is no fire under the still."
               {When(FlagIsNot(kBellowsUsed, "yes"), {ReleaseItemInHand(true), Help(4106)}, Distil())})};
}

// The candle lit at the hearth flies burning from the mouse into the inventory.
Effect LightCandle() {
  // The image path is captured by value, so the lambda still holds it when it runs later.
  const std::string image = "images/ep_6/distillery_inside/candle_burning_ep6";
  // The image and item names are declared to Computed next to the lambda that does the work.
  return Computed("LightCandle", {ImageName(image), ItemName("candle_burning_ep6")}, [image](Context& c) {
    // Without a board, nothing flies; the candle was already removed by the row that calls this.
    if (!c.board) return;
    const Voro::Vector2 mouse = c.world.MousePosition();
    // The casts drop the mouse position's fraction toward zero before it is passed on as floats;
    // for example, x 312.7 becomes 312.0.
    c.board->FlyImageToInventory(image, float(int(mouse.x)), float(int(mouse.y)), 0, true, true);
  });
}

// Pairs an inventory item with the wall object in the hiding place that shows it.
struct Symbol {
  const char* item;
  const char* object;
};
// There are six pairs, and PlaceSymbol treats a count of six as every symbol set.
const Symbol kSymbols[] = {{"flower_ep6", "symbol_flower"}, {"candle_burning_ep6", "symbol_fire"},
                           {"rump_ep6", "symbol_water"},    {"feather_ep6", "symbol_feather"},
                           {"shell_ep6", "symbol_shell"},   {"fish_ep6", "symbol_fish"}};

// A symbol set in the hiding place's wall grows in from six times its size with a burst of
// light; whatever the item, the count rises, and the sixth opens the stones' puzzle.
Effect PlaceSymbol() {
  // The names gathered here are the flag, the zone, the puzzle level, and each pair's item and
  // object: 3 + 6 × 2 = 15 in all.
  NameList names{FlagName(kSymbolCount), ZoneName("to_use_symbols_ep6", kHidingPlace),
                 LevelName(kTrianglesPuzzle)};
  for (const Symbol& symbol : kSymbols) {
    names.push_back(ItemName(symbol.item));
    names.push_back(ObjectName(symbol.object, kHidingPlace));
  }
  return Computed("PlaceSymbol", names, [](Context& c) {
    // If c.item matches no pair, no item is removed and nothing is shown, but the count below
    // still rises.
    std::string shown;
    for (const Symbol& symbol : kSymbols)
      if (c.item == symbol.item) {
        // The item leaves the inventory and its wall object fades in through the same effect
        // runner as the tables' rows, using this context.
        RunEffects({RemoveItem(symbol.item), Show(kHidingPlace, symbol.object, Fade())}, c);
        shown = symbol.object;
      }
    // Without a board, the matched object gets no grow-in or particles, but the count still rises.
    QuestObject* object = c.board ? c.board->FindObject(shown) : nullptr;
    if (object) {
      object->SetScale(6);
      // Alpha is set to 0 first so that FadeIn starts from fully transparent.
      object->SetAlpha(0);
      object->FadeIn(3.5f, 0, true);
      object->ScaleTo(1, 1, 0.05f, 0);
      const Voro::Vector2 at = object->GetPosition();
      // The burst is placed at the object's own position.
      c.board->SpawnParticles(at.x, at.y, "hiden_place_activete", false);
    }
    // The count is kept as a profile flag string. For example, the fifth symbol makes it "5" and
    // the sixth makes it "6".
    c.profile.IncrementFlag(kSymbolCount);
    // The test matches the exact string "6". Disabling the zone stops further uses, and blocking
    // input for 4 seconds covers the switch to the puzzle after 2.5.
    if (c.profile.GetFlag(kSymbolCount) == "6")
      RunEffects(
          {Disable(kHidingPlace, "to_use_symbols_ep6"), GoToLevel(kTrianglesPuzzle, 2.5f), BlockInput(4)}, c);
  });
}

}  // namespace

// The guarded row for to_use_pack_of_dry_grass_ep6 stands before its unguarded twin, the same
// pattern ClickZone uses for use_press_with_lever. use_juice_jug_ep6 takes two items: the
// refrigerant opens the distillery puzzle at once, and the juice jug goes through JuiceJug's
// checks.
Table UseItemRows() {
  return {
      Row::On({"to_use_gaff_ep6"}).Do(PullRoofDown()),
      Row::On({"to_use_sacking_ep6"}).Do(SmotherFire()),
      Row::On({"to_use_sickle_ep6"})
          .Do({RemoveItem("sickle_ep6"), Hide(kGrove, "dry_grass", Fade(), After(4)),
               Show(kGrove, "dry_grass_on_ground", Fade(), After(4)), Disable(kGrove, "to_use_sickle_ep6"),
               Enable(kGrove, "to_use_rope_ep6"), PlayObjectOnce("use_sickle")}),
      Row::On({"to_use_rope_ep6"})
          .Do({RemoveItem("rope_ep6"), Hide(kGrove, "dry_grass_on_ground", Fade()),
               Show(kGrove, "pack_of_dry_grass_ep6", Fade()), Disable(kGrove, "to_use_rope_ep6"),
               Ground(kGrove, "pack_of_dry_grass_ep6")}),
      // The roof can be mended only from the barrel.
      Row::On({"to_use_pack_of_dry_grass_ep6"})
          .If(FlagIsNot(kBarrelMoved, "yes"))
          .Do({Help(3854), ReleaseItemInHand(true)}),  // "The roof is too high to reach from here."
      Row::On({"to_use_pack_of_dry_grass_ep6"}).Do(MendRoof()),
      Row::On({"use_wine_jug_ep6"})
          .Do({RemoveItem("wine_jug_ep6"), Disable(kDistilleryInside, "use_wine_jug_ep6"),
               Show(kDistilleryInside, "juice_jug_ep6", Fade()), SetFlag(kJuiceJugPlaced, "yes")}),
      Row::On({"use_bellows_ep6"})
          .Do({RemoveItem("bellows_ep6"), Disable(kDistilleryInside, "use_bellows_ep6"),
               Enable(kDistilleryInside, "use_candle_ep6"),
               Show(kDistilleryInside, "stove_light", Fade(), After(3.5f)),
               Show(kDistilleryInside, "hearth", Fade(), After(3.5f)), SetFlag(kBellowsUsed, "yes"),
               PlayObjectOnce("use_bellows"), Loop(kRoofFireLoop, After(3))}),
      Row::On({"use_lever_for_press_ep6"})
          .Do({RemoveItem("lever_for_press_ep6"), Disable(kDistilleryInside, "use_lever_for_press_ep6"),
               Show(kDistilleryInside, "press_with_lever", Fade()),
               Enable(kDistilleryInside, "use_press_with_lever")}),
      Row::On({"use_juice_jug_ep6"})
          .Item({"refrigerant_ep6"}, {RemoveItem("refrigerant_ep6"), GoToLevel(kDistilleryPuzzle, 0)})
          .Item({"juice_jug_ep6"}, JuiceJug()),
      Row::On({"use_head_of_axe_ep6"})
          .Do({RemoveItem("head_of_axe_ep6"), Show(kBarrelCloseUp, "ax_ep6", NoFade()),
               Hide(kBarrelCloseUp, "axe_lever", NoFade()), Disable(kBarrelCloseUp, "use_head_of_axe_ep6")}),
      Row::On({"to_use_ax_ep6"})
          .Do({RemoveItem("ax_ep6"), Disable(kRiverside, "to_use_ax_ep6"),
               Enable(kRiverside, "to_use_spear_ep6"), Hide(kRiverside, "tree", Fade(), After(3.5f)),
               Show(kRiverside, "tree_cut", Fade(), After(3.5f)), PlayObjectOnce("use_axe")}),
      Row::On({"to_use_spear_ep6"})
          .Do({RemoveItem("spear_ep6"), Disable(kRiverside, "to_use_spear_ep6"),
               Disable(kRiverside, "log_text_ep6"), Disable(kWaterfall, "to_talk_with_god_2"),
               Hide(kRiverside, "tree_cut", NoFade(), RecordedOnly()), RemoveTask(kTaskDamRiver),
               SetFlag(kStopWaterfall, "yes"), PlayObjectOnce("use_spear"),
               Object("tree_cut",
                      {Obj::SetAnimation("data/animations/ep_6/riverside/tree_cut.anm", false, true)})}),
      Row::On({"use_candle_ep6"})
          .Do({RemoveItem("candle_ep6"), Disable(kDistilleryInside, "use_candle_ep6"), LightCandle()}),
      Row::On({"to_use_symbols_ep6"}).Do({PlaceSymbol()}),
  };
}

}  // namespace Quest::ep6
