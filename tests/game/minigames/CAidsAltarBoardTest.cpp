// The altar on its generated level: stones dragged to empty places, from arrangements set
// through the board.
#include "game/minigames/CAidsAltarBoard.h"

#include "game/shell/GameMath.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using test::BoardHarness;

constexpr const char* kAltarLevel = "data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml";

bool AltarIsMoveSound(const std::string& sound) {
  return sound == "sounds/ep_5/aids_altar_minigame/stone_move_1" ||
         sound == "sounds/ep_5/aids_altar_minigame/stone_move_2";
}

// Every stone home: the bottom place and the pockets empty.
std::vector<std::string> HomeArrangement() {
  std::vector<std::string> names;
  for (int place = 0; place < CAidsAltarBoard::kPlaceCount; ++place) names.push_back(CAidsAltarBoard::HomeName(place));
  return names;
}

// The stone of the place moved to another place, its own left empty.
std::vector<std::string> Moved(std::vector<std::string> names, int from, int to) {
  names[to] = names[from];
  names[from] = "";
  return names;
}

Voro::Vector2 Turned(const Voro::Vector2& v, float radians) {
  return Voro::Vector2(v.x * std::cos(radians) - v.y * std::sin(radians), v.x * std::sin(radians) + v.y * std::cos(radians));
}

class AidsAltar : public test::DemoBoardFixture {
 protected:
  AidsAltar() : DemoBoardFixture({"images/ep_5/aids_altar_minigame/"}) { EXPECT_TRUE(enter(kAltarLevel)); }
  CAidsAltarBoard* board() { return dynamic_cast<CAidsAltarBoard*>(harness.board()); }
  const AltarPlace& place(int index) { return board()->Places()[index]; }
  Voro::Vector2 at(int index) { return Voro::Vector2(place(index).x, place(index).y); }
  std::string stoneOn(int index) { return place(index).stone ? place(index).stone->GetName() : ""; }
  // A press on the place's stone dragged by the offset; the button stays down.
  void dragFrom(int index, const Voro::Vector2& offset) {
    pressX = int(std::lround(place(index).x));
    pressY = int(std::lround(place(index).y));
    harness.press(pressX, pressY);
    dragBy(offset);
  }
  // The held mouse to the offset from the press.
  void dragBy(const Voro::Vector2& offset) {
    mouseX = pressX + int(std::lround(offset.x));
    mouseY = pressY + int(std::lround(offset.y));
    harness.drag(mouseX, mouseY);
  }
  // From the place towards another, so far.
  Voro::Vector2 towards(int from, int to, float length) {
    const Voro::Vector2 way = (at(to) - at(from)).Normalized();
    return Voro::Vector2(way.x * length, way.y * length);
  }
  void releaseMouse() { harness.release(mouseX, mouseY); }
  size_t moveSounds() {
    const std::vector<std::string> sounds = soundsPlayed();
    return size_t(std::count_if(sounds.begin(), sounds.end(), AltarIsMoveSound));
  }

  int pressX = 0, pressY = 0, mouseX = 0, mouseY = 0;
};

TEST_F(AidsAltar, TheStonesStandOnTheRingAndTheFirstWaitsHidden) {
  ASSERT_NE(board(), nullptr);
  const struct {
    int place;
    float x, y;
  } spots[] = {{0, 512, 147}, {3, 757, 392}, {6, 512, 637}, {9, 267, 392},
               {12, 519, 57}, {13, 798, 565}, {14, 219, 554}, {15, 220, 230}};
  for (const auto& spot : spots) {
    EXPECT_NEAR(place(spot.place).x, spot.x, 1e-3f) << spot.place;
    EXPECT_NEAR(place(spot.place).y, spot.y, 1e-3f) << spot.place;
  }
  int stones = 0;
  for (int i = 0; i < CAidsAltarBoard::kRingPlaces; ++i) {
    if (!place(i).stone) continue;
    ++stones;
    EXPECT_NEAR(place(i).stone->GetPosition().x, place(i).x, 1e-3f) << i;
    EXPECT_EQ(WrapAngle360(place(i).stone->GetAngle()), WrapAngle360(-place(i).angle)) << i;
  }
  EXPECT_EQ(stones, 11);
  EXPECT_FALSE(board()->FindObject("sign_1")->IsVisible());
}

// The aim is strict at 0.45 radians; a drag aimed exactly along the line moves, although
// the dot product of the two unit vectors rounds past 1.
TEST(AltarAim, TheConeIsStrictAndAnExactAimCounts) {
  const Voro::Vector2 line(1, 4);
  ASSERT_GT(line.Normalized().x * line.Normalized().x + line.Normalized().y * line.Normalized().y, 1.0f);
  EXPECT_TRUE(CAidsAltarBoard::IsAimedAt(line, line));
  const Voro::Vector2 right(100, 0);
  EXPECT_TRUE(CAidsAltarBoard::IsAimedAt(right, Turned(right, 0.4499f)));
  EXPECT_TRUE(CAidsAltarBoard::IsAimedAt(right, Turned(right, -0.4499f)));
  EXPECT_FALSE(CAidsAltarBoard::IsAimedAt(right, Turned(right, 0.4502f)));
  EXPECT_FALSE(CAidsAltarBoard::IsAimedAt(right, Turned(right, 3.0f)));
}

// Up to 15 pixels is no drag yet; the same press dragged to 16 moves the stone, and the
// grab ends with the move.
TEST_F(AidsAltar, ADragMovesOnlyBeyondFifteenPixelsAndOnceAPress) {
  ASSERT_NE(board(), nullptr);
  std::vector<std::string> names = Moved(HomeArrangement(), 5, 6);
  std::swap(names[0], names[1]);
  board()->Arrange(names);
  dragFrom(6, Voro::Vector2(15, 0));
  EXPECT_EQ(board()->GrabbedPlace(), &place(6));
  EXPECT_EQ(stoneOn(5), "");
  dragBy(Voro::Vector2(16, 0));
  EXPECT_EQ(stoneOn(5), "sign_12");
  EXPECT_EQ(stoneOn(6), "");
  EXPECT_EQ(board()->GrabbedPlace(), nullptr);
  EXPECT_EQ(moveSounds(), 1u);
  dragBy(Voro::Vector2(-60, 0));
  EXPECT_EQ(stoneOn(5), "sign_12") << "one move per press";
  releaseMouse();
  EXPECT_FALSE(board()->IsSolved());
}

// By mouse: a drag well inside the cone round the line to the empty place moves, one well
// outside does not.
TEST_F(AidsAltar, ADragOffTheLineToTheEmptyPlaceMovesNothing) {
  ASSERT_NE(board(), nullptr);
  board()->Arrange(Moved(HomeArrangement(), 5, 6));
  for (float off : {0.5f, -0.5f}) {
    dragFrom(6, Turned(towards(6, 5, 200), off));
    releaseMouse();
    EXPECT_EQ(stoneOn(6), "sign_12") << off;
  }
  dragFrom(6, Turned(towards(6, 5, 200), 0.4f));
  releaseMouse();
  EXPECT_EQ(stoneOn(5), "sign_12");
}

// Pocket 13 hangs on place 4 alone: its stone goes only there, and only place 4's stone
// comes in.
TEST_F(AidsAltar, PocketThirteenTradesOnlyWithPlaceFour) {
  ASSERT_NE(board(), nullptr);
  std::vector<std::string> names = Moved(HomeArrangement(), 4, 13);
  std::swap(names[0], names[1]);
  board()->Arrange(names);
  for (int from : {5, 3}) {
    dragFrom(from, towards(from, 13, 60));
    releaseMouse();
    EXPECT_EQ(stoneOn(from), CAidsAltarBoard::HomeName(from)) << from;
  }
  EXPECT_EQ(moveSounds(), 0u);
  dragFrom(13, towards(13, 4, 60));
  releaseMouse();
  EXPECT_EQ(stoneOn(4), "sign_11");
  harness.update(200);
  dragFrom(4, towards(4, 13, 60));
  releaseMouse();
  EXPECT_EQ(stoneOn(13), "sign_11");
  EXPECT_EQ(moveSounds(), 2u);
}

// Into the pocket a stone keeps its angle and slides straight out; along the ring it turns
// 0.7 degrees an update, staying on the ring, 30 degrees in all.
TEST_F(AidsAltar, StonesTurnAlongTheRingAndSlideStraightIntoPockets) {
  ASSERT_NE(board(), nullptr);
  board()->Arrange(HomeArrangement());
  dragFrom(4, towards(4, 13, 60));
  releaseMouse();
  CDrawableObject* out = place(13).stone;
  ASSERT_NE(out, nullptr);
  harness.update(1);
  EXPECT_EQ(out->GetAngle(), 240);
  EXPECT_NEAR((out->GetPosition() - at(4)).Length(), 3.5f, 1e-3f);
  EXPECT_NEAR((at(13) - out->GetPosition()).Length(), (at(13) - at(4)).Length() - 3.5f, 1e-3f);

  board()->Arrange(Moved(HomeArrangement(), 4, 13));
  dragFrom(3, towards(3, 4, 60));
  releaseMouse();
  CDrawableObject* along = place(4).stone;
  ASSERT_EQ(along->GetName(), "sign_10");
  harness.update(1);
  EXPECT_NEAR(along->GetAngle(), 269.3f, 1e-3f);
  EXPECT_NEAR((along->GetPosition() - Voro::Vector2(512, 392)).Length(), 245, 0.01f);
  harness.update(42);
  EXPECT_NEAR(WrapAngle360(along->GetAngle()), 240, 1e-3f);
  EXPECT_NEAR(along->GetPosition().x, place(4).x, 0.01f);
  EXPECT_NEAR(along->GetPosition().y, place(4).y, 0.01f);
}

// The skip sets every stone home at once, empties the bottom place and the pockets, and
// the first stone fades in at the bottom.
TEST_F(AidsAltar, TheSkipSetsEveryStoneHomeAndRevealsTheFirst) {
  ASSERT_NE(board(), nullptr);
  harness.update(BoardHarness::updatesPast(1.0f));
  soundsPlayed();
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  for (int i = 0; i < CAidsAltarBoard::kPlaceCount; ++i) {
    EXPECT_EQ(stoneOn(i), CAidsAltarBoard::HomeName(i)) << i;
    if (place(i).stone) {
      EXPECT_NEAR(place(i).stone->GetPosition().y, place(i).y, 1e-3f) << i;
    }
  }
  CDrawableObject* first = board()->FindObject("sign_1");
  EXPECT_TRUE(first->IsVisible());
  EXPECT_TRUE(first->IsFadingIn());
  EXPECT_NEAR(first->GetPosition().x, 512, 1e-3f);
  EXPECT_NEAR(first->GetPosition().y, 637, 1e-3f);
  EXPECT_EQ(first->GetAngle(), 180);
  EXPECT_EQ(moveSounds(), 0u);
}

// One slide from home, a drag towards the empty place solves the altar by mouse.
TEST_F(AidsAltar, OneSlideFromHomeADragSolvesAndPasses) {
  ASSERT_NE(board(), nullptr);
  board()->Arrange(Moved(HomeArrangement(), 5, 6));
  dragFrom(6, Voro::Vector2(40, 0));
  releaseMouse();
  ASSERT_TRUE(board()->IsSolved());
  EXPECT_TRUE(board()->FindObject("sign_1")->IsVisible());
  harness.update(60);
  EXPECT_NEAR(place(5).stone->GetPosition().x, place(5).x, 1e-3f);
  expectOnePassToTheNextLevel();
}

// The altar's tables by mouse: every listed neighbour of every place takes that place's
// stone when it is the empty one; one slide from the home arrangement, written out, solves,
// and the first stone fades in at 2.5 an update.
TEST_F(AidsAltar, TheNeighbourAndHomeTablesByMouse) {
  ASSERT_NE(board(), nullptr);
  // Places 0 to 11 (6, the bottom, empty), then the pockets 12 to 15.
  const std::vector<std::string> home = {"sign_7", "sign_8", "sign_9", "sign_10", "sign_11", "sign_12",
                                         "",       "sign_2", "sign_3",  "sign_4",  "sign_5",  "sign_6",
                                         "",       "",       "",        ""};
  const struct {
    int place;
    std::vector<int> neighbours;
  } table[] = {{0, {11, 1, 12}}, {1, {2, 0}},  {2, {3, 1}},       {3, {4, 2}},   {4, {5, 3, 13}}, {5, {6, 4}},
               {6, {7, 5}},      {7, {8, 6}},  {8, {9, 7, 14}},   {9, {10, 8}},  {10, {11, 9, 15}},
               {11, {0, 10}},    {12, {0}},    {13, {4}},         {14, {8}},     {15, {10}}};
  for (const auto& row : table)
    for (int to : row.neighbours) {
      SCOPED_TRACE(testing::Message() << row.place << " to " << to);
      // The place holds a stone, its neighbour none.
      std::vector<std::string> names = home;
      if (names[row.place].empty()) std::swap(names[row.place], names[row.place == 7 || to == 7 ? 9 : 7]);
      if (!names[to].empty()) std::swap(names[to], names[row.place == 6 || to == 6 ? 13 : 6]);
      board()->Arrange(names);
      const std::string stone = names[row.place];
      dragFrom(row.place, towards(row.place, to, 60));
      releaseMouse();
      EXPECT_EQ(stoneOn(to), stone);
      EXPECT_EQ(stoneOn(row.place), "");
    }
  EXPECT_FALSE(board()->IsSolved());

  board()->Arrange(Moved(home, 5, 6));
  dragFrom(6, towards(6, 5, 60));
  releaseMouse();
  ASSERT_TRUE(board()->IsSolved());
  harness.update(10);
  EXPECT_EQ(board()->FindObject("sign_1")->GetAlpha(), 10 * 2.5f);
}

}  // namespace
