// The sounds of a level, for the boards that play them: the ambient sounds its level file
// names (`sounds`), the sounds the story starts now or later, loops that stay with the
// board, and random music tracks with random silences between them. The loops stop when
// the level changes, but those the next level plays too.
#pragma once

#include "game/scene/parts/BoardPart.h"

#include <memory>
#include <string>
#include <vector>

class LevelSound;
class XmlNode;

class LevelSounds : public BoardPart {
 public:
  // Reads the level file's ambient sounds (a looped one without a start delay starts now).
  explicit LevelSounds(const std::string& levelPath);
  // The sounds go without being stopped: the level switch stops them first.
  ~LevelSounds() override;
  LevelSounds(const LevelSounds&) = delete;
  LevelSounds& operator=(const LevelSounds&) = delete;

  // Random music and the sounds whose delay ran out.
  void UpdateFirst() override;
  // The ambient sounds.
  void UpdateBeforeObjects() override;

  // The sound plays after the delay (now when not above 0).
  void PlayDelayed(const std::string& path, float delay);
  // A loop that joins the level sounds, so it stops with them.
  void StartLoop(const std::string& path, float delay);
  // The first level sound of that path stops; it stays in the list.
  void Stop(const std::string& path);
  // Every level sound whose path is not among keep stops, so that an ambient loop the next
  // level shares plays on through the switch.
  void StopAllBut(const std::vector<std::string>& keep);
  // Tracks (attributes naming "track"), min_wait_time and max_wait_time of the element.
  void ReadRandomMusic(XmlNode* element);
  void PlayRandomTrack();

  struct DelayedSound {
    std::string path;
    float delay = 0;
    bool looped = false;
  };

  std::vector<std::unique_ptr<LevelSound>> levelSounds;
  std::vector<DelayedSound> delayedSounds;
  std::vector<std::string> randomTracks;
  int currentMusicId = -1;
  float silenceTime = 0;
  float minimumWait = 1.0f;
  float maximumWait = 5.0f;
  float nextWait = 0;

 private:
  void Load(const std::string& path);
  void UpdateDelayedSounds();
  void UpdateRandomMusic();
};
