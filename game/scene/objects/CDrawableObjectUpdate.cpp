// What a scene object does in each fixed update of 0.01 seconds.
#include "game/scene/objects/CDrawableObject.h"

#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/MeshAnimation.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Added to or taken from the state alphas each update. A full change from 255 takes 43 updates.
constexpr float kStateCrossFadeStep = 6;
// A hover overlay goes from 0 to 255 in 26 updates.
constexpr float kHoverStep = 10;
// With the default maximum of 100, a blink rises in 34 updates.
constexpr float kBlinkStep = 3;
// Seconds held at full brightness before the blink falls.
constexpr float kBlinkHold = 0.15f;
// Seconds of darkness before the next blink.
constexpr float kBlinkPause = 0.25f;
constexpr float kTurnStep = 6.28f;
// A hidden emitter's alpha falls from 255 to 0 in 85 updates.
constexpr float kHiddenEmitterFade = 3;

// Only these two objects play sounds on frame changes.
bool IsJumpingFish(const std::string& name) {
  return name == "fish_jump_from_water_1" || name == "fish_jump_from_water_2";
}

// A countdown that is still running takes the step and holds whatever waits for it.
bool CountingDown(float& seconds) {
  // A countdown that has run out lets the step proceed. Any overshoot below zero is kept.
  if (seconds <= 0) return false;
  seconds -= FixedUpdateStep;
  return true;
}

}  // namespace

// A hidden object runs only its hidden step. The show delay holds everything, and the update delay
// only starts counting once the show delay is over. The step where the hide delay runs out hides
// the object and does nothing else. Moves come before the animation, so the mesh follows the new
// position. Fades come before the colour alpha update, so the drawn alpha is this step's.
void CDrawableObject::Update(bool hovered) {
  if (hidden) {
    UpdateHidden();
    return;
  }
  if (CountingDown(showDelay) || CountingDown(updateDelay)) return;
  if (hideDelay > 0) {
    hideDelay -= FixedUpdateStep;
    if (hideDelay <= 0) {
      HideAfter(0);
      return;
    }
  }
  UpdateMove();
  // Glow approaches its target with a step of 3 × FixedUpdateStep.
  ApproachValue(&glow, glowTarget, 3 * FixedUpdateStep);
  UpdateCrossFade();
  // Snaps to the target once the turn reports it has arrived, so IsRotating turns false.
  if (angle != targetAngle && RotateAngleTowards(&angle, targetAngle, kTurnStep)) angle = targetAngle;
  // A closing run of the opened animation ends on the closed picture.
  if (!openedAnimationPath.empty() && animation && animation->IsFinished() &&
      animation->GetDirection() < 0)
    animation.reset();
  UpdateBlink();
  UpdatePendingImage();
  UpdateHover(hovered);
  UpdateScale();
  UpdateAnimation();
  UpdateOverlayAnimation();
  UpdateFades();
  UpdateColorAlpha();
  UpdateEmitter();
  UpdateScroll();
  UpdateFrames();
}

// Emitters are never at rest. A hidden object is at rest unless a respawn is scheduled. Hover
// alphas count as settled only at 0 or 255. A frame sheet counts as busy even when its frames have
// finished.
bool CDrawableObject::IsAtRest() const {
  if (emitter) return false;
  if (hidden) return respawnInterval <= 0;
  const auto settled = [](float level) { return level == 0 || level == 255; };
  Voro::VoroImage* picture = GetCurrentImage();
  const bool frameSheet =
      picture && std::max(picture->GetCols(), 1) * std::max(picture->GetRows(), 1) > 1;
  const bool scaling = scaleTarget.x != -1 && scaleTarget.y != -1;
  const bool opening = opened && (alpha != 0 || openedAlpha != 255);
  return showDelay <= 0 && updateDelay <= 0 && hideDelay <= 0 && !IsMoving() &&
         glow == glowTarget && !previousImage && !IsRotating() && !blinkRising &&
         !blinkFalling && !pendingImageChange && settled(overAlpha) &&
         settled(openedOverAlpha) && !scaling && !animation && !overlayAnimation &&
         animationQueue.empty() && !fadingIn && !fadingOut && !stateCrossFade && !opening &&
         scrollSpeed.x == 0 && scrollSpeed.y == 0 && !frameSheet;
}

void CDrawableObject::UpdateHidden() {
  // Lowers the alpha the hidden emitter renders with, keeping the colour alpha in step.
  if (emitter && alpha > 0) {
    alpha = std::max(alpha - kHiddenEmitterFade, 0.0f);
    color.alpha = int(alpha);
  }
  // Sets the emitter's state to 0 on every hidden update. The visible update sets it back to 1.
  if (emitter && emitterFollowsVisibility) emitter->SetState(0);
  respawnTimer += FixedUpdateStep;
  // An interval of 0 or less, such as the default of -1, means no respawn.
  if (respawnInterval <= 0 || respawnInterval > respawnTimer) return;
  respawnTimer = 0;
  // Each respawn picks the next interval anew: 10 plus RandomFloat(10). The object is then shown
  // fully opaque and plays its frames once from frame 0, hiding at the end.
  respawnInterval = 10 + Voro::RandomFloat(10);
  Show();
  SetAlpha(255);
  SetFrameLooped(false);
  frame = 0;
  SetHideOnAnimationEnd();
  const float x = 510 + Voro::RandomFloat(450);
  const float y = 250 + Voro::RandomFloat(120);
  position = Voro::Vector2(x, y);
}

void CDrawableObject::UpdateMove() {
  // A move target of (0, 0) marks no move. The move delay must run out before the first step.
  if (!IsMoving() || CountingDown(moveDelay)) return;
  Voro::Vector2 point = GetPosition();
  if (MovePointTowards(&point, moveTarget.x, moveTarget.y, moveSpeed)) moveTarget = Voro::Vector2(0, 0);
  position = point;
}

void CDrawableObject::UpdateCrossFade() {
  if (!previousImage) return;
  // The previous picture's alpha falls by the speed each update. From 255 at speed 6, it is
  // dropped after 43 updates.
  crossFadeAlpha -= crossFadeSpeed;
  if (crossFadeAlpha < 0) {
    previousImage = nullptr;
    previousShortName.clear();
  }
  crossFadeAlpha = std::clamp(crossFadeAlpha, 0.0f, 255.0f);
}

void CDrawableObject::UpdateBlink() {
  // One blink rises to the maximum, holds for more than 0.15 s, falls to 0 and pauses 0.25 s. The
  // count then drops by one, and the cycle repeats while the count stays above 0.
  if (!blinkRising && !blinkFalling) return;
  if (blinkRising) {
    blinkLevel += kBlinkStep;
    if (blinkLevel >= blinkMax) {
      blinkHoldTime += FixedUpdateStep;
      if (blinkHoldTime > kBlinkHold) {
        blinkRising = false;
        blinkFalling = true;
      }
    }
  } else {
    blinkLevel -= kBlinkStep;
    if (blinkLevel <= 0) {
      blinkPauseTime += FixedUpdateStep;
      if (blinkPauseTime >= kBlinkPause) {
        --blinkCount;
        blinkFalling = false;
        if (blinkCount > 0) {
          blinkRising = true;
          blinkHoldTime = 0;
          blinkPauseTime = 0;
        }
      }
    }
  }
  blinkLevel = std::clamp(blinkLevel, 0.0f, blinkMax);
}

void CDrawableObject::UpdatePendingImage() {
  if (!pendingImageChange) return;
  pendingImageChange->delay -= FixedUpdateStep;
  if (pendingImageChange->delay > 0) return;
  // Taken out of the member before the call. This keeps the change alive while ChangeImage runs
  // and leaves the member free for any change that call sets.
  std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
  ChangeImage(change->imageName, 0, change->crossFade);
}

void CDrawableObject::UpdateHover(bool hovered) {
  // The closed overlay rises only when hovered, closed and not fading. The opened overlay rises
  // only when hovered, opened and not fading out. Both otherwise fall by the same step.
  overAlpha += (hovered && !opened && !fadingOut && !fadingIn) ? kHoverStep : -kHoverStep;
  openedOverAlpha += (hovered && opened && !fadingOut) ? kHoverStep : -kHoverStep;
  overAlpha = std::clamp(overAlpha, 0.0f, 255.0f);
  openedOverAlpha = std::clamp(openedOverAlpha, 0.0f, 255.0f);
}

void CDrawableObject::UpdateScale() {
  // A target of -1 marks no scaling. The scale delay runs out before the first step.
  if (scaleTarget.x == -1 || scaleTarget.y == -1 || CountingDown(scaleDelay)) return;
  if (MovePointTowards(&scale, scaleTarget.x, scaleTarget.y, scaleSpeed))
    scaleTarget = Voro::Vector2(-1, -1);
}

void CDrawableObject::UpdateAnimation() {
  if (!animation) {
    PlayQueuedAnimation();
    return;
  }
  animation->Update();
  // The animation is placed at the draw position without its own offset, which GetDrawPosition
  // adds separately.
  const Voro::Vector2 at = GetDrawPosition(false);
  animation->SetPosition(at.x, at.y);
  if (animation->IsFinished() && hideOnAnimationEnd) {
    HideAfter(0);
    hideOnAnimationEnd = false;
  }
  // The animation is dropped first, so the next or queued one can take its place. The end lists
  // run after that.
  if (animation->IsRemoveWhenFinished() && animation->IsFinished()) {
    animation.reset();
    FinishRemovableAnimation();
    RunEndLists(false);
  }
}

// What follows a finished removable animation: the next one, else the queue's first.
void CDrawableObject::FinishRemovableAnimation() {
  if (!nextAnimationPath.empty()) {
    // Moved out and then cleared: a moved-from string is only valid, not surely empty. This also
    // leaves room for SetAnimation to set a new next path.
    const std::string next = std::move(nextAnimationPath);
    nextAnimationPath.clear();
    SetAnimation(next, nextAnimationLooped, smoothAnimation);
    return;
  }
  PlayQueuedAnimation();
}

void CDrawableObject::PlayQueuedAnimation() {
  if (animationQueue.empty()) return;
  // Copied before the pop, which would destroy the front entry.
  const AnimationQueueEntry entry = animationQueue.front();
  animationQueue.pop_front();
  PlayAnimation(entry.path, entry.looped, true, false);
}

// The objects to show and hide when this object's animation or frames end. Two levers of
// the puzzles only stop their own frames instead of hiding when the frames end.
void CDrawableObject::RunEndLists(bool framesEnded) {
  CBaseBoard* board = CurrentBoard();
  // The lists are taken out and emptied before the board is called. Showing or hiding objects
  // therefore never walks a list that changes underneath it. Without a board, the entries are
  // simply dropped.
  const std::list<std::string> toShow = std::move(objectsToShowAtEnd);
  const std::list<std::string> toHide = std::move(objectsToHideAtEnd);
  objectsToShowAtEnd.clear();
  objectsToHideAtEnd.clear();
  if (!board) return;
  for (const std::string& shown : toShow) board->ShowObject(shown, false, true);
  for (const std::string& hiddenName : toHide) {
    if (framesEnded && (hiddenName == "lever_pressing" || hiddenName == "vint_pressing")) {
      if (CDrawableObject* lever = board->FindObject(hiddenName)) lever->SetFrameLooped(false);
      continue;
    }
    board->HideObjects(hiddenName, false, 0);
  }
}

void CDrawableObject::UpdateOverlayAnimation() {
  if (!overlayAnimation) return;
  overlayAnimation->Update();
  // A looping overlay stays until removed elsewhere.
  if (overlayAnimation->IsRemoveWhenFinished() && overlayAnimation->IsFinished()) overlayAnimation.reset();
}

void CDrawableObject::UpdateFades() {
  // At speed 3, a fade-out from 255 reaches 0 after 85 updates. Reaching zero then either starts
  // the chained fade-in or hides the object.
  if (fadingOut && !CountingDown(fadeOutDelay)) {
    alpha = std::max(alpha - fadeOutSpeed, 0.0f);
    if (alpha == 0) {
      if (fadeInAfterFadeOut) {
        fadeInAfterFadeOut = false;
        FadeIn(fadeInSpeed, fadeInAfterFadeOutDelay, true);
      } else {
        HideAfter(0);
      }
    }
  }
  if (fadingIn) {
    // While the fade-in delay runs, the rest of the fade step is skipped, including the
    // opened-state blending.
    if (CountingDown(fadeInDelay)) return;
    alpha = std::min(alpha + fadeInSpeed, 255.0f);
    if (alpha < 255) return;
    fadingIn = false;
    if (fadeOutAfterFadeIn) {
      fadeOutAfterFadeIn = false;
      FadeOut(fadeOutSpeed, fadeOutAfterFadeInDelay, true);
    }
  } else if (opened) {
    // The opened state blends over: the closed alpha falls while the opened alpha rises, 6 each
    // update.
    alpha = std::max(alpha - kStateCrossFadeStep, 0.0f);
    openedAlpha = std::min(openedAlpha + kStateCrossFadeStep, 255.0f);
  } else if (stateCrossFade) {
    alpha = std::min(alpha + kStateCrossFadeStep, 255.0f);
    openedAlpha = std::max(openedAlpha - kStateCrossFadeStep, 0.0f);
    // The closing blend ends once the opened picture is gone.
    if (openedAlpha <= 0) stateCrossFade = false;
  }
}

void CDrawableObject::UpdateColorAlpha() {
  if (animation) {
    // With an animation, the object alpha is multiplied by the animation's alpha. Otherwise, the
    // opened state shows the opened alpha.
    color.alpha = int(animation->GetAlpha() * alpha);
    return;
  }
  color.alpha = int(opened ? openedAlpha : alpha);
}

void CDrawableObject::UpdateEmitter() {
  // Restarts an emitter that the hidden update stopped.
  if (emitter && emitterFollowsVisibility && emitter->GetState() == 0) emitter->SetState(1);
}

void CDrawableObject::UpdateScroll() {
  if (scrollSpeed.x == 0 && scrollSpeed.y == 0) return;
  scrollOffset = scrollOffset + scrollSpeed;
  // Whole widths off at once: stepping one at a time would never end for a large speed.
  for (float* part : {&scrollOffset.x, &scrollOffset.y}) {
    // Keeps each offset in 0 to 1. For example 1.3 becomes 0.3, 2.5 becomes 0.5, and −0.2 becomes
    // 0.8. Exactly 1 stays as it is.
    if (*part > 1) *part -= std::ceil(*part - 1);
    if (*part < 0) *part += std::ceil(-*part);
  }
}

void CDrawableObject::UpdateFrames() {
  Voro::VoroImage* picture = GetCurrentImage();
  if (!picture) return;
  const int total = std::max(picture->GetCols(), 1) * std::max(picture->GetRows(), 1);
  if (total <= 1) return;
  // Any object with a frame sheet is drawn filtered from then on.
  forceSmooth = true;
  // The start delay holds only frame 0. Leaving that frame resets the start timer for the next
  // lap.
  if (int(frame) != 0) {
    frameTimer += animationSpeed * FixedUpdateStep;
    frameStartTimer = 0;
  } else if (frameStartTimer >= frameStartDelay) {
    frameTimer += animationSpeed * FixedUpdateStep;
  } else {
    frameStartTimer += FixedUpdateStep;
  }
  // A side file's delay of 0 or less would never let the timer run down.
  float delay = picture->GetAnimInfo().frameDelay;
  if (!(delay > 0)) delay = Voro::AnimInfo().frameDelay;
  // Every whole delay that has elapsed advances one frame. Take a sheet of 8: frame 7 + 1 gives 8,
  // which wraps to 0 when looped. Played once, it calls EndFrames and stays on 7, or on 0 when
  // running backwards.
  while (frameTimer >= delay) {
    frameTimer -= delay;
    const int before = int(frame);
    frame += frameDirection;
    if (int(frame) != before) OnFrameChanged(int(frame));
    if (frame < total && frame >= 0) continue;
    if (frameLooped) {
      frame = frameDirection > 0 ? frame - total : total + frame;
    } else {
      EndFrames();
      frame = frameDirection > 0 ? total - 1 : 0;
      frameFinished = true;
    }
  }
}

void CDrawableObject::EndFrames() {
  // An image change waiting for the frames' end is applied without a cross-fade. The new picture's
  // frames loop again.
  if (pendingImageChange && pendingImageChange->atAnimationEnd) {
    std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
    ChangeImage(change->imageName, 0, false);
    frameLooped = true;
  }
  if (hideOnAnimationEnd) {
    HideAfter(0);
    hideOnAnimationEnd = false;
  }
  // True marks a frame end, so the two levers only stop their frames instead of being hidden.
  RunEndLists(true);
}

void CDrawableObject::OnFrameChanged(int newFrame) {
  // Sounds play only as the jumping fish reach frame 1, the start sound, or frame 14, the end
  // sound.
  if (!IsJumpingFish(shortName) || (newFrame != 1 && newFrame != 14)) return;
  // RandomInt(100) picks which of the two recordings plays.
  const bool second = Voro::RandomInt(100) <= 50;
  if (newFrame == 1)
    PlaySound(second ? "sounds/ep_2/riverside/fish_jump_start_2" : "sounds/ep_2/riverside/fish_jump_start_1");
  else
    PlaySound(second ? "sounds/ep_2/riverside/fish_jump_end_2" : "sounds/ep_2/riverside/fish_jump_end_1");
}
