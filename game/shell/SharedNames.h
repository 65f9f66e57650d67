// What boards of every kind ask the data set for, named once for them and the generator.
#pragma once

namespace SharedNames {

// The buttons of the menus, dialogs and the HUD.
inline constexpr const char* ButtonClickSound = "sounds/game_sounds/button_click";
inline constexpr const char* ButtonEnterSound = "sounds/game_sounds/button_enter";
// Three hasty wrong clicks play this sound, and the first time open this help text.
inline constexpr const char* PenaltySound = "sounds/game_sounds/penalty_click";
inline constexpr int PenaltyHelpText = 640;

}  // namespace SharedNames
