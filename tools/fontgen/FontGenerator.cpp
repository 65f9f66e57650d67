/*
 * Turns a TrueType file into an image font in one pass of GenerateImageFont. It reads the file
 * into memory, opens it with FreeType at the requested pixel size and renders each wanted
 * character to an 8-bit coverage bitmap. It then packs the inked glyphs into rows of one atlas and
 * collects nonzero kerning between every pair of rendered glyphs. The atlas is written as a PNG of
 * white pixels with coverage as alpha, and then a UTF-16 descriptor is built from each glyph's
 * atlas rectangle, offset and advance. Packing must run before Descriptor, which reads atlasX and
 * atlasY.
 */
#include "tools/fontgen/FontGenerator.h"

#include "engine/KImageHandler.h"
#include "engine/KPixelBuffer.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "platform/PlatformFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace fontgen {

namespace {

// Transparent pixels kept around every glyph: drawing widens odd glyph rectangles by one
// pixel, which must not reach the neighbour.
constexpr int kPadding = 2;

// One rendered character: its coverage rows copied out of FreeType's bitmap, its metrics in whole
// pixels, and the place PackGlyphs gives it.
struct Glyph {
  wchar_t code = 0;
  int left = 0, top = 0;  // the bitmap's place from the pen at the baseline
  int width = 0, height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x height
  int atlasX = 0, atlasY = 0;
};

struct KerningPair {
  wchar_t first, second;
  int offset;
};

// Releases FreeType whichever way generation ends.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Code points 32-126 and 160-255, 191 characters in all, leaving out the control ranges 0-31 and
// 127-159.
std::wstring DefaultCharacters() {
  std::wstring characters;
  for (wchar_t c = 32; c <= 126; ++c) characters.push_back(c);
  for (wchar_t c = 160; c <= 255; ++c) characters.push_back(c);
  return characters;
}

// Returns false when the font maps the code to no glyph, when FreeType cannot load and render it,
// or when a bitmap with rows is not 8-bit grey; an empty bitmap of any mode still counts as an
// inkless glyph.
bool RenderGlyph(FT_Face face, wchar_t code, Glyph& glyph) {
  if (FT_Get_Char_Index(face, FT_ULong(code)) == 0) return false;
  if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) return false;
  glyph.code = code;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // A glyph without ink (a space) gets the empty rectangle.
  const bool inked = bitmap.width != 0 && bitmap.rows != 0;
  glyph.width = inked ? int(bitmap.width) : 0;
  glyph.height = inked ? int(bitmap.rows) : 0;
  // The advance is 26.6 fixed point, and adding 32 before the shift rounds it to the nearest
  // pixel: 600 (9.375 px) gives 632 >> 6 = 9.
  glyph.advance = int((slot->advance.x + 32) >> 6);
  glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
  for (int y = 0; y < glyph.height; ++y)
    std::copy(bitmap.buffer + y * bitmap.pitch, bitmap.buffer + y * bitmap.pitch + glyph.width,
              glyph.coverage.begin() + size_t(y) * size_t(glyph.width));
  return true;
}

// Places the glyphs in rows, left to right; returns the atlas height.
int PackGlyphs(std::vector<Glyph>& glyphs, int atlasWidth) {
  // Each glyph goes kPadding right of the previous one, and one that would come within kPadding of
  // the right edge starts a new row below the tallest glyph so far. At width 512, a 10-pixel glyph
  // at x = 2 leaves x = 14 for the next.
  int x = kPadding, y = kPadding, rowHeight = 0;
  for (Glyph& glyph : glyphs) {
    // Inkless glyphs take no atlas space and keep atlasX and atlasY at 0.
    if (glyph.width == 0) continue;
    if (x + glyph.width + kPadding > atlasWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    glyph.atlasX = x;
    glyph.atlasY = y;
    x += glyph.width + kPadding;
    rowHeight = std::max(rowHeight, glyph.height);
  }
  return y + rowHeight + kPadding;
}

// White pixels whose alpha is the coverage.
bool WriteAtlas(const std::vector<Glyph>& glyphs, int width, int height, const std::string& path,
                platform::FileAccess access) {
  // Every pixel starts as transparent white, so padding and unused space carry no ink; each
  // glyph's coverage is then copied into its packed rectangle.
  uint32_t* pixels = new uint32_t[size_t(width) * size_t(height)];
  std::fill(pixels, pixels + size_t(width) * size_t(height), makePixel(255, 255, 255, 0));
  for (const Glyph& glyph : glyphs)
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        pixels[size_t(glyph.atlasY + y) * size_t(width) + size_t(glyph.atlasX + x)] =
            makePixel(255, 255, 255, glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)]);
  KPixelBuffer buffer;
  buffer.set(width, height, 1, pixels);
  unsigned char* png = nullptr;
  long size = 0;
  if (!encodePixelBuffer(K_IMAGE_PNG, buffer, &png, &size)) return false;
  const bool written = platform::replaceFile(path, png, size_t(size), access);
  delete[] png;
  return written;
}

std::vector<KerningPair> KerningPairs(FT_Face face, const std::vector<Glyph>& glyphs) {
  std::vector<KerningPair> pairs;
  // Without a kerning table there are no pairs; otherwise every ordered pair of rendered glyphs is
  // queried, so n glyphs cost n*n lookups.
  if (!FT_HAS_KERNING(face)) return pairs;
  for (const Glyph& first : glyphs) {
    const FT_UInt left = FT_Get_Char_Index(face, FT_ULong(first.code));
    for (const Glyph& second : glyphs) {
      FT_Vector kerning;
      if (FT_Get_Kerning(face, left, FT_Get_Char_Index(face, FT_ULong(second.code)),
                         FT_KERNING_DEFAULT, &kerning) != 0)
        continue;
      // The descriptor stores kerning in a signed byte.
      const int offset = std::clamp(int(std::lround(kerning.x / 64.0)), -128, 127);
      // Kerning comes in 26.6 units, so -130 rounds to -2 pixels; only nonzero offsets are kept.
      if (offset != 0) pairs.push_back({first.code, second.code, offset});
    }
  }
  return pairs;
}

// A quoted text the descriptor reads back as the same characters: the quote is one the
// text does not hold, and a backslash is escaped. Empty when the text holds both quotes.
std::wstring Quoted(const std::wstring& text) {
  // A text holding an apostrophe is wrapped in double quotes and any other text in single quotes,
  // with each backslash doubled.
  const bool hasSingle = text.find(L'\'') != std::wstring::npos;
  if (hasSingle && text.find(L'"') != std::wstring::npos) return std::wstring();
  const wchar_t quote = hasSingle ? L'"' : L'\'';
  std::wstring quoted(1, quote);
  for (wchar_t c : text) {
    if (c == L'\\') quoted.push_back(L'\\');
    quoted.push_back(c);
  }
  return quoted + quote;
}

std::wstring Number(int value) { return Voro::ToWide(Voro::FormatString("%d", value)); }

// The reader truncates each real times 255, so each real aims at the middle of its step;
// a full channel is 1, the most the reader takes.
std::wstring ColorReals(uint32_t rgb) {
  // A channel c gives (c + 0.5) / 255, which truncation after multiplying by 255 turns back into
  // c: 128 gives 0.50392, and 0.50392 × 255 = 128.5 truncates to 128. Channel 255 would come out
  // just over 1, so it is capped at 1.
  auto real = [](uint32_t channel) { return std::min(1.0, ((channel & 0xFF) + 0.5) / 255.0); };
  return Voro::ToWide(
      Voro::FormatString("(%.6f %.6f %.6f 1)", real(rgb >> 16), real(rgb >> 8), real(rgb)));
}

// One descriptor line "Define <name> (<items>);".
std::wstring DefineList(const wchar_t* name, const std::vector<std::wstring>& items) {
  std::wstring line = L"Define " + std::wstring(name) + L" (";
  for (size_t i = 0; i < items.size(); ++i) line += (i ? L" " : L"") + items[i];
  return line + L");\n";
}

struct Metrics {
  int ascent = 0;
  int lineHeight = 0;
};

std::wstring Descriptor(const FontGenOptions& options, const std::vector<Glyph>& glyphs,
                        const std::vector<KerningPair>& pairs, const Metrics& metrics) {
  std::vector<std::wstring> chars, rects, offsets, widths, pairTexts, pairOffsets;
  int defaultHeight = 0;
  for (const Glyph& glyph : glyphs) {
    // The glyph's top edge, measured down from the top of the line: with ascent 15 and bitmap_top
    // 11, the glyph starts 4 pixels down.
    const int offsetY = metrics.ascent - glyph.top;
    chars.push_back(Quoted(std::wstring(1, glyph.code)));
    rects.push_back(L"(" + Number(glyph.atlasX) + L" " + Number(glyph.atlasY) + L" " +
                    Number(glyph.width) + L" " + Number(glyph.height) + L")");
    offsets.push_back(L"(" + Number(glyph.left) + L" " + Number(offsetY) + L")");
    widths.push_back(Number(glyph.advance));
    defaultHeight = std::max(defaultHeight, glyph.height + offsetY);
  }
  for (const KerningPair& pair : pairs) {
    const std::wstring quoted = Quoted({pair.first, pair.second});
    // A pair made of both quote characters cannot be quoted, so it is left out; the descriptor can
    // therefore hold fewer pairs than kerningPairCount.
    if (quoted.empty()) continue;
    pairTexts.push_back(quoted);
    pairOffsets.push_back(Number(pair.offset));
  }
  const std::wstring size = Number(options.pixelSize);
  const std::wstring image = Quoted(Voro::ToWide(options.name + ".png"));
  std::wstring text = L"# " + Voro::ToWide(Voro::GetFileName(options.fontFile, false)) +
                      L" at " + size + L" pixels, made by tavorund-fontgen.\n";
  text += L"SetDefaultPointSize " + size + L";\n";
  text += DefineList(L"Chars", chars) + DefineList(L"Rects", rects) +
          DefineList(L"Offsets", offsets) + DefineList(L"Widths", widths);
  text += L"CreateLayer Main;\nLayerSetImage Main " + image + L";\n";
  text += L"LayerSetPointSize Main " + size + L";\n";
  text += L"LayerSetAscent Main " + Number(metrics.ascent) + L";\n";
  // Offsets come before the image map, whose heights with them give the font's height.
  text += L"LayerSetCharOffsets Main Chars Offsets;\nLayerSetImageMap Main Chars Rects;\n";
  text += L"LayerSetCharWidths Main Chars Widths;\n";
  text += L"LayerSetSpacing Main " + Number(options.spacing) + L";\n";
  // The line height beyond the glyphs' lowest reach: line height 19 and defaultHeight 18 give 1,
  // and glyphs that reach lower than the line height make it negative.
  text += L"LayerSetLineSpacingOffset Main " + Number(metrics.lineHeight - defaultHeight) + L";\n";
  if (!pairTexts.empty()) {
    text += DefineList(L"KernPairs", pairTexts) + DefineList(L"KernOffsets", pairOffsets);
    text += L"LayerSetKerningPairs Main KernPairs KernOffsets;\n";
  }
  text += L"LayerSetColorMult Main " + ColorReals(options.color) + L";\n";
  // The shadow layer copies Main, is drawn before it (base order -1) at the given offset, and has
  // its own colour multiplier.
  if (options.shadow) {
    text += L"CreateLayerFrom Shadow Main;\nLayerSetBaseOrder Shadow -1;\n";
    text += L"LayerSetOffset Shadow (" + Number(options.shadowOffsetX) + L" " +
            Number(options.shadowOffsetY) + L");\n";
    text += L"LayerSetColorMult Shadow " + ColorReals(options.shadowColor) + L";\n";
  }
  return text;
}

// UTF-16 little-endian with its byte-order mark; the text holds only 16-bit characters.
std::string Utf16Bytes(const std::wstring& text) {
  // 0xFF 0xFE is the little-endian byte-order mark; after it each character gives its low byte
  // then its high byte, so 'A' becomes 41 00.
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes.push_back(char(c & 0xFF));
    bytes.push_back(char((c >> 8) & 0xFF));
  }
  return bytes;
}

FontGenResult Failure(const std::string& error) {
  FontGenResult result;
  result.error = error;
  return result;
}

}  // namespace

FontGenResult GenerateImageFont(const FontGenOptions& options) {
  // Sizes outside 1 to 512 and names holding a slash or backslash are refused before anything is
  // read.
  if (options.pixelSize < 1 || options.pixelSize > 512) return Failure("pixel size out of range");
  if (options.name.empty() || options.name.find_first_of("/\\") != std::string::npos)
    return Failure("the name must be a plain file name");
  std::string fontBytes;
  constexpr int64_t kMaxFontFileBytes = int64_t(64) << 20;
  if (platform::readFile(options.fontFile, fontBytes, kMaxFontFileBytes) != platform::ReadResult::Read ||
      fontBytes.empty())
    return Failure("cannot read " + options.fontFile);

  // fontBytes is declared before ft so that it outlives the face: FreeType reads a memory face
  // from the caller's buffer, and ft's destructor runs first.
  FreeTypeFace ft;
  const auto* fontData = reinterpret_cast<const FT_Byte*>(fontBytes.data());
  if (FT_Init_FreeType(&ft.library) != 0 ||
      FT_New_Memory_Face(ft.library, fontData, FT_Long(fontBytes.size()), 0, &ft.face) != 0 ||
      FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(options.pixelSize)) != 0)
    return Failure("not a usable TrueType font: " + options.fontFile);

  std::vector<Glyph> glyphs;
  const std::wstring characters =
      options.characters.empty() ? DefaultCharacters() : options.characters;
  for (wchar_t code : characters) {
    Glyph glyph;
    // A code is rendered at most once, only from 32 to 0xFFFF and never 127; a repeated code keeps
    // its first entry, found by a linear search of the glyphs so far, and a code the font cannot
    // render is dropped without error.
    const bool wanted = code >= 32 && code <= 0xFFFF && code != 127 &&
                        std::none_of(glyphs.begin(), glyphs.end(),
                                     [code](const Glyph& g) { return g.code == code; });
    if (wanted && RenderGlyph(ft.face, code, glyph)) glyphs.push_back(std::move(glyph));
  }
  if (glyphs.empty()) return Failure("the font has none of the characters");

  FontGenResult result;
  result.atlasWidth = options.pixelSize <= 48 ? 512 : 1024;
  result.atlasHeight = PackGlyphs(glyphs, result.atlasWidth);
  Metrics metrics;
  // The size metrics are 26.6, and adding 63 rounds up: an ascender of 900 (14.06 px) gives 15.
  metrics.ascent = int((ft.face->size->metrics.ascender + 63) >> 6);
  metrics.lineHeight = int((ft.face->size->metrics.height + 63) >> 6);
  const std::vector<KerningPair> pairs = KerningPairs(ft.face, glyphs);

  Voro::MakeDirs(options.outputFolder);
  const std::string base = Voro::RemoveTrailingSlash(options.outputFolder) + "/" + options.name;
  result.atlasPath = base + ".png";
  result.descriptorPath = base + ".txt";
  // The atlas is written before the descriptor; ok and the counts are set only once both writes
  // succeed.
  if (!WriteAtlas(glyphs, result.atlasWidth, result.atlasHeight, result.atlasPath, options.access))
    return Failure("cannot write " + result.atlasPath);
  const std::string descriptor = Utf16Bytes(Descriptor(options, glyphs, pairs, metrics));
  if (!platform::replaceFile(result.descriptorPath, descriptor.data(), descriptor.size(),
                             options.access))
    return Failure("cannot write " + result.descriptorPath);
  result.ok = true;
  result.glyphCount = int(glyphs.size());
  result.kerningPairCount = int(pairs.size());
  return result;
}

}  // namespace fontgen
