/*
 * Builds, for each font, the active layers of a shared, reference-counted FontData, and measures
 * and draws text with them. Changing the point size, scale or tags only marks the layers stale;
 * Prepare rebuilds them through GenerateActiveLayers, which keeps the layers that apply and paints
 * scaled glyphs into a picture of their own. Drawing holds the render lock, lays each glyph of
 * each layer into the shared record pool, chains the records into order buckets and draws the
 * buckets lowest first.
 */
#include "framework/graphics/ImageFont.h"

#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>

namespace Voro {

// Records are handed out from the front on each draw and linked into the bucket of their draw
// order; the buckets are reset at the start of each draw.
ImageFontRenderRecord ImageFontRenderPool[kImageFontRenderPoolSize];
ImageFontOrderBucket ImageFontOrderBuckets[kImageFontOrderBucketCount];
KLock ImageFontRenderLock;

namespace {

class RenderLockHold {
 public:
  RenderLockHold() { ImageFontRenderLock.acquire(); }
  ~RenderLockHold() { ImageFontRenderLock.release(); }
};

// The layer's additive part plus its multiplier applied to the given channel, capped at 255: add
// 64, mult 128, given 255 gives 192; add 200, mult 255, given 255 gives 455, capped to 255.
int ColorChannel(int add, int mult, int given) { return std::min(add + mult * given / 255, 255); }

bool HasTagIn(const std::vector<std::wstring>& tags, const std::wstring& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::wstring TagKey(const std::string& tag) { return UpperCaseW(ToWide(tag)); }

}  // namespace

// ---- ActiveFontLayer ----

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : baseLayer(other.baseLayer),
      image(other.ownsImage ? DuplicateImage(other.image) : other.image),
      ownsImage(other.ownsImage) {
  // Only the blocks the source filled are allocated, each a deep copy of its kCharBlockSize
  // rectangles, so the two layers never share rectangle arrays.
  for (size_t block = 0; block < glyphRects.size(); ++block) {
    if (!other.glyphRects[block]) continue;
    glyphRects[block].reset(new Rect[kCharBlockSize]);
    std::copy(other.glyphRects[block].get(), other.glyphRects[block].get() + kCharBlockSize,
              glyphRects[block].get());
  }
}

ActiveFontLayer::~ActiveFontLayer() {
  if (ownsImage) delete image;
}

Rect& ActiveFontLayer::GlyphRect(wchar_t c) {
  // The block comes from division and the place within it from the remainder; the result is only
  // valid for characters whose block was allocated.
  return glyphRects[unsigned(c) / kCharBlockSize][unsigned(c) % kCharBlockSize];
}

// ---- ImageFont: life ----

ImageFont::ImageFont(FontHost* host, const std::string& path) : fontData(new FontData) {
  fontData->Retain();
  fontData->Load(host, path);
  pointSize = fontData->GetDefaultPointSize();
  GenerateActiveLayers();
  activeLayersValid = true;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      fontData(other.fontData),
      pointSize(other.pointSize),
      tags(other.tags),
      activeLayersValid(other.activeLayersValid),
      scale(other.scale) {
  fontData->Retain();
  // Stale layers are not copied; the copy's Prepare rebuilds them from the shared FontData.
  if (activeLayersValid)
    for (const auto& layer : other.activeLayers)
      activeLayers.emplace_back(new ActiveFontLayer(*layer));
}

ImageFont::~ImageFont() {
  activeLayers.clear();
  fontData->Release();
}

void ImageFont::SetPointSize(int size) {
  pointSize = size;
  activeLayersValid = false;
}

void ImageFont::SetScale(double newScale) {
  scale = newScale;
  activeLayersValid = false;
}

int ImageFont::GetDefaultPointSize() { return fontData->GetDefaultPointSize(); }

bool ImageFont::AddTag(const std::string& tag) {
  if (HasTag(tag)) return false;
  tags.push_back(TagKey(tag));
  activeLayersValid = false;
  return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
  auto found = std::find(tags.begin(), tags.end(), TagKey(tag));
  if (found == tags.end()) return false;
  tags.erase(found);
  activeLayersValid = false;
  return true;
}

bool ImageFont::HasTag(const std::string& tag) { return HasTagIn(tags, TagKey(tag)); }

std::wstring ImageFont::GetDefine(const std::string& name) {
  const DataElement* define = fontData->GetDefine(ToWide(name));
  return define ? DescParserW::ElementText(*define) : std::wstring();
}

void ImageFont::Prepare() {
  if (activeLayersValid) return;
  GenerateActiveLayers();
  activeLayersValid = true;
}

// ---- ImageFont: the active layers ----

bool ImageFont::IsActive(const FontLayer& layer) const {
  if (pointSize < layer.minPointSize) return false;
  // A maxPointSize of -1 means no upper bound. A layer needs every one of its required tags on the
  // font, and none of the font's tags may be among its excluded ones.
  if (layer.maxPointSize != -1 && layer.maxPointSize < pointSize) return false;
  for (const std::wstring& required : layer.requiredTags)
    if (!HasTagIn(tags, required)) return false;
  for (const std::wstring& tag : tags)
    if (HasTagIn(layer.excludedTags, tag)) return false;
  return true;
}

double ImageFont::LayerFactor(const FontLayer& layer) const {
  // A layer with pointSize 0 follows only the scale; otherwise, for example, an 18-point font at
  // scale 1 drawing a 12-point layer gives 1.5.
  return layer.pointSize == 0 ? scale : pointSize * scale / layer.pointSize;
}

void ImageFont::GenerateActiveLayers() {
  // An unloaded FontData leaves the previous layers and metrics as they were.
  if (!fontData->IsLoaded()) return;
  activeLayers.clear();
  ascent = ascentPadding = height = lineSpacingOffset = 0;
  for (const auto& layerOwner : fontData->GetLayers()) {
    FontLayer& layer = *layerOwner;
    if (!IsActive(layer)) continue;
    ActiveFontLayer* active = new ActiveFontLayer(&layer);
    activeLayers.emplace_back(active);
    double m = scale, d = 1;
    // Sizes are multiplied by m and divided by d: a 12-point layer in an 18-point font at scale 1
    // gives m 18 and d 12, so a 10-pixel glyph becomes 15.
    if (layer.pointSize != 0) m = pointSize * scale, d = layer.pointSize;
    const bool scaled = scale != 1.0 || (layer.pointSize != 0 && layer.pointSize != pointSize);
    if (!scaled) m = d = 1;
    // Glyphs of a scaled layer sit side by side in one row of a picture of their own.
    int pen = 0, rowHeight = 0;
    for (unsigned block = 0; block < kCharBlockCount; ++block) {
      const CharData* glyphs = layer.Block(block);
      if (!glyphs) continue;
      active->glyphRects[block].reset(new Rect[kCharBlockSize]);
      for (unsigned i = 0; i < kCharBlockSize; ++i) {
        const Rect& source = glyphs[i].imageRect;
        Rect& rect = active->glyphRects[block][i];
        if (!scaled) {
          rect = source;
          continue;
        }
        // Each scaled glyph takes the next slot to the right, truncated to whole pixels; rowHeight
        // ends as the tallest.
        rect = Rect(pen, 0, int(source.width * m / d), int(source.height * m / d));
        pen += rect.width;
        rowHeight = std::max(rowHeight, rect.height);
      }
    }
    if (scaled) {
      active->image = new VoroImage;
      active->ownsImage = true;
      active->image->Create(pen, rowHeight);
      // The picture is created even when it is empty; painting only happens when there is a source
      // image and a nonzero area, and each glyph's source rectangle is stretched into its new
      // slot.
      if (layer.image && pen > 0 && rowHeight > 0) {
        Graphics g(active->image);
        for (unsigned block = 0; block < kCharBlockCount; ++block) {
          const CharData* glyphs = layer.Block(block);
          if (!glyphs) continue;
          for (unsigned i = 0; i < kCharBlockSize; ++i)
            g.DrawImageRect(layer.image, active->glyphRects[block][i], glyphs[i].imageRect);
        }
      }
    } else {
      active->image = layer.image;
    }
    // Ascent and height take the largest value over the active layers, ascentPadding the smallest
    // and lineSpacingOffset the largest; the first layer seeds the last two so the starting zero
    // cannot win: paddings 4 and 6 give 4.
    const bool first = activeLayers.size() == 1;
    ascent = std::max(ascent, int(layer.ascent * m / d));
    height = std::max(height, int(layer.defaultHeight * m / d));
    const int padding = int(layer.ascentPadding * m / d);
    const int offset = int(layer.lineSpacingOffset * m / d);
    ascentPadding = first ? padding : std::min(ascentPadding, padding);
    lineSpacingOffset = first ? offset : std::max(lineSpacingOffset, offset);
  }
}

// ---- ImageFont: measuring ----

int ImageFont::CharWidthKern(wchar_t c, wchar_t previous) {
  Prepare();
  c = fontData->MapChar(c);
  if (previous != 0) previous = fontData->MapChar(previous);
  int widest = 0;
  // The result is the widest over all layers that have the glyph, each with its own factor: a
  // width of 10 at factor 1.5, with spacing 2 and kerning -1, gives 15 + 1 = 16.
  for (const auto& active : activeLayers) {
    const FontLayer& layer = *active->baseLayer;
    const CharData* glyph = layer.FindGlyph(c);
    if (!glyph) continue;
    const double factor = LayerFactor(layer);
    const int width = int(glyph->width * factor);
    const CharData* before = previous != 0 ? layer.FindGlyph(previous) : nullptr;
    // No spacing before the first character.
    const int kern = before ? int((layer.spacing + before->Kerning(c)) * factor) : 0;
    widest = std::max(widest, width + kern);
  }
  return widest;
}

int ImageFont::StringWidth(const std::wstring& text) {
  int width = 0;
  wchar_t previous = 0;
  for (wchar_t c : text) {
    width += CharWidthKern(c, previous);
    previous = c;
  }
  return width;
}

// ---- ImageFont: drawing ----

void ImageFont::DrawStringEx(Graphics& g, int x, int y, const std::wstring& text,
                             const Color& color, const Rect& clip, std::vector<Rect>* drawnRects,
                             int* width) {
  // Whole-pixel positions stay whole through the float layout.
  DrawStringExF(g, float(x), float(y), text, color, clip, drawnRects, width);
}

void ImageFont::DrawStringExF(Graphics& g, float x, float y, const std::wstring& text,
                              const Color& color, const Rect& clip,
                              std::vector<Rect>* drawnRects, int* width) {
  // The pool and buckets are shared by every ImageFont, so the lock spans clearing, layout and
  // drawing.
  RenderLockHold hold;
  for (ImageFontOrderBucket& bucket : ImageFontOrderBuckets) bucket = ImageFontOrderBucket();
  if (drawnRects) drawnRects->clear();
  if (!fontData->IsLoaded()) {
    if (width) *width = 0;
    return;
  }
  Prepare();
  const bool colorize = g.GetColorizeImages();
  // Colorizing is forced on so that each piece takes its record's colour; the caller's setting and
  // colour are put back afterwards.
  g.SetColorizeImages(true);
  const int advance = LayOutString(x, y, text, color, drawnRects);
  if (width) *width = advance;
  const Color saved = *g.GetColor();
  g.SetSmoothing(false);
  DrawPool(g);
  g.SetColor(saved);
  g.SetColorizeImages(colorize);
}

int ImageFont::LayOutString(float x, float y, const std::wstring& text, const Color& color,
                            std::vector<Rect>* drawnRects) {
  int used = 0;
  float pen = x;
  // Stops once all records are used; later characters are neither drawn nor counted in the
  // returned advance.
  for (size_t i = 0; i < text.size() && used < kImageFontRenderPoolSize; ++i) {
    const wchar_t c = fontData->MapChar(text[i]);
    // Spacing and kerning go after a glyph and depend on the following character; the last
    // character gets none.
    const wchar_t next = i + 1 < text.size() ? fontData->MapChar(text[i + 1]) : 0;
    bool measured = false;
    int furthest = 0;
    for (const auto& active : activeLayers) {
      const FontLayer& layer = *active->baseLayer;
      const CharData* glyph = layer.FindGlyph(c);
      if (!glyph) continue;
      if (used == kImageFontRenderPoolSize) break;
      const double v = LayerFactor(layer);
      const int kern = next != 0 ? layer.spacing + glyph->Kerning(next) : 0;
      float glyphX, glyphY;
      int advance, space;
      // Under a factor other than 1, the scaled offsets, advance and space are truncated to whole
      // pixels. y is the baseline, so the glyph's top sits ascent minus its offsets above it.
      if (v == 1) {
        glyphX = pen + float(glyph->offsetX + layer.offsetX);
        glyphY = y - float(layer.ascent - glyph->offsetY - layer.offsetY);
        advance = glyph->width;
        space = kern;
      } else {
        glyphX = pen + float(int(v * (glyph->offsetX + layer.offsetX)));
        glyphY = y - float(int(v * (layer.ascent - glyph->offsetY - layer.offsetY)));
        advance = int(v * glyph->width);
        space = int(v * kern);
      }
      ImageFontRenderRecord& record = ImageFontRenderPool[used++];
      record.image = active->image;
      record.x = glyphX;
      record.y = glyphY;
      record.src = active->GlyphRect(c);
      record.drawMode = layer.drawMode;
      record.color = Color(ColorChannel(layer.colorAdd.red, layer.colorMult.red, color.red),
                           ColorChannel(layer.colorAdd.green, layer.colorMult.green, color.green),
                           ColorChannel(layer.colorAdd.blue, layer.colorMult.blue, color.blue),
                           ColorChannel(layer.colorAdd.alpha, layer.colorMult.alpha, color.alpha));
      record.next = nullptr;
      // Orders are shifted by 128 and clamped into the 256 buckets: glyph order -5 with base order
      // 0 lands in bucket 123.
      const int order = std::clamp(glyph->order + layer.baseOrder + 128, 0, 255);
      ImageFontOrderBucket& bucket = ImageFontOrderBuckets[order];
      (bucket.last ? bucket.last->next : bucket.first) = &record;
      bucket.last = &record;
      if (drawnRects)
        drawnRects->push_back(Rect(int(glyphX), int(glyphY), record.src.width, record.src.height));
      // The pen moves to the furthest truncated right edge any layer reached for this character; a
      // character that no layer has leaves the pen where it is.
      const int reach = int(pen + float(advance + space));
      furthest = measured ? std::max(furthest, reach) : reach;
      measured = true;
    }
    if (measured) pen = float(furthest);
  }
  return int(pen - x);
}

void ImageFont::DrawPool(Graphics& g) {
  // Bucket 0 is drawn first, so pieces with higher orders land over lower ones.
  for (const ImageFontOrderBucket& bucket : ImageFontOrderBuckets) {
    for (ImageFontRenderRecord* record = bucket.first; record; record = record->next) {
      const int drawMode = g.GetDrawMode();
      if (record->drawMode != -1) g.SetDrawMode(record->drawMode);
      g.SetColor(record->color);
      if (record->image) {
        // Odd sizes would put the piece half a pixel off its place.
        Rect src = record->src;
        src.width += src.width & 1;
        src.height += src.height & 1;
        g.DrawImageSrcF(record->image, record->x, record->y, src);
      }
      g.SetDrawMode(drawMode);
    }
  }
}

void ImageFont::DrawStringAt(Graphics& g, int x, int y, const std::wstring& text) {
  DrawStringEx(g, x, y, text, *g.GetColor(), Rect());
}

void ImageFont::DrawStringF(Graphics& g, float x, float y, const std::wstring& text,
                            const Color& color, const Rect& clip) {
  DrawStringExF(g, x, y, text, color, clip);
}

}  // namespace Voro
