/*
 * Holds the master volumes as file-wide values shared by every manager, makes slot sounds through
 * a replaceable factory, and keeps the fade step and the warnings that the music and sound
 * managers use.
 */
#include "framework/app/MusicSoundBase.h"

#include "engine/KLog.h"
#include "engine/KRenderer.h"
#include "engine/KSound.h"
#include "engine/KWindow.h"
#include "framework/graphics/StringUtils.h"

#include <algorithm>

namespace Voro {

namespace {

// These are the defaults until SetMusicVolume or SetSfxVolume changes them.
int musicMasterVolume = 70;
int sfxMasterVolume = 40;
MusicSoundBase::SoundFactory soundFactory;

bool IsVolume(int volume) { return volume >= 0 && volume <= 100; }

}  // namespace

bool HasSoundDevice() { return DirectSoundDevice != nullptr; }

MusicSoundBase::MusicSoundBase() : outputKeeper(std::make_unique<KSound>()) {}

MusicSoundBase::~MusicSoundBase() = default;

void MusicSoundBase::SetMusicVolume(int volume) {
  if (!IsVolume(volume)) {
    Warn("WARNING : Invalid music volume.");
    return;
  }
  // The engine takes both master volumes together, so the other stored one is passed unchanged;
  // the new value is stored only after the engine has it.
  KSound::setMasterVolumes(volume, sfxMasterVolume);
  musicMasterVolume = volume;
}

void MusicSoundBase::SetSfxVolume(int volume) {
  if (!IsVolume(volume)) {
    Warn("WARNING : Invalid sound volume.");
    return;
  }
  KSound::setMasterVolumes(musicMasterVolume, volume);
  sfxMasterVolume = volume;
}

int MusicSoundBase::GetMusicMasterVolume() { return musicMasterVolume; }

int MusicSoundBase::GetSfxMasterVolume() { return sfxMasterVolume; }

void MusicSoundBase::SetSoundFactory(SoundFactory factory) { soundFactory = std::move(factory); }

// The caller takes ownership of the sound; MusicManager puts it into the slot's unique_ptr.
KSound* MusicSoundBase::NewSound() { return soundFactory ? soundFactory() : new KSound; }

MusicSoundBase::FadeResult MusicSoundBase::StepFade(KSound* sound, float& fadeVolume, float speed,
                                                    int volume) {
  // Reaching the volume exactly still counts as running: at volume 70, 60 plus 10 gives 70 and
  // Running, and the next step gives 80, clamped to 70, and FadedIn.
  float level = fadeVolume + speed;
  FadeResult result = FadeResult::Running;
  if (level < 0) {
    level = 0;
    result = FadeResult::FadedOut;
  } else if (static_cast<int>(level) > volume) {
    level = static_cast<float>(volume);
    result = FadeResult::FadedIn;
  }
  fadeVolume = level;
  sound->setVolume(static_cast<int>(level));
  return result;
}

void MusicSoundBase::SuspendIfInactive() {
  // The application's window is the engine's active one.
  if (ActiveWindow && !ActiveWindow->hasFocus()) KSound::suspendAll();
}

int MusicSoundBase::ClampVolume(int volume) { return std::clamp(volume, 0, 100); }

void MusicSoundBase::Warn(const char* text) { engineLog("%s", text); }

void MusicSoundBase::WarnUnloadable(const char* kind, const std::wstring& path) {
  // insert answers false for a path already named, so each file is logged once.
  if (unloadable.insert(path).second)
    engineLog("%s \"%s\" cannot be loaded", kind, ToNarrow(path).c_str());
}

}  // namespace Voro
