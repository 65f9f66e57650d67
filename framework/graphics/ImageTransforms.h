// Loading and copying images, and transforms of an image's pixels. Each transform works
// on the image's bits (VoroImage::GetBits) and marks them changed; it does nothing for a
// null image or an image without bits.
#pragma once

#include "framework/graphics/Color.h"

#include <string>

namespace Voro {

class VoroImage;

// A new loaded image, or null when the load failed.
VoroImage* LoadImageFile(const std::string& path, bool withAlpha);
VoroImage* LoadImageFileW(const std::wstring& path, bool withAlpha);
// A new copy; null for null.
VoroImage* DuplicateImage(VoroImage* image);

// Multiplies every channel, alpha included, by the colour's.
void ColorizeImage(VoroImage* image, const Color& color);
// Left to right.
void MirrorImage(VoroImage* image);
// Top to bottom.
void FlipImage(VoroImage* image);
// Turns the hue of every pixel by delta on a circle of 256 steps; alpha is kept.
void RotateImageHue(VoroImage* image, int delta);
// Resamples the bits to the scaled size (each side truncated toward zero).
bool ScaleImageBits(VoroImage* image, float scaleX, float scaleY);
// 90, 180 or 270 degrees; 90 turns the picture counter-clockwise on the screen. Any other
// angle changes nothing and gives false.
bool RotateImage90(VoroImage* image, int degrees);

}  // namespace Voro
