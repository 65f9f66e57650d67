/*
 * Moves a CrabCreature round a loop of waypoints read from an XML file. The constructor reads the
 * waypoints, draws the first waypoint's target and, when there are at least two, places the
 * creature on the first leg. Each Update runs UpdateFear, which eases the shared speed factor and
 * may switch the current index to the refuge. It then runs either Walk, which steps toward the
 * current target and starts resting on arrival, or Rest, which runs down the stay time and moves
 * on to the next waypoint. PrepareWaypoint draws a waypoint's target, speed and stay time anew
 * each time it becomes current.
 */
#include "game/shell/CrabWalker.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"

#include <cmath>
#include <memory>

namespace {

// Distance in pixels between the creature and the mouse below which the creature is frightened.
constexpr float kFearDistance = 50;
// The speed factor a frightened creature eases toward; otherwise it eases back to 1.
constexpr float kFrightenedFactor = 5;
// The refuge is the second waypoint; a walker with only one waypoint flees to index 0.
constexpr int kRefugeIndex = 1;

constexpr Voro::FloatField kPos{"pos", -kCoordinateLimit, kCoordinateLimit, 0};
constexpr Voro::FloatField kDeltaPos{"delta_pos", -kCoordinateLimit, kCoordinateLimit, 0};
// Pixels per second, and seconds.
constexpr Voro::FloatField kMoveSpeedMax{"move_speed_max", 0, 10000, 15};
constexpr Voro::FloatField kMoveSpeedMin{"move_speed_min", 0, 10000, 5};
constexpr Voro::FloatField kStayTimeMax{"stay_time_max", 0, kSecondsLimit, 10};
constexpr Voro::FloatField kStayTimeMin{"stay_time_min", 0, kSecondsLimit, 5};

constexpr int kCrabCount = 5;

}  // namespace

std::optional<CrabPictures> PicturesOfCrab(const std::string& creatureName) {
  // "crab_3" gives the walking picture "crab_3" and the resting picture "crab_stay_3"; "crab_6" or
  // "crab_03" gives nothing.
  for (int n = 1; n <= kCrabCount; ++n)
    if (creatureName == "crab_" + std::to_string(n))
      return CrabPictures{creatureName, "crab_stay_" + std::to_string(n)};
  return std::nullopt;
}

CrabWalker::CrabWalker(CrabCreature* creature, const std::string& waypointFile, Voro::MersenneTwister* random)
    : creature(creature), waypointFile(waypointFile), random(random ? random : &Voro::SharedRandom) {
  ReadWaypoints();
  PrepareWaypoint(0);
  // PlaceOnFirstLeg reads waypoints 0 and 1, so it runs only with two or more waypoints and a
  // creature.
  if (waypoints.size() >= 2 && creature) PlaceOnFirstLeg();
  if (creature) {
    creature->UseRectHitTest();
    // The name is fixed now, so pictures shown later do not change the name PicturesOfCrab looks
    // up.
    creature->KeepName(creature->GetName());
  }
}

void CrabWalker::ReadWaypoints() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(waypointFile);
  // An unreadable file leaves no waypoints, and Update then does nothing.
  if (!root) return;
  for (const std::unique_ptr<XmlNode>& child : root->children) {
    CrabWaypoint waypoint;
    // Each child element becomes a waypoint whatever its tag; a point the element lacks keeps the
    // default.
    waypoint.pos = ReadPoint(*child, kPos).value_or(waypoint.pos);
    waypoint.deltaPos = ReadPoint(*child, kDeltaPos).value_or(waypoint.deltaPos);
    ReadNumber(*child, kMoveSpeedMax, waypoint.moveSpeedMax);
    ReadNumber(*child, kMoveSpeedMin, waypoint.moveSpeedMin);
    ReadNumber(*child, kStayTimeMax, waypoint.stayTimeMax);
    ReadNumber(*child, kStayTimeMin, waypoint.stayTimeMin);
    waypoints.push_back(waypoint);
  }
}

float CrabWalker::Random(float x) { return random->NextFloat(x); }

void CrabWalker::PrepareWaypoint(int index) {
  if (index < 0 || index >= int(waypoints.size())) return;
  CrabWaypoint& waypoint = waypoints[size_t(index)];
  const float x = waypoint.pos.x + Random(waypoint.deltaPos.x);
  waypoint.target = Voro::Vector2(x, waypoint.pos.y + Random(waypoint.deltaPos.y));
  waypoint.speed = waypoint.moveSpeedMin + Random(waypoint.moveSpeedMax - waypoint.moveSpeedMin);
  waypoint.stayTime = waypoint.stayTimeMin + Random(waypoint.stayTimeMax - waypoint.stayTimeMin);
  // Each new visit starts by walking.
  waypoint.resting = false;
}

// Somewhere on the way between the first two waypoints, heading for one of them.
void CrabWalker::PlaceOnFirstLeg() {
  PrepareWaypoint(0);
  PrepareWaypoint(1);
  // A coin toss picks the current waypoint, and the creature is placed between it and the other,
  // so its first walk leads back to the current target. With current (0,0), other (100,0) and a
  // draw of 30, it starts at (30,0).
  currentIndex = Random(1) > 0.5f ? 0 : 1;
  const Voro::Vector2 from = waypoints[size_t(currentIndex)].pos;
  const Voro::Vector2 toward = waypoints[size_t(1 - currentIndex)].pos;
  const Voro::Vector2 leg = toward - from;
  const float length = leg.Length();
  // Two waypoints at one place have no direction: the creature starts there.
  const Voro::Vector2 direction = length > 0 ? leg.Normalized() : Voro::Vector2();
  const float distance = Random(length);
  creature->SetPosition(from.x + direction.x * distance, from.y + direction.y * distance);
}

void CrabWalker::Update() {
  if (waypoints.empty() || !creature) return;
  // An index out of range restarts at the first waypoint, and the step ends there.
  if (currentIndex >= int(waypoints.size())) {
    currentIndex = 0;
    PrepareWaypoint(0);
    return;
  }
  UpdateFear();
  // The animation runs at the speed factor just updated.
  creature->SetAnimationSpeed(speedFactor);
  CrabWaypoint& waypoint = waypoints[size_t(currentIndex)];
  if (waypoint.resting)
    Rest(waypoint);
  else
    Walk(waypoint);
}

// Near the mouse the creature speeds up and, unless it rests, makes for its refuge.
void CrabWalker::UpdateFear() {
  const Voro::Vector2 position = creature->GetPosition();
  const float distance = std::hypot(position.x - float(MouseX), position.y - float(MouseY));
  // Outside the fear distance the factor eases back to 1 in steps of 4 × FixedUpdateStep; inside,
  // it eases toward 5 in steps of 3 × FixedUpdateStep.
  if (distance >= kFearDistance) {
    ApproachValue(&speedFactor, 1, 4 * FixedUpdateStep);
    return;
  }
  ApproachValue(&speedFactor, kFrightenedFactor, 3 * FixedUpdateStep);
  // Only a walking creature not yet bound for the refuge is redirected, so the refuge target is
  // drawn once rather than every step.
  if (!waypoints[size_t(currentIndex)].resting && currentIndex != kRefugeIndex) {
    currentIndex = waypoints.size() > 1 ? kRefugeIndex : 0;
    PrepareWaypoint(currentIndex);
  }
}

void CrabWalker::Rest(CrabWaypoint& waypoint) {
  // The rest runs down faster when frightened: at factor 5, a 5-second stay lasts 1 second.
  waypoint.stayTime -= speedFactor * FixedUpdateStep;
  if (waypoint.stayTime > 0) return;
  // Moves to the next waypoint and wraps: with three waypoints, index 2 goes to 0.
  currentIndex = (currentIndex + 1) % int(waypoints.size());
  PrepareWaypoint(currentIndex);
  ShowPicture(&CrabPictures::walking);
}

void CrabWalker::Walk(CrabWaypoint& waypoint) {
  Voro::Vector2 position = creature->GetPosition();
  // Each step covers speed × FixedUpdateStep × speedFactor; arrival starts the rest.
  if (MovePointTowards(&position, waypoint.target.x, waypoint.target.y,
                       waypoint.speed * FixedUpdateStep * speedFactor)) {
    waypoint.resting = true;
    ShowPicture(&CrabPictures::resting);
  }
  creature->SetPosition(position.x, position.y);
}

void CrabWalker::ShowPicture(std::string CrabPictures::*picture) {
  // Creatures other than the numbered crabs keep their picture; the member pointer picks walking
  // or resting.
  if (const std::optional<CrabPictures> pictures = PicturesOfCrab(creature->GetName()))
    creature->ChangeImage((*pictures).*picture, 0, false);
}

void CrabWalker::DrawDebug(Voro::Graphics* g) {
  if (!platform::isVirtualKeyDown(VK_F4) || !CheatMode) return;
  g->SetColor(Voro::Color(125, 0, 0, 125));
  for (const CrabWaypoint& waypoint : waypoints) {
    // The area spans pos - delta to pos + delta, whichever sign delta has.
    const float halfWidth = std::fabs(waypoint.deltaPos.x), halfHeight = std::fabs(waypoint.deltaPos.y);
    g->FillRect(int(waypoint.pos.x - halfWidth), int(waypoint.pos.y - halfHeight), int(2 * halfWidth),
                int(2 * halfHeight));
  }
  g->SetColor(Voro::Color(255, 0, 0));
  // With two or more waypoints, a line joins each waypoint to the next and the last back to the
  // first.
  for (size_t i = 0; waypoints.size() > 1 && i < waypoints.size(); ++i) {
    const Voro::Vector2& from = waypoints[i].pos;
    const Voro::Vector2& to = waypoints[(i + 1) % waypoints.size()].pos;
    g->DrawLine(int(from.x), int(from.y), int(to.x), int(to.y));
  }
}
