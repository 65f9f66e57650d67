// How an episode's level key becomes the level's file: the names headers and the data
// generator build paths the same way.
#pragma once

#include <string>

namespace LevelPaths {

// "data/levels/ep_" + episode + "/" + key + "/" + the key's last part + ".xml".
inline std::string LevelPath(int episode, const std::string& key) {
  const std::string last = key.substr(key.find_last_of('/') + 1);
  return "data/levels/ep_" + std::to_string(episode) + "/" + key + "/" + last + ".xml";
}

}  // namespace LevelPaths
