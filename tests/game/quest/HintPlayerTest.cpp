// The hint player on small walk scenes, a close-up, a cut scene, a hidden-object scene, a
// stand-in puzzle and a test quest: it reaches the goal by the hints, passes the puzzle by
// its skip button or by the test's outside step, and fails naming the state on each
// planted fault.
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/quest/Dispatch.h"
#include "game/quest/QuestInstall.h"
#include "framework/app/ButtonWidget.h"
#include "game/menus/GameDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CWalkBoard.h"
#include "game/shell/GameGlobals.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/BoardHarness.h"
#include "tests/support/minigames/StandInBoard.h"

namespace {

using namespace Quest;

const std::string kHintYard = LevelPath(1, "hp_yard");
const std::string kHall = LevelPath(1, "hp_hall");
const std::string kHintBox = LevelPath(1, "hp_box");
const std::string kCut = LevelPath(1, "hp_cut");
const std::string kSearch = LevelPath(1, "hp_search");
const std::string kCourt = LevelPath(1, "hp_court");
const std::string kChest = LevelPath(1, "hp_chest");
// The board of the hall when it is a puzzle: a row of the board table, its frame alone.
constexpr int kPuzzleType = LevelTypeRepairBridge;

std::string Utf16(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// What a case changes of the quest: its hints file, the yard's zones and the story.
struct TestQuest {
  std::string hints =
      "<hints>"
      "<take level_xml=\"" + kHintYard + "\" name=\"take_flint_ep1\" object_name=\"flint\"/>"
      "<use level_xml=\"" + kHintYard +
      "\" name=\"use_flint_ep1\" item_name=\"flint\" transfert_zone_name=\"torch_holder\"/>"
      "<move level_xml=\"" + kHintYard + "\" name=\"move_to_hall_ep1\" transfert_zone_name=\"to_hall\"/>"
      "<move level_xml=\"" + kHall + "\" name=\"pass_hall_puzzle_ep1\" transfert_zone_name=\"nowhere\"/>"
      "</hints>";
  std::string torchAccepts = "flint";

  // Where the flint lies: in the yard, or in the box's close-up.
  bool flintInTheBox = false;
  // Where the way to the hall leads: to the hall, or to a cut scene before it.
  std::string hallWay = kHall;
  // The hall is a puzzle board leading to the court, passed by its skip button; else a
  // walk scene the test passes from outside, as a puzzle not built yet.
  bool hallIsAPuzzle = false;
  // The hidden-object scene's list.
  // The ring lies under the mound until the shovel is used there, the pearl under a lid,
  // the shell in a chest the scene opens as a close-up, the key behind a lever.
  std::string searchList =
      "<items><item need_parts=\"coin\"/><item need_parts=\"ring\" use_objects=\"shovel mound\"/>"
      "<item need_parts=\"pearl\" over_object_name=\"lid\"/><item need_parts=\"key\" use_objects=\"lever\"/>"
      "<object_in_container need_parts=\"shell\" zone_name=\"to_chest\"/></items>";
  Story story;

  TestQuest() {
    EpisodeTables& ep1 = story.episodes[0];
    ep1.useItem = {Row::On({"torch_holder"})
                       .Item({"flint"}, {RemoveItemInHand(), Quest::EraseHint("use_flint_ep1"),
                                         Enable(kHintYard, "to_hall")})};
    ep1.levelEntered = {Row::On({kHall}).Do({Quest::EraseHint("move_to_hall_ep1")})};
    ep1.puzzlePassed = {
        Row::On({kHall}).Do({Quest::EraseHint("pass_hall_puzzle_ep1"), SetFlag("hall_solved", "yes")})};
  }

  // The flint lies in a box the yard opens as a close-up, its finding is announced by the
  // found-item dialog, and a cut scene leads to the hall.
  static TestQuest TheLongWay() {
    TestQuest quest;
    quest.flintInTheBox = true;
    quest.hallWay = kCut;
    quest.hints.replace(quest.hints.find(kHintYard), kHintYard.size(), kHintBox);
    quest.hints.insert(quest.hints.find("<take"),
                       "<move level_xml=\"" + kHintYard + "\" name=\"open_box_ep1\" transfert_zone_name=\"to_box\"/>");
    EpisodeTables& ep1 = quest.story.episodes[0];
    ep1.clickZone = {Row::On({"to_box"}).Do({Quest::EraseHint("open_box_ep1")})};
    ep1.itemAdded = {Row::On({"flint"}).Do({ShowFoundItemDialog("flint", 7001, false)})};
    ep1.useZoneCompleted = {Row::On({"dig"}).Do({Show(kSearch, "ring", Fade()), Hide(kSearch, "mound", NoFade())}),
                            Row::On({"pull"}).Do({Show(kSearch, "key", Fade())})};
    return quest;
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
// player that passes the hall's puzzle: by its skip button, or, when the hall is a walk
// scene, from outside as a built puzzle would report it.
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
    harness.writeFile(kHintYard, "<level level_type=\"walking\" background=\"data/levels/ep_1/hp_yard/back.xml\""
                             " transfert_zones=\"data/levels/ep_1/hp_yard/zones.xml\""
                             " on_ground_items=\"data/levels/ep_1/hp_yard/items.xml\"/>");
    const std::string flint = "<Object image=\"images/hp/flint.png\" pos=\"200 200\" render_queue=\"2\"/>";
    const std::string flintOnTheGround = "<items><item name=\"flint\"/></items>";
    harness.writeFile("data/levels/ep_1/hp_yard/back.xml",
                      "<scene><Object image=\"images/hp/back.png\" pos=\"512 384\" render_queue=\"-255\"/>" +
                          (quest.flintInTheBox ? "" : flint) +
                          "<Object image=\"images/hp/torch.png\" pos=\"500 300\" render_queue=\"1\"/></scene>");
    harness.writeFile("data/levels/ep_1/hp_yard/items.xml", quest.flintInTheBox ? "<items/>" : flintOnTheGround);
    harness.writeFile("data/levels/ep_1/hp_yard/zones.xml",
                      "<zones><object_zone name=\"torch_holder\" object=\"torch\" cursor_type=\"use\""
                      " item_name_to_use=\"" + quest.torchAccepts + "\"/>"
                      "<rect_zone name=\"to_box\" rect=\"100 500 200 600\" transfert_to=\"" + kHintBox + "\"/>"
                      "<rect_zone name=\"to_hall\" rect=\"800 300 900 400\" enabled=\"0\" cursor_type=\"move_right\""
                      " transfert_to=\"" + quest.hallWay + "\"/></zones>");
    // The box's close-up, its frame and buttons.
    harness.writeImage("images/interface/dialogs/increase/over.png", 600, 400);
    for (const char* button : {"button_close", "button_close_over", "button_close_down", "button_skip"})
      harness.writeImage(std::string("images/interface/dialogs/increase/") + button + ".png", 100, 30);
    harness.writeImage("images/hp/box_back.png", 600, 400, 0xFF403020u);
    harness.writeFile(kHintBox,
                      "<level level_type=\"increase_dialog\" background=\"data/levels/ep_1/hp_box/objects.xml\""
                      " on_ground_items=\"data/levels/ep_1/hp_box/items.xml\"/>");
    harness.writeFile("data/levels/ep_1/hp_box/objects.xml",
                      "<scene><Object image=\"images/hp/box_back.png\" pos=\"0 0\" render_queue=\"-255\"/>" +
                          (quest.flintInTheBox ? flint : "") + "</scene>");
    harness.writeFile("data/levels/ep_1/hp_box/items.xml", quest.flintInTheBox ? flintOnTheGround : "<items/>");
    // The cut scene and the hidden-object scene on the long way to the hall.
    harness.writeImage("images/interface/cut_scenes/button_skip.png", 80, 30);
    harness.writeFile(kCut, "<level level_type=\"cut_scene\" background=\"data/levels/ep_1/hp_hall/back.xml\""
                            " next_level=\"" + kSearch + "\"><phrases></phrases></level>");
    harness.writeFont("honamesFont", test::SceneHarness::kFontHeight);
    harness.writeFont("honamesFontHide", test::SceneHarness::kFontHeight);
    harness.writeImage("images/hp/coin.png", 30, 30);
    harness.writeImage("images/hp/ring.png", 30, 30);
    harness.writeImage("images/hp/shovel.png", 30, 30);
    harness.writeImage("images/hp/mound.png", 60, 40);
    harness.writeImage("images/hp/pearl.png", 30, 30);
    harness.writeImage("images/hp/lid.png", 60, 60);
    harness.writeImage("images/hp/lid_opened.png", 10, 10);
    harness.writeFile(kSearch, "<level level_type=\"ho\" background=\"data/levels/ep_1/hp_search/back.xml\""
                               " ho_objects=\"data/levels/ep_1/hp_search/list.xml\""
                               " transfert_zones=\"data/levels/ep_1/hp_search/zones.xml\" add_found_item=\"0\" next_level=\"" + kHall + "\"/>");
    harness.writeFile("data/levels/ep_1/hp_search/back.xml",
                      "<scene><Object image=\"images/hp/back.png\" pos=\"512 384\" render_queue=\"-255\"/>"
                      "<Object image=\"images/hp/coin.png\" pos=\"300 300\" render_queue=\"1\"/>"
                      "<Object image=\"images/hp/ring.png\" pos=\"600 200\" render_queue=\"1\"/>"
                      "<Object image=\"images/hp/mound.png\" pos=\"600 200\" render_queue=\"2\"/>"
                      "<Object image=\"images/hp/shovel.png\" pos=\"200 500\" render_queue=\"1\"/>"
                      "<Object image=\"images/hp/pearl.png\" pos=\"800 500\" render_queue=\"1\"/>"
                      "<Object image=\"images/hp/lid.png\" pos=\"800 500\" render_queue=\"2\"/>"
                      "<Object image=\"images/hp/lever.png\" pos=\"100 200\" render_queue=\"1\"/>"
                      "<Object image=\"images/hp/key.png\" pos=\"400 600\" render_queue=\"1\"/></scene>");
    harness.writeImage("images/hp/lever.png", 30, 60);
    harness.writeImage("images/hp/key.png", 30, 30);
    harness.writeFile("data/levels/ep_1/hp_search/zones.xml",
                      "<zones><object_zone name=\"dig\" object=\"mound\" item_name_to_use=\"shovel\"/>"
                      "<object_zone name=\"pull\" object=\"lever\"/>"
                      "<rect_zone name=\"to_chest\" rect=\"850 100 950 200\" transfert_to=\"" + kChest + "\"/></zones>");
    harness.writeImage("images/hp/shell.png", 30, 30);
    harness.writeFile(kChest, "<level level_type=\"increase_dialog\" background=\"data/levels/ep_1/hp_chest/objects.xml\""
                              " on_ground_items=\"data/levels/ep_1/hp_chest/items.xml\"/>");
    harness.writeFile("data/levels/ep_1/hp_chest/objects.xml",
                      "<scene><Object image=\"images/hp/box_back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
                      "<Object image=\"images/hp/shell.png\" pos=\"300 200\" render_queue=\"1\"/></scene>");
    harness.writeFile("data/levels/ep_1/hp_chest/items.xml", "<items><item name=\"shell\"/></items>");
    harness.writeFile("data/levels/ep_1/hp_search/list.xml", quest.searchList);
    harness.writeFile(kHall, quest.hallIsAPuzzle ? std::string("<level level_type=\"") + LevelTypeName(kPuzzleType) +
                                                       "\" next_level=\"" + kCourt + "\"/>"
                                                 : "<level level_type=\"walking\" background=\"data/levels/ep_1/hp_hall/back.xml\"/>");
    test::BoardHarness::writeFrameImages(harness);
    harness.writeImage("images/hp/court.png", 1024, 768, 0xFF204020u);
    harness.writeFile(kCourt, "<level level_type=\"walking\" background=\"data/levels/ep_1/hp_court/back.xml\"/>");
    harness.writeFile("data/levels/ep_1/hp_court/back.xml",
                      "<scene><Object image=\"images/hp/court.png\" pos=\"512 384\" render_queue=\"-255\"/></scene>");
    harness.writeFile("data/levels/ep_1/hp_hall/back.xml",
                      "<scene><Object image=\"images/hp/back.png\" pos=\"512 384\" render_queue=\"-255\"/></scene>");
    harness.writeFile("data/hints_ep1.xml", quest.hints);
    harness.installQuest(StorySteps(quest.story));
    harness.start();
    RegisterSceneBoards();
    RegisterGameDialogs();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* { return new WalkBoard(path); });
    test::StandInBoard::Register(kPuzzleType);
    UserProfile* profile = harness.choosePlayer("casual");
    // The skip button shows after a second instead of the difficulty's time.
    MiniGameSkipTime = 1.0f;
    profile->SetFlag("tutorial_was_shown", "yes");
    profile->SetFlag("ho_help_was_found", "yes");
    for (const char* hidden : {"ring", "key"}) profile->HideLevelObject(kSearch, hidden, false, false, 0, true, 0);
    harness.app.ReloadHints();
    harness.app.LoadLevel(kHintYard);
    if (!quest.hallIsAPuzzle) player.outsideStep(kHall, [] { ::OnMiniGamePassed(kHall); });
  }
  ~QuestGame() {
    ClearBoardMakers();
    MiniGameSkipTime = skipTimeBefore;
  }

  std::string play() {
    return player.playUntil([&] { return harness.app.GetActiveProfile()->GetFlag("hall_solved") == "yes"; });
  }

  // The story the installed steps run, kept while they are installed.
  TestQuest quest;
  const float skipTimeBefore = MiniGameSkipTime;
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

// The help the puzzle opens by itself holds its countdown until it is closed; once the
// skip button shows it is pressed, the story hears of the pass once, and the puzzle's
// next level comes on screen.
TEST(HintPlayerTest, APuzzleIsPassedByItsSkipButton) {
  TestQuest quest;
  quest.hallIsAPuzzle = true;
  QuestGame game{quest};
  EXPECT_EQ(game.player.playUntil([] { return CurrentBoard() && CurrentBoard()->GetLevelPath() == kCourt; }), "");
  EXPECT_EQ(game.player.steps, (std::vector<std::string>{"take flint", "use flint on torch_holder", "move to_hall",
                                                         "close dialog 1", "skip " + kHall}));
  EXPECT_EQ(game.harness.passedMiniGames, std::vector<std::string>{kHall});
  EXPECT_EQ(game.harness.app.GetActiveProfile()->GetFlag("hall_solved"), "yes");
  game.harness.manager().MarkAllDirty();
  game.harness.frame();
  EXPECT_FALSE(game.harness.graphics.imagesEndingIn("hp/court.png").empty());
  EXPECT_TRUE(game.harness.graphics.imagesEndingIn("button_skip.png").empty());
}

TEST(HintPlayerTest, PlaysTheCloseUpTheDialogsTheCutSceneAndTheHiddenObjectScene) {
  QuestGame game{TestQuest::TheLongWay()};
  EXPECT_EQ(game.play(), "");
  EXPECT_EQ(game.player.steps,
            (std::vector<std::string>{"move to_box", "take flint", "close dialog 0", "close close-up",
                                      "use flint on torch_holder", "move to_hall", "cut scene " + kCut,
                                      "find coin", "carry shovel onto mound", "find ring", "open lid", "find pearl",
                                      "use lever", "find key", "open to_chest", "find shell", "outside " + kHall}));
  EXPECT_EQ(CurrentBoard()->GetLevelPath(), kHall);
  // The hall is on the screen, with no close-up left over it: the screen drawn whole, as a
  // window exposed anew draws it (a still scene draws nothing new).
  game.harness.manager().MarkAllDirty();
  game.harness.frame();
  EXPECT_FALSE(game.harness.graphics.imagesEndingIn("hp/back.png").empty());
  EXPECT_TRUE(game.harness.graphics.imagesEndingIn("increase/over.png").empty());
}

TEST(HintPlayerTest, AListedObjectNotToBeSeenFailsNamingTheState) {
  const std::string state = "; level " + kSearch + ", hint generated_walk_hint, hand empty, inventory [], last steps [";
  const std::string onTheWay = "use flint on torch_holder; move to_hall; cut scene " + kCut + "; find coin";
  const std::pair<std::string, std::string> cases[] = {
      {"<item need_parts=\"rung\"/>", "the list names rung, which is not to be seen" +
                                           std::string(state).insert(state.find(", hint"), ", dialog none") +
                                           "close close-up; " + onTheWay + "]"},
      {"<object_in_container need_parts=\"rung\" zone_name=\"to_chest\"/>",
       "the list puts rung in zone to_chest, but " + kChest + " shows no rung" +
           std::string(state).insert(state.find(", hint"), ", dialog 2") + onTheWay + "; open to_chest]"},
  };
  for (const auto& [rung, failure] : cases) {
    TestQuest quest = TestQuest::TheLongWay();
    quest.searchList = "<items><item need_parts=\"coin\"/>" + rung + "</items>";
    QuestGame game{quest};
    EXPECT_EQ(game.play(), failure) << rung;
  }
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
  const std::string yardState = "; level " + kHintYard + ", dialog none, hint ";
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
      // The box opens, but its hint stays, so the box is closed again as not needed.
      {"a state coming back",
       [](TestQuest& q) {
         q = TestQuest::TheLongWay();
         q.story.episodes[0].clickZone.clear();
       },
       "the state came back" + yardState + "open_box_ep1, hand empty, inventory [], last steps [move to_box; close close-up]"},
  };
  for (const Case& c : cases) {
    TestQuest quest;
    c.plant(quest);
    QuestGame game(quest);
    EXPECT_EQ(game.play(), c.failure) << c.fault;
  }
}

}  // namespace
