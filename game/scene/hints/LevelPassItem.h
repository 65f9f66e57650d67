// The inventory item a use hint points at: the panel draws its icon pulsing by the
// animation (moved and scaled by its frames).
#pragma once

#include "game/shell/MeshAnimation.h"

#include <memory>
#include <string>

struct LevelPassItem {
  std::string itemName;
  std::unique_ptr<MeshAnimation> animation;  // "data/animations/level_pass_item.anm"
};
