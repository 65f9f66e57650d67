// Makes an image font from a TrueType file: the glyphs of a character set, rendered by
// FreeType, packed into one atlas PNG (white glyphs whose alpha is their coverage), and a
// descriptor in the image-font command language that cuts the atlas into glyphs and gives
// their offsets, advances, kerning and colours. The game's data set is built with it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformFiles.h"

namespace fontgen {

struct FontGenOptions {
  std::string fontFile;      // the TrueType file
  int pixelSize = 16;        // the em size in pixels; also the font's point size
  std::string outputFolder;  // created when missing
  std::string name;          // gives "<name>.txt" and "<name>.png"
  // The characters to include; empty means printable ASCII and Latin-1 (32-126, 160-255).
  std::wstring characters;
  uint32_t color = 0xFFFFFF;  // 0xRRGGBB of the glyphs
  // A second layer drawn under the glyphs, moved by the offset.
  bool shadow = false;
  uint32_t shadowColor = 0x000000;
  int shadowOffsetX = 1, shadowOffsetY = 1;
  int spacing = 0;  // extra pixels between characters
  // Fonts shipped with data are for everyone; a font made in a per-user folder is not.
  platform::FileAccess access = platform::FileAccess::Shared;
};

struct FontGenResult {
  bool ok = false;
  std::string error;  // why it failed
  std::string descriptorPath, atlasPath;
  int atlasWidth = 0, atlasHeight = 0;
  int glyphCount = 0, kerningPairCount = 0;
};

FontGenResult GenerateImageFont(const FontGenOptions& options);

}  // namespace fontgen
