/*
 * Keeps one particle atlas page as a VoroImage and draws particle quads through the Graphics of
 * gParticleDevice. LoadTexture gets a texture in one of two ways: it decodes bytes handed in
 * memory, or it loads a file while the textures folder is current. It then scales the texture by
 * nearest sample into the request's rectangle, clipped to the page by OnPage; ClearRect zeroes
 * such a rectangle. AddParticleQuad appends two triangles per quad to the batch that all pages
 * share, so a page's quads must be flushed before another page adds its own.
 */
#include "game/shell/MP_Atlas_WRAP.h"

#include "engine/KLog.h"
#include "engine/KPixelBuffer.h"
#include "engine/KSystem.h"
#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/MP_Device_WRAP.h"
#include "platform/PlatformMessageBox.h"
#include "platform/particles/MP_Manager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Voro {

TriVertex ParticleVertexBuffer[kParticleBatchTriangles][3];
int ParticleTriangleCount = 0;
int DrawnParticleCount = 0;

namespace {

// A picture's pixels, whichever road they came by.
struct Texture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The request's rectangle cut to the page.
struct Span {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The far edges are computed in 64 bits so that x plus width cannot overflow, and a negative size
// counts as zero. Example: x -5 with width 20 on a page 10 wide gives x0 0 and x1 min(15, 10) =
// 10.
Span OnPage(const MP_TextureRequest& r, int pageWidth, int pageHeight) {
  const int64_t x1 = int64_t(r.x) + std::max(r.width, 0);
  const int64_t y1 = int64_t(r.y) + std::max(r.height, 0);
  return {std::max(r.x, 0), std::max(r.y, 0), int(std::min<int64_t>(x1, pageWidth)),
          int(std::min<int64_t>(y1, pageHeight))};
}

Graphics* DeviceGraphics() { return gParticleDevice ? gParticleDevice->GetGraphics() : nullptr; }

MP_Platform* Folders() { return MP_Manager::GetInstance().GetPlatform(); }

// The name without its extension, as the image loader tries the image extensions itself.
std::string WithoutExtension(const std::string& name) {
  // Drops the last four characters, so "spark.png" becomes "spark"; a name of four characters or
  // fewer becomes empty.
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

bool DecodeInMemory(const MP_TextureRequest& request, Texture* out) {
  KPixelBuffer buffer;
  const int type = imageTypeFromExtension(request.file.c_str());
  // A negative type means the extension names no known image. Lengths past INT32_MAX are refused
  // so the size fits the long the decoder takes.
  if (type < 0 || request.length > size_t(INT32_MAX) ||
      !buffer.decode(type, request.data, long(request.length)))
    return false;
  out->width = buffer.width;
  out->height = buffer.height;
  out->pixels.assign(buffer.pixels, buffer.pixels + size_t(buffer.width) * buffer.height);
  return true;
}

// Reads a file of the textures folder, which is current only while it is read.
std::unique_ptr<VoroImage> LoadFromTexturesFolder(const std::string& file) {
  MP_Platform* folders = Folders();
  if (!folders) return nullptr;
  std::unique_ptr<VoroImage> loaded;
  if (folders->GetTexturesFolder()) loaded.reset(LoadImageFile(WithoutExtension(file), false));
  // Runs even when entering the textures folder failed, because Enter saved the current folder
  // before trying.
  folders->RestoreCurrentFolder();
  return loaded;
}

bool ReadFile(const MP_TextureRequest& request, Texture* out) {
  std::unique_ptr<VoroImage> loaded = LoadFromTexturesFolder(request.file);
  const uint32_t* bits = loaded ? loaded->GetBits() : nullptr;
  if (!bits) return false;
  out->width = loaded->GetWidth();
  out->height = loaded->GetHeight();
  out->pixels.assign(bits, bits + size_t(out->width) * out->height);
  return true;
}

// Texture bytes in memory never touch the disk: no file named by the data is written.
bool ReadTexture(const MP_TextureRequest& request, Texture* out) {
  if (!MP_IsPlainTextureName(request.file)) {
    engineLog("Particles: texture name \"%s\" refused, ERROR", request.file.c_str());
    return false;
  }
  return request.data ? DecodeInMemory(request, out) : ReadFile(request, out);
}

}  // namespace

MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const std::string& file)
    : MP_Atlas(width, height, file) {
  if (file.empty()) {
    image = std::make_unique<VoroImage>();
    image->Create(width, height);
    image->Clear();
  } else {
    image = LoadFromTexturesFolder(file);
  }
}

MP_Atlas_WRAP::~MP_Atlas_WRAP() = default;

void MP_Atlas_WRAP::ReleaseTexture() { image.reset(); }

void MP_Atlas_WRAP::LoadTexture(const MP_TextureRequest& request) {
  Texture texture;
  // Any failure, including a texture with no pixels to sample, is reported and leaves the page
  // unchanged.
  if (!ReadTexture(request, &texture) || texture.width <= 0 || texture.height <= 0) {
    platform::showMessageBox("ERROR", "NOT CREATE := " + request.file);
    return;
  }
  uint32_t* page = image ? image->GetBits() : nullptr;
  const Span span = OnPage(request, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0);
  // A non-empty span implies a positive request width and height, so the divisions below never
  // divide by zero.
  if (!page || span.Empty()) return;
  const int pageWidth = image->GetWidth();
  // Nearest sample, in 64 bits so that large sizes cannot overflow.
  for (int y = span.y0; y < span.y1; ++y) {
    // Because y - request.y stays below request.height, sy stays below texture.height. Example:
    // request width 20, texture width 10 and x - request.x = 7 give column 7 * 10 / 20 = 3.
    const int64_t sy = int64_t(y - request.y) * texture.height / request.height;
    const uint32_t* row = &texture.pixels[size_t(sy) * size_t(texture.width)];
    uint32_t* to = page + size_t(y) * size_t(pageWidth);
    for (int x = span.x0; x < span.x1; ++x)
      to[x] = row[int64_t(x - request.x) * texture.width / request.width];
  }
  image->BitsChanged();
}

void MP_Atlas_WRAP::ClearRect(const MP_TextureRequest& request) {
  uint32_t* page = image ? image->GetBits() : nullptr;
  const Span span = OnPage(request, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0);
  if (!page || span.Empty()) return;
  for (int y = span.y0; y < span.y1; ++y)
    std::fill(page + size_t(y) * size_t(image->GetWidth()) + span.x0,
              page + size_t(y) * size_t(image->GetWidth()) + span.x1, 0u);
  image->BitsChanged();
}

void MP_Atlas_WRAP::FlushQuads() {
  Graphics* g = DeviceGraphics();
  if (ParticleTriangleCount > 0 && g && image)
    g->DrawTrianglesTex(image.get(), ParticleVertexBuffer, ParticleTriangleCount);
  // Reset even when nothing could be drawn, so a batch that has no Graphics or image is discarded
  // rather than left for another page.
  ParticleTriangleCount = 0;
}

void MP_Atlas_WRAP::AddParticleQuad(const MP_Quad& quad, float intensity) {
  Graphics* g = DeviceGraphics();
  if (!g) return;
  ++DrawnParticleCount;
  uint32_t color = quad.color;
  intensity = std::min(std::max(intensity, 0.0f), 1.0f);
  if (intensity != 1.0f) {
    // Additive particles fade by darkening; blended ones by their alpha alone.
    const int firstChannel = g->GetDrawMode() == 1 ? 0 : 24;
    for (int shift = firstChannel; shift < 32; shift += 8) {
      const uint32_t scaled = uint32_t(float((color >> shift) & 0xFF) * intensity);
      color = (color & ~(0xFFu << shift)) | scaled << shift;
    }
  }
  // Splits the quad along the diagonal from corner 1 to corner 3.
  static const int kCorners[2][3] = {{0, 1, 3}, {1, 2, 3}};
  for (const auto& corners : kCorners) {
    TriVertex* triangle = ParticleVertexBuffer[ParticleTriangleCount++];
    for (int k = 0; k < 3; ++k) {
      const MP_Vertex& c = quad.corners[corners[k]];
      triangle[k] = {c.x + g->transX, c.y + g->transY, c.u, c.v, color};
    }
  }
  // Each quad adds two triangles and the count is only ever reset to 0. With a batch of 500, the
  // flush therefore comes exactly when the batch is full, before any write past its end.
  if (ParticleTriangleCount >= kParticleBatchTriangles) FlushQuads();
}

void MP_Atlas_WRAP::SetBlendMode(bool additive) {
  if (Graphics* g = DeviceGraphics()) g->SetDrawMode(additive ? 1 : 0);
}

}  // namespace Voro
