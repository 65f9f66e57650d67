// Episode 5: a zone clicked without an item it takes, by zone name.
#include <climits>
#include <string>

#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

namespace {

// CerberusAngry compares the playing path with this one, so a snarl already running is left alone
// rather than restarted.
const char* const kCerberusAngry = "data/animations/ep_5/aids_temple/cerberus_angry.anm";
const char* const kCerberusStays = "data/animations/ep_5/aids_temple/cerberus_stay.anm";
// Reads kLettersCount as a number across the whole int range, with 0 as its last field.
// LetterTaken treats an empty read as zero through value_or.
constexpr Voro::IntField kLettersTaken{kLettersCount, INT_MIN, INT_MAX, 0};

// Cerberus snarls, unless he snarls already, and then stands again.
Effect CerberusAngry() {
  return Computed("CerberusAngry",
                  {ObjectName("cerberus"), AnimationName(kCerberusAngry), AnimationName(kCerberusStays)},
                  [](Context& c) {
                    // Without a board, a cerberus object or an animation on it, the effect does
                    // nothing. The use of cerberus below is reached only when the animation was
                    // found, so cerberus is never null there.
                    QuestObject* cerberus = c.board ? c.board->FindObject("cerberus") : nullptr;
                    QuestAnimation* animation = cerberus ? cerberus->GetAnimation() : nullptr;
                    if (!animation || PathsEqual(animation->GetPath(), kCerberusAngry)) return;
                    // The snarl starts from frame 0 and the standing animation is queued to
                    // follow, so he stands again without another click.
                    cerberus->PlayAnimation(kCerberusAngry, false, true, false);
                    cerberus->SetFrame(0, false);
                    cerberus->SetNextAnimation(kCerberusStays, true);
                  });
}

// The web on the way to the altar shows once more, from its first frame, while it is away.
Effect WebShows() {
  const ObjectOp firstFrame([](QuestObject& web, Context&) {
    if (QuestAnimation* animation = web.GetAnimation()) animation->SetFrame(0);
  });
  // Only a hidden web is shown again and the camera started; a web already in view is left as it
  // is, and no camera starts.
  return When(ObjectIs("web", "hidden", [](QuestObject& web) { return !web.IsVisible(); }),
              {Object("web", {Obj::Show(), Obj::SetAlpha(255), firstFrame, Obj::SetHideOnAnimationEnd()}),
               StartCamera("data/animations/ep_5/path_to_altar/camera.anm")});
}

// The letters of the altar fly to their places; the twelfth moves the tomb and opens the
// altar's puzzle. The count is read leniently: a hand-edited saved game may hold anything.
Effect LetterTaken() {
  NameList names{FlagName(kLettersCount), LevelName(kAltar), LevelName(kAltarPuzzle),
                 SoundName("sounds/ep_5/aids_altar/tumba_move"), ZoneName("to_aids_altar_broken", kAltar)};
  for (int letter = 1; letter <= kLetterCount; ++letter) {
    // Numbers below ten take a leading zero: letter 7 gives "letter_07" and letter 11 gives
    // "letter_11". LetterZones builds its zone names the same way.
    const std::string name = (letter < 10 ? "letter_0" : "letter_") + std::to_string(letter);
    names.push_back(ZoneName("to_take_" + name, kAltar));
    names.push_back(HintName("to_take_" + name + "_ep5"));
    names.push_back(ObjectName(name, kAltar));
    names.push_back(ObjectName(name + "_right", kAltar));
  }
  for (const char* tomb :
       {"tumba_left", "tumba_right", "tumba_back", "tumba_left_plase", "tumba_right_plase"})
    names.push_back(ObjectName(tomb, kAltar));
  return Computed("LetterTaken", names, [](Context& c) {
    const std::string zone = c.zone ? c.zone->GetName() : std::string();
    // The letter's object name is whatever follows the first kLetterZonePrefix characters. A zone
    // name no longer than that is used whole, and a missing zone gives an empty name.
    const std::string letter = zone.size() > kLetterZonePrefix ? zone.substr(kLetterZonePrefix) : zone;
    RunEffects({Disable(kAltar, zone), EraseHint(zone + "_ep5"), Hide(kAltar, letter, Fade()),
                Show(kAltar, letter + "_right", Fade(), After(1))},
               c);
    QuestObject* flying = c.board ? c.board->FindObject(letter) : nullptr;
    QuestObject* place = c.board ? c.board->FindObject(letter + "_right") : nullptr;
    // The letter flies to its place only when both objects exist; the hide and show above run
    // either way.
    if (flying && place) {
      const Voro::Vector2 to = place->GetPosition();
      c.board->FlyObjectImage(flying, to.x, to.y, 1.0f, -1, -1);
    }
    // The count is raised in long long, so even a stored INT_MAX gains one without overflow.
    // Trace: a stored "4" becomes 5 and is saved as "5"; an unreadable flag counts as 0 and
    // becomes 1.
    const long long count = c.profile.GetNumberFlag(kLettersTaken).value_or(0) + 1LL;
    c.profile.SetFlag(kLettersCount, std::to_string(count));
    // Below kLetterCount the click ends here. At or above it, the tomb moves, the broken altar
    // zone shuts and the puzzle loads 3.5 seconds later.
    if (count < kLetterCount) return;
    RunEffects({Show(kAltar, "tumba_left", NoFade()), Show(kAltar, "tumba_right", NoFade()),
                Show(kAltar, "tumba_back", NoFade()), Hide(kAltar, "tumba_left_plase", NoFade()),
                Hide(kAltar, "tumba_right_plase", NoFade()), Sound("sounds/ep_5/aids_altar/tumba_move"),
                Disable(kAltar, "to_aids_altar_broken"), GoToLevel(kAltarPuzzle, 3.5f)},
               c);
  });
}

std::vector<std::string> LetterZones() {
  std::vector<std::string> zones;
  for (int letter = 1; letter <= kLetterCount; ++letter)
    zones.push_back((letter < 10 ? "to_take_letter_0" : "to_take_letter_") + std::to_string(letter));
  return zones;
}

}  // namespace

Table ClickZoneRows() {
  return {
      Row::On({"to_cerberus"})
          // 2043 "Cerberus will not let anyone pass. Perhaps the chimera can help."
          // 2048 "Cerberus will not let anyone pass."
          .Do({CerberusAngry(), When(FlagIs(kHimeraShown, "yes"), {Help(2043)}, {Help(2048)}),
               AddTaskOnce(kTaskGetPastCerberus)}),
      Row::On({"to_sail"})
          .Do({Show(kBoat, "sail_on_boat", Fade()), Enable(kBoat, "to_use_scissors"),
               Enable(kBoat, "to_use_scissors_on_rope"), Disable(kBoat, "to_sail"),
               Hide(kBoat, "sail", NoFade()), EraseHint("click_on_sail_ep5")}),
      // Charon takes the coin and the shroud.
      Row::On({"to_stiks_cutscene"})
          .Do({RemoveItem("coin"), RemoveItem("shroud"), RemoveTask(kTaskGetPastCerberus), TaskListDelay(5)}),
      Row::On({"to_aids_altar_dummy"})
          .Do({When(FlagIsNot(kGhostsZoneEnabled, "yes"),
                    {EraseHint("click_to_aids_portal_dummy_ep5"), SetFlag(kGhostsZoneEnabled, "yes"),
                     Enable(kPathToAltar, "to_use_circe_potion")}),
               AddTaskOnce(kTaskFindWayToAltar), WebShows()}),
      Row::On(LetterZones()).Do({LetterTaken()}),
  };
}

}  // namespace Quest::ep5
