#include "tools/demodata/scenes/DemoScene.h"

#include "tools/demodata/painting/DemoCaption.h"

#include "framework/graphics/StringUtils.h"

#include <algorithm>
#include <map>

namespace tools {

namespace {

// The hit mask leaves out pixels of this alpha (out of 255) and less.
constexpr float kMaskThreshold = 15.0f / 255.0f;
constexpr int kLowestLayer = -255;
// Where the boards lay the inventory panel and move the menu button.
constexpr int kInventoryPanelTop = 640, kMenuButtonLeft = 10, kMenuButtonTop = 635;

bool IsLowerCase(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const DemoPicture* FindPicture(const std::vector<DemoPicture>& pictures, const std::string& path) {
  for (const DemoPicture& picture : pictures)
    if (picture.path == path) return &picture;
  return nullptr;
}

bool Among(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool HasTransparentPixels(const DemoCanvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y).a <= kMaskThreshold) return true;
  return false;
}

std::string Text(const DemoRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") to (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Where a picture lies, and whether a player sees all of it and can click it: the frame
// hides what lies outside, and a zone's plate takes the clicks over it. The picture is
// named as the fault says it.
std::string PlaceFault(const std::string& picture, const DemoRect& at, const DemoLevel& level) {
  if (!at.inside(level.width, level.height))
    return picture + " at " + Text(at) + " leaves the frame of " + std::to_string(level.width) + " x " +
           std::to_string(level.height);
  for (const DemoRect& plate : level.plates)
    if (plate.overlaps(at)) return "the zone plate at " + Text(plate) + " covers " + picture + " at " + Text(at);
  return "";
}

// Where the object lies, and where the game moves it, inside the frame and clear of the
// plates.
std::string ObjectPlaceFault(const DemoSceneObject& object, const DemoCanvas& canvas, const DemoLevel& level) {
  const int width = canvas.width(), height = canvas.height();
  const std::string name = "\"" + SceneObjectName(object) + "\"";
  if (std::string fault = PlaceFault(name, {object.x, object.y, object.x + width, object.y + height}, level);
      !fault.empty())
    return fault;
  for (const DemoMove& move : level.moves) {
    if (move.name != SceneObjectName(object)) continue;
    const int left = move.x - width / 2, top = move.y - height / 2;
    if (std::string fault = PlaceFault(name + " moved", {left, top, left + width, top + height}, level);
        !fault.empty())
      return fault;
  }
  return "";
}

bool Framed(const DemoLevel& level) { return level.width > 0 && level.height > 0; }

DemoCanvas Draw(const DemoPicture& picture, DrawnPictures* drawn) {
  return drawn ? drawn->draw(picture) : picture.draw();
}

// A picture of the scene as the player sees it: where it lies, in which order the board
// draws it (layer by layer, in the file's order within a layer), and its pixels; a thing
// that opens shows its opened picture over what it covered.
struct ScenePicture {
  const DemoSceneObject* object;
  size_t order;
  DemoCanvas canvas;
  bool opened;
};

bool DrawnAbove(const ScenePicture& above, const ScenePicture& below) {
  return above.object->layer > below.object->layer ||
         (above.object->layer == below.object->layer && above.order > below.order);
}

bool Opaque(const ScenePicture& shown, int x, int y) {
  x -= shown.object->x, y -= shown.object->y;
  return x >= 0 && y >= 0 && x < shown.canvas.width() && y < shown.canvas.height() &&
         shown.canvas.at(x, y).a > kMaskThreshold;
}

DemoRect Bounds(const ScenePicture& shown) {
  DemoRect bounds{shown.canvas.width(), shown.canvas.height(), 0, 0};
  for (int y = 0; y < shown.canvas.height(); ++y)
    for (int x = 0; x < shown.canvas.width(); ++x)
      if (shown.canvas.at(x, y).a > kMaskThreshold)
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
  const int x = shown.object->x, y = shown.object->y;
  return {bounds.left + x, bounds.top + y, bounds.right + x, bounds.bottom + y};
}

// What a player must see or click: a clickable picture's own pixels, or a caption's box on
// the picture that carries it.
struct Seen {
  std::string what, name;
  const ScenePicture* carrier;
  DemoRect box;
  bool wholeBox;
};

bool SeenAt(const Seen& seen, int x, int y) { return seen.wholeBox || Opaque(*seen.carrier, x, y); }

// Whether two things are never seen at once: each is known by the name it is clicked by
// and by its picture's.
bool Apart(const DemoLevel& level, const std::vector<std::string>& one, const std::vector<std::string>& other) {
  return std::any_of(level.apart.begin(), level.apart.end(), [&](const auto& pair) {
    return (Among(one, pair.first) && Among(other, pair.second)) ||
           (Among(one, pair.second) && Among(other, pair.first));
  });
}

std::vector<std::string> Names(const Seen& seen) { return {seen.what, SceneObjectName(*seen.carrier->object)}; }

// The first picture drawn over what is seen, or null. A thing may lie over its own name
// written on the backdrop.
const ScenePicture* Covering(const Seen& seen, const std::vector<ScenePicture>& shown, const DemoLevel& level) {
  for (const ScenePicture& above : shown) {
    const std::string name = SceneObjectName(*above.object);
    if (&above == seen.carrier || !DrawnAbove(above, *seen.carrier) || name == seen.what ||
        Apart(level, Names(seen), {name}))
      continue;
    for (int y = seen.box.top; y < seen.box.bottom; ++y)
      for (int x = seen.box.left; x < seen.box.right; ++x)
        if (SeenAt(seen, x, y) && Opaque(above, x, y)) return &above;
  }
  return nullptr;
}

// What the walk and hidden-object boards draw over a scene that fills the screen.
std::vector<std::pair<std::string, DemoRect>> Hud() {
  return {{"the inventory panel", {0, kInventoryPanelTop, 1024, 768}},
          {"the hint button", {1024 - kHintButtonSize, 768 - kHintButtonSize, 1024, 768}},
          {"the menu button", {kMenuButtonLeft, kMenuButtonTop, kMenuButtonLeft + kMenuTabWidth,
                               kMenuButtonTop + kMenuTabHeight}}};
}

std::string SeenFault(const Seen& seen, const std::vector<ScenePicture>& shown, const DemoLevel& level) {
  const bool hud = level.width == 1024 && level.height == 768;
  if (hud)
    for (const auto& [name, rect] : Hud())
      if (rect.overlaps(seen.box)) return name + " at " + Text(rect) + " covers " + seen.name + " at " + Text(seen.box);
  if (const ScenePicture* above = Covering(seen, shown, level))
    return "\"" + SceneObjectName(*above->object) + "\"" + (above->opened ? " opened" : "") + " covers " + seen.name +
           " at " + Text(seen.box);
  return "";
}

const std::string* OpenedPicture(const DemoLevel& level, const DemoSceneObject& object) {
  for (const auto& [name, picture] : level.opened)
    if (name == SceneObjectName(object)) return &picture;
  return nullptr;
}

// Nothing a player must see or click lies under the HUD, under another picture or under
// another caption: each picture is drawn once, opened where it opens.
std::string CoverFault(const DemoLevel& level, const DemoSetContents& set, DrawnPictures* drawn) {
  if (!Framed(level)) return "";
  std::vector<ScenePicture> shown;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const DemoSceneObject& object = level.objects[i];
    const std::string* opened = OpenedPicture(level, object);
    const DemoPicture* picture = FindPicture(set.pictures, opened ? *opened : object.image);
    if (!picture) continue;
    const bool covers = object.layer != kLowestLayer;
    const bool carries = object.clickable || std::any_of(level.captions.begin(), level.captions.end(),
                                                         [&](const DemoCaption& c) { return c.picture == object.image; });
    // The backdrop covers nothing: only the boxes of the captions it carries count.
    if (covers || carries) shown.push_back({&object, i, covers ? Draw(*picture, drawn) : DemoCanvas(1, 1), bool(opened)});
  }
  std::vector<Seen> seen;
  for (const ScenePicture& thing : shown) {
    const std::string name = SceneObjectName(*thing.object);
    if (thing.object->clickable && !thing.opened) seen.push_back({name, "\"" + name + "\"", &thing, Bounds(thing), false});
  }
  // A zone over a thing reads the thing's own caption; an opened cover shows none.
  for (const DemoCaption& caption : level.captions)
    for (const ScenePicture& carrier : shown)
      if (carrier.object->image == caption.picture && !carrier.opened) {
        const DemoRect box{caption.box.left + carrier.object->x, caption.box.top + carrier.object->y,
                           caption.box.right + carrier.object->x, caption.box.bottom + carrier.object->y};
        const std::string name = "the caption of \"" + caption.what + "\"";
        for (const Seen& other : seen)
          if (other.wholeBox && other.box.overlaps(box) && !(other.carrier == &carrier && other.box == box) &&
              !Apart(level, Names(other), {caption.what, SceneObjectName(*carrier.object)}))
            return other.name + " at " + Text(other.box) + " overlaps " + name + " at " + Text(box);
        seen.push_back({caption.what, name, &carrier, box, true});
        break;
      }
  for (const Seen& thing : seen)
    if (std::string fault = SeenFault(thing, shown, level); !fault.empty()) return fault;
  return "";
}

// The fault of one object, or empty. Its picture is drawn once, for the checks that need
// its pixels or its size.
std::string ObjectFault(const DemoSceneObject& object, const DemoLevel& level,
                        const std::vector<DemoPicture>& pictures, DrawnPictures* drawn) {
  const std::string quoted = "\"" + object.image + "\"";
  if (!IsLowerCase(object.image)) return quoted + " is not lower-case";
  // An emitter of the particle data, named by its file name.
  if (EndsWith(object.image, ".emt")) return object.clickable ? quoted + " is clicked but an emitter" : "";
  const DemoPicture* picture = FindPicture(pictures, object.image);
  if (!picture) return quoted + " is not a picture of the set";
  const bool placed = Framed(level) && object.layer != kLowestLayer;
  if (!object.clickable && !placed) return "";
  if (object.clickable && !EndsWith(object.image, ".png")) return quoted + " is clicked but not a PNG";
  if (object.clickable && object.layer == kLowestLayer)
    return quoted + " is clicked but lies on layer -255, which is never picked";
  const DemoCanvas canvas = Draw(*picture, drawn);
  if (object.clickable && !HasTransparentPixels(canvas)) return quoted + " is clicked but has no transparent pixels";
  return placed ? ObjectPlaceFault(object, canvas, level) : "";
}

std::string PlatesFault(const DemoLevel& level) {
  if (!Framed(level)) return "";
  for (const DemoRect& plate : level.plates)
    if (!plate.inside(level.width, level.height)) return "the zone plate at " + Text(plate) + " leaves the frame";
  return "";
}

std::string NameFault(const DemoLevel& level, const std::string& name) {
  if (!IsLowerCase(name)) return "\"" + name + "\" is not lower-case";
  for (const DemoSceneObject& object : level.objects)
    if (SceneObjectName(object) == name) return "";
  return "\"" + name + "\" names no object of the scene";
}

std::string NextLevelFault(const DemoLevel& level, const std::vector<std::string>& files) {
  if (!level.needsNextLevel) return "";
  if (level.nextLevel.empty()) return "no next level, though the board leaves by itself";
  if (std::find(files.begin(), files.end(), level.nextLevel) == files.end())
    return "the next level \"" + level.nextLevel + "\" is not written";
  return "";
}

// The game finds a sound by its name with any of the extensions it plays.
bool HasSound(const std::vector<std::string>& sounds, const std::string& name) {
  return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& sound) {
    return sound.size() > name.size() && sound.compare(0, name.size(), name) == 0 &&
           sound.find('.', name.size()) == name.size() && sound.find('/', name.size()) == std::string::npos;
  });
}

std::string AskedFault(const DemoLevel& level, const DemoSetContents& set) {
  for (int text : level.texts)
    if (std::find(set.texts.begin(), set.texts.end(), text) == set.texts.end())
      return "text " + std::to_string(text) + " is not in the game texts";
  for (const std::string& sound : level.sounds)
    if (!HasSound(set.sounds, sound)) return "sound \"" + sound + "\" is not written";
  for (const std::string& picture : level.pictures)
    if (!FindPicture(set.pictures, picture)) return "picture \"" + picture + "\" is not drawn";
  return "";
}

bool HasCaption(const DemoLevel& level, const std::string& what) {
  return std::any_of(level.captions.begin(), level.captions.end(),
                     [&](const DemoCaption& caption) { return caption.what == what; });
}

const DemoSceneObject* ShowingPicture(const DemoLevel& level, const std::string& picture) {
  const auto at = std::find_if(level.objects.begin(), level.objects.end(),
                               [&](const DemoSceneObject& object) { return object.image == picture; });
  return at == level.objects.end() ? nullptr : &*at;
}

bool IsClickedObject(const DemoLevel& level, const std::string& name) {
  return std::any_of(level.objects.begin(), level.objects.end(), [&](const DemoSceneObject& object) {
    return object.clickable && SceneObjectName(object) == name;
  });
}

// A caption names a zone, on its plate or on the picture its rectangle covers, or a
// thing to click, on the thing's own picture or the backdrop; and it reads in the story's
// words or as a hover label does.
std::string PlacementFault(const DemoLevel& level, const DemoCaption& caption, const DemoSceneObject& shown,
                           const std::vector<std::wstring>& hoverTexts) {
  const std::string name = "the caption of \"" + caption.what + "\" ";
  const bool zone = Among(level.zoneNames, caption.what);
  if (!zone && !IsClickedObject(level, caption.what)) return name + "names nothing a player clicks";
  if (!zone && shown.layer > kLowestLayer && !shown.clickable)
    return name + "lies on \"" + SceneObjectName(shown) + "\", which nothing clicks";
  if (!InStoryWords(caption.text) &&
      std::find(hoverTexts.begin(), hoverTexts.end(), caption.text) == hoverTexts.end())
    return name + "reads \"" + Voro::ToNarrow(caption.text) + "\", neither the story's words nor a hover text";
  return "";
}

// A player of a framed scene reads what each thing to click is: every clickable object and
// every zone has a caption, and each caption reads on a picture the scene shows, which
// is drawn once for all the captions it carries.
std::string CaptionsFault(const DemoLevel& level, const DemoSetContents& set, DrawnPictures* drawn) {
  if (!Framed(level)) return "";
  for (const DemoSceneObject& object : level.objects)
    if (object.clickable && !HasCaption(level, SceneObjectName(object)))
      return "\"" + SceneObjectName(object) + "\" is clicked but carries no caption";
  for (const std::string& zone : level.zoneNames)
    if (!HasCaption(level, zone)) return "zone \"" + zone + "\" carries no caption";
  std::map<std::string, DemoCanvas> canvases;
  for (const DemoCaption& caption : level.captions) {
    const DemoPicture* picture = FindPicture(set.pictures, caption.picture);
    const DemoSceneObject* shown = ShowingPicture(level, caption.picture);
    if (!picture || !shown)
      return "the caption of \"" + caption.what + "\" is on \"" + caption.picture + "\", no picture of the scene";
    if (std::string fault = PlacementFault(level, caption, *shown, set.hoverTexts); !fault.empty()) return fault;
    auto at = canvases.find(caption.picture);
    if (at == canvases.end()) at = canvases.emplace(caption.picture, Draw(*picture, drawn)).first;
    if (std::string fault = CaptionFault(caption, at->second); !fault.empty()) return fault;
  }
  return "";
}

std::string LevelFault(const DemoLevel& level, const DemoSetContents& set, DrawnPictures* drawn) {
  if (std::string fault = PlatesFault(level); !fault.empty()) return fault;
  for (const DemoSceneObject& object : level.objects)
    if (std::string fault = ObjectFault(object, level, set.pictures, drawn); !fault.empty()) return fault;
  for (const std::string& name : level.objectNames)
    if (std::string fault = NameFault(level, name); !fault.empty()) return fault;
  for (const std::string& zone : level.zoneNames)
    if (!IsLowerCase(zone)) return "zone \"" + zone + "\" is not lower-case";
  if (std::string fault = CaptionsFault(level, set, drawn); !fault.empty()) return fault;
  if (std::string fault = CoverFault(level, set, drawn); !fault.empty()) return fault;
  if (std::string fault = AskedFault(level, set); !fault.empty()) return fault;
  return NextLevelFault(level, set.files);
}

}  // namespace

std::string SceneObjectName(const DemoSceneObject& object) {
  const size_t slash = object.image.rfind('/');
  const std::string file = slash == std::string::npos ? object.image : object.image.substr(slash + 1);
  return file.substr(0, file.rfind('.'));
}

std::string AnimationFile(int rate, const std::vector<std::string>& frames) {
  std::string text = std::to_string(frames.size() - 1) + "\n" + std::to_string(rate) + "\n";
  for (const std::string& frame : frames) text += frame + "\n";
  return text;
}

std::string SceneObjectsXml(const std::vector<DemoSceneObject>& objects) {
  std::string xml = "<scene>\n";
  for (const DemoSceneObject& object : objects)
    xml += "  <Object image=\"" + object.image + "\" pos=\"" + std::to_string(object.x) + " " +
           std::to_string(object.y) + "\" render_queue=\"" + std::to_string(object.layer) + "\"" +
           (object.animation.empty() ? "" : " animation=\"" + object.animation + "\" animation_looped=\"0\"") +
           "/>\n";
  return xml + "</scene>\n";
}

bool CheckDemoLevel(const DemoLevel& level, const DemoSetContents& set, std::string* error,
                    DrawnPictures* drawn) {
  const std::string fault = LevelFault(level, set, drawn);
  if (fault.empty()) return true;
  *error = level.path + ": " + fault;
  return false;
}

}  // namespace tools
