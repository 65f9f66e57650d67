/*
 * Implements a bitmap font face over a character table and page pictures that the caller owns.
 * setCharacterTable indexes the table's code points, and findGlyph turns a record into a glyph
 * with exclusive right and bottom edges and the page's extra spacing. Until setDefaultEncoding is
 * called on any KText, the pages and offsets of every face's records are ignored.
 */
#include "engine/KText.h"

#include "engine/KGraphic.h"

namespace {
// These two values are shared by every KText face.
KTextEncoding defaultEncoding = K_ENCODING_8BIT;
bool defaultEncodingSet = false;
}  // namespace

void KText::setDefaultEncoding(KTextEncoding encoding) {
  defaultEncoding = encoding;
  defaultEncodingSet = true;
}

KTextEncoding KText::getEncoding() { return defaultEncoding; }

// The face's height comes from the first record of the table alone.
int KText::getHeight() { return table_ ? table_[0].lineHeight : 0; }

// The index is cleared first, so a null table leaves the face with no glyphs. Indexing stops at
// the record whose code point is 0.
void KText::setCharacterTable(const KTextCharRecord* table) {
  index_.clear();
  table_ = table;
  if (!table) return;
  for (int position = 0; table[position].codePoint != 0; ++position)
    index_.add(table[position].codePoint, position);
}

void KText::setPageGraphic(KGraphic* picture, int page) {
  if (!isPage(page)) return;
  pages_[page] = picture;
  dressPage(picture);
  ensureSharedTextBatch();
}

void KText::setPageSpacing(int page, float spacing) {
  if (isPage(page)) pageSpacing_[page] = spacing;
}

KGraphic* KText::getPage(int page) { return isPage(page) ? pages_[page] : nullptr; }

// Adding 1 turns the inclusive right and bottom edges into exclusive ones; for example, left 10
// and right 19 give a glyph 10 pixels wide. Page spacing is added only when the page number is one
// of the face's pages.
bool KText::findGlyph(uint32_t codePoint, KTextGlyph* glyph) {
  const int position = table_ ? index_.find(codePoint) : -1;
  if (position < 0) return false;
  const KTextCharRecord& record = table_[position];
  glyph->page = defaultEncodingSet ? int(record.page) : 0;
  glyph->left = record.left;
  glyph->top = record.top;
  glyph->right = float(record.right) + 1;
  glyph->bottom = float(record.bottom) + 1;
  glyph->advance = record.advance + (isPage(glyph->page) ? pageSpacing_[glyph->page] : 0.0f);
  glyph->penOffset = defaultEncodingSet ? float(record.offsetX) : 0.0f;
  glyph->bearing = 0;
  glyph->offsetY = defaultEncodingSet ? float(record.offsetY) : 0.0f;
  return true;
}
