// Colours of the framework: four integer channels, 0 to 255 where meaningful (nothing clamps).
#pragma once

namespace Voro {

struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  Color() = default;
  Color(int red, int green, int blue, int alpha = 255)
      : red(red), green(green), blue(blue), alpha(alpha) {}

  static Color ColorRGB(int red, int green, int blue) { return Color(red, green, blue); }
  static Color ColorRGBA(int red, int green, int blue, int alpha) {
    return Color(red, green, blue, alpha);
  }
  // From 0xAARRGGBB; an alpha byte of 0 means opaque, so plain 0xRRGGBB values work.
  static Color ColorFromPacked(int packed);
  // From 0xRRGGBB and an explicit alpha (0 stays 0).
  static Color ColorFromRGBAlpha(int packed, int alpha);
  static Color ColorOpaqueCopy(const Color& other) {
    return Color(other.red, other.green, other.blue);
  }

  int GetRed() const { return red; }
  int GetGreen() const { return green; }
  int GetBlue() const { return blue; }
  int GetAlpha() const { return alpha; }

  // alpha << 24 | red << 16 | green << 8 | blue, channels not masked.
  int ToInt() const;

  bool operator==(const Color& other) const {
    return red == other.red && green == other.green && blue == other.blue &&
           alpha == other.alpha;
  }
  bool operator!=(const Color& other) const { return !(*this == other); }
};

}  // namespace Voro
