// The parsed form of an image-font descriptor: layers that each cut glyphs out of an image
// and carry metrics, offsets, widths, kerning, colours and drawing order. FontData reads
// the descriptor's commands; ImageFont objects share one FontData through its count.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/DataNumbers.h"
#include "framework/graphics/DescParserW.h"
#include "framework/graphics/Rect.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Voro {

class FontData;
class VoroImage;

// What a font needs of the application: the application object implements it. Without one
// a font shows no errors.
class FontHost {
 public:
  virtual ~FontHost() = default;
  virtual void ShowMessageBox(const std::wstring& caption, const std::wstring& text) = 0;
};

// Characters come in blocks of 256 codes; the tables hold 256 blocks, so codes from 65536
// on have no glyph and no kerning.
constexpr unsigned kCharBlockCount = 256;
constexpr unsigned kCharBlockSize = 256;
inline bool InCharTable(wchar_t c) {
  return c >= 0 && unsigned(c) < kCharBlockCount * kCharBlockSize;
}

// One glyph of a layer.
class CharData {
 public:
  CharData() = default;
  CharData(const CharData& other);
  CharData& operator=(const CharData& other);
  virtual ~CharData() = default;

  // The offset toward the next character, or 0.
  int Kerning(wchar_t next) const;
  // Stores the low byte of the offset as a signed value.
  void SetKerning(wchar_t next, int offset);

  Rect imageRect;  // in the layer image
  int offsetX = 0, offsetY = 0;
  int width = 0;  // the advance
  int order = 0;

 private:
  using KerningBlocks = std::array<std::unique_ptr<int8_t[]>, kCharBlockCount>;
  // Made at the first pair: few glyphs have any, and a font holds thousands of glyphs.
  std::unique_ptr<KerningBlocks> kerning;
};

class FontLayer {
 public:
  explicit FontLayer(FontData* owner) : owner(owner) {}
  FontLayer(const FontLayer& other);
  FontLayer& operator=(const FontLayer&) = delete;
  virtual ~FontLayer() = default;

  // The 256 glyphs of a block of codes, or null before a command set any of them.
  CharData* Block(unsigned index) const { return blocks[index].get(); }
  // The glyph when its block exists, else null.
  CharData* FindGlyph(wchar_t c) const;
  // The glyph, allocating its block; null for a character outside the table.
  CharData* Glyph(wchar_t c);
  // The largest image height plus offset y over the glyphs.
  void ComputeDefaultHeight();

  FontData* owner;
  std::vector<std::wstring> requiredTags, excludedTags;  // upper-cased
  Color colorMult{255, 255, 255, 255};
  Color colorAdd{0, 0, 0, 0};
  VoroImage* image = nullptr;  // owned by the FontData's image table
  int drawMode = -1;           // -1 keeps the Graphics' mode, 0 normal, 1 additive
  int offsetX = 0, offsetY = 0;
  int spacing = 0;
  int minPointSize = -1, maxPointSize = -1;
  int pointSize = 0;
  int ascent = 0;
  int ascentPadding = 0;
  int height = 0;
  int defaultHeight = 0;
  int lineSpacingOffset = 0;
  int baseOrder = 0;

 private:
  std::array<std::unique_ptr<CharData[]>, kCharBlockCount> blocks;
};

class FontData : public DescParserW {
 public:
  FontData();
  ~FontData() override;

  void Retain() { ++refCount; }
  // Deletes the object when the last reference goes.
  void Release();

  // Loads once: a second call does nothing and gives false. Otherwise true, whatever the
  // load gave (IsLoaded tells).
  bool Load(FontHost* host, const std::string& path);
  // Shows the error with the descriptor and the command; always false.
  bool Error(const std::wstring& text) override;
  bool GetLayer(const DataElement& element, FontLayer*& layer);
  bool HandleCommand(ListDataElement& command) override;

  bool IsLoaded() const { return loaded; }
  int GetDefaultPointSize() const { return defaultPointSize; }
  // Codes below 256 go through the character map.
  wchar_t MapChar(wchar_t c) const;
  const std::vector<std::unique_ptr<FontLayer>>& GetLayers() const { return layers; }

 private:
  struct Command;
  static const Command kCommands[];
  // How one entry of a character list was taken.
  enum class Entry { Stored, Invalid, Stop, Failed };

  bool InvalidParameter() { return Error(L"Invalid Paramater Type"); }
  bool LayerArg(const DataElement& element, FontLayer*& layer);
  // Numbers are checked against their field: one outside takes the field's default.
  bool IntArg(const DataElement& element, const IntField& field, int& value);
  bool StringsArg(const DataElement& element, std::vector<std::wstring>& out);
  bool IntsArg(const DataElement& element, const IntField& field, std::vector<int>& out,
               size_t exactCount = 0);
  bool DoublesArg(const DataElement& element, const FloatField& field, std::vector<double>& out,
                  size_t exactCount);
  // Hands every entry of the character list with its value to store; entries of another
  // length are skipped and fail the command afterwards.
  template <class Value, class Store>
  bool ForEachChar(const std::vector<std::wstring>& chars, const std::vector<Value>& values,
                   size_t length, Store store);
  // For commands that set one integer of a layer.
  bool SetLayerInt(ListDataElement& command, const IntField& field, int FontLayer::*member);
  // For commands that set one integer of each listed glyph.
  bool SetGlyphInts(ListDataElement& command, const IntField& field, int CharData::*member);
  bool CreateLayerNamed(const DataElement& name, FontLayer* layer);
  bool SetLayerColor(ListDataElement& command, const FloatField& field, Color FontLayer::*member);

  bool DoDefine(ListDataElement& command);
  bool DoCreateHorzSpanRectList(ListDataElement& command);
  bool DoSetDefaultPointSize(ListDataElement& command);
  bool DoSetCharMap(ListDataElement& command);
  bool DoCreateLayer(ListDataElement& command);
  bool DoCreateLayerFrom(ListDataElement& command);
  bool DoLayerRequireTags(ListDataElement& command);
  bool DoLayerExcludeTags(ListDataElement& command);
  bool DoLayerPointRange(ListDataElement& command);
  bool DoLayerSetPointSize(ListDataElement& command);
  bool DoLayerSetImage(ListDataElement& command);
  bool DoLayerSetDrawMode(ListDataElement& command);
  bool DoLayerSetColorMult(ListDataElement& command);
  bool DoLayerSetColorAdd(ListDataElement& command);
  bool DoLayerSetAscent(ListDataElement& command);
  bool DoLayerSetAscentPadding(ListDataElement& command);
  bool DoLayerSetLineSpacingOffset(ListDataElement& command);
  bool DoLayerSetOffset(ListDataElement& command);
  bool DoLayerSetCharWidths(ListDataElement& command);
  bool DoLayerSetSpacing(ListDataElement& command);
  bool DoLayerSetImageMap(ListDataElement& command);
  bool DoLayerSetCharOffsets(ListDataElement& command);
  bool DoLayerSetKerningPairs(ListDataElement& command);
  bool DoLayerSetBaseOrder(ListDataElement& command);
  bool DoLayerSetCharOrders(ListDataElement& command);
  bool AddTags(ListDataElement& command, std::vector<std::wstring> FontLayer::*tags);

  bool loaded = false;
  int refCount = 0;
  FontHost* host = nullptr;
  int defaultPointSize = 0;
  uint8_t charMap[256];
  std::vector<std::unique_ptr<FontLayer>> layers;
  std::map<std::wstring, FontLayer*> layerTable;  // by upper-cased name
  std::map<std::string, std::unique_ptr<VoroImage>> layerImages;  // by resolved path
  std::string descriptorPath;
  std::string errorPrefix;
};

}  // namespace Voro
