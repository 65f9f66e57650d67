/*
 * Drives the touch translation of mouse events with a fake clock and records each event the
 * application callback receives, as text. deliver acts as a window procedure: it translates, drops
 * the event if translation cleared it, passes it on, then lets it be replayed. flushTouchRelease
 * hands over events held back after a release once enough milliseconds have passed. SetUp advances
 * the clock and ends any touch, so each test starts with no pending tap or release.
 */
#include "engine/KTouch.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every event text the application callback received, in order; cleared in SetUp.
std::vector<std::string> seen;

std::string describe(const KWindowEvent& e) {
  // Touch events also show their phase, position and previous x, double taps their touch position,
  // and all others their mouse position.
  std::string text = std::to_string(e.type);
  if (e.type == KEVENT_TOUCH)
    text += "/" + std::to_string(e.touchPhase) + "@" + std::to_string(e.touchX) + "," +
            std::to_string(e.touchY) + "<" + std::to_string(e.touchPreviousX);
  else if (e.type == KEVENT_DOUBLETAP)
    text += "@" + std::to_string(e.touchX) + "," + std::to_string(e.touchY);
  else
    text += "@" + std::to_string(e.x) + "," + std::to_string(e.y);
  return text;
}

bool application(KWindowEvent* event) {
  seen.push_back(describe(*event));
  return true;
}

// What a window procedure does with one mouse event in touch mode.
void deliver(int type, int button, int x, int y) {
  KWindowEvent event;
  event.type = type;
  event.button = button;
  event.x = x;
  event.y = y;
  translateTouchEvent(&event, application);
  // A translation that sets KEVENT_NONE swallows the event, so neither the application nor the
  // replay sees it.
  if (event.type == KEVENT_NONE) return;
  application(&event);
  replayTouchEvent(&event, application);
}

class KTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.advanceMilliseconds(10000);  // any earlier tap is long past
    deliver(KEVENT_DEACTIVATED, 0, 0, 0);  // any earlier touch is over
    // A 1000 ms flush lets out anything still held back from before.
    flushTouchRelease(1000, application);
    seen.clear();
  }
  test::FakeClock clock;
};

TEST_F(KTouch, PressDragReleaseBecomeTouchesThenDelayedMouseEvents) {
  deliver(KEVENT_MOUSEDOWN, 1, 10, 20);
  deliver(KEVENT_MOUSEMOVE, 1, 15, 25);
  deliver(KEVENT_MOUSEUP, 1, 15, 25);
  EXPECT_EQ(seen, (std::vector<std::string>{"100/0@10,20<-1", "3@10,20", "1@10,20",
                                            "100/1@15,25<10", "1@15,25", "100/2@15,25<15"}));
  seen.clear();
  // Two flushes of 16 ms: the held-back events come out only with the second.
  flushTouchRelease(16, application);
  EXPECT_TRUE(seen.empty()) << "4 ms of the 20 are left";
  flushTouchRelease(16, application);
  EXPECT_EQ(seen, (std::vector<std::string>{"2@15,25", "1@-1000,-1000"}));
}

TEST_F(KTouch, SecondPressWithinHalfASecondIsADoubleTap) {
  deliver(KEVENT_MOUSEDOWN, 1, 10, 20);
  deliver(KEVENT_MOUSEUP, 1, 10, 20);
  clock.advanceMilliseconds(200);
  seen.clear();
  // 200 ms after the first tap, under the 500 ms limit.
  deliver(KEVENT_MOUSEDOWN, 1, 11, 21);
  // The pending release is completed first, then the tap, the touch and its replay.
  EXPECT_EQ(seen, (std::vector<std::string>{"2@10,20", "1@-1000,-1000", "106@11,21",
                                            "100/0@11,21<-1", "3@11,21", "1@11,21", "8@11,21"}));
}

TEST_F(KTouch, PressesHalfASecondApartAreSeparateTaps) {
  deliver(KEVENT_MOUSEDOWN, 1, 10, 20);
  deliver(KEVENT_MOUSEUP, 1, 10, 20);
  // Presses exactly 500 ms apart do not make a double tap.
  clock.advanceMilliseconds(500);
  seen.clear();
  deliver(KEVENT_MOUSEDOWN, 1, 10, 20);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "100/0@10,20<-1"), seen.end())
      << "the second press must still arrive, as a touch of its own";
  for (const std::string& event : seen) EXPECT_NE(event.substr(0, 3), "106");
}

TEST_F(KTouch, OtherButtonsAreSwallowedAndMovesWithoutATouchStayMoves) {
  // A button-2 press and release produce nothing, so only the move and the deactivation reach the
  // application.
  deliver(KEVENT_MOUSEDOWN, 2, 5, 5);
  deliver(KEVENT_MOUSEUP, 2, 5, 5);
  deliver(KEVENT_MOUSEMOVE, 0, 7, 8);
  deliver(KEVENT_DEACTIVATED, 0, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"1@7,8", "14@0,0"}));
}

TEST_F(KTouch, DeactivationEndsATouch) {
  deliver(KEVENT_MOUSEDOWN, 1, 3, 4);
  seen.clear();
  // The touch ends at the deactivation's position 9,9, with the press's x 3 as its previous x.
  deliver(KEVENT_DEACTIVATED, 0, 9, 9);
  EXPECT_EQ(seen, (std::vector<std::string>{"100/2@9,9<3"}));
}

}  // namespace
