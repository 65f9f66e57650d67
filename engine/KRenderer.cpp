/*
 * Keeps an installed and a built-in back end per kind and sends window, picture and batch creation
 * to the first one set, or else to one that makes nothing. createKWindow records the kind that the
 * other two factories follow.
 */
#include "engine/KRenderer.h"

int RendererKind = -1;
KWindow* ActiveWindow = nullptr;

namespace {

// Tables are indexed by kind value, and the valid kinds are 0, 1 and 3, so four slots cover them
// and slot 2 is never written.
constexpr int kKindSlots = 4;
KRendererBackend* installedBackends[kKindSlots] = {};
KRendererBackend* builtInBackends[kKindSlots] = {};

bool isValidKind(int kind) {
  return kind == K_RENDERER_DIRECT3D8 || kind == K_RENDERER_OPENGL || kind == K_RENDERER_DIRECT3D9;
}

class NoBackend : public KRendererBackend {
 public:
  KWindow* makeWindow(bool) override { return nullptr; }
  KGraphic* makeGraphic() override { return nullptr; }
  KBatch* makeBatch() override { return nullptr; }
};

KRendererBackend& backendOf(int kind) {
  static NoBackend none;
  if (KRendererBackend* installed = installedBackends[kind]) return *installed;
  if (KRendererBackend* builtIn = builtInBackends[kind]) return *builtIn;
  return none;
}

}  // namespace

KWindow* createKWindow(KRendererKind kind, bool depthBuffer) {
  if (!isValidKind(kind)) return nullptr;
  RendererKind = kind;
  return backendOf(kind).makeWindow(depthBuffer);
}

KGraphic* createKGraphic() {
  return isValidKind(RendererKind) ? backendOf(RendererKind).makeGraphic() : nullptr;
}

KBatch* createKBatch() {
  return isValidKind(RendererKind) ? backendOf(RendererKind).makeBatch() : nullptr;
}

int64_t queryTotalVideoMemory() { return 0; }

void setRendererBackend(KRendererKind kind, KRendererBackend* backend) {
  if (isValidKind(kind)) installedBackends[kind] = backend;
}

void setBuiltInRendererBackend(KRendererKind kind, KRendererBackend* backend) {
  if (isValidKind(kind)) builtInBackends[kind] = backend;
}
