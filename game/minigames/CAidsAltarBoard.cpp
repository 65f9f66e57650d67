/*
 * Runs the altar puzzle. Ring places 0 to 11 and pockets 12 to 15 share one vector, ring first, so
 * a place's index is also its position there. ReadLevel builds the ring, swaps its stones at
 * random and stands them at once; after that, UpdatePuzzle moves each stone one step towards its
 * place every frame. A press grabs a stone. A drag past the threshold that aims at an empty
 * neighbour swaps the two places' stones. Each move checks whether the eleven stones are home, and
 * when they are, the hidden first sign fades in at the bottom.
 */
#include "game/minigames/CAidsAltarBoard.h"

#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/Transform.h"
#include "game/shell/GameMath.h"

#include <utility>

namespace {

const Voro::Vector2 kRingCentre(512, 392);
constexpr float kRingRadius = 245;
constexpr int kShuffleExchanges = 100;
constexpr int kStoneLayer = 10;
constexpr float kRevealFadeSpeed = 2.5f;

struct Pocket {
  int index;
  float angle, x, y;
};
// Each pocket has the angle of the ring place it hangs on: 0, 4, 8 and 10.
constexpr Pocket kPockets[] = {{12, 0, 519, 57}, {13, 120, 798, 565}, {14, 240, 219, 554}, {15, 300, 220, 230}};

std::string SignName(int number) { return "sign_" + std::to_string(number); }

// In the order they are tried.
std::vector<int> NeighbourIndices(int place) {
  // Ring neighbours wrap round at the top, with 0 listing 11 and 11 listing 0. Places 0, 4, 8 and
  // 10 also list their pocket, and a pocket lists only its ring place. For example, place 3 gives
  // {4, 2}.
  switch (place) {
    case 0: return {11, 1, 12};
    case 4: return {5, 3, 13};
    case 8: return {9, 7, 14};
    case 10: return {11, 9, 15};
    case 11: return {0, 10};
    case 12: return {0};
    case 13: return {4};
    case 14: return {8};
    case 15: return {10};
    default: return {place + 1, place - 1};
  }
}

}  // namespace

std::string CAidsAltarBoard::HomeName(int place) {
  // Places 0 to 5 are home to sign_7 to sign_12, and places 7 to 11 to sign_2 to sign_6: place 3
  // holds sign_10, place 9 holds sign_4.
  if (place < kBottomPlace) return SignName(place + 7);
  if (place > kBottomPlace && place < kRingPlaces) return SignName(place - 5);
  return "";
}

Voro::Vector2 CAidsAltarBoard::RingPoint(float degrees) {
  Voro::Transform turn;
  turn.RotateDeg(degrees);
  // Rotates the point straight above the centre at the ring's radius: RingPoint(0) is (512, 147),
  // and RingPoint(180) lies at the bottom, (512, 637).
  return turn.GetMatrix().TransformPoint(Voro::Vector2(0, -kRingRadius)) + kRingCentre;
}

bool CAidsAltarBoard::IsAimedAt(const Voro::Vector2& toPlace, const Voro::Vector2& drag) {
  const Voro::Vector2 u = toPlace.Normalized(), dir = drag.Normalized();
  // Both vectors are normalised, so the dot product is the cosine; the drag counts when the angle
  // between them is under 0.45 radians, about 26 degrees.
  return ClampedAcos(u.x * dir.x + u.y * dir.y) < kAimTolerance;
}

void CAidsAltarBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  BuildRing();
  Shuffle();
  PlaceStones(false);
}

// The ring's first stone, "sign_1", waits hidden for the solved bottom place.
void CAidsAltarBoard::BuildRing() {
  for (int i = 0; i < kRingPlaces; ++i) {
    // Place i stands at i times 30 degrees (place 3 at 90), and both its point and its stone are
    // turned by minus that.
    const float angle = float(i * 360 / kRingPlaces);
    const Voro::Vector2 at = RingPoint(-angle);
    auto* stone = new CDrawableObject("images/ep_5/aids_altar_minigame/" + SignName(i + 1));
    stone->SetPosition(at.x, at.y);
    stone->SetAngle(-angle);
    stone->SetRenderQueue(kStoneLayer);
    AddObject(stone);
    if (i == 0) stone->HideAfter(0);
    // Place 0 is recorded empty although its stone exists, hidden; that stone, sign_1, is the one
    // RevealLastStone shows.
    places.push_back({i, at.x, at.y, angle, i == 0 ? nullptr : stone});
  }
  for (const Pocket& pocket : kPockets) places.push_back({pocket.index, pocket.x, pocket.y, pocket.angle, nullptr});
}

// The pockets take no part; the empty place moves like a stone.
void CAidsAltarBoard::Shuffle() {
  // Indices are drawn from 0 to 11, so the pockets stay empty; drawing the same place twice leaves
  // it unchanged.
  for (int exchange = 0; exchange < kShuffleExchanges; ++exchange) {
    const int a = Voro::RandomInt(kRingPlaces);
    const int b = Voro::RandomInt(kRingPlaces);
    std::swap(places[a].stone, places[b].stone);
  }
}

void CAidsAltarBoard::PlaceStones(bool animate) {
  for (const AltarPlace& place : places)
    if (place.stone) PlaceStone(place, animate);
}

// A stone first turns along the ring to its place's angle, then slides straight there: so
// a stone entering or leaving a pocket turns, then slides out or in.
void CAidsAltarBoard::PlaceStone(const AltarPlace& place, bool animate) {
  CDrawableObject* stone = place.stone;
  const float target = -place.angle;
  // Turning comes first. Until the wrapped angles match, the stone is only turned and set back on
  // the ring at its new angle, and the slide waits for later frames. When not animated, the stone
  // jumps to the target angle in a single call.
  if (WrapAngle360(stone->GetAngle()) != WrapAngle360(target)) {
    float angle = stone->GetAngle();
    if (animate) {
      RotateAngleTowards(&angle, target, kTurnSpeed);
    } else {
      angle = WrapAngle360(target);
    }
    stone->SetAngle(angle);
    const Voro::Vector2 at = RingPoint(angle);
    stone->SetPosition(at.x, at.y);
    return;
  }
  Voro::Vector2 at = stone->GetPosition();
  // A stone already standing there needs nothing more; otherwise it moves kSlideSpeed closer per
  // call.
  if (!(at != Voro::Vector2(place.x, place.y))) return;
  MovePointTowards(&at, place.x, place.y, kSlideSpeed);
  stone->SetPosition(at.x, at.y);
}

std::vector<AltarPlace*> CAidsAltarBoard::GetNeighbours(const AltarPlace& place) {
  std::vector<AltarPlace*> neighbours;
  // Indices that no place has are skipped.
  for (int index : NeighbourIndices(place.index))
    if (AltarPlace* neighbour = FindPlaceByIndex(index)) neighbours.push_back(neighbour);
  return neighbours;
}

AltarPlace* CAidsAltarBoard::FindPlaceByStone(const CDrawableObject* stone) {
  for (AltarPlace& place : places)
    if (stone && place.stone == stone) return &place;
  return nullptr;
}

AltarPlace* CAidsAltarBoard::FindPlaceByIndex(int index) {
  for (AltarPlace& place : places)
    if (place.index == index) return &place;
  return nullptr;
}

void CAidsAltarBoard::Arrange(const std::vector<std::string>& stoneNames) {
  for (size_t i = 0; i < places.size() && i < stoneNames.size(); ++i) {
    AltarPlace& place = places[i];
    // An empty name leaves the place empty; a null from FindObject skips the standing too.
    place.stone = stoneNames[i].empty() ? nullptr : FindObject(stoneNames[i]);
    if (!place.stone) continue;
    place.stone->SetAngle(WrapAngle360(-place.angle));
    place.stone->SetPosition(place.x, place.y);
  }
}

// ---------------------------------------------------------------------------------------
// The mouse

void CAidsAltarBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  // Only objects whose names contain "sign_" and that stand on a place can be grabbed.
  if (!object || object->GetName().find("sign_") == std::string::npos) return;
  AltarPlace* place = FindPlaceByStone(object);
  if (!place) return;
  grabbedPlace = place;
  pressPoint = Voro::Vector2(float(x), float(y));
}

void CAidsAltarBoard::MouseUp(int x, int y) { grabbedPlace = nullptr; }

// Until a neighbour qualifies the grab stays, and the same press dragged on may still move.
void CAidsAltarBoard::MouseDrag(int x, int y) {
  if (solved || !grabbedPlace) return;
  const Voro::Vector2 drag = Voro::Vector2(float(x), float(y)) - pressPoint;
  // Measured from the press point, not from the last move, so a slow drag keeps growing until it
  // passes 15 pixels.
  if (drag.Length() <= kDragThreshold) return;
  for (AltarPlace* neighbour : GetNeighbours(*grabbedPlace)) {
    // Full neighbours are passed over; the first empty one aimed at, in NeighbourIndices' order,
    // takes the stone.
    if (neighbour->stone) continue;
    const Voro::Vector2 toPlace = Voro::Vector2(neighbour->x, neighbour->y) -
                                  Voro::Vector2(grabbedPlace->x, grabbedPlace->y);
    if (IsAimedAt(toPlace, drag)) {
      MoveStone(*grabbedPlace, *neighbour);
      return;
    }
  }
}

// One move per press: the grab ends with it.
void CAidsAltarBoard::MoveStone(AltarPlace& from, AltarPlace& to) {
  // Only the stones change places; PlaceStones carries the stone to its new place over the frames
  // that follow.
  std::swap(from.stone, to.stone);
  grabbedPlace = nullptr;
  PlayBoardSound(Voro::RandomInt(100) < 50 ? "sounds/ep_5/aids_altar_minigame/stone_move_1"
                                           : "sounds/ep_5/aids_altar_minigame/stone_move_2");
  CheckSolved();
}

// ---------------------------------------------------------------------------------------
// Solving

void CAidsAltarBoard::CheckSolved() {
  if (solved) return;
  for (int i = 0; i < kRingPlaces; ++i) {
    // The bottom place is skipped, since it stays empty until the puzzle is solved; any other ring
    // place without its home stone ends the check.
    if (i == kBottomPlace) continue;
    const CDrawableObject* stone = places[i].stone;
    if (!stone || stone->GetName() != HomeName(i)) return;
  }
  solved = true;
  RevealLastStone();
}

void CAidsAltarBoard::RevealLastStone() {
  // sign_1 is set at 180 degrees, the bottom place's angle, but it isn't recorded on any place.
  CDrawableObject* last = FindObject(SignName(1));
  if (!last) return;
  last->Show();
  last->FadeIn(kRevealFadeSpeed, 0, true);
  last->SetAngle(WrapAngle360(180));
  const Voro::Vector2 bottom = RingPoint(180);
  last->SetPosition(bottom.x, bottom.y);
}

// Every stone home at once; the bottom place and the pockets end empty.
void CAidsAltarBoard::AutoSolve() {
  for (AltarPlace& place : places) {
    // Indices 12 and up are the pockets.
    if (place.index >= kRingPlaces || place.index == kBottomPlace) {
      place.stone = nullptr;
      continue;
    }
    CDrawableObject* stone = FindObject(HomeName(place.index));
    if (!stone) continue;
    place.stone = stone;
    // Positions are set before PlaceStones(false), which turns any stone whose angle differs
    // straight to its target and stands it on the ring point for that angle.
    stone->SetPosition(place.x, place.y);
  }
  PlaceStones(false);
  RevealLastStone();
}
