// An application object that is never started: it owns a widget manager over a 1024 x 768
// screen, keeps the clipboard in memory and records the cursor kinds it is asked for, so
// controls can be driven headless. Header-only: it needs the framework, which not every
// suite links.
#pragma once

#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"

#include <string>
#include <vector>

namespace test {

class RecordingApp : public Voro::VoroAppBase {
 public:
  RecordingApp() {
    widgetManager = new Voro::WidgetManager(this);
    widgetManager->SetMouseRects(Voro::Rect(0, 0, 1024, 768), Voro::Rect(0, 0, 1024, 768));
  }
  // Dialogs the test left open are closed and freed; other widgets are only detached.
  ~RecordingApp() override {
    while (!widgetManager->dialogs.empty())
      widgetManager->CloseDialog(widgetManager->dialogs.begin()->first);
    widgetManager->RemoveAllWidgets(false, false);
    ProcessSafeDeletes();
  }

  void SetClipboardText(const std::wstring& text) override { clipboard = text; }
  std::wstring GetClipboardText() override { return clipboard; }
  void SetCursor(int kind) override {
    cursorKind = kind;
    cursors.push_back(kind);
  }

  Voro::WidgetManager& manager() { return *widgetManager; }

  std::wstring clipboard;
  std::vector<int> cursors;
};

}  // namespace test
