/*
 * Builds the effects, object operations and conditions that quest rows are made of. Each factory
 * captures its arguments in a closure that receives the shared Context when the row runs.
 * Alongside it, each records the names it touches (levels, objects, zones, items, flags, tasks,
 * texts, sounds, animations and images), so rows can be listed and checked without being run.
 * Effects act on the saved profile, on the Context's board, on the board on screen, or on the open
 * close-up; board effects do nothing when their board is absent. A missing required object or
 * close-up can set Context::stopped, which RunEffects checks before each effect to end the rest of
 * the row.
 */
#include "game/quest/Effects.h"

#include <algorithm>

#include "game/quest/HintErasing.h"
#include "game/shell/UserProfile.h"

namespace Quest {

// A marker meaning the level of the Context's board, resolved when the effect runs. LevelAnd
// leaves it out of name lists because it is not a real path.
const std::string BoardLevel = "<board level>";

const char* KindName(NameKind kind) {
  static const char* const names[] = {"level", "object",    "zone",  "item",
                                      "flag",  "task",      "hint",  "text",
                                      "sound", "animation", "image"};
  // Indexes the eleven strings by the enum's integer value, so they must stay in NameKind's
  // declaration order.
  return names[int(kind)];
}

std::string Context::Resolve(const std::string& level) const {
  // Any other level passes through unchanged. BoardLevel with no board in the Context resolves to
  // an empty path.
  if (level != BoardLevel) return level;
  return board ? board->GetLevelPath() : std::string();
}

void RunEffects(const Effects& effects, Context& context) {
  for (const Effect& effect : effects) {
    // Checked before each effect, so an effect that sets stopped ends the rest of this list and,
    // through Row::Run, the rest of the row.
    if (context.stopped) return;
    effect(context);
  }
}

// Concatenates names in effect order and keeps duplicates.
NameList NamesOf(const Effects& effects) {
  NameList names;
  for (const Effect& effect : effects)
    names.insert(names.end(), effect.Names().begin(), effect.Names().end());
  return names;
}

// --- Names ---------------------------------------------------------------------------------

NameUse ObjectName(const std::string& name, const std::string& level) {
  // Object and zone names carry their level, so a listing can tie them to a scene. Item, flag,
  // task, hint, text, sound, animation, image and level names have an empty level.
  return {NameKind::Object, name, level};
}
NameUse ZoneName(const std::string& name, const std::string& level) {
  return {NameKind::Zone, name, level};
}
NameUse ItemName(const std::string& name) { return {NameKind::Item, name, ""}; }
NameUse FlagName(const std::string& name) { return {NameKind::Flag, name, ""}; }
// Task and text ids are stored as their decimal text, so task 12 is named "12".
NameUse TaskName(int task) { return {NameKind::Task, std::to_string(task), ""}; }
NameUse HintName(const std::string& name) { return {NameKind::Hint, name, ""}; }
NameUse TextName(int text) { return {NameKind::Text, std::to_string(text), ""}; }
NameUse SoundName(const std::string& path) { return {NameKind::Sound, path, ""}; }
NameUse AnimationName(const std::string& path) { return {NameKind::Animation, path, ""}; }
NameUse ImageName(const std::string& path) { return {NameKind::Image, path, ""}; }
NameUse LevelName(const std::string& path) { return {NameKind::Level, path, ""}; }

namespace {

NameList LevelAnd(const std::string& level, NameUse use) {
  NameList names{use};
  // The level name goes first: a real path L with a zone gives [level L, zone]. With BoardLevel
  // only the zone entry remains.
  if (level != BoardLevel) names.insert(names.begin(), LevelName(level));
  return names;
}

// An effect on the board the step runs on, or on the board on screen.
Effect OnBoard(std::function<void(QuestBoard&)> body, NameList names) {
  return Effect(
      [body](Context& c) {
        // Uses the Context's board, which can be null, for example after OnItemAdded drops a board
        // that has left the screen. OnScreen below asks the Context's Screen() instead.
        if (c.board) body(*c.board);
      },
      std::move(names));
}
Effect OnScreen(std::function<void(QuestBoard&)> body, NameList names) {
  return Effect(
      [body](Context& c) {
        if (QuestBoard* screen = c.Screen()) body(*screen);
      },
      std::move(names));
}

void RunOps(const ObjectOps& ops, QuestObject& object, Context& context) {
  // Ops run in order on the one object. Unlike effects, they do not check stopped between them.
  for (const ObjectOp& op : ops) op(object, context);
}

NameList OpNames(const std::string& object, const ObjectOps& ops) {
  NameList names;
  // An empty name, as ZoneObject passes, adds no object entry, only the ops' own names.
  if (!object.empty()) names.push_back(ObjectName(object));
  for (const ObjectOp& op : ops) names.insert(names.end(), op.Names().begin(), op.Names().end());
  return names;
}

enum class Missing { SkipGroup, EndRow };

// The object is looked up by name each time the effect runs, so objects added or removed after the
// row was built are seen then.
Effect ObjectGroup(const std::string& name, ObjectOps ops, bool onScreen, Missing missing) {
  NameList names = OpNames(name, ops);
  return Effect(
      [=](Context& c) {
        QuestBoard* board = onScreen ? c.Screen() : c.board;
        QuestObject* object = board ? board->FindObject(name) : nullptr;
        // A missing object skips only this group under SkipGroup. Under EndRow it sets stopped, so
        // the rest of the row does not run.
        if (object)
          RunOps(ops, *object, c);
        else if (missing == Missing::EndRow)
          c.stopped = true;
      },
      std::move(names));
}

// A close-up effect: without the close-up, the row's rule decides.
Effect OnCloseUp(std::function<void(QuestCloseUp&, Context&)> body, NameList names) {
  return Effect(
      [body](Context& c) {
        // With no close-up open, the effect does nothing under SkipCloseUpEffects, the Row
        // default. Under SkipRestOfRow, which EndsWithoutCloseUp selects, it ends the row.
        if (QuestCloseUp* closeUp = c.world.CloseUp())
          body(*closeUp, c);
        else if (c.closeUpRule == CloseUpRule::SkipRestOfRow)
          c.stopped = true;
      },
      std::move(names));
}

ObjectOp Op(std::function<void(QuestObject&)> body, NameList names = {}) {
  // Adapts a body that needs only the object to the ObjectOp signature; the Context is ignored.
  return ObjectOp([body](QuestObject& o, Context&) { body(o); }, std::move(names));
}

Condition ProfileTest(std::function<bool(UserProfile&)> test, std::string text, NameList names) {
  return Condition([test](Context& c) { return test(c.profile); }, std::move(text),
                   std::move(names));
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  // Puts commas only between parts: {"a","b","c"} gives "a,b,c", one part comes back unchanged,
  // and none gives empty text.
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

}  // namespace

// --- The saved game ------------------------------------------------------------------------

Effect HideLevelObject(const std::string& level, const std::string& object, HideOptions o) {
  // Names carry the Hides role. With withShadow, the object named with a "_shadow" suffix
  // (gate_shadow for gate) is listed too.
  NameList names = LevelAnd(level, {NameKind::Object, object, level, NameRole::Hides});
  if (o.withShadow) names.push_back({NameKind::Object, object + "_shadow", level, NameRole::Hides});
  return Effect(
      [=](Context& c) {
        // Resolved at run time, so BoardLevel means the board of the Context this row runs with.
        c.profile.HideLevelObject(c.Resolve(level), object, o.fade, o.withShadow, o.delay,
                                  o.applyNow, o.fadeOutSpeed);
      },
      std::move(names));
}

Effect ShowLevelObject(const std::string& level, const std::string& object, ShowOptions o) {
  return Effect(
      [=](Context& c) {
        c.profile.ShowLevelObject(c.Resolve(level), object, o.fade, o.applyNow, o.delay,
                                  o.fadeSpeed);
      },
      LevelAnd(level, {NameKind::Object, object, level, NameRole::Shows}));
}

Effect MoveLevelObject(const std::string& level, const std::string& object, float x, float y,
                       Speed speed, MoveOptions o) {
  return Effect(
      [=](Context& c) {
        // Only the speed's value is passed; options come from MoveOptions.
        c.profile.MoveLevelObject(c.Resolve(level), object, x, y, o.applyNow, o.smooth,
                                  speed.value, o.delay);
      },
      LevelAnd(level, ObjectName(object, level)));
}

Effect Enable(const std::string& level, const std::string& zone, After after) {
  // The After wrapper supplies the enable delay in seconds.
  return Effect([=](Context& c) { c.profile.EnableZone(c.Resolve(level), zone, after.seconds, true); },
                LevelAnd(level, ZoneName(zone, level)));
}

Effect Disable(const std::string& level, const std::string& zone) {
  return Effect([=](Context& c) { c.profile.DisableZone(c.Resolve(level), zone, true); },
                LevelAnd(level, ZoneName(zone, level)));
}

Effect Ground(const std::string& level, const std::string& item) {
  return Effect([=](Context& c) { c.profile.AddOnGroundItem(c.Resolve(level), item); },
                LevelAnd(level, ItemName(item)));
}

Effect AddObject(const std::string& level, const std::string& image, float x, float y, int layer,
                 bool fadeIn, float delay) {
  return Effect(
      [=](Context& c) {
        c.profile.AddLevelObject(c.Resolve(level), image, x, y, layer, fadeIn, delay);
      },
      LevelAnd(level, ImageName(image)));
}

Effect SetFlag(const std::string& flag, const std::string& value) {
  return Effect([=](Context& c) { c.profile.SetFlag(flag, value); }, {FlagName(flag)});
}
// Clearing stores an empty value through SetFlag and records the same flag name.
Effect ClearFlag(const std::string& flag) { return SetFlag(flag, ""); }
Effect IncrementFlag(const std::string& flag) {
  return Effect([=](Context& c) { c.profile.IncrementFlag(flag); }, {FlagName(flag)});
}

// -1 means there is no task to place it before, and AddTaskBefore then records only this task's
// name.
Effect AddTask(int task) { return AddTaskBefore(task, -1); }
Effect AddTaskBefore(int task, int before) {
  NameList names{TaskName(task)};
  if (before != -1) names.push_back(TaskName(before));
  return Effect([=](Context& c) { c.profile.AddTask(task, before); }, std::move(names));
}
// The add runs only while WasTaskAdded(task) is false when the effect runs; the When records the
// task's name from both sides.
Effect AddTaskOnce(int task) { return When(Not(WasTaskAdded(task)), {AddTask(task)}); }
Effect RemoveTask(int task) {
  return Effect([=](Context& c) { c.profile.RemoveTask(task); }, {TaskName(task)});
}

Effect EraseHint(const std::string& hint) {
  // Qualified so it calls the three-argument Quest::EraseHint from HintErasing.h, not this
  // one-argument factory.
  return Effect([=](Context& c) { Quest::EraseHint(c.world, hint, true); }, {HintName(hint)});
}
Effect EraseHintOnce(const std::string& hint) {
  // Runs only while the profile says the hint is not erased.
  return When(Not(HintErased(hint)), {EraseHint(hint)});
}

Effect RemoveItem(const std::string& item) {
  return Effect([=](Context& c) { c.profile.RemoveInventoryItem(item); }, {ItemName(item)});
}
Effect RemoveItemInHand() {
  // Removes whatever item the Context holds when the effect runs. No name is recorded, since the
  // item is unknown until then.
  return Effect([](Context& c) { c.profile.RemoveInventoryItem(c.item); });
}
Effect PickUp(const std::string& item) {
  return Effect([=](Context& c) { c.profile.PickUpItem(item, nullptr); }, {ItemName(item)});
}
Effect PickUpOnBoard(const std::string& item) {
  // Unlike PickUp, which passes no board, this passes the Context board's ProfileBoard, or null
  // when there is no board.
  return Effect(
      [=](Context& c) { c.profile.PickUpItem(item, c.board ? c.board->ProfileBoard() : nullptr); },
      {ItemName(item)});
}

// --- The board -----------------------------------------------------------------------------

Effect Help(int textId, After after) {
  // Help needs the Context's board; HelpOnScreen below targets whichever board is on screen.
  return OnBoard([=](QuestBoard& b) { b.ShowHelpLineById(textId, after.seconds); },
                 {TextName(textId)});
}
Effect HelpOnScreen(int textId, After after) {
  return OnScreen([=](QuestBoard& b) { b.ShowHelpLineById(textId, after.seconds); },
                  {TextName(textId)});
}
Effect Sound(const std::string& path) {
  // Goes through the world, so it plays even without a board; the other arguments are fixed at
  // false, 100 and false.
  return Effect([=](Context& c) { c.world.PlayGameSound(path, false, 100, false); },
                {SoundName(path)});
}
Effect SoundAfter(const std::string& path, float delay) {
  // Delayed playback goes through the board, so unlike Sound it does nothing without one.
  return OnBoard([=](QuestBoard& b) { b.PlaySoundDelayed(path, delay); }, {SoundName(path)});
}
Effect Loop(const std::string& path, After after) {
  return OnBoard([=](QuestBoard& b) { b.StartLoopSound(path, after.seconds); }, {SoundName(path)});
}
Effect StopLoop(const std::string& path) {
  return OnBoard([=](QuestBoard& b) { b.StopLevelSound(path); }, {SoundName(path)});
}
Effect BlockInput(float seconds) {
  return OnBoard([=](QuestBoard& b) { b.BlockInput(seconds); }, {});
}
Effect BlockInputOnScreen(float seconds) {
  return OnScreen([=](QuestBoard& b) { b.BlockInput(seconds); }, {});
}
Effect GoToLevel(const std::string& level, float delay) {
  return OnBoard([=](QuestBoard& b) { b.GoToLevel(level, delay); }, {LevelName(level)});
}
Effect GoToLevelOnScreen(const std::string& level, float delay) {
  return OnScreen([=](QuestBoard& b) { b.GoToLevel(level, delay); }, {LevelName(level)});
}
Effect NextOnGivenBoard() {
  // Advances the Context's board. NextOnScreen below advances the board on screen instead.
  return OnBoard([](QuestBoard& b) { b.GoToNextLevel(); }, {});
}
Effect NextOnScreen() {
  return Effect([](Context& c) {
    // Set only by OnItemAdded when its board has left the screen. In that case the new screen
    // board is not advanced.
    if (c.givenBoardLeft) return;
    if (QuestBoard* screen = c.Screen()) screen->GoToNextLevel();
  });
}
Effect StartCamera(const std::string& animation) {
  return OnScreen([=](QuestBoard& b) { b.StartCameraAnimation(animation); },
                  {AnimationName(animation)});
}
Effect TaskListDelay(float seconds) {
  return OnBoard([=](QuestBoard& b) { b.SetTaskListDelay(seconds); }, {});
}
Effect ZoneEnableDelay(const std::string& zone, float seconds) {
  return OnBoard(
      [=](QuestBoard& b) {
        // An unknown zone name is ignored.
        if (QuestZone* found = b.FindZone(zone)) found->SetEnableDelay(seconds);
      },
      {ZoneName(zone)});
}
Effect ShowBoardObject(const std::string& name, bool playOnce, bool opaque) {
  return OnBoard([=](QuestBoard& b) { b.ShowObject(name, playOnce, opaque); }, {ObjectName(name)});
}
Effect ShowBoardObjects(const std::string& name, bool playOnce, bool opaque, float delay) {
  return OnBoard([=](QuestBoard& b) { b.ShowObjects(name, playOnce, opaque, delay); },
                 {ObjectName(name)});
}
Effect HideBoardObjects(const std::string& name, bool fade, float delay) {
  return OnBoard([=](QuestBoard& b) { b.HideObjects(name, fade, delay); }, {ObjectName(name)});
}
Effect PlayObjectOnce(const std::string& name, bool frameLooped) {
  return OnBoard([=](QuestBoard& b) { b.PlayObjectOnce(name, frameLooped); }, {ObjectName(name)});
}
Effect OpenCloseUp(const std::string& level, bool flag) {
  return OnBoard([=](QuestBoard& b) { b.OpenIncreaseDialog(level, flag); }, {LevelName(level)});
}
Effect ShowFoundItemDialog(const std::string& item, int textId, bool flag) {
  return OnScreen([=](QuestBoard& b) { b.ShowFoundItemDialog(item, textId, flag); },
                  {ItemName(item), TextName(textId)});
}
Effect SelectItemInHand(const std::string& item) {
  return OnBoard([=](QuestBoard& b) { b.SelectItemInHand(item); }, {ItemName(item)});
}
Effect ReleaseItemInHand(bool flyBack) {
  return OnBoard([=](QuestBoard& b) { b.ReleaseItemInHand(flyBack); }, {});
}
Effect CloseCloseUps(float delay) {
  return Effect([=](Context& c) { c.world.CloseCloseUpDialogs(delay); });
}
Effect RedirectSwitch(const std::string& level) {
  return OnBoard([=](QuestBoard& b) { b.RedirectSwitch(level); }, {LevelName(level)});
}
Effect HelpWhenFadedIn(int textId) {
  return OnBoard([=](QuestBoard& b) { b.ShowHelpWhenFadedIn(textId); }, {TextName(textId)});
}
Effect EnableTaskQuill() {
  return OnBoard([](QuestBoard& b) { b.EnableTaskQuill(); }, {});
}
Effect ShowWhileOpen(const std::string& shown, float showSpeed, float hideSpeed) {
  // Shows the object on the board's level while the opened object is open and hides it otherwise,
  // with its own speed each way. Only OnObjectOpened sets Context::object, so elsewhere the hide
  // branch runs.
  return When(OpenedObjectIsOpen(), {Show(BoardLevel, shown, Fade(), Speed{showSpeed})},
              {Hide(BoardLevel, shown, Fade(), Speed{hideSpeed})});
}

// --- Scene objects -------------------------------------------------------------------------

Effect Object(const std::string& name, ObjectOps ops) {
  // Object and ObjectOnScreen skip a missing object; RequiredObject ends the row instead.
  return ObjectGroup(name, std::move(ops), false, Missing::SkipGroup);
}
Effect ObjectOnScreen(const std::string& name, ObjectOps ops) {
  return ObjectGroup(name, std::move(ops), true, Missing::SkipGroup);
}
Effect RequiredObject(const std::string& name, ObjectOps ops) {
  return ObjectGroup(name, std::move(ops), false, Missing::EndRow);
}
Effect EachObjectOnScreen(const std::string& name, ObjectOps ops) {
  NameList names = OpNames(name, ops);
  return Effect(
      [=](Context& c) {
        // Every object of that name on the screen board gets the ops; when none is found nothing
        // happens.
        if (QuestBoard* screen = c.Screen())
          for (QuestObject* object : screen->FindObjectsByName(name)) RunOps(ops, *object, c);
      },
      std::move(names));
}
Effect ZoneObject(ObjectOps ops) {
  NameList names = OpNames("", ops);
  return Effect(
      [=](Context& c) {
        // Acts on the object of the Context's zone. Only the zone entry points set a zone, so
        // elsewhere this does nothing.
        if (QuestObject* object = c.zone ? c.zone->GetObject() : nullptr) RunOps(ops, *object, c);
      },
      std::move(names));
}

namespace Obj {
ObjectOp Show() { return Op([](QuestObject& o) { o.Show(); }); }
ObjectOp SetDrawSuppressed(bool s) { return Op([=](QuestObject& o) { o.SetDrawSuppressed(s); }); }
ObjectOp HideAfter(float d) { return Op([=](QuestObject& o) { o.HideAfter(d); }); }
ObjectOp SetAlpha(float a) { return Op([=](QuestObject& o) { o.SetAlpha(a); }); }
ObjectOp FadeIn(float speed, float delay, bool cancel) {
  return Op([=](QuestObject& o) { o.FadeIn(speed, delay, cancel); });
}
ObjectOp FadeOut(float speed, float delay, bool cancel) {
  return Op([=](QuestObject& o) { o.FadeOut(speed, delay, cancel); });
}
ObjectOp SetFadeInSpeed(float s) { return Op([=](QuestObject& o) { o.SetFadeInSpeed(s); }); }
ObjectOp SetFadeOutSpeed(float s) { return Op([=](QuestObject& o) { o.SetFadeOutSpeed(s); }); }
ObjectOp SetFadeOutAfterFadeIn(bool on, float d) {
  return Op([=](QuestObject& o) { o.SetFadeOutAfterFadeIn(on, d); });
}
ObjectOp SetFadeInAfterFadeOut(bool on, float d) {
  return Op([=](QuestObject& o) { o.SetFadeInAfterFadeOut(on, d); });
}
ObjectOp SetAnimation(const std::string& path, bool looped, bool smooth) {
  return Op([=](QuestObject& o) { o.SetAnimation(path, looped, smooth); }, {AnimationName(path)});
}
ObjectOp PlayAnimation(const std::string& path, bool looped, bool smooth, bool back) {
  return Op([=](QuestObject& o) { o.PlayAnimation(path, looped, smooth, back); },
            {AnimationName(path)});
}
ObjectOp QueueAnimation(const std::string& path, bool looped) {
  return Op([=](QuestObject& o) { o.QueueAnimation(path, looped); }, {AnimationName(path)});
}
ObjectOp SetNextAnimation(const std::string& path, bool looped) {
  return Op([=](QuestObject& o) { o.SetNextAnimation(path, looped); }, {AnimationName(path)});
}
ObjectOp SetAnimationLooped(bool l) { return Op([=](QuestObject& o) { o.SetAnimationLooped(l); }); }
ObjectOp RemoveAnimation() { return Op([](QuestObject& o) { o.RemoveAnimation(); }); }
ObjectOp BakeAnimation() { return Op([](QuestObject& o) { o.BakeAnimation(); }); }
ObjectOp SetHideOnAnimationEnd() { return Op([](QuestObject& o) { o.SetHideOnAnimationEnd(); }); }
ObjectOp SetFrame(float f, bool l) { return Op([=](QuestObject& o) { o.SetFrame(f, l); }); }
ObjectOp SetFrameLooped(bool l) { return Op([=](QuestObject& o) { o.SetFrameLooped(l); }); }
ObjectOp SetFrameStartDelay(float s) { return Op([=](QuestObject& o) { o.SetFrameStartDelay(s); }); }
ObjectOp SetUpdateDelay(float s) { return Op([=](QuestObject& o) { o.SetUpdateDelay(s); }); }
ObjectOp SetShowDelay(float s) { return Op([=](QuestObject& o) { o.SetShowDelay(s); }); }
ObjectOp SetPosition(float x, float y) { return Op([=](QuestObject& o) { o.SetPosition(x, y); }); }
ObjectOp SetScale(float s) { return Op([=](QuestObject& o) { o.SetScale(s); }); }
ObjectOp ScaleTo(float sx, float sy, float speed, float delay) {
  return Op([=](QuestObject& o) { o.ScaleTo(sx, sy, speed, delay); });
}
ObjectOp SetRenderQueue(int l) { return Op([=](QuestObject& o) { o.SetRenderQueue(l); }); }
ObjectOp StartBlink(int n) { return Op([=](QuestObject& o) { o.StartBlink(n); }); }
// A picture named without a folder lies beside the object's own, on the board's level.
NameUse PictureOfObject(const std::string& image) {
  // A bare file name such as "door_open.png" is tied to the board's level. A name containing '/'
  // is treated as a full path with no level.
  return {NameKind::Image, image, image.find('/') == std::string::npos ? BoardLevel : std::string()};
}
ObjectOp ChangeImage(const std::string& image, float delay, bool crossFade) {
  return Op([=](QuestObject& o) { o.ChangeImage(image, delay, crossFade); }, {PictureOfObject(image)});
}
ObjectOp ChangeImageAtAnimationEnd(const std::string& image) {
  return Op([=](QuestObject& o) { o.ChangeImageAtAnimationEnd(image); }, {PictureOfObject(image)});
}
ObjectOp SetRespawnInterval(float s) { return Op([=](QuestObject& o) { o.SetRespawnInterval(s); }); }
ObjectOp GoToLastFrame() {
  return Op([](QuestObject& o) {
    // An object without an animation is left unchanged.
    if (QuestAnimation* animation = o.GetAnimation()) animation->GoToLastFrame();
  });
}
ObjectOp RemoveAnimationWhenFinished() {
  return Op([](QuestObject& o) {
    if (QuestAnimation* animation = o.GetAnimation()) animation->SetRemoveWhenFinished(true);
  });
}
ObjectOp PlayOpenAnimation(bool s) { return Op([=](QuestObject& o) { o.PlayOpenAnimation(s); }); }
ObjectOp HideAtAnimationEnd(const std::string& name) {
  return Op([=](QuestObject& o) { o.HideAtAnimationEnd(name); }, {ObjectName(name)});
}
ObjectOp FlyToInventory(float delay, bool hide, bool pickUp) {
  return ObjectOp([=](QuestObject& o, Context& c) {
    // Needs the Context's board; without one the op does nothing.
    if (c.board) c.board->FlyToInventory(&o, delay, hide, pickUp);
  });
}
}  // namespace Obj

// --- The close-up ----------------------------------------------------------------------

namespace CloseUp {
Effect Close(float delay) {
  // Every close-up effect goes through OnCloseUp, so the row's close-up rule decides what happens
  // when no close-up is open.
  return OnCloseUp([=](QuestCloseUp& d, Context&) { d.Close(delay); }, {});
}
Effect ShowObject(const std::string& name, bool fade) {
  return OnCloseUp([=](QuestCloseUp& d, Context&) { d.ShowObject(name, fade); },
                   {ObjectName(name)});
}
Effect PlayBlockingAnimation(const std::string& name) {
  return OnCloseUp([=](QuestCloseUp& d, Context&) { d.PlayBlockingAnimation(name); },
                   {ObjectName(name)});
}
Effect SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd) {
  return OnCloseUp(
      [=](QuestCloseUp& d, Context&) { d.SetObjectAnimation(name, path, looped, hideAtEnd); },
      {ObjectName(name), AnimationName(path)});
}
Effect EnableChipsGame() {
  return OnCloseUp([](QuestCloseUp& d, Context&) { d.EnableChipsGame(); }, {});
}
Effect ClearMoveInRect() {
  return OnCloseUp([](QuestCloseUp& d, Context&) { d.ClearMoveInRect(); }, {});
}
Effect Object(const std::string& name, ObjectOps ops) {
  NameList names = OpNames(name, ops);
  return OnCloseUp(
      [=](QuestCloseUp& d, Context& c) {
        // Looks the name up inside the close-up, not on the board; a missing object is skipped.
        if (QuestObject* object = d.FindObject(name)) RunOps(ops, *object, c);
      },
      std::move(names));
}
}  // namespace CloseUp

// --- Guards and computed steps -------------------------------------------------------------

Effect When(Condition condition, Effects then, Effects otherwise) {
  NameList names = condition.Names();
  // Names from both branches are recorded, although only one branch runs.
  for (const Effects* branch : {&then, &otherwise}) {
    NameList more = NamesOf(*branch);
    names.insert(names.end(), more.begin(), more.end());
  }
  return Effect(
      [=](Context& c) { RunEffects(condition(c) ? then : otherwise, c); }, std::move(names));
}

Effect Computed(const std::string& name, NameList touches, Effect::Body body) {
  // Takes a body written by the caller; touches has to list its names, since a closure cannot be
  // inspected.
  return Effect(std::move(body), std::move(touches), name);
}

Condition Not(Condition condition) {
  NameList names = condition.Names();
  // Prefixes the text: "a==1" becomes "not a==1". FindShadowedRows compares these texts.
  return Condition([condition](Context& c) { return !condition(c); }, "not " + condition.Text(),
                   std::move(names));
}

namespace {
// Conditions joined: "all" or "any" of them hold.
Condition Joined(const char* joiner, std::vector<Condition> conditions, bool all) {
  NameList names;
  std::vector<std::string> texts;
  for (const Condition& c : conditions) {
    names.insert(names.end(), c.Names().begin(), c.Names().end());
    texts.push_back(c.Text());
  }
  return Condition(
      [conditions, all](Context& c) {
        auto holds = [&](const Condition& one) { return one(c); };
        // std::all_of and std::any_of stop at the first deciding condition, so later ones are not
        // evaluated. An empty All holds and an empty Any fails.
        return all ? std::all_of(conditions.begin(), conditions.end(), holds)
                   : std::any_of(conditions.begin(), conditions.end(), holds);
      },
      std::string(joiner) + "(" + Join(texts) + ")", std::move(names));
}
}  // namespace

Condition All(std::vector<Condition> conditions) { return Joined("all", std::move(conditions), true); }
Condition Any(std::vector<Condition> conditions) { return Joined("any", std::move(conditions), false); }

Condition FlagIs(const std::string& flag, const std::string& value) {
  // The text "flag==value" is what FindShadowedRows compares, so the same flag and value in two
  // rows count as the same guard.
  return ProfileTest([=](UserProfile& p) { return p.GetFlag(flag) == value; },
                     flag + "==" + value, {FlagName(flag)});
}
Condition FlagIsNot(const std::string& flag, const std::string& value) {
  return Not(FlagIs(flag, value));
}
Condition HasTask(int task) {
  return ProfileTest([=](UserProfile& p) { return p.HasTask(task); },
                     "has task " + std::to_string(task), {TaskName(task)});
}
Condition WasTaskAdded(int task) {
  return ProfileTest([=](UserProfile& p) { return p.WasTaskAdded(task); },
                     "task added " + std::to_string(task), {TaskName(task)});
}
Condition HasItem(const std::string& item) {
  return ProfileTest([=](UserProfile& p) { return p.HasInventoryItem(item); }, "has " + item,
                     {ItemName(item)});
}
Condition ItemComplete(const std::string& item) {
  return ProfileTest([=](UserProfile& p) { return p.IsItemComplete(item); }, "complete " + item,
                     {ItemName(item)});
}
Condition WasFound(std::vector<std::string> items) {
  NameList names;
  for (const std::string& item : items) names.push_back(ItemName(item));
  return ProfileTest(
      [=](UserProfile& p) {
        // Holds only when every listed item was found; an empty list holds.
        return std::all_of(items.begin(), items.end(),
                           [&](const std::string& item) { return p.WasItemFound(item); });
      },
      "found(" + Join(items) + ")", std::move(names));
}
Condition HintErased(const std::string& hint) {
  return ProfileTest([=](UserProfile& p) { return p.IsHintErased(hint); }, "erased " + hint,
                     {HintName(hint)});
}
Condition ObjectDisabled(const std::string& level, const std::string& object) {
  return Condition(
      [=](Context& c) { return c.profile.IsObjectDisabled(c.Resolve(level), object); },
      "disabled " + level + "|" + object, LevelAnd(level, ObjectName(object, level)));
}
Condition ZoneEverDisabled(const std::string& level, const std::string& zone) {
  return Condition(
      [=](Context& c) { return c.profile.WasZoneEverDisabled(c.Resolve(level), zone); },
      "ever disabled " + level + "|" + zone, LevelAnd(level, ZoneName(zone, level)));
}
Condition HandEmpty() {
  // An empty item string means nothing is in hand.
  return Condition([](Context& c) { return c.item.empty(); }, "hand empty");
}
Condition ItemIs(const std::string& item) {
  return Condition([=](Context& c) { return c.item == item; }, "item " + item, {ItemName(item)});
}
Condition ObjectExists(const std::string& name) {
  // False without a board in the Context.
  return Condition([=](Context& c) { return c.board && c.board->FindObject(name); },
                   "exists " + name, {ObjectName(name)});
}
Condition ObjectIs(const std::string& name, const std::string& text,
                   std::function<bool(QuestObject&)> test) {
  return Condition(
      [=](Context& c) {
        QuestObject* object = c.board ? c.board->FindObject(name) : nullptr;
        // False when the board or the object is missing; the test runs only on a found object.
        return object && test(*object);
      },
      name + " " + text, {ObjectName(name)});
}
Condition FaderIdle() {
  return Condition([](Context& c) { return c.world.IsFaderIdle(); }, "fader idle");
}
Condition OpenedObjectIsOpen() {
  // False wherever Context::object is unset, which in the shown entry points is everywhere but
  // OnObjectOpened.
  return Condition([](Context& c) { return c.object && c.object->IsOpened(); }, "opened object open");
}

}  // namespace Quest
