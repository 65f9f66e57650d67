// The found-item dialog (dialog 0): the icon of an item just found with an optional text.
// OK, or a click anywhere on the open dialog, closes it and can send the icon flying into
// the inventory as the dialog fades out.
#pragma once

#include "game/menus/CGameDialog.h"

class CFoundItemDialog : public CGameDialog {
 public:
  // textId -1: no text.
  CFoundItemDialog(Voro::VoroImage* frame, std::string itemName, int textId, bool flyToInventory);

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  // A press beside the button confirms too, once the dialog is open.
  void MouseDownButton(int px, int py, int button, int count) override;
  void ButtonDepress(int buttonId) override;

  CMyButton* okButton;
  std::string itemName;
  Voro::VoroImage* icon;  // not owned
  bool flyToInventory;
  std::wstring text;
};
