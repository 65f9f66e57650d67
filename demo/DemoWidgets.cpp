// The demo's widget tree: a manager holding a panel with two tiles inside it and a note
// beside it, each drawing TrueType text through Graphics with a font from the font cache:
// a centred title, colour-coded lines, word-wrapped paragraphs in colour and a paragraph
// cut down to fit its box. The tree is marked dirty, updated and drawn every frame.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/app/Widget.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/FontCache.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"

namespace {

using Voro::Color;
using Voro::Graphics;
using Voro::Rect;

// A box with a frame that writes its text in its colour; the first line is a title.
class TextBox : public Voro::Widget {
 public:
  TextBox(Voro::VoroFont* font, Rect area, Color fill, Color ink, std::wstring title,
          std::wstring body)
      : font_(font), fill_(fill), ink_(ink), title_(std::move(title)), body_(std::move(body)) {
    Resize(area.x, area.y, area.width, area.height);
  }

  void Update() override {
    Widget::Update();
    ++ticks_;
  }

  void Draw(Graphics* g) override {
    g->SetColor(fill_);
    g->FillRect(0, 0, width, height);
    g->SetColor(Color(255, 255, 255, 160));
    g->DrawRect(0, 0, width - 1, height - 1);
    g->SetFont(font_);
    g->SetColor(Color(255, 255, 255));
    g->WriteString(title_, 0, 6, width, 0, true, 0, -1, -1);
    g->SetColor(ink_);
    DrawBody(g, Rect(10, 10 + font_->GetLineSpacing(), width - 20,
                     height - 20 - font_->GetLineSpacing()));
  }

 protected:
  virtual void DrawBody(Graphics* g, const Rect& area) {
    g->WriteWordWrapped(body_, area.x, area.y, area.width, -1, -1, true);
  }

  Voro::VoroFont* font_;
  Color fill_, ink_;
  std::wstring title_, body_;
  int ticks_ = 0;
};

// Colour-coded lines, one code changing with the updates.
class CodedBox : public TextBox {
 public:
  using TextBox::TextBox;

 protected:
  void DrawBody(Graphics* g, const Rect& area) override {
    const int line = font_->GetLineSpacing();
    g->DrawColoredString(L"^FF6060^red ^60FF60^green ^6080FF^blue ^oldclr^plain", area.x,
                         area.y, -1);
    const wchar_t* pulse = ticks_ / 30 % 2 ? L"^FFD040^" : L"^40D0FF^";
    g->DrawColoredString(std::wstring(L"updates: ") + pulse + std::to_wstring(ticks_), area.x,
                         area.y + line, -1);
    g->DrawColoredString(L"a caret: ^^", area.x, area.y + 2 * line, -1);
  }
};

// A paragraph dropped word by word until it fits the box.
class FittedBox : public TextBox {
 public:
  using TextBox::TextBox;

 protected:
  void DrawBody(Graphics* g, const Rect& area) override {
    g->WriteWordWrappedFit(area, body_, -1, 0, true);
  }
};

struct DemoWidgets {
  Voro::FontCache fonts;
  Voro::FontRef font;
  Voro::Graphics graphics;
  Voro::WidgetManager manager{nullptr};
  std::vector<std::unique_ptr<Voro::Widget>> widgets;

  ~DemoWidgets() { manager.RemoveAllWidgets(false, true); }
};

// The TrueType faces read wide text, as the application sets them up at start-up.
void useWideText() {
  std::wstring printable;
  for (wchar_t c = 0x20; c <= 0x7E; ++c) printable += c;
  const void* texts[] = {printable.c_str()};
  KTrueText::setCharacterSet(1, texts, K_ENCODING_WIDE);
}

void buildTree(DemoWidgets& demo) {
  Voro::VoroFont* font = demo.font.GetFont();
  auto panel = std::make_unique<TextBox>(
      font, Rect(660, 20, 340, 320), Color(30, 40, 70, 230), Color(255, 230, 140),
      L"Widget tree",
      L"This panel is a widget in the manager; the two tiles below are its children, "
      L"drawn after it and translated to its corner. Text is word-wrapped TrueType.");
  auto coded = std::make_unique<CodedBox>(font, Rect(10, 140, 320, 100),
                                          Color(60, 30, 60, 255), Color(255, 255, 255),
                                          L"Colour codes", L"");
  auto second = std::make_unique<TextBox>(font, Rect(10, 250, 320, 60), Color(20, 80, 60, 255),
                                         Color(160, 255, 200), L"Second child",
                                         L"Clipped to the panel's rectangle.");
  auto fitted = std::make_unique<FittedBox>(
      font, Rect(660, 360, 340, 110), Color(70, 50, 20, 230), Color(255, 200, 120),
      L"Fitted paragraph",
      L"Words that do not fit the box are dropped from the end, one by one, until the "
      L"paragraph fits: this sentence is much too long for the little box it is given, "
      L"so its tail never shows.");
  panel->AddWidget(coded.get());
  panel->AddWidget(second.get());
  demo.manager.AddWidget(panel.get());
  demo.manager.AddWidget(fitted.get());
  demo.widgets.push_back(std::move(panel));
  demo.widgets.push_back(std::move(fitted));
  demo.widgets.push_back(std::move(coded));
  demo.widgets.push_back(std::move(second));
}

}  // namespace

DemoStep widgetStep() {
  useWideText();
  auto demo = std::make_shared<DemoWidgets>();
  demo->manager.SetMouseRects(Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768));
  demo->fonts.GetFont(demo->font, Voro::WindowsFontsFolder() + L"arial.ttf", L"14");
  if (Voro::VoroFont* font = demo->font.GetFont()) font->SetSize(14);
  buildTree(*demo);
  std::printf("widgets: a tree of %zu widgets drawn with a font of line spacing %d\n",
              demo->widgets.size(), demo->font.GetFont()->GetLineSpacing());
  return [demo](KWindow& window) {
    // The frame is cleared every time, so every widget is drawn again.
    demo->manager.MarkAllDirty();
    demo->manager.UpdateFrame();
    demo->manager.DrawScreen(&demo->graphics);
    window.setClipRect(false, 0, 0, 0, 0);
  };
}
