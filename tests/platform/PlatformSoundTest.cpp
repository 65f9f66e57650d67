/*
 * Exercises the software sound mixer through its buffer interface. Buffers are created on a
 * SoundDevice, filled through lock and unlock, and started with play; a call to mix then pulls
 * interleaved 16-bit stereo frames from every playing buffer and advances their cursors. The Mixer
 * fixture's device has no output, so each test sets the pace by how many frames it mixes. The
 * SoundOutput tests use a device from SoundDevice::create, whose output thread moves cursors by
 * itself. Volume and pan are in hundredths of a decibel, and cursors and lock offsets are in
 * bytes.
 */
#include "platform/PlatformSound.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace {

using namespace platform;

// blockAlign is the size of one frame, channels times bytes per sample: 2 channels of 16 bits give
// 4, so at 44100 Hz there are 176400 bytes per second.
WaveFormat pcmFormat(uint16_t channels, uint16_t bits, uint32_t rate) {
  WaveFormat format;
  format.formatTag = kWaveFormatPcm;
  format.channels = channels;
  format.samplesPerSecond = rate;
  format.blockAlign = uint16_t(channels * bits / 8);
  format.averageBytesPerSecond = rate * format.blockAlign;
  format.bitsPerSample = bits;
  return format;
}

// Packs samples little-endian, low byte first: 1000 (0x03E8) becomes 0xE8, 0x03. The uint16_t cast
// keeps the right shift of a negative sample well defined.
std::vector<uint8_t> pcm16(std::initializer_list<int16_t> samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) {
    bytes.push_back(uint8_t(s & 0xFF));
    bytes.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
  }
  return bytes;
}

// Writes bytes at an offset through lock and unlock, wrapping like any writer would.
void write(SoundBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes) {
  // A range that runs past the buffer's end comes back split: bytes1 bytes at the offset in
  // region1 and the other bytes2 at the start in region2, so the source is copied in that order. A
  // failed ASSERT here returns from this helper only, not from the calling test.
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  ASSERT_EQ(buffer.lock(offset, uint32_t(bytes.size()), &region1, &bytes1, &region2, &bytes2),
            kSoundOk);
  std::memcpy(region1, bytes.data(), bytes1);
  if (bytes2) std::memcpy(region2, bytes.data() + bytes1, bytes2);
  ASSERT_EQ(buffer.unlock(region1, bytes1, region2, bytes2), kSoundOk);
}

uint32_t statusOf(const SoundBuffer& buffer) {
  // Starts at 0xFFFF, a value no test expects, so a getter that fails without writing can't pass
  // for a stopped status of 0.
  uint32_t status = 0xFFFF;
  EXPECT_EQ(buffer.getStatus(&status), kSoundOk);
  return status;
}

uint32_t cursorOf(const SoundBuffer& buffer) {
  // Same sentinel as in statusOf, so a failed read can't pass for cursor 0.
  uint32_t cursor = 0xFFFF;
  EXPECT_EQ(buffer.getCurrentPosition(&cursor), kSoundOk);
  return cursor;
}

// Gives each test a fresh SoundDevice and helpers that create, fill and mix its buffers.
class Mixer : public ::testing::Test {
 protected:
  // Returns null when creation fails, after the EXPECT has already marked the test failed.
  std::unique_ptr<SoundBuffer> create(uint32_t flags, uint32_t bytes, const WaveFormat& format) {
    SoundBufferDescription description;
    description.flags = flags;
    description.bytes = bytes;
    description.format = format;
    std::unique_ptr<SoundBuffer> buffer;
    EXPECT_EQ(device.createSoundBuffer(description, &buffer), kSoundOk);
    return buffer;
  }

  // A buffer with both controls, holding the PCM.
  std::unique_ptr<SoundBuffer> makeBuffer(const WaveFormat& format,
                                          const std::vector<uint8_t>& pcm) {
    // Sized exactly to the PCM, so a one-shot buffer ends after the last given frame and a looping
    // one wraps there.
    auto buffer = create(kSoundBufferControlVolume | kSoundBufferControlPan,
                         uint32_t(pcm.size()), format);
    if (buffer) write(*buffer, 0, pcm);
    return buffer;
  }

  std::vector<int16_t> mix(uint32_t frames) {
    // Prefilled with 12345 so a test can tell that mix wrote every sample, with silence written as
    // 0.
    std::vector<int16_t> out(frames * 2, 12345);
    device.mix(out.data(), frames);
    return out;
  }

  // The left channel of some mixed frames.
  std::vector<int16_t> mixLeft(uint32_t frames) {
    std::vector<int16_t> out = mix(frames), left;
    // Output is interleaved left, right, so the left channel is every even index.
    for (uint32_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
  }

  SoundDevice device;  // no output: only mix() moves anything
};

// Gain is 10 to the power volume/2000: -600 is -6 dB, about 0.501187, and -2000 is -20 dB, exactly
// 0.1. At -10000 the result must lie within 1 of zero. Volumes 1 and -10001, just outside 0 and
// -10000, are refused.
TEST_F(Mixer, GainFollowsHundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    double gain;
  } cases[] = {{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-6000, 0.001}, {-10000, 0.0}};
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({20000, 20000}));
  for (const Case& c : cases) {
    ASSERT_EQ(buffer->setVolume(c.volume), kSoundOk);
    // Looping keeps the two-frame buffer sounding across all five single-frame mixes.
    ASSERT_EQ(buffer->play(kSoundPlayLooping), kSoundOk);
    std::vector<int16_t> out = mix(1);
    EXPECT_NEAR(out[0], 20000 * c.gain, 1.0) << c.volume;
    EXPECT_EQ(out[0], out[1]) << "mono goes to both channels";
  }
  EXPECT_EQ(buffer->setVolume(1), kSoundInvalidArgument);
  EXPECT_EQ(buffer->setVolume(-10001), kSoundInvalidArgument);
}

TEST_F(Mixer, EightBitMonoAt22050IsResampledToBothOutputChannels) {
  auto buffer = makeBuffer(pcmFormat(1, 8, 22050), {128, 192, 64, 255});
  ASSERT_EQ(buffer->play(0), kSoundOk);
  // Each byte b becomes (b - 128) * 256, so 128, 192, 64 and 255 give 0, 16384, -16384 and 32512.
  // At twice the input rate each input frame yields two output frames, the second being the
  // midpoint to the next: (16384 + -16384) / 2 = 0 and (-16384 + 32512) / 2 = 8064. The last frame
  // has no successor, so it is held, and then the buffer ends and silence follows.
  std::vector<int16_t> out = mix(10);
  // Unsigned bytes around 128, two output frames per input frame, midpoints between them.
  const int16_t expected[10] = {0, 8192, 16384, 0, -16384, 8064, 32512, 32512, 0, 0};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(out[2 * i], expected[i]) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], expected[i]) << "frame " << i;
  }
}

TEST_F(Mixer, StereoSixteenBitKeepsItsChannels) {
  auto buffer = makeBuffer(pcmFormat(2, 16, 44100), pcm16({1000, -2000, 3000, -4000}));
  ASSERT_EQ(buffer->play(0), kSoundOk);
  // Two stereo frames fill the first two output frames unchanged; the third lies past the one-shot
  // buffer's end and mixes as 0.
  std::vector<int16_t> out = mix(3);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, -2000, 3000, -4000, 0, 0}));
}

TEST_F(Mixer, LoopingBufferWrapsToItsStart) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({100, 200, 300, 400}));
  // Byte offset 4 is frame 2 of 16-bit mono, so play starts at 300.
  ASSERT_EQ(buffer->setCurrentPosition(4), kSoundOk);
  ASSERT_EQ(buffer->play(kSoundPlayLooping), kSoundOk);
  EXPECT_EQ(statusOf(*buffer), kSoundStatusPlaying | kSoundStatusLooping);
  EXPECT_EQ(mixLeft(7), (std::vector<int16_t>{300, 400, 100, 200, 300, 400, 100}));
  // After 7 frames from frame 2 the cursor is at frame (2 + 7) mod 4 = 1, reported as byte 2.
  EXPECT_EQ(cursorOf(*buffer), 2u);
  EXPECT_EQ(statusOf(*buffer), kSoundStatusPlaying | kSoundStatusLooping);
}

TEST_F(Mixer, OneShotBufferStopsAtItsEndAndStopKeepsThePosition) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({100, 200, 300, 400}));
  ASSERT_EQ(buffer->play(0), kSoundOk);
  EXPECT_EQ(statusOf(*buffer), kSoundStatusPlaying);
  EXPECT_EQ(mixLeft(2), (std::vector<int16_t>{100, 200}));
  // Stopping after two frames leaves the cursor at byte 4, and a stopped buffer adds nothing to
  // the mix.
  ASSERT_EQ(buffer->stop(), kSoundOk);
  EXPECT_EQ(statusOf(*buffer), 0u);
  EXPECT_EQ(cursorOf(*buffer), 4u);
  EXPECT_EQ(mixLeft(1), (std::vector<int16_t>{0}));
  // Play resumes from byte 4, and once it runs off the end the status clears and the remaining
  // frames mix as 0.
  ASSERT_EQ(buffer->play(0), kSoundOk);
  EXPECT_EQ(mixLeft(4), (std::vector<int16_t>{300, 400, 0, 0}));
  EXPECT_EQ(statusOf(*buffer), 0u);
  EXPECT_EQ(cursorOf(*buffer), 0u) << "a finished buffer starts again from the top";
}

TEST_F(Mixer, PlayingBuffersAreSummedAndClamped) {
  auto a = makeBuffer(pcmFormat(1, 16, 44100), pcm16({30000, -30000, 1000}));
  auto b = makeBuffer(pcmFormat(1, 16, 44100), pcm16({30000, -30000, -3000}));
  ASSERT_EQ(a->play(0), kSoundOk);
  ASSERT_EQ(b->play(0), kSoundOk);
  // Sums each frame, then clamps to 16 bits: 60000 becomes 32767, -60000 becomes -32768, and 1000
  // - 3000 = -2000 is already in range.
  EXPECT_EQ(mixLeft(3), (std::vector<int16_t>{32767, -32768, -2000}));
}

TEST_F(Mixer, PanLowersTheFarSide) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({10000}));
  // Full left pan silences the right channel. Pan 2000 lowers only the left side, by 20 dB: 10000
  // * 0.1 = 1000. A pan beyond kSoundPanRight is refused.
  ASSERT_EQ(buffer->setPan(kSoundPanLeft), kSoundOk);
  ASSERT_EQ(buffer->play(kSoundPlayLooping), kSoundOk);
  EXPECT_EQ(mix(1), (std::vector<int16_t>{10000, 0}));
  ASSERT_EQ(buffer->setPan(2000), kSoundOk);
  EXPECT_EQ(mix(1), (std::vector<int16_t>{1000, 10000}));
  EXPECT_EQ(buffer->setPan(kSoundPanRight + 1), kSoundInvalidArgument);
}

TEST_F(Mixer, ControlsNeedTheirCapability) {
  // Flags 0 asks for neither control, so both setters answer kSoundInvalidCall rather than
  // kSoundInvalidArgument.
  auto buffer = create(0, 16, pcmFormat(1, 16, 44100));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->setVolume(-100), kSoundInvalidCall);
  EXPECT_EQ(buffer->setPan(0), kSoundInvalidCall);
}

TEST_F(Mixer, DuplicatesShareThePcmButKeepTheirOwnCursorStateAndVolume) {
  auto original = makeBuffer(pcmFormat(1, 16, 44100), pcm16({0, 0, 0, 0}));
  ASSERT_EQ(original->setVolume(-2000), kSoundOk);
  std::unique_ptr<SoundBuffer> duplicate;
  ASSERT_EQ(device.duplicateSoundBuffer(*original, &duplicate), kSoundOk);
  int32_t volume = 0;
  ASSERT_EQ(duplicate->getVolume(&volume), kSoundOk);
  EXPECT_EQ(volume, -2000) << "a duplicate starts with the original's volume";

  write(*original, 0, pcm16({1000, 2000, 3000, 4000}));  // written once, heard by both
  ASSERT_EQ(duplicate->setVolume(0), kSoundOk);
  // The duplicate starts at frame 2 while the original starts at frame 0, and playing the original
  // leaves the duplicate stopped.
  ASSERT_EQ(duplicate->setCurrentPosition(4), kSoundOk);
  ASSERT_EQ(original->play(0), kSoundOk);
  EXPECT_EQ(statusOf(*duplicate), 0u);
  ASSERT_EQ(duplicate->play(0), kSoundOk);
  // original at 1/10 from frame 0, duplicate at full volume from frame 2
  EXPECT_EQ(mixLeft(2), (std::vector<int16_t>{100 + 3000, 200 + 4000}));
  EXPECT_EQ(cursorOf(*original), 4u);
  // From frame 2 of 4, two frames bring the duplicate to its end, while the original, at byte 4,
  // is only halfway.
  EXPECT_EQ(statusOf(*duplicate), 0u) << "the duplicate reached its end";
  EXPECT_EQ(statusOf(*original), kSoundStatusPlaying);

  original.reset();  // the memory lives on with the duplicate
  // The finished duplicate plays again from frame 0 at its own full volume, reading data written
  // through the original.
  ASSERT_EQ(duplicate->play(0), kSoundOk);
  EXPECT_EQ(mixLeft(2), (std::vector<int16_t>{1000, 2000}));
}

TEST_F(Mixer, LockReturnsTwoRegionsWhenTheRangeWraps) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({0, 0, 0, 0, 0, 0, 0, 0}));
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  // The buffer holds 16 bytes. A lock at 12 for 8 gives 4 bytes at the end (frames 6 and 7) and 4
  // wrapped to the start (frames 0 and 1), so mixing shows 1, 2 first and 5, 6 last.
  ASSERT_EQ(buffer->lock(12, 8, &region1, &bytes1, &region2, &bytes2), kSoundOk);
  EXPECT_EQ(bytes1, 4u);
  EXPECT_EQ(bytes2, 4u);
  std::vector<uint8_t> first = pcm16({5, 6}), second = pcm16({1, 2});
  std::memcpy(region1, first.data(), 4);
  std::memcpy(region2, second.data(), 4);
  ASSERT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundOk);
  ASSERT_EQ(buffer->play(0), kSoundOk);
  EXPECT_EQ(mixLeft(8), (std::vector<int16_t>{1, 2, 0, 0, 0, 0, 5, 6}));

  // 4 + 8 = 12 fits within 16 bytes, so there is no second region and region2 comes back null.
  ASSERT_EQ(buffer->lock(4, 8, &region1, &bytes1, &region2, &bytes2), kSoundOk);
  EXPECT_EQ(bytes1, 8u);
  EXPECT_EQ(bytes2, 0u);
  EXPECT_EQ(region2, nullptr);
  ASSERT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundOk);
}

TEST_F(Mixer, BadLocksAndUnlocksAreRefused) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({0, 0, 0, 0}));
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  struct Case {
    uint32_t offset, bytes;
  } refused[] = {{0, 0}, {0, 9}, {8, 1}, {100, 4}};
  for (const Case& c : refused)
    EXPECT_EQ(buffer->lock(c.offset, c.bytes, &region1, &bytes1, &region2, &bytes2),
              kSoundInvalidArgument)
        << c.offset << "+" << c.bytes;
  EXPECT_EQ(buffer->lock(6, 4, &region1, &bytes1, nullptr, nullptr), kSoundInvalidArgument)
      << "a wrapping range needs somewhere to put its second region";
  EXPECT_EQ(buffer->unlock(nullptr, 0, nullptr, 0), kSoundInvalidCall) << "not locked";

  ASSERT_EQ(buffer->lock(0, 8, &region1, &bytes1, &region2, &bytes2), kSoundOk);
  // A buffer takes one lock at a time. Unlock must be handed the region the lock gave out, and a
  // second unlock finds nothing locked.
  EXPECT_EQ(buffer->lock(0, 8, &region1, &bytes1, &region2, &bytes2), kSoundInvalidCall);
  int elsewhere = 0;
  EXPECT_EQ(buffer->unlock(&elsewhere, 4, nullptr, 0), kSoundInvalidArgument);
  ASSERT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundOk);
  EXPECT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundInvalidCall);
}

// The writer of a half must never race the output thread reading it.
TEST_F(Mixer, MixingWaitsForAnUnlock) {
  // device.mix runs on its own thread here. It must still not have finished 50 ms after starting
  // while the buffer is locked, and after the unlock it must mix the sample written during the
  // lock.
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({0, 0}));
  ASSERT_EQ(buffer->play(kSoundPlayLooping), kSoundOk);
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  ASSERT_EQ(buffer->lock(0, 4, &region1, &bytes1, &region2, &bytes2), kSoundOk);
  std::atomic<bool> mixed{false};
  std::vector<int16_t> out(2);
  std::thread output([&] {
    device.mix(out.data(), 1);
    mixed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(mixed) << "the mixer read the buffer while it was locked";
  std::vector<uint8_t> sample = pcm16({777});
  std::memcpy(region1, sample.data(), 2);
  ASSERT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundOk);
  output.join();
  EXPECT_EQ(out[0], 777);
}

TEST_F(Mixer, BufferFormatsAreValidated) {
  struct Case {
    const char* what;
    WaveFormat format;
    uint32_t bytes;
    SoundResult result;
  };
  WaveFormat wrongTag = pcmFormat(1, 16, 44100), wrongAlign = pcmFormat(2, 16, 44100);
  wrongTag.formatTag = 3;
  wrongAlign.blockAlign = 2;
  // Accepted: 1 or 2 channels, 8 or 16 bits, rates of 100 and up (99 and 200001 are refused), the
  // PCM tag, and blockAlign equal to channels * bits / 8 (stereo 16-bit needs 4, not 2). The size
  // must be at least one whole frame: 3 bytes are less than the 4 of a stereo 16-bit frame.
  const Case cases[] = {
      {"mono 8-bit", pcmFormat(1, 8, 11025), 100, kSoundOk},
      {"stereo 16-bit", pcmFormat(2, 16, 48000), 100, kSoundOk},
      {"lowest rate", pcmFormat(1, 16, 100), 2, kSoundOk},
      {"no channels", pcmFormat(0, 16, 44100), 100, kSoundInvalidArgument},
      {"three channels", pcmFormat(3, 16, 44100), 96, kSoundInvalidArgument},
      {"24-bit", pcmFormat(2, 24, 44100), 96, kSoundInvalidArgument},
      {"rate too low", pcmFormat(1, 16, 99), 100, kSoundInvalidArgument},
      {"rate too high", pcmFormat(1, 16, 200001), 100, kSoundInvalidArgument},
      {"not PCM", wrongTag, 100, kSoundInvalidArgument},
      {"frame size wrong", wrongAlign, 100, kSoundInvalidArgument},
      {"empty", pcmFormat(1, 16, 44100), 0, kSoundInvalidArgument},
      {"less than a frame", pcmFormat(2, 16, 44100), 3, kSoundInvalidArgument},
  };
  for (const Case& c : cases) {
    SoundBufferDescription description;
    description.bytes = c.bytes;
    description.format = c.format;
    std::unique_ptr<SoundBuffer> buffer;
    EXPECT_EQ(device.createSoundBuffer(description, &buffer), c.result) << c.what;
    // On every refusal the output pointer must stay null.
    EXPECT_EQ(buffer != nullptr, c.result == kSoundOk) << c.what;
  }
}

TEST_F(Mixer, NewBuffersAreZeroed) {
  auto buffer = create(0, 64, pcmFormat(2, 16, 44100));
  ASSERT_NE(buffer, nullptr);
  void *region1, *region2;
  uint32_t bytes1, bytes2;
  // Locking all 64 bytes from offset 0 returns a single region that can be inspected directly.
  ASSERT_EQ(buffer->lock(0, 64, &region1, &bytes1, &region2, &bytes2), kSoundOk);
  EXPECT_EQ(
      std::vector<uint8_t>(static_cast<uint8_t*>(region1), static_cast<uint8_t*>(region1) + 64),
      std::vector<uint8_t>(64, 0));
  ASSERT_EQ(buffer->unlock(region1, bytes1, region2, bytes2), kSoundOk);
}

TEST_F(Mixer, LostBufferSwitchFailsOnlyTheNextPlay) {
  auto buffer = makeBuffer(pcmFormat(1, 16, 44100), pcm16({500}));
  // loseNextPlay fails exactly one play with kSoundBufferLost and leaves the buffer stopped; the
  // retry plays normally.
  device.loseNextPlay();
  EXPECT_EQ(buffer->play(0), kSoundBufferLost);
  EXPECT_EQ(statusOf(*buffer), 0u);
  EXPECT_EQ(buffer->play(0), kSoundOk);
  EXPECT_EQ(mixLeft(1), (std::vector<int16_t>{500}));
}

TEST_F(Mixer, PrimaryFormatNeedsThePriorityLevelAndSetsTheOutputRate) {
  // The primary buffer is created with no bytes and a default format; it only carries the output
  // format.
  auto primary = create(kSoundBufferPrimary, 0, WaveFormat());
  ASSERT_NE(primary, nullptr);
  WaveFormat format = pcmFormat(2, 16, 22050);
  // Changing the output format first needs the Priority level. Even then a mono format is refused,
  // while a stereo one sets outputRate.
  EXPECT_EQ(primary->setFormat(format), kSoundInvalidCall);
  ASSERT_EQ(device.setCooperativeLevel(SoundCooperativeLevel::Priority), kSoundOk);
  EXPECT_EQ(primary->setFormat(pcmFormat(1, 16, 22050)), kSoundInvalidArgument);
  ASSERT_EQ(primary->setFormat(format), kSoundOk);
  EXPECT_EQ(device.outputRate(), 22050u);
  EXPECT_EQ(primary->play(0), kSoundInvalidArgument) << "the primary buffer only loops";
  EXPECT_EQ(primary->play(kSoundPlayLooping), kSoundOk);

  // At 22050 Hz the source matches the output rate, so frames pass one to one, unlike the doubling
  // in the 8-bit test.
  auto buffer = makeBuffer(pcmFormat(1, 16, 22050), pcm16({1, 2, 3}));
  ASSERT_EQ(buffer->play(0), kSoundOk);
  EXPECT_EQ(mixLeft(3), (std::vector<int16_t>{1, 2, 3})) << "same rate: no resampling";
}

// Over SDL's dummy driver: the output thread moves cursors in real time unless held.
TEST(SoundOutput, PlayCursorAdvancesInRealTimeUnlessHeld) {
  // SoundDevice::create opens an output at 44100 Hz whose thread moves cursors without any call to
  // mix.
  std::unique_ptr<SoundDevice> device;
  ASSERT_EQ(SoundDevice::create(&device), kSoundOk);
  ASSERT_EQ(device->outputRate(), 44100u);
  SoundBufferDescription description;
  description.flags = kSoundBufferPrimary;
  std::unique_ptr<SoundBuffer> primary;
  ASSERT_EQ(device->createSoundBuffer(description, &primary), kSoundOk);
  ASSERT_EQ(device->setCooperativeLevel(SoundCooperativeLevel::Priority), kSoundOk);
  ASSERT_EQ(primary->setFormat(pcmFormat(2, 16, 48000)), kSoundOk) << "reopens the output";
  ASSERT_EQ(primary->play(kSoundPlayLooping), kSoundOk);

  description.flags = 0;
  description.bytes = 48000 * 2;  // one second of mono
  description.format = pcmFormat(1, 16, 48000);
  std::unique_ptr<SoundBuffer> buffer;
  ASSERT_EQ(device->createSoundBuffer(description, &buffer), kSoundOk);

  // Polls the cursor every 5 ms and reports whether it left its starting byte before the deadline.
  auto cursorMovesWithin = [&](int ms) {
    uint32_t start = cursorOf(*buffer);
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < until;) {
      if (cursorOf(*buffer) != start) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };
  // Held before play, the cursor must stay put for 150 ms. Once released, it must move within 3 s.
  device->holdOutput(true);
  ASSERT_EQ(buffer->play(kSoundPlayLooping), kSoundOk);
  EXPECT_FALSE(cursorMovesWithin(150));
  device->holdOutput(false);
  EXPECT_TRUE(cursorMovesWithin(3000));
  buffer.reset();
  primary.reset();
}

// Without a named driver, a sound server or a card, no device is asked for: SDL's search
// through its drivers would find nothing and cost start-up its time.
TEST(SoundOutput, IsAskedForOnlyWhereOneMayExist) {
  // A sound card's device nodes would make output possible, so the test runs only where neither
  // exists.
  if (::access("/dev/snd", F_OK) == 0 || ::access("/dev/dsp", F_OK) == 0)
    GTEST_SKIP() << "this machine has a sound card";
  test::TempFolder runtime;
  // With the driver and server variables given empty values and XDG_RUNTIME_DIR pointing at an
  // empty folder, no output may exist. create must then answer kSoundNoDevice and leave the
  // pointer null.
  test::ScopedEnv driver("SDL_AUDIODRIVER", ""), server("PULSE_SERVER", "");
  test::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.path());
  EXPECT_FALSE(soundOutputMayExist());
  std::unique_ptr<SoundDevice> device;
  EXPECT_EQ(SoundDevice::create(&device), kSoundNoDevice);
  EXPECT_FALSE(device);

  // An empty file at either socket path in the runtime folder is enough to count as a sound
  // server.
  for (const char* socket : {"pulse/native", "pipewire-0"}) {
    test::TempFolder withServer;
    test::ScopedEnv serverFolder("XDG_RUNTIME_DIR", withServer.path());
    withServer.write(socket, "");
    EXPECT_TRUE(soundOutputMayExist()) << socket;
  }
  {
    // A non-empty PULSE_SERVER counts even with the empty runtime folder.
    test::ScopedEnv remote("PULSE_SERVER", "tcp:sound.example:4713");
    EXPECT_TRUE(soundOutputMayExist());
  }
  // A named driver counts, and the dummy driver then lets create succeed with no sound hardware.
  test::ScopedEnv named("SDL_AUDIODRIVER", "dummy");
  EXPECT_TRUE(soundOutputMayExist());
  EXPECT_EQ(SoundDevice::create(&device), kSoundOk);
}

}  // namespace
