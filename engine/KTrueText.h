// A TrueType font: FreeType reads the font through an engine resource stream (so also from
// the archives), renders the glyphs of one process-wide character set at the face's pixel
// height, and the face packs them into at most eight glyph pictures of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/KTextFace.h"

class KResourceFile;
struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;
struct FT_Bitmap_;

// The FreeType library, made by the first KTrueText; null until then and after release.
extern FT_LibraryRec_* FreeTypeLibrary;
// Releases the library and with it every face still open (at engine shut-down).
void releaseFreeTypeLibrary();

// Copies a glyph bitmap in any pixel mode FreeType renders (1, 2, 4 and 8-bit grey, colour)
// into a square picture of `size` at (x, y), white with the coverage as alpha, cut at the
// picture's edges. Needs the library.
void copyGlyphBitmap(const FT_Bitmap_& bitmap, int x, int y, int size,
                     std::vector<uint32_t>& pixels);

class KTrueText : public KTextFace {
 public:
  // Opens the font when a path is given.
  explicit KTrueText(const char* fontPath = nullptr);
  ~KTrueText() override;

  // The characters every TrueType face renders: U+FFFD, 32 to 127 and those of the texts,
  // at most 2048 (false when some did not fit). The encoding becomes the faces' default.
  // Without a call, the first face makes U+FFFD and 32 to 255 in the 8-bit encoding.
  static bool setCharacterSet(int count, const void* const* texts, KTextEncoding encoding);

  bool loadFont(const char* path);
  // The nominal size in pixels (at least 1); the glyphs are rendered again when the line
  // height changes.
  void setHeightPix(int pixels);

  KTextEncoding getEncoding() override;
  int getHeight() override;
  // Scaled advances, glyphs drawn unscaled.
  void drawStringFromLeftF(const void* text, float x, float y, float kerning, float scale,
                           KTextEncoding encoding) override;
  // The pen rounded down, as in the integer drawing.
  void drawStringFromRightF(const void* text, float rightX, float y, float kerning) override;

 protected:
  bool prepareGlyphs() override;
  bool findGlyph(uint32_t codePoint, KTextGlyph* glyph) override;
  KGraphic* getPage(int page) override;

 private:
  struct GlyphEntry {
    uint32_t codePoint;
    float left, top, right, bottom;  // on its picture
    float advance;                   // whole pixels
    int picture;
    float bearing;  // left bearing
    float offsetY;  // from the line's top
  };
  // One glyph picture and the pixels it was made from, which it may upload again.
  struct GlyphPicture {
    std::vector<uint32_t> pixels;
    std::unique_ptr<KGraphic> picture;
  };

  static unsigned long readStream(FT_StreamRec_* stream, unsigned long offset,
                                  unsigned char* buffer, unsigned long count);
  static void closeStream(FT_StreamRec_* stream);

  void closeFont();
  void closeFontFile();
  bool requestSize(long size26Dot6);
  int lineHeight();
  int fullHeight();
  void renderGlyphs();
  int layOutGlyphs(int pictureWidth);
  void paintGlyphs(int size);
  KGraphic* makePicture(int page);

  std::unique_ptr<FT_StreamRec_> stream_;
  FT_FaceRec_* face_ = nullptr;
  KResourceFile* fontFile_ = nullptr;  // deleted by FreeType's close of the stream
  std::string path_;
  bool sizeRequested_ = false;
  bool dirty_ = true;
  int extraHeight_ = 0;
  int pictureSize_ = 0;
  std::vector<GlyphPicture> pictures_;
  std::vector<GlyphEntry> entries_;
  KTextCodePointIndex index_;
  int replacementEntry_ = 0;
};
