/*
 * Runs the application. Init opens a window with the first renderer that works, reads the settings
 * and builds the managers. Run then drives a turn-based state machine until the window or
 * RequestQuit ends it, and ShutDown saves and tears down. Each RunTurn does one LoopState step:
 * dispatch queued window events, Decide whether to update, draw, skip or sleep, or CatchUp on the
 * extra updates a retrace frame holds. Widgets deleted during a turn wait until loopDepth is 0,
 * and an optional loading thread gets time between turns.
 */
#include "framework/app/VoroAppBase.h"

#include "engine/KCrashHandler.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSound.h"
#include "engine/KSystem.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "engine/KWorkerThread.h"
#include "framework/app/AppConstants.h"
#include "framework/app/FrameCounter.h"
#include "framework/app/HandCursor.h"
#include "framework/app/MusicManager.h"
#include "framework/app/ResourceManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroProperties.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Clipboard.h"
#include "framework/graphics/FontCache.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageCache.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/VoroImage.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformCursor.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformTermination.h"
#include "platform/PlatformWindow.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Voro {

// The single live application, set in the constructor and cleared in the destructor; the static
// window callback and the glyph cache lambda reach the app through it.
VoroAppBase* AppBaseInstance = nullptr;
// Off-screen target the widgets draw into while UseScreenTarget holds; Present copies it onto the
// back buffer.
VoroImage* ScreenTarget = nullptr;
// Becomes false for good once making the render target fails.
bool UseScreenTarget = true;
// Made on the first debug key press and used only by the overlays.
VoroFont* DebugFont = nullptr;
Graphics* DebugGraphics = nullptr;

namespace {

// Appended to the title to name the single-instance lock.
constexpr const char* kInstanceSuffix = "88d106b0-1fc6-11df";
// Renderers in the order they are tried: Direct3D 9, Direct3D 8, OpenGL.
constexpr KRendererKind kRendererOrder[] = {K_RENDERER_DIRECT3D9, K_RENDERER_DIRECT3D8,
                                            K_RENDERER_OPENGL};
// The most game time one GetAppTime call adds, so a stall of any length counts as at most 250 ms.
constexpr int kMaxAppTimeStep = 250;
// Cap on the backlog: after a long pause at most 200 ms of updates, 20 at 10 ms each, are run to
// catch up.
constexpr int kMaxBacklogMs = 200;
// Every 100 updates the retrace is tested. A run that took no more than 800 ms counts as fast, and
// 3 fast runs in a row turn waiting for the retrace off.
constexpr int kRetraceRunUpdates = 100;
constexpr int kSlowRetraceRunMs = 800;
constexpr int kFastRunsToGiveUp = 3;
// After 10 updates in a row a draw is forced, but only once loading has completed.
constexpr int kMaxUpdatesBeforeDraw = 10;
// Polling interval while waiting for the loader to finish.
constexpr int kLoaderPollMs = 20;
// Upper bound on one sleep given to the loader after a turn.
constexpr int kMaxLoaderYieldMs = 250;

// Engine key codes the loop treats apart.
constexpr int kKeyF1 = 10;
constexpr int kKeyF2 = 11;
constexpr int kKeyF3 = 12;
constexpr int kKeyF11 = 20;
constexpr int kKeyLeftControl = 8;
constexpr int kKeyRightControl = 9;
constexpr int kKeyD = 28;

// Only events of these engine types are queued; all others are dropped at once.
bool IsQueuedEventType(int type) {
  static const int kQueued[] = {1, 2, 3, 6, 7, 8, 11, 12, 13, 14, 50, 100, 101, 102, 103, 200};
  return std::find(std::begin(kQueued), std::end(kQueued), type) != std::end(kQueued);
}

// The 24-character local date and time: weekday, month, day, hours:minutes:seconds, year.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
  return text;
}

// Mouse buttons 1 left, 2 right, 3 middle as widget clicks; 0 for other buttons.
int ClicksOfButton(int button, int leftClicks) {
  // Right-button clicks come out negative, so a right double click gives -2, and the middle button
  // gives 3 whatever the count.
  switch (button) {
    case 1:
      return leftClicks;
    case 2:
      return -leftClicks;
    case 3:
      return 3;
    default:
      return 0;
  }
}

// Kinds 13 to 18 have no system cursor of their own: only custom images.
constexpr int kFirstImageOnlyKind = 13;
// The hand is the application's own cursor handle rather than a system shape.
constexpr int kHandCursorKind = 2;
constexpr int kDebugFontSize = 8;

// The system cursor of kinds 0 to 12 (kind 2 is the application's own hand).
platform::CursorShape ShapeOfKind(int kind) {
  using platform::CursorShape;
  static const CursorShape kShapes[] = {
      CursorShape::Arrow,    CursorShape::Hand,    CursorShape::Custom,   CursorShape::IBeam,
      CursorShape::No,       CursorShape::SizeAll, CursorShape::SizeNESW, CursorShape::SizeNS,
      CursorShape::SizeNWSE, CursorShape::SizeWE,  CursorShape::Wait,     CursorShape::None,
      CursorShape::None};
  // kind must be below 13, the table's size; SetCursor only calls this for such kinds.
  return kShapes[kind];
}

void ReportCrash(bool isAssertion, uint32_t code, const char* name, int, const void*,
                 const char* file, int line, int frameCount, const void* const* frames,
                 const char* const* modules) {
  // Logs the crash details and then one line per stack frame with its address and module; null
  // texts print as empty.
  engineLog(
      "EXCEPTION CAUGHT: \n\tIsAssert = %s\n\tException Code: %0X\n\t%s\n\tOccurred in %s\n"
      "\tOn Line: %i\n\t",
      isAssertion ? "true" : "false", code, name ? name : "", file ? file : "", line);
  engineLog("Begin Stack Dump:");
  for (int i = 0; i < frameCount; ++i)
    engineLog("\n\t%s @ %s", FormatString("%p", frames[i]).c_str(), modules[i] ? modules[i] : "");
}

// "image<k>.png" gives k; anything else -1.
int ScreenshotNumber(const char* name) {
  static const char kPrefix[] = "image";
  static const char kSuffix[] = ".png";
  // sizeof minus 1 leaves out the terminating zero, so only the five letters of the prefix are
  // compared.
  if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return -1;
  const char* digits = name + sizeof kPrefix - 1;
  const char* end = digits;
  long number = 0;
  while (*end >= '0' && *end <= '9' && number < 100000000) number = number * 10 + (*end++ - '0');
  if (end == digits || std::strcmp(end, kSuffix) != 0) return -1;
  return static_cast<int>(number);
}

template <typename T>
void DeleteAndClear(T*& object) {
  delete object;
  object = nullptr;
}

// Folder callback that raises *next past the highest screenshot number seen: files image0.png and
// image4.png make the next shot image5.
bool NoteScreenshot(const char* name, bool isFolder, void* user) {
  int* next = static_cast<int*>(user);
  const int number = isFolder ? -1 : ScreenshotNumber(name);
  if (number >= *next) *next = number + 1;
  return true;
}

}  // namespace

// The main loop's locals, kept between turns.
struct VoroAppBase::LoopState {
  // Milliseconds of game time not yet turned into updates.
  double accumulatedMs = 0;
  int lastTime = 0;  // 0: none
  // The fraction of an extra update carried from one retrace frame to the next by CatchUp.
  double updateFraction = 0;
  // turnStart at the last retrace test.
  int lastRetraceTest = 0;
  // Number of fast test runs in a row.
  int fastRuns = 0;
  // Updates since the last draw; Decide forces a draw at kMaxUpdatesBeforeDraw.
  int updatesSinceDraw = 0;
  // An update has run since the last draw or skip.
  bool needDraw = true;
  // The screen must be presented even if no widget changed: nothing was presented yet, or
  // input came, which the window's own software cursor follows.
  bool presentDue = true;
  double skippedFrameEnd = 0;  // when the last frame the retrace loop skipped would have ended
  // Where the next turn continues; kDone turns back into kEvents at the start of the next turn.
  int state = kEvents;
  // This turn's timing.
  int turnStart = 0;
  int slept = 0;
  bool useRetrace = false;
  // Game milliseconds one update period spans: 10 without the retrace, one refresh with it.
  double periodMs = 10;
  // Updates per retrace frame: at 60 Hz, 1000 / 600 ≈ 1.67.
  float stepsPerFrame = 1;

  enum { kEvents = 0, kDecide = 1, kCatchUp = 2, kDone = 3 };
};

// ---- Construction and shut-down ----

VoroAppBase::VoroAppBase()
    : company(CompanyName),
      title(ProductName),
      version(ProductVersion),
      cursorImages(kCursorKinds, nullptr) {
  // The lambda reads the global each time, so glyph pages go to this app's image cache while it
  // lives and get null once it is gone.
  AppBaseInstance = this;
  VoroFont::SetGlyphPageCache(
      [] { return AppBaseInstance ? AppBaseInstance->GetImageCache() : nullptr; });
}

// Deletes whatever ShutDown left. Each pointer is cleared after deletion, so pieces already
// deleted are skipped, and the loading thread is waited for before its object goes.
VoroAppBase::~VoroAppBase() {
  DeleteAndClear(window);
  DeleteAndClear(graphics);
  DeleteAndClear(windowGraphics);
  DeleteAndClear(ScreenTarget);
  DeleteAndClear(DebugFont);
  DeleteAndClear(DebugGraphics);
  DeleteAndClear(resourceManager);
  DeleteAndClear(fontCache);
  DeleteAndClear(imageCache);
  DeleteAndClear(soundManager);
  DeleteAndClear(musicManager);
  DeleteAndClear(widgetManager);
  if (loadingThread) loadingThread->wait();
  DeleteAndClear(loadingThread);
  DeleteAndClear(defaults);
  DeleteAndClear(settings);
  platform::destroySystemCursor(handCursor);
  handCursor = nullptr;
  // Clears the global only if no newer app has replaced it.
  if (AppBaseInstance == this) AppBaseInstance = nullptr;
}

// ---- Start-up ----

bool VoroAppBase::Init() {
  // If activateRunningInstance reports an instance under this lock name, Init fails and nothing
  // else starts.
  const std::string lockName = FormatString("%s-%s", ToNarrow(title).c_str(), kInstanceSuffix);
  if (activateRunningInstance(lockName.c_str())) return false;
  // From here, relative data paths resolve from the data folder.
  platform::setCurrentFolder(resolveDataPath(""));
  OpenLog();
  // Settings are read before the window opens, so the window mode and vsync choice stored in them
  // take effect.
  ReadSettings();
  ReadDefaults();
  // A window made before Init is kept.
  if (!window && !OpenWindow()) {
    engineLog("Error: Creating Render Device!");
    RequestQuit();
    return false;
  }
  SetCursor(0);
  handCursor = MakeHandCursor();
  window->setMaxFrameRate(0);
  window->setEventCallback(&VoroAppBase::OnWindowEvent);
  // The screen target is made before the managers because Graphics and WidgetManager are told
  // whether it exists.
  MakeScreenTarget();
  MakeManagers();
  // Applies the volumes read from settings now that the managers exist; before this point the
  // setters only store them.
  SetMusicVolume(musicVolume);
  SetSfxVolume(sfxVolume);
  const Rect screen(0, 0, window->getWidth(), window->getHeight());
  // Both mouse rectangles cover the whole window.
  widgetManager->SetMouseRects(screen, screen);
  // Texts reach the engine as wide strings.
  KText::setDefaultEncoding(K_ENCODING_WIDE);
  const void* characterSet[] = {PrintableChars};
  KTrueText::setCharacterSet(1, characterSet, K_ENCODING_WIDE);
  InitHook();
  return true;
}

// Tries each renderer in kRendererOrder and keeps the first window that opens; rendererKind holds
// the last kind tried.
bool VoroAppBase::OpenWindow() {
  for (KRendererKind kind : kRendererOrder) {
    window = createKWindow(kind, true);
    rendererKind = kind;
    if (!window) continue;
    window->setAspectCorrection(true);
    if (window->createGameWindow(width, height, colorDepth, windowed, ToNarrow(title).c_str(), 0))
      return true;
    // A window that fails to open is deleted before the next renderer is tried.
    DeleteAndClear(window);
  }
  return false;
}

void VoroAppBase::MakeScreenTarget() {
  if (!UseScreenTarget) return;
  ScreenTarget = new VoroImage;
  KGraphic* picture = ScreenTarget->GetPicture();
  // A failure here also clears UseScreenTarget, so later draws go straight to the window.
  UseScreenTarget = picture && picture->makeRenderTarget(width, height, 1, false, false);
  if (UseScreenTarget) {
    picture->clearRenderTarget();
  } else {
    DeleteAndClear(ScreenTarget);
  }
}

void VoroAppBase::MakeManagers() {
  resourceManager = new ResourceManager;
  imageCache = new ImageCache;
  fontCache = new FontCache;
  musicManager = new MusicManager;
  soundManager = new SoundManager;
  // graphics draws into ScreenTarget, or gets null when there is none; windowGraphics has no
  // target and draws the pointer layer over the copied frame.
  graphics = new Graphics(ScreenTarget);
  windowGraphics = new Graphics;
  widgetManager = new WidgetManager(this);
  widgetManager->screenKept = ScreenTarget != nullptr;
  // The target compares whole frames: a frame that draws anything draws every widget.
  widgetManager->drawsWholeScreen = ScreenTarget && ScreenTarget->GetPicture()->keepFrameDamage(true);
}

void VoroAppBase::InitHook() {}
void VoroAppBase::ShutdownHook() {}

void VoroAppBase::SaveForShutDown() { WriteSettings(); }
void VoroAppBase::LoadingCompleted() {}
void VoroAppBase::LoadingThreadProc() {}

// ---- Application clock ----

int VoroAppBase::GetAppTime() {
  // appTime advances by the measured step, but by at most kMaxAppTimeStep; a clock that runs
  // backwards adds the running average step instead, so a 1 s freeze adds only 250.
  const int now = getMilliseconds();
  // The first call only starts the clock.
  if (lastEngineTick == 0) {
    lastEngineTick = now;
    return appTime;
  }
  const int step = now - lastEngineTick;
  if (step < 0) {
    appTime += static_cast<int>(std::min<unsigned>(averageStep, kMaxAppTimeStep));
  } else if (step > kMaxAppTimeStep) {
    appTime += kMaxAppTimeStep;
  } else if (step > 0) {
    appTime += step;
    // Integer running mean: average 10 over 3 steps plus a step of 20 gives (30 + 20) / 4 = 12.
    // Past 5000 steps the count drops to 1000, so new steps weigh more again.
    averageStep = (averageStep * averageCount + static_cast<unsigned>(step)) / (averageCount + 1);
    if (++averageCount > 5000) averageCount = 1000;
  }
  lastEngineTick = now;
  return appTime;
}

// ---- Main loop ----

void VoroAppBase::Run() {
  // Without a window Init did not succeed: there is nothing to run or to shut down.
  if (quit || !window) return;
  // From here, crashes are written to the log by ReportCrash.
  installCrashHandler(&ReportCrash);
  if (startLoadingThread) StartLoadingThread();
  loopRunning = true;
  // If the system ends the session while the loop runs, settings are saved first.
  platform::setTerminationSave([this] {
    engineLog("Shut-down: the display holds the game after a request to end it; saving and ending");
    SaveForShutDown();
  });
  LoopState loop;
  // Each turn does one state's work; the loop ends when the window asks to quit or quit is set.
  while (window && !window->isQuitRequested()) {
    RunTurn(loop);
    if (quit) break;
  }
  ShutDown();
}

// loopDepth above 0 marks a turn in progress and holds back safe deletes until it ends.
void VoroAppBase::RunTurn(LoopState& loop) {
  // A finished sequence of turns starts again with events.
  if (loop.state == LoopState::kDone) loop.state = LoopState::kEvents;
  loop.turnStart = GetAppTime();
  ++loopDepth;
  loop.slept = 0;
  TimeTurn(loop);
  switch (loop.state) {
    case LoopState::kEvents:
      window->processEvents();
      // While events keep arriving, the turn stays in kEvents, so input is handled before any
      // update; an empty queue moves on to kDecide.
      if (ProcessEvents())
        loop.presentDue = true;
      else
        loop.state = LoopState::kDecide;
      break;
    case LoopState::kDecide:
      if (!quit) Decide(loop);
      break;
    case LoopState::kCatchUp:
      CatchUp(loop);
      break;
  }
  --loopDepth;
  ProcessSafeDeletes();
  // The caches are purged once per turn, unforced.
  fontCache->Purge(false);
  imageCache->Purge(false);
  if (yieldToLoader && !quit) YieldToLoader(loop);
}

void VoroAppBase::TimeTurn(LoopState& loop) {
  loop.useRetrace = IsVSyncActive();
  int rate = window->getRefreshRate();
  // A refresh rate of 0 from the window is taken as 60 Hz.
  if (rate == 0) rate = 60;
  // Each update stands for 10 ms of game time; with the retrace a frame holds several.
  loop.periodMs = loop.useRetrace ? 1000.0 / rate : 10.0;
  // At 60 Hz a frame lasts 16.67 ms and holds 1.67 updates of 10 ms.
  loop.stepsPerFrame = loop.useRetrace ? static_cast<float>(1000.0 / (rate * 10.0)) : 1.0f;
}

void VoroAppBase::Decide(LoopState& loop) {
  // Without the retrace, real elapsed time feeds the backlog here, clamped to 0 .. kMaxBacklogMs;
  // with it, time is taken only at a present or a skip.
  if (!loop.useRetrace) {
    const int now = GetAppTime();
    if (loop.lastTime != 0)
      loop.accumulatedMs = std::clamp(loop.accumulatedMs + (now - loop.lastTime), 0.0,
                                      static_cast<double>(kMaxBacklogMs));
    loop.lastTime = now;
  }
  ++loop.updatesSinceDraw;
  // After 10 updates without a draw, a draw is forced, unless loading is still under way.
  const bool mayUpdate = loop.updatesSinceDraw < kMaxUpdatesBeforeDraw || !loadingCompleted;
  // With the retrace, an update runs whenever no draw is pending, or once three quarters of a
  // frame has built up: at 60 Hz, int(12.5) = 12 ms.
  const bool timeForUpdate =
      loop.useRetrace
          ? !loop.needDraw || loop.accumulatedMs >= static_cast<int>(loop.periodMs * 0.75)
          : loop.accumulatedMs >= loop.periodMs;
  if (mayUpdate && timeForUpdate) {
    RetraceTest(loop);
    Update();
    loop.state = LoopState::kCatchUp;
    loop.needDraw = true;
    return;
  }
  // No update is due, so this turn draws, skips or idles, and the next turn starts with events.
  loop.state = LoopState::kDone;
  loop.updatesSinceDraw = 0;
  if (loop.needDraw) {
    if (FrameChanges(loop)) {
      {
        // Any call of the drawing may wait on an X server that has stopped answering.
        const platform::DisplayWait waiting;
        Draw(graphics);
        Present(&loop.lastTime, &loop.accumulatedMs);
      }
      loop.presentDue = false;
    } else {
      SkipFrame(loop);
    }
    loop.needDraw = false;
    return;
  }
  // Reached only with nothing to draw. It sleeps the rest of the period: 4 ms built up in a 10 ms
  // period sleeps 6 ms, and slept tells YieldToLoader.
  const int idleMs = static_cast<int>(loop.periodMs - loop.accumulatedMs);
  if (idleMs > 0) {
    // Sleep rather than spin: nothing is due before the period ends.
    platform::sleepClockMilliseconds(idleMs);
    loop.slept = idleMs;
  }
}

// presentDue forces the first present and one after input; any active debug overlay forces every
// frame to be drawn.
bool VoroAppBase::FrameChanges(const LoopState& loop) {
  return loop.presentDue || widgetManager->NeedsDrawing() || fpsOverlayOn ||
         infoOverlayMode != 0 || platform::takeWindowExposure(window->getWindowHandle());
}

// A frame that would show what the screen shows already is neither drawn nor presented.
// Without the retrace the next turn sleeps until an update is due; with it the loop sleeps
// for the frame the present would have waited for, so updates keep their pace.
void VoroAppBase::SkipFrame(LoopState& loop) {
  if (!loop.useRetrace) return;
  // A period after the last frame, the fractions of a millisecond carried on.
  loop.skippedFrameEnd =
      std::max(loop.skippedFrameEnd, static_cast<double>(loop.lastTime)) + loop.periodMs;
  // With lastTime 1000 and a 16.67 ms period, a skip sleeps to about 1016, and a second skip right
  // after runs to 1033.3, keeping the fractions.
  const int rest = static_cast<int>(loop.skippedFrameEnd) - GetAppTime();
  if (rest > 0) {
    platform::sleepClockMilliseconds(rest);
    loop.slept = rest;
  }
  // Counts the skipped frame's time toward the backlog, as a present would.
  TakeFrameTime(&loop.lastTime, &loop.accumulatedMs);
}

void VoroAppBase::CatchUp(LoopState& loop) {
  loop.state = LoopState::kDone;
  // With stepsPerFrame 1.67 the first frame carries 0.67; the next reaches 1.33, runs one extra
  // Update and keeps 0.33.
  loop.updateFraction += loop.stepsPerFrame - 1;
  while (loop.updateFraction >= 1) {
    if (quit) return;
    ++loop.updatesSinceDraw;
    Update();
    loop.updateFraction -= 1;
  }
  if (quit) return;
  UpdateF(loop.stepsPerFrame);
  // Spends one period of the backlog, plus a further 0.2 ms with the retrace, without going below
  // 0.
  loop.accumulatedMs -= loop.periodMs;
  if (loop.useRetrace) {
    loop.accumulatedMs -= 0.2;
    if (loop.accumulatedMs <= 0) loop.accumulatedMs = 0;
  }
}

void VoroAppBase::RetraceTest(LoopState& loop) {
  // vsyncTestCount counts updates across turns, so the test runs on every kRetraceRunUpdates-th
  // update.
  if (++vsyncTestCount < kRetraceRunUpdates) return;
  vsyncTestCount = 0;
  // A run of updates that the retrace did not slow down means waiting for it gains nothing.
  if (loop.turnStart - loop.lastRetraceTest > kSlowRetraceRunMs) {
    loop.fastRuns = 0;
  } else if (++loop.fastRuns >= kFastRunsToGiveUp) {
    // Once the retrace is given up, IsVSyncActive stays false for the rest of the run, and the
    // saved setting turns off with it.
    vsyncGivenUp = true;
  }
  loop.lastRetraceTest = loop.turnStart;
}

void VoroAppBase::YieldToLoader(LoopState& loop) {
  // busy is the turn's working time without its sleep. The loader gets twice that minus the sleep,
  // capped at 250: 10 ms busy and 5 ms slept give 15 ms.
  const int busy = GetAppTime() - loop.turnStart - loop.slept;
  const int ms = std::min(2 * busy - loop.slept, kMaxLoaderYieldMs);
  if (ms > 0) platform::sleepClockMilliseconds(ms);
}

void VoroAppBase::ShutDown() {
  // From here the shut-down saves by itself, tearing down what a save would read.
  platform::setTerminationSave(nullptr);
  ProcessSafeDeletes();
  loopRunning = false;
  // Waits for the loader before any manager is deleted.
  WaitForLoadingThread();
  engineLog("Seconds       = %g\r\n", appTime / 1000.0);
  ShutdownHook();
  // A second pass removes widgets that the hook put on the list.
  ProcessSafeDeletes();
  DeleteAndClear(resourceManager);
  // Forced purges empty the caches before they are deleted.
  fontCache->Purge(true);
  DeleteAndClear(fontCache);
  imageCache->Purge(true);
  DeleteAndClear(imageCache);
  soundManager->ReleaseAllSamples();
  DeleteAndClear(soundManager);
  musicManager->UnloadAll();
  DeleteAndClear(musicManager);
  // Written before settings is deleted, because WriteSettings does nothing without it.
  WriteSettings();
  // Everything is saved: a display that holds the window's teardown only has to be left.
  platform::setTerminationSave([] {});
  DeleteAndClear(defaults);
  DeleteAndClear(settings);
  // Only ends the window; the window object itself is deleted in the destructor.
  window->terminate();
}

void VoroAppBase::Present(int* lastTime, double* accumulatedMs) {
  // The finished frame in the screen target is copied over the whole back buffer.
  if (UseScreenTarget && ScreenTarget) {
    EndActiveRenderTarget();
    KGraphic* picture = ScreenTarget->GetPicture();
    picture->endRenderToTarget();
    picture->setTextureQuality(true);
    picture->setTextureWrap(2);
    picture->blitRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, false,
                      false);
  }
  // Over the copy, so that a frame where only the pointer moved draws nothing beneath it.
  widgetManager->DrawPointerLayer(windowGraphics);
  DrawFpsOverlay();
  DrawInfoOverlay();
  window->flipBackBuffer(waitWhileInactive);
  DrawFpsCounter.Tick();
  // Reopens drawing into the screen target right after the flip.
  if (UseScreenTarget && ScreenTarget) graphics->PrepareDraw();
  TakeFrameTime(lastTime, accumulatedMs);
}

// Adds the time since the last call to the backlog, capped at kMaxBacklogMs and never below 0; the
// first call only records the time.
void VoroAppBase::TakeFrameTime(int* lastTime, double* accumulatedMs) {
  const int now = GetAppTime();
  if (*lastTime != 0) {
    *accumulatedMs =
        std::min(*accumulatedMs + (now - *lastTime), static_cast<double>(kMaxBacklogMs));
    if (*accumulatedMs <= 0) *accumulatedMs = 0;
  }
  *lastTime = now;
}

void VoroAppBase::Draw(Graphics* g) {
  // The view reset and its clear are the screen's: the screen target, left open by the last
  // present, keeps its pixels for the widgets that are not drawn again. Its copy covers the
  // screen whole, so then there is nothing to clear.
  EndActiveRenderTarget();
  window->setWorldView(0, 0, 0, 1, !UseScreenTarget || !ScreenTarget);
  g->PrepareDraw();
  // DirtyFpsCounter counts only the frames where the widget manager reports drawing.
  if (!quit && widgetManager->DrawScreen(g)) DirtyFpsCounter.Tick();
}

void VoroAppBase::Update() {
  // The loader thread sets loadingFinished. The main thread notices it at the next Update, runs
  // LoadingCompleted once, stops yielding and releases the thread.
  if (loadingFinished && !loadingCompleted) {
    loadingCompleted = true;
    yieldToLoader = false;
    LoadingCompleted();
    if (loadingThread) loadingThread->wait();
    DeleteAndClear(loadingThread);
  }
  // Sound output is resumed on every update while the window has focus, or when there is no
  // window.
  if (IsWindowActive()) KSound::resumeAll();
  soundManager->Update();
  musicManager->Update();
  widgetManager->UpdateFrame();
  UpdateFpsCounter.Tick();
}

// Runs once per frame with the number of updates the frame stood for.
void VoroAppBase::UpdateF(float steps) {
  widgetManager->UpdateFrameF(steps);
  UpdateFFpsCounter.Tick();
}

// ---- Events ----

bool VoroAppBase::OnWindowEvent(KWindowEvent* event) {
  // Static callback that reaches the app through AppBaseInstance; KEVENT_NONE is dropped.
  if (AppBaseInstance && event->type != KEVENT_NONE) AppBaseInstance->QueueEvent(event);
  return true;
}

void VoroAppBase::QueueEvent(KWindowEvent* event) {
  if (IsQueuedEventType(event->type)) eventQueue.push_back(*event);
}

bool VoroAppBase::ProcessEvents() {
  if (eventQueue.empty()) return false;
  while (!eventQueue.empty()) {
    // Each event is copied and popped before dispatch, so events a handler queues are handled in
    // the same pass.
    const KWindowEvent event = eventQueue.front();
    eventQueue.pop_front();
    DispatchEvent(event);
  }
  return true;
}

void VoroAppBase::DispatchEvent(const KWindowEvent& event) {
  switch (event.type) {
    case KEVENT_MOUSEMOVE:
      widgetManager->OnMouseMove(event.x, event.y);
      break;
    case KEVENT_MOUSEUP:
      // Only buttons 1 to 3 reach the widgets; for others ClicksOfButton gives 0 and the if drops
      // them.
      if (int clicks = ClicksOfButton(event.button, 1))
        widgetManager->OnMouseUp(event.x, event.y, clicks);
      break;
    case KEVENT_MOUSEDOWN:
      if (int clicks = ClicksOfButton(event.button, 1))
        widgetManager->OnMouseDown(event.x, event.y, clicks);
      break;
    case KEVENT_DOUBLECLICK:
      // Left and right double clicks become presses with 2 and -2 clicks; a middle double click is
      // dropped.
      if (event.button == 1 || event.button == 2)
        widgetManager->OnMouseDown(event.x, event.y, ClicksOfButton(event.button, 2));
      break;
    case KEVENT_KEYDOWN:
      // A key taken by a debug action or by the Ctrl+D chord does not reach the widgets.
      if (!DebugKey(event.keyCode) && !IsDebugMenuChord(event.keyCode))
        widgetManager->OnKeyDown(event.keyCode);
      break;
    case KEVENT_KEYUP:
      widgetManager->OnKeyUp(event.keyCode);
      break;
    case KEVENT_WHEEL:
      // One step per 120 units: -240 gives -2, and any smaller delta gives 0.
      widgetManager->OnMouseWheel(event.wheel / 120);
      break;
    case KEVENT_ACTIVATED:
      // In full screen, regaining focus redraws every widget.
      if (!windowed) widgetManager->MarkAllDirty();
      GotFocus();
      break;
    case KEVENT_DEACTIVATED:
      LostFocus();
      break;
    case KEVENT_CHARACTER:
      widgetManager->OnKeyChar(static_cast<wchar_t>(event.character));
      break;
    case KEVENT_TOGGLESCREEN:
      ToggleWindowed();
      break;
  }
}

bool VoroAppBase::IsDebugMenuChord(int key) {
  // Ctrl+D never reaches the widgets as a press.
  return key == kKeyD && (isKeyDown(kKeyLeftControl) || isKeyDown(kKeyRightControl));
}

// Losing focus suspends all sound output, and regaining it resumes it.
void VoroAppBase::GotFocus() { KSound::resumeAll(); }
void VoroAppBase::LostFocus() { KSound::suspendAll(); }

// ---- Deferred deletion ----

void VoroAppBase::SafeDeleteWidget(Widget* widget) {
  // A widget is listed once, so it is deleted only once.
  if (std::find(safeDeleteList.begin(), safeDeleteList.end(), widget) == safeDeleteList.end())
    safeDeleteList.push_back(widget);
}

void VoroAppBase::ProcessSafeDeletes() {
  // Deletes run only when no turn is in progress, that is, at loopDepth 0.
  if (loopDepth != 0) return;
  std::vector<Widget*> doomed;
  // The list is swapped out first, so widgets added by a destructor go to a fresh list and are
  // handled on a later call.
  doomed.swap(safeDeleteList);
  for (Widget* widget : doomed) delete widget;
}

// ---- Loading thread ----

void VoroAppBase::StartLoadingThread() {
  // Starts at most once per run; later calls do nothing.
  if (loadingStarted) return;
  // From now on RunTurn sleeps after each turn to give the loader time, until Update sees loading
  // completed.
  yieldToLoader = true;
  loadingStarted = true;
  if (loadingThread) loadingThread->wait();
  DeleteAndClear(loadingThread);
  loadingThread = new KWorkerThread;
  loadingThread->start(&VoroAppBase::RunLoadingThread, this, nullptr);
  loadingThread->setPriority(1);
}

void VoroAppBase::RunLoadingThread(void* user, void*) {
  auto* app = static_cast<VoroAppBase*>(user);
  app->LoadingThreadProc();
  // Set when the loader returns; Update and WaitForLoadingThread watch this flag.
  app->loadingFinished = true;
}

// Polls every 20 ms until the loader has finished, then joins the thread.
void VoroAppBase::WaitForLoadingThread() {
  while (loadingStarted && !loadingFinished) platform::sleepClockMilliseconds(kLoaderPollMs);
  if (loadingThread) loadingThread->wait();
}

float VoroAppBase::GetLoadingProgress() {
  if (loadingCompleted) return 1;
  if (!loadingStarted || loadingTotal == 0) return 0;
  // loadingDone out of loadingTotal, capped at 1: 30 of 40 gives 0.75, and a total of 0 gives 0
  // until loading completes.
  return std::min(1.0f, static_cast<float>(loadingDone) / static_cast<float>(loadingTotal));
}

// ---- Simple properties ----

void VoroAppBase::SetTitleNarrow(const std::string& newTitle) { SetTitle(ToWide(newTitle)); }
void VoroAppBase::SetTitle(const std::wstring& newTitle) { title = newTitle; }
void VoroAppBase::SetSize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
}
void VoroAppBase::SetColorDepth(int bits) { colorDepth = bits; }
int VoroAppBase::GetWidth() { return width; }
int VoroAppBase::GetHeight() { return height; }
bool VoroAppBase::IsDebugKeysEnabled() { return debugKeysEnabled; }
void VoroAppBase::SetDebugKeysEnabled(bool enabled) { debugKeysEnabled = enabled; }
KWindow* VoroAppBase::GetWindow() { return window; }
// No window counts as active.
bool VoroAppBase::IsWindowActive() { return !window || window->hasFocus(); }
bool VoroAppBase::IsQuitting() { return quit; }
void VoroAppBase::RequestQuit() { quit = true; }
// True only while vsync is wanted and the loop has not given it up.
bool VoroAppBase::IsVSyncActive() { return waitForVSync && !vsyncGivenUp; }
void VoroAppBase::SetWaitForVSync(bool wait) { waitForVSync = wait; }
MusicManager* VoroAppBase::GetMusicManager() { return musicManager; }
SoundManager* VoroAppBase::GetSoundManager() { return soundManager; }
ImageCache* VoroAppBase::GetImageCache() { return imageCache; }
FontCache* VoroAppBase::GetFontCache() { return fontCache; }
WidgetManager* VoroAppBase::GetWidgetManager() { return widgetManager; }
ResourceManager* VoroAppBase::GetResourceManager() { return resourceManager; }
VoroProperties* VoroAppBase::GetSettings() { return settings; }
VoroProperties* VoroAppBase::GetDefaults() { return defaults; }
bool VoroAppBase::IsWindowed() { return windowed; }
bool VoroAppBase::ReservedQuery1() { return true; }
bool VoroAppBase::ReservedQuery2() { return true; }
bool VoroAppBase::ReservedQuery3() { return true; }
void VoroAppBase::ReservedSet(int, int) {}
void VoroAppBase::ReservedHook() {}

// ---- Settings ----

bool VoroAppBase::ReadDefaults() {
  if (!defaults) defaults = new VoroProperties;
  // Parses the defaults file into a properties object made on first use and returns the parser's
  // result.
  return VoroPropertiesParser(defaults).ParsePropertiesFile(DefaultPropertiesPath);
}

void VoroAppBase::ReadSettings() {
  if (!settings) settings = new VoroProperties;
  // Missing files are normal: the values keep their defaults.
  VoroPropertiesParser(settings).ParsePropertiesFile(SettingsPropertiesPath);
  // The per-user file is parsed after the shared one, so where both set a name the per-user value
  // is read last.
  if (!AppDataFolder().empty())
    VoroPropertiesParser(settings).ParsePropertiesFile(UserSettingsPath());
  if (settings->HasBoolean(L"IsWindowed")) windowed = settings->GetBoolean(L"IsWindowed");
  if (settings->HasInteger(L"MusicVolume")) musicVolume = settings->GetInteger(L"MusicVolume");
  if (settings->HasInteger(L"SfxVolume")) sfxVolume = settings->GetInteger(L"SfxVolume");
  // A saved mute comes back as one manual mute.
  if (settings->HasBoolean(L"Muted")) muteCount = settings->GetBoolean(L"Muted") ? 1 : 0;
  if (settings->HasBoolean(L"WaitForVSync")) waitForVSync = settings->GetBoolean(L"WaitForVSync");
}

void VoroAppBase::WriteSettings() {
  if (!settings) return;
  settings->SetBoolean(L"IsWindowed", windowed);
  settings->SetInteger(L"MusicVolume", musicVolume);
  settings->SetInteger(L"SfxVolume", sfxVolume);
  // Mutes the application made itself (focus loss and the like) are not the player's.
  settings->SetBoolean(L"Muted", muteCount - autoMuteCount > 0);
  settings->SetBoolean(L"WaitForVSync", IsVSyncActive());
  SaveSettings();
}

std::wstring VoroAppBase::UserSettingsPath() { return AppDataFolder() + L"settings.xml"; }

bool VoroAppBase::SaveSettings() {
  // Without a per-user folder there is nowhere safe to keep them.
  if (AppDataFolder().empty()) return false;
  return VoroPropertiesWriter(settings).WriteXml(UserSettingsPath());
}

bool VoroAppBase::GetSettingString(const std::wstring& name, std::wstring* value) {
  // Returns false and leaves *value untouched when there are no settings, no out pointer, or no
  // value of that type.
  if (!settings || !value || !settings->HasString(name)) return false;
  *value = settings->GetString(name);
  return true;
}

bool VoroAppBase::GetSettingInt(const std::wstring& name, int* value) {
  if (!settings || !value || !settings->HasInteger(name)) return false;
  *value = settings->GetInteger(name);
  return true;
}

bool VoroAppBase::GetSettingBool(const std::wstring& name, bool* value) {
  if (!settings || !value || !settings->HasBoolean(name)) return false;
  *value = settings->GetBoolean(name);
  return true;
}

bool VoroAppBase::GetSettingStringVector(const std::wstring& name,
                                         std::vector<std::wstring>* value) {
  if (!settings || !value || !settings->HasStringVector(name)) return false;
  *value = settings->GetStringVector(name);
  return true;
}

bool VoroAppBase::SetSettingString(const std::wstring& name, const std::wstring& value, bool save) {
  if (!settings) return false;
  // With save, the whole settings file is written at once; without it, the change waits for the
  // next save.
  settings->SetString(name, value);
  if (save) SaveSettings();
  return true;
}

bool VoroAppBase::SetSettingInt(const std::wstring& name, int value, bool save) {
  if (!settings) return false;
  settings->SetInteger(name, value);
  if (save) SaveSettings();
  return true;
}

bool VoroAppBase::SetSettingBool(const std::wstring& name, bool value, bool save) {
  if (!settings) return false;
  settings->SetBoolean(name, value);
  if (save) SaveSettings();
  return true;
}

// ---- Screen modes ----

void VoroAppBase::SetWindowed(bool wantWindowed) {
  // The flag changes only when the engine's toggle succeeds.
  if (wantWindowed == windowed || !window) return;
  if (window->toggleFullScreen(!wantWindowed)) windowed = wantWindowed;
}

void VoroAppBase::SwitchScreenMode(bool wantWindowed) {
  // Only a request for windowed mode while already windowed returns early; every other request
  // goes to the engine.
  if (wantWindowed && windowed) return;
  if (window && window->toggleFullScreen(!wantWindowed)) windowed = wantWindowed;
}

void VoroAppBase::SwitchScreenModeExt(bool wantWindowed, int, int) {
  SwitchScreenMode(wantWindowed);
}
void VoroAppBase::ToggleScreenMode() { SwitchScreenMode(!windowed); }

void VoroAppBase::ToggleWindowed() {
  // toggleFullScreen(windowed) asks for full screen when windowed and for windowed mode when in
  // full screen.
  if (window && window->toggleFullScreen(windowed)) windowed = !windowed;
}

// ---- Volumes ----

void VoroAppBase::SetMusicVolume(int volume) {
  musicVolume = volume;
  // The stored volume stays the player's choice while the manager gets 0 when muted; before the
  // managers exist only the value is stored.
  if (musicManager) MusicSoundBase::SetMusicVolume(IsMuted() ? 0 : volume);
}

void VoroAppBase::SetSfxVolume(int volume) {
  sfxVolume = volume;
  if (soundManager) MusicSoundBase::SetSfxVolume(IsMuted() ? 0 : volume);
}

int VoroAppBase::GetMusicVolume() { return musicVolume; }
int VoroAppBase::GetSfxVolume() { return sfxVolume; }
bool VoroAppBase::IsMuted() { return muteCount > 0; }

// Mutes nest, and automatic ones are also counted on their own so that WriteSettings can leave
// them out of the saved state.
void VoroAppBase::Mute(bool automatic) {
  ++muteCount;
  if (automatic) ++autoMuteCount;
  SetMusicVolume(musicVolume);
  SetSfxVolume(sfxVolume);
}

void VoroAppBase::Unmute(bool automatic) {
  if (muteCount > 0) {
    --muteCount;
    // Never below 0, or a later manual mute would be saved as unmuted.
    if (automatic && autoMuteCount > 0) --autoMuteCount;
  }
  // Volumes are applied again either way; two mutes need two unmutes before sound returns.
  SetMusicVolume(musicVolume);
  SetSfxVolume(sfxVolume);
}

// ---- Cursors ----

void VoroAppBase::SetCursor(int kind) {
  // An out-of-range kind keeps the current one, so the call just applies it again.
  if (kind >= 0 && kind < kCursorKinds) cursorKind = kind;
  // With an image for this kind and custom cursors on, the system cursor is hidden over the window
  // and the arrow shows outside it.
  if (cursorImages[cursorKind] && customCursorsEnabled) {
    // The game draws the image itself over its window; elsewhere the arrow shows.
    if (IsMouseInClientArea()) {
      hideMouseCursor();
      return;
    }
    platform::setCursorShape(platform::CursorShape::Arrow);
    showMouseCursor();
    return;
  }
  showMouseCursor();
  // Kinds 13 and up without an image leave the shape as it was.
  if (cursorKind == kHandCursorKind) {
    platform::setCustomCursor(handCursor);
  } else if (cursorKind < kFirstImageOnlyKind) {
    platform::setCursorShape(ShapeOfKind(cursorKind));
  }
}

bool VoroAppBase::IsMouseInClientArea() {
  int x = 0, y = 0;
  // Inside means 0 <= x < width and 0 <= y < height; the answer is false when the position cannot
  // be read.
  return window && platform::cursorPosition(window->getWindowHandle(), &x, &y) && x >= 0 &&
         y >= 0 && x < width && y < height;
}

int VoroAppBase::GetCursor() { return cursorKind; }

VoroImage* VoroAppBase::GetCursorImage(int index) {
  return index >= 0 && index < kCursorKinds ? cursorImages[index] : nullptr;
}

void VoroAppBase::SetCursorImage(int index, VoroImage* image) {
  // Out-of-range indices are ignored, and the image is not deleted here.
  if (index >= 0 && index < kCursorKinds) cursorImages[index] = image;
}

void VoroAppBase::SetCustomCursorsEnabled(bool enabled) {
  customCursorsEnabled = enabled;
  // Applies the current kind again so the change shows at once.
  SetCursor(cursorKind);
}

bool VoroAppBase::GetCustomCursorsEnabled() { return customCursorsEnabled; }

// ---- Clipboard, message boxes, log, screenshots ----

void VoroAppBase::SetClipboardText(const std::wstring& text) {
  Voro::SetClipboardText(text, window ? window->getWindowHandle() : nullptr);
}

std::wstring VoroAppBase::GetClipboardText() {
  return Voro::GetClipboardText(window ? window->getWindowHandle() : nullptr);
}

void VoroAppBase::BeforeMessageBox() {
  // Leaves full screen before a system message box is shown.
  if (window) window->suspendFullScreen();
}

void VoroAppBase::AfterMessageBox() {}

void VoroAppBase::ShowMessageBox(const std::wstring& caption, const std::wstring& text) {
  TryMessageBox(caption, text);
}

bool VoroAppBase::TryMessageBox(const std::wstring& caption, const std::wstring& text) {
  if (!window) return false;
  BeforeMessageBox();
  // Returns whether the engine reports the box as shown; without a window nothing is shown.
  const bool shown = showMessageBox(ToNarrow(caption).c_str(), ToNarrow(text).c_str());
  AfterMessageBox();
  return shown;
}

void VoroAppBase::OpenLog() {
  // The engine keeps no log file: starting the log only closes one left open.
  closeLog();
}

void VoroAppBase::TakeScreenshot() {
  // Without a per-user folder the shots would land in the working folder.
  const std::wstring userFolder = AppDataFolder();
  if (userFolder.empty()) return;
  // The folder path is the per-user folder's text followed by _screenshots.
  const std::string folder = WidePathToNative(userFolder) + "_screenshots";
  int next = 0;
  // Existing shots are scanned first, so the new one takes the next number above all of them.
  enumerateFolder(folder.c_str(), &NoteScreenshot, &next);
  MakeDirs(folder);
  if (!window) return;
  const std::string path = FormatString("%s/image%d.png", folder.c_str(), next);
  window->saveBackBuffer(path.c_str(), K_IMAGE_PNG, 0, 0);
}

// ---- Debug keys and overlays ----

bool VoroAppBase::DebugKey(int key) {
  // Returns true when a debug action took the key.
  if (!debugKeysEnabled) return false;
  // The debug font and graphics are made on the first key press while the keys are enabled, before
  // any overlay can show.
  MakeDebugDrawing();
  switch (key) {
    case kKeyF1:
      // F1 cycles through 0 off, 1 at the bottom of the screen, and 2 at the top.
      infoOverlayMode = (infoOverlayMode + 1) % 3;
      return true;
    case kKeyF2:
      // F2 toggles the profiler, and stopping it shows its report in a message box.
      if (ProfilerIsActive()) {
        ProfilerStop();
        ShowMessageBox(L"Perf Results", ToWide(ProfilerReport()));
      } else {
        ProfilerStart();
      }
      return true;
    case kKeyF3:
      fpsOverlayOn = !fpsOverlayOn;
      return true;
    case kKeyF11:
      // The widgets see F11 too.
      TakeScreenshot();
      return false;
    default:
      return false;
  }
}

void VoroAppBase::MakeDebugDrawing() {
  if (!DebugFont) {
    DebugFont = new VoroFont;
    DebugFont->Load(WindowsFontsFolder() + L"arial.ttf");
    DebugFont->SetSize(kDebugFontSize);
  }
  if (!DebugGraphics) {
    DebugGraphics = new Graphics;
    DebugGraphics->SetFont(DebugFont);
  }
}

void VoroAppBase::DrawFpsOverlay() {
  if (!fpsOverlayOn || !DebugFont || !DebugGraphics) return;
  std::wstring text;
  for (const FrameCounter* counter :
       {&DrawFpsCounter, &DirtyFpsCounter, &UpdateFpsCounter, &UpdateFFpsCounter})
    text += counter->Format() + L"\n";
  text += FormatWString(L"%i %i", widgetManager->lastMouseX, widgetManager->lastMouseY);
  // The box is as wide as the last counter's text plus three spaces, and 5 lines high: four
  // counters and the mouse position.
  const int boxWidth = DebugFont->StringWidth(UpdateFFpsCounter.Format() + L"   ");
  const int boxHeight = 5 * DebugFont->GetLineSpacing();
  // Anchored at the bottom right corner of the screen.
  const Rect box(width - boxWidth, height - boxHeight, boxWidth, boxHeight);
  Graphics& g = *DebugGraphics;
  g.PrepareDraw();
  g.SetColor(Color(0, 0, 0));
  g.FillRectR(box);
  g.SetColor(Color(255, 255, 255));
  g.SetFont(DebugFont);
  g.WriteWordWrappedFit(box, text, -1, -1, true);
}

std::vector<std::wstring> VoroAppBase::InfoOverlayLines() {
  static const wchar_t* const kRendererNames[] = {L"DX8", L"OpenGL", L"", L"DX9"};
  // Names are picked by the renderer kind's value; values outside 0 .. 3 show nothing.
  const std::wstring renderer =
      rendererKind >= 0 && rendererKind <= 3 ? kRendererNames[rendererKind] : L"";
  char adapter[256] = {};
  window->getAdapterName(adapter, sizeof adapter);
  // Used memory is the total less what is free for textures, all in KB.
  const int videoMemory = window->getVideoMemoryKB();
  return {
      FormatWString(L"^FFFFFF^Game Version: %s, Current Time: %s", version.c_str(),
                    ToWide(LocalTimeText()).c_str()),
      FormatWString(L"^FFFF00^%s %s", windowed ? L"Windowed" : L"Fullscreen", renderer.c_str()),
      FormatWString(L"^FFFF00^BackBuffer: %dx%dx%d  DisplayMode: %dx%d @ %dHz", window->getWidth(),
                    window->getHeight(), window->getDepth(), window->getDesktopWidth(),
                    window->getDesktopHeight(), window->getRefreshRate()),
      FormatWString(L"^FF8000^%s", ToWide(adapter).c_str()),
      FormatWString(L"^FF00FF^%s", ToWide(getOSDescription()).c_str()),
      FormatWString(L"^00FF80^Video Memory: [%d Kb] Used / [%d Kb] Availiable",
                    videoMemory - window->getAvailableTextureMemoryKB(), videoMemory)};
}

void VoroAppBase::DrawInfoOverlay() {
  if (infoOverlayMode == 0 || !DebugFont || !DebugGraphics) return;
  const std::vector<std::wstring> lines = InfoOverlayLines();
  // The box is as wide as the widest line, with one line spacing per line.
  int boxWidth = 0;
  for (const std::wstring& line : lines)
    boxWidth = std::max(boxWidth, DebugFont->StringWidth(line));
  const int lineSpacing = DebugFont->GetLineSpacing();
  const int boxHeight = static_cast<int>(lines.size()) * lineSpacing;
  const int top = infoOverlayMode == 1 ? height - boxHeight : 0;
  Graphics& g = *DebugGraphics;
  g.PrepareDraw();
  // Half-transparent black under the lines.
  g.SetColor(Color(0, 0, 0, 128));
  g.FillRectR(Rect(0, top, boxWidth, boxHeight));
  g.SetColor(Color(255, 255, 255));
  g.SetFont(DebugFont);
  for (size_t i = 0; i < lines.size(); ++i)
    g.DrawColoredString(lines[i], 0, top + static_cast<int>(i) * lineSpacing, -1);
}

}  // namespace Voro
