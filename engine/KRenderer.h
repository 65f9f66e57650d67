// Choosing a renderer: the factories of windows, pictures and batches. Nothing outside
// the engine names a back end; pictures and batches follow the kind of the last window
// asked for.
#pragma once

#include <cstdint>

class KWindow;
class KGraphic;
class KBatch;

enum KRendererKind : int {
  K_RENDERER_DIRECT3D8 = 0,
  K_RENDERER_OPENGL = 1,
  K_RENDERER_DIRECT3D9 = 3,
};

// -1 until the first createKWindow with a valid kind, then the kind of the latest one.
extern int RendererKind;
// The window whose creation succeeded last; its destructor clears it.
extern KWindow* ActiveWindow;

// Records the kind, then makes an unopened window of that back end; null for an unknown
// kind (RendererKind unchanged) or when the back end is not available here.
KWindow* createKWindow(KRendererKind kind, bool depthBuffer);
// An empty picture / batch of the kind in RendererKind; null while it is -1.
KGraphic* createKGraphic();
KBatch* createKBatch();

// Total video memory in bytes as the display driver reports it; 0 when unknown.
int64_t queryTotalVideoMemory();

// What one kind's back end makes. Tests install their own (a recording renderer).
class KRendererBackend {
 public:
  virtual ~KRendererBackend() = default;
  virtual KWindow* makeWindow(bool depthBuffer) = 0;
  virtual KGraphic* makeGraphic() = 0;
  virtual KBatch* makeBatch() = 0;
};
// Replaces the back end of a kind; null restores the built-in one.
void setRendererBackend(KRendererKind kind, KRendererBackend* backend);
// The back end a kind has when none is installed. Engine start-up registers the ones built
// here, so that this factory names no back end; a Direct3D kind without one fails to load
// its runtime.
void setBuiltInRendererBackend(KRendererKind kind, KRendererBackend* backend);
