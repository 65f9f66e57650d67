/*
 * Adapts the game's boards, zones, drawable objects, mesh animations and story close-up to the
 * quest interfaces, and passes the world's other services to the global application. Each view
 * holds a raw pointer to its game thing and forwards calls to it. Views that hand out other game
 * things ask the world for those views, so every view reaches the caller through Keep and is
 * cached in views_, keyed by view kind and target address. Views neither own nor outlive-check
 * their targets. Services reached through GameAppInstance return a neutral value when no
 * application exists.
 */
#include "game/quest/GameQuestWorld.h"

#include <algorithm>

#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/parts/HelpLines.h"
#include "game/scene/story/StoryCloseUp.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/ScreenFader.h"

namespace Quest {

// What the world keeps of every view it hands out.
class GameView {
 public:
  // The virtual destructor lets views_ delete each adapter through a GameView pointer, whatever
  // its concrete kind.
  virtual ~GameView() = default;
};

namespace {

// Forwards every call to the wrapped mesh animation. It takes the world only so that Keep can
// build every view kind with the same two constructor arguments.
class AnimationView : public QuestAnimation, public GameView {
 public:
  AnimationView(GameQuestWorld&, MeshAnimation* animation) : a(animation) {}
  float GetCurrentFrame() override { return a->GetCurrentFrame(); }
  float GetPreviousFrame() override { return a->GetPreviousFrame(); }
  void GoToLastFrame() override { a->GoToLastFrame(); }
  void SetFrame(float frame) override { a->SetFrame(frame); }
  int GetFrameCount() override { return a->GetFrameCount(); }
  std::string GetName() override { return a->GetName(); }
  std::string GetPath() override { return a->GetPath(); }
  void SetLoopCount(int passes) override { a->SetLoopCount(passes); }
  void SetLooped(bool looped) override { a->SetLooped(looped); }
  void SetRemoveWhenFinished(bool on) override { a->SetRemoveWhenFinished(on); }

 private:
  MeshAnimation* a;
};

}  // namespace

// Wraps a drawable object. GameObject uses Game to hand the game's own object back when the quest
// side passes a QuestObject.
class ObjectView : public QuestObject, public GameView {
 public:
  ObjectView(GameQuestWorld& world, CDrawableObject* object) : world(world), o(object) {}
  CDrawableObject* Game() { return o; }

  std::string GetName() override { return o->GetName(); }
  void Show() override { o->Show(); }
  void SetDrawSuppressed(bool suppressed) override { o->SetDrawSuppressed(suppressed); }
  void HideAfter(float delay) override { o->HideAfter(delay); }
  bool IsVisible() override { return o->IsVisible(); }
  void SetAlpha(float alpha) override { o->SetAlpha(alpha); }
  float GetAlpha() override { return o->GetAlpha(); }
  void FadeIn(float speed, float delay, bool cancel) override { o->FadeIn(speed, delay, cancel); }
  void FadeOut(float speed, float delay, bool cancel) override { o->FadeOut(speed, delay, cancel); }
  bool IsFadingIn() override { return o->IsFadingIn(); }
  void SetFadeInSpeed(float speed) override { o->SetFadeInSpeed(speed); }
  void SetFadeOutSpeed(float speed) override { o->SetFadeOutSpeed(speed); }
  void SetFadeOutAfterFadeIn(bool on, float delay) override { o->SetFadeOutAfterFadeIn(on, delay); }
  void SetFadeInAfterFadeOut(bool on, float delay) override { o->SetFadeInAfterFadeOut(on, delay); }
  void SetAnimation(const std::string& path, bool looped, bool smooth) override {
    o->SetAnimation(path, looped, smooth);
  }
  void PlayAnimation(const std::string& path, bool looped, bool smooth, bool back) override {
    o->PlayAnimation(path, looped, smooth, back);
  }
  void QueueAnimation(const std::string& path, bool looped) override {
    o->QueueAnimation(path, looped);
  }
  void SetNextAnimation(const std::string& path, bool looped) override {
    o->SetNextAnimation(path, looped);
  }
  void SetAnimationLooped(bool looped) override { o->SetAnimationLooped(looped); }
  void RemoveAnimation() override { o->RemoveAnimation(); }
  void BakeAnimation() override { o->BakeAnimation(); }
  // Goes through the world, so repeated calls for the same animation give the same cached view,
  // and an object with no animation gives null.
  QuestAnimation* GetAnimation() override { return world.Animation(o->GetAnimation()); }
  bool IsAnimationFinished() override { return o->IsAnimationFinished(); }
  void SetHideOnAnimationEnd() override { o->SetHideOnAnimationEnd(); }
  void SetFrame(float frame, bool looped) override { o->SetFrame(frame, looped); }
  void SetFrameLooped(bool looped) override { o->SetFrameLooped(looped); }
  void SetFrameStartDelay(float seconds) override { o->SetFrameStartDelay(seconds); }
  void SetUpdateDelay(float seconds) override { o->SetUpdateDelay(seconds); }
  void SetShowDelay(float seconds) override { o->SetShowDelay(seconds); }
  Voro::Vector2 GetPosition() override { return o->GetPosition(); }
  void SetPosition(float x, float y) override { o->SetPosition(x, y); }
  Voro::Vector2 GetTopLeft() override { return o->GetTopLeft(); }
  void SetScale(float scale) override { o->SetScale(scale); }
  void ScaleTo(float sx, float sy, float speed, float delay) override {
    o->ScaleTo(sx, sy, speed, delay);
  }
  void SetRenderQueue(int layer) override { o->SetRenderQueue(layer); }
  int GetRenderQueue() override { return o->GetRenderQueue(); }
  // The quest side chooses only the blink count, and null is passed as the game's first argument.
  void StartBlink(int count) override { o->StartBlink(nullptr, count); }
  void ChangeImage(const std::string& image, float delay, bool crossFade) override {
    o->ChangeImage(image, delay, crossFade);
  }
  void ChangeImageAtAnimationEnd(const std::string& image) override {
    o->ChangeImageAtAnimationEnd(image);
  }
  void SetRespawnInterval(float seconds) override { o->respawnInterval = seconds; }
  void PlayOpenAnimation(bool withSound) override { o->PlayOpenAnimation(withSound); }
  bool IsOpened() override { return o->IsOpened(); }
  // Appends, so repeated calls collect several names, and a repeated name is stored twice.
  void HideAtAnimationEnd(const std::string& name) override { o->objectsToHideAtEnd.push_back(name); }

 private:
  GameQuestWorld& world;
  CDrawableObject* o;
};

namespace {

class ZoneView : public QuestZone, public GameView {
 public:
  ZoneView(GameQuestWorld& world, CTransfertZone* zone) : world(world), z(zone) {}
  std::string GetName() override { return z->GetName(); }
  void StartHighlight(float seconds) override { z->StartHighlight(seconds); }
  void SetEnableDelay(float seconds) override { z->EnableAfter(seconds); }
  // An empty zone object gives a null view, because Keep returns null for null.
  QuestObject* GetObject() override { return world.Object(z->GetObject()); }

 private:
  GameQuestWorld& world;
  CTransfertZone* z;
};

// Keeps the order of the game's list, mapping each object to its cached view.
std::vector<QuestObject*> Views(GameQuestWorld& world, const std::vector<CDrawableObject*>& objects) {
  std::vector<QuestObject*> views;
  for (CDrawableObject* object : objects) views.push_back(world.Object(object));
  return views;
}

// Wraps a board. Lookups return cached views, and calls that take a QuestObject first turn it back
// into the game's object.
class BoardView : public QuestBoard, public GameView {
 public:
  BoardView(GameQuestWorld& world, CBaseBoard* board) : world(world), b(board) {}
  CBaseBoard* Game() { return b; }
  ::BoardOnScreen* ProfileBoard() override { return b; }

  std::string GetLevelPath() override { return b->GetLevelPath(); }
  QuestObject* FindObject(const std::string& name) override {
    // A name the board doesn't find gives a null view.
    return world.Object(b->FindObject(name));
  }
  std::vector<QuestObject*> FindObjectsByName(const std::string& name) override {
    return Views(world, b->FindObjectsByName(name));
  }
  QuestZone* FindZone(const std::string& name) override { return world.Zone(b->FindZone(name)); }
  void ShowObject(const std::string& name, bool playOnce, bool opaque) override {
    b->ShowObject(name, playOnce, opaque);
  }
  void ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) override {
    b->ShowObjects(name, playOnce, opaque, delay);
  }
  void HideObjects(const std::string& name, bool fade, float delay) override {
    b->HideObjects(name, fade, delay);
  }
  void PlayObjectOnce(const std::string& name, bool frameLooped) override {
    b->PlayObjectOnce(name, frameLooped);
  }
  void BlockInput(float seconds) override { b->BlockInput(seconds); }
  void SpawnParticles(float x, float y, const std::string& emitter, bool drawnByOwner) override {
    b->SpawnParticles(x, y, emitter, drawnByOwner);
  }
  void OpenIncreaseDialog(const std::string& level, bool flag) override {
    b->OpenIncreaseDialog(level, flag);
  }
  void GoToLevel(const std::string& level, float delay) override { b->GoToLevel(level, delay); }
  void GoToNextLevel() override { b->GoToNextLevel(); }
  void StartCameraAnimation(const std::string& path) override { b->StartCameraAnimation(path); }
  void FlyToInventory(QuestObject* object, float delay, bool hide, bool pickUp) override {
    // A view this world didn't make gives null from GameObject, and the call then does nothing.
    if (CDrawableObject* game = GameQuestWorld::GameObject(object))
      b->FlyToInventory(game, delay, hide, pickUp);
  }
  void FlyImageToInventory(const std::string& image, float x, float y, float delay, bool hide,
                           bool pickUp) override {
    // The image is fetched from the application by name, and if none comes back nothing flies.
    if (Voro::VoroImage* picture = GameAppInstance->GetImage(image, true, true))
      b->FlyImageToInventory(picture, x, y, delay, hide, pickUp);
  }
  void FlyObjectPictureToInventory(QuestObject* object, float x, float y, float delay, bool hide,
                                   bool pickUp) override {
    // The object's current image is used. A foreign view, or an object showing no image, leaves
    // the call without effect.
    CDrawableObject* game = GameQuestWorld::GameObject(object);
    if (Voro::VoroImage* picture = game ? game->GetCurrentImage() : nullptr)
      b->FlyImageToInventory(picture, x, y, delay, hide, pickUp);
  }
  void FlyObjectImage(QuestObject* object, float toX, float toY, float duration, float fromX,
                      float fromY) override {
    if (CDrawableObject* game = GameQuestWorld::GameObject(object))
      b->FlyObjectImage(game, toX, toY, duration, fromX, fromY);
  }
  void ShowHelpLine(const std::wstring& text, float delay) override { b->ShowHelpLine(text, delay); }
  void ShowHelpLineById(int textId, float delay) override { b->ShowHelpLineById(textId, delay); }
  void ShowFoundItemDialog(const std::string& item, int textId, bool flag) override {
    b->ShowFoundItemDialog(item, textId, flag);
  }
  void PlaySoundDelayed(const std::string& path, float delay) override {
    b->PlaySoundDelayed(path, delay);
  }
  void StartLoopSound(const std::string& path, float delay) override {
    b->StartLoopSound(path, delay);
  }
  void StopLevelSound(const std::string& path) override { b->StopLevelSound(path); }
  void SelectItemInHand(const std::string& item) override { b->SelectItemInHand(item); }
  void ReleaseItemInHand(bool flyBack) override { b->ReleaseItemInHand(flyBack); }
  void ShowEndDemoText() override { b->ShowEndDemoText(); }
  void OnObjectFound(QuestObject* object) override {
    if (CDrawableObject* game = GameQuestWorld::GameObject(object)) b->OnObjectFound(game);
  }
  void SetTaskListDelay(float seconds) override {
    // Only a board carrying a HelpLines part takes the delay. Others ignore it.
    if (auto* help = b->FindPart<HelpLines>()) help->taskAnnounceDelay = seconds;
  }
  void RedirectSwitch(const std::string& level) override { b->RedirectSwitch(level); }
  void ShowHelpWhenFadedIn(int textId) override {
    // Only a CHOBoard shows this help, so on any other board the call is dropped.
    if (auto* hidden = dynamic_cast<CHOBoard*>(b)) hidden->ShowHelpWhenFadedIn(textId);
  }
  void EnableTaskQuill() override {
    if (auto* help = b->FindPart<HelpLines>()) help->taskQuillEnabled = true;
  }

 private:
  GameQuestWorld& world;
  CBaseBoard* b;
};

// Wraps the story close-up dialog, forwarding its object lookups through the world's cache like
// BoardView.
class CloseUpView : public QuestCloseUp, public GameView {
 public:
  CloseUpView(GameQuestWorld& world, StoryCloseUp* dialog) : world(world), d(dialog) {}
  std::string GetLevelPath() override { return d->GetLevelPath(); }
  QuestObject* FindObject(const std::string& name) override {
    return world.Object(d->FindObject(name));
  }
  void ShowObject(const std::string& name, bool fade) override { d->ShowObject(name, fade); }
  void PlayBlockingAnimation(const std::string& name) override { d->PlayBlockingAnimation(name); }
  void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd) override {
    d->SetObjectAnimation(name, path, looped, hideAtEnd);
  }
  void EnableChipsGame() override { d->EnableChipsGame(); }
  void ClearMoveInRect() override { d->ClearMoveInRect(); }
  void Close(float delay) override { d->Close(delay); }
  Voro::Vector2 GetPosition() override { return d->GetPosition(); }

 private:
  GameQuestWorld& world;
  StoryCloseUp* d;
};

}  // namespace

// Both are defaulted here, where GameView is complete, so the unique_ptr<GameView> values in
// views_ can be destroyed.
GameQuestWorld::GameQuestWorld() = default;
GameQuestWorld::~GameQuestWorld() = default;

// Null in gives null out, with nothing stored. Otherwise operator[] creates an empty slot the
// first time the kind and address pair is seen, and a new View fills it. Later calls find the slot
// filled and return the same pointer, so two Object(p) calls compare equal. The key includes the
// view type, so views of different kinds at one address stay apart. The slot for a type only ever
// holds that type, which is what makes the static_cast sound.
template <typename View, typename Target>
View* GameQuestWorld::Keep(Target* target) {
  if (!target) return nullptr;
  std::unique_ptr<GameView>& view = views_[{std::type_index(typeid(View)), target}];
  if (!view) view = std::make_unique<View>(*this, target);
  return static_cast<View*>(view.get());
}

QuestBoard* GameQuestWorld::Board(CBaseBoard* board) { return Keep<BoardView>(board); }
QuestZone* GameQuestWorld::Zone(CTransfertZone* zone) { return Keep<ZoneView>(zone); }
QuestObject* GameQuestWorld::Object(CDrawableObject* object) { return Keep<ObjectView>(object); }

QuestAnimation* GameQuestWorld::Animation(MeshAnimation* animation) {
  return Keep<AnimationView>(animation);
}

CDrawableObject* GameQuestWorld::GameObject(QuestObject* object) {
  // dynamic_cast gives null for other view kinds and for QuestObject implementations not made
  // here, so callers can test the result.
  auto* view = dynamic_cast<ObjectView*>(object);
  return view ? view->Game() : nullptr;
}

UserProfile* GameQuestWorld::Profile() {
  // Gives null when there is no application or profile manager, or when the manager reports no
  // active profile.
  ProfileManager* profiles = GameAppInstance ? GameAppInstance->GetProfileManager() : nullptr;
  return profiles ? profiles->GetActiveProfile() : nullptr;
}

QuestBoard* GameQuestWorld::BoardOnScreen() {
  // No board on screen gives a null view.
  return Board(CurrentBoard());
}

QuestCloseUp* GameQuestWorld::CloseUp() {
  // The close-up dialog is kept only when it is a StoryCloseUp. Any other dialog in that slot, or
  // none, gives null.
  Voro::WidgetManager* manager = GameAppInstance ? GameAppInstance->GetWidgetManager() : nullptr;
  auto* dialog = manager ? dynamic_cast<StoryCloseUp*>(manager->FindDialog(CGameApp::DialogCloseUp)) : nullptr;
  return Keep<CloseUpView>(dialog);
}

// Closes whichever of the two close-up dialogs is shown. The story close-up closes after the
// delay, and the chest close-up closes at once, since its Close takes none.
void GameQuestWorld::CloseCloseUpDialogs(float delay) {
  Voro::WidgetManager* manager = GameAppInstance ? GameAppInstance->GetWidgetManager() : nullptr;
  if (!manager) return;
  if (auto* closeUp = dynamic_cast<StoryCloseUp*>(manager->FindDialog(CGameApp::DialogCloseUp)))
    closeUp->Close(delay);
  if (auto* chest = dynamic_cast<ChestOnScreen*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
    chest->Close();
}
// Copies the global episode name at the moment of the call.
std::string GameQuestWorld::CurrentEpisode() { return ::CurrentEpisode; }
void GameQuestWorld::ResetIdleClickCount() { IdleClickCount = 0; }

bool GameQuestWorld::RemoveHint(const std::string& name) {
  // The check runs before the removal, so the answer reflects the list as it was.
  // RemoveHintFromList is still called when nothing matched.
  const bool loaded = std::any_of(HintList.begin(), HintList.end(),
                                  [&](const auto& hint) { return hint->name == name; });
  RemoveHintFromList(name);
  return loaded;
}

int GameQuestWorld::PlayGameSound(const std::string& path, bool loop, int volume, bool extra) {
  // Returns -1 when no application is running, so no real sound id comes back.
  return GameAppInstance ? GameAppInstance->PlayGameSound(path, loop, volume, extra) : -1;
}
bool GameQuestWorld::IsGameSoundPlaying(const std::string& path, int* id) {
  // Without an application this is false and *id is left as it was.
  return GameAppInstance && GameAppInstance->IsGameSoundPlaying(path, id);
}
void GameQuestWorld::StopGameSound(int id) {
  if (GameAppInstance) GameAppInstance->StopGameSound(id);
}
void GameQuestWorld::SetGameSoundVolumeByPath(const std::string& path, int volume) {
  if (GameAppInstance) GameAppInstance->SetGameSoundVolumeByPath(path, volume);
}
std::wstring GameQuestWorld::GetText(int id) {
  return GameAppInstance ? GameAppInstance->GetText(id) : std::wstring();
}
float GameQuestWorld::RandomFloat(float x) { return Voro::RandomFloat(x); }
int GameQuestWorld::RandomInt(int n) { return Voro::RandomInt(n); }
bool GameQuestWorld::IsFaderIdle() { return GetScreenFader()->IsIdle(); }
// Converts the global integer mouse coordinates to floats.
Voro::Vector2 GameQuestWorld::MousePosition() { return Voro::Vector2(float(MouseX), float(MouseY)); }

}  // namespace Quest
