// The board's help line, help dialogs, the dialogs it opens, and the task list with the
// quill's announcements, over the scene harness.
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/HelpLines.h"

#include "framework/app/Dialog.h"
#include "game/scene/boards/PlaceholderDialog.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// The level every HelpTest enters; enter casts its board to HelpBoard, so this level must be built
// by the walking-type maker that prepare registers.
constexpr const char* kHelpHall = "data/levels/test/hall/hall.xml";
// Heights of the three banner pictures prepare writes; the help-line tests compare the banner's
// top and targetHeight with these, so each must stay equal to its picture's height.
constexpr int kBannerHeight = 60;
constexpr int kBigBannerHeight = 80;
constexpr int kSuperBigBannerHeight = 100;

// A board that shows the help line and the task list over its scene and announces tasks
// each update, as the walk board does.
class HelpBoard : public CBaseBoard {
 public:
  // The help member is constructed before this body runs, so AddPart is handed a finished part;
  // the board then updates and draws it with its other parts.
  explicit HelpBoard(const std::string& path) : CBaseBoard(path) { AddPart(&help); }
  int GetBoardType() override { return LevelTypeWalking; }
  // Calling UpdateTaskList after the base update in every update lets the announcement tests drive
  // the quill, the sounds and the delays through harness.update alone.
  void Update() override {
    CBaseBoard::Update();
    UpdateTaskList();
  }
  // The task list is drawn before the help line, so the banner lands on top wherever the two
  // overlap.
  void DrawOverlay(Voro::Graphics* g) override {
    CBaseBoard::DrawOverlay(g);
    DrawTaskList(g);
    DrawHelpLine(g);
  }

  // Public, so the tests read and set the part's fields directly (helpLine, taskListOpen,
  // taskListAlpha, the quill and pulse flags).
  HelpLines help;
};

// The images, fonts and texts the help line, dialogs and task list use. The help line and
// the task fonts draw from their own font pictures, so their letters can be told apart.
void prepare(test::SceneHarness& harness, int upHelpLetterHeight = test::SceneHarness::kFontHeight) {
  harness.writeImage("images/interface/hud/help_line_back.png", 1024, kBannerHeight);
  harness.writeImage("images/interface/hud/help_line_back_big.png", 1024, kBigBannerHeight);
  harness.writeImage("images/interface/hud/help_line_back_super_big.png", 1024, kSuperBigBannerHeight);
  // The plain help frame: the placeholder case expects it at (512 - 200 - 12.5, 384 - 150),
  // truncated to (299, 234).
  harness.writeImage("images/interface/dialogs/help/help.png", 400, 300);
  // The big help frame; its odd height of 401 shows up as 401 / 2 = 200 in the expected dialog
  // top.
  harness.writeImage("images/interface/dialogs/help/help_big.png", 500, 401);
  // The close-up frame: a 600 x 500 placeholder lands at (512 - 300, 378 - 250) = (212, 128).
  harness.writeImage("images/interface/dialogs/increase/over.png", 600, 500);
  harness.writeImage("images/interface/dialogs/found_item/found_item.png", 300, 200);
  // The copied-code picture the task list draws beside task 3705; its 30-pixel height is centred
  // on a 10-pixel task row.
  harness.writeImage("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks.png", 40, 30);
  // Only the help line's font takes the given letter height, so the banner-size cases change
  // nothing else.
  harness.writeFont("upHelpFont", upHelpLetterHeight);
  harness.writeFont("foundItemsFont", test::SceneHarness::kFontHeight);
  harness.writeFont("cutScenesFont", test::SceneHarness::kFontHeight);
  // Quill animations of 0.1 s.
  std::string frames = "10\n100\n";
  for (int i = 0; i < 11; ++i) frames += "0 0\n";
  // The same text serves both quill animations, the added-task one and the completed-task one.
  harness.writeFile("data/animations/task_added.anm", frames);
  harness.writeFile("data/animations/task_complited.anm", frames);
  // The sounds the announcement tests count: the scroll for an added task, the fly sound for a
  // completed one.
  harness.allowSounds({"sounds/game_sounds/scroll", "sounds/game_sounds/xo_end_fly"});
  std::wstring texts;
  // 3702 starts with a star, which the task list draws apart in the found-items font; 4650 to 4653
  // are the pool the wrong-item line draws from.
  const std::map<int, std::wstring> lines = {
      {3699, L"Tasks"},        {3701, L"Find the key"}, {3702, L"*Open the gate"},
      {3703, L"Talk to Ajax"}, {3705, L"Copy the code"}, {4650, L"No"},
      {4651, L"Nope"},         {4652, L"Not here"},      {4653, L"Useless"}};
  // Each line is "id text" ended by CR LF, and the file is written as UTF-16 little endian.
  for (const auto& [id, text] : lines) texts += std::to_wstring(id) + L" " + text + L"\r\n";
  harness.writeFile("data/gametexts.txt", test::utf16LittleEndian(texts));
  harness.start();
  // Registered after start, so any walking-type level loaded from here on is built as a HelpBoard.
  SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
    return new HelpBoard(path);
  });
}

HelpBoard& enter(test::SceneHarness& harness) {
  // One update after loading lets the new board run its first update before the test touches it.
  harness.app.LoadLevel(kHelpHall);
  harness.update(1);
  return *static_cast<HelpBoard*>(harness.app.GetBoard());
}

// The letters drawn from one font's picture on the screen (texts are measured above it).
std::vector<test::DrawnItem> letters(const test::RecordingGraphics& g, const std::string& font) {
  std::vector<test::DrawnItem> shown;
  // Texts are measured off screen, so letters whose bottom is at or above 0 are measurements, not
  // drawing, and are dropped.
  for (const test::DrawnItem& item : g.imagesEndingIn("fonts/" + font + ".png"))
    if (item.bottom() > 0) shown.push_back(item);
  return shown;
}

// The distinct tops of the letters, one per drawn row, so a row of many letters counts once.
std::set<float> tops(const std::vector<test::DrawnItem>& items) {
  std::set<float> found;
  for (const test::DrawnItem& item : items) found.insert(item.top());
  return found;
}

// Counts the letters whose alpha lies in the closed range, both ends included.
int countWithAlpha(const std::vector<test::DrawnItem>& items, int low, int high) {
  return int(std::count_if(items.begin(), items.end(), [&](const test::DrawnItem& item) {
    return item.color.alpha >= low && item.color.alpha <= high;
  }));
}

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() { prepare(harness); }
  // Board makers are global; clearing them keeps the HelpBoard maker from reaching the next test.
  ~HelpTest() override { ClearBoardMakers(); }

  // The banner drawn in the last frame; fails the test when none or several were.
  test::DrawnItem banner() {
    std::vector<test::DrawnItem> found;
    // All three banner sizes are searched, since which one is drawn depends on the text's height.
    for (const char* name : {"help_line_back.png", "help_line_back_big.png", "help_line_back_super_big.png"})
      for (const test::DrawnItem& item : harness.graphics.imagesEndingIn("/" + std::string(name)))
        found.push_back(item);
    EXPECT_EQ(found.size(), 1u);
    // An empty DrawnItem keeps the callers running after the failed count instead of reading past
    // the end.
    return found.empty() ? test::DrawnItem() : found[0];
  }

  test::SceneHarness harness;
};

// ---------------------------------------------------------------------------------------
// The help line

TEST_F(HelpTest, ASecondLineKeepsTheBannerDownFadesTheOldTextAndRisesSevenSecondsLater) {
  HelpBoard& b = enter(harness);
  b.ShowHelpLine(L"first", 0);
  harness.frame();  // the first draw makes the banner's height known
  // At a hundredth of a second per update, the step these tests use throughout, 60 updates bring
  // the banner from -60 down to 0.
  harness.update(kBannerHeight);
  harness.frame();
  EXPECT_FLOAT_EQ(banner().top(), 0) << "slid down one pixel an update";
  // 198 updates in all with the first line up, so the second line comes while the banner is still
  // down.
  harness.update(200 - kBannerHeight - 2);

  b.ShowHelpLine(L"second", 0);
  harness.frame();
  EXPECT_FLOAT_EQ(banner().top(), 0) << "no new slide";
  std::vector<test::DrawnItem> drawn = letters(harness.graphics, "upHelpFont");
  // "second" has six letters, drawn at full alpha from the start.
  EXPECT_EQ(countWithAlpha(drawn, 255, 255), 6) << "the new text";
  // "first" has five letters; one hundredth into a 0.25 s fade leaves 255 × (1 - 0.04) ≈ 245.
  EXPECT_EQ(countWithAlpha(drawn, 240, 246), 5) << "the old text, 0.01 s into its fade";
  harness.update(11);
  harness.frame();
  EXPECT_EQ(countWithAlpha(letters(harness.graphics, "upHelpFont"), 120, 135), 5) << "halfway";
  harness.update(12);
  harness.frame();
  EXPECT_EQ(countWithAlpha(letters(harness.graphics, "upHelpFont"), 0, 0), 5) << "gone in 0.25 s";

  // 11 + 12 + 671 = 694 updates since the second line, just short of the 700 that make seven
  // seconds.
  harness.update(700 - 26 - 3);
  harness.frame();
  EXPECT_FLOAT_EQ(banner().top(), 0) << "7 s after the second text it is still down";
  // 704 updates after the second line: the rise has begun but has not yet reached the banner's
  // full 60 pixels.
  harness.update(10);
  harness.frame();
  EXPECT_LT(banner().top(), -5) << "then it rises";
  EXPECT_GT(banner().top(), -15);
  // Another 60 updates lift the banner fully off screen, and the part drops the line.
  harness.update(kBannerHeight);
  EXPECT_EQ(b.help.helpLine, nullptr);
}

TEST(HelpLineBanner, TextsTallerThan42And56PixelsUseTheBigAndSuperBigBanners) {
  struct Case {
    int letterHeight;  // two lines are this plus the 28-pixel line spacing tall
    int bannerHeight;
  } cases[] = {{14, kBannerHeight},
               {15, kBigBannerHeight},
               {28, kBigBannerHeight},
               {29, kSuperBigBannerHeight}};
  // Each case builds its own harness, since the letter height is fixed when prepare writes the
  // font.
  for (const Case& c : cases) {
    test::SceneHarness harness;
    // Two lines measure the letter height plus 28: 14 gives 42 and keeps the small banner, 15
    // gives 43 and the big one, 28 gives 56 and still the big one, 29 gives 57 and the super big.
    prepare(harness, c.letterHeight);
    HelpBoard& b = enter(harness);
    b.ShowHelpLine(L"two\nlines", 0);
    harness.update(1);
    harness.frame();
    EXPECT_EQ(b.help.helpLine->targetHeight, c.bannerHeight) << c.letterHeight;
    // This plain TEST has no fixture destructor, so each case clears the makers that its prepare
    // registered.
    ClearBoardMakers();
  }
}

TEST_F(HelpTest, ABannerThatGrewNeverShrinksWhileTheLineIsReused) {
  HelpBoard& b = enter(harness);
  // Four lines in the default font need the super big banner.
  b.ShowHelpLine(L"one\ntwo\nthree\nfour", 0);
  harness.frame();
  EXPECT_EQ(b.help.helpLine->targetHeight, kSuperBigBannerHeight);
  // 300 updates keep the line on screen, so the next ShowHelpLine reuses it instead of sliding in
  // a new one.
  harness.update(300);
  b.ShowHelpLine(L"short", 0);
  harness.update(30);  // the long text has faded out
  harness.frame();
  EXPECT_EQ(b.help.helpLine->targetHeight, kSuperBigBannerHeight);
  // The second frame is checked for the picture, so the drawn banner is the super big one too, not
  // only its target.
  harness.frame();
  EXPECT_TRUE(banner().image.find("super_big") != std::string::npos);
}

TEST_F(HelpTest, QueuedLinesShowAfterTheirDelayInQueueOrder) {
  HelpBoard& b = enter(harness);
  // Queued out of order: both 0.3 s lines fall due at update 31, before the 0.5 s one at update
  // 51.
  b.ShowHelpLine(L"later", 0.5f);
  b.ShowHelpLine(L"sooner", 0.3f);
  b.ShowHelpLine(L"same", 0.3f);
  // 28 updates are short of the 0.3 s delay, so nothing is shown yet.
  harness.update(28);
  EXPECT_EQ(b.help.helpLine, nullptr);
  harness.update(3);
  ASSERT_NE(b.help.helpLine, nullptr);
  EXPECT_EQ(b.help.helpLine->text, L"same") << "shown in order in one update, the later replacing";
  EXPECT_EQ(b.help.helpLine->previousText, L"sooner");
  // By 51 updates in all the 0.5 s line is due and replaces "same".
  harness.update(20);
  EXPECT_EQ(b.help.helpLine->text, L"later");

  // A delay of 0 shows the line at once, with no update in between.
  b.ShowHelpLineById(3701, 0);
  EXPECT_EQ(b.help.helpLine->text, L"Find the key");
  b.ShowWrongItemLine();
  const std::wstring wrong = b.help.helpLine->text;
  EXPECT_TRUE(wrong == L"No" || wrong == L"Nope" || wrong == L"Not here" || wrong == L"Useless");
}

TEST_F(HelpTest, AnEmptyLineStillSlidesInAndOut) {
  HelpBoard& b = enter(harness);
  // 9999 has no entry in the texts, so the line is empty, yet it takes the banner through the same
  // slide as any text.
  b.ShowHelpLineById(9999, 0);
  harness.frame();
  harness.update(100);
  harness.frame();
  EXPECT_FLOAT_EQ(banner().top(), 0);
  // 100 + 665 updates pass the seven seconds on screen and the 60 updates of the rise.
  harness.update(600 + kBannerHeight + 5);
  EXPECT_EQ(b.help.helpLine, nullptr);
}

// ---------------------------------------------------------------------------------------
// Dialogs

TEST_F(HelpTest, TwoDelayedHelpDialogsOpenOnlyTheSecond) {
  std::vector<int> made;
  // Records each text id the help maker is asked for and returns a bare dialog, so the test counts
  // exactly which delayed dialogs opened.
  CGameApp::SetDialogMaker(CGameApp::DialogHelp, [&made](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
    made.push_back(args.textId);
    return new Voro::Dialog(nullptr, nullptr, CGameApp::DialogHelp, true, L"", L"", L"", 0);
  });
  HelpBoard& b = enter(harness);
  // With a delay, ShowHelpDialog opens nothing and returns null.
  EXPECT_EQ(b.ShowHelpDialog(3701, 1.0f, 0, 0, false), nullptr);
  EXPECT_EQ(b.ShowHelpDialog(3703, 0.5f, 10, -20, true), nullptr);
  // 45 updates: neither the 0.5 s nor the 1 s delay has run out.
  harness.update(45);
  EXPECT_TRUE(made.empty());
  // By 55 updates the 0.5 s dialog is due; the 1 s one never opens, even 100 updates later.
  harness.update(10);
  ASSERT_EQ(made, std::vector<int>{3703});
  Voro::Dialog* dialog = harness.manager().FindDialog(CGameApp::DialogHelp);
  ASSERT_NE(dialog, nullptr);
  // The big frame, 500 x 401, centred and moved by the offsets.
  EXPECT_EQ(dialog->x, 512 - 250 + 10);
  EXPECT_EQ(dialog->y, 384 - 200 - 20);
  EXPECT_EQ(dialog->width, 500);
  harness.closeDialog(CGameApp::DialogHelp);
  harness.update(100);
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(HelpTest, AnOpenHelpOrOptionsDialogHoldsThePendingHelpDialog) {
  HelpBoard& b = enter(harness);
  // The dialog is due after 20 updates, but the options dialog is opened before any of them run.
  b.ShowHelpDialog(3701, 0.2f, 0, 0, false);
  harness.openDialog(CGameApp::DialogOptions);
  harness.update(50);
  EXPECT_EQ(harness.manager().FindDialog(CGameApp::DialogHelp), nullptr);
  harness.closeDialog(CGameApp::DialogOptions);
  // It opens within 21 updates of the options dialog closing, not 20 updates after it was asked
  // for.
  harness.update(21);
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogHelp), nullptr);
}

TEST_F(HelpTest, DialogsWithoutAMakerOpenAsPlaceholdersOfTheirFrameClosedByAClick) {
  struct Case {
    int number;
    std::function<Voro::Dialog*(HelpBoard&)> open;
    int x, y, width, height;
  } cases[] = {
      {CGameApp::DialogCloseUp, [](HelpBoard& b) { return b.OpenIncreaseDialog("data/levels/x.xml", true); },
       212, 128, 600, 500},
      {CGameApp::DialogChestCloseUp, [](HelpBoard& b) { return b.OpenChestMinigame("data/levels/x.xml"); },
       212, 128, 600, 500},
      {CGameApp::DialogTableCloseUp, [](HelpBoard& b) { return b.OpenCircTableMinigame("data/levels/x.xml"); },
       212, 128, 600, 500},
      {CGameApp::DialogHelp, [](HelpBoard& b) { return b.ShowHelpDialog(3701, 0, -12.5f, 0, false); },
       299, 234, 400, 300},
  };
  // All the cases share one board, so each placeholder must be closed before the next case opens
  // its own.
  HelpBoard& b = enter(harness);
  for (const Case& c : cases) {
    Voro::Dialog* opened = c.open(b);
    ASSERT_NE(opened, nullptr) << c.number;
    EXPECT_EQ(harness.manager().FindDialog(c.number), opened);
    EXPECT_NE(dynamic_cast<PlaceholderDialog*>(opened), nullptr);
    EXPECT_EQ(opened->x, c.x) << c.number;
    EXPECT_EQ(opened->y, c.y) << c.number;
    EXPECT_EQ(opened->width, c.width);
    EXPECT_EQ(opened->height, c.height);
    harness.update(1);
    // A click 20 pixels inside the frame is enough to close any placeholder.
    harness.click(opened->x + 20, opened->y + 20);
    harness.update(1);
    EXPECT_EQ(harness.manager().FindDialog(c.number), nullptr) << c.number;
  }
}

TEST_F(HelpTest, ARegisteredMakerGetsTheCloseUpsLevelAndTheFoundItemsArguments) {
  std::vector<CGameApp::DialogArgs> made;
  for (int number : {CGameApp::DialogCloseUp, CGameApp::DialogFoundItem}) {
    // Each maker copies the arguments it is handed and returns a plain dialog, so the close-up is
    // not a placeholder.
    CGameApp::SetDialogMaker(number, [&made, number](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
      made.push_back(args);
      return new Voro::Dialog(nullptr, nullptr, number, true, L"", L"", L"", 0);
    });
  }
  HelpBoard& b = enter(harness);
  Voro::Dialog* closeUp = b.OpenIncreaseDialog("data/levels/ep_1/tent/tent.xml", true);
  ASSERT_NE(closeUp, nullptr);
  EXPECT_EQ(dynamic_cast<PlaceholderDialog*>(closeUp), nullptr);
  b.ShowFoundItemDialog("amulet", 501, true);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].levelPath, "data/levels/ep_1/tent/tent.xml");
  EXPECT_TRUE(made[0].flag);
  EXPECT_EQ(made[1].itemName, "amulet");
  EXPECT_EQ(made[1].textId, 501);
  EXPECT_TRUE(made[1].flyToInventory);
  Voro::Dialog* found = harness.manager().FindDialog(CGameApp::DialogFoundItem);
  ASSERT_NE(found, nullptr);
  // The 300 x 200 found-item frame centred on (512, 378).
  EXPECT_EQ(found->x, 512 - 150);
  EXPECT_EQ(found->y, 378 - 100);
}

// ---------------------------------------------------------------------------------------
// The task list

class TaskListTest : public HelpTest {
 protected:
  // The list fully open, drawn into a fresh recording.
  test::RecordingGraphics drawList(HelpBoard& b) {
    // 50 updates pass the 0.4 s fade, so the list is drawn at full alpha.
    b.help.taskListOpen = true;
    harness.update(50);
    test::RecordingGraphics g;
    // A fresh recording with a full-screen clip, so only the task list's own drawing is counted.
    g.clip = Voro::Rect(0, 0, 1024, 768);
    b.DrawTaskList(&g);
    return g;
  }
};

TEST_F(TaskListTest, FourTasksStartAt274UnderTheTitleAndAStarredTaskUsesTheFoundItemsFont) {
  UserProfile* player = harness.choosePlayer("advanced");
  for (int task : {3701, 3702, 3703, 3705}) player->AddTask(task);
  HelpBoard& b = enter(harness);
  const test::RecordingGraphics g = drawList(b);
  const std::vector<test::DrawnItem> title = letters(g, "cutScenesFont");
  ASSERT_EQ(title.size(), 5u);
  // "Tasks" is five 6-pixel letters, 30 pixels centred on 512.
  EXPECT_FLOAT_EQ(title[0].left(), 512 - 15);
  EXPECT_FLOAT_EQ(title[0].top(), 274 - 15 - test::SceneHarness::kFontHeight) << "baseline at 259";

  // One-line tasks are 10 pixels tall with a 5-pixel gap after each.
  const std::vector<test::DrawnItem> plain = letters(g, "font");
  ASSERT_FALSE(plain.empty());
  EXPECT_FLOAT_EQ(plain.front().left(), 110);
  // Rows are 15 pixels apart from 274: 3701 at 274, starred 3702 at 289, 3703 at 304, 3705 at 319.
  EXPECT_EQ(tops(plain), (std::set<float>{274, 304, 319}));
  const std::vector<test::DrawnItem> starred = letters(g, "foundItemsFont");
  ASSERT_GE(starred.size(), 2u);
  EXPECT_FLOAT_EQ(starred[0].left(), 60) << "the star";
  EXPECT_FLOAT_EQ(starred[1].left(), 70) << "the task behind it, without its star";
  EXPECT_EQ(tops(starred), std::set<float>{289});

  // The copied code beside its task: the text is 13 letters of 6 pixels.
  const std::vector<test::DrawnItem> code = g.imagesEndingIn("code_to_tasks.png");
  ASSERT_EQ(code.size(), 1u);
  // "Copy the code" is 13 letters of 6 pixels, 78 in all.
  EXPECT_FLOAT_EQ(code[0].left(), 13 * 6 + 72);
  // (30 - 10) / 2 = 10 puts the picture's middle level with the middle of its 10-pixel row.
  EXPECT_FLOAT_EQ(code[0].top(), 319 - (30 - 10) / 2);
  EXPECT_TRUE(code[0].colorized);
}

TEST_F(TaskListTest, TheListFadesInAndOutInFourTenthsOfASecondAndIsNotDrawnWhenClosed) {
  harness.choosePlayer("advanced")->AddTask(3701);
  HelpBoard& b = enter(harness);
  b.help.taskListOpen = true;
  // 20 updates are half of the 0.4 s fade, so the alpha is near 0.5.
  harness.update(20);
  EXPECT_NEAR(b.help.taskListAlpha, 0.5f, 0.03f);
  harness.update(30);
  EXPECT_FLOAT_EQ(b.help.taskListAlpha, 1.0f);
  b.help.taskListOpen = false;
  // 41 updates cover the 40 of the fade out.
  harness.update(41);
  EXPECT_FLOAT_EQ(b.help.taskListAlpha, 0.0f);
  test::RecordingGraphics g;
  b.DrawTaskList(&g);
  EXPECT_TRUE(g.drawn.empty());
}

class TaskAnnouncementTest : public HelpTest {
 protected:
  TaskAnnouncementTest() {
    // The player is chosen before entering, so the board starts with this profile.
    player = harness.choosePlayer("casual");
    board = &enter(harness);
    // Turned on here because the announcement tests need the quill enabled.
    board->help.taskQuillEnabled = true;
  }
  int plays(const char* sound) {
    test::FakeSoundRecord* record = harness.sound(sound);
    return record ? record->plays : 0;
  }
  // Frames until the screen fader is idle (it knows at a draw); false when it never got there.
  bool untilFaderIdle() {
    // The fader only moves on from a draw, so the loop draws frames, not updates, and gives up
    // after 1000.
    for (int i = 0; i < 1000; ++i) {
      if (GetScreenFader()->IsIdle()) return true;
      harness.frame();
    }
    return false;
  }

  UserProfile* player = nullptr;
  HelpBoard* board = nullptr;
};

TEST_F(TaskAnnouncementTest, NothingIsAnnouncedWhileTheFaderFadesOrTheDelayRuns) {
  player->AddTask(3701);
  // Right after entering, the board is still fading in, so the added task must wait.
  ASSERT_FALSE(GetScreenFader()->IsIdle());
  harness.update(1);
  EXPECT_TRUE(player->task_added) << "the board is still fading in";
  ASSERT_TRUE(untilFaderIdle());
  board->help.taskAnnounceDelay = 0.5f;
  // 49 updates are short of the 0.5 s delay; 3 more pass it.
  harness.update(49);
  EXPECT_TRUE(player->task_added);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 0);
  harness.update(3);
  EXPECT_FALSE(player->task_added);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 1);
  EXPECT_EQ(player->task_to_announce, -1);
  EXPECT_TRUE(board->help.taskPulsePending);
  EXPECT_TRUE(board->help.taskQuill->HasAnimation());
  // 90 updates after the announcement there is still no help line; 12 more, about a second in all,
  // show the task's text.
  harness.update(90);
  EXPECT_EQ(board->help.helpLine, nullptr);
  harness.update(12);
  ASSERT_NE(board->help.helpLine, nullptr) << "the added task as a help line a second later";
  EXPECT_EQ(board->help.helpLine->text, L"Find the key");
  EXPECT_FALSE(board->help.taskPulsePending) << "the pulse starts once the quill is still";
  EXPECT_TRUE(board->help.taskPulseRising);
  EXPECT_EQ(board->help.taskPulsesLeft, 4);
}

TEST_F(TaskAnnouncementTest, ACompletionIsAnnouncedBeforeAnAdditionOnePerQuillAnimation) {
  ASSERT_TRUE(untilFaderIdle());
  // Both flags are raised before a single update, so the order in which they are announced comes
  // from the board alone.
  player->AddTask(3701);
  player->task_completed = true;
  harness.update(1);
  EXPECT_EQ(plays("sounds/game_sounds/xo_end_fly"), 1);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 0);
  EXPECT_FALSE(player->task_completed);
  EXPECT_TRUE(player->task_added) << "waits for the quill";
  // Five updates into the 0.1 s quill animation the addition still waits; 20 more let it play.
  harness.update(5);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 0);
  harness.update(20);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 1);
  EXPECT_FALSE(player->task_added);
}

TEST_F(TaskAnnouncementTest, ADisabledQuillAnnouncesNothing) {
  ASSERT_TRUE(untilFaderIdle());
  // Turned off after the fader is idle, so the only thing holding back the announcement is the
  // disabled quill.
  board->help.taskQuillEnabled = false;
  player->AddTask(3701);
  harness.update(100);
  EXPECT_TRUE(player->task_added);
  EXPECT_EQ(plays("sounds/game_sounds/scroll"), 0);
}

}  // namespace
