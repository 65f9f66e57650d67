#include "game/shell/GameLookups.h"

#include "framework/graphics/StringUtils.h"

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
