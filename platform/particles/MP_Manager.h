// The one particle manager: the emitters read from ".ptc" files and their copies, known
// by handle (1, 2, ... in the order they were made; 0 means none), the atlas pages their
// textures are placed on, and the platform adapter.
#pragma once

#include "platform/particles/MP_Adapters.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/PtcReader.h"

#include <cstdint>
#include <memory>
#include <vector>

class MP_Manager {
 public:
  static MP_Manager& GetInstance();

  // Takes the platform adapter (owned from then on) and the atlas page size. The other
  // values tune the original library's interpolation, looping, positioning and atlas
  // scaling; this system has none of those knobs and keeps nothing of them.
  void Init(MP_Platform* platform, int interpolation, int loopMode, int positionMode,
            int atlasWidth, int atlasHeight, int atlasFrameStep, float atlasStartingScale,
            float atlasScaleStep, int cleverAtlas);
  MP_Platform* GetPlatform() const { return platform.get(); }
  // Where the reports about bad emitter files go; none by default.
  void SetLogSink(PtcLog sink) { log = std::move(sink); }

  // Reads the emitters of a ".ptc" file (a path from the current folder); false when the
  // file cannot be read.
  bool LoadEmitterFile(const char* fileName);
  // Places the textures not placed yet on atlas pages made by the current device and
  // has each page load them.
  void RefreshAtlas();
  // Emitter files are read whole and closed at once: nothing stays open.
  void CloseFiles() {}
  void StopAll();

  int FirstEmitterId() const;
  int NextEmitterId(int handle) const;
  // Null for a handle that names no emitter.
  MP_Emitter* GetEmitter(int handle) const;
  // The first emitter of exactly that name, or 0.
  int FindEmitterByName(const char* name) const;
  // A copy that runs on its own (see MP_Emitter::Duplicate); 0 for an unknown handle.
  int DuplicateEmitter(int handle);
  // Advances every emitter by the platform clock's milliseconds since the previous call
  // (none on the first call).
  void UpdateByTimer();

  int GetAtlasCount() const { return int(atlases.size()); }
  MP_Atlas* GetAtlas(int index) const;

  // Frees every emitter, texture, atlas page and the platform adapter: the manager is as
  // new (tests start over with it).
  void Destroy();

 private:
  MP_Manager() = default;

  MP_Texture* TextureNamed(const std::string& file, int width, int height);
  // Puts a texture on the current page, opening a new page when it does not fit.
  bool Place(MP_Texture& texture);
  void Report(const std::string& message) const;

  std::vector<std::unique_ptr<MP_Emitter>> emitters;  // handle = index + 1
  std::vector<std::unique_ptr<MP_Texture>> textures;
  std::vector<std::unique_ptr<MP_Atlas>> atlases;
  std::unique_ptr<MP_Platform> platform;
  PtcLog log;
  int atlasWidth = 1024, atlasHeight = 1024;
  // The free corner of the last page: textures are laid left to right in rows.
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  bool clockStarted = false;
  uint32_t lastTick = 0;
};
