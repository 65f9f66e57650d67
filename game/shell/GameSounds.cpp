/*
 * Wraps the app's sound and music managers: sound effects are addressed by file, each loaded into
 * a channel through LoadSampleByName, and music tracks by a normalised key mapped to an id
 * assigned once per run. Calls first check for a manager and a sound device, so the game stays
 * silent without them. PlayMusicTrack records the playing track in currentMusicId and fades the
 * previous one out as the new one starts; StopMusic fades it and forgets it.
 */
#include "game/shell/GameSounds.h"

#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/StringUtils.h"

#include <algorithm>

namespace {

constexpr float kMusicFadeSpeed = 0.4f;

// Music tracks are one whatever the letter case or slash direction of the path.
std::string MusicKey(const std::string& path) {
  // "Music/Theme.ogg" and "music\theme.ogg" both become "music\theme.ogg" and share one id.
  std::string key = Voro::LowerCase(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

}  // namespace

bool GameSounds::HasSoundOutput() const { return app.soundManager && Voro::HasSoundDevice(); }

bool GameSounds::HasMusicOutput() const { return app.musicManager && Voro::HasSoundDevice(); }

int GameSounds::Play(const std::string& path, bool loop, int volume, bool extraWhenPlaying) {
  if (!HasSoundOutput()) return -1;
  Voro::SoundManager* sounds = app.soundManager;
  const std::wstring file = Voro::ToWide(path);
  const int id = sounds->LoadSampleByName(file, volume);
  if (id < 0) return -1;
  // Looping is set before the sample plays.
  if (loop) sounds->SetLooping(id, 0);
  // A sound already playing keeps playing and a copy plays in a free channel; the original id is
  // returned, so the copy cannot be stopped through it.
  if (extraWhenPlaying && sounds->IsPlaying(id)) {
    const int extra = sounds->GetFreeId();
    // With no free channel or a failed load, the copy is dropped without a word.
    if (extra >= 0 && sounds->LoadSample(extra, file, volume)) {
      sounds->SetVolume(extra, volume);
      sounds->PlaySample(extra);
    }
    return id;
  }
  sounds->SetVolume(id, volume);
  sounds->PlaySample(id);
  return id;
}

bool GameSounds::IsPlaying(const std::string& path, int* channelId) {
  if (!HasSoundOutput()) return false;
  // Loads the file at volume 100 when it is not yet in a channel, so merely asking can fill a
  // channel.
  const int id = app.soundManager->LoadSampleByName(Voro::ToWide(path), 100);
  // Written even when the load failed, as -1.
  if (channelId) *channelId = id;
  return id >= 0 && app.soundManager->IsPlaying(id);
}

void GameSounds::SetVolumeByPath(const std::string& path, int volume) {
  if (!HasSoundOutput()) return;
  const int id = app.soundManager->LoadSampleByName(Voro::ToWide(path), volume);
  if (id >= 0) app.soundManager->SetVolume(id, volume);
}

void GameSounds::Stop(int channelId) {
  if (app.soundManager && channelId != -1) app.soundManager->StopSample(channelId);
}

void GameSounds::SetVolume(int channelId, int volume) {
  if (app.soundManager && channelId != -1) app.soundManager->SetVolume(channelId, volume);
}

std::string GameSounds::GetFileName(int channelId) {
  if (!HasSoundOutput()) return std::string();
  return app.soundManager->GetSampleName(channelId);
}

void GameSounds::ReleaseIdle() {
  // Nothing is released while the window is inactive.
  if (!app.IsWindowActive() || !HasSoundOutput()) return;
  Voro::SoundManager* sounds = app.soundManager;
  for (int id = 0; id < Voro::SoundManager::kSlotCount; ++id) {
    // Only loaded channels that have stopped are freed; playing ones stay.
    if (!sounds->IsFree(id) && !sounds->IsPlaying(id)) sounds->ReleaseSample(id);
  }
}

int GameSounds::PlayMusicTrack(const std::string& path, bool loop) {
  if (!HasMusicOutput()) return -1;
  Voro::MusicManager* music = app.musicManager;
  const std::string key = MusicKey(path);
  // A finished track is forgotten so that asking for it again restarts it instead of returning
  // early.
  if (currentMusicId != -1 && !music->IsPlaying(currentMusicId)) currentMusicId = -1;

  auto found = musicIds.find(key);
  if (found == musicIds.end()) {
    // Ids are never reused, even for a track that failed to load: it is not tried again.
    const int id = int(musicIds.size());
    music->LoadMusicAt(id, Voro::ToWide(key));
    found = musicIds.emplace(key, id).first;
  }
  const int id = found->second;
  // The current track still playing just keeps going.
  if (id == currentMusicId) return id;

  if (currentMusicId != -1) music->FadeOutMusic(currentMusicId, kMusicFadeSpeed);
  music->StopMusic(id);
  // At music volume zero the track plays at once instead of fading in.
  if (app.GetMusicVolume() == 0) {
    music->PlayMusic(id);
  } else {
    music->FadeInMusic(id, 0, kMusicFadeSpeed, !loop);
  }
  currentMusicId = id;
  return id;
}

void GameSounds::StopMusic() {
  if (!HasMusicOutput()) return;
  if (currentMusicId != -1) app.musicManager->FadeOutMusic(currentMusicId, kMusicFadeSpeed);
  // Cleared even when no track was playing.
  currentMusicId = -1;
}
