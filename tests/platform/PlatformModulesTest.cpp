#include "platform/PlatformModules.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformModules, WindowsRuntimesAreAbsent) {
  EXPECT_EQ(platform::loadModule("d3d9.dll"), nullptr);
  EXPECT_EQ(platform::loadModule("d3d8.dll"), nullptr);
  EXPECT_EQ(platform::moduleSymbol(nullptr, "Direct3DCreate9"), nullptr);
}

TEST(PlatformModules, RegisteredStandInIsFoundIgnoringCaseUntilRemoved) {
  int marker = 0;
  platform::Module standIn;
  standIn.symbols["Direct3DCreate9"] = &marker;
  platform::registerModule("D3D9.dll", &standIn);
  const platform::Module* found = platform::loadModule("d3d9.DLL");
  EXPECT_EQ(found, &standIn);
  EXPECT_EQ(platform::moduleSymbol(found, "Direct3DCreate9"), &marker);
  EXPECT_EQ(platform::moduleSymbol(found, "Missing"), nullptr);
  platform::registerModule("d3d9.dll", nullptr);
  EXPECT_EQ(platform::loadModule("d3d9.dll"), nullptr);
}

}  // namespace
