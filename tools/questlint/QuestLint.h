// Checks the story's tables against a data folder without running the game: every name a
// row or a computed step uses (levels, zones, objects, items, texts, sounds, animations,
// images) is looked up in the data, a shown object must be hidden to begin with or by the
// story, a use row's zone must accept its item, and every record of the episodes' hint
// files must name what exists and be erased by some row. An episode is checked once its
// event tables have rows; the items, the hint records, the walking hints' routes (each cell
// a zone of its scene) and the pictures of the scene files read ahead are checked whatever
// the story holds.
#pragma once

#include <string>
#include <vector>

namespace Quest {
struct Story;
}

namespace tools {

// Every name the story uses, one line each: kind, name, level ("-" for none, "board" for
// the board the step runs on) and where, tab-separated.
std::vector<std::string> ListStoryNames(const Quest::Story& story);

// The faults of the data folder (the folder holding data/, images/ and sounds/), one line
// each; empty when the data and the story agree.
std::vector<std::string> LintStoryData(const Quest::Story& story, const std::string& root);

}  // namespace tools
