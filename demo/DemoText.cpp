// The demo's text: the TrueType face of the game's dialogs ("arial.ttf" in the fonts folder)
// measures a line before the window opens and draws one every frame, next to a line of
// bitmap text from a glyph page made here: digits and the letters of the title, each a
// 5 x 7 grid of blocks. A third line is drawn in an image font that the font generator
// makes from the same TrueType file when the text step starts.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "engine/KGraphic.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "tools/fontgen/FontGenerator.h"

namespace {

const char kPangram[] = "The quick brown fox jumps over the lazy dog";
const char kBlockLine[] = "TAVORUND 0123456789";
const wchar_t kImageFontLine[] = L"An image font by tavorund-fontgen: AVATAR, \u00C9t\u00E9, \u00C6gir";

std::string dialogFontPath() { return Voro::WidePathToNative(Voro::WindowsFontsFolder()) + "arial.ttf"; }

// One glyph of the block font: seven rows of five bits, the high bit on the left.
struct BlockGlyph {
  char character;
  uint8_t rows[7];
};

constexpr BlockGlyph kBlockGlyphs[] = {
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};
constexpr int kGlyphCount = int(sizeof(kBlockGlyphs) / sizeof(kBlockGlyphs[0]));
constexpr int kBlock = 3;                                         // pixels per grid square
constexpr int kCellWidth = 6 * kBlock, kCellHeight = 8 * kBlock;  // a glyph and its gap
constexpr int kPageColumns = 10;
constexpr int kPageWidth = kPageColumns * kCellWidth;
constexpr int kPageHeight = (kGlyphCount + kPageColumns - 1) / kPageColumns * kCellHeight;

// The demo's image font shows its errors in the engine's message box.
class DemoFontHost : public Voro::FontHost {
 public:
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override {
    showMessageBox(Voro::ToNarrow(caption).c_str(), Voro::ToNarrow(text).c_str());
  }
};

struct DemoText {
  KTrueText trueType;
  std::vector<uint32_t> pagePixels;  // kept: the page may upload them again
  std::unique_ptr<KGraphic> page;
  std::vector<KTextCharRecord> table;
  KText bitmap;
  DemoFontHost host;
  std::unique_ptr<Voro::ImageFont> imageFont;
  Voro::Graphics graphics;
};

// Lays the glyphs out on the page in rows of ten cells, white blocks on transparency, and
// writes the table that finds them there.
void makeBlockFont(DemoText& text) {
  text.pagePixels.assign(size_t(kPageWidth) * kPageHeight, 0);
  for (int i = 0; i < kGlyphCount; ++i) {
    const int left = i % kPageColumns * kCellWidth, top = i / kPageColumns * kCellHeight;
    for (int y = 0; y < 7 * kBlock; ++y)
      for (int x = 0; x < 5 * kBlock; ++x)
        if (kBlockGlyphs[i].rows[y / kBlock] & (0x10 >> (x / kBlock)))
          text.pagePixels[size_t(top + y) * kPageWidth + size_t(left + x)] = 0xFFFFFFFFu;
    text.table.push_back({uint32_t(kBlockGlyphs[i].character), int16_t(left), int16_t(top),
                          int16_t(left + 5 * kBlock - 1), int16_t(top + 7 * kBlock - 1),
                          int16_t(kCellWidth), int16_t(kCellHeight), 0, 0, 0});
  }
  text.table.push_back({});
  text.page.reset(createKGraphic());
  if (!text.page || !text.page->makePictureFromArray(text.pagePixels.data(), kPageWidth,
                                                     kPageHeight, true, true, false, nullptr))
    return;
  text.bitmap.setCharacterTable(text.table.data());
  text.bitmap.setPageGraphic(text.page.get(), 0);
  text.bitmap.setColor(1, 0.85f, 0.4f, 1);
}

// A gold image font with a shadow, generated into the per-user folder.
void makeImageFont(DemoText& text) {
  fontgen::FontGenOptions options;
  options.fontFile = dialogFontPath();
  options.pixelSize = 30;
  options.outputFolder = Voro::WidePathToNative(Voro::AppDataFolder()) + "demo_fonts";
  options.name = "demo_gold";
  options.access = platform::FileAccess::OwnerOnly;
  options.color = 0xFFD060;
  options.shadow = true;
  options.shadowOffsetX = options.shadowOffsetY = 2;
  const fontgen::FontGenResult made = fontgen::GenerateImageFont(options);
  if (!made.ok) {
    std::printf("text: no image font: %s\n", made.error.c_str());
    return;
  }
  text.imageFont.reset(new Voro::ImageFont(&text.host, made.descriptorPath));
  // The layers' colours multiply the drawing colour.
  text.graphics.SetColor(Voro::Color(255, 255, 255));
  std::printf("text: image font %s with %d glyphs and %d kerning pairs; its line is %d pixels "
              "wide\n",
              made.descriptorPath.c_str(), made.glyphCount, made.kerningPairCount,
              text.imageFont->StringWidth(kImageFontLine));
}

}  // namespace

void reportText() {
  KTrueText face(dialogFontPath().c_str());
  face.setHeightPix(12);
  if (face.getHeight() == 0) {
    std::printf("text: no TrueType font at %s\n", dialogFontPath().c_str());
    return;
  }
  const int width = int(face.getStringWidth(kPangram, 0, 1, K_ENCODING_8BIT));
  const int wrapped = face.measureParagraphHeight({kPangram, 0, 160, 0, K_ALIGN_LEFT, 0, -1});
  std::printf(
      "text: \"%s\" at line height %d is %d pixels wide; wrapped at 160 pixels it "
      "takes %d rows\n",
      kPangram, face.getHeight(), width, wrapped / face.getHeight());
}

DemoStep textStep() {
  auto text = std::make_shared<DemoText>();
  text->trueType.loadFont(dialogFontPath().c_str());
  text->trueType.setHeightPix(24);
  makeBlockFont(*text);
  makeImageFont(*text);
  std::printf(
      "text: a TrueType line of height %d and a bitmap line of %d glyphs drawn every "
      "frame\n",
      text->trueType.getHeight(), kGlyphCount);
  return [text](KWindow&) {
    text->trueType.drawStringFromLeft(kPangram, 40, 650, 0, K_ENCODING_8BIT);
    text->bitmap.drawStringFromLeft(kBlockLine, 40, 700, 3, K_ENCODING_8BIT);
    if (text->imageFont) text->imageFont->DrawStringAt(text->graphics, 40, 620, kImageFontLine);
  };
}
