/*
 * Provides image operations on 32-bit pixels: loading and duplicating, per-channel colouring,
 * mirroring, flipping, integer hue rotation, resampling and quarter-turn rotation. In-place pixel
 * edits go through changeBits, which skips images without bits and marks the bits changed
 * afterwards; resampling and rotation instead build a new pixel array and hand it to SetBits.
 */
#include "framework/graphics/ImageTransforms.h"

#include "engine/KLog.h"
#include "engine/KPixelBuffer.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace Voro {

namespace {

// The channels of a pixel of the KPixelBuffer layout: red in the low byte.
struct Channels {
  int red, green, blue, alpha;
};

Channels unpack(uint32_t pixel) {
  // Red comes from bits 0–7, green from 8–15, blue from 16–23 and alpha from 24–31; pack reverses
  // this, masking each channel to a byte.
  return {int(pixel & 255), int((pixel >> 8) & 255), int((pixel >> 16) & 255), int(pixel >> 24)};
}

uint32_t pack(const Channels& c) {
  return uint32_t(c.red & 255) | uint32_t(c.green & 255) << 8 | uint32_t(c.blue & 255) << 16 |
         uint32_t(c.alpha & 255) << 24;
}

// Calls change(pixels, width, height) on the image's bits and marks them changed.
template <class Change>
void changeBits(VoroImage* image, Change change) {
  // Without an image or bits, nothing happens and BitsChanged is not called.
  if (!image) return;
  uint32_t* pixels = image->GetBits();
  if (!pixels) return;
  change(pixels, image->GetWidth(), image->GetHeight());
  image->BitsChanged();
}

int colorizeChannel(int channel, int factor, bool withinByte) {
  // Factors within a byte scale by shifting: 200 × 128 >> 8 = 100. Larger factors can brighten, so
  // they divide by 255 and cap: 200 × 300 / 255 = 235.
  if (withinByte) return (channel * factor) >> 8;
  return std::min(channel * factor / 255, 255);
}

// Hue, saturation and lightness on 0..255 scales, in integer steps.
Channels rotateHue(const Channels& c, int delta) {
  const int max = std::max({c.red, c.green, c.blue});
  const int min = std::min({c.red, c.green, c.blue});
  const int l = (max + min) / 2;
  int hue = 0, s = 0;
  // Grey pixels get saturation 0 and so stay grey whatever the delta. The hue is first found on a
  // 1536-step circle, 256 steps per sixth, and then divided by 6 into 0..255.
  if (max != min) {
    const int d = max - min;
    s = l <= 128 ? d * 256 / (max + min) : d * 256 / (512 - max - min);
    int hue1536;
    if (c.red == max)
      hue1536 = c.green == min ? 1280 + (max - c.blue) * 256 / d : 256 + (c.green - max) * 256 / d;
    else if (c.green == max)
      hue1536 = c.blue == min ? 256 + (max - c.red) * 256 / d : 768 + (c.blue - max) * 256 / d;
    else
      hue1536 = c.red == min ? 768 + (max - c.green) * 256 / d : 1280 + (c.red - max) * 256 / d;
    hue = hue1536 / 6;
  }
  hue += delta;
  // delta and hue are both below 256, so one subtraction wraps their sum.
  if (hue >= 256) hue -= 256;

  const int m2 = l < 128 ? l * (s + 255) / 255 : l + s - l * s / 255;
  const int m1 = 2 * l - m2;
  // sector is the sixth of the circle the hue lies in, and f is how far into it, on about 0..255:
  // hue 100 gives sector 2 and f = 6 × (100 − 85) = 90.
  const int sector = hue * 6 / 256;
  const int f = 6 * (hue - 256 * sector / 6);
  const double q = double(f) * (m2 - m1) / 255;
  const int rise = std::min(int(m1 + q), 255);
  const int fall = std::max(int(m2 - q), 0);
  // Red, green and blue in each sixth of the circle.
  const int sectors[6][3] = {{m2, rise, m1}, {fall, m2, m1}, {m1, m2, rise},
                             {m1, fall, m2}, {rise, m1, m2}, {m2, m1, fall}};
  const int* rgb = sectors[sector];
  return {rgb[0], rgb[1], rgb[2], c.alpha};
}

}  // namespace

VoroImage* LoadImageFile(const std::string& path, bool withAlpha) {
  return LoadImageFileW(ToWide(path), withAlpha);
}

VoroImage* LoadImageFileW(const std::wstring& path, bool withAlpha) {
  std::unique_ptr<VoroImage> image(new VoroImage);
  // On a failed load the unique_ptr deletes the empty image and null is returned.
  if (!image->Load(path, withAlpha)) return nullptr;
  return image.release();
}

VoroImage* DuplicateImage(VoroImage* image) { return image ? new VoroImage(*image) : nullptr; }

void ColorizeImage(VoroImage* image, const Color& color) {
  // One factor above 255 switches every channel to the divide-and-cap rule.
  const bool withinByte =
      color.red <= 255 && color.green <= 255 && color.blue <= 255 && color.alpha <= 255;
  changeBits(image, [&](uint32_t* pixels, int width, int height) {
    for (uint32_t* p = pixels; p != pixels + size_t(width) * size_t(height); ++p) {
      const Channels c = unpack(*p);
      *p = pack({colorizeChannel(c.red, color.red, withinByte),
                 colorizeChannel(c.green, color.green, withinByte),
                 colorizeChannel(c.blue, color.blue, withinByte),
                 colorizeChannel(c.alpha, color.alpha, withinByte)});
    }
  });
}

void MirrorImage(VoroImage* image) {
  changeBits(image, [](uint32_t* pixels, int width, int height) {
    for (int y = 0; y < height; ++y)
      std::reverse(pixels + size_t(y) * width, pixels + size_t(y + 1) * width);
  });
}

void FlipImage(VoroImage* image) {
  changeBits(image, [](uint32_t* pixels, int width, int height) {
    // Rows are swapped in pairs from both ends; the middle row of an odd height stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(pixels + size_t(top) * width, pixels + size_t(top + 1) * width,
                       pixels + size_t(bottom) * width);
  });
}

void RotateImageHue(VoroImage* image, int delta) {
  // The hue circle has 256 steps: any delta, negative or beyond a turn, wraps onto it.
  delta &= 255;
  changeBits(image, [delta](uint32_t* pixels, int width, int height) {
    for (uint32_t* p = pixels; p != pixels + size_t(width) * size_t(height); ++p)
      *p = pack(rotateHue(unpack(*p), delta));
  });
}

bool ScaleImageBits(VoroImage* image, float scaleX, float scaleY) {
  if (!image) {
    engineLog("Attempting to pass NULL Pointer");
    return false;
  }
  uint32_t* pixels = image->GetBits();
  const int width = image->GetWidth(), height = image->GetHeight();
  // Zero scales, zero sizes or missing bits are logged, and the image is left unchanged.
  if (scaleX == 0 || scaleY == 0 || width == 0 || height == 0 || !pixels) {
    engineLog("ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: %d Bits %X", double(scaleX),
              double(scaleY), width, height, unsigned(uintptr_t(pixels)));
    return false;
  }
  KPixelBuffer buffer;
  const size_t count = size_t(width) * size_t(height);
  uint32_t* copy = new uint32_t[count];
  std::copy(pixels, pixels + count, copy);
  buffer.set(width, height, true, copy);
  // Target sizes are truncated: 10 pixels at scale 1.5 become 15, and at 0.33 become 3.
  buffer.resample(int(float(width) * scaleX), int(float(height) * scaleY));
  image->SetBits(buffer.getPixels(), buffer.width, buffer.height);
  return true;
}

bool RotateImage90(VoroImage* image, int degrees) {
  if (degrees != 90 && degrees != 180 && degrees != 270) {
    engineLog("Attempt to call  with invalid rotation: %d", degrees);
    return false;
  }
  uint32_t* pixels = image ? image->GetBits() : nullptr;
  if (!pixels) return false;
  const int w = image->GetWidth(), h = image->GetHeight();
  // Turns of 90 and 270 degrees swap width and height.
  const int outWidth = degrees == 180 ? w : h;
  const int outHeight = degrees == 180 ? h : w;
  std::unique_ptr<uint32_t[]> turned(new uint32_t[size_t(w) * size_t(h)]);
  // Where the source pixel (x, y) goes.
  auto target = [&](int x, int y) -> size_t {
    // For a 3×2 image turned by 90, outWidth is 2, and the top-left pixel (0, 0) goes to index (3
    // − 1 − 0) × 2 + 0 = 4, the start of the last row.
    if (degrees == 90) return size_t(w - 1 - x) * size_t(outWidth) + size_t(y);
    if (degrees == 270) return size_t(x) * size_t(outWidth) + size_t(h - 1 - y);
    return size_t(h - 1 - y) * size_t(outWidth) + size_t(w - 1 - x);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) turned[target(x, y)] = pixels[size_t(y) * size_t(w) + size_t(x)];
  image->SetBits(turned.get(), outWidth, outHeight);
  return true;
}

}  // namespace Voro
