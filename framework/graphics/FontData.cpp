/*
 * Parses an image-font descriptor into FontData. HandleCommand matches each command word against
 * kCommands, checks the element count and runs the matching Do method. Argument helpers read
 * layers, numbers and lists, check each number against its IntField or FloatField, and report
 * failures through Error, which also shows a message box when a host is set. Layers go into layers
 * and are named in layerTable, and later commands find them by upper-cased name. Glyph blocks are
 * allocated on first use. Images load once per resolved path into layerImages and are shared by
 * layers, so LayerSetImage must precede LayerSetImageMap on a layer.
 */
#include "framework/graphics/FontData.h"

#include "framework/graphics/ImageTransforms.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Voro {

namespace {

// Error texts shown to the player are cut to this many bytes each.
constexpr size_t kShownTextLimit = 255;

// 8-bit text for the message box: characters beyond 255 become '?', as the Windows code
// page conversion does, and the text is cut at the limit.
std::string ShownText(const std::wstring& text) {
  std::string out;
  // The loop stops at either bound. A 300-character text gives 255 bytes, code 0x20AC becomes '?',
  // and code 0xE9 keeps its byte.
  for (size_t i = 0; i < text.size() && out.size() < kShownTextLimit; ++i)
    out.push_back(text[i] >= 0 && text[i] <= 255 ? char(text[i]) : '?');
  return out;
}

// The numbers of the commands, each field named after its command. Pixels and point sizes
// stay far inside what scaling a layer can multiply without overflow.
constexpr int kPixelLimit = 4096;
constexpr int kPointSizeLimit = 512;
constexpr int kOrderLimit = 1024;
constexpr int kImageSideLimit = 65535;
// The rectangle's four numbers, every span width and every running left edge are all checked
// against this field.
constexpr IntField kSpanRect{"CreateHorzSpanRectList", 0, kImageSideLimit, 0};
constexpr IntField kDefaultPointSize{"SetDefaultPointSize", 0, kPointSizeLimit, 0};
constexpr IntField kPointRange{"LayerPointRange", -1, kPointSizeLimit, -1};
constexpr IntField kPointSize{"LayerSetPointSize", 0, kPointSizeLimit, 0};
// Any other mode fails the command instead.
constexpr IntField kDrawMode{"LayerSetDrawMode", INT_MIN, INT_MAX, -1};
constexpr FloatField kColorMult{"LayerSetColorMult", 0, 1, 1};
constexpr FloatField kColorAdd{"LayerSetColorAdd", 0, 1, 0};
constexpr IntField kAscent{"LayerSetAscent", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kAscentPadding{"LayerSetAscentPadding", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kLineSpacingOffset{"LayerSetLineSpacingOffset", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kOffset{"LayerSetOffset", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kCharWidth{"LayerSetCharWidths", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kSpacing{"LayerSetSpacing", -kPixelLimit, kPixelLimit, 0};
constexpr IntField kCharOffset{"LayerSetCharOffsets", -kPixelLimit, kPixelLimit, 0};
// Only the low byte is kept.
constexpr IntField kKerning{"LayerSetKerningPairs", INT_MIN, INT_MAX, 0};
constexpr IntField kBaseOrder{"LayerSetBaseOrder", -kOrderLimit, kOrderLimit, 0};
constexpr IntField kCharOrder{"LayerSetCharOrders", -kOrderLimit, kOrderLimit, 0};

// Returns null for a list, so callers test the element kind and cast in one step.
const SingleDataElementW* AsSingle(const DataElement& element) {
  return element.isList ? nullptr : static_cast<const SingleDataElementW*>(&element);
}

}  // namespace

// ---- CharData ----

CharData::CharData(const CharData& other) { *this = other; }

// Copies deeply: kerning tables are duplicated block by block, so a copy and its source never
// share a table. The self check returns before kerning.reset would destroy the tables being
// copied.
CharData& CharData::operator=(const CharData& other) {
  if (this == &other) return *this;
  imageRect = other.imageRect;
  offsetX = other.offsetX;
  offsetY = other.offsetY;
  width = other.width;
  order = other.order;
  kerning.reset();
  if (!other.kerning) return *this;
  kerning = std::make_unique<KerningBlocks>();
  // Only blocks the source allocated are copied; the others stay null, so the copy is as sparse as
  // the source.
  for (unsigned block = 0; block < kCharBlockCount; ++block) {
    if (!(*other.kerning)[block]) continue;
    (*kerning)[block].reset(new int8_t[kCharBlockSize]);
    std::memcpy((*kerning)[block].get(), (*other.kerning)[block].get(), kCharBlockSize);
  }
  return *this;
}

int CharData::Kerning(wchar_t next) const {
  if (!kerning || !InCharTable(next)) return 0;
  // Block and slot come from the code: for 0x141 (321) the block is 1 and the slot 65. A missing
  // block means no pair was set anywhere in that block.
  const int8_t* table = (*kerning)[unsigned(next) / kCharBlockSize].get();
  return table ? table[unsigned(next) % kCharBlockSize] : 0;
}

void CharData::SetKerning(wchar_t next, int offset) {
  if (!InCharTable(next)) return;
  if (!kerning) kerning = std::make_unique<KerningBlocks>();
  std::unique_ptr<int8_t[]>& table = (*kerning)[unsigned(next) / kCharBlockSize];
  // The trailing () zero-fills a new block, so every other character of the block reads as no
  // kerning.
  if (!table) table.reset(new int8_t[kCharBlockSize]());
  // Only the low byte survives: -3 is stored as 253 and reads back as -3, 200 reads back as -56,
  // and 300 reads back as 44.
  table[unsigned(next) % kCharBlockSize] = int8_t(uint8_t(offset & 0xFF));
}

// ---- FontLayer ----

FontLayer::FontLayer(const FontLayer& other)
    : owner(other.owner),
      requiredTags(other.requiredTags),
      excludedTags(other.excludedTags),
      colorMult(other.colorMult),
      colorAdd(other.colorAdd),
      image(other.image),
      drawMode(other.drawMode),
      offsetX(other.offsetX),
      offsetY(other.offsetY),
      spacing(other.spacing),
      minPointSize(other.minPointSize),
      maxPointSize(other.maxPointSize),
      pointSize(other.pointSize),
      ascent(other.ascent),
      ascentPadding(other.ascentPadding),
      height(other.height),
      defaultHeight(other.defaultHeight),
      lineSpacingOffset(other.lineSpacingOffset),
      baseOrder(other.baseOrder) {
  // Glyph blocks are copied deeply, with kerning handled by CharData's copy assignment. The image
  // and owner pointers are copied as they are, so the copy draws from the same image and belongs
  // to the same FontData.
  for (unsigned block = 0; block < kCharBlockCount; ++block) {
    if (!other.blocks[block]) continue;
    blocks[block].reset(new CharData[kCharBlockSize]);
    std::copy(other.blocks[block].get(), other.blocks[block].get() + kCharBlockSize,
              blocks[block].get());
  }
}

// This lookup never allocates, so code that must not create glyphs, such as kerning pairs, uses it
// rather than Glyph.
CharData* FontLayer::FindGlyph(wchar_t c) const {
  if (!InCharTable(c)) return nullptr;
  CharData* block = blocks[unsigned(c) / kCharBlockSize].get();
  return block ? &block[unsigned(c) % kCharBlockSize] : nullptr;
}

CharData* FontLayer::Glyph(wchar_t c) {
  if (!InCharTable(c)) return nullptr;
  std::unique_ptr<CharData[]>& block = blocks[unsigned(c) / kCharBlockSize];
  // The first character touched in a block allocates all 256 glyphs of that block, each
  // default-constructed.
  if (!block) block.reset(new CharData[kCharBlockSize]);
  return &block[unsigned(c) % kCharBlockSize];
}

// Scans every allocated block, including glyphs never set, which keep their default rectangle and
// offsets. Because the scan starts from 0, the result is never negative. Example: a glyph of
// height 20 with offset y 3 and one of height 18 with offset y 6 give 24.
void FontLayer::ComputeDefaultHeight() {
  defaultHeight = 0;
  for (const auto& block : blocks) {
    if (!block) continue;
    for (unsigned i = 0; i < kCharBlockSize; ++i)
      defaultHeight = std::max(defaultHeight, block[i].imageRect.height + block[i].offsetY);
  }
}

// ---- FontData: life and errors ----

FontData::FontData() {
  // The map starts as identity, so each code below 256 maps to itself until SetCharMap changes it.
  for (int i = 0; i < 256; ++i) charMap[i] = uint8_t(i);
}

FontData::~FontData() = default;

// The count starts at 0, and each Retain must be paired with one Release. The object deletes
// itself, so it must have been made with new.
void FontData::Release() {
  if (--refCount == 0) delete this;
}

bool FontData::Load(FontHost* newHost, const std::string& path) {
  // The guard trips only after a successful load. A failed load leaves loaded false, so a later
  // call parses again.
  if (loaded) return false;
  // Host, path and error prefix are set before parsing because Error uses them while the
  // descriptor is read.
  host = newHost;
  // Clearing currentCommand keeps an error raised before the first command from showing stale
  // command text.
  currentCommand.clear();
  descriptorPath = path;
  errorPrefix = "Font Descriptor Error in " + path + "\r\n";
  loaded = LoadDescriptor(path);
  return true;
}

bool FontData::Error(const std::wstring& text) {
  // The base handler runs first, whether or not a host is set.
  DescParserW::Error(text);
  if (!host) return false;
  std::string message = errorPrefix + ShownText(text);
  if (currentLine != 0)
    message += " on Line " + FormatString("%d:\r\n\r\n", currentLine) + ShownText(currentCommand);
  host->ShowMessageBox(L"Message", ToWide(message));
  return false;
}

wchar_t FontData::MapChar(wchar_t c) const {
  // Codes 0 to 255 index the map; all other codes, negative ones included, pass through unchanged.
  return c >= 0 && c < 256 ? wchar_t(charMap[c]) : c;
}

bool FontData::GetLayer(const DataElement& element, FontLayer*& layer) {
  const SingleDataElementW* single = AsSingle(element);
  if (!single) return false;
  // Names match regardless of case because table keys and lookups are both upper-cased. A list
  // element fails here without a message, leaving the caller to report it.
  auto found = layerTable.find(UpperCaseW(single->text));
  if (found == layerTable.end()) return Error(L"Undefined Layer");
  layer = found->second;
  return true;
}

// ---- FontData: the commands ----

struct FontData::Command {
  const wchar_t* name;
  size_t elementCount;  // the command word included
  // Each Do method receives the whole command, with the command word at children[0].
  bool (FontData::*run)(ListDataElement& command);
};

const FontData::Command FontData::kCommands[] = {
    {L"Define", 3, &FontData::DoDefine},
    {L"CreateHorzSpanRectList", 4, &FontData::DoCreateHorzSpanRectList},
    {L"SetDefaultPointSize", 2, &FontData::DoSetDefaultPointSize},
    {L"SetCharMap", 3, &FontData::DoSetCharMap},
    {L"CreateLayer", 2, &FontData::DoCreateLayer},
    {L"CreateLayerFrom", 3, &FontData::DoCreateLayerFrom},
    {L"LayerRequireTags", 3, &FontData::DoLayerRequireTags},
    {L"LayerExcludeTags", 3, &FontData::DoLayerExcludeTags},
    {L"LayerPointRange", 4, &FontData::DoLayerPointRange},
    {L"LayerSetPointSize", 3, &FontData::DoLayerSetPointSize},
    {L"LayerSetImage", 3, &FontData::DoLayerSetImage},
    {L"LayerSetDrawMode", 3, &FontData::DoLayerSetDrawMode},
    {L"LayerSetColorMult", 3, &FontData::DoLayerSetColorMult},
    {L"LayerSetColorAdd", 3, &FontData::DoLayerSetColorAdd},
    {L"LayerSetAscent", 3, &FontData::DoLayerSetAscent},
    {L"LayerSetAscentPadding", 3, &FontData::DoLayerSetAscentPadding},
    {L"LayerSetLineSpacingOffset", 3, &FontData::DoLayerSetLineSpacingOffset},
    {L"LayerSetOffset", 3, &FontData::DoLayerSetOffset},
    {L"LayerSetCharWidths", 4, &FontData::DoLayerSetCharWidths},
    {L"LayerSetSpacing", 3, &FontData::DoLayerSetSpacing},
    {L"LayerSetImageMap", 4, &FontData::DoLayerSetImageMap},
    {L"LayerSetCharOffsets", 4, &FontData::DoLayerSetCharOffsets},
    {L"LayerSetKerningPairs", 4, &FontData::DoLayerSetKerningPairs},
    {L"LayerSetBaseOrder", 3, &FontData::DoLayerSetBaseOrder},
    {L"LayerSetCharOrders", 4, &FontData::DoLayerSetCharOrders},
};

bool FontData::HandleCommand(ListDataElement& command) {
  // The word is upper-cased and compared with each upper-cased table name, so command words ignore
  // letter case; the first match decides.
  const std::wstring word = UpperCaseW(ElementText(*command.children.front()));
  for (const Command& known : kCommands) {
    if (UpperCaseW(known.name) != word) continue;
    // Because the count is checked here, Do methods index children up to elementCount - 1 without
    // checks of their own.
    if (command.children.size() != known.elementCount)
      return Error(L"Invalid Number of Parameters");
    return (this->*known.run)(command);
  }
  return Error(L"Unknown Command");
}

// ---- FontData: arguments ----

bool FontData::LayerArg(const DataElement& element, FontLayer*& layer) {
  // A failed lookup also shows the parameter error, so an unknown layer name shows both Undefined
  // Layer and this message.
  return GetLayer(element, layer) || InvalidParameter();
}

bool FontData::IntArg(const DataElement& element, const IntField& field, int& value) {
  const SingleDataElementW* single = AsSingle(element);
  if (!single || !ParseInt(single->text, value)) return InvalidParameter();
  // A number outside the field's range is replaced by CheckedNumber instead of failing the
  // command.
  value = CheckedNumber(value, field, descriptorPath);
  return true;
}

bool FontData::StringsArg(const DataElement& element, std::vector<std::wstring>& out) {
  return ElementToStrings(element, out) || InvalidParameter();
}

bool FontData::IntsArg(const DataElement& element, const IntField& field, std::vector<int>& out,
                       size_t exactCount) {
  if (!ElementToInts(element, out)) return InvalidParameter();
  for (int& value : out) value = CheckedNumber(value, field, descriptorPath);
  // An exactCount of 0 accepts any length. Otherwise a wrong length fails the command, after every
  // value has already been checked.
  return exactCount == 0 || out.size() == exactCount || InvalidParameter();
}

bool FontData::DoublesArg(const DataElement& element, const FloatField& field,
                          std::vector<double>& out, size_t exactCount) {
  if (!ElementToDoubles(element, out)) return InvalidParameter();
  for (double& value : out) value = CheckedNumber(value, field, descriptorPath);
  // Unlike IntsArg, this has no any-length case: the count must always match.
  return out.size() == exactCount || InvalidParameter();
}

// Example with length 1 and chars {"a", "bc", "d"}: a and d are stored, bc is skipped, and the
// command then fails with the parameter error. Stop ends the walk at once with success, leaving
// later entries untouched. Failed returns false at once, since the store has already reported its
// own error.
template <class Value, class Store>
bool FontData::ForEachChar(const std::vector<std::wstring>& chars,
                           const std::vector<Value>& values, size_t length, Store store) {
  if (chars.size() != values.size()) return Error(L"List Size Mismatch");
  bool allTaken = true;
  for (size_t i = 0; i < chars.size(); ++i) {
    const Entry entry =
        chars[i].size() == length ? store(chars[i], values[i]) : Entry::Invalid;
    if (entry == Entry::Stop) return true;
    if (entry == Entry::Failed) return false;
    if (entry == Entry::Invalid) allTaken = false;
  }
  return allTaken || InvalidParameter();
}

bool FontData::SetLayerInt(ListDataElement& command, const IntField& field,
                           int FontLayer::*member) {
  FontLayer* layer;
  int value;
  if (!LayerArg(*command.children[1], layer) || !IntArg(*command.children[2], field, value))
    return false;
  // Writing through the member pointer lets one helper serve every single-integer layer command.
  layer->*member = value;
  return true;
}

bool FontData::SetGlyphInts(ListDataElement& command, const IntField& field,
                            int CharData::*member) {
  FontLayer* layer;
  std::vector<std::wstring> chars;
  std::vector<int> values;
  if (!LayerArg(*command.children[1], layer) || !StringsArg(*command.children[2], chars) ||
      !IntsArg(*command.children[3], field, values))
    return false;
  return ForEachChar(chars, values, 1, [&](const std::wstring& text, int value) {
    // Glyph allocates the block, so listing a character makes it a glyph of the layer even when
    // only its width or order is set.
    CharData* glyph = layer->Glyph(text[0]);
    if (!glyph) return Entry::Invalid;
    glyph->*member = value;
    return Entry::Stored;
  });
}

bool FontData::SetLayerColor(ListDataElement& command, const FloatField& field,
                             Color FontLayer::*member) {
  FontLayer* layer;
  std::vector<double> reals;
  if (!LayerArg(*command.children[1], layer) ||
      !DoublesArg(*command.children[2], field, reals, 4))
    return false;
  // Each component runs from 0 to 1, is scaled to 0 to 255 and truncated, so 0.5 gives 127.
  layer->*member = Color(int(reals[0] * 255), int(reals[1] * 255), int(reals[2] * 255),
                         int(reals[3] * 255));
  return true;
}

// ---- FontData: defines and the character map ----

bool FontData::DoDefine(ListDataElement& command) {
  // The name must be a single, non-literal element. The old definition is dropped before the new
  // value is resolved.
  const SingleDataElementW* name = AsSingle(*command.children[1]);
  if (!name || IsLiteralText(name->text)) return InvalidParameter();
  defines.erase(UpperCaseW(name->text));
  const DataElement& value = *command.children[2];
  if (value.isList) {
    std::unique_ptr<ListDataElement> resolved(new ListDataElement);
    // A list value is resolved into a new list, and release hands that list to SetDefine. A failed
    // resolve leaves the name undefined, since the old entry was already erased.
    if (!ResolveListValues(static_cast<const ListDataElement&>(value), *resolved)) return false;
    SetDefine(name->text, resolved.release());
    return true;
  }
  // A single value that names a define copies that define's element; any other single value is
  // copied as it stands.
  const DataElement* named = GetDefine(AsSingle(value)->text);
  SetDefine(name->text, (named ? named : &value)->Duplicate());
  return true;
}

bool FontData::DoCreateHorzSpanRectList(ListDataElement& command) {
  const SingleDataElementW* name = AsSingle(*command.children[1]);
  std::vector<int> rect, widths;
  if (!name) return InvalidParameter();
  if (!IntsArg(*command.children[2], kSpanRect, rect, 4) ||
      !IntsArg(*command.children[3], kSpanRect, widths))
    return false;
  ListDataElement* spans = new ListDataElement;
  // Example: rect {10, 0, w, 16} with widths {5, 7} gives spans (10, 0, 5, 16) and (15, 0, 7, 16).
  // The running left edge is a long long, so adding widths cannot overflow int before the check
  // below.
  long long x = rect[0];
  for (int width : widths) {
    ListDataElement* span = new ListDataElement;
    // A row running off every image ends in rectangles that the image map refuses.
    const int left = CheckedNumber(x, kSpanRect, descriptorPath);
    for (int value : {left, rect[1], width, rect[3]})
      span->children.emplace_back(new SingleDataElementW(ToWide(FormatString("%d", value))));
    spans->children.emplace_back(span);
    x += width;
  }
  // The span list is stored as a define under the given name, as a Define command's value would
  // be.
  SetDefine(name->text, spans);
  return true;
}

bool FontData::DoSetDefaultPointSize(ListDataElement& command) {
  return IntArg(*command.children[1], kDefaultPointSize, defaultPointSize);
}

bool FontData::DoSetCharMap(ListDataElement& command) {
  std::vector<std::wstring> from, to;
  if (!StringsArg(*command.children[1], from) || !StringsArg(*command.children[2], to))
    return false;
  if (from.size() != to.size()) return Error(L"List Size Mismatch");
  bool allTaken = true;
  for (size_t i = 0; i < from.size(); ++i) {
    // Only single-character entries on both sides are used. Other entries are skipped, and the
    // command fails after the rest are stored.
    if (from[i].size() != 1 || to[i].size() != 1) {
      allTaken = false;
      continue;
    }
    // Both sides keep only their low byte: source code 0x141 sets the entry for 0x41, and a target
    // above 255 maps to its low byte.
    charMap[from[i][0] & 0xFF] = uint8_t(to[i][0] & 0xFF);
  }
  return allTaken || InvalidParameter();
}

// ---- FontData: layers ----

bool FontData::CreateLayerNamed(const DataElement& name, FontLayer* layer) {
  // layers owns the new layer even when its name is taken, so it is freed with FontData either
  // way.
  layers.emplace_back(layer);
  const std::wstring key = UpperCaseW(AsSingle(name)->text);
  // The new layer still draws, but later commands reach the older one of that name.
  if (!layerTable.emplace(key, layer).second) Error(L"Layer Already Exists");
  return true;
}

bool FontData::DoCreateLayer(ListDataElement& command) {
  if (!AsSingle(*command.children[1])) return InvalidParameter();
  // The new layer starts with FontLayer's default fields and belongs to this FontData.
  return CreateLayerNamed(*command.children[1], new FontLayer(this));
}

bool FontData::DoCreateLayerFrom(ListDataElement& command) {
  FontLayer* source;
  if (!AsSingle(*command.children[1])) return InvalidParameter();
  if (!LayerArg(*command.children[2], source)) return false;
  // The copy takes the source's glyphs, kerning, image and settings as they are now; later changes
  // to either layer do not reach the other.
  return CreateLayerNamed(*command.children[1], new FontLayer(*source));
}

bool FontData::AddTags(ListDataElement& command, std::vector<std::wstring> FontLayer::*tags) {
  FontLayer* layer;
  std::vector<std::wstring> names;
  if (!LayerArg(*command.children[1], layer) || !StringsArg(*command.children[2], names))
    return false;
  // Tags are appended upper-cased, so repeated commands add to the list instead of replacing it.
  for (const std::wstring& name : names) (layer->*tags).push_back(UpperCaseW(name));
  return true;
}

bool FontData::DoLayerRequireTags(ListDataElement& command) {
  return AddTags(command, &FontLayer::requiredTags);
}

bool FontData::DoLayerExcludeTags(ListDataElement& command) {
  return AddTags(command, &FontLayer::excludedTags);
}

bool FontData::DoLayerPointRange(ListDataElement& command) {
  FontLayer* layer;
  int minimum, maximum;
  if (!LayerArg(*command.children[1], layer) ||
      !IntArg(*command.children[2], kPointRange, minimum) ||
      !IntArg(*command.children[3], kPointRange, maximum))
    return false;
  // Both bounds accept -1, which is also the layer's starting value for each.
  layer->minPointSize = minimum;
  layer->maxPointSize = maximum;
  return true;
}

bool FontData::DoLayerSetPointSize(ListDataElement& command) {
  return SetLayerInt(command, kPointSize, &FontLayer::pointSize);
}

bool FontData::DoLayerSetImage(ListDataElement& command) {
  FontLayer* layer;
  std::wstring name;
  if (!LayerArg(*command.children[1], layer)) return false;
  if (!ElementToString(*command.children[2], name)) return InvalidParameter();
  // Relative names resolve from the descriptor's folder. The resolved path keys the image table,
  // so layers naming the same file share one image.
  const std::string path =
      ResolveRelativePath(ToNarrow(name), GetFileDir(descriptorPath, false));
  // operator[] inserts an empty slot for a new path. The failure branch erases that slot so a
  // later command can try the load again.
  std::unique_ptr<VoroImage>& image = layerImages[path];
  if (!image) image.reset(LoadImageFile(path, true));
  if (!image) {
    layerImages.erase(path);
    return Error(L"Failed to Load Image");
  }
  layer->image = image.get();
  return true;
}

bool FontData::DoLayerSetDrawMode(ListDataElement& command) {
  FontLayer* layer;
  int mode;
  if (!LayerArg(*command.children[1], layer) || !IntArg(*command.children[2], kDrawMode, mode))
    return false;
  // The field accepts any int, so this check alone limits the mode. The layer's starting value of
  // -1 cannot be set by the command.
  if (mode != 0 && mode != 1) return InvalidParameter();
  layer->drawMode = mode;
  return true;
}

bool FontData::DoLayerSetColorMult(ListDataElement& command) {
  return SetLayerColor(command, kColorMult, &FontLayer::colorMult);
}

bool FontData::DoLayerSetColorAdd(ListDataElement& command) {
  return SetLayerColor(command, kColorAdd, &FontLayer::colorAdd);
}

bool FontData::DoLayerSetAscent(ListDataElement& command) {
  return SetLayerInt(command, kAscent, &FontLayer::ascent);
}

bool FontData::DoLayerSetAscentPadding(ListDataElement& command) {
  return SetLayerInt(command, kAscentPadding, &FontLayer::ascentPadding);
}

bool FontData::DoLayerSetLineSpacingOffset(ListDataElement& command) {
  return SetLayerInt(command, kLineSpacingOffset, &FontLayer::lineSpacingOffset);
}

bool FontData::DoLayerSetOffset(ListDataElement& command) {
  FontLayer* layer;
  std::vector<int> offset;
  if (!LayerArg(*command.children[1], layer) ||
      !IntsArg(*command.children[2], kOffset, offset, 2))
    return false;
  layer->offsetX = offset[0];
  layer->offsetY = offset[1];
  return true;
}

bool FontData::DoLayerSetCharWidths(ListDataElement& command) {
  return SetGlyphInts(command, kCharWidth, &CharData::width);
}

bool FontData::DoLayerSetSpacing(ListDataElement& command) {
  return SetLayerInt(command, kSpacing, &FontLayer::spacing);
}

bool FontData::DoLayerSetImageMap(ListDataElement& command) {
  FontLayer* layer;
  std::vector<std::wstring> chars;
  ListDataElement rects;
  if (!LayerArg(*command.children[1], layer) || !StringsArg(*command.children[2], chars))
    return false;
  if (!ElementToList(*command.children[3], rects)) return InvalidParameter();
  if (chars.size() != rects.children.size()) return Error(L"List Size Mismatch");
  // The image must be set first, because each rectangle is checked against its size.
  if (!layer->image) return Error(L"Layer image not set");
  const int imageWidth = layer->image->GetWidth(), imageHeight = layer->image->GetHeight();
  const bool stored = ForEachChar(
      chars, rects.children, 1,
      [&](const std::wstring& text, const std::unique_ptr<DataElement>& rectElement) {
        std::vector<int> r;
        CharData* glyph = layer->Glyph(text[0]);
        if (!glyph || !ElementToInts(*rectElement, r) || r.size() != 4) return Entry::Invalid;
        // A rectangle outside the image fails the whole command at once; glyphs stored earlier in
        // the list keep their rectangles.
        if (!SpanFits(r[0], r[2], imageWidth) || !SpanFits(r[1], r[3], imageHeight)) {
          Error(L"Image rectangle out of bounds");
          return Entry::Failed;
        }
        glyph->imageRect = Rect(r[0], r[1], r[2], r[3]);
        return Entry::Stored;
      });
  // This runs even when the walk failed, so the height covers the rectangles stored so far.
  layer->ComputeDefaultHeight();
  return stored;
}

bool FontData::DoLayerSetCharOffsets(ListDataElement& command) {
  FontLayer* layer;
  std::vector<std::wstring> chars;
  ListDataElement offsets;
  if (!LayerArg(*command.children[1], layer) || !StringsArg(*command.children[2], chars))
    return false;
  if (!ElementToList(*command.children[3], offsets)) return InvalidParameter();
  // A size mismatch between the characters and the offset pairs is reported by ForEachChar.
  return ForEachChar(
      chars, offsets.children, 1,
      [&](const std::wstring& text, const std::unique_ptr<DataElement>& pairElement) {
        std::vector<int> pair;
        CharData* glyph = layer->Glyph(text[0]);
        if (!glyph || !ElementToInts(*pairElement, pair) || pair.size() != 2)
          return Entry::Invalid;
        // Each offset is checked here because the pairs arrive as a raw list rather than through
        // IntsArg.
        glyph->offsetX = CheckedNumber(pair[0], kCharOffset, descriptorPath);
        glyph->offsetY = CheckedNumber(pair[1], kCharOffset, descriptorPath);
        return Entry::Stored;
      });
}

bool FontData::DoLayerSetKerningPairs(ListDataElement& command) {
  FontLayer* layer;
  std::vector<std::wstring> pairs;
  std::vector<int> offsets;
  if (!LayerArg(*command.children[1], layer) || !StringsArg(*command.children[2], pairs) ||
      !IntsArg(*command.children[3], kKerning, offsets))
    return false;
  // Each entry holds two characters, a glyph and the one that follows it; the kerning is stored on
  // the first glyph.
  return ForEachChar(pairs, offsets, 2, [&](const std::wstring& pair, int offset) {
    if (!InCharTable(pair[0]) || !InCharTable(pair[1])) return Entry::Invalid;
    // Pairs reach only glyphs that earlier commands made.
    CharData* first = layer->FindGlyph(pair[0]);
    // A missing first glyph ends the command with success and leaves the remaining pairs unset.
    if (!first) return Entry::Stop;
    first->SetKerning(pair[1], offset);
    return Entry::Stored;
  });
}

bool FontData::DoLayerSetBaseOrder(ListDataElement& command) {
  return SetLayerInt(command, kBaseOrder, &FontLayer::baseOrder);
}

bool FontData::DoLayerSetCharOrders(ListDataElement& command) {
  return SetGlyphInts(command, kCharOrder, &CharData::order);
}

}  // namespace Voro
