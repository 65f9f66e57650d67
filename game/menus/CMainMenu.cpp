#include "game/menus/CMainMenu.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep1Names.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"

#include <algorithm>

namespace {

constexpr const char* kButtonImage = "images/interface/main_menu/button";
constexpr int kButtonX = 25;
// Alpha steps per update: the buttons fade out over a second and return in a third.
constexpr float kFadeOutStep = FixedUpdateStep;
constexpr float kFadeInStep = 3 * FixedUpdateStep;

}  // namespace

CMainMenu::CMainMenu(const std::string& levelPath) : CBaseBoard(levelPath) {
  AddPart(&sounds);
  LoadBackground();
}

CMainMenu::~CMainMenu() = default;

int CMainMenu::GetBoardType() { return LevelTypeMainMenu; }

// ---------------------------------------------------------------------------------------
// Buttons

void CMainMenu::AddedToManager(Voro::WidgetManager* manager) {
  CBaseBoard::AddedToManager(manager);
  playButton = MakeMenuButton(PlayButton, 443, 1);
  optionsButton = MakeMenuButton(OptionsButton, 531, 4);
  quitButton = MakeMenuButton(QuitButton, 619, 2);
  playersButton = MakeMenuButton(PlayersButton, 257, 3);
  // The menu has no way back to itself.
  menuButton->SetVisible(false);
}

std::unique_ptr<CMyButton> CMainMenu::MakeMenuButton(int id, int y, int textId) {
  auto button = std::make_unique<CMyButton>(id, this);
  Voro::VoroImage* image = GameAppInstance->GetImage(kButtonImage, true, true, true);
  button->normalImage = button->overImage = button->downImage = image;
  button->Resize(kButtonX, y, image->GetWidth(), image->GetHeight());
  button->SetLabelFont(GameAppInstance->MainMenuFont);
  button->SetColor(Voro::ButtonWidget::COLOR_LABEL, Voro::Color(255, 255, 255));
  button->SetColor(Voro::ButtonWidget::COLOR_LABEL_HILITE, Voro::Color(180, 180, 180));
  button->glow = true;
  button->label = GameAppInstance->GetText(textId);
  manager->AddWidget(button.get());
  return button;
}

void CMainMenu::RemovedFromManager(Voro::WidgetManager* manager) {
  CBaseBoard::RemovedFromManager(manager);
  for (CMyButton* button : {playButton.get(), quitButton.get(), playersButton.get(), optionsButton.get()})
    if (button) manager->RemoveWidget(button);
}

void CMainMenu::ButtonDepress(int id) {
  if (!automaticPress) GameAppInstance->PlayGameSound(SharedNames::ButtonClickSound, false, 100, false);
  switch (id) {
    case QuitButton:
      GameAppInstance->RequestQuit();
      break;
    case PlayButton:
      Play();
      break;
    case PlayersButton:
      GameAppInstance->ShowUserManagerDialog();
      break;
    case OptionsButton:
      GameAppInstance->ShowOptionsDialog(false);
      break;
    default:
      break;
  }
}

// Players may exist with none of them chosen (the active one deleted): the list lets
// the player choose rather than the game guess.
void CMainMenu::Play() {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) {
    GameAppInstance->ShowUserManagerDialog();
    return;
  }
  if (player->difficulty.empty()) {
    GameAppInstance->ShowSelectDifficultyDialog();
    pendingPlay = true;
    return;
  }
  // A saved level that cannot be opened begins its episode again.
  const bool newGame = player->GetActiveLevel().empty();
  GoToLevel(newGame ? Ep1::kStartCutScene : GameAppInstance->ResumeLevel(*player), 0.0f);
}

// ---------------------------------------------------------------------------------------
// The update

void CMainMenu::Update() {
  CBaseBoard::Update();
  // A level switch that finished in the base's update has taken the menu off screen.
  if (!manager) return;
  if (!GameAppInstance->IsWindowActive()) return;
  OpenFirstPlayerDialog();
  UpdateIdleTime();
  FadeButtons();
}

// The menu is of no use until a player exists: the dialog comes back until one does.
void CMainMenu::OpenFirstPlayerDialog() {
  ProfileManager* profiles = GameAppInstance->GetProfileManager();
  const bool noPlayer = profiles && profiles->GetUserCount() == 0;
  if (noPlayer && !IsDialogOpen(CGameApp::DialogCreateUser)) GameAppInstance->ShowCreateUserDialog();
}

void CMainMenu::UpdateIdleTime() {
  if (manager->GetDialogCount() != 0) {
    idleTime = 0;
  } else if (pendingPlay) {
    pendingPlay = false;
    automaticPress = true;
    ButtonDepress(PlayButton);
  }
  idleTime += FixedUpdateStep;
}

// A button takes the mouse only while it is fully shown.
void CMainMenu::FadeButtons() {
  const float step = idleTime > MainMenuIdleTime ? -kFadeOutStep : kFadeInStep;
  for (CMyButton* button : {playButton.get(), optionsButton.get(), playersButton.get(), quitButton.get()}) {
    if (!button) continue;
    const float before = button->alpha;
    button->alpha = std::clamp(button->alpha + step, 0.0f, 1.0f);
    button->mouseVisible = button->alpha == 1.0f;
    if (button->alpha != before) button->MarkDirty();
  }
}

bool CMainMenu::IsStill() { return IsLeftAlone(); }

void CMainMenu::MouseMove(int x, int y) { idleTime = 0; }
void CMainMenu::MouseDrag(int x, int y) { idleTime = 0; }
void CMainMenu::MouseDown(int x, int y, int clicks) { idleTime = 0; }

// ---------------------------------------------------------------------------------------
// Drawing

void CMainMenu::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  g->SetColor(Voro::Color(255, 255, 255));
  DrawUserFolder(g);
}

// A tester's aid: where the profiles, settings and screenshots are written.
void CMainMenu::DrawUserFolder(Voro::Graphics* g) {
  if (!CheatMode || !platform::isVirtualKeyDown(VK_F1) || !GameAppInstance->SimpleFont) return;
  GameAppInstance->SimpleFont->DrawStringAt(*g, 15, 25, Voro::AppDataFolder());
}

void CMainMenu::DrawOverlay(Voro::Graphics* g) {
  CBaseBoard::DrawOverlay(g);
  DrawDialogShade(g);
}
