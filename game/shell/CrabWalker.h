// A creature of a scene that wanders along a loop of waypoints read from an XML file: it
// walks to a random point near each waypoint, rests there a random time, and runs to its
// refuge, the second waypoint, when the mouse comes close. Walking, resting and its
// animation all speed up while it is frightened.
#pragma once

#include "framework/graphics/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace Voro {
class Graphics;
class MersenneTwister;
}  // namespace Voro

// What a crab walker asks of the creature it moves; the scene object answers it.
class CrabCreature {
 public:
  virtual Voro::Vector2 GetPosition() const = 0;
  virtual void SetPosition(float x, float y) = 0;
  virtual void SetAnimationSpeed(float speed) = 0;
  // The picture of that name in the creature's folder.
  virtual void ChangeImage(const std::string& name, float delay, bool crossFade) = 0;
  virtual std::string GetName() const = 0;
  // Hits are tested against the frame rectangle rather than the picture's pixels.
  virtual void UseRectHitTest() = 0;
  // The name GetName answers from now on, whatever picture the creature shows.
  virtual void KeepName(const std::string& name) = 0;

 protected:
  ~CrabCreature() = default;
};

// The pictures a creature changes to, found by name in its own folder: walking and resting.
// Only the creatures crab_1 to crab_5 have them; others keep their picture.
struct CrabPictures {
  std::string walking;
  std::string resting;
};
std::optional<CrabPictures> PicturesOfCrab(const std::string& creatureName);

struct CrabWaypoint {
  // Drawn anew each time the waypoint becomes current.
  Voro::Vector2 target;
  Voro::Vector2 pos;
  // The extent of the random offset from pos; the target lies between pos and pos + delta.
  Voro::Vector2 deltaPos;
  float speed = 10;  // pixels per second at speed factor 1
  float moveSpeedMax = 15;
  float moveSpeedMin = 5;
  float stayTime = 5;  // seconds of rest left
  float stayTimeMax = 10;
  float stayTimeMin = 5;
  bool resting = false;
};

class CrabWalker {
 public:
  // Reads the waypoints and places the creature on its way. The random source is the
  // program's shared one unless a test gives its own.
  CrabWalker(CrabCreature* creature, const std::string& waypointFile, Voro::MersenneTwister* random = nullptr);

  // One update step.
  void Update();
  // The waypoints' areas and the loop, while F4 is held in cheat mode.
  void DrawDebug(Voro::Graphics* g);
  // Draws the visit values of that waypoint; nothing for an index out of range.
  void PrepareWaypoint(int index);

  const std::vector<CrabWaypoint>& GetWaypoints() const { return waypoints; }
  int GetCurrentIndex() const { return currentIndex; }
  float GetSpeedFactor() const { return speedFactor; }
  const CrabCreature* GetCreature() const { return creature; }

 private:
  void ReadWaypoints();
  void PlaceOnFirstLeg();
  void UpdateFear();
  void Rest(CrabWaypoint& waypoint);
  void Walk(CrabWaypoint& waypoint);
  void ShowPicture(std::string CrabPictures::*picture);
  float Random(float x);

  CrabCreature* creature;
  std::vector<CrabWaypoint> waypoints;
  int currentIndex = 0;
  std::string waypointFile;
  float speedFactor = 1;
  Voro::MersenneTwister* random;
};
