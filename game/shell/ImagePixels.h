// Pixel operations on the game's images: alpha from a grey picture, the wedge masks of the
// hint button's recharge, hit masks, and plain fills. Each writes the image's pixels and
// then tells the image that its bits changed; none does anything to a null image or one
// without pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace Voro {
class VoroImage;
}

// A pixel (bytes red, green, blue, alpha in memory) counts as hit when its value with the
// low 24 bits cleared exceeds the threshold: alpha 16 and above by default.
inline constexpr uint32_t DefaultHitMaskThreshold = 0x0F000000;
// The closed chest lid lets clicks through its soft edge: alpha 160 and above.
inline constexpr uint32_t ChestLidHitMaskThreshold = 0x9F000000;
extern uint32_t HitMaskAlphaThreshold;

void SetImagePixelAlpha(Voro::VoroImage* image, int x, int y, int alpha);
// Every pixel becomes a<<24 | r<<16 | g<<8 | b, so r lands in the blue byte.
void FillImage(Voro::VoroImage* image, int a, int r, int g, int b);
// Only for images of the same size: each destination pixel takes the mean of the source
// pixel's red, green and blue as its alpha and keeps its colour.
void AlphaFromGrayImage(Voro::VoroImage* destination, Voro::VoroImage* source);
// Clears the alpha of every pixel outside the wedge from..to degrees (with the offset)
// around the image's centre.
void MaskImageToWedge(Voro::VoroImage* image, float from, float to, float offset);
// One byte per pixel, row by row: 1 where the alpha exceeds HitMaskAlphaThreshold. Read
// from a copy where one can be made, so the image keeps no decoded pixels for it. All 0
// without pixels.
std::vector<uint8_t> MakeHitMask(Voro::VoroImage* image);
