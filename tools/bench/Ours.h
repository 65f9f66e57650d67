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

// From the start of the program to its first frame with content.
void measureGameStart(const std::string& data);
// A scene left alone until it settles: the processor's share while it idles, then the cost
// of a frame drawn whole, of one where only the pointer moves, and of a present.
void measureScene(const std::string& data, const std::string& level);
// From asking for the level on the main menu to its first frame, through the episode
// loading screen or, with the tuning overridden, without it.
void measureLevelLoad(const std::string& data, const std::string& level, bool loadingScreen);

}  // namespace ours
