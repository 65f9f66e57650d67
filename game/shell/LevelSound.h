// One ambient sound of a level, from the level's sound list: a loop that runs while the
// level is shown, a sound played once some time after entering, or a sound repeated after
// random pauses. Boards own their level sounds, update them every step and stop them when
// the level changes.
#pragma once

#include <string>

class XmlNode;

class LevelSound {
 public:
  LevelSound() = default;
  // A loop of that file, not yet playing: the quest logic starts such loops on a board.
  explicit LevelSound(const std::string& loopPath);

  // Reads the sound-list element (path, looped, play_on_start, delay_before_play_on_start,
  // min_wait, max_wait) and starts a loop at once, adopting one that already plays.
  void LoadFromXml(XmlNode* child);
  // One fixed update step.
  void Update();
  void Play();
  // Only while the channel still holds this sound's file.
  void Stop();

  const std::string& GetPath() const { return path; }
  bool IsLooped() const { return looped; }
  void SetVolume(float factor) { volume = factor; }
  float GetVolume() const { return volume; }
  int GetChannel() const { return channel; }

 private:
  // The volume handed to the sound channels: the factor times the ambient volume.
  int PlayVolume() const;
  void DrawNextWait();
  void PlayOnce();

  std::string path;  // lower case, '\' as separator
  bool looped = false;
  float volume = 1.0f;
  float elapsed = 0;
  float min_wait = 12;
  float max_wait = 15;
  float next_wait = 13;
  bool play_on_start = false;
  float delay = 0;
  int channel = -1;
};
