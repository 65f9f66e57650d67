#include "framework/app/Dialog.h"

#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Voro::Dialog;

// Dialogs measured with fonts of 10 pixels per character, 16 high (ascent 12).
class DialogTest : public test::NoRendererTextTest {
 protected:
  int preferred(const std::wstring& header, const std::wstring& lines,
                const std::wstring& footer, int mode) {
    Dialog dialog(nullptr, nullptr, 1, true, header, lines, footer, mode);
    dialog.SetHeaderFont(&headerFont);
    dialog.SetLinesFont(&linesFont);
    return dialog.GetPreferredHeight(400);
  }

  test::RecordingFont headerFont{new test::RecordingFace(10, 16)};
  test::RecordingFont linesFont{new test::RecordingFace(10, 16)};
};

TEST_F(DialogTest, PreferredHeightAddsTheTextsBetweenTheMargins) {
  const int empty = preferred(L"", L"", L"", -1);
  EXPECT_EQ(empty, 48);  // four margins of 24

  const int bodyOnly = preferred(L"", L"body", L"", -1);
  const int withHeader = preferred(L"Header", L"body", L"", -1);
  EXPECT_GT(bodyOnly, empty);
  EXPECT_EQ(withHeader - bodyOnly, 16 + 10);  // the header's height and the gap after it

  const int withFooter = preferred(L"", L"body", L"footer", -1);
  EXPECT_EQ(withFooter - bodyOnly, 8 + 16);  // a gap and the header font's line spacing
  // In mode 3 the footer is the button's caption, not a line of its own.
  EXPECT_EQ(preferred(L"", L"body", L"footer", 3), bodyOnly);
}

TEST_F(DialogTest, ADialogIsSeeThroughAndAboveOverlaysOfPriorityZero) {
  Dialog dialog(nullptr, nullptr, 7, false, L"h", L"l", L"f", -1);
  EXPECT_TRUE(dialog.seeThrough);
  EXPECT_TRUE(dialog.hasTransparencies);
  EXPECT_EQ(dialog.priority, 1);
  EXPECT_EQ(dialog.id, 7);
  EXPECT_FALSE(dialog.IsModal());
  EXPECT_EQ(dialog.GetResult(false), Dialog::kNoResult);
  EXPECT_EQ(dialog.buttonHeight, 24);
}

}  // namespace
