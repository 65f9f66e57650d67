// Names of the first episode that more than one part of the game uses. They stay texts:
// saved games keep levels and flags by name.
#pragma once

namespace Ep1 {

inline constexpr const char* StartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
inline constexpr const char* StartCutSceneBackground =
    "data/levels/ep_1/start_cut_scene/start_cut_scene_background.xml";
// The search under Agamemnon's canopy, whose arrows the casual sparkles find off their centre.
inline constexpr const char* CanopyHidden = "data/levels/ep_1/canopy_hidden/canopy_hidden.xml";
inline constexpr const char* NearTentIncreaseDialog =
    "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml";
// Set once the objects near the tent stay where they are in its close-up.
inline constexpr const char* KeepTentObjectsFlag = "not_move_objects_near_tent_inc_ep1";
// The hints the chest close-up erases itself: once its lock opens, once its lid is lifted.
inline constexpr const char* ChestCodeHint = "click_on_chest_code_ep1";
inline constexpr const char* ChestLidHint = "click_on_chest_lid_ep1";

}  // namespace Ep1
