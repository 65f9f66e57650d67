// Music streams in 256 numbered slots, with fades in and out.
#pragma once

#include "framework/app/MusicSoundBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Voro {

class MusicManager : public MusicSoundBase {
 public:
  static constexpr int kSlotCount = 256;

  MusicManager();
  ~MusicManager() override;

  void Update() override;
  virtual void SetVolume(int id, int volume);
  virtual void AdjustVolume(int id, int delta);
  // The fading level while a fade runs, else the slot's volume.
  virtual int GetVolume(int id);
  virtual void StopMusic(int id);
  virtual void PauseMusic(int id, bool pause);
  virtual bool IsPlaying(int id);
  virtual void FadeOutMusic(int id, float speed);
  virtual void FadeInMusic(int id, int unused, double speed, bool noLoop);
  virtual void FadeOutAll(double speed);
  // The highest empty, unreserved id, or -1.
  virtual int GetFreeId();
  virtual KSound* GetSound(int id);
  virtual void ReserveId(int id);
  virtual void ReleaseId(int id);

  bool LoadMusicAt(int id, const std::wstring& path);
  // The id of the stream loaded from path (the same path answers the same id unless
  // forceNew), or -1.
  int LoadMusic(const std::wstring& path, bool forceNew);
  void UnloadMusic(int id);
  void UnloadAll();
  // A speed above 0 fades the stream in from silence by that much per update.
  void StartMusic(int id, bool loop, float fadeInSpeed);
  void PlayMusic(int id);

 private:
  struct Slot {
    std::unique_ptr<KSound> sound;
    std::wstring name;
    bool emptyWarned = false;  // the empty slot was asked for and said so
    float fadeVolume = 0;
    int volume = 0;
  };
  struct Fade {
    KSound* sound = nullptr;
    float speed = 0;  // above 0 fades in, below 0 out, 0 idle
  };

  // The slot of a valid id holding a stream; else warns (emptyText for an empty slot).
  Slot* LoadedSlot(int id,
                   const char* emptyText = "WARNING : No sound instance for specified stream ID.");

  Slot slots[kSlotCount];
  std::map<int, Fade> fades;
  std::set<int> reservedIds;
};

}  // namespace Voro
