// The cut-scene board: phrase timing, clicks, bars, the skip button and chains of cut
// scenes, credits, the cursor and watch mode.
#include "game/scene/boards/CCutSceneBoard.h"

#include "framework/app/WidgetManager.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scene lives in the same ep_1 folder as the walk level, and the chain tests put further cut
// scenes beside it under ep_1 and one under ep_2.
constexpr const char* kScene = "data/levels/ep_1/cut/cut.xml";
// Written as a walking level and made into a BoardDouble, so asking to go here leaves the cut
// scenes behind; most tests compare WatchedCutScene::asked against this path.
constexpr const char* kCutSceneWalk = "data/levels/ep_1/walk/walk.xml";
// A text of 60 characters (3 s of reveal) and a short one.
constexpr int kLongText = 100;
// Both ids are written into the game texts by the fixture; an id that is not written, such as 999,
// yields an empty text.
constexpr int kShortText = 101;

// A cut scene that notes where it asked to go.
class WatchedCutScene : public CCutSceneBoard {
 public:
  explicit WatchedCutScene(const std::string& path) : CCutSceneBoard(path) {}
  // Records the path and then forwards it, so the real switch still happens and tests can check
  // both the request and the board that follows.
  void GoToLevel(const std::string& path, float delay) override {
    asked.push_back(path);
    CCutSceneBoard::GoToLevel(path, delay);
  }
  // Static, so the board makers' lambdas need no capture; it outlives each board and each test,
  // which is why the fixture clears it.
  static inline std::vector<std::string> asked;
};

class CutSceneTest : public ::testing::Test {
 protected:
  CutSceneTest() {
    // Both globals persist between tests, so they are reset before anything loads.
    WatchedCutScene::asked.clear();
    CutSceneChainActive = false;
    // Id 28 becomes the skip button's label; 500 to 502 are the credit lines picked up by the
    // credits range 500 to 510.
    writeTexts({{28, "Skip"},
                {kLongText, std::string(60, 'a')},
                {kShortText, "Hello"},
                {500, "First credit"},
                {501, "Second credit"},
                {502, "Third credit"}});
    // The 80 by 30 picture sets the skip button's place: 1024 - 80 across and 100 - 30 down in a
    // 100-pixel top bar.
    harness.writeImage("images/interface/cut_scenes/button_skip.png", 80, 30);
    // The bottom bar's backing, full width and one bar high, is expected to be drawn at y 668.
    harness.writeImage("images/interface/cut_scenes/item_back.png", 1024, 100, 0xFF202020u);
    harness.writeImage("images/interface/cut_scenes/icon_a.png", 64, 64, 0xFF00FF00u);
    // A full-screen backdrop at render queue -255 with a small guard object above it; the guard
    // test finds the second object by its picture's name.
    harness.writeImage("images/test/cut/back.png", 1024, 768, 0xFF336699u);
    harness.writeImage("images/test/cut/guard.png", 50, 50);
    harness.writeFile("data/levels/test/cut/cut_background.xml",
                      "<scene><Object image=\"images/test/cut/back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
                      "<Object image=\"images/test/cut/guard.png\" pos=\"100 100\" render_queue=\"1\"/></scene>");
    harness.writeFile(kCutSceneWalk, "<level level_type=\"walking\"/>");
    // The button click sound must be allowed for the skip test to count its one play.
    harness.allowSounds({"sounds/game_sounds/button_click"});
    // Files are written before start() so that the harness finds them; the board makers are set
    // after RegisterSceneBoards, and board() relies on cut scenes being made as WatchedCutScene.
    harness.start();
    RegisterSceneBoards();
    SetBoardMaker(LevelTypeCutScene, [](const std::string& path) -> CBaseBoard* { return new WatchedCutScene(path); });
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new test::BoardDouble(path, LevelTypeWalking);
    });
  }
  // Makers and the chain flag are globals, so they are reset for the next test.
  ~CutSceneTest() override {
    ClearBoardMakers();
    CutSceneChainActive = false;
  }

  // The texts file is UTF-16 little-endian: a byte order mark, then each ASCII character followed
  // by a zero byte, one "id text" line per entry ended by CR LF.
  void writeTexts(const std::vector<std::pair<int, std::string>>& texts) {
    std::string lines = "\xFF\xFE";
    for (const auto& [id, text] : texts) {
      for (char c : std::to_string(id) + " " + text + "\r\n") {
        lines += c;
        lines += '\0';
      }
    }
    harness.writeFile("data/gametexts.txt", lines);
  }
  // A cut scene over the test background; phrases is the inner XML of `phrases`.
  void writeScene(const std::string& path, const std::string& attributes, const std::string& phrases) {
    // The attributes go onto the level root and the phrases inside <phrases>, so each test chooses
    // only timing and content.
    harness.writeFile(path, "<level level_type=\"cut_scene\" background=\"data/levels/test/cut/cut_background.xml\" " +
                                attributes + "><phrases>" + phrases + "</phrases></level>");
  }
  // Opens the scene with the bars in at once, no waiting, leading to the walk level.
  WatchedCutScene* open(const std::string& phrases, const std::string& more = "") {
    // With the bars drawn from the start and no wait, the bars are full after the first update and
    // clicks count at once.
    writeScene(kScene,
               std::string("next_level=\"") + kCutSceneWalk + "\" draw_black_lines_on_start=\"1\" wait_before_black_lines=\"0\" " +
                   more,
               phrases);
    return load(kScene);
  }
  // Returns null when the loaded board is not a WatchedCutScene, which the tests' ASSERT_NE
  // catches.
  WatchedCutScene* load(const std::string& path) {
    harness.app.LoadLevel(path);
    return board();
  }
  // Null once the app has switched to the walk level's BoardDouble.
  WatchedCutScene* board() { return dynamic_cast<WatchedCutScene*>(harness.app.GetBoard()); }
  // at() throws on an index past the phrases, failing the test instead of reading outside them.
  const CutScenePhrase& phrase(int i) { return board()->GetPhrases().at(size_t(i)); }
  // Updates until the current phrase changes or the scene asks to go; the updates taken.
  int updatesUntilThePhraseEnds(int limit = 2000) {
    const int start = board()->GetCurrentPhrase();
    for (int i = 1; i <= limit; ++i) {
      harness.update();
      // Also stops on a level request, because the last phrase never advances the index (the
      // second test checks it stays at 1).
      if (board()->GetCurrentPhrase() != start || !WatchedCutScene::asked.empty()) return i;
    }
    return -1;
  }
  // The mouse is moved first so the down and up land where the cursor is; button -1 is the right
  // button.
  void rightClick(int x, int y) {
    harness.moveMouse(x, y);
    harness.manager().OnMouseDown(x, y, -1);
    harness.manager().OnMouseUp(x, y, -1);
  }

  test::SceneHarness harness;
};

// ---------------------------------------------------------------------------------------
// Phrases

TEST_F(CutSceneTest, SixtyCharactersRevealFromOneToFourSecondsAndEndAfterFiveAndAHalf) {
  // Sixty characters give a reveal time of 3 s and a show time of 3 s; the pause is 2.5 s.
  ASSERT_NE(open("<phrase text=\"100\"/><phrase/>"), nullptr);
  EXPECT_FLOAT_EQ(phrase(0).revealTime, 3.0f);
  EXPECT_FLOAT_EQ(phrase(0).showTime, 3.0f);
  EXPECT_FLOAT_EQ(phrase(0).pause, 2.5f);
  struct Moment {
    int updates;  // since the phrase began
    float reveal;
  };
  int done = 0;
  // At 100 updates a second, the reveal stays 0 for the first 1 s, reaches 0.5 at 2.5 s (1 + 1.5)
  // and 1 at 4 s, then holds.
  for (const Moment& moment : {Moment{100, 0.0f}, Moment{250, 0.5f}, Moment{400, 1.0f}, Moment{450, 1.0f}}) {
    // Only the difference is run, so the moments add up from the phrase's start.
    harness.update(moment.updates - done);
    done = moment.updates;
    EXPECT_NEAR(phrase(0).reveal, moment.reveal, 0.01f) << moment.updates;
  }
  const int end = done + updatesUntilThePhraseEnds();
  // The phrase ends at 550 updates, its show time plus pause: 3 + 2.5 s.
  EXPECT_NEAR(end, 550, 1);
}

TEST_F(CutSceneTest, APhraseWithoutTextEndsAfterOneSecondAndTheLastEndsTheScene) {
  ASSERT_NE(open("<phrase/><phrase show_time=\"2\"/>"), nullptr);
  // No text: a reveal time of 5 s and a pause of 1 s, yet the phrase ends after 100 updates (1 s).
  EXPECT_FLOAT_EQ(phrase(0).revealTime, 5.0f);
  EXPECT_FLOAT_EQ(phrase(0).pause, 1.0f);
  EXPECT_NEAR(updatesUntilThePhraseEnds(), 100, 1);
  EXPECT_EQ(board()->GetCurrentPhrase(), 1);
  // The second phrase shows 2 s and pauses 1 s, 300 updates; as it is the last, the scene asks for
  // the next level and the index stays at 1.
  EXPECT_NEAR(updatesUntilThePhraseEnds(), 300, 1);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{kCutSceneWalk});
  EXPECT_EQ(board()->GetCurrentPhrase(), 1);
}

// A text id missing from the game's texts gives an empty text, which once divided its
// reveal by a reveal time of 0 and drew with a share that was no number.
TEST_F(CutSceneTest, APhraseWhoseTextIsMissingHasNothingLeftToReveal) {
  ASSERT_NE(open("<phrase text=\"999\"/><phrase/>"), nullptr);
  EXPECT_FLOAT_EQ(phrase(0).revealTime, 0.0f);
  // The steps add up to 1, 101 and 201 updates; a frame is drawn at each so the drawing reads the
  // reveal too.
  for (int updates : {1, 100, 100}) {
    harness.update(updates);
    harness.frame();
    EXPECT_FLOAT_EQ(phrase(0).reveal, 1.0f) << updates;
  }
}

TEST_F(CutSceneTest, TheFirstClickRevealsTheWholeTextAndTheSecondEndsThePhrase) {
  ASSERT_NE(open("<phrase text=\"100\"/><phrase text=\"101\"/>"), nullptr);
  // After 150 updates the reveal is about 0.17 (0.5 s of 3), well under a half.
  harness.update(150);
  EXPECT_LT(phrase(0).reveal, 0.5f);
  // The first click only completes the reveal; 50 more updates must not end the phrase, and only
  // the second click moves to phrase 1.
  harness.click(500, 400);
  harness.update();
  EXPECT_FLOAT_EQ(phrase(0).reveal, 1.0f);
  EXPECT_EQ(board()->GetCurrentPhrase(), 0);
  harness.update(50);
  EXPECT_EQ(board()->GetCurrentPhrase(), 0);
  harness.click(500, 400);
  harness.update();
  EXPECT_EQ(board()->GetCurrentPhrase(), 1);
}

TEST_F(CutSceneTest, APhraseThatMayNotBeSkippedIgnoresClicks) {
  ASSERT_NE(open("<phrase text=\"100\" skip_by_mouse=\"0\"/><phrase/>"), nullptr);
  harness.update(150);
  const float reveal = phrase(0).reveal;
  harness.click(500, 400);
  harness.update();
  // The click is ignored, so the reveal grows by one update's share only: 0.01 s of a 3 s reveal.
  EXPECT_NEAR(phrase(0).reveal, reveal + 0.01f / 3, 1e-4);
}

TEST_F(CutSceneTest, RightClicksAndClicksWhileTheBarsSlideOrTheSceneWaitsDoNothing) {
  struct Case {
    const char* name;
    std::string attributes;
    int updatesBefore;
    bool rightClick;
  };
  // Each case stops the scene at a moment when clicks must not count: a right click mid-phrase,
  // bars still sliding (50 px of 100), a 1 s wait before the bars, a 2 s wait before phrases, and
  // watch mode.
  const Case cases[] = {
      {"right click", "draw_black_lines_on_start=\"1\" wait_before_black_lines=\"0\"", 150, true},
      {"bars sliding in", "wait_before_black_lines=\"0\"", 50, false},
      {"waiting for the bars", "wait_before_black_lines=\"1\"", 50, false},
      {"waiting before phrases", "draw_black_lines_on_start=\"1\" wait_before_black_lines=\"0\" wait_before_phrases=\"2\"",
       50, false},
      {"watch mode", "draw_black_lines_on_start=\"1\" wait_before_black_lines=\"3\" watch_mode=\"1\"", 50, false},
  };
  for (const Case& c : cases) {
    writeScene(kScene, std::string("next_level=\"") + kCutSceneWalk + "\" " + c.attributes, "<phrase text=\"100\"/>");
    ASSERT_NE(load(kScene), nullptr) << c.name;
    // Cleared after loading, so only a request caused by the click would show.
    WatchedCutScene::asked.clear();
    harness.update(c.updatesBefore);
    const float time = phrase(0).time;
    if (c.rightClick) {
      rightClick(500, 400);
    } else {
      harness.click(500, 400);
    }
    // Neither the phrase's time nor its skipped flag nor a level request may change.
    EXPECT_FLOAT_EQ(phrase(0).time, time) << c.name;
    EXPECT_FALSE(phrase(0).skipped) << c.name;
    EXPECT_TRUE(WatchedCutScene::asked.empty()) << c.name;
  }
}

TEST_F(CutSceneTest, WithoutPhrasesAClickGoesToTheNextLevel) {
  // Ten updates with no phrases must not switch by themselves; the click alone asks for the next
  // level.
  ASSERT_NE(open(""), nullptr);
  harness.update(10);
  EXPECT_TRUE(WatchedCutScene::asked.empty());
  harness.click(500, 400);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{kCutSceneWalk});
}

TEST_F(CutSceneTest, PhraseObjectsFadeInAndOutAndPlainOnesShowAndHideAtOnce) {
  harness.writeImage("images/test/cut/lamp.png", 20, 20);
  harness.writeFile("data/levels/test/cut/lamp_background.xml",
                    "<scene><Object image=\"images/test/cut/guard.png\" pos=\"100 100\"/>"
                    "<Object image=\"images/test/cut/lamp.png\" pos=\"300 100\"/></scene>");
  // The root hides the lamp at load; the phrase fades it in at speed 2, hides the guard at once
  // and names an object that does not exist.
  harness.writeFile(kScene,
                    "<level level_type=\"cut_scene\" background=\"data/levels/test/cut/lamp_background.xml\" "
                    "draw_black_lines_on_start=\"1\" wait_before_black_lines=\"0\" objects_to_disable=\"lamp\">"
                    "<phrases><phrase show_time=\"1\"><objects_to_enable><o name=\"lamp\" smooth=\"1\" speed=\"2\"/>"
                    "</objects_to_enable><objects_to_disable><o name=\"guard\" smooth=\"0\"/><o name=\"nobody\"/>"
                    "</objects_to_disable></phrase></phrases></level>");
  ASSERT_NE(load(kScene), nullptr);
  CDrawableObject* lamp = board()->FindObject("lamp");
  CDrawableObject* guard = board()->FindObject("guard");
  ASSERT_TRUE(lamp && guard);
  EXPECT_FALSE(lamp->IsVisible());
  harness.update();
  EXPECT_TRUE(lamp->IsVisible());
  EXPECT_TRUE(lamp->IsFadingIn());
  EXPECT_LT(lamp->GetAlpha(), 255);
  EXPECT_FALSE(guard->IsVisible());
  // After the first update the lamp is still listed as enabled while every disabled entry, the
  // unknown one included, has gone.
  ASSERT_EQ(phrase(0).enabledObjects.size(), 1u);
  EXPECT_TRUE(phrase(0).disabledObjects.empty());
}

// ---------------------------------------------------------------------------------------
// Bars and the skip button

TEST_F(CutSceneTest, BarsOnStartWithAnyValueButZero) {
  // Only "0" turns the bars off; "1" and "yes" both start with full 100-pixel bars and a visible,
  // clickable skip button.
  for (const char* value : {"1", "yes", "0"}) {
    writeScene(kScene, std::string("draw_black_lines_on_start=\"") + value + "\"", "<phrase/>");
    ASSERT_NE(load(kScene), nullptr);
    const bool barsIn = std::string(value) != "0";
    EXPECT_FLOAT_EQ(board()->GetBarHeight(), barsIn ? 100 : 0) << value;
    harness.update();
    EXPECT_FLOAT_EQ(board()->GetSkipButton()->alpha, barsIn ? 1 : 0) << value;
    EXPECT_EQ(board()->GetSkipButton()->mouseVisible, barsIn) << value;
  }
}

TEST_F(CutSceneTest, TheBarsSlideInAfterTheWaitOnePixelPerUpdateAndAreDrawnBlack) {
  // Without bars on start they slide in after the 0.5 s wait, carrying one icon and a short text.
  writeScene(kScene, "wait_before_black_lines=\"0.5\"", "<phrase text=\"101\" icon=\"icon_a\"/>");
  ASSERT_NE(load(kScene), nullptr);
  // 50 updates cover the wait with no bar; 40 more give about 40 px; 100 more reach the 100-pixel
  // cap.
  harness.update(50);
  EXPECT_FLOAT_EQ(board()->GetBarHeight(), 0);
  harness.update(40);
  EXPECT_NEAR(board()->GetBarHeight(), 40, 1);
  harness.update(100);
  EXPECT_FLOAT_EQ(board()->GetBarHeight(), 100);
  harness.frame();
  int bars = 0;
  // A bar counts when it is a black fill spanning the full 1024 width, either 0 to 100 or 668 to
  // 768.
  for (const test::DrawnItem& item : harness.graphics.drawn) {
    if (item.kind != "fill" || item.color != Voro::Color(0, 0, 0)) continue;
    const bool top = item.top() == 0 && item.bottom() == 100;
    const bool bottom = item.top() == 668 && item.bottom() == 768;
    bars += (top || bottom) && item.left() == 0 && item.right() == 1024;
  }
  EXPECT_EQ(bars, 2);
  ASSERT_EQ(harness.graphics.imagesEndingIn("item_back.png").size(), 1u);
  EXPECT_FLOAT_EQ(harness.graphics.imagesEndingIn("item_back.png")[0].top(), 668);
  const std::vector<test::DrawnItem> icons = harness.graphics.imagesEndingIn("icon_a.png");
  ASSERT_EQ(icons.size(), 1u);
  // The icon is drawn 10 px from the left and 4 px below the bottom bar's top edge at 668.
  EXPECT_FLOAT_EQ(icons[0].left(), 10);
  EXPECT_FLOAT_EQ(icons[0].top(), 672);
}

TEST_F(CutSceneTest, TheSkipButtonSitsInTheTopBarAndLeadsToTheNextLevel) {
  ASSERT_NE(open("<phrase text=\"100\"/>"), nullptr);
  harness.update();
  CMyButton* skip = board()->GetSkipButton();
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->x, 1024 - 80);
  EXPECT_EQ(skip->y, 100 - 30);
  EXPECT_EQ(skip->label, L"Skip");
  EXPECT_FALSE(skip->ownerDrawn);
  // A click in the middle of the 80 by 30 button asks for the walk level once and plays the click
  // sound once.
  harness.click(skip->x + 40, skip->y + 15);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{kCutSceneWalk});
  EXPECT_EQ(harness.sound("sounds/game_sounds/button_click")->plays, 1);
  // Frames are drawn until the switch completes, at most 300.
  for (int i = 0; i < 300 && harness.app.GetBoard()->GetLevelPath() != kCutSceneWalk; ++i) harness.frame();
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), kCutSceneWalk);
}

TEST_F(CutSceneTest, SkippingPassesTheCutScenesOfTheEpisodeAndStopsAtAnotherEpisode) {
  // The chain runs cut, cut_b, cut_c in ep_1, then cut_d in ep_2 and the walk level; the first
  // level outside ep_1 is cut_d.
  writeScene("data/levels/ep_1/cut_b/cut_b.xml", "next_level=\"data/levels/ep_1/cut_c/cut_c.xml\"", "");
  writeScene("data/levels/ep_1/cut_c/cut_c.xml", "next_level=\"data/levels/ep_2/cut_d/cut_d.xml\"", "");
  writeScene("data/levels/ep_2/cut_d/cut_d.xml", std::string("next_level=\"") + kCutSceneWalk + "\"", "");
  writeScene(kScene, "next_level=\"data/levels/ep_1/cut_b/cut_b.xml\"", "<phrase/>");
  ASSERT_NE(load(kScene), nullptr);
  EXPECT_TRUE(board()->IsFollowedByCutScene());
  EXPECT_TRUE(CutSceneChainActive);
  EXPECT_EQ(board()->GetLevelAfterCutScenes(), "data/levels/ep_2/cut_d/cut_d.xml");
  harness.update();
  // While a chain is active the skip button is owner drawn.
  EXPECT_TRUE(board()->GetSkipButton()->ownerDrawn);
  // Pressing the button by id skips the rest of the episode's chain: the board asks for cut_d,
  // clears the chain flag and the owner drawing.
  board()->ButtonDepress(CCutSceneBoard::kSkipButtonId);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{"data/levels/ep_2/cut_d/cut_d.xml"});
  EXPECT_FALSE(CutSceneChainActive);
  EXPECT_FALSE(board()->GetSkipButton()->ownerDrawn);
}

TEST_F(CutSceneTest, ACycleOfCutScenesEndsAtTheFirstLevelMetAgain) {
  writeScene("data/levels/ep_1/cut_b/cut_b.xml", "next_level=\"data/levels/ep_1/cut_c/cut_c.xml\"", "");
  // cut_c leads back to cut_b spelled with capitals, closing a loop.
  writeScene("data/levels/ep_1/cut_c/cut_c.xml", "next_level=\"DATA/levels/ep_1/cut_b/cut_b.xml\"", "");
  writeScene(kScene, "next_level=\"data/levels/ep_1/cut_b/cut_b.xml\"", "");
  ASSERT_NE(load(kScene), nullptr);
  // The second visit is written in other letters: still the same level.
  EXPECT_EQ(board()->GetLevelAfterCutScenes(), "DATA/levels/ep_1/cut_b/cut_b.xml");
}

TEST_F(CutSceneTest, ASkipDuringAPendingSwitchRedirectsIt) {
  writeScene("data/levels/ep_1/cut_b/cut_b.xml", std::string("next_level=\"") + kCutSceneWalk + "\"", "");
  writeScene(kScene, "next_level=\"data/levels/ep_1/cut_b/cut_b.xml\" draw_black_lines_on_start=\"1\"", "");
  ASSERT_NE(load(kScene), nullptr);
  // After 120 updates with no phrases, a click starts the switch to cut_b.
  harness.update(120);
  harness.click(500, 400);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{"data/levels/ep_1/cut_b/cut_b.xml"});
  // Skipping before that switch completes must still end on the level after the chain, the walk
  // level.
  board()->ButtonDepress(CCutSceneBoard::kSkipButtonId);
  for (int i = 0; i < 300 && harness.app.GetBoard()->GetLevelPath() != kCutSceneWalk; ++i) harness.frame();
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), kCutSceneWalk);
}

// ---------------------------------------------------------------------------------------
// Credits, cursor, watch mode, focus

TEST_F(CutSceneTest, CreditsScrollUntilTheLastLineReachesY480AndEndOnlyWithAClick) {
  // The range 500 to 510 takes only the ids written, three lines; the credits run before the
  // phrase.
  ASSERT_NE(open("<phrase/>", "credits=\"500 510\""), nullptr);
  EXPECT_EQ(board()->GetCreditLines(),
            (std::vector<std::wstring>{L"First credit", L"Second credit", L"Third credit"}));
  harness.update(5);
  // The skip button starts to fade within 5 updates of the credits starting.
  EXPECT_LT(board()->GetSkipButton()->alpha, 1.0f);
  harness.update(110);
  EXPECT_TRUE(board()->AreCreditsRunning());
  EXPECT_TRUE(WatchedCutScene::asked.empty());
  harness.update(3000);
  // After about 31 s the third line, two 20-pixel steps below the scroll offset, rests at y 480,
  // the skip button is gone and no level has been asked for.
  EXPECT_FLOAT_EQ(board()->GetCreditsScroll() + 20 * 2, 480);
  EXPECT_FLOAT_EQ(board()->GetSkipButton()->alpha, 0);
  EXPECT_TRUE(WatchedCutScene::asked.empty());
  harness.click(500, 400);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{kCutSceneWalk});
}

TEST_F(CutSceneTest, TheCursorHidesForTheFirstSecondAndAHalfAndAfterThreeSecondsAtRest) {
  ASSERT_NE(open("<phrase text=\"100\"/>"), nullptr);
  harness.moveMouse(10, 10);
  // 1.4 s in, the cursor is hidden, as it is for the first 1.5 s.
  harness.update(140);
  EXPECT_FALSE(board()->IsCursorShown());
  harness.update(20);
  // The mouse rested since before the scene had run 1.5 s.
  EXPECT_FALSE(board()->IsCursorShown());
  // A move shows it again; it stays through 2.9 s more of rest and is hidden after 3.1 s.
  harness.moveMouse(20, 20);
  harness.update();
  EXPECT_TRUE(board()->IsCursorShown());
  harness.update(290);
  EXPECT_TRUE(board()->IsCursorShown());
  harness.update(20);
  EXPECT_FALSE(board()->IsCursorShown());
}

TEST_F(CutSceneTest, WatchModeWaitsAndSwitchesAndClearsTheSummary) {
  // The summary id is stored in the chosen player's profile when the scene loads.
  UserProfile* player = harness.choosePlayer("casual", L"watcher");
  writeScene(kScene, std::string("next_level=\"") + kCutSceneWalk + "\" watch_mode=\"1\" wait_before_black_lines=\"2\" summary_text=\"101\"",
             "<phrase text=\"100\"/>");
  ASSERT_NE(load(kScene), nullptr);
  EXPECT_EQ(player->cut_scene_summary, 101);
  // Watch mode keeps the bars at 0 and waits the 2 s: nothing at 1.9 s, the switch at 2.1 s, when
  // the summary is reset to -1.
  harness.update(190);
  EXPECT_TRUE(WatchedCutScene::asked.empty());
  EXPECT_FLOAT_EQ(board()->GetBarHeight(), 0);
  harness.update(20);
  EXPECT_EQ(WatchedCutScene::asked, std::vector<std::string>{kCutSceneWalk});
  EXPECT_EQ(player->cut_scene_summary, -1);
}

TEST_F(CutSceneTest, TheScenePausesWithoutFocus) {
  ASSERT_NE(open("<phrase text=\"100\"/>"), nullptr);
  harness.update(120);
  const float time = phrase(0).time;
  // While the window is inactive, 200 updates leave the phrase's time unchanged.
  harness.setWindowActive(false);
  harness.update(200);
  EXPECT_FLOAT_EQ(phrase(0).time, time);
  harness.setWindowActive(true);
  harness.update(1);
  // One update after focus returns advances it by 0.01 s.
  EXPECT_NEAR(phrase(0).time, time + 0.01f, 1e-4);
}

}  // namespace
