/*
 * Pixel helpers that edit an image's 32-bit pixels in place through its bit pointer and then call
 * BitsChanged so the image takes up the edit; each returns early when the image or its bits are
 * null. Alpha edits go through WithAlpha, which keeps the low 24 colour bits and replaces the top
 * byte. MakeHitMask only reads pixels, comparing each one against HitMaskAlphaThreshold as it
 * stands at the time of the call.
 */
#include "game/shell/ImagePixels.h"

#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameMath.h"

#include <algorithm>
#include <memory>

// Not const, so whatever value is set before a MakeHitMask call decides that mask.
uint32_t HitMaskAlphaThreshold = DefaultHitMaskThreshold;

namespace {

constexpr uint32_t kAlphaBits = 0xFF000000;
constexpr uint32_t kColourBits = 0x00FFFFFF;

uint32_t* PixelsOf(Voro::VoroImage* image) { return image ? image->GetBits() : nullptr; }

// Alpha is cut to 8 bits, so 256 becomes 0 and -1 becomes 255; for example, pixel 0x80123456 with
// alpha 0x40 gives 0x40123456.
uint32_t WithAlpha(uint32_t pixel, int alpha) {
  return (pixel & kColourBits) | (uint32_t(alpha & 0xFF) << 24);
}

}  // namespace

void SetImagePixelAlpha(Voro::VoroImage* image, int x, int y, int alpha) {
  uint32_t* pixels = PixelsOf(image);
  // Coordinates outside the image leave it untouched, and BitsChanged is not called.
  if (!pixels || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight()) return;
  // Row-major index, with size_t before the multiply so that large images do not overflow int.
  uint32_t& pixel = pixels[size_t(y) * image->GetWidth() + x];
  pixel = WithAlpha(pixel, alpha);
  image->BitsChanged();
}

void FillImage(Voro::VoroImage* image, int a, int r, int g, int b) {
  uint32_t* pixels = PixelsOf(image);
  if (!pixels) return;
  // Each channel is cut to 8 bits: r = 300 puts 0x2C in its byte.
  const uint32_t value = uint32_t(a & 0xFF) << 24 | uint32_t(r & 0xFF) << 16 |
                         uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
  std::fill(pixels, pixels + size_t(image->GetWidth()) * image->GetHeight(), value);
  image->BitsChanged();
}

void AlphaFromGrayImage(Voro::VoroImage* destination, Voro::VoroImage* source) {
  if (!destination || !source || destination->GetWidth() != source->GetWidth() ||
      destination->GetHeight() != source->GetHeight())
    return;
  uint32_t* to = destination->GetBits();
  const uint32_t* from = source->GetBits();
  if (!to || !from) return;
  const size_t count = size_t(destination->GetWidth()) * destination->GetHeight();
  for (size_t i = 0; i < count; ++i) {
    // Integer mean that truncates: bytes 10, 20 and 31 give 61 / 3 = 20.
    const uint32_t grey = ((from[i] & 0xFF) + (from[i] >> 8 & 0xFF) + (from[i] >> 16 & 0xFF)) / 3;
    to[i] = WithAlpha(to[i], int(grey));
  }
  destination->BitsChanged();
}

void MaskImageToWedge(Voro::VoroImage* image, float from, float to, float offset) {
  uint32_t* pixels = PixelsOf(image);
  if (!pixels) return;
  const int width = image->GetWidth();
  const int height = image->GetHeight();
  const float centreX = width * 0.5f;
  const float centreY = height * 0.5f;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // Pixel (i, j) is tested at its integer corner, not at its centre.
      if (IsInAngleWedge(float(i), float(j), centreX, centreY, from, to, offset)) continue;
      uint32_t& pixel = pixels[size_t(j) * width + i];
      pixel = WithAlpha(pixel, 0);
    }
  }
  image->BitsChanged();
}

std::vector<uint8_t> MakeHitMask(Voro::VoroImage* image) {
  if (!image) return {};
  std::vector<uint8_t> mask(size_t(image->GetWidth()) * image->GetHeight(), 0);
  // A copy decodes the files again and takes its pixels away with it; an image made in
  // memory hands its pixels to its picture, so only the image itself still has them.
  std::unique_ptr<Voro::VoroImage> copy(Voro::DuplicateImage(image));
  Voro::VoroImage* source = copy.get();
  const uint32_t* pixels = source->GetBits();
  // Falls back to the image's own pixels when the copy has none.
  if (!pixels) {
    source = image;
    pixels = image->GetBits();
  }
  // A copy whose size differs from the image's yields the all-zero mask.
  if (!pixels || source->GetWidth() != image->GetWidth() ||
      source->GetHeight() != image->GetHeight())
    return mask;
  for (size_t i = 0; i < mask.size(); ++i)
    mask[i] = (pixels[i] & kAlphaBits) > HitMaskAlphaThreshold ? 1 : 0;
  return mask;
}
