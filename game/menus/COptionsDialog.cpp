/*
 * Options dialog that counts its own transition in Update but works out alpha and the controls'
 * mouse state in Draw. Each slider or checkbox change goes to the app at once through the listener
 * callbacks. A sound-volume change is confirmed later by a test click from Update. The destructor
 * writes the settings, however the dialog was closed.
 */
#include "game/menus/COptionsDialog.h"

#include "framework/app/Checkbox.h"
#include "framework/app/Slider.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/ProfileManager.h"

#include <algorithm>

namespace {

enum { kOkButton = 1, kMainMenuButton = 2 };
enum { kSoundSlider = 1, kMusicSlider = 2 };
enum { kFullScreenBox = 1, kCursorBox = 2 };
constexpr int kF1Key = 10;
constexpr float kTestClickInterval = 1.0f;
constexpr const char* kTrackImage = "images/interface/options_dialog/slider";

}  // namespace

COptionsDialog::COptionsDialog(Voro::VoroImage* frame, bool inGame)
    : CGameDialog(frame, CGameApp::DialogOptions), inGame(inGame) {
  CGameApp* app = GameAppInstance;
  okButton = MakeButton(kOkButton, 18);
  soundSlider = MakeSlider(kSoundSlider, "images/interface/options_dialog/sound_tick");
  musicSlider = MakeSlider(kMusicSlider, "images/interface/options_dialog/music_tick");
  fullScreenBox = MakeCheckbox(kFullScreenBox);
  cursorBox = MakeCheckbox(kCursorBox);
  if (inGame) mainMenuButton = MakeButton(kMainMenuButton, 19);
  // The app keeps volumes as 0 to 100 and the sliders use 0 to 1, so 75 becomes 0.75.
  soundSlider->SetValue(app->GetSfxVolume() / 100.0);
  musicSlider->SetValue(app->GetMusicVolume() / 100.0);
  // false keeps the listener from being told, so opening the dialog neither switches the screen
  // mode nor writes the cursor setting.
  fullScreenBox->SetChecked(!app->IsWindowed(), false);
  cursorBox->SetChecked(app->GetCustomCursorsEnabled(), false);
}

COptionsDialog::~COptionsDialog() { GameAppInstance->WriteSettings(); }

Voro::Slider* COptionsDialog::MakeSlider(int sliderId, const char* thumbPath) {
  auto* slider = new Voro::Slider(GameAppInstance->GetImage(kTrackImage, true, true, true),
                                  GameAppInstance->GetImage(thumbPath, true, true, true), sliderId,
                                  this);
  return Own(slider, &slider->opacity);
}

Voro::Checkbox* COptionsDialog::MakeCheckbox(int boxId) {
  auto* box = new Voro::Checkbox(
      GameAppInstance->GetImage("images/interface/options_dialog/checkbox_off", true, true, true),
      GameAppInstance->GetImage("images/interface/options_dialog/checkbox_on", true, true, true),
      boxId, this);
  return Own(box, &box->opacity);
}

void COptionsDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  // In game the OK button sits higher, and the main-menu button goes below it.
  PlaceCentred(okButton, okButton->normalImage, y + (inGame ? 228 : 230));
  for (auto [slider, top] : {std::pair{musicSlider, 77}, std::pair{soundSlider, 117}}) {
    // Each slider is as wide as its track and as tall as its thumb.
    slider->Resize(x + 117, y + top, slider->trackImage->GetWidth(),
                   slider->thumbImage->GetHeight());
  }
  for (auto [box, top] : {std::pair{fullScreenBox, 154}, std::pair{cursorBox, inGame ? 188 : 184}}) {
    box->Resize(x + 203, y + top, box->uncheckedImage->GetWidth(),
                box->uncheckedImage->GetHeight());
  }
  if (mainMenuButton) PlaceCentred(mainMenuButton, mainMenuButton->normalImage, y + 258);
}

void COptionsDialog::Update() {
  Dialog::Update();
  MarkDirty();
  if (!IsWindowActive()) return;
  // Settings are not polled during a transition. A finished fade-out removes the dialog here,
  // because UpdateTransition is not used.
  if (transitionTime <= DialogTransitionTime) {
    transitionTime += FixedUpdateStep;
    if (transitionTime > DialogTransitionTime && closing && manager)
      manager->CloseDialogWidget(this);
    return;
  }
  // testClickTime grows even when nothing changes, so after a pause the first volume change clicks
  // on the next update. During a drag, clicks come at most once per interval, each at the current
  // volume.
  testClickTime += FixedUpdateStep;
  if (soundChanged && testClickTime > kTestClickInterval) {
    PlayClick();
    soundChanged = false;
    testClickTime = 0;
  }
  FollowScreenMode();
}

void COptionsDialog::FollowScreenMode() {
  const bool fullScreen = !GameAppInstance->IsWindowed();
  if (fullScreenBox->IsChecked() != fullScreen) fullScreenBox->SetChecked(fullScreen, false);
}

void COptionsDialog::Draw(Voro::Graphics* g) {
  // Example: a quarter of the way through a closing, share 0.25 gives alpha 0.75.
  const bool opening = transitionTime < DialogTransitionTime;
  if (opening) {
    const float share = transitionTime / DialogTransitionTime;
    alpha = closing ? 1 - share : share;
  } else {
    alpha = 1;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // Controls take the mouse only once the transition is over.
  ShowControls(!opening);

  // Unlike DrawFrame, this colorizes even at alpha 1 and leaves smoothing as it is.
  g->SetColorizeImages(true);
  g->SetColor(FadedWhite());
  g->DrawImage(componentImage, 0, 0);
  g->SetColorizeImages(false);
  Voro::ImageFont* font = GameAppInstance->SimpleFont;
  // Without the font the labels are skipped, but the frame has already been drawn.
  if (!font) return;
  const struct {
    int textId, x, y;
  } labels[] = {{15, 27, 99}, {16, 27, 139}, {17, 27, 178}, {14, 27, inGame ? 212 : 208}};
  for (const auto& label : labels)
    font->DrawStringAt(*g, label.x, label.y, GameAppInstance->GetText(label.textId));
}

void COptionsDialog::KeyDown(int key) {
  // Requiring a fully open dialog keeps F1 from restarting a fade that is already running.
  if (key == kF1Key && IsFullyOpen() && !closing) StartClosing();
}

void COptionsDialog::ButtonDepress(int buttonId) {
  // Presses during the fade-out are ignored.
  if (closing) return;
  PlayClick();
  if (buttonId == kMainMenuButton) {
    // The level change does not wait for the fade, and the dialog closes as well.
    if (CBaseBoard* board = CurrentBoard()) board->GoToLevel(LevelPaths::MainMenu, 0.0f);
  }
  StartClosing();
}

void COptionsDialog::SliderValue(int sliderId, double value) {
  if (sliderId == kMusicSlider) {
    // value 0.5 gives 50, and the cast truncates, so 0.999 gives 99.
    GameAppInstance->SetMusicVolume(int(value * 100));
  } else if (sliderId == kSoundSlider) {
    // Only marked here; Update plays the test click so a drag does not click on every value.
    soundChanged = true;
    GameAppInstance->SetSfxVolume(int(value * 100));
  }
}

void COptionsDialog::CheckboxChecked(int boxId, bool checked) {
  if (boxId == kFullScreenBox) {
    // Checked means full screen, so the opposite is passed, matching the constructor's
    // !IsWindowed.
    GameAppInstance->SwitchScreenMode(!checked);
  } else if (boxId == kCursorBox) {
    // The choice is stored in both the app and the profile manager.
    GameAppInstance->SetCustomCursorsEnabled(checked);
    GameAppInstance->GetProfileManager()->SetCustomCursor(checked);
  }
}
