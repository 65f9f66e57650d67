// The options dialog (dialog 8): sound and music volumes, full screen and the game's own
// cursor, all taking effect at once; from a scene it also leads back to the main menu.
// It fades while drawing, and the settings file is written whenever it goes away.
#pragma once

#include "game/menus/CGameDialog.h"

namespace Voro {
class Checkbox;
class Slider;
}  // namespace Voro

class COptionsDialog : public CGameDialog,
                       public Voro::SliderListener,
                       public Voro::CheckboxListener {
 public:
  COptionsDialog(Voro::VoroImage* frame, bool inGame);
  // Writes the settings first.
  ~COptionsDialog() override;

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  // F1 closes the dialog once it is fully open.
  void KeyDown(int key) override;
  void ButtonDepress(int buttonId) override;
  void SliderValue(int sliderId, double value) override;
  void CheckboxChecked(int boxId, bool checked) override;

  CMyButton* okButton;
  Voro::Slider* soundSlider;
  Voro::Slider* musicSlider;
  bool soundChanged = false;
  // Seconds since the last test click of the sound volume.
  float testClickTime = 0;
  bool inGame;
  Voro::Checkbox* fullScreenBox;
  Voro::Checkbox* cursorBox;
  CMyButton* mainMenuButton = nullptr;  // only in game

 private:
  Voro::Slider* MakeSlider(int sliderId, const char* thumbPath);
  Voro::Checkbox* MakeCheckbox(int boxId);
  // Checked while full screen, whatever changed the mode; the listener is not told.
  void FollowScreenMode();
};
