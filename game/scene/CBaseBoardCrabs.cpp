// CBaseBoard: the crabs that wander on the palm grove of episode 4.
#include "game/scene/CBaseBoard.h"

#include "game/shell/GameLookups.h"

namespace {

constexpr const char* kPalmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";
constexpr int kCrabCount = 5;

}  // namespace

// One walker per crab object, each on its own waypoint file beside the level.
void CBaseBoard::MakeCrabWalkers() {
  if (!PathsEqual(levelPath, kPalmGrove)) return;
  for (int n = 1; n <= kCrabCount; ++n) {
    const std::string name = "crab_" + std::to_string(n);
    crabWalkers.push_back(std::make_unique<CrabWalker>(
        FindObject(name), "data/levels/ep_4/palm_glove/" + name + ".xml"));
  }
}

void CBaseBoard::UpdateCrabWalkers() {
  for (const std::unique_ptr<CrabWalker>& walker : crabWalkers) walker->Update();
}

void CBaseBoard::DrawCrabWalkers(Voro::Graphics* g) {
  for (const std::unique_ptr<CrabWalker>& walker : crabWalkers) walker->DrawDebug(g);
}
