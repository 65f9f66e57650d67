// Names of the fourth episode that more than one part of the game uses. They stay texts:
// saved games keep levels by name.
#pragma once

namespace Ep4 {

inline constexpr const char* Coast = "data/levels/ep_4/coast/coast.xml";
inline constexpr const char* PalmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";
inline constexpr const char* DialogAfterRepairShip =
    "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";

}  // namespace Ep4
