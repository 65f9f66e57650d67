// Episode 3: an item used on a zone that accepts it, by zone name.
#include "framework/graphics/StringUtils.h"
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

// Six heaps, numbered 0 to 5 in every zone and object name built from them.
constexpr int kLeafHeaps = 6;

// Heap 3 gives "to_leaves_3_ep3", the zone key that GatherHeap later cuts apart.
std::string LeafZone(int heap) { return Voro::FormatString("to_leaves_%i_ep3", heap); }

// The felled tree opens the six heaps of leaves and closes their dummy twins.
Effects OpenLeafHeaps() {
  Effects effects;
  for (int heap = 0; heap < kLeafHeaps; ++heap) {
    // Each heap's dummy zone, to_leaves_dummy_N_ep3, closes in the same step that opens its real
    // zone, so after the tree falls the heap answers through its real zone.
    effects.push_back(Disable(kSteps, Voro::FormatString("to_leaves_dummy_%i_ep3", heap)));
    effects.push_back(Enable(kSteps, LeafZone(heap)));
  }
  return effects;
}

std::vector<std::string> LeafZones() {
  std::vector<std::string> zones;
  // The same six names OpenLeafHeaps opens; they key the leaf row in UseItemRows.
  for (int heap = 0; heap < kLeafHeaps; ++heap) zones.push_back(LeafZone(heap));
  return zones;
}

// A heap of leaves gathered into the sack: its hint, its zone and its heap go. The heap is
// the zone's name without "to_" cut to eight characters ("to_leaves_3_ep3": "leaves_3").
Effect GatherHeap() {
  // The names of all six zones are listed up front, because which zone fires is only known from
  // c.zone when the effect runs.
  NameList names;
  for (const std::string& zone : LeafZones()) {
    const std::string heap = zone.substr(3, 8);
    names.push_back(HintName("use_sax_on_" + zone.substr(3)));
    names.push_back(ZoneName(zone, kSteps));
    names.push_back(ObjectName(heap, kSteps));
  }
  names.push_back(FlagName(kLeavesInSack));
  return Computed("GatherHeap", std::move(names), [](Context& c) {
    // A missing zone yields an empty name. Any name shorter than three characters returns at once,
    // which also keeps substr(3) within the string.
    const std::string zone = c.zone ? c.zone->GetName() : "";
    if (zone.size() < 3) return;
    EraseHint("use_sax_on_" + zone.substr(3))(c);
    // The count goes up here, before CountLeaves reads it later in the same row's effects.
    IncrementFlag(kLeavesInSack)(c);
    Disable(kSteps, zone)(c);
    Hide(kSteps, zone.substr(3, 8), Fade())(c);
  });
}

// The first, third and fifth heap fill the sack a little more; it comes back into the hand.
Effects FullerSack(const std::string& sack) {
  // Swaps the sack in hand for a fuller one: the current sack goes, and the named one is picked up
  // and put straight back in the hand.
  return {RemoveItemInHand(), PickUp(sack), SelectItemInHand(sack)};
}

// The sixth heap clears the steps.
Effect CountLeaves() {
  // The else branches are nested, so at most one case acts per heap. Counts 1, 3 and 5 swap the
  // sack, counts 2 and 4 do nothing, and count 6 takes the sack and swaps to_steps_with_leaves for
  // to_before_fountain. The third heap, for example, makes the flag "3" and hands over
  // sack_leaves_2_ep3.
  return When(
      FlagIs(kLeavesInSack, "1"), FullerSack("sack_leaves_1_ep3"),
      {When(FlagIs(kLeavesInSack, "3"), FullerSack("sack_leaves_2_ep3"),
            {When(FlagIs(kLeavesInSack, "5"), FullerSack("sack_leaves_3_ep3"),
                  {When(FlagIs(kLeavesInSack, "6"),
                        {RemoveItemInHand(), Disable(kSteps, "to_steps_with_leaves"),
                         Enable(kSteps, "to_before_fountain"), RemoveTask(kTaskClearStepsToTemple)})})})});
}

Row Tree() {
  // The steps swap at 4.5 seconds, just after the dust at 4.2; the sound of the fall starts at 2.
  Effects effects{RemoveItemInHand(),
                  Disable(kSteps, "to_use_tree"),
                  Disable(kSteps, "to_broken_steps"),
                  Enable(kSteps, "to_steps_with_leaves"),
                  Hide(kSteps, "broken_steps", Fade(), After(4.5f)),
                  Show(kSteps, "repaired_steps", Fade(), After(4.5f)),
                  PlayObjectOnce("use_axe"),
                  ShowBoardObjects("steps_down_dust", false, true, 4.2f),
                  SoundAfter("sounds/ep_3/steps_to_temple/falling_steps", 2)};
  // The leaf heaps open in this same row, so they can be used as soon as the tree is felled.
  const Effects heaps = OpenLeafHeaps();
  effects.insert(effects.end(), heaps.begin(), heaps.end());
  return Row::On({"to_use_tree"}).Do(std::move(effects));
}

// The side of a torch in the temple entrance.
struct Torch {
  const char* side;        // "right", "left"
  // The close-up's level path, where this torch's zone and objects live.
  const std::string closeUp;
  const char* number;      // its objects in the close-up: "torch_2_on" or "torch_left_on"
  const char* backNumber;  // "torch_2_back_on", "torch_1_back_on"
  // Set to yes by this torch.
  const char* litFlag;
  // Read to tell whether this torch is lit first or second.
  const char* otherLitFlag;
  // Names the other side's temple_light, which is hidden when this torch is lit second.
  const char* otherSide;
};

// The burning branch lights a torch; the first lights its side of the temple, the second
// takes the branch and opens the door puzzle. The left one, lit second, shows its line
// before the task and holds the task's announcement back.
Row LightTorch(const Torch& t) {
  const std::string side = t.side;
  const std::string zone = "to_use_fire_branch_" + side + "_ep3";
  // number plus "_on": the right torch gives "torch_2_on" and, below, "torch_2_on_cutting".
  const std::string on = std::string(t.number) + "_on";
  // The effects of the second torch lit: the branch goes, the other side's light goes, and the
  // door puzzle zone opens.
  Effects second{RemoveItem("fire_branch_ep3"),
                 Hide(kTempleEntrance, "temple_light_" + std::string(t.otherSide), NoFade()),
                 Enable(kTempleEntrance, "to_use_door_puzzle"),
                 Disable(kTempleEntrance, "to_altar_dark_ep3")};
  // Only the left case adds TaskListDelay(1.5f), and the two cases put the help and the task in
  // opposite orders.
  if (side == "left") {
    second.push_back(Help(1506, After(1)));  // "Both torches burn. The door of the temple shows its puzzle."
    second.push_back(AddTaskBefore(kTaskOpenDoorOfTemple, kTaskReachTempleOfHelios));
    second.push_back(TaskListDelay(1.5f));
  } else {
    second.push_back(AddTaskBefore(kTaskOpenDoorOfTemple, kTaskReachTempleOfHelios));
    second.push_back(Help(1506, After(1)));  // "Both torches burn. The door of the temple shows its puzzle."
  }
  // SetFlag comes before the When, but the When reads the other torch's flag, so the order does
  // not change the outcome. Lighting right first: kLeftTorchLit is not yes, so the right light
  // shows and temple_dark fades. Lighting left next finds kRightTorchLit set to yes and runs
  // second.
  return Row::On({zone}).Do(
      {Disable(t.closeUp, zone), Show(t.closeUp, t.backNumber, Fade()), Show(t.closeUp, on, Fade()),
       Show(t.closeUp, on + "_cutting", Fade()), Show(t.closeUp, "cutting_on", Fade()),
       Show(t.closeUp, "enter_to_temple_increase_torch", Fade()),
       Show(kTempleEntrance, "enter_to_temple_torch_" + side, NoFade()),
       Disable(kTempleEntrance, "to_torch_" + side + "_ep3"), SetFlag(t.litFlag, "yes"),
       CloseCloseUps(1.5f),
       When(FlagIsNot(t.otherLitFlag, "yes"),
            {Show(kTempleEntrance, "temple_light_" + side, Fade()),
             Hide(kTempleEntrance, "temple_dark", Fade())},
            second),
       EraseHint("use_fire_on_" + side + "_torch_ep3")});
}

// Both parts in place start the door puzzle; the first part placed opens the fountain's
// hiding place of the other.
Effects DoorCheck() {
  // Runs after each part is placed. The first When needs both flags. The second opens the
  // fountain's zone under the same flag that the ClickZone row on to_use_door_puzzle sets, so
  // whichever comes first opens it and the other does nothing.
  return {When(All({FlagIs(kDoorPart1, "yes"), FlagIs(kDoorPart2, "yes")}),
               {Disable(kTempleEntrance, "to_use_door_puzzle"), Enable(kTempleEntrance, "to_altar"),
                GoToLevel(kOpenDoors, 0), RemoveTask(kTaskOpenDoorOfTemple)}),
          When(FlagIsNot(kFountainDoorPartOpen, "yes"),
               {SetFlag(kFountainDoorPartOpen, "yes"), Enable(kFountain, "to_door_puzzle_part")})};
}

Row DoorPuzzle() {
  // Either part leaves the hand, shows its piece and sets its own flag. Then runs DoorCheck, so
  // the second part, whichever it is, starts the puzzle.
  return Row::On({"to_use_door_puzzle"})
      .Do({RemoveItemInHand()})
      .Item({"part_1_door_puzzle"},
            {Show(kTempleEntrance, "door_puzle_right_1", Fade()), SetFlag(kDoorPart1, "yes")})
      .Item({"part_2_door_puzzle"},
            {Show(kTempleEntrance, "door_puzle_right_2", Fade()), SetFlag(kDoorPart2, "yes")})
      .Then(DoorCheck());
}

// The mirrors shown once both the shield and the cut branch let them be seen.
Effects MirrorsAfterBranchCut(float delay) {
  // delay is 0 from Shield and 6 from Sickle, where it waits for the branch's six-second fade.
  return {Show(kAltar, "mirror_7_after_brunch_cut", Fade(), After(delay)),
          Show(kAltar, "mirrors_after_brunch_cut", Fade(), After(delay)),
          Show(kAltar, "mirrors_after_brunch_cut_f", Fade(), After(delay))};
}

Row Shield() {
  // Placing the shield sets kShieldPlaced. If the branch is already cut, the full mirrors show at
  // once and both dusters open; otherwise only mirror_7 shows.
  Effects both = MirrorsAfterBranchCut(0);
  both.push_back(Enable(kAltar, "to_use_duster_1"));
  both.push_back(Enable(kAltar, "to_use_duster_2"));
  return Row::On({"to_use_shield"})
      .Do({RemoveItemInHand(), SetFlag(kShieldPlaced, "yes"),
           When(FlagIs(kBranchCut, "yes"), both, {Show(kAltar, "mirror_7", Fade())}),
           Disable(kAltar, "to_use_shield")});
}

Row Sickle() {
  // The counterpart of Shield's check: with the shield already placed, the cut branch opens both
  // dusters and at 6 seconds swaps mirror_7 for the full mirrors. With the shield first, mirror_7
  // shows at once and then fades at 6 seconds when the sickle is used.
  Effects both{Enable(kAltar, "to_use_duster_1"), Enable(kAltar, "to_use_duster_2")};
  const Effects mirrors = MirrorsAfterBranchCut(6);
  both.insert(both.end(), mirrors.begin(), mirrors.end());
  both.push_back(Hide(kAltar, "mirror_7", Fade(), After(6)));
  return Row::On({"to_use_sickle"})
      .Do({RemoveItemInHand(), Disable(kAltar, "to_use_sickle"),
           Hide(kAltar, "brunch", Fade(), After(6)),
           Show(kAltar, "light_after_brunch_cut", Fade(), After(6)),
           Show(kAltar, "altar_after_brunch_cut", Fade(), After(6)), SetFlag(kBranchCut, "yes"),
           When(FlagIs(kShieldPlaced, "yes"), both), PlayObjectOnce("use_axe")});
}

// A dirt of the altar's mirrors wiped; the second takes the duster and starts the mirrors
// puzzle.
Row Dirt(const char* zone, const char* dirt, const char* flag, const char* otherFlag) {
  // Wiping sets this dirt's flag and reads the other's. The first wipe leaves the duster in hand;
  // the second removes it and goes to kMirrors. The hint erased is the zone without "to_":
  // "to_use_duster_1" gives "use_duster_1".
  return Row::On({zone}).Do({Disable(kAltar, zone), Hide(kAltar, dirt, Fade()), SetFlag(flag, "yes"),
                             When(FlagIs(otherFlag, "yes"), {RemoveItemInHand(), GoToLevel(kMirrors, 0)}),
                             EraseHint(std::string(zone).substr(3))});
}

}  // namespace

Table UseItemRows() {
  // Items used on episode 3's zones. An item used on the tree zone before the stones goes back to
  // the inventory; to_use_stones_ep3 closes that zone and opens to_use_tree, whose row fells the
  // tree.
  return {
      Row::On({"to_use_tree_no_stones"}).Do({ReleaseItemInHand(true)}),
      Row::On({"to_use_stones_ep3"})
          .Do({RemoveItem("stone_ep3"), Disable(kSteps, "to_use_stones_ep3"),
               Show(kSteps, "stone_2_right", Fade()), Show(kSteps, "stone_1_right", Fade()),
               Disable(kSteps, "to_use_tree_no_stones"), Enable(kSteps, "to_use_tree")}),
      Tree(),
      Row::On(LeafZones()).Do({GatherHeap(), CountLeaves()}),
      Row::On({"to_use_branch_ep3"})
          .Do({RemoveItem("branch_ep3"), Disable(kBeforeFountain, "to_use_branch_ep3"),
               Enable(kBeforeFountain, "to_increase_dialog"),
               Hide(kBeforeFountain, "web", NoFade(), RecordedOnly()), Ground(kBeforeFountain, "oiler_ep3"),
               Ground(kBeforeFountain, "torch_ep3"), Ground(kBeforeFountain, "duster"),
               Ground(kBeforeFountain, "branch_with_spiderweb_ep3"),
               Show(kBeforeFountain, "branch_with_spiderweb_ep3", NoFade(), After(4.7f)),
               PlayObjectOnce("use_branch_ep3"),
               Object("web",
                      {Obj::SetAnimation("data/animations/ep_3/before_fountain/take_web.anm", false, false),
                       Obj::SetHideOnAnimationEnd()})}),
      Row::On({"to_use_oiler_ep3"})
          .Do({RemoveItem("oiler_ep3"), Disable(kRightTorch, "to_use_oiler_ep3"),
               Enable(kRightTorch, "to_use_fire_branch_right_ep3"),
               Show(kRightTorch, "torch_2_oil", Fade())}),
      Row::On({"to_use_torch_ep3"})
          .Do({RemoveItem("torch_ep3"), Disable(kLeftTorch, "to_use_torch_ep3"),
               Enable(kLeftTorch, "to_use_fire_branch_left_ep3"), Show(kLeftTorch, "torch_left", NoFade())}),
      Row::On({"to_use_branch_on_fire_ep3"})
          .Do({RemoveItem("branch_with_spiderweb_ep3"), Disable(kCamp, "to_use_branch_on_fire_ep3"),
               Object("fire_branch_ep3",
                      {Obj::Show(), Obj::SetAlpha(255), Obj::FlyToInventory(0, true, true)})}),
      LightTorch({"right", kRightTorch, "torch_2", "torch_2_back_on", kRightTorchLit, kLeftTorchLit, "left"}),
      LightTorch(
          {"left", kLeftTorch, "torch_left", "torch_1_back_on", kLeftTorchLit, kRightTorchLit, "right"}),
      DoorPuzzle(),
      Row::On({"to_use_clover"})
          .Do({RemoveItemInHand(), Disable(kFountain, "to_use_clover"), Enable(kFountain, "to_use_saucer"),
               Hide(kFountain, "goat", Fade()), Show(kFountain, "goat_near", Fade()),
               Show(kFountain, "goat_leg", Fade()), Show(kFountain, "udder_left", Fade()),
               Show(kFountain, "udder_right", Fade())}),
      Row::On({"to_use_saucer"})
          .Do({RemoveItemInHand(), Show(kFountain, "saucer_without_milk", Fade()),
               Disable(kFountain, "to_use_saucer"), Enable(kFountain, "to_use_goat_with_saucer")}),
      Row::On({"to_use_saucer_with_milk"})
          .Do({RemoveItem("saucer_with_milk"), Disable(kTempleEntrance, "to_use_saucer_with_milk"),
               Hide(kTempleEntrance, "snake_lies", Fade(), After(0.5f)),
               Show(kTempleEntrance, "snake_drink", Fade(), After(0.5f)),
               Show(kTempleEntrance, "saucer", Fade()), Ground(kTempleEntrance, "part_2_door_puzzle"),
               Hide(kTempleEntrance, "snake_drink", NoFade(), RecordedOnly()),
               Hide(kTempleEntrance, "saucer", NoFade(), RecordedOnly()),
               Object("snake_attack", {Obj::FadeOut(3, 0.5f, true)})}),
      Row::On({"to_use_oblation"})
          .Do({RemoveItem("oblation"), Disable(kAltar, "to_use_oblation"), Show(kAltar, "oblation", Fade()),
               Enable(kAltar, "to_altar_without_mirrors"), Enable(kAltar, "mirror_6_from_ground"),
               Enable(kAltar, "mirror_2_from_ground"), Enable(kAltar, "mirror_3_from_ground"),
               Enable(kAltar, "mirror_4_from_ground"), Enable(kAltar, "mirror_5_from_ground"),
               // "Mirrors lie before the altar. Set them in their places."
               AddTaskBefore(kTaskSetMirrorsOnAltar, kTaskFindHeliosLight), TaskListDelay(1.5f),
               Help(2011, After(1))}),
      Shield(),
      Row::On({"to_use_sun_key_ep3"})
          .Do({RemoveItem("sun_key_ep3"), Show(kSunCloseUp, "sun", Fade()),
               Disable(kBeforeFountain, "to_increase_dialog"), Ground(kBeforeFountain, "key_ep3"),
               Move(kBeforeFountain, "secret_door", 557, 605, Speed(0.3f), After(1.5f)),
               SoundAfter("sounds/ep_3/before_fontain/open_hiding_place", 1.5f), CloseCloseUps(1)}),
      Row::On({"to_use_key_ep3"})
          .Do({RemoveItem("key_ep3"), Disable(kAltar, "to_altar_doors"), Enable(kAltar, "to_use_sickle"),
               Enable(kAltar, "to_sickle"), GoToLevel(kHeliosKeys, 0)}),
      Sickle(),
      Dirt("to_use_duster_1", "dirt_front", kFrontDirtWiped, kLeftDirtWiped),
      Dirt("to_use_duster_2", "dirt_left", kLeftDirtWiped, kFrontDirtWiped),
  };
}

}  // namespace Quest::ep3
