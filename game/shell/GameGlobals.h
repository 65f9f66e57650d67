// The game's global state and defaults, one definition each: what the shell sets up at
// start, the tuning read from "data/game_settings.xml", and the values the scenes, menus
// and puzzles share between boards.
#pragma once

#include "framework/graphics/Color.h"
#include "game/shell/ProfileTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CGameApp;
namespace Voro {
class VoroImage;
}

// The one application object; null before start-up and after shut-down.
extern CGameApp* GameAppInstance;
// The program's folder, kept at start-up for the level picker and the particle files.
extern std::wstring StartupDirectory;

inline constexpr int ScreenWidth = 1024;
inline constexpr int ScreenHeight = 768;
// Seconds every game timer advances per update.
inline constexpr float FixedUpdateStep = 0.01f;

// "ep_1" to "ep_7", the episode being played; empty before the first level.
extern std::string CurrentEpisode;
// On while the active player's name is exactly the cheat name. The name is a setting
// ("vuldorm" unless the tuning names another; empty turns the cheats off for good).
extern bool CheatMode;
extern std::wstring CheatPlayerName;
// An empty text that outlives every label pointing at it.
extern const std::string EmptyLabel;
extern const Voro::Color FountainPieceTint;

// Tuning, before "data/game_settings.xml" is read.
extern int AmbientSoundsVolume;
extern float HintTimeCasual;
extern float HintTimeAdvanced;
extern bool LoadAllResources;
extern bool ShowSplashes;
extern bool CanEnableF5;
extern float ZoneBlinkInterval;
extern float FlyHintSpeed;
extern float SkipTimeCasual;
extern float SkipTimeAdvanced;
// The values in force for the active player's difficulty.
extern float HintTime;
extern float MiniGameSkipTime;
// The hint pointers' speed in pixels per update: FlyHintSpeed, except that a speed of 0 or
// less, which would make every flight endless, reads as the default 6.5.
float HintFlightSpeed();

// Seconds before a mini-game's first-play help opens.
inline constexpr float MiniGameHelpDelay = 0.5f;
// Seconds a help line stays on screen.
inline constexpr float HelpLineShowTime = 7.0f;
// Pixels by which the walk board's inventory panel slides out of view.
inline constexpr float PanelSlideDistance = 80.0f;

// Shared between boards: the cursor in screen pixels (refreshed each board update), the
// camera's zoom, the inventory panel's scroll (0 or below) and clicks that did nothing.
extern int MouseX;
extern int MouseY;
extern float CameraScaleX;
extern float CameraScaleY;
// The point the camera zooms about (the screen centre unless a zone's transfer animation
// moves it) and the camera's pan in pixels.
extern float CameraAnchorX;
extern float CameraAnchorY;
extern float CameraOffsetX;
extern float CameraOffsetY;
// Scales both screen-fader speeds; each board sets it from its level.
extern float FadeSpeedMultiplier;
extern int InventoryScrollPosition;
extern int IdleClickCount;

// The objects every new game hides, and the item catalogue by lower-case item name.
extern std::vector<DisabledObject> DefaultDisabledObjects;
extern std::map<std::string, InventoryItem> ItemDescriptions;

// Episode id to the names of its level-passing hints, and to the paths of its images.
extern std::map<std::string, std::set<std::string>> HintNamesByEpisode;
extern std::map<std::string, std::set<std::string>> EpisodeImagePaths;
// Image key to its hit mask: one byte per pixel, row by row, 1 where a click hits.
extern std::map<std::string, std::vector<uint8_t>> ImageHitMasks;
// Mesh animation files the episode loading screen is still to load.
extern std::vector<std::string> AnimationPreloadQueue;
// The hint button's recharge frames, cut to wedges growing from 0 to 270 degrees.
extern std::vector<std::unique_ptr<Voro::VoroImage>> HintReloadFrames;
