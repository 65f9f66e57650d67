// Sound samples in 256 numbered slots: plain, throttled, delayed and chained plays.
#pragma once

#include "framework/app/MusicSoundBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Voro {

class SoundManager : public MusicSoundBase {
 public:
  static constexpr int kSlotCount = 256;

  SoundManager();
  ~SoundManager() override;

  void Update() override;
  // The id of the sample loaded from path (the same path answers the same id), or -1.
  virtual int LoadSampleByName(const std::wstring& path, int volume);
  // Tries path, then path + ".ogg", then path + ".wav".
  virtual bool LoadSample(int id, const std::wstring& path, int volume);
  virtual void ReleaseAllSamples();
  virtual void ReleaseSample(int id);
  // Plays only when more than minimumTicks updates passed since the sample last started.
  virtual void PlaySampleThrottled(int id, int minimumTicks);
  virtual void PlaySample(int id);
  // Plays on the (delayTicks + 1)-th update from now.
  virtual void PlaySampleDelayed(int id, int delayTicks);
  virtual void SetVolume(int id, int volume);
  virtual void AdjustVolume(int id, int delta);
  virtual int GetBaseVolume(int id);
  virtual int GetVolume(int id);
  // Plays id now and nextId on the delayTicks-th update after id stopped.
  virtual void PlaySampleChained(int id, int nextId, int delayTicks);
  virtual void StopSample(int id);
  virtual void StopAll();
  virtual int GetFreeId();
  virtual bool IsFree(int id);
  virtual void PauseSample(int id, bool pause);
  virtual bool IsPlaying(int id);
  virtual void SetLooping(int id, int unused);
  virtual void StopLooping(int id);
  virtual bool IsLooping(int id);
  virtual void MuteLoops(bool mute);
  virtual void FadeOutLoop(int id, float speed);

  std::string GetSampleName(int id);

 private:
  struct Slot {
    std::unique_ptr<KSound> sound;
    std::wstring name;
    bool emptyWarned = false;  // the empty slot was asked for and said so
    int baseVolume = 0;
    float fadeVolume = 0;
    int volume = 0;
  };
  struct DelayedPlay {
    int id;
    int countdown;
  };
  struct ChainedPlay {
    int firstId;
    int nextId;
    int countdown;
    KSound* firstSound;
  };
  struct LoopingSample {
    KSound* sound = nullptr;
    float speed = 0;
  };

  static constexpr const char* kEmptySlot = "WARNING : No sound instance for specified sample ID.";

  // The slot of a valid id holding a sample; else warns with the given texts.
  Slot* LoadedSlot(int id, const char* emptyText = kEmptySlot,
                   const char* invalidText = "WARNING : Invalid sample ID.");
  bool TryLoad(KSound* sound, const std::wstring& path, int volume);
  void ApplyVolume(int id, Slot& slot);
  void UpdateDelayedPlays();
  void UpdateChainedPlays();
  void UpdateLoopingSamples();

  Slot slots[kSlotCount];
  std::map<int, int> lastPlays;
  std::vector<DelayedPlay> delayedPlays;
  std::vector<ChainedPlay> chainedPlays;
  // Looping instances with their fades; nothing in the system adds to it yet.
  std::map<int, LoopingSample> loopingSamples;
  int tick = 0;
  int loopMuteCount = 0;
};

}  // namespace Voro
