/*
 * Holds the OpenGL state of drawing into a window: which window is current, cached texture and
 * blend settings, and the client arrays that quads are drawn from. Each draw goes through
 * drawArrays, which hands it to the damage list while the kept target is the innermost render
 * target and otherwise draws it at once. reset, resetForTarget and endFrame set the fixed-function
 * state back to what the quad calls assume.
 */
#include "engine/gl/KGLDrawing.h"

#include "engine/KLog.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace {
KWindowGL* current = nullptr;
KGLDrawing idle;
}  // namespace

// Never null: with no window current it points to an idle state object, so calls without a window
// need no check.
KGLDrawing* KGLDrawing::currentState = &idle;

KWindowGL* currentGLWindow() { return current; }

void setCurrentGLWindow(KWindowGL* window) {
  current = window;
  KGLDrawing::currentState = window ? &window->drawing() : &idle;
}

void KGLDrawing::useQuadArrays() {
  // Only needed after a batch set its own arrays; clearing activeBatch makes later calls skip
  // this.
  if (!activeBatch) return;
  activeBatch = nullptr;
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, quadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
}

void KGLDrawing::drawArrays(int mode, int first, int count) {
  // record returning false means the list was drawn already, so the draw goes to GL directly.
  if (damageTarget && renderTargets[0] == damageTarget && damage.record(mode, first, count))
    return;
  glDrawArrays(GLenum(mode), first, count);
}

void KGLDrawing::drawPastList() {
  if (damageTarget && renderTargets[0] == damageTarget) damage.drawOutsideList();
}

void KGLDrawing::targetCleared() {
  if (damageTarget && renderTargets[0] == damageTarget) damage.targetCleared();
}

void KGLDrawing::unbindTexture() {
  if (boundTexture != -1 || boundTextureTarget != -1) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  boundTexture = -1;
  boundTextureTarget = -1;
  // Divisor 1 leaves texture coordinates as given.
  texCoordDivisorX = texCoordDivisorY = 1;
}

void KGLDrawing::applyBlend(int source, int destination) {
  // The -1 written by forgetCaches matches no GL factor, so the next call always sets the
  // function.
  if (source == cachedBlendSource && destination == cachedBlendDestination) return;
  glBlendFunc(GLenum(source), GLenum(destination));
  cachedBlendSource = source;
  cachedBlendDestination = destination;
}

void KGLDrawing::forgetCaches() {
  texCoordDivisorX = texCoordDivisorY = 1;
  boundTextureTarget = -1;
  boundTexture = -1;
  cachedBlendSource = cachedBlendDestination = -1;
  colourModulated = false;
  std::fill(renderTargets, renderTargets + kRenderTargetDepth, nullptr);
}

void KGLDrawing::reset(float flipHeight) {
  targetFlipHeight = flipHeight;
  // After a reset the damage list cannot trust its history, so the next frame is drawn whole.
  damage.forget();
  forgetCaches();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, quadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
  activeBatch = nullptr;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
}

void KGLDrawing::resetForTarget(float flipHeight) {
  unbindTexture();
  cachedBlendSource = cachedBlendDestination = -1;
  colourModulated = false;
  targetFlipHeight = flipHeight;
  activeBatch = nullptr;
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, quadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
  glColor4f(1, 1, 1, 1);
}

void KGLDrawing::endRenderTargets() {
  // Relies on endRenderToTarget removing the innermost target, so each pass shortens the stack
  // until it is empty.
  while (renderTargets[0]) {
    engineLog("OpenGL: missing endRenderToTarget");
    renderTargets[0]->endRenderToTarget();
  }
}

void KGLDrawing::endFrame() {
  forgetCaches();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glColor4f(1, 1, 1, 1);
}

void KGLDrawing::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) {
  // A fully transparent fill would not change any pixel, so nothing is drawn.
  if (a <= 0) return;
  unbindTexture();
  glEnable(GL_BLEND);
  applyBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  colourModulated = true;
  glColor4f(r, g, b, a);
  useQuadArrays();
  // Flips y to GL's bottom-up rows: flipHeight 600 with y1 10 and y2 50 gives top 590 and bottom
  // 550.
  float top = targetFlipHeight - y1, bottom = targetFlipHeight - y2;
  // Strip order top-left, top-right, bottom-left, bottom-right makes the two triangles of the
  // rectangle.
  const float corners[8] = {x1, top, x2, top, x1, bottom, x2, bottom};
  std::copy(corners, corners + 8, quadPositions);
  drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
