// The game's entry: the application object, the particle system, the first level and
// the main loop; and what the command line may change before it runs.
#pragma once

#include <string>

// The program's options: "--data DIR" makes DIR the program folder, from which every game
// file is read (the last one given counts). Anything else is an error.
struct ProgramOptions {
  std::string dataFolder;
  std::string error;
};
ProgramOptions ParseProgramArguments(int argc, const char* const* argv);

// Starts the game, runs it until it is closed and shuts it down. Answers the exit code.
int GameMain();
