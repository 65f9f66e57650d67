// The hint player on two small walk scenes and a test quest: it reaches the goal by the
// hints, passes a level it cannot play by the test's outside step, and fails naming the
// state on each planted fault.
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/quest/Dispatch.h"
#include "game/quest/QuestInstall.h"
#include "framework/app/ButtonWidget.h"
#include "game/scene/CBaseBoard.h"
#include "game/scene/CWalkBoard.h"
#include "game/shell/GameGlobals.h"
#include "game/scene/SceneBoards.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"

namespace {

using namespace Quest;

const std::string kYard = LevelPath(1, "hp_yard");
const std::string kHall = LevelPath(1, "hp_hall");

std::string Utf16(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// What a case changes of the quest: its hints file, the yard's zones and the story.
struct TestQuest {
  std::string hints =
      "<hints>"
      "<take level_xml=\"" + kYard + "\" name=\"take_flint_ep1\" object_name=\"flint\"/>"
      "<use level_xml=\"" + kYard + "\" name=\"use_flint_ep1\" item_name=\"flint\" transfert_zone_name=\"torch_holder\"/>"
      "<move level_xml=\"" + kYard + "\" name=\"move_to_hall_ep1\" transfert_zone_name=\"to_hall\"/>"
      "<move level_xml=\"" + kHall + "\" name=\"pass_hall_puzzle_ep1\" transfert_zone_name=\"nowhere\"/>"
      "</hints>";
  std::string torchAccepts = "flint";
  Story story;

  TestQuest() {
    EpisodeTables& ep1 = story.episodes[0];
    ep1.useItem = {Row::On({"torch_holder"})
                       .Item({"flint"}, {RemoveItemInHand(), Quest::EraseHint("use_flint_ep1"),
                                         Enable(kYard, "to_hall")})};
    ep1.levelEntered = {Row::On({kHall}).Do({Quest::EraseHint("move_to_hall_ep1")})};
    story.puzzlePassed = {
        Row::On({kHall}).Do({Quest::EraseHint("pass_hall_puzzle_ep1"), SetFlag("hall_solved", "yes")})};
  }
};

// The walk board with its hint button and the pointer it flies.
class WalkBoard : public CWalkBoard {
 public:
  explicit WalkBoard(const std::string& path) : CWalkBoard(path) {}
  using CWalkBoard::firstHint;
  using CWalkBoard::hintButton;
  using CWalkBoard::hintRecharge;
};

// The quest's levels written, the game started, a new player in the yard, and a hint
// player that passes the hall's stand-in puzzle from outside, as a built puzzle would
// report it.
class QuestGame {
 public:
  explicit QuestGame(TestQuest given) : quest(std::move(given)) {
    harness.writeImage("images/hp/back.png", 1024, 768, 0xFF202020u);
    harness.writeImage("images/hp/flint.png", 40, 40);
    harness.writeImage("images/hp/torch.png", 60, 120);
    harness.writeImage("images/interface/hud/hud_back.png", 1024, 100, 0x00000000u);
    harness.writeImage("images/interface/hud/button_hint.png", 100, 90);
    harness.writeImage("images/interface/hud/scroll.png", 100, 90);
    harness.writeImage("images/interface/items_icons/flint.png", 90, 90);
    harness.writeFile("data/items_descs.xml",
                      "<items><flint icon_file=\"images/interface/items_icons/flint\""
                      " on_mouse_text=\"7001\" collect_part=\"flint\"/></items>");
    harness.writeFile("data/gametexts.txt", Utf16("7001 flint\r\n"));
    harness.writeFile(kYard, "<level level_type=\"walking\" background=\"data/levels/ep_1/hp_yard/back.xml\""
                             " transfert_zones=\"data/levels/ep_1/hp_yard/zones.xml\""
                             " on_ground_items=\"data/levels/ep_1/hp_yard/items.xml\"/>");
    harness.writeFile("data/levels/ep_1/hp_yard/back.xml",
                      "<scene><Object image=\"images/hp/back.png\" pos=\"512 384\" render_queue=\"-255\"/>"
                      "<Object image=\"images/hp/flint.png\" pos=\"200 200\" render_queue=\"2\"/>"
                      "<Object image=\"images/hp/torch.png\" pos=\"500 300\" render_queue=\"1\"/></scene>");
    harness.writeFile("data/levels/ep_1/hp_yard/items.xml", "<items><item name=\"flint\"/></items>");
    harness.writeFile("data/levels/ep_1/hp_yard/zones.xml",
                      "<zones><object_zone name=\"torch_holder\" object=\"torch\" cursor_type=\"use\""
                      " item_name_to_use=\"" + quest.torchAccepts + "\"/>"
                      "<rect_zone name=\"to_hall\" rect=\"800 300 900 400\" enabled=\"0\" cursor_type=\"move_right\""
                      " transfert_to=\"" + kHall + "\"/></zones>");
    harness.writeFile(kHall, "<level level_type=\"walking\" background=\"data/levels/ep_1/hp_hall/back.xml\"/>");
    harness.writeFile("data/levels/ep_1/hp_hall/back.xml",
                      "<scene><Object image=\"images/hp/back.png\" pos=\"512 384\" render_queue=\"-255\"/></scene>");
    harness.writeFile("data/hints_ep1.xml", quest.hints);
    harness.installQuest(StorySteps(quest.story));
    harness.start();
    RegisterSceneBoards();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* { return new WalkBoard(path); });
    UserProfile* profile = harness.choosePlayer("casual");
    profile->SetFlag("tutorial_was_shown", "yes");
    harness.app.ReloadHints();
    harness.app.LoadLevel(kYard);
    player.outsideStep(kHall, [] { ::OnMiniGamePassed(kHall); });
  }
  ~QuestGame() { ClearBoardMakers(); }

  std::string play() {
    return player.playUntil([&] { return harness.app.GetActiveProfile()->GetFlag("hall_solved") == "yes"; });
  }

  // The story the installed steps run, kept while they are installed.
  TestQuest quest;
  test::SceneHarness harness;
  test::HintPlayer player{harness};
};

TEST(HintPlayerTest, FollowsTheHintsToTheGoal) {
  QuestGame game{TestQuest()};
  EXPECT_EQ(game.play(), "");
  EXPECT_EQ(game.player.steps, (std::vector<std::string>{"take flint", "use flint on torch_holder",
                                                         "move to_hall", "outside " + kHall}));
  EXPECT_EQ(CurrentBoard()->GetLevelPath(), kHall);
}

// The player asks the hint controller as the hint button does: pressing the charged
// button by mouse flies the pointer to the same hint, at each step of the way.
TEST(HintPlayerTest, TheHintButtonShowsTheHintThePlayerFollows) {
  QuestGame game{TestQuest()};
  for (const char* expected : {"take_flint_ep1", "use_flint_ep1", "move_to_hall_ep1"}) {
    auto* board = dynamic_cast<WalkBoard*>(CurrentBoard());
    ASSERT_NE(board, nullptr);
    board->hintRecharge.timer = HintTime;
    game.harness.update(1);
    const Voro::ButtonWidget& button = *board->hintButton;
    game.harness.click(button.x + button.width / 2, button.y + button.height / 2);
    ASSERT_NE(board->firstHint, nullptr) << expected;
    ASSERT_NE(board->firstHint->GetCurrentHint(), nullptr) << expected;
    EXPECT_EQ(board->firstHint->GetCurrentHint()->name, expected);
    EXPECT_EQ(game.player.currentHintName(), expected);
    // One step on by the hints.
    const size_t taken = game.player.steps.size();
    game.player.playUntil([&] { return game.player.steps.size() > taken; }, 2);
  }
}

TEST(HintPlayerTest, EachPlantedFaultFailsNamingTheState) {
  struct Case {
    const char* fault;
    std::function<void(TestQuest&)> plant;
    std::string failure;
  };
  const std::string yardState = "; level " + kYard + ", dialog none, hint ";
  const Case cases[] = {
      {"no hint left",
       [](TestQuest& q) { q.hints.erase(q.hints.find("<move"), q.hints.find("</hints>") - q.hints.find("<move")); },
       "no hint is left" + yardState +
           "none, hand empty, inventory [], last steps [take flint; use flint on torch_holder]"},
      {"a hint pointing at nothing",
       [](TestQuest& q) { q.hints.replace(q.hints.find("\"to_hall\""), 9, "\"to_hal\""); },
       "the hint points at zone to_hal, which is not on the board" + yardState +
           "move_to_hall_ep1, hand empty, inventory [], last steps [take flint; use flint on torch_holder; move to_hal]"},
      {"a zone left disabled",
       [](TestQuest& q) {
         q.story.episodes[0].useItem[0] =
             Row::On({"torch_holder"}).Item({"flint"}, {RemoveItemInHand(), Quest::EraseHint("use_flint_ep1")});
       },
       "the hint points at zone to_hall, which is disabled" + yardState +
           "move_to_hall_ep1, hand empty, inventory [], last steps [take flint; use flint on torch_holder; move to_hall]"},
      {"a zone refusing the item", [](TestQuest& q) { q.torchAccepts = "stone"; },
       "the hint's zone torch_holder refuses flint" + yardState +
           "use_flint_ep1, hand flint, inventory [flint], last steps [take flint; use flint on torch_holder]"},
      {"a dead end", [](TestQuest& q) { q.story.episodes[0].useItem.clear(); },
       "the step changed nothing" + yardState +
           "use_flint_ep1, hand flint, inventory [flint], last steps [take flint; use flint on torch_holder; use flint on torch_holder]"},
  };
  for (const Case& c : cases) {
    TestQuest quest;
    c.plant(quest);
    QuestGame game(quest);
    EXPECT_EQ(game.play(), c.failure) << c.fault;
  }
}

}  // namespace
