// Names of the sixth episode that more than one part of the game uses. They stay texts:
// saved games keep zones by name.
#pragma once

namespace Ep6 {

// The way into the distillery, which the walking hints take and the barrel stands in for.
inline constexpr const char* ToDistilleryInsideZone = "to_distillery_inside";

}  // namespace Ep6
