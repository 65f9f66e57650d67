#include "engine/KRenderer.h"

#include "engine/KLog.h"
#include "platform/PlatformModules.h"

int RendererKind = -1;
KWindow* ActiveWindow = nullptr;

namespace {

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

// The Direct3D runtimes are loaded by name at run time; without them no window can be
// made and the application goes on to the next kind.
class Direct3DBackend : public KRendererBackend {
 public:
  explicit Direct3DBackend(bool nine) : nine_(nine) {}
  KWindow* makeWindow(bool) override {
    const char* module = nine_ ? "d3d9.dll" : "d3d8.dll";
    if (!platform::loadModule(module))
      engineLog("%s: cannot load %s, ERROR", nine_ ? "D3D9" : "D3D8", module);
    return nullptr;
  }
  KGraphic* makeGraphic() override { return nullptr; }
  KBatch* makeBatch() override { return nullptr; }

 private:
  bool nine_;
};

KRendererBackend& backendOf(int kind) {
  static NoBackend none;
  static Direct3DBackend direct3D8(false), direct3D9(true);
  if (KRendererBackend* installed = installedBackends[kind]) return *installed;
  if (KRendererBackend* builtIn = builtInBackends[kind]) return *builtIn;
  if (kind == K_RENDERER_OPENGL) return none;
  return kind == K_RENDERER_DIRECT3D9 ? direct3D9 : direct3D8;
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
