// A game font with a fixed advance per character that records what it is asked to draw
// (text, baseline position, colour and draw mode) instead of drawing. Header-only: it
// needs the framework, which not every suite links.
#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <string>
#include <vector>

namespace test {

class RecordingGameFont : public Voro::Font {
 public:
  struct Drawn {
    std::wstring text;
    float x = 0, y = 0;
    Voro::Color color;
    int drawMode = 0;
  };

  // Characters in noGlyphs have no width.
  RecordingGameFont(int advance, int fontHeight, int fontAscent, std::wstring noGlyphs = L"")
      : advance_(advance), noGlyphs_(std::move(noGlyphs)) {
    height = fontHeight;
    ascent = fontAscent;
  }

  int StringWidth(const std::wstring& text) override {
    int width = 0;
    for (wchar_t c : text) width += CharWidth(c);
    return width;
  }
  int CharWidth(wchar_t c) override {
    return noGlyphs_.find(c) == std::wstring::npos ? advance_ : 0;
  }
  int CharWidthKern(wchar_t c, wchar_t) override { return CharWidth(c); }
  void DrawStringF(Voro::Graphics& g, float x, float y, const std::wstring& text,
                   const Voro::Color& color, const Voro::Rect&) override {
    drawn.push_back({text, x, y, color, g.GetDrawMode()});
  }
  Font* Duplicate() override { return new RecordingGameFont(*this); }

  // The drawn texts joined by "|".
  std::wstring texts() const {
    std::wstring out;
    for (const Drawn& d : drawn) out += (out.empty() ? L"" : L"|") + d.text;
    return out;
  }

  std::vector<Drawn> drawn;

 private:
  int advance_;
  std::wstring noGlyphs_;
};

}  // namespace test
