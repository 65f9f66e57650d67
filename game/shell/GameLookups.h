// Small lookups the boards, close-ups and profiles share.
#pragma once

#include <string>

// Level paths are equal when they differ only in letter case and slash direction.
bool PathsEqual(const std::string& a, const std::string& b);

// Items that go straight into the player's hand when picked up.
bool IsItemTakenIntoHand(const std::string& itemName);
