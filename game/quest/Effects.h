// The vocabulary the story's tables are written in. A row's body is a list of effects run
// in order, each seeing what the earlier ones wrote; a guard (When) holds a condition
// tested when it is reached. Every effect and condition also names what it touches (zones,
// objects, items, flags, tasks, hints, texts, sounds, animations, levels), so that the
// linter can check a data folder against the tables without running them.
//
// Levels are written as full paths (LevelPath builds them from an episode's level keys);
// BoardLevel stands for the level of the board the step runs on.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/quest/QuestWorld.h"
#include "game/shell/names/LevelPath.h"

namespace Quest {

// --- Names ------------------------------------------------------------------------------

enum class NameKind { Level, Object, Zone, Item, Flag, Task, Hint, Text, Sound, Animation, Image };

// How a row uses an object: shows it again from the saved game, hides it there, or else.
enum class NameRole { Touches, Shows, Hides };

struct NameUse {
  NameKind kind;
  std::string name;
  // The level the name belongs to: a path, BoardLevel, or empty where no level applies.
  std::string level;
  NameRole role = NameRole::Touches;
};
using NameList = std::vector<NameUse>;

const char* KindName(NameKind kind);

using LevelPaths::LevelPath;
// The level of the board the step runs on.
extern const std::string BoardLevel;

// --- What a row runs with ------------------------------------------------------------------

// Without dialog 2 as a close-up: skip the close-up effects, or end the row there.
enum class CloseUpRule { SkipCloseUpEffects, SkipRestOfRow };

struct Context {
  Context(QuestWorld& world, UserProfile& profile, QuestBoard* board = nullptr,
          QuestZone* zone = nullptr, std::string item = {})
      : world(world), profile(profile), board(board), zone(zone), item(std::move(item)) {}

  QuestWorld& world;
  UserProfile& profile;
  // The board the step was given or, for zone steps, the one on screen; null when none.
  QuestBoard* board = nullptr;
  // The zone clicked or used; null for other steps.
  QuestZone* zone = nullptr;
  // The item in hand or picked up, a copy: a row that removes it still reads it. For an
  // object opened or closed, that object's name.
  std::string item;
  // The object opened or closed; null for other steps.
  QuestObject* object = nullptr;
  CloseUpRule closeUpRule = CloseUpRule::SkipCloseUpEffects;
  // An item was picked up on a board that has left the screen since (a fly-in that landed
  // as the old board went): board is null then, and the board on screen is not the one the
  // item came from.
  bool givenBoardLeft = false;
  // Set by an effect that ends the row.
  bool stopped = false;

  QuestBoard* Screen() { return world.BoardOnScreen(); }
  // BoardLevel becomes the board's path (empty without a board).
  std::string Resolve(const std::string& level) const;
};

// --- Effects and conditions ---------------------------------------------------------------

class Effect {
 public:
  using Body = std::function<void(Context&)>;
  Effect(Body body, NameList names = {}, std::string label = {})
      : body_(std::move(body)), names_(std::move(names)), label_(std::move(label)) {}
  void operator()(Context& context) const { body_(context); }
  const NameList& Names() const { return names_; }
  // The name of a computed step or a routine; empty for the plain vocabulary.
  const std::string& Label() const { return label_; }

 private:
  Body body_;
  NameList names_;
  std::string label_;
};
using Effects = std::vector<Effect>;

class Condition {
 public:
  using Test = std::function<bool(Context&)>;
  // Always true.
  Condition() = default;
  // text: how the condition reads, the same text for the same test (rows are compared by it).
  Condition(Test test, std::string text, NameList names = {})
      : test_(std::move(test)), text_(std::move(text)), names_(std::move(names)) {}
  bool operator()(Context& context) const { return !test_ || test_(context); }
  bool IsAlways() const { return !test_; }
  const std::string& Text() const { return text_; }
  const NameList& Names() const { return names_; }

 private:
  Test test_;
  std::string text_;
  NameList names_;
};

// Runs the effects in order until one ends the row.
void RunEffects(const Effects& effects, Context& context);
// The names of all the effects, in order.
NameList NamesOf(const Effects& effects);

// --- Modifiers of hides, shows, zones and moves --------------------------------------------

struct Fade {};
struct NoFade {};
// Every hide and show says whether it fades.
struct FadeChoice {
  FadeChoice(Fade) : fade(true) {}
  FadeChoice(NoFade) : fade(false) {}
  bool fade;
};
struct WithShadow {};
struct After {
  explicit After(float seconds = 0) : seconds(seconds) {}
  float seconds;
};
// The saved game changes; the scene on screen does not.
struct RecordedOnly {};
// Alpha units per update of a fade, or pixels of a move.
struct Speed {
  explicit Speed(float value) : value(value) {}
  float value;
};
// A move placed at once rather than travelling.
struct Jump {};

struct HideOptions {
  bool fade;
  bool withShadow = false;
  float delay = 0;
  bool applyNow = true;
  float fadeOutSpeed = 0;
};
struct ShowOptions {
  bool fade;
  bool applyNow = true;
  float delay = 0;
  float fadeSpeed = 3;
};
struct MoveOptions {
  bool applyNow = true;
  bool smooth = true;
  float speed = 0;
  float delay = 0;
};

inline void Apply(HideOptions& o, WithShadow) { o.withShadow = true; }
inline void Apply(HideOptions& o, After a) { o.delay = a.seconds; }
inline void Apply(HideOptions& o, RecordedOnly) { o.applyNow = false; }
inline void Apply(HideOptions& o, Speed s) { o.fadeOutSpeed = s.value; }
inline void Apply(ShowOptions& o, After a) { o.delay = a.seconds; }
inline void Apply(ShowOptions& o, RecordedOnly) { o.applyNow = false; }
inline void Apply(ShowOptions& o, Speed s) { o.fadeSpeed = s.value; }
inline void Apply(MoveOptions& o, After a) { o.delay = a.seconds; }
inline void Apply(MoveOptions& o, RecordedOnly) { o.applyNow = false; }
inline void Apply(MoveOptions& o, Jump) { o.smooth = false; }

// --- The saved game ----------------------------------------------------------------------

Effect HideLevelObject(const std::string& level, const std::string& object, HideOptions options);
Effect ShowLevelObject(const std::string& level, const std::string& object, ShowOptions options);
Effect MoveLevelObject(const std::string& level, const std::string& object, float x, float y,
                       Speed speed, MoveOptions options);

// Hide(L, O, Fade() or NoFade(), WithShadow(), After(s), RecordedOnly(), Speed(fade-out)).
template <typename... Mods>
Effect Hide(const std::string& level, const std::string& object, FadeChoice fade, Mods... mods) {
  HideOptions options{fade.fade};
  (Apply(options, mods), ...);
  return HideLevelObject(level, object, options);
}
// Show(L, O, Fade() or NoFade(), After(s), RecordedOnly(), Speed(fade-in)).
template <typename... Mods>
Effect Show(const std::string& level, const std::string& object, FadeChoice fade, Mods... mods) {
  ShowOptions options{fade.fade};
  (Apply(options, mods), ...);
  return ShowLevelObject(level, object, options);
}
// Move(L, O, x, y, Speed(s), After(s), Jump(), RecordedOnly()).
template <typename... Mods>
Effect Move(const std::string& level, const std::string& object, float x, float y, Speed speed,
            Mods... mods) {
  MoveOptions options;
  (Apply(options, mods), ...);
  return MoveLevelObject(level, object, x, y, speed, options);
}

Effect Enable(const std::string& level, const std::string& zone, After after = After{0});
Effect Disable(const std::string& level, const std::string& zone);
Effect Ground(const std::string& level, const std::string& item);
// An object made from the image, its top-left corner at (x, y) on that layer.
Effect AddObject(const std::string& level, const std::string& image, float x, float y, int layer,
                 bool fadeIn, float delay);

Effect SetFlag(const std::string& flag, const std::string& value);
// The flag is removed: it reads empty afterwards.
Effect ClearFlag(const std::string& flag);
Effect IncrementFlag(const std::string& flag);

Effect AddTask(int task);
Effect AddTaskBefore(int task, int before);
// Only when the task was never added.
Effect AddTaskOnce(int task);
Effect RemoveTask(int task);

Effect EraseHint(const std::string& hint);
// Only when the player has not erased it yet.
Effect EraseHintOnce(const std::string& hint);

Effect RemoveItem(const std::string& item);
// Removes the item the step was given (the one in hand).
Effect RemoveItemInHand();
// The item enters the inventory, picked up on no board.
Effect PickUp(const std::string& item);
// The item enters the inventory, picked up on the board the step runs on: it leaves that
// level's ground.
Effect PickUpOnBoard(const std::string& item);

// --- The board ----------------------------------------------------------------------------
// Effects on "the board" use the board the step runs on; OnScreen ones the board on screen.
// Without that board they do nothing.

Effect Help(int textId, After after = After{0});
// The game text's help line on the board on screen.
Effect HelpOnScreen(int textId, After after = After{0});
// The sound at full volume, once.
Effect Sound(const std::string& path);
Effect SoundAfter(const std::string& path, float delay);
Effect Loop(const std::string& path, After after = After{0});
Effect StopLoop(const std::string& path);
Effect BlockInput(float seconds);
Effect BlockInputOnScreen(float seconds);
Effect GoToLevel(const std::string& level, float delay = 0);
Effect GoToLevelOnScreen(const std::string& level, float delay = 0);
// The board given moves on to its next level (nothing without one).
Effect NextOnGivenBoard();
// The board on screen moves on, unless the item came from a board that has left it.
Effect NextOnScreen();
Effect StartCamera(const std::string& animation);
Effect TaskListDelay(float seconds);
// The board's zone of that name stays disabled that long (nothing without it).
Effect ZoneEnableDelay(const std::string& zone, float seconds);
Effect ShowBoardObject(const std::string& name, bool playOnce, bool opaque);
Effect ShowBoardObjects(const std::string& name, bool playOnce, bool opaque, float delay);
Effect HideBoardObjects(const std::string& name, bool fade, float delay);
Effect PlayObjectOnce(const std::string& name, bool frameLooped = true);
Effect OpenCloseUp(const std::string& level, bool flag = false);
Effect ShowFoundItemDialog(const std::string& item, int textId, bool flag);
Effect SelectItemInHand(const std::string& item);
Effect ReleaseItemInHand(bool flyBack);
// The open close-up closes after the delay and an open chest at once ("close": 1 s).
Effect CloseCloseUps(float delay = 1);
// The switch away from the board under way goes to that level instead.
Effect RedirectSwitch(const std::string& level);
// The help dialog of that text opens on the board once the screen has faded in.
Effect HelpWhenFadedIn(int textId);
Effect EnableTaskQuill();
// The object lies inside the one opened or closed: it fades in with the opening and out
// with the closing, and the player's saved game keeps which.
Effect ShowWhileOpen(const std::string& shown, float showSpeed, float hideSpeed);

// --- Scene objects -------------------------------------------------------------------------

class ObjectOp {
 public:
  using Body = std::function<void(QuestObject&, Context&)>;
  ObjectOp(Body body, NameList names = {}) : body_(std::move(body)), names_(std::move(names)) {}
  void operator()(QuestObject& object, Context& context) const { body_(object, context); }
  const NameList& Names() const { return names_; }

 private:
  Body body_;
  NameList names_;
};
using ObjectOps = std::vector<ObjectOp>;

// The first object of that name on the board; without one the group is skipped.
Effect Object(const std::string& name, ObjectOps ops);
Effect ObjectOnScreen(const std::string& name, ObjectOps ops);
// Without the object the row ends.
Effect RequiredObject(const std::string& name, ObjectOps ops);
// Every object of that name on the board on screen.
Effect EachObjectOnScreen(const std::string& name, ObjectOps ops);
// The object the clicked zone is bound to.
Effect ZoneObject(ObjectOps ops);

namespace Obj {
ObjectOp Show();
ObjectOp SetDrawSuppressed(bool suppressed);
ObjectOp HideAfter(float delay);
ObjectOp SetAlpha(float alpha);
ObjectOp FadeIn(float speed, float delay, bool cancelFadeOut);
ObjectOp FadeOut(float speed, float delay, bool cancelFadeIn);
ObjectOp SetFadeInSpeed(float speed);
ObjectOp SetFadeOutSpeed(float speed);
ObjectOp SetFadeOutAfterFadeIn(bool on, float delay);
ObjectOp SetFadeInAfterFadeOut(bool on, float delay);
ObjectOp SetAnimation(const std::string& path, bool looped, bool smooth);
ObjectOp PlayAnimation(const std::string& path, bool looped, bool smooth, bool returnToCurrent);
ObjectOp QueueAnimation(const std::string& path, bool looped);
ObjectOp SetNextAnimation(const std::string& path, bool looped);
ObjectOp SetAnimationLooped(bool looped);
ObjectOp RemoveAnimation();
ObjectOp BakeAnimation();
ObjectOp SetHideOnAnimationEnd();
ObjectOp SetFrame(float frame, bool looped);
ObjectOp SetFrameLooped(bool looped);
ObjectOp SetFrameStartDelay(float seconds);
ObjectOp SetUpdateDelay(float seconds);
ObjectOp SetShowDelay(float seconds);
ObjectOp SetPosition(float x, float y);
ObjectOp SetScale(float scale);
ObjectOp ScaleTo(float sx, float sy, float speed, float delay);
ObjectOp SetRenderQueue(int layer);
ObjectOp StartBlink(int count);
ObjectOp ChangeImage(const std::string& image, float delay, bool crossFade);
ObjectOp ChangeImageAtAnimationEnd(const std::string& image);
ObjectOp SetRespawnInterval(float seconds);
// Its animation jumps to its last frame (nothing without one).
ObjectOp GoToLastFrame();
// Its animation, if it plays one, is removed once finished.
ObjectOp RemoveAnimationWhenFinished();
ObjectOp PlayOpenAnimation(bool withSound);
// The board hides the object of that name when this one's animation ends.
ObjectOp HideAtAnimationEnd(const std::string& name);
ObjectOp FlyToInventory(float delay, bool hide, bool pickUp);
}  // namespace Obj

// --- The close-up ----------------------------------------------------------------------
// Dialog 2 as the game's close-up scene; without it the row's close-up rule applies.

namespace CloseUp {
Effect Close(float delay);
Effect ShowObject(const std::string& name, bool fade);
Effect PlayBlockingAnimation(const std::string& name);
Effect SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd);
Effect EnableChipsGame();
Effect ClearMoveInRect();
Effect Object(const std::string& name, ObjectOps ops);
}  // namespace CloseUp

// --- Guards and computed steps -------------------------------------------------------------

Effect When(Condition condition, Effects then, Effects otherwise = {});
// A step whose names are worked out as it runs (counters, random choices, positions):
// the names it may touch are declared for the linter.
Effect Computed(const std::string& name, NameList touches, Effect::Body body);

Condition Not(Condition condition);
Condition All(std::vector<Condition> conditions);
Condition Any(std::vector<Condition> conditions);
Condition FlagIs(const std::string& flag, const std::string& value);
Condition FlagIsNot(const std::string& flag, const std::string& value);
Condition HasTask(int task);
Condition WasTaskAdded(int task);
Condition HasItem(const std::string& item);
Condition ItemComplete(const std::string& item);
// Every one of the items was ever picked up.
Condition WasFound(std::vector<std::string> items);
Condition HintErased(const std::string& hint);
Condition ObjectDisabled(const std::string& level, const std::string& object);
Condition ZoneEverDisabled(const std::string& level, const std::string& zone);
Condition HandEmpty();
Condition ItemIs(const std::string& item);
// On the board the step runs on.
Condition ObjectExists(const std::string& name);
// The board's first object of that name passes the test (false without one); text: what
// the test asks.
Condition ObjectIs(const std::string& name, const std::string& text,
                   std::function<bool(QuestObject&)> test);
Condition FaderIdle();
// The object opened or closed by the step is open now.
Condition OpenedObjectIsOpen();

// Shorthands for name lists of computed steps.
NameUse ObjectName(const std::string& name, const std::string& level = BoardLevel);
NameUse ZoneName(const std::string& name, const std::string& level = BoardLevel);
NameUse ItemName(const std::string& name);
NameUse FlagName(const std::string& name);
NameUse TaskName(int task);
NameUse HintName(const std::string& name);
NameUse TextName(int text);
NameUse SoundName(const std::string& path);
NameUse AnimationName(const std::string& path);
NameUse ImageName(const std::string& path);
NameUse LevelName(const std::string& path);

}  // namespace Quest
