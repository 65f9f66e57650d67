// The generated demo set under the scene harness: the program's own registration, story
// and first level, then a player's steps by injected input alone (mouse and keys through the
// widget manager, a frame drawn after every update).
#pragma once

#include "framework/app/Dialog.h"
#include "game/closeups/CIncreaseDialog.h"
#include "game/main/GameMain.h"
#include "game/quest/QuestInstall.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace boottest {

// Frames the longest step may take: fades, flights and the panel's slide.
constexpr int kPatience = 1500;
// The walk board looks at what is under a still mouse every 0.3 seconds.
constexpr int kHoverFrames = 35;

class BootChain : public ::testing::Test {
 protected:
  BootChain() {
    std::filesystem::copy(TAVORUND_DEMO_DATA, harness.folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    harness.declarePictures("");
    harness.installQuest(StorySteps(Quest::TheStory()));
    boardCasesBefore_ = SetBoardStoryCases(StoryBoardCases(Quest::TheStory()));
    harness.start();
    RegisterGameParts();
  }
  ~BootChain() override {
    ClearBoardMakers();
    SetBoardStoryCases(std::move(boardCasesBefore_));
  }

  Voro::Dialog* dialog(int number) { return harness.manager().FindDialog(number); }
  // Frames until the check holds, at most limit; false when it never did.
  template <class Check>
  bool framesUntil(Check check, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (check()) return true;
      harness.frame();
    }
    return check();
  }
  // A move there, frames for the board to see what is under the mouse, then a left click.
  void clickAt(int x, int y) {
    harness.moveMouse(x, y);
    frames(kHoverFrames);
    harness.manager().OnMouseDown(x, y, 1);
    harness.manager().OnMouseUp(x, y, 1);
    harness.frame();
  }
  // The level loaded and frames drawn until it is on screen (through the episode loading
  // screen when it begins an episode); false when it never came.
  bool openLevel(const std::string& path) {
    harness.app.LoadLevel(path);
    return framesUntil([&] { return levelOnScreen() == path; }, kPatience);
  }
  bool drawn(const std::string& pictureEnding) { return harness.graphics.indexOf(pictureEnding) >= 0; }
  // The first walk scene shows its tutorial until a click.
  void dismissTheTutorial() {
    ASSERT_TRUE(framesUntil([&] { return drawn("troy_day/tutorial.png"); }, kPatience));
    harness.click(512, 300);
    ASSERT_TRUE(framesUntil([&] { return !drawn("troy_day/tutorial.png"); }, kPatience));
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) harness.frame();
  }
  int boardType() { return harness.app.GetBoard() ? harness.app.GetBoard()->GetBoardType() : -1; }
  std::string levelOnScreen() {
    return harness.app.GetBoard() ? harness.app.GetBoard()->GetLevelPath() : std::string();
  }

  // --- On a hidden-object board -------------------------------------------------------------
  CHOBoard* hiddenObjectBoard() { return dynamic_cast<CHOBoard*>(harness.app.GetBoard()); }
  CDrawableObject* object(const std::string& name) {
    CDrawableObject* found = hiddenObjectBoard() ? hiddenObjectBoard()->FindObject(name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A point where a click meets the object and nothing above it; false when there is none.
  bool pointOn(const std::string& name, int& x, int& y) {
    CDrawableObject* target = object(name);
    if (!target) return false;
    const Voro::Rect rect = target->GetRect();
    for (y = rect.y; y < rect.y + rect.height; y += 2)
      for (x = rect.x; x < rect.x + rect.width; x += 2)
        if (hiddenObjectBoard()->TopObjectAt(x, y) == target) return true;
    return false;
  }
  void clickOn(const std::string& name) {
    int x = 0, y = 0;
    ASSERT_TRUE(pointOn(name, x, y)) << name << " cannot be clicked";
    harness.click(x, y);
    harness.frame();
  }
  // A listed object in a container: the container's zone opens its close-up, a click there
  // takes the object to the list, and the close-up closes by itself after the last one.
  void findInContainer(const std::string& zoneName, const std::string& name) {
    CTransfertZone* zone = hiddenObjectBoard()->FindZone(zoneName);
    ASSERT_NE(zone, nullptr) << zoneName;
    const Voro::Rect rect = zone->GetRect();
    harness.moveMouse(rect.x + rect.width / 2, rect.y + rect.height / 2);
    harness.frame();
    harness.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    ASSERT_TRUE(framesUntil([&] { return closeUp() != nullptr; }, 50)) << zoneName;
    harness.update(50);
    harness.frame();
    ASSERT_NO_FATAL_FAILURE(clickInCloseUp(name));
    ASSERT_TRUE(framesUntil([&] { return closeUp() == nullptr; }, kPatience)) << name;
  }

  // --- In a close-up ------------------------------------------------------------------------
  CIncreaseDialog* closeUp() { return dynamic_cast<CIncreaseDialog*>(dialog(CGameApp::DialogCloseUp)); }
  // A point of the close-up where a click picks the object, in screen coordinates.
  bool pointInCloseUp(const std::string& name, int& x, int& y) {
    CDrawableObject* target = closeUp()->FindObject(name);
    if (!target) return false;
    const Voro::Rect rect = target->GetRect();
    for (int ly = rect.y; ly < rect.y + rect.height; ly += 2)
      for (int lx = rect.x; lx < rect.x + rect.width; lx += 2)
        if (closeUp()->PickObject(lx, ly) == target) {
          x = closeUp()->x + lx;
          y = closeUp()->y + ly;
          return true;
        }
    return false;
  }
  void clickInCloseUp(const std::string& name) {
    int x = 0, y = 0;
    ASSERT_TRUE(pointInCloseUp(name, x, y)) << name << " cannot be clicked";
    harness.click(x, y);
    harness.frame();
  }

  // --- From the boot ------------------------------------------------------------------------
  // The main menu of a first start asks for a player: Enter takes the proposed name.
  // Answers the new active player, null when none came.
  UserProfile* createFirstPlayer() {
    EnterFirstLevel(harness.app);
    if (boardType() != LevelTypeMainMenu) {
      ADD_FAILURE() << "board type " << boardType() << " instead of the main menu";
      return nullptr;
    }
    if (!framesUntil([&] { return dialog(CGameApp::DialogCreateUser) != nullptr; }, 5)) {
      ADD_FAILURE() << "no new-player dialog";
      return nullptr;
    }
    harness.update(60);  // fully open
    harness.manager().OnKeyDown(7);
    harness.manager().OnKeyUp(7);
    if (!framesUntil([&] { return dialog(CGameApp::DialogCreateUser) == nullptr; }, 100)) {
      ADD_FAILURE() << "the new-player dialog stayed";
      return nullptr;
    }
    return harness.app.GetActiveProfile();
  }
  // The game as a new start finds it: the players read from "profiles.xml" alone, the
  // main menu, and Play. Answers the player read back, null when none was.
  UserProfile* startAgainFromTheSavedFile() {
    EnterFirstLevel(harness.app);
    frames(5);  // the board is gone and the profiles are written
    auto reread = std::make_unique<ProfileManager>(&harness.app);
    reread->LoadProfiles();
    harness.app.SetProfileManager(std::move(reread));
    UserProfile* player = harness.app.GetActiveProfile();
    if (!player) {
      ADD_FAILURE() << "no player read back";
      return nullptr;
    }
    frames(60);
    pressPlay();
    return player;
  }
  void pressPlay() { harness.click(25 + 20, 443 + 20); }
  // Play on the main menu, then "casual" in the difficulty dialog it asks with.
  void playAsCasual() {
    pressPlay();
    if (!framesUntil([&] { return dialog(CGameApp::DialogSelectDifficulty) != nullptr; }, 5)) {
      ADD_FAILURE() << "no difficulty dialog";
      return;
    }
    harness.update(60);
    Voro::Dialog* choice = dialog(CGameApp::DialogSelectDifficulty);
    harness.click(choice->x + choice->width / 2, choice->y + 100 + 10);  // casual
  }

  test::SceneHarness harness;

 private:
  BoardStoryCases boardCasesBefore_;
};

}  // namespace boottest
