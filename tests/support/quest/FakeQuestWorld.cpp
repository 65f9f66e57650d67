/*
 * Provides fakes of the scene objects, zones, board, close-up and host that the quest story runs
 * against. Each call the story makes is appended to one shared log as text, such as
 * "name.Op(arg,...)". Only the state a later step reads is kept: visibility, frame, alpha,
 * position, opened, zone enabled and switch target. FakeQuestWorld owns a real user manager and
 * profile and builds a FakeBoard per level by running the test's setup and then replaying the
 * profile's saved zone states. Each player action goes to the Quest functions with the world
 * itself as host. Random numbers and texts come from scripted values.
 */
#include "tests/support/quest/FakeQuestWorld.h"

#include <algorithm>

#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"

namespace test {

std::string Arg(float value) {
  std::string text = std::to_string(value);
  // to_string gives six decimals, which are trimmed here. For example, 0.5 becomes "0.500000" and
  // then "0.5", while 3 becomes "3.000000", then "3.", then "3".
  text.erase(text.find_last_not_of('0') + 1);
  // A value like 0 is trimmed to "0." here, so the bare point goes too and "0" is left.
  if (text.back() == '.') text.pop_back();
  return text;
}
// Booleans log as 1 or 0, so log lines can be written by hand in tests.
std::string Arg(bool value) { return value ? "1" : "0"; }
std::string Arg(const std::string& value) { return value; }

// For example, Call("SetFrame", {"2"}) gives "SetFrame(2)"; with no arguments, Call gives
// "Name()".
std::string Call(const std::string& name, const std::vector<std::string>& args) {
  std::string text = name + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
  return text + ")";
}

// --- Animation ---------------------------------------------------------------------------------

FakeAnimation::FakeAnimation(Log& log, std::string owner, std::string path)
    : log(log), owner(std::move(owner)), path(std::move(path)) {}

void FakeAnimation::GoToLastFrame() {
  log.push_back(owner + ".animation." + Call("GoToLastFrame"));
  // The frame becomes frameCount − 1, so a frameCount of 0 gives −1.
  frame = float(frameCount - 1);
}
void FakeAnimation::SetFrame(float value) {
  log.push_back(owner + ".animation." + Call("SetFrame", {Arg(value)}));
  frame = value;
}
std::string FakeAnimation::GetName() {
  // Cuts at either kind of slash.
  const size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // For example, "a/b/walk.anim" gives "walk". With no dot, find_last_of gives npos and the whole
  // file name is kept.
  return file.substr(0, file.find_last_of('.'));
}
void FakeAnimation::SetLoopCount(int passes) {
  log.push_back(owner + ".animation." + Call("SetLoopCount", {std::to_string(passes)}));
  loopCount = passes;
}
void FakeAnimation::SetLooped(bool value) {
  log.push_back(owner + ".animation." + Call("SetLooped", {Arg(value)}));
  looped = value;
}
void FakeAnimation::SetRemoveWhenFinished(bool on) {
  log.push_back(owner + ".animation." + Call("SetRemoveWhenFinished", {Arg(on)}));
  removeWhenFinished = on;
}
// Not logged: moves the frame as playback would and keeps the frame before it in previousFrame.
void FakeAnimation::advanceTo(float value) {
  previousFrame = frame;
  frame = value;
}

// --- Object ------------------------------------------------------------------------------------

void FakeObject::record(const std::string& op, const std::vector<std::string>& args) {
  log.push_back(name + "." + Call(op, args));
}

// Show sets visible. SetDrawSuppressed below only logs and changes no state.
void FakeObject::Show() {
  record("Show");
  visible = true;
}
void FakeObject::SetDrawSuppressed(bool s) { record("SetDrawSuppressed", {Arg(s)}); }
void FakeObject::HideAfter(float delay) {
  record("HideAfter", {Arg(delay)});
  // Only a delay of zero or less hides at once; a positive delay just logs.
  if (delay <= 0) visible = false;
}
void FakeObject::SetAlpha(float value) {
  record("SetAlpha", {Arg(value)});
  alpha = value;
}
void FakeObject::FadeIn(float speed, float delay, bool cancel) {
  record("FadeIn", {Arg(speed), Arg(delay), Arg(cancel)});
  // Any fade in marks the object as fading in. FadeOut clears that only when asked to cancel.
  fadingIn = true;
}
void FakeObject::FadeOut(float speed, float delay, bool cancel) {
  record("FadeOut", {Arg(speed), Arg(delay), Arg(cancel)});
  if (cancel) fadingIn = false;
}
// The fade setters here and the chaining calls below only log.
void FakeObject::SetFadeInSpeed(float s) { record("SetFadeInSpeed", {Arg(s)}); }
void FakeObject::SetFadeOutSpeed(float s) { record("SetFadeOutSpeed", {Arg(s)}); }
void FakeObject::SetFadeOutAfterFadeIn(bool on, float d) {
  record("SetFadeOutAfterFadeIn", {Arg(on), Arg(d)});
}
void FakeObject::SetFadeInAfterFadeOut(bool on, float d) {
  record("SetFadeInAfterFadeOut", {Arg(on), Arg(d)});
}
// Replaces any current animation and marks it unfinished. The new animation logs under this
// object's name.
FakeAnimation& FakeObject::playing(const std::string& path) {
  animation = std::make_unique<FakeAnimation>(log, name, path);
  animationFinished = false;
  return *animation;
}
void FakeObject::SetAnimation(const std::string& path, bool looped, bool smooth) {
  record("SetAnimation", {path, Arg(looped), Arg(smooth)});
  // SetAnimation and PlayAnimation both start a fresh fake animation. QueueAnimation and
  // SetNextAnimation only log and leave the current one in place.
  playing(path).looped = looped;
}
void FakeObject::PlayAnimation(const std::string& path, bool looped, bool smooth, bool back) {
  record("PlayAnimation", {path, Arg(looped), Arg(smooth), Arg(back)});
  playing(path).looped = looped;
}
void FakeObject::QueueAnimation(const std::string& path, bool looped) {
  record("QueueAnimation", {path, Arg(looped)});
}
void FakeObject::SetNextAnimation(const std::string& path, bool looped) {
  record("SetNextAnimation", {path, Arg(looped)});
}
void FakeObject::SetAnimationLooped(bool looped) { record("SetAnimationLooped", {Arg(looped)}); }
void FakeObject::RemoveAnimation() {
  record("RemoveAnimation");
  // After this, the object has no animation until one is played again.
  animation.reset();
}
void FakeObject::BakeAnimation() { record("BakeAnimation"); }
void FakeObject::SetHideOnAnimationEnd() { record("SetHideOnAnimationEnd"); }
// These frame and delay setters only log; the object keeps no frame of its own.
void FakeObject::SetFrame(float frame, bool looped) { record("SetFrame", {Arg(frame), Arg(looped)}); }
void FakeObject::SetFrameLooped(bool looped) { record("SetFrameLooped", {Arg(looped)}); }
void FakeObject::SetFrameStartDelay(float s) { record("SetFrameStartDelay", {Arg(s)}); }
void FakeObject::SetUpdateDelay(float s) { record("SetUpdateDelay", {Arg(s)}); }
void FakeObject::SetShowDelay(float s) { record("SetShowDelay", {Arg(s)}); }
void FakeObject::SetPosition(float x, float y) {
  record("SetPosition", {Arg(x), Arg(y)});
  // SetPosition and SetRenderQueue keep their values; SetScale and ScaleTo only log.
  position = Voro::Vector2(x, y);
}
void FakeObject::SetScale(float s) { record("SetScale", {Arg(s)}); }
void FakeObject::ScaleTo(float sx, float sy, float speed, float delay) {
  record("ScaleTo", {Arg(sx), Arg(sy), Arg(speed), Arg(delay)});
}
void FakeObject::SetRenderQueue(int value) {
  record("SetRenderQueue", {std::to_string(value)});
  layer = value;
}
void FakeObject::StartBlink(int count) { record("StartBlink", {std::to_string(count)}); }
void FakeObject::ChangeImage(const std::string& image, float delay, bool crossFade) {
  record("ChangeImage", {image, Arg(delay), Arg(crossFade)});
}
void FakeObject::ChangeImageAtAnimationEnd(const std::string& image) {
  record("ChangeImageAtAnimationEnd", {image});
}
void FakeObject::SetRespawnInterval(float s) { record("SetRespawnInterval", {Arg(s)}); }
void FakeObject::HideAtAnimationEnd(const std::string& name) { record("HideAtAnimationEnd", {name}); }
void FakeObject::PlayOpenAnimation(bool withSound) {
  record("PlayOpenAnimation", {Arg(withSound)});
  // Toggles rather than sets, so two calls leave the object closed again.
  opened = !opened;
}
void FakeObject::ClearDrawSuppression() { record("ClearDrawSuppression"); }

// --- Zone and scene -------------------------------------------------------------------------

void FakeZone::StartHighlight(float seconds) {
  log.push_back(name + "." + Call("StartHighlight", {Arg(seconds)}));
}
void FakeZone::SetEnableDelay(float seconds) {
  log.push_back(name + "." + Call("SetEnableDelay", {Arg(seconds)}));
}

FakeObject& FakeScene::addObject(const std::string& name) {
  // Objects sit behind unique_ptr, so references already handed out stay valid as the vector
  // grows. Duplicate names are allowed: object returns the first match and objectsNamed returns
  // all of them.
  objects.push_back(std::make_unique<FakeObject>(log, name));
  return *objects.back();
}
FakeZone& FakeScene::addZone(const std::string& name) {
  // Zones are held the same way; zone returns the first of a name.
  zones.push_back(std::make_unique<FakeZone>(log, name));
  return *zones.back();
}
// Null when no object has that name.
FakeObject* FakeScene::object(const std::string& name) {
  for (auto& object : objects)
    if (object->name == name) return object.get();
  return nullptr;
}
FakeZone* FakeScene::zone(const std::string& name) {
  for (auto& zone : zones)
    if (zone->name == name) return zone.get();
  return nullptr;
}
// An empty result when no object has the name.
std::vector<FakeObject*> FakeScene::objectsNamed(const std::string& name) {
  std::vector<FakeObject*> found;
  for (auto& object : objects)
    if (object->name == name) found.push_back(object.get());
  return found;
}

// --- Board ------------------------------------------------------------------------------------

namespace {
// Logs "null" in place of a missing object.
std::string NameOf(Quest::QuestObject* object) { return object ? object->GetName() : "null"; }
}  // namespace

std::vector<Quest::QuestObject*> FakeBoard::FindObjectsByName(const std::string& name) {
  std::vector<Quest::QuestObject*> found;
  // Each fake object is handed out as the quest's own object type.
  for (FakeObject* object : objectsNamed(name)) found.push_back(object);
  return found;
}
Quest::QuestZone* FakeBoard::FindZone(const std::string& name) { return zone(name); }
void FakeBoard::ShowObject(const std::string& name, bool playOnce, bool opaque) {
  // Board-level show and hide calls only log; they do not touch the visible flag of the fake
  // objects.
  record(Call("ShowObject", {name, Arg(playOnce), Arg(opaque)}));
}
void FakeBoard::ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) {
  record(Call("ShowObjects", {name, Arg(playOnce), Arg(opaque), Arg(delay)}));
}
void FakeBoard::HideObjects(const std::string& name, bool fade, float delay) {
  record(Call("HideObjects", {name, Arg(fade), Arg(delay)}));
}
void FakeBoard::PlayObjectOnce(const std::string& name, bool frameLooped) {
  record(Call("PlayObjectOnce", {name, Arg(frameLooped)}));
}
void FakeBoard::BlockInput(float seconds) { record(Call("BlockInput", {Arg(seconds)})); }
void FakeBoard::SpawnParticles(float x, float y, const std::string& emitter, bool owner) {
  record(Call("SpawnParticles", {Arg(x), Arg(y), emitter, Arg(owner)}));
}
void FakeBoard::OpenIncreaseDialog(const std::string& path, bool flag) {
  record(Call("OpenIncreaseDialog", {path, Arg(flag)}));
}
void FakeBoard::GoToLevel(const std::string& path, float delay) {
  record(Call("GoToLevel", {path, Arg(delay)}));
  // Only the board's first switch sets switchTarget; later GoToLevel and GoToNextLevel calls only
  // log.
  if (switchTarget.empty()) switchTarget = path;
}
void FakeBoard::GoToNextLevel() {
  record(Call("GoToNextLevel"));
  // Takes whatever nextLevel holds at the moment of the call.
  if (switchTarget.empty()) switchTarget = nextLevel;
}
void FakeBoard::StartCameraAnimation(const std::string& path) {
  record(Call("StartCameraAnimation", {path}));
}
void FakeBoard::FlyToInventory(Quest::QuestObject* object, float delay, bool hide, bool pickUp) {
  record(Call("FlyToInventory", {NameOf(object), Arg(delay), Arg(hide), Arg(pickUp)}));
}
void FakeBoard::FlyImageToInventory(const std::string& image, float x, float y, float delay,
                                    bool hide, bool pickUp) {
  record(Call("FlyImageToInventory", {image, Arg(x), Arg(y), Arg(delay), Arg(hide), Arg(pickUp)}));
}
void FakeBoard::FlyObjectPictureToInventory(Quest::QuestObject* object, float x, float y,
                                            float delay, bool hide, bool pickUp) {
  record(Call("FlyObjectPictureToInventory",
              {NameOf(object), Arg(x), Arg(y), Arg(delay), Arg(hide), Arg(pickUp)}));
}
void FakeBoard::FlyObjectImage(Quest::QuestObject* object, float toX, float toY, float duration,
                               float fromX, float fromY) {
  record(Call("FlyObjectImage",
              {NameOf(object), Arg(toX), Arg(toY), Arg(duration), Arg(fromX), Arg(fromY)}));
}
void FakeBoard::ShowHelpLine(const std::wstring& text, float delay) {
  // Each wide character is converted to a char on its own.
  record(Call("ShowHelpLine", {std::string(text.begin(), text.end()), Arg(delay)}));
}
void FakeBoard::ShowHelpLineById(int textId, float delay) {
  record(Call("ShowHelpLineById", {std::to_string(textId), Arg(delay)}));
}
void FakeBoard::ShowFoundItemDialog(const std::string& item, int textId, bool flag) {
  record(Call("ShowFoundItemDialog", {item, std::to_string(textId), Arg(flag)}));
}
void FakeBoard::PlaySoundDelayed(const std::string& path, float delay) {
  record(Call("PlaySoundDelayed", {path, Arg(delay)}));
}
void FakeBoard::StartLoopSound(const std::string& path, float delay) {
  record(Call("StartLoopSound", {path, Arg(delay)}));
}
void FakeBoard::StopLevelSound(const std::string& path) { record(Call("StopLevelSound", {path})); }
void FakeBoard::SelectItemInHand(const std::string& item) {
  record(Call("SelectItemInHand", {item}));
}
void FakeBoard::ReleaseItemInHand(bool flyBack) { record(Call("ReleaseItemInHand", {Arg(flyBack)})); }
void FakeBoard::ShowEndDemoText() { record(Call("ShowEndDemoText")); }
void FakeBoard::OnObjectFound(Quest::QuestObject* object) {
  record(Call("OnObjectFound", {NameOf(object)}));
}
void FakeBoard::SetTaskListDelay(float seconds) { record(Call("SetTaskListDelay", {Arg(seconds)})); }
void FakeBoard::RedirectSwitch(const std::string& level) {
  record(Call("RedirectSwitch", {level}));
  // Changes the target only when a switch is already pending; with none pending, it only logs.
  if (!switchTarget.empty()) switchTarget = level;
}
void FakeBoard::ShowHelpWhenFadedIn(int textId) {
  record(Call("ShowHelpWhenFadedIn", {std::to_string(textId)}));
}
void FakeBoard::EnableTaskQuill() { record(Call("EnableTaskQuill")); }

// --- The board's profile side -----------------------------------------------------------------

std::string FakeBoardProfileView::GetLevelPath() { return board.level; }
void FakeBoardProfileView::HideObjectsIfLevel(const DisabledObject& hidden, bool fade, float delay) {
  // Entries for other levels are ignored.
  if (!PathsEqual(hidden.level_xml, board.level)) return;
  // Every object of that image name is handled. A fade goes through FadeOut at speed 3 with
  // cancel, and the other path through HideAfter, so both log on the object and change its state
  // as those methods do.
  for (FakeObject* object : board.objectsNamed(hidden.image)) {
    if (fade)
      object->FadeOut(3, delay, true);
    else
      object->HideAfter(delay);
  }
}
void FakeBoardProfileView::MoveObjectIfLevel(const std::string& path, const std::string& name,
                                             float x, float y, bool smooth, float speed,
                                             float delay) {
  if (!PathsEqual(path, board.level)) return;
  // Logged under the board; no object position changes.
  board.record(Call("MoveObject", {name, Arg(x), Arg(y), Arg(smooth), Arg(speed), Arg(delay)}));
}
void FakeBoardProfileView::AddObjectIfLevel(const AddedObject& added, bool fade, float delay) {
  if (!PathsEqual(added.level_xml, board.level)) return;
  // Logged only; no fake object is added to the scene.
  board.record(Call("AddObject", {added.image_file, Arg(added.pos_x), Arg(added.pos_y),
                                  std::to_string(added.render_queue), Arg(fade), Arg(delay)}));
}
void FakeBoardProfileView::EnableZoneIfLevel(const LevelObjectRef& ref, float delay) {
  if (!PathsEqual(ref.level, board.level)) return;
  board.record(Call("EnableZone", {ref.name, Arg(delay)}));
  // The call is logged even when the board lacks the zone; the state changes only on a zone that
  // exists.
  if (FakeZone* found = board.zone(ref.name)) found->enabled = true;
}
void FakeBoardProfileView::DisableZoneIfLevel(const LevelObjectRef& ref) {
  if (!PathsEqual(ref.level, board.level)) return;
  board.record(Call("DisableZone", {ref.name}));
  // Same rule as EnableZoneIfLevel: logged always for this level, state kept only on an existing
  // zone.
  if (FakeZone* found = board.zone(ref.name)) found->enabled = false;
}
ProfileSceneObject* FakeBoardProfileView::FindObject(const std::string& name) {
  // The first object of that name, or null.
  return board.object(name);
}
void FakeBoardProfileView::FindObjectsByName(std::vector<ProfileSceneObject*>& found,
                                             const std::string& name) {
  // Appends to the caller's vector and never clears it.
  for (FakeObject* object : board.objectsNamed(name)) found.push_back(object);
}
void FakeBoardProfileView::AddOnGroundItem(const LevelObjectRef& item) {
  if (PathsEqual(item.level, board.level)) board.record(Call("AddOnGroundItem", {item.name}));
}
void FakeBoardProfileView::OnInventoryItemRemoved(const std::string& item) {
  // Logged for any level, unlike the level-checked calls above.
  board.record(Call("OnInventoryItemRemoved", {item}));
}

// --- Close-up ----------------------------------------------------------------------------------

void FakeCloseUp::ShowObject(const std::string& name, bool fade) {
  record(Call("ShowObject", {name, Arg(fade)}));
}
void FakeCloseUp::PlayBlockingAnimation(const std::string& name) {
  record(Call("PlayBlockingAnimation", {name}));
}
void FakeCloseUp::SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                                     bool hideAtEnd) {
  record(Call("SetObjectAnimation", {name, path, Arg(looped), Arg(hideAtEnd)}));
}
void FakeCloseUp::EnableChipsGame() { record(Call("EnableChipsGame")); }
void FakeCloseUp::ClearMoveInRect() { record(Call("ClearMoveInRect")); }
void FakeCloseUp::Close(float delay) { record(Call("Close", {Arg(delay)})); }

// --- World -------------------------------------------------------------------------------------

FakeQuestWorld::FakeQuestWorld(const Quest::Story& story)
    : story_(story),
      manager_(this, std::wstring(folder_.path().begin(), folder_.path().end()) + L"/"),
      profile_(manager_.CreateUser(L"tester")) {
  // The difficulty is set before the user is selected.
  profile_->difficulty = "casual";
  manager_.SelectUser(L"tester");
}

FakeQuestWorld::~FakeQuestWorld() {
  // The manager is left with no host before the world goes, and the global ItemDescriptions filled
  // by describeItem are emptied, so no later test sees these items.
  manager_.SetHost(nullptr);
  ItemDescriptions.clear();
}

namespace {
// The saved state of a zone of the board's level, replayed without a call.
void SetZone(FakeBoard& board, const LevelObjectRef& ref, bool enabled) {
  // Zones of other levels and names the board lacks are skipped.
  FakeZone* zone = PathsEqual(ref.level, board.level) ? board.zone(ref.name) : nullptr;
  if (zone) zone->enabled = enabled;
}
}  // namespace

// The level is a copy: it may be the switch target of the board it replaces.
FakeBoard& FakeQuestWorld::showBoard(std::string level) {
  // The assignment destroys the previous board, and any pointers into it go with it.
  board_ = makeBoard(level);
  auto setUp = levels.find(level);
  // The test's setup runs first, so the saved states below override the enabled flags it gives.
  if (setUp != levels.end()) setUp->second(*board_);
  if (profile_) {
    // Enabled entries are applied before disabled ones, so a zone on both lists ends disabled.
    // These replays write state directly and are not logged.
    for (const LevelObjectRef& ref : profile_->GetEnabledZones()) SetZone(*board_, ref, true);
    for (const LevelObjectRef& ref : profile_->GetDisabledZones()) SetZone(*board_, ref, false);
  }
  return *board_;
}

std::unique_ptr<FakeBoard> FakeQuestWorld::makeBoard(const std::string& level) {
  // The board logs into the world's shared log.
  return std::make_unique<FakeBoard>(log, level);
}

FakeCloseUp& FakeQuestWorld::openCloseUp(const std::string& level) {
  // Replaces the previous close-up, if there was one.
  closeUp_ = std::make_unique<FakeCloseUp>(log, level);
  return *closeUp_;
}

void FakeQuestWorld::describeItem(const std::string& item, const std::vector<std::string>& parts) {
  InventoryItem description;
  description.name = item;
  // An empty parts list makes the item its own only part.
  description.need_parts = parts.empty() ? std::vector<std::string>{item} : parts;
  // Written to the global table, which the destructor clears.
  ItemDescriptions[item] = description;
}

namespace {
// The board's zone of that name, or one kept aside for a step on a zone the board lacks.
Quest::QuestZone* ZoneFor(FakeBoard* board, std::vector<std::unique_ptr<FakeZone>>& loose,
                          Log& log, const std::string& name) {
  // The board's zone is used when there is one. Otherwise a loose zone is made and kept for the
  // world's lifetime, so the pointer a quest step holds stays valid. Each call for a missing name
  // makes a new one, even for a name seen before.
  if (Quest::QuestZone* zone = board ? board->FindZone(name) : nullptr) return zone;
  loose.push_back(std::make_unique<FakeZone>(log, name));
  return loose.back().get();
}
}  // namespace

void FakeQuestWorld::useItem(const std::string& zone, const std::string& item) {
  Quest::UseItemOnZone(*this, story_, ZoneFor(board_.get(), looseZones_, log, zone), item);
}
void FakeQuestWorld::click(const std::string& zone, const std::string& item) {
  Quest::ClickZone(*this, story_, ZoneFor(board_.get(), looseZones_, log, zone), item);
}
void FakeQuestWorld::pickUp(const std::string& item, bool onBoard) {
  // Does nothing without a profile; onBoard false passes no board.
  if (profile_) profile_->PickUpItem(item, onBoard ? GetBoard() : nullptr);
}
void FakeQuestWorld::completeUseZone(const std::string& zone) {
  Quest::OnUseZoneCompleted(*this, story_, zone, board_.get());
}
void FakeQuestWorld::passPuzzle(const std::string& level) {
  Quest::OnMiniGamePassed(*this, story_, level);
}
void FakeQuestWorld::enterLevel() { Quest::OnLevelEntered(*this, story_, board_.get()); }
void FakeQuestWorld::updateLevelScript() { Quest::UpdateLevelScript(*this, story_, board_.get()); }
void FakeQuestWorld::boardMade() { Quest::OnBoardMade(*this, story_, board_.get()); }
void FakeQuestWorld::openObject(const std::string& name) {
  // The object's opened flag is toggled before the story hears of it, so the story sees the new
  // state. A missing object reaches the story as null.
  FakeObject* object = board_ ? board_->object(name) : nullptr;
  if (object) object->opened = !object->opened;
  Quest::OnObjectOpened(*this, story_, board_.get(), object);
}
void FakeQuestWorld::leaveLevel() {
  // With no switch pending, "away" is set, so the board counts as switching and a RedirectSwitch
  // made while leaving takes effect.
  if (board_ && board_->switchTarget.empty()) board_->switchTarget = "away";
  Quest::OnLevelLeft(*this, story_, board_.get());
}

void FakeQuestWorld::OnItemAdded(const std::string& item, ::BoardOnScreen* board) {
  // Any board the profile passes here must be a FakeBoardProfileView; the cast reaches the fake
  // board it wraps.
  FakeBoard* fake = board ? &static_cast<FakeBoardProfileView*>(board)->board : nullptr;
  Quest::OnItemAdded(*this, story_, item, fake);
}

void FakeQuestWorld::CloseCloseUpDialogs(float delay) {
  log.push_back("world." + Call("CloseCloseUpDialogs", {Arg(delay)}));
}
std::string FakeQuestWorld::CurrentEpisode() { return episode; }

bool FakeQuestWorld::RemoveHint(const std::string& name) {
  // Only the first matching hint is removed; false when the name is absent.
  auto hint = std::find(hints.begin(), hints.end(), name);
  if (hint == hints.end()) return false;
  hints.erase(hint);
  return true;
}

int FakeQuestWorld::PlayGameSound(const std::string& path, bool loop, int volume, bool extra) {
  log.push_back("world." + Call("PlayGameSound", {path, Arg(loop), std::to_string(volume), Arg(extra)}));
  // Every sound gets id 1, so tests cannot tell two sounds apart by id.
  return 1;
}
bool FakeQuestWorld::IsGameSoundPlaying(const std::string& path, int* id) {
  log.push_back("world." + Call("IsGameSoundPlaying", {path}));
  // Never reports a sound as playing; an id pointer, when given, receives −1.
  if (id) *id = -1;
  return false;
}
void FakeQuestWorld::StopGameSound(int id) {
  log.push_back("world." + Call("StopGameSound", {std::to_string(id)}));
}
void FakeQuestWorld::SetGameSoundVolumeByPath(const std::string& path, int volume) {
  log.push_back("world." + Call("SetGameSoundVolumeByPath", {path, std::to_string(volume)}));
}
std::wstring FakeQuestWorld::GetText(int id) {
  auto text = texts.find(id);
  // An empty text for an id with no scripted text.
  return text == texts.end() ? std::wstring() : text->second;
}

// Scripted values are handed out in order, held to the range asked for; 0 once they run out.
float FakeQuestWorld::RandomFloat(float x) {
  if (randomFloats.empty()) return 0;
  // For example, a scripted 5 asked for with x = 2 comes back as 2 and is used up.
  const float value = std::clamp(randomFloats.front(), 0.0f, x);
  randomFloats.pop_front();
  return value;
}
int FakeQuestWorld::RandomInt(int n) {
  // When n is below 1, the result is 0 and no scripted value is used up. For example, a scripted 7
  // with n = 4 gives 3.
  if (randomInts.empty() || n < 1) return 0;
  const int value = std::clamp(randomInts.front(), 0, n - 1);
  randomInts.pop_front();
  return value;
}

}  // namespace test
