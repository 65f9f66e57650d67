// The help dialog: its zoom in and out through the snapshot, clicks and hover sounds in
// each stage, the start delay, and the body text in both frames.
#include "game/menus/CHelpDialog.h"

#include "engine/KGraphic.h"
#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

// Help dialogs are built here as the game board builds them, without going through the
// application.
class HelpDialogTest : public test::DialogFixture {
 protected:
  // A test may install its own snapshot graphics maker, so it is reset here to keep it out of
  // later tests.
  ~HelpDialogTest() override { DialogSnapshot::SetGraphicsMaker(nullptr); }

  // As the board opens it: centred on its frame, under number 1, with the focus.
  CHelpDialog* open(int textId, bool big, float delay = 0) {
    // The flag picks the small or the big frame. The dialog is centred on the point (512, 384), so
    // a 400×250 frame lands at (312, 259).
    Voro::VoroImage* frame =
        image(big ? "images/interface/dialogs/help/help_big" : "images/interface/dialogs/help/help");
    auto* help = new CHelpDialog(textId, delay, frame, big);
    help->Resize(512 - frame->GetWidth() / 2, 384 - frame->GetHeight() / 2, frame->GetWidth(),
                 frame->GetHeight());
    app.widgetManager->OpenDialog(CGameApp::DialogHelp, help);
    return help;
  }
  std::vector<test::DrawnItem> draw(CHelpDialog* help) {
    test::RecordingGraphics g;
    help->Draw(&g);
    return g.drawn;
  }
  bool isOpen() { return app.widgetManager->FindDialog(CGameApp::DialogHelp) != nullptr; }
  // The clears asked of the snapshot's target.
  size_t snapshotClears(CHelpDialog* help) {
    size_t clears = 0;
    for (const auto& call : renderer.calls())
      if (call.object == help->snapshot.GetImage()->GetPicture() && call.name == "clearRenderTarget")
        ++clears;
    return clears;
  }
};

// Clicks after 10, 20, 30 and 40 updates land while the dialog is opening and are ignored. Two
// more updates, 42 in all, finish the opening and show the OK button. From then on a click
// anywhere in the dialog closes it.
TEST_F(HelpDialogTest, ClicksWhileItOpensDoNothingAndTheFirstClickAfterClosesIt) {
  CHelpDialog* help = open(4509, false);
  for (int step = 0; step < 40; step += 10) {
    update(10);
    click(help->x + 20, help->y + 20);
  }
  EXPECT_FALSE(help->closing);
  EXPECT_EQ(plays(kClickSound), 0);
  EXPECT_FALSE(help->okButton->visible);

  update(2);
  EXPECT_TRUE(help->okButton->visible);
  click(help->x + 20, help->y + 20);
  EXPECT_TRUE(help->closing);
  EXPECT_FALSE(help->okButton->visible);
  EXPECT_EQ(plays(kClickSound), 1);
  // A second click during the closing plays no further sound.
  click(help->x + 20, help->y + 20);
  EXPECT_EQ(plays(kClickSound), 1);

  // The closing takes longer than 40 updates but no more than 42.
  update(40);
  EXPECT_TRUE(isOpen());
  update(2);
  EXPECT_FALSE(isOpen());
}

TEST_F(HelpDialogTest, TheOkButtonClosesItAndSoundsOnHoverOnlyWhileOpen) {
  CHelpDialog* help = open(4509, false);
  // A hover during the opening is silent. After 42 updates the OK button sounds once on hover.
  help->ButtonMouseEnter(CHelpDialog::kOkButtonId);
  update(42);
  help->ButtonMouseEnter(CHelpDialog::kOkButtonId);
  EXPECT_EQ(plays(kHoverSound), 1);
  // click() moves the mouse onto the OK button before pressing, which counts as a second hover.
  click(help->okButton);  // the mouse enters the button on its way
  EXPECT_EQ(plays(kHoverSound), 2);
  EXPECT_TRUE(help->closing);
  EXPECT_FALSE(help->IsActive());
  update(10);
  // Once closing, the dialog is inactive and hovers stay silent.
  help->ButtonMouseEnter(CHelpDialog::kOkButtonId);
  EXPECT_EQ(plays(kHoverSound), 2);
}

// A 0.3 start delay keeps the dialog inactive with transitionTime at zero through 29 updates.
// After 32 updates it is active and the transition has begun.
TEST_F(HelpDialogTest, TheStartDelayHoldsTheOpeningBack) {
  CHelpDialog* help = open(4509, false, 0.3f);
  EXPECT_FALSE(help->IsActive());
  update(29);
  EXPECT_EQ(help->transitionTime, 0.0f);
  update(3);
  EXPECT_TRUE(help->IsActive());
  EXPECT_GT(help->transitionTime, 0.0f);
}

TEST_F(HelpDialogTest, TheSnapshotGrowsAndFadesInThenShrinksAndFadesOut) {
  CHelpDialog* help = open(4509, false);
  // The update counts add up: 0, 20, then 42, where OK is pressed, then 10 into the closing. The
  // snapshot stays centred at (200, 125) in dialog space at every stage. Its size follows the
  // scale and its tint is scale × 255, for example 0.75 × 255 = 191.25.
  const struct {
    int updates;
    bool closeFirst;
    float scale, alpha;
  } stages[] = {{0, false, 0, 0}, {20, false, 0.5f, 127.5f}, {22, true, 1, 255},
                {10, false, 0.75f, 191.25f}};
  for (const auto& stage : stages) {
    // The update runs before the click, so this stage still draws the full-size snapshot from the
    // moment closing starts.
    if (stage.closeFirst) {
      update(stage.updates);
      click(help->okButton);
    } else {
      update(stage.updates);
    }
    std::vector<test::DrawnItem> drawn = draw(help);
    ASSERT_EQ(drawn.size(), 1u) << stage.updates;
    EXPECT_NEAR(drawn[0].right() - drawn[0].left(), 400 * stage.scale, 0.5f);
    EXPECT_NEAR(drawn[0].bottom() - drawn[0].top(), 250 * stage.scale, 0.5f);
    EXPECT_NEAR(drawn[0].centerX(), 200, 0.5f);
    EXPECT_NEAR(drawn[0].centerY(), 125, 0.5f);
    EXPECT_NEAR(drawn[0].color.alpha, stage.alpha, 1.0f);
    EXPECT_TRUE(drawn[0].colorized);
  }
}

TEST_F(HelpDialogTest, EveryTransitionFrameRedrawsTheSnapshotOnAClearedTarget) {
  test::RecordingGraphics* content = nullptr;
  // The maker hands back the recording graphics the snapshot draws into, so the test can read the
  // dialog's content.
  DialogSnapshot::SetGraphicsMaker([&content](Voro::VoroImage*) {
    auto made = std::make_unique<test::RecordingGraphics>();
    content = made.get();
    return made;
  });
  CHelpDialog* help = open(4509, false);
  ASSERT_NE(content, nullptr);
  // Each transition frame clears the snapshot target exactly once. It then redraws the frame first
  // and the OK button last, with the button's left at 150 and its top at 212 inside the snapshot.
  for (int frame = 1; frame <= 3; ++frame) {
    const size_t clearsBefore = snapshotClears(help);
    content->clear();
    update();
    draw(help);
    EXPECT_EQ(snapshotClears(help), clearsBefore + 1) << frame;
    ASSERT_GE(content->drawn.size(), 2u);
    EXPECT_EQ(content->drawn.front().image, "images/interface/dialogs/help/help.png");
    EXPECT_EQ(content->drawn.back().image, "images/interface/dialogs/found_item/button_ok.png");
    EXPECT_EQ(content->drawn.back().left(), 200 - 50);
    EXPECT_EQ(content->drawn.back().top(), 250 - 38);
  }
  // In the small frame the body text starts 45 from the left.
  EXPECT_EQ(foundItemsFont->drawn.front().x, 45);
}

TEST_F(HelpDialogTest, TheTextSitsInTheSmallOrTheBigFrame) {
  // Texts keep their layout for the whole game: each frame shows its own.
  const struct {
    int textId;
    bool big;
    float x, y;
    int width;
  } frames[] = {{4509, false, 45, 53, 400 - 96}, {kLongText, true, 40, 57, 600 - 80}};
  for (const auto& frame : frames) {
    CHelpDialog* help = open(frame.textId, frame.big);
    update(42);
    foundItemsFont->drawn.clear();
    draw(help);
    ASSERT_GE(foundItemsFont->drawn.size(), 2u) << frame.big;
    const auto& first = foundItemsFont->drawn.front();
    EXPECT_EQ(first.x, frame.x);
    EXPECT_EQ(first.y, frame.y);
    EXPECT_EQ(first.color, Voro::Color(255, 255, 255));
    // A justified line that is not a paragraph's last reaches the right edge.
    float lineEnd = 0;
    // The right end of the first line is taken as the last word's x plus 10 per character. For the
    // small frame it must fall within 10 of 45 + 304 = 349.
    for (const auto& word : foundItemsFont->drawn)
      if (word.y == first.y) lineEnd = std::max(lineEnd, word.x + 10 * word.text.size());
    EXPECT_NEAR(lineEnd, frame.x + frame.width, 10) << frame.big;
    // Each round's dialog is closed so that the next open() creates the only help dialog.
    app.widgetManager->CloseDialog(CGameApp::DialogHelp);
  }
}

// An unknown text id leaves the body empty. The frame then becomes the only item drawn.
TEST_F(HelpDialogTest, AnUnknownTextGivesAnEmptyBody) {
  CHelpDialog* help = open(99999, false);
  EXPECT_TRUE(help->text.empty());
  update(42);
  foundItemsFont->drawn.clear();
  std::vector<test::DrawnItem> drawn = draw(help);
  EXPECT_EQ(foundItemsFont->texts(), L"");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].image, "images/interface/dialogs/help/help.png");
}

}  // namespace
