// The story's linter over a small data folder: clean when the data and the story agree,
// and one fault named per planted mistake.
#include "tools/questlint/QuestLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "game/quest/Dispatch.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Quest;

// These episode 1 level paths serve both as keys of the data files and inside the expected fault
// messages.
const std::string kCamp = LevelPath(1, "camp");
const std::string kTent = LevelPath(1, "tent");
const std::string kSearch = LevelPath(1, "search");
const std::string kChest = LevelPath(1, "chest");

// UTF-16 little-endian with its byte-order mark, as the game's texts are stored.
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  // Each character becomes its byte followed by a zero byte, which is its UTF-16 unit only for
  // ASCII; every text passed in is ASCII.
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

using Files = std::map<std::string, std::string>;

// A data folder that agrees with SmallStory. tent_open starts disabled so the story may show it,
// and tent_lock takes key_ep1 and has text 100 for an empty hand. A click row answers to_tent, the
// row takes key_ep1 and a hint takes flint. The search's list puts ring in the chest close-up that
// open_chest opens. Each test below breaks some of these links and expects the faults that follow.
Files SmallData() {
  return {
      {"data/gametexts.txt", Utf16("100 To the tent\n3704 Open the tent\n")},
      {"data/items_descs.xml",
       "<items><key_ep1 collect_part=\"key_ep1\"/><flint collect_part=\"flint\"/>"
       // An item made of parts, one attribute each, as the game reads them.
       "<roll_ep1 collect_part_1=\"roll_part_1\" collect_part_2=\"roll_part_2\"/></items>"},
      {"data/game_settings.xml",
       "<settings><disabled_objects><object level_xml=\"" + kCamp +
           "\" image=\"tent_open\"/></disabled_objects></settings>"},
      {kCamp, "<level level_type=\"walking\" background=\"data/levels/ep_1/camp/back.xml\""
              " transfert_zones=\"data/levels/ep_1/camp/zones.xml\""
              " on_ground_items=\"data/levels/ep_1/camp/items.xml\"/>"},
      {"data/levels/ep_1/camp/back.xml",
       "<scene><Object image=\"images/ep_1/camp/tent_open.png\"/>"
       "<Object image=\"images/ep_1/camp/Flint.png\"/></scene>"},
      {"data/levels/ep_1/camp/zones.xml",
       "<zones><rect_zone name=\"tent_lock\" item_name_to_use=\"key_ep1\" help_text=\"100\"/>"
       "<rect_zone name=\"to_tent\"/></zones>"},
      {"data/levels/ep_1/camp/items.xml", "<items><item name=\"key_ep1\"/></items>"},
      {kTent, "<level level_type=\"walking\"/>"},
      // A hidden-object scene whose list puts the ring in a chest it opens as a close-up.
      {kSearch, "<level level_type=\"ho\" transfert_zones=\"data/levels/ep_1/search/zones.xml\""
                " ho_objects=\"data/levels/ep_1/search/list.xml\"/>"},
      {"data/levels/ep_1/search/zones.xml",
       "<zones><rect_zone name=\"open_chest\" transfert_to=\"" + kChest + "\"/></zones>"},
      {"data/levels/ep_1/search/list.xml",
       "<items><object_in_container need_parts=\"ring\" zone_name=\"open_chest\"/></items>"},
      {kChest, "<level level_type=\"increase_dialog\" on_ground_items=\"data/levels/ep_1/chest/items.xml\"/>"},
      {"data/levels/ep_1/chest/items.xml", "<items><item name=\"ring\"/></items>"},
      {"sounds/ep_1/camp/unlock.ogg", "sound"},
      {"data/hints_ep1.xml",
       "<hints><take level_xml=\"" + kCamp + "\" name=\"take_flint_ep1\" object_name=\"flint\"/>"
       "<use level_xml=\"" + kCamp + "\" name=\"use_key_ep1\" item_name=\"key_ep1\""
       " transfert_zone_name=\"tent_lock\"/></hints>"},
  };
}

// Episode index 0 is reported as ep1, and rows count from 1. The sound is named without its
// extension; the data's .ogg file is what satisfies it.
Story SmallStory() {
  Story story;
  story.episodes[0].useItem = {
      Row::On({"tent_lock"})
          .Item({"key_ep1"}, {Show(kCamp, "tent_open", Fade()), Enable(kCamp, "to_tent"),
                              Sound("sounds/ep_1/camp/unlock"), AddTask(3704)})};
  story.episodes[0].clickZone = {Row::On({"to_tent"}).Do({GoToLevel(kTent), Help(100)})};
  return story;
}

// Each call writes into its own fresh temp folder, so no planted file carries over to the next
// case.
std::vector<std::string> Lint(const Files& files, const Story& story) {
  test::TempFolder folder;
  for (const auto& [path, contents] : files) folder.write(path, contents);
  return tools::LintStoryData(story, folder.path());
}

void Replace(Files& files, const std::string& file, const std::string& from, const std::string& to) {
  std::string& text = files.at(file);
  // Only the first occurrence changes. at() throws for an unknown file, and a missing from yields
  // npos, which replace rejects by throwing, so a wrong string in a case fails loudly instead of
  // planting nothing.
  text.replace(text.find(from), from.size(), to);
}

TEST(QuestLintTest, DataThatAgreesWithTheStoryIsClean) {
  // An empty list means no fault at all.
  EXPECT_EQ(Lint(SmallData(), SmallStory()), std::vector<std::string>{});
}

TEST(QuestLintTest, EachPlantedMistakeIsNamed) {
  struct Case {
    const char* mistake;
    std::function<void(Files&)> plant;
    std::vector<std::string> faults;
  };
  // Each case plants on a fresh copy of SmallData and must yield exactly its faults, in this
  // order.
  const Case cases[] = {
      {"a dropped default-disabled name",
       [](Files& f) { Replace(f, "data/game_settings.xml", "tent_open", "tent_shut"); },
       {"ep1 useItem row 1: object tent_open is shown on " + kCamp +
           " but neither starts hidden nor is hidden by the story"}},
      {"a misspelt zone",
       [](Files& f) { Replace(f, "data/levels/ep_1/camp/zones.xml", "to_tent", "to_tnet"); },
       {"ep1 useItem row 1: zone to_tent is not on " + kCamp,
        "ep1 clickZone row 1: zone to_tent is not on the board's level",
        kCamp + ": zone to_tnet answers a click with nothing: no row keyed on it, text, way or container"}},
      {"a zone refusing its row's item",
       [](Files& f) { Replace(f, "data/levels/ep_1/camp/zones.xml", "\"key_ep1\"", "\"flint\""); },
       {"ep1 useItem row 1: zone tent_lock accepts no key_ep1"}},
      {"a hint nothing erases",
       [](Files& f) {
         // The new move hint names to_tent, which exists, but no row of the story erases
         // move_to_tent_ep1.
         Replace(f, "data/hints_ep1.xml", "</hints>",
                 "<move level_xml=\"" + kCamp + "\" name=\"move_to_tent_ep1\" transfert_zone_name=\"to_tent\"/></hints>");
       },
       {"data/hints_ep1.xml move_to_tent_ep1: no row erases the hint"}},
      {"a named level missing", [](Files& f) { f.erase(kTent); },
       {"ep1 clickZone row 1: level " + kTent + " does not exist"}},
      {"a text missing", [](Files& f) { f["data/gametexts.txt"] = Utf16("3704 Open\n"); },
       {"ep1 clickZone row 1: text 100 is not in data/gametexts.txt"}},
      {"a sound missing", [](Files& f) { f.erase("sounds/ep_1/camp/unlock.ogg"); },
       {"ep1 useItem row 1: sound sounds/ep_1/camp/unlock does not exist"}},
      {"an item that is nobody's part",
       [](Files& f) { Replace(f, "data/items_descs.xml", "collect_part=\"flint\"", ""); },
       {"data/items_descs.xml: item flint neither has parts nor is one"}},
      {"a hint naming an object not there",
       [](Files& f) { Replace(f, "data/hints_ep1.xml", "object_name=\"flint\"", "object_name=\"flit\""); },
       {"data/hints_ep1.xml take_flint_ep1: object flit is not on " + kCamp}},
      {"a container's zone misspelt",
       [](Files& f) { Replace(f, "data/levels/ep_1/search/list.xml", "open_chest", "open_chets"); },
       {kSearch + ": the list puts ring in zone open_chets, which is not on the level"}},
      {"a container opening nothing",
       [](Files& f) { Replace(f, "data/levels/ep_1/search/zones.xml", " transfert_to=\"" + kChest + "\"", ""); },
       {kSearch + ": the list puts ring in zone open_chest, which opens nothing"}},
      {"a container's close-up without the part",
       [](Files& f) { Replace(f, "data/levels/ep_1/chest/items.xml", "ring", "rung"); },
       {kChest + ": item rung is taken by no zone, row or hint",
        kSearch + ": the list puts ring in zone open_chest, but " + kChest + " holds no ring"}},
      {"a zone nothing answers",
       [](Files& f) { Replace(f, "data/levels/ep_1/camp/zones.xml", "</zones>", "<rect_zone name=\"to_well\"/></zones>"); },
       {kCamp + ": zone to_well answers a click with nothing: no row keyed on it, text, way or container"}},
      {"an item no zone, row or hint takes",
       [](Files& f) {
         // Giving stone its own collect_part keeps it from being reported as neither having parts
         // nor being one.
         Replace(f, "data/items_descs.xml", "</items>", "<stone collect_part=\"stone\"/></items>");
         // Lying on the camp's ground with nothing to take it leaves the missing taker as the only
         // fault.
         Replace(f, "data/levels/ep_1/camp/items.xml", "</items>", "<item name=\"stone\"/></items>");
       },
       {kCamp + ": item stone is taken by no zone, row or hint"}},
  };
  for (const Case& c : cases) {
    Files files = SmallData();
    c.plant(files);
    // The mistake's label tells which case failed.
    EXPECT_EQ(Lint(files, SmallStory()), c.faults) << c.mistake;
  }
}

// A zone a row only opens or closes, or that a hint names, still answers a click with
// nothing; a help text of its own, or one for an item, answers it.
TEST(QuestLintTest, AZoneOnlyOpenedOrHintedAnswersNothing) {
  Files files = SmallData();
  // to_well is added without a text; the hint and the row below only name it.
  Replace(files, "data/levels/ep_1/camp/zones.xml", "</zones>", "<rect_zone name=\"to_well\"/></zones>");
  Replace(files, "data/hints_ep1.xml", "</hints>",
          "<move level_xml=\"" + kCamp + "\" name=\"move_to_well_ep1\" transfert_zone_name=\"to_well\"/></hints>");
  Story story = SmallStory();
  story.episodes[0].clickZone[0] =
      Row::On({"to_tent"}).Do({GoToLevel(kTent), Help(100), Enable(kCamp, "to_well"), EraseHint("move_to_well_ep1")});
  const std::vector<std::string> unanswered = {
      kCamp + ": zone to_well answers a click with nothing: no row keyed on it, text, way or container"};
  EXPECT_EQ(Lint(files, story), unanswered);
  // The first answer closes the tag with its own help_text; the second turns the self-closing tag
  // into an element holding an item's text, e.g. <rect_zone
  // name="to_well"><help_texts>...</help_texts></rect_zone>.
  for (const char* answer : {" help_text=\"100\"/>", "><help_texts><text item=\"flint\" help_text=\"100\"/></help_texts></rect_zone>"}) {
    Files answered = files;
    Replace(answered, "data/levels/ep_1/camp/zones.xml", "<rect_zone name=\"to_well\"/>",
            std::string("<rect_zone name=\"to_well\"") + answer);
    EXPECT_EQ(Lint(answered, story), std::vector<std::string>{}) << answer;
  }
}

// A zone that takes items, clicked with an empty hand, says something: by a click row or by
// its own text, but not both, as the text would cover what the row says.
TEST(QuestLintTest, AZoneTakingItemsAnswersAnEmptyHandOnce) {
  // The same zone with and without its empty-hand text; the story's useItem row keys on it in
  // every case.
  const std::string withText = "<rect_zone name=\"tent_lock\" item_name_to_use=\"key_ep1\" help_text=\"100\"/>";
  const std::string silent = "<rect_zone name=\"tent_lock\" item_name_to_use=\"key_ep1\"/>";
  const Row clicked = Row::On({"tent_lock"}).Do({Help(100)});
  const std::string nothing = kCamp + ": zone tent_lock takes items but says nothing when clicked with an empty hand";
  const std::string twice = kCamp + ": zone tent_lock takes items and answers an empty hand with a row and a text";
  const struct {
    bool text;
    bool row;
    std::vector<std::string> faults;
  } cases[] = {{true, false, {}}, {false, true, {}}, {false, false, {nothing}}, {true, true, {twice}}};
  for (const auto& c : cases) {
    // to_string of a bool prints 1 or 0, so the trace reads "1 0" for text without a row.
    SCOPED_TRACE(std::to_string(c.text) + " " + std::to_string(c.row));
    Files files = SmallData();
    if (!c.text) Replace(files, "data/levels/ep_1/camp/zones.xml", withText, silent);
    Story story = SmallStory();
    // The click row is appended after to_tent's row, as row 2.
    if (c.row) story.episodes[0].clickZone.push_back(clicked);
    EXPECT_EQ(Lint(files, story), c.faults);
  }
}

// A row that shows an object of whatever board it runs on needs it hidden at the start on
// some level of the episode; the parts of an item made of parts are items too.
TEST(QuestLintTest, NamesOfTheBoardAndPartsAreFoundWhereverTheyAre) {
  Story story = SmallStory();
  // tent_open is disabled at the start on the camp, which holds tent_lock, so showing it on the
  // board passes.
  story.episodes[0].useZoneCompleted = {Row::On({"tent_lock"}).Do({Show(BoardLevel, "tent_open", NoFade())})};
  // roll_part_2 is only the collect_part_2 of roll_ep1, yet it keys a row as an item.
  story.episodes[0].itemAdded = {Row::On({"roll_part_2"}).Do({RemoveItem("roll_ep1")})};
  EXPECT_EQ(Lint(SmallData(), story), std::vector<std::string>{});
  // flint lies on the camp but is not disabled at the start, so showing it is a fault, phrased
  // with the board's level.
  story.episodes[0].useZoneCompleted = {Row::On({"tent_lock"}).Do({Show(BoardLevel, "flint", NoFade())})};
  EXPECT_EQ(Lint(SmallData(), story),
            std::vector<std::string>{"ep1 useZoneCompleted row 1: object flint is shown on the board's "
                                     "level but neither starts hidden nor is hidden by the story"});
}

// A row keyed by a zone runs on the level holding the zone, or on the scene that opens its
// close-up: a name of the board found only on another level is named with that level.
TEST(QuestLintTest, ANameOfTheBoardOnAnotherLevelIsNamedWithIt) {
  Files files = SmallData();
  // The tent now has a background holding bed, so bed exists only on the tent.
  files[kTent] = "<level level_type=\"walking\" background=\"data/levels/ep_1/tent/back.xml\"/>";
  files["data/levels/ep_1/tent/back.xml"] = "<scene><Object image=\"images/ep_1/tent/bed.png\"/></scene>";
  Story story = SmallStory();
  // to_tent is on the camp, so this row runs there, and bed is named with the level where it was
  // found.
  story.episodes[0].clickZone = {Row::On({"to_tent"}).Do({GoToLevel(kTent), Help(100), Object("bed", {Obj::Show()})})};
  EXPECT_EQ(Lint(files, story),
            std::vector<std::string>{"ep1 clickZone row 1: object bed is not on the board's level, but on " + kTent});
  // The chest's close-up opens over the search: its zone's row may name the search's objects.
  Replace(files, "data/levels/ep_1/search/zones.xml", "<zones>", "<zones><rect_zone name=\"bed_zone\"/>");
  // The search now shares the tent's background, so bed is one of its objects too.
  files[kSearch] = "<level level_type=\"ho\" transfert_zones=\"data/levels/ep_1/search/zones.xml\""
                   " ho_objects=\"data/levels/ep_1/search/list.xml\" background=\"data/levels/ep_1/tent/back.xml\"/>";
  // The chest close-up gains the zone to_lid, and open_chest on the search opens this close-up.
  files[kChest] = "<level level_type=\"increase_dialog\" on_ground_items=\"data/levels/ep_1/chest/items.xml\""
                  " transfert_zones=\"data/levels/ep_1/chest/zones.xml\"/>";
  files["data/levels/ep_1/chest/zones.xml"] = "<zones><rect_zone name=\"to_lid\"/></zones>";
  // A fresh story drops the earlier row that named bed from the camp.
  story = SmallStory();
  story.episodes[0].clickZone.push_back(Row::On({"to_lid"}).Do({Object("bed", {Obj::Show()})}));
  // bed_zone needs a click row of its own, or it would be reported as answering nothing.
  story.episodes[0].clickZone.push_back(Row::On({"bed_zone"}).Do({Help(100)}));
  EXPECT_EQ(Lint(files, story), std::vector<std::string>{});
}

// A picture an object changes to is named without its folder: it lies beside the pictures
// of the board's objects.
TEST(QuestLintTest, APictureNamedWithoutItsFolderLiesBesideTheObjects) {
  Files files = SmallData();
  // The new picture lies in images/ep_1/camp, the folder of tent_open's picture in the camp's
  // background.
  files["images/ep_1/camp/tent_burnt.png"] = "picture";
  Story story = SmallStory();
  story.episodes[0].clickZone.push_back(
      Row::On({"to_tent"}).Do({Object("tent_open", {Obj::ChangeImage("tent_burnt", 0, false)})}));
  EXPECT_EQ(Lint(files, story), std::vector<std::string>{});
  // back() is the row after SmallStory's to_tent row, hence row 2 in the fault.
  story.episodes[0].clickZone.back() =
      Row::On({"to_tent"}).Do({Object("tent_open", {Obj::ChangeImage("tent_burned", 0, false)})});
  EXPECT_EQ(Lint(files, story),
            std::vector<std::string>{"ep1 clickZone row 2: image tent_burned does not exist"});
}

// Until an episode has rows its levels are not held to the story; the items and the hint
// records are checked all the same.
TEST(QuestLintTest, AnEpisodeWithoutRowsIsNotHeldToTheStory) {
  Files files = SmallData();
  // With no rows in the story, the missing tent is not reported.
  files.erase(kTent);
  Replace(files, "data/hints_ep1.xml", "object_name=\"flint\"", "object_name=\"flit\"");
  // The hint's misspelt object is still caught.
  EXPECT_EQ(Lint(files, Story{}),
            std::vector<std::string>{"data/hints_ep1.xml take_flint_ep1: object flit is not on " + kCamp});
}

// An opened-object row's branches name the objects of its level, not items.
TEST(QuestLintTest, OpenedObjectsAreLookedUpOnTheirLevel) {
  for (const std::string& opened : {std::string("tent_open"), std::string("tent_opne")}) {
    Story story = SmallStory();
    // Keyed by the camp's path, so the branch's name is looked up among the camp's objects.
    story.episodes[0].objectOpened = {Row::On({kCamp}).Item({opened}, {ShowWhileOpen("flint", 3, 0)})};
    const std::vector<std::string> faults = Lint(SmallData(), story);
    if (opened == "tent_open") {
      EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
      EXPECT_EQ(faults,
                std::vector<std::string>{"ep1 objectOpened row 1: object tent_opne is not on the board's level"});
    }
  }
}

// Each cell of the walking hints' routes is a zone of its column's scene, and each picture
// of a scene file the loading screen reads ahead exists.
TEST(QuestLintTest, RouteCellsAreZonesOfTheirSceneAndPreloadedPicturesExist) {
  const std::string back = "data/levels/ep_1/camp/back.xml";
  struct Case {
    const char* mistake;
    const char* cell;
    const char* droppedPicture;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"none", "to_tent", nullptr, {}},
      {"a cell naming a zone its scene lacks", "to_tnet", nullptr,
       {"ep1 routes to " + kTent + ": zone to_tnet is not on " + kCamp}},
      {"a picture read ahead that is absent", "to_tent", "images/ep_1/camp/Flint.png",
       {"ep1 preloads " + back + ": image images/ep_1/camp/Flint.png does not exist"}},
  };
  for (const Case& c : cases) {
    Files files = SmallData();
    // Both pictures of the camp's background are planted, so the read-ahead check passes unless a
    // case drops one.
    files["images/ep_1/camp/tent_open.png"] = "picture";
    files["images/ep_1/camp/Flint.png"] = "picture";
    if (c.droppedPicture) files.erase(c.droppedPicture);
    Story story = SmallStory();
    // The camp leads to the tent; in the tent there is no step.
    story.scenes[0].routes = RoutesByKey(1, {"camp", "tent"}, {{"tent", {c.cell, nullptr}}});
    // The camp's background file is read ahead, so each image it names must exist.
    story.scenes[0].preloads = {back};
    EXPECT_EQ(Lint(files, story), c.faults) << c.mistake;
  }
}

TEST(QuestLintTest, TheListingNamesEachUseOnceWithItsLevelAndRow) {
  // One tab-separated line per name: its kind, the name, the level it is looked up on (board for a
  // row's key zone, - where none applies) and the row, in the order of the rows and their steps.
  // to_tent appears twice: once as the zone Enable names on the camp, and once as the clickZone
  // row's key on the board.
  const std::vector<std::string> lines = tools::ListStoryNames(SmallStory());
  const std::vector<std::string> expected = {
      "zone\ttent_lock\tboard\tep1 useItem row 1",
      "item\tkey_ep1\t-\tep1 useItem row 1",
      "level\t" + kCamp + "\t-\tep1 useItem row 1",
      "object\ttent_open\t" + kCamp + "\tep1 useItem row 1",
      "zone\tto_tent\t" + kCamp + "\tep1 useItem row 1",
      "sound\tsounds/ep_1/camp/unlock\t-\tep1 useItem row 1",
      "task\t3704\t-\tep1 useItem row 1",
      "zone\tto_tent\tboard\tep1 clickZone row 1",
      "level\t" + kTent + "\t-\tep1 clickZone row 1",
      "text\t100\t-\tep1 clickZone row 1",
  };
  EXPECT_EQ(lines, expected);
}

// --- The files the game's code names -----------------------------------------------------------

bool Names(const tools::GameNames& names, const std::string& path) {
  // An exact path match against every file the game's code names.
  return std::any_of(names.files.begin(), names.files.end(),
                     [&](const tools::NamedFile& file) { return file.path == path; });
}

bool NamesPicture(const tools::GameNames& names, const std::string& level, const std::string& object,
                  const std::string& picture) {
  return std::any_of(names.pictures.begin(), names.pictures.end(), [&](const tools::NamedPicture& named) {
    // All three fields must match on one entry.
    return named.level == level && named.object == object && named.picture == picture;
  });
}

// The levels the game starts with, the backgrounds the episode loading screen prepares (some
// of the first episode's by their full path), the puzzle boards' levels, the canopy's search
// and the palm grove's crabs with their waypoint files and pictures.
TEST(GameNamesTest, TheGameNamesItsLevelsBackgroundsAndCrabs) {
  // Built from the full story, so the checks run against the names of the real game rather than a
  // small folder.
  const tools::GameNames names = tools::NamesOfTheGame(Quest::TheStory());
  for (const char* path : {
           "data/levels/splash_screens/splash_screens.xml",
           "data/levels/main_menu/mainmenu.xml",
           "data/levels/episode_load_screen/episode_load_screen.xml",
           "data/levels/ep_1/start_cut_scene/start_cut_scene_background.xml",
           "data/levels/ep_1/start_cut_scene/start_cut_scene_background_01.xml",
           "data/levels/ep_1/start_cut_scene/start_cut_scene_background_02.xml",
           "data/levels/ep_1/start_cut_scene/start_cut_scene_background_03.xml",
           "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml",
           "data/levels/ep_1/canopy_hidden/canopy_hidden_background.xml",
           "data/levels/ep_1/end_cut_scene/end_cut_scene_01_background.xml",
           "data/levels/ep_1/end_cut_scene/end_cut_scene_03_background.xml",
           "data/levels/ep_3/camp_hos/camp_hos_background.xml",
           "data/levels/ep_4/palm_glove/palm_glove_background.xml",
           "data/levels/ep_7/penelopes_room/penelopes_room_background.xml",
           "data/levels/ep_1/cards_minigame/cards_minigame.xml",
           "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml",
           "data/levels/ep_1/canopy_hidden/canopy_hidden.xml",
           "data/levels/ep_4/palm_glove/crab_1.xml",
           "data/levels/ep_4/palm_glove/crab_5.xml",
       })
    EXPECT_TRUE(Names(names, path)) << path;
  const std::string palmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";
  // Each of the five crabs on the palm grove names two pictures, crab_n and crab_stay_n.
  for (int n = 1; n <= 5; ++n) {
    const std::string crab = "crab_" + std::to_string(n);
    EXPECT_TRUE(NamesPicture(names, palmGrove, crab, crab)) << crab;
    EXPECT_TRUE(NamesPicture(names, palmGrove, crab, "crab_stay_" + std::to_string(n))) << crab;
  }
}

TEST(GameNamesTest, EachMissingFileObjectOrPictureIsNamedWithWhatNamesIt) {
  test::TempFolder folder;
  folder.write(kCamp, "<level level_type=\"walking\" background=\"data/levels/ep_1/camp/back.xml\"/>");
  folder.write("data/levels/ep_1/camp/back.xml", "<scene><Object image=\"images/ep_1/camp/crab.png\"/></scene>");
  folder.write("images/ep_1/camp/crab_resting.png", "picture");
  tools::GameNames names;
  // Each entry carries the label of what names it, and that label prefixes its fault.
  names.files = {{kCamp, "the camp's code"}, {kTent, "the tent's code"}};
  // crab_resting is planted beside crab.png while crab_walking is not, and no object starfish is
  // on the camp's scene.
  names.pictures = {{kCamp, "crab", "crab_resting", "the crab"},
                    {kCamp, "crab", "crab_walking", "the crab"},
                    {kCamp, "starfish", "starfish_resting", "the starfish"}};
  // kCamp exists and crab_resting lies beside crab's picture, so those entries pass; the faults
  // come with files first, then pictures.
  EXPECT_EQ(tools::LintGameNames(names, folder.path()),
            (std::vector<std::string>{
                "the tent's code: " + kTent + " does not exist",
                "the crab: picture crab_walking is not beside the pictures of " + kCamp,
                "the starfish: object starfish is not on " + kCamp,
            }));
}

// The generated set holds every file the game names; a file planted missing is named.
TEST(GameNamesTest, TheGeneratedSetHoldsThemAllAndAMissingOneIsNamed) {
  test::TempFolder folder;
  // TAVORUND_DEMO_DATA comes from the build, and the link gives the lint the whole generated set.
  folder.linkFrom(TAVORUND_DEMO_DATA);
  const tools::GameNames names = tools::NamesOfTheGame(Quest::TheStory());
  EXPECT_EQ(tools::LintGameNames(names, folder.path()), std::vector<std::string>{});
  for (const char* missing : {"data/levels/ep_4/palm_glove/crab_3.xml",
                              "data/levels/ep_1/start_cut_scene/start_cut_scene_background_02.xml"}) {
    // Renaming keeps the file's contents so it can be put back after the check.
    std::filesystem::rename(folder.file(missing), folder.file(std::string(missing) + ".gone"));
    const std::vector<std::string> faults = tools::LintGameNames(names, folder.path());
    // Exactly one fault is expected, since the rest of the set still agrees.
    ASSERT_EQ(faults.size(), 1u) << missing;
    EXPECT_NE(faults.front().find(std::string(missing) + " does not exist"), std::string::npos) << faults.front();
    // Restoring the file before the next case keeps that case down to its own single fault.
    std::filesystem::rename(folder.file(std::string(missing) + ".gone"), folder.file(missing));
  }
}

}  // namespace
