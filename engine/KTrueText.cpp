/*
 * Loads a TrueType font through FreeType from an engine resource stream and renders one
 * process-wide character set into square glyph pictures for the shared text drawing. The set is
 * made once, by setCharacterSet or by the first face's constructor. Loading a font or changing the
 * height marks the face dirty. The next getHeight, prepareGlyphs or height change then runs
 * renderGlyphs, which packs the glyphs in rows on up to eight pictures, paints their coverage as
 * alpha, uploads them and rebuilds the code-point index that findGlyph reads. FreeType reads the
 * file through readStream and closes it through closeStream.
 */
#include "engine/KTrueText.h"

#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KRenderer.h"
#include "engine/KResourceArchive.h"
#include "engine/KResourceFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <unordered_set>

FT_LibraryRec_* FreeTypeLibrary = nullptr;

void releaseFreeTypeLibrary() {
  if (!FreeTypeLibrary) return;
  FT_Done_FreeType(FreeTypeLibrary);
  FreeTypeLibrary = nullptr;
}

namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kByteOrderMark = 0xFEFF;
// Cap on the set's size, counting U+FFFD and 32 to 127, checked in setCharacterSet.
constexpr size_t kMaxCharacterSet = 2048;
constexpr int kMaxPictures = 8;
// Pixels between cells and between the cells and a picture's top and left edges.
constexpr int kCellMargin = 2;
// Added to the first glyph that raises a row's height.
constexpr int kRowMargin = 5;
// Glyphs larger than this on either side are skipped: a damaged font or absurd size would
// otherwise make pictures of gigabytes.
constexpr int kMaxGlyphSide = 1024;

// The characters every TrueType face renders, ascending.
struct TextCharacterSet {
  bool made = false;
  std::vector<uint32_t> codePoints;
  KTextEncoding encoding = K_ENCODING_8BIT;
} textCharacterSet;

// Adds U+FFFD and every code point from 32 to lastBaseCharacter, then extra, then sorts. Callers
// keep extra free of those, so the set has no duplicates. Faces already rendered keep their glyphs
// until they render again.
void makeCharacterSet(uint32_t lastBaseCharacter, std::vector<uint32_t> extra,
                      KTextEncoding encoding) {
  std::vector<uint32_t> codePoints = {kReplacementCharacter};
  for (uint32_t c = 32; c <= lastBaseCharacter; ++c) codePoints.push_back(c);
  codePoints.insert(codePoints.end(), extra.begin(), extra.end());
  std::sort(codePoints.begin(), codePoints.end());
  textCharacterSet.codePoints = std::move(codePoints);
  textCharacterSet.encoding = encoding;
  textCharacterSet.made = true;
}

// Drops the six fraction bits of FreeType's 26.6 fixed point, rounding down: 1000 (15.625 px)
// gives 15.
int pixelsOf(FT_Pos value26Dot6) { return int(value26Dot6 >> 6); }

// The smallest power of two, at least 4, that is not below size: 300 gives 512.
int powerOfTwoHolding(int size) {
  int power = 4;
  while (power < size) power *= 2;
  return power;
}

// White, with the glyph's coverage as alpha (bytes red, green, blue, alpha in memory).
uint32_t whiteWithAlpha(unsigned alpha) { return 0x00FFFFFFu | uint32_t(alpha) << 24; }

}  // namespace

// Every mode is first turned into one byte per pixel, whose levels then scale to alpha.
void copyGlyphBitmap(const FT_Bitmap& bitmap, int x, int y, int size,
                     std::vector<uint32_t>& pixels) {
  // Conversion with alignment 1 gives one byte per pixel, and num_grays gives the top level, which
  // maps to alpha 255. Example: with 4 levels (top 3), level 2 becomes 2 × 255 / 3 = 170. A failed
  // conversion, or one with a single level, paints nothing.
  FT_Bitmap grey;
  FT_Bitmap_Init(&grey);
  if (FT_Bitmap_Convert(FreeTypeLibrary, &bitmap, &grey, 1) == 0 && grey.num_grays > 1) {
    const int width = std::min(int(grey.width), size - x);
    const int rows = std::min(int(grey.rows), size - y);
    const unsigned top = std::min(unsigned(grey.num_grays - 1), 255u);
    for (int row = 0; row < rows; ++row) {
      const unsigned char* source = grey.buffer + size_t(row) * size_t(grey.pitch);
      uint32_t* target = pixels.data() + size_t(y + row) * size_t(size) + size_t(x);
      for (int column = 0; column < width; ++column)
        target[column] = whiteWithAlpha(std::min(source[column], (unsigned char)top) * 255 / top);
    }
  }
  // Freed whether or not the conversion succeeded.
  FT_Bitmap_Done(FreeTypeLibrary, &grey);
}

bool KTrueText::setCharacterSet(int count, const void* const* texts, KTextEncoding encoding) {
  // present starts with what makeCharacterSet always adds, so extra gets only other characters,
  // each once and in first-seen order. Control characters, values past U+10FFFF and the byte order
  // mark are skipped. Past the cap, characters are dropped and the result turns false, but the
  // scan goes on.
  std::unordered_set<uint32_t> present = {kReplacementCharacter};
  for (uint32_t c = 32; c <= 127; ++c) present.insert(c);
  std::vector<uint32_t> extra;
  bool fits = true;
  // A null texts array counts as no texts.
  for (int i = 0; i < count && texts; ++i) {
    long position = 0;
    while (uint32_t c = decodeCharacter(encoding, texts[i], &position, true)) {
      if (c < 32 || c > 0x10FFFF || c == kByteOrderMark || present.count(c)) continue;
      if (present.size() >= kMaxCharacterSet) {
        fits = false;
        continue;
      }
      present.insert(c);
      extra.push_back(c);
    }
  }
  makeCharacterSet(127, std::move(extra), encoding);
  return fits;
}

// The library and the default set are made by whichever face comes first. A failed init leaves the
// library null, and loadFont then refuses every font.
KTrueText::KTrueText(const char* fontPath) : stream_(new FT_StreamRec_()) {
  ensureSharedTextBatch();
  if (!FreeTypeLibrary && FT_Init_FreeType(&FreeTypeLibrary) != 0) FreeTypeLibrary = nullptr;
  if (!textCharacterSet.made) makeCharacterSet(255, {}, K_ENCODING_8BIT);
  if (fontPath) loadFont(fontPath);
}

KTrueText::~KTrueText() { closeFont(); }

// ---- the font file ----

unsigned long KTrueText::readStream(FT_StreamRec_* stream, unsigned long offset,
                                    unsigned char* buffer, unsigned long count) {
  // The face is found through the stream's descriptor, which loadFont sets. FreeType asks with
  // count 0 for a plain seek, where 0 means success. A read returns the byte count, here all or
  // nothing.
  KResourceFile* file = static_cast<KTrueText*>(stream->descriptor.pointer)->fontFile_;
  const bool sought = file && file->seek(0, long(offset)) == K_RES_OK;
  if (count == 0) return sought ? 0 : 1;
  return sought && file->read(buffer, long(count)) == K_RES_OK ? count : 0;
}

void KTrueText::closeStream(FT_StreamRec_* stream) {
  static_cast<KTrueText*>(stream->descriptor.pointer)->closeFontFile();
}

// The face owns the file through its stream: whichever closes first deletes it and clears
// the pointer, so FreeType's close, a failed open and the destructor never delete it twice.
void KTrueText::closeFontFile() {
  delete fontFile_;
  fontFile_ = nullptr;
}

void KTrueText::closeFont() {
  // Releasing the library has already closed every face with it.
  if (face_ && FreeTypeLibrary) FT_Done_Face(face_);
  face_ = nullptr;
  closeFontFile();
}

bool KTrueText::loadFont(const char* path) {
  closeFont();
  if (!path || !FreeTypeLibrary) return false;
  if (openResourceStream(&fontFile_, path) != K_RES_OK) return false;
  // The font's size is measured through the resource file and given to FreeType with the stream,
  // which FreeType then reads only through readStream.
  long size = 0;
  if (fontFile_->seek(2, 0) != K_RES_OK || fontFile_->tell(&size) != K_RES_OK ||
      fontFile_->seek(0, 0) != K_RES_OK) {
    closeFontFile();
    return false;
  }
  *stream_ = FT_StreamRec_();
  stream_->size = static_cast<unsigned long>(size);
  stream_->descriptor.pointer = this;
  stream_->read = readStream;
  stream_->close = closeStream;
  FT_Open_Args arguments = {};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = stream_.get();
  FT_Face face = nullptr;
  if (FT_Open_Face(FreeTypeLibrary, &arguments, 0, &face) != 0) {
    if (face) FT_Done_Face(face);
    closeFontFile();
    return false;
  }
  face_ = face;
  path_ = path;
  // A new face has no size, so the next render requests the 12 × 64 default unless setHeightPix
  // comes first.
  sizeRequested_ = false;
  dirty_ = true;
  return true;
}

// ---- size ----

bool KTrueText::requestSize(long size26Dot6) {
  constexpr FT_UInt kDotsPerInch = 96;
  // The same 26.6 value goes to both axes at 96 dots per inch. When FreeType refuses it, the face
  // keeps its previous size.
  FT_Size_RequestRec request = {FT_SIZE_REQUEST_TYPE_NOMINAL, size26Dot6, size26Dot6, kDotsPerInch,
                                kDotsPerInch};
  if (FT_Request_Size(face_, &request) != 0) return false;
  sizeRequested_ = true;
  return true;
}

// The face's line height in whole pixels, or 0 while it has no size.
int KTrueText::lineHeight() { return face_->size ? pixelsOf(face_->size->metrics.height) : 0; }

void KTrueText::setHeightPix(int pixels) {
  if (!face_) return;
  // Glyphs are rendered again only when the full height changes, and a refused size changes
  // nothing. A face already marked dirty renders later anyway.
  const int before = fullHeight();
  // Below 1 counts as 1: setHeightPix(0) requests 64 in 26.6.
  if (!requestSize(std::max(pixels, 1) * 64L)) return;
  if (fullHeight() == before) return;
  dirty_ = true;
  renderGlyphs();
}

int KTrueText::getHeight() {
  if (!face_) return 0;
  if (dirty_) renderGlyphs();
  return fullHeight();
}

// The line height and what glyphs reach above the ascender, which fonts may make absurd.
int KTrueText::fullHeight() { return clampToInt(double(lineHeight()) + extraHeight_); }

KTextEncoding KTrueText::getEncoding() { return textCharacterSet.encoding; }

// ---- rendering the glyphs ----

bool KTrueText::prepareGlyphs() {
  if (!face_) return false;
  if (dirty_) renderGlyphs();
  // False when rendering produced no glyph at all.
  return !entries_.empty();
}

void KTrueText::renderGlyphs() {
  // Cleared first, so a render that finds no glyph is not repeated until the next change.
  dirty_ = false;
  pictures_.clear();
  entries_.clear();
  index_.clear();
  if (!sizeRequested_) requestSize(12 * 64);
  extraHeight_ = 0;
  // Rows are packed up to 256 pixels wide for line heights under 20 and up to 512 otherwise. The
  // pictures then take the power of two holding what was used: 200 used gives 256 even at a
  // packing width of 512.
  const int usedSize = layOutGlyphs(lineHeight() < 20 ? 256 : 512);
  pictureSize_ = powerOfTwoHolding(usedSize);
  paintGlyphs(pictureSize_);

  // Entry 0 stands in when the set's U+FFFD got no glyph.
  replacementEntry_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    index_.add(entries_[i].codePoint, int(i));
    if (entries_[i].codePoint == kReplacementCharacter) replacementEntry_ = int(i);
  }
}

// Places every glyph of the set in rows on square pictures of the given width and returns
// the size the pictures need: the widest row, or the height used on the last picture.
int KTrueText::layOutGlyphs(int pictureWidth) {
  // The pen moves left to right along a row. A glyph that does not fit starts a new row, and a row
  // that does not fit starts a new picture.
  const int baseline = pixelsOf(face_->size->metrics.ascender);
  int x = kCellMargin, y = kCellMargin, rowHeight = 0, picture = 0;
  int widestRow = 0;
  for (uint32_t codePoint : textCharacterSet.codePoints) {
    const FT_UInt glyphIndex = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const FT_GlyphSlot slot = face_->glyph;
    const int width = int(slot->bitmap.width), rows = int(slot->bitmap.rows);
    if (width > kMaxGlyphSide || rows > kMaxGlyphSide) {
      engineLog("KTrueText: %s: glyph of character %u is %d x %d pixels, skipped", path_.c_str(),
                unsigned(codePoint), width, rows);
      continue;
    }
    // A glyph wraps only when the row already holds one, so a glyph wider than the picture still
    // gets a row of its own.
    if (x + width + kCellMargin > pictureWidth && x > kCellMargin) {
      x = kCellMargin;
      y += rowHeight + kCellMargin;
    }
    // A row's height includes kRowMargin and grows only for a glyph taller than that. Example: 10
    // rows make it 15, a later 14-row glyph leaves it at 15, and a 17-row glyph raises it to 22.
    const int neededHeight = rows > rowHeight ? rows + kRowMargin : rowHeight;
    if (y + neededHeight > pictureWidth && (x > kCellMargin || y > kCellMargin)) {
      // When an eighth picture would be exceeded, the rest of the set gets no entry, and findGlyph
      // answers those characters with the replacement.
      if (++picture == kMaxPictures) {
        engineLog(
            "KTrueText: %s: maximum graphics per font reached, some characters will be "
            "missing, WARNING.",
            path_.c_str());
        break;
      }
      x = y = kCellMargin;
      rowHeight = 0;
    }
    if (rows > rowHeight) rowHeight = rows + kRowMargin;

    GlyphEntry entry;
    entry.codePoint = codePoint;
    entry.left = float(x);
    entry.top = float(y);
    entry.right = float(x + width);
    entry.bottom = float(y + rows);
    entry.advance = float(pixelsOf(slot->advance.x));
    entry.picture = picture;
    entry.bearing = float(slot->bitmap_left);
    entry.offsetY = float(baseline) - float(slot->bitmap_top);
    // extraHeight_ is the largest amount any glyph rises above the ascender. After the loop it is
    // added to every offset, and fullHeight adds it to the face's height.
    extraHeight_ = std::max(extraHeight_, clampToInt(double(slot->bitmap_top) - baseline));
    entries_.push_back(entry);

    x += width + kCellMargin;
    widestRow = std::max(widestRow, x);
  }
  for (GlyphEntry& entry : entries_) entry.offsetY += float(extraHeight_);
  // The last picture is used down to the current row's top plus its height.
  const int lastPictureHeight = entries_.empty() ? 0 : y + rowHeight;
  pictures_.resize(entries_.empty() ? 0 : size_t(entries_.back().picture) + 1);
  return std::max(widestRow, lastPictureHeight);
}

void KTrueText::paintGlyphs(int size) {
  // Pictures start fully transparent.
  for (GlyphPicture& picture : pictures_) picture.pixels.assign(size_t(size) * size_t(size), 0);
  for (const GlyphEntry& entry : entries_) {
    // Each glyph is rendered again and painted at its cell's corner, and a glyph that fails to
    // load leaves its cell empty.
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, entry.codePoint), FT_LOAD_RENDER) != 0)
      continue;
    copyGlyphBitmap(face_->glyph->bitmap, int(entry.left), int(entry.top), size,
                    pictures_[size_t(entry.picture)].pixels);
  }
  // Each picture is uploaded now; a picture the renderer could not make is retried by getPage.
  for (int page = 0; page < int(pictures_.size()); ++page) makePicture(page);
}

// Made again on demand when no renderer could make it while the glyphs were rendered.
KGraphic* KTrueText::makePicture(int page) {
  GlyphPicture& glyphs = pictures_[size_t(page)];
  // A picture already made is returned as it is. Otherwise the kept pixels are uploaded again, and
  // after a failure nothing is stored, so the next call tries again.
  if (glyphs.picture) return glyphs.picture.get();
  std::unique_ptr<KGraphic> picture(createKGraphic());
  if (!picture || !picture->makePictureFromArray(glyphs.pixels.data(), pictureSize_, pictureSize_,
                                                 true, true, false, nullptr))
    return nullptr;
  dressPage(picture.get());
  glyphs.picture = std::move(picture);
  return glyphs.picture.get();
}

// ---- glyphs for the shared drawing ----

KGraphic* KTrueText::getPage(int page) {
  // Pages out of range give null.
  return page >= 0 && page < int(pictures_.size()) ? makePicture(page) : nullptr;
}

bool KTrueText::findGlyph(uint32_t codePoint, KTextGlyph* glyph) {
  // Unknown code points take the replacement entry, while the byte order mark, and every code
  // point of a face without glyphs, give false.
  if (codePoint == kByteOrderMark || entries_.empty()) return false;
  const int found = index_.find(codePoint);
  const GlyphEntry& entry = entries_[size_t(found < 0 ? replacementEntry_ : found)];
  glyph->page = entry.picture;
  glyph->left = entry.left;
  glyph->top = entry.top;
  // The cell is reported one pixel wider and taller than the glyph's bitmap.
  glyph->right = entry.right + 1;
  glyph->bottom = entry.bottom + 1;
  glyph->advance = entry.advance;
  glyph->penOffset = 0;
  glyph->bearing = entry.bearing;
  glyph->offsetY = entry.offsetY;
  return true;
}

void KTrueText::drawStringFromLeftF(const void* text, float x, float y, float kerning, float scale,
                                    KTextEncoding encoding) {
  drawRow(text, encoding, x, y, kerning, scale, false, false);
}

void KTrueText::drawStringFromRightF(const void* text, float rightX, float y, float kerning) {
  drawRowFromRight(text, rightX, y, kerning, true);
}
