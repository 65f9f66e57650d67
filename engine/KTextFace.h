// A font: measuring, drawing and hit-testing single rows of text in any engine encoding, in
// integer and floating-point coordinates, and the paragraph operations built on them.
// Implemented by KText (bitmap fonts) and KTrueText (TrueType fonts); both describe their
// glyphs to the shared code here, which walks and draws them.
//
// Texts are pointers to encoded text ending with a zero character; an encoding of
// K_ENCODING_DEFAULT means the face class's default. Wide strings are passed as
// std::wstring::c_str() with K_ENCODING_WIDE (see KTextEncoding.h). Kerning is the extra
// spacing added after every character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/KObject.h"
#include "engine/KTextEncoding.h"
#include "engine/KTextLayout.h"

class KBatch;
class KGraphic;

// The one batch of 200 quads through which every text face draws its glyphs. Made by the
// first page attached or the first TrueType face, or by the first drawing once a renderer
// exists; whoever frees it (a device clean-up, a test) sets it back to null.
extern KBatch* SharedTextBatch;
// SharedTextBatch, made now when missing; null while no renderer can make a batch.
KBatch* ensureSharedTextBatch();

// One character's glyph as a face describes it to the shared drawing code.
struct KTextGlyph {
  int page = 0;
  float left = 0, top = 0, right = 0, bottom = 0;  // on the page; right and bottom excluded
  float advance = 0;    // the pen's step before kerning and the space advance
  float penOffset = 0;  // added to the pen before every character but the first
  float bearing = 0;    // added where the glyph is drawn, not to the pen
  float offsetY = 0;    // added to the glyph's y
};

// Glyph positions by code point: per 2048-code-point block, one slot per code point.
class KTextCodePointIndex {
 public:
  void clear();
  // The first position given for a code point is kept.
  void add(uint32_t codePoint, int position);
  // -1 when the code point has none.
  int find(uint32_t codePoint) const;

 private:
  std::vector<uint32_t> blockNumbers_;
  std::vector<std::unique_ptr<int[]>> blocks_;  // position + 1; 0 = none
};

class KTextFace : public KObjectBase {
 public:
  KTextFace() = default;
  virtual ~KTextFace() = default;
  KTextFace(const KTextFace&) = delete;
  KTextFace& operator=(const KTextFace&) = delete;

  virtual KTextEncoding getEncoding() = 0;
  virtual int getHeight() = 0;
  virtual float getStringWidth(const void* text, float kerning, float scale,
                               KTextEncoding encoding);
  virtual float getSubstringWidth(const void* text, int count, float kerning, float scale);
  virtual float getCharWidth(uint32_t codePoint, float kerning);
  virtual float getCharOffsetX(uint32_t codePoint);
  virtual void setColor(float r, float g, float b, float a);
  virtual void setBlitColor(float r, float g, float b, float a);
  virtual void setAlpha(float opacity);
  virtual void setAlphaMode(int mode);

  virtual void drawNumberFromLeft(long number, int x, int y, float kerning);
  virtual void drawStringFromLeft(const void* text, int x, int y, float kerning,
                                  KTextEncoding encoding);
  virtual void drawNumberFromRight(long number, int rightX, int y, float kerning);
  virtual void drawStringFromRight(const void* text, int rightX, int y, float kerning);
  virtual void drawNumberCentered(long number, int x1, int x2, int y, float kerning);
  virtual void drawStringCentered(const void* text, int x1, int x2, int y, float kerning);
  // Draws one row clipped to the box from (left + dx, top + dy) and reports the box of the
  // highlighted character (the text's length means the place after it) to the callback.
  virtual void drawMultiline(const void* text, int left, int top, int right, int bottom, int dx,
                             int dy, float kerning, int highlightIndex, KTextGlyphCallback callback,
                             void* user, KTextEncoding encoding);
  virtual bool getCharPosition(const void* text, int x, int ignored, int dx, float kerning,
                               int index, int* left, int* right, KTextEncoding encoding);
  virtual int getCharIndexAt(const void* text, int x, int ignored, int dx, float kerning,
                             int soughtX, bool clamp, KTextEncoding encoding);

  virtual void drawNumberFromLeftF(long number, float x, float y, float kerning, float scale);
  virtual void drawStringFromLeftF(const void* text, float x, float y, float kerning, float scale,
                                   KTextEncoding encoding);
  virtual void drawNumberFromRightF(long number, float rightX, float y, float kerning);
  virtual void drawStringFromRightF(const void* text, float rightX, float y, float kerning);
  virtual void drawNumberCenteredF(long number, float x1, float x2, float y, float kerning);
  virtual void drawStringCenteredF(const void* text, float x1, float x2, float y, float kerning);
  virtual void drawMultilineF(const void* text, float left, float top, float right, float bottom,
                              float dx, float dy, float kerning, int highlightIndex,
                              KTextGlyphCallback callback, void* user, KTextEncoding encoding);
  virtual bool getCharPositionF(const void* text, float x, float ignored, float dx, float kerning,
                                int index, float* left, float* right, KTextEncoding encoding);
  virtual int getCharIndexAtF(const void* text, float x, float ignored, float dx, float kerning,
                              float soughtX, bool clamp, KTextEncoding encoding);

  virtual bool hasCharacter(uint32_t codePoint);
  virtual float getYSpacing();
  virtual void setYSpacing(float spacing);
  virtual void setSpaceAdvance(float advance);

  virtual void drawParagraph(KTextParagraph paragraph);
  virtual int measureParagraphWidth(KTextParagraph paragraph);
  virtual int measureParagraphHeight(KTextParagraph paragraph);
  virtual void drawParagraphRange(KTextParagraphRange range);
  virtual bool findParagraphPosition(KTextParagraphQuery query);
  virtual int getParagraphCharIndexAt(KTextParagraphHit hit);

 protected:
  static constexpr int kMaxPages = 8;

  // Makes the glyphs ready (a TrueType face renders them when they are out of date);
  // false while the face has none.
  virtual bool prepareGlyphs() = 0;
  // False for a character the face draws nothing for.
  virtual bool findGlyph(uint32_t codePoint, KTextGlyph* glyph) = 0;
  // The picture of a glyph page, or null.
  virtual KGraphic* getPage(int page) = 0;

  // Gives a page picture the face's colour and alpha mode.
  void dressPage(KGraphic* picture);
  // The drawing steps the integer and float operations share.
  void drawRow(const void* text, KTextEncoding encoding, float x, float y, float kerning,
               float scale, bool roundPen, bool zoomGlyphs);
  void drawRowFromRight(const void* text, float rightX, float y, float kerning, bool floorPen);

  float opacity_ = 1.0f;
  int alphaMode_ = 1;
  float color_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float spaceAdvance_ = 0;
  float ySpacing_ = 0;

 private:
  template <class Visit>
  float walkGlyphs(const std::u32string& text, float pen, float kerning, float scale,
                   bool withSpaceAdvance, bool withEnd, Visit visit);
  std::u32string decodeText(const void* text, KTextEncoding encoding);
  float measure(const std::u32string& text, float kerning, float scale);
  void drawClipped(const void* text, KTextEncoding encoding, float left, float top, float right,
                   float bottom, float dx, float dy, float kerning, int highlightIndex,
                   KTextGlyphCallback callback, void* user, bool roundPen);
  bool findPosition(const void* text, KTextEncoding encoding, float pen, int index, float kerning,
                    bool roundPen, float* left, float* right);
  int findIndexAt(const void* text, KTextEncoding encoding, float pen, float kerning, float soughtX,
                  bool clamp, bool roundPen);
  // The number's digits encoded in the face's default encoding.
  struct NumberText {
    uint32_t units[32] = {};
  };
  NumberText formatNumber(long number);
};
