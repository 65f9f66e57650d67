#include "game/shell/GameLookups.h"

#include "framework/graphics/StringUtils.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PassLevelHints.h"

#include <algorithm>

namespace {

std::string comparablePath(const std::string& path) {
  std::string folded = Voro::LowerCase(path);
  std::replace(folded.begin(), folded.end(), '/', '\\');
  return folded;
}

}  // namespace

bool PathsEqual(const std::string& a, const std::string& b) {
  return comparablePath(a) == comparablePath(b);
}

bool IsItemTakenIntoHand(const std::string& itemName) {
  return itemName == "kitchen_key_ep7" || itemName == "jug_wine_ep4" ||
         itemName == "glass_wine_ep4";
}

std::string FindItemOfCollectPart(const std::string& partName) {
  for (const auto& entry : ItemDescriptions) {
    const std::vector<std::string>& parts = entry.second.need_parts;
    if (std::find(parts.begin(), parts.end(), partName) != parts.end()) return entry.first;
  }
  return std::string();
}

CPassLevelBaseHint* FindFirstEnabledHint() {
  if (!GameAppInstance) return nullptr;
  for (const auto& hint : HintList) {
    if (hint->enabled && GameAppInstance->IsHintOfCurrentEpisode(hint->name)) return hint.get();
  }
  return nullptr;
}
