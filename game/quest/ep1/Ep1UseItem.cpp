// Episode 1: an item used on a zone that accepts it, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

// Flint and vat on the fire close the fireplace and open the vat.
Effect FireplaceCheck() {
  // Runs through the fireplace row's Then after each item. Once the fire is lit and the vat hung,
  // in either order, use_fireplace closes and the vat zone opens. Wood is not checked here, since
  // kFlintPlaced is only set once the wood is laid.
  return When(All({FlagIs(kFlintPlaced, "yes"), FlagIs(kVatPlaced, "yes")}),
              {Disable(kCamp, "use_fireplace"), Enable(kCamp, "use_copper_vat_on_fire")});
}

// Herbs and incense in the vat call Athena.
Effect VatCheck() {
  // Herbs and incense may go in either order; whichever comes second moves to the Athena dialog
  // and disables the vat zone, so neither can be used again.
  return When(All({FlagIs(kHerbsInVat, "yes"), FlagIs(kIncenseInVat, "yes")}),
              {GoToLevel(kDialogWithAthena, 5), Disable(kCamp, "use_copper_vat_on_fire"),
               RemoveTask(kTaskPrepareOffering)});
}

// The third lid opened takes the chisel away.
Effect ChiselCheck() {
  // kLidsOpened is text, so the match is on "3"; clearing it afterwards leaves no count behind.
  return When(FlagIs(kLidsOpened, "3"), {RemoveItem("chisel_ep1"), ClearFlag(kLidsOpened)});
}

// A lid of the boxes close-up opened with the chisel.
Effects OpenLid(int lid, Effects before, Effects after) {
  // For example, lid 2 gives the zone "to_boxes_lid_2_ep1", the object "lid_2", the blocking
  // animation "use_chisel_2" and the animation file lid_2_opening.anm.
  const std::string n = std::to_string(lid);
  const std::string zone = "to_boxes_lid_" + n + "_ep1";
  const std::string object = "lid_" + n;
  // The zone is disabled first, so the lid cannot be opened twice; the before effects come ahead
  // of the lid being hidden.
  Effects effects{Disable(kBoxes, zone)};
  effects.insert(effects.end(), before.begin(), before.end());
  effects.push_back(Hide(kBoxes, object, NoFade(), RecordedOnly()));
  effects.insert(effects.end(), after.begin(), after.end());
  effects.push_back(CloseUp::PlayBlockingAnimation("use_chisel_" + n));
  effects.push_back(CloseUp::SetObjectAnimation(
      object, "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/" + object + "_opening.anm",
      false, true));
  // Must stay last: the after effects carry the IncrementFlag, and the check has to see a count
  // that includes this lid.
  effects.push_back(ChiselCheck());
  return effects;
}

// The bottle of the amphora close-up flies to the inventory from where it stands, drawn at
// its last frame.
Effect BottleFlight() {
  const std::string bottle = "vine_bottle_with_water_ep1";
  return Computed("BottleFlight", {ObjectName(bottle, kAmfora)}, [bottle](Context& c) {
    QuestCloseUp* closeUp = c.world.CloseUp();
    // Nothing happens unless an open close-up holds the bottle.
    QuestObject* object = closeUp ? closeUp->FindObject(bottle) : nullptr;
    if (!object) return;
    QuestAnimation* animation = object->GetAnimation();
    // Jumps to the last frame so the picture taken for the flight shows the animation's end; a
    // 10-frame animation is drawn at frame 9.
    if (animation) animation->SetFrame(float(animation->GetFrameCount() - 1));
    if (c.board) {
      // The object's position is relative to the close-up, so the close-up's position is added to
      // start the flight where the bottle stands on screen.
      const Voro::Vector2 at = object->GetPosition() + closeUp->GetPosition();
      c.board->FlyObjectPictureToInventory(object, at.x, at.y, 3, false, true);
    }
    // The animation is rewound after the flight starts, and also when there is no board.
    if (animation) animation->SetFrame(0);
  });
}

// The tool places of the yard blink and show the tools' contours.
Effect ToolPlacesBlink() {
  Effects effects;
  for (const char* place : {"hammer_place", "ax_place", "saw_place", "plane_place"})
    effects.push_back(Object(
        place, {Obj::StartBlink(5),
                Obj::PlayAnimation("data/animations/ep_1/building_yard/instruments_contours.anm",
                                   false, true, false)}));
  // NamesOf gathers the names the four inner effects use, so the single wrapper reports them as
  // well.
  NameList names = NamesOf(effects);
  return Effect([effects](Context& c) { RunEffects(effects, c); }, std::move(names));
}

// The carpenter's zones take the four tools to their yard places; the hammer comes last.
Row& WithTools(Row& row) {
  // Returns the same row it was given, so Nails and Instruments add the same four tool items to
  // their zones.
  return row.Item({"ax"}, {PlaceAxOnYard()})
      .Item({"saw"}, {PlaceSawOnYard()})
      .Item({"plane"}, {PlacePlaneOnYard()})
      .Item({"hammer"}, {PlaceHammerOnYard()});
}

Row ItemOnFireplace() {
  // Wood and vat are accepted at any time, but flint works only once the wood is laid, whether or
  // not the vat hangs. The flint also sets kFireSound, which makes LevelEntered restart the fire
  // loop on each visit to the camp.
  return Row::On({"use_fireplace"})
      .Item({"firewood"},
            {EraseHint("use_firewood_ep1"), RemoveItem("firewood"),
             Show(kCamp, "woods_on_fireplace", Fade()), SetFlag(kFirewoodPlaced, "yes")})
      .Item({"copper_vat"},
            {RemoveItem("copper_vat"), Show(kCamp, "copper_vat_on_fire", Fade()),
             SetFlag(kVatPlaced, "yes"), RemoveTask(kTaskPutVatOnFire), EraseHint("use_copper_vat_ep1")})
      .Item({"flint"},
            {When(FlagIs(kFirewoodPlaced, "yes"),
                  {RemoveItem("flint"), Show(kCamp, "fireplace_fire", Fade(), After(3.5f)),
                   SetFlag(kFireSound, "yes"), Loop(kFireLoop, After(3.5f)),
                   SetFlag(kFlintPlaced, "yes"), PlayObjectOnce("flint_kremen"),
                   ShowBoardObject("flint_kresalo", true, false),
                   ShowBoardObject("flint_trut", true, false),
                   ShowBoardObject("sparks_to_fire", false, true), RemoveTask(kTaskLightFire),
                   EraseHint("use_flint_ep1"),
                   SoundAfter("sounds/ep_1/greeks_camp/use_flint", 1.5f)},
                  // Flint without wood stays in the inventory.
                  {ReleaseItemInHand(true), Help(401)})})  // "There is nothing to light yet."
      .Then({FireplaceCheck()});
}

Row Vat() {
  // Each item sets its own flag, and VatCheck, run through Then, waits for both.
  return Row::On({"use_copper_vat_on_fire"})
      .Item({"herbs"}, {SetFlag(kHerbsInVat, "yes"), RemoveItem("herbs"), PlayObjectOnce("use_herbs"),
                        ShowBoardObject("use_herbs_pt", false, true), EraseHint("use_herbs_ep1")})
      .Item({"incense"},
            {PlayObjectOnce("use_incense_1"),
             Object("use_incense_2",
                    {Obj::Show(), Obj::SetAnimationLooped(false), Obj::SetHideOnAnimationEnd()}),
             Object("water_from_two_bottles", {Obj::Show(), Obj::SetFrameLooped(false),
                                               Obj::SetShowDelay(0.75f), Obj::SetHideOnAnimationEnd()}),
             RemoveItem("incense"), SetFlag(kIncenseInVat, "yes")})
      .Then({VatCheck()});
}

Row Carpenter() {
  // The roll stays in the inventory and can be shown again; its task is added only the first time.
  // The ring is taken, and it opens the nails zone, the hammer search on the ship, the chisel
  // search in the camp and the four tool places.
  return Row::On({"to_woodworker_show_roll"})
      // "'Athena's roll! I must know more. Find me a sign from the king.'"
      .Item({"athena_roll"},
            {CarpenterFaceTurn(), Help(610),
             When(Not(HasTask(kTaskFindOutWhatRollMeans)), {AddTask(kTaskFindOutWhatRollMeans)})})
      .Item({"agamemnon_ring_ep1"},
            {CarpenterFaceTurn(), EraseHint("use_agamemnon_ring_ep1"),
             // "'The king's ring! Bring me my tools and nails, and the horse will be built.'"
             RemoveItem("agamemnon_ring_ep1"), Help(611), Disable(kYard, "to_woodworker_show_roll"),
             Enable(kYard, "to_woodworker_wait_nails"), Enable(kShip, "to_luggage_space_hammer"),
             Show(kYard, "hammer_place", Fade(), After(2)), Enable(kYard, "use_hammer_place"),
             Show(kYard, "ax_place", Fade(), After(2)), Enable(kYard, "use_ax_place"),
             Show(kYard, "saw_place", Fade(), After(2)), Enable(kYard, "use_saw_place"),
             Show(kYard, "plane_place", Fade(), After(2)), Enable(kYard, "use_plane_place"),
             Enable(kCamp, "to_kelvoras_tent_chisel"), ToolPlacesBlink(),
             AddTask(kTaskBringCarpenterHisTools), AddTask(kTaskBringCarpenterNails)});
}

Row Nails() {
  // The nails also count toward kToolsOnRightPlace. If that count reads "5" right after this
  // increment, the horse building starts; otherwise the carpenter asks for the tools. Either way,
  // the zone switches to to_woodworker_wait_instruments.
  Row row = Row::On({"to_woodworker_wait_nails"});
  row.Item(
      {"box_nail_ep1"},
      {RemoveItem("box_nail_ep1"), IncrementFlag(kToolsOnRightPlace), SetFlag(kCarpenterHasNails, "yes"),
       Disable(kYard, "to_woodworker_wait_nails"), Enable(kYard, "to_woodworker_wait_instruments"),
       When(FlagIs(kToolsOnRightPlace, "5"), {StartHorseBuilding(), RemoveTask(kTaskBringCarpenterNails)},
            {Help(614), RemoveTask(kTaskBringCarpenterNails)})});  // "'Nails! Now the tools.'"
  // The nails zone still takes the tools, so they may be brought before the nails.
  return WithTools(row);
}

Row Instruments() {
  // After the nails, only the tools are accepted here.
  Row row = Row::On({"to_woodworker_wait_instruments"});
  return WithTools(row);
}

}  // namespace

// The rows are keyed by the zone the item was used on; a row built with Item picks its effects by
// the item in hand.
Table UseItemRows() {
  // The three lid rows each increment kLidsOpened in their after effects, so in any order the
  // count reads 1, 2, 3 and the third lid removes the chisel. Showing the roll to Agamemnon moves
  // to the cards board, whose BoardMade row sets kRingMustBeGiven, so the ring is handed over on
  // the next entry into agamemnon_ship_inside.
  return {
      ItemOnFireplace(),
      Row::On({"to_use_ax_on_woods"})
          .Do({Hide(kCanopy, "woods", Fade(), WithShadow(), After(3.5f)),
               Disable(kCanopy, "to_use_ax_on_woods"), Show(kCanopy, "firewood", Fade(), After(3.5f)),
               ReleaseItemInHand(false), EraseHint("use_ax_on_woods_ep1"),
               CloseUp::PlayBlockingAnimation("use_axe")}),
      Row::On({"to_use_puzzle_part_ep1"})
          .Do({RemoveItem("puzzle_part_ep1"), Show(kShipChest, "chip_11", Fade()),
               Disable(kShipChest, "to_use_puzzle_part_ep1"),
               // "The chip fits: the chest's puzzle can be played now."
               SetFlag(kShipChestEnabled, "yes"), CloseUp::EnableChipsGame(), Help(311)}),
      Vat(),
      Row::On({"to_use_key_ep1"})
          .Do({RemoveItem("key_ep1"), Disable(kLuggage, "to_use_key_ep1"),
               Enable(kLuggage, "to_use_oiler_ep1"), Show(kLuggage, "key", Fade())}),
      Row::On({"to_use_oiler_ep1"})
          .Do({RemoveItem("oiler_ep1"), Disable(kLuggage, "to_use_oiler_ep1"),
               Enable(kLuggage, "to_use_key_after_oiler_ep1"), CloseUp::PlayBlockingAnimation("oiler"),
               CloseUp::Object("oil", {Obj::Show(), Obj::SetFrameLooped(false), Obj::SetHideOnAnimationEnd(),
                                       Obj::SetUpdateDelay(1)})}),
      Row::On({"to_water_in_amfora"})
          .Do({Disable(kAmfora, "to_water_in_amfora"), RemoveItem("vine_bottle_ep1"),
               CloseUp::PlayBlockingAnimation("vine_bottle_with_water_ep1"), BottleFlight()}),
      Row::On({"use_spoon_ep1"})
          .Do({RemoveItem("spoon_ep1"), Disable(kYard, "use_spoon_ep1"), Enable(kYard, "soup_text"),
               Object("athena_roll_part_4", {Obj::FlyToInventory(3, true, true)}),
               PlayObjectOnce("use_spoon")}),
      Row::On({"use_vine_bottle_with_water_ep1"})
          .Do({RemoveItem("vine_bottle_with_water_ep1"), Disable(kCamp, "use_vine_bottle_with_water_ep1"),
               Ground(kCamp, "athena_roll_part_5"), ClearFlag(kFireSound), StopLoop(kFireLoop),
               Hide(kCamp, "fireplace_fire", Fade(), After(3.5f)), PlayObjectOnce("use_bottle"),
               ShowBoardObject("wine_on_fire", false, true),
               Object("water_from_bottle", {Obj::Show(), Obj::SetFrameLooped(false), Obj::SetShowDelay(1.3f),
                                            Obj::SetHideOnAnimationEnd()})}),
      Carpenter(),
      Row::On({"to_agamemnon_show_roll"})
          .Do({Disable(kAgamemnonInside, "to_agamemnon_show_roll"), ReleaseItemInHand(false),
               // "'A roll from Athena? Play me for it.'"
               Help(4401), BlockInput(15), GoToLevel(kCards, 9), RemoveTask(kTaskShowRollToAgamemnon),
               AgamemnonTalk(), EraseHint("use_athena_roll_ep1")}),
      Row::On({"to_boxes_lid_1_ep1"})
          .Do(OpenLid(1, {Enable(kBoxes, "to_box_feathers_ep1")},
                      {Show(kAgamemnon, "box_02_open", Fade()), IncrementFlag(kLidsOpened)})),
      Row::On({"to_boxes_lid_2_ep1"})
          .Do(OpenLid(2, {Enable(kBoxes, "to_box_crockery_ep1")},
                      {Show(kAgamemnon, "box_01_open", Fade()), IncrementFlag(kLidsOpened)})),
      Row::On({"to_boxes_lid_3_ep1"})
          .Do(OpenLid(3, {},
                      {Show(kAgamemnon, "nails_box_open", Fade()), Ground(kBoxes, "box_nail_1_ep1"),
                       IncrementFlag(kLidsOpened), EraseHint("use_chisel_nails_box_1_ep1")})),
      Row::On({"use_hammer_place"}).Do({PlaceHammerOnYard()}),
      Row::On({"use_saw_place"}).Do({PlaceSawOnYard()}),
      Row::On({"use_plane_place"}).Do({PlacePlaneOnYard()}),
      Row::On({"use_ax_place"}).Do({PlaceAxOnYard()}),
      Nails(),
      Instruments(),
      // The courtyard's door: its key stays in the lock it opened.
      Row::On({"use_key_on_door"}).Do({RemoveItem("demo_key")}),
  };
}

}  // namespace Quest::ep1
