// The flute on its generated level, played by mouse: blue then green at 0.8 s a note, then
// red, yellow and blue at 0.6 s.
#include "game/minigames/CFluteMiniGameBoard.h"

#include "framework/app/ButtonWidget.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kFluteLevel = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";
const std::string kSound = "sounds/ep_2/flute_mini_game/flute_mini_game_";
const std::string kBlue = kSound + "2", kGreen = kSound + "1", kRed = kSound + "3", kYellow = kSound + "4";
const std::string kFalse = kSound + "5";
// Updates of the first melody's note interval and of the pause before the next melody.
constexpr int kFirstInterval = 80, kSecondInterval = 60, kNextMelodyPause = 150;
// Enough for any wait of the level.
constexpr int kFluteLongWait = 1000;

class Flute : public test::DemoBoardFixture {
 protected:
  Flute() : DemoBoardFixture({"images/ep_2/flute_mini_game/"}) {}
  CFluteMiniGameBoard* board() { return dynamic_cast<CFluteMiniGameBoard*>(harness.board()); }
  using Phase = CFluteMiniGameBoard::Phase;
  // The flute's sounds played since the last call; the buttons' hover sounds left out.
  std::vector<std::string> notesPlayed() {
    std::vector<std::string> notes;
    for (const std::string& sound : soundsPlayed())
      if (sound.rfind(kSound, 0) == 0) notes.push_back(sound);
    return notes;
  }
  // Updates until a note sounds; answers how many it took (kFluteLongWait when none came) and
  // what was played.
  int updatesUntilANote(std::vector<std::string>* played) {
    for (int count = 1; count <= kFluteLongWait; ++count) {
      harness.update(1);
      *played = notesPlayed();
      if (!played->empty()) return count;
    }
    return kFluteLongWait;
  }
  void waitForTurn() {
    for (int i = 0; i < kFluteLongWait && board()->GetPhase() != Phase::PlayersTurn; ++i) harness.update(1);
    ASSERT_EQ(board()->GetPhase(), Phase::PlayersTurn);
    soundsPlayed();
  }
  void press(int id) { clickCentre(board()->ColourButton(id)); }
  bool holesEnabled() {
    for (int id = CFluteMiniGameBoard::kBlueButtonId; id <= CFluteMiniGameBoard::kGreenButtonId; ++id)
      if (board()->ColourButton(id)->disabled) return false;
    return true;
  }
};

// The melodies by mouse, each after its playback: one pass, then the next level.
TEST_F(Flute, AWinByMouseRepeatsBothMelodies) {
  ASSERT_TRUE(enter(kFluteLevel));
  ASSERT_EQ(board()->Melodies().size(), 2u);
  ASSERT_NO_FATAL_FAILURE(waitForTurn());
  EXPECT_TRUE(holesEnabled());
  press(CFluteMiniGameBoard::kBlueButtonId);
  press(CFluteMiniGameBoard::kGreenButtonId);
  EXPECT_EQ(notesPlayed(), (std::vector<std::string>{kBlue, kGreen}));
  ASSERT_EQ(board()->GetPhase(), Phase::Playing);
  EXPECT_FALSE(holesEnabled());
  ASSERT_NO_FATAL_FAILURE(waitForTurn());
  for (int id : {CFluteMiniGameBoard::kRedButtonId, CFluteMiniGameBoard::kYellowButtonId,
                 CFluteMiniGameBoard::kBlueButtonId})
    press(id);
  EXPECT_EQ(board()->GetPhase(), Phase::AllDone);
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The four holes: each sits at its centre and sounds its note when pressed there; a note
// played rises from (0, 250) on layer 25, fading in by 4.5 an update.
TEST_F(Flute, EveryHoleSitsAtItsCentreWithItsNote) {
  struct Hole {
    int id;
    const char* colour;
    const char* sound;
    int centreX, centreY;
  };
  const Hole holes[] = {{3, "blue", "2", 409, 480},
                        {4, "red", "3", 560, 480},
                        {5, "yellow", "4", 720, 480},
                        {6, "green", "1", 870, 480}};
  ASSERT_TRUE(enter(kFluteLevel));
  std::vector<std::string> played;
  updatesUntilANote(&played);
  ASSERT_EQ(board()->FlyingNotes().size(), 1u);
  const CDrawableObject* note = board()->FlyingNotes()[0];
  // Its rise is drawn from that corner.
  const Voro::Vector2 corner(note->GetFrameWidth() * 0.5f, note->GetFrameHeight() * 0.5f);
  EXPECT_TRUE(test::SamePoint(note->GetDrawPosition(false) - corner, {0, 250}));
  EXPECT_EQ(note->GetRenderQueue(), 25);
  harness.update(20);
  EXPECT_NEAR(note->GetAlpha(), 21 * 4.5f, 4.5f);
  for (const Hole& hole : holes) {
    SCOPED_TRACE(hole.colour);
    // A melody of this hole's note alone, repeated by a press on its centre.
    ASSERT_NO_FATAL_FAILURE(rewrite(kFluteLevel, "<notes>[^]*</notes>",
                                    std::string("<notes><melody><note name=\"") + hole.colour +
                                        "\"/></melody></notes>"));
    ASSERT_TRUE(enter(kFluteLevel));
    const Voro::Widget* button = board()->ColourButton(hole.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x + button->width / 2, hole.centreX);
    EXPECT_EQ(button->y + button->height / 2, hole.centreY);
    ASSERT_NO_FATAL_FAILURE(waitForTurn());
    harness.click(hole.centreX, hole.centreY);
    EXPECT_EQ(notesPlayed(), std::vector<std::string>{kSound + hole.sound});
    EXPECT_TRUE(board()->IsSolved());
  }
}

// The help opens before any note; the melody delay waits while it is open, so the first
// note comes the rest of the delay and one note interval after it closed. A right melody
// leads to the next one 1.5 s later, its first note one interval after that.
TEST_F(Flute, NotesFollowTheDelayAndTheInterval) {
  ASSERT_TRUE(enter(kFluteLevel));
  EXPECT_EQ(helpTexts, std::vector<int>{1200});
  std::vector<std::string> played;
  const int untilFirst = updatesUntilANote(&played);
  EXPECT_EQ(played, std::vector<std::string>{kBlue});
  EXPECT_NEAR(untilFirst, 100 - test::BoardHarness::updatesPast(MiniGameHelpDelay) + kFirstInterval, 2);
  ASSERT_EQ(board()->FlyingNotes().size(), 1u);
  EXPECT_EQ(board()->FlyingNotes()[0]->GetRenderQueue(), 25);
  EXPECT_NEAR(updatesUntilANote(&played), kFirstInterval, 1);
  EXPECT_EQ(played, std::vector<std::string>{kGreen});
  ASSERT_NO_FATAL_FAILURE(waitForTurn());
  press(CFluteMiniGameBoard::kBlueButtonId);
  press(CFluteMiniGameBoard::kGreenButtonId);
  notesPlayed();
  EXPECT_NEAR(updatesUntilANote(&played), kNextMelodyPause + kSecondInterval, 2);
  EXPECT_EQ(played, std::vector<std::string>{kRed});
}

// The player's turn begins in the update after the last note has floated away; until then
// the holes show their colours and take no press.
TEST_F(Flute, TheTurnFollowsTheLastNoteAndDisabledHolesTakeNothing) {
  ASSERT_TRUE(enter(kFluteLevel));
  while (!board()->PendingNotes().empty() && board()->GetPhase() == Phase::Playing) harness.update(1);
  ASSERT_FALSE(board()->FlyingNotes().empty());
  soundsPlayed();
  press(CFluteMiniGameBoard::kBlueButtonId);
  press(CFluteMiniGameBoard::kGreenButtonId);
  EXPECT_TRUE(notesPlayed().empty());
  EXPECT_TRUE(board()->PendingNotes().empty());
  EXPECT_FALSE(holesEnabled());
  while (!board()->FlyingNotes().empty()) {
    EXPECT_EQ(board()->GetPhase(), Phase::Playing);
    harness.update(1);
  }
  EXPECT_EQ(board()->GetPhase(), Phase::Playing) << "the update that let the last note go";
  harness.update(1);
  EXPECT_EQ(board()->GetPhase(), Phase::PlayersTurn);
  EXPECT_TRUE(holesEnabled());
  EXPECT_EQ(board()->PendingNotes(), (std::deque<std::string>{"blue", "green"}));
}

// A wrong press sounds the false note and replays the melody from its first note, one
// note interval later, without the melody delay.
TEST_F(Flute, AWrongPressReplaysAtOnce) {
  ASSERT_TRUE(enter(kFluteLevel));
  ASSERT_NO_FATAL_FAILURE(waitForTurn());
  press(CFluteMiniGameBoard::kBlueButtonId);
  press(CFluteMiniGameBoard::kRedButtonId);
  EXPECT_EQ(notesPlayed(), (std::vector<std::string>{kBlue, kFalse}));
  EXPECT_EQ(board()->GetPhase(), Phase::Playing);
  EXPECT_FALSE(holesEnabled());
  std::vector<std::string> played;
  EXPECT_NEAR(updatesUntilANote(&played), kFirstInterval, 1);
  EXPECT_EQ(played, std::vector<std::string>{kBlue});
}

// The menu button's release is no note: it clicks, the turn goes on.
TEST_F(Flute, TheMenuButtonIsNoWrongNote) {
  ASSERT_TRUE(enter(kFluteLevel));
  ASSERT_NO_FATAL_FAILURE(waitForTurn());
  // The menu button sits in the top right corner, its insets round it.
  harness.click(1024 - 30, 30);
  const std::vector<std::string> played = soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/game_sounds/button_click"), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), kFalse), 0);
  EXPECT_EQ(board()->GetPhase(), Phase::PlayersTurn);
  EXPECT_EQ(board()->PendingNotes(), (std::deque<std::string>{"blue", "green"}));
}

// The skip and the developer key solve and leave the playback running.
TEST_F(Flute, SolvingLeavesThePlaybackRunning) {
  ASSERT_TRUE(enter(kFluteLevel));
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_EQ(board()->GetPhase(), Phase::Playing);
  std::vector<std::string> played;
  updatesUntilANote(&played);
  EXPECT_EQ(played, std::vector<std::string>{kBlue}) << "the melody goes on";
  CheatMode = true;
  harness.manager().OnKeyDown(CMiniGameBoard::kDeveloperKey);
  EXPECT_EQ(board()->GetPhase(), Phase::Playing);
}

// A melody's numbers that the notes cannot play by (a rise that never ends, no number a
// float holds, a wait backwards) are not taken: the defaults play, and the player's turn
// comes after the notes.
TEST_F(Flute, AMelodysNumbersOutOfRangeAreNotTaken) {
  for (const char* numbers : {"anim_speed=\"-1e38\" time_between_notes=\"-2\"",
                              "anim_speed=\"0\" time_between_notes=\"1e39\"",
                              "anim_speed=\"1e39\" time_between_notes=\"4000\""}) {
    SCOPED_TRACE(numbers);
    ASSERT_NO_FATAL_FAILURE(
        rewrite(kFluteLevel, "<melody[^>]*time_between_notes=\"[^\"]*\">(<note name=\"blue\"/><note name=\"green\"/>)",
                std::string("<melody ") + numbers + ">$1"));
    ASSERT_TRUE(enter(kFluteLevel));
    ASSERT_EQ(board()->Melodies().size(), 2u);
    EXPECT_EQ(board()->Melodies().front().animationSpeed, 1.0f);
    EXPECT_EQ(board()->Melodies().front().noteInterval, 1.0f);
    ASSERT_NO_FATAL_FAILURE(waitForTurn());
    EXPECT_TRUE(holesEnabled());
  }
}

// A level without a melody has nothing to play: solved at once, logged.
TEST_F(Flute, WithoutAMelodyTheBoardIsSolvedAtOnce) {
  rewrite(kFluteLevel, "<notes>[^]*</notes>", "<notes/>");
  test::LogCapture log;
  ASSERT_TRUE(enter(kFluteLevel));
  EXPECT_TRUE(log.contains("no melody"));
  EXPECT_EQ(board()->GetPhase(), Phase::AllDone);
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

}  // namespace
