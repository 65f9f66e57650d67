// Episode 2: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

// Builds a row keyed by this one item name alone, with the given effects moved into it.
Row Single(const std::string& item, Effects effects) { return Row::On({item}).Do(std::move(effects)); }

// The second of two items of a close-up found closes its zone and the close-up.
Row PairOfCloseUp(const std::string& item, const std::string& other, const std::string& level,
                  const std::string& zone) {
  // The row runs only if the other item was already found. Whichever item of the pair is picked up
  // second disables the zone and closes the close-ups. That is why each pair is listed twice in
  // the table, once keyed by each item.
  return Row::On({item}).If(WasFound({other})).Do({Disable(level, zone), CloseCloseUps()});
}

// A log of the fishing puzzle leaves it by the name the item was picked up under.
Effect HideWoodsOnFishing() {
  // The six woods_ objects of the fishing level are declared as the names this computed effect
  // uses. The effect itself hides the fishing object named by the picked-up item, so picking up
  // woods_3 hides woods_3 there.
  NameList names;
  for (int k = 1; k <= 6; ++k) names.push_back(ObjectName("woods_" + std::to_string(k), kFishing));
  return Computed("HideWoodsOnFishing", names,
                  [](Context& c) { Hide(kFishing, c.item, NoFade())(c); });
}

// Taking the food stocks disables their table zone. It shows the three pers objects and the five
// awake polyphem parts on the cave, disables the grid text and removes the task of finding a way
// into the cave.
Effects CyclopsAwake() {
  Effects effects{NextOnGivenBoard(), Disable(kCave, "to_table_food_stocks")};
  for (const char* pers : {"pers_1", "pers_2", "pers_3"}) effects.push_back(Show(kCave, pers, NoFade()));
  effects.push_back(Disable(kCave, "grid_text"));
  for (const char* part : {"polyphem_head_open_mouth", "polyphem_body_without_hands", "polyphem_hand",
                           "polyphem_legs", "polyphem_left_hand"})
    effects.push_back(Show(kCave, part, NoFade()));
  effects.push_back(RemoveTask(kTaskFindWayIntoCave));
  return effects;
}

}  // namespace

// Rows are keyed by item name. knocker_hammer is built with Single rather than PairOfCloseUp
// because its grass object has to hide every time, while only the pair check waits for the wedge
// to have been found.
Table ItemAddedRows() {
  return {
      Single("machete", {NextOnGivenBoard(), Disable(kShipwreck, "to_shipwreck_hos")}),
      Single("cyclops_key", {NextOnGivenBoard(), Disable(kCave, "to_table_key")}),
      PairOfCloseUp("salt_ep2", "fishhook_ep2", kShipwreck, "to_increase_dialog"),
      PairOfCloseUp("fishhook_ep2", "salt_ep2", kShipwreck, "to_increase_dialog"),
      PairOfCloseUp("wedge", "knocker_hammer", kCaveEntrance, "to_bush_with_hammer"),
      Row::On({"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"}).Do({HideWoodsOnFishing()}),
      Single("knocker_hammer",
             {Hide(kCaveEntrance, "knocker_hammer_on_grass", Fade()),
              When(WasFound({"wedge"}), {Disable(kCaveEntrance, "to_bush_with_hammer"), CloseCloseUps()})}),
      Single("baked_fish_ep2",
             {Hide(kRiverside, "backed_fish_on_ground", Fade()), Disable(kRiverside, "to_fish_increase"),
              RemoveTask(kTaskBakeAndSpiceFish), CloseCloseUps()}),
      Single("rump_wine", {NextOnGivenBoard(), Disable(kShipwreck, "to_shipwreck_rump_wine")}),
      PairOfCloseUp("pepper_ep2", "torch_ep2", kCave, "to_increase_dialog"),
      PairOfCloseUp("torch_ep2", "pepper_ep2", kCave, "to_increase_dialog"),
      Single("food_stocks_ep2", CyclopsAwake()),
  };
}

}  // namespace Quest::ep2
