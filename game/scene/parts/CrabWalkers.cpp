/*
 * Builds and drives the walkers for the palm grove's crabs. Make runs once the scene's objects are
 * loaded and, on that level only, pairs each crab's scene object with its waypoint file. The board
 * then advances every walker after the dialog shades, draws their waypoints above the fader, and
 * drops the walker whose creature is being deleted.
 */
#include "game/scene/parts/CrabWalkers.h"

#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/SceneContent.h"
#include "game/shell/CrabWalker.h"
#include "game/shell/GameLookups.h"
#include "game/shell/names/Ep4Names.h"

#include <algorithm>

namespace {

constexpr int kCrabCount = 5;

}  // namespace

CrabWalkers::CrabWalkers() = default;
CrabWalkers::~CrabWalkers() = default;

// Each crab walks the waypoints of its own file beside the level.
std::vector<CrabRoute> CrabWalkers::PalmGroveCrabs() {
  std::vector<CrabRoute> crabs;
  // Names run crab_1 to crab_5, and each file is named after its object: crab_3 reads crab_3.xml.
  for (int n = 1; n <= kCrabCount; ++n) {
    const std::string name = "crab_" + std::to_string(n);
    crabs.push_back({name, "data/levels/ep_4/palm_glove/" + name + ".xml"});
  }
  return crabs;
}

void CrabWalkers::Make(const SceneContent& scene) {
  if (!scene.ShowsLevel(Ep4::kPalmGrove)) return;
  for (const CrabRoute& crab : PalmGroveCrabs())
    walkers.push_back(std::make_unique<CrabWalker>(scene.FindObject(crab.object), crab.waypointFile));
}

void CrabWalkers::UpdateAfterShades() {
  for (const std::unique_ptr<CrabWalker>& walker : walkers) walker->Update();
}

void CrabWalkers::DrawAboveFader(Voro::Graphics* g) {
  for (const std::unique_ptr<CrabWalker>& walker : walkers) walker->DrawDebug(g);
}

// A walker goes with its object.
void CrabWalkers::ForgetObject(CDrawableObject* object) {
  // Every walker on the deleted object goes, not just the first.
  walkers.erase(std::remove_if(walkers.begin(), walkers.end(),
                               [object](const std::unique_ptr<CrabWalker>& walker) {
                                 return walker->GetCreature() == object;
                               }),
                walkers.end());
}
