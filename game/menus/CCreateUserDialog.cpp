/*
 * Runs the new-player dialog. The edit field reports each key, character and text change back
 * through the listener calls, which keep the field centred, filter characters and switch OK on and
 * off. Confirm creates and selects the profile, starts the fade-out and refreshes an open player
 * list. Update keeps the focus on the name field each frame.
 */
#include "game/menus/CCreateUserDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/Rect.h"
#include "game/menus/CUserManagerDialog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ProfileManager.h"

namespace {

enum { kOkButton = 1, kCancelButton = 2 };
constexpr int kNameFieldId = 1;
constexpr int kEnterKey = 7;
constexpr int kNameFieldWidth = 220;
constexpr int kNameFieldHeight = 25;

}  // namespace

CCreateUserDialog::CCreateUserDialog(Voro::VoroImage* frame)
    : CGameDialog(frame, CGameApp::DialogCreateUser), allowedCharacters(GameAppInstance->GetText(-2)) {
  okButton = MakeButton(kOkButton, 25);
  cancelButton = MakeButton(kCancelButton, 26);
  nameField = new CMyEditWidget(kNameFieldId, this);
  Own(nameField, &nameField->opacity);
  nameField->gameFont = GameAppInstance->UserListFont;
  nameField->maxChars = kMaxNameLength;
  nameField->SetColor(Voro::EditWidget::COLOR_TEXT, Voro::Color(255, 255, 255));
  // The field starts with a default name, and AllowText is called directly so that OK and
  // nameTaken match that name before any typing.
  nameField->SetText(GameAppInstance->GetText(10), true);
  AllowText(kNameFieldId, nameField->text);
  // The first player cannot be skipped.
  if (GameAppInstance->GetProfileManager()->GetUserCount() == 0) cancelButton->SetDisabled(true);
}

void CCreateUserDialog::AddedToManager(Voro::WidgetManager* newManager) {
  CGameDialog::AddedToManager(newManager);
  newManager->SetFocus(nameField);
}

void CCreateUserDialog::Update() {
  // Focus is taken back whenever the field loses it, as long as the dialog has a manager.
  if (!nameField->hasFocus && manager) manager->SetFocus(nameField);
  UpdateTransition();
}

void CCreateUserDialog::Draw(Voro::Graphics* g) {
  DrawFrame(g);
  // Once created is set, the plain text shows whatever nameTaken holds.
  const int textId = nameTaken && !created ? 12 : 11;
  DrawDialogText(g, GameAppInstance->UpHelpFont, Voro::Rect(25, 51, width - 50, 768),
                 GameAppInstance->GetText(textId));
}

void CCreateUserDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  PlaceCentred(okButton, okButton->normalImage, y + 150);
  PlaceCentred(cancelButton, cancelButton->normalImage, y + 180);
  PlaceNameField(nameField->text);
}

void CCreateUserDialog::PlaceNameField(const std::wstring& text) {
  const int textWidth = nameField->GetStringWidth(text);
  nameField->Resize(x + width / 2 - textWidth / 2 - 5, y + 102, kNameFieldWidth, kNameFieldHeight);
}

bool CCreateUserDialog::AllowKey(int, int key) {
  // Each key re-centres the field; Enter acts as OK only while OK is enabled, that is, while the
  // name is non-empty and not taken.
  PlaceNameField(nameField->text);
  if (key == kEnterKey && !okButton->disabled) ButtonDepress(kOkButton);
  return true;
}

bool CCreateUserDialog::AllowChar(int, wchar_t character) {
  return allowedCharacters.find(character) != std::wstring::npos;
}

bool CCreateUserDialog::AllowText(int, const std::wstring& text) {
  PlaceNameField(text);
  // An empty name is never counted as taken: deleting the last letter leaves nameTaken false and
  // OK disabled.
  nameTaken = !text.empty() && GameAppInstance->GetProfileManager()->UserExists(text);
  okButton->SetDisabled(text.empty() || nameTaken);
  return true;
}

void CCreateUserDialog::ButtonDepress(int buttonId) {
  // Enter reaches OK without the mouse, so also while the dialog fades out.
  if (closing) return;
  PlayClick();
  if (buttonId == kOkButton)
    Confirm();
  else if (buttonId == kCancelButton)
    StartClosing();
}

void CCreateUserDialog::Confirm() {
  ProfileManager* profiles = GameAppInstance->GetProfileManager();
  const std::wstring name = nameField->text;
  // Checked again here, so an empty or existing name does nothing and the dialog stays open.
  if (name.empty() || profiles->UserExists(name)) return;
  profiles->CreateUser(name);
  profiles->SelectUser(name);
  created = true;
  StartClosing();
  // An open player list is refreshed only after the profile has been created and selected, so it
  // can show the new player.
  if (auto* list = dynamic_cast<CUserManagerDialog*>(
          GameAppInstance->GetWidgetManager()->FindDialog(CGameApp::DialogUserManager)))
    list->RefreshList();
}
