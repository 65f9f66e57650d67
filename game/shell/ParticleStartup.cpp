/*
 * Starts the particle manager. It hands the manager a platform adapter and its settings, loads the
 * emitter files the adapter finds, and builds the atlas. It then stops all emitters, starts the
 * first, and shifts every emitter by half the screen size. The current folder is read first and
 * set back at the end, because loading goes through the adapter's folders.
 */
#include "game/shell/ParticleStartup.h"

#include "engine/KLog.h"
#include "game/shell/MP_Platform_WINDOWS.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/particles/MP_Manager.h"

#include <string>

namespace Voro {

namespace {

void LoadEmitterFiles(MP_Manager& manager, MP_Platform& folders) {
  // Files are loaded only when the adapter reports a particles folder, but RestoreCurrentFolder
  // runs in both cases.
  if (folders.GetParticlesFolder())
    for (const char* name = folders.FindFirstPtc(); name; name = folders.FindNextPtc())
      manager.LoadEmitterFile(name);
  folders.RestoreCurrentFolder();
}

void CentreEmitters(MP_Manager& manager, int width, int height) {
  // Handles are walked until NextEmitterId gives 0, so each emitter is moved exactly once.
  for (int handle = manager.FirstEmitterId(); handle != 0; handle = manager.NextEmitterId(handle)) {
    MP_Emitter* emitter = manager.GetEmitter(handle);
    MP_Position position = emitter->GetPosition();
    // The halving is integer division before the float conversion: a width of 1025 moves emitters
    // by 512, not 512.5.
    position.x += float(width / 2);
    position.y += float(height / 2);
    emitter->Move(position, false);
  }
}

}  // namespace

void StartParticleLibrary(int width, int height) {
  const std::string startFolder = platform::currentFolder();
  MP_Manager& manager = MP_Manager::GetInstance();
  auto* folders = new MP_Platform_WINDOWS;
  manager.Init(folders, 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f, 1);
  manager.SetLogSink([](const std::string& message) {
    engineLog("Particles: %s, WARNING", message.c_str());
  });
  LoadEmitterFiles(manager, *folders);
  manager.RefreshAtlas();
  manager.CloseFiles();
  manager.StopAll();
  if (MP_Emitter* first = manager.GetEmitter(manager.FirstEmitterId())) first->SetState(1);
  CentreEmitters(manager, width, height);
  platform::setCurrentFolder(startFolder);
}

}  // namespace Voro
