// The altar on its generated level: stones dragged to empty places, from arrangements set
// through the board.
#include "game/minigames/CAidsAltarBoard.h"

#include "engine/KPixelBuffer.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <utility>

namespace {

using test::BoardHarness;

constexpr const char* kAltarLevel = "data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml";

// Places 0 to 11 (6, the bottom, empty), then the pockets 12 to 15.
const std::vector<std::string> kHome = {"sign_7", "sign_8", "sign_9", "sign_10", "sign_11", "sign_12",
                                        "",       "sign_2", "sign_3",  "sign_4",  "sign_5",  "sign_6",
                                        "",       "",       "",        ""};
// Each place's neighbours, in the order they are tried.
const std::vector<int> kNeighbours[] = {{11, 1, 12}, {2, 0},   {3, 1},  {4, 2},      {5, 3, 13}, {6, 4},
                                        {7, 5},      {8, 6},   {9, 7, 14}, {10, 8}, {11, 9, 15}, {0, 10},
                                        {0},         {4},      {8},     {10}};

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

// A person's plan for the altar, worked out on the stones' numbers (0 for an empty place).
using Altar = std::array<int, 16>;
struct Move {
  int from, to;
};

Altar AltarOf(const std::vector<std::string>& names) {
  Altar altar{};
  for (size_t place = 0; place < altar.size(); ++place)
    altar[place] = names[place].empty() ? 0 : std::stoi(names[place].substr(std::string("sign_").size()));
  return altar;
}

uint64_t KeyOf(const Altar& altar) {
  uint64_t key = 0;
  for (int stone : altar) key = key << 4 | uint64_t(stone);
  return key;
}

// The fewest slides along the ring (the pockets left as they are) that reach an
// arrangement where `done` holds; none found fails the test.
std::vector<Move> RingSlidesUntil(const Altar& start, const std::function<bool(const Altar&)>& done) {
  std::map<uint64_t, std::pair<uint64_t, Move>> cameFrom{{KeyOf(start), {0, {-1, -1}}}};
  std::deque<Altar> queue{start};
  while (!queue.empty()) {
    const Altar altar = queue.front();
    queue.pop_front();
    if (done(altar)) {
      std::vector<Move> moves;
      for (uint64_t key = KeyOf(altar); cameFrom[key].second.from >= 0; key = cameFrom[key].first)
        moves.insert(moves.begin(), cameFrom[key].second);
      return moves;
    }
    for (int from = 0; from < CAidsAltarBoard::kRingPlaces; ++from)
      for (int to : kNeighbours[from]) {
        if (!altar[from] || altar[to] || to >= CAidsAltarBoard::kRingPlaces) continue;
        Altar next = altar;
        std::swap(next[from], next[to]);
        if (!cameFrom.emplace(KeyOf(next), std::make_pair(KeyOf(altar), Move{from, to})).second) continue;
        queue.push_back(next);
      }
  }
  ADD_FAILURE() << "no slides along the ring reach the arrangement asked for";
  return {};
}

// The stones on the ring clockwise, starting with stone 2.
std::vector<int> RingOrder(const Altar& altar) {
  const int start = int(std::find(altar.begin(), altar.begin() + 12, 2) - altar.begin());
  std::vector<int> order;
  for (int step = 0; step < 12; ++step)
    if (int stone = altar[(start + step) % 12]) order.push_back(stone);
  return order;
}

// Along the ring the stones keep their order, so each stone out of order is lifted into the
// top pocket at place 0 and set back after the stone before it; the stones, then in order,
// go round until each stands home.
std::vector<Move> SolveAltar(Altar altar) {
  std::vector<Move> plan;
  const auto play = [&](const std::vector<Move>& moves) {
    for (const Move& move : moves) {
      EXPECT_TRUE(altar[move.from] && !altar[move.to]) << move.from << " to " << move.to;
      std::swap(altar[move.from], altar[move.to]);
      plan.push_back(move);
    }
  };
  for (;;) {
    const std::vector<int> order = RingOrder(altar);
    size_t inOrder = 0;
    while (inOrder < order.size() && order[inOrder] == 2 + int(inOrder)) ++inOrder;
    if (inOrder == order.size()) break;
    const int stone = 2 + int(inOrder);
    play(RingSlidesUntil(altar, [&](const Altar& a) { return a[0] == stone; }));
    play({{0, 12}});
    play(RingSlidesUntil(altar, [&](const Altar& a) {
      if (a[0]) return false;
      for (int place = 11; place > 0; --place)
        if (a[place]) return a[place] == stone - 1;
      return false;
    }));
    play({{12, 0}});
    if (testing::Test::HasFailure()) return plan;
  }
  const Altar home = AltarOf(kHome);
  play(RingSlidesUntil(altar, [&](const Altar& a) { return a == home; }));
  return plan;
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
  // Updates until every stone stands still on its place.
  void settle() {
    const auto still = [&] {
      for (const AltarPlace& place : board()->Places())
        if (place.stone && (place.stone->GetPosition() != Voro::Vector2(place.x, place.y) ||
                            WrapAngle360(place.stone->GetAngle()) != WrapAngle360(-place.angle)))
          return false;
      return true;
    };
    for (int update = 0; update < 500 && !still(); ++update) harness.update(1);
    ASSERT_TRUE(still());
  }
  std::vector<std::string> arrangement() {
    std::vector<std::string> names;
    for (int index = 0; index < CAidsAltarBoard::kPlaceCount; ++index) names.push_back(stoneOn(index));
    return names;
  }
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
  for (int from = 0; from < CAidsAltarBoard::kPlaceCount; ++from)
    for (int to : kNeighbours[from]) {
      SCOPED_TRACE(testing::Message() << from << " to " << to);
      // The place holds a stone, its neighbour none.
      std::vector<std::string> names = kHome;
      if (names[from].empty()) std::swap(names[from], names[from == 7 || to == 7 ? 9 : 7]);
      if (!names[to].empty()) std::swap(names[to], names[from == 6 || to == 6 ? 13 : 6]);
      board()->Arrange(names);
      const std::string stone = names[from];
      dragFrom(from, towards(from, to, 60));
      releaseMouse();
      EXPECT_EQ(stoneOn(to), stone);
      EXPECT_EQ(stoneOn(from), "");
    }
  EXPECT_FALSE(board()->IsSolved());

  board()->Arrange(Moved(kHome, 5, 6));
  dragFrom(6, towards(6, 5, 60));
  releaseMouse();
  ASSERT_TRUE(board()->IsSolved());
  harness.update(10);
  EXPECT_EQ(board()->FindObject("sign_1")->GetAlpha(), 10 * 2.5f);
}

// From the generated start, a person who drags stones to empty places, parking them in the
// pockets to change their order, solves the altar.
TEST_F(AidsAltar, TheShuffledStartIsSolvedByDraggingStonesThroughAPocket) {
  for (uint32_t seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    harness.seed(seed);
    harness.passedMiniGames.clear();
    ASSERT_TRUE(enter(kAltarLevel));
    ASSERT_NE(board(), nullptr);
    const std::vector<Move> plan = SolveAltar(AltarOf(arrangement()));
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_TRUE(std::any_of(plan.begin(), plan.end(), [](const Move& move) { return move.to == 12; }))
        << "the shuffle left the stones in order";
    for (const Move& move : plan) {
      ASSERT_NO_FATAL_FAILURE(settle());
      const std::string stone = stoneOn(move.from);
      dragFrom(move.from, towards(move.from, move.to, 60));
      releaseMouse();
      ASSERT_EQ(stoneOn(move.to), stone) << move.from << " to " << move.to;
    }
    ASSERT_TRUE(board()->IsSolved());
    EXPECT_TRUE(board()->FindObject("sign_1")->IsVisible());
    expectOnePassToTheNextLevel();
  }
}

// The background shows where stones stand: under each of the sixteen places a dark socket
// with a light rim, centred on the place, the floor beyond it.
TEST_F(AidsAltar, TheBackgroundShowsASocketUnderEveryPlaceAndPocket) {
  ASSERT_NE(board(), nullptr);
  std::string bytes;
  ASSERT_TRUE(test::readWholeFile(harness.folder.file("images/ep_5/aids_altar_minigame/background.jpg"), bytes));
  KPixelBuffer picture;
  ASSERT_TRUE(picture.decode(K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size())));
  const auto brightness = [&](const Voro::Vector2& at) {
    const uint32_t pixel = picture.pixels[size_t(std::lround(at.y)) * picture.width + size_t(std::lround(at.x))];
    return int(pixel & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel >> 16 & 0xFF);
  };
  const int floor = brightness(Voro::Vector2(20, 740));
  for (int index = 0; index < CAidsAltarBoard::kPlaceCount; ++index) {
    SCOPED_TRACE(testing::Message() << "place " << index);
    // Ring places looked at inwards; pockets sideways, clear of the ring place each hangs on.
    const bool onRing = index < CAidsAltarBoard::kRingPlaces;
    const Voro::Vector2 line = onRing ? Voro::Vector2(512, 392) - at(index) : at(index) - at(kNeighbours[index][0]);
    const Voro::Vector2 way = (onRing ? line : Voro::Vector2(-line.y, line.x)).Normalized();
    const auto along = [&](float distance) {
      return at(index) + Voro::Vector2(way.x * distance, way.y * distance);
    };
    EXPECT_LT(brightness(at(index)), floor - 30) << "the socket";
    EXPECT_GT(brightness(along(58)), floor + 100) << "its rim";
    EXPECT_NEAR(brightness(along(67)), floor, 20) << "the floor";
  }
}

}  // namespace
