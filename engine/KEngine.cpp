#include "engine/KEngine.h"

#include "engine/KCrashHandler.h"
#include "engine/KLog.h"
#include "engine/KRenderer.h"
#include "engine/KResourceArchive.h"
#include "engine/KSystem.h"
#include "engine/KTrueText.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/gl/KWindowGL.h"

// Named in the engine library's link options, so that this unit (which nothing calls) is
// linked into every program and the engine starts and stops with it.
extern "C" {
extern const int tavorundEngineLifetime;
const int tavorundEngineLifetime = 1;
}

namespace {
bool systemStarted = false;
}  // namespace

void initSystem() {
  if (systemStarted) return;
  systemStarted = true;
  engineLog("System: running on %s", getOSDescription().c_str());
  initTimer();
  engineLog("System: data path is %s", getDataPath().c_str());
  openFolderArchive();
  setBuiltInRendererBackend(K_RENDERER_OPENGL, &openGLBackend());
  setBuiltInRendererBackend(K_RENDERER_DIRECT3D9, &direct3D9Backend());
  setBuiltInRendererBackend(K_RENDERER_DIRECT3D8, &direct3D8Backend());
}

// FreeType closes the open fonts' streams, which may read from the archives: it goes first.
void shutdownEngine() {
  releaseFreeTypeLibrary();
  closeAllArchives();
}

namespace {
// The engine starts before main and is torn down after it.
struct EngineLifetime {
  EngineLifetime() { initSystem(); }
  ~EngineLifetime() { shutdownEngine(); }
} engineLifetime;
}  // namespace

// Made after the system information and deleted before the engine shuts down.
KLock CrashReportLock;
