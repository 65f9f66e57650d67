/*
 * Checks that the slider clamps set values without telling anyone, jumps at once on a track click
 * and reports the value on release, and reports each changed value while the thumb is dragged. It
 * also checks that the drag cursor is shown during the drag. With a slider 220 long and a thumb 20
 * wide, the thumb has 200 pixels of travel.
 */
#include "framework/app/Slider.h"

#include "framework/graphics/VoroImage.h"
#include "tests/support/RecordingApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Values : public Voro::SliderListener {
 public:
  void SliderValue(int, double value) override { told.push_back(value); }
  std::vector<double> told;
};

// A horizontal slider 220 long with a thumb 20 wide: 200 pixels of travel.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    // The 20 by 10 image gives the thumb the size that sets the travel.
    std::vector<uint32_t> pixels(20 * 10, 0xFFFFFFFF);
    thumb.SetBits(pixels.data(), 20, 10);
    slider.Resize(0, 0, 220, 10);
  }

  test::RecordingApp app;
  Voro::VoroImage thumb;
  Values listener;
  Voro::Slider slider{nullptr, &thumb, 2, &listener};
};

TEST_F(SliderTest, SetValueClampsWithoutTellingTheListener) {
  slider.SetValue(1.5);
  EXPECT_EQ(slider.value, 1.0);
  slider.SetValue(-0.2);
  EXPECT_EQ(slider.value, 0.0);
  EXPECT_TRUE(listener.told.empty());
}

TEST_F(SliderTest, ATrackClickJumpsAtOnceAndIsToldOnTheMouseUp) {
  slider.MouseDown(55, 5, 1);  // a quarter of 220
  EXPECT_EQ(slider.value, 0.25);
  EXPECT_TRUE(listener.told.empty());
  slider.MouseUp(55, 5);
  EXPECT_EQ(listener.told, (std::vector<double>{0.25}));
}

TEST_F(SliderTest, DraggingTheThumbTellsEveryChangeAndStopsAtTheEnds) {
  slider.MouseDown(5, 5, 1);  // on the thumb at 0, grabbed 5 pixels in
  EXPECT_TRUE(slider.dragging);
  EXPECT_EQ(app.cursorKind, 2);
  // The grab offset of 5 is kept, so a pointer at 105 puts the thumb's left edge at 100, which is
  // half of 200.
  slider.MouseDrag(105, 5);
  slider.MouseDrag(105, 5);  // no change, nothing told
  slider.MouseDrag(900, 5);
  // The drag past the end clamps to 1.0, and the release tells the final value once more.
  slider.MouseUp(900, 5);
  EXPECT_EQ(listener.told, (std::vector<double>{0.5, 1.0, 1.0}));
  EXPECT_FALSE(slider.dragging);
  EXPECT_EQ(app.cursorKind, 0);
}

TEST_F(SliderTest, ASliderNoLongerThanItsThumbKeepsItsValue) {
  slider.Resize(0, 0, 20, 10);
  // A slider no longer than its thumb has no travel, so neither the press nor the drag changes the
  // value.
  slider.MouseDown(5, 5, 1);
  slider.MouseDrag(15, 5);
  EXPECT_EQ(slider.value, 0.0);
  EXPECT_TRUE(listener.told.empty());
}

}  // namespace
