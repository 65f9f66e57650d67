// Scenes the generator writes from a description it checks first: which pictures stand
// where, which of them the player clicks, and what the level's files call them. The game
// matches names exactly (close-ups even keep the letter case of their files), hit-tests
// clickable pictures by their alpha and never picks the lowest layer, so a fault here
// would show only as a scene that cannot be finished.
#pragma once

#include "tools/demodata/painting/DemoPictures.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

struct DemoSceneObject {
  DemoSceneObject(std::string image = {}, int x = 0, int y = 0, int layer = 0, bool clickable = false,
                  std::string animation = {})
      : image(std::move(image)), x(x), y(y), layer(layer), clickable(clickable), animation(std::move(animation)) {}
  std::string image;  // relative to the data folder, with ".png" or ".jpg"
  int x = 0, y = 0;   // the top-left corner
  int layer = 0;
  bool clickable = false;  // the player finds, opens, digs away, pushes, takes or carries it
  // An ".anm" file the object plays once when shown, or empty.
  std::string animation;
};

// A rectangle of the screen or of a close-up, right and bottom excluded.
struct DemoRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool overlaps(const DemoRect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool inside(int width, int height) const { return left >= 0 && top >= 0 && right <= width && bottom <= height; }
  bool operator==(const DemoRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

// The name a player reads on a picture of a scene: the clickable object or zone it names,
// the picture it is written on, and where in that picture's pixels.
struct DemoCaption {
  std::string what;
  std::string picture;  // relative to the data folder, as the scene shows it
  std::wstring text;
  DemoRect box;
  // The size its letters are set in, in pixels; 0 for a name's usual sizes.
  int size = 0;
};

// A place the game's code moves a scene object to: its centre.
struct DemoMove {
  std::string name;
  int x = 0, y = 0;
};

// The name a scene gives the object: its file name without folder and extension.
std::string SceneObjectName(const DemoSceneObject& object);

// An ".anm" file of key frames "x y rotation scale_x scale_y" at the given rate; an
// animation that something waits for needs frames of its own, or it never ends.
std::string AnimationFile(int rate, const std::vector<std::string>& frames);

// The scene file: one "Object" line each, in order.
std::string SceneObjectsXml(const std::vector<DemoSceneObject>& objects);

struct DemoLevel {
  std::string path;  // the level file
  std::vector<DemoSceneObject> objects;
  // Names the level's files give scene objects (list parts, covers, carried objects, items
  // lying there): each must be an object of the scene.
  std::vector<std::string> objectNames;
  // Zone names: the profile and the quest know zones by them.
  std::vector<std::string> zoneNames;
  // A board that leaves by itself once done needs a level to go to.
  bool needsNextLevel = false;
  std::string nextLevel;
  // What the player sees of the level: the screen, or a close-up's frame. Every picture
  // lies inside it, also where the game's code moves it; 0 for a puzzle board, whose pieces
  // may come in from off the screen.
  int width = 0, height = 0;
  std::vector<DemoMove> moves;
  // The plates drawn on the background where a zone lies: a plate over a picture would take
  // the clicks meant for it.
  std::vector<DemoRect> plates;
  // The game texts, sounds (without extension) and pictures (with it) the code asks for on
  // the level.
  std::vector<int> texts;
  std::vector<std::string> sounds;
  std::vector<std::string> pictures;
  // What a framed scene says of its clickable objects and its zones, open or closed: each of
  // them needs one, and nothing else may carry one.
  std::vector<DemoCaption> captions;
  // Objects that cover what lies under them until opened, by name, and the picture they
  // show open: what they covered must then be seen whole.
  std::vector<std::pair<std::string, std::string>> opened;
  // Objects never seen at once, by name: a cover and what it hides until it goes, or a
  // thing and the picture that takes its place.
  std::vector<std::pair<std::string, std::string>> apart;
};

// What the set holds, for the check.
struct DemoSetContents {
  std::vector<DemoPicture> pictures;
  std::vector<std::string> files;   // every file written apart from pictures and sounds
  std::vector<int> texts;           // the game texts' ids
  std::vector<std::string> sounds;  // with their extensions
  // Texts a caption may read besides the story's words: the game texts, which the hover
  // labels of items and of a search's list show.
  std::vector<std::wstring> hoverTexts;
};

// True when the level is sound: every name lower-case, every object a picture of the set,
// every clickable one a PNG with transparent pixels and above the lowest layer, every
// picture inside the level's frame and clear of the zone plates, in a framed scene every
// clickable object and zone named by a legible caption in the story's words or a hover
// text on a picture of the scene, no caption on a picture nothing clicks, nothing a player
// must see or click (a clickable picture, a caption) under another picture drawn over it,
// another caption or, on a scene that fills the screen, the HUD's panel and buttons, the
// next level one the set writes, and every text, sound and picture it asks for in the set.
// Otherwise false with the first fault, naming the level. The pictures it draws go through
// `drawn` when given, for the set to write them without drawing them again.
bool CheckDemoLevel(const DemoLevel& level, const DemoSetContents& set, std::string* error,
                    DrawnPictures* drawn = nullptr);

}  // namespace tools
