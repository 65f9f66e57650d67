// What an episode of the generated data set is made of, and how it becomes files: its walk
// scenes, close-ups, hidden-object scenes and cut scenes under the names the story's rows
// use, each drawn by code from a short description (where each named picture stands, which
// of them start hidden, which zones lead where and take which items), the items' catalogue
// lines, the level-pass hints in story order, and the objects that start hidden.
#pragma once

#include "tools/demodata/story/DemoEpisodes.h"
#include "tools/demodata/story/DemoStoryLayout.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// In the order of the level types they are written as; a chest is laid out as a close-up.
enum class SceneKind { Walk, CloseUp, HiddenObject, CutScene, Chest };

// A picture of the scene under the name the story knows it by.
struct StoryThing {
  StoryThing(const char* name, bool startsHidden = false, bool clickable = false, int frames = 0,
             const char* covers = "")
      : name(name), startsHidden(startsHidden), clickable(clickable), frames(frames), covers(covers) {}
  StoryThing(std::string name) : StoryThing(name.c_str()) {}
  std::string name;
  bool startsHidden;
  bool clickable;
  // Frames of the animation it plays once, which must end for the game to go on; 0 for none.
  int frames;
  // The thing it lies over, at its place one layer up; empty for a place of its own.
  std::string covers;
};

inline StoryThing Hidden(const char* name) { return {name, true, false}; }
inline StoryThing Taken(const char* name) { return {name, false, true}; }
// A piece the story shows at some point and the player then picks up.
inline StoryThing Shown(const char* name) { return {name, true, true}; }
// An item in view that the story lays out to be taken.
inline StoryThing Lying(const char* name) { return Taken(name); }
// A picture the story shows playing once, input waiting for its end.
inline StoryThing Played(const char* name, int frames = 6) { return {name, true, false, frames}; }
// A cover that a click opens and closes, with a picture of it open.
inline StoryThing Cover(const char* name) { return {name, false, true}; }
// A lid over what lies under it, clicked to open.
inline StoryThing Lid(const char* name, const char* covers, bool startsHidden) {
  return {name, startsHidden, true, 0, covers};
}

struct StoryZone {
  StoryZone(const char* name, std::string to = {}, std::vector<std::string> accepts = {}, bool enabled = true,
            std::string object = {}, std::string over = {})
      : name(name), to(std::move(to)), accepts(std::move(accepts)), enabled(enabled), object(std::move(object)),
        over(std::move(over)) {}
  std::string name;
  // The level the zone leads to, or empty.
  std::string to;
  // Items the zone takes.
  std::vector<std::string> accepts;
  bool enabled;
  // The scene's picture the zone is bound to (clicked on that picture), or empty for a plain
  // rectangle.
  std::string object;
  // The thing whose place the zone's rectangle covers; empty for a plate of its own.
  std::string over;
  // The game text the zone says when clicked, or 0.
  int help = 0;
  // A story row answers a click on it with an empty hand.
  bool heard = false;
};

// What a zone that takes items says when clicked with an empty hand, where no row answers.
constexpr int kTakesItemsText = 4892;
constexpr const wchar_t* kTakesItemsWords = L"Something belongs here: bring it and use it on this.";

// A zone that says the text when clicked.
inline StoryZone Saying(StoryZone zone, int text) {
  zone.help = text;
  return zone;
}

// A zone that takes items and whose click with an empty hand a story row answers.
inline StoryZone Heard(StoryZone zone) {
  zone.heard = true;
  return zone;
}

// A hidden-object scene's use zone: the thing carried onto the other one there.
inline StoryZone UseOn(const char* name, const char* carried, const char* onto) {
  return {name, "", {carried}, true, "", onto};
}

// A line of a hidden-object list: the text naming it, what is found for it, and the cover
// to open or the two things to put together first.
struct StoryLine {
  int text;
  const char* part;
  const char* cover = "";
  const char* made = "";
};

// A place a creature walks to: a target drawn between (x, y) and (x + dx, y + dy), its
// centre's.
struct StoryWaypoint {
  int x, y, dx, dy;
};

// A thing of the scene that wanders along a loop of waypoints, written beside the level as
// "<thing>.xml"; the game sends it to the second, its refuge, when the mouse comes near. It
// walks above the scene's other things, drawn walking and resting.
struct StoryWalker {
  std::string thing;
  // The picture the game gives it while it rests, beside its own.
  std::string resting;
  std::vector<StoryWaypoint> path;
  // Pixels a second, and seconds of rest, the least and the most.
  int slowest, fastest, shortestRest, longestRest;
  std::function<DemoCanvas(bool resting)> draw;
};

struct StoryScene {
  std::string key;  // "greeks_camp", "ship/chest_increase_dialog"...
  SceneKind kind;
  uint32_t sky, ground;
  std::vector<StoryThing> things;
  std::vector<StoryZone> zones;
  std::vector<std::string> onGround;
  // The level a hidden-object scene or a cut scene goes on to.
  std::string next;
  // The item a hidden-object scene gives once its list is found.
  std::string found = "";
  int episode = 1;
  // The level file's name in the key's folder when it is not the key's last part (a second
  // level in the same folder), without ".xml".
  std::string stem = "";
  // The game texts from the first up to the one before the second that a cut scene rolls
  // once its phrases are said, until a click; none when both are 0.
  std::pair<int, int> credits = {0, 0};
  std::vector<StoryWalker> walkers = {};
  // A hidden-object scene's list; without one, an unnamed line for each thing taken there.
  std::vector<StoryLine> list = {};
};

// An item of the catalogue: its name, the text that names it, and the parts it is made of.
struct StoryItem {
  std::string name;
  int text;
  std::vector<std::string> parts;
};

// One record of the level-pass hints: a step of the story, under the name the story erases
// once the step is done.
struct StoryHint {
  const char* kind;  // "take", "use" or "move"
  const char* name;
  const char* level;  // the level key, under the episode's folder
  // take: the object; use: the item and the zone; move: the zone.
  const char* what;
  const char* zone;
};
inline StoryHint HintTake(const char* name, const char* level, const char* object) {
  return {"take", name, level, object, ""};
}
inline StoryHint HintUse(const char* name, const char* level, const char* item, const char* zone) {
  return {"use", name, level, item, zone};
}
// Also the step of a take done elsewhere: the zone to click on the way to it.
inline StoryHint HintMove(const char* name, const char* level, const char* zone) {
  return {"move", name, level, "", zone};
}

struct StoryEpisode {
  int episode = 1;
  std::vector<StoryScene> scenes;
  std::vector<StoryItem> items;
  // A cut scene's lines, as game text ids, by its key; one not listed says the default ones.
  std::map<std::string, std::vector<int>> phrases;
  std::vector<int> defaultPhrases;
  // Who says them.
  std::string narrator = "kelvora";
  // Animations the rows set, each a short still play.
  std::vector<std::string> animations;
  // Further pictures the rows name (images added to a level): path, and the plaque's name.
  std::vector<std::pair<std::string, std::string>> plaques;
  std::vector<StoryHint> hints;
  std::vector<std::pair<int, const wchar_t*>> texts;
  std::vector<DemoTone> tones;
};

// "data/levels/ep_N/" + key + "/" + the key's last part + ".xml".
std::string StoryLevelFile(const std::string& key, int episode);

// The episode's files, pictures, catalogue lines and checks; its hints go to
// "data/hints_epN.xml".
DemoEpisode BuildStoryEpisode(const StoryEpisode& story);

}  // namespace tools
