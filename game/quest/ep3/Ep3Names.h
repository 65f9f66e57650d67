// The names episode 3's rows use: its level paths, flags, hints and tasks. Saved games keep
// them as text, so a constant never changes its value.
#pragma once

#include <string>

#include "game/quest/Effects.h"

namespace Quest::ep3 {

constexpr int kEpisode = 3;

// "data/levels/ep_3/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPath(kEpisode, key); }

}  // namespace Quest::ep3
