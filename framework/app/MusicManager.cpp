/*
 * Keeps up to 256 music streams, each slot owning its engine sound along with its path, volume and
 * fading level. Loading fills a slot: the highest free, unreserved id, or the slot that already
 * holds the same path. The playback and volume calls then reach that slot through LoadedSlot,
 * which warns on a bad or empty id. Fades sit in a map from slot id to sound and speed, and each
 * call of Update steps them. Every public call holds the lock, and calls nest (LoadMusic takes it,
 * then GetFreeId takes it again), so one thread takes the lock more than once.
 */
#include "framework/app/MusicManager.h"

#include "engine/KSound.h"
#include "framework/graphics/StringUtils.h"

namespace Voro {

namespace {

bool IsStreamId(int id) { return id >= 0 && id < MusicManager::kSlotCount; }

}  // namespace

MusicManager::MusicManager() = default;

// The fade entries go first, so no fade is left holding a sound that UnloadAll is about to free.
MusicManager::~MusicManager() {
  Guard guard(lock);
  fades.clear();
  UnloadAll();
}

// Takes no lock itself, because every caller already holds it.
MusicManager::Slot* MusicManager::LoadedSlot(int id, const char* emptyText) {
  if (!IsStreamId(id)) {
    Warn("WARNING : Invalid stream ID.");
    return nullptr;
  }
  if (!slots[id].sound) {
    // Asked again and again (every update, for a track that never loaded): said once.
    if (!slots[id].emptyWarned) Warn(emptyText);
    slots[id].emptyWarned = true;
    return nullptr;
  }
  return &slots[id];
}

bool MusicManager::LoadMusicAt(int id, const std::wstring& path) {
  if (!IsStreamId(id)) {
    Warn("WARNING : Invalid stream ID.");
    return false;
  }
  Guard guard(lock);
  // Unloading first stops and frees any earlier stream in this slot and drops its fade.
  UnloadMusic(id);
  Slot& slot = slots[id];
  slot.sound.reset(NewSound());
  // A stream cannot be opened while the sound output is suspended.
  KSound::resumeAll();
  const bool loaded = slot.sound->loadStream(ToNarrow(path).c_str());
  SuspendIfInactive();
  if (!loaded) {
    slot.sound.reset();
    WarnUnloadable("Music", path);
    return false;
  }
  // A later query of this slot, once it is empty again, may warn again. The stream starts at the
  // music master volume of the moment, which is 70 by default.
  slot.emptyWarned = false;
  slot.name = path;
  slot.volume = GetMusicMasterVolume();
  return true;
}

int MusicManager::LoadMusic(const std::wstring& path, bool forceNew) {
  Guard guard(lock);
  if (!forceNew) {
    // Without forceNew, the same path answers the slot that already holds it; with forceNew, a
    // second slot is loaded.
    for (int id = 0; id < kSlotCount; ++id)
      if (slots[id].sound && slots[id].name == path) return id;
  }
  const int id = GetFreeId();
  if (id < 0) {
    Warn("WARNING : No valid stream ID left.");
    return -1;
  }
  return LoadMusicAt(id, path) ? id : -1;
}

void MusicManager::UnloadMusic(int id) {
  Guard guard(lock);
  Slot& slot = slots[id];
  if (!slot.sound) return;
  // The fade entry points at the sound about to be deleted.
  fades.erase(id);
  slot.sound->stopStream();
  slot.sound->freeSound();
  slot.sound.reset();
  slot.name.clear();
  slot.fadeVolume = 0;
  slot.volume = 0;
}

void MusicManager::UnloadAll() {
  Guard guard(lock);
  for (int id = 0; id < kSlotCount; ++id) UnloadMusic(id);
}

void MusicManager::StartMusic(int id, bool loop, float fadeInSpeed) {
  if (!IsStreamId(id)) {
    Warn("WARNING : Invalid stream ID.");
    return;
  }
  if (fadeInSpeed < 0) {
    Warn("WARNING : Invalid fade speed (must be > 0).");
    return;
  }
  Guard guard(lock);
  Slot* slot = LoadedSlot(id, "No sound instance for specified stream ID.");
  if (!slot) return;
  // Fade in: the sound starts silent, and Update raises it by fadeInSpeed per call up to the
  // slot's volume. For example, volume 70 at speed 20 goes 20, 40, 60, then 70.
  if (fadeInSpeed != 0) {
    slot->fadeVolume = 0;
    slot->sound->setVolume(0);
    fades[id] = {slot->sound.get(), fadeInSpeed};
  }
  slot->sound->playStream(loop);
}

void MusicManager::PlayMusic(int id) { StartMusic(id, true, 0); }

void MusicManager::FadeInMusic(int id, int, double speed, bool noLoop) {
  StartMusic(id, !noLoop, static_cast<float>(speed));
}

void MusicManager::FadeOutMusic(int id, float speed) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  if (!slot) return;
  if (!slot->sound->isPlaying()) {
    Warn("SWARNING : Trying to fade out a not playing stream.");
    return;
  }
  if (speed < 0) {
    Warn("WARNING : Fade out speed is < 0.");
    return;
  }
  // With no fade running, the fade-out starts from the slot's volume. During a fade-in it goes on
  // from the level reached, for example from 30 down at 5 per update: 25, 20 and so on.
  if (!fades.count(id)) slot->fadeVolume = static_cast<float>(slot->volume);
  fades[id] = {slot->sound.get(), -speed};
}

void MusicManager::FadeOutAll(double speed) {
  Guard guard(lock);
  for (int id = 0; id < kSlotCount; ++id)
    if (slots[id].sound && slots[id].sound->isPlaying())
      FadeOutMusic(id, static_cast<float>(speed));
}

void MusicManager::SetVolume(int id, int volume) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id, "No sound instance for specified stream ID.");
  if (!slot) return;
  // The value is clamped, so 130 becomes 100. During a fade, the next Update sets the sound's
  // level again, and a fade-in then stops at this new volume.
  slot->volume = ClampVolume(volume);
  slot->sound->setVolume(slot->volume);
}

void MusicManager::AdjustVolume(int id, int delta) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  if (!slot) return;
  slot->volume = ClampVolume(slot->volume + delta);
  slot->sound->setVolume(slot->volume);
}

int MusicManager::GetVolume(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  if (!slot) return 0;
  return fades.count(id) ? static_cast<int>(slot->fadeVolume) : slot->volume;
}

void MusicManager::StopMusic(int id) {
  Guard guard(lock);
  if (Slot* slot = LoadedSlot(id)) slot->sound->stopStream();
}

void MusicManager::PauseMusic(int id, bool pause) {
  Guard guard(lock);
  if (Slot* slot = LoadedSlot(id)) slot->sound->pause(pause);
}

bool MusicManager::IsPlaying(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  return slot && slot->sound->isPlaying();
}

int MusicManager::GetFreeId() {
  Guard guard(lock);
  for (int id = kSlotCount - 1; id >= 0; --id)
    if (!slots[id].sound && !reservedIds.count(id)) return id;
  return -1;
}

KSound* MusicManager::GetSound(int id) {
  Guard guard(lock);
  Slot* slot = LoadedSlot(id);
  return slot ? slot->sound.get() : nullptr;
}

void MusicManager::ReserveId(int id) {
  Guard guard(lock);
  reservedIds.insert(id);
}

void MusicManager::ReleaseId(int id) {
  Guard guard(lock);
  reservedIds.erase(id);
}

void MusicManager::Update() {
  Guard guard(lock);
  for (auto entry = fades.begin(); entry != fades.end(); ++entry) {
    Fade& fade = entry->second;
    if (fade.speed == 0) continue;
    Slot& slot = slots[entry->first];
    // A fade-out ends at level 0 and is only taken out of the map; the stream is not stopped here.
    if (StepFade(fade.sound, slot.fadeVolume, fade.speed, slot.volume) != FadeResult::Running) {
      // One finished fade per update; the others move on at the next.
      fades.erase(entry);
      return;
    }
  }
}

}  // namespace Voro
