// The delete confirmation (dialog 4): asks whether to delete the named player; yes deletes
// it and refreshes an open player list.
#pragma once

#include "game/menus/CGameDialog.h"

class CDeleteUserDialog : public CGameDialog {
 public:
  CDeleteUserDialog(Voro::VoroImage* frame, std::wstring playerName);

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void ButtonDepress(int buttonId) override;

  CMyButton* yesButton;
  CMyButton* noButton;
  std::wstring playerName;
};
