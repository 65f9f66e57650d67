// The main menu: the board of the main-menu level. Four buttons over the menu's scene
// (play, options, players, quit) that fade away while the mouse is left alone; it insists
// on a first player and chains the difficulty choice in front of the first game.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/LevelSounds.h"

#include <memory>
#include <string>

// Seconds without mouse input after which the menu's buttons fade away.
inline constexpr float MainMenuIdleTime = 10.0f;

class CMainMenu : public CBaseBoard {
 public:
  enum ButtonId { PlayButton = 1, OptionsButton = 2, QuitButton = 3, PlayersButton = 4 };

  explicit CMainMenu(const std::string& levelPath);
  ~CMainMenu() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  // Any mouse movement or press wakes the buttons; keys do not.
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void MouseDown(int x, int y, int clicks) override;
  int GetBoardType() override;
  void ButtonDepress(int id) override;
  bool IsCursorShown() override { return IsMenuShown(); }
  // Left alone, the menu's screen stays right; its buttons ask for their own redraw while
  // they fade.
  bool IsStill() override;

  // The cursor fades out together with the buttons.
  bool IsMenuShown() const { return idleTime < MainMenuIdleTime; }

 private:
  std::unique_ptr<CMyButton> MakeMenuButton(int id, int y, int textId);
  void OpenFirstPlayerDialog();
  void UpdateIdleTime();
  void FadeButtons();
  void Play();
  void DrawUserFolder(Voro::Graphics* g);

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};
  std::unique_ptr<CMyButton> playButton;
  std::unique_ptr<CMyButton> optionsButton;
  std::unique_ptr<CMyButton> playersButton;
  std::unique_ptr<CMyButton> quitButton;
  float idleTime = 0;
  // Play opened the difficulty choice; Play runs again once it has closed.
  bool pendingPlay = false;
  // The menu pressed Play itself: no second click sound.
  bool automaticPress = false;
};
