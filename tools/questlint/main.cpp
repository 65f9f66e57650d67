// tavorund-questlint [--list] <data folder>: checks the story, and the files the game's code
// names, against a data folder (the folder holding data/, images/ and sounds/), printing one
// fault a line; --list prints the names the story uses instead.
#include <cstdio>
#include <string>

#include "game/quest/Dispatch.h"
#include "tools/questlint/QuestLint.h"

int main(int argc, char** argv) {
  const bool list = argc == 2 && std::string(argv[1]) == "--list";
  if (list) {
    for (const std::string& line : tools::ListStoryNames(Quest::TheStory()))
      std::printf("%s\n", line.c_str());
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavorund-questlint [--list] <data folder>\n");
    return 2;
  }
  std::vector<std::string> faults = tools::LintStoryData(Quest::TheStory(), argv[1]);
  for (const std::string& fault : tools::LintGameNames(tools::NamesOfTheGame(Quest::TheStory()), argv[1])) faults.push_back(fault);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}
