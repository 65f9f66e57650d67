/*
 * Loads a level's ambient sounds from the file that the level file's `sounds` attribute names, and
 * updates them before the objects each update. Sounds the story asks for later wait in
 * delayedSounds, counting down by FixedUpdateStep in UpdateFirst, and then play once or join
 * levelSounds as loops. Stop and StopAllBut search only levelSounds, so one-shot sounds are out of
 * their reach. Random music runs alongside: tracks and waits are read by ReadRandomMusic, and a
 * silence counted only between tracks decides when the next one starts.
 */
#include "game/scene/parts/LevelSounds.h"

#include "framework/app/MusicManager.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/LevelSound.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {

// Not looped, at volume 100; the channel id is dropped, and the sound never joins levelSounds.
void PlayOnce(const std::string& path) { GameAppInstance->PlayGameSound(path, false, 100, false); }

constexpr Voro::FloatField kSoundsVolume{"volume", 0, 100, 100};  // percent
constexpr Voro::FloatField kMusicMinimumWait{"min_wait_time", 0, kSecondsLimit, 1};
constexpr Voro::FloatField kMusicMaximumWait{"max_wait_time", 0, kSecondsLimit, 5};

}  // namespace

LevelSounds::LevelSounds(const std::string& levelPath) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* sounds = root->FindAttribute("sounds")) Load(sounds->value);
}

LevelSounds::~LevelSounds() = default;

void LevelSounds::UpdateFirst() {
  UpdateRandomMusic();
  UpdateDelayedSounds();
}

void LevelSounds::UpdateBeforeObjects() {
  for (const std::unique_ptr<LevelSound>& sound : levelSounds) sound->Update();
}

void LevelSounds::Load(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  // The file's percent becomes the factor every sound of the file gets, e.g. volume="50" gives
  // 0.5.
  const float volume = ReadNumber(*root, kSoundsVolume) / 100;
  for (const std::unique_ptr<XmlNode>& child : root->children) {
    auto sound = std::make_unique<LevelSound>();
    sound->SetVolume(volume);
    // The volume is set before the element is read, so every child starts from the file's volume.
    sound->LoadFromXml(child.get());
    levelSounds.push_back(std::move(sound));
  }
}

void LevelSounds::PlayDelayed(const std::string& path, float delay) {
  if (delay > 0) {
    // The path is stored with the remaining seconds and looped false; UpdateDelayedSounds plays it
    // once the delay reaches 0 or less.
    delayedSounds.push_back({path, delay, false});
    return;
  }
  PlayOnce(path);
}

void LevelSounds::StartLoop(const std::string& path, float delay) {
  if (delay > 0) {
    // A delayed loop comes back through StartLoop with delay 0 once due, and only then joins
    // levelSounds.
    delayedSounds.push_back({path, delay, true});
    return;
  }
  auto loop = std::make_unique<LevelSound>(path);
  loop->Play();
  levelSounds.push_back(std::move(loop));
}

void LevelSounds::Stop(const std::string& path) {
  for (const std::unique_ptr<LevelSound>& sound : levelSounds) {
    // Only the first match stops, so a path loaded twice keeps one copy playing.
    if (PathsEqual(sound->GetPath(), path)) {
      sound->Stop();
      return;
    }
  }
}

void LevelSounds::StopAllBut(const std::vector<std::string>& keep) {
  for (const std::unique_ptr<LevelSound>& sound : levelSounds) {
    const bool kept = std::any_of(keep.begin(), keep.end(), [&](const std::string& path) {
      return PathsEqual(sound->GetPath(), path);
    });
    if (!kept) sound->Stop();
  }
}

// Sounds due in the same update play in their order; the others keep theirs.
void LevelSounds::UpdateDelayedSounds() {
  // Due sounds are copied out before remove_if, which may leave the removed elements moved-from.
  // E.g. with a step of 0.01, a delay of 0.015 drops to 0.005 and then to -0.005, and plays in the
  // second update.
  std::vector<DelayedSound> due;
  for (DelayedSound& sound : delayedSounds) {
    sound.delay -= FixedUpdateStep;
    if (sound.delay <= 0) due.push_back(sound);
  }
  // The same `delay <= 0` test as above, so exactly the sounds copied into due are removed.
  delayedSounds.erase(std::remove_if(delayedSounds.begin(), delayedSounds.end(),
                                     [](const DelayedSound& sound) { return sound.delay <= 0; }),
                      delayedSounds.end());
  for (const DelayedSound& sound : due) {
    if (sound.looped) {
      StartLoop(sound.path, 0);
    } else {
      PlayOnce(sound.path);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Random music

void LevelSounds::ReadRandomMusic(XmlNode* element) {
  for (const std::unique_ptr<XmlAttribute>& attribute : element->attributes) {
    if (attribute->name.find("track") != std::string::npos) {
      // Any attribute whose name contains "track" anywhere is a track, in attribute order.
      randomTracks.push_back(attribute->value);
    } else if (attribute->name == kMusicMinimumWait.name) {
      minimumWait = CheckedNumber(*element, attribute->value, kMusicMinimumWait);
    } else if (attribute->name == kMusicMaximumWait.name) {
      maximumWait = CheckedNumber(*element, attribute->value, kMusicMaximumWait);
    }
  }
  // The first silence length is drawn as soon as the element is read, e.g. min 1 and max 5 give 1
  // plus RandomFloat(4).
  nextWait = minimumWait + Voro::RandomFloat(maximumWait - minimumWait);
}

// The silence counts only while none of the board's tracks plays.
void LevelSounds::UpdateRandomMusic() {
  if (randomTracks.empty()) return;
  Voro::MusicManager* music = GameAppInstance->musicManager;
  // With no music manager the silence counts on regardless of what is playing.
  if (currentMusicId != -1 && music && music->IsPlaying(currentMusicId)) return;
  silenceTime += FixedUpdateStep;
  if (nextWait <= silenceTime) PlayRandomTrack();
}

void LevelSounds::PlayRandomTrack() {
  if (randomTracks.empty()) return;
  // With one track RandomInt is not called at all.
  const size_t index = randomTracks.size() == 1 ? 0 : size_t(Voro::RandomInt(int(randomTracks.size())));
  currentMusicId = GameAppInstance->PlayMusicTrack(randomTracks[index], false);
  // A new wait is drawn and the silence reset; because UpdateRandomMusic counts only while the
  // track is not playing, the wait starts when this track ends.
  nextWait = minimumWait + Voro::RandomFloat(maximumWait - minimumWait);
  silenceTime = 0;
}
