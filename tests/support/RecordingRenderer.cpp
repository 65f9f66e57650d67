/*
 * Stands in for the OpenGL rendering backend while it lives: the windows, pictures and batches it
 * makes draw nothing and instead append each call, with its numeric arguments and any text, to one
 * list on the renderer, tagged with the object that made the call. Tests read that list back by
 * name, as a count or as a transcript. A picture loads only when the test has declared a size for
 * its name with setPictureSize, and render targets are kept on a stack while drawn into. Each
 * window, picture and batch holds a reference to the renderer, so the renderer has to outlive them
 * all.
 */
#include "tests/support/RecordingRenderer.h"

#include "platform/TextConversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace test {

namespace {
// Booleans go into the numeric argument list as 1 or 0, so a transcript reads "setTouchMode(1)".
double flag(bool b) { return b ? 1.0 : 0.0; }

// Doubles from 1 until reaching the size: 100 gives 128, 64 stays 64, and 0 or a negative size
// gives 1.
float nextPowerOfTwo(float size) {
  float p = 1;
  while (p < size) p *= 2;
  return p;
}
}  // namespace

// Text comes first in quotes, then the numbers, all comma-separated: a title "Game" with args 640
// and 480 prints as createGameWindow("Game",640,480), and a call with neither prints as name().
std::string RecordedCall::toString() const {
  std::ostringstream out;
  out << name << "(";
  bool first = true;
  // The flag only keeps a comma from leading the list when the call has no text.
  if (!text.empty()) {
    out << '"' << text << '"';
    first = false;
  }
  for (double a : args) {
    if (!first) out << ",";
    out << a;
    first = false;
  }
  out << ")";
  return out.str();
}

// ---- RecordingRenderer ----

RecordingRenderer::RecordingRenderer() : previousKind_(RendererKind) {
  // Registers this object as the OpenGL backend and makes that kind current; the kind that was
  // current before is kept in previousKind_ for the destructor.
  setRendererBackend(K_RENDERER_OPENGL, this);
  RendererKind = K_RENDERER_OPENGL;
}

RecordingRenderer::~RecordingRenderer() {
  // Unregistering before restoring the kind keeps any later lookup of the OpenGL backend from
  // reaching this object once it is gone.
  setRendererBackend(K_RENDERER_OPENGL, nullptr);
  RendererKind = previousKind_;
}

void RecordingRenderer::setPictureSize(const std::string& name, int width, int height) {
  // Keys are lower-cased, so takeSize finds "Art/Logo.PNG" when the test declared "art/logo.png";
  // a second declaration of the same name replaces the first.
  pictureSizes_[platform::asciiLowerCase(name)] = {width, height};
}

// Copies matching calls in recording order; objects of every kind share the list, so a name such
// as "drawRect" finds pictures' and batches' calls alike.
std::vector<RecordedCall> RecordingRenderer::callsNamed(const std::string& name) const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

size_t RecordingRenderer::count(const std::string& name) const {
  return size_t(std::count_if(calls_.begin(), calls_.end(),
                              [&](const RecordedCall& c) { return c.name == name; }));
}

// One line per call in recording order, each ending in a newline; empty when nothing was called.
std::string RecordingRenderer::transcript() const {
  std::string out;
  for (const RecordedCall& c : calls_) out += c.toString() + "\n";
  return out;
}

void RecordingRenderer::record(const void* object, const char* name, std::vector<double> args,
                               std::string text) {
  // Calls are only appended, never merged or dropped, so counts and transcripts show every
  // repetition.
  calls_.push_back({object, name, std::move(args), std::move(text)});
}

// Each factory hands out a new object bound to this renderer, which it then records into.
KWindow* RecordingRenderer::makeWindow(bool depthBuffer) {
  return new RecordingWindow(*this, depthBuffer);
}
KGraphic* RecordingRenderer::makeGraphic() { return new RecordingGraphic(*this); }
KBatch* RecordingRenderer::makeBatch() { return new RecordingBatch(*this); }

// ---- RecordingWindow ----

RecordingWindow::RecordingWindow(RecordingRenderer& renderer, bool depth)
    : depthBuffer(depth), renderer_(renderer) {}

RecordingWindow::~RecordingWindow() {
  // createGameWindow makes a window the active one; clearing it here keeps the global from
  // pointing at a freed window.
  if (ActiveWindow == this) ActiveWindow = nullptr;
}

void RecordingWindow::record(const char* name, std::vector<double> args, std::string text) {
  renderer_.record(this, name, std::move(args), std::move(text));
}

void RecordingWindow::setAspectCorrection(bool allow) {
  record("setAspectCorrection", {flag(allow)});
}
void RecordingWindow::setMinimumRequirements(int minTextureSize, int minVideoMemoryBytes,
                                             bool requireRenderTargets) {
  record("setMinimumRequirements",
         {double(minTextureSize), double(minVideoMemoryBytes), flag(requireRenderTargets)});
}
bool RecordingWindow::createGameWindow(int w, int h, int bits, bool windowedMode,
                                       const char* title, int reserved) {
  // The call is recorded before failCreation is checked, so a refused creation still appears in
  // the transcript.
  record("createGameWindow", {double(w), double(h), double(bits), flag(windowedMode)},
         title ? title : "");
  // A refused creation leaves size, depth, mode and the active window as they were.
  if (failCreation) return false;
  width = w;
  height = h;
  // A zero or negative bit depth keeps the depth already set.
  if (bits > 0) depth = bits;
  windowed = windowedMode;
  created = true;
  ActiveWindow = this;
  return true;
}
bool RecordingWindow::toggleFullScreen(bool fullScreen) {
  record("toggleFullScreen", {flag(fullScreen)});
  // The change is recorded and always reported as succeeding.
  windowed = !fullScreen;
  return true;
}
void RecordingWindow::setTitle(const char* title) { record("setTitle", {}, title ? title : ""); }
void RecordingWindow::setBrightness(float level) { record("setBrightness", {level}); }
void RecordingWindow::minimize() { record("minimize"); }
void RecordingWindow::restore() { record("restore"); }
void RecordingWindow::getAdapterName(char* buffer, int length) {
  // The fixed name is cut to fit the buffer and always ends in a terminator; a null buffer or a
  // length of zero writes nothing.
  if (buffer && length > 0) std::snprintf(buffer, size_t(length), "%s", "Recording renderer");
}
bool RecordingWindow::getMaxTextureSize(int* w, int* h) {
  // A fixed 4096 x 4096 limit is reported, and null outputs are skipped rather than written.
  if (w) *w = 4096;
  if (h) *h = 4096;
  return true;
}
void RecordingWindow::setMaxFrameRate(int fps) {
  maxFrameRate = fps;
  record("setMaxFrameRate", {double(fps)});
}
void RecordingWindow::resetFrameTiming() { record("resetFrameTiming"); }
void RecordingWindow::setClearColor(float r, float g, float b, float a) {
  // The comma operator stores all four channels in one statement, before the call is recorded.
  clearColor[0] = r, clearColor[1] = g, clearColor[2] = b, clearColor[3] = a;
  record("setClearColor", {r, g, b, a});
}
void RecordingWindow::setWorldView(float x, float y, float angle, float zoom, bool clear) {
  record("setWorldView", {x, y, angle, zoom, flag(clear)});
}
void RecordingWindow::resetWorldView() { record("resetWorldView"); }
void RecordingWindow::setWorldMatrix(const KMatrix4* matrix) {
  // A null matrix stands for the default KMatrix4, and the sixteen stored values are what gets
  // recorded, so a null call can be told apart only through those values.
  worldMatrix = matrix ? *matrix : KMatrix4();
  record("setWorldMatrix", std::vector<double>(worldMatrix.m, worldMatrix.m + 16));
}
void RecordingWindow::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
  clipEnabled = enable;
  clip[0] = x1, clip[1] = y1, clip[2] = x2, clip[3] = y2;
  record("setClipRect", {flag(enable), x1, y1, x2, y2});
}
void RecordingWindow::begin3D(bool clearDepth, bool writeDepth, int cullMode) {
  record("begin3D", {flag(clearDepth), flag(writeDepth), double(cullMode)});
}
void RecordingWindow::set3DMatrix(int kind, const KMatrix4* matrix) {
  // Only the matrix kind is recorded; the matrix itself is neither stored nor recorded.
  record("set3DMatrix", {double(kind)});
}
void RecordingWindow::setAmbientLight(float r, float g, float b, float a) {
  record("setAmbientLight", {r, g, b, a});
}
void RecordingWindow::setLight(int index, const KLight* light) {
  // Whether a light was given is recorded, not its contents.
  record("setLight", {double(index), flag(light != nullptr)});
}
void RecordingWindow::setMaterial(float r, float g, float b, float a) {
  record("setMaterial", {r, g, b, a});
}
void RecordingWindow::end3D() { record("end3D"); }
void RecordingWindow::processEvents() { record("processEvents"); }
void RecordingWindow::flipBackBuffer(bool waitWhileInactive) {
  record("flipBackBuffer", {flag(waitWhileInactive)});
}
void RecordingWindow::setMessageHook(KMessageHook hook) {
  // The hook is stored so a test can call it directly; the transcript shows only whether one was
  // given.
  messageHook = hook;
  record("setMessageHook", {flag(hook != nullptr)});
}
void RecordingWindow::setEventCallback(KEventCallback callback) {
  eventCallback = callback;
  record("setEventCallback", {flag(callback != nullptr)});
}
void RecordingWindow::setSoftwareCursor(bool enable) {
  softwareCursor = enable;
  record("setSoftwareCursor", {flag(enable)});
}
bool RecordingWindow::saveBackBuffer(const char* path, int format, int w, int h) {
  // The request is recorded and always reported as failed, and no file is written.
  record("saveBackBuffer", {double(format), double(w), double(h)}, path ? path : "");
  return false;
}
void RecordingWindow::setPixelShader(KPixelShader* shader) {
  record("setPixelShader", {flag(shader != nullptr)});
}
void RecordingWindow::setPixelShaderConstant(int index, const float* values) {
  // Only the constant's index is recorded; the values are not read.
  record("setPixelShaderConstant", {double(index)});
}
void RecordingWindow::setTouchMode(bool touch) {
  touchMode = touch;
  record("setTouchMode", {flag(touch)});
}
void RecordingWindow::suspendFullScreen() { record("suspendFullScreen"); }

// ---- RecordingGraphic ----

RecordingGraphic::RecordingGraphic(RecordingRenderer& renderer) : renderer_(renderer) {}

RecordingGraphic::~RecordingGraphic() {
  // The picture is removed from the render-target stack wherever it sits, so a target freed
  // mid-render leaves no dangling entry.
  auto& targets = renderer_.targets_;
  targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

void RecordingGraphic::record(const char* name, std::vector<double> args, std::string text) {
  renderer_.record(this, name, std::move(args), std::move(text));
}

// Gives the picture the declared size of its name and marks it loaded; an undeclared name leaves
// the picture untouched and reports failure.
bool RecordingGraphic::takeSize(const std::string& name) {
  auto it = renderer_.pictureSizes_.find(platform::asciiLowerCase(name));
  if (it == renderer_.pictureSizes_.end()) return false;
  width = float(it->second.first);
  height = float(it->second.second);
  loaded = true;
  return true;
}

void RecordingGraphic::setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) {
  record("setColorKey", {flag(enable), double(k1), double(k2), double(k3)});
}
void RecordingGraphic::setBinaryAlpha(bool enable) { record("setBinaryAlpha", {flag(enable)}); }
void RecordingGraphic::enableMipmaps(bool enable) { record("enableMipmaps", {flag(enable)}); }
bool RecordingGraphic::loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool tiledLoad,
                                   int mode, const KPictureTile* tiles) {
  // Recorded before anything else, so every load attempt appears even when it fails; the pixels
  // are never read.
  record("loadPicture", {flag(hiQuality), flag(hasAlpha), flag(tiledLoad), double(mode)},
         path ? path : "");
  // The tiled flag is taken even from a failed load.
  tiled = tiledLoad;
  // A null path fails, and so does a path whose size was never declared.
  return path && takeSize(path);
}
bool RecordingGraphic::loadPictureFromMemory(const char* name, const uint8_t* data, int size,
                                             bool hiQuality, bool hasAlpha, bool tiledLoad,
                                             int mode, const KPictureTile* tiles) {
  record("loadPictureFromMemory",
         {double(size), flag(hiQuality), flag(hasAlpha), flag(tiledLoad), double(mode)},
         name ? name : "");
  tiled = tiledLoad;
  // Loading from memory looks up the size by the name, not the data, so the declared sizes serve
  // both loaders.
  return name && takeSize(name);
}
bool RecordingGraphic::loadPictureWithMask(const char* path, const char* maskPath,
                                           bool hiQuality, bool tiledLoad, int mode,
                                           const KPictureTile* tiles) {
  record("loadPictureWithMask", {flag(hiQuality), flag(tiledLoad), double(mode)},
         std::string(path ? path : "") + "|" + (maskPath ? maskPath : ""));
  tiled = tiledLoad;
  // Only the picture's name decides the size; the mask name is not looked up.
  return path && takeSize(path);
}
bool RecordingGraphic::loadPictureWithMaskFromMemory(const char* name, const uint8_t* data,
                                                     int size, const char* maskName,
                                                     const uint8_t* maskData, int maskSize,
                                                     bool hiQuality, bool tiledLoad, int mode,
                                                     const KPictureTile* tiles) {
  record("loadPictureWithMaskFromMemory",
         {double(size), double(maskSize), flag(hiQuality), flag(tiledLoad), double(mode)},
         std::string(name ? name : "") + "|" + (maskName ? maskName : ""));
  tiled = tiledLoad;
  return name && takeSize(name);
}
bool RecordingGraphic::makePictureFromArray(const uint32_t* pixels, int w, int h, bool hiQuality,
                                            bool hasAlpha, bool tiledLoad,
                                            const KPictureTile* tiles) {
  record("makePictureFromArray",
         {double(w), double(h), flag(hiQuality), flag(hasAlpha), flag(tiledLoad)});
  // Invalid input is still recorded before it is refused; a refusal leaves the picture unchanged.
  if (!pixels || w <= 0 || h <= 0) return false;
  // Only the pointer is kept, not the pixels, so the caller's array is what a later reload refers
  // to.
  array = pixels;
  width = float(w);
  height = float(h);
  tiled = tiledLoad;
  loaded = true;
  return true;
}
bool RecordingGraphic::reloadPictureFromArray() {
  record("reloadPictureFromArray");
  // Succeeds just while an array from makePictureFromArray is kept; freePicture drops it.
  return array != nullptr;
}
void RecordingGraphic::freePicture() {
  record("freePicture");
  // Resets the size and every state flag, leaving the picture as if never loaded.
  width = height = 0;
  loaded = renderTarget = tiled = false;
  array = nullptr;
}
bool RecordingGraphic::makeRenderTarget(int w, int h, int reserved, bool hasAlpha,
                                        bool depthBuffer) {
  record("makeRenderTarget", {double(w), double(h), flag(hasAlpha), flag(depthBuffer)});
  // The request is recorded; a zero or negative size then fails and changes nothing.
  if (w <= 0 || h <= 0) return false;
  width = float(w);
  height = float(h);
  renderTarget = loaded = true;
  return true;
}
void RecordingGraphic::clearRenderTarget() {
  // The flag is raised before recording and stays up until beginRenderToTarget takes it down, so
  // tests can check a clear was asked for outside a render.
  pendingClear = true;
  record("clearRenderTarget");
}
void RecordingGraphic::beginRenderToTarget() {
  record("beginRenderToTarget");
  pendingClear = false;
  // Pushed even when already on the stack, so nested or repeated begins each add an entry.
  renderer_.targets_.push_back(this);
}
void RecordingGraphic::endRenderToTarget() {
  record("endRenderToTarget");
  auto& targets = renderer_.targets_;
  // Only the top entry is popped, and only when it is this picture; ending out of order leaves the
  // stack as it is.
  if (!targets.empty() && targets.back() == this) targets.pop_back();
}
bool RecordingGraphic::grabBackBuffer(KGrabFilter filter, bool tiledGrab,
                                      const KPictureTile* tiles) {
  record("grabBackBuffer", {flag(filter != nullptr), flag(tiledGrab)});
  // Recorded, then always reported as failed; width and height stay as they were.
  return false;
}
// At least 64 and otherwise the next power of two: width 100 gives 128, 20 gives 64 (not 32), and
// an unloaded picture of width 0 gives 64.
float RecordingGraphic::getTextureWidth() { return std::max(64.0f, nextPowerOfTwo(width)); }
float RecordingGraphic::getTextureHeight() { return std::max(64.0f, nextPowerOfTwo(height)); }
void RecordingGraphic::setTextureQuality(bool linear) {
  record("setTextureQuality", {flag(linear)});
}
void RecordingGraphic::setAlphaMode(int mode) {
  // The mode is kept for tests to read as well as recorded.
  alphaMode = mode;
  record("setAlphaMode", {double(mode)});
}
void RecordingGraphic::setBlendFactors(int source, int destination) {
  record("setBlendFactors", {double(source), double(destination)});
}
void RecordingGraphic::setTextureWrap(int mode) { record("setTextureWrap", {double(mode)}); }
void RecordingGraphic::setBlitColor(float r, float g, float b, float a) {
  // The colour is kept for tests to read, then recorded.
  blitColor[0] = r, blitColor[1] = g, blitColor[2] = b, blitColor[3] = a;
  record("setBlitColor", {r, g, b, a});
}
// The drawing calls below only record their arguments in the order given, colour last; they do not
// check whether a picture is loaded.
void RecordingGraphic::drawPoint(float x, float y, float r, float g, float b, float a) {
  record("drawPoint", {x, y, r, g, b, a});
}
void RecordingGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                                float a) {
  record("drawLine", {x1, y1, x2, y2, r, g, b, a});
}
void RecordingGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                float a) {
  record("drawRect", {x1, y1, x2, y2, r, g, b, a});
}
void RecordingGraphic::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4, float r, float g, float b, float a) {
  record("drawQuad", {x1, y1, x2, y2, x3, y3, x4, y4, r, g, b, a});
}
void RecordingGraphic::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                bool flipX, bool flipY) {
  // Short destination coordinates are widened to double, so integer and float variants record the
  // same numbers under different names.
  record("blitRect", {sx1, sy1, sx2, sy2, double(dx), double(dy), flag(flipX), flag(flipY)});
}
void RecordingGraphic::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                  float angle, float zoom, bool flipX, bool flipY, float cx,
                                  float cy) {
  record("blitRectFx", {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, flag(flipX),
                        flag(flipY), cx, cy});
}
void RecordingGraphic::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx,
                                     short dy, bool flipX, bool flipY) {
  record("blitAlphaRect", {sx1, sy1, sx2, sy2, double(dx), double(dy), flag(flipX), flag(flipY)});
}
void RecordingGraphic::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                       short dy, float angle, float zoom, float alpha, bool flipX,
                                       bool flipY, float cx, float cy) {
  record("blitAlphaRectFx", {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, alpha,
                             flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                         float sy3, float sx4, float sy4, float dx1, float dy1,
                                         float dx2, float dy2, float dx3, float dy3, float dx4,
                                         float dy4) {
  record("blitArbitraryQuad",
         {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4});
}
void RecordingGraphic::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1,
                                        float dy1, float dx2, float dy2, float alpha, float angle,
                                        bool flipX, bool flipY, float cx, float cy) {
  record("stretchAlphaRect", {sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, alpha, angle, flag(flipX),
                              flag(flipY), cx, cy});
}
void RecordingGraphic::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 bool flipX, bool flipY) {
  record("blitRectF", {sx1, sy1, sx2, sy2, dx, dy, flag(flipX), flag(flipY)});
}
void RecordingGraphic::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                   float dy, float angle, float zoom, bool flipX, bool flipY,
                                   float cx, float cy) {
  record("blitRectFxF",
         {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx,
                                      float dy, bool flipX, bool flipY) {
  record("blitAlphaRectF", {sx1, sy1, sx2, sy2, dx, dy, flag(flipX), flag(flipY)});
}
void RecordingGraphic::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                        float dy, float angle, float zoom, float alpha,
                                        bool flipX, bool flipY, float cx, float cy) {
  record("blitAlphaRectFxF",
         {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitRectWithMask(float sx1, float sy1, float sx2, float sy2,
                                        KGraphic* mask, float mx1, float my1, float mx2,
                                        float my2, float dx1, float dy1, float dx2, float dy2,
                                        bool flipX, bool flipY) {
  // The mask picture itself is not recorded, only its source rectangle among the arguments.
  record("blitRectWithMask", {sx1, sy1, sx2, sy2, mx1, my1, mx2, my2, dx1, dy1, dx2, dy2,
                              flag(flipX), flag(flipY)});
}
void RecordingGraphic::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                       short dy, float angle, float zoom, bool flipX, bool flipY,
                                       float cx, float cy) {
  record("blitTiledRectFx", {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom,
                             flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                            short dy, float angle, float zoom, float alpha,
                                            bool flipX, bool flipY, float cx, float cy) {
  record("blitTiledAlphaRectFx", {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, alpha,
                                  flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                        float dy, float angle, float zoom, bool flipX,
                                        bool flipY, float cx, float cy) {
  record("blitTiledRectFxF",
         {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flag(flipX), flag(flipY), cx, cy});
}
void RecordingGraphic::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2,
                                             float dx, float dy, float angle, float zoom,
                                             float alpha, bool flipX, bool flipY, float cx,
                                             float cy) {
  record("blitTiledAlphaRectFxF",
         {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flag(flipX), flag(flipY), cx, cy});
}

// ---- RecordingBatch ----

RecordingBatch::RecordingBatch(RecordingRenderer& renderer) : renderer_(renderer) {}
RecordingBatch::~RecordingBatch() = default;

void RecordingBatch::record(const char* name, std::vector<double> args, std::string text) {
  renderer_.record(this, name, std::move(args), std::move(text));
}

// Six vertices per quad, in buffer kind 1: 10 quads ask for 60 vertices.
bool RecordingBatch::allocateQuads(int quads) { return allocateBuffer(6 * quads, 1); }
bool RecordingBatch::allocateBuffer(int vertices, int bufferKind) {
  // Recorded first, so a refused request still shows its numbers.
  record("allocateBuffer", {double(vertices), double(bufferKind)});
  // Only kinds 0 to 2 with a positive vertex count are accepted; a refusal leaves capacity and
  // kind unchanged.
  if (bufferKind < 0 || bufferKind > 2 || vertices <= 0) return false;
  capacity = vertices;
  kind = bufferKind;
  return true;
}
void RecordingBatch::freeBuffer() {
  record("freeBuffer");
  capacity = 0;
  // A kind of -1 marks the batch as having no buffer, which beginBatch refuses.
  kind = -1;
}
void RecordingBatch::beginBatch(KGraphic* batchPicture) {
  record("beginBatch", {flag(batchPicture != nullptr)});
  // A batch opens only with a picture and a buffer of kind 0 or 1; kind 2 or a freed buffer
  // records the call but leaves the batch closed and the old picture in place.
  if (batchPicture && kind >= 0 && kind <= 1) {
    picture = batchPicture;
    open = true;
  }
}
void RecordingBatch::endBatch() {
  record("endBatch");
  // Closes whether or not the batch was open.
  open = false;
}
// Drawing into a batch is recorded even while the batch is closed; nothing checks open or the
// buffer's capacity.
void RecordingBatch::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3,
                                  float r, float g, float b, float a) {
  record("drawTriangle", {x1, y1, x2, y2, x3, y3, r, g, b, a});
}
void RecordingBatch::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                              float a) {
  record("drawRect", {x1, y1, x2, y2, r, g, b, a});
}
void RecordingBatch::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                              bool flipX, bool flipY) {
  record("blitRect", {sx1, sy1, sx2, sy2, dx, dy, flag(flipX), flag(flipY)});
}
void RecordingBatch::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx,
                                     float dy, float angle, float zoom, float alpha, bool flipX,
                                     bool flipY, float cx, float cy) {
  record("blitAlphaRectFx",
         {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flag(flipX), flag(flipY), cx, cy});
}
void RecordingBatch::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx,
                                       float dy, float zoom, float alpha, float cx, float cy) {
  record("blitAlphaRectZoom", {sx1, sy1, sx2, sy2, dx, dy, zoom, alpha, cx, cy});
}
void RecordingBatch::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                       float sy3, float sx4, float sy4, float dx1, float dy1,
                                       float dx2, float dy2, float dx3, float dy3, float dx4,
                                       float dy4) {
  record("blitArbitraryQuad",
         {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4});
}
void RecordingBatch::blitTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                  float sv3, float x1, float y1, float z1, float w1, float x2,
                                  float y2, float z2, float w2, float x3, float y3, float z3,
                                  float w3) {
  // Texture coordinates come first in the record, then each vertex's x, y, z and w in turn.
  record("blitTriangle",
         {su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3});
}
void RecordingBatch::blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                        float sv3, float x1, float y1, float z1, float w1,
                                        float shade1, float x2, float y2, float z2, float w2,
                                        float shade2, float x3, float y3, float z3, float w3,
                                        float shade3) {
  // Each vertex's shade follows its own position, so the record runs vertex by vertex rather than
  // grouping the shades.
  record("blitShadedTriangle", {su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, shade1, x2, y2, z2,
                                w2, shade2, x3, y3, z3, w3, shade3});
}
void RecordingBatch::blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                         float sv3, float x1, float y1, float z1, float w1,
                                         float r1, float g1, float b1, float x2, float y2,
                                         float z2, float w2, float r2, float g2, float b2,
                                         float x3, float y3, float z3, float w3, float r3,
                                         float g3, float b3) {
  record("blitColoredTriangle", {su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, r1, g1, b1, x2,
                                 y2, z2, w2, r2, g2, b2, x3, y3, z3, w3, r3, g3, b3});
}
// Static updates are only recorded; the vertices are not stored, so drawStatic draws nothing back
// from them.
void RecordingBatch::beginStaticUpdate() { record("beginStaticUpdate"); }
void RecordingBatch::setStaticVertex(int index, float x, float y, float z, float nx, float ny,
                                     float nz, float u, float v) {
  record("setStaticVertex", {double(index), x, y, z, nx, ny, nz, u, v});
}
void RecordingBatch::endStaticUpdate() { record("endStaticUpdate"); }
void RecordingBatch::drawStatic(int first, int count, KGraphic* staticPicture) {
  // The range is recorded as given, with no check against the buffer's capacity.
  record("drawStatic", {double(first), double(count), flag(staticPicture != nullptr)});
}

}  // namespace test
