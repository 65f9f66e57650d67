// Paragraph layout: a bitmap face with a glyph table from the input, then the six
// paragraph operations over a box, spacing and text from the input.
#include "tests/fuzz/ParagraphLayoutFuzz.h"

#include "engine/KText.h"
#include "tests/fuzz/FuzzInput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  KText::setDefaultEncoding(K_ENCODING_WIDE);
  fuzz::InputReader in(data, size);
  // The glyph count is one byte reduced modulo kMaxLayoutGlyphs + 1, so it falls in 0..16; a byte
  // of 200 gives 200 % 17 = 13 glyphs.
  const int count = in.take<uint8_t>() % (fuzz::kMaxLayoutGlyphs + 1);
  std::vector<KTextCharRecord> table;
  for (int i = 0; i < count; ++i) {
    const auto g = in.take<fuzz::LayoutGlyph>();
    table.push_back({g.codePoint, g.left, g.top, g.right, g.bottom, g.advance, g.lineHeight,
                     uint32_t(g.page % 8), g.offsetX, g.offsetY});
  }
  // setCharacterTable receives only a pointer and no count, so a value-initialised record is
  // appended after the input's glyphs as the table's last entry.
  table.push_back({});
  const auto box = in.take<fuzz::LayoutBox>();
  std::wstring text;
  // The text is read two bytes at a time while at least two remain, up to kMaxLayoutText units.
  // Zero units are dropped because the paragraph gets the text through c_str(), where a zero would
  // end it early.
  while (in.restSize() >= 2 && text.size() < size_t(fuzz::kMaxLayoutText)) {
    const uint16_t c = in.take<uint16_t>();
    if (c != 0) text += wchar_t(c);
  }

  KText face;
  face.setCharacterTable(table.data());
  face.setYSpacing(box.lineSpacing);
  const wchar_t* t = text.c_str();
  // Only six alignment values are tried; a byte of 9 gives 3.
  const int alignment = box.alignment % 6;
  const KTextParagraph paragraph{t, box.left, box.right, box.top, alignment, box.spacing,
                                 box.lineHeight};
  face.drawParagraph(paragraph);
  face.measureParagraphWidth(paragraph);
  face.measureParagraphHeight(paragraph);
  face.drawParagraphRange({t, box.left, box.top, box.right, box.bottom, alignment, box.offsetX,
                           box.offsetY, box.spacing, box.charIndex, nullptr, nullptr,
                           box.lineHeight});
  // findParagraphPosition fills these four values, and nothing reads them afterwards.
  int left, top, right, bottom;
  face.findParagraphPosition({t, box.left, box.top, box.right, box.bottom, alignment, box.offsetX,
                              box.offsetY, box.spacing, box.charIndex, &left, &top, &right,
                              &bottom, box.lineHeight});
  face.getParagraphCharIndexAt({t, box.left, box.top, box.right, box.bottom, alignment,
                                box.offsetX, box.offsetY, box.spacing, box.hitX, box.hitY,
                                box.lineHeight});
  return 0;
}
