// Episode 2: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

bool Visible(QuestObject& object) { return object.IsVisible(); }

// The image of the board's object flies from where the object stands.
Effect FlyObjectImage(const std::string& name, float toX, float toY, float duration) {
  return Computed("FlyObjectImage", {ObjectName(name)}, [=](Context& c) {
    if (QuestObject* object = c.board ? c.board->FindObject(name) : nullptr)
      c.board->FlyObjectImage(object, toX, toY, duration, -1, -1);
  });
}

NameList StoneNames() {
  NameList names{ZoneName(kTableZone, kCave), HintName(std::string("click_on_") + kTableZone)};
  for (int k = 1; k <= kStoneCount; ++k) {
    names.push_back(ZoneName(StoneZone(k), kCave));
    names.push_back(HintName("click_on_" + StoneZone(k)));
    names.push_back(ObjectName("stone_" + std::to_string(k), kCave));
    names.push_back(ObjectName(StonePlace(k), kCave));
  }
  return names;
}

// The stone of the clicked zone flies to the first place on the table still empty (hidden),
// taking 1 s for every 650 pixels; the place shows when it lands. A zone bound to no stone
// ends the row, and with no place left the stone only leaves the floor.
Effect PlaceStone() {
  return Computed("PlaceStone", StoneNames(), [](Context& c) {
    const std::string zone = c.zone->GetName();
    EraseHint("click_on_" + zone)(c);
    QuestObject* stone = c.zone->GetObject();
    if (!stone) {
      c.stopped = true;
      return;
    }
    std::string target;
    for (int k = 1; k <= kStoneCount && target.empty(); ++k)
      if (c.profile.IsObjectDisabled(kCave, StonePlace(k))) target = StonePlace(k);
    QuestObject* place = target.empty() || !c.board ? nullptr : c.board->FindObject(target);
    const float flight = place ? (place->GetPosition() - stone->GetPosition()).Length() / 650 : 0.6f;
    Hide(kCave, stone->GetName(), NoFade())(c);
    if (!target.empty()) Show(kCave, target, Fade(), After(flight))(c);
    Disable(kCave, zone)(c);
    if (place) {
      const Voro::Vector2 to = place->GetPosition();
      c.board->FlyObjectImage(stone, to.x, to.y, flight, -1, -1);
    }
  });
}

Condition AllStonesPlaced() {
  std::vector<Condition> stones;
  for (int k = 1; k <= kStoneCount; ++k)
    stones.push_back(ObjectDisabled(kCave, "stone_" + std::to_string(k)));
  return All(stones);
}

Row Stones() {
  std::vector<std::string> zones{kTableZone};
  for (int k = 1; k <= kStoneCount; ++k) zones.push_back(StoneZone(k));
  return Row::On(zones).Do(
      {PlaceStone(),
       // The first stone on the table changes what the table zone says.
       When(Not(ZoneEverDisabled(kCave, kTableZone)),
            {Disable(kCave, kTableZone), Enable(kCave, "to_inaccessible_table_have_stone")}),
       // The last one opens the food stocks once it has landed.
       When(AllStonesPlaced(), {Disable(kCave, "to_inaccessible_table_have_stone"),
                                Enable(kCave, "to_table_food_stocks"),
                                ZoneEnableDelay("to_table_food_stocks", 2)})});
}

}  // namespace

Table ClickZoneRows() {
  return {
      Row::On({"to_enable_shipwreck_hos"})
          .Do({Disable(kShipwreck, "to_enable_shipwreck_hos"), Enable(kShipwreck, "to_shipwreck_hos"),
               Enable(kShipwreck, "locked_to_suspension_bridge"),
               EraseHint("enable_shipwreck_hos_machete_ep2")}),
      // The crow sitting on the rock flies off; the level script brings it back.
      Row::On({"to_bird"})
          .If(ObjectIs("crow_stay", "is visible", Visible))
          .Do({Object("crow_stay", {Obj::HideAfter(0)}), Sound("sounds/ep_2/entrance_to_cave/crow1"),
               Object("crow_fly", {Obj::Show(), Obj::SetFrame(0, false), Obj::SetFrameLooped(true)})}),
      Row::On({"broken_bridge"}).Do({AddTaskOnce(kTaskMendSuspensionBridge)}),
      Row::On({"support_place_to_use"}).Do({AddTaskOnce(kTaskMendSuspensionBridge)}),
      Row::On({"door_stone_help_text"}).Do({AddTaskOnce(kTaskOpenStoneDoor)}),
      // The knocker strikes; the lever zone waits until the stroke has sounded.
      Row::On({"to_reconstructed_knocker_hammer"})
          .Do({Disable(kCaveEntrance, "to_reconstructed_knocker_hammer"),
               Disable(kCaveEntrance, "door_stone_help_text"), Enable(kCaveEntrance, "to_use_lever"),
               RemoveTask(kTaskOpenStoneDoor), AddTask(kTaskFindLeverForDoor), TaskListDelay(4.5f),
               ZoneEnableDelay("to_use_lever", 4),
               Object("knocker_hammer",
                      {Obj::PlayAnimation("data/animations/ep_2/entrance_to_cave/knocker_hammer.anm", false,
                                          true, false)}),
               EraseHint("click_on_reconstructed_knocker_ep2")}),
      Stones(),
      Row::On({"to_use_fishing_rod"})
          .Do({When(Not(WasTaskAdded(kTaskCatchFish)), {AddTaskBefore(kTaskCatchFish, kTaskFeedCyclops)})}),
      Row::On({"to_fish_on_fire"})
          .Do({Disable(kRiverside, "to_fish_on_fire"), Enable(kRiverside, "to_fish_increase", After(1)),
               Show(kRiverside, "backed_fish_on_ground", Fade(), After(1)),
               Hide(kRiverside, "baked_fish_on_fire", Fade()),
               FlyObjectImage("baked_fish_on_fire", 505, 525, 1), EraseHint("click_on_fish_on_fire")}),
  };
}

}  // namespace Quest::ep2
