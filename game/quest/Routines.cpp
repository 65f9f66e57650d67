/*
 * Builds effects as closures over a Context, each paired with a label and the names of the
 * objects, animations and images it touches. Composite routines gather sub-effects and run them in
 * order with RunEffects. Talk routines read the named object's current animation and skip when it
 * already plays the talk; otherwise they play or queue the talk and queue the previous animation
 * back. Most routines resolve objects on the board on screen, but PenelopeTalk and
 * CompletedObjectFound use the step's own board. The yard tools count up a shared flag that starts
 * the horse building at five.
 */
#include "game/quest/Routines.h"

#include <utility>
#include <vector>

#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest {

// Held as text by the flag effects; FlagIs compares it with "4" and "5" below.
const char* const kToolsOnRightPlace = "tools_ep1_on_right_place";

namespace {

using Plays = std::vector<std::pair<std::string, std::string>>;  // object, animation

// Runs the effects on the board on screen.
Effect OnScreenBoard(const std::string& label, Effects effects) {
  // The wrapping effect reports the same names its inner effects report.
  NameList names = NamesOf(effects);
  return Effect(
      [effects](Context& c) {
        // A copy of the context with only its board swapped, so the caller's context keeps the
        // board it was given.
        Context onScreen = c;
        onScreen.board = c.Screen();
        RunEffects(effects, onScreen);
      },
      std::move(names), label);
}

std::string AnimationPath(QuestObject* object) {
  // Empty when the object is null or plays no animation, so a missing object compares as playing
  // nothing.
  QuestAnimation* animation = object ? object->GetAnimation() : nullptr;
  return animation ? animation->GetPath() : std::string();
}

NameList PlayNames(const Plays& plays) {
  // Two names per pair, object then animation, e.g. two pairs give four names.
  NameList names;
  for (const auto& [object, path] : plays) {
    names.push_back(ObjectName(object));
    names.push_back(AnimationName(path));
  }
  return names;
}

// Each object plays its talk once and returns, unless the first already plays its talk.
Effect TalkUnlessTalking(const std::string& label, const Plays& plays) {
  return Effect(
      [plays](Context& c) {
        QuestBoard* board = c.Screen();
        if (!board) return;
        // Only the first pair is checked: if its object already plays its talk path, none of the
        // objects restart.
        if (PathsEqual(AnimationPath(board->FindObject(plays.front().first)), plays.front().second))
          return;
        // Objects missing from the board are skipped; returnToCurrent is passed as true for each.
        for (const auto& [name, path] : plays)
          if (QuestObject* object = board->FindObject(name)) object->PlayAnimation(path, false, true, true);
      },
      PlayNames(plays), label);
}

Effects EachObject(const std::vector<std::string>& names, const ObjectOps& ops) {
  Effects effects;
  for (const std::string& name : names) effects.push_back(Object(name, ops));
  return effects;
}

// Flattens the parts in their given order, so the sequence is kept when the result runs.
Effects Concat(std::vector<Effects> parts) {
  Effects all;
  for (Effects& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const char* const kCircTalk = "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm";
const char* const kPenelopeTalk = "data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm";
const char* const kHidingPlaceDoorLeft = "data/animations/ep_6/hidding_place/door_left.anm";
const char* const kHidingPlaceDoorRight = "data/animations/ep_6/hidding_place/door_right.anm";
// Each door and its end object play the same side's door animation.
const Plays kHidingPlaceDoors = {{"door_left", kHidingPlaceDoorLeft},
                                 {"door_left_end", kHidingPlaceDoorLeft},
                                 {"door_right", kHidingPlaceDoorRight},
                                 {"door_right_end", kHidingPlaceDoorRight}};

}  // namespace

Effect HopliteTalk() {
  return TalkUnlessTalking(
      "HopliteTalk", {{"hoplite", "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm"},
                      {"hoplite_head", "data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm"}});
}

Effect AgamemnonTalk() {
  const std::string folder = "data/animations/ep_1/agamemnon_ship_inside/";
  return TalkUnlessTalking("AgamemnonTalk",
                           {{"agamemnon", folder + "agamemnon_talk.anm"},
                            {"agamemnon_hand_right", folder + "agamemnon_hand_right_talk.anm"},
                            {"agamemnon_hand_left", folder + "agamemnon_hand_left_talk.anm"},
                            {"agamemnon_ring", folder + "agamemnon_ring_talk.anm"}});
}

Effect GodSpeak(int passes) {
  const std::string path = "data/animations/ep_6/waterfall/god_speak.anm";
  return Effect(
      [=](Context& c) {
        QuestBoard* board = c.Screen();
        QuestObject* god = board ? board->FindObject("god") : nullptr;
        // A god without any animation does not speak.
        QuestAnimation* current = god ? god->GetAnimation() : nullptr;
        // Also returns while the god plays god_speak, compared by name without folder or
        // extension, so the speech does not restart.
        if (!current || current->GetName() == "god_speak") return;
        god->PlayAnimation(path, false, true, true);
        // The loop count goes on the animation PlayAnimation just installed, e.g. passes 3 gives
        // three passes.
        if (QuestAnimation* speech = god->GetAnimation()) speech->SetLoopCount(passes);
      },
      {ObjectName("god"), AnimationName(path)}, "GodSpeak");
}

Effect CarpenterFaceTurn() {
  // Starts only while the profile head is fully opaque (alpha 255). The profile fades out and
  // returns after 7.3 s; the two unfaced heads fade in, the silent one 3.2 s later, and fade out
  // after 3.5 s and 4.5 s.
  return OnScreenBoard(
      "CarpenterFaceTurn",
      {When(ObjectIs("carpenter_head_profile", "opaque",
                     [](QuestObject& head) { return head.GetAlpha() == 255; }),
            {Object("carpenter_head_profile",
                    {Obj::SetFadeInSpeed(6.5f), Obj::SetFadeInAfterFadeOut(true, 7.3f),
                     Obj::FadeOut(6.5f, 0.2f, true)}),
             Object("carpenter_head_unface",
                    {Obj::Show(), Obj::SetFadeOutSpeed(6.5f), Obj::SetFadeOutAfterFadeIn(true, 3.5f),
                     Obj::FadeIn(6.5f, 0, true)}),
             Object("carpenter_head_unface_silent",
                    {Obj::Show(), Obj::SetFadeOutSpeed(6.5f), Obj::SetFadeOutAfterFadeIn(true, 4.5f),
                     Obj::FadeIn(6.5f, 3.2f, true)})})});
}

Effect CircFaceTalk() {
  return Effect(
      [](Context& c) {
        QuestBoard* board = c.Screen();
        QuestObject* face = board ? board->FindObject("circ_face_talk") : nullptr;
        if (!face) return;
        QuestAnimation* current = face->GetAnimation();
        const std::string previous = current ? current->GetPath() : std::string();
        // An exact path match means the talk already plays, so nothing is queued twice.
        if (previous == kCircTalk) return;
        // The current animation stops looping and is removed once finished, so the queued talk
        // follows it.
        if (current) {
          current->SetRemoveWhenFinished(true);
          current->SetLooped(false);
        }
        face->QueueAnimation(kCircTalk, false);
        // The earlier animation is queued back, looped, after the talk; a face that played none
        // gets only the talk.
        if (!previous.empty()) face->QueueAnimation(previous, true);
      },
      {ObjectName("circ_face_talk"), AnimationName(kCircTalk)}, "CircFaceTalk");
}

Effect DogGrowl() {
  // Starts only when the head is hidden, or at alpha 0 and not fading in, so repeated calls during
  // one growl do nothing. The head fades in at once and fades out after 1.5 s.
  return OnScreenBoard(
      "DogGrowl",
      {When(ObjectIs("dog_head", "hidden or transparent",
                     [](QuestObject& head) {
                       return !head.IsVisible() || (head.GetAlpha() == 0 && !head.IsFadingIn());
                     }),
            {Object("dog_head", {Obj::Show(), Obj::SetAlpha(0), Obj::FadeIn(9.5f, 0, true),
                                 Obj::FadeOut(9.5f, 1.5f, false)}),
             Sound("sounds/ep_7/kelvoras_house/dog_growl")})});
}

Effect ShowHidingPlaceDoorsOpened() {
  Effects effects;
  // Each door jumps to its animation's last frame, drawing the doors already open without playing
  // them.
  for (const auto& [door, path] : kHidingPlaceDoors)
    effects.push_back(Object(door, {Obj::SetAnimation(path, false, true), Obj::GoToLastFrame()}));
  return OnScreenBoard("ShowHidingPlaceDoorsOpened", effects);
}

Effect OpenHidingPlaceDoors() {
  const std::string level = "data/levels/ep_6/hidding_place/hidding_place.xml";
  // The door sound comes 3 s in, matching the doors' 3 s update delay below, while input stays
  // blocked for 6 s.
  Effects effects = {SoundAfter("sounds/ep_3/altar/open_doors", 3), BlockInput(6),
                     Show(level, "cockleshell_ep6", NoFade()),
                     SetFlag("need_open_doors_hidden_place_ep6", "yes")};
  // Six symbols give eighteen effects: two hides and a fade each.
  for (const char* symbol : {"symbol_feather", "symbol_fire", "symbol_fish", "symbol_flower",
                             "symbol_shell", "symbol_water"}) {
    // The symbols stay for 2 s, then fade; their grey twins go at once.
    effects.push_back(Hide(level, symbol, NoFade(), RecordedOnly()));
    effects.push_back(Hide(level, std::string(symbol) + "_grey", NoFade()));
    effects.push_back(Object(symbol, {Obj::FadeOut(3, 2, false)}));
  }
  for (const auto& [door, path] : kHidingPlaceDoors)
    effects.push_back(Object(door, {Obj::SetAnimation(path, false, true), Obj::SetUpdateDelay(3)}));
  return OnScreenBoard("OpenHidingPlaceDoors", effects);
}

Effect StartHorseBuilding() {
  return OnScreenBoard(
      "StartHorseBuilding",
      Concat({{BlockInput(6), GoToLevel("data/levels/ep_1/build_horse/build_horse.xml", 6)},
              EachObject({"tool_saw", "tool_hammer", "tool_axe", "tool_plane"},
                         {Obj::Show(), Obj::FadeIn(3, 0, true)}),
              EachObject({"saw", "hammer", "ax", "plane", "carpenter", "carpenters_hand",
                          "carpenter_head_profile", "carpenter_head_unface",
                          "carpenter_head_unface_silent"},
                         {Obj::FadeOut(3, 0, true)}),
              {Sound("sounds/ep_1/building_yard/build_horse_parts")}}));
}

Effect PlaceToolOnYard(const std::string& tool) {
  const std::string yard = LevelPath(1, "building_yard");
  const std::string place = tool + "_place";
  const std::string image = "images/ep_1/building_yard/" + tool;
  // Each placed tool adds one to the count the nails also add to.
  Effects effects = {RemoveItem(tool), Disable(yard, "use_" + tool + "_place"),
                     Hide(yard, place, NoFade()), IncrementFlag(kToolsOnRightPlace)};
  // The ax is the only tool with a hint to erase here.
  if (tool == "ax") effects.push_back(EraseHint("use_ax_place_ep1"));
  // The tool lies where its place was drawn; a yard without the place object gets no tool
  // picture, but the count and the horse go on.
  effects.push_back(Computed(
      "LayToolOnItsPlace", {ObjectName(place, yard), ImageName(image)}, [=](Context& c) {
        QuestBoard* board = c.Screen();
        QuestObject* placeObject = board ? board->FindObject(place) : nullptr;
        if (!placeObject) return;
        // The picture joins the profile's yard level at the place's top-left corner and render
        // layer.
        const Voro::Vector2 corner = placeObject->GetTopLeft();
        c.profile.AddLevelObject(yard, image, corner.x, corner.y, placeObject->GetRenderQueue(),
                                 false, 0);
      }));
  // At a count of 5 the horse is built and the carpenter task removed if held. At 4, with the
  // carpenter holding nails, the task is removed without building.
  effects.push_back(When(FlagIs(kToolsOnRightPlace, "5"),
                         {StartHorseBuilding(), When(HasTask(Ep1::kTaskBringCarpenterHisTools),
                                                     {RemoveTask(Ep1::kTaskBringCarpenterHisTools)})},
                         {When(All({FlagIs(kToolsOnRightPlace, "4"), FlagIs(Ep1::kCarpenterHasNails, "yes")}),
                               {RemoveTask(Ep1::kTaskBringCarpenterHisTools)})}));
  NameList names = NamesOf(effects);
  // Runs in the step's own context rather than through OnScreenBoard; only the lay-tool step reads
  // the board on screen.
  return Effect([effects](Context& c) { RunEffects(effects, c); }, std::move(names),
                "PlaceToolOnYard(" + tool + ")");
}

Effect PlaceAxOnYard() { return PlaceToolOnYard("ax"); }
Effect PlaceSawOnYard() { return PlaceToolOnYard("saw"); }
Effect PlacePlaneOnYard() { return PlaceToolOnYard("plane"); }
Effect PlaceHammerOnYard() { return PlaceToolOnYard("hammer"); }

Effect TurnPenelopeToPlayer() {
  // Profile pieces fade out while the front pieces, with drawing re-enabled, fade in at the same
  // speed 4.5 and 1.5 s delay, so the two views crossfade.
  return Effect(
      [effects = Concat({EachObject({"penelope_profile", "penelopes_left_hand_profile"},
                                    {Obj::Show(), Obj::FadeOut(4.5f, 1.5f, true)}),
                         EachObject({"penelope", "penelopes_left_hand", "penelopes_mouth"},
                                    {Obj::Show(), Obj::SetDrawSuppressed(false),
                                     Obj::FadeIn(4.5f, 1.5f, true)})})](Context& c) {
        RunEffects(effects, c);
      },
      {ObjectName("penelope_profile"), ObjectName("penelopes_left_hand_profile"),
       ObjectName("penelope"), ObjectName("penelopes_left_hand"), ObjectName("penelopes_mouth")},
      "TurnPenelopeToPlayer");
}

Effect PenelopeTalk(bool crying) {
  const Effects cry = Concat(
      {EachObject({"penelope", "penelopes_left_hand", "penelopes_mouth", "medalion"},
                  {Obj::FadeOut(4.5f, 3, true), Obj::SetFadeInAfterFadeOut(true, 3),
                   Obj::SetFadeOutAfterFadeIn(true, 3)}),
       {Object("penelope_crying", {Obj::Show(), Obj::SetAlpha(0), Obj::FadeIn(4.5f, 2.6f, true),
                                   Obj::SetFadeOutAfterFadeIn(true, 3)})}});
  NameList names = NamesOf(cry);
  names.push_back(ObjectName("penelopes_mouth"));
  names.push_back(AnimationName(kPenelopeTalk));
  return Effect(
      [=](Context& c) {
        // Uses the step's board, unlike the other talk routines, which use the board on screen.
        QuestObject* mouth = c.board ? c.board->FindObject("penelopes_mouth") : nullptr;
        if (mouth) {
          QuestAnimation* current = mouth->GetAnimation();
          const std::string previous = current ? current->GetPath() : std::string();
          // The talk starts at the frame the previous animation was on, or at 0 when there was
          // none.
          const float frame = current ? current->GetCurrentFrame() : 0;
          if (!PathsEqual(previous, kPenelopeTalk)) {
            mouth->PlayAnimation(kPenelopeTalk, false, true, false);
            if (QuestAnimation* talk = mouth->GetAnimation()) talk->SetFrame(frame);
            // Crying, the talk plays three times.
            for (int more = 0; crying && more < 2; ++more) mouth->QueueAnimation(kPenelopeTalk, false);
            // The mouth's earlier animation is queued back, looped, after the last talk pass.
            if (!previous.empty()) mouth->QueueAnimation(previous, true);
          }
        }
        // The crying crossfade runs even when the mouth is missing or already talking.
        if (crying) RunEffects(cry, c);
      },
      std::move(names), "PenelopeTalk");
}

Effects UseZoneCompletion(const std::string& first, const std::string& second,
                          const std::string& completed) {
  // Hides both use objects and shows the completed one on the step's board level, all without
  // fading.
  return {Hide(BoardLevel, first, NoFade()), Hide(BoardLevel, second, NoFade()),
          Show(BoardLevel, completed, NoFade())};
}

Effect CompletedObjectFound(const std::string& object) {
  const std::string completed = object + "_completed";
  return Computed("CompletedObjectFound", {ObjectName(completed), ObjectName(object)}, [=](Context& c) {
    // Does nothing without the completed object. Otherwise it is shown fully opaque, moved to the
    // original's position when the original exists, then reported found.
    QuestObject* shown = c.board ? c.board->FindObject(completed) : nullptr;
    if (!shown) return;
    shown->Show();
    shown->SetAlpha(255);
    if (QuestObject* original = c.board->FindObject(object)) {
      const Voro::Vector2 at = original->GetPosition();
      shown->SetPosition(at.x, at.y);
    }
    c.board->OnObjectFound(shown);
  });
}

}  // namespace Quest
