// A dialog holding the standard controls, drawn by the widget manager through OpenGL and
// read back.
#include "framework/app/Checkbox.h"
#include "framework/app/Dialog.h"
#include "framework/app/EditWidget.h"
#include "framework/app/ListWidget.h"
#include "framework/app/ScrollbarWidget.h"
#include "framework/app/Slider.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/RecordingApp.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::rgba;

class ControlsDrawing : public test::GLWindowTest {
 protected:
  void SetUp() override {
    gameWidth = 400;
    gameHeight = 300;
    GLWindowTest::SetUp();
  }
};

TEST_F(ControlsDrawing, ADialogShowsItsEditFieldListCheckBoxAndSlider) {
  test::RecordingApp app;
  app.manager().SetMouseRects(Voro::Rect(0, 0, 400, 300), Voro::Rect(0, 0, 400, 300));
  Voro::EditListener editListener;
  Voro::EditWidget edit(1, &editListener);
  test::RecordingFont font(new test::RecordingFace(10, 16));
  edit.SetFont(&font, nullptr);
  edit.Resize(30, 40, 200, 24);
  Voro::ListWidget list(2, &font, nullptr);
  list.Resize(30, 80, 180, 100);
  Voro::ScrollbarWidget bar(3, &list);
  bar.ResizeScrollbar(210, 80, 16, 100);
  Voro::Checkbox box(nullptr, nullptr, 4, nullptr);
  box.Resize(30, 200, 20, 20);
  box.SetChecked(true, false);
  std::vector<uint32_t> thumbPixels(10 * 20, rgba(240, 200, 80));
  Voro::VoroImage thumb;
  thumb.SetBits(thumbPixels.data(), 10, 20);
  thumb.SetNoSmoothing(true);
  Voro::Slider slider(nullptr, &thumb, 5, nullptr);
  slider.Resize(70, 200, 110, 20);
  slider.SetValue(0.5);

  auto* dialog = new Voro::Dialog(nullptr, nullptr, 1, true, L"", L"", L"", 2);
  for (Voro::Widget* control :
       std::initializer_list<Voro::Widget*>{&edit, &list, &bar, &box, &slider})
    dialog->AddWidget(control);
  dialog->Resize(20, 10, 300, 280);
  app.manager().OpenDialog(1, dialog);
  Voro::Graphics g;
  app.manager().DrawScreen(&g);

  EXPECT_EQ(pixel(20 + 30, 10 + 40), rgba(0, 0, 0));        // the field's outline
  EXPECT_EQ(pixel(20 + 100, 10 + 52), rgba(255, 255, 255));  // and its background
  EXPECT_EQ(pixel(20 + 100, 10 + 130), rgba(255, 255, 255)); // the list's background
  EXPECT_EQ(pixel(20 + 218, 10 + 130), rgba(212, 212, 212)); // the bar's thumb fills it
  EXPECT_EQ(pixel(20 + 40, 10 + 210), rgba(255, 255, 0));    // the check box's cross
  EXPECT_EQ(pixel(20 + 33, 10 + 210), rgba(80, 80, 80));     // beside it, the box's fill
  EXPECT_EQ(pixel(20 + 70 + 55, 10 + 210), rgba(240, 200, 80));  // the thumb in the middle
  EXPECT_EQ(pixel(20 + 70 + 5, 10 + 210), rgba(80, 80, 80));     // the dialog shows beside it
  // The OK and CANCEL buttons stand on the dialog's bottom row, drawn as bevelled faces.
  EXPECT_EQ(pixel(20 + 24 + 50, 10 + 280 - 24 - 12), rgba(212, 212, 212));
  app.manager().CloseDialog(1);
}

}  // namespace
