#include "tools/particles/ParticleDemoData.h"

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
    ASSERT_TRUE(MP_IsPlainTextureName(emitter.texture));
    const std::string png = folder.read("particles/textures/" + emitter.texture);
    KPixelBuffer picture;
    ASSERT_TRUE(picture.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()),
                               long(png.size())));
    EXPECT_EQ(picture.width, emitter.textureWidth);
    EXPECT_EQ(picture.height, emitter.textureHeight);
    EXPECT_GT(emitter.rate, 0);
  }
  for (const std::string& name : tools::ParticleDemoEmitterNames())
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(ParticleDemoData, ReportsAFolderItCannotWriteInto) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(tools::WriteParticleDemoData(folder.file("missing"), &error));
  EXPECT_NE(error.find("missing/particles"), std::string::npos) << error;
}

}  // namespace
