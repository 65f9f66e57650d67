// The one zone click road as its three callers take it, the walk board, the close-up and the
// chest close-up, each over the same two zones: where their roads differ (the use sound of
// an accepted item, the wrong-item line, and whether the story hears of a plain click before
// or after the line and the "any" use sound).
#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CWalkBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::CloseUpBoard;

constexpr const char* kRoadWalk = "data/levels/test/road/walk.xml";
constexpr const char* kUnder = "data/levels/test/road/under.xml";
constexpr const char* kRoadCloseUp = "data/levels/test/road/closeup.xml";
constexpr const char* kRoadChest = "data/levels/test/road/chest.xml";
constexpr const char* kLockSound = "sounds/test/lock";
constexpr const char* kKnockSound = "sounds/test/knock";
// The close-up frame is 600 x 400: the dialog's corner lies at (512 - 300, 378 - 200).
constexpr int kDialogLeft = 212;
constexpr int kDialogTop = 178;
// The walk board looks at what is under a still mouse every 0.3 seconds.
constexpr int kHoverUpdates = 31;

// The lock takes the key; the wall takes nothing. The same zones, in dialog coordinates,
// serve the close-ups.
const char* const kZones =
    "<zones>"
    "<rect_zone name=\"lock\" rect=\"100 100 200 200\" item_name_to_use=\"key\""
    " use_sound=\"key sounds/test/lock 0\"/>"
    "<rect_zone name=\"wall\" rect=\"300 100 400 200\" use_sound=\"sounds/test/knock\"/>"
    "</zones>";

class RoadWalkBoard : public CWalkBoard {
 public:
  explicit RoadWalkBoard(const std::string& path) : CWalkBoard(path) {}
  std::wstring HelpLineText() const { return help.helpLine ? help.helpLine->text : std::wstring(); }
};

// One caller of the road: how to put the item in hand, click a zone, and read the help line.
struct Caller {
  std::function<void(const std::string& item)> hold;
  std::function<void(int x, int y)> click;
  std::function<std::wstring()> helpLine;
};

class ZoneClickRoadTest : public test::CloseUpTest {
 protected:
  ZoneClickRoadTest() {
    test::writeCloseUpFrame(harness);
    harness.writeImage("images/test/road/back.png", 600, 400);
    harness.writeImage("images/interface/items_icons/key.png", 40, 40);
    harness.writeImage("images/interface/items_icons/stone.png", 40, 40);
    harness.writeFile("data/levels/test/road/zones.xml", kZones);
    harness.writeFile(kRoadWalk, "<level level_type=\"walking\""
                             " transfert_zones=\"data/levels/test/road/zones.xml\"/>");
    harness.writeFile(kUnder, "<level level_type=\"ho\"/>");
    for (const char* level : {kRoadCloseUp, kRoadChest})
      harness.writeFile(level, "<level level_type=\"increase_dialog\""
                               " transfert_zones=\"data/levels/test/road/zones.xml\"/>");
    harness.writeFile("data/gametexts.txt",
                      test::utf16LittleEndian(L"4650 No\r\n4651 No\r\n4652 No\r\n4653 No\r\n"));
    harness.allowSounds({kLockSound, kKnockSound, "sounds/game_sounds/button_enter"});
    startCloseUps({LevelTypeHo});
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new RoadWalkBoard(path);
    });
    UserProfile* player = harness.choosePlayer("advanced");
    player->SetFlag("tutorial_was_shown", "yes");
    for (const char* item : {"key", "stone"}) {
      InventoryItem entry;
      entry.name = item;
      player->GetInventory().push_back(entry);
    }
    QuestSteps story;
    story.clickZone = [this](CTransfertZone*, const std::string&) {
      lineWhenStoryHeard = caller.helpLine();
      knocksWhenStoryHeard = plays(kKnockSound);
    };
    harness.installQuest(story);
  }

  int plays(const char* sound) {
    test::FakeSoundRecord* record = harness.sound(sound);
    return record ? record->plays : 0;
  }
  void enter(const char* level) {
    harness.app.LoadLevel(level);
    harness.update(1);
  }
  Caller walkBoard() {
    enter(kRoadWalk);
    auto* board = static_cast<RoadWalkBoard*>(harness.app.GetBoard());
    return {[board](const std::string& item) { board->SetItemInHand(item); },
            [this](int x, int y) {
              harness.moveMouse(x, y);
              harness.update(kHoverUpdates);
              harness.manager().OnMouseDown(x, y, 1);
              harness.manager().OnMouseUp(x, y, 1);
            },
            [board] { return board->HelpLineText(); }};
  }
  // A close-up over a board that holds the item in hand, past its opening.
  Caller closeUp(const std::function<void(CBaseBoard*)>& open) {
    enter(kUnder);
    auto* board = static_cast<CloseUpBoard*>(harness.app.GetBoard());
    open(board);
    harness.update(42);
    return {[board](const std::string& item) { board->itemInHand = item; },
            [this](int x, int y) {
              const int sx = kDialogLeft + x, sy = kDialogTop + y;
              harness.moveMouse(sx, sy);
              harness.update(1);
              harness.manager().OnMouseDown(sx, sy, 1);
              harness.manager().OnMouseUp(sx, sy, 1);
            },
            [board] { return board->HelpLineText(); }};
  }

  Caller caller;
  std::wstring lineWhenStoryHeard;
  int knocksWhenStoryHeard = -1;
};

bool IsWrongItemLine(const std::wstring& line) { return line == L"No"; }

TEST_F(ZoneClickRoadTest, TheCallersDifferOnlyWhereTheirPolicySays) {
  struct Case {
    const char* caller;
    bool useSoundForItem;
    bool wrongItemLine;
    bool storyHearsFirst;
  } cases[] = {
      {"walk board", true, true, true},
      {"close-up", true, true, false},
      {"chest", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    const std::string which = c.caller;
    if (which == "walk board") {
      caller = walkBoard();
    } else if (which == "close-up") {
      caller = closeUp([](CBaseBoard* board) { board->OpenIncreaseDialog(kRoadCloseUp, false); });
    } else {
      caller = closeUp([](CBaseBoard* board) { board->OpenChestMinigame(kRoadChest); });
    }
    const int locksBefore = plays(kLockSound);
    caller.hold("key");
    caller.click(150, 150);
    EXPECT_EQ(plays(kLockSound) - locksBefore, c.useSoundForItem ? 1 : 0);

    caller.hold("stone");
    caller.click(150, 150);
    EXPECT_EQ(IsWrongItemLine(caller.helpLine()), c.wrongItemLine);
    EXPECT_EQ(IsWrongItemLine(lineWhenStoryHeard), c.wrongItemLine && !c.storyHearsFirst);

    const int knocksBefore = plays(kKnockSound);
    caller.hold("");
    caller.click(350, 150);
    EXPECT_EQ(plays(kKnockSound) - knocksBefore, 1);
    EXPECT_EQ(knocksWhenStoryHeard - knocksBefore, c.storyHearsFirst ? 0 : 1);
  }
}

}  // namespace
