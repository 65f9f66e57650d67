// Names the temple doors board and its generated data share.
#pragma once

namespace TempleDoorsNames {

inline constexpr const char* kSounds = "sounds/ep_5/aids_temple_doors_minigame/";
// The sound of a found symbol: the letter before the final k is byte 0xF1 (a Cyrillic es
// in the data's code page), and the file is named by those bytes.
inline constexpr const char* kRightClick = "right_cli\xF1k";
inline constexpr const char* kWrongClick = "wrong_click";
inline constexpr const char* kFire = "doors_mini_game_fire";
// The scene object whose emitter is the flame between stages.
inline constexpr const char* kFlame = "aids_altar_minigame";

}  // namespace TempleDoorsNames
