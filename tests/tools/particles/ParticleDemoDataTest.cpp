/*
 * Exercises the writer of the particle demo data, which writes into a temporary folder. The tests
 * read the emitter file back with the platform's reader, decode each emitter's texture and compare
 * its size with the declared one. They then probe the open plates' alpha at chosen points, and
 * finally point the writer at a folder that does not exist. Each test writes afresh, so none
 * depends on another's output.
 */
#include "tools/particles/ParticleDemoData.h"

#include "engine/KImageHandler.h"
#include "engine/KPixelBuffer.h"
#include "platform/particles/MP_Adapters.h"
#include "platform/particles/PtcReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(ParticleDemoData, WritesEveryNamedEmitterWithTexturesThatDecode) {
  test::TempFolder folder;
  std::string error;
  // On failure, error holds the reason, which is printed with the assertion.
  ASSERT_TRUE(tools::WriteParticleDemoData(folder.path(), &error)) << error;

  std::vector<std::string> reports;
  const std::vector<MP_EmitterDesc> emitters =
      ReadPtc(folder.read("particles/demo.ptc"), "demo.ptc",
              [&](const std::string& message) { reports.push_back(message); });
  EXPECT_TRUE(reports.empty()) << reports.front();

  std::set<std::string> names;
  for (const MP_EmitterDesc& emitter : emitters) {
    names.insert(emitter.name);
    SCOPED_TRACE(emitter.name);
    // A plain name can be joined under the textures folder; ASSERT ends the test at the first
    // emitter that breaks this.
    ASSERT_TRUE(MP_IsPlainTextureName(emitter.texture));
    const std::string png = folder.read("particles/textures/" + emitter.texture);
    KPixelBuffer picture;
    ASSERT_TRUE(picture.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()),
                               long(png.size())));
    // The sizes declared in the emitter file must match the picture actually written.
    EXPECT_EQ(picture.width, emitter.textureWidth);
    EXPECT_EQ(picture.height, emitter.textureHeight);
    EXPECT_GT(emitter.rate, 0);
  }
  // The set counts each name as 0 or 1, so this checks that every listed emitter was written, not
  // that it appears only once in the file.
  for (const std::string& name : tools::ParticleDemoEmitterNames())
    EXPECT_EQ(names.count(name), 1u) << name;
}

// An open zone's emitter lights its plate's rim and nothing else: a plate 110 pixels wide,
// 80 high on a scene and 65 in a close-up, centred in the texture as the zone centres its
// emitter (rounding the centre down), its rim 7 pixels wide, its caption field clear.
TEST(ParticleDemoData, TheOpenPlateLightsThePlatesRimOnly) {
  test::TempFolder folder;
  std::string error;
  ASSERT_TRUE(tools::WriteParticleDemoData(folder.path(), &error)) << error;
  const struct {
    const char* texture;
    int plateHeight;
  } plates[] = {{"open_plate.png", 80}, {"open_close_up_plate.png", 65}};
  for (const auto& plate : plates) {
    SCOPED_TRACE(plate.texture);
    const std::string png = folder.read(std::string("particles/textures/") + plate.texture);
    KPixelBuffer picture;
    ASSERT_TRUE(picture.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()), long(png.size())));
    ASSERT_EQ(picture.width, 110);
    const auto alpha = [&](int x, int y) {
      uint8_t channels[4];
      // Pixels are row-major, so (x, y) sits at y * width + x; channel 3 is alpha.
      pixelChannels(picture.getPixels()[y * picture.width + x], channels);
      return int(channels[3]);
    };
    // For 80, top is 55 - 40 = 15 and bottom 95; for 65, 65 / 2 is 32, so top is 23 and bottom 88.
    // bottom is one past the last rim row.
    const int top = 55 - plate.plateHeight / 2, bottom = top + plate.plateHeight;
    const struct {
      const char* where;
      int x, y;
      bool lit;
    } points[] = {
        {"top rim", 55, top, true},          {"top rim's inner edge", 55, top + 6, true},
        {"bottom rim", 55, bottom - 1, true}, {"left rim", 0, 55, true},
        {"right rim", 109, top + 30, true},   {"caption field's top", 55, top + 7, false},
        {"caption field's corner", 10, top + 10, false}, {"field's centre", 55, top + plate.plateHeight / 2, false},
        {"above the plate", 55, top - 1, false},      {"below the plate", 55, bottom, false},
        {"outside the rounded corner", 0, top, false},
    };
    // Alpha above 128 counts as lit; rows top to top + 6 are the seven rim rows, so top + 7 is the
    // first clear row of the field.
    for (const auto& point : points) EXPECT_EQ(alpha(point.x, point.y) > 128, point.lit) << point.where;
  }
}

TEST(ParticleDemoData, ReportsAFolderItCannotWriteInto) {
  test::TempFolder folder;
  std::string error;
  // folder.file names a path inside the temp folder that was never created.
  EXPECT_FALSE(tools::WriteParticleDemoData(folder.file("missing"), &error));
  // The error names the particles subfolder the writer tried to use under that path.
  EXPECT_NE(error.find("missing/particles"), std::string::npos) << error;
}

}  // namespace
