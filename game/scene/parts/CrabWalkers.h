// The crabs that wander on the palm grove of episode 4, each walking its object along the
// waypoints of its own file. Only the walk board has them.
#pragma once

#include "game/scene/parts/BoardPart.h"

#include <memory>
#include <string>
#include <vector>

class CrabWalker;
class SceneContent;

// A crab of the palm grove: its scene object and the file of the waypoints it walks.
struct CrabRoute {
  std::string object;
  std::string waypointFile;
};

class CrabWalkers : public BoardPart {
 public:
  // The palm grove's crabs, in the order their walkers are made.
  static std::vector<CrabRoute> PalmGroveCrabs();

  bool IsAtRest() const override { return walkers.empty(); }
  CrabWalkers();
  ~CrabWalkers() override;
  CrabWalkers(const CrabWalkers&) = delete;
  CrabWalkers& operator=(const CrabWalkers&) = delete;

  // The walkers of the scene's crabs once its objects are loaded; none on other levels.
  void Make(const SceneContent& scene);
  void UpdateAfterShades() override;
  // Their waypoints, while F4 is held in cheat mode.
  void DrawAboveFader(Voro::Graphics* g) override;
  void ForgetObject(CDrawableObject* object) override;

  std::vector<std::unique_ptr<CrabWalker>> walkers;
};
