/*
 * Holds up to kSlotCount loaded samples in a fixed slot array, each with its file name and
 * volumes, and plays them at once, throttled, after a delay, or after another sample stops.
 * LoadedSlot is the common gate: it checks the id and the slot, and warns when either is unusable.
 * Methods that call each other take the lock again (ReleaseAllSamples calls ReleaseSample,
 * PlaySampleThrottled calls PlaySample), so it must allow re-entry from one thread. Update
 * advances tick and works through the delayed, chained and looping lists in that order, so every
 * delay is counted in Update calls.
 */
#include "framework/app/SoundManager.h"

#include "engine/KSound.h"
#include "framework/graphics/StringUtils.h"

namespace Voro {

namespace {

// Ids index slots directly, so anything outside 0 .. kSlotCount - 1 is refused before slots is
// touched.
bool IsSampleId(int id) { return id >= 0 && id < SoundManager::kSlotCount; }

// Two plays of one sample may overlap.
constexpr int kSampleVoices = 2;

}  // namespace

SoundManager::SoundManager() = default;

// Frees every loaded sample under the lock, which also drops any pending chained plays that point
// to them.
SoundManager::~SoundManager() {
  Guard guard(lock);
  ReleaseAllSamples();
}

// Returns null both for an out-of-range id and for an empty slot. The empty case warns only until
// the slot loads again, when LoadSample clears emptyWarned.
SoundManager::Slot* SoundManager::LoadedSlot(int id, const char* emptyText,
                                             const char* invalidText) {
  if (!IsSampleId(id)) {
    Warn(invalidText);
    return nullptr;
  }
  if (!slots[id].sound) {
    // Asked again and again (every update, for a sound that never loaded): said once.
    if (!slots[id].emptyWarned) Warn(emptyText);
    slots[id].emptyWarned = true;
    return nullptr;
  }
  return &slots[id];
}

bool SoundManager::TryLoad(KSound* sound, const std::wstring& path, int volume) {
  return sound->loadSample(ToNarrow(path).c_str(), volume, false, kSampleVoices);
}

bool SoundManager::LoadSample(int id, const std::wstring& path, int volume) {
  if (!IsSampleId(id)) {
    Warn("LoadSample: WARNING : Invalid sample ID.");
    return false;
  }
  // Clamped before locking, so the stored base volume already lies in the accepted range.
  volume = ClampVolume(volume);
  Guard guard(lock);
  // Loading over a used id first releases the old sample, along with its chained plays and looping
  // entry.
  ReleaseSample(id);
  Slot& slot = slots[id];
  slot.sound.reset(NewSound());
  // Files cannot be opened while the sound output is suspended.
  KSound::resumeAll();
  // The || chain stops at the first name that loads: a path "step" tries step, then step.ogg, then
  // step.wav.
  const bool loaded = TryLoad(slot.sound.get(), path, volume) ||
                      TryLoad(slot.sound.get(), path + L".ogg", volume) ||
                      TryLoad(slot.sound.get(), path + L".wav", volume);
  // Runs after every attempt, loaded or not, so the resumeAll above is always followed by this
  // call.
  SuspendIfInactive();
  if (!loaded) {
    // A failed load leaves the slot empty, so IsFree and GetFreeId count it as free again.
    slot.sound.reset();
    WarnUnloadable("Sound", path);
    return false;
  }
  slot.emptyWarned = false;
  slot.name = path;
  slot.baseVolume = volume;
  slot.volume = volume;
  return true;
}

// A path that is already loaded returns its id without loading again; the search is linear over
// all slots.
int SoundManager::LoadSampleByName(const std::wstring& path, int volume) {
  Guard guard(lock);
  for (int id = 0; id < kSlotCount; ++id)
    if (slots[id].sound && slots[id].name == path) return id;
  // A new path takes the highest free id, because GetFreeId scans downward; with every slot in use
  // the answer is -1.
  const int id = GetFreeId();
  if (id < 0) return -1;
  return LoadSample(id, path, volume) ? id : -1;
}

void SoundManager::ReleaseSample(int id) {
  Guard guard(lock);
  Slot& slot = slots[id];
  if (!slot.sound) return;
  KSound* sound = slot.sound.get();
  // A chained play waiting for this sound to stop would read it after it is deleted.
  std::vector<ChainedPlay> kept;
  for (const ChainedPlay& play : chainedPlays)
    if (play.firstSound != sound) kept.push_back(play);
  chainedPlays.swap(kept);
  loopingSamples.erase(id);
  // Stops the sound before freeing it, then drops the owning pointer and resets the slot's fields
  // to their empty values.
  sound->stopSample();
  sound->freeSound();
  slot.sound.reset();
  slot.name.clear();
  slot.baseVolume = 0;
  slot.fadeVolume = 0;
  slot.volume = 0;
}

void SoundManager::ReleaseAllSamples() {
  Guard guard(lock);
  for (int id = 0; id < kSlotCount; ++id) ReleaseSample(id);
}

void SoundManager::PlaySample(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id, kEmptySlot, "Invalid sample ID.");
  if (!slot) return;
  slot->sound->playSample();
  // Records the start tick that PlaySampleThrottled compares against.
  lastPlays[id] = tick;
}

void SoundManager::PlaySampleThrottled(int id, int minimumTicks) {
  auto last = lastPlays.find(id);
  // A sample that was never played plays at once. Otherwise, with a last start at tick 5 and
  // minimumTicks 3, tick 8 gives 3 <= 3 and skips; tick 9 plays.
  if (last != lastPlays.end() &&
      static_cast<unsigned>(tick - last->second) <= static_cast<unsigned>(minimumTicks))
    return;
  Guard guard(lock);
  // Checked here with its own warning text, so an empty slot reports before PlaySample is reached.
  if (!LoadedSlot(id, "No sound instance for specified sample ID.")) return;
  PlaySample(id);
}

void SoundManager::PlaySampleDelayed(int id, int delayTicks) {
  Guard guard(lock);
  // The id is not checked here; an invalid or empty id warns only when its play comes due and
  // PlaySample runs.
  delayedPlays.push_back({id, delayTicks});
}

void SoundManager::PlaySampleChained(int id, int nextId, int delayTicks) {
  Guard guard(lock);
  if (!IsSampleId(id) || !IsSampleId(nextId)) {
    Warn("WARNING : Invalid sample ID.");
    return;
  }
  if (!slots[id].sound || !slots[nextId].sound) {
    Warn(kEmptySlot);
    return;
  }
  KSound* first = slots[id].sound.get();
  // The first sample starts now. Its KSound pointer is kept so that UpdateChainedPlays can poll it
  // and ReleaseSample can find the entry.
  first->playSample();
  chainedPlays.push_back({id, nextId, delayTicks, first});
}

// A looping instance of the same id follows the slot's volume.
void SoundManager::ApplyVolume(int id, Slot& slot) {
  slot.sound->setVolume(slot.volume);
  auto looping = loopingSamples.find(id);
  if (looping != loopingSamples.end()) looping->second.sound->setVolume(slot.volume);
}

void SoundManager::SetVolume(int id, int volume) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id, "No sound instance for specified sample ID.");
  if (!slot) return;
  slot->volume = ClampVolume(volume);
  ApplyVolume(id, *slot);
}

void SoundManager::AdjustVolume(int id, int delta) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  if (!slot) return;
  // delta may be negative; the sum is clamped, so repeated steps stop at the clamp's limits.
  slot->volume = ClampVolume(slot->volume + delta);
  ApplyVolume(id, *slot);
}

int SoundManager::GetBaseVolume(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  return slot ? slot->baseVolume : 0;
}

int SoundManager::GetVolume(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  return slot ? slot->volume : 0;
}

void SoundManager::StopSample(int id) {
  Guard guard(lock);
  if (Slot* slot = LoadedSlot(id)) slot->sound->stopSample();
}

void SoundManager::StopAll() {
  Guard guard(lock);
  // Only loaded slots are stopped, so empty ones raise no warnings.
  for (int id = kSlotCount - 1; id >= 0; --id)
    if (slots[id].sound) StopSample(id);
}

int SoundManager::GetFreeId() {
  Guard guard(lock);
  // Searches from the top down, so the highest free id is handed out first.
  for (int id = kSlotCount - 1; id >= 0; --id)
    if (!slots[id].sound) return id;
  return -1;
}

bool SoundManager::IsFree(int id) {
  Guard guard(lock);
  // An out-of-range id counts as free.
  return !IsSampleId(id) || !slots[id].sound;
}

void SoundManager::PauseSample(int id, bool pause) {
  Guard guard(lock);
  if (Slot* slot = LoadedSlot(id)) slot->sound->pause(pause);
}

bool SoundManager::IsPlaying(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  return slot && slot->sound->isPlaying();
}

void SoundManager::SetLooping(int id, int) {
  Guard guard(lock);
  if (Slot* slot = LoadedSlot(id)) slot->sound->setLoop(true);
}

void SoundManager::StopLooping(int id) {
  Guard guard(lock);
  loopingSamples.erase(id);
}

bool SoundManager::IsLooping(int id) {
  Guard guard(lock);
  return loopingSamples.count(id) != 0;
}

// Mutes nest: each true needs a matching false, and loops get their volume back only when the
// count returns to 0, so true, true, false leaves them silent. A false at count 0 restores volumes
// without going negative.
void SoundManager::MuteLoops(bool mute) {
  Guard guard(lock);
  if (mute)
    ++loopMuteCount;
  else if (loopMuteCount > 0)
    --loopMuteCount;
  if (!mute && loopMuteCount != 0) return;
  for (auto& [id, looping] : loopingSamples) looping.sound->setVolume(mute ? 0 : slots[id].volume);
}

void SoundManager::FadeOutLoop(int id, float speed) {
  Guard guard(lock);
  auto looping = loopingSamples.find(id);
  if (looping == loopingSamples.end()) {
    Warn("WARNING : Trying to fade out a not looping sample.");
    return;
  }
  if (speed < 0) {
    Warn("WARNING : Fade out speed is < 0.");
    return;
  }
  // The fade starts from the current volume; the negative speed marks it as a fade out for
  // UpdateLoopingSamples.
  slots[id].fadeVolume = static_cast<float>(slots[id].volume);
  looping->second.speed = -speed;
}

std::string SoundManager::GetSampleName(int id) {
  if (!IsSampleId(id)) {
    Warn("WARNING : Invalid sample ID.");
    return {};
  }
  Guard guard(lock);
  return ToNarrow(slots[id].name);
}

void SoundManager::UpdateDelayedPlays() {
  // Due ids are collected and played only after delayedPlays has been replaced, so the list is not
  // being walked while samples start.
  std::vector<DelayedPlay> waiting;
  std::vector<int> due;
  for (DelayedPlay play : delayedPlays) {
    if (play.countdown == 0) {
      due.push_back(play.id);
    } else {
      --play.countdown;
      waiting.push_back(play);
    }
  }
  delayedPlays.swap(waiting);
  for (int id : due) PlaySample(id);
}

void SoundManager::UpdateChainedPlays() {
  std::vector<ChainedPlay> waiting;
  std::vector<int> due;
  for (ChainedPlay play : chainedPlays) {
    // Counts down only while the first sample is silent; a delay of 0 or less starts the
    // next one on the first update after the first stopped.
    if (!play.firstSound->isPlaying() && --play.countdown <= 0) {
      due.push_back(play.nextId);
    } else {
      waiting.push_back(play);
    }
  }
  chainedPlays.swap(waiting);
  for (int id : due) PlaySample(id);
}

void SoundManager::UpdateLoopingSamples() {
  for (auto entry = loopingSamples.begin(); entry != loopingSamples.end(); ++entry) {
    LoopingSample& looping = entry->second;
    // A nonzero speed means a fade is running; StepFade moves fadeVolume toward the slot volume
    // and reports when the fade ends.
    if (looping.speed != 0) {
      Slot& slot = slots[entry->first];
      const FadeResult result =
          StepFade(looping.sound, slot.fadeVolume, looping.speed, slot.volume);
      if (result == FadeResult::FadedOut) {
        loopingSamples.erase(entry);
        return;
      }
      if (result == FadeResult::FadedIn) {
        looping.speed = 0;
        return;
      }
    }
    // Restarts a looping instance that has stopped playing.
    if (!looping.sound->isPlaying()) looping.sound->playSample();
  }
}

void SoundManager::Update() {
  Guard guard(lock);
  // tick counts Update calls and is the clock for throttling.
  ++tick;
  UpdateDelayedPlays();
  UpdateChainedPlays();
  UpdateLoopingSamples();
}

}  // namespace Voro
