#include "tools/questlint/QuestLint.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/minigames/MiniGameTable.h"
#include "game/quest/Dispatch.h"
#include "game/quest/HintErasing.h"
#include "game/scene/parts/CrabWalkers.h"
#include "game/shell/CrabWalker.h"
#include "game/shell/EpisodePreloader.h"
#include "game/shell/GameTexts.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/XmlNode.h"
#include "game/shell/names/Ep1Names.h"
#include "game/shell/names/Ep4Names.h"
#include "platform/PlatformFiles.h"

namespace tools {

using namespace Quest;

namespace {

// --- The story's names, with where they stand ------------------------------------------------

struct Use {
  NameUse name;
  int episode;  // 1..7; 0 when the row's episode is unknown
  std::string where;
  // The levels the table's key gives the board: empty when the board could be any level.
  std::vector<std::string> boardLevels;
  // The zones a zone-keyed row answers: the board is a level holding one, or the scene
  // under the close-up holding it.
  std::vector<std::string> keyZones;
  // The name is a zone a row is keyed on: the row answers a click or an item on it.
  bool answersZone = false;
  // The row is keyed on the zone clicked, with or without an item in hand.
  bool hearsClick = false;
};

const char* const kTableNames[] = {"useItem",      "clickZone",   "itemAdded", "useZoneCompleted",
                                   "levelEntered", "levelScript", "boardMade", "objectOpened",
                                   "levelLeft",    "puzzlePassed"};
// Tables from this one on are keyed by level path.
constexpr int kFirstByLevel = 4;
constexpr int kClickZoneTable = 1;
constexpr int kItemAddedTable = 2;
constexpr int kUseZoneCompletedTable = 3;
constexpr int kObjectOpenedTable = 7;
// The event tables, then the boards' cases.
constexpr size_t kEventTables = 6;

// An episode is checked once its event tables have rows: the boards' cases alone do not
// say that the data folder holds the episode.
bool HasRows(const EpisodeTables& tables) {
  const std::vector<const Table*> all = AllTables(tables);
  return std::any_of(all.begin(), all.begin() + kEventTables,
                     [](const Table* table) { return !table->empty(); });
}

// The names of one row: its keys, as the table keys them, then what it touches.
void AddRow(std::vector<Use>& uses, const Row& row, int table, int episode,
            const std::string& where) {
  const bool byLevel = table >= kFirstByLevel;
  const bool byItem = table == kItemAddedTable;
  const bool byZone = !byLevel && !byItem;
  std::vector<std::string> boardLevels;
  std::vector<std::string> keyZones;
  for (const std::string& key : row.Keys()) {
    if (byLevel) boardLevels.push_back(key);
    if (byZone) keyZones.push_back(key);
    const NameUse name = byLevel ? LevelName(key) : byItem ? ItemName(key) : ZoneName(key);
    uses.push_back({name, episode, where, {}, {}, byZone, table == kClickZoneTable});
  }
  const NameKind branches = table == kObjectOpenedTable ? NameKind::Object : NameKind::Item;
  for (const NameUse& name : row.Names(branches)) uses.push_back({name, episode, where, boardLevels, keyZones});
}

std::vector<Use> StoryUses(const Story& story) {
  std::vector<Use> uses;
  for (int ep = 1; ep <= kEpisodeCount; ++ep) {
    const std::vector<const Table*> tables = AllTables(story.episodes[ep - 1]);
    for (size_t t = 0; t < tables.size(); ++t)
      for (size_t r = 0; r < tables[t]->size(); ++r)
        AddRow(uses, (*tables[t])[r], int(t), ep,
               "ep" + std::to_string(ep) + " " + kTableNames[t] + " row " + std::to_string(r + 1));
  }
  return uses;
}

// --- The data folder ------------------------------------------------------------------------

struct Level {
  bool exists = false;
  std::string type;
  std::set<std::string> objects;
  std::set<std::string> zones;
  std::map<std::string, std::set<std::string>> accepts;
  // The level a zone leads to or opens as a close-up.
  std::map<std::string, std::string> targets;
  std::set<std::string> items;
  // The items lying on the ground, and the names of a hidden-object list.
  std::set<std::string> groundItems;
  std::set<std::string> listed;
  // Zones the game answers by itself when clicked: a way to another level or close-up, or a
  // text shown.
  std::set<std::string> selfAnswered;
  // Zones a hidden-object list opens as containers.
  std::set<std::string> containerZones;
  // Zones with a text for a click with any item or none.
  std::set<std::string> sayAnything;
  // The folders its objects' pictures lie in.
  std::set<std::string> pictureFolders;
  // A hidden-object list's parts that lie in a container, with the container's zone.
  std::vector<std::pair<std::string, std::string>> containers;

  // An object of the scene or an item lying there.
  bool Holds(const std::string& name) const { return objects.count(name) || items.count(name); }
};

std::string Attribute(const XmlNode& node, const char* name) {
  const XmlAttribute* found = node.FindAttribute(name);
  return found ? found->value : std::string();
}

// An object's picture is named with its file's extension, as the game tells them apart;
// other images are emitters.
bool IsPicturePath(const std::string& image) {
  return image.find(".png") != std::string::npos || image.find(".jpg") != std::string::npos;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  SplitBySpaces(text, words);
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  return words;
}

class DataFolder {
 public:
  explicit DataFolder(std::string root) : root_(std::move(root)) {
    texts_.Load(Path("data/gametexts.txt"));
    ReadItems();
    ReadDefaultDisabled();
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  bool Exists(const std::string& relative) const {
    return platform::fileStatus(Path(relative)).kind != platform::PathKind::Missing;
  }
  // A sound or picture named without its extension.
  bool ExistsWithAny(const std::string& relative, std::initializer_list<const char*> extensions) const {
    if (Exists(relative)) return true;
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* extension) { return Exists(relative + extension); });
  }

  const Level& LevelAt(const std::string& path) {
    const std::string key = Voro::LowerCase(path);
    std::unique_ptr<Level>& level = levels_[key];
    if (!level) level = ReadLevel(key);
    return *level;
  }

  // Every level file under data/levels/ep_N.
  std::vector<std::string> EpisodeLevels(int episode) {
    std::vector<std::string> found;
    CollectLevels("data/levels/ep_" + std::to_string(episode), found);
    return found;
  }

  // A picture named without its folder, beside the pictures of the level's objects.
  bool HasPictureBeside(const std::string& level, const std::string& name) {
    const std::set<std::string>& folders = LevelAt(level).pictureFolders;
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
      return ExistsWithAny(folder + name, {".png", ".jpg"});
    });
  }

  bool HasText(int id) const { return texts_.Has(id); }
  bool IsItem(const std::string& name) const { return parts_.count(name) || partOf_.count(name); }
  bool IsDefaultDisabled(const std::string& level, const std::string& object) const {
    return defaultDisabled_.count(Voro::LowerCase(level) + "|" + object) != 0;
  }
  const std::map<std::string, std::vector<std::string>>& Parts() const { return parts_; }
  const std::set<std::string>& PartOf() const { return partOf_; }

 private:
  std::unique_ptr<Level> ReadLevel(const std::string& path) {
    auto level = std::make_unique<Level>();
    std::unique_ptr<XmlNode> root = LoadXmlFile(Path(path));
    if (!root) return level;
    level->exists = true;
    level->type = Attribute(*root, "level_type");
    ForEachChild(Attribute(*root, "background"), [&](const XmlNode& object) {
      const std::string image = Attribute(object, "image");
      if (image.empty()) return;
      level->objects.insert(Voro::LowerCase(Voro::GetFileName(image, true)));
      level->pictureFolders.insert(Voro::GetFileDir(image, true));
    });
    for (const char* zones : {"transfert_zones", "zones"})
      ForEachChild(Attribute(*root, zones), [&](const XmlNode& zone) {
        const std::string name = Attribute(zone, "name");
        level->zones.insert(name);
        const std::string target = Attribute(zone, "transfert_to");
        if (!target.empty()) level->targets[name] = target;
        if (!target.empty() || !Attribute(zone, "help_text").empty() || zone.FindChild("help_texts"))
          level->selfAnswered.insert(name);
        if (!Attribute(zone, "help_text").empty()) level->sayAnything.insert(name);
        for (const std::string& item : Words(Voro::LowerCase(Attribute(zone, "item_name_to_use"))))
          level->accepts[name].insert(item);
      });
    for (const char* items : {"on_ground_items", "over_ground_items"})
      ForEachChild(Attribute(*root, items), [&](const XmlNode& item) {
        level->items.insert(Attribute(item, "name"));
        level->groundItems.insert(Attribute(item, "name"));
      });
    ForEachChild(Attribute(*root, "ho_objects"), [&](const XmlNode& object) {
      const std::vector<std::string> parts = Words(Attribute(object, "need_parts"));
      level->items.insert(parts.begin(), parts.end());
      level->listed.insert(parts.begin(), parts.end());
      // The board keeps the container of the list entry's first part in sorted order.
      if (object.name == "object_in_container" && !parts.empty())
        level->containers.emplace_back(*std::min_element(parts.begin(), parts.end()),
                                       Attribute(object, "zone_name"));
      if (object.name == "object_in_container") level->containerZones.insert(Attribute(object, "zone_name"));
    });
    return level;
  }

  void ForEachChild(const std::string& file, const std::function<void(const XmlNode&)>& visit) {
    if (file.empty()) return;
    std::unique_ptr<XmlNode> root = LoadXmlFile(Path(file));
    if (!root) return;
    for (const auto& child : root->children) visit(*child);
  }

  void CollectLevels(const std::string& folder, std::vector<std::string>& found) {
    for (const platform::FolderEntry& entry : platform::listFolder(Path(folder))) {
      if (entry.name == "." || entry.name == "..") continue;
      const std::string path = folder + "/" + entry.name;
      if (entry.isFolder) {
        CollectLevels(path, found);
        continue;
      }
      std::unique_ptr<XmlNode> root = LoadXmlFile(Path(path));
      if (root && root->name == "level") found.push_back(path);
    }
  }

  void ReadItems() {
    std::unique_ptr<XmlNode> root = LoadXmlFile(Path("data/items_descs.xml"));
    if (!root) return;
    for (const auto& item : root->children) {
      // Every attribute whose name holds "collect_part" names one part, as the game reads it.
      std::vector<std::string>& parts = parts_[item->name];
      for (const auto& attribute : item->attributes)
        if (attribute->name.find("collect_part") != std::string::npos)
          parts.push_back(Voro::LowerCase(attribute->value));
      partOf_.insert(parts.begin(), parts.end());
    }
  }

  void ReadDefaultDisabled() {
    std::unique_ptr<XmlNode> root = LoadXmlFile(Path("data/game_settings.xml"));
    XmlNode* list = root ? root->FindChild("disabled_objects") : nullptr;
    if (!list) return;
    for (const auto& entry : list->children)
      for (const std::string& name : Words(Attribute(*entry, "image")))
        defaultDisabled_.insert(Voro::LowerCase(Attribute(*entry, "level_xml")) + "|" + name);
  }

  std::string root_;
  GameTexts texts_;
  std::map<std::string, std::unique_ptr<Level>> levels_;
  // Each item with the parts it collects; every name that is some item's part.
  std::map<std::string, std::vector<std::string>> parts_;
  std::set<std::string> partOf_;
  std::set<std::string> defaultDisabled_;
};

// --- The checks -------------------------------------------------------------------------------

// Items that are only there to be taken: the demonstration courtyard leaves a clay seal in
// its planter as a keepsake, which no step of the story asks for.
const char* const kKeepsakes[] = {"clay_seal"};

class Linter {
 public:
  Linter(const Story& story, const std::string& root) : story_(story), data_(root) {}

  std::vector<std::string> Run() {
    const std::vector<Use> uses = StoryUses(story_);
    for (const Use& use : uses)
      if (Checked(use.episode)) CheckName(use);
    CheckShownObjects(uses);
    CheckUseRows();
    CheckItems();
    for (int ep = 1; ep <= kEpisodeCount; ++ep) {
      CheckHints(ep, uses);
      CheckUnanswered(ep, uses);
      CheckContainers(ep);
      CheckRoutes(ep);
      CheckPreloads(ep);
    }
    return faults_;
  }

 private:
  bool Checked(int episode) const {
    return episode >= 1 && HasRows(story_.episodes[episode - 1]);
  }

  void Fault(const std::string& where, const std::string& text) {
    const std::string line = where + ": " + text;
    if (std::find(faults_.begin(), faults_.end(), line) == faults_.end()) faults_.push_back(line);
  }

  // The levels a name of the board may belong to: the key's; for a row keyed by a zone, the
  // levels holding the zone and the scenes they open over; else any of the episode.
  std::vector<std::string> Candidates(const Use& use) {
    if (use.name.level != BoardLevel) return {use.name.level};
    if (!use.boardLevels.empty()) return use.boardLevels;
    std::vector<std::string> boards = BoardsOfZones(use.episode, use.keyZones);
    return boards.empty() ? data_.EpisodeLevels(use.episode) : boards;
  }

  std::vector<std::string> BoardsOfZones(int episode, const std::vector<std::string>& zones) {
    const std::vector<std::string> all = data_.EpisodeLevels(episode);
    std::set<std::string> holding;
    for (const std::string& path : all)
      for (const std::string& zone : zones)
        if (data_.LevelAt(path).zones.count(zone)) holding.insert(Voro::LowerCase(path));
    std::vector<std::string> boards;
    for (const std::string& path : all) {
      bool board = holding.count(Voro::LowerCase(path)) != 0;
      // A close-up's zone is clicked over the scene that opens it.
      for (const auto& entry : data_.LevelAt(path).targets)
        board = board || holding.count(Voro::LowerCase(entry.second)) != 0;
      if (board) boards.push_back(path);
    }
    return boards;
  }

  // Where else in the episode a name the row misplaces stands.
  std::string Elsewhere(const Use& use, const std::function<bool(const Level&)>& has) {
    if (use.episode < 1) return {};
    const std::vector<std::string> candidates = Candidates(use);
    for (const std::string& path : data_.EpisodeLevels(use.episode))
      if (std::find(candidates.begin(), candidates.end(), path) == candidates.end() && has(data_.LevelAt(path)))
        return ", but on " + path;
    return {};
  }

  bool OnSomeLevel(const Use& use, const std::function<bool(const Level&)>& has) {
    for (const std::string& path : Candidates(use))
      if (has(data_.LevelAt(path))) return true;
    return false;
  }

  // A picture by its path, or one named beside the pictures of the board's objects.
  bool PictureExists(const Use& use) {
    const std::string& name = use.name.name;
    if (use.name.level != BoardLevel) return data_.ExistsWithAny(name, {".png", ".jpg"});
    const std::vector<std::string> levels = Candidates(use);
    return std::any_of(levels.begin(), levels.end(),
                       [&](const std::string& level) { return data_.HasPictureBeside(level, name); });
  }

  static std::string Place(const Use& use) {
    return use.name.level == BoardLevel ? "the board's level" : use.name.level;
  }

  void CheckName(const Use& use) {
    const NameUse& n = use.name;
    const std::string& name = n.name;
    switch (n.kind) {
      case NameKind::Level:
        if (!data_.LevelAt(name).exists) Fault(use.where, "level " + name + " does not exist");
        break;
      case NameKind::Object: {
        const auto holds = [&](const Level& l) { return l.Holds(name); };
        if (!OnSomeLevel(use, holds))
          Fault(use.where, "object " + name + " is not on " + Place(use) + Elsewhere(use, holds));
        break;
      }
      case NameKind::Zone: {
        const auto holds = [&](const Level& l) { return l.zones.count(name) != 0; };
        if (!OnSomeLevel(use, holds))
          Fault(use.where, "zone " + name + " is not on " + Place(use) + Elsewhere(use, holds));
        break;
      }
      case NameKind::Item:
        if (!data_.IsItem(name)) Fault(use.where, "item " + name + " is not in data/items_descs.xml");
        break;
      case NameKind::Text:
      case NameKind::Task:
        if (!data_.HasText(TextToInt(name))) Fault(use.where, "text " + name + " is not in data/gametexts.txt");
        break;
      case NameKind::Sound:
        if (!data_.ExistsWithAny(name, {".ogg", ".wav"})) Fault(use.where, "sound " + name + " does not exist");
        break;
      case NameKind::Animation:
        if (!data_.Exists(name)) Fault(use.where, "animation " + name + " does not exist");
        break;
      case NameKind::Image:
        if (!PictureExists(use)) Fault(use.where, "image " + name + " does not exist");
        break;
      case NameKind::Flag:
      case NameKind::Hint:
        break;
    }
  }

  // A show undoes a hide: the object must start hidden or be hidden by some row.
  void CheckShownObjects(const std::vector<Use>& uses) {
    std::set<std::string> hidden;
    for (const Use& use : uses)
      if (use.name.role == NameRole::Hides)
        hidden.insert(Voro::LowerCase(use.name.level) + "|" + use.name.name);
    for (const Use& use : uses) {
      if (!Checked(use.episode) || use.name.role != NameRole::Shows) continue;
      const std::string key = Voro::LowerCase(use.name.level) + "|" + use.name.name;
      // A name of the board starts hidden on some level it may belong to.
      const std::vector<std::string> levels = Candidates(use);
      const bool startsHidden = std::any_of(levels.begin(), levels.end(), [&](const std::string& level) {
        return data_.IsDefaultDisabled(level, use.name.name);
      });
      if (!hidden.count(key) && !startsHidden)
        Fault(use.where, "object " + use.name.name + " is shown on " + Place(use) +
                             " but neither starts hidden nor is hidden by the story");
    }
  }

  void CheckUseRows() {
    for (int ep = 1; ep <= kEpisodeCount; ++ep) {
      if (!Checked(ep)) continue;
      const Table& table = story_.episodes[ep - 1].useItem;
      for (size_t r = 0; r < table.size(); ++r)
        for (const std::string& zone : table[r].Keys())
          for (const ItemBranch& branch : table[r].Branches())
            for (const std::string& item : branch.items)
              if (!ZoneAccepts(ep, zone, item))
                Fault("ep" + std::to_string(ep) + " useItem row " + std::to_string(r + 1),
                      "zone " + zone + " accepts no " + item);
    }
  }

  bool ZoneAccepts(int episode, const std::string& zone, const std::string& item) {
    for (const std::string& path : data_.EpisodeLevels(episode)) {
      const Level& level = data_.LevelAt(path);
      auto accepts = level.accepts.find(zone);
      if (accepts != level.accepts.end() && accepts->second.count(item)) return true;
    }
    return false;
  }

  void CheckItems() {
    for (const auto& [item, parts] : data_.Parts())
      if (parts.empty() && !data_.PartOf().count(item))
        Fault("data/items_descs.xml", "item " + item + " neither has parts nor is one");
  }

  // A part listed in a container lies in the close-up its zone opens.
  void CheckContainers(int episode) {
    for (const std::string& path : data_.EpisodeLevels(episode)) {
      const Level& level = data_.LevelAt(path);
      for (const auto& [part, zone] : level.containers) {
        auto target = level.targets.find(zone);
        if (!level.zones.count(zone)) {
          Fault(path, "the list puts " + part + " in zone " + zone + ", which is not on the level");
        } else if (target == level.targets.end()) {
          Fault(path, "the list puts " + part + " in zone " + zone + ", which opens nothing");
        } else if (!data_.LevelAt(target->second).Holds(part)) {
          Fault(path, "the list puts " + part + " in zone " + zone + ", but " + target->second +
                          " holds no " + part);
        }
      }
    }
  }

  // Each cell of the walking hints' routes is a zone of its column's scene.
  void CheckRoutes(int episode) {
    const HintRoutes& routes = story_.scenes[episode - 1].routes;
    const std::string where = "ep" + std::to_string(episode) + " routes";
    for (const std::string& scene : routes.scenes)
      if (!data_.LevelAt(scene).exists) Fault(where, "scene " + scene + " does not exist");
    for (const HintRoute& row : routes.rows) {
      if (!data_.LevelAt(row.hintLevel).exists) Fault(where, "level " + row.hintLevel + " does not exist");
      for (size_t column = 0; column < routes.scenes.size() && column < row.zones.size(); ++column) {
        const char* zone = row.zones[column];
        const Level& scene = data_.LevelAt(routes.scenes[column]);
        if (zone && scene.exists && !scene.zones.count(zone))
          Fault(where + " to " + row.hintLevel, "zone " + std::string(zone) + " is not on " + routes.scenes[column]);
      }
    }
  }

  // Each picture a scene file read ahead names exists.
  void CheckPreloads(int episode) {
    for (const std::string& path : story_.scenes[episode - 1].preloads) {
      std::unique_ptr<XmlNode> root = LoadXmlFile(data_.Path(path));
      if (!root) continue;
      for (const auto& object : root->children) {
        const std::string image = Attribute(*object, "image");
        if (object->name == "Object" && IsPicturePath(image) && !data_.Exists(image))
          Fault("ep" + std::to_string(episode) + " preloads " + path, "image " + image + " does not exist");
      }
    }
  }

  // The hint names some row or erasing table of the episode erases.
  std::set<std::string> Erased(int episode, const std::vector<Use>& uses) {
    std::set<std::string> erased;
    for (const HintMap* map : {&TakeHints(episode), &UseHints(episode), &ClickHints()})
      for (const auto& entry : *map) erased.insert(entry.second);
    for (const Use& use : uses)
      if (use.name.kind == NameKind::Hint) erased.insert(use.name.name);
    // The chest's close-up erases its own.
    if (episode == 1) erased.insert({Ep1::kChestCodeHint, Ep1::kChestLidHint});
    return erased;
  }

  void CheckHints(int episode, const std::vector<Use>& uses) {
    const std::string file = "data/hints_ep" + std::to_string(episode) + ".xml";
    std::unique_ptr<XmlNode> root = LoadXmlFile(data_.Path(file));
    if (!root) return;
    const std::set<std::string> erased = Erased(episode, uses);
    for (const auto& record : root->children) {
      const std::string name = Attribute(*record, "name");
      const std::string where = file + " " + name;
      CheckHintRecord(*record, where);
      if (Checked(episode) && !erased.count(name)) Fault(where, "no row erases the hint");
    }
  }

  // The reverse: each zone of the episode's scenes, captioned for the player, answers a click
  // with a row keyed on it or by the game itself (a way to a level, a text shown, a
  // hidden-object container); a zone a row only opens or closes answers nothing. Each item
  // is taken by some zone, row or hint.
  void CheckUnanswered(int episode, const std::vector<Use>& uses) {
    if (!Checked(episode)) return;
    std::set<std::string> named = NamedByHints(episode);
    std::set<std::string> keyed, clicked;
    for (const Use& use : uses) {
      if (use.episode != episode) continue;
      if (use.name.kind == NameKind::Zone || use.name.kind == NameKind::Item) named.insert(use.name.name);
      if (use.answersZone) keyed.insert(use.name.name);
      if (use.hearsClick) clicked.insert(use.name.name);
    }
    std::set<std::string> taken;
    const std::vector<std::string> levels = data_.EpisodeLevels(episode);
    for (const std::string& path : levels) {
      const Level& level = data_.LevelAt(path);
      for (const auto& entry : level.accepts) taken.insert(entry.second.begin(), entry.second.end());
      taken.insert(level.listed.begin(), level.listed.end());
    }
    taken.insert(named.begin(), named.end());
    // The parts of an item taken are taken with it.
    for (const auto& [item, parts] : data_.Parts())
      if (taken.count(Voro::LowerCase(item))) taken.insert(parts.begin(), parts.end());
    for (const std::string& path : levels) {
      const Level& level = data_.LevelAt(path);
      if (level.type != "walking" && level.type != "increase_dialog" && level.type != "ho") continue;
      for (const std::string& zone : level.zones)
        if (!level.selfAnswered.count(zone) && !level.containerZones.count(zone) && !keyed.count(zone))
          Fault(path, "zone " + zone + " answers a click with nothing: no row keyed on it, text, way or container");
      // A zone that takes items shows the use cursor: clicked with an empty hand it must
      // still say something, through a click row or its own text, and not both, as the
      // text would cover what the row says.
      for (const auto& [zone, items] : level.accepts) {
        if (items.empty() || level.targets.count(zone)) continue;
        const bool heard = clicked.count(zone) != 0, says = level.sayAnything.count(zone) != 0;
        if (!heard && !says)
          Fault(path, "zone " + zone + " takes items but says nothing when clicked with an empty hand");
        if (heard && says)
          Fault(path, "zone " + zone + " takes items and answers an empty hand with a row and a text");
      }
      for (const std::string& item : level.groundItems)
        if (!taken.count(item) && std::find(std::begin(kKeepsakes), std::end(kKeepsakes), item) == std::end(kKeepsakes))
          Fault(path, "item " + item + " is taken by no zone, row or hint");
    }
  }

  // The zones, items and objects the episode's hints name.
  std::set<std::string> NamedByHints(int episode) {
    std::set<std::string> named;
    std::unique_ptr<XmlNode> root = LoadXmlFile(data_.Path("data/hints_ep" + std::to_string(episode) + ".xml"));
    if (!root) return named;
    for (const auto& record : root->children) {
      named.insert(Attribute(*record, "transfert_zone_name"));
      for (const char* list : {"item_name", "object_name"})
        for (const std::string& name : Words(Attribute(*record, list))) named.insert(name);
    }
    return named;
  }

  void CheckHintRecord(const XmlNode& record, const std::string& where) {
    const std::string path = Attribute(record, "level_xml");
    const Level& level = data_.LevelAt(path);
    if (!level.exists) {
      Fault(where, "level " + path + " does not exist");
      return;
    }
    for (const std::string& object : Words(Attribute(record, "object_name")))
      if (!level.Holds(object))
        Fault(where, "object " + object + " is not on " + path);
    const std::string zone = Attribute(record, "transfert_zone_name");
    if (!zone.empty() && !level.zones.count(zone)) Fault(where, "zone " + zone + " is not on " + path);
    for (const std::string& item : Words(Attribute(record, "item_name")))
      if (!data_.IsItem(item)) Fault(where, "item " + item + " is not in data/items_descs.xml");
  }

  const Story& story_;
  DataFolder data_;
  std::vector<std::string> faults_;
};

// --- What the game's code names -------------------------------------------------------------

void AddFiles(std::vector<NamedFile>& files, const std::vector<std::string>& paths, const std::string& namedBy) {
  for (const std::string& path : paths) files.push_back({path, namedBy});
}

std::vector<NamedFile> PuzzleBoardLevels() {
  std::vector<NamedFile> files;
  for (const MiniGameRow& row : MiniGameTable())
    for (const std::string& level : row.levels) files.push_back({level, std::string("the puzzle board ") + row.className});
  return files;
}

void AddCrabs(GameNames& names) {
  for (const CrabRoute& crab : CrabWalkers::PalmGroveCrabs()) {
    const std::string namedBy = "the crab walker of " + crab.object;
    names.files.push_back({crab.waypointFile, namedBy});
    if (const std::optional<CrabPictures> pictures = PicturesOfCrab(crab.object))
      for (const std::string& picture : {pictures->walking, pictures->resting})
        names.pictures.push_back({Ep4::kPalmGrove, crab.object, picture, namedBy});
  }
}

}  // namespace

GameNames NamesOfTheGame(const Story& story) {
  GameNames names;
  AddFiles(names.files, {LevelPaths::SplashScreens, LevelPaths::MainMenu, LevelPaths::EpisodeLoadScreen},
           "the game's start and its episode changes");
  for (int ep = 1; ep <= kEpisodeCount; ++ep)
    AddFiles(names.files, story.scenes[ep - 1].preloads, "the backgrounds prepared for ep_" + std::to_string(ep));
  for (const NamedFile& file : PuzzleBoardLevels()) names.files.push_back(file);
  names.files.push_back({Ep1::kCanopyHidden, "the casual sparkles of the canopy's arrows"});
  AddCrabs(names);
  return names;
}

std::vector<std::string> LintGameNames(const GameNames& names, const std::string& root) {
  DataFolder data(root);
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& line) {
    if (std::find(faults.begin(), faults.end(), line) == faults.end()) faults.push_back(line);
  };
  for (const NamedFile& file : names.files)
    if (!data.Exists(file.path)) fault(file.namedBy + ": " + file.path + " does not exist");
  for (const NamedPicture& picture : names.pictures) {
    if (!data.LevelAt(picture.level).objects.count(picture.object))
      fault(picture.namedBy + ": object " + picture.object + " is not on " + picture.level);
    else if (!data.HasPictureBeside(picture.level, picture.picture))
      fault(picture.namedBy + ": picture " + picture.picture + " is not beside the pictures of " + picture.level);
  }
  return faults;
}

std::vector<std::string> ListStoryNames(const Story& story) {
  std::vector<std::string> lines;
  for (const Use& use : StoryUses(story)) {
    const std::string& level = use.name.level;
    const std::string shown = level.empty() ? "-" : level == BoardLevel ? "board" : level;
    const std::string line = std::string(KindName(use.name.kind)) + "\t" + use.name.name + "\t" +
                             shown + "\t" + use.where;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> LintStoryData(const Story& story, const std::string& root) {
  return Linter(story, root).Run();
}

}  // namespace tools
