// A bitmap font: glyphs cut from up to eight page pictures, described by a table of
// character records.
#pragma once

#include <cstdint>

#include "engine/KTextFace.h"

// One glyph of a bitmap font's table; a table ends with a record whose code point is 0.
struct KTextCharRecord {
  uint32_t codePoint;
  int16_t left, top, right, bottom;  // the glyph on its page; right and bottom inclusive
  int16_t advance;
  int16_t lineHeight;  // the face's line height, read from the table's first record only
  uint32_t page;       // 0 to 7
  int32_t offsetX;     // added to the pen before the glyph
  int32_t offsetY;     // added to the glyph's y
};

class KText : public KTextFace {
 public:
  KText() = default;
  ~KText() override = default;

  // The class default encoding. Until it is set, every record counts as page 0 with both
  // offsets 0.
  static void setDefaultEncoding(KTextEncoding encoding);

  // Keeps the caller's table (which must outlive the face); null leaves it without glyphs.
  // Of several records for one code point the first counts.
  void setCharacterTable(const KTextCharRecord* table);
  // The caller's picture for a page (0 to 7; others are ignored).
  void setPageGraphic(KGraphic* picture, int page);
  // Extra advance of every character on the page.
  void setPageSpacing(int page, float spacing);

  KTextEncoding getEncoding() override;
  int getHeight() override;

 protected:
  bool prepareGlyphs() override { return table_ != nullptr; }
  bool findGlyph(uint32_t codePoint, KTextGlyph* glyph) override;
  KGraphic* getPage(int page) override;

 private:
  static bool isPage(int page) { return page >= 0 && page < kMaxPages; }

  const KTextCharRecord* table_ = nullptr;
  KTextCodePointIndex index_;
  KGraphic* pages_[kMaxPages] = {};
  float pageSpacing_[kMaxPages] = {};
};
