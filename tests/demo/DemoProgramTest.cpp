// The demo program run under the virtual display: what its window shows is what it draws,
// the frame its own screenshot saves.
#include "engine/KPixelBuffer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// A display pixel (0x00RRGGBB) and a decoded one (red in the low byte) of about one colour.
bool near(uint32_t shown, uint32_t decoded) {
  for (int channel = 0; channel < 3; ++channel)
    if (std::abs(int(shown >> (16 - 8 * channel) & 255) - int(decoded >> (8 * channel) & 255)) > 12)
      return false;
  return true;
}

TEST(DemoProgram, TheWindowShowsTheFrameItsScreenshotSaved) {
  test::TempFolder home;
  ::mkdir(home.file("run").c_str(), 0700);
  test::ChildProgram demo({TAVORUND_DEMO_PROGRAM,
                           {},
                           {"XDG_DATA_HOME=" + home.file("xdg"), "XDG_RUNTIME_DIR=" + home.file("run"),
                            "SDL_AUDIODRIVER=dummy", "TAVORUND_MESSAGEBOX=stderr"},
                           home.path(),
                           home.file("out.txt"),
                           home.file("err.txt")});
  ASSERT_TRUE(demo.started());
  ASSERT_TRUE(demo.waitForText(home.file("out.txt"), "screenshot saved", 80))
      << test::fileText(home.file("out.txt")) << test::fileText(home.file("err.txt"));
  const test::Screenshot screen = test::Screenshot::take(home.file("screen.xwd"));
  EXPECT_EQ(demo.stop(SIGTERM, 30), 0) << test::fileText(home.file("err.txt"));
  ASSERT_FALSE(screen.pixels.empty()) << "no picture of the display (xwd)";

  std::string png;
  ASSERT_TRUE(test::readWholeFile(home.file("xdg/Dravlin/Tavorund Demo/_screenshots/image0.png"), png));
  KPixelBuffer saved;
  ASSERT_TRUE(saved.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()), long(png.size())));
  ASSERT_EQ(saved.width, 1024);
  ASSERT_EQ(saved.height, 768);
  // The window stands centred on the display, without a frame.
  const int left = (screen.width - saved.width) / 2, top = (screen.height - saved.height) / 2;
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  int same = 0;
  for (int y = 0; y < saved.height; ++y)
    for (int x = 0; x < saved.width; ++x)
      same += near(screen.at(left + x, top + y), saved.getPixels()[size_t(y) * saved.width + x]);
  // What moves (the turning sprites, the particles, the cursor) has moved on since.
  EXPECT_GT(same, saved.width * saved.height * 85 / 100);
}

}  // namespace
