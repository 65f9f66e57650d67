#include "engine/KLog.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(KLog, EngineLogFormatsForItsSinkAndCloseLogSaysEnd) {
  test::LogCapture capture;
  engineLog("Resource: added archive '%s' with %d %s", "main.pak", 1, "entry");
  closeLog();
  // A log with nothing in it (the start of a run closes the log) ends silently.
  closeLog();
  EXPECT_EQ(capture.messages(),
            (std::vector<std::string>{"Resource: added archive 'main.pak' with 1 entry", "End log"}));
}

}  // namespace
