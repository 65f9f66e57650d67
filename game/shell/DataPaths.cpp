/*
 * Checks relative paths given in game data, and shortens paths for the log and for the player.
 * DataPathProblem and LevelPathProblem answer an empty string for an accepted path, and otherwise
 * a phrase that follows the path in a message. Both compare against a folded copy, so letter case
 * and backslashes do not matter.
 */
#include "game/shell/DataPaths.h"

#include "framework/graphics/StringUtils.h"

#include <algorithm>

namespace {

constexpr size_t kLogPathLength = 200;
constexpr size_t kPlayerPathLength = 60;

// Separators either way round and the letters in lower case, as the file layer finds
// paths authored on a case-insensitive file system.
std::string Folded(const std::string& path) {
  std::string folded = Voro::LowerCase(path);
  std::replace(folded.begin(), folded.end(), '\\', '/');
  return folded;
}

// True when any '/'-separated segment is exactly "..": "a/../b" has one, "a..b/c" does not.
bool HasParentStep(const std::string& folded) {
  size_t start = 0;
  while (start <= folded.size()) {
    size_t end = folded.find('/', start);
    if (end == std::string::npos) end = folded.size();
    if (folded.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

bool HasControlCharacter(const std::string& path) {
  return std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// At most `length` characters: a longer text keeps its start and end around "...".
std::string Shortened(const std::string& text, size_t length) {
  if (text.size() <= length) return text;
  // For length 60, keeps 28 leading and 29 trailing characters: 28 + 3 + 29 = 60.
  const size_t head = (length - 3) / 2;
  return text.substr(0, head) + "..." + text.substr(text.size() - (length - 3 - head));
}

}  // namespace

std::string DataPathProblem(const std::string& path) {
  if (path.empty()) return "is empty";
  if (path.size() > kMaxDataPathLength)
    return Voro::FormatString("is longer than %i characters", int(kMaxDataPathLength));
  const std::string folded = Folded(path);
  // A leading slash or backslash, or a drive letter such as "c:", marks the path as absolute.
  if (folded[0] == '/' || (folded.size() > 1 && folded[1] == ':')) return "is not inside the game's folder";
  if (HasParentStep(folded)) return "leads out of its folder with \"..\"";
  if (HasControlCharacter(path)) return "holds a control character";
  return std::string();
}

std::string LevelPathProblem(const std::string& path) {
  std::string problem = DataPathProblem(path);
  if (problem.empty() && Folded(path).compare(0, std::char_traits<char>::length(kLevelFolder), kLevelFolder) != 0)
    problem = std::string("is not under \"") + kLevelFolder + "\"";
  return problem;
}

std::string PathForLog(const std::string& path) { return Shortened(path, kLogPathLength); }

std::string LevelForPlayer(const std::string& path) {
  const size_t folder = std::char_traits<char>::length(kLevelFolder);
  // A path inside the level folder loses that prefix before it is shortened.
  const bool inTree = Folded(path).compare(0, folder, kLevelFolder) == 0;
  return Shortened(inTree ? path.substr(folder) : path, kPlayerPathLength);
}
