/*
 * Runs the application base through start-up, its main loop, event dispatch, settings, muting,
 * cursors, screenshots and timing. It uses a recording renderer and window, a fake clock, fake
 * input and fake sounds. The fake clock moves only when the loop sleeps or a test advances it, so
 * update counts and app times follow exactly from the loop's pacing. The per-user data and runtime
 * folders point at a temporary folder before the application is built, so settings and screenshots
 * land there. TestApp counts updates, fixed-step updates and draws, and runs a hook on each update
 * through which tests stall the clock or ask to quit. A second group runs the same loop on a real
 * OpenGL window and skips the tests where no such window can be made.
 */
#include "framework/app/VoroAppBase.h"

#include "engine/KInput.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "framework/app/FrameCounter.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroProperties.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/ImageCache.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/VoroImage.h"
#include "framework/graphics/StringUtils.h"
#include "platform/PlatformCursor.h"
#include "platform/PlatformFiles.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeInput.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RecordingWidget.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Voro::VoroAppBase;

// Counts the loop's steps; a test hooks into each update.
class TestApp : public VoroAppBase {
 public:
  int updates = 0;
  int updateFs = 0;
  int draws = 0;
  float lastSteps = 0;
  int quitTime = 0;  // app time when quitAfter asked to quit
  std::function<void(TestApp&)> onUpdate;

  void Update() override {
    ++updates;
    VoroAppBase::Update();
    // The hook runs after the base update, so it sees the state that update left.
    if (onUpdate) onUpdate(*this);
  }
  void UpdateF(float steps) override {
    ++updateFs;
    lastSteps = steps;
    VoroAppBase::UpdateF(steps);
  }
  void Draw(Voro::Graphics* g) override {
    ++draws;
    VoroAppBase::Draw(g);
  }
};

// A widget that records what reaches it.
class DeletionCountingWidget : public Voro::Widget {
 public:
  // The optional counter lets a test see how many times the widget was destroyed.
  explicit DeletionCountingWidget(int* deletions = nullptr) : deletions(deletions) {}
  ~DeletionCountingWidget() override {
    if (deletions) ++*deletions;
  }
  void MouseDown(int, int, int clicks) override { this->clicks.push_back(clicks); }
  void MouseWheel(int steps) override { wheels.push_back(steps); }
  void KeyDown(int key) override { keysDown.push_back(key); }
  void KeyUp(int key) override { keysUp.push_back(key); }

  int* deletions;
  std::vector<int> clicks, wheels, keysDown, keysUp;
};

class VoroAppBaseTest : public ::testing::Test {
 protected:
  // Points lookups in the program folder at the temporary folder for the length of the test.
  void SetUp() override { platform::setProgramFolderOverride(folder.path()); }
  void TearDown() override { platform::setProgramFolderOverride(""); }

  void init() { ASSERT_TRUE(app.Init()); }
  // Valid only after init(): the cast assumes that the window the application made is the test
  // platform's recording window.
  test::RecordingWindow& window() { return *static_cast<test::RecordingWindow*>(app.window); }
  std::string userFile(const std::string& name) {
    // The name is appended directly to the converted per-user folder, with no separator added.
    return Voro::WidePathToNative(Voro::AppDataFolder()) + name;
  }
  // Quits after the given number of updates.
  void quitAfter(int count) {
    app.onUpdate = [count](TestApp& a) {
      if (a.updates < count) return;
      // The time is read before quitting because the shut-down that follows also sleeps on the
      // fake clock.
      a.quitTime = a.GetAppTime();
      a.RequestQuit();
    };
  }
  // A top-level widget over the screen that changes, and asks to be drawn, every update.
  void addMovingWidget() {
    moving = std::make_unique<test::RecordingWidget>(&widgetLog, "moving", 0, 0, 800, 600);
    // Marking the widget dirty on each update keeps every frame different from the screen, so the
    // loop has to present it.
    moving->onUpdate = [this] { moving->MarkDirty(); };
    app.GetWidgetManager()->AddWidget(moving.get());
  }
  size_t presents() { return renderer.count("flipBackBuffer"); }
  // Hands the event straight to the window callback, as the window would, so it is queued for
  // ProcessEvents.
  void send(KWindowEvent event) { VoroAppBase::OnWindowEvent(&event); }
  static KWindowEvent event(int type, int button = 0, int key = kNoKeyCode, int wheel = 0) {
    KWindowEvent e;
    e.type = type;
    e.button = button;
    e.keyCode = key;
    // The wheel field is 16 bits, so the value is narrowed to fit.
    e.wheel = static_cast<int16_t>(wheel);
    return e;
  }

  test::TempFolder folder;
  // Declared before the fakes and the application, so the environment is already set when they are
  // built; the application, declared after the fakes, is destroyed before them.
  test::ScopedEnv dataHome{"XDG_DATA_HOME", folder.path()};
  test::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path()};
  test::RecordingRenderer renderer;
  test::FakeClock clock;
  test::FakeSounds sounds;
  test::FakeInput input;
  TestApp app;
  test::WidgetLog widgetLog;
  std::unique_ptr<test::RecordingWidget> moving;  // removed by the manager's shut-down
};

TEST_F(VoroAppBaseTest, InitFallsBackToOpenGLAndMakesEverything) {
  init();
  // Init settles on OpenGL, both in the application's field and in the global.
  EXPECT_EQ(app.rendererKind, K_RENDERER_OPENGL);
  EXPECT_EQ(RendererKind, K_RENDERER_OPENGL);
  EXPECT_TRUE(window().created);
  EXPECT_EQ(window().width, 800);
  EXPECT_EQ(window().height, 600);
  EXPECT_NE(window().eventCallback, nullptr);
  // The frame-rate cap is set exactly once during Init.
  EXPECT_EQ(renderer.count("setMaxFrameRate"), 1u);
  EXPECT_NE(Voro::ScreenTarget, nullptr);
  EXPECT_NE(app.GetResourceManager(), nullptr);
  EXPECT_NE(app.GetImageCache(), nullptr);
  EXPECT_NE(app.GetFontCache(), nullptr);
  EXPECT_NE(app.GetMusicManager(), nullptr);
  EXPECT_NE(app.GetSoundManager(), nullptr);
  EXPECT_NE(app.GetWidgetManager(), nullptr);
  // The widget manager spans the 800-pixel width of the window.
  EXPECT_EQ(app.GetWidgetManager()->destRect.width, 800);
}

TEST_F(VoroAppBaseTest, SecondInstanceMakesInitFail) {
  const std::string lock = Voro::ToNarrow(app.title) + "-88d106b0-1fc6-11df";
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  // The child holds the instance lock. It reports 'y' through one pipe once it has the lock, then
  // blocks on the other pipe until the parent has tried Init.
  const pid_t other = ::fork();
  if (other == 0) {
    const char held = activateRunningInstance(lock.c_str()) ? 'n' : 'y';
    char c = 0;
    (void)!::write(ready[1], &held, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  // With the lock held elsewhere, Init fails before any window is made.
  EXPECT_FALSE(app.Init());
  EXPECT_EQ(app.window, nullptr);
  (void)!::write(release[1], "x", 1);
  ::waitpid(other, nullptr, 0);
  // All four pipe ends are closed only after the child has been released and reaped.
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(VoroAppBaseTest, RunWithQuitAlreadySetReturnsAtOnce) {
  init();
  app.RequestQuit();
  app.Run();
  // A quit requested before Run ends it before the first update and without the shut-down: no
  // events are processed, the sound manager remains and the window is not terminated.
  EXPECT_EQ(app.updates, 0);
  EXPECT_NE(app.GetSoundManager(), nullptr);
  EXPECT_FALSE(window().quitRequested);
  EXPECT_EQ(renderer.count("processEvents"), 0u);
}

TEST_F(VoroAppBaseTest, WithoutRetraceOneUpdatePerTenMilliseconds) {
  init();
  app.SetWaitForVSync(false);
  quitAfter(100);
  const int start = app.GetAppTime();
  app.Run();
  // The loop slept its idle time: the fake clock moves only when slept on. (Shut-down's
  // wait for the loader thread sleeps too, so the time is taken when the loop quits.)
  EXPECT_NEAR(app.quitTime - start, 1000, 10);
  // Without the retrace each update is one fixed step of 10 ms, so 100 updates take about a second
  // and the steps handed over are 1.0.
  EXPECT_NEAR(app.updateFs, 100, 1);
  EXPECT_EQ(app.lastSteps, 1.0f);
  EXPECT_GT(app.draws, 0);
  EXPECT_TRUE(window().quitRequested);  // the shut-down terminated the window
  // The shut-down at the end of Run releases the sound manager.
  EXPECT_EQ(app.GetSoundManager(), nullptr);
}

TEST_F(VoroAppBaseTest, LongStallGivesAtMostTwentyCatchUpUpdates) {
  init();
  app.SetWaitForVSync(false);
  // A finished loader limits the updates between draws to ten; without one the backlog
  // alone bounds them.
  app.startLoadingThread = false;
  addMovingWidget();
  int drawsAtStall = -1, updatesAtStall = 0, catchUps = -1;
  app.onUpdate = [&](TestApp& a) {
    if (a.updates == 50) {
      // A 5-second jump at update 50 stands for a stall; the first draw after it ends the count.
      clock.advanceMilliseconds(5000);
      drawsAtStall = a.draws;
      updatesAtStall = a.updates;
    } else if (drawsAtStall >= 0 && catchUps < 0 && a.draws > drawsAtStall) {
      // The update whose hook first sees the new draw came after that draw, so it is left out of
      // the catch-up count.
      catchUps = a.updates - 1 - updatesAtStall;
      a.RequestQuit();
    }
  };
  app.Run();
  // The stall leaves about 500 updates due at 10 ms each, but only up to 20 are expected to run
  // before a frame is drawn.
  EXPECT_GE(catchUps, 15);
  EXPECT_LE(catchUps, 20);
}

TEST_F(VoroAppBaseTest, RefreshRateZeroCountsAsSixtyHertz) {
  init();
  window().refreshRate = 0;
  addMovingWidget();
  quitAfter(100);
  app.Run();
  // A refresh rate of 0 is taken as 60 Hz, so each frame carries 100 / 60 of an update's step.
  EXPECT_FLOAT_EQ(app.lastSteps, static_cast<float>(1000.0 / 600.0));
  // 100 updates a second at 60 frames a second.
  EXPECT_NEAR(app.draws, 60, 2);
}

TEST_F(VoroAppBaseTest, RetraceIsGivenUpAfterThreeFastRunsAndASlowRunResetsTheCount) {
  init();
  // The recording window's presents return at once, as where the retrace is not waited for.
  addMovingWidget();
  std::vector<bool> activeAfterRun;
  int previousCount = 0;
  app.onUpdate = [&](TestApp& a) {
    // vsyncTestCount dropping back to 0 marks the end of a retrace test run, and the retrace state
    // is recorded after each run.
    if (previousCount != 0 && a.vsyncTestCount == 0) {
      activeAfterRun.push_back(a.IsVSyncActive());
      if (activeAfterRun.size() == 5) a.RequestQuit();
    }
    previousCount = a.vsyncTestCount;
    // 10 ms added on each update during the second run makes its presents look slow.
    if (activeAfterRun.size() == 1) clock.advanceMilliseconds(10);  // the second run is slow
  };
  app.Run();
  // Run one is fast, run two is slow and resets the count, and then three fast runs in a row
  // (three, four and five) make the loop give the retrace up.
  EXPECT_EQ(activeAfterRun, (std::vector<bool>{true, true, true, true, false}));

  // The shut-down saved the retrace as off.
  Voro::VoroProperties saved;
  ASSERT_TRUE(Voro::VoroPropertiesParser(&saved).ParsePropertiesFile(Voro::AppDataFolder() +
                                                                     L"settings.xml"));
  ASSERT_TRUE(saved.HasBoolean(L"WaitForVSync"));
  EXPECT_FALSE(saved.GetBoolean(L"WaitForVSync"));
}

// With the retrace and without it: the loop presents a frame only when it would differ
// from the screen, and sleeps until the next update is due instead.
class VoroAppBaseIdleTest : public VoroAppBaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Two seconds of updates, each also running `each`; answers the frames presented after
  // the first one.
  size_t presentsAfterTheFirstFrame(const std::function<void(TestApp&)>& each = nullptr) {
    // The parameter turns the retrace on or off for the whole run.
    app.SetWaitForVSync(GetParam());
    size_t first = 0;
    app.onUpdate = [&](TestApp& a) {
      if (a.updates == 1) first = presents();
      if (each) each(a);
      // 200 updates at 100 a second make two seconds of app time.
      if (a.updates < 200) return;
      a.quitTime = a.GetAppTime();
      a.RequestQuit();
    };
    const size_t before = presents();
    start = app.GetAppTime();
    app.Run();
    // Exactly one frame is presented by the first update, whatever is on the screen.
    EXPECT_EQ(first - before, 1u);
    return presents() - first;
  }

  int start = 0;
};

TEST_P(VoroAppBaseIdleTest, AStillScreenPresentsNoNewFrameAndTheLoopSleeps) {
  init();
  auto still = std::make_unique<test::RecordingWidget>(&widgetLog, "still", 0, 0, 800, 600);
  app.GetWidgetManager()->AddWidget(still.get());
  EXPECT_EQ(presentsAfterTheFirstFrame(), 0u);
  EXPECT_EQ(std::count(widgetLog.begin(), widgetLog.end(), "still:draw"), 1);
  // The fake clock moves only while the loop sleeps: it slept out the two seconds.
  EXPECT_NEAR(app.quitTime - start, 2000, 20);
}

TEST_P(VoroAppBaseIdleTest, AMovingScreenPresentsEveryFrame) {
  init();
  addMovingWidget();
  const size_t frames = presentsAfterTheFirstFrame();
  // 100 updates a second: each is a frame without the retrace; at 60 Hz a frame holds 1.67.
  EXPECT_NEAR(static_cast<double>(frames), GetParam() ? 120 : 200, 2);
  // Each presented frame is one draw, plus the draw for the first frame.
  EXPECT_EQ(static_cast<size_t>(app.draws), frames + 1);
}

// The window's own software cursor follows the mouse: a move is presented even though no
// widget changed.
TEST_P(VoroAppBaseIdleTest, InputBringsOneFrameOverAStillScreen) {
  init();
  const size_t frames = presentsAfterTheFirstFrame([this](TestApp& a) {
    // One mouse move halfway through brings exactly one more draw and one more present.
    if (a.updates == 50) send(event(KEVENT_MOUSEMOVE));
  });
  EXPECT_EQ(frames, 1u);
  EXPECT_EQ(app.draws, 2);
}

INSTANTIATE_TEST_SUITE_P(RetraceOnAndOff, VoroAppBaseIdleTest, ::testing::Bool());

TEST_F(VoroAppBaseTest, AppTimeMovesForwardByAtMost250PerReading) {
  EXPECT_EQ(app.GetAppTime(), 0);  // the first reading only starts the clock
  // clock step -> time added
  const std::pair<int, int> steps[] = {{5, 5}, {0, 0}, {400, 250}, {250, 250}, {7, 7}};
  int expected = 0;
  for (auto [step, added] : steps) {
    clock.advanceMilliseconds(step);
    expected += added;
    // A step above 250 ms adds only 250, and a step of exactly 250 passes whole.
    EXPECT_EQ(app.GetAppTime(), expected) << step;
  }
  // A clock that went back adds the average step instead.
  const unsigned average = app.averageStep;
  // Putting the last engine tick 100 ms ahead makes the clock appear to have gone back.
  app.lastEngineTick = getMilliseconds() + 100;
  EXPECT_EQ(app.GetAppTime(), expected + static_cast<int>(average));
}

TEST_F(VoroAppBaseTest, EventsReachTheWidgetsThroughTheTable) {
  init();
  auto* widget = new DeletionCountingWidget;
  app.GetWidgetManager()->AddWidget(widget);
  // Sized over the whole screen after being added, so the mouse events land on it.
  widget->Resize(0, 0, 800, 600);
  app.GetWidgetManager()->SetFocus(widget);
  input.keysDown = {EngineKeyTable[8]};  // left Control

  send(event(KEVENT_MOUSEMOVE));
  send(event(KEVENT_DOUBLECLICK, 2));
  send(event(KEVENT_MOUSEDOWN, 3));
  send(event(KEVENT_MOUSEDOWN, 4));  // no such button
  send(event(KEVENT_WHEEL, 0, kNoKeyCode, -240));
  send(event(KEVENT_WHEEL, 0, kNoKeyCode, 119));
  send(event(KEVENT_KEYDOWN, 0, 28));  // Ctrl+D
  send(event(KEVENT_KEYUP, 0, 28));
  send(event(KEVENT_KEYDOWN, 0, 30));
  send(event(KEVENT_CHARACTER_EARLY));  // not a type the loop takes
  // Of the ten events sent, the character event is not queued.
  EXPECT_EQ(app.eventQueue.size(), 9u);
  EXPECT_TRUE(app.ProcessEvents());
  // The second call finds the queue empty and answers false.
  EXPECT_FALSE(app.ProcessEvents());

  // As expected here, the double click with button 2 arrives as -2 and the press of button 3 as 3,
  // while button 4 is dropped.
  EXPECT_EQ(widget->clicks, (std::vector<int>{-2, 3}));
  // Wheel values come in units of 120 and are truncated toward zero: -240 gives -2 and 119 gives
  // 0.
  EXPECT_EQ(widget->wheels, (std::vector<int>{-2, 0}));
  EXPECT_EQ(widget->keysDown, std::vector<int>{30});
  // With Control held, the application takes the press of 28 and only its release reaches the
  // widget.
  EXPECT_EQ(widget->keysUp, std::vector<int>{28});
  app.GetWidgetManager()->RemoveWidget(widget);
  delete widget;
}

TEST_F(VoroAppBaseTest, SafeDeletedWidgetsGoOnceAndOnlyOutsideTheLoopTurn) {
  int deletions = 0;
  auto* widget = new DeletionCountingWidget(&deletions);
  app.SafeDeleteWidget(widget);
  app.SafeDeleteWidget(widget);
  // A widget queued twice is listed only once.
  EXPECT_EQ(app.safeDeleteList.size(), 1u);
  app.loopDepth = 1;  // inside a turn
  app.ProcessSafeDeletes();
  // Deletion waits while loopDepth shows that a loop turn is in progress.
  EXPECT_EQ(deletions, 0);
  app.loopDepth = 0;
  app.ProcessSafeDeletes();
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(app.safeDeleteList.empty());
}

TEST_F(VoroAppBaseTest, ScreenshotTakesTheNumberAfterTheHighest) {
  init();
  // The first screenshot finds no numbered files and takes image0.
  app.TakeScreenshot();
  const std::string shots = userFile("_screenshots");
  for (const char* name : {"image0.png", "image7.png", "notes.txt", "image9.jpg"})
    ASSERT_TRUE(platform::replaceFile(shots + "/" + name, "x", 1));
  app.TakeScreenshot();
  const auto saves = renderer.callsNamed("saveBackBuffer");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].text, shots + "/image0.png");
  // Only .png names count: the highest, image7, gives image8, and the .jpg and the text file are
  // ignored.
  EXPECT_EQ(saves[1].text, shots + "/image8.png");
  EXPECT_EQ(saves[1].args[0], 3);  // PNG
}

TEST_F(VoroAppBaseTest, MutingKeepsTheStoredVolumesAndSavesOnlyThePlayersMutes) {
  init();
  app.Mute(false);
  app.SetMusicVolume(50);
  EXPECT_EQ(app.GetMusicVolume(), 50);
  // While muted, both master volumes stay at 0 even as the stored music volume changes.
  EXPECT_EQ(Voro::MusicSoundBase::GetMusicMasterVolume(), 0);
  EXPECT_EQ(Voro::MusicSoundBase::GetSfxMasterVolume(), 0);
  app.Unmute(false);
  EXPECT_FALSE(app.IsMuted());
  EXPECT_EQ(Voro::MusicSoundBase::GetMusicMasterVolume(), 50);
  // Unmuting restores the stored volumes: 50 for music and 40 for effects.
  EXPECT_EQ(Voro::MusicSoundBase::GetSfxMasterVolume(), 40);

  // Muted count minus automatic mutes -> saved "Muted"
  const struct {
    int automatic, manual;
    bool saved;
  } cases[] = {{2, 1, true}, {2, 0, false}, {0, 1, true}};
  for (const auto& c : cases) {
    // Both counts are reset, so each case starts unmuted.
    app.muteCount = app.autoMuteCount = 0;
    for (int i = 0; i < c.automatic; ++i) app.Mute(true);
    for (int i = 0; i < c.manual; ++i) app.Mute(false);
    app.WriteSettings();
    // Starting from the opposite value makes sure the read really overwrote it.
    bool muted = !c.saved;
    EXPECT_TRUE(app.GetSettingBool(L"Muted", &muted));
    EXPECT_EQ(muted, c.saved) << c.automatic << " " << c.manual;
  }
}

TEST_F(VoroAppBaseTest, SettingsComeFromThePerUserFile) {
  const std::string text =
      "<Properties>\n<Boolean id=\"IsWindowed\">true</Boolean>\n"
      "<Integer id=\"MusicVolume\">33</Integer>\n<Boolean id=\"Muted\">true</Boolean>\n"
      "<Boolean id=\"WaitForVSync\">false</Boolean>\n</Properties>\n";
  ASSERT_TRUE(platform::replaceFile(userFile("settings.xml"), text.data(), text.size()));
  // Settings are read from the per-user settings.xml without calling Init.
  app.ReadSettings();
  EXPECT_TRUE(app.IsWindowed());
  EXPECT_EQ(app.GetMusicVolume(), 33);
  // The effects volume is absent from the file and keeps 40.
  EXPECT_EQ(app.GetSfxVolume(), 40);
  EXPECT_TRUE(app.IsMuted());
  EXPECT_FALSE(app.IsVSyncActive());
  int volume = 0;
  EXPECT_TRUE(app.GetSettingInt(L"MusicVolume", &volume));
  EXPECT_EQ(volume, 33);
  EXPECT_FALSE(app.GetSettingInt(L"Missing", &volume));
  // A null out-pointer makes the read answer false, even for a key that is present.
  EXPECT_FALSE(app.GetSettingInt(L"MusicVolume", nullptr));
}

TEST_F(VoroAppBaseTest, CursorKindsPickSystemCursorsOrTheGamesImage) {
  init();
  app.SetCursor(3);
  EXPECT_EQ(platform::currentCursorShape(), platform::CursorShape::IBeam);
  // 25 is out of range and leaves kind 3 in place.
  app.SetCursor(25);
  EXPECT_EQ(app.GetCursor(), 3);
  app.SetCursor(11);
  EXPECT_EQ(platform::currentCursorShape(), platform::CursorShape::None);

  Voro::VoroImage image;
  app.SetCursorImage(9, &image);
  input.cursorX = 100;
  input.cursorY = 100;
  app.SetCursor(9);
  EXPECT_TRUE(isMouseCursorHidden());  // the game draws the image
  // Turning custom cursors off makes kind 9 fall back to a system shape.
  app.SetCustomCursorsEnabled(false);
  EXPECT_FALSE(isMouseCursorHidden());
  EXPECT_EQ(platform::currentCursorShape(), platform::CursorShape::SizeWE);
}

TEST_F(VoroAppBaseTest, CursorImageIndexesOutsideTheTableAreIgnored) {
  Voro::VoroImage image;
  // The table holds indexes 0 to 18; any other index is neither stored nor returned.
  for (int index : {-1, 19, 200}) {
    app.SetCursorImage(index, &image);
    EXPECT_EQ(app.GetCursorImage(index), nullptr) << index;
  }
  app.SetCursorImage(18, &image);
  EXPECT_EQ(app.GetCursorImage(18), &image);
}

TEST_F(VoroAppBaseTest, DebugKeysActOnlyWhenEnabled) {
  init();
  auto* widget = new DeletionCountingWidget;
  app.GetWidgetManager()->AddWidget(widget);
  app.GetWidgetManager()->SetFocus(widget);
  // Before debug keys are enabled, every key reaches the focused widget and none of them acts.
  for (int key : {10, 11, 12, 20}) send(event(KEVENT_KEYDOWN, 0, key));
  app.ProcessEvents();
  EXPECT_EQ(widget->keysDown, (std::vector<int>{10, 11, 12, 20}));
  EXPECT_EQ(Voro::DebugFont, nullptr);
  EXPECT_EQ(app.infoOverlayMode, 0);

  widget->keysDown.clear();
  app.SetDebugKeysEnabled(true);
  // Once enabled, the application takes keys 10 and 12. Between them they create the debug font,
  // set overlay mode 2, turn the rate overlay on and save one screenshot.
  for (int key : {10, 10, 12, 20}) send(event(KEVENT_KEYDOWN, 0, key));
  app.ProcessEvents();
  EXPECT_EQ(widget->keysDown, std::vector<int>{20});  // F11 also reaches the widgets
  EXPECT_NE(Voro::DebugFont, nullptr);
  EXPECT_EQ(app.infoOverlayMode, 2);
  EXPECT_TRUE(app.fpsOverlayOn);
  EXPECT_EQ(renderer.count("saveBackBuffer"), 1u);
  app.GetWidgetManager()->RemoveWidget(widget);
  delete widget;
}

// The application is the fonts' host: a broken descriptor is shown through its message box.
TEST_F(VoroAppBaseTest, FontDescriptorErrorsReachTheApplicationsMessageBox) {
  // The override records each message instead of showing it; the application is not initialised
  // here.
  class BoxApp : public TestApp {
   public:
    std::vector<std::wstring> shown;
    void ShowMessageBox(const std::wstring&, const std::wstring& text) override {
      shown.push_back(text);
    }
  } boxApp;
  test::TempFolder fontFolder;
  Voro::FontData data;
  // A descriptor whose text cannot be parsed is expected to produce exactly one message box.
  data.Load(&boxApp, fontFolder.write("broken.txt", "Bogus;"));
  ASSERT_EQ(boxApp.shown.size(), 1u);
  EXPECT_EQ(boxApp.shown[0].find(L"Font Descriptor Error"), 0u);
}

TEST(FrameCounterTest, FormatsTheRateInThreePlacesOrADash) {
  Voro::FrameCounter counter(L"DrawFPS");
  EXPECT_EQ(counter.Format(), L"DrawFPS: - Hz");
  counter.rate = 60;
  // The rate is padded to three places, so 60 shows as " 60".
  EXPECT_EQ(counter.Format(), L"DrawFPS:  60 Hz");
}

TEST_F(VoroAppBaseTest, FrameCounterGivesTheRateOfTheLastSecond) {
  clock.advanceMilliseconds(1);
  // The first reading only starts the app clock; the counter is made 10 ms later.
  app.GetAppTime();
  clock.advanceMilliseconds(10);
  Voro::FrameCounter counter(L"Update  FPS");
  for (int i = 0; i < 34; ++i) {  // 0 to 990 ms
    counter.Tick();
    clock.advanceMilliseconds(30);
  }
  EXPECT_EQ(counter.rate, 0);  // the window is not over yet
  counter.Tick();              // at 1020 ms: 34 ticks in 1.02 s
  // 34 ticks over 1.02 s is 33.3 a second, kept as 33, and the tick that closed the window starts
  // the next window's count at 1.
  EXPECT_EQ(counter.rate, 33);
  EXPECT_EQ(counter.count, 1);
}

}  // namespace

namespace {

// The application on a real OpenGL window (under Xvfb in CI).
class VoroAppBaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setProgramFolderOverride(folder.path());
    app.SetWaitForVSync(false);
    // Where no OpenGL window can be made, the tests are skipped rather than failed.
    if (!app.Init()) GTEST_SKIP() << "no OpenGL window here";
  }
  void TearDown() override { platform::setProgramFolderOverride(""); }

  test::TempFolder folder;
  test::ScopedEnv dataHome{"XDG_DATA_HOME", folder.path()};
  test::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path()};
  TestApp app;
};

TEST_F(VoroAppBaseWindowTest, LoopRunsAndTheScreenshotIsAPng) {
  EXPECT_EQ(app.rendererKind, K_RENDERER_OPENGL);
  app.onUpdate = [](TestApp& a) {
    if (a.updates == 20) a.TakeScreenshot();
    // The screenshot is taken mid-run, and the loop quits only after at least one draw, so the
    // file holds a real frame.
    if (a.updates >= 30 && a.draws > 0) a.RequestQuit();
  };
  app.Run();
  EXPECT_GE(app.updates, 30);

  const std::string shotsFolder = Voro::WidePathToNative(Voro::AppDataFolder()) + "_screenshots";
  // The screenshot folder must lie inside the temporary folder so that it can be read by a path
  // relative to it.
  ASSERT_EQ(shotsFolder.compare(0, folder.path().size(), folder.path()), 0);
  const std::string bytes =
      folder.read(shotsFolder.substr(folder.path().size() + 1) + "/image0.png");
  ASSERT_FALSE(bytes.empty());
  KPixelBuffer picture;
  ASSERT_TRUE(picture.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<long>(bytes.size())));
  // The decoded PNG has the window's size of 800 by 600.
  EXPECT_EQ(picture.width, 800);
  EXPECT_EQ(picture.height, 600);
}

TEST_F(VoroAppBaseWindowTest, CursorKindsSelectSystemCursors) {
  // Init is expected to have made the hand cursor.
  EXPECT_NE(app.handCursor, nullptr);
  const std::pair<int, platform::CursorShape> kinds[] = {
      {0, platform::CursorShape::Arrow},  {1, platform::CursorShape::Hand},
      {2, platform::CursorShape::Custom}, {4, platform::CursorShape::No},
      {10, platform::CursorShape::Wait},  {12, platform::CursorShape::None}};
  for (auto [kind, shape] : kinds) {
    app.SetCursor(kind);
    EXPECT_EQ(platform::currentCursorShape(), shape) << kind;
  }
}

}  // namespace
