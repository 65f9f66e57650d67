// The three adapters through which the particle system reaches the outside world: the
// device that makes atlases, each atlas that keeps one texture page and draws quads from
// it, and the platform that gives the clock and the folders. The game implements them;
// the particle system never draws or touches a texture file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MP_Atlas;

// The drawing device. Making one makes it current; destroying the current one leaves
// none.
class MP_Device {
 public:
  MP_Device(int width, int height);
  virtual ~MP_Device();
  MP_Device(const MP_Device&) = delete;
  MP_Device& operator=(const MP_Device&) = delete;

  static MP_Device* GetCurrent();

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }

  virtual void BeginScene() {}
  // A new atlas page of that size: blank when the file name is empty, else loaded from
  // that texture file. The caller owns it.
  virtual MP_Atlas* NewAtlas(int atlasWidth, int atlasHeight, const std::string& file) = 0;

 protected:
  int width;
  int height;
};

// A texture to put into an atlas page: where it goes, its file name and, when the bytes
// are already in memory, those bytes.
struct MP_TextureRequest {
  int x = 0, y = 0, width = 0, height = 0;
  std::string file;
  const unsigned char* data = nullptr;
  size_t length = 0;
};

struct MP_Vertex {
  float x, y;  // screen pixels
  float u, v;  // fractions of the atlas page
};

// A particle's quad: corners clockwise from the top left, one colour 0xAARRGGBB.
struct MP_Quad {
  MP_Vertex corners[4];
  uint32_t color;
};

class MP_Atlas {
 public:
  MP_Atlas(int width, int height, const std::string& file)
      : width(width), height(height), file(file) {}
  virtual ~MP_Atlas() = default;
  MP_Atlas(const MP_Atlas&) = delete;
  MP_Atlas& operator=(const MP_Atlas&) = delete;

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }

  virtual void ReleaseTexture() = 0;
  virtual void LoadTexture(const MP_TextureRequest& request) = 0;
  virtual void ClearRect(const MP_TextureRequest& request) = 0;
  // Draws what the quads batched so far and empties the batch.
  virtual void FlushQuads() = 0;
  // Intensity 0..1 fades the quad.
  virtual void AddParticleQuad(const MP_Quad& quad, float intensity) = 0;
  virtual void SetBlendMode(bool additive) = 0;

 protected:
  int width;
  int height;
  std::string file;
};

// Clock and folders. The folder operations make their folder current after saving the
// current one (RestoreCurrentFolder goes back) and answer whether that worked.
class MP_Platform {
 public:
  MP_Platform() = default;
  virtual ~MP_Platform() = default;
  MP_Platform(const MP_Platform&) = delete;
  MP_Platform& operator=(const MP_Platform&) = delete;

  // Milliseconds of a clock that wraps at 32 bits.
  virtual uint32_t GetTick() = 0;
  // Every folder along the path exists afterwards, or none that this call made.
  virtual bool CreateFolderChain(const std::string& path) = 0;
  virtual bool GetTempFolder() = 0;
  virtual bool GetParticlesFolder() = 0;
  virtual bool GetTexturesFolder() = 0;
  // The emitter files of the current folder, one by one; null after the last.
  virtual const char* FindFirstPtc() = 0;
  virtual const char* FindNextPtc() = 0;
  virtual void SaveCurrentFolder() = 0;
  virtual void RestoreCurrentFolder() = 0;
};

// A texture name the particle system accepts: a plain file name (no folder separator,
// no "..") with a three-letter extension. Texture names come from data files, so any
// other name could reach outside the textures folder.
bool MP_IsPlainTextureName(const std::string& name);
