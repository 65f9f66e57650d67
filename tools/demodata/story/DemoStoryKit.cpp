#include "tools/demodata/story/DemoStoryKit.h"

#include "tools/demodata/painting/DemoCaption.h"

#include <functional>
#include <utility>

#include "game/shell/names/LevelPath.h"

namespace tools {

namespace {

using Scene = StoryScene;
using Thing = StoryThing;
using Zone = StoryZone;
using Kind = SceneKind;

std::string Episode(int episode) { return "ep_" + std::to_string(episode) + "/"; }
std::string LevelFolder(const std::string& key, int episode) { return "data/levels/" + Episode(episode) + key + "/"; }
std::string Stem(const Scene& scene) {
  return scene.stem.empty() ? scene.key.substr(scene.key.find_last_of('/') + 1) : scene.stem;
}
std::string LevelFile(const Scene& scene) { return LevelFolder(scene.key, scene.episode) + Stem(scene) + ".xml"; }
// A second level of a folder draws into a folder of its own.
std::string ImageFolder(const Scene& scene) {
  return "images/levels/" + Episode(scene.episode) + scene.key + "/" + (scene.stem.empty() ? "" : scene.stem + "/");
}

constexpr int kThingWidth = StoryLayout::kThingWidth, kThingHeight = StoryLayout::kThingHeight;
// Things lie on one layer; covers lie over them, and creatures walk over them, on the next.
constexpr int kThingLayer = 2, kOverLayer = 3;

const StoryWalker* WalkerOf(const Scene& scene, const std::string& thing) {
  for (const StoryWalker& walker : scene.walkers)
    if (walker.thing == thing) return &walker;
  return nullptr;
}

// Where a creature's tag lies on its picture.
NameTag CreatureTag(const StoryWalker& walker) {
  const DemoCanvas drawn = walker.draw(false);
  return NameTagFor(drawn.width(), drawn.height());
}

// The place of the scene's thing: things with a place of their own take the places in
// order; a covering thing takes the place of the thing it covers.
size_t PlaceOf(const Scene& scene, size_t index) {
  const std::string& covers = scene.things[index].covers;
  size_t place = 0;
  for (size_t i = 0; i < scene.things.size(); ++i) {
    if (covers.empty() ? i == index : scene.things[i].name == covers) return place;
    if (scene.things[i].covers.empty()) ++place;
  }
  return place;
}

// A zone bound to a picture is that picture, and one over a thing lies on its place: the
// others get plates, in order.
bool HasPlate(const Zone& zone) { return zone.object.empty() && zone.over.empty(); }

// The words a zone says when clicked: its own, or, where it takes items and no row answers
// an empty hand, that something belongs there; 0 for none.
int ZoneWords(const Zone& zone) {
  if (zone.help) return zone.help;
  return !zone.accepts.empty() && zone.to.empty() && !zone.heard ? kTakesItemsText : 0;
}

// What a player may click on the scene: things to take, open or find, things a zone is
// bound to or lies over, items lying there and the things the hints send the player to
// take. Scenery, a frame of an animation or something the story only shows is not.
bool Clicked(const StoryEpisode& story, const Scene& scene, const Thing& thing) {
  if (thing.clickable) return true;
  for (const Zone& zone : scene.zones)
    if (zone.object == thing.name || zone.over == thing.name) return true;
  for (const std::string& item : scene.onGround)
    if (item == thing.name) return true;
  for (const StoryLine& line : scene.list)
    if (line.part == thing.name || line.cover == thing.name) return true;
  for (const StoryHint& hint : story.hints)
    if (std::string(hint.kind) == "take" && hint.level == scene.key && hint.what == thing.name) return true;
  return false;
}

size_t PlateIndex(const Scene& scene, size_t zone) {
  size_t index = 0;
  for (size_t i = 0; i < zone; ++i) index += HasPlate(scene.zones[i]) ? 1 : 0;
  return index;
}

// A chest is laid out as a close-up.
bool LaidOutAsCloseUp(const Scene& scene) { return scene.kind == Kind::CloseUp || scene.kind == Kind::Chest; }

StoryLayout LayoutOf(const Scene& scene) {
  size_t places = 0;
  for (const Thing& thing : scene.things) places += thing.covers.empty() ? 1 : 0;
  return StoryLayout(LaidOutAsCloseUp(scene), PlateIndex(scene, scene.zones.size()),
                     places);
}

DemoRect ThingAt(const Scene& scene, size_t index) { return LayoutOf(scene).Place(PlaceOf(scene, index)); }

DemoRect ZoneAt(const Scene& scene, size_t zone) {
  const std::string& over = scene.zones[zone].over;
  for (size_t i = 0; i < scene.things.size(); ++i)
    if (!over.empty() && scene.things[i].name == over) return ThingAt(scene, i);
  return LayoutOf(scene).Plate(PlateIndex(scene, zone));
}

// The words a text of the episode says, or empty.
std::wstring TextOf(const StoryEpisode& story, int id) {
  for (const auto& [known, text] : story.texts)
    if (known == id) return text;
  return L"";
}

int ItemText(const StoryEpisode& story, const std::string& item);

// What a picture is called: an item by its catalogue line, anything else by its name.
std::wstring ItemCaption(const StoryEpisode& story, const std::string& name) {
  const std::wstring item = TextOf(story, ItemText(story, name));
  return item.empty() ? ReadableName(name) : item;
}

// What a thing of the scene is called: an item by its catalogue line, a thing to find by its
// line of the scene's list, anything else by its name.
std::wstring ThingCaption(const StoryEpisode& story, const Scene& scene, const std::string& name) {
  if (ItemText(story, name) >= 0) return ItemCaption(story, name);
  for (const StoryLine& line : scene.list)
    if (line.part == name && !TextOf(story, line.text).empty()) return TextOf(story, line.text);
  return ItemCaption(story, name);
}

// An item's icon: a plaque of its colour with its name on it, so that the inventory reads
// without the mouse over it. The name keeps to the plaque's upper part: the panel writes
// the count of an item's collected parts over the lower left, from 35 left of the slot's
// middle with its baseline 25 below it.
DemoCanvas ItemIcon(const std::string& name, const std::wstring& caption) {
  DemoCanvas icon = ItemIconPlaque(StoryColour(name));
  WriteIconName(icon, caption, DemoRect{18, 18, 82, 60});
  return icon;
}

const Scene* SceneOfLevel(const StoryEpisode& story, const std::string& level) {
  for (const Scene& scene : story.scenes)
    if (LevelFile(scene) == level) return &scene;
  return nullptr;
}

// A zone on a picture or over a thing says what the thing says; a way to a scene of the
// episode names the scene as a player enters it; any other zone says its own name.
std::wstring ZoneCaption(const StoryEpisode& story, const Scene& scene, const Zone& zone) {
  if (!zone.object.empty()) return ThingCaption(story, scene, zone.object);
  if (!zone.over.empty()) return ThingCaption(story, scene, zone.over);
  if (zone.to.empty()) return ReadableName(zone.name);
  const Scene* target = SceneOfLevel(story, zone.to);
  if (!target) return ReadableName(zone.name, "to");
  static const char* const leads[] = {"to", "look at", "search", "to", "look at"};
  const std::string lead = leads[int(target->kind)];
  // A scene whose file says only its kind is named by the way to it, else by what lies there.
  if (NamesAThing(Stem(*target))) return ReadableName(Stem(*target), lead);
  if (NamesAThing(zone.name) || target->things.empty()) return ReadableName(zone.name, lead);
  return ReadableName("", lead) + L" " + ThingCaption(story, *target, target->things.front().name);
}

std::vector<std::wstring> ZoneCaptions(const StoryEpisode& story, const Scene& scene) {
  std::vector<std::wstring> captions;
  for (const Zone& zone : scene.zones) captions.push_back(ZoneCaption(story, scene, zone));
  return captions;
}

// Sky and ground, with a plate where each zone lies, under the zone's caption, its rim grey
// until the zone's emitter lights it.
DemoCanvas Backdrop(const Scene& scene, const std::vector<std::wstring>& zoneCaptions) {
  const StoryLayout layout = LayoutOf(scene);
  const float w = float(layout.width()), h = float(layout.height()), horizon = float(layout.horizon());
  DemoCanvas canvas(layout.width(), layout.height());
  const Rgba sky = RgbaOf(scene.sky), ground = RgbaOf(scene.ground);
  canvas.fill(Box(0, 0, w, horizon), VerticalGradient(0, horizon, sky, Mix(sky, RgbaOf(0xFFFFFF), 0.5f)));
  canvas.fill(Box(0, horizon, w, h), VerticalGradient(horizon, h, ground, Mix(ground, RgbaOf(0), 0.4f)));
  for (size_t i = 0; i < scene.zones.size(); ++i)
    if (HasPlate(scene.zones[i])) StoryPlate(canvas, ZoneAt(scene, i), scene.zones[i].name, zoneCaptions[i]);
  return canvas;
}

std::string Background(const Scene& scene) {
  return ImageFolder(scene) + "background.jpg";
}
std::string ThingImage(const Scene& scene, const Thing& thing) {
  return ImageFolder(scene) + thing.name + ".png";
}

std::string ThingAnimation(const Scene& scene, const Thing& thing) {
  return thing.frames ? "data/animations/" + Episode(scene.episode) + scene.key + "/" + thing.name + ".anm" : "";
}

// Its frames swell the picture a little and bring it back.
std::string PlayedOnce(int frames) {
  std::vector<std::string> keys;
  for (int i = 0; i < frames; ++i) {
    const std::string scale = std::to_string(1 + 0.1f * float(i % 2));
    keys.push_back("0 0 0 " + scale + " " + scale);
  }
  return AnimationFile(25, keys);
}

std::vector<DemoSceneObject> Objects(const StoryEpisode& story, const Scene& scene) {
  std::vector<DemoSceneObject> objects{{Background(scene), 0, 0, -255}};
  for (size_t i = 0; i < scene.things.size(); ++i) {
    const Thing& thing = scene.things[i];
    const DemoRect place = ThingAt(scene, i);
    const int layer = WalkerOf(scene, thing.name) || !thing.covers.empty() ? kOverLayer : kThingLayer;
    objects.push_back({ThingImage(scene, thing), place.left, place.top, layer, Clicked(story, scene, thing),
                       ThingAnimation(scene, thing)});
  }
  return objects;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string ZonesXml(const Scene& scene) {
  std::string xml = "<zones>\n";
  for (size_t i = 0; i < scene.zones.size(); ++i) {
    const Zone& zone = scene.zones[i];
    const DemoRect r = ZoneAt(scene, i);
    const char* element = zone.object.empty() ? "rect_zone" : "object_zone";
    xml += "  <" + std::string(element) + " name=" + Quoted(zone.name) + " rect=\"" + std::to_string(r.left) + " " +
           std::to_string(r.top) + " " + std::to_string(r.right) + " " + std::to_string(r.bottom) + "\"";
    if (!zone.object.empty()) xml += " object=" + Quoted(zone.object);
    // An open zone lights its plate's rim; a closed one draws nothing, leaving it grey.
    if (HasPlate(zone))
      xml += " particle_system=" + Quoted(StoryPlateEmitter(LaidOutAsCloseUp(scene)));
    if (!zone.enabled) xml += " enabled=\"0\"";
    if (!zone.to.empty()) xml += " cursor_type=\"move_up\" transfert_to=" + Quoted(zone.to);
    if (!zone.accepts.empty()) xml += " cursor_type=\"use\" item_name_to_use=" + Quoted(Joined(zone.accepts));
    // Any other zone is clicked bare: the story acts on it, or it says its words.
    if (zone.to.empty() && zone.accepts.empty()) xml += " cursor_type=\"hand\"";
    if (const int words = ZoneWords(zone)) xml += " help_text=\"" + std::to_string(words) + "\"";
    xml += "/>\n";
  }
  return xml + "</zones>\n";
}

std::string Pair(int a, int b) { return Quoted(std::to_string(a) + " " + std::to_string(b)); }

// One element a waypoint, in walking order.
std::string WaypointsXml(const StoryWalker& walker) {
  std::string xml = "<waypoints>\n";
  for (const StoryWaypoint& w : walker.path)
    xml += "  <waypoint pos=" + Pair(w.x, w.y) + " delta_pos=" + Pair(w.dx, w.dy) +
           " move_speed_min=" + Quoted(std::to_string(walker.slowest)) +
           " move_speed_max=" + Quoted(std::to_string(walker.fastest)) +
           " stay_time_min=" + Quoted(std::to_string(walker.shortestRest)) +
           " stay_time_max=" + Quoted(std::to_string(walker.longestRest)) + "/>\n";
  return xml + "</waypoints>\n";
}

// The corners of every waypoint's area, where the walker's centre may come: it walks in
// straight lines between points of those areas, so a frame that holds the walker at every
// corner holds its whole walk.
std::vector<DemoMove> WalkerMoves(const StoryWalker& walker) {
  std::vector<DemoMove> moves;
  for (const StoryWaypoint& w : walker.path) {
    const std::pair<int, int> corners[] = {{w.x, w.y}, {w.x + w.dx, w.y}, {w.x, w.y + w.dy}, {w.x + w.dx, w.y + w.dy}};
    for (const auto& [x, y] : corners) moves.push_back({walker.thing, x, y});
  }
  return moves;
}

std::string ItemsXml(const Scene& scene) {
  std::string xml = "<items>\n";
  for (const std::string& item : scene.onGround) xml += "  <item name=" + Quoted(item) + "/>\n";
  return xml + "</items>\n";
}

std::string ListLine(const StoryLine& line) {
  std::string xml = "  <object draw_name=\"" + std::to_string(line.text) + "\" need_parts=" + Quoted(line.part);
  if (*line.cover) xml += " over_object_name=" + Quoted(line.cover);
  if (*line.made) xml += " use_objects=" + Quoted(line.made);
  return xml + "/>\n";
}

// The hidden-object list: the scene's own lines, or one for each thing the player takes there.
std::string ListXml(const Scene& scene) {
  std::string xml = "<ho_objects>\n";
  for (const StoryLine& line : scene.list) xml += ListLine(line);
  for (const Thing& thing : scene.things)
    if (scene.list.empty() && thing.clickable) xml += ListLine({0, thing.name.c_str()});
  return xml + "</ho_objects>\n";
}

// A level's own files: "<folder>/<stem>_background.xml" and the like.
std::string SceneFile(const Scene& scene, const char* suffix) {
  return LevelFolder(scene.key, scene.episode) + Stem(scene) + suffix;
}

// A cut scene's lines, said by the one who leads the player through the episode.
std::string PhrasesXml(const StoryEpisode& story, const Scene& scene) {
  const auto own = story.phrases.find(scene.key);
  std::string xml = "  <phrases>\n";
  for (int text : own == story.phrases.end() ? story.defaultPhrases : own->second)
    xml += "    <phrase text=\"" + std::to_string(text) + "\" icon=" + Quoted(story.narrator) + "/>\n";
  return xml + "  </phrases>\n";
}

int ItemText(const StoryEpisode& story, const std::string& item) {
  for (const StoryItem& known : story.items)
    if (known.name == item) return known.text;
  return -1;
}

std::string LevelXml(const StoryEpisode& story, const Scene& scene) {
  static const char* const types[] = {"walking", "increase_dialog", "ho", "cut_scene", "chest_minigame"};
  std::string xml = "<level level_type=" + Quoted(types[int(scene.kind)]) +
                    " background=" + Quoted(SceneFile(scene, "_background.xml"));
  if (scene.kind != Kind::CutScene)
    xml += " transfert_zones=" + Quoted(SceneFile(scene, "_zones.xml")) +
           " on_ground_items=" + Quoted(SceneFile(scene, "_items.xml"));
  if (scene.kind == Kind::HiddenObject)
    xml += " ho_objects=" + Quoted(SceneFile(scene, "_list.xml"));
  // A search that gives nothing goes straight on to its next level.
  if (scene.kind == Kind::HiddenObject && scene.found.empty()) xml += " add_found_item=\"0\"";
  if (!scene.found.empty())
    xml += " add_found_item=\"1\" found_item_name=" + Quoted(scene.found) + " found_item_text_id=\"" +
           std::to_string(ItemText(story, scene.found)) + "\"";
  if (!scene.next.empty()) xml += " next_level=" + Quoted(scene.next);
  if (scene.credits.second > scene.credits.first)
    xml += " credits=\"" + std::to_string(scene.credits.first) + " " + std::to_string(scene.credits.second) + "\"";
  if (scene.kind == Kind::CutScene) return xml + ">\n" + PhrasesXml(story, scene) + "</level>\n";
  return xml + "/>\n";
}

const std::string kIcons = "images/interface/items_icons/";

// Key frames of a still picture that plays for a moment and ends.
std::string StillAnimation() { return "2\n10\n0 0 0 1 1\n0 0 0 1.05 1.05\n0 0 0 1 1\n"; }

std::string Attribute(const char* name, const std::string& value) { return " " + std::string(name) + "=" + Quoted(value); }

std::string HintRecord(int episode, const StoryHint& hint) {
  std::string xml = std::string("  <") + hint.kind + Attribute("level_xml", StoryLevelFile(hint.level, episode)) +
                    Attribute("name", hint.name);
  const std::string kind = hint.kind;
  if (kind == "take") xml += Attribute("object_name", hint.what);
  if (kind == "use") xml += Attribute("item_name", hint.what);
  if (kind != "take") xml += Attribute("transfert_zone_name", hint.zone);
  return xml + "/>\n";
}

std::string HintsXml(const StoryEpisode& story) {
  std::string xml = "<hints>\n";
  for (const StoryHint& hint : story.hints) xml += HintRecord(story.episode, hint);
  return xml + "</hints>\n";
}

std::vector<DemoPicture> Pictures(const StoryEpisode& story) {
  std::vector<DemoPicture> pictures;
  for (const Scene& scene : story.scenes) {
    pictures.push_back(
        {Background(scene), [scene, captions = ZoneCaptions(story, scene)] { return Backdrop(scene, captions); }});
    for (const Thing& thing : scene.things) {
      if (WalkerOf(scene, thing.name)) continue;
      if (Clicked(story, scene, thing))
        pictures.push_back({ThingImage(scene, thing), [name = thing.name, caption = ThingCaption(story, scene, thing.name)] {
                              return StoryPlaque(name, caption);
                            }});
      else
        pictures.push_back({ThingImage(scene, thing), [name = thing.name] { return StoryDecor(name); }});
    }
    // A creature walks with its name on a tag below it.
    for (const StoryWalker& walker : scene.walkers) {
      const std::wstring caption = ThingCaption(story, scene, walker.thing);
      pictures.push_back({ImageFolder(scene) + walker.thing + ".png",
                          [draw = walker.draw, caption] { return WithNameTag(draw(false), caption); }});
      pictures.push_back({ImageFolder(scene) + walker.resting + ".png",
                          [draw = walker.draw, caption] { return WithNameTag(draw(true), caption); }});
    }
    // A cover of the list shows itself open too.
    for (const StoryLine& line : scene.list)
      if (*line.cover)
        pictures.push_back({ImageFolder(scene) + line.cover + "_opened.png",
                            [name = std::string(line.cover) + "_opened", caption = ThingCaption(story, scene, line.cover)] {
                              return StoryPlaque(name, caption);
                            }});
  }
  for (const StoryItem& item : story.items)
    pictures.push_back({kIcons + item.name + ".png", [name = item.name, caption = ItemCaption(story, item.name)] {
                          return ItemIcon(name, caption);
                        }});
  // An icon among the plaques takes an icon's size.
  for (const auto& [path, name] : story.plaques) {
    const bool icon = path.compare(0, kIcons.size(), kIcons) == 0;
    pictures.push_back({path, [name = name, icon, caption = ItemCaption(story, name)] {
                          return icon ? ItemIcon(name, caption) : StoryPlaque(name, caption);
                        }});
  }
  return pictures;
}

std::vector<std::pair<std::string, std::string>> Files(const StoryEpisode& story) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const Scene& scene : story.scenes) {
    files.emplace_back(LevelFile(scene), LevelXml(story, scene));
    files.emplace_back(SceneFile(scene, "_background.xml"), SceneObjectsXml(Objects(story, scene)));
    if (scene.kind != Kind::CutScene) {
      files.emplace_back(SceneFile(scene, "_zones.xml"), ZonesXml(scene));
      files.emplace_back(SceneFile(scene, "_items.xml"), ItemsXml(scene));
    }
    if (scene.kind == Kind::HiddenObject) files.emplace_back(SceneFile(scene, "_list.xml"), ListXml(scene));
    for (const StoryWalker& walker : scene.walkers)
      files.emplace_back(LevelFolder(scene.key, scene.episode) + walker.thing + ".xml", WaypointsXml(walker));
  }
  if (!story.hints.empty())
    files.emplace_back("data/hints_ep" + std::to_string(story.episode) + ".xml", HintsXml(story));
  for (const std::string& animation : story.animations) files.emplace_back(animation, StillAnimation());
  for (const Scene& scene : story.scenes)
    for (const Thing& thing : scene.things)
      if (thing.frames) files.emplace_back(ThingAnimation(scene, thing), PlayedOnce(thing.frames));
  return files;
}

std::string DisabledObjects(const StoryEpisode& story) {
  std::string xml;
  for (const Scene& scene : story.scenes)
    for (const Thing& thing : scene.things)
      if (thing.startsHidden)
        xml += "    <object level_xml=" + Quoted(LevelFile(scene)) + " image=" + Quoted(thing.name) + "/>\n";
  return xml;
}

std::string ItemDescs(const StoryEpisode& story) {
  std::string xml;
  for (const StoryItem& item : story.items) {
    xml += "  <" + item.name + " icon_file=" + Quoted(kIcons + item.name) + " on_mouse_text=\"" +
           std::to_string(item.text) + "\"";
    // One attribute a part; an item of one piece is its own part.
    if (item.parts.empty()) xml += " collect_part=" + Quoted(item.name);
    for (size_t i = 0; i < item.parts.size(); ++i)
      xml += " collect_part_" + std::to_string(i + 1) + "=" + Quoted(item.parts[i]);
    xml += "/>\n";
  }
  return xml;
}

// Every thing a player may click says what it is on its plaque, a creature on its tag; a
// zone says it on its plate, closed or open, or on the picture it is bound to or lies over.
std::vector<DemoCaption> Captions(const StoryEpisode& story, const Scene& scene) {
  std::vector<DemoCaption> captions;
  for (const Thing& thing : scene.things) {
    const StoryWalker* walker = WalkerOf(scene, thing.name);
    if (!walker && !Clicked(story, scene, thing)) continue;
    const DemoRect box = walker ? CreatureTag(*walker).tag : StoryPlaqueCaptionBox();
    captions.push_back({thing.name, ThingImage(scene, thing), ThingCaption(story, scene, thing.name), box});
  }
  for (size_t i = 0; i < scene.zones.size(); ++i) {
    const Zone& zone = scene.zones[i];
    const std::wstring caption = ZoneCaption(story, scene, zone);
    if (HasPlate(zone))
      captions.push_back({zone.name, Background(scene), caption, StoryPlateCaptionBox(ZoneAt(scene, i))});
    else
      captions.push_back({zone.name, ThingImage(scene, zone.object.empty() ? zone.over : zone.object), caption,
                          StoryPlaqueCaptionBox()});
  }
  return captions;
}

std::vector<DemoLevel> Levels(const StoryEpisode& story) {
  std::vector<DemoLevel> levels;
  for (const Scene& scene : story.scenes) {
    DemoLevel level;
    level.path = LevelFile(scene);
    level.objects = Objects(story, scene);
    for (const Thing& thing : scene.things) {
      level.objectNames.push_back(thing.name);
      // A cover hides what lies under it, and takes the place of any other cover of it.
      if (thing.covers.empty()) continue;
      level.apart.emplace_back(thing.name, thing.covers);
      for (const Thing& other : scene.things)
        if (&other != &thing && other.covers == thing.covers) level.apart.emplace_back(thing.name, other.name);
    }
    for (const Zone& zone : scene.zones) level.zoneNames.push_back(zone.name);
    level.needsNextLevel = scene.kind == Kind::HiddenObject || scene.kind == Kind::CutScene;
    level.nextLevel = scene.next;
    for (const StoryLine& line : scene.list) {
      level.texts.push_back(line.text);
      if (*line.cover) level.opened.emplace_back(line.cover, ImageFolder(scene) + line.cover + "_opened.png");
    }
    for (const Zone& zone : scene.zones)
      if (const int words = ZoneWords(zone)) level.texts.push_back(words);
    for (int text = scene.credits.first; text < scene.credits.second; ++text) level.texts.push_back(text);
    const StoryLayout layout = LayoutOf(scene);
    level.width = layout.width();
    level.height = layout.height();
    for (size_t i = 0; i < scene.zones.size(); ++i)
      if (HasPlate(scene.zones[i])) level.plates.push_back(ZoneAt(scene, i));
    for (const StoryWalker& walker : scene.walkers)
      for (const DemoMove& move : WalkerMoves(walker)) level.moves.push_back(move);
    level.captions = Captions(story, scene);
    // The speaker's portrait beside a cut scene's phrases.
    if (scene.kind == Kind::CutScene) level.pictures = {"images/interface/cut_scenes/" + story.narrator + ".png"};
    levels.push_back(level);
  }
  return levels;
}

}  // namespace

std::string StoryLevelFile(const std::string& key, int episode) { return LevelPaths::LevelPath(episode, key); }

DemoEpisode BuildStoryEpisode(const StoryEpisode& story) {
  return {Levels(story), Pictures(story),   Files(story),           story.texts,
          story.tones,   ItemDescs(story), DisabledObjects(story)};
}

}  // namespace tools
