/*
 * Small lookups over the game's shared tables: comparing level paths regardless of letter case and
 * slash direction, a fixed list of items taken straight into the hand, the item a collect part
 * belongs to, and the first enabled hint of the current episode.
 */
#include "game/shell/GameLookups.h"

#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PassLevelHints.h"
#include "platform/TextConversion.h"

#include <algorithm>

namespace {

// Compared a letter at a time, without copies: the story's rows compare level paths at every
// update.
char comparable(char c) { return c == '/' ? '\\' : platform::asciiLower(c); }

}  // namespace

bool PathsEqual(const std::string& a, const std::string& b) {
  // Lengths are compared first; then "Levels/A" equals "levels\a" letter by letter.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return comparable(x) == comparable(y);
         });
}

bool IsItemTakenIntoHand(const std::string& itemName) {
  return itemName == "kitchen_key_ep7" || itemName == "jug_wine_ep4" ||
         itemName == "glass_wine_ep4";
}

std::string FindItemOfCollectPart(const std::string& partName) {
  // ItemDescriptions is walked in its own order and the first item listing the part wins, so a
  // part shared by two items gives the first.
  for (const auto& entry : ItemDescriptions) {
    const std::vector<std::string>& parts = entry.second.need_parts;
    if (std::find(parts.begin(), parts.end(), partName) != parts.end()) return entry.first;
  }
  return std::string();
}

CPassLevelBaseHint* FindFirstEnabledHint() {
  // Without an application instance there is no current episode, so null.
  if (!GameAppInstance) return nullptr;
  for (const auto& hint : HintList) {
    if (hint->enabled && GameAppInstance->IsHintOfCurrentEpisode(hint->name)) return hint.get();
  }
  return nullptr;
}
