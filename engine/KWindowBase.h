// What every game window shares, whatever draws into it: the window procedure that turns
// messages into events (with touch translation), frame pacing and timing, the aspect
// layout with its letterbox bars, the mouse mapping and cursor clip, and the simple
// window queries. A back end adds its device: creation, drawing state, presentation.
#pragma once

#include "engine/KPixelBuffer.h"
#include "engine/KWindow.h"

#include <string>

// Where the game picture lies on the display (full screen may pillar- or letterbox it).
struct KAspectLayout {
  float scale = 1;
  int actualWidth = 0, actualHeight = 0;  // the drawn area
  int offsetX = 0, offsetY = 0;           // its position on the display
  int displayWidth = 0, displayHeight = 0;
  bool widescreen = false;  // pillarbox
  bool aspectCorrected = false;
};
// The layout of a game of gameWidth x gameHeight on a screen of screenWidth x
// screenHeight; windowed, or without permission to correct, it is the game size. With a
// log prefix ("OpenGL") the decision is logged.
KAspectLayout computeAspectLayout(int gameWidth, int gameHeight, int screenWidth, int screenHeight,
                                  bool fullScreen, bool allowCorrection, const char* logPrefix);

// A rectangle x1, y1, x2, y2 to fill with opaque black.
struct KBarRect {
  float x1, y1, x2, y2;
};
// The black that frames an aspect-corrected picture: two seams, in game units, over the
// half pixel the scaled picture leaves at its right and bottom edges; and, when the picture
// does not fill the display, the two margins beside or above and below it, in display
// pixels (bottom-up, as the display's own projection draws them).
struct KLetterbox {
  KBarRect seams[2];
  int marginCount = 0;
  KBarRect margins[2];
};

class KWindowBase : public KWindow {
 public:
  void setAspectCorrection(bool allow) override { aspectCorrection = allow; }
  void setMinimumRequirements(int minTextureSize, int minVideoMemoryBytes,
                              bool requireRenderTargets) override;
  int getDesktopWidth() override;
  int getDesktopHeight() override;
  int getRefreshRate() override;
  bool canFitDesktop(int width, int height) override;
  void setTitle(const char* title) override;
  void setBrightness(float level) override { brightness = level; }
  void reserved11(int) override {}
  void reserved12(int) override {}
  bool isQuitRequested() override { return quitRequested; }
  void setQuitRequested(bool quit) override { quitRequested = quit; }
  void terminate() override { requestQuit(); }
  bool hasFocus() override;
  HWND getWindowHandle() override { return window; }
  bool isWidescreen() override { return widescreen; }
  void minimize() override;
  void restore() override;
  int getWidth() override { return gameWidth; }
  int getHeight() override { return gameHeight; }
  int getActualWidth() override { return actualWidth; }
  int getActualHeight() override { return actualHeight; }
  int getDepth() override { return depth; }
  void reserved32(int) override {}
  void resetFrameTiming() override;
  double getFrameTime() override;
  void setClearColor(float r, float g, float b, float a) override;
  void resetWorldView() override { setWorldView(0, 0, 0, 1, false); }
  void processEvents() override;
  void setMessageHook(KMessageHook hook) override { messageHook = hook; }
  void setEventCallback(KEventCallback callback) override { eventCallback = callback; }
  void setSoftwareCursor(bool enable) override { softwareCursor = enable; }
  bool isMouseInWindow() override;
  void setPixelShader(KPixelShader* shader) override { pixelShader = shader; }
  void setPixelShaderConstant(int index, const float* values) override;
  bool isTouchMode() override { return touchMode; }
  void setTouchMode(bool touch) override { touchMode = touch; }
  void suspendFullScreen() override;

  // The window procedure's work for one message of this window (tests feed it directly).
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  KWindowBase() = default;

  // The procedure every game window registers; its user data is the window object.
  static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Takes the layout of the game on the display.
  void applyLayout(const KAspectLayout& layout);
  KAspectLayout currentLayout() const;
  // Encodes the picture (releasing its pixels) and writes it as the file; false when no
  // file was written, logged with the prefix when the encoding failed.
  bool writePicture(const char* logPrefix, const char* path, int format, KPixelBuffer& picture);
  // Full screen: the cursor is kept on the drawn area and the mouse maps display pixels to
  // game units (a hidden cursor over a scaled-up picture moves 1:1 instead).
  void mapMouseForFullScreen();
  // The letterbox of the current layout (meaningful while aspectCorrected).
  KLetterbox letterbox() const;

  // The steps of handleMessage: the event a message makes (with the activation's side
  // effects), its delivery (false: the callback consumed the message), and the cursor
  // crossing the window frame.
  virtual void translateMessage(UINT message, WPARAM wParam, LPARAM lParam, KWindowEvent& event);
  void onActivate(bool active);
  bool deliverEvent(KWindowEvent& event);
  void trackCursorCrossing(bool leaving);

  // The mouse transform of the drawn area, when the picture is scaled.
  void applyMouseTransform();
  void releaseCursorClip();
  // The window was closed or the game asked to end.
  virtual void requestQuit() { quitRequested = true; }
  // Blocks while the window is in the background, dispatching its messages; after a
  // deactivation in windowed mode the first frame does not wait. A quit ends the wait
  // (a quit message is posted again for the game's loop). focusWaitLimitMs -1 waits
  // without limit.
  void waitWhileInactive(int focusWaitLimitMs);
  // End of a frame: releases a held-back touch, holds the frame to frameCap frames a second
  // (none when 0 or less) and records the frame time.
  void paceFrame(int frameCap);
  // The frame time getFrameTime reports, from frameTimes and frameCount.
  virtual double meanOfFrameTimes() const;

  bool aspectCorrection = false;
  int minTextureSize = 512;
  bool requireRenderTargets = false;
  HWND window = nullptr;
  int gameWidth = 0, gameHeight = 0;
  int actualWidth = 0, actualHeight = 0;
  int offsetX = 0, offsetY = 0;
  // The logical size of the surface drawn into: the game, or a render target.
  int viewWidth = 0, viewHeight = 0;
  int displayWidth = 0, displayHeight = 0;
  int depth = -1;
  int refreshRate = 60;
  bool widescreen = false;
  bool aspectCorrected = false;
  float scale = 1;
  bool fullScreen = false;
  bool returnToFullScreen = false;
  bool skipNextWait = false;
  int maxFrameRate = 0;
  int lastFrameTime = -1;
  float paceCarry = 0;
  double frameTimes[8] = {};
  int frameCount = 0;
  double meanFrameTime = 0;
  bool renderingToTarget = false;
  bool quitRequested = false;
  float brightness = 1;
  float clearColour[4] = {0, 0, 0, 1};
  bool clipEnabled = false;
  KMessageHook messageHook = nullptr;
  KEventCallback eventCallback = nullptr;
  std::string title;  // UTF-8 of the widened 8-bit title
  bool softwareCursor = false;
  bool cursorOutside = false;
  KPixelShader* pixelShader = nullptr;
  bool touchMode = false;
};

// Titles are 8-bit: each byte widens to one character (at most 255), given as UTF-8.
std::string widenWindowTitle(const char* title);
