// CutScenePhrase: the timing of one subtitle, its talking head and the objects it shows
// and hides.
#include "game/scene/boards/CCutSceneBoard.h"

#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/MeshAnimation.h"

#include <algorithm>

namespace {

// The text shows this long after the phrase begins.
constexpr float kTextDelay = 1.0f;
// Added to iconAlpha on each active update and taken off on each inactive one, then clamped to
// 0..255, so a full fade takes 73 updates (255 / 3.5 = 72.9).
constexpr float kIconFadeStep = 3.5f;

// The scroll scene of the first episode starts with the object of this name.
constexpr const char* kScrollObject = "athena_scroll";
// Pairs an object of the board with the animation file it plays when the scroll scene starts.
struct ScrollAnimation {
  const char* object;
  const char* path;
};
const ScrollAnimation kScrollAnimations[] = {
    {"kelvira_band", "data/animations/ep_1/dialog_with_athena/kelvira_band_take_scroll.anm"},
    {"kelvira_hair", "data/animations/ep_1/dialog_with_athena/kelvira_hair_take_scroll.anm"},
    {"kelvira_hand", "data/animations/ep_1/dialog_with_athena/kelvira_hand_take_scroll.anm"},
    {"kelvira", "data/animations/ep_1/dialog_with_athena/kelvira_take_scroll.anm"},
};

// Each listed object that the board has plays its animation, and a missing one is passed over. The
// mouth object is hidden at once and the wind sound starts, whichever of the objects were found.
void StartScrollScene(CBaseBoard* board) {
  for (const ScrollAnimation& scroll : kScrollAnimations)
    if (CDrawableObject* object = board->FindObject(scroll.object))
      object->PlayAnimation(scroll.path, true, true, true);
  if (CDrawableObject* mouth = board->FindObject("kelvora_mouth")) mouth->HideAfter(0);
  GameAppInstance->PlayGameSound("sounds/ep_1/greeks_camp/wind", false, 100, false);
}

}  // namespace

// Returns true on the update that ends the phrase. Only an active phrase moves its time, so an
// inactive one ends only if its time had already passed the end. Before kTextDelay the reveal is
// negative (time 0.5, revealTime 2 gives -0.25), but the talking head is left alone until the
// delay has passed. From then on it talks while reveal is below 1: with revealTime 2 it talks from
// time 1 to time 3.
bool CutScenePhrase::Update(bool active) {
  if (active) {
    iconAlpha += kIconFadeStep;
    time += FixedUpdateStep;
    // A phrase without text (its id missing from the texts) has nothing left to reveal.
    reveal = revealTime > 0 ? std::min((time - kTextDelay) / revealTime, 1.0f) : 1.0f;
    if (time > kTextDelay) {
      if (reveal < 1) {
        StartTalkingHead();
      } else {
        StopTalkingHead();
      }
    }
    // Cleared once started, so the camera animation starts on the first active update only, not
    // again on every update.
    if (!cameraAnim.empty()) {
      board->StartCameraAnimation(cameraAnim);
      cameraAnim.clear();
    }
    // The show and hide lists act once, on the first active update, and not on the updates before
    // it.
    if (!objectsApplied) ApplyObjects();
  } else {
    StopTalkingHead();
    iconAlpha -= kIconFadeStep;
  }
  // Clamped after both branches, so repeated fading in either direction stays within 0..255.
  iconAlpha = std::clamp(iconAlpha, 0.0f, 255.0f);
  // With pause 1 and showTime 4, this is the first update on which time goes past 5.
  if (time <= pause + showTime) return false;
  // Fades still waiting for their delay start now, so that the next phrase finds the
  // scene as this one left it.
  for (CDrawableObject* object : enabledObjects) object->SetFadeDelays(0, 0);
  for (CDrawableObject* object : disabledObjects) object->SetFadeDelays(0, 0);
  return true;
}

// The flag is set first, so the lists act once. Enables run before disables, so a name on both
// lists that is not faded is shown and then hidden.
void CutScenePhrase::ApplyObjects() {
  objectsApplied = true;
  for (const CutScenePhraseObject& entry : objectsToEnable) EnableObject(entry);
  for (const CutScenePhraseObject& entry : objectsToDisable) DisableObject(entry);
}

// A name the board lacks is ignored. A smooth show starts from alpha 0 and is remembered, so that
// Update can cut its delay when the phrase ends.
void CutScenePhrase::EnableObject(const CutScenePhraseObject& entry) {
  CDrawableObject* object = board->FindObject(entry.name);
  if (!object) return;
  if (entry.smooth) {
    enabledObjects.push_back(object);
    object->Show();
    object->SetAlpha(0);
    object->FadeIn(entry.speed, entry.delay, true);
  } else {
    object->Show();
  }
  // The scroll scene starts whether the scroll appears at once or fades in.
  if (entry.name == kScrollObject) StartScrollScene(board);
}

// A name the board lacks is ignored. Only a smooth hide is remembered for the cut of its delay at
// the end of the phrase.
void CutScenePhrase::DisableObject(const CutScenePhraseObject& entry) {
  CDrawableObject* object = board->FindObject(entry.name);
  if (!object) return;
  if (entry.smooth) {
    disabledObjects.push_back(object);
    object->FadeOut(entry.speed, entry.delay, true);
  } else {
    object->HideAfter(0);
  }
}

// Does nothing unless skipByMouse is set. The first skip while revealTime is greater than time
// sets time to revealTime + kTextDelay, where reveal is exactly 1: for revealTime 2 and time 0.5,
// time becomes 3 and the whole text shows. Any later skip sets time to revealTime + pause.
void CutScenePhrase::Skip() {
  if (!skipByMouse) return;
  // The icon is at full alpha at once instead of fading in.
  iconAlpha = std::max(iconAlpha, 255.0f);
  if (revealTime > time && !skipped) {
    time = revealTime + kTextDelay;
    skipped = true;
    return;
  }
  time = revealTime + pause;
}

// headTalking is set even when the head or its animation is missing, so this is called on every
// update but acts once until StopTalkingHead. The talk animation takes over at the frame the
// resting one had reached, so the face does not jump.
void CutScenePhrase::StartTalkingHead() {
  if (talkingHead.empty() || headTalking) return;
  headTalking = true;
  CDrawableObject* head = board->FindObject(talkingHead);
  if (!head || !head->HasAnimation()) return;
  MeshAnimation* resting = head->GetAnimation();
  if (talkingHeadAnim.empty()) {
    resting->SetLooped(true);
    resting->SetRemoveWhenFinished(false);
    return;
  }
  // Already playing the talk animation: nothing is swapped and talkAnimationPlaying is left as it
  // was.
  if (PathsEqual(resting->GetPath(), talkingHeadAnim)) return;
  const float frame = resting->GetCurrentFrame();
  head->PlayAnimation(talkingHeadAnim, true, true, true);
  if (MeshAnimation* talk = head->GetAnimation()) talk->SetFrame(frame);
  // Marks that this phrase swapped the talk animation in, so StopTalkingHead only ends a talk
  // animation that this phrase started.
  talkAnimationPlaying = true;
}

// The mirror of StartTalkingHead, which acts once per start. Without a talk animation the resting
// animation stops looping but is kept, so it finishes its round and stays on the head.
void CutScenePhrase::StopTalkingHead() {
  if (talkingHead.empty() || !headTalking) return;
  headTalking = false;
  CDrawableObject* head = board->FindObject(talkingHead);
  if (!head || !head->HasAnimation()) return;
  MeshAnimation* animation = head->GetAnimation();
  if (talkingHeadAnim.empty()) {
    animation->SetLooped(false);
    animation->SetRemoveWhenFinished(false);
    return;
  }
  // The talk animation ends its round and the resting one returns.
  if (talkAnimationPlaying && PathsEqual(animation->GetPath(), talkingHeadAnim)) animation->SetLooped(false);
}
