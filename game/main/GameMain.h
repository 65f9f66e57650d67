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

// Why the folder cannot be the game's data folder (it is missing, a file, or holds no
// "data/levels"), as a message naming the folder and how to give another; empty when it
// can.
std::string MissingDataProblem(const std::string& folder);

class CGameApp;

// The makers of the game's boards and dialogs, for the shell to call on.
void RegisterGameParts();
// The first level of a started game: the splash screens when the tuning shows them, else
// the main menu.
void EnterFirstLevel(CGameApp& app);

// Starts the game, runs it until it is closed and shuts it down. Answers the exit code.
int GameMain();
// The same with an application object of the caller's (the benchmark's derived one, which
// times the start); it is deleted at the end.
int GameMain(CGameApp* app);
