// Erasing the level-passing hint of an event once the event has happened, so that the hint
// controller stops pointing at a goal already reached. Items map to their take and use hints
// per episode; four zones erase a click hint in any episode.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quest {

class QuestWorld;

// record: the name joins the player's erased hints (also when no hint of that name is
// loaded), so the hint stays away when the hints are read again. Then the first loaded hint
// of that name goes.
void EraseHint(QuestWorld& world, const std::string& hint, bool record);

// An item name as given (letter case counts) and the current episode choose at most one
// hint each.
void EraseTakeHint(QuestWorld& world, const std::string& item);
void EraseUseHint(QuestWorld& world, const std::string& item);
void EraseClickHints(QuestWorld& world, const std::string& zone);

// (item, hint) of an episode (1..7), in the order they are compared.
using HintMap = std::vector<std::pair<std::string, std::string>>;
const HintMap& TakeHints(int episode);
const HintMap& UseHints(int episode);
// (zone, hint), whatever the episode.
const HintMap& ClickHints();

}  // namespace Quest
