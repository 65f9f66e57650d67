// An atlas page of the particle system kept as a framework image, and the one batch of
// particle triangles every page draws through.
#pragma once

#include "framework/graphics/Graphics.h"
#include "platform/particles/MP_Adapters.h"

#include <memory>
#include <string>

namespace Voro {

class VoroImage;

constexpr int kParticleBatchTriangles = 500;

// The batch shared by every page: a page's quads are drawn (flushed) before another
// page adds its own.
extern TriVertex ParticleVertexBuffer[kParticleBatchTriangles][3];
extern int ParticleTriangleCount;
// Particle quads drawn; the board's debug overlay shows it and resets it every frame.
extern int DrawnParticleCount;

class MP_Atlas_WRAP : public MP_Atlas {
 public:
  // An empty file name makes a blank (transparent black) page; otherwise the page is
  // loaded from that file of the textures folder.
  MP_Atlas_WRAP(int width, int height, const std::string& file);
  ~MP_Atlas_WRAP() override;

  VoroImage* GetImage() const { return image.get(); }

  void ReleaseTexture() override;
  // Copies the texture, resized by nearest sample, into the request's rectangle (the
  // part that lies on the page). Bytes in memory are decoded in memory; a file is read
  // from the textures folder. A texture that cannot be had leaves the page as it was and
  // is shown to the player as "NOT CREATE := " and its name.
  void LoadTexture(const MP_TextureRequest& request) override;
  // Makes the request's rectangle (the part on the page) transparent black.
  void ClearRect(const MP_TextureRequest& request) override;
  void FlushQuads() override;
  void AddParticleQuad(const MP_Quad& quad, float intensity) override;
  void SetBlendMode(bool additive) override;

 private:
  std::unique_ptr<VoroImage> image;
};

}  // namespace Voro
