// Plays the game on the scene harness the way a player follows the hint button: it asks
// the hint controller for the step of the moment and does it by mouse. A take hint clicks
// its object; a use hint takes the item from its inventory slot and clicks the zone; a
// move hint clicks its zone; a hint of another level clicks the zone the walking hint
// leads through. A hint of the open close-up is done inside it, and a close-up the hint
// does not need is closed by a click beside it. The found-item and help dialogs are
// closed by a click, cut scenes are clicked through, and in a hidden-object scene the
// listed objects are clicked one by one, a closed cover opened, a container opened
// through its zone and its object found in the close-up, and an object hidden until
// another is used carried onto its place, or its place's use zone clicked, first. A
// puzzle board, or the puzzle of a close-up, is passed by its skip button once the button
// shows; a level the test names an outside step for (a puzzle without a skip button, won
// by the test's script, or a level not built) is passed by that step. After each step it
// waits for the scene to come to rest, for a level switch asked for, for the end of a
// block of the input and for the episode loading screen to go on. Each step is recorded.
//
// It stops when the test's goal holds, and fails, naming the state (level, dialog, hint,
// hand, inventory and the last steps), when no hint is left, a hint points at nothing or
// at something that cannot be done (a disabled zone, a zone refusing the item), a step
// changes nothing (a dead end), or a state comes back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scene/SceneHarness.h"

namespace Voro {
class Dialog;
}
class CBaseBoard;
class CDrawableObject;
class CPassLevelBaseHint;
class HintCloseUp;
class InventoryPanel;
class CPassLevelHintController;

namespace test {

class HintPlayer {
 public:
  explicit HintPlayer(SceneHarness& harness);
  ~HintPlayer();

  // While a board of that level is on screen, the step is taken instead of the board's own
  // (a puzzle's skip) or a hint's.
  void outsideStep(const std::string& level, std::function<void()> step);
  // A use hint whose zone refuses its item on purpose: the story hears the click with the
  // item in hand, as the game passes it on.
  void refusedUse(const std::string& hintName) { refusedUses_.insert(hintName); }
  // The name of the hint the hint button would show now; empty when none is left.
  std::string currentHintName();
  // Plays until the goal holds; empty then, else what went wrong and the state.
  std::string playUntil(const std::function<bool()>& goal, int maxSteps = 40);

  // The steps taken, in order: "take demo_key", "use demo_key on door", "move to_hall",
  // "close dialog 0", "close close-up", "cut scene <level>", "find coin", "open lid",
  // "open to_chest" (a container's zone), "carry shovel onto mound", "use lever",
  // "skip <level>", "outside <level>".
  std::vector<std::string> steps;

  // Frames a step may take to settle: fades, flights, the panel's slide.
  static constexpr int kSettleFrames = 250;

 private:
  // The current hint, picked as the hint button picks it; null when none is left.
  CPassLevelBaseHint* currentHint();
  // Does the level's outside step, else what the board asks for (a hidden-object search,
  // a puzzle's skip), else the hint; empty, or why it cannot be done.
  std::string step(CPassLevelBaseHint* hint, const std::string& level);
  // The outside step the test named for the level; null when none.
  std::function<void()>* outsideStepFor(const std::string& level);
  // Does the hint; empty, or why it cannot be done.
  std::string follow(CPassLevelBaseHint& hint);
  std::string take(const std::vector<std::string>& objects);
  std::string use(const std::string& item, const std::string& zoneName);
  std::string move(const std::string& zoneName);
  std::string clickZone(const std::string& zoneName, const std::string& item);
  // What the game shows over the hints: a message dialog to close, a cut scene to click
  // through, a close-up the hint does not need. False when none is there.
  bool clearTheWay(const CPassLevelBaseHint* hint);
  // The found-item or help dialog closed by a click; false when neither is open.
  bool closeMessageDialog();
  // On a puzzle board, its skip button pressed once it shows and the board left: empty, or
  // why it cannot be passed. Nothing on another board.
  std::optional<std::string> skipPuzzle();
  // In an open close-up of a scene or the table whose puzzle shows its skip button, the
  // button pressed once it wakes: empty, or why it does not. Nothing in any other close-up.
  std::optional<std::string> skipCloseUpPuzzle();
  // In a hidden-object scene, the next listed object clicked: empty, or why it cannot be
  // found. Nothing outside such a scene.
  std::optional<std::string> searchListed();
  // The part that lies in the container of that zone: found in the close-up the zone
  // opens, after the zone is clicked.
  std::string searchContainer(const std::string& part, const std::string& zoneName);
  // A click beside the open close-up closes it.
  void closeCloseUp();
  // Clicks the object, which holds a use zone that takes no item.
  std::string useObject(const std::string& name);
  // Picks the object up and drops it on the other, which holds the use zone.
  std::string carry(const std::string& name, const std::string& ontoName);
  // The open close-up: dialog 2, else the chest's (dialog 7); null when neither is open.
  Voro::Dialog* closeUpDialog();
  // The open close-up when the hints can look into it; null otherwise.
  HintCloseUp* closeUp();
  // The middle of what the open close-up shows of its object, which may lie partly beyond
  // its frame; on the board, the object's position.
  Voro::Vector2 shownPoint(const CDrawableObject& object, bool inCloseUp);
  // Where the point of the close-up (or, without one, of the board) is on the screen.
  Voro::Vector2 onScreen(Voro::Vector2 at, bool inCloseUp);
  void clickAt(int x, int y);
  void settle();
  // A level switch the step asked for, after a delay of its own, a block of the input, the
  // episode loading screen (which goes on by itself once it has loaded the episode), a
  // search about to count its last line: the board is on its way out.
  bool isLeaving();
  // The board's scene rests, no close-up is zooming in or out and no dialog fading; in a
  // search, nothing flies to the list.
  bool atRest();
  // Frames until the scene has been at rest a few frames in a row, at most limit.
  void waitForRest(int limit);
  // The found-item and help dialogs open are fully open.
  bool dialogsAtRest();
  // The mouse is over the inventory panel: frames until it has risen.
  void waitForThePanel(const InventoryPanel& panel);
  // The panel scrolled by its buttons until the slot is among those in view.
  void scrollIntoView(const InventoryPanel& panel, int slot);
  void frames(int count);
  // An object shown after a delay or fading in takes no click until it has come.
  void waitUntilAtRest(CDrawableObject& object);
  CBaseBoard* board();
  // What a step must change: level, hand, inventory, the saved game's lists, the hint.
  std::string fingerprint();
  std::string failure(const std::string& why);

  SceneHarness& harness_;
  std::unique_ptr<CPassLevelHintController> controller_;
  std::map<std::string, std::function<void()>> outsideSteps_;
  std::set<std::string> seen_;
  std::set<std::string> refusedUses_;
  std::string hintName_;
};

}  // namespace test
