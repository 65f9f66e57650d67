/*
 * Builds whole-step traces and fresh worlds for StoryRow tables. Trace records a step's calls and
 * the saved-game lines it removed and added, and the other helpers assemble expected traces in the
 * same shape. StoryRows owns one world at a time: Fresh replaces it and lays out the row's screen,
 * then Prepare replays the row's earlier steps onto that world's profile. So Fresh must come
 * before Prepare.
 */
#include "tests/support/quest/StoryTrace.h"

#include <algorithm>
#include <iterator>

#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"

namespace test {

// Example: "data/levels/ep_1/ship/ship.xml" gives "ship", and a file not named after its folder
// keeps its name: "ship/extra.xml".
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

std::string Number(float value) { return Arg(value); }

// The set keeps lines sorted and unique, as Trace's set differences need.
void AddRefs(std::set<std::string>& lines, const std::string& kind, const std::vector<LevelObjectRef>& refs) {
  for (const LevelObjectRef& ref : refs) lines.insert(kind + " " + LevelKey(ref.level) + " " + ref.name);
}

// The flags are read from the saved game as the file would hold them.
void AddFlags(std::set<std::string>& lines, UserProfile& profile) {
  // Stops at the first missing child and skips flags lacking a name or value.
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

// "tasks" is always written, so an emptied or reordered task list still shows as one line changed.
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
    if (item.need_parts != std::vector<std::string>{item.name})
      for (const std::string& part : item.have_parts) line += " " + part;
    lines.insert(line);
  }
  for (const std::string& hint : profile.GetErasedHints()) lines.insert("erased " + hint);
  AddFlags(lines, profile);
  return lines;
}

// Calls since the mark come first, then removed lines, then added lines, each group in sorted
// order.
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

Log Revealed(const std::string& object, float speed, float delay) {
  return {object + ".Show()", object + ".ClearDrawSuppression()",
          object + "." + Call("FadeIn", {Arg(speed), Arg(delay), Arg(true)})};
}

Log Join(std::initializer_list<Log> parts) {
  Log joined;
  for (const Log& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The added lines are sorted to match Trace's set order, and they follow the removed line because
// Trace puts removals first.
Log CompletionTrace(const std::string& level, const std::string& first, const std::string& second,
                    const std::string& completed, const Log& after) {
  std::vector<std::string> hidden{"+hidden " + level + " " + first, "+hidden " + level + " " + second};
  std::sort(hidden.begin(), hidden.end());
  return Join({{first + ".HideAfter(0)", second + ".HideAfter(0)"}, Revealed(completed, 10000), after,
               {"-hidden " + level + " " + completed}, hidden});
}

// Example: episode 2, "coast" gives "data/levels/ep_2/coast/coast.xml".
std::string StoryRows::Level(const std::string& key) const {
  const std::string folder = "data/levels/ep_" + std::to_string(episode_) + "/";
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".xml") == 0) return folder + key;
  const size_t slash = key.rfind('/');
  const std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
  return folder + key + "/" + last + ".xml";
}

// The old world is destroyed first, so a reference returned by an earlier call no longer refers to
// a live world. Hidden objects are hidden in the profile before the board is shown, then added to
// it after the listed objects. An entry starting with "zone " adds a zone instead of an object.
FakeQuestWorld& StoryRows::Fresh(const StoryRow& row) {
  world_.reset();
  world_ = std::make_unique<FakeQuestWorld>();
  world_->episode = "ep_" + std::to_string(episode_);
  const std::string screen = Level(row.screen);
  for (const std::string& object : row.hidden)
    world_->profile().HideLevelObject(screen, object, false, false, 0, false, 0);
  FakeBoard& board = world_->showBoard(screen);
  for (const std::string& object : row.objects) {
    if (object.compare(0, 5, "zone ") == 0)
      board.addZone(object.substr(5));
    else
      board.addObject(object);
  }
  for (const std::string& object : row.hidden) board.addObject(object);
  return *world_;
}

// A step holding '=' is always a flag, whatever its first word. In "hidden L O" the level is
// everything between the first and last blank, and the object is the last word. Any other step is
// the whole text picked up as an item.
void StoryRows::Prepare(const StoryRow& row) {
  UserProfile& profile = world_->profile();
  for (const std::string& step : row.before) {
    const size_t is = step.find('=');
    const size_t space = step.find(' ');
    const std::string kind = step.substr(0, space);
    if (is != std::string::npos) {
      profile.SetFlag(step.substr(0, is), step.substr(is + 1));
    } else if (kind == "task") {
      // The task is added with -1 as its second argument.
      profile.AddTask(std::stoi(step.substr(space + 1)), -1);
    } else if (kind == "erased") {
      profile.AddErasedHint(step.substr(space + 1));
    } else if (kind == "hidden") {
      const size_t object = step.rfind(' ');
      profile.HideLevelObject(Level(step.substr(space + 1, object - space - 1)), step.substr(object + 1),
                              false, false, 0, false, 0);
    } else {
      world_->pickUp(step, false);
    }
  }
}

}  // namespace test
