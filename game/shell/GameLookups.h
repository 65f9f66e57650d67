// Small lookups the boards, close-ups and profiles share.
#pragma once

#include <string>

class CPassLevelBaseHint;

// Level paths are equal when they differ only in letter case and slash direction.
bool PathsEqual(const std::string& a, const std::string& b);

// Items that go straight into the player's hand when picked up.
bool IsItemTakenIntoHand(const std::string& itemName);

// The first catalogue item, in name order, made of the part; empty when none is.
std::string FindItemOfCollectPart(const std::string& partName);

// The first hint of the current player for the current episode that is enabled; null
// when none is.
CPassLevelBaseHint* FindFirstEnabledHint();
