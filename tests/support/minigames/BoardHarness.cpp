/*
 * Drives puzzle boards in tests on top of the scene harness. The constructor saves the global
 * CheatMode and MiniGameSkipTime before starting the game, and the destructor puts both back, so
 * the one-second skip time that choosePlayer sets does not outlive the harness. press and release
 * move the cursor first, then hand the event to the manager, so a board that reads the cursor at
 * its update sees the held point. dragAround and holdAcross build whole gestures from press, drag
 * and release. updatesPast turns seconds into a count of fixed steps.
 */
#include "tests/support/minigames/BoardHarness.h"

#include "framework/graphics/MersenneTwister.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"
#include "tests/support/Pixels.h"

#include <algorithm>
#include <cmath>

namespace test {

BoardHarness::BoardHarness(Drawing drawing)
    : SceneHarness(drawing), cheatModeBefore_(CheatMode), skipTimeBefore_(MiniGameSkipTime) {
  start();
}

// Restored whatever the test did, so a cheat mode or skip time set during one test does not carry
// into the next.
BoardHarness::~BoardHarness() {
  CheatMode = cheatModeBefore_;
  MiniGameSkipTime = skipTimeBefore_;
}

UserProfile* BoardHarness::choosePlayer(const std::string& difficulty, const std::wstring& name) {
  UserProfile* player = SceneHarness::choosePlayer(difficulty, name);
  // Written after the base call, so one second is the skip time left in force whatever the base
  // call set.
  MiniGameSkipTime = 1.0f;
  return player;
}

UserProfile* BoardHarness::chooseCheatPlayer() { return choosePlayer("casual", CheatPlayerName); }

// Each picture is a solid-colour PNG under images/interface/hud/. The normal, hover and down
// states of a button share one size and colour, so a drawn frame looks the same whichever state is
// shown.
void BoardHarness::writeFrameImages(SceneHarness& harness) {
  struct Picture {
    const char* name;
    int width, height;
    uint32_t colour;
  };
  const Picture pictures[] = {
      {"button_to_menu_minigame", kMenuWidth, kButtonHeight, rgba(255, 0, 0)},
      {"button_to_menu_minigame_over", kMenuWidth, kButtonHeight, rgba(255, 0, 0)},
      {"button_how_play", kHowToPlayWidth, kButtonHeight, rgba(0, 255, 0)},
      {"button_how_play_over", kHowToPlayWidth, kButtonHeight, rgba(0, 255, 0)},
      {"button_skip", kSkipWidth, kSkipHeight, rgba(0, 0, 255)},
      {"button_skip_over", kSkipWidth, kSkipHeight, rgba(0, 0, 255)},
      {"button_skip_down", kSkipWidth, kSkipHeight, rgba(0, 0, 255)},
      {"button_skip_back", kSkipWidth, kSkipHeight, rgba(0, 0, 96)},
      {"button_skip_left", 4, kBarHeight, rgba(255, 255, 0)},
      {"button_skip_center", 1, kBarHeight, rgba(255, 255, 0)},
      {"button_skip_right", 4, kBarHeight, rgba(255, 255, 0)},
  };
  for (const Picture& picture : pictures)
    harness.writeImage(std::string("images/interface/hud/") + picture.name + ".png", picture.width,
                       picture.height, picture.colour);
}

bool BoardHarness::loadLevel(const std::string& path) {
  app.LoadLevel(path);
  // False also when LoadLevel left no board at all; the path is compared with PathsEqual rather
  // than plain string equality.
  return app.GetBoard() && PathsEqual(app.GetBoard()->GetLevelPath(), path);
}

// dynamic_cast gives null for a board of another kind, and for no board at all.
CMiniGameBoard* BoardHarness::board() { return dynamic_cast<CMiniGameBoard*>(app.GetBoard()); }

void BoardHarness::press(int x, int y) {
  moveMouse(x, y);
  manager().OnMouseDown(x, y, 1);
}

void BoardHarness::release(int x, int y) {
  moveMouse(x, y);
  manager().OnMouseUp(x, y, 1);
}

// Sets the cursor directly and sends only a drag event, without the move event that press and
// release send first.
void BoardHarness::drag(int x, int y) {
  input.cursorX = x;
  input.cursorY = y;
  manager().OnMouseDrag(x, y);
}

namespace {

// For example, a quarter turn from 0 to 90 degrees becomes ceil(90 / 2) = 45 drags.
constexpr float kDragStepDegrees = 2;

Voro::Vector2 OnCircle(const Voro::Vector2& centre, float radius, float degrees) {
  const float radians = degrees * 3.14159265f / 180;
  // y is subtracted because screen y grows downward, so growing degrees turn counterclockwise. For
  // example, centre (100, 100), radius 50 and 90 degrees give (100, 50).
  return Voro::Vector2(centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians));
}

}  // namespace

void BoardHarness::dragAround(const Voro::Vector2& centre, float radius, float from, float to) {
  const Voro::Vector2 start = OnCircle(centre, radius, from);
  press(int(std::lround(start.x)), int(std::lround(start.y)));
  // At least one drag even when from equals to. fabs lets to lie below from, which turns
  // clockwise. For example, 0 to 45 gives ceil(22.5) = 23 steps of about 1.96 degrees.
  const int steps = std::max(1, int(std::ceil(std::fabs(to - from) / kDragStepDegrees)));
  for (int step = 1; step <= steps; ++step) {
    // Each point comes from the fraction step / steps rather than from summed increments, so the
    // last drag lands exactly on to.
    const Voro::Vector2 at = OnCircle(centre, radius, from + (to - from) * float(step) / float(steps));
    drag(int(std::lround(at.x)), int(std::lround(at.y)));
  }
  const Voro::Vector2 end = OnCircle(centre, radius, to);
  release(int(std::lround(end.x)), int(std::lround(end.y)));
}

// Positions are truncated here, not rounded as in dragAround. With n points the mouse is held for
// n × updatesPerPoint updates; a single point gives a press, updates and a release at the same
// place.
void BoardHarness::holdAcross(const std::vector<Voro::Vector2>& points, int updatesPerPoint) {
  if (points.empty()) return;
  press(int(points.front().x), int(points.front().y));
  update(updatesPerPoint);
  for (size_t i = 1; i < points.size(); ++i) {
    drag(int(points[i].x), int(points[i].y));
    update(updatesPerPoint);
  }
  release(int(points.back().x), int(points.back().y));
}

void BoardHarness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void BoardHarness::closeHelp() { closeDialog(CGameApp::DialogHelp); }

void BoardHarness::seed(uint32_t value) { Voro::SharedRandom.Seed(value); }

// Adds FixedUpdateStep in float instead of dividing, so the rounding matches a timer summed the
// same way. Because the test is <=, the answer is the first count at which the timer is strictly
// greater. For example, with a step of 0.25 and 0.5 seconds the timer goes 0.25, 0.5, 0.75 and the
// answer is 3. Zero seconds give 1 and negative seconds give 0. The loop ends only for a positive
// step.
int BoardHarness::updatesPast(float seconds) {
  float timer = 0;
  int updates = 0;
  while (timer <= seconds) {
    timer += FixedUpdateStep;
    ++updates;
  }
  return updates;
}

}  // namespace test
