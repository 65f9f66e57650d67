// What the close-up suites share over the scene harness: a board of either kind under a
// close-up that tells the test what the close-up asked of it, a close-up's frame and
// buttons, and the fixture that starts the game with the close-ups' makers.
#pragma once

#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/scene/parts/HelpLines.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace test {

// The item in hand released or set, level switches, items flown to the inventory or found,
// the help line, and the Graphics its overlays drew with.
class CloseUpBoard : public CBaseBoard {
 public:
  CloseUpBoard(const std::string& path, int type) : CBaseBoard(path), type(type) { AddPart(&help); }
  int GetBoardType() override { return type; }
  const std::string& GetItemInHandName() override { return itemInHand; }
  void ReleaseItemInHand(bool) override { calls.push_back("release"); }
  void SetItemInHand(const std::string& item) override { calls.push_back("hand " + item); }
  void GoToLevel(const std::string& path, float) override { calls.push_back("go " + path); }
  void FlyImageToInventory(Voro::VoroImage*, float fromX, float fromY, float, bool,
                           bool pickUp) override {
    calls.push_back("fly " + std::to_string(int(fromX)) + " " + std::to_string(int(fromY)) +
                    (pickUp ? " pick" : ""));
  }
  void FlyFoundItem(CDrawableObject* object, float, float) override {
    found.insert(object->GetName());
    calls.push_back("found " + object->GetName());
  }
  bool WasFoundHere(const std::string& name) override { return found.count(name) != 0; }
  std::wstring HelpLineText() const { return help.helpLine ? help.helpLine->text : L""; }
  void DrawSearchHintParticles(Voro::Graphics* g) override {
    overlayGraphics = g;
    deviceGraphics = Voro::gParticleDevice ? Voro::gParticleDevice->GetGraphics() : nullptr;
  }

  int type;
  HelpLines help;
  std::string itemInHand;
  std::vector<std::string> calls;
  std::set<std::string> found;
  Voro::Graphics* overlayGraphics = nullptr;
  Voro::Graphics* deviceGraphics = nullptr;
};

// The frame of a close-up and its close and skip buttons in every look.
inline void writeCloseUpFrame(SceneHarness& harness) {
  const std::string folder = "images/interface/dialogs/increase/";
  harness.writeImage(folder + "over.png", 600, 400);
  for (const char* button : {"button_close", "button_close_over", "button_close_down"})
    harness.writeImage(folder + button + ".png", 30, 30);
  for (const char* button : {"button_skip", "button_skip_over", "button_skip_down", "button_skip_disabled"})
    harness.writeImage(folder + button + ".png", 100, 30);
}

// The game started on the harness with the close-ups' makers, the levels of the kinds
// given made as CloseUpBoards; the makers are cleared and cheat mode is off at the end.
class CloseUpTest : public ::testing::Test {
 protected:
  ~CloseUpTest() override {
    ClearBoardMakers();
    CheatMode = false;
  }
  void startCloseUps(std::initializer_list<int> closeUpBoardTypes = {LevelTypeWalking, LevelTypeHo}) {
    harness.start();
    RegisterCloseUpDialogs();
    for (int type : closeUpBoardTypes)
      SetBoardMaker(type, [type](const std::string& path) -> CBaseBoard* { return new CloseUpBoard(path, type); });
  }

  SceneHarness harness;
};

}  // namespace test
