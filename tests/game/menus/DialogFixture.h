// The game application over a small data folder with the dialogs' pictures, texts and
// sounds, recording fonts and a recording Graphics, a widget manager to drive with
// updates, clicks and keys, and the menus' dialog makers registered.
#pragma once

#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/menus/GameDialogs.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/FakeSound.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/RecordingGameFont.h"
#include "tools/demodata/DemoTexts.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// An image font of the application's kind that measures and draws through a recording
// font: tests read what it drew there.
class RecordingImageFont : public Voro::ImageFont {
 public:
  RecordingImageFont(Voro::FontHost* host, RecordingGameFont* recorder)
      : ImageFont(host, "fonts/none.txt"), recorder(recorder) {}

  int GetAscent() override { return recorder->GetAscent(); }
  int GetHeight() override { return recorder->GetHeight(); }
  int GetDescent() override { return recorder->GetDescent(); }
  int GetLineSpacing() override { return recorder->GetLineSpacing(); }
  int StringWidth(const std::wstring& text) override { return recorder->StringWidth(text); }
  int CharWidth(wchar_t c) override { return recorder->CharWidth(c); }
  int CharWidthKern(wchar_t c, wchar_t) override { return recorder->CharWidth(c); }
  void DrawStringF(Voro::Graphics& g, float x, float y, const std::wstring& text,
                   const Voro::Color& color, const Voro::Rect& clip) override {
    recorder->DrawStringF(g, x, y, text, color, clip);
  }
  void DrawStringAt(Voro::Graphics& g, int x, int y, const std::wstring& text) override {
    recorder->DrawStringF(g, float(x), float(y), text, *g.GetColor(), Voro::Rect());
  }

  RecordingGameFont* recorder;  // not owned
};

class DialogFixture : public GameAppFixture {
 protected:
  static constexpr const char* kClickSound = "sounds/game_sounds/button_click.ogg";
  static constexpr const char* kHoverSound = "sounds/game_sounds/button_enter.ogg";
  static constexpr int kLongText = 9001;
  // A clip over the whole screen: word-wrapped texts draw only their lines inside it.
  static inline const Voro::Rect kScreen{0, 0, 1024, 768};

  DialogFixture() {
    app.widgetManager = new Voro::WidgetManager(&app);
    app.soundManager = new Voro::SoundManager;
    sounds.files = {kClickSound, kHoverSound};
    app.UpHelpFont = fontOf(upHelpFont);
    app.UserListFont = fontOf(userListFont);
    app.DialogsButtonsFont = buttonsFont = fontOf(buttonsText);
    app.SimpleFont = fontOf(simpleFont);
    app.SelectDifficultyFont = fontOf(difficultyFont);
    app.FoundItemsFont = fontOf(foundItemsFont);
    writeTexts();
    writeImages();
    app.SetProfileManager(
        std::make_unique<ProfileManager>(&app, Voro::ToWide(folder.path() + "/user/")));
    RegisterGameDialogs();
  }
  ~DialogFixture() override {
    for (int number = 0; number < 10; ++number) app.widgetManager->CloseDialog(number);
    CGameApp::ClearDialogMakers();
    ClearBoardMakers();
  }

  // A scene on screen: a board double of a walking level.
  BoardDouble* showBoard() {
    folder.write("data/levels/test/test.xml", "<level level_type=\"walking\"/>");
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new BoardDouble(path, LevelTypeWalking);
    });
    app.LoadLevel("data/levels/test/test.xml");
    return static_cast<BoardDouble*>(app.GetBoard());
  }

  ProfileManager& profiles() { return *app.GetProfileManager(); }
  void addPlayers(std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names) profiles().CreateUser(name);
  }
  template <class D>
  D* dialog(int number) {
    return dynamic_cast<D*>(app.widgetManager->FindDialog(number));
  }

  // Update steps as the main loop runs them, with the deletions between loop turns.
  void update(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      app.widgetManager->UpdateFrame();
      app.ProcessSafeDeletes();
    }
  }
  // A full left click at the screen point.
  void click(int x, int y) {
    app.widgetManager->OnMouseMove(x, y);
    app.widgetManager->OnMouseDown(x, y, 1);
    app.widgetManager->OnMouseUp(x, y, 1);
  }
  // A click on the middle of the widget.
  void click(Voro::Widget* widget) { click(widget->x + widget->width / 2, widget->y + widget->height / 2); }
  void typeChars(const std::wstring& characters) {
    for (wchar_t c : characters) app.widgetManager->OnKeyChar(c);
  }
  void pressKey(int key) {
    app.widgetManager->OnKeyDown(key);
    app.widgetManager->OnKeyUp(key);
  }
  int plays(const char* sound) const {
    FakeSoundRecord* record = sounds.loaded(sound);
    return record ? record->plays : 0;
  }
  Voro::VoroImage* image(const std::string& path) { return app.GetImage(path, true, false); }

  // What the application's fonts drew (the application deletes the fonts themselves).
  std::unique_ptr<RecordingGameFont> upHelpFont, userListFont, buttonsText, simpleFont,
      difficultyFont, foundItemsFont;
  Voro::ImageFont* buttonsFont;
  FakeSounds sounds;

 private:
  Voro::ImageFont* fontOf(std::unique_ptr<RecordingGameFont>& recorder) {
    recorder = std::make_unique<RecordingGameFont>(10, 20, 16);
    return new RecordingImageFont(&fontHost, recorder.get());
  }
  RecordingFontHost fontHost;
  // The data set's own texts, the found item's line the set has no item for, and a second
  // help text long enough for the big frame.
  void writeTexts() {
    std::vector<std::pair<int, const wchar_t*>> texts = tools::DemoGameTexts();
    texts.emplace_back(501, L"You found an amulet");
    texts.emplace_back(kLongText, L"Some objects hide in containers and under covers: open them "
                                  L"first, then look inside for what the list asks of you");
    std::wstring all;
    for (const auto& [id, text] : texts) all += std::to_wstring(id) + L" " + text + L"\r\n";
    folder.write("data/gametexts.txt", utf16LittleEndian(all));
    app.GetTexts().Load();
  }
  void writeSolid(const std::string& path, int width, int height) {
    writeImage(path + ".png", K_IMAGE_PNG, width, height, true,
               std::vector<uint32_t>(size_t(width * height), 0xFFFFFFFFu));
  }
  void writeImages() {
    const struct {
      const char* path;
      int width, height;
    } images[] = {
        {"images/interface/user_manager/change_player", 300, 400},
        {"images/interface/user_manager/delete_player", 300, 220},
        {"images/interface/user_manager/new_player", 300, 230},
        {"images/interface/user_manager/select_line", 200, 20},
        {"images/interface/user_manager/slider", 12, 30},
        {"images/interface/dialogs/found_item/button_ok", 100, 24},
        {"images/interface/dialogs/found_item/button_ok_over", 100, 24},
        {"images/interface/dialogs/found_item/found_item", 520, 200},
        {"images/interface/items_icons/amulet", 64, 48},
        {"images/interface/dialogs/help/help", 400, 250},
        {"images/interface/dialogs/help/help_big", 600, 400},
        {"images/interface/options_dialog/options_menu", 300, 300},
        {"images/interface/options_dialog/options_menu_2", 300, 320},
        {"images/interface/options_dialog/slider", 150, 10},
        {"images/interface/options_dialog/sound_tick", 14, 20},
        {"images/interface/options_dialog/music_tick", 16, 22},
        {"images/interface/options_dialog/checkbox_off", 20, 20},
        {"images/interface/options_dialog/checkbox_on", 20, 20},
        {"images/interface/dialogs/select_difficulty/select_difficulty", 400, 450},
        {"images/interface/dialogs/select_difficulty/button_casual", 300, 150},
        {"images/interface/dialogs/select_difficulty/button_casual_over", 300, 150},
        {"images/interface/dialogs/select_difficulty/button_casual_clicked", 300, 150},
        {"images/interface/dialogs/select_difficulty/button_advanced", 300, 150},
        {"images/interface/dialogs/select_difficulty/button_advanced_over", 300, 150},
        {"images/interface/dialogs/select_difficulty/button_advanced_clicked", 300, 150},
    };
    for (const auto& entry : images) writeSolid(entry.path, entry.width, entry.height);
  }
};

}  // namespace test
