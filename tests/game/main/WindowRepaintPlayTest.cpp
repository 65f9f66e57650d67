// The real window shows what the game draws when nothing moves: a dialog closed from the
// keyboard leaves the menu in the window, and a window the desktop asks to repaint is
// repainted from the frame the game keeps, not left black.
#include "engine/KPixelBuffer.h"
#include "engine/KWindowEvent.h"
#include "framework/app/WidgetManager.h"
#include "game/menus/GameDialogs.h"
#include "game/menus/MenuBoards.h"
#include "game/shell/CGameApp.h"
#include "tests/game/main/WindowedGamePlay.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/Screenshot.h"

#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using gameplay::kHeight;
using gameplay::kWidth;

class WindowRepaintPlay : public gameplay::WindowedGamePlay {
 protected:
  // Drawn as the program draws: into the screen target, then onto the window.
  WindowRepaintPlay() { screenTarget = true; }

  void SetUp() override {
    WindowedGamePlay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterMenuBoards();
    RegisterGameDialogs();
    std::string bytes;
    test::readWholeFile(data.path() + "/images/levels/main_menu/main_menu_background.jpg", bytes);
    ASSERT_TRUE(background.decode(K_IMAGE_JPG,
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  long(bytes.size())));
    std::filesystem::create_directories(home.file("shots"));
  }

  test::Screenshot windowShot() {
    return test::Screenshot::take(home.file("shots") + "/window.xwd");
  }

  // The share of points in the menu's sky, where no button stands, that show the menu's
  // background in the window.
  double backgroundShown(const test::Screenshot& shot) const {
    if (shot.width < kWidth || shot.height < kHeight) return 0;
    // The window stands centred on the display.
    const int left = (shot.width - kWidth) / 2, top = (shot.height - kHeight) / 2;
    int points = 0, matching = 0;
    for (int y = 40; y < 560; y += 8)
      for (int x = 340; x < 1000; x += 8) {
        const uint32_t seen = shot.at(left + x, top + y);
        const uint32_t expected = background.getPixels()[size_t(y) * kWidth + size_t(x)];
        int distance = 0;
        for (int c = 0; c < 3; ++c)
          distance += std::abs(int(seen >> (16 - 8 * c) & 255) - int(expected >> (8 * c) & 255));
        ++points;
        matching += distance <= 24;
      }
    return double(matching) / points;
  }

  KPixelBuffer background;
};

// The name typed into the new player's dialog and Enter pressed, from the keyboard.
void typeNameAndEnter(const std::wstring& name) {
  for (wchar_t c : name) {
    KWindowEvent typed;
    typed.type = KEVENT_CHARACTER;
    typed.character = c;
    Voro::VoroAppBase::OnWindowEvent(&typed);
  }
  for (int type : {KEVENT_KEYDOWN, KEVENT_KEYUP}) {
    KWindowEvent enter;
    enter.type = type;
    enter.keyCode = 7;  // Enter
    Voro::VoroAppBase::OnWindowEvent(&enter);
  }
}

// The first player's name typed and Enter pressed, the mouse never moved: once the dialog
// and its shade are gone, the window shows the menu.
TEST_F(WindowRepaintPlay, ADialogClosedFromTheKeyboardLeavesTheMenuInTheWindow) {
  game->LoadLevel("data/levels/main_menu/mainmenu.xml");
  int updates = 0;
  bool dialogOpened = false;
  test::Screenshot shot;
  game->afterUpdate = [&] {
    ++updates;
    if (updates == 200) {
      dialogOpened = game->GetWidgetManager()->FindDialog(CGameApp::DialogCreateUser) != nullptr;
      typeNameAndEnter(L"Ann");
    }
    // The dialog fades out in 0.4 s, its shade in half a second more.
    if (updates == 400) {
      shot = windowShot();
      game->RequestQuit();
    }
  };
  game->Run();
  EXPECT_TRUE(dialogOpened);
  EXPECT_EQ(game->GetWidgetManager()->GetDialogCount(), 0);
  EXPECT_GT(backgroundShown(shot), 0.9);
}

// Another window laid over the still menu and taken away again: the desktop keeps nothing of
// what it covered and asks for a repaint, and the menu is back.
TEST_F(WindowRepaintPlay, AWindowUncoveredIsRepaintedWithTheMenu) {
  game->LoadLevel("data/levels/main_menu/mainmenu.xml");
  int updates = 0, presentsBefore = 0;
  test::Screenshot shot;
  game->afterUpdate = [&] {
    ++updates;
    // The player made, the menu settled.
    if (updates == 200) {
      typeNameAndEnter(L"Ann");
    }
    if (updates == 500) {
      platform::WindowSpec spec;
      spec.width = kWidth;
      spec.height = kHeight;
      spec.openGL = false;
      HWND cover = platform::createWindow(spec, &platform::defWindowProc, nullptr);
      ASSERT_NE(cover, nullptr);
      platform::showWindow(cover);
      platform::destroyWindow(cover);
      presentsBefore = game->presents;
    }
    if (updates == 600) {
      shot = windowShot();
      game->RequestQuit();
    }
  };
  game->Run();
  ASSERT_EQ(game->GetWidgetManager()->GetDialogCount(), 0);
  EXPECT_GT(game->presents, presentsBefore);
  EXPECT_GT(backgroundShown(shot), 0.9);
}

}  // namespace
