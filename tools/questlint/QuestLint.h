// Checks the story's tables against a data folder without running the game: every name a
// row or a computed step uses (levels, zones, objects, items, texts, sounds, animations,
// images) is looked up in the data, a shown object must be hidden to begin with or by the
// story, a use row's zone must accept its item, and every record of the episodes' hint
// files must name what exists and be erased by some row. The other way, every zone and
// item of an episode's scenes must be answered by a row, a hint or the game itself, and a
// name a row looks up on its board must be on a level that row can run on (the level
// holding its zone, or the scene under that close-up). An episode is checked once its
// event tables have rows; the items, the hint records, the walking hints' routes (each cell
// a zone of its scene) and the pictures of the scene files read ahead are checked whatever
// the story holds. Apart from the story, the files the game's own code and tables name (the
// levels it opens, the backgrounds it prepares, the crabs' waypoints and pictures) must be in
// the data too.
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

// A file the game opens by its path, from the data folder, and what names it.
struct NamedFile {
  std::string path;
  std::string namedBy;
};
// A picture an object of a level changes to, named without its folder: it lies beside the
// pictures of the level's objects.
struct NamedPicture {
  std::string level;
  std::string object;
  std::string picture;
  std::string namedBy;
};
struct GameNames {
  std::vector<NamedFile> files;
  std::vector<NamedPicture> pictures;
};

// What the game's code and tables name in the data, whatever the story holds: the levels it
// starts with, the backgrounds the episode loading screen prepares, the puzzle boards'
// levels, the crab walkers' waypoint files and pictures, and the hidden-object level the
// casual sparkles know.
GameNames NamesOfTheGame(const Quest::Story& story);

// The names missing from the data folder, one line each; empty when every one is there.
std::vector<std::string> LintGameNames(const GameNames& names, const std::string& root);

}  // namespace tools
