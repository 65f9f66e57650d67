// The new-player dialog (dialog 5): a name field that takes only the game's name
// characters, at most ten, kept centred under the title; OK creates and selects the
// player, and stays off while the name is empty or taken. While no player exists the
// dialog cannot be cancelled.
#pragma once

#include "game/menus/CGameDialog.h"

class CMyEditWidget;

class CCreateUserDialog : public CGameDialog, public Voro::EditListener {
 public:
  static constexpr int kMaxNameLength = 10;

  explicit CCreateUserDialog(Voro::VoroImage* frame);

  void AddedToManager(Voro::WidgetManager* newManager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void ButtonDepress(int buttonId) override;
  bool AllowKey(int fieldId, int key) override;
  bool AllowChar(int fieldId, wchar_t character) override;
  bool AllowText(int fieldId, const std::wstring& text) override;

  CMyButton* okButton;
  CMyButton* cancelButton;
  CMyEditWidget* nameField;
  bool nameTaken = false;
  bool created = false;
  std::wstring allowedCharacters;

 private:
  // Under the title, centred on the text it shows.
  void PlaceNameField(const std::wstring& text);
  void Confirm();
};
