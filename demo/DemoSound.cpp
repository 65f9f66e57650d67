// The demo's sound area: a chime written as a WAV file and played once through the sound
// manager, and a tune made by a fill function and played as a looping music stream.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "demo/Demo.h"
#include "engine/KSound.h"
#include "framework/app/SoundManager.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "platform/PlatformFiles.h"

namespace {

// The one sample rate used by the tune's stream, the bell and the WAV header.
constexpr int kDemoRate = 22050;
// The tune's position in samples, shared by the fill and rewind callbacks.
int tuneFrame = 0;

// A sine whose peak falls off as exp(-decay * t) from 6000, so it stays well inside int16 range.
int16_t bell(double frequency, int frame, double decay) {
  const double t = double(frame) / kDemoRate;
  return int16_t(6000 * std::exp(-decay * t) * std::sin(2 * M_PI * frequency * t));
}

void rewindTune(int) { tuneFrame = 0; }

// Six notes of 22050 / 4 = 5512 samples each make 33072 in total. Each call writes the lesser of
// the buffer's sample count and what is left (8192 bytes give 4096 samples) and returns the bytes
// written, which is 0 once the end is reached. frame % noteFrames starts each note's bell again
// from t = 0.
int fillTune(int, void* buffer, int bytes) {
  static const double notes[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63};
  const int noteFrames = kDemoRate / 4, total = noteFrames * 6;
  int16_t* out = static_cast<int16_t*>(buffer);
  const int count = std::min(bytes / 2, total - tuneFrame);
  for (int i = 0; i < count; ++i, ++tuneFrame)
    out[i] = bell(notes[tuneFrame / noteFrames], tuneFrame % noteFrames, 4);
  return count * 2;
}

// Half a second (11025 samples) of an 880 Hz bell, behind a 44-byte header for mono 16-bit PCM: a
// byte rate of twice the rate and a block of 2 bytes. The RIFF size is the data size plus the 36
// header bytes that follow that field.
std::string chimeWav() {
  auto little = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
  };
  std::string pcm;
  for (int frame = 0; frame < kDemoRate / 2; ++frame)
    pcm += little(uint16_t(bell(880, frame, 8)), 2);
  return "RIFF" + little(uint32_t(36 + pcm.size()), 4) + "WAVEfmt " + little(16, 4) + little(1, 2) +
         little(1, 2) + little(kDemoRate, 4) + little(kDemoRate * 2, 4) + little(2, 2) +
         little(16, 2) + "data" + little(uint32_t(pcm.size()), 4) + pcm;
}

}  // namespace

void startMusic(DemoSounds& sounds) {
  if (!DirectSoundDevice) {
    std::printf("sound: no audio output, the game runs silent\n");
    return;
  }
  sounds.tune.openCallbackStream(1, 16, kDemoRate, &rewindTune, &fillTune, 0, 8192);
  sounds.tune.setVolume(60);
  sounds.tune.playStream(true);
  std::printf("sound: looping music stream %s\n",
              sounds.tune.isPlaying() ? "playing" : "not playing");
}

void playChime(Voro::SoundManager& manager) {
  const std::string path = Voro::WidePathToNative(Voro::AppDataFolder()) + "demo-chime.wav";
  const std::string wav = chimeWav();
  const bool written = platform::replaceFile(path, wav.data(), wav.size());
  // id stays -1 when the file could not be written; only a non-negative id is played.
  const int id = written ? manager.LoadSampleByName(Voro::ToWide(path), 80) : -1;
  std::remove(path.c_str());  // the sample keeps the file's bytes
  if (id >= 0) manager.PlaySample(id);
  std::printf("sound: chime sample %s by the sound manager\n",
              id >= 0 ? "played" : "could not be loaded");
}
