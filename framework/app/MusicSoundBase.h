// What the music and sound managers share: the engine sound each owns to keep the sound
// output open, the master volumes of streams and of samples, the fade step, the lock, and
// how slot sounds are made.
#pragma once

#include "engine/KLock.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

class KSound;

namespace Voro {

// True while the engine's sound output exists.
bool HasSoundDevice();

class MusicSoundBase {
 public:
  // Makes the sounds of the slots; tests stand in sounds of their own.
  using SoundFactory = std::function<KSound*()>;

  MusicSoundBase();
  virtual ~MusicSoundBase();
  MusicSoundBase(const MusicSoundBase&) = delete;
  MusicSoundBase& operator=(const MusicSoundBase&) = delete;

  virtual void Update() = 0;

  // 0..100; anything else is refused with a warning.
  static void SetMusicVolume(int volume);
  static void SetSfxVolume(int volume);
  static int GetMusicMasterVolume();
  static int GetSfxMasterVolume();

  // An empty factory restores the engine's sounds.
  static void SetSoundFactory(SoundFactory factory);

 protected:
  enum class FadeResult { Running, FadedOut, FadedIn };
  // One update of a fade: moves fadeVolume by speed within 0..volume and gives the sound
  // the new level.
  static FadeResult StepFade(KSound* sound, float& fadeVolume, float speed, int volume);
  static KSound* NewSound();
  // After a load: sound output stays suspended while the window is in the background.
  static void SuspendIfInactive();
  static int ClampVolume(int volume);
  static void Warn(const char* text);
  // Names a file that cannot be loaded, once per file however often it is asked for.
  void WarnUnloadable(const char* kind, const std::wstring& path);

  // Holds the manager's lock for a scope.
  class Guard {
   public:
    explicit Guard(KLock& lock) : lock_(lock) { lock_.acquire(); }
    ~Guard() { lock_.release(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    KLock& lock_;
  };

  KLock lock;

 private:
  std::unique_ptr<KSound> outputKeeper;
  std::set<std::wstring> unloadable;
};

}  // namespace Voro
