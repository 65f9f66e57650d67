// Episode 3: a zone clicked without an item it takes, by zone name.
#include <cmath>

#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

// A mirror's place on the altar: the first eight characters of its ground zone's name.
std::string MirrorPlace(const std::string& zone) { return zone.substr(0, 8); }

// The ground mirror's picture flies to its place on the altar (at 650 pixels a second, or
// for a second when either end is missing); the place shows when it lands. A mirror
// already at its place lands at the next update.
Effect PlaceMirror() {
  NameList names;
  for (const char* zone : kGroundMirrors) {
    names.push_back(HintName(std::string("click_") + zone));
    names.push_back(ObjectName(MirrorPlace(zone), kAltar));
    names.push_back(ObjectName(zone, kAltar));
    names.push_back(ZoneName(zone, kAltar));
  }
  return Computed("PlaceMirror", std::move(names), [](Context& c) {
    if (!c.zone) return;
    const std::string zone = c.zone->GetName();
    const std::string place = MirrorPlace(zone);
    EraseHint("click_" + zone)(c);
    float flight = 1.0f;
    QuestObject* target = c.board ? c.board->FindObject(place) : nullptr;
    QuestObject* mirror = c.zone->GetObject();
    if (target && mirror) {
      const Voro::Vector2 to = target->GetPosition();
      const Voro::Vector2 from = mirror->GetPosition();
      flight = std::hypot(to.x - from.x, to.y - from.y) / 650;
      c.board->FlyObjectImage(mirror, to.x, to.y, flight, -1, -1);
    }
    Show(kAltar, place, Fade(), After(flight))(c);
    Hide(kAltar, zone, NoFade())(c);
    Disable(kAltar, zone)(c);
  });
}

// The fifth mirror in place lets the shield be laid on the altar.
Effect CountMirrors() {
  return When(FlagIs(kMirrorsPlaced, "5"),
              {Enable(kAltar, "to_use_shield"), Enable(kCamp, "to_camp_ho_shield"),
               Disable(kAltar, "to_altar_without_mirrors")});
}

}  // namespace

Table ClickZoneRows() {
  return {
      Row::On({"to_use_saucer_with_milk"})
          .If(ObjectExists("snake_lies"))
          .Do({Object("snake_lies",
                      {Obj::ChangeImage("snake_attack", 0, false), Obj::SetFrame(0, false),
                       Obj::SetFrameLooped(false), Obj::ChangeImageAtAnimationEnd("snake_lies")}),
               Sound("sounds/ep_3/enter_to_temple/snake")}),
      Row::On({"to_use_goat_with_saucer"})
          .Do({Show(kFountain, "saucer_with_milk", Fade(), After(3)),
               Hide(kFountain, "saucer_without_milk", Fade(), After(3)),
               Ground(kFountain, "saucer_with_milk"), Disable(kFountain, "to_use_goat_with_saucer"),
               Show(kFountain, "goat", NoFade(), RecordedOnly()),
               Hide(kFountain, "goat_near", NoFade(), RecordedOnly()),
               Hide(kFountain, "goat_leg", NoFade(), RecordedOnly()),
               Hide(kFountain, "udder_left", NoFade(), RecordedOnly()),
               Hide(kFountain, "udder_right", NoFade(), RecordedOnly()), PlayObjectOnce("hand_left"),
               PlayObjectOnce("hand_left_finger"), PlayObjectOnce("hand_right"),
               Sound("sounds/ep_3/fountain/use_goat"), EraseHint("to_click_on_goat_ep3")}),
      Row::On({"to_use_door_puzzle"})
          .If(FlagIsNot(kFountainDoorPartOpen, "yes"))
          .Do({SetFlag(kFountainDoorPartOpen, "yes"), Enable(kFountain, "to_door_puzzle_part")}),
      Row::On({std::begin(kGroundMirrors), std::end(kGroundMirrors)})
          .Do({PlaceMirror(), IncrementFlag(kMirrorsPlaced), CountMirrors()}),
  };
}

}  // namespace Quest::ep3
