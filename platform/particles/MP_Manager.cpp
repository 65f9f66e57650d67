/*
 * Keeps the process-wide particle state. Emitters read from files get handles from their place in
 * a vector, and textures are shared by file name. RefreshAtlas later packs the unplaced textures,
 * in rows, onto atlas pages made by the current device. UpdateByTimer advances every emitter by
 * the platform clock, and Destroy puts every field back to its starting value.
 */
#include "platform/particles/MP_Manager.h"

#include "platform/PlatformFiles.h"

#include <algorithm>

namespace {
// Emitter files hold curves and parameters, never pictures: a larger file is not one.
constexpr int64_t kMaxEmitterFileBytes = int64_t(64) << 20;
}  // namespace

MP_Manager& MP_Manager::GetInstance() {
  static MP_Manager manager;
  return manager;
}

// Only the platform and the page size are kept. Each side is clamped to 1..4096 (four times
// kMaxTextureSide), so a requested 8192 gives 4096 and 0 gives 1.
void MP_Manager::Init(MP_Platform* newPlatform, int, int, int, int newAtlasWidth,
                      int newAtlasHeight, int, float, float, int) {
  platform.reset(newPlatform);
  atlasWidth = std::clamp(newAtlasWidth, 1, kMaxTextureSide * 4);
  atlasHeight = std::clamp(newAtlasHeight, 1, kMaxTextureSide * 4);
}

bool MP_Manager::LoadEmitterFile(const char* fileName) {
  std::string text;
  if (!fileName ||
      platform::readFile(fileName, text, kMaxEmitterFileBytes) != platform::ReadResult::Read) {
    Report(std::string("cannot read \"") + (fileName ? fileName : "") + "\"");
    return false;
  }
  // Each description moves into a shared const copy. The first emitter that names a texture file
  // fixes the texture's size, because later ones get the same record back from TextureNamed.
  for (MP_EmitterDesc& desc : ReadPtc(text, fileName, log)) {
    MP_Texture* texture = desc.texture.empty()
                              ? nullptr
                              : TextureNamed(desc.texture, desc.textureWidth, desc.textureHeight);
    // Handles follow push order and only Destroy removes emitters, so a handle always equals its
    // index plus one, as GetEmitter expects.
    const int handle = int(emitters.size()) + 1;
    emitters.push_back(std::make_unique<MP_Emitter>(
        handle, std::make_shared<const MP_EmitterDesc>(std::move(desc)), texture));
  }
  return true;
}

void MP_Manager::RefreshAtlas() {
  MP_Device* device = MP_Device::GetCurrent();
  if (!device) {
    Report("no device to make atlas pages with");
    return;
  }
  for (auto& texture : textures) {
    // Textures already placed are skipped. A texture that fails to get a page stays unplaced and
    // is tried again on the next refresh.
    if (texture->atlas || !Place(*texture)) continue;
    MP_TextureRequest request;
    request.x = texture->x;
    request.y = texture->y;
    request.width = texture->width;
    request.height = texture->height;
    request.file = texture->file;
    texture->atlas->LoadTexture(request);
  }
}

void MP_Manager::StopAll() {
  for (auto& emitter : emitters) emitter->SetState(0);
}

int MP_Manager::FirstEmitterId() const { return emitters.empty() ? 0 : 1; }

int MP_Manager::NextEmitterId(int handle) const {
  // The last handle, which equals the count, yields 0; that ends a walk begun with FirstEmitterId.
  return handle >= 1 && handle < int(emitters.size()) ? handle + 1 : 0;
}

MP_Emitter* MP_Manager::GetEmitter(int handle) const {
  return handle >= 1 && handle <= int(emitters.size()) ? emitters[size_t(handle - 1)].get()
                                                        : nullptr;
}

int MP_Manager::FindEmitterByName(const char* name) const {
  if (!name) return 0;
  for (const auto& emitter : emitters)
    if (std::string(emitter->GetEmitterName()) == name) return emitter->GetHandle();
  return 0;
}

int MP_Manager::DuplicateEmitter(int handle) {
  MP_Emitter* original = GetEmitter(handle);
  if (!original) return 0;
  const int copyHandle = int(emitters.size()) + 1;
  emitters.push_back(original->Duplicate(copyHandle));
  return copyHandle;
}

void MP_Manager::UpdateByTimer() {
  if (!platform) return;
  const uint32_t tick = platform->GetTick();
  // Unsigned difference: right across the clock's wrap.
  const uint32_t elapsed = clockStarted ? tick - lastTick : 0;
  clockStarted = true;
  lastTick = tick;
  for (auto& emitter : emitters) emitter->Update(double(elapsed));
}

MP_Atlas* MP_Manager::GetAtlas(int index) const {
  return index >= 0 && index < int(atlases.size()) ? atlases[size_t(index)].get() : nullptr;
}

void MP_Manager::Destroy() {
  emitters.clear();
  textures.clear();
  for (auto& atlas : atlases) atlas->ReleaseTexture();
  atlases.clear();
  platform.reset();
  log = nullptr;
  atlasWidth = atlasHeight = 1024;
  shelfX = shelfY = shelfHeight = 0;
  clockStarted = false;
  lastTick = 0;
}

MP_Texture* MP_Manager::TextureNamed(const std::string& file, int width, int height) {
  // Lookup compares the exact file string, so names that differ in case or path separators make
  // separate records.
  for (auto& texture : textures)
    if (texture->file == file) return texture.get();
  auto texture = std::make_unique<MP_Texture>();
  texture->file = file;
  texture->width = width;
  texture->height = height;
  textures.push_back(std::move(texture));
  return textures.back().get();
}

bool MP_Manager::Place(MP_Texture& texture) {
  texture.width = std::min(texture.width, atlasWidth);
  texture.height = std::min(texture.height, atlasHeight);
  // A texture too wide for the rest of the row starts a new row below the tallest texture of the
  // current one. For example, with 1024-wide pages, shelfX 1000 and a 64-wide texture, it goes to
  // x 0, y shelfY + shelfHeight.
  if (shelfX + texture.width > atlasWidth) {
    shelfX = 0;
    shelfY += shelfHeight;
    shelfHeight = 0;
  }
  // A new page starts at its top-left corner. MP_Device::GetCurrent is used here without a check,
  // so a current device must exist, as RefreshAtlas makes sure before calling.
  if (atlases.empty() || shelfY + texture.height > atlasHeight) {
    MP_Atlas* page = MP_Device::GetCurrent()->NewAtlas(atlasWidth, atlasHeight, "");
    if (!page) return false;
    atlases.emplace_back(page);
    shelfX = shelfY = shelfHeight = 0;
  }
  texture.atlas = atlases.back().get();
  texture.x = shelfX;
  texture.y = shelfY;
  shelfX += texture.width;
  shelfHeight = std::max(shelfHeight, texture.height);
  return true;
}

void MP_Manager::Report(const std::string& message) const {
  if (log) log(message);
}
