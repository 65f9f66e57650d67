/*
 * Reads the game's data files into the tables of GameGlobals: the tuning file with its disabled
 * objects and cheat name, the item catalogue, each episode's image list and its hints. It also
 * reads and writes the per-user window and sound settings as a one-element XML file. Episodes are
 * found in paths by their ep_N or epN text, with N from 1 to 7.
 */
#include "game/shell/GameDataReader.h"

#include "engine/KLog.h"
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameImageStore.h"
#include "game/shell/GameTexts.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include "platform/PlatformFiles.h"

#include <string>

namespace {

// The loops that build image-list and hint paths, and the episode search, all run from 1 to this
// count.
constexpr int kEpisodeCount = 7;
constexpr const wchar_t* kSettingsFileName = L"settings.xml";
// The volumes a player starts with: set before the settings file is read, and given as the last
// value of both volume fields below.
constexpr int kDefaultMusicVolume = 70;
constexpr int kDefaultSfxVolume = 40;

constexpr Voro::IntField kMusicVolume{"MusicVolume", 0, 100, kDefaultMusicVolume};
constexpr Voro::IntField kSfxVolume{"SfxVolume", 0, 100, kDefaultSfxVolume};
// The tuning's numbers; each global keeps its default when its value cannot be used.
constexpr Voro::IntField kAmbientVolume{"ambient_sounds_volume", 0, 100, 100};
constexpr Voro::FloatField kHintTimeCasual{"hint_time_casual", 0, kSecondsLimit, 10};
constexpr Voro::FloatField kHintTimeAdvanced{"hint_time_advanced", 0, kSecondsLimit, 30};
constexpr Voro::FloatField kZoneBlink{"time_from_active_zones_blink", 0, kSecondsLimit, 15};
constexpr Voro::FloatField kFlyHintSpeed{"fly_hint_speed", 0, 1000, 6.5f};
constexpr Voro::FloatField kSkipTimeCasual{"scip_mini_game_time_casual", 0, kSecondsLimit, 120};
constexpr Voro::FloatField kSkipTimeAdvanced{"scip_mini_game_time_advanced", 0, kSecondsLimit, 250};

// The file as the game writes it: one root "root" with some of its five attributes and no
// children. Another file copied over it (the players, a web page) is not taken for one.
bool IsSettingsTree(const XmlNode& root) {
  if (root.name != "root" || !root.children.empty()) return false;
  // One of the five names is enough, and a root with none of them is refused.
  for (const char* name : {"IsWindowed", "MusicVolume", "SfxVolume", "Muted", "WaitForVSync"})
    if (root.FindAttribute(name)) return true;
  return false;
}

std::string Attribute(const XmlNode& node, const char* attribute) {
  const XmlAttribute* found = node.FindAttribute(attribute);
  // A missing attribute and an empty one both give the empty text.
  return found ? found->value : std::string();
}

// The first "ep_N"-like name the path holds, written the given way, as "ep_N".
std::string EpisodeFound(const std::string& path, const char* format) {
  // N is tried from 1 upward, so the lowest episode named wins, not the first one in the path:
  // images/ep_3/ep_1.png gives ep_1.
  for (int n = 1; n <= kEpisodeCount; ++n) {
    if (path.find(Voro::FormatString(format, n)) != std::string::npos)
      return Voro::FormatString("ep_%i", n);
  }
  return std::string();
}

void ReadDefaultDisabledObjects(const XmlNode& list) {
  // Each child names a level, a skip_from_draw switch (false unless set) and an image attribute of
  // space-separated object names. One entry is appended per name, so a child without images adds
  // none.
  for (const auto& child : list.children) {
    const std::string level = Attribute(*child, "level_xml");
    bool skipFromDraw = false;
    ReadSwitch(*child, "skip_from_draw", skipFromDraw);
    std::vector<std::string> names;
    if (const XmlAttribute* image = child->FindAttribute("image")) SplitBySpaces(image->value, names);
    for (const std::string& name : names)
      DefaultDisabledObjects.push_back(DisabledObject{level, name, skipFromDraw});
  }
}

}  // namespace

std::string GameDataReader::GetEpisodeOfPath(const std::string& path) {
  return EpisodeFound(path, "ep_%i");
}

// Example: data/hints_ep3.xml holds ep3 and gives ep_3, the same id GetEpisodeOfPath uses.
std::string GameDataReader::GetEpisodeOfPathAlt(const std::string& path) {
  return EpisodeFound(path, "ep%i");
}

void GameDataReader::ReadGameSettings() {
  constexpr const char* kTuningFile = "data/game_settings.xml";
  std::string problem;
  std::unique_ptr<XmlNode> root = LoadXmlFile(kTuningFile, &problem);
  if (!root) {
    // Without the file, every tuning global keeps the value it is defined with.
    engineLog("Tuning: %s %s; the game plays with its default tuning", kTuningFile, problem.c_str());
    return;
  }
  ReadNumber(*root, kAmbientVolume, AmbientSoundsVolume);
  ReadNumber(*root, kHintTimeCasual, HintTimeCasual);
  ReadNumber(*root, kHintTimeAdvanced, HintTimeAdvanced);
  ReadSwitch(*root, "load_all_resources", LoadAllResources);
  ReadSwitch(*root, "show_splashes", ShowSplashes);
  ReadSwitch(*root, "can_enable_f5", CanEnableF5);
  ReadNumber(*root, kZoneBlink, ZoneBlinkInterval);
  ReadNumber(*root, kFlyHintSpeed, FlyHintSpeed);
  ReadNumber(*root, kSkipTimeCasual, SkipTimeCasual);
  ReadNumber(*root, kSkipTimeAdvanced, SkipTimeAdvanced);
  // The cheat name is a setting rather than a key built into the program.
  if (const XmlAttribute* cheatName = root->FindAttribute("cheat_player_name"))
    CheatPlayerName = Voro::ToWide(cheatName->value);
  // Appended to DefaultDisabledObjects, which is not cleared here.
  if (const XmlNode* disabled = root->FindChild("disabled_objects"))
    ReadDefaultDisabledObjects(*disabled);
}

void GameDataReader::ReadItemDescs() {
  std::unique_ptr<XmlNode> root = LoadXmlFile("data/items_descs.xml");
  if (!root) return;
  for (const auto& child : root->children) {
    InventoryItem item;
    // Lower-cased, as are the needed parts below, so ItemDescriptions is keyed by lower-case name.
    item.name = Voro::LowerCase(child->name);
    for (const auto& attribute : child->attributes) {
      if (attribute->name == "icon_file") {
        item.icon_file = attribute->value;
        item.icon = images.Get(attribute->value, true, false);
      } else if (attribute->name == "on_mouse_text") {
        item.on_mouse_text = texts.Get(TextIdOf(attribute->value));
      } else if (attribute->name.find("collect_part") != std::string::npos) {
        item.need_parts.push_back(Voro::LowerCase(attribute->value));
      }
    }
    // A later entry with the same name replaces the earlier one.
    ItemDescriptions[item.name] = item;
  }
}

void GameDataReader::ReadImagesList(const std::string& path) {
  const std::string episode = GetEpisodeOfPath(path);
  // A path without ep_N has no episode to file the list under, so it is not read.
  if (episode.empty()) return;
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  std::set<std::string>& paths = EpisodeImagePaths[episode];
  // Cleared only once the file has loaded, so a list that fails to load keeps the episode's
  // earlier paths. Only the attribute values are used, and the set drops repeats.
  paths.clear();
  for (const auto& attribute : root->attributes) paths.insert(attribute->value);
}

void GameDataReader::ReadAllImagesLists() {
  for (int n = 1; n <= kEpisodeCount; ++n)
    ReadImagesList(Voro::FormatString("images/ep_%i/images_list.xml", n));
}

void GameDataReader::ReadHints(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  // The episode's entry is made before the file is checked. An episode whose hint file is missing
  // therefore still gets an empty name set, and IsHintOfCurrentEpisode answers false for every
  // name there.
  std::set<std::string>& names = HintNamesByEpisode[GetEpisodeOfPathAlt(path)];
  if (!root) return;
  for (const auto& child : root->children) {
    std::unique_ptr<CPassLevelBaseHint> hint = MakePassLevelHint(*child);
    // Children that MakePassLevelHint cannot build are skipped without recording a name.
    if (!hint) continue;
    names.insert(hint->name);
    HintList.push_back(std::move(hint));
  }
}

void GameDataReader::ReloadHints(UserProfile* profile) {
  // Both tables are emptied first, so hints read earlier are not doubled.
  HintList.clear();
  HintNamesByEpisode.clear();
  for (int n = 1; n <= kEpisodeCount; ++n)
    ReadHints(Voro::FormatString("data/hints_ep%i.xml", n));
  if (profile) {
    // Done hints are removed by name only after every hint file is read.
    for (const std::string& name : profile->GetErasedHints()) RemoveHintFromList(name);
  }
}

bool GameDataReader::IsHintOfCurrentEpisode(const std::string& name) const {
  auto names = HintNamesByEpisode.find(CurrentEpisode);
  // An episode with no entry, such as the empty CurrentEpisode before the first level, counts
  // every hint as its own.
  return names == HintNamesByEpisode.end() || names->second.count(name) != 0;
}

// ---------------------------------------------------------------------------------------
// Per-user settings

std::wstring GameDataReader::SettingsPath() const {
  const std::wstring folder = settingsFolder.empty() ? Voro::AppDataFolder() : settingsFolder;
  // Joined without a separator, so the folder is expected to end in one.
  return folder.empty() ? std::wstring() : folder + kSettingsFileName;
}

std::string GameDataReader::ReadSettings(Voro::VoroAppBase& app) const {
  const std::wstring path = SettingsPath();
  // Set before any early return, so a missing folder or file still leaves the volumes at 70 and
  // 40. The window, vsync and mute fields change only when the file holds them.
  app.musicVolume = kDefaultMusicVolume;
  app.sfxVolume = kDefaultSfxVolume;
  if (path.empty()) return std::string();
  const std::string file = Voro::WidePathToNative(path);
  // Called before the existence check, so leftovers are dealt with even when settings.xml itself
  // is missing.
  if (const int removed = platform::removeReplaceLeftovers(file))
    engineLog("Settings: removed %i unfinished save(s) of %s", removed, file.c_str());
  if (!Voro::FileExistsW(path)) return std::string();
  std::string problem;
  std::unique_ptr<XmlNode> root = LoadXmlFileW(path, &problem);
  // A file that parses but fails IsSettingsTree is handled the same way as one that does not
  // parse.
  if (root && !IsSettingsTree(*root)) {
    problem = "is not a settings file";
    root.reset();
  }
  if (!root) return SetAsideUnreadableSettings(path, problem);
  ReadSwitch(*root, "IsWindowed", app.windowed);
  ReadNumber(*root, kMusicVolume, app.musicVolume);
  ReadNumber(*root, kSfxVolume, app.sfxVolume);
  ReadSwitch(*root, "WaitForVSync", app.waitForVSync);
  if (const XmlAttribute* muted = root->FindAttribute("Muted"))
    app.muteCount = IsOn(muted->value) ? 1 : 0;
  return std::string();
}

// Kept for the player to look at or mend: the next save would replace it with defaults.
std::string GameDataReader::SetAsideUnreadableSettings(const std::wstring& path,
                                                       const std::string& problem) {
  // An empty answer means the move failed, and the player's message then leaves out that the file
  // was kept.
  const std::string aside = MoveUnreadableAside(path);
  const std::string kept = aside.empty() ? "it could not be moved aside" : "it was kept as " + aside;
  engineLog("Settings: The window and sound settings in %s could not be read: the file %s; %s",
            Voro::WidePathToNative(path).c_str(), problem.c_str(), kept.c_str());
  return std::string("The window and sound settings could not be read, so the game starts with "
                     "its default settings.") +
         (aside.empty() ? "" : " The unreadable file was kept.");
}

void GameDataReader::WriteSettings(Voro::VoroAppBase& app) const {
  const std::wstring path = SettingsPath();
  if (path.empty()) return;
  const std::wstring folder = Voro::GetFileDirW(path, false);
  // The folder is made only when the file does not exist yet.
  if (!Voro::FileExistsW(path) && !folder.empty()) Voro::MakeDirsW(folder);
  XmlNode root("root");
  root.AddAttribute("IsWindowed", Voro::FormatString("%i", app.IsWindowed() ? 1 : 0));
  root.AddAttribute("MusicVolume", Voro::FormatString("%i", app.musicVolume));
  root.AddAttribute("SfxVolume", Voro::FormatString("%i", app.sfxVolume));
  // Saved as muted only when muteCount exceeds autoMuteCount: counts of 2 and 1 save 1, while
  // counts of 1 and 1 save 0.
  root.AddAttribute("Muted", Voro::FormatString("%i", app.muteCount > app.autoMuteCount ? 1 : 0));
  root.AddAttribute("WaitForVSync", Voro::FormatString("%i", app.IsVSyncActive() ? 1 : 0));
  // A settings file that cannot be written costs the player nothing but these choices.
  std::string problem;
  if (!SaveXmlFile(path, root, &problem))
    engineLog("Settings: %s %s", Voro::WidePathToNative(path).c_str(), problem.c_str());
}
