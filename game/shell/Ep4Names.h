// Names of the fourth episode that more than one part of the game uses. They stay texts:
// saved games keep levels and zones by name.
#pragma once

namespace Ep4 {

inline constexpr const char* Coast = "data/levels/ep_4/coast/coast.xml";
inline constexpr const char* PalmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";
inline constexpr const char* DialogAfterRepairShip =
    "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";

// Zones that lead from scene to scene: the walking hints take them, the story closes and
// opens them.
inline constexpr const char* ToPalmGroveZone = "to_palm_glove";
inline constexpr const char* ToCanyonZone = "to_canyon";
inline constexpr const char* ToCircPalaceZone = "to_circ_palace";

}  // namespace Ep4
