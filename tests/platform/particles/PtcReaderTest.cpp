/*
 * Feeds .ptc text straight to ReadPtc and checks the emitter descriptions it returns and the
 * reports it sends to the callback. As these cases show, the format is line based. An emitter line
 * opens a block, and later settings fill that block until the next emitter line. # starts a
 * comment, and blank lines, tabs and CR LF endings are accepted. A bad line is reported with
 * file:line: and skipped without disturbing the rest of its block. An out-of-range number is
 * clamped and reported, and a fuzz test checks that the clamped ranges hold for damaged input.
 */
#include "platform/particles/PtcReader.h"

#include "platform/particles/MP_Adapters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Read {
  std::vector<MP_EmitterDesc> emitters;
  std::vector<std::string> reports;
};

Read ReadText(const std::string& text) {
  Read read;
  read.emitters = ReadPtc(text, "demo.ptc",
                          [&](const std::string& message) { read.reports.push_back(message); });
  return read;
}

TEST(PtcReader, ReadsEverySettingOfEachEmitterInFileOrder) {
  const Read read = ReadText(
      "# sparks\n"
      "emitter help_particles   # the hint trail\n"
      "texture spark.png 16 8\r\n"
      "\tadditive\n"
      "loop 2\n"
      "duration 1.5\n"
      "rate 120\n"
      "life 0.6\n"
      "speed 40\n"
      "direction -45\n"
      "spread 60\n"
      "size 12 2\n"
      "color FFFFE080 00ff8000\n"
      "gravity -20\n"
      "max 300\n"
      "\n"
      "emitter Ring\n");
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(read.reports.empty()) << read.reports.front();
  ASSERT_EQ(read.emitters.size(), 2u);
  const MP_EmitterDesc& e = read.emitters[0];
  EXPECT_EQ(e.name, "help_particles");
  EXPECT_EQ(e.texture, "spark.png");
  EXPECT_EQ(e.textureWidth, 16);
  EXPECT_EQ(e.textureHeight, 8);
  EXPECT_TRUE(e.additive);
  EXPECT_EQ(e.loopMode, 2);
  EXPECT_FLOAT_EQ(e.duration, 1.5f);
  EXPECT_FLOAT_EQ(e.rate, 120);
  EXPECT_FLOAT_EQ(e.life, 0.6f);
  EXPECT_FLOAT_EQ(e.speed, 40);
  EXPECT_FLOAT_EQ(e.direction, -45);
  EXPECT_FLOAT_EQ(e.spread, 60);
  EXPECT_FLOAT_EQ(e.sizeStart, 12);
  EXPECT_FLOAT_EQ(e.sizeEnd, 2);
  // Hex digits are read in either case.
  EXPECT_EQ(e.colorStart, 0xFFFFE080u);
  EXPECT_EQ(e.colorEnd, 0x00FF8000u);
  EXPECT_FLOAT_EQ(e.gravity, -20);
  EXPECT_EQ(e.maxParticles, 300);

  // The second emitter has no settings, so its fields must equal those of a default-constructed
  // description.
  const MP_EmitterDesc defaults;
  EXPECT_EQ(read.emitters[1].name, "Ring");
  EXPECT_EQ(read.emitters[1].texture, "");
  EXPECT_EQ(read.emitters[1].loopMode, defaults.loopMode);
  EXPECT_EQ(read.emitters[1].maxParticles, defaults.maxParticles);
}

TEST(PtcReader, BadLinesAreReportedWithFileAndLineAndSkipped) {
  struct Case {
    const char* line;
    const char* report;
  };
  const Case cases[] = {
      {"rate fast", "\"fast\" is not a number"},
      {"rate 1 2", "\"rate\" takes 1 value(s)"},
      {"size 4", "\"size\" takes 2 value(s)"},
      {"life nan", "\"nan\" is not a number"},
      {"speed 1e999", "\"1e999\" is not a number"},
      {"color FFFFFFFF", "\"color\" takes two AARRGGBB values"},
      {"color FFFFFFFFF 0", "\"color\" takes two AARRGGBB values"},
      {"color 0xFF 0", "\"color\" takes two AARRGGBB values"},
      {"additive yes", "\"additive\" takes no value"},
      {"sparkle 3", "unknown setting \"sparkle\""},
      {"texture ../../etc/passwd.png 8 8", "is not a plain file name"},
      {"texture sub/spark.png 8 8", "is not a plain file name"},
      {"texture sub\\spark.png 8 8", "is not a plain file name"},
      {"texture spark 8 8", "is not a plain file name"},
      {"texture spark.jpeg 8 8", "is not a plain file name"},
      {"texture spark.png 8", "\"texture\" takes a file name, a width and a height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Read read = ReadText(std::string("emitter a\nrate 7\n") + c.line + "\nlife 3\n");
    ASSERT_EQ(read.reports.size(), 1u);
    // rfind starting at position 0 checks only the prefix, which must be the file name and line
    // number.
    EXPECT_EQ(read.reports[0].rfind("demo.ptc:3: ", 0), 0u) << read.reports[0];
    EXPECT_NE(read.reports[0].find(c.report), std::string::npos) << read.reports[0];
    ASSERT_EQ(read.emitters.size(), 1u);
    EXPECT_FLOAT_EQ(read.emitters[0].rate, 7);
    EXPECT_FLOAT_EQ(read.emitters[0].life, 3);
    EXPECT_EQ(read.emitters[0].texture, "");
  }
}

TEST(PtcReader, SettingsOutsideAnEmitterBlockAreSkipped) {
  // "emitter a b" is rejected and opens no block, so the "rate 6" after it is also reported as
  // outside a block.
  const Read read = ReadText("rate 5\nemitter a b\nrate 6\nemitter c\nrate 8\n");
  ASSERT_EQ(read.emitters.size(), 1u);
  EXPECT_EQ(read.emitters[0].name, "c");
  EXPECT_FLOAT_EQ(read.emitters[0].rate, 8);
  ASSERT_EQ(read.reports.size(), 3u);
  EXPECT_EQ(read.reports[0], "demo.ptc:1: setting outside an emitter block");
  EXPECT_EQ(read.reports[1], "demo.ptc:2: \"emitter\" takes one name");
  EXPECT_EQ(read.reports[2], "demo.ptc:3: setting outside an emitter block");
}

TEST(PtcReader, NumbersOutOfRangeAreClampedAndReported) {
  const Read read = ReadText(
      "emitter a\nmax 5000\nloop 7\nspread -10\nduration 0\ntexture big.png 4096 0\n");
  ASSERT_EQ(read.emitters.size(), 1u);
  const MP_EmitterDesc& e = read.emitters[0];
  // max goes down to kMaxParticlesPerEmitter, loop 7 to 2, spread -10 to 0 and duration 0 to 0.01.
  // On the texture line, width 4096 goes to kMaxTextureSide and height 0 to 1. That makes six
  // clamps and six reports.
  EXPECT_EQ(e.maxParticles, kMaxParticlesPerEmitter);
  EXPECT_EQ(e.loopMode, 2);
  EXPECT_FLOAT_EQ(e.spread, 0);
  EXPECT_FLOAT_EQ(e.duration, 0.01f);
  EXPECT_EQ(e.textureWidth, kMaxTextureSide);
  EXPECT_EQ(e.textureHeight, 1);
  EXPECT_EQ(read.reports.size(), 6u);
  for (const std::string& report : read.reports)
    EXPECT_NE(report.find("clamped"), std::string::npos) << report;
}

// Random damage to a valid file, under the sanitizers: whatever the bytes, the reader
// returns values inside their ranges and never reads out of bounds.
TEST(PtcReader, MutatedFilesGiveOnlyValuesInRange) {
  const std::string seed =
      "emitter help_particles\ntexture spark.png 16 16\nadditive\nloop 1\nduration 1\n"
      "rate 120\nlife 0.6\nspeed 40\ndirection 90\nspread 60\nsize 12 2\n"
      "color FFFFE080 00FF8000\ngravity -20\nmax 300\n# end\n";
  const char alphabet[] = "0123456789.-+eE#\n\r\t xfFaA/\\";
  // A fixed seed makes every run make the same edits.
  std::mt19937 random(4357);
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    const int edits = 1 + int(random() % 8);
    for (int i = 0; i < edits; ++i) {
      const size_t at = random() % (text.size() + 1);
      // The edits insert a character, erase up to six bytes, overwrite a byte with any value, or
      // copy up to 40 bytes of the text to another place.
      switch (random() % 4) {
        case 0: text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]); break;
        case 1: if (at < text.size()) text.erase(at, 1 + random() % 6); break;
        case 2: if (at < text.size()) text[at] = char(random() % 256); break;
        default: text.insert(at, text.substr(random() % text.size(), random() % 40)); break;
      }
    }
    // A null callback is passed, so reading must work with no report sink.
    for (const MP_EmitterDesc& e : ReadPtc(text, "fuzz.ptc", nullptr)) {
      ASSERT_GE(e.maxParticles, 0);
      ASSERT_LE(e.maxParticles, kMaxParticlesPerEmitter);
      ASSERT_GE(e.loopMode, 0);
      ASSERT_LE(e.loopMode, 2);
      ASSERT_GE(e.duration, 0.01f);
      ASSERT_GE(e.life, 0.01f);
      ASSERT_TRUE(e.texture.empty() || MP_IsPlainTextureName(e.texture)) << e.texture;
      ASSERT_GE(e.textureWidth, 1);
      ASSERT_LE(e.textureHeight, kMaxTextureSide);
    }
  }
}

}  // namespace
