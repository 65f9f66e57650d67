/*
 * Holds the code shared by every text face: it decodes text into code points, walks glyphs with
 * pen arithmetic, draws them through one shared batch, measures and hit-tests rows, and hands
 * paragraphs to layoutText. Subclasses supply glyphs through prepareGlyphs, findGlyph and getPage,
 * which the drawing, measuring and hit-testing operations call before any glyph lookup. Most row
 * operations run decodeText, then walkGlyphs with a lambda; drawRowFromRight walks backwards by
 * hand instead. Drawing goes through PageBatch, which begins a batch on the shared KBatch per
 * glyph page and ends it on a page change, around a highlight callback, or when the call returns.
 * Integer and float entry points differ only in the rounding and zoom flags they pass down.
 */
#include "engine/KTextFace.h"

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

KBatch* SharedTextBatch = nullptr;

// The batch is made once and kept in SharedTextBatch; a failed creation or quad allocation leaves
// the global null, so a later call tries again.
KBatch* ensureSharedTextBatch() {
  constexpr int kSharedTextQuads = 200;
  if (SharedTextBatch) return SharedTextBatch;
  KBatch* batch = createKBatch();
  if (!batch) return nullptr;
  // Deleting here keeps a half-made batch out of the global.
  if (!batch->allocateQuads(kSharedTextQuads)) {
    delete batch;
    return nullptr;
  }
  SharedTextBatch = batch;
  return batch;
}

// ---- KTextCodePointIndex ----

namespace {
// Blocks of 2048 code points: for example, 20013 goes to block 20013 >> 11 = 9, slot 20013 & 2047
// = 1581.
constexpr uint32_t kBlockShift = 11;
constexpr uint32_t kBlockSize = 1u << kBlockShift;
}  // namespace

void KTextCodePointIndex::clear() {
  blockNumbers_.clear();
  blocks_.clear();
}

void KTextCodePointIndex::add(uint32_t codePoint, int position) {
  const uint32_t blockNumber = codePoint >> kBlockShift;
  auto found = std::find(blockNumbers_.begin(), blockNumbers_.end(), blockNumber);
  int* block;
  if (found == blockNumbers_.end()) {
    blockNumbers_.push_back(blockNumber);
    // The trailing () zero-fills the block, and zero is what marks an empty slot.
    blocks_.emplace_back(new int[kBlockSize]());
    block = blocks_.back().get();
  } else {
    block = blocks_[size_t(found - blockNumbers_.begin())].get();
  }
  int& slot = block[codePoint & (kBlockSize - 1)];
  // Positions are stored plus one so that position 0 differs from an empty slot; an occupied slot
  // is never overwritten.
  if (slot == 0) slot = position + 1;
}

// Block numbers are searched linearly; both a missing block and an empty slot give -1, the latter
// because 0 - 1 = -1.
int KTextCodePointIndex::find(uint32_t codePoint) const {
  const uint32_t blockNumber = codePoint >> kBlockShift;
  for (size_t i = 0; i < blockNumbers_.size(); ++i)
    if (blockNumbers_[i] == blockNumber) return blocks_[i][codePoint & (kBlockSize - 1)] - 1;
  return -1;
}

// ---- drawing through the shared batch ----

namespace {

// Keeps the shared batch on the page of the glyph being drawn.
class PageBatch {
 public:
  explicit PageBatch(KBatch* batch) : batch_(batch) {}
  ~PageBatch() { interrupt(); }

  // False when the page has no picture: its glyphs are not drawn.
  bool use(int page, KGraphic* picture) {
    // For the same page the cached answer is returned, so a page without a picture is not retried
    // for every glyph on it.
    if (page == page_) return open_;
    interrupt();
    page_ = page;
    open_ = picture != nullptr;
    if (open_) batch_->beginBatch(picture);
    return open_;
  }
  // Ends the batch so that someone else may draw; the next glyph begins it again.
  void interrupt() {
    if (open_) batch_->endBatch();
    open_ = false;
    // Resetting page_ makes the next use() begin a batch even for the same page.
    page_ = -1;
  }

  void blit(float left, float top, float right, float bottom, float x, float y, float zoom,
            float alpha) {
    // Zoomed about the glyph's top-left corner.
    batch_->blitAlphaRectZoom(left, top, right, bottom, x, y, zoom, alpha, -(right - left) / 2,
                              -(bottom - top) / 2);
  }

 private:
  KBatch* batch_;
  int page_ = -1;
  bool open_ = false;
};

constexpr uint32_t kSpace = 32;

}  // namespace

// Null pictures are skipped; the stored colour and alpha mode come from setColor and setAlphaMode.
void KTextFace::dressPage(KGraphic* picture) {
  if (!picture) return;
  picture->setBlitColor(color_[0], color_[1], color_[2], color_[3]);
  picture->setAlphaMode(alphaMode_);
}

std::u32string KTextFace::decodeText(const void* text, KTextEncoding encoding) {
  // Text is decoded up to the first zero character that decodeCharacter returns, with position
  // advanced by the decoder.
  if (encoding == K_ENCODING_DEFAULT) encoding = getEncoding();
  std::u32string characters;
  long position = 0;
  while (uint32_t c = decodeCharacter(encoding, text, &position, true)) characters += char32_t(c);
  return characters;
}

// Calls visit(index, glyph, pen, step) for every character that has a glyph, the pen being
// where the glyph starts and step how far the pen then moves; with the end included, the
// end of the text takes the space's glyph at the index of the text's length. A visit that
// answers false stops the walk. Returns where the pen ends.
template <class Visit>
float KTextFace::walkGlyphs(const std::u32string& text, float pen, float kerning, float scale,
                            bool withSpaceAdvance, bool withEnd, Visit visit) {
  const size_t count = text.size() + (withEnd ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    // Past the text's end, the space glyph stands for the end position.
    const uint32_t c = i < text.size() ? uint32_t(text[i]) : kSpace;
    KTextGlyph glyph;
    // A character without a glyph neither moves the pen nor is visited, but indices still count
    // it, so they match the text.
    if (!findGlyph(c, &glyph)) continue;
    // The first character gets no penOffset, and the end position, having an index above zero,
    // does get it.
    if (i > 0) pen += glyph.penOffset * scale;
    float step = (glyph.advance + kerning) * scale;
    // For example, at scale 2, advance 10, kerning 1 and spaceAdvance_ 3, a space steps (10 + 1) *
    // 2 + 3 * 2 = 28.
    if (withSpaceAdvance && c == kSpace) step += spaceAdvance_ * scale;
    // On a stop the pen is not advanced, so the return value is where the stopping glyph starts.
    if (!visit(int(i), glyph, pen, step)) break;
    pen += step;
  }
  return pen;
}

float KTextFace::measure(const std::u32string& text, float kerning, float scale) {
  // Without the space advance or the end: for "ab" with advance 10, penOffset 1 and no kerning,
  // the width is 10 + 1 + 10 = 21.
  return walkGlyphs(text, 0, kerning, scale, false, false,
                    [](int, const KTextGlyph&, float, float) { return true; });
}

void KTextFace::drawRow(const void* text, KTextEncoding encoding, float x, float y, float kerning,
                        float scale, bool roundPen, bool zoomGlyphs) {
  if (!prepareGlyphs()) return;
  KBatch* batch = ensureSharedTextBatch();
  if (!batch) return;
  // The destructor ends any open batch when the call returns.
  PageBatch pages(batch);
  // Without zoom the pen still steps by scale, but glyph size and offsetY stay unscaled.
  const float zoom = zoomGlyphs ? scale : 1.0f;
  walkGlyphs(decodeText(text, encoding), x, kerning, scale, true, false,
             [&](int, const KTextGlyph& glyph, float pen, float) {
               if (pages.use(glyph.page, getPage(glyph.page))) {
                 // roundTextCoordinate adds one when the fraction is at least 0.5: 12.5 gives 13,
                 // 12.4 gives 12.
                 const float left = (roundPen ? float(roundTextCoordinate(pen)) : pen);
                 pages.blit(glyph.left, glyph.top, glyph.right, glyph.bottom, left + glyph.bearing,
                            y + glyph.offsetY * zoom, zoom, opacity_);
               }
               return true;
             });
}

void KTextFace::drawRowFromRight(const void* text, float rightX, float y, float kerning,
                                 bool floorPen) {
  if (!prepareGlyphs()) return;
  KBatch* batch = ensureSharedTextBatch();
  if (!batch) return;
  PageBatch pages(batch);
  const std::u32string characters = decodeText(text, K_ENCODING_DEFAULT);
  float pen = rightX;
  // Walks right to left, moving the pen left by advance plus kerning before drawing each glyph and
  // by penOffset after it; there is no scale and no space advance. With rightX 100, advance 10 and
  // kerning 2, the glyph starts at 88 plus its bearing.
  for (size_t i = characters.size(); i-- > 0;) {
    KTextGlyph glyph;
    if (!findGlyph(uint32_t(characters[i]), &glyph)) continue;
    pen -= glyph.advance + kerning;
    if (pages.use(glyph.page, getPage(glyph.page))) {
      const float left = floorPen ? std::floor(pen) : pen;
      pages.blit(glyph.left, glyph.top, glyph.right, glyph.bottom, left + glyph.bearing,
                 y + glyph.offsetY, 1.0f, opacity_);
    }
    pen -= glyph.penOffset;
  }
}

void KTextFace::drawClipped(const void* text, KTextEncoding encoding, float left, float top,
                            float right, float bottom, float dx, float dy, float kerning,
                            int highlightIndex, KTextGlyphCallback callback, void* user,
                            bool roundPen) {
  if (!prepareGlyphs()) return;
  KBatch* batch = ensureSharedTextBatch();
  if (!batch) return;
  // An inverted box collapses to zero size, so the clip tests below never see right below left or
  // bottom above top.
  right = std::max(right, left);
  bottom = std::max(bottom, top);
  const std::u32string characters = decodeText(text, encoding);
  const int length = int(characters.size());
  PageBatch pages(batch);
  bool highlighted = false;
  float box[4] = {0, 0, 0, 0};
  // With the end included, index == length is visited so the place after the last character can be
  // highlighted.
  walkGlyphs(characters, left + dx, kerning, 1.0f, true, true,
             [&](int index, const KTextGlyph& glyph, float pen, float) {
               float x1 = (roundPen ? float(roundTextCoordinate(pen)) : pen) + glyph.bearing;
               // Returning false ends the walk, so nothing from this glyph onward is drawn or
               // highlighted.
               if (x1 >= right) return false;
               float x2 = x1 + (glyph.right - glyph.left);
               if (x2 <= left) return true;
               float sx1 = glyph.left, sx2 = glyph.right;
               // The page rectangle is cut by the same amount as the screen one: page left 40 at
               // x1 5 with a box left of 8 becomes page left 43 at x1 8.
               if (x1 < left) sx1 += left - x1, x1 = left;
               if (x2 > right) sx2 -= x2 - right, x2 = right;

               float y1 = top + dy + glyph.offsetY;
               float y2 = y1 + (glyph.bottom - glyph.top);
               float sy1 = glyph.top, sy2 = glyph.bottom;
               // Worked out before the vertical cut; index < length keeps the end position from
               // being drawn.
               const bool visible = index < length && y2 > top && y1 < bottom;
               if (y1 < top) sy1 += top - y1, y1 = top;
               // Only the page bottom changes, because blit takes the destination top and the page
               // rectangle, not y2.
               if (y2 > bottom) sy2 -= y2 - bottom;
               auto draw = [&] {
                 if (visible && pages.use(glyph.page, getPage(glyph.page)))
                   pages.blit(sx1, sy1, sx2, sy2, x1, y1, 1.0f, opacity_);
               };
               if (index != highlightIndex || !callback) {
                 draw();
                 return true;
               }
               // The reported box spans the glyph horizontally and, vertically, the face height at
               // top + dy, cut to the box.
               box[0] = x1;
               box[1] = std::max(top, top + dy);
               box[2] = x2;
               box[3] = std::min(bottom, top + dy + float(getHeight()));
               // The batch is ended before each callback so the callback can draw by its own
               // means; phase 0 comes before the glyph, phase 1 after it.
               pages.interrupt();
               callback(this, user, 0, box[0], box[1], box[2], box[3]);
               draw();
               pages.interrupt();
               callback(this, user, 1, box[0], box[1], box[2], box[3]);
               highlighted = true;
               return true;
             });
  // Ending the batch before phase 2, which runs once after the walk and only if a highlight was
  // reported.
  pages.interrupt();
  if (highlighted) callback(this, user, 2, box[0], box[1], box[2], box[3]);
}

bool KTextFace::findPosition(const void* text, KTextEncoding encoding, float pen, int index,
                             float kerning, bool roundPen, float* left, float* right) {
  if (!prepareGlyphs()) return false;
  bool found = false;
  walkGlyphs(decodeText(text, encoding), pen, kerning, 1.0f, true, true,
             [&](int at, const KTextGlyph& glyph, float glyphPen, float) {
               // An index past the end or at a character without a glyph is never visited, so
               // found stays false.
               if (at != index) return true;
               *left = roundPen ? float(roundTextCoordinate(glyphPen)) : glyphPen;
               *right = *left + glyph.advance;
               found = true;
               return false;
             });
  return found;
}

int KTextFace::findIndexAt(const void* text, KTextEncoding encoding, float pen, float kerning,
                           float soughtX, bool clamp, bool roundPen) {
  // With clamp, a pen already right of soughtX answers 0 before any decoding.
  if (clamp && pen > soughtX) return 0;
  prepareGlyphs();
  const std::u32string characters = decodeText(text, encoding);
  int result = -1;
  walkGlyphs(characters, pen, kerning, 1.0f, true, true,
             [&](int index, const KTextGlyph&, float glyphPen, float step) {
               const float left = roundPen ? float(roundTextCoordinate(glyphPen)) : glyphPen;
               // Each character owns the half-open span [left, left + step): with left 10 and step
               // 8, 17.9 hits it and 18 goes to the next.
               if (soughtX < left || soughtX >= left + step) return true;
               result = index;
               return false;
             });
  // With clamp a miss means past the end; without clamp a miss is -1.
  if (result < 0 && clamp) result = int(characters.size());
  return result;
}

KTextFace::NumberText KTextFace::formatNumber(long number) {
  // Room for any long; the digits are then encoded as the string operations will read them.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", number);
  // The zero-filled units end the encoded digits with the zero character decodeText stops at.
  NumberText text;
  long count = 0;
  for (const char* c = digits; *c; ++c) encodeCharacter(getEncoding(), text.units, &count, *c);
  return text;
}

// ---- measuring ----

float KTextFace::getStringWidth(const void* text, float kerning, float scale,
                                KTextEncoding encoding) {
  if (!prepareGlyphs()) return 0;
  return measure(decodeText(text, encoding), kerning, scale);
}

float KTextFace::getSubstringWidth(const void* text, int count, float kerning, float scale) {
  // A count of zero or less is 0 without preparing glyphs.
  if (count <= 0 || !prepareGlyphs()) return 0;
  std::u32string characters = decodeText(text, K_ENCODING_DEFAULT);
  // A count beyond the text measures the whole text.
  if (size_t(count) < characters.size()) characters.resize(size_t(count));
  return measure(characters, kerning, scale);
}

float KTextFace::getCharWidth(uint32_t codePoint, float kerning) {
  KTextGlyph glyph;
  if (codePoint == 0 || !prepareGlyphs() || !findGlyph(codePoint, &glyph)) return 0;
  // Includes penOffset, which walkGlyphs skips for a row's first character; the paragraph layout
  // offsets that by starting its width at minus getCharOffsetX of the row's first character.
  return glyph.advance + kerning + glyph.penOffset;
}

float KTextFace::getCharOffsetX(uint32_t codePoint) {
  KTextGlyph glyph;
  if (codePoint == 0 || !prepareGlyphs() || !findGlyph(codePoint, &glyph)) return 0;
  return glyph.penOffset;
}

bool KTextFace::hasCharacter(uint32_t codePoint) {
  KTextGlyph glyph;
  return prepareGlyphs() && findGlyph(codePoint, &glyph);
}

// ---- colour and spacing ----

void KTextFace::setColor(float r, float g, float b, float a) {
  // Kept so that dressPage can give the same colour to pages attached later.
  color_[0] = r, color_[1] = g, color_[2] = b, color_[3] = a;
  for (int page = 0; page < kMaxPages; ++page)
    if (KGraphic* picture = getPage(page)) picture->setBlitColor(r, g, b, a);
}

void KTextFace::setBlitColor(float r, float g, float b, float a) { setColor(r, g, b, a); }

// Opacity is never given to the pages; it is passed to every blit.
void KTextFace::setAlpha(float opacity) { opacity_ = opacity; }

void KTextFace::setAlphaMode(int mode) {
  alphaMode_ = mode;
  for (int page = 0; page < kMaxPages; ++page)
    if (KGraphic* picture = getPage(page)) picture->setAlphaMode(mode);
}

float KTextFace::getYSpacing() { return ySpacing_; }
void KTextFace::setYSpacing(float spacing) { ySpacing_ = spacing; }
void KTextFace::setSpaceAdvance(float advance) { spaceAdvance_ = advance; }

// ---- integer coordinates ----

void KTextFace::drawNumberFromLeft(long number, int x, int y, float kerning) {
  drawStringFromLeft(formatNumber(number).units, x, y, kerning, K_ENCODING_DEFAULT);
}

void KTextFace::drawStringFromLeft(const void* text, int x, int y, float kerning,
                                   KTextEncoding encoding) {
  // Integer drawing rounds the pen and does not zoom glyphs.
  drawRow(text, encoding, float(x), float(y), kerning, 1.0f, true, false);
}

void KTextFace::drawNumberFromRight(long number, int rightX, int y, float kerning) {
  drawStringFromRight(formatNumber(number).units, rightX, y, kerning);
}

void KTextFace::drawStringFromRight(const void* text, int rightX, int y, float kerning) {
  // Integer right-aligned drawing floors the pen rather than rounding it.
  drawRowFromRight(text, float(rightX), float(y), kerning, true);
}

void KTextFace::drawNumberCentered(long number, int x1, int x2, int y, float kerning) {
  drawStringCentered(formatNumber(number).units, x1, x2, y, kerning);
}

void KTextFace::drawStringCentered(const void* text, int x1, int x2, int y, float kerning) {
  const int width = clampToInt(getStringWidth(text, kerning, 1.0f, K_ENCODING_DEFAULT));
  // Worked in double so the int difference cannot overflow, then truncated: x1 0, x2 100 and width
  // 41 give 29.5, hence 29.
  drawStringFromLeft(text, clampToInt(x1 + std::trunc((double(x2) - x1 - width) / 2)), y, kerning,
                     K_ENCODING_DEFAULT);
}

void KTextFace::drawMultiline(const void* text, int left, int top, int right, int bottom, int dx,
                              int dy, float kerning, int highlightIndex,
                              KTextGlyphCallback callback, void* user, KTextEncoding encoding) {
  drawClipped(text, encoding, float(left), float(top), float(right), float(bottom), float(dx),
              float(dy), kerning, highlightIndex, callback, user, true);
}

// The unnamed y is unused; a miss reports x for both edges.
bool KTextFace::getCharPosition(const void* text, int x, int, int dx, float kerning, int index,
                                int* left, int* right, KTextEncoding encoding) {
  float foundLeft, foundRight;
  const bool found = findPosition(text, encoding, float(x) + float(dx), index, kerning, true,
                                  &foundLeft, &foundRight);
  *left = found ? clampToInt(foundLeft) : x;
  *right = found ? clampToInt(foundRight) : x;
  return found;
}

int KTextFace::getCharIndexAt(const void* text, int x, int, int dx, float kerning, int soughtX,
                              bool clamp, KTextEncoding encoding) {
  return findIndexAt(text, encoding, float(x) + float(dx), kerning, float(soughtX), clamp, true);
}

// ---- float coordinates ----

void KTextFace::drawNumberFromLeftF(long number, float x, float y, float kerning, float scale) {
  drawStringFromLeftF(formatNumber(number).units, x, y, kerning, scale, K_ENCODING_DEFAULT);
}

void KTextFace::drawStringFromLeftF(const void* text, float x, float y, float kerning, float scale,
                                    KTextEncoding encoding) {
  // Float drawing keeps the pen fractional and zooms glyphs by scale.
  drawRow(text, encoding, x, y, kerning, scale, false, true);
}

void KTextFace::drawNumberFromRightF(long number, float rightX, float y, float kerning) {
  drawStringFromRightF(formatNumber(number).units, rightX, y, kerning);
}

void KTextFace::drawStringFromRightF(const void* text, float rightX, float y, float kerning) {
  drawRowFromRight(text, rightX, y, kerning, false);
}

void KTextFace::drawNumberCenteredF(long number, float x1, float x2, float y, float kerning) {
  drawStringCenteredF(formatNumber(number).units, x1, x2, y, kerning);
}

void KTextFace::drawStringCenteredF(const void* text, float x1, float x2, float y, float kerning) {
  const float width = getStringWidth(text, kerning, 1.0f, K_ENCODING_DEFAULT);
  // Unlike the integer version, the start stays fractional and is not rounded.
  drawRow(text, K_ENCODING_DEFAULT, x1 + (x2 - x1 - width) * 0.5f, y, kerning, 1.0f, false, false);
}

void KTextFace::drawMultilineF(const void* text, float left, float top, float right, float bottom,
                               float dx, float dy, float kerning, int highlightIndex,
                               KTextGlyphCallback callback, void* user, KTextEncoding encoding) {
  drawClipped(text, encoding, left, top, right, bottom, dx, dy, kerning, highlightIndex, callback,
              user, false);
}

bool KTextFace::getCharPositionF(const void* text, float x, float, float dx, float kerning,
                                 int index, float* left, float* right, KTextEncoding encoding) {
  const bool found = findPosition(text, encoding, x + dx, index, kerning, false, left, right);
  if (!found) *left = *right = x;
  return found;
}

int KTextFace::getCharIndexAtF(const void* text, float x, float, float dx, float kerning,
                               float soughtX, bool clamp, KTextEncoding encoding) {
  return findIndexAt(text, encoding, x + dx, kerning, soughtX, clamp, false);
}

// ---- paragraphs ----

namespace {
// The layout request of a paragraph record; the boxed records also carry a bottom and
// offsets.
template <class Record>
KTextLayout layoutOf(const Record& record) {
  KTextLayout layout;
  layout.text = record.text;
  layout.left = record.left;
  layout.top = record.top;
  layout.right = record.right;
  layout.alignment = record.alignment;
  layout.spacing = record.spacing;
  layout.lineHeight = record.lineHeight;
  // A plain KTextParagraph has no bottom or offsets, so those fields keep KTextLayout's defaults.
  if constexpr (!std::is_same_v<Record, KTextParagraph>) {
    layout.bottom = record.bottom;
    layout.offsetX = record.offsetX;
    layout.offsetY = record.offsetY;
  }
  return layout;
}
}  // namespace

void KTextFace::drawParagraph(KTextParagraph paragraph) {
  if (!prepareGlyphs()) return;
  KTextLayout request = layoutOf(paragraph);
  layoutText(*this, K_LAYOUT_DRAW, request);
}

int KTextFace::measureParagraphWidth(KTextParagraph paragraph) {
  if (!prepareGlyphs()) return 0;
  KTextLayout request = layoutOf(paragraph);
  return clampToInt(layoutText(*this, K_LAYOUT_WIDEST, request));
}

int KTextFace::measureParagraphHeight(KTextParagraph paragraph) {
  if (!prepareGlyphs()) return 0;
  KTextLayout request = layoutOf(paragraph);
  // layoutText returns the y after the last row less one line spacing; with top 10, two rows of
  // height 20 and spacing 4 that is 10 + 24 + 24 - 4 = 54, so the height is 44.
  return clampToInt(double(layoutText(*this, K_LAYOUT_HEIGHT, request)) - paragraph.top);
}

void KTextFace::drawParagraphRange(KTextParagraphRange range) {
  if (!prepareGlyphs()) return;
  KTextLayout request = layoutOf(range);
  // The highlighted index travels in charIndex, which the layout compares with each row's
  // character range.
  request.charIndex = range.highlightIndex;
  request.callback = range.callback;
  request.user = range.user;
  layoutText(*this, K_LAYOUT_DRAW_RANGE, request);
}

bool KTextFace::findParagraphPosition(KTextParagraphQuery query) {
  if (!prepareGlyphs()) return false;
  KTextLayout request = layoutOf(query);
  request.charIndex = query.charIndex;
  layoutText(*this, K_LAYOUT_CHAR_BOX, request);
  // Answers are written only when the layout found the character; null answer pointers are
  // skipped.
  if (!request.found) return false;
  if (query.answerLeft) *query.answerLeft = request.boxLeft;
  if (query.answerTop) *query.answerTop = request.boxTop;
  if (query.answerRight) *query.answerRight = request.boxRight;
  if (query.answerBottom) *query.answerBottom = request.boxBottom;
  return true;
}

int KTextFace::getParagraphCharIndexAt(KTextParagraphHit hit) {
  if (!prepareGlyphs()) return -1;
  KTextLayout request = layoutOf(hit);
  request.hitX = hit.x;
  request.hitY = hit.y;
  layoutText(*this, K_LAYOUT_CHAR_AT, request);
  // The layout sets hitIndex only for a row that contains hitY.
  return request.hitIndex;
}
