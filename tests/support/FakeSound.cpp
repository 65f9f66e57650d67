/*
 * Fake engine sounds write every request into a shared FakeSoundRecord, and FakeSounds installs a
 * factory so the framework's managers create these fakes. Each made sound shares its record with
 * the `made` list, so tests can still read the record after the framework deletes the sound. Loads
 * succeed only for paths in `files`, and every play appends to one shared `playLog`. The factory
 * is removed in the destructor.
 */
#include "tests/support/FakeSound.h"

#include "framework/app/MusicSoundBase.h"

namespace test {

FakeSound::FakeSound(std::shared_ptr<FakeSoundRecord> record, const std::set<std::string>& files,
                     std::vector<std::string>& playLog)
    : record_(std::move(record)), files_(files), playLog_(playLog) {}

// The record is shared, so this flag stays readable after the sound is gone.
FakeSound::~FakeSound() { record_->deleted = true; }

// Every attempt is logged, including failed ones; on failure `loadedPath` keeps its previous
// value.
bool FakeSound::load(const char* path) {
  record_->loadAttempts.push_back(path);
  if (!files_.count(path)) return false;
  record_->loadedPath = path;
  return true;
}

bool FakeSound::loadSample(const char* path, int volume, bool loop, int polyphony) {
  record_->loadVolume = volume;
  record_->polyphony = polyphony;
  record_->looping = loop;
  return load(path);
}

bool FakeSound::loadStream(const char* path) {
  record_->isStream = true;
  return load(path);
}

void FakeSound::freeSound() { record_->freed = true; }
void FakeSound::setVolume(int percent) { record_->volumes.push_back(percent); }
void FakeSound::setLoop(bool loop) { record_->looping = loop; }

void FakeSound::playSample() {
  ++record_->plays;
  // Logs the path of the last successful load, which is empty if no load succeeded.
  playLog_.push_back(record_->loadedPath);
  record_->playing = true;
}

void FakeSound::stopSample() {
  ++record_->stops;
  record_->playing = false;
}

void FakeSound::playStream(bool loop) {
  // A stream play counts as a play too: it bumps `plays`, logs the path and sets `playing`.
  playSample();
  record_->playLoop = loop;
}

void FakeSound::stopStream() { stopSample(); }
bool FakeSound::isPlaying() { return record_->playing; }
void FakeSound::pause(bool pause) { record_->paused = pause; }

FakeSounds::FakeSounds() {
  // Each call creates a fresh record, keeps it in `made` and gives the sound references to `files`
  // and `playLog`, so made sounds must not outlive this object.
  Voro::MusicSoundBase::SetSoundFactory([this] {
    made.push_back(std::make_shared<FakeSoundRecord>());
    return new FakeSound(made.back(), files, playLog);
  });
}

FakeSounds::~FakeSounds() { Voro::MusicSoundBase::SetSoundFactory(nullptr); }

// Searches from the newest record back, so if several sounds loaded the same path, the latest one
// wins.
FakeSoundRecord* FakeSounds::loaded(const std::string& path) const {
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if ((*it)->loadedPath == path) return it->get();
  return nullptr;
}

}  // namespace test
