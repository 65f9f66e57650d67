/*
 * Plays samples and streams. Samples are decoded whole from WAV or Ogg Vorbis into one or more
 * buffers that take turns for polyphony. Streams decode Ogg data, or a caller's fill callback,
 * into a looping buffer of two halves. The first KSound creates a SoundSystem holding the sound
 * lock, the primary buffer and a worker thread that refills playing streams every 20 milliseconds.
 * Each sound sits in the idle list or the playing-streams list and moves only under the lock.
 * Volumes scaled by a stream or sample master map through a decibel table, and suspendAll and
 * resumeAll pause and restart what suspension paused.
 */
#include "engine/KSound.h"

#include "engine/KLock.h"
#include "engine/KLog.h"
#include "engine/KResourceArchive.h"
#include "engine/KWorkerThread.h"
#include "platform/PlatformThread.h"
#include "platform/TextConversion.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

// Set only when device creation succeeds; every load refuses to run without it.
platform::SoundDevice* DirectSoundDevice = nullptr;

namespace {

using platform::kSoundOk;
using platform::SoundResult;

enum SoundKind { kKindWav = 0, kKindOgg = 1 };

constexpr int kStreamHalfBufferBytes = 32768;
constexpr int kRefillPeriodMs = 20;
constexpr uint32_t kOutputRate = 44100;

// What the first sound sets up. Like the sound thread, it lives until the process ends.
struct SoundSystem {
  SoundSystem();
  KLock lock;
  std::unique_ptr<platform::SoundBuffer> primary;
  KWorkerThread* thread = nullptr;
  int volumeTable[101];  // hundredths of a decibel for 0 to 100 percent
};

SoundSystem* soundSystem = nullptr;
bool SoundSuspended = false;
int streamMasterVolume = 100;
int sampleMasterVolume = 100;
// Every sound is in exactly one of these: streams between playStream and stopStream in the
// second, all others in the first. Both change only under the sound lock.
KObjectList<KSound> idleSounds;
KObjectList<KSound> playingStreams;

SoundSystem::SoundSystem() {
  volumeTable[0] = platform::kSoundVolumeSilent;
  for (int i = 1; i <= 100; ++i) {
    // Each factor of 0.92 in the fraction costs one decibel. At 50 percent, ln 0.5 / ln 0.92 is
    // about 8.31, giving -831; 100 percent gives 0. The result is floored at the silent level.
    int level = int(std::trunc(-100.0 * std::log(i / 100.0) / std::log(0.92)));
    volumeTable[i] = std::max(level, int(platform::kSoundVolumeSilent));
  }
}

// Full volume plays at entry 99, not 100.
int tableVolume(int index) { return soundSystem->volumeTable[std::clamp(index, 0, 99)]; }

class SoundLock {
 public:
  // Needs soundSystem to exist; every caller either checks for it or runs on a sound, whose
  // constructor set it up.
  SoundLock() { soundSystem->lock.acquire(); }
  ~SoundLock() { soundSystem->lock.release(); }
  SoundLock(const SoundLock&) = delete;
  SoundLock& operator=(const SoundLock&) = delete;
};

// Every sound, the playing streams first, under the sound lock.
template <class Action>
void forEachSound(Action action) {
  // Before the first sound there is no lock and no sound to visit.
  if (!soundSystem) return;
  SoundLock guard;
  for (KObjectList<KSound>* list : {&playingStreams, &idleSounds})
    for (KSound* sound = list->first; sound; sound = KObjectList<KSound>::after(sound))
      action(sound);
}

platform::WaveFormat pcmFormat(int channels, int bitsPerSample, int sampleRate) {
  platform::WaveFormat format;
  format.formatTag = platform::kWaveFormatPcm;
  format.channels = uint16_t(channels);
  format.samplesPerSecond = uint32_t(sampleRate);
  format.bitsPerSample = uint16_t(bitsPerSample);
  // In 64 bits: the fields come from files, and their products overflow an int.
  format.blockAlign = uint16_t(uint64_t(format.channels) * format.bitsPerSample / 8);
  format.averageBytesPerSecond = uint32_t(uint64_t(format.samplesPerSecond) * format.blockAlign);
  return format;
}

// The mixer plays mono and stereo only; a file with more channels is refused here, where
// the reason can still be told.
bool hasPlayableChannels(int channels) {
  if (channels == 1 || channels == 2) return true;
  engineLog("Sound: %d channels are not supported, only mono and stereo", channels);
  return false;
}

bool fitsSampleLimit(uint64_t bytes) {
  if (bytes <= KSound::kMaxSampleBytes) return true;
  engineLog("Sound: sample decodes to more than %llu bytes, refused",
            (unsigned long long)KSound::kMaxSampleBytes);
  return false;
}

void startPrimaryBuffer() {
  // Each step needs the one before. A failure is logged and leaves the primary buffer in whatever
  // state it reached.
  SoundResult result =
      DirectSoundDevice->setCooperativeLevel(platform::SoundCooperativeLevel::Priority);
  if (result != kSoundOk) {
    engineLog("Sound: SetCooperativeLevel returned 0x%X, ERROR", unsigned(result));
    return;
  }
  platform::SoundBufferDescription description;
  description.flags = platform::kSoundBufferPrimary;
  result = DirectSoundDevice->createSoundBuffer(description, &soundSystem->primary);
  if (result != kSoundOk) {
    engineLog("Sound: CreateSoundBuffer (primary) returned 0x%X, ERROR", unsigned(result));
    return;
  }
  result = soundSystem->primary->setFormat(pcmFormat(2, 16, kOutputRate));
  if (result != kSoundOk) {
    engineLog("Sound: SetFormat (primary) returned 0x%X, ERROR", unsigned(result));
    return;
  }
  result = soundSystem->primary->play(platform::kSoundPlayLooping);
  if (result != kSoundOk) {
    engineLog("Sound: play (primary) returned 0x%X, ERROR", unsigned(result));
    return;
  }
  engineLog("Sound: primary buffer started");
}

void streamThread(void*, void*) {
  for (;;) {
    // Runs for the life of the process.
    platform::sleepMilliseconds(kRefillPeriodMs);
    KSound::refillPlayingStreams();
  }
}

void setUpSoundSystem() {
  soundSystem = new SoundSystem;
  std::unique_ptr<platform::SoundDevice> device;
  SoundResult result = platform::SoundDevice::create(&device);
  if (result != kSoundOk) {
    engineLog("Sound: DirectSoundCreate returned 0x%X, ERROR", unsigned(result));
  } else {
    DirectSoundDevice = device.release();
    engineLog("Sound: DirectSound initialized");
    startPrimaryBuffer();
  }
  // The stream thread starts even when no device was created.
  soundSystem->thread = (new KWorkerThread)->start(&streamThread, nullptr, nullptr);
  soundSystem->thread->setPriority(1);
}

// Copies `count` bytes into the range of the buffer and zeroes the rest of the range.
SoundResult copyIntoBuffer(platform::SoundBuffer& buffer, uint32_t offset, uint32_t rangeBytes,
                           const unsigned char* bytes, uint32_t count) {
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  // The locked range can come back as two regions when it wraps past the buffer's end. With count
  // 100, bytes1 60 and bytes2 64, 60 bytes go into the first region, 40 into the second, and the
  // second region's last 24 bytes are zeroed.
  SoundResult result = buffer.lock(offset, rangeBytes, &region1, &bytes1, &region2, &bytes2);
  if (result != kSoundOk) return result;
  auto put = [&](void* region, uint32_t size) {
    uint32_t copied = std::min(size, count);
    if (copied) std::memcpy(region, bytes, copied);
    std::memset(static_cast<unsigned char*>(region) + copied, 0, size - copied);
    bytes += copied;
    count -= copied;
  };
  put(region1, bytes1);
  if (bytes2) put(region2, bytes2);
  return buffer.unlock(region1, bytes1, region2, bytes2);
}

bool hasExtension(const char* path, const char* extension) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  // Compares from the last dot, ignoring ASCII case: "music.OGG" matches ".ogg", and a path
  // without a dot matches nothing.
  return platform::equalsIgnoringAsciiCase(dot, extension);
}

bool readResource(const char* path, std::unique_ptr<unsigned char[]>* data, int* size) {
  unsigned char* bytes = nullptr;
  long length = 0;
  if (!path || !readWholeResource(path, &bytes, &length)) return false;
  // The block belongs to *data before the size check, so a refused length is still freed by the
  // caller's pointer. Lengths above INT_MAX are refused because the sound keeps its file size as
  // an int.
  data->reset(bytes);
  if (length < 0 || length > INT_MAX) return false;
  *size = int(length);
  return true;
}

uint32_t readLittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  // Works from the last byte back: bytes 0x10 0x20 with count 2 give 0x2010.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

// vorbisfile reads the encoded file from memory through these, with the sound as source.
struct KSound::DecoderSource {
  static size_t read(void* buffer, size_t size, size_t count, void* source) {
    KSound* sound = static_cast<KSound*>(source);
    if (!sound->fileData) return 0;
    // Copies at most what is left after readPosition; a sound without file data reads as end of
    // file.
    size_t copied = std::min(size * count, size_t(sound->fileSize - sound->readPosition));
    if (copied) std::memcpy(buffer, sound->fileData.get() + sound->readPosition, copied);
    sound->readPosition += int(copied);
    return copied;
  }

  static int seek(void* source, ogg_int64_t offset, int whence) {
    KSound* sound = static_cast<KSound*>(source);
    ogg_int64_t base;
    switch (whence) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = sound->readPosition; break;
      case SEEK_END: base = sound->fileSize; break;
      default: return 0;
    }
    // Positions are clamped into the file. SEEK_END with -10 on a 1000-byte file gives 990, and
    // SEEK_CUR past the end stops at 1000.
    sound->readPosition = int(std::clamp<ogg_int64_t>(base + offset, 0, sound->fileSize));
    return 0;
  }

  static int close(void* source) {
    // The file data stays with the sound, which frees it in freeSound; only the position is reset
    // here.
    static_cast<KSound*>(source)->readPosition = 0;
    return 0;
  }

  static long tell(void* source) { return static_cast<KSound*>(source)->readPosition; }

  static constexpr ov_callbacks callbacks = {&read, &seek, &close, &tell};
};

KSoundBase::~KSoundBase() = default;

KSound::KSound() : decoder(new OggVorbis_File()) {
  // The first sound creates the sound system, and every sound starts in the idle list.
  if (!soundSystem) setUpSoundSystem();
  SoundLock guard;
  idleSounds.link(this);
}

KSound::~KSound() {
  {
    // Leaves its list under the lock, so the sound thread can no longer reach it; freeSound then
    // releases the buffers and data.
    SoundLock guard;
    (inPlayingList ? playingStreams : idleSounds).unlink(this);
    inPlayingList = false;
  }
  freeSound();
}

platform::SoundBuffer* KSound::buffer(int index) const {
  return index >= 0 && index < kMaxBuffers ? buffers[index].get() : nullptr;
}

int KSound::masterVolume() const { return isStream ? streamMasterVolume : sampleMasterVolume; }

// ---- loading ----

bool KSound::loadSample(const char* path, int volumeToUse, bool loopToUse, int polyphonyToUse) {
  if (SoundSuspended || !path) return false;
  // The kind comes from the extension alone, and any other extension is refused before the file is
  // read.
  const int kindOfFile = hasExtension(path, ".wav")   ? kKindWav
                         : hasExtension(path, ".ogg") ? kKindOgg
                                                      : -1;
  if (kindOfFile < 0) return false;
  std::unique_ptr<unsigned char[]> data;
  int size = 0;
  if (!readResource(path, &data, &size)) return false;
  return loadSampleData(std::move(data), size, kindOfFile, volumeToUse, loopToUse, polyphonyToUse);
}

bool KSound::loadSampleData(std::unique_ptr<unsigned char[]> data, int size, int kindToUse,
                            int volumeToUse, bool loopToUse, int polyphonyToUse) {
  if (!DirectSoundDevice) return false;
  // freeSound clears fileData too, so the new data is stored only after it runs.
  freeSound();
  fileData = std::move(data);
  fileSize = size;
  loadLoop = loopToUse;
  polyphony = polyphonyToUse;
  kind = kindToUse;
  readPosition = 0;

  std::vector<unsigned char> pcm;
  if (!(kind == kKindOgg ? decodeWhole(&pcm) : parseWav(&pcm))) {
    fileData.reset();
    fileSize = 0;
    return false;
  }
  // There is one buffer per voice of polyphony, up to kMaxBuffers. A polyphony of 0 leaves no
  // buffer, and playSample then does nothing.
  bufferCount = std::clamp(polyphony, 0, kMaxBuffers);
  if (nextBuffer >= bufferCount) nextBuffer = 0;  // a reload keeps the turn
  // Buffers cannot be empty: a sample without PCM gets one silent frame.
  const uint32_t bytes = std::max<uint32_t>(uint32_t(pcm.size()), format.blockAlign);
  // Buffer 0 is always created. Later buffers are duplicated from it when the device allows,
  // sharing its memory, and otherwise get their own. Any creation failure frees the whole sound. A
  // stereo 16-bit file with no PCM gets 4 zeroed bytes.
  for (int i = 0; i < bufferCount; ++i) {
    if (i > 0 && DirectSoundDevice->duplicateSoundBuffer(*buffers[0], &buffers[i]) == kSoundOk)
      duplicated[i] = true;
    else if (!makeBuffer(i, bytes)) {
      freeSound();
      return false;
    }
  }

  loaded = true;
  for (int i = 0; i < bufferCount; ++i) {
    // Duplicates share the memory the buffer that owns it received.
    if (!duplicated[i]) {
      SoundResult result = copyIntoBuffer(*buffers[i], 0, bytes, pcm.data(), uint32_t(pcm.size()));
      if (result != kSoundOk) {
        engineLog("Sound: Lock (sample) returned 0x%X, ERROR", unsigned(result));
        freeSound();
        return false;
      }
    }
    // The load sets the plain table entry for the volume; the master volume is applied when a
    // buffer starts.
    buffers[i]->setVolume(tableVolume(volumeToUse));
    buffers[i]->setPan(platform::kSoundPanCentre);
  }
  volume = volumeToUse;
  loop = loopToUse;
  return true;
}

// The sample load frees what the sound holds before it starts, the file data included:
// the data is taken out of the sound first and handed back to it by the load.
bool KSound::reloadSample() {
  std::unique_ptr<unsigned char[]> data = std::move(fileData);
  const int size = fileSize;
  return loadSampleData(std::move(data), size, kind, volume, loadLoop, polyphony);
}

// Chunk lengths come from the file: each is cut at the end of the data, so a damaged
// header can neither read past the file nor make the walk wrap around.
bool KSound::parseWav(std::vector<unsigned char>* pcm) {
  const unsigned char* data = fileData.get();
  const uint64_t size = uint64_t(fileSize);
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  // The walk ends at the RIFF size plus its 8-byte header, or at the file's end if that comes
  // first.
  const uint64_t end = std::min<uint64_t>(uint64_t(readLittleEndian(data + 4, 4)) + 8, size);
  bool haveFormat = false, haveData = false;
  // Chunks may come in any order, and unknown ones are skipped; the walk stops once both fmt and
  // data have been seen.
  for (uint64_t at = 12; !(haveFormat && haveData) && at + 8 <= end;) {
    const unsigned char* chunk = data + at + 8;
    const uint64_t length = readLittleEndian(data + at + 4, 4);
    const uint64_t available = std::min(length, end - (at + 8));
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      // The fields read are channels at offset 2, sample rate at offset 4 and bits per sample at
      // offset 14.
      if (available < 16) return false;
      // The format tag is taken as PCM whatever the file says.
      const int channels = int(readLittleEndian(chunk + 2, 2));
      if (!hasPlayableChannels(channels)) return false;
      format = pcmFormat(channels, int(readLittleEndian(chunk + 14, 2)),
                         int(readLittleEndian(chunk + 4, 4)));
      haveFormat = true;
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      if (!fitsSampleLimit(available)) return false;
      pcm->insert(pcm->end(), chunk, chunk + available);
      haveData = true;
    }
    // Steps by the declared length, not the clipped one. A chunk that claims more than is left
    // moves at past end, which ends the walk, and in 64 bits the sum cannot wrap.
    at += 8 + length;
  }
  // A file without a data chunk still loads, as one silent frame.
  return haveFormat;
}

bool KSound::openDecoder() {
  // The decoder reads this sound's fileData through DecoderSource, so the read position must start
  // at 0.
  readPosition = 0;
  if (ov_open_callbacks(this, decoder.get(), nullptr, 0, DecoderSource::callbacks) != 0)
    return false;
  vorbis_info* info = ov_info(decoder.get(), -1);
  if (!info || !hasPlayableChannels(info->channels)) {
    ov_clear(decoder.get());
    return false;
  }
  // Always 16 bits, matching the word size that readDecoded asks ov_read for.
  format = pcmFormat(info->channels, 16, int(info->rate));
  return true;
}

bool KSound::decodeWhole(std::vector<unsigned char>* pcm) {
  if (!openDecoder()) return false;
  bool decoded = true;
  for (;;) {
    const size_t at = pcm->size();
    // Grows by halfBufferBytes per read and trims back to what came in. A return of 0 is the end
    // and counts as success; a negative return is a decode error, and passing the size limit also
    // fails.
    pcm->resize(at + size_t(halfBufferBytes));
    const int got = readDecoded(pcm->data() + at, halfBufferBytes);
    pcm->resize(at + size_t(std::max(got, 0)));
    if (got <= 0 || !fitsSampleLimit(pcm->size())) {
      decoded = got == 0;
      break;
    }
  }
  ov_clear(decoder.get());
  readPosition = 0;
  return decoded;
}

// Decoded PCM from the fill callback or the decoder (16-bit signed little-endian).
int KSound::readDecoded(unsigned char* out, int bytes) {
  if (fillCallback) return fillCallback(user, out, bytes);
  int section = 0;
  // ov_read may answer fewer bytes than asked, so callers loop.
  return int(ov_read(decoder.get(), reinterpret_cast<char*>(out), bytes, 0, 2, 1, &section));
}

void KSound::restartData() {
  if (fillCallback) {
    // Without a rewind callback, a callback stream simply goes on from where it is.
    if (rewindCallback) rewindCallback(user);
  } else {
    ov_time_seek(decoder.get(), 0);
  }
}

bool KSound::loadStream(const char* path) {
  if (SoundSuspended || !DirectSoundDevice) return false;
  std::unique_ptr<unsigned char[]> data;
  int size = 0;
  // The file is read before the current sound is freed, so a missing file leaves the loaded sound
  // as it was.
  if (!readResource(path, &data, &size)) return false;
  freeSound();
  // This gives a buffer of two 32768-byte halves.
  halfBufferBytes = kStreamHalfBufferBytes;
  kind = kKindOgg;
  fileData = std::move(data);
  fileSize = size;
  if (openDecoder()) {
    if (makeStreamBuffer()) return true;
    ov_clear(decoder.get());
  }
  fileData.reset();
  fileSize = 0;
  return false;
}

void KSound::openCallbackStream(int channels, int bitsPerSample, int sampleRate,
                                RewindCallback rewind, FillCallback fill, int userValue,
                                int halfBytes) {
  // The old sound is freed even when the arguments are refused.
  freeSound();
  if (!fill || halfBytes <= 0) return;
  rewindCallback = rewind;
  fillCallback = fill;
  user = userValue;
  halfBufferBytes = halfBytes;
  kind = kKindOgg;
  format = pcmFormat(channels, bitsPerSample, sampleRate);
  makeStreamBuffer();
}

bool KSound::makeStreamBuffer() {
  // The buffer is twice halfBufferBytes because it loops over two halves; the scratch holds one
  // half's worth of decoded data.
  if (!makeBuffer(0, 2 * uint32_t(halfBufferBytes))) {
    pcmScratch = {};
    loaded = false;
    return false;
  }
  pcmScratch.resize(size_t(halfBufferBytes));
  loaded = true;
  bufferCount = 1;
  isStream = true;
  return true;
}

bool KSound::makeBuffer(int index, uint32_t bytes) {
  // The format member must already be set; any buffer already in the slot is stopped and dropped
  // first.
  releaseBuffer(index);
  if (!DirectSoundDevice) return false;
  platform::SoundBufferDescription description;
  description.flags = platform::kSoundBufferControlVolume | platform::kSoundBufferControlPan;
  description.bytes = bytes;
  description.format = format;
  SoundResult result = DirectSoundDevice->createSoundBuffer(description, &buffers[index]);
  if (result != kSoundOk) {
    engineLog("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", unsigned(result));
    return false;
  }
  return true;
}

void KSound::releaseBuffer(int index) {
  // The buffer is stopped before release, and the duplicate flag is cleared so the slot is filled
  // on the next load.
  if (buffers[index]) buffers[index]->stop();
  buffers[index].reset();
  duplicated[index] = false;
}

// Under the sound lock whether or not sound is suspended: a playing stream leaves the
// sound thread's list before its buffer, decoder and scratch go.
void KSound::freeSound() {
  SoundLock guard;
  if (isStream) {
    detachStream();
    // Only decoder streams have an open decoder at this point; samples cleared theirs in
    // decodeWhole.
    if (!fillCallback) ov_clear(decoder.get());
  }
  for (int i = 0; i < kMaxBuffers; ++i) releaseBuffer(i);
  loaded = false;
  isStream = false;
  bufferCount = 0;
  pcmScratch = {};
  fileData.reset();
  fileSize = 0;
  readPosition = 0;
  rewindCallback = nullptr;
  fillCallback = nullptr;
  user = 0;
}

// ---- playing ----

void KSound::setVolume(int percent) {
  // Stored even when nothing is loaded or sound is suspended, for later plays. A sound at 80 with
  // a master of 50 plays at table entry 40.
  volume = percent;
  if (!loaded || SoundSuspended) return;
  for (int i = 0; i < kMaxBuffers; ++i)
    if (buffers[i]) buffers[i]->setVolume(tableVolume(volume * masterVolume() / 100));
}

// Takes effect on the next play; buffers already playing keep their mode, and reloadSample uses
// the loop flag given at load.
void KSound::setLoop(bool value) { loop = value; }

SoundResult KSound::startBuffer(int index, uint32_t position, bool looping, int master) {
  platform::SoundBuffer& buffer = *buffers[index];
  buffer.setVolume(tableVolume(volume * master / 100));
  buffer.setPan(platform::kSoundPanCentre);
  buffer.setCurrentPosition(position);
  return buffer.play(looping ? platform::kSoundPlayLooping : 0);
}

void KSound::playSample() {
  if (!loaded || paused || SoundSuspended || bufferCount == 0) return;
  if (buffers[nextBuffer]) {
    // Buffers take turns, so rapid plays overlap up to bufferCount voices. A lost buffer is
    // reloaded and tried once more.
    SoundResult result = startBuffer(nextBuffer, 0, loop, sampleMasterVolume);
    if (result == platform::kSoundBufferLost) {
      engineLog("Sound: buffer lost, reloading sample before playing");
      if (reloadSample() && buffers[nextBuffer])
        result = startBuffer(nextBuffer, 0, loop, sampleMasterVolume);
    }
    if (result != kSoundOk)
      engineLog("Sound: Play returned 0x%X for sample when playing, WARNING", unsigned(result));
  }
  // The turn advances even when play failed: with three buffers it goes 0, 1, 2, 0.
  nextBuffer = bufferCount > 0 ? (nextBuffer + 1) % bufferCount : 0;
}

void KSound::stopSample() {
  SoundLock guard;
  if (!loaded || SoundSuspended) return;
  for (int i = 0; i < kMaxBuffers; ++i)
    if (buffers[i]) buffers[i]->stop();
  paused = false;
}

// The whole start holds the sound lock, so the sound thread never refills a stream that
// is being restarted.
void KSound::playStream(bool loopStream) {
  SoundLock guard;
  // A paused stream resumes through pause(false) rather than restarting; while sound is suspended
  // it may restart.
  if (paused && !SoundSuspended) return;
  stopStream();
  if (!loaded || !buffers[0]) return;
  // With nextBuffer at 0, the first refill rewrites half 0 once the cursor has moved into half 1.
  nextBuffer = 0;
  // streamLoop stays false during the first two fills, so they stop at the data's end instead of
  // wrapping to its start; the caller's choice is set only at the end.
  streamLoop = false;
  if (fillCallback && rewindCallback) rewindCallback(user);
  // Both halves are written before playback starts.
  if (!fillHalf(0) || !fillHalf(1)) return;

  SoundResult result = startBuffer(0, 0, true, streamMasterVolume);
  if (result == platform::kSoundBufferLost) {
    engineLog("Sound: buffer lost, re-creating for stream");
    // The re-created buffer is not started, but the stream still joins the playing list below.
    makeBuffer(0, 2 * uint32_t(halfBufferBytes));
  } else if (result != kSoundOk) {
    engineLog("Sound: Play returned 0x%X for stream, WARNING", unsigned(result));
  }
  // Still listed when sound is suspended: stopStream then leaves the stream where it is.
  (inPlayingList ? playingStreams : idleSounds).unlink(this);
  playingStreams.link(this);
  inPlayingList = true;
  streamLoop = loopStream;
}

void KSound::stopStream() {
  // While sound is suspended, the stream keeps its list and state so resumeAll can restart it.
  if (SoundSuspended) return;
  detachStream();
}

// stopStream without its check for suspension.
void KSound::detachStream() {
  SoundLock guard;
  if (inPlayingList) {
    playingStreams.unlink(this);
    idleSounds.link(this);
    inPlayingList = false;
  }
  if (loaded && isStream && buffers[0]) {
    buffers[0]->stop();
    // Rewinds the decoder so the next playStream starts from the beginning.
    if (!fillCallback) ov_time_seek(decoder.get(), 0);
  }
  pausedPositions[0] = -1;
  paused = false;
  streamLoop = false;
}

// Decodes one half's worth and writes it into half 0 or 1 of the stream buffer; answers
// whether any byte was decoded.
bool KSound::fillHalf(int half) {
  if (pcmScratch.empty()) return false;
  int filled = 0;
  while (filled < halfBufferBytes) {
    int got = readDecoded(pcmScratch.data() + filled, halfBufferBytes - filled);
    // On end or error while looping, the data restarts and the read is tried once more. An empty
    // source then reads 0 and ends the loop rather than spinning.
    if (got <= 0 && streamLoop) {
      restartData();
      got = readDecoded(pcmScratch.data() + filled, halfBufferBytes - filled);
    }
    if (got < 0) return false;
    // A short last half is zero-filled by copyIntoBuffer: 10000 bytes left for a 32768-byte half
    // leaves 22768 zeros.
    if (got == 0) break;
    filled += std::min(got, halfBufferBytes - filled);
  }
  SoundResult result =
      copyIntoBuffer(*buffers[0], uint32_t(half * halfBufferBytes), uint32_t(halfBufferBytes),
                     pcmScratch.data(), uint32_t(filled));
  // A failed lock is only logged; the answer still reflects the decoded bytes.
  if (result != kSoundOk) engineLog("Sound: Lock (stream) returned 0x%X, FAILED", unsigned(result));
  return filled > 0;
}

void KSound::refillPlayingStreams() {
  if (!soundSystem) return;
  // Runs on the sound thread; the lock keeps streams from being freed or restarted in the middle
  // of a refill.
  SoundLock guard;
  for (KSound* sound = playingStreams.first; sound;) {
    KSound* next = KObjectList<KSound>::after(sound);  // a finished stream leaves the list
    sound->refill();
    sound = next;
  }
}

void KSound::refill() {
  if (!buffers[0] || paused) return;
  uint32_t cursor = 0;
  buffers[0]->getCurrentPosition(&cursor);
  const uint32_t halfBytes = uint32_t(halfBufferBytes);
  bool filled;
  // nextBuffer names the half to write next, which must not be the one playing. With halves of
  // 32768 bytes, a cursor at 40000 and nextBuffer 0 mean half 0 has played, so it is refilled and
  // half 1 comes next.
  if (nextBuffer == 0 && cursor >= halfBytes) {
    filled = fillHalf(0);
    nextBuffer = 1;
  } else if (nextBuffer == 1 && cursor < halfBytes) {
    filled = fillHalf(1);
    nextBuffer = 0;
  } else {
    return;
  }
  // The end of the data stops the stream even while sound is suspended: it would
  // otherwise repeat its last two halves.
  if (!filled && !streamLoop) detachStream();
}

bool KSound::isPlaying() {
  SoundLock guard;
  if (!loaded || paused || SoundSuspended) return false;
  // A listed stream counts as playing, while samples ask their buffers.
  if (inPlayingList) return true;
  for (int i = 0; i < kMaxBuffers; ++i) {
    uint32_t status = 0;
    if (buffers[i] && buffers[i]->getStatus(&status) == kSoundOk &&
        (status & (platform::kSoundStatusPlaying | platform::kSoundStatusLooping)))
      return true;
  }
  return false;
}

// ---- pause, suspend, resume ----

void KSound::pause(bool pauseSound) {
  SoundLock guard;
  if (!loaded || SoundSuspended) return;
  if (pauseSound) {
    // Pausing twice keeps the positions saved the first time.
    if (!paused) pauseNow();
  } else if (paused) {
    if (isStream) {
      if (inPlayingList && buffers[0]) resumeStream();
    } else if (loop) {
      resumeSample();
    }
  }
}

void KSound::pauseNow() {
  if (isStream) {
    if (!inPlayingList) return;
    // Only a listed stream is paused; a missing buffer leaves position 0 and the stream unpaused.
    pausedPositions[0] = 0;
    if (!buffers[0]) return;
    uint32_t cursor = 0;
    buffers[0]->getCurrentPosition(&cursor);
    pausedPositions[0] = int(cursor);
    buffers[0]->stop();
    paused = true;
  } else if (!loop) {
    // A one-shot sample is stopped outright and keeps paused false.
    stopSample();
  } else {
    paused = true;
    for (int i = 0; i < kMaxBuffers; ++i) {
      // A value of -1 marks a buffer that was not playing, so resuming skips it.
      pausedPositions[i] = -1;
      uint32_t status = 0, cursor = 0;
      if (!buffers[i] || buffers[i]->getStatus(&status) != kSoundOk ||
          !(status & (platform::kSoundStatusPlaying | platform::kSoundStatusLooping)))
        continue;
      buffers[i]->getCurrentPosition(&cursor);
      pausedPositions[i] = int(cursor);
      buffers[i]->stop();
    }
  }
}

void KSound::resumeStream() {
  SoundResult result = startBuffer(0, uint32_t(pausedPositions[0]), true, streamMasterVolume);
  if (result == platform::kSoundBufferLost) {
    engineLog("Sound: buffer lost, re-creating for stream");
    // A re-created buffer starts from its beginning.
    pausedPositions[0] = 0;
    if (makeBuffer(0, 2 * uint32_t(halfBufferBytes)))
      result = startBuffer(0, 0, true, streamMasterVolume);
  }
  // On failure the stream stays paused, with its position kept.
  if (result != kSoundOk) {
    engineLog("Sound: Play returned 0x%X for stream, WARNING", unsigned(result));
    return;
  }
  paused = false;
  pausedPositions[0] = -1;
}

// Restarts exactly the buffers that were playing when the sample was paused.
SoundResult KSound::restartPausedBuffers() {
  SoundResult result = kSoundOk;
  for (int i = 0; i < kMaxBuffers; ++i) {
    if (!buffers[i] || pausedPositions[i] < 0) continue;
    SoundResult played = startBuffer(i, uint32_t(pausedPositions[i]), true, sampleMasterVolume);
    if (played != kSoundOk) result = played;
  }
  return result;
}

void KSound::resumeSample() {
  SoundResult result = restartPausedBuffers();
  if (result == platform::kSoundBufferLost) {
    engineLog("Sound: buffer lost, reloading sample before resuming");
    // freeSound leaves pausedPositions alone, so the reloaded buffers restart at the saved
    // cursors.
    if (reloadSample()) result = restartPausedBuffers();
  }
  if (result != kSoundOk) {
    engineLog("Sound: Play returned 0x%X for sample when resuming, WARNING", unsigned(result));
    return;
  }
  paused = false;
}

void KSound::suspend() {
  pausedBySuspend = false;
  pause(true);
  // Records whether this call paused the sound. A one-shot sample is stopped instead and leaves
  // paused false, so resumeAll does not resume it.
  pausedBySuspend = paused;
}

void KSound::setMasterVolumes(int streamPercent, int samplePercent) {
  if (SoundSuspended) return;
  streamMasterVolume = streamPercent;
  sampleMasterVolume = samplePercent;
  // Each sound re-applies its own volume, now scaled by the new master.
  forEachSound([](KSound* sound) { sound->setVolume(sound->volume); });
}

// A stream in the playing list counts as playing until it is paused.
void KSound::suspendAll() {
  if (!soundSystem || SoundSuspended) return;
  forEachSound([](KSound* sound) {
    if (!sound->paused && sound->isPlaying()) sound->suspend();
  });
  // Set only after the pauses, because pause returns early while SoundSuspended is true.
  SoundSuspended = true;
}

void KSound::resumeAll() {
  if (!soundSystem || !SoundSuspended) return;
  SoundLock guard;
  // Cleared before resuming for the same reason; the lock is held across the whole walk.
  SoundSuspended = false;
  forEachSound([](KSound* sound) {
    // Sounds that the game paused itself stay paused.
    if (!sound->pausedBySuspend) return;
    sound->pause(false);
    sound->pausedBySuspend = false;
  });
}
