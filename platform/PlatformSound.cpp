/*
 * Mixes any number of 8- or 16-bit PCM buffers in software into one 16-bit stereo SDL output
 * stream. SoundDevice owns the SDL audio device and a list of its non-primary buffers. SDL's
 * callback thread calls mix, which, under the device's recursive mutex, adds each playing buffer's
 * resampled, gain-scaled frames into 32-bit sums and then clamps them. Buffers change their state
 * only under that mutex, and lock() keeps it held until unlock(), so the mixer waits while a
 * caller writes samples. The primary buffer has no data: it only starts the output and changes its
 * rate.
 */
#include "platform/PlatformSound.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

namespace platform {

namespace {

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kDefaultOutputRate = 44100;
constexpr int kOutputFramesPerCallback = 1024;

using Guard = std::lock_guard<RecursiveMutex>;

bool isPlausibleRate(uint32_t rate) { return rate >= kMinRate && rate <= kMaxRate; }

bool isMixableFormat(const WaveFormat& format) {
  return format.formatTag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.blockAlign == format.channels * format.bitsPerSample / 8 &&
         isPlausibleRate(format.samplesPerSecond);
}

// Volume is an attenuation in hundredths of a decibel: -600 gives 10^(-0.3), about 0.5. At or
// below the silent level the gain is exactly 0.
float gainOf(int32_t hundredthsOfDecibel) {
  if (hundredthsOfDecibel <= kSoundVolumeSilent) return 0.0f;
  return std::pow(10.0f, float(hundredthsOfDecibel) / 2000.0f);
}

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

// SDL finds an output by starting each of its drivers in turn; on a machine without sound
// that takes a good part of start-up and finds nothing.
bool soundOutputMayExist() {
  // A driver or server named in the environment counts as an output without probing. Otherwise a
  // sound-server socket in the runtime folder, or a sound device node, is looked for.
  if (isSet("SDL_AUDIODRIVER") || isSet("PULSE_SERVER")) return true;
  if (isSet("XDG_RUNTIME_DIR")) {
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    if (exists(runtime + "/pulse/native") || exists(runtime + "/pipewire-0")) return true;
  }
  return exists("/dev/snd") || exists("/dev/dsp");
}

// ---- SoundBuffer ----

SoundBuffer::SoundBuffer(SoundDevice* device, uint32_t flags) : device_(device), flags_(flags) {}

SoundBuffer::~SoundBuffer() {
  // A primary buffer is never added to buffers_, so there is nothing to remove.
  if (isPrimary()) return;
  Guard guard(device_->mutex_);
  auto& buffers = device_->buffers_;
  buffers.erase(std::remove(buffers.begin(), buffers.end(), this), buffers.end());
  if (locked_) device_->mutex_.unlock();  // the hold taken by a lock() never unlocked
}

// Only valid for non-primary buffers, which have data_. A trailing partial frame is dropped by the
// division.
uint32_t SoundBuffer::frameCount() const { return uint32_t(data_->size() / format_.blockAlign); }

int32_t SoundBuffer::sampleAt(uint32_t frame, int channel) const {
  const uint8_t* bytes = data_->data() + size_t(frame) * format_.blockAlign;
  // 8-bit samples are unsigned around 128, and multiplying by 256 moves them to the 16-bit range:
  // 255 gives 32512, 0 gives -32768.
  if (format_.bitsPerSample == 8) return (int32_t(bytes[channel]) - 128) * 256;
  const uint8_t* sample = bytes + 2 * channel;
  // 16-bit samples are signed little-endian values, built byte by byte.
  return int16_t(uint16_t(sample[0] | (sample[1] << 8)));
}

void SoundBuffer::mixInto(int32_t* sums, uint32_t frames, uint32_t outputRate) {
  if (!playing_) return;
  // Pan lowers the far side only, as the volume unit is an attenuation.
  const float gains[2] = {gainOf(volume_ - std::max(pan_, 0)), gainOf(volume_ + std::min(pan_, 0))};
  const uint32_t count = frameCount();
  const uint64_t end = uint64_t(count) << 32;
  // position_ is 32.32 fixed point in source frames, and step is source frames per output frame. A
  // 22050 Hz buffer played at 44100 gives a step of 0x80000000, which is half a frame.
  const uint64_t step = (uint64_t(format_.samplesPerSecond) << 32) / outputRate;
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t frame = uint32_t(position_ >> 32);
    // Interpolate towards the frame that plays next: the first again when looping.
    const uint32_t next = frame + 1 < count ? frame + 1 : looping_ ? 0 : frame;
    // The low 32 bits are the fraction of the way from frame to next, used for linear
    // interpolation.
    const float t = float(uint32_t(position_)) / 4294967296.0f;
    for (int c = 0; c < 2; ++c) {
      // A mono buffer feeds both output channels from its single channel.
      const int channel = format_.channels == 2 ? c : 0;
      const int32_t s0 = sampleAt(frame, channel);
      const float value = float(s0) + float(sampleAt(next, channel) - s0) * t;
      sums[2 * i + c] += int32_t(std::lrint(value * gains[c]));
    }
    position_ += step;
    // A one-shot buffer stops and rewinds once its position passes the last frame. A looping
    // buffer wraps by modulo, so even a step longer than the buffer lands inside it.
    if (position_ >= end) {
      if (!looping_) {
        playing_ = false;
        position_ = 0;
        return;
      }
      position_ %= end;
    }
  }
}

SoundResult SoundBuffer::lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                              void** region2, uint32_t* bytes2) {
  if (!region1 || !bytes1) return kSoundInvalidArgument;
  // The mutex is taken before the checks, so locked_ and the size cannot change underneath them.
  // Every failure releases it, and success keeps it.
  device_->mutex_.lock();
  const uint32_t size = isPrimary() ? 0 : uint32_t(data_->size());
  SoundResult result = kSoundOk;
  if (isPrimary() || locked_)
    result = kSoundInvalidCall;
  else if (bytes == 0 || bytes > size || offset >= size)
    result = kSoundInvalidArgument;
  else if (bytes > size - offset && (!region2 || !bytes2))
    result = kSoundInvalidArgument;
  if (result != kSoundOk) {
    device_->mutex_.unlock();
    return result;
  }
  // Wrapping example: size 1000, offset 900 and 300 bytes give 100 bytes at 900, then 200 bytes
  // from the start.
  const uint32_t first = std::min(bytes, size - offset);
  *region1 = data_->data() + offset;
  *bytes1 = first;
  if (region2) *region2 = bytes > first ? data_->data() : nullptr;
  if (bytes2) *bytes2 = bytes - first;
  locked_ = true;
  return kSoundOk;  // the mixer stays held until unlock()
}

SoundResult SoundBuffer::unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2) {
  Guard guard(device_->mutex_);
  if (!locked_) return kSoundInvalidCall;
  // A region outside this buffer is not one that lock() handed out.
  const uint32_t size = uint32_t(data_->size());
  uint8_t* data = data_->data();
  const bool inside = region1 >= data && region1 < data + size &&
                      bytes1 <= size - uint32_t(static_cast<uint8_t*>(region1) - data);
  const bool wrapsValidly = bytes2 == 0 || (region2 == data && bytes1 + bytes2 <= size);
  if (!inside || !wrapsValidly) return kSoundInvalidArgument;
  locked_ = false;
  // Releases the hold left by lock(). The guard still releases its own hold on the recursive
  // mutex.
  device_->mutex_.unlock();
  return kSoundOk;
}

SoundResult SoundBuffer::play(uint32_t flags) {
  if (isPrimary()) {
    // The primary accepts only looping play, which just starts the SDL output.
    if (!(flags & kSoundPlayLooping)) return kSoundInvalidArgument;
    device_->startOutput();
    return kSoundOk;
  }
  Guard guard(device_->mutex_);
  // A pending loseNextPlay fails exactly one play with kSoundBufferLost and then clears itself.
  if (device_->loseNextPlay_) {
    device_->loseNextPlay_ = false;
    return kSoundBufferLost;
  }
  playing_ = true;
  // Play does not rewind: a stopped buffer resumes where it was, while a buffer that finished by
  // itself was already rewound by mixInto.
  looping_ = (flags & kSoundPlayLooping) != 0;
  return kSoundOk;
}

SoundResult SoundBuffer::stop() {
  Guard guard(device_->mutex_);
  if (isPrimary()) return kSoundInvalidCall;
  playing_ = false;
  return kSoundOk;
}

SoundResult SoundBuffer::getStatus(uint32_t* status) const {
  if (!status) return kSoundInvalidArgument;
  Guard guard(device_->mutex_);
  *status = 0;
  if (playing_) *status = kSoundStatusPlaying | (looping_ ? kSoundStatusLooping : 0);
  return kSoundOk;
}

SoundResult SoundBuffer::getCurrentPosition(uint32_t* playCursor) const {
  if (!playCursor) return kSoundInvalidArgument;
  Guard guard(device_->mutex_);
  if (isPrimary()) return kSoundInvalidCall;
  *playCursor = uint32_t(position_ >> 32) * format_.blockAlign;
  return kSoundOk;
}

SoundResult SoundBuffer::setCurrentPosition(uint32_t position) {
  Guard guard(device_->mutex_);
  if (isPrimary()) return kSoundInvalidCall;
  if (position >= data_->size()) return kSoundInvalidArgument;
  // Rounds down to a whole frame: byte 41 with blockAlign 4 gives frame 10.
  position_ = uint64_t(position / format_.blockAlign) << 32;
  return kSoundOk;
}

SoundResult SoundBuffer::setVolume(int32_t volume) {
  if (!(flags_ & kSoundBufferControlVolume)) return kSoundInvalidCall;
  if (volume < kSoundVolumeSilent || volume > kSoundVolumeFull) return kSoundInvalidArgument;
  Guard guard(device_->mutex_);
  volume_ = volume;
  return kSoundOk;
}

SoundResult SoundBuffer::getVolume(int32_t* volume) const {
  if (!volume) return kSoundInvalidArgument;
  Guard guard(device_->mutex_);
  *volume = volume_;
  return kSoundOk;
}

SoundResult SoundBuffer::setPan(int32_t pan) {
  if (!(flags_ & kSoundBufferControlPan)) return kSoundInvalidCall;
  if (pan < kSoundPanLeft || pan > kSoundPanRight) return kSoundInvalidArgument;
  Guard guard(device_->mutex_);
  pan_ = pan;
  return kSoundOk;
}

SoundResult SoundBuffer::setFormat(const WaveFormat& format) {
  if (!isPrimary()) return kSoundInvalidCall;
  {
    Guard guard(device_->mutex_);
    // The mutex is released before the output is reopened below, since closeOutput must not run
    // with it held.
    if (device_->level_ != SoundCooperativeLevel::Priority) return kSoundInvalidCall;
  }
  const bool stereo16 = format.formatTag == kWaveFormatPcm && format.channels == 2 &&
                        format.bitsPerSample == 16 && format.blockAlign == 4;
  if (!stereo16 || !isPlausibleRate(format.samplesPerSecond)) return kSoundInvalidArgument;
  // The same rate changes nothing. With no open output, only the stored rate changes.
  if (format.samplesPerSecond == device_->outputRate()) return kSoundOk;
  if (!device_->output_) {
    Guard guard(device_->mutex_);
    device_->outputRate_ = format.samplesPerSecond;
    return kSoundOk;
  }
  // The SDL device is reopened at the new rate and restarted only if it was running. Buffers keep
  // their positions, since mixInto resamples each buffer from its own rate.
  const bool started = device_->outputStarted_;
  device_->closeOutput();
  SoundResult result = device_->openOutput(format.samplesPerSecond);
  if (result == kSoundOk && started) device_->startOutput();
  return result;
}

// ---- SoundDevice ----

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() { closeOutput(); }

SoundResult SoundDevice::create(std::unique_ptr<SoundDevice>* device) {
  if (!device) return kSoundInvalidArgument;
  device->reset();
  // Without any sign of an output, no device is made, which avoids SDL's slow probing.
  if (!soundOutputMayExist()) return kSoundNoDevice;
  std::unique_ptr<SoundDevice> made(new SoundDevice);
  SoundResult result = made->openOutput(kDefaultOutputRate);
  if (result == kSoundOk) *device = std::move(made);
  return result;
}

SoundResult SoundDevice::openOutput(uint32_t rate) {
  // Each open output holds one reference to SDL's audio subsystem, which is released again by
  // closeOutput or on the failure below.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return kSoundNoDevice;
  SDL_AudioSpec wanted{};
  wanted.freq = int(rate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kOutputFramesPerCallback;
  wanted.callback = &SoundDevice::outputCallback;
  wanted.userdata = this;
  // Without allowed changes SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return kSoundNoDevice;
  }
  // Set under the mutex because mix reads outputRate_ under it on SDL's thread.
  Guard guard(mutex_);
  output_ = id;
  outputRate_ = rate;
  outputStarted_ = false;
  return kSoundOk;
}

// Never called with mutex_ held: SDL waits for a running callback, which takes mutex_.
void SoundDevice::closeOutput() {
  if (!output_) return;
  SDL_CloseAudioDevice(output_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output_ = 0;
  outputStarted_ = false;
}

void SoundDevice::startOutput() {
  if (!output_) return;
  SDL_PauseAudioDevice(output_, 0);
  outputStarted_ = true;
}

void SoundDevice::outputCallback(void* self, uint8_t* stream, int length) {
  SoundDevice* device = static_cast<SoundDevice*>(self);
  // While held_ is set, the callback writes silence without taking the mutex or advancing any
  // buffer.
  if (device->held_.load()) {
    std::fill(stream, stream + length, uint8_t(0));
    return;
  }
  // length is in bytes, and a 16-bit stereo frame is 4 bytes, so 4096 bytes mix 1024 frames.
  device->mix(reinterpret_cast<int16_t*>(stream), uint32_t(length) / 4);
}

SoundResult SoundDevice::setCooperativeLevel(SoundCooperativeLevel level) {
  Guard guard(mutex_);
  level_ = level;
  return kSoundOk;
}

SoundResult SoundDevice::createSoundBuffer(const SoundBufferDescription& description,
                                           std::unique_ptr<SoundBuffer>* buffer) {
  if (!buffer) return kSoundInvalidArgument;
  buffer->reset();
  // A primary buffer gets no data, no format and no place in buffers_, so the mixer never sees it.
  if (description.flags & kSoundBufferPrimary) {
    buffer->reset(new SoundBuffer(this, description.flags));
    return kSoundOk;
  }
  const uint32_t bytes = description.bytes;
  // The buffer must hold at least one frame. A size that is not a multiple of blockAlign is
  // accepted, but its partial last frame is never played.
  if (!isMixableFormat(description.format) || bytes < description.format.blockAlign ||
      bytes > kMaxBufferBytes)
    return kSoundInvalidArgument;
  std::unique_ptr<SoundBuffer> made(new SoundBuffer(this, description.flags));
  made->format_ = description.format;
  try {
    // data_ is shared so that duplicates can play the same samples.
    made->data_ = std::make_shared<std::vector<uint8_t>>(bytes, uint8_t(0));
  } catch (const std::bad_alloc&) {
    return kSoundOutOfMemory;
  }
  Guard guard(mutex_);
  buffers_.push_back(made.get());
  *buffer = std::move(made);
  return kSoundOk;
}

SoundResult SoundDevice::duplicateSoundBuffer(const SoundBuffer& original,
                                              std::unique_ptr<SoundBuffer>* duplicate) {
  if (!duplicate) return kSoundInvalidArgument;
  duplicate->reset();
  if (original.isPrimary() || original.device_ != this) return kSoundInvalidCall;
  Guard guard(mutex_);
  std::unique_ptr<SoundBuffer> made(new SoundBuffer(this, original.flags_));
  made->format_ = original.format_;
  // The duplicate shares the samples, flags, volume and pan, but keeps its own play state and
  // position.
  made->data_ = original.data_;
  made->volume_ = original.volume_;
  made->pan_ = original.pan_;
  buffers_.push_back(made.get());
  *duplicate = std::move(made);
  return kSoundOk;
}

void SoundDevice::mix(int16_t* out, uint32_t frames) {
  Guard guard(mutex_);
  // The sums are 32-bit, so several buffers can add past the 16-bit range before the clamp: two
  // samples of 30000 sum to 60000 and output 32767.
  sums_.assign(size_t(frames) * 2, 0);
  for (SoundBuffer* buffer : buffers_) buffer->mixInto(sums_.data(), frames, outputRate_);
  for (size_t i = 0; i < sums_.size(); ++i) out[i] = int16_t(std::clamp(sums_[i], -32768, 32767));
}

uint32_t SoundDevice::outputRate() const {
  Guard guard(mutex_);
  return outputRate_;
}

void SoundDevice::loseNextPlay() {
  Guard guard(mutex_);
  loseNextPlay_ = true;
}

}  // namespace platform
