#include "engine/KRenderer.h"

#include "engine/KSystem.h"
#include "platform/PlatformModules.h"

int RendererKind = -1;
KWindow* ActiveWindow = nullptr;

namespace {

constexpr int kKindSlots = 4;
KRendererBackend* installedBackends[kKindSlots] = {};

bool isValidKind(int kind) {
  return kind == K_RENDERER_DIRECT3D8 || kind == K_RENDERER_OPENGL || kind == K_RENDERER_DIRECT3D9;
}

KWindow* makeBuiltInWindow(int kind, bool depthBuffer) {
  if (kind == K_RENDERER_OPENGL) return nullptr;
  // The Direct3D runtimes are loaded by name at run time; without them no window can be
  // made and the application goes on to the next kind.
  const bool nine = kind == K_RENDERER_DIRECT3D9;
  if (!platform::loadModule(nine ? "d3d9.dll" : "d3d8.dll"))
    engineLog("%s: cannot load %s, ERROR", nine ? "D3D9" : "D3D8", nine ? "d3d9.dll" : "d3d8.dll");
  return nullptr;
}

}  // namespace

KWindow* createKWindow(KRendererKind kind, bool depthBuffer) {
  if (!isValidKind(kind)) return nullptr;
  RendererKind = kind;
  if (KRendererBackend* backend = installedBackends[kind]) return backend->makeWindow(depthBuffer);
  return makeBuiltInWindow(kind, depthBuffer);
}

KGraphic* createKGraphic() {
  if (!isValidKind(RendererKind)) return nullptr;
  if (KRendererBackend* backend = installedBackends[RendererKind]) return backend->makeGraphic();
  return nullptr;
}

KBatch* createKBatch() {
  if (!isValidKind(RendererKind)) return nullptr;
  if (KRendererBackend* backend = installedBackends[RendererKind]) return backend->makeBatch();
  return nullptr;
}

int64_t queryTotalVideoMemory() { return 0; }

void setRendererBackend(KRendererKind kind, KRendererBackend* backend) {
  if (isValidKind(kind)) installedBackends[kind] = backend;
}
