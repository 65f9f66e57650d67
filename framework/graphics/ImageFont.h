// The font the game draws its texts with: glyph pictures cut out of the images of a shared
// FontData. For its point size, scale and tags an ImageFont selects the layers that apply
// (scaling their glyph pictures when needed), measures text layer by layer and draws a
// string as glyph pieces sorted by draw order. All image fonts draw through one pool of
// render records guarded by one lock.
#pragma once

#include "engine/KLock.h"
#include "framework/graphics/Font.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Voro {

class FontData;
class FontHost;
class FontLayer;
class VoroImage;

// One layer of the FontData as one ImageFont uses it.
class ActiveFontLayer {
 public:
  explicit ActiveFontLayer(FontLayer* baseLayer) : baseLayer(baseLayer) {}
  // Copies the rectangles; an owned image is duplicated.
  ActiveFontLayer(const ActiveFontLayer& other);
  ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
  virtual ~ActiveFontLayer();

  // The glyph's rectangle in the image; its block exists wherever the base layer's does.
  Rect& GlyphRect(wchar_t c);

  FontLayer* baseLayer;
  VoroImage* image = nullptr;  // the layer's, or a scaled copy
  bool ownsImage = false;
  std::array<std::unique_ptr<Rect[]>, 256> glyphRects;
};

// One glyph piece of the string being drawn.
struct ImageFontRenderRecord {
  VoroImage* image = nullptr;
  float x = 0, y = 0;
  Rect src;
  int drawMode = -1;  // -1: the Graphics' own
  Color color{0, 0, 0, 255};
  ImageFontRenderRecord* next = nullptr;  // in its order bucket
};

constexpr int kImageFontRenderPoolSize = 4096;
constexpr int kImageFontOrderBucketCount = 256;

struct ImageFontOrderBucket {
  ImageFontRenderRecord* first = nullptr;
  ImageFontRenderRecord* last = nullptr;
};

// Shared by every ImageFont; both guarded by ImageFontRenderLock.
extern ImageFontRenderRecord ImageFontRenderPool[kImageFontRenderPoolSize];
extern ImageFontOrderBucket ImageFontOrderBuckets[kImageFontOrderBucketCount];
extern KLock ImageFontRenderLock;

class ImageFont : public Font {
 public:
  // Loads the descriptor; errors go to the host's message box.
  ImageFont(FontHost* host, const std::string& path);
  ImageFont(const ImageFont& other);
  ~ImageFont() override;

  int StringWidth(const std::wstring& text) override;
  int CharWidth(wchar_t c) override { return CharWidthKern(c, 0); }
  // The width of c after previous (0 for none), with the spacing and kerning between them.
  int CharWidthKern(wchar_t c, wchar_t previous) override;
  void DrawStringF(Graphics& g, float x, float y, const std::wstring& text, const Color& color,
                   const Rect& clip) override;
  Font* Duplicate() override { return new ImageFont(*this); }

  virtual void GenerateActiveLayers();
  // Draws with the baseline at y. drawnRects receives each piece's rectangle and width the
  // pen's advance. The clip is the Graphics' business.
  virtual void DrawStringEx(Graphics& g, int x, int y, const std::wstring& text,
                            const Color& color, const Rect& clip,
                            std::vector<Rect>* drawnRects = nullptr, int* width = nullptr);
  virtual void DrawStringExF(Graphics& g, float x, float y, const std::wstring& text,
                             const Color& color, const Rect& clip,
                             std::vector<Rect>* drawnRects = nullptr, int* width = nullptr);
  // In the Graphics' colour.
  virtual void DrawStringAt(Graphics& g, int x, int y, const std::wstring& text);
  virtual void SetPointSize(int size);
  virtual int GetPointSize() { return pointSize; }
  virtual void SetScale(double newScale);
  virtual int GetDefaultPointSize();
  // Tags match letter case aside.
  virtual bool AddTag(const std::string& tag);
  virtual bool RemoveTag(const std::string& tag);
  virtual bool HasTag(const std::string& tag);
  // The define's text, or "".
  virtual std::wstring GetDefine(const std::string& name);
  // Selects the active layers again when something changed.
  virtual void Prepare();

  const std::vector<std::unique_ptr<ActiveFontLayer>>& GetActiveLayers() const {
    return activeLayers;
  }

 private:
  // The factor from a layer's glyphs to this font's size.
  double LayerFactor(const FontLayer& layer) const;
  bool IsActive(const FontLayer& layer) const;
  // Lays the glyph pieces of the text into the pool; returns the pen's advance.
  int LayOutString(float x, float y, const std::wstring& text, const Color& color,
                   std::vector<Rect>* drawnRects);
  void DrawPool(Graphics& g);

  FontData* fontData;
  int pointSize = 0;
  std::vector<std::wstring> tags;  // upper-cased
  bool activeLayersValid = false;
  std::vector<std::unique_ptr<ActiveFontLayer>> activeLayers;
  double scale = 1.0;
};

}  // namespace Voro
