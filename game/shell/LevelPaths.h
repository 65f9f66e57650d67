// The levels the game goes to whatever the episode: the splash screens, the main menu and
// the loading screens.
#pragma once

namespace LevelPaths {

inline constexpr const char* SplashScreens = "data/levels/splash_screens/splash_screens.xml";
inline constexpr const char* MainMenu = "data/levels/main_menu/mainmenu.xml";
inline constexpr const char* LoadScreen = "data/levels/load_screen/loadScreen.xml";
inline constexpr const char* EpisodeLoadScreen =
    "data/levels/episode_load_screen/episode_load_screen.xml";

}  // namespace LevelPaths
