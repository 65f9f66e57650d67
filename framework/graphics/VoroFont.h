// The font the framework's Graphics text and the standard controls draw with: one engine
// text face, a KTrueText for a TrueType file or a KText for an XML bitmap-font descriptor
// (root element "ZirorFont") with up to eight glyph pages from the image cache.
//
// Descriptor format (names compared exactly; a missing attribute leaves its value):
//   <ZirorFont ascent= descent= kerning= size= style= name= height=>  (ascent + 2 is kept)
//   <ImagePlanes> <Plane id="0..7" path=/> ... </ImagePlanes>   (another id is skipped)
//   <FontTable> <Char code= graphic_id= sx1= sy1= sx2= sy2= advance= x_offset= y_offset=/>
//   ... </FontTable>
// code gives its first character; sx1, sy1 are floored, the other reals ceiled.
#pragma once

#include "engine/KText.h"
#include "framework/graphics/ImageCache.h"

#include <memory>
#include <string>
#include <vector>

class KTextFace;

namespace Voro {

class XMLParser;

class VoroFont {
 public:
  static constexpr int kGlyphPages = 8;

  VoroFont();
  explicit VoroFont(const std::wstring& path);
  // Metrics, kerning, size, names and path, unbound and without a face: a bitmap font
  // shares the source's glyph pages and copies its table into a new KText, any other
  // loads its path again.
  VoroFont(const VoroFont& other);
  VoroFont& operator=(const VoroFont&) = delete;

  // Metrics, leading and kerning 0, size 12, face and binding forgotten.
  virtual void ResetMetrics();
  virtual bool LoadDescriptor(const std::wstring& descriptorPath);
  virtual ~VoroFont();
  virtual bool LoadA(const std::string& fontPath);
  // A TrueType face for any extension but "xml" (any case), which reads a descriptor. A
  // TrueType file that does not load gives a face that measures and draws nothing.
  virtual bool Load(const std::wstring& fontPath);
  virtual bool LoadUnsupported(const std::string&, const std::string&);
  // Only a TrueType face takes a size.
  virtual void SetSize(int pixels);
  virtual int GetAscent();
  virtual int GetLeading();
  virtual int GetDescent();
  virtual int GetHeight();
  virtual int GetKerning();
  virtual void SetKerning(int newKerning);
  virtual int GetLineSpacingOffset();
  virtual int GetLineSpacing();
  // -1 without a face.
  virtual int StringWidth(const std::wstring& text);
  virtual int CharWidth(wchar_t character);
  virtual int CharKerning(wchar_t character, wchar_t previous);
  virtual std::wstring GetName();
  virtual std::wstring GetStyle();
  virtual int GetSize();
  // Stores the size only.
  virtual void StoreSize(int newSize);
  virtual VoroFont* Duplicate();
  // Binds a bitmap face to its pages and table on first use.
  virtual KTextFace* GetTextFace();

  // Where bitmap fonts take their glyph pages from: the application's image cache. The
  // application sits above the fonts and hands over how to reach it; while no cache is
  // reached, a descriptor's pages are passed over.
  using GlyphPageCache = ImageCache* (*)();
  static void SetGlyphPageCache(GlyphPageCache source);

 protected:
  void ReleasePages();
  bool ReadPlanes(XMLParser& parser, const std::wstring& descriptorPath);
  bool LoadPage(int page, const std::wstring& pagePath, const std::wstring& descriptorPath);
  void ReadTable(XMLParser& parser);
  KText* BitmapFace() const;
  void ApplyKerning();

  std::unique_ptr<KTextFace> face;
  ImageRef glyphPages[kGlyphPages];
  bool bound = false;
  int kerning = 0;
  std::wstring path;
  std::wstring name;
  std::wstring style;
  int size = 12;
  std::vector<KTextCharRecord> charTable;
  std::vector<KTextCharRecord> tableBuffer;  // the copy handed to the KText, zero-ended
  int ascent = 0;
  int descent = 0;
  int leading = 0;
  int height = 0;
  int lineSpacingOffset = 0;
};

}  // namespace Voro
