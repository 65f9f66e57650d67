// The palm grove of the generated set entered by a player: its five crabs walk the waypoints
// of their files, rest there with their resting pictures on the screen, and run to their
// refuge, the second waypoint, when the mouse comes near.
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/parts/CrabWalkers.h"
#include "game/shell/CrabWalker.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/game/main/BootChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kPalmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";
constexpr int kCrabs = 5;
// The mouse frightens a crab within 50 pixels; this far it frightens none.
constexpr int kFarX = 1010, kFarY = 20;
// Frames for a walk and a rest of the slowest crab.
constexpr int kWalkAndRestFrames = 3000;

// The area of a waypoint's targets: from pos to pos + delta_pos.
struct Area {
  float left, top, right, bottom;
  bool holds(Voro::Vector2 p, float slack = 0.5f) const {
    return p.x >= left - slack && p.x <= right + slack && p.y >= top - slack && p.y <= bottom + slack;
  }
};

Area AreaOf(const CrabWaypoint& w) {
  return {std::min(w.pos.x, w.pos.x + w.deltaPos.x), std::min(w.pos.y, w.pos.y + w.deltaPos.y),
          std::max(w.pos.x, w.pos.x + w.deltaPos.x), std::max(w.pos.y, w.pos.y + w.deltaPos.y)};
}

// Every point a crab may walk to lies between the areas of its waypoints.
Area PathBox(const std::vector<CrabWaypoint>& waypoints) {
  Area box = AreaOf(waypoints.front());
  for (const CrabWaypoint& w : waypoints) {
    const Area a = AreaOf(w);
    box = {std::min(box.left, a.left), std::min(box.top, a.top), std::max(box.right, a.right),
           std::max(box.bottom, a.bottom)};
  }
  return box;
}

class PalmGroveCrabs : public boottest::BootChain {
 protected:
  CBaseBoard* board() { return CurrentBoard(); }
  std::vector<CrabWalker*> walkers() {
    std::vector<CrabWalker*> found;
    if (auto* part = board()->FindPart<CrabWalkers>())
      for (const auto& walker : part->walkers) found.push_back(walker.get());
    return found;
  }
  static std::string crab(int n) { return "crab_" + std::to_string(n); }
  CDrawableObject* object(int n) { return board()->FindObject(crab(n)); }
  // The waypoint elements of the generated file, as "pos|delta_pos".
  std::vector<std::string> fileWaypoints(int n) {
    std::vector<std::string> points;
    std::unique_ptr<XmlNode> root =
        LoadXmlFile(harness.folder.file("data/levels/ep_4/palm_glove/" + crab(n) + ".xml"));
    if (!root) return points;
    for (const auto& child : root->children) {
      const XmlAttribute* pos = child->FindAttribute("pos");
      const XmlAttribute* delta = child->FindAttribute("delta_pos");
      points.push_back((pos ? pos->value : "") + "|" + (delta ? delta->value : ""));
    }
    return points;
  }
  static std::string Written(float value) {
    return std::to_string(int(std::lround(value)));
  }
  static std::vector<std::string> readWaypoints(const CrabWalker& walker) {
    std::vector<std::string> points;
    for (const CrabWaypoint& w : walker.GetWaypoints())
      points.push_back(Written(w.pos.x) + " " + Written(w.pos.y) + "|" + Written(w.deltaPos.x) + " " +
                       Written(w.deltaPos.y));
    return points;
  }
  bool drawnThisFrame(const std::string& picture) { return harness.graphics.indexOf("palm_glove/" + picture + ".png") >= 0; }
};

TEST_F(PalmGroveCrabs, FiveCrabsWalkTheirPathsRestAndRunToTheirRefugeWhenTheMouseComesNear) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  player->SetFlag("tutorial_was_shown", "yes");
  harness.moveMouse(kFarX, kFarY);
  ASSERT_TRUE(openLevel(kPalmGrove));

  // One walker a crab, on the waypoints of its generated file: a home, a refuge and more.
  const std::vector<CrabWalker*> crabs = walkers();
  ASSERT_EQ(crabs.size(), size_t(kCrabs));
  std::vector<Area> boxes;
  for (int n = 1; n <= kCrabs; ++n) {
    const CrabWalker& walker = *crabs[size_t(n - 1)];
    ASSERT_NE(object(n), nullptr) << crab(n);
    EXPECT_EQ(walker.GetCreature(), object(n)) << crab(n);
    ASSERT_GE(walker.GetWaypoints().size(), 2u) << crab(n);
    EXPECT_EQ(readWaypoints(walker), fileWaypoints(n)) << crab(n);
    boxes.push_back(PathBox(walker.GetWaypoints()));
  }

  // Left alone, each crab walks within its path, comes to rest with its resting picture on
  // the screen and walks on with its walking picture.
  std::vector<Voro::Vector2> start;
  for (int n = 1; n <= kCrabs; ++n) start.push_back(object(n)->GetPosition());
  std::vector<bool> moved(kCrabs), rested(kCrabs), restingDrawn(kCrabs), walkedOn(kCrabs);
  for (int frame = 0; frame < kWalkAndRestFrames; ++frame) {
    harness.frame();
    for (int n = 1; n <= kCrabs; ++n) {
      const size_t i = size_t(n - 1);
      const CrabWalker& walker = *crabs[i];
      const Voro::Vector2 at = object(n)->GetPosition();
      ASSERT_TRUE(boxes[i].holds(at)) << crab(n) << " at " << at.x << ", " << at.y << " frame " << frame;
      moved[i] = moved[i] || at.x != start[i].x || at.y != start[i].y;
      const bool resting = walker.GetWaypoints()[size_t(walker.GetCurrentIndex())].resting;
      rested[i] = rested[i] || resting;
      if (resting) restingDrawn[i] = restingDrawn[i] || drawnThisFrame("crab_stay_" + std::to_string(n));
      walkedOn[i] = walkedOn[i] || (rested[i] && !resting && drawnThisFrame(crab(n)));
    }
    if (std::all_of(walkedOn.begin(), walkedOn.end(), [](bool b) { return b; })) break;
  }
  for (int n = 1; n <= kCrabs; ++n) {
    const size_t i = size_t(n - 1);
    EXPECT_TRUE(moved[i]) << crab(n);
    EXPECT_TRUE(rested[i]) << crab(n);
    EXPECT_TRUE(restingDrawn[i]) << crab(n);
    EXPECT_TRUE(walkedOn[i]) << crab(n);
  }

  // The mouse on a crab walking elsewhere sends it to its refuge at once (the board reads the
  // mouse after the crabs, so they see it an update later), faster and faster, until it
  // rests there.
  for (int n = 1; n <= kCrabs; ++n) {
    const CrabWalker& walker = *crabs[size_t(n - 1)];
    const auto resting = [&] { return walker.GetWaypoints()[size_t(walker.GetCurrentIndex())].resting; };
    ASSERT_TRUE(framesUntil([&] { return walker.GetCurrentIndex() != 1 && !resting(); }, kWalkAndRestFrames))
        << crab(n);
    const Voro::Vector2 at = object(n)->GetPosition();
    harness.moveMouse(int(at.x), int(at.y));
    ASSERT_TRUE(framesUntil([&] { return walker.GetCurrentIndex() == 1; }, 2)) << crab(n);
    const Area refuge = AreaOf(walker.GetWaypoints()[1]);
    EXPECT_TRUE(refuge.holds(walker.GetWaypoints()[1].target)) << crab(n);
    float fastest = 1;
    ASSERT_TRUE(framesUntil(
        [&] {
          fastest = std::max(fastest, walker.GetSpeedFactor());
          return resting();
        },
        kWalkAndRestFrames))
        << crab(n);
    EXPECT_EQ(walker.GetCurrentIndex(), 1) << crab(n);
    EXPECT_TRUE(refuge.holds(object(n)->GetPosition())) << crab(n);
    EXPECT_GT(fastest, 1.2f) << crab(n);
    harness.moveMouse(kFarX, kFarY);
  }
}

}  // namespace
