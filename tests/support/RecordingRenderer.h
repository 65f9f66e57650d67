// A renderer that draws nothing and records every call, so framework and game code can
// be tested headless. Installing a RecordingRenderer makes it the back end of the OpenGL
// kind and selects that kind, so createKWindow, createKGraphic and createKBatch make
// recording objects until it is destroyed.
#pragma once

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KRenderer.h"
#include "engine/KWindow.h"

#include <map>
#include <string>
#include <vector>

namespace test {

struct RecordedCall {
  const void* object = nullptr;  // the window, picture or batch called
  std::string name;
  std::vector<double> args;  // numbers and flags (0/1), in argument order
  std::string text;          // a path or title argument, if any
  // "name(1,2.5,0)" or "name("text",1,2.5)"
  std::string toString() const;
};

class RecordingRenderer;

// Every query answered inline here either reads one of the public fields below or returns a fixed
// value, and none of those inline bodies record anything. So calls such as setQuitRequested,
// terminate, hasFocus or the reserved slots never show up in the renderer's call list; only the
// out-of-line methods can.
class RecordingWindow : public KWindow {
 public:
  // The renderer is bound to the reference member renderer_, so it must outlive this window, or
  // every later call would go through a dangling reference.
  RecordingWindow(RecordingRenderer& renderer, bool depthBuffer);
  ~RecordingWindow() override;

  // State a test may inspect or set.
  int width = 0, height = 0, depth = 32;
  // quitRequested is shared by isQuitRequested, setQuitRequested and terminate. focus drives both
  // hasFocus and isMouseInWindow, so a test that clears focus also makes the mouse count as
  // outside the window.
  bool windowed = true, created = false, quitRequested = false, focus = true;
  bool touchMode = false, softwareCursor = false, depthBuffer = false;
  int maxFrameRate = 0;
  // getRefreshRate returns this, so a test can change the reported rate. getFrameTime does not
  // follow it and stays fixed.
  int refreshRate = 60;
  // Four floats, the r, g, b, a of a clear colour, all zero until something sets them.
  float clearColor[4] = {0, 0, 0, 0};
  KMatrix4 worldMatrix;
  bool clipEnabled = false;
  // Sized for the four coordinates that setClipRect takes. clipEnabled sits beside it as a
  // separate flag.
  float clip[4] = {0, 0, 0, 0};
  bool failCreation = false;  // makes createGameWindow fail
  KEventCallback eventCallback = nullptr;
  KMessageHook messageHook = nullptr;

  void setAspectCorrection(bool allow) override;
  void setMinimumRequirements(int minTextureSize, int minVideoMemoryBytes,
                              bool requireRenderTargets) override;
  // The desktop size is fixed at 1920 by 1080, whatever the window's own width and height are.
  int getDesktopWidth() override { return 1920; }
  int getDesktopHeight() override { return 1080; }
  int getRefreshRate() override { return refreshRate; }
  // Consistent with the fixed desktop size: 1920x1080 fits, while 1920x1081 or 1921x1080 does not.
  // Zero or negative sizes also pass, since only upper bounds are checked.
  bool canFitDesktop(int w, int h) override { return w <= 1920 && h <= 1080; }
  bool createGameWindow(int w, int h, int bits, bool windowedMode, const char* title,
                        int reserved) override;
  bool toggleFullScreen(bool fullScreen) override;
  void setTitle(const char* title) override;
  void setBrightness(float level) override;
  // The reserved slots are empty no-ops, so they neither change state nor add a recorded call.
  void reserved11(int) override {}
  void reserved12(int) override {}
  bool isQuitRequested() override { return quitRequested; }
  void setQuitRequested(bool quit) override { quitRequested = quit; }
  // Has the same effect as setQuitRequested(true), and like it leaves no entry in the call list.
  void terminate() override { quitRequested = true; }
  bool hasFocus() override { return focus; }
  HWND getWindowHandle() override { return nullptr; }
  bool isHardwareAccelerated() override { return true; }
  bool isWidescreen() override { return false; }
  void minimize() override;
  void restore() override;
  int getWidth() override { return width; }
  int getHeight() override { return height; }
  // The actual size is the same as the logical size here, so no scaling between the two is ever
  // reported.
  int getActualWidth() override { return width; }
  int getActualHeight() override { return height; }
  int getDepth() override { return depth; }
  // The memory queries are constants: -1 for video memory and 0 for available texture memory,
  // whatever has been loaded.
  int getVideoMemoryKB() override { return -1; }
  int getAvailableTextureMemoryKB() override { return 0; }
  void getAdapterName(char* buffer, int length) override;
  bool getMaxTextureSize(int* w, int* h) override;
  bool isNonSquareTextureSupported() override { return true; }
  void reserved32(int) override {}
  void setMaxFrameRate(int fps) override;
  void resetFrameTiming() override;
  // A fixed frame time, the same whatever refreshRate, maxFrameRate or resetFrameTiming hold or
  // do.
  double getFrameTime() override { return 16.666666666666668; }
  void setClearColor(float r, float g, float b, float a) override;
  void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
  void resetWorldView() override;
  void setWorldMatrix(const KMatrix4* matrix) override;
  void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
  void begin3D(bool clearDepth, bool writeDepth, int cullMode) override;
  void set3DMatrix(int kind, const KMatrix4* matrix) override;
  void setAmbientLight(float r, float g, float b, float a) override;
  void setLight(int index, const KLight* light) override;
  void setMaterial(float r, float g, float b, float a) override;
  void end3D() override;
  void processEvents() override;
  void flipBackBuffer(bool waitWhileInactive) override;
  void setMessageHook(KMessageHook hook) override;
  void setEventCallback(KEventCallback callback) override;
  void setSoftwareCursor(bool enable) override;
  bool isMouseInWindow() override { return focus; }
  bool saveBackBuffer(const char* path, int format, int w, int h) override;
  void setPixelShader(KPixelShader* shader) override;
  void setPixelShaderConstant(int index, const float* values) override;
  bool isTouchMode() override { return touchMode; }
  void setTouchMode(bool touch) override;
  void suspendFullScreen() override;

 private:
  // Unlike the renderer's public record, this helper takes no object argument. Its defaulted args
  // and text let methods with no numbers or no path pass just a name.
  void record(const char* name, std::vector<double> args = {}, std::string text = {});
  // A reference, not a pointer: it cannot be reseated or null, and it must not outlive the
  // renderer.
  RecordingRenderer& renderer_;
};

// Each picture keeps its size, load and render-target state, blit colour and alpha mode as public
// fields a test can read or preset. The friend declaration in RecordingRenderer gives it access to
// the renderer's private picture-size table and target stack.
class RecordingGraphic : public KGraphic {
 public:
  explicit RecordingGraphic(RecordingRenderer& renderer);
  ~RecordingGraphic() override;

  // The sizes returned by getWidth and getHeight, 0 until set.
  float width = 0, height = 0;
  // Each flag starts false, so a fresh picture reports itself as unloaded, not a render target and
  // not tiled.
  bool loaded = false, renderTarget = false, tiled = false, pendingClear = false;
  const uint32_t* array = nullptr;  // the caller's array of makePictureFromArray
  // Starts as opaque white, 1 in every channel, with alphaMode at 1, so a test sees these values
  // before any setBlitColor or setAlphaMode call.
  float blitColor[4] = {1, 1, 1, 1};
  int alphaMode = 1;

  void setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) override;
  void setBinaryAlpha(bool enable) override;
  void enableMipmaps(bool enable) override;
  bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool tiled, int mode,
                   const KPictureTile* tiles) override;
  bool loadPictureFromMemory(const char* name, const uint8_t* data, int size, bool hiQuality,
                             bool hasAlpha, bool tiled, int mode,
                             const KPictureTile* tiles) override;
  bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool tiled,
                           int mode, const KPictureTile* tiles) override;
  bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int size,
                                     const char* maskName, const uint8_t* maskData, int maskSize,
                                     bool hiQuality, bool tiled, int mode,
                                     const KPictureTile* tiles) override;
  bool makePictureFromArray(const uint32_t* pixels, int w, int h, bool hiQuality, bool hasAlpha,
                            bool tiled, const KPictureTile* tiles) override;
  bool reloadPictureFromArray() override;
  void freePicture() override;
  bool makeRenderTarget(int w, int h, int reserved, bool hasAlpha, bool depthBuffer) override;
  void clearRenderTarget() override;
  void beginRenderToTarget() override;
  void endRenderToTarget() override;
  // A render target is never reported lost, so code that rebuilds lost targets is never driven
  // from here.
  bool isRenderTargetLost() override { return false; }
  bool grabBackBuffer(KGrabFilter filter, bool tiled, const KPictureTile* tiles) override;
  float getWidth() override { return width; }
  float getHeight() override { return height; }
  // These are out of line, unlike getWidth and getHeight, so the texture size can differ from the
  // picture size.
  float getTextureWidth() override;
  float getTextureHeight() override;
  void setTextureQuality(bool linear) override;
  void setAlphaMode(int mode) override;
  void setBlendFactors(int source, int destination) override;
  void setTextureWrap(int mode) override;
  void setBlitColor(float r, float g, float b, float a) override;
  void drawPoint(float x, float y, float r, float g, float b, float a) override;
  void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                float r, float g, float b, float a) override;
  void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                bool flipY) override;
  void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                  float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                     bool flipY) override;
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                       float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                        float dx2, float dy2, float alpha, float angle, bool flipX, bool flipY,
                        float cx, float cy) override;
  void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                 bool flipY) override;
  void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                   float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                      bool flipX, bool flipY) override;
  void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1,
                        float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                        float dy2, bool flipX, bool flipY) override;
  // The texture-coordinate divisors are simply the texture size. Any change to getTextureWidth or
  // getTextureHeight changes them too.
  float getTexCoordDivisorX() override { return getTextureWidth(); }
  float getTexCoordDivisorY() override { return getTextureHeight(); }
  // Returns the tiled field, so a test can flip it directly without any load call.
  bool isTiled() override { return tiled; }
  void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                       float angle, float zoom, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                            float angle, float zoom, float alpha, bool flipX, bool flipY,
                            float cx, float cy) override;
  void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        float angle, float zoom, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, float alpha, bool flipX, bool flipY,
                             float cx, float cy) override;

 private:
  void record(const char* name, std::vector<double> args = {}, std::string text = {});
  bool takeSize(const std::string& name);
  RecordingRenderer& renderer_;
};

// A batch keeps its capacity, kind, bound picture and open state in public fields. It shares the
// same private record helper pattern and reference-to-renderer lifetime rule as the window and the
// picture.
class RecordingBatch : public KBatch {
 public:
  explicit RecordingBatch(RecordingRenderer& renderer);
  ~RecordingBatch() override;

  // A fresh batch reports capacity 0, kind -1, no picture and not open.
  int capacity = 0, kind = -1;
  KGraphic* picture = nullptr;
  bool open = false;

  bool allocateQuads(int quads) override;
  bool allocateBuffer(int vertices, int bufferKind) override;
  void freeBuffer() override;
  void beginBatch(KGraphic* batchPicture) override;
  void endBatch() override;
  void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                    float b, float a) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                bool flipY) override;
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                       float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                         float zoom, float alpha, float cx, float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void blitTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                    float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                    float x3, float y3, float z3, float w3) override;
  void blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                          float x1, float y1, float z1, float w1, float shade1, float x2,
                          float y2, float z2, float w2, float shade2, float x3, float y3,
                          float z3, float w3, float shade3) override;
  void blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                           float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                           float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                           float x3, float y3, float z3, float w3, float r3, float g3,
                           float b3) override;
  void beginStaticUpdate() override;
  void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz,
                       float u, float v) override;
  void endStaticUpdate() override;
  void drawStatic(int first, int count, KGraphic* staticPicture) override;
  // Contents are never reported lost, so a caller's refill path is not exercised through this
  // method.
  bool checkContentsLost() override { return false; }

 private:
  void record(const char* name, std::vector<double> args = {}, std::string text = {});
  // Bound at construction, like the window's and the picture's, so the renderer must outlive every
  // batch it made.
  RecordingRenderer& renderer_;
};

// Holds the shared call log, the table of declared picture sizes and the stack of active render
// targets. Windows, pictures and batches built by the make methods keep a reference to it.
class RecordingRenderer : public KRendererBackend {
 public:
  RecordingRenderer();
  ~RecordingRenderer() override;
  // Copy and assignment are deleted because every window, picture and batch holds a reference to
  // one particular renderer; a copy would have its own log that none of them write to.
  RecordingRenderer(const RecordingRenderer&) = delete;
  RecordingRenderer& operator=(const RecordingRenderer&) = delete;

  // Loads of this name (a path, or the name given to a load from memory) succeed with
  // this size; loads of names never declared fail. Letter case does not count, as in the
  // platform's file layer.
  void setPictureSize(const std::string& name, int width, int height);

  // The vector itself lives as long as the renderer. Element references or iterators taken from it
  // dangle after clear().
  const std::vector<RecordedCall>& calls() const { return calls_; }
  // Returned by value, so the result does not change when later calls are recorded or clear()
  // runs.
  std::vector<RecordedCall> callsNamed(const std::string& name) const;
  size_t count(const std::string& name) const;
  // Every call as text, one per line.
  std::string transcript() const;
  // Only the call list is emptied. Declared picture sizes and the render-target stack are kept, so
  // a test can clear between phases without redeclaring pictures.
  void clear() { calls_.clear(); }

  // The render-target pictures currently begun, innermost last.
  const std::vector<RecordingGraphic*>& targetStack() const { return targets_; }

  // The one recording entry point that takes the callee's address. The private helpers of the
  // window, picture and batch take the same name, args and text without it.
  void record(const void* object, const char* name, std::vector<double> args, std::string text);

  // These overrides of KRendererBackend are where createKWindow, createKGraphic and createKBatch
  // end up while this renderer is installed.
  KWindow* makeWindow(bool depthBuffer) override;
  KGraphic* makeGraphic() override;
  KBatch* makeBatch() override;

 private:
  // Lets pictures read and change calls_, pictureSizes_ and targets_, which have no public
  // setters.
  friend class RecordingGraphic;
  std::vector<RecordedCall> calls_;
  // Maps a picture name to its (width, height) pair. A std::map holds at most one entry per key.
  std::map<std::string, std::pair<int, int>> pictureSizes_;
  // Raw pointers with the innermost target at the back, so back() is the picture currently being
  // drawn into.
  std::vector<RecordingGraphic*> targets_;
  // An int kind value stored beside the renderer selection, which the file's opening comment ties
  // to this object's lifetime.
  int previousKind_;
};

}  // namespace test
