// The levels the game goes to whatever the episode: the splash screens, the main menu, the
// loading screens and the puzzle hall; and where each episode begins.
#pragma once

#include <string>

namespace LevelPaths {

inline constexpr const char* SplashScreens = "data/levels/splash_screens/splash_screens.xml";
inline constexpr const char* MainMenu = "data/levels/main_menu/mainmenu.xml";
inline constexpr const char* LoadScreen = "data/levels/load_screen/loadScreen.xml";
inline constexpr const char* EpisodeLoadScreen =
    "data/levels/episode_load_screen/episode_load_screen.xml";
// Where every puzzle board is played for practice, away from the story.
inline constexpr const char* BoardsHall = "data/levels/demo_boards/demo_boards.xml";

inline constexpr int EpisodeCount = 7;
// The level an episode ("ep_1" to "ep_7") begins at: where the episode before it ends, and
// where a saved game whose level cannot be opened begins its episode again. Episode 1's
// for any other text.
std::string EpisodeFirstLevel(const std::string& episode);

}  // namespace LevelPaths
