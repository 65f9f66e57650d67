#include "framework/app/Dialog.h"

#include "framework/app/VoroAppBase.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/VoroImage.h"

namespace Voro {

namespace {

constexpr int kHeaderFontSize = 14;
constexpr int kLinesFontSize = 12;
constexpr int kDefaultButtonHeight = 24;
constexpr int kGapBeforeFooter = 8;

// Takes "arial.ttf" of the system fonts folder from the application's cache at that size.
void TakeSystemFont(FontRef& handle, int size) {
  FontCache* cache = AppBaseInstance ? AppBaseInstance->GetFontCache() : nullptr;
  if (!cache) return;
  cache->GetFont(handle, WindowsFontsFolder() + L"arial.ttf", std::to_wstring(size));
  if (VoroFont* font = handle.GetFont()) font->SetSize(size);
}

}  // namespace

Dialog::Dialog(VoroImage* frameImage, VoroImage* buttonImage, int dialogId, bool isModal,
               const std::wstring& header, const std::wstring& lines,
               const std::wstring& footer, int mode)
    : componentImage(frameImage),
      headerText(header),
      footerText(footer),
      linesText(lines),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->GetHeight() : kDefaultButtonHeight),
      id(dialogId),
      modal(isModal) {
  seeThrough = true;
  hasTransparencies = true;
  priority = 1;
}

Dialog::~Dialog() = default;

void Dialog::SetHeaderFont(VoroFont* font) { headerFont.AssignFont(font); }
void Dialog::SetHeaderFontRef(const FontRef& font) { headerFont.AssignRef(font); }
void Dialog::SetLinesFont(VoroFont* font) { linesFont.AssignFont(font); }
void Dialog::SetLinesFontRef(const FontRef& font) { linesFont.AssignRef(font); }

void Dialog::EnsureFonts() {
  if (!headerFont.GetFont()) TakeSystemFont(headerFont, kHeaderFontSize);
  if (!linesFont.GetFont()) TakeSystemFont(linesFont, kLinesFontSize);
}

int Dialog::GetPreferredHeight(int atWidth) {
  EnsureFonts();
  VoroFont* header = headerFont.GetFont();
  VoroFont* body = linesFont.GetFont();
  int h = backgroundMargins.top + backgroundMargins.bottom + contentMargins.top +
          contentMargins.bottom;
  bool placed = false;
  if (!headerText.empty() && header) {
    h += header->GetHeight() - header->GetLeading();
    placed = true;
  }
  if (!linesText.empty() && body) {
    if (placed) h += spaceAfterHeader;
    Graphics measure;
    measure.SetFont(body);
    const int wrapWidth = atWidth - contentMargins.left - contentMargins.right -
                          backgroundMargins.left - backgroundMargins.right - 4;
    h += measure.GetWordWrappedHeight(linesText, wrapWidth,
                                      body->GetLineSpacing() + extraLineSpacing, -1);
    placed = true;
  }
  if (!footerText.empty() && buttonMode != 3 && header) {
    if (placed) h += kGapBeforeFooter;
    h += header->GetLineSpacing();
    placed = true;
  }
  if (!yesButton) return h;
  if (placed) h += kGapBeforeFooter;
  return h + buttonHeight + kGapBeforeFooter;
}

bool Dialog::IsModal() { return modal; }

int Dialog::GetResult(bool) { return result; }

}  // namespace Voro
