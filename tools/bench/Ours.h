// tavorund-bench-ours: the benchmark's side of the engine and the game (see OursMain.cpp for
// the measures).
#pragma once

#include <string>

namespace ours {

[[noreturn]] void fail(const std::string& what);

// The PNG and JPEG files both sides decode, written with the engine's encoders; prints
// "FONT <path>" of the face both sides draw text with.
void writeFixtures(const std::string& folder);
void measureDrawing(const std::string& fixtures, const std::string& fontPath);

// From the start of the program to the first frame of the main menu.
void measureGameStart(const std::string& data);
// A scene left alone: the processor's share while it idles, then the cost of a frame drawn
// whole.
void measureScene(const std::string& data, const std::string& level);
// The time the game takes to load the level once the main menu shows.
void measureLevelLoad(const std::string& data, const std::string& level);

}  // namespace ours
