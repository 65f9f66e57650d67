// A software mixer over the SDL2 audio output, shaped like the sound-buffer interface the
// engine's sound code was written against: a device, secondary buffers written through
// lock and unlock, a play cursor in bytes, volume in hundredths of a decibel, looping, and
// duplicates that share one block of PCM. A device made with the plain constructor has no
// output at all: nothing moves until the caller runs mix() itself.
#pragma once

#include "platform/PlatformThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// 0 is success; failures have the top bit set (the engine logs them in hexadecimal).
using SoundResult = int32_t;
constexpr SoundResult kSoundOk = 0;
constexpr SoundResult kSoundInvalidArgument = int32_t(0x80A50001u);
constexpr SoundResult kSoundInvalidCall = int32_t(0x80A50002u);
constexpr SoundResult kSoundNoDevice = int32_t(0x80A50003u);
constexpr SoundResult kSoundBufferLost = int32_t(0x80A50004u);
constexpr SoundResult kSoundOutOfMemory = int32_t(0x80A50005u);

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;  // bytes per frame
  uint16_t bitsPerSample = 0;
};

// Buffer capabilities. The mixer always mixes in software, keeps sounding whatever has the
// focus and reports exact positions, so only the primary role and the controls are flags.
constexpr uint32_t kSoundBufferPrimary = 0x1;
constexpr uint32_t kSoundBufferControlVolume = 0x2;
constexpr uint32_t kSoundBufferControlPan = 0x4;

struct SoundBufferDescription {
  uint32_t flags = 0;
  uint32_t bytes = 0;  // secondary buffers only
  WaveFormat format;   // secondary buffers only
};

constexpr uint32_t kSoundPlayLooping = 0x1;

constexpr uint32_t kSoundStatusPlaying = 0x1;
constexpr uint32_t kSoundStatusLooping = 0x4;

constexpr int32_t kSoundVolumeSilent = -10000;  // hundredths of a decibel
constexpr int32_t kSoundVolumeFull = 0;
constexpr int32_t kSoundPanLeft = -10000;
constexpr int32_t kSoundPanCentre = 0;
constexpr int32_t kSoundPanRight = 10000;

// The primary buffer's format may only be set at the priority level.
enum class SoundCooperativeLevel { Normal, Priority };

class SoundDevice;

class SoundBuffer {
 public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Regions of the buffer for writing: the second is non-empty when the range wraps past
  // the end. The mixer waits from lock to unlock, so a writer never races the output.
  SoundResult lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                   void** region2, uint32_t* bytes2);
  SoundResult unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);

  // Plays from the play cursor. A buffer played without looping stops by itself at its end
  // and goes back to the start; stop() keeps the position.
  SoundResult play(uint32_t flags);
  SoundResult stop();
  SoundResult getStatus(uint32_t* status) const;
  // Byte offset of the next frame to be mixed.
  SoundResult getCurrentPosition(uint32_t* playCursor) const;
  SoundResult setCurrentPosition(uint32_t position);

  // kSoundVolumeSilent to kSoundVolumeFull; gain is 10^(volume / 2000).
  SoundResult setVolume(int32_t volume);
  SoundResult getVolume(int32_t* volume) const;
  // kSoundPanLeft to kSoundPanRight: the far side is lowered by that many hundredths of a dB.
  SoundResult setPan(int32_t pan);

  // Primary buffer only: the output format (16-bit stereo PCM at a rate of choice).
  SoundResult setFormat(const WaveFormat& format);

 private:
  friend class SoundDevice;
  SoundBuffer(SoundDevice* device, uint32_t flags);
  bool isPrimary() const { return (flags_ & kSoundBufferPrimary) != 0; }
  uint32_t frameCount() const;
  int32_t sampleAt(uint32_t frame, int channel) const;
  // Adds this buffer's next frames, at the output rate, into interleaved stereo sums.
  void mixInto(int32_t* sums, uint32_t frames, uint32_t outputRate);

  SoundDevice* device_;
  uint32_t flags_;
  WaveFormat format_;
  std::shared_ptr<std::vector<uint8_t>> data_;  // shared with duplicates
  int32_t volume_ = kSoundVolumeFull;
  int32_t pan_ = kSoundPanCentre;
  bool playing_ = false;
  bool looping_ = false;
  bool locked_ = false;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
};

// Whether this machine may have a sound output: SDL is told which driver to use, or a sound
// server's socket or a sound card is there. When not, no device is asked for at all.
bool soundOutputMayExist();

class SoundDevice {
 public:
  // A mixer without output, driven by mix() alone.
  SoundDevice();
  // Every buffer must be released before its device.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the default audio output at 44100 Hz, 16-bit stereo, once; it starts sounding
  // when the primary buffer plays. On failure (at once when no output may exist) the
  // device stays null.
  static SoundResult create(std::unique_ptr<SoundDevice>* device);

  SoundResult setCooperativeLevel(SoundCooperativeLevel level);
  // A primary buffer (kSoundBufferPrimary) or a zeroed secondary buffer of a validated
  // format: PCM, 1 or 2 channels, 8-bit unsigned or 16-bit signed, 100 to 200000 Hz.
  SoundResult createSoundBuffer(const SoundBufferDescription& description,
                                std::unique_ptr<SoundBuffer>* buffer);
  // Shares the original's PCM memory; has its own cursor, state and volume.
  SoundResult duplicateSoundBuffer(const SoundBuffer& original,
                                   std::unique_ptr<SoundBuffer>* duplicate);

  // Mixes the playing buffers into interleaved 16-bit stereo frames at the output rate and
  // moves their cursors on. The output thread calls it; tests call it directly.
  void mix(int16_t* out, uint32_t frames);
  uint32_t outputRate() const;

  // While held, the output plays silence and moves no cursor, so that a test can drive a
  // device that has an output through mix() alone.
  void holdOutput(bool held) { held_.store(held); }
  // The next play() of a secondary buffer reports kSoundBufferLost once, and does not play.
  void loseNextPlay();

 private:
  friend class SoundBuffer;
  static void outputCallback(void* self, uint8_t* stream, int length);
  SoundResult openOutput(uint32_t rate);
  void closeOutput();
  void startOutput();

  mutable RecursiveMutex mutex_;       // guards every buffer of the device, and the mixing
  std::vector<SoundBuffer*> buffers_;  // live secondary buffers, mixed in creation order
  std::vector<int32_t> sums_;
  uint32_t outputRate_ = 44100;
  SoundCooperativeLevel level_ = SoundCooperativeLevel::Normal;
  bool loseNextPlay_ = false;
  std::atomic<bool> held_{false};
  uint32_t output_ = 0;  // the SDL audio device, 0 when there is none
  bool outputStarted_ = false;
};

}  // namespace platform
