// Paths that a saved game names (the level to resume at, an item's icon). A saved game is a
// file the player or anyone may edit: a path it holds is opened only when it lies inside the
// game's folder, and a level only inside the level tree.
#pragma once

#include <string>

// Far beyond any path of the game's own data.
constexpr size_t kMaxDataPathLength = 1024;
// The folder every level lies in, compared without regard to case and separator.
constexpr const char* kLevelFolder = "data/levels/";

// Why the path names no file inside the game's folder (empty, too long, absolute, a ".."
// step, a control character); empty when it does.
std::string DataPathProblem(const std::string& path);
// The same, and also why it lies outside the level tree; empty for a path under it.
std::string LevelPathProblem(const std::string& path);

// The path as a line of the log shows it: a long one cut in the middle.
std::string PathForLog(const std::string& path);
// A level as the player is told of it: its place under the level tree, shortened.
std::string LevelForPlayer(const std::string& path);
