/*
 * Tests KSound, the engine's sound object, against the DirectSoundDevice mixer with its output
 * held. Play cursors then move only when a test calls mix(), so each test can say exactly which
 * samples come out. The tests cover the volume table and master volumes, buffers for polyphony,
 * WAV and Ogg parsing, and callback streams refilled half by half. They also cover pause, suspend
 * and resume, reloading after lost buffers, and freeing a stream while the sound thread is filling
 * it. The counting fill functions write sample n as the value n, so a gap, a repeat or a lost half
 * shows up as a wrong number. One last test plays a real tone through SDL's disk driver.
 */
#include "engine/KSound.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

using platform::kSoundOk;

// Fill functions of callback streams: sample n of the data has the value n, so a gap, a
// repeat or a lost half shows in the numbers that come out.
struct CountingData {
  // The next value to write. fillCounting and rewindCounting move it, and it also records how far
  // the data has been consumed.
  std::atomic<int> next{0};
  // Filling stops once next reaches limit; fillCounting then returns 0 bytes, which the stream
  // treats as the end of its data.
  std::atomic<int> limit{1 << 30};
  std::atomic<int> rewinds{0};
  std::atomic<int> fillDelayMs{0};
  // This flag is true only while fillCounting runs, so a test can catch the sound thread in the
  // middle of a refill.
  std::atomic<bool> filling{false};
};
// There is one slot for each user value passed to openCallbackStream. Slot 1 is used by the
// threaded test, so the held-output tests on slot 0 stay apart from it.
CountingData countingData[2];

void rewindCounting(int user) {
  countingData[user].next = 0;
  ++countingData[user].rewinds;
}

int fillCounting(int user, void* buffer, int bytes) {
  CountingData& data = countingData[user];
  data.filling = true;
  if (data.fillDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(data.fillDelayMs));
  int16_t* out = static_cast<int16_t*>(buffer);
  // The count is in 16-bit samples, and the return value is in bytes. With limit 80 and next 64, a
  // 64-byte request writes 16 samples and returns 32.
  int count = std::min(bytes / 2, data.limit - data.next);
  // The cast wraps past 32767, in the same way as the cast in counting(), so both sides of a
  // comparison agree.
  for (int i = 0; i < count; ++i) out[i] = int16_t(data.next++);
  data.filling = false;
  return count * 2;
}

std::vector<int16_t> counting(int from, int count, int modulo = 1 << 30) {
  std::vector<int16_t> values;
  // With modulo 80, counting(64, 32, 80) runs 64..79 and then 0..15, which is how a looping stream
  // sounds.
  for (int i = 0; i < count; ++i) values.push_back(int16_t((from + i) % modulo));
  return values;
}

int32_t volumeOf(platform::SoundBuffer* buffer) {
  // The value starts at 1 because every real level in these tests is 0 or below, so a getVolume
  // call that leaves it unset shows.
  int32_t volume = 1;
  EXPECT_EQ(buffer->getVolume(&volume), kSoundOk);
  return volume;
}

uint32_t cursorOf(platform::SoundBuffer* buffer) {
  uint32_t cursor = 0;
  // The cursor is in bytes, so a 16-bit mono buffer moves 2 for each mixed frame.
  EXPECT_EQ(buffer->getCurrentPosition(&cursor), kSoundOk);
  return cursor;
}

bool bufferPlays(platform::SoundBuffer* buffer) {
  uint32_t status = 0;
  EXPECT_EQ(buffer->getStatus(&status), kSoundOk);
  return (status & platform::kSoundStatusPlaying) != 0;
}

// The output is held, so only mix() moves play cursors: the tests move them exactly.
class KSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The KSound is destroyed at the end of SetUp, but the output it opened stays in
    // DirectSoundDevice for the rest of the process.
    KSound first;  // the first sound opens the output
    ASSERT_NE(DirectSoundDevice, nullptr);
    DirectSoundDevice->holdOutput(true);
    // The flag "filling" is not reset here; it is set only inside fillCounting and is cleared by
    // fillCounting itself.
    for (CountingData& data : countingData) {
      data.next = 0;
      data.limit = 1 << 30;
      data.rewinds = 0;
      data.fillDelayMs = 0;
    }
  }

  void TearDown() override {
    // Resuming and restoring the master volumes keep a test that failed midway from leaving sound
    // suspended or quieter for the next one.
    KSound::resumeAll();
    KSound::setMasterVolumes(100, 100);
    DirectSoundDevice->holdOutput(false);
  }

  std::string wav(const std::string& name, const std::vector<int16_t>& samples) {
    // Every sample file built here is mono, 16-bit, at 44100 Hz.
    return folder.write(name, test::wavFile(1, 16, 44100, test::pcm16(samples)));
  }

  // The left channel of the next mixed frames; mono sounds the same on the right.
  std::vector<int16_t> mixLeft(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    // mix() writes interleaved stereo, two int16 values per frame, and advances every playing
    // buffer by that many frames.
    DirectSoundDevice->mix(out.data(), uint32_t(frames));
    std::vector<int16_t> left;
    for (int i = 0; i < frames; ++i) {
      left.push_back(out[2 * i]);
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
    }
    return left;
  }

  // Full volume plays at -12 hundredths of a decibel.
  static std::vector<int16_t> atFullVolume(const std::vector<int16_t>& samples) {
    std::vector<int16_t> out;
    for (int16_t s : samples)
      out.push_back(int16_t(std::lrint(s * std::pow(10.0f, -12 / 2000.0f))));
    return out;
  }

  // Plays a callback stream of counting data in halves of 32 frames.
  void openCounting(KSound& sound, int user) {
    // The fill functions get the user value as their index into countingData.
    sound.openCallbackStream(1, 16, 44100, &rewindCounting, &fillCounting, user, 64);
    // Volume 100 makes the stream's output equal atFullVolume of the counting data.
    sound.setVolume(100);
  }

  test::TempFolder folder;
  test::LogCapture log;
};

// ---- volumes ----

TEST_F(KSoundTest, VolumeFollowsTheTableAndStopsAtEntry99) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("v.wav", {1000}).c_str(), 100, false, 1));
  struct Case {
    int percent;
    int32_t level;
  } cases[] = {{0, -10000}, {1, -5523}, {10, -2761}, {25, -1662}, {50, -831},  {75, -345},
               {90, -126},  {99, -12},  {100, -12},  {250, -12},  {-5, -10000}};
  for (const Case& c : cases) {
    sound.setVolume(c.percent);
    EXPECT_EQ(volumeOf(sound.buffer(0)), c.level) << c.percent << "%";
  }
}

TEST_F(KSoundTest, MasterVolumesScaleSamplesAndStreamsApart) {
  KSound sample, stream;
  ASSERT_TRUE(sample.loadSample(wav("m.wav", {1000}).c_str(), 50, false, 1));
  openCounting(stream, 0);
  // Samples and streams have separate master volumes. The sample's 50% under the sample master 50
  // gives 50 × 50 / 100 = 25, the level of entry 25.
  KSound::setMasterVolumes(100, 50);
  EXPECT_EQ(volumeOf(sample.buffer(0)), -1662) << "50% of the sample master 50 is entry 25";
  stream.setVolume(50);
  EXPECT_EQ(volumeOf(stream.buffer(0)), -831);
  KSound::setMasterVolumes(50, 100);
  // Changing a master volume recomputes the level of each sound that already exists from the
  // sound's own volume.
  EXPECT_EQ(volumeOf(sample.buffer(0)), -831) << "the sound's own volume is applied again";
  EXPECT_EQ(volumeOf(stream.buffer(0)), -1662);
}

// ---- samples ----

TEST_F(KSoundTest, PolyphonyMakesUpToSixteenBuffersSharingOnePcm) {
  struct Case {
    int polyphony, buffers;
  } cases[] = {{20, 16}, {3, 3}, {1, 1}, {0, 0}, {-1, 0}};
  const std::string path = wav("p.wav", {1, 2, 3, 4});
  for (const Case& c : cases) {
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str(), 100, false, c.polyphony)) << c.polyphony;
    int made = 0;
    for (int i = 0; i < KSound::kMaxBuffers; ++i) made += sound.buffer(i) != nullptr;
    EXPECT_EQ(made, c.buffers) << c.polyphony;
    void* first = nullptr;
    for (int i = 0; i < made; ++i) {
      void *region1, *region2;
      uint32_t bytes1, bytes2;
      ASSERT_EQ(sound.buffer(i)->lock(0, 8, &region1, &bytes1, &region2, &bytes2), kSoundOk);
      EXPECT_EQ(std::string(static_cast<char*>(region1), 8), test::pcm16({1, 2, 3, 4}));
      if (i == 0) first = region1;
      // Every buffer's region points at the same memory, so all buffers share one copy of the PCM.
      EXPECT_EQ(region1, first) << "buffer " << i << " has a copy of its own";
      sound.buffer(i)->unlock(region1, bytes1, region2, bytes2);
    }
    sound.playSample();  // no buffer: nothing to play, nothing breaks
  }
}

TEST_F(KSoundTest, PlaysGoRoundTheBuffers) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("r.wav", counting(0, 100)).c_str(), 100, false, 2));
  sound.playSample();
  // Each playSample starts the next buffer in turn. After 10 and then 5 frames, buffer 0 is at 15
  // frames, which is 30 bytes, and buffer 1 is at 5 frames, which is 10 bytes.
  mixLeft(10);
  sound.playSample();
  mixLeft(5);
  EXPECT_EQ(cursorOf(sound.buffer(0)), 30u);
  EXPECT_EQ(cursorOf(sound.buffer(1)), 10u);
  // With two buffers, the third play comes back to buffer 0 and restarts it, while buffer 1
  // carries on.
  sound.playSample();  // buffer 0 again, from the start
  EXPECT_EQ(cursorOf(sound.buffer(0)), 0u);
  EXPECT_EQ(cursorOf(sound.buffer(1)), 10u);
  EXPECT_TRUE(bufferPlays(sound.buffer(0)));
  EXPECT_TRUE(bufferPlays(sound.buffer(1)));
}

TEST_F(KSoundTest, WavFilesAreParsedSafely) {
  using test::wavChunk;
  const std::string fmt = wavChunk("fmt ", test::wavFormat(1, 16, 44100));
  const std::string pcm = test::pcm16({100, 200, 300});
  struct Case {
    const char* what;
    std::string file;
    bool loads;
    // Four frames are mixed for each case, so a 3-sample sound ends with one frame of silence.
    std::vector<int16_t> heard;  // when it loads
  } cases[] = {
      {"plain", test::riffWave(fmt + wavChunk("data", pcm)), true, {100, 200, 300, 0}},
      {"other chunks skipped",
       test::riffWave(wavChunk("LIST", "abcdef") + fmt + wavChunk("data", pcm)),
       true,
       {100, 200, 300, 0}},
      {"8-bit", test::wavFile(1, 8, 44100, std::string("\x80\xC0", 2)), true, {0, 16384, 0, 0}},
      {"no data chunk: an empty sample", test::riffWave(fmt), true, {0, 0, 0, 0}},
      {"data chunk longer than the file",
       test::riffWave(fmt + wavChunk("data", pcm, 1000)),
       true,
       {100, 200, 300, 0}},
      {"chunk length near 4 GB",
       test::riffWave(fmt + wavChunk("data", pcm, 0xFFFFFFF8u)),
       true,
       {100, 200, 300, 0}},
      {"RIFF length past the end",
       std::string("RIFF\xFF\xFF\xFF\x7FWAVE", 12) + fmt + wavChunk("data", pcm),
       true,
       {100, 200, 300, 0}},
      {"RIFF length cuts the data",
       std::string("RIFF\x28\0\0\0WAVE", 12) + fmt + wavChunk("data", pcm),
       true,
       {100, 200, 0, 0}},
      {"no fmt chunk", test::riffWave(wavChunk("data", pcm)), false, {}},
      {"fmt chunk shorter than 16 bytes",
       test::riffWave(wavChunk("fmt ", test::wavFormat(1, 16, 44100).substr(0, 14)) +
                      wavChunk("data", pcm)),
       false,
       {}},
      {"fmt chunk cut by the end of the file",
       test::riffWave(wavChunk("data", pcm) +
                      wavChunk("fmt ", test::wavFormat(1, 16, 44100).substr(0, 8), 16)),
       false,
       {}},
      {"not RIFF", "RIFX" + test::riffWave(fmt + wavChunk("data", pcm)).substr(4), false, {}},
      {"24-bit", test::wavFile(1, 24, 44100, "abcdef"), false, {}},
      {"too short for a header", "RIFF", false, {}},
  };
  for (const Case& c : cases) {
    KSound sound;
    const std::string path = folder.write("case.wav", c.file);
    ASSERT_EQ(sound.loadSample(path.c_str(), 100, false, 1), c.loads) << c.what;
    if (!c.loads) continue;
    sound.playSample();
    EXPECT_EQ(mixLeft(4), atFullVolume(c.heard)) << c.what;
  }
}

// The mixer plays mono and stereo: more channels are refused with a reason, and header
// fields whose products overflow an int load nothing and do nothing undefined.
TEST_F(KSoundTest, FilesWithMoreThanTwoChannelsAreRefusedWithALogLine) {
  struct Case {
    const char* what;
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"6-channel WAV", "six.wav", test::wavFile(6, 16, 44100, test::pcm16({1, 2, 3, 4, 5, 6})),
       "Sound: 6 channels are not supported, only mono and stereo"},
      {"65535-channel WAV of 65535-bit samples", "huge.wav",
       test::wavFile(65535, 65535, 0x7FFFFFFF, test::pcm16({1})),
       "Sound: 65535 channels are not supported"},
      {"3-channel Ogg", "three.ogg",
       test::oggFile(3, 44100, test::sineWave(440, 44100, 2000, 8000, 3)),
       "Sound: 3 channels are not supported"},
  };
  for (const Case& c : cases) {
    KSound sound;
    EXPECT_FALSE(sound.loadSample(folder.write(c.name, c.file).c_str(), 100, false, 1)) << c.what;
    EXPECT_TRUE(log.contains(c.message)) << c.what;
  }
  KSound stream;
  // Streams are refused too; the same 3-channel Ogg file data is written again under the same
  // name.
  EXPECT_FALSE(stream.loadStream(folder.write("three.ogg", cases[2].file).c_str()))
      << "streams keep to mono and stereo too";
  KSound wide;
  EXPECT_FALSE(wide.loadSample(
      folder.write("wide.wav", test::wavFile(2, 65535, 0x7FFFFFFF, test::pcm16({1, 2}))).c_str(),
      100, false, 1))
      << "a stereo file of 65535-bit samples: the block size is computed without overflow";
}

TEST_F(KSoundTest, OnlyWavAndOggNamesLoad) {
  const std::string file = test::wavFile(1, 16, 44100, test::pcm16({5}));
  KSound sound;
  // Only names ending in .wav or .ogg load, in any letter case. A WAV file named .ogg fails in the
  // Ogg decoder.
  EXPECT_FALSE(sound.loadSample(folder.write("song.mp3", file).c_str(), 100, false, 1));
  EXPECT_FALSE(sound.loadSample(folder.write("wav", file).c_str(), 100, false, 1));
  EXPECT_FALSE(sound.loadSample(folder.file("missing.wav").c_str(), 100, false, 1));
  EXPECT_TRUE(sound.loadSample(folder.write("LOUD.WAV", file).c_str(), 100, false, 1));
  EXPECT_FALSE(sound.loadSample(folder.write("fake.ogg", file).c_str(), 100, false, 1));
  EXPECT_FALSE(sound.isPlaying());
  sound.playSample();
  // After the failed last load, nothing from the earlier LOUD.WAV is left to play.
  EXPECT_EQ(mixLeft(1), std::vector<int16_t>{0}) << "a failed load leaves nothing to play";
}

TEST_F(KSoundTest, OggSampleIsDecodedWhole) {
  const std::vector<int16_t> tone = test::sineWave(440, 44100, 4410, 12000);
  KSound sound;
  ASSERT_TRUE(sound.loadSample(folder.write("tone.ogg", test::oggFile(1, 44100, tone)).c_str(), 100,
                               false, 1));
  sound.playSample();
  // The sound plays for exactly 4410 frames: it is still playing after 4409 and stopped after one
  // more.
  std::vector<int16_t> heard = mixLeft(4409);
  EXPECT_TRUE(sound.isPlaying());
  mixLeft(1);
  EXPECT_FALSE(sound.isPlaying()) << "every frame decoded, no more";
  int peak = 0;
  for (int16_t s : heard) peak = std::max(peak, std::abs(int(s)));
  // The expected peak is the tone's amplitude times the full-volume factor, with slack for the
  // lossy Ogg coding.
  EXPECT_NEAR(peak, 12000 * 0.9863, 600);
}

// ---- streams ----

TEST_F(KSoundTest, StreamHalvesAreRefilledAsThePlayCursorMoves) {
  KSound stream;
  openCounting(stream, 0);
  stream.playStream(false);
  // playStream calls the rewind function once before filling.
  EXPECT_EQ(countingData[0].rewinds, 1) << "a callback stream starts from its beginning";
  EXPECT_TRUE(stream.isPlaying());
  for (int half = 0; half < 6; ++half) {
    // Each pass plays one 32-frame half and then refills the half that was just played, so six
    // passes cover values 0..191 with no gap.
    EXPECT_EQ(mixLeft(32), atFullVolume(counting(32 * half, 32))) << "half " << half;
    KSound::refillPlayingStreams();
  }
}

TEST_F(KSoundTest, StreamStopsWhenItsDataEndsCuttingTheLastHalf) {
  countingData[0].limit = 80;
  KSound stream;
  openCounting(stream, 0);
  stream.playStream(false);
  // At most 80 values come from the fill function: 0..63 at the start, and 64..79 on the first
  // refill.
  EXPECT_EQ(mixLeft(32), atFullVolume(counting(0, 32)));
  KSound::refillPlayingStreams();  // half 0 gets 64..79 and silence
  EXPECT_TRUE(stream.isPlaying());
  EXPECT_EQ(mixLeft(32), atFullVolume(counting(32, 32)));
  // Values 64..79 are still in half 0, but the stream is ended by the empty refill and is never
  // heard; this is the cut of the test name.
  KSound::refillPlayingStreams();  // nothing left for half 1: the stream ends
  EXPECT_FALSE(stream.isPlaying());
  EXPECT_EQ(mixLeft(32), std::vector<int16_t>(32, 0));

  // A stopped stream can be started again; rewind sets next back to 0, so the first half repeats
  // 0..31.
  stream.playStream(false);  // back in the idle list, so it can start again
  EXPECT_TRUE(stream.isPlaying());
  EXPECT_EQ(mixLeft(32), atFullVolume(counting(0, 32)));
}

TEST_F(KSoundTest, LoopingStreamRestartsItsDataWithoutAGap) {
  countingData[0].limit = 80;
  KSound stream;
  openCounting(stream, 0);
  stream.playStream(true);
  for (int half = 0; half < 8; ++half) {
    // When the data runs out, a looping stream rewinds and keeps filling in the same refill, so
    // values wrap from 79 to 0 without silence.
    EXPECT_EQ(mixLeft(32), atFullVolume(counting(32 * half, 32, 80))) << "half " << half;
    KSound::refillPlayingStreams();
  }
  EXPECT_TRUE(stream.isPlaying());
  stream.stopStream();
  EXPECT_FALSE(stream.isPlaying());
  // stopStream silences the stream at once, at the next mix.
  EXPECT_EQ(mixLeft(4), std::vector<int16_t>(4, 0));
}

TEST_F(KSoundTest, OggStreamPlaysLikeTheDecodedFileAndLoops) {
  const int frames = 44100;  // longer than both halves
  const std::string path =
      folder.write("music.ogg", test::oggFile(1, 44100, test::sineWave(330, 44100, frames, 9000)));
  std::vector<int16_t> reference;
  {
    KSound sample;
    ASSERT_TRUE(sample.loadSample(path.c_str(), 100, false, 1));
    sample.playSample();
    // The sample decoded whole is the reference for every frame the stream must produce.
    reference = mixLeft(frames);
  }
  KSound stream;
  ASSERT_TRUE(stream.loadStream(path.c_str()));
  for (int pass = 0; pass < 2; ++pass) {
    stream.playStream(true);
    std::vector<int16_t> heard;
    // Two full plays plus 5000 frames cross the loop point at least twice, and each frame is
    // compared with the reference modulo its length.
    while (heard.size() < size_t(2 * frames + 5000)) {
      std::vector<int16_t> part = mixLeft(4096);
      heard.insert(heard.end(), part.begin(), part.end());
      KSound::refillPlayingStreams();
    }
    size_t mismatches = 0;
    for (size_t i = 0; i < heard.size(); ++i) mismatches += heard[i] != reference[i % frames];
    EXPECT_EQ(mismatches, 0u) << "pass " << pass;
    // After stopStream, the next playStream starts from frame 0, which the second pass checks
    // against reference[0].
    stream.stopStream();  // and the decoder goes back to the start for the second pass
  }
}

TEST_F(KSoundTest, ShortOrBrokenStreamsDoNotLoad) {
  KSound stream;
  EXPECT_FALSE(stream.loadStream(folder.write("bad.ogg", "OggS but not really").c_str()));
  EXPECT_FALSE(stream.loadStream(folder.file("missing.ogg").c_str()));
  // A callback stream without a fill function does not play.
  stream.openCallbackStream(1, 16, 44100, &rewindCounting, nullptr, 0, 64);
  stream.playStream(true);
  EXPECT_FALSE(stream.isPlaying());
  // A 3-channel stream fails when its buffer is made, which is logged with the return code.
  stream.openCallbackStream(3, 16, 44100, &rewindCounting, &fillCounting, 0, 64);
  EXPECT_TRUE(log.contains("Sound: CreateSoundBuffer (secondary) returned 0x"));
  stream.playStream(true);
  EXPECT_FALSE(stream.isPlaying());
}

// ---- pause, suspend, resume ----

TEST_F(KSoundTest, PausedLoopingSampleResumesWhereItWas) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("l.wav", counting(1, 8)).c_str(), 100, true, 1));
  sound.playSample();
  EXPECT_EQ(mixLeft(3), atFullVolume(counting(1, 3)));
  sound.pause(true);
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(mixLeft(2), std::vector<int16_t>(2, 0));
  // While the sound is paused, playSample neither restarts it nor starts another buffer.
  sound.playSample();  // ignored while paused
  EXPECT_EQ(mixLeft(1), std::vector<int16_t>(1, 0));
  sound.pause(false);
  EXPECT_TRUE(sound.isPlaying());
  // The looping sample resumes after the 3 frames already played (values 1, 2, 3) and wraps from 8
  // back to 1.
  EXPECT_EQ(mixLeft(7), atFullVolume({4, 5, 6, 7, 8, 1, 2}));
}

TEST_F(KSoundTest, PausingAOneShotSampleJustStopsIt) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("o.wav", counting(1, 8)).c_str(), 100, false, 1));
  sound.playSample();
  mixLeft(3);
  sound.pause(true);
  EXPECT_FALSE(sound.isPlaying());
  sound.pause(false);
  // Unpausing does not restart a one-shot sample that was stopped by the pause.
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(mixLeft(2), std::vector<int16_t>(2, 0));
  sound.playSample();  // not paused: plays again from the start
  EXPECT_EQ(mixLeft(2), atFullVolume({1, 2}));
}

TEST_F(KSoundTest, PausedStreamIsNotRefilledAndResumesWhereItWas) {
  KSound stream;
  openCounting(stream, 0);
  stream.playStream(false);
  // After 40 frames the cursor is in the second half, so a refill would write half 0.
  mixLeft(40);  // into the second half: half 0 is due for a refill
  stream.pause(true);
  EXPECT_FALSE(stream.isPlaying());
  const int decoded = countingData[0].next;
  KSound::refillPlayingStreams();
  EXPECT_EQ(countingData[0].next, decoded) << "a paused stream was refilled";
  EXPECT_EQ(mixLeft(3), std::vector<int16_t>(3, 0));
  stream.pause(false);
  // Resuming continues at frame 40, the value the cursor stood on when paused.
  EXPECT_EQ(mixLeft(3), atFullVolume(counting(40, 3)));
}

TEST_F(KSoundTest, SuspendAndResumeRestoreExactlyWhatPlayed) {
  KSound stream, looping, idleLooping, oneShot, userPaused;
  openCounting(stream, 0);
  const std::string path = wav("s.wav", counting(1000, 50));
  ASSERT_TRUE(looping.loadSample(path.c_str(), 100, true, 1));
  ASSERT_TRUE(idleLooping.loadSample(path.c_str(), 100, true, 1));
  ASSERT_TRUE(oneShot.loadSample(path.c_str(), 100, false, 1));
  ASSERT_TRUE(userPaused.loadSample(path.c_str(), 100, true, 1));
  stream.playStream(false);
  looping.playSample();
  oneShot.playSample();
  userPaused.playSample();
  mixLeft(5);
  // This sound is paused by the game before the suspension, which resumeAll must respect.
  userPaused.pause(true);

  KSound::suspendAll();
  for (KSound* sound : {&stream, &looping, &idleLooping, &oneShot, &userPaused})
    EXPECT_FALSE(sound->isPlaying());
  EXPECT_EQ(mixLeft(3), std::vector<int16_t>(3, 0)) << "something still sounds";
  KSound late;
  // While suspended, both sample and stream loads fail; after resumeAll the same loads succeed.
  EXPECT_FALSE(late.loadSample(path.c_str(), 100, false, 1)) << "loads wait for the resume";
  const std::string music =
      folder.write("late.ogg", test::oggFile(1, 44100, test::sineWave(200, 44100, 2000, 5000)));
  EXPECT_FALSE(late.loadStream(music.c_str()));
  // Unpausing during the suspension only marks the sound; its buffer stays stopped until
  // resumeAll.
  looping.pause(false);  // nothing moves while suspended
  EXPECT_FALSE(bufferPlays(looping.buffer(0)));

  KSound::resumeAll();
  EXPECT_TRUE(stream.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_FALSE(idleLooping.isPlaying());
  EXPECT_FALSE(oneShot.isPlaying()) << "a one-shot sample is stopped, not resumed";
  EXPECT_FALSE(userPaused.isPlaying()) << "paused by the game, not by the suspension";
  // Both cursors stand at 5 frames, which is 10 bytes, as they were when suspendAll ran, so
  // resuming does not rewind.
  EXPECT_EQ(cursorOf(looping.buffer(0)), 10u);
  EXPECT_EQ(cursorOf(stream.buffer(0)), 10u);
  EXPECT_TRUE(late.loadSample(path.c_str(), 100, false, 1));
  EXPECT_TRUE(late.loadStream(music.c_str()));
}

// ---- lost buffers ----

TEST_F(KSoundTest, LostSampleBufferIsReloadedFromTheKeptFile) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("lost.wav", counting(1, 6)).c_str(), 100, false, 2));
  // loseNextPlay makes the device report the next play as a lost buffer; KSound must then reload
  // the data from the file it kept.
  DirectSoundDevice->loseNextPlay();
  sound.playSample();
  EXPECT_TRUE(log.contains("Sound: buffer lost, reloading sample before playing"));
  EXPECT_FALSE(log.contains("WARNING"));
  EXPECT_TRUE(sound.isPlaying());
  // The seventh frame is silence, so the reloaded buffer holds just the six samples.
  EXPECT_EQ(mixLeft(7), atFullVolume({1, 2, 3, 4, 5, 6, 0})) << "the reloaded data is intact";
  DirectSoundDevice->loseNextPlay();
  sound.playSample();  // again, from data that has been reloaded once
  EXPECT_EQ(mixLeft(2), atFullVolume({1, 2}));
}

TEST_F(KSoundTest, LostBufferOfAResumingSampleIsReloaded) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(wav("lost2.wav", counting(1, 6)).c_str(), 100, true, 1));
  sound.playSample();
  mixLeft(2);
  sound.pause(true);
  DirectSoundDevice->loseNextPlay();
  sound.pause(false);
  EXPECT_TRUE(log.contains("Sound: buffer lost, reloading sample before resuming"));
  EXPECT_TRUE(sound.isPlaying());
  // The 2 frames played before the pause are kept, so playback resumes with values 3, 4 and 5.
  EXPECT_EQ(mixLeft(3), atFullVolume({3, 4, 5}));
}

TEST_F(KSoundTest, LostStreamBufferIsMadeAgain) {
  KSound stream;
  openCounting(stream, 0);
  DirectSoundDevice->loseNextPlay();
  stream.playStream(false);
  EXPECT_TRUE(log.contains("Sound: buffer lost, re-creating for stream"));
  // The lost stream buffer is made again and left stopped, so this playStream call does not start
  // it.
  ASSERT_NE(stream.buffer(0), nullptr);
  EXPECT_FALSE(bufferPlays(stream.buffer(0))) << "made again empty, not started";

  stream.playStream(false);
  mixLeft(5);
  stream.pause(true);
  DirectSoundDevice->loseNextPlay();
  // Resuming a paused stream whose buffer is lost leaves it playing again.
  stream.pause(false);
  EXPECT_TRUE(stream.isPlaying());
  EXPECT_TRUE(bufferPlays(stream.buffer(0)));
}

// ---- ownership and threads ----

// The sound thread refills this stream in real time while it is freed: freeSound must take
// it out of the thread's hands even though sound is suspended.
TEST_F(KSoundTest, FreeingAPlayingStreamWhileSuspendedWaitsForTheSoundThread) {
  // This test lets the real output run, so the sound thread refills the stream on its own.
  DirectSoundDevice->holdOutput(false);
  countingData[1].fillDelayMs = 10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    KSound stream;
    // Slot 1 of countingData is used, with fills slowed to 10 ms, which makes it likely that
    // freeSound lands during a fill.
    stream.openCallbackStream(1, 16, 44100, &rewindCounting, &fillCounting, 1, 4 * 441);
    KSound::suspendAll();
    stream.playStream(true);  // starting is allowed while suspended
    // Free it while the sound thread is in the middle of a refill.
    for (int waited = 0; !countingData[1].filling && waited < 2000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(countingData[1].filling) << "the sound thread never refilled the stream";
    stream.freeSound();
    // freeSound must not return while fillCounting is still running on the sound thread.
    EXPECT_FALSE(countingData[1].filling) << "freed while the thread was still filling it";
    const int decoded = countingData[1].next;
    // After freeSound, the stream's fill function must never be called again, so next stays the
    // same for 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(countingData[1].next, decoded) << "the freed stream is still refilled";
    EXPECT_FALSE(stream.isPlaying());
    KSound::resumeAll();
  }
}

TEST_F(KSoundTest, DeletingThroughTheBaseRunsTheWholeDestructor) {
  // Deleting through a KSoundBase pointer must run KSound's destructor, which stops and removes
  // the sound's buffer.
  std::unique_ptr<KSoundBase> base(new KSound);
  KSound* sound = static_cast<KSound*>(base.get());
  ASSERT_TRUE(sound->loadSample(wav("b.wav", {700, 700}).c_str(), 100, true, 1));
  sound->playSample();
  EXPECT_EQ(mixLeft(1), atFullVolume({700}));
  base.reset();
  EXPECT_EQ(mixLeft(1), std::vector<int16_t>{0}) << "the sound's buffer outlived it";
  // suspendAll walks the lists of sounds, which must not hold the deleted sound.
  KSound::suspendAll();  // walks the lists: nothing of the deleted sound may be left there
  KSound::resumeAll();
}

// ---- end to end ----

// SDL's disk driver writes what the device plays into a file, in real time.
TEST(KSoundOutput, A440HzWavComesOutAtItsLevel) {
  // The SDL variables only take effect when the output opens, so the test needs a process whose
  // output is not open yet.
  if (DirectSoundDevice)
    GTEST_SKIP() << "the sound output of this process is already open; run this test alone";
  test::TempFolder folder;
  test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  test::ScopedEnv file("SDL_DISKAUDIOFILE", folder.file("out.raw"));
  const std::string path = folder.write(
      "a440.wav",
      test::wavFile(1, 16, 44100, test::pcm16(test::sineWave(440, 44100, 11025, 16000))));
  KSound sound;
  ASSERT_TRUE(sound.loadSample(path.c_str(), 100, false, 1));
  sound.playSample();
  for (int waited = 0; sound.isPlaying() && waited < 5000; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(sound.isPlaying());
  // The disk driver writes in real time, so playback ending does not mean its last samples are on
  // disk yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // pushes the tone out to disk

  const std::string raw = folder.read("out.raw");
  std::vector<int16_t> left, right;
  for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
    // The file holds interleaved 16-bit little-endian stereo, 4 bytes per frame.
    left.push_back(int16_t(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8)));
    right.push_back(int16_t(uint8_t(raw[i + 2]) | (uint8_t(raw[i + 3]) << 8)));
  }
  size_t start = 0;
  while (start < left.size() && std::abs(left[start]) < 500) ++start;
  ASSERT_GE(left.size(), start + 8820) << "the tone did not reach the file";
  int peak = 0, crossings = 0;
  // The 10 ms after the start are skipped, and 8379 samples, about 0.19 s, are measured. Each
  // period crosses zero twice, so crossings / 2 over that time is the frequency.
  for (size_t i = start + 441; i < start + 8820; ++i) {
    peak = std::max(peak, std::abs(int(left[i])));
    crossings += (left[i - 1] < 0) != (left[i] < 0);
    EXPECT_EQ(left[i], right[i]);
  }
  // The expected peak is 16000 × 0.9863, about 15781.
  EXPECT_NEAR(peak, 16000 * 0.9863, 160) << "full volume is 0.12 dB down";
  EXPECT_NEAR(crossings / 2.0 / (8379 / 44100.0), 440.0, 5.0);
}

}  // namespace
