// The game window and its rendering device, whatever the renderer behind it.
#pragma once

#include "engine/KMatrix4.h"
#include "engine/KObject.h"
#include "engine/KWindowEvent.h"
#include "platform/PlatformMessages.h"

// Argument of KWindow::setLight.
struct KLight {
  // With type 1, direction is used; other types use position and the three attenuation terms.
  int type = 1;  // 1 directional, any other value a point light
  float diffuse[4] = {1, 1, 1, 1};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};
  float constantAttenuation = 1;
  float linearAttenuation = 0;
  float quadraticAttenuation = 0;
};

// A fragment program a window can bind; the game itself uses none.
class KPixelShader : public KObjectBase {
 public:
  // Shaders are destroyed through this base pointer.
  virtual ~KPixelShader() = default;
  // One constant of four floats.
  virtual void setConstant(int index, const float* values) = 0;
};

using KMessageHook = bool (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using KEventCallback = bool (*)(KWindowEvent* event);

// A pure interface, since every method is abstract. Each renderer supplies the whole window:
// device queries, frame pacing, 2D and 3D state, event delivery and touch mode.
class KWindow : public KObjectBase {
 public:
  // Windows are destroyed through this base pointer.
  virtual ~KWindow() = default;

  virtual void setAspectCorrection(bool allow) = 0;
  virtual void setMinimumRequirements(int minTextureSize, int minVideoMemoryBytes,
                                      bool requireRenderTargets) = 0;
  virtual int getDesktopWidth() = 0;
  virtual int getDesktopHeight() = 0;
  virtual int getRefreshRate() = 0;
  virtual bool canFitDesktop(int width, int height) = 0;
  // depth -1 takes the desktop's; reserved is ignored (callers pass 0).
  virtual bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                                int reserved) = 0;
  // Switches between windowed and full screen after createGameWindow, reporting success.
  virtual bool toggleFullScreen(bool fullScreen) = 0;
  virtual void setTitle(const char* title) = 0;
  virtual void setBrightness(float level) = 0;
  // Placeholder slots that take an int and keep the table's layout; nothing in the interface gives
  // them a meaning.
  virtual void reserved11(int) = 0;
  virtual void reserved12(int) = 0;
  virtual bool isQuitRequested() = 0;
  virtual void setQuitRequested(bool quit) = 0;
  virtual void terminate() = 0;
  virtual bool hasFocus() = 0;
  virtual HWND getWindowHandle() = 0;
  virtual bool isHardwareAccelerated() = 0;
  virtual bool isWidescreen() = 0;
  virtual void minimize() = 0;
  virtual void restore() = 0;
  virtual int getWidth() = 0;
  virtual int getHeight() = 0;
  virtual int getActualWidth() = 0;
  virtual int getActualHeight() = 0;
  virtual int getDepth() = 0;
  virtual int getVideoMemoryKB() = 0;
  virtual int getAvailableTextureMemoryKB() = 0;
  virtual void getAdapterName(char* buffer, int length) = 0;
  virtual bool getMaxTextureSize(int* width, int* height) = 0;
  virtual bool isNonSquareTextureSupported() = 0;
  virtual void reserved32(int) = 0;
  // Below 0: no retrace wait, no cap; 0: retrace wait; above 0: retrace wait and a cap.
  virtual void setMaxFrameRate(int fps) = 0;
  virtual void resetFrameTiming() = 0;
  virtual double getFrameTime() = 0;
  // Components as floats, in the same order as setAmbientLight and setMaterial.
  virtual void setClearColor(float r, float g, float b, float a) = 0;
  virtual void setWorldView(float x, float y, float angle, float zoom, bool clear) = 0;
  virtual void resetWorldView() = 0;
  virtual void setWorldMatrix(const KMatrix4* matrix) = 0;
  virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;
  virtual void begin3D(bool clearDepth, bool writeDepth, int cullMode) = 0;
  virtual void set3DMatrix(int kind, const KMatrix4* matrix) = 0;
  virtual void setAmbientLight(float r, float g, float b, float a) = 0;
  virtual void setLight(int index, const KLight* light) = 0;
  virtual void setMaterial(float r, float g, float b, float a) = 0;
  virtual void end3D() = 0;
  virtual void processEvents() = 0;
  virtual void flipBackBuffer(bool waitWhileInactive) = 0;
  virtual void setMessageHook(KMessageHook hook) = 0;
  // Its callback type is the one KTouch's functions take, so events rewritten by
  // translateTouchEvent and the mouse events replayTouchEvent and flushTouchRelease send can all
  // reach it.
  virtual void setEventCallback(KEventCallback callback) = 0;
  virtual void setSoftwareCursor(bool enable) = 0;
  virtual bool isMouseInWindow() = 0;
  // width and height 0 mean the game size.
  virtual bool saveBackBuffer(const char* path, int format, int width, int height) = 0;
  virtual void setPixelShader(KPixelShader* shader) = 0;
  // Sets one constant of four floats on the bound shader, as KPixelShader::setConstant does.
  virtual void setPixelShaderConstant(int index, const float* values) = 0;
  virtual bool isTouchMode() = 0;
  // In touch mode, mouse input reaches the event callback as the single-finger touches KTouch
  // makes.
  virtual void setTouchMode(bool touch) = 0;
  virtual void suspendFullScreen() = 0;
};
