/*
 * Loads a font either as a TrueType face or from an XML bitmap-font descriptor, and answers metric
 * and width questions for it. Load picks the face by extension. For a descriptor, LoadDescriptor
 * reads the metrics, ReadPlanes fetches glyph pages through the application's image cache, and
 * ReadTable collects character records. The bitmap KText stays unbound until the first
 * GetTextFace, which hands it the page pictures, a zero-ended copy of the table, the kerning and
 * the line spacing, once per load.
 */
#include "framework/graphics/VoroFont.h"

#include "engine/KTrueText.h"
#include "framework/graphics/DataNumbers.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "framework/graphics/XMLParser.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Voro {

namespace {

// A function-local static holds the cache accessor. It is null until SetGlyphPageCache is called,
// and while it is null LoadPage passes every page over.
VoroFont::GlyphPageCache& PageCacheSource() {
  static VoroFont::GlyphPageCache source = nullptr;
  return source;
}

const std::wstring* Attribute(const XMLElement& element, const wchar_t* name) {
  auto it = element.attributes.find(name);
  return it == element.attributes.end() ? nullptr : &it->second;
}

// Metrics and glyph places are pixels; a glyph's are kept in 16 bits.
constexpr int kPixelLimit = 32767;

// An attribute as "%d" or "%f" reads it, checked against the field (the pixel range unless
// given); a missing attribute, one without a number or one out of range (logged) leaves
// the value.
template <class T>
void ReadInt(const XMLElement& element, const char* name, const std::string& file, T& value,
             int low = -kPixelLimit, int high = kPixelLimit) {
  const std::wstring* text = Attribute(element, ToWide(name).c_str());
  if (!text) return;
  // The number is checked against [low, high] before it is converted to T, so a glyph's page stays
  // in 0-7 and the pixel fields fit in 16 bits.
  if (const std::optional<int> read = NumberInRange(*text, IntField{name, low, high, 0}, file)) value = T(*read);
}

enum Rounding { Down, Up };

template <class T>
void ReadReal(const XMLElement& element, const char* name, const std::string& file, T& value, Rounding rounding) {
  const std::wstring* text = Attribute(element, ToWide(name).c_str());
  if (!text) return;
  const FloatField field{name, -kPixelLimit, kPixelLimit, 0};
  if (const std::optional<float> read = NumberInRange(*text, field, file))
    value = T(rounding == Up ? std::ceil(*read) : std::floor(*read));
}

void ReadText(const XMLElement& element, const wchar_t* name, std::wstring& value) {
  if (const std::wstring* text = Attribute(element, name)) value = *text;
}

bool IsStart(const XMLElement& element, const wchar_t* name) {
  return element.kind == XMLElement::StartTag && element.value == name;
}

bool IsEnd(const XMLElement& element, const wchar_t* name) {
  return element.kind == XMLElement::EndTag && element.value == name;
}

KTextCharRecord ReadCharRecord(const XMLElement& element, const std::string& file) {
  // The record starts zeroed, so any attribute the element lacks stays 0, and an empty or missing
  // code leaves code point 0.
  KTextCharRecord record{};
  std::wstring code;
  ReadText(element, L"code", code);
  if (!code.empty()) record.codePoint = uint32_t(code[0]);
  ReadInt(element, "graphic_id", file, record.page, 0, VoroFont::kGlyphPages - 1);
  ReadReal(element, "sx1", file, record.left, Down);
  ReadReal(element, "sy1", file, record.top, Down);
  ReadReal(element, "sx2", file, record.right, Up);
  ReadReal(element, "sy2", file, record.bottom, Up);
  ReadReal(element, "advance", file, record.advance, Up);
  ReadReal(element, "x_offset", file, record.offsetX, Up);
  ReadReal(element, "y_offset", file, record.offsetY, Up);
  return record;
}

}  // namespace

VoroFont::VoroFont() = default;

VoroFont::VoroFont(const std::wstring& fontPath) { Load(fontPath); }

VoroFont::VoroFont(const VoroFont& other)
    : kerning(other.kerning),
      path(other.path),
      name(other.name),
      style(other.style),
      size(other.size),
      ascent(other.ascent),
      descent(other.descent),
      leading(other.leading),
      height(other.height),
      lineSpacingOffset(other.lineSpacingOffset) {
  // Only a bitmap font is rebuilt from memory; a TrueType face is opened again from its file. The
  // new KText is unbound, so GetTextFace binds it to the shared pages and the copied table on
  // first use.
  if (other.BitmapFace()) {
    for (int page = 0; page < kGlyphPages; ++page) glyphPages[page] = other.glyphPages[page];
    charTable = other.charTable;
    face = std::make_unique<KText>();
  } else {
    Load(path);
  }
}

VoroFont::~VoroFont() = default;

void VoroFont::ResetMetrics() {
  ascent = descent = leading = height = lineSpacingOffset = 0;
  kerning = 0;
  size = 12;
  face.reset();
  bound = false;
}

KText* VoroFont::BitmapFace() const { return dynamic_cast<KText*>(face.get()); }

void VoroFont::ReleasePages() {
  for (ImageRef& page : glyphPages) page.Release();
}

bool VoroFont::LoadA(const std::string& fontPath) { return Load(ToWide(fontPath)); }

bool VoroFont::Load(const std::wstring& fontPath) {
  // The face and pages are dropped first so that a failed load leaves no face. Clearing bound
  // makes the next GetTextFace bind the new face.
  face.reset();
  ReleasePages();
  path = fontPath;
  bool loaded = true;
  if (LowerCaseW(GetFileExtW(fontPath)) != L"xml") {
    face = std::make_unique<KTrueText>(WidePathToNative(fontPath).c_str());
  } else if (LoadDescriptor(fontPath)) {
    face = std::make_unique<KText>();
  } else {
    loaded = false;
  }
  bound = false;
  return loaded;
}

bool VoroFont::LoadUnsupported(const std::string&, const std::string&) { return false; }

bool VoroFont::LoadDescriptor(const std::wstring& descriptorPath) {
  XMLParser parser;
  if (!parser.OpenFile(descriptorPath)) return false;
  XMLElement element;
  while (parser.NextElement(element)) {
    if (IsStart(element, L"ZirorFont")) {
      const std::string file = WidePathToNative(descriptorPath);
      ReadInt(element, "ascent", file, ascent);
      // The 2 is added whether or not the attribute is present.
      ascent += 2;
      ReadInt(element, "descent", file, descent);
      ReadInt(element, "kerning", file, kerning);
      ReadInt(element, "size", file, size);
      ReadText(element, L"style", style);
      ReadText(element, L"name", name);
      ReadInt(element, "height", file, height);
      // For example, height 20, descent 4 and an ascent read as 12 (kept as 14) give a leading of
      // 2.
      leading = height - descent - ascent;
    } else if (IsStart(element, L"ImagePlanes")) {
      // A page that the cache cannot supply aborts the whole descriptor.
      if (!ReadPlanes(parser, descriptorPath)) return false;
    } else if (IsStart(element, L"FontTable")) {
      ReadTable(parser);
    }
  }
  return !parser.HasFailed();
}

bool VoroFont::ReadPlanes(XMLParser& parser, const std::wstring& descriptorPath) {
  XMLElement element;
  while (parser.NextElement(element) && !IsEnd(element, L"ImagePlanes")) {
    if (!IsStart(element, L"Plane")) continue;
    int page = -1;
    std::wstring pagePath;
    // The full int range is accepted here so that an out-of-range id is skipped below rather than
    // logged. A missing id stays -1 and is skipped too.
    ReadInt(element, "id", WidePathToNative(descriptorPath), page, INT_MIN, INT_MAX);
    ReadText(element, L"path", pagePath);
    if (page < 0 || page >= kGlyphPages) continue;
    if (!LoadPage(page, pagePath, descriptorPath)) return false;
  }
  return true;
}

bool VoroFont::LoadPage(int page, const std::wstring& pagePath,
                        const std::wstring& descriptorPath) {
  ImageCache* cache = PageCacheSource() ? PageCacheSource()() : nullptr;
  // With no cache the page counts as loaded, so the descriptor still succeeds without pictures.
  if (!cache) return true;
  ImageRef& ref = glyphPages[page];
  cache->GetImage(ref, pagePath, L"", true, nullptr);
  if (!ref.Get()) {
    // A path not found as given is tried again joined to the descriptor's folder, so pages may be
    // named relative to the descriptor.
    const std::wstring besideDescriptor = GetFileDirW(descriptorPath, true) + pagePath;
    cache->GetImage(ref, besideDescriptor, L"", true, nullptr);
  }
  return ref.Get() != nullptr;
}

void VoroFont::SetGlyphPageCache(GlyphPageCache source) { PageCacheSource() = source; }

void VoroFont::ReadTable(XMLParser& parser) {
  XMLElement element;
  while (parser.NextElement(element) && !IsEnd(element, L"FontTable")) {
    // Load set path before calling LoadDescriptor, so log messages name the descriptor. Char
    // records are appended in document order, and other elements in the table are skipped.
    if (IsStart(element, L"Char")) charTable.push_back(ReadCharRecord(element, WidePathToNative(path)));
  }
}

void VoroFont::SetSize(int pixels) {
  auto* trueText = dynamic_cast<KTrueText*>(face.get());
  if (!trueText) return;
  size = pixels;
  trueText->setHeightPix(pixels);
}

int VoroFont::GetAscent() { return ascent; }
int VoroFont::GetLeading() { return leading; }
int VoroFont::GetDescent() { return descent; }

// Returns the larger of the descriptor's height and the face's own height.
int VoroFont::GetHeight() { return face ? std::max(height, face->getHeight()) : height; }

int VoroFont::GetKerning() { return kerning; }

void VoroFont::SetKerning(int newKerning) {
  kerning = newKerning;
  // An unbound face receives the kerning when GetTextFace binds it, so only a bound face needs it
  // now.
  if (bound) ApplyKerning();
}

void VoroFont::ApplyKerning() {
  if (KText* text = BitmapFace()) {
    for (int page = 0; page < kGlyphPages; ++page) text->setPageSpacing(page, float(kerning));
  }
}

int VoroFont::GetLineSpacingOffset() {
  if (!dynamic_cast<KTrueText*>(face.get())) return lineSpacingOffset;
  // For a TrueType face, the face's vertical spacing can raise the offset; a bitmap font reports
  // the descriptor value.
  return std::max(lineSpacingOffset, int(face->getYSpacing()));
}

int VoroFont::GetLineSpacing() {
  const int spacing = GetHeight() + lineSpacingOffset;
  if (!face) return spacing;
  // For example, height 20 with offset 0 gives 20, but a face 18 high with spacing 4 gives 22,
  // which wins.
  return std::max(spacing, face->getHeight() + int(face->getYSpacing()));
}

int VoroFont::StringWidth(const std::wstring& text) {
  KTextFace* textFace = GetTextFace();
  if (!textFace) return -1;
  return int(textFace->getStringWidth(text.c_str(), 0, 1, K_ENCODING_WIDE));
}

int VoroFont::CharWidth(wchar_t character) {
  KTextFace* textFace = GetTextFace();
  if (!textFace) return -1;
  if (BitmapFace()) {
    // Returns the advance of the first record with this code point; a character with no record is
    // 0 wide.
    for (const KTextCharRecord& record : charTable) {
      if (record.codePoint == uint32_t(character)) return record.advance;
    }
    return 0;
  }
  const wchar_t text[2] = {character, 0};
  return int(std::ceil(textFace->getStringWidth(text, 0, 1, K_ENCODING_WIDE)));
}

// Every pair of characters gets the same font-wide kerning.
int VoroFont::CharKerning(wchar_t, wchar_t) { return kerning; }

std::wstring VoroFont::GetName() { return name; }
std::wstring VoroFont::GetStyle() { return style; }
int VoroFont::GetSize() { return size; }
void VoroFont::StoreSize(int newSize) { size = newSize; }

VoroFont* VoroFont::Duplicate() { return new VoroFont(*this); }

KTextFace* VoroFont::GetTextFace() {
  // Later calls return the face without binding it again. Load clears bound, so a newly loaded
  // face is bound again.
  if (bound) return face.get();
  bound = true;
  KText* text = BitmapFace();
  if (!text) return face.get();
  for (int page = 0; page < kGlyphPages; ++page) {
    // Only pages that were loaded get a picture; GetPicture also uploads any pending pixels first.
    if (VoroImage* image = glyphPages[page].Get()) text->setPageGraphic(image->GetPicture(), page);
  }
  tableBuffer = charTable;
  // A zero record ends the table handed to the KText. tableBuffer keeps that table alive as a
  // member and is rebuilt only here, at the next binding.
  tableBuffer.push_back(KTextCharRecord{});
  text->setCharacterTable(tableBuffer.data());
  ApplyKerning();
  text->setYSpacing(float(lineSpacingOffset));
  return text;
}

}  // namespace Voro
