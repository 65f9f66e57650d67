// The player list (dialog 3): the players' names in alphabetical order with the active one
// selected, a thumb-only scroll bar, and buttons to select a player, make a new one or
// delete one (the new-player and delete dialogs open over it and refresh it).
#pragma once

#include "framework/app/ScrollbarWidget.h"
#include "game/menus/CGameDialog.h"

class CMyListWidget;

// A scroll bar drawn as its thumb image alone, faded by its own alpha.
class CScrollbarWidget : public Voro::ScrollbarWidget {
 public:
  CScrollbarWidget(int barId, Voro::ScrollListener* scrollListener, Voro::VoroImage* thumb);

  void Draw(Voro::Graphics* g) override;
  // The thumb image's height, whatever the share of the list in view.
  int GetThumbSize() override;

  float alpha = 1.0f;
  Voro::VoroImage* thumbImage;  // not owned
};

class CUserManagerDialog : public CGameDialog,
                           public Voro::ListListener,
                           public Voro::ScrollListener {
 public:
  explicit CUserManagerDialog(Voro::VoroImage* frame);

  void AddedToManager(Voro::WidgetManager* newManager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void ButtonDepress(int buttonId) override;
  void ListClicked(int listId, int line, int clicks) override;
  void ScrollPosition(int barId, double position) override;

  // The players again, with the active one selected and scrolled into view.
  void RefreshList();

  CMyButton* selectButton;
  CMyButton* newButton;
  CMyButton* deleteButton;
  CMyListWidget* playerList;
  CScrollbarWidget* scrollbar;
};
