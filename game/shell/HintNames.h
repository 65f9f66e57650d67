// Names the hints of every kind of scene share: the effects and the animation that show
// the player where to look. They name files of the data set.
#pragma once

namespace HintNames {

// The sparkle that walks over the places of the casual game's hint.
inline constexpr const char* CasualHelperEmitter = "casual_mode_helper";
// The trail of the pointers that fly to a hinted place.
inline constexpr const char* PointerTrailEmitter = "help_particles";
// The pulse a hinted object plays.
inline constexpr const char* PulseAnimation = "data/animations/hint.anm";

}  // namespace HintNames
