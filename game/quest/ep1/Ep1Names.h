// The names episode 1's rows use: its level paths, flags, hints and tasks. Saved games keep
// them as text, so a constant never changes its value.
#pragma once

#include <string>

#include "game/quest/Effects.h"

namespace Quest::ep1 {

constexpr int kEpisode = 1;

// "data/levels/ep_1/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPath(kEpisode, key); }

}  // namespace Quest::ep1
