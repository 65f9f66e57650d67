// The framework's application object: it owns the game window, the managers (widgets,
// sounds, music, image and font caches, resources), the input-event queue and the settings
// stores, and runs the fixed-step main loop on the main thread. Exactly one exists; its
// constructor stores it in AppBaseInstance, through which the framework reaches it.
//
// Calling order expected of the program: construct the (derived) application, call Init;
// when it answers true call Run; then delete the object.
#pragma once

#include "engine/KWindowEvent.h"
#include "framework/graphics/FontData.h"

#include <atomic>
#include <deque>
#include <string>
#include <vector>

class KWindow;
class KWorkerThread;

namespace platform {
struct SystemCursor;
}

namespace Voro {

class FontCache;
class Graphics;
class ImageCache;
class MusicManager;
class ResourceManager;
class SoundManager;
class VoroImage;
class VoroProperties;
class Widget;
class WidgetManager;

class VoroFont;

// A font host too: errors in a font descriptor reach the player through the message box.
class VoroAppBase : public FontHost {
 public:
  // Cursor kinds 0 to 18, each with an optional custom image.
  static constexpr int kCursorKinds = 19;

  VoroAppBase();
  VoroAppBase(const VoroAppBase&) = delete;
  VoroAppBase& operator=(const VoroAppBase&) = delete;
  virtual ~VoroAppBase();

  // The engine window's event callback: hands every event of a type other than 0 to the
  // application's queue; nothing while no application exists. Answers true.
  static bool OnWindowEvent(KWindowEvent* event);

  // Copies the event into the queue when its type is one the loop handles.
  virtual void QueueEvent(KWindowEvent* event);
  // Start-up; false when the program must end.
  virtual bool Init();
  // The main loop, then the shut-down sequence.
  virtual void Run();
  virtual void OpenLog();
  // Empty hooks for the derived application.
  virtual void InitHook();
  virtual void ShutdownHook();
  // What the shut-down saves, made at once: the settings here, and what the derived
  // application keeps. Made by the termination watchdog when a request to end the program
  // finds the main thread held by the display (platform/PlatformTermination.h).
  virtual void SaveForShutDown();
  virtual void LoadingCompleted();
  virtual void LoadingThreadProc();
  virtual void GotFocus();
  virtual void LostFocus();
  // One fixed update step (10 ms of game time).
  virtual void Update();
  virtual void UpdateF(float steps);
  virtual void Draw(Graphics* g);
  virtual bool DebugKey(int key);
  virtual void SetTitleNarrow(const std::string& title);
  // Stores the title; the window caption is not changed.
  virtual void SetTitle(const std::wstring& title);
  virtual void SetSize(int newWidth, int newHeight);
  virtual void SetColorDepth(int bits);
  virtual int GetWidth();
  virtual int GetHeight();
  virtual bool IsDebugKeysEnabled();
  virtual void SetDebugKeysEnabled(bool enabled);
  virtual KWindow* GetWindow();
  // True when there is no window.
  virtual bool IsWindowActive();
  virtual bool IsQuitting();
  virtual void RequestQuit();
  // Waiting for the vertical retrace is on and has not been given up.
  virtual bool IsVSyncActive();
  virtual void SetWaitForVSync(bool wait);
  // The application clock in ms: never moves back, at most 250 ms per reading.
  virtual int GetAppTime();
  virtual MusicManager* GetMusicManager();
  virtual SoundManager* GetSoundManager();
  virtual ImageCache* GetImageCache();
  virtual FontCache* GetFontCache();
  virtual WidgetManager* GetWidgetManager();
  virtual ResourceManager* GetResourceManager();
  virtual VoroProperties* GetSettings();
  virtual VoroProperties* GetDefaults();
  // Queues a widget to be deleted after the current loop turn (once, however often asked).
  virtual void SafeDeleteWidget(Widget* widget);
  virtual void StartLoadingThread();
  // 0 to 1.
  virtual float GetLoadingProgress();
  virtual void SetClipboardText(const std::wstring& text);
  virtual std::wstring GetClipboardText();
  virtual void TakeScreenshot();
  virtual bool IsWindowed();
  virtual void SetWindowed(bool windowed);
  virtual void ToggleWindowed();
  // Answer true; nothing calls them.
  virtual bool ReservedQuery1();
  virtual bool ReservedQuery2();
  virtual bool ReservedQuery3();
  // Do nothing; nothing calls them.
  virtual void ReservedSet(int, int);
  virtual void ReservedHook();
  // The two integers are not read.
  virtual void SwitchScreenModeExt(bool windowed, int, int);
  virtual void SwitchScreenMode(bool windowed);
  virtual void ToggleScreenMode();
  virtual void SetMusicVolume(int volume);
  virtual void SetSfxVolume(int volume);
  virtual int GetMusicVolume();
  virtual int GetSfxVolume();
  virtual bool IsMuted();
  virtual void Mute(bool automatic);
  virtual void Unmute(bool automatic);
  virtual bool GetSettingStringVector(const std::wstring& name, std::vector<std::wstring>* value);
  virtual bool GetSettingString(const std::wstring& name, std::wstring* value);
  virtual bool GetSettingInt(const std::wstring& name, int* value);
  virtual bool GetSettingBool(const std::wstring& name, bool* value);
  virtual bool SetSettingString(const std::wstring& name, const std::wstring& value, bool save);
  virtual bool SetSettingInt(const std::wstring& name, int value, bool save);
  virtual bool SetSettingBool(const std::wstring& name, bool value, bool save);
  virtual bool ReadDefaults();
  virtual void WriteSettings();
  virtual void ReadSettings();
  virtual void BeforeMessageBox();
  virtual void AfterMessageBox();
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override;
  // The box of ShowMessageBox; false when none could be shown (no window, or no box on
  // this display): the text then went to stderr at most.
  bool TryMessageBox(const std::wstring& caption, const std::wstring& text);
  // Cursor kinds 0 to 18: 0 arrow, 1 hand, 2 the application's own hand (dragging), ...
  virtual void SetCursor(int kind);
  virtual int GetCursor();
  virtual VoroImage* GetCursorImage(int index);
  virtual void SetCursorImage(int index, VoroImage* image);
  virtual void SetCustomCursorsEnabled(bool enabled);
  virtual bool GetCustomCursorsEnabled();
  // Drains the event queue into the widget manager; false when it was empty.
  virtual bool ProcessEvents();
  // Deletes the queued widgets, only while no loop turn is running.
  virtual void ProcessSafeDeletes();
  virtual void WaitForLoadingThread();
  virtual void DrawFpsOverlay();
  virtual void DrawInfoOverlay();
  // Ends the frame.
  virtual void Present(int* lastTime, double* accumulatedMs);

  // Fields read and written by the framework and the game.
  KWindow* window = nullptr;
  int appTime = 0;
  int lastEngineTick = 0;  // 0: not read yet
  unsigned averageStep = 0;
  unsigned averageCount = 0;
  std::vector<Widget*> safeDeleteList;
  int loopDepth = 0;
  bool vsyncGivenUp = false;
  int vsyncTestCount = 0;
  bool debugKeysEnabled = false;
  int infoOverlayMode = 0;  // 0 to 2
  int rendererKind = -1;    // the last renderer kind Init tried
  ResourceManager* resourceManager = nullptr;
  SoundManager* soundManager = nullptr;
  MusicManager* musicManager = nullptr;
  ImageCache* imageCache = nullptr;
  FontCache* fontCache = nullptr;
  WidgetManager* widgetManager = nullptr;
  VoroProperties* defaults = nullptr;
  VoroProperties* settings = nullptr;
  KWorkerThread* loadingThread = nullptr;
  int musicVolume = 70;
  int sfxVolume = 40;
  int muteCount = 0;
  int autoMuteCount = 0;
  bool waitForVSync = true;
  bool windowed = false;
  std::wstring company;
  std::wstring title;
  std::wstring version;
  int width = 800;
  int height = 600;
  int colorDepth = 32;
  bool fpsOverlayOn = false;
  bool quit = false;
  bool startLoadingThread = true;
  bool loopRunning = false;
  bool yieldToLoader = false;
  // Shared with the loading thread.
  std::atomic<bool> loadingStarted{false};
  std::atomic<bool> loadingFinished{false};
  std::atomic<int> loadingTotal{0};
  std::atomic<int> loadingDone{0};
  bool loadingCompleted = false;
  int cursorKind = 0;  // 0 to 18
  bool customCursorsEnabled = true;
  platform::SystemCursor* handCursor = nullptr;
  Graphics* graphics = nullptr;
  Graphics* windowGraphics = nullptr;  // onto the window itself: the pointer over the frame
  std::deque<KWindowEvent> eventQueue;
  bool waitWhileInactive = false;  // handed to the window's flip; nothing sets it
  std::vector<VoroImage*> cursorImages;  // 19 slots, not owned

 private:
  struct LoopState;

  static void RunLoadingThread(void* user, void* param);
  // Tries the renderers in turn; false when none opens a window.
  bool OpenWindow();
  void MakeScreenTarget();
  void MakeManagers();
  void RunTurn(LoopState& loop);
  // The turn's period and steps per frame, from the refresh rate and the retrace.
  void TimeTurn(LoopState& loop);
  void Decide(LoopState& loop);
  // The next frame would differ from what the screen shows.
  bool FrameChanges(const LoopState& loop);
  void SkipFrame(LoopState& loop);
  // The time since the last frame joins the accumulated time (at most the backlog).
  void TakeFrameTime(int* lastTime, double* accumulatedMs);
  void CatchUp(LoopState& loop);
  void RetraceTest(LoopState& loop);
  void YieldToLoader(LoopState& loop);
  void ShutDown();
  void DispatchEvent(const KWindowEvent& event);
  bool IsDebugMenuChord(int key);
  bool IsMouseInClientArea();
  std::wstring UserSettingsPath();
  bool SaveSettings();
  void MakeDebugDrawing();
  std::vector<std::wstring> InfoOverlayLines();
};

// The one application object, set by its constructor.
extern VoroAppBase* AppBaseInstance;
// The image every frame is drawn into before it is copied to the screen; null while
// UseScreenTarget is off (the render target could not be made).
extern VoroImage* ScreenTarget;
extern bool UseScreenTarget;
// The debug overlays' font and drawing context, made by the first enabled debug key.
extern VoroFont* DebugFont;
extern Graphics* DebugGraphics;

}  // namespace Voro
