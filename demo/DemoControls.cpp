// The demo's standard controls: a modal dialog in the application's widget manager (so the
// mouse and keys reach it) holding an edit field, a list of names with a scroll bar, a
// check box and a slider, with OK and CANCEL buttons that close it. Drawn last, over the
// other areas.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "demo/Demo.h"
#include "engine/KWindow.h"
#include "framework/app/Checkbox.h"
#include "framework/app/Dialog.h"
#include "framework/app/EditWidget.h"
#include "framework/app/ListWidget.h"
#include "framework/app/ScrollbarWidget.h"
#include "framework/app/Slider.h"
#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/VoroImage.h"

namespace {

constexpr int kDialogNumber = 8;

// Pixels are bytes R, G, B, A in memory.
constexpr uint32_t controlPixel(int r, int g, int b) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFF000000u;
}

// TrueType fonts report an ascent of 0, and rows drawn clipped to the ascent (the edit
// field's and the list's) would show nothing: the demo's controls use a face that reports
// its height as its ascent.
class ControlFont : public Voro::VoroFont {
 public:
  using VoroFont::VoroFont;
  int GetAscent() override { return GetHeight(); }
};

struct DemoControls : Voro::ListListener, Voro::EditListener {
  std::unique_ptr<ControlFont> font;
  Voro::VoroImage track, thumb;
  Voro::Graphics graphics;
  std::unique_ptr<Voro::EditWidget> edit;
  std::unique_ptr<Voro::ListWidget> list;
  std::unique_ptr<Voro::ScrollbarWidget> bar;
  std::unique_ptr<Voro::Checkbox> box;
  std::unique_ptr<Voro::Slider> slider;
  Voro::WidgetManager* manager = nullptr;
  Voro::Dialog* dialog = nullptr;

  // A dialog still open goes while the font cache it holds fonts of still exists.
  ~DemoControls() override {
    if (manager && manager->FindDialog(kDialogNumber) == dialog) {
      manager->RemoveDialog(kDialogNumber, true, false);
      delete dialog;
    }
  }

  void ListClicked(int, int line, int) override { list->SetSelect(line); }
  void EditWidgetText(int, const std::wstring& text) override {
    if (!text.empty()) list->AddLine(text, true);
  }
};

void makeSliderImages(DemoControls& demo) {
  std::vector<uint32_t> pixels(30 * 6, controlPixel(150, 150, 170));
  demo.track.SetBits(pixels.data(), 30, 6);
  pixels.assign(12 * 20, controlPixel(240, 200, 80));
  demo.thumb.SetBits(pixels.data(), 12, 20);
}

void makeControls(DemoControls& demo, Voro::VoroFont* font) {
  demo.edit = std::make_unique<Voro::EditWidget>(1, &demo);
  demo.edit->SetFont(font, nullptr);
  demo.edit->SetText(L"Type a name, press Return", true);
  demo.edit->ProcessKey(Voro::EditWidget::KEY_END, 0);
  demo.edit->Resize(40, 80, 260, 26);
  demo.list = std::make_unique<Voro::ListWidget>(2, font, &demo);
  demo.bar = std::make_unique<Voro::ScrollbarWidget>(3, demo.list.get());
  demo.list->scrollbar = demo.bar.get();
  for (const wchar_t* name : {L"Ilvara", L"Brenn", L"Odrik", L"Sefa", L"Tamsin", L"Caul",
                              L"Mirel", L"Ysolde"})
    demo.list->AddLine(name, true);
  demo.list->Resize(40, 116, 244, 110);
  demo.bar->ResizeScrollbar(284, 116, 16, 110);
  demo.box = std::make_unique<Voro::Checkbox>(nullptr, nullptr, 4, nullptr);
  demo.box->Resize(40, 240, 18, 18);
  demo.box->SetChecked(true, false);
  makeSliderImages(demo);
  demo.slider = std::make_unique<Voro::Slider>(&demo.track, &demo.thumb, 5, nullptr);
  demo.slider->Resize(80, 240, 220, 20);
  demo.slider->SetValue(0.3);
}

}  // namespace

DemoStep controlsStep() {
  auto demo = std::make_shared<DemoControls>();
  demo->font = std::make_unique<ControlFont>(Voro::WindowsFontsFolder() + L"arial.ttf");
  demo->font->SetSize(14);
  makeControls(*demo, demo->font.get());
  auto* dialog = new Voro::Dialog(nullptr, nullptr, kDialogNumber, true, L"Controls",
                                  L"Type, pick, tick and slide.", L"", 2);
  dialog->SetButtonFont(demo->font.get());
  demo->dialog = dialog;
  for (Voro::Widget* control : std::initializer_list<Voro::Widget*>{
           demo->edit.get(), demo->list.get(), demo->bar.get(), demo->box.get(),
           demo->slider.get()})
    dialog->AddWidget(control);
  dialog->Resize(40, 440, 340, 320);
  Voro::WidgetManager* manager = Voro::AppBaseInstance->GetWidgetManager();
  demo->manager = manager;
  manager->OpenDialog(kDialogNumber, dialog);
  manager->SetFocus(demo->edit.get());
  std::printf("controls: a dialog with an edit field, a list, a check box and a slider\n");
  return [demo, manager](KWindow& window) {
    // Over everything the other areas drew this frame.
    manager->MarkAllDirty();
    manager->DrawScreen(&demo->graphics);
    window.setClipRect(false, 0, 0, 0, 0);
  };
}
