// Engine sounds that play nothing and record what they are asked, for the framework's
// sound and music managers. While a FakeSounds lives, the managers make fake sounds; a
// load succeeds only for the paths listed in `files`.
#pragma once

#include "engine/KSound.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {

// What one fake sound was asked; it outlives the sound, so tests can look after deletion.
struct FakeSoundRecord {
  std::vector<std::string> loadAttempts;
  std::string loadedPath;  // empty until a load succeeds
  int loadVolume = -1;
  int polyphony = -1;
  bool isStream = false;
  int plays = 0;          // playSample and playStream
  bool playLoop = false;  // the loop flag of the last playStream
  int stops = 0;
  bool freed = false;
  bool deleted = false;
  std::vector<int> volumes;  // every setVolume
  bool playing = false;      // a test clears it to make the sound end
  bool looping = false;
  bool paused = false;
};

class FakeSound : public KSound {
 public:
  // Each play appends the loaded path to playLog.
  FakeSound(std::shared_ptr<FakeSoundRecord> record, const std::set<std::string>& files,
            std::vector<std::string>& playLog);
  ~FakeSound() override;

  bool loadSample(const char* path, int volume, bool loop, int polyphony) override;
  bool loadStream(const char* path) override;
  void freeSound() override;
  void setVolume(int percent) override;
  void setLoop(bool loop) override;
  void playSample() override;
  void stopSample() override;
  void playStream(bool loop) override;
  void stopStream() override;
  bool isPlaying() override;
  void pause(bool pause) override;

 private:
  bool load(const char* path);

  std::shared_ptr<FakeSoundRecord> record_;
  const std::set<std::string>& files_;
  std::vector<std::string>& playLog_;
};

class FakeSounds {
 public:
  FakeSounds();
  ~FakeSounds();
  FakeSounds(const FakeSounds&) = delete;
  FakeSounds& operator=(const FakeSounds&) = delete;

  std::set<std::string> files;
  // Every sound made, in order.
  std::vector<std::shared_ptr<FakeSoundRecord>> made;
  // The loaded path of every play of any sound, in the order they played.
  std::vector<std::string> playLog;
  // The last sound that loaded the path; null when none did.
  FakeSoundRecord* loaded(const std::string& path) const;
};

}  // namespace test
