// The scene harness for puzzle boards: a started game with a chosen player, levels loaded
// through the shell's board factory, the mouse as a player holds it, and the frame's
// timings as update counts. Boards read the mouse at their update (MouseX, MouseY are
// copied there from the last move), so a scripted win moves, updates, then presses.
#pragma once

#include "framework/graphics/Rect.h"
#include "tests/support/scene/SceneHarness.h"

#include <cstdint>
#include <string>
#include <vector>

class CMiniGameBoard;
class UserProfile;

namespace test {

class BoardHarness : public SceneHarness {
 public:
  // Started; no player yet.
  explicit BoardHarness(Drawing drawing = Drawing::Recorded);
  // The cheat mode and the skip time go back to what they were.
  ~BoardHarness();

  // A new active player; the cheat name turns CheatMode on. The skip button then shows
  // after one second instead of the difficulty's time.
  UserProfile* choosePlayer(const std::string& difficulty = "casual",
                            const std::wstring& name = L"tester");
  UserProfile* chooseCheatPlayer();

  // The frame's HUD pictures, each of one colour: the menu button red (100 x 40), the
  // how-to-play button green (120 x 40), the skip button blue (130 x 44) over its dark back
  // (130 x 44), the skip bar yellow (ends 4 x 20, middle 1 x 20, so that its drawn extent
  // is its width). Any harness can take them, before or after its start.
  static void writeFrameImages(SceneHarness& harness);
  static constexpr int kMenuWidth = 100, kHowToPlayWidth = 120, kSkipWidth = 130;
  static constexpr int kButtonHeight = 40, kSkipHeight = 44, kBarHeight = 20;

  // The level through the shell, as a switch or F5 would load it; false when its board is
  // not on screen afterwards.
  bool loadLevel(const std::string& path);
  // The puzzle board on screen; null when the board is no puzzle.
  CMiniGameBoard* board();

  // --- The mouse ------------------------------------------------------------------------
  // A left press at the point (after a move there), held until release.
  void press(int x, int y);
  void release(int x, int y);
  // The held mouse moved to the point.
  void drag(int x, int y);
  // A press at radius from the centre in the direction `from`, then drags round the centre
  // in steps of at most 2 degrees (each clearing a ring's dead zone) until the direction
  // `to`, then the release. Degrees turn counterclockwise on screen from the right, as a
  // scene object's angle does; the longer way round is taken when asked for.
  void dragAround(const Voro::Vector2& centre, float radius, float from, float to);
  // A press at the first point held while the mouse moves to each next one, with updates
  // after each move, then the release at the last.
  void holdAcross(const std::vector<Voro::Vector2>& points, int updatesPerPoint);

  // count updates, each drawn: a level switch waits for the fader, which finishes in the
  // drawing.
  void frames(int count);

  // The help dialog closed, as its button does.
  void closeHelp();
  // The random numbers the boards draw start over from the seed.
  void seed(uint32_t value);

  // The number of updates after which a timer that grows by the fixed step, summed in
  // floats as the boards sum it, is past the seconds.
  static int updatesPast(float seconds);

 private:
  bool cheatModeBefore_;
  float skipTimeBefore_;
};

}  // namespace test
