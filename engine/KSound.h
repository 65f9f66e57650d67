// The engine's sounds over the platform mixer. A sample is decoded whole (WAV or Ogg
// Vorbis) into one to sixteen buffers that share its PCM, so that copies of it can sound
// at once; a stream (Ogg Vorbis or a caller's fill function) is decoded piece by piece into
// the two halves of one looping buffer, which the sound thread refills every 20 ms.
#pragma once

#include "engine/KObject.h"
#include "platform/PlatformSound.h"

#include <memory>
#include <vector>

struct OggVorbis_File;

class KSoundBase {
 public:
  // Virtual, so that deleting a sound through this base runs the whole destructor.
  virtual ~KSoundBase();
  virtual void playStream(bool loop) = 0;
  virtual void stopStream() = 0;
  virtual void openCallbackStream(int channels, int bitsPerSample, int sampleRate,
                                  void (*rewind)(int user),
                                  int (*fill)(int user, void* buffer, int bytes), int user,
                                  int halfBufferBytes) = 0;
  virtual void pause(bool pause) = 0;
};

// The output every sound plays on. Made by the first KSound and kept until the process
// ends; null before that, and when no audio output could be opened (loads then fail and
// the game runs silent).
extern platform::SoundDevice* DirectSoundDevice;

class KSound : public KSoundBase, public KObjectListable {
 public:
  // Restarts the data of a callback stream.
  using RewindCallback = void (*)(int user);
  // Writes up to `bytes` bytes of PCM; answers the count written, 0 at the end of the
  // data, or a negative value on error.
  using FillCallback = int (*)(int user, void* buffer, int bytes);

  static constexpr int kMaxBuffers = 16;
  // Samples are decoded whole into memory: one whose PCM would exceed 128 MiB (about 12
  // minutes of 44.1 kHz 16-bit stereo) is refused; longer sounds play as streams.
  static constexpr uint64_t kMaxSampleBytes = uint64_t(128) << 20;

  // The first sound opens the audio output and starts the sound thread.
  KSound();
  ~KSound() override;
  KSound(const KSound&) = delete;
  KSound& operator=(const KSound&) = delete;

  // The operations the framework's managers call are virtual so that their tests can stand
  // in a sound that records its calls.

  // A ".wav" or ".ogg" file (read through the resource archives) decoded whole; volume in
  // percent; polyphony is the number of copies that can sound at once (0 to 16).
  virtual bool loadSample(const char* path, int volume, bool loop, int polyphony);
  // An Ogg Vorbis file decoded while it plays.
  virtual bool loadStream(const char* path);
  void openCallbackStream(int channels, int bitsPerSample, int sampleRate, RewindCallback rewind,
                          FillCallback fill, int user, int halfBufferBytes) override;
  virtual void freeSound();

  // Percent, 0 to 100, scaled by the master volume of streams or of samples.
  virtual void setVolume(int percent);
  virtual void setLoop(bool loop);
  // Plays the next buffer in turn, so that successive plays overlap.
  virtual void playSample();
  virtual void stopSample();
  void playStream(bool loop) override;
  void stopStream() override;
  virtual bool isPlaying();
  // Streams and looping samples keep their position; other samples simply stop.
  void pause(bool pause) override;

  static void setMasterVolumes(int streamPercent, int samplePercent);
  // Pauses every playing stream and looping sample (and stops other playing samples) until
  // resumeAll, which restarts exactly what suspendAll paused. Loads fail in between.
  static void suspendAll();
  static void resumeAll();

  // One round of the sound thread: refills each playing stream whose play cursor has moved
  // into the half played before. The thread runs it every 20 ms; tests call it directly.
  static void refillPlayingStreams();

  // Buffer `index` of this sound, or null.
  platform::SoundBuffer* buffer(int index) const;

 private:
  struct DecoderSource;

  bool loadSampleData(std::unique_ptr<unsigned char[]> data, int size, int kind, int volume,
                      bool loop, int polyphony);
  bool reloadSample();
  bool parseWav(std::vector<unsigned char>* pcm);
  bool decodeWhole(std::vector<unsigned char>* pcm);
  bool openDecoder();
  int readDecoded(unsigned char* out, int bytes);
  void restartData();
  bool makeBuffer(int index, uint32_t bytes);
  void releaseBuffer(int index);
  bool makeStreamBuffer();
  bool fillHalf(int half);
  void refill();
  void detachStream();
  void suspend();
  void pauseNow();
  void resumeStream();
  void resumeSample();
  platform::SoundResult restartPausedBuffers();
  platform::SoundResult startBuffer(int index, uint32_t position, bool looping, int master);
  int masterVolume() const;

  int halfBufferBytes = 32768;
  std::unique_ptr<OggVorbis_File> decoder;
  platform::WaveFormat format;
  std::unique_ptr<platform::SoundBuffer> buffers[kMaxBuffers];
  bool duplicated[kMaxBuffers] = {};
  // Where each buffer was when paused; -1 when it was not playing. A stream uses the first.
  int pausedPositions[kMaxBuffers] = {};
  bool loaded = false;
  bool paused = false;
  bool pausedBySuspend = false;
  bool loop = false;
  int volume = 100;
  int bufferCount = 0;
  int nextBuffer = 0;  // samples: the buffer the next play uses; streams: the half playing
  bool isStream = false;
  bool inPlayingList = false;
  bool streamLoop = false;
  // What the sample was loaded with, kept to reload it when its buffers are lost.
  bool loadLoop = false;
  int polyphony = 0;
  int kind = -1;
  std::unique_ptr<unsigned char[]> fileData;  // the whole encoded file
  int fileSize = 0;
  int readPosition = 0;
  std::vector<unsigned char> pcmScratch;  // streams: one decoded half on its way in
  RewindCallback rewindCallback = nullptr;
  FillCallback fillCallback = nullptr;
  int user = 0;
};
