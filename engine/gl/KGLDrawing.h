// The drawing state an OpenGL window shares with the pictures and batches drawn into it:
// what the driver offers, what is bound, the blend cache, the render-target stack and the
// arrays single primitives are drawn from. One object, owned by the window.
#pragma once

#include <string>

#include "engine/gl/KFrameDamage.h"

class KBatchGL;
class KGraphicGL;
class KWindowGL;

// Entry points beyond OpenGL 1.1, looked up when a window is created; null when missing.
struct KGLEntryPoints {
  void (*activeTexture)(unsigned int) = nullptr;
  void (*clientActiveTexture)(unsigned int) = nullptr;
  void (*multiTexCoord2f)(unsigned int, float, float) = nullptr;
  void (*genBuffers)(int, unsigned int*) = nullptr;
  void (*bindBuffer)(unsigned int, unsigned int) = nullptr;
  void (*bufferData)(unsigned int, long, const void*, unsigned int) = nullptr;
  void (*deleteBuffers)(int, const unsigned int*) = nullptr;
  void (*genFramebuffers)(int, unsigned int*) = nullptr;
  void (*bindFramebuffer)(unsigned int, unsigned int) = nullptr;
  void (*framebufferTexture2D)(unsigned int, unsigned int, unsigned int, unsigned int,
                               int) = nullptr;
  void (*genRenderbuffers)(int, unsigned int*) = nullptr;
  void (*bindRenderbuffer)(unsigned int, unsigned int) = nullptr;
  void (*renderbufferStorage)(unsigned int, unsigned int, int, int) = nullptr;
  void (*framebufferRenderbuffer)(unsigned int, unsigned int, unsigned int, unsigned int) = nullptr;
  unsigned int (*checkFramebufferStatus)(unsigned int) = nullptr;
  void (*deleteFramebuffers)(int, const unsigned int*) = nullptr;
  void (*deleteRenderbuffers)(int, const unsigned int*) = nullptr;
  // Optional: a render target copied unscaled to the screen goes through it.
  void (*blitFramebuffer)(int, int, int, int, int, int, int, int, unsigned int,
                          unsigned int) = nullptr;
  // Optional: clears texture space outside a picture without sending zeros.
  void (*clearTexSubImage)(unsigned int, int, int, int, int, int, int, int, unsigned int,
                           unsigned int, const void*) = nullptr;
};

// What the driver offers, probed when the window is created.
struct KGLCapabilities {
  int maxTextureSize = 0;
  bool nonSquareTextures = false;
  bool textureSwizzle = false;  // an opaque picture's texture can read its alpha as 1
  bool swapControl = false;
  bool multitexture = false;
  int clampToEdge = 0;  // 0 none, 1 through the SGIS extension, 2 standard
  bool renderTargets = false;
  bool vertexBuffers = false;
  bool pixelShaders = false;
};

constexpr int kRenderTargetDepth = 4;

class KGLDrawing {
 public:
  // The current window's drawing state; while there is none, an idle state that no screen
  // shows (pictures may be freed after their window).
  static KGLDrawing& current() { return *currentState; }

  KGLEntryPoints entry;
  KGLCapabilities caps;
  // Game y becomes OpenGL y as targetFlipHeight - y: the game height on the screen, 0 in a
  // render target (whose picture is stored top row first).
  float targetFlipHeight = 0;
  int boundTextureTarget = -1;  // -1 none
  int boundTexture = -1;        // -1 none
  float texCoordDivisorX = 1;
  float texCoordDivisorY = 1;
  int cachedBlendSource = -1;  // -1 unknown
  int cachedBlendDestination = -1;
  bool colourModulated = false;  // the OpenGL colour may differ from opaque white
  KBatchGL* activeBatch = nullptr;
  // The current render target first, then up to three enclosing ones.
  KGraphicGL* renderTargets[kRenderTargetDepth] = {};
  // The arrays every single primitive is drawn from.
  float quadPositions[8] = {};
  float quadTexCoords[8] = {};
  // The render target whose frames are kept as lists and drawn where they change, or null.
  KGraphicGL* damageTarget = nullptr;
  KFrameDamage damage;

  // A new screen (window creation, mode switch): every cache forgotten, the quad arrays in
  // use, y flipped at the game height.
  void reset(float flipHeight);
  // The state every drawing target starts from: nothing bound, caches unknown, the quad
  // arrays in use and the colour white.
  void resetForTarget(float flipHeight);
  // Render targets a frame left unfinished are ended (and logged), so that what the
  // window draws last goes to the screen.
  void endRenderTargets();
  // End of a frame: the caches reset.
  void endFrame();
  void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  // Shared steps of every primitive.
  void unbindTexture();
  void applyBlend(int source, int destination);
  // Every primitive ends here: kept in the list while the damage target is bound, else drawn.
  void drawArrays(int mode, int first, int count);
  // A draw the list cannot hold is about to be made.
  void drawPastList();
  // The bound target was cleared.
  void targetCleared();
  // Points the arrays back at the quad arrays when a batch had them.
  void useQuadArrays();

 private:
  friend void setCurrentGLWindow(KWindowGL* window);
  static KGLDrawing* currentState;

  void forgetCaches();
};

// The OpenGL window drawn into now (the last one created or switched), or null.
KWindowGL* currentGLWindow();
void setCurrentGLWindow(KWindowGL* window);
