// The font interface the game's texts are measured and drawn through; ImageFont implements
// it. Metrics are in pixels.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <string>

namespace Voro {

class Graphics;

class Font {
 public:
  Font() = default;
  Font(const Font&) = default;
  Font& operator=(const Font&) = delete;
  virtual ~Font() = default;

  virtual int GetAscent() { return ascent; }
  virtual int GetAscentPadding() { return ascentPadding; }
  virtual int GetDescent() { return height - ascent; }
  virtual int GetHeight() { return height; }
  virtual int GetLineSpacingOffset() { return lineSpacingOffset; }
  virtual int GetLineSpacing() { return height + lineSpacingOffset; }
  virtual int StringWidth(const std::wstring& text) { return 0; }
  virtual int CharWidth(wchar_t c) { return StringWidth(std::wstring(1, c)); }
  virtual int CharWidthKern(wchar_t c, wchar_t previous) { return CharWidth(c); }
  virtual void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                          const Rect& clip) {}
  virtual void DrawStringF(Graphics& g, float x, float y, const std::wstring& text,
                           const Color& color, const Rect& clip) {}
  // A new font of the same kind and state.
  virtual Font* Duplicate() = 0;

 protected:
  int ascent = 0;
  int ascentPadding = 0;
  int height = 0;
  int lineSpacingOffset = 0;
};

}  // namespace Voro
