/*
 * Reads one entry of a level's sound list and drives it by fixed update steps. Loops start in
 * LoadFromXml or, when delayed, on the step where the delay runs out. Delayed one-shots play once,
 * and other one-shots repeat after random waits. All playback goes through GameAppInstance, so
 * nothing plays without it; channel keeps the last channel handed back, which Stop checks before
 * stopping.
 */
#include "game/shell/LevelSound.h"

#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {

std::string SoundPath(const std::string& given) {
  std::string path = Voro::LowerCase(given);
  // Gives each file one spelling: "Sounds/Wind.ogg" becomes "sounds\wind.ogg".
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

constexpr Voro::FloatField kDelay{"delay_before_play_on_start", -kSecondsLimit, kSecondsLimit, 0};
constexpr Voro::FloatField kMinimumWait{"min_wait", 0, kSecondsLimit, 12};
constexpr Voro::FloatField kMaximumWait{"max_wait", 0, kSecondsLimit, 15};

}  // namespace

LevelSound::LevelSound(const std::string& loopPath) : path(SoundPath(loopPath)), looped(true) {}

void LevelSound::LoadFromXml(XmlNode* child) {
  if (const XmlAttribute* a = child->FindAttribute("path")) path = SoundPath(a->value);
  if (const XmlAttribute* a = child->FindAttribute("looped")) looped = IsOn(a->value);
  if (const XmlAttribute* a = child->FindAttribute("play_on_start")) {
    play_on_start = IsOn(a->value);
    if (play_on_start) ReadNumber(*child, kDelay, delay);
    // With the attribute, even "0", the sound waits for the first update.
    if (delay == 0) delay = 0.01f;
  }
  // A sound that neither loops nor plays on start only repeats; its first wait is drawn here, and
  // nothing plays yet.
  if (!looped && !play_on_start) {
    ReadNumber(*child, kMinimumWait, min_wait);
    ReadNumber(*child, kMaximumWait, max_wait);
    DrawNextWait();
    return;
  }
  // A positive delay leaves the start to Update; a negative delay falls through and starts the
  // sound at once.
  if (delay > 0 || !GameAppInstance) return;
  int playing = -1;
  if (looped && GameAppInstance->IsGameSoundPlaying(path, &playing)) {
    // The loop goes on from the previous level.
    channel = playing;
    GameAppInstance->SetGameSoundVolumeByPath(path, PlayVolume());
  } else {
    channel = GameAppInstance->PlayGameSound(path, looped, PlayVolume(), false);
  }
}

void LevelSound::Update() {
  if (play_on_start) {
    // Once the delay has reached zero, the start has happened; a play-on-start sound never plays
    // again from here.
    if (delay <= 0) return;
    delay -= FixedUpdateStep;
    if (delay > 0 || !GameAppInstance) return;
    if (!looped) PlayOnce();
    else if (!GameAppInstance->IsGameSoundPlaying(path, nullptr))
      channel = GameAppInstance->PlayGameSound(path, true, PlayVolume(), false);
    return;
  }
  // Loops without play_on_start were started at load and need nothing per step.
  if (looped) return;
  elapsed += FixedUpdateStep;
  if (elapsed > next_wait) {
    PlayOnce();
    // Resetting to 0 drops any overshoot past the wait.
    elapsed = 0;
    DrawNextWait();
  }
}

void LevelSound::Play() {
  if (!path.empty() && GameAppInstance) channel = GameAppInstance->PlayGameSound(path, looped, PlayVolume(), false);
}

void LevelSound::Stop() {
  if (channel == -1 || !GameAppInstance) return;
  // The channel may have moved on to another file since; checking the name keeps this from cutting
  // off that other sound.
  if (PathsEqual(GameAppInstance->GetSoundFileName(channel), path)) GameAppInstance->StopGameSound(channel);
}

// Truncates: a factor of 0.5 with an ambient volume of 80 gives 40.
int LevelSound::PlayVolume() const { return int(volume * float(AmbientSoundsVolume)); }

// With the defaults, the wait is 12 seconds plus a random part drawn over a span of 3.
void LevelSound::DrawNextWait() { next_wait = min_wait + Voro::RandomFloat(max_wait - min_wait); }

void LevelSound::PlayOnce() {
  if (GameAppInstance) channel = GameAppInstance->PlayGameSound(path, false, PlayVolume(), false);
}
