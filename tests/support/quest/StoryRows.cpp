/*
 * Checks story table rows against a fake quest world, and turns the saved game into sorted lines
 * for whole-trace checks. CheckStoryRows gives each row its own RowRun. The row's given lines
 * shape the board and set up the profile, and in listed mode the expected lines also prepare what
 * they check. Then the screen is shown, the log is cleared and the step is taken. Each expectation
 * is then asserted on its own, or the whole list is compared with Trace's output, which is the
 * step's calls followed by the saved-game lines it removed and added.
 */
#include "tests/support/quest/StoryRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "game/shell/GameLookups.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/support/quest/EpisodeTest.h"

namespace test {

// Example: episode 1, "forest/increase_dialog" gives
// "data/levels/ep_1/forest/increase_dialog/increase_dialog.xml", and "a/b.xml" gives
// "data/levels/ep_1/a/b.xml". A key that is exactly ".xml" is not longer than 4, so it is treated
// as a folder name.
std::string EpisodeLevel(int episode, const std::string& key) {
  const std::string folder = "data/levels/ep_" + std::to_string(episode) + "/";
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".xml") == 0) return folder + key;
  const size_t slash = key.rfind('/');
  const std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
  return folder + key + "/" + last + ".xml";
}

// Inverse of EpisodeLevel: "data/levels/ep_1/ship/ship.xml" gives "ship", and
// "data/levels/ep_1/ship/extra.xml" gives "ship/extra.xml", which EpisodeLevel maps back to the
// same path. "data/levels/ep_1/ship.xml" has its first and last slash at the same place, so it
// stays whole.
std::string LevelKey(const std::string& path) {
  const std::string root = "data/levels/ep_";
  if (path.compare(0, root.size(), root) != 0) return path;
  const size_t folder = path.find('/', root.size());
  const size_t file = path.rfind('/');
  if (folder == std::string::npos || file <= folder) return path;
  std::string key = path.substr(folder + 1, file - folder - 1);
  const std::string name = path.substr(file + 1);
  const size_t last = key.rfind('/');
  const std::string lastPart = last == std::string::npos ? key : key.substr(last + 1);
  return name == lastPart + ".xml" ? key : key + "/" + name;
}

namespace {

// Positions are written with the same formatter as logged call arguments.
std::string Number(float value) { return Arg(value); }

// The lines go into a set, so duplicates collapse and the order is sorted, which the
// set_difference in Trace relies on.
void AddRefs(std::set<std::string>& lines, const std::string& kind, const std::vector<LevelObjectRef>& refs) {
  for (const LevelObjectRef& ref : refs) lines.insert(kind + " " + LevelKey(ref.level) + " " + ref.name);
}

// The flags are read from the saved game as the file would hold them.
void AddFlags(std::set<std::string>& lines, UserProfile& profile) {
  // The profile is saved into a fresh node, and the loop stops at the first index where GetChild
  // returns null. A flag lacking either attribute is skipped.
  XmlNode saved("user");
  profile.SaveToXml(saved);
  XmlNode* flags = saved.FindChild("flags");
  for (int i = 0; flags && flags->GetChild(i); ++i) {
    XmlNode* flag = flags->GetChild(i);
    const XmlAttribute* name = flag->FindAttribute("name");
    const XmlAttribute* value = flag->FindAttribute("value");
    // The hint timer is the game's clock, not the story's.
    if (name && value && name->value != "time_from_use_hint")
      lines.insert("flag " + name->value + "=" + value->value);
  }
}

}  // namespace

// The "tasks" line is always present, even as just "tasks" when there are none. So any change to
// the task list, including its order, shows up in Trace as one line removed and one added.
std::set<std::string> SavedGameLines(UserProfile& profile) {
  std::set<std::string> lines;
  AddRefs(lines, "zone off", profile.GetDisabledZones());
  AddRefs(lines, "zone on", profile.GetEnabledZones());
  AddRefs(lines, "ground", profile.GetOnGroundItems());
  for (const DisabledObject& hidden : profile.GetDisabledObjects())
    lines.insert("hidden " + LevelKey(hidden.level_xml) + " " + hidden.image);
  for (const AddedObject& added : profile.GetAddedObjects())
    lines.insert("added " + LevelKey(added.level_xml) + " " + added.image_file + " " + Number(added.pos_x) +
                 " " + Number(added.pos_y) + " " + std::to_string(added.render_queue));
  for (const MovedObject& moved : profile.GetMovedObjects())
    lines.insert("moved " + LevelKey(moved.level) + " " + moved.name + " " + Number(moved.pos_x) + " " +
                 Number(moved.pos_y));
  std::string tasks = "tasks";
  for (int task : profile.GetTasks()) tasks += " " + std::to_string(task);
  lines.insert(tasks);
  for (const InventoryItem& item : profile.GetInventory()) {
    std::string line = "item " + item.name;
    // An item whose only needed part is itself is written bare; otherwise the parts it has are
    // appended in their stored order.
    if (item.need_parts != std::vector<std::string>{item.name})
      for (const std::string& part : item.have_parts) line += " " + part;
    lines.insert(line);
  }
  for (const std::string& hint : profile.GetErasedHints()) lines.insert("erased " + hint);
  AddFlags(lines, profile);
  return lines;
}

// Only log entries after the mark belong to the step, and the log itself is not cleared. The
// result is the step's calls, then the removed lines, then the added lines, each group in set
// (sorted) order.
Log Trace(FakeQuestWorld& world, const std::function<void()>& step) {
  const size_t mark = world.log.size();
  const std::set<std::string> before = SavedGameLines(world.profile());
  step();
  const std::set<std::string> after = SavedGameLines(world.profile());
  Log trace(world.log.begin() + long(mark), world.log.end());
  std::vector<std::string> gone, came;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(came));
  for (const std::string& line : gone) trace.push_back("-" + line);
  for (const std::string& line : came) trace.push_back("+" + line);
  return trace;
}

// Three calls in this order; FadeIn receives speed, delay and true.
Log Revealed(const std::string& object, float speed, float delay) {
  return {object + ".Show()", object + ".ClearDrawSuppression()",
          object + "." + Call("FadeIn", {Arg(speed), Arg(delay), Arg(true)})};
}

Log Join(std::initializer_list<Log> parts) {
  Log joined;
  for (const Log& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The two "+hidden" lines are sorted because Trace emits added lines in set order, and "-hidden"
// comes first because removed lines precede added ones. Example: first "b", second "a" on "ship"
// gives "+hidden ship a" before "+hidden ship b".
Log CompletionTrace(const std::string& level, const std::string& first, const std::string& second,
                    const std::string& completed, const Log& after) {
  std::vector<std::string> hidden{"+hidden " + level + " " + first, "+hidden " + level + " " + second};
  std::sort(hidden.begin(), hidden.end());
  return Join({{first + ".HideAfter(0)", second + ".HideAfter(0)"}, Revealed(completed, 10000), after,
               {"-hidden " + level + " " + completed}, hidden});
}

namespace {

struct Line {
  std::string verb;
  std::vector<std::string> words;
};

// The verb is the first blank-separated word; empty text gives an empty verb and no words.
Line Split(const std::string& text) {
  std::istringstream in(text);
  Line line;
  in >> line.verb;
  for (std::string word; in >> word;) line.words.push_back(word);
  return line;
}

// The text after the verb: a flag's value may hold blanks.
std::string Rest(const std::string& text) {
  const size_t blank = text.find(' ');
  return blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

// Verbs naming a saved-game check; every other expect line, including any "cu:" line, is read as a
// logged call.
bool IsCheck(const std::string& verb) {
  static const std::vector<std::string> checks = {"zone+", "zone-", "shown", "hidden", "ground", "gone",
                                                  "kept",  "flag",  "task+", "task-",  "tasks",  "hint",
                                                  "no-task"};
  return std::find(checks.begin(), checks.end(), verb) != checks.end();
}

// The object a logged call is made on: "name.Op(...)", unless the board, world or close-up.
std::string CalledObject(const std::string& call) {
  const std::string name = call.substr(0, call.find('.'));
  if (name == "board" || name == "world" || name == "closeup" || name == call) return {};
  return name;
}

// One row on its own fresh world. The vectors collect what Shape and Prepare find before
// ShowScreen puts it on the board.
class RowRun {
 public:
  // prepare runs after the episode is set and before any of the row's lines are applied.
  RowRun(int episode, const RowCase& row, void (*prepare)(FakeQuestWorld&), Expect expect)
      : episode_(episode), row_(row), whole_(expect == Expect::Whole) {
    world_.episode = "ep_" + std::to_string(episode);
    prepare(world_);
  }

  // In whole mode the expect lines are the exact trace, so they are neither prepared nor asserted
  // line by line.
  void Run() {
    Arrange();
    if (whole_) {
      EXPECT_EQ(Trace(world_, [this] { Act(); }), row_.expect);
      return;
    }
    Act();
    Assert();
  }

 private:
  // A key starting with "data/" is already a path and is used unchanged.
  std::string Level(const std::string& key) const {
    return key.rfind("data/", 0) == 0 ? key : EpisodeLevel(episode_, key);
  }
  UserProfile& Profile() { return world_.profile(); }

  // A whole trace replays the player's earlier steps with the scene on screen, as they were
  // played; listed lines prepare what they change before the scene shows.
  void Arrange() {
    for (const std::string& text : row_.given) Shape(Split(text));
    if (whole_) ShowScreen();
    for (const std::string& text : row_.given) Give(text);
    if (!whole_) {
      for (const std::string& text : row_.expect) Prepare(Split(text));
      ShowScreen();
    }
    if (!row_.closeUp.empty()) {
      FakeCloseUp& closeUp = world_.openCloseUp(Level(row_.closeUp));
      for (const std::string& name : closeUpObjects_) closeUp.addObject(name);
    }
    world_.log.clear();
  }

  // Without a screen nothing is shown, not even the row's key zone. Objects already on the board
  // are not added again. The key is added as a zone whatever the step, even when it names an item.
  void ShowScreen() {
    if (row_.screen.empty()) return;
    FakeBoard& board = world_.showBoard(Level(row_.screen));
    for (const std::string& name : boardObjects_)
      if (!board.object(name)) board.addObject(name);
    for (const auto& [name, at] : places_) board.object(name)->position = at;
    for (const std::string& name : invisible_)
      if (FakeObject* object = board.object(name)) object->visible = false;
    for (const std::string& zone : zones_)
      if (!board.zone(zone)) board.addZone(zone);
    if (!board.zone(row_.key)) board.addZone(row_.key);
  }

  // What the board holds: its objects, zones and the objects hidden on it.
  void Shape(const Line& line) {
    const auto& w = line.words;
    if (line.verb == "object") AddObject(w.at(0));
    if (line.verb == "object" && w.size() == 3)
      places_.push_back({w[0], Voro::Vector2(std::stof(w[1]), std::stof(w[2]))});
    if (line.verb == "zone") zones_.push_back(w.at(0));
    if (line.verb == "invisible") {
      AddObject(w.at(0));
      invisible_.push_back(w.at(0));
    }
    if (line.verb == "hidden" && w.size() == 1) {
      Profile().HideLevelObject(Level(row_.screen), w[0], false, false, 0, false, 0);
      AddObject(w[0]);
    }
  }

  // What the player did before the row's step, in order.
  void Give(const std::string& text) {
    const Line line = Split(text);
    const auto& w = line.words;
    if (line.verb == "item") world_.pickUp(w.at(0), false);
    if (line.verb == "found") {
      world_.pickUp(w.at(0), false);
      Profile().RemoveInventoryItem(w.at(0));
    }
    if (line.verb == "flag") SetFlag(Rest(text));
    if (line.verb == "random") world_.randomInts.push_back(std::stoi(w.at(0)));
    if (line.verb == "task") Profile().AddTask(std::stoi(w.at(0)));
    if (line.verb == "erased") Profile().AddErasedHint(w.at(0));
    if (line.verb == "hidden" && w.size() == 2)
      Profile().HideLevelObject(Level(w[0]), w[1], false, false, 0, false, 0);
  }

  // Splits at the first '=', so the value may itself hold '='.
  void SetFlag(const std::string& assignment) {
    const size_t equals = assignment.find('=');
    Profile().SetFlag(assignment.substr(0, equals), assignment.substr(equals + 1));
  }

  // A "cu:" prefix routes the name, stripped, to the close-up. Repeats are ignored and first-seen
  // order is kept.
  void AddObject(std::string name) {
    std::vector<std::string>& objects = name.rfind("cu:", 0) == 0 ? closeUpObjects_ : boardObjects_;
    if (name.rfind("cu:", 0) == 0) name = name.substr(3);
    if (std::find(objects.begin(), objects.end(), name) == objects.end()) objects.push_back(name);
  }

  // What an expectation needs beforehand: the thing it changes, and the objects it calls on.
  void Prepare(const Line& line) {
    const auto& w = line.words;
    if (line.verb == "shown") {
      Profile().HideLevelObject(Level(w.at(0)), w.at(1), false, false, 0, false, 0);
      if (!row_.screen.empty() && PathsEqual(Level(w.at(0)), Level(row_.screen))) AddObject(w.at(1));
    }
    if (line.verb == "hidden" && !row_.screen.empty() && PathsEqual(Level(w.at(0)), Level(row_.screen)))
      AddObject(w.at(1));
    if (line.verb == "gone" || line.verb == "kept") {
      if (!Profile().HasInventoryItem(w.at(0))) world_.pickUp(w.at(0), false);
    }
    if (line.verb == "task-") Profile().AddTask(std::stoi(w.at(0)));
    if (!IsCheck(line.verb)) {
      const bool inCloseUp = line.verb.rfind("cu:", 0) == 0;
      const std::string object = CalledObject(inCloseUp ? line.verb.substr(3) : line.verb);
      if (!object.empty()) AddObject(inCloseUp ? "cu:" + object : object);
    }
  }

  // Click passes the item in hand. PickUp picks from the board only when a screen is set. Enter,
  // Update and BoardMade ignore the key.
  void Act() {
    switch (row_.step) {
      case Step::Use: world_.useItem(row_.key, row_.item); break;
      case Step::Click: world_.click(row_.key, row_.item); break;
      case Step::PickUp: world_.pickUp(row_.key, !row_.screen.empty()); break;
      case Step::Complete: world_.completeUseZone(row_.key); break;
      case Step::Enter: world_.enterLevel(); break;
      case Step::Update: world_.updateLevelScript(); break;
      case Step::BoardMade: world_.boardMade(); break;
      case Step::Passed: world_.passPuzzle(row_.key); break;
    }
  }

  // Each call is searched from just past the previous match, so written order must match log
  // order, while other calls may come between. A missed call leaves the position where it was, so
  // later calls are still checked.
  void Assert() {
    size_t after = 0;
    for (const std::string& text : row_.expect) {
      SCOPED_TRACE(text);
      const Line line = Split(text);
      const auto& w = line.words;
      if (!IsCheck(line.verb)) {
        // The log holds the bare call; "cu:" only chose where its object lives.
        const std::string call = text.rfind("cu:", 0) == 0 ? text.substr(3) : text;
        const auto found = std::find(world_.log.begin() + long(after), world_.log.end(), call);
        EXPECT_NE(found, world_.log.end()) << "not called, or not after the call before it";
        if (found != world_.log.end()) after = size_t(found - world_.log.begin()) + 1;
        continue;
      }
      const std::string level = w.empty() ? std::string() : Level(w.at(0));
      if (line.verb == "zone+") {
        EXPECT_TRUE(Listed(Profile().GetEnabledZones(), level, w.at(1)));
      }
      if (line.verb == "zone-") {
        EXPECT_TRUE(Listed(Profile().GetDisabledZones(), level, w.at(1)));
      }
      if (line.verb == "shown") {
        EXPECT_FALSE(Profile().IsObjectDisabled(level, w.at(1)));
      }
      if (line.verb == "hidden") {
        EXPECT_TRUE(Profile().IsObjectDisabled(level, w.at(1)));
      }
      if (line.verb == "ground") {
        EXPECT_TRUE(Listed(Profile().GetOnGroundItems(), level, w.at(1)));
      }
      if (line.verb == "gone") {
        EXPECT_FALSE(Profile().HasInventoryItem(w.at(0)));
      }
      if (line.verb == "kept") {
        EXPECT_TRUE(Profile().HasInventoryItem(w.at(0)));
      }
      if (line.verb == "flag") {
        const std::string assignment = Rest(text);
        const size_t equals = assignment.find('=');
        EXPECT_EQ(Profile().GetFlag(assignment.substr(0, equals)), assignment.substr(equals + 1));
      }
      // Current is true only for a verb starting with "task" whose first number is in the current
      // list. "no-task" does not start with "task".
      const auto tasks = Profile().GetTasks();
      const bool current = !w.empty() && line.verb.rfind("task", 0) == 0 &&
                           std::find(tasks.begin(), tasks.end(), std::stoi(w.at(0))) != tasks.end();
      if (line.verb == "task+") {
        EXPECT_TRUE(current);
      }
      if (line.verb == "task-") {
        EXPECT_FALSE(current);
      }
      if (line.verb == "tasks") {
        std::vector<int> listed;
        for (const std::string& task : w) listed.push_back(std::stoi(task));
        // Compared as an ordered list, so the order of tasks matters.
        EXPECT_EQ(tasks, listed);
      }
      if (line.verb == "no-task") {
        // Unlike "task-", this asks WasTaskAdded rather than the current list.
        EXPECT_FALSE(Profile().WasTaskAdded(std::stoi(w.at(0))));
      }
      if (line.verb == "hint") {
        EXPECT_TRUE(Profile().IsHintErased(w.at(0)));
      }
    }
  }

  int episode_;
  // A reference: the row must outlive the run, which CheckStoryRows ensures by running it at once.
  const RowCase& row_;
  bool whole_;
  FakeQuestWorld world_;
  std::vector<std::string> boardObjects_;
  std::vector<std::string> closeUpObjects_;
  std::vector<std::string> invisible_;
  std::vector<std::string> zones_;
  std::vector<std::pair<std::string, Voro::Vector2>> places_;
};

}  // namespace

// A new RowRun per row, so no world state carries from one row to the next. The trace label is the
// key, plus the item when one is in hand.
void CheckStoryRows(int episode, const std::vector<RowCase>& rows, void (*prepare)(FakeQuestWorld&),
                    Expect expect) {
  for (const RowCase& row : rows) {
    SCOPED_TRACE(row.key + (row.item.empty() ? "" : " with " + row.item));
    RowRun(episode, row, prepare, expect).Run();
  }
}

}  // namespace test
