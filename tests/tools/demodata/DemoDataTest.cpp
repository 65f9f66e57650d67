// The generated data set, read back through the game's own readers: the set the build
// wrote (which the game boots from) and a second run that must match it byte for byte.
#include "tools/demodata/DemoData.h"
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/painting/DemoCaption.h"
#include "tools/demodata/painting/DemoPictures.h"
#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/story/DemoEpisodes.h"

#include "engine/KPixelBuffer.h"
#include "engine/KSound.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/SharedNames.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = TAVORUND_DEMO_DATA;

const char* const kFontFiles[] = {
    "fonts/userListFont.txt", "fonts/selectdifficultyfont.txt", "fonts/itemsTextFont.txt",
    "fonts/foundItemsFont.txt", "fonts/simplefont.txt", "fonts/dialogsButtonsFont.txt",
    "fonts/honamesFont.txt", "fonts/honamesFontHide.txt", "fonts/cutScenesFont.txt",
    "fonts/upHelpFont.txt", "fonts/mainmenufont.txt", "fonts/tutorialFont.txt"};

const int kTextIds[] = {-1, -2, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                        23, 24, 25, 26, 27, 30, 32, 33, 34, 36, 37, 38, 2510, 4509, 4610, 4611, 4612, 4613,
                        4700, 4701, 4702, 4705, 4620, 4899, 31, 32, 35};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The picture of an image key as the codecs decode it, whichever extension it has.
Picture Decoded(const std::string& key) {
  for (const char* extension : {".png", ".jpg"}) {
    std::string bytes;
    if (!test::readWholeFile(kData + "/" + key + extension, bytes)) continue;
    KPixelBuffer buffer;
    const int type = std::string(extension) == ".png" ? K_IMAGE_PNG : K_IMAGE_JPG;
    if (!buffer.decode(type, reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size())))
      break;
    Picture picture{buffer.width, buffer.height, {}};
    picture.pixels.assign(buffer.getPixels(), buffer.getPixels() + size_t(buffer.width) * size_t(buffer.height));
    return picture;
  }
  return Picture();
}

// Every file below the folder, by relative path.
void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& files) {
  for (const platform::FolderEntry& entry : platform::listFolder(folder + "/" + prefix)) {
    if (entry.name == "." || entry.name == "..") continue;
    if (entry.isFolder)
      ListFiles(folder, prefix + entry.name + "/", files);
    else
      files.push_back(prefix + entry.name);
  }
}

// The data folder is the program folder and the current folder, as when the game runs;
// pictures load into a real OpenGL window.
class DemoDataTest : public test::GLWindowTest {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    oldFolder = platform::currentFolder();
    platform::setCurrentFolder(kData);
    platform::setProgramFolderOverride(kData);
  }
  void TearDown() override {
    ImageHitMasks.clear();
    PreloadedSceneObjects.clear();
    platform::setProgramFolderOverride("");
    platform::setCurrentFolder(oldFolder);
    GLWindowTest::TearDown();
  }

  std::string oldFolder;
};

TEST_F(DemoDataTest, EveryImageTheMenuItsDialogsAndTheHudAskForLoads) {
  const std::string cursors = "images/interface/cursors/", hud = "images/interface/hud/";
  const std::string users = "images/interface/user_manager/", options = "images/interface/options_dialog/";
  const std::string difficulty = "images/interface/dialogs/select_difficulty/";
  std::vector<std::string> keys = {
      "images/no_image", "logos/logo_1", "images/interface/main_menu/button",
      "images/interface/dialogs/found_item/button_ok", "images/interface/dialogs/found_item/button_ok_over",
      users + "new_player", users + "delete_player", users + "change_player", users + "slider",
      users + "select_line", options + "options_menu", options + "options_menu_2", options + "slider",
      options + "sound_tick", options + "music_tick", options + "checkbox_off", options + "checkbox_on",
      difficulty + "select_difficulty", "images/interface/dialogs/found_item/found_item",
      "images/interface/items_icons/amulet"};
  for (const char* name : {"pointer", "pointer_disabled", "pointer_hide", "move_up", "move_down", "move_left",
                           "move_left_down", "move_right", "move_right_down", "hand", "use", "magnifier", "eye",
                           "query"})
    keys.push_back(cursors + name);
  for (const char* name : {"feater", "hud_back_walk_board_items_panel", "item_back", "button_to_menu",
                           "button_to_menu_over", "button_to_menu_clicked", "button_right", "button_right_over",
                           "button_right_down", "button_left", "button_left_over", "button_left_down",
                           "unlocked", "locked", "hud_back_hiddenobjscenes_panel", "line_left",
                           "line_middle", "line_right", "help_line_back", "help_line_back_big",
                           "help_line_back_super_big", "text_back_left", "text_back_middle", "text_back_right"})
    keys.push_back(hud + name);
  for (const char* name : {"over", "button_close", "button_close_over", "button_close_down", "button_skip",
                           "button_skip_over", "button_skip_down", "button_skip_disabled", "button_skip_back"})
    keys.push_back(std::string("images/interface/dialogs/increase/") + name);
  keys.push_back("images/interface/dialogs/help/help");
  for (const char* name : {"button_casual", "button_advanced"})
    for (const char* state : {"", "_over", "_clicked"}) keys.push_back(difficulty + name + state);

  CGameApp app;
  for (const std::string& key : keys) {
    EXPECT_NE(app.GetImage(key, false, true), nullptr) << key;
    EXPECT_GT(Decoded(key).width, 0) << key;
  }
}

TEST_F(DemoDataTest, CursorsAreSquaresOf32AndTheHiddenOneIsTransparent) {
  for (const char* name : {"pointer", "pointer_disabled", "pointer_hide", "move_up", "move_left_down", "hand",
                           "use", "magnifier", "eye", "query"}) {
    const Picture cursor = Decoded(std::string("images/interface/cursors/") + name);
    EXPECT_EQ(cursor.width, 32) << name;
    EXPECT_EQ(cursor.height, 32) << name;
  }
  const Picture hidden = Decoded("images/interface/cursors/pointer_hide");
  ASSERT_FALSE(hidden.pixels.empty());
  for (uint32_t pixel : hidden.pixels) ASSERT_EQ(pixel >> 24, 0u);
  // The widget centres the picture on the mouse point, so the pointer's tip is there.
  const Picture pointer = Decoded("images/interface/cursors/pointer");
  EXPECT_GT(pointer.pixels[16 * 32 + 17] >> 24, 128u);
  EXPECT_EQ(pointer.pixels[10 * 32 + 10] >> 24, 0u);
}

// Controls sit at fixed offsets inside their dialog's frame: each must fit in it.
TEST_F(DemoDataTest, DialogFramesHoldTheirControlsAtTheirFixedOffsets) {
  const std::string button = "images/interface/dialogs/found_item/button_ok";
  const std::string difficulty = "images/interface/dialogs/select_difficulty/";
  const struct {
    std::string frame, control;
    int x, y;  // the control's top-left corner in the frame; x -1: centred, -2: 9 from the right
    int bottomMargin;  // the offset is from the frame's bottom when not 0
  } cases[] = {
      {"images/interface/user_manager/new_player", button, -1, 180, 0},
      {"images/interface/user_manager/delete_player", button, -1, 174, 0},
      {"images/interface/user_manager/change_player", button, -1, 0, 37},
      {"images/interface/user_manager/change_player", "images/interface/user_manager/select_line", 26, 66, 0},
      {"images/interface/options_dialog/options_menu", button, -1, 230, 0},
      {"images/interface/options_dialog/options_menu_2", button, -1, 258, 0},
      {"images/interface/options_dialog/options_menu", "images/interface/options_dialog/slider", 117, 117, 0},
      {"images/interface/options_dialog/options_menu_2", "images/interface/options_dialog/checkbox_on", 203, 188, 0},
      {difficulty + "select_difficulty", difficulty + "button_advanced", -1, 280, 0},
      {"images/interface/dialogs/found_item/found_item", button, -1, 0, 38},
      {"images/interface/dialogs/found_item/found_item", "images/interface/items_icons/amulet", 54, 37, 0},
      {"images/interface/dialogs/help/help", button, -1, 0, 38},
      // The close button 9 in from the right and 10 down, the skip button 35 up from the bottom.
      {"images/interface/dialogs/increase/over", "images/interface/dialogs/increase/button_close", -2, 10, 0},
      {"images/interface/dialogs/increase/over", "images/interface/dialogs/increase/button_skip", -1, 0, 35},
  };
  for (const auto& c : cases) {
    const Picture frame = Decoded(c.frame), control = Decoded(c.control);
    ASSERT_GT(frame.width, 0) << c.frame;
    ASSERT_GT(control.width, 0) << c.control;
    const int x = c.x == -2 ? frame.width - control.width - 9 : c.x < 0 ? frame.width / 2 - control.width / 2 : c.x;
    const int y = c.bottomMargin ? frame.height - c.bottomMargin : c.y;
    EXPECT_LE(x + control.width, frame.width) << c.frame << " " << c.control;
    EXPECT_LE(y + control.height, frame.height) << c.frame << " " << c.control;
  }
  // The help text starts at (45, 53) and is 96 narrower than the frame; a few lines above OK.
  const Picture help = Decoded("images/interface/dialogs/help/help");
  EXPECT_GE(help.width - 96, 300);
  EXPECT_GE(help.height - 38 - 53, 3 * 22);
  // The list's three buttons stand 28 and 29 pixels apart.
  EXPECT_LE(Decoded(button).height, 28);
  // The name field is 220 wide.
  EXPECT_GE(Decoded("images/interface/user_manager/new_player").width, 230);
  // The list's scroll bar runs 161 high from 69.
  EXPECT_GE(Decoded("images/interface/user_manager/change_player").height, 69 + 161);
}

// Each dialog says what it is: its title in light gold along the top of the frame, inside
// the rim and above the first text or control the game puts in it (about 50 down).
TEST_F(DemoDataTest, EveryDialogFrameCarriesItsTitleAboveWhatTheGameDrawsInIt) {
  const auto lightGold = [](uint32_t pixel) {
    const int r = int(pixel & 255), g = int((pixel >> 8) & 255), b = int((pixel >> 16) & 255);
    return (pixel >> 24) > 200 && r > 170 && g > 140 && r > b + 60;
  };
  const struct {
    const char* frame;
    int centre;  // of the title; -1: the frame's middle
  } cases[] = {
      {"images/interface/user_manager/new_player", -1},
      {"images/interface/user_manager/delete_player", -1},
      {"images/interface/user_manager/change_player", -1},
      {"images/interface/options_dialog/options_menu", -1},
      {"images/interface/options_dialog/options_menu_2", -1},
      {"images/interface/dialogs/select_difficulty/select_difficulty", -1},
      // Over the text beside the icon's well, 325 wide from 180.
      {"images/interface/dialogs/found_item/found_item", 342},
  };
  for (const auto& c : cases) {
    const Picture frame = Decoded(c.frame);
    ASSERT_GT(frame.width, 0) << c.frame;
    int inBand = 0, below = 0, first = frame.width, last = 0;
    for (int y = 12; y < 62; ++y)
      for (int x = 12; x < frame.width - 12; ++x) {
        if (!lightGold(frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)])) continue;
        if (y >= 48) {
          ++below;
          continue;
        }
        ++inBand;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    EXPECT_GT(inBand, 60) << c.frame;
    EXPECT_GT(last - first, 30) << c.frame;
    EXPECT_NEAR((first + last) / 2.0, c.centre < 0 ? frame.width / 2.0 : c.centre, 4) << c.frame;
    EXPECT_EQ(below, 0) << c.frame;
  }
  // The help's text starts 35 down, where a title would stand: that frame has none.
  const Picture help = Decoded("images/interface/dialogs/help/help");
  ASSERT_GT(help.width, 0);
  int titled = 0;
  for (int y = 12; y < 48; ++y)
    for (int x = 12; x < help.width - 12; ++x) titled += lightGold(help.pixels[size_t(y) * size_t(help.width) + size_t(x)]);
  EXPECT_EQ(titled, 0);
}

// The game centres an icon on its slot, on the mouse while in hand and in the found-item
// well: 100 x 100, drawn within the slot's rim.
TEST_F(DemoDataTest, EveryItemIconFitsInsideTheRimOfItsInventorySlot) {
  const Picture slot = Decoded("images/interface/hud/item_back");
  ASSERT_EQ(slot.width, 80);
  // The rim's inner edge, 34 from the slot's middle along its middle row.
  const auto alphaAt = [](const Picture& p, int x, int y) { return int(p.pixels[size_t(y) * size_t(p.width) + size_t(x)] >> 24); };
  EXPECT_GT(alphaAt(slot, 40 + 35, 40), alphaAt(slot, 40 + 30, 40));
  std::vector<std::string> icons;
  ListFiles(kData, "images/interface/items_icons/", icons);
  ASSERT_GT(icons.size(), 100u);
  for (const std::string& file : icons) {
    const Picture icon = Decoded(file.substr(0, file.size() - 4));
    ASSERT_EQ(icon.width, tools::kItemIconSize) << file;
    ASSERT_EQ(icon.height, tools::kItemIconSize) << file;
    int reach = 0;
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x)
        if (alphaAt(icon, x, y) > 16) reach = std::max({reach, std::abs(2 * x + 1 - icon.width) / 2, std::abs(2 * y + 1 - icon.height) / 2});
    EXPECT_LT(reach, 34) << file;
    EXPECT_GT(reach, 10) << file << " shows nothing";
  }
}

// The inventory reads without the mouse: an item's icon carries its name, light letters
// on a dark band inside the plaque.
TEST_F(DemoDataTest, TheIconsOfTheItemsCarryTheirNames) {
  const auto channels = [](uint32_t argb) {
    return std::array<int, 3>{int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
  };
  const auto named = [&](const Picture& icon) {
    for (int y = 26; y < 74; ++y)
      for (int x = 26; x < 74; ++x) {
        const auto ink = channels(icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)]);
        if (*std::min_element(ink.begin(), ink.end()) < 200) continue;
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx) {
            const auto band = channels(icon.pixels[size_t(y + dy) * size_t(icon.width) + size_t(x + dx)]);
            if (*std::max_element(band.begin(), band.end()) < 80) return true;
          }
      }
    return false;
  };
  for (const char* item : {"ax", "oiler_ep1", "incense", "firewood", "flint", "key_ep1", "vine_bottle_ep1",
                           "sack_leaves_2_ep3"}) {
    const Picture icon = Decoded(std::string("images/interface/items_icons/") + item);
    ASSERT_EQ(icon.width, tools::kItemIconSize) << item;
    EXPECT_TRUE(named(icon)) << item;
  }
  // A name too long for the icon is left out rather than spilt past the plaque.
  tools::DemoCanvas icon = tools::ItemIconPlaque(tools::RgbaOf(0x806040));
  const tools::DemoCanvas bare = icon;
  tools::WriteIconName(icon, L"Extraordinarilylongname", {18, 20, 82, 80});
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) ASSERT_EQ(icon.at(x, y).r, bare.at(x, y).r) << x << ", " << y;
}

// The task list writes its tasks from x 110 and the chest's copied code 72 past the task's
// widest line: the code's first 38 columns lie over the task's last letters.
// The panel writes the count of an item's collected parts ("1/2") at 35 left of the slot's
// middle with its baseline 25 below it, over the icon centred there: the icon's name keeps
// clear of where the count's letters stand, and still reads.
TEST_F(DemoDataTest, TheCountOfAnItemsPartsStandsClearOfItsName) {
  const Picture icon = Decoded("images/interface/items_icons/box_nail_ep1");
  ASSERT_EQ(icon.width, tools::kItemIconSize);
  const int middle = tools::kItemIconSize / 2, left = middle - 35, baseline = middle + 25;
  int ink = 0, inkElsewhere = 0;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t pixel = icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)];
      const bool light = (pixel >> 24) > 200 && (pixel & 255) > 200 && (pixel >> 8 & 255) > 200 && (pixel >> 16 & 255) > 200;
      // The count's letters: about 40 wide and 20 tall over the baseline, 4 under it.
      const bool underCount = x >= left && x < left + 40 && y >= baseline - 20 && y < baseline + 4;
      (underCount ? ink : inkElsewhere) += light ? 1 : 0;
    }
  EXPECT_EQ(ink, 0);
  EXPECT_GT(inkElsewhere, 20);
}

// The card piles keep clear of the frame's buttons: how to play and the menu in the top
// corners, start again in the top middle, skip at (447, 700).
TEST_F(DemoDataTest, NoCardLiesUnderAButtonOfItsBoard) {
  const std::string background = "data/levels/ep_1/cards_minigame/cards_minigame_background.xml";
  PreloadSceneObjects(background);
  const std::vector<SceneObjectDesc>& objects = PreloadedSceneObjects[background];
  const struct {
    const char* name;
    int left, top, right, bottom;
  } buttons[] = {{"how to play", 0, 0, 150, 44}, {"start again", 437, 0, 587, 44}, {"menu", 904, 0, 1024, 44},
                 {"skip", 447, 700, 578, 736}};
  int cards = 0;
  for (const SceneObjectDesc& object : objects) {
    if (object.objectName.find("card_") == std::string::npos) continue;
    ++cards;
    const Picture picture = Decoded(object.imageKey);
    const int left = int(object.pos[0]), top = int(object.pos[1]);
    for (const auto& b : buttons)
      EXPECT_TRUE(left + picture.width <= b.left || left >= b.right || top + picture.height <= b.top || top >= b.bottom)
          << object.objectName << " at " << left << ", " << top << " under " << b.name;
  }
  EXPECT_EQ(cards, 18);
}

TEST_F(DemoDataTest, TheCopiedCodeBesideItsTaskLeavesTheTasksWordsClear) {
  const Picture code = Decoded("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks");
  ASSERT_GT(code.width, 110 - 72);
  int firstInk = code.width;
  for (int y = 0; y < code.height; ++y)
    for (int x = 0; x < code.width; ++x)
      if ((code.pixels[size_t(y) * size_t(code.width) + size_t(x)] >> 24) > 16) firstInk = std::min(firstInk, x);
  EXPECT_GE(firstInk, 110 - 72);
  EXPECT_LT(firstInk, code.width) << "the picture shows nothing";
}

// A way into a close-up says what is there to see, never only that there is something.
TEST(DemoStoryCaptions, AWayIntoACloseUpSaysWhatItShows) {
  bool chest = false;
  for (const tools::DemoEpisode& episode : tools::DemoEpisodes())
    for (const tools::DemoLevel& level : episode.levels)
      for (const tools::DemoCaption& caption : level.captions) {
        EXPECT_NE(caption.text, L"Look closer") << level.path << ": " << caption.what;
        if (level.path == "data/levels/ep_1/troy_day/troy_day.xml" && caption.what == "to_chest_increase_dialog_ep1") {
          EXPECT_EQ(caption.text, L"Look at chest");
          chest = true;
        }
      }
  EXPECT_TRUE(chest);
}

// A caption reads as the story names things, never as a file's leftover words.
TEST(DemoStoryCaptions, ACaptionReadsInTheStorysWords) {
  const struct {
    const wchar_t* text;
    bool reads;
  } cases[] = {
      {L"Use fireplace", true},      {L"Look at Salt", true},       {L"To Kelvora's tent", true},
      {L"Stone 2", true},            {L"Use herbs pt", false},      {L"Sail f", false},
      {L"Carpenter head unface silent", false}, {L"Barrel zone", false}, {L"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::InStoryWords(c.text), c.reads) << Voro::ToNarrow(c.text);
}

// What a person playing episode 1 found looking live and doing nothing: scenery with a
// name (Troy day's axe, the search's ropes, the second salt, the carpenter's heads, the
// herbs' and the sail's frames). None of them carries a name now. (Zones that start
// disabled carry theirs on a plate drawn shut: EveryPlateIsNamedAndLitByItsZoneWhileOpen.)
TEST(DemoStoryCaptions, NothingThatCannotBeClickedCarriesAName) {
  const std::set<std::pair<std::string, std::string>> unnamed = {
      {"data/levels/ep_1/troy_day/troy_day.xml", "axe"},
      {"data/levels/ep_1/luggage_space/luggage_space.xml", "ropes"},
      {"data/levels/ep_1/canopy_hidden/canopy_hidden.xml", "salt_"},
      {"data/levels/ep_1/building_yard/building_yard.xml", "carpenter_head_unface_silent"},
      {"data/levels/ep_1/greeks_camp/greeks_camp.xml", "use_herbs_pt"},
      {"data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml", "parus_f"},
  };
  std::set<std::pair<std::string, std::string>> seen;
  for (const tools::DemoEpisode& episode : tools::DemoEpisodes())
    for (const tools::DemoLevel& level : episode.levels) {
      for (const tools::DemoCaption& caption : level.captions)
        EXPECT_EQ(unnamed.count({level.path, caption.what}), 0u) << level.path << ": " << caption.what;
      for (const auto& [path, name] : unnamed) {
        const std::string& wanted = name;  // a lambda cannot take a structured binding
        const bool thing = std::any_of(level.objects.begin(), level.objects.end(), [&](const auto& object) {
          return tools::SceneObjectName(object) == wanted;
        });
        const bool zone = std::find(level.zoneNames.begin(), level.zoneNames.end(), name) != level.zoneNames.end();
        if (level.path == path && (thing || zone)) seen.insert({path, name});
      }
    }
  EXPECT_EQ(seen, unnamed);
}

// Athena's scene shows parts 1 and 5 of her roll and opens the zones that give them: each
// zone lies over its part, which carries the name, so nothing shows before it works.
TEST(DemoStoryCaptions, AZoneTheStoryOpensLiesOnThePartItShows) {
  const struct {
    const char* level;
    const char* zone;
    const char* part;
  } cases[] = {
      {"greeks_camp", "use_vine_bottle_with_water_ep1", "athena_roll_part_5"},
      {"troy_day", "to_take_roll_part_on_troy_day", "athena_roll_part_1"},
  };
  const tools::DemoEpisode episode = tools::DemoEpisode1();
  for (const auto& c : cases) {
    const std::string folder = std::string("data/levels/ep_1/") + c.level + "/" + c.level;
    const auto level = std::find_if(episode.levels.begin(), episode.levels.end(),
                                    [&](const tools::DemoLevel& l) { return l.path == folder + ".xml"; });
    ASSERT_NE(level, episode.levels.end()) << c.level;
    const auto part = std::find_if(level->objects.begin(), level->objects.end(),
                                   [&](const auto& object) { return tools::SceneObjectName(object) == c.part; });
    ASSERT_NE(part, level->objects.end()) << c.part;
    EXPECT_TRUE(part->clickable) << c.part;
    const auto zones = std::find_if(episode.files.begin(), episode.files.end(),
                                    [&](const auto& file) { return file.first == folder + "_zones.xml"; });
    ASSERT_NE(zones, episode.files.end()) << c.level;
    const std::string at = "name=\"" + std::string(c.zone) + "\" rect=\"" + std::to_string(part->x) + " " +
                           std::to_string(part->y) + " ";
    EXPECT_NE(zones->second.find(at), std::string::npos) << zones->second;
    EXPECT_TRUE(std::any_of(level->captions.begin(), level->captions.end(), [&](const tools::DemoCaption& caption) {
      return caption.what == c.zone && caption.picture == part->image;
    })) << c.zone;
  }
}

// The ship's saw lies in the tent: the closed tent covers it, a layer up, until the zone on
// the tent opens it; nothing of the saw shows before it can be taken.
TEST(DemoStoryCaptions, TheSawLiesUnderTheClosedTentAndTheNailUnderItsLid) {
  const tools::DemoEpisode episode = tools::DemoEpisode1();
  const auto levelAt = [&](const std::string& path) {
    const auto level = std::find_if(episode.levels.begin(), episode.levels.end(),
                                    [&](const tools::DemoLevel& l) { return l.path == path; });
    EXPECT_NE(level, episode.levels.end()) << path;
    return level == episode.levels.end() ? tools::DemoLevel() : *level;
  };
  const auto object = [](const tools::DemoLevel& level, const char* name) {
    const auto at = std::find_if(level.objects.begin(), level.objects.end(),
                                 [&](const auto& o) { return tools::SceneObjectName(o) == name; });
    EXPECT_NE(at, level.objects.end()) << name;
    return at == level.objects.end() ? tools::DemoSceneObject() : *at;
  };
  const struct {
    const char* level;
    const char* item;
    const char* cover;
  } cases[] = {
      {"data/levels/ep_1/ship/ship.xml", "saw", "tent_close"},
      {"data/levels/ep_1/agamemnon_ship/boxes_increase_dialog/boxes_increase_dialog.xml", "box_nail_1_ep1", "lid_3"},
  };
  for (const auto& c : cases) {
    const tools::DemoLevel level = levelAt(c.level);
    const tools::DemoSceneObject item = object(level, c.item), cover = object(level, c.cover);
    EXPECT_EQ(cover.x, item.x) << c.item;
    EXPECT_EQ(cover.y, item.y) << c.item;
    EXPECT_GT(cover.layer, item.layer) << c.item;
  }
  const tools::DemoLevel ship = levelAt(cases[0].level);
  const tools::DemoSceneObject tent = object(ship, "tent_close");
  EXPECT_TRUE(tent.clickable);
  EXPECT_TRUE(std::any_of(ship.captions.begin(), ship.captions.end(), [&](const tools::DemoCaption& caption) {
    return caption.what == "use_tent_close" && caption.picture == tent.image;
  }));
}

// The value of an attribute of one XML element's text, or "(none)".
std::string AttributeOf(const std::string& element, const std::string& name) {
  const size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return "(none)";
  const size_t start = at + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

// The element of the zone of that name in a level's zone file, or empty.
std::string ZoneElement(const tools::DemoEpisode& episode, const std::string& zonesFile, const std::string& zone) {
  const auto file = std::find_if(episode.files.begin(), episode.files.end(),
                                 [&](const auto& f) { return f.first == zonesFile; });
  if (file == episode.files.end()) return "";
  const size_t at = file->second.find(" name=\"" + zone + "\"");
  if (at == std::string::npos) return "";
  const size_t start = file->second.rfind('<', at);
  return file->second.substr(start, file->second.find("/>", at) - start);
}

// A plate is named whether its zone starts open or closed; its rim lights only while the
// zone is open, as the zone draws its emitter then and nothing while closed. Every plate
// of every episode's scenes carries the emitter of its kind of scene.
TEST(DemoStoryCaptions, EveryPlateIsNamedAndLitByItsZoneWhileOpen) {
  size_t plates = 0, closed = 0;
  for (const tools::DemoEpisode& episode : tools::DemoEpisodes())
    for (const tools::DemoLevel& level : episode.levels) {
      const std::string zonesFile = level.path.substr(0, level.path.size() - 4) + "_zones.xml";
      const bool closeUp = level.width < 1024;
      for (const tools::DemoRect& plate : level.plates) {
        const std::string rect = std::to_string(plate.left) + " " + std::to_string(plate.top) + " " +
                                 std::to_string(plate.right) + " " + std::to_string(plate.bottom);
        // A zone bound to a picture is written with a rectangle too, which the game ignores.
        const auto zone = std::find_if(level.zoneNames.begin(), level.zoneNames.end(), [&](const std::string& name) {
          const std::string element = ZoneElement(episode, zonesFile, name);
          return element.rfind("<rect_zone", 0) == 0 && AttributeOf(element, "rect") == rect;
        });
        ASSERT_NE(zone, level.zoneNames.end()) << zonesFile << " " << rect;
        const std::string element = ZoneElement(episode, zonesFile, *zone);
        EXPECT_EQ(AttributeOf(element, "particle_system"), closeUp ? "open_close_up_plate" : "open_plate") << element;
        EXPECT_TRUE(std::any_of(level.captions.begin(), level.captions.end(),
                                [&](const tools::DemoCaption& caption) { return caption.what == *zone; }))
            << element;
        ++plates;
        closed += AttributeOf(element, "enabled") == "0" ? 1 : 0;
      }
    }
  EXPECT_GT(closed, 20u);
  EXPECT_GT(plates, closed);
}

// A zone clicked bare, which neither leads anywhere nor takes an item, shows the hand; one
// that the story does not act on says its words, which are among the episode's texts.
TEST(DemoStoryCaptions, AZoneClickedBareShowsTheHandAndSaysItsWords) {
  const tools::DemoEpisode episode = tools::DemoEpisode1();
  const struct {
    const char* zones;
    const char* zone;
    const char* says;  // empty: the story acts on it and says nothing of its own
  } cases[] = {
      {"data/levels/ep_1/ship/ship_zones.xml", "to_basket_increase_text", "The basket is shut under its lid."},
      {"data/levels/ep_1/building_yard/building_yard_zones.xml", "soup_text", "A pot of the carpenter's soup."},
      {"data/levels/ep_1/agamemnon_ship/agamemnon_ship_zones.xml", "to_agamemnon_ship_inside_fake",
       "The guard lets no one into the king's ship."},
      {"data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog_zones.xml",
       "to_code_helper", ""},
  };
  for (const auto& c : cases) {
    const std::string element = ZoneElement(episode, c.zones, c.zone);
    ASSERT_FALSE(element.empty()) << c.zone;
    EXPECT_EQ(AttributeOf(element, "cursor_type"), "hand") << element;
    const std::string help = AttributeOf(element, "help_text");
    if (!*c.says) {
      EXPECT_EQ(help, "(none)") << element;
      continue;
    }
    const auto text = std::find_if(episode.texts.begin(), episode.texts.end(),
                                   [&](const auto& t) { return help == std::to_string(t.first); });
    ASSERT_NE(text, episode.texts.end()) << element;
    EXPECT_EQ(std::wstring(text->second), Voro::ToWide(c.says)) << element;
  }
}

TEST_F(DemoDataTest, TheMenuButtonsFitTheScreenWithoutOverlapping) {
  const Picture button = Decoded("images/interface/main_menu/button");
  ASSERT_GT(button.height, 0);
  // Players, play, options and quit stand at y 257, 443, 531 and 619.
  EXPECT_LE(button.height, 531 - 443);
  EXPECT_LE(619 + button.height, 768);
  EXPECT_LE(25 + button.width, 1024);
}

// The scenes clear the to-menu button's text label: its pictures carry the word, in gold
// letters right of the part the task quill covers (the tab's left half on walk scenes).
TEST_F(DemoDataTest, TheToMenuTabSaysMenuClearOfTheQuill) {
  const auto golden = [](uint32_t pixel) {
    const uint32_t r = pixel & 255, b = (pixel >> 16) & 255;  // bytes R, G, B, A
    return (pixel >> 24) > 200 && r > 120 && r > b + 60;
  };
  for (const char* state : {"button_to_menu", "button_to_menu_over", "button_to_menu_clicked"}) {
    const Picture tab = Decoded(std::string("images/interface/hud/") + state);
    ASSERT_EQ(tab.width, 150) << state;
    // Gold in the word's box; none inside the rim on the quill's side.
    const auto goldIn = [&](int left, int right) {
      int count = 0;
      for (int y = 20; y < 52; ++y)
        for (int x = left; x < right; ++x) count += golden(tab.pixels[size_t(y) * 150 + size_t(x)]);
      return count;
    };
    EXPECT_GT(goldIn(int(tools::kMenuWordLeft), int(tools::kMenuWordLeft) + 50), 150) << state;
    EXPECT_EQ(goldIn(32, 84), 0) << state;
  }
}

TEST_F(DemoDataTest, DescriptorsLoadWithoutAMessageBox) {
  for (const char* file : kFontFiles) {
    test::RecordingFontHost host;
    Voro::ImageFont font(&host, file);
    EXPECT_TRUE(host.messages.empty()) << file << ": " << Voro::ToNarrow(host.messages.front());
    EXPECT_FALSE(font.GetActiveLayers().empty()) << file;
    EXPECT_GT(font.CharWidth(L'W'), 0) << file;
  }
}

TEST_F(DemoDataTest, EveryCharacterOfEveryTextHasAGlyphOfWidthInEveryFont) {
  GameTexts texts;
  texts.Load();
  std::vector<std::unique_ptr<Voro::ImageFont>> fonts;
  test::RecordingFontHost host;
  for (const char* file : kFontFiles) fonts.push_back(std::make_unique<Voro::ImageFont>(&host, file));
  for (int id : kTextIds) {
    const std::wstring text = texts.Get(id);
    EXPECT_FALSE(text.empty()) << id;
    for (wchar_t c : text) {
      if (c == L'\n') continue;  // a line break, not a glyph
      for (size_t f = 0; f < fonts.size(); ++f)
        EXPECT_GT(fonts[f]->CharWidth(c), 0) << "text " << id << " character " << int(c) << " " << kFontFiles[f];
    }
  }
  EXPECT_EQ(texts.Get(-1), L"Tavorund");
  // The proposed first name must be one the name field accepts, and a name may use every
  // letter of Latin-1 (each drawn by every font, above).
  const std::wstring allowed = texts.Get(-2), proposed = texts.Get(10);
  EXPECT_LE(proposed.size(), 10u);
  for (wchar_t c : proposed) EXPECT_NE(allowed.find(c), std::wstring::npos) << int(c);
  for (wchar_t c : std::wstring(L"\u00C5\u00C6\u00D8\u00DE\u00F0\u00FF\u00E5\u00E6\u00F8\u00C3"))
    EXPECT_NE(allowed.find(c), std::wstring::npos) << int(c);
  EXPECT_NE(texts.Get(36).find(L'\n'), std::wstring::npos);
}

// The options dialog writes its four labels from x 27 and its sliders and boxes start at
// x 117 and 203: each label ends clear of the control beside it.
TEST_F(DemoDataTest, TheOptionsLabelsEndClearOfTheirControls) {
  GameTexts texts;
  texts.Load();
  test::RecordingFontHost host;
  Voro::ImageFont font(&host, "fonts/simplefont.txt");
  for (const auto& [id, controlLeft] : {std::pair{15, 117}, {16, 117}, {17, 203}, {14, 203}})
    EXPECT_LE(27 + font.StringWidth(texts.Get(id)) + 8, controlLeft) << "text " << id;
}

TEST_F(DemoDataTest, TheTuningAndTheLevelsReadAsTheGameExpects) {
  const bool oldSplashes = ShowSplashes, oldLoadAll = LoadAllResources, oldF5 = CanEnableF5;
  ShowSplashes = CanEnableF5 = true;
  LoadAllResources = false;
  CGameApp app;
  app.ReadGameSettings();
  EXPECT_FALSE(ShowSplashes);
  // Every change of episode passes through the episode loading screen.
  EXPECT_TRUE(LoadAllResources);
  EXPECT_FALSE(CanEnableF5);
  ShowSplashes = oldSplashes;
  LoadAllResources = oldLoadAll;
  CanEnableF5 = oldF5;

  EXPECT_EQ(CGameApp::ReadLevelType("data/levels/main_menu/mainmenu.xml"), LevelTypeMainMenu);
  EXPECT_EQ(CGameApp::ReadLevelType("data/levels/splash_screens/splash_screens.xml"), LevelTypeSplashScreens);
  EXPECT_EQ(CGameApp::ReadLevelType(LevelPaths::EpisodeLoadScreen), LevelTypeEpisodeLoadScreen);

  const std::string background = "data/levels/main_menu/mainmenu_background.xml";
  PreloadSceneObjects(background);
  ASSERT_EQ(PreloadedSceneObjects[background].size(), 1u);
  const SceneObjectDesc& object = PreloadedSceneObjects[background][0];
  EXPECT_EQ(object.pos[0], 0);
  EXPECT_EQ(object.pos[1], 0);
  const Picture picture = Decoded(object.imageKey);
  EXPECT_EQ(picture.width, 1024);
  EXPECT_EQ(picture.height, 768);
}

// Where each episode begins: a level a saved game may resume at, and the one the episode
// before leads into. A saved place that cannot be opened begins its episode again there.
TEST_F(DemoDataTest, EachEpisodeBeginsWhereTheEpisodeBeforeLeadsIntoIt) {
  EXPECT_EQ(LevelPaths::EpisodeFirstLevel("ep_1"), "data/levels/ep_1/start_cut_scene/start_cut_scene.xml");
  EXPECT_EQ(LevelPaths::EpisodeFirstLevel(""), LevelPaths::EpisodeFirstLevel("ep_1"));
  for (int n = 1; n <= 7; ++n) {
    const std::string first = LevelPaths::EpisodeFirstLevel("ep_" + std::to_string(n));
    SCOPED_TRACE(first);
    EXPECT_EQ(first.rfind("data/levels/ep_" + std::to_string(n) + "/", 0), 0u);
    EXPECT_EQ(LevelLoader::SavedLevelProblem(first), "");
    if (n == 1) continue;
    bool ledInto = false;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator("data/levels/ep_" + std::to_string(n - 1))) {
      if (entry.path().extension() != ".xml") continue;
      std::unique_ptr<XmlNode> root = LoadXmlFile(entry.path().string());
      const XmlAttribute* next = root ? root->FindAttribute("next_level") : nullptr;
      ledInto = ledInto || (next && next->value == first);
    }
    EXPECT_TRUE(ledInto);
  }
}

// The loading screen loads each episode's backdrops by the names its list gives: every one
// is a picture of the set, kept under that name.
TEST_F(DemoDataTest, EachEpisodesPictureListNamesPicturesOfTheSet) {
  CGameApp app;
  app.ReadAllImagesLists();
  for (int episode = 1; episode <= 7; ++episode)
    EXPECT_EQ(EpisodeImagePaths.count("ep_" + std::to_string(episode)), 1u) << episode;
  for (const auto& [episode, keys] : EpisodeImagePaths) {
    for (const std::string& key : keys) {
      EXPECT_EQ(CGameApp::ImageKey(key), key);
      std::string path = key;
      std::replace(path.begin(), path.end(), '\\', '/');
      EXPECT_GT(Decoded(path).width, 0) << episode << ": " << key;
    }
  }
  EXPECT_EQ(EpisodeImagePaths["ep_2"].count("images\\levels\\ep_2\\shipwreck\\background"), 1u);
  EpisodeImagePaths.clear();
}

// The loading screen's bar: three pieces of one height, and its trough on the background.
TEST_F(DemoDataTest, TheLoadingScreensBarPiecesAreOfOneHeight) {
  const Picture left = Decoded("images/interface/load_screen/progress_left");
  const Picture middle = Decoded("images/interface/load_screen/progress_center");
  const Picture right = Decoded("images/interface/load_screen/progress_right");
  ASSERT_GT(left.height, 0);
  EXPECT_EQ(middle.height, left.height);
  EXPECT_EQ(right.height, left.height);
  EXPECT_EQ(Decoded("images/interface/load_screen/background").width, 1024);
}

TEST_F(DemoDataTest, TheButtonAndPenaltySoundsLoadAsShortSamples) {
  for (const char* name : {SharedNames::ButtonClickSound, SharedNames::ButtonEnterSound, SharedNames::PenaltySound}) {
    const std::string path = std::string(name) + ".wav";
    KSound sound;
    EXPECT_TRUE(sound.loadSample(path.c_str(), 100, false, 1)) << path;
    // Under half a second of 22 kHz 16-bit mono.
    EXPECT_LT(platform::fileSize(path), 22050);
  }
}

// Music is streamed, and a stream is Ogg Vorbis: every track a level names, as its own music
// or among its random tracks, loads as one (the game names it with back slashes).
TEST_F(DemoDataTest, EveryMusicTrackOfTheLevelsLoadsAsAStream) {
  std::vector<std::string> files;
  ListFiles(kData, "data/levels/", files);
  std::set<std::string> tracks;
  for (const std::string& file : files) {
    std::unique_ptr<XmlNode> level = LoadXmlFile(file);
    if (!level || level->name != "level") continue;
    if (const XmlAttribute* music = level->FindAttribute("music")) tracks.insert(music->value);
    for (const auto& child : level->children) {
      if (child->name != "RandomMusic") continue;
      for (const auto& attribute : child->attributes)
        if (attribute->name.rfind("track_", 0) == 0) tracks.insert(attribute->value);
    }
  }
  EXPECT_FALSE(tracks.empty());
  for (std::string track : tracks) {
    std::replace(track.begin(), track.end(), '/', '\\');
    KSound stream;
    EXPECT_TRUE(stream.loadStream(track.c_str())) << track;
  }
}

TEST_F(DemoDataTest, TheSetHoldsNoArchiveNoLinkAndNoPerUserFiles) {
  std::vector<std::string> files;
  ListFiles(kData, "", files);
  EXPECT_GT(files.size(), 60u);
  for (const std::string& file : files) {
    const std::string name = Voro::GetFileName(file, false);
    for (const char* forbidden : {"main.pak", "end_survey.url", "profiles.xml", "settings.xml"})
      EXPECT_NE(name, forbidden) << file;
  }
}

// The data is shipped for every user of the machine: whoever runs the game reads it.
TEST_F(DemoDataTest, EveryFileOfTheSetIsReadableByEveryone) {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  if (mask & 044) GTEST_SKIP() << "the build's umask keeps the files from others";
  std::vector<std::string> files;
  ListFiles(kData, "", files);
  for (const std::string& file : files) {
    struct stat st;
    ASSERT_EQ(::stat((kData + "/" + file).c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0444, 0444u) << file;
  }
}

TEST(DemoDataRun, TwoRunsWriteTheSameBytes) {
  test::TempFolder again;
  std::string error;
  ASSERT_TRUE(tools::WriteDemoData(again.path(), tools::FindDemoFontFiles(), &error)) << error;
  std::vector<std::string> built, written;
  ListFiles(kData, "", built);
  ListFiles(again.path(), "", written);
  ASSERT_EQ(written, built);
  for (const std::string& file : built) {
    std::string a, b;
    ASSERT_TRUE(test::readWholeFile(kData + "/" + file, a)) << file;
    ASSERT_TRUE(test::readWholeFile(again.file(file), b)) << file;
    EXPECT_TRUE(a == b) << file << " differs";
  }
}

TEST(DemoDataRun, WithoutFontsNothingIsWrittenAndTheReasonIsGiven) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(tools::WriteDemoData(folder.path() + "/set", tools::DemoFontFiles(), &error));
  EXPECT_NE(error.find("font"), std::string::npos);
  EXPECT_FALSE(Voro::FileExists(folder.path() + "/set"));
  tools::DemoFontFiles missing{folder.file("none.ttf"), folder.file("none-bold.ttf")};
  EXPECT_FALSE(tools::WriteDemoData(folder.path() + "/set", missing, &error));
  EXPECT_NE(error.find("none"), std::string::npos);
}

// Words a picture cannot carry keep it from being saved, with the reason.
TEST(DemoDataRun, APictureWhoseWordsCannotBeDrawnSaysWhy) {
  test::TempFolder folder;
  {
    const tools::UsePictureFonts missing({folder.file("none.ttf"), folder.file("none-bold.ttf")});
    const tools::DemoCanvas frame = tools::Frame(320, 200, L"Options");
    EXPECT_NE(frame.fault().find("none-bold.ttf"), std::string::npos) << frame.fault();
  }
  tools::DemoCanvas canvas(200, 40);
  canvas.write(L"\u4E2D", tools::TextLook{}, 100, 30);
  EXPECT_NE(canvas.fault().find("no glyph"), std::string::npos) << canvas.fault();
  tools::DemoCanvas titled = tools::Frame(320, 200, L"Options");
  EXPECT_EQ(titled.fault(), "");
}

// ---- The first walk scene -------------------------------------------------------------------

// A zone's hover label is a strip of the label pictures' height drawn 60 below the mouse
// when its cursor leads on, 95 above it when it leads back: wherever the mouse stands on a
// zone of the boards' hall, the label falls on no other zone.
TEST_F(DemoDataTest, NoHoverLabelOfTheBoardsHallFallsOnAnotherZone) {
  const Picture strip = Decoded("images/interface/hud/text_back_middle");
  ASSERT_GT(strip.height, 0);
  std::unique_ptr<XmlNode> zones = LoadXmlFile("data/levels/demo_boards/demo_boards_zones.xml");
  ASSERT_TRUE(zones);
  struct Zone {
    std::string name, cursor;
    int left, top, right, bottom;
  };
  std::vector<Zone> all;
  for (const auto& child : zones->children) {
    Zone zone{child->FindAttribute("name")->value, child->FindAttribute("cursor_type")->value, 0, 0, 0, 0};
    std::istringstream(child->FindAttribute("rect")->value) >> zone.left >> zone.top >> zone.right >> zone.bottom;
    all.push_back(zone);
  }
  ASSERT_GT(all.size(), 20u);
  for (const Zone& zone : all) {
    ASSERT_TRUE(zone.cursor == "move_up" || zone.cursor == "move_down") << zone.name;
    const int offset = zone.cursor == "move_up" ? 60 : -95;
    // The rows the label may cover, over the whole width of the screen.
    const int top = zone.top + offset, bottom = zone.bottom - 1 + offset + strip.height;
    for (const Zone& other : all)
      if (&other != &zone) EXPECT_TRUE(other.bottom <= top || other.top >= bottom) << zone.name << " over " << other.name;
  }
}

TEST_F(DemoDataTest, TheDemoWalkSceneHasItsKeyItsDoorAndTheWayOnListedFirst) {
  const std::string level = "data/levels/ep_1/demo_walk/";
  EXPECT_EQ(CGameApp::ReadLevelType(level + "demo_walk.xml"), LevelTypeWalking);

  std::unique_ptr<XmlNode> zones = LoadXmlFile(level + "demo_walk_zones.xml");
  ASSERT_TRUE(zones);
  ASSERT_EQ(zones->children.size(), 5u);
  XmlNode* wayOn = zones->children[0].get();
  XmlNode* lock = zones->children[1].get();
  EXPECT_EQ(wayOn->FindAttribute("name")->value, "to_demo_ho");
  EXPECT_EQ(wayOn->FindAttribute("enabled")->value, "0");
  EXPECT_EQ(wayOn->FindAttribute("rect")->value, lock->FindAttribute("rect")->value);
  EXPECT_EQ(lock->FindAttribute("name")->value, "use_key_on_door");
  EXPECT_EQ(lock->FindAttribute("item_name_to_use")->value, "demo_key");
  XmlNode* enables = lock->FindChild("zones_to_enable");
  ASSERT_TRUE(enables && !enables->children.empty());
  EXPECT_EQ(enables->children[0]->FindAttribute("name")->value, "to_demo_ho");
  // The planter opens a close-up, apart from the door.
  XmlNode* planter = zones->children[2].get();
  EXPECT_EQ(planter->FindAttribute("name")->value, "look_at_planter");
  EXPECT_NE(planter->FindAttribute("rect")->value, lock->FindAttribute("rect")->value);
  std::unique_ptr<XmlNode> closeUp = LoadXmlFile(planter->FindAttribute("transfert_to")->value);
  ASSERT_TRUE(closeUp);
  EXPECT_EQ(closeUp->FindAttribute("level_type")->value, "increase_dialog");
  // The archway leads to the boards hall, apart from the door and the planter.
  XmlNode* hall = zones->children[3].get();
  EXPECT_EQ(hall->FindAttribute("name")->value, "to_demo_boards");
  EXPECT_EQ(hall->FindAttribute("transfert_to")->value, "data/levels/demo_boards/demo_boards.xml");
  // The way back to the camp, where the start cut scene leads.
  XmlNode* camp = zones->children[4].get();
  EXPECT_EQ(camp->FindAttribute("name")->value, "to_greeks_camp");
  EXPECT_EQ(camp->FindAttribute("transfert_to")->value, "data/levels/ep_1/greeks_camp/greeks_camp.xml");

  std::unique_ptr<XmlNode> items = LoadXmlFile(level + "demo_walk_items.xml");
  ASSERT_TRUE(items && !items->children.empty());
  EXPECT_EQ(items->children[0]->FindAttribute("name")->value, "demo_key");
  const std::string background = level + "demo_walk_background.xml";
  PreloadSceneObjects(background);
  std::vector<std::string> names;
  for (const SceneObjectDesc& object : PreloadedSceneObjects[background]) names.push_back(object.objectName);
  EXPECT_EQ(names, (std::vector<std::string>{"courtyard", "door", "door_open", "demo_key_shadow", "demo_key"}));
  // The way in shows the door open while the mouse is on it.
  EXPECT_EQ(wayOn->FindAttribute("hilite_name")->value, "door_open");

  CGameApp app;
  app.ReadItemDescs();
  for (const char* item : {"demo_key", "clay_seal"}) {
    EXPECT_EQ(FindItemOfCollectPart(item), item);
    EXPECT_NE(ItemDescriptions[item].icon, app.GetNoImage()) << item;
  }
  ItemDescriptions.clear();
  for (const char* key : {"images/interface/hud/hud_back", "images/interface/hud/button_hint",
                          "images/interface/hud/button_hint_over", "images/interface/hud/hint_reloading",
                          "images/interface/hud/gorgone_ayes", "images/interface/hud/helmet",
                          "images/interface/hud/scroll", "images/interface/hud/scroll_over",
                          "images/ep_1/troy_day/tutorial"})
    EXPECT_GT(Decoded(key).width, 0) << key;
}

// The hall's zones lead to levels of the set, each board's level a puzzle of the table's
// kinds, and every board finds the frame's pictures.
TEST_F(DemoDataTest, TheBoardsHallLeadsToLevelsOfTheSet) {
  std::unique_ptr<XmlNode> zones = LoadXmlFile("data/levels/demo_boards/demo_boards_zones.xml");
  ASSERT_TRUE(zones);
  ASSERT_EQ(zones->children.size(), tools::DemoBoards().size() + 1);
  for (const auto& zone : zones->children) {
    const std::string target = zone->FindAttribute("transfert_to")->value;
    EXPECT_TRUE(LoadXmlFile(target)) << target;
  }
  EXPECT_EQ(CGameApp::ReadLevelType("data/levels/demo_boards/demo_boards.xml"), LevelTypeWalking);
  for (const char* key : {"button_to_menu_minigame", "button_to_menu_minigame_over", "button_how_play",
                          "button_how_play_over", "button_skip", "button_skip_over", "button_skip_down",
                          "button_skip_back", "button_skip_left", "button_skip_center", "button_skip_right"})
    EXPECT_GT(Decoded(std::string("images/interface/hud/") + key).width, 0) << key;
}

// The walk board counts the mouse over an opaque pixel of the panel's frame as over the
// frame, not in the band that raises the panel: the frame must leave the slots clear.
TEST_F(DemoDataTest, ThePanelFrameLeavesTheSlotBandClearSoThatTheMouseRaisesThePanel) {
  const Picture frame = Decoded("images/interface/hud/hud_back");
  ASSERT_EQ(frame.width, 1024);
  // The band the six visible slots fill, from the raised panel's slots to the screen's bottom.
  const int top = 768 - frame.height + 1;
  int opaque = 0;
  for (int y = 690; y < 768; ++y)
    for (int x = 210; x < 817; ++x) opaque += (frame.pixels[size_t(y - top) * 1024 + size_t(x)] >> 24) > 0x0F;
  EXPECT_EQ(opaque, 0);
  int ends = 0;
  for (int x : {20, 1000}) ends += (frame.pixels[size_t(760 - top) * 1024 + size_t(x)] >> 24) > 0x0F;
  EXPECT_EQ(ends, 2) << "the ends still take the mouse";
}

// Read from a copy: reading an animation leaves its compiled twin beside it.
TEST_F(DemoDataTest, EveryStockAnimationComesToItsEnd) {
  test::TempFolder copies;
  for (const char* name : {"collect", "wrong_use", "bad_clicks", "task_added", "task_complited",
                           "level_pass_item", "hint", "level_pass_hint"}) {
    std::string text;
    ASSERT_TRUE(test::readWholeFile(std::string("data/animations/") + name + ".anm", text)) << name;
    MeshAnimation animation(copies.write(std::string(name) + ".anm", text));
    EXPECT_GT(animation.GetFrameCount(), 1) << name;
    animation.SetLooped(false);
    for (int step = 0; step < 1000 && !animation.IsFinished(); ++step) animation.Update();
    EXPECT_TRUE(animation.IsFinished()) << name;
  }
  FreeAnimationCache();
}

// The names a level's file of that attribute gives its children: zones, or scene objects
// by their pictures.
std::set<std::string> NamesIn(const std::string& level, const char* attribute) {
  std::set<std::string> names;
  std::unique_ptr<XmlNode> root = LoadXmlFile(level);
  const XmlAttribute* file = root ? root->FindAttribute(attribute) : nullptr;
  std::unique_ptr<XmlNode> list = file ? LoadXmlFile(file->value) : nullptr;
  if (!list) return names;
  for (const auto& child : list->children) {
    if (const XmlAttribute* name = child->FindAttribute("name")) names.insert(name->value);
    if (const XmlAttribute* image = child->FindAttribute("image")) names.insert(Voro::GetFileName(image->value, true));
  }
  return names;
}

// The story's steps, read by the game's reader: the first looks at the symbols by the tent
// in the camp; each record names a zone or an object its level has.
TEST_F(DemoDataTest, TheFirstHintLooksAtTheSymbolsAndEveryHintNamesWhatItsLevelHas) {
  CGameApp app;
  app.ReadHints("data/hints_ep1.xml");
  ASSERT_GE(HintList.size(), 50u);
  auto* first = dynamic_cast<CPassLevelMoveHint*>(HintList[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "look_at_code_ep_1");
  EXPECT_EQ(first->level, "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml");
  EXPECT_EQ(first->zoneName, "to_code_helper");
  EXPECT_TRUE(first->enabled);
  EXPECT_EQ(HintList.back()->name, "use_nails_ep1");

  for (const auto& hint : HintList) {
    const std::set<std::string> zones = NamesIn(hint->level, "transfert_zones");
    const std::set<std::string> objects = NamesIn(hint->level, "background");
    if (auto* use = dynamic_cast<CPassLevelUseHint*>(hint.get())) {
      EXPECT_EQ(use->itemNames.size(), 1u) << hint->name;
      EXPECT_EQ(zones.count(use->zoneName), 1u) << hint->name << " " << use->zoneName;
    } else if (auto* move = dynamic_cast<CPassLevelMoveHint*>(hint.get())) {
      EXPECT_EQ(zones.count(move->zoneName), 1u) << hint->name << " " << move->zoneName;
    } else if (auto* take = dynamic_cast<CPassLevelTakeHint*>(hint.get())) {
      for (const std::string& object : take->objectNames) EXPECT_EQ(objects.count(object), 1u) << hint->name << " " << object;
    }
  }
  HintList.clear();
}

// The boards draw the hint's face at (875, 619) over the button in the bottom-right corner:
// the button's ring must lie under the face, out to its edge, not beside it.
TEST_F(DemoDataTest, TheHintButtonsRingFramesTheFace) {
  const Picture face = Decoded("images/interface/hud/hint_reloading");
  for (const char* state : {"button_hint", "button_hint_over"}) {
    const Picture button = Decoded(std::string("images/interface/hud/") + state);
    ASSERT_GT(button.width, 0) << state;
    const int left = 875 - (1024 - button.width), top = 619 - (768 - button.height);
    const int cx = left + face.width / 2, cy = top + face.height / 2;
    ASSERT_TRUE(left >= 0 && top >= 0 && left + face.width <= button.width && top + face.height <= button.height);
    const auto alpha = [&](int x, int y) { return button.pixels[size_t(y) * size_t(button.width) + size_t(x)] >> 24; };
    EXPECT_EQ(alpha(cx, cy), 255u) << state;
    for (int reach : {-face.width / 2 + 4, face.width / 2 - 4}) {
      EXPECT_EQ(alpha(cx + reach, cy), 255u) << state << " " << reach;
      EXPECT_EQ(alpha(cx, cy + reach), 255u) << state << " " << reach;
    }
    EXPECT_EQ(alpha(button.width - 5, button.height - 5), 0u) << state;
  }
}

// The hint pointers, the recharge and the casual sparkles are particle effects: without
// them a hint would fly unseen.
TEST_F(DemoDataTest, TheParticleEffectsTheBoardsNameAreInTheSet) {
  std::string library;
  ASSERT_TRUE(test::readWholeFile("particles/demo.ptc", library));
  for (const char* effect : {"help_particles", "hint_recharged", "casual_mode_helper"})
    EXPECT_NE(library.find(effect), std::string::npos) << effect;
  for (const char* texture : {"spark", "ring", "star"})
    EXPECT_GT(Decoded(std::string("particles/textures/") + texture).width, 0) << texture;
}

// ---- The hidden-object scene -----------------------------------------------------------------

// The list's lines sit at y 671 and 701 over its panel; a found line's strike-through is
// drawn from 8 above the line's top, and the list's font stands the middle of its letters
// 3 pixels below that.
TEST_F(DemoDataTest, TheListPanelLiesUnderBothRowsAndTheStrikeThroughCrossesTheText) {
  const Picture panel = Decoded("images/interface/hud/hud_back_hiddenobjscenes_panel");
  ASSERT_EQ(panel.width, 1024);
  EXPECT_LE(768 - panel.height + 1, 671 - 10);
  EXPECT_EQ(panel.pixels[size_t(panel.height - 1) * 1024 + 512] >> 24, 255u);
  for (const char* piece : {"line_left", "line_middle", "line_right"}) {
    const Picture line = Decoded(std::string("images/interface/hud/") + piece);
    ASSERT_GT(line.width, 0) << piece;
    ASSERT_EQ(line.height, 8) << piece;
    // Opaque across row 3, clear at the top and bottom.
    EXPECT_GT(line.pixels[size_t(3) * size_t(line.width) + size_t(line.width / 2)] >> 24, 200u) << piece;
    EXPECT_EQ(line.pixels[size_t(line.width / 2)] >> 24, 0u) << piece;
    EXPECT_EQ(line.pixels[size_t(7) * size_t(line.width) + size_t(line.width / 2)] >> 24, 0u) << piece;
  }
}

// The ship chest's puzzle, once solved, moves the herbs to a centre 440 down in the close-up
// and lets them be taken: the frame, which is the close-up's size, shows them there whole,
// as it shows every picture of every close-up of the set where its file puts it.
TEST_F(DemoDataTest, EveryCloseUpPictureLiesInsideTheFrameAlsoTheHerbsTheChestPuzzleMoves) {
  const Picture frame = Decoded("images/interface/dialogs/increase/over");
  ASSERT_GT(frame.width, 0);
  const auto inside = [&](int left, int top, const Picture& picture) {
    return left >= 0 && top >= 0 && left + picture.width <= frame.width && top + picture.height <= frame.height;
  };
  const Picture herbs = Decoded("images/levels/ep_1/ship/chest_increase_dialog/herbs");
  ASSERT_GT(herbs.width, 0);
  EXPECT_TRUE(inside(315 - herbs.width / 2, 440 - herbs.height / 2, herbs))
      << "herbs " << herbs.width << " x " << herbs.height << " in a frame of " << frame.width << " x " << frame.height;

  std::vector<std::string> files;
  ListFiles(kData, "data/levels/", files);
  int closeUps = 0;
  for (const std::string& file : files) {
    std::unique_ptr<XmlNode> level = LoadXmlFile(file);
    const XmlAttribute* type = level ? level->FindAttribute("level_type") : nullptr;
    if (!type || (type->value != "increase_dialog" && type->value != "chest_minigame" &&
                  type->value != "circ_table_minigame"))
      continue;
    ++closeUps;
    std::unique_ptr<XmlNode> scene = LoadXmlFile(level->FindAttribute("background")->value);
    ASSERT_TRUE(scene) << file;
    for (const auto& object : scene->children) {
      const std::string image = object->FindAttribute("image")->value;
      const Picture picture = Decoded(image.substr(0, image.rfind('.')));
      int left = 0, top = 0;
      ASSERT_EQ(std::sscanf(object->FindAttribute("pos")->value.c_str(), "%d %d", &left, &top), 2) << image;
      EXPECT_TRUE(inside(left, top, picture)) << file << ": " << image << " at " << left << ", " << top;
    }
  }
  EXPECT_GT(closeUps, 10);
}

// The rug folds back onto its left half: its opened picture has the same size and leaves
// bare, on the right, what the closed one covers.
TEST_F(DemoDataTest, TheRugsOpenedPictureBaresItsRightHalf) {
  const std::string folder = "images/levels/ep_1/demo_ho/";
  const Picture closed = Decoded(folder + "rug"), opened = Decoded(folder + "rug_opened");
  ASSERT_GT(closed.width, 0);
  ASSERT_EQ(opened.width, closed.width);
  ASSERT_EQ(opened.height, closed.height);
  const size_t middle = size_t(closed.height / 2) * size_t(closed.width);
  for (int x : {closed.width * 5 / 8, closed.width * 7 / 8}) {
    EXPECT_EQ(closed.pixels[middle + size_t(x)] >> 24, 255u) << x;
    EXPECT_EQ(opened.pixels[middle + size_t(x)] >> 24, 0u) << x;
  }
  EXPECT_EQ(opened.pixels[middle + size_t(closed.width / 4)] >> 24, 255u);
}

// The casual sparkle the game gives the arrows of the canopy's search falls at (245, 370):
// on an opaque pixel of the arrows, which no other picture of the scene covers.
TEST_F(DemoDataTest, TheSparkleOfTheCanopysArrowsFallsOnThem) {
  const std::string level = "data/levels/ep_1/canopy_hidden/canopy_hidden.xml";
  EXPECT_EQ(CGameApp::ReadLevelType(level), LevelTypeHo);
  const std::string background = "data/levels/ep_1/canopy_hidden/canopy_hidden_background.xml";
  PreloadSceneObjects(background);
  const std::vector<SceneObjectDesc>& objects = PreloadedSceneObjects[background];
  const int x = 245, y = 370;
  int arrowsFound = 0;
  for (const SceneObjectDesc& object : objects) {
    const Picture picture = Decoded(object.imageKey);
    ASSERT_GT(picture.width, 0) << object.imageKey;
    const int left = int(object.pos[0]), top = int(object.pos[1]);
    const bool holds = x >= left && x < left + picture.width && y >= top && y < top + picture.height;
    if (object.objectName == "arrows") {
      ++arrowsFound;
      ASSERT_TRUE(holds) << left << ", " << top;
      EXPECT_EQ(picture.pixels[size_t(y - top) * size_t(picture.width) + size_t(x - left)] >> 24, 255u);
    } else if (object.renderQueue > -255) {
      EXPECT_FALSE(holds) << object.objectName;
    }
  }
  EXPECT_EQ(arrowsFound, 1);
}

// A level description the check takes, and the faults it must refuse, one at a time.
class DemoLevelCheck : public ::testing::Test {
 protected:
  static tools::DemoCanvas Filled(bool withHole) {
    tools::DemoCanvas canvas(8, 8, tools::RgbaOf(0x808080));
    if (withHole) canvas.fill(tools::Box(0, 0, 2, 2), tools::RgbaOf(0x000000, 0));
    return canvas;
  }
  static tools::DemoCanvas Holed() {
    tools::DemoCanvas canvas(8, 8);
    canvas.fill(tools::Box(2, 2, 6, 6), tools::RgbaOf(0x808080));
    return canvas;
  }
  // The scene's back, with the names of the thing and the zone in the caption boxes, or
  // with them written in the back's own grey, or with nothing written, or written on a
  // clear back.
  enum class Names { Written, Grey, None, Clear };
  static tools::DemoCanvas Back(Names names) {
    tools::DemoCanvas canvas(140, 40, names == Names::Clear ? tools::Rgba{0, 0, 0, 0} : tools::RgbaOf(0x808080));
    if (names == Names::Written || names == Names::Clear) {
      tools::WriteCaption(canvas, L"Thing", kThingBox);
      tools::WriteCaption(canvas, L"A zone", kZoneBox);
    }
    if (names == Names::Grey)
      for (const auto& [text, box] : {std::pair{L"Thing", kThingBox}, std::pair{L"A zone", kZoneBox}})
        canvas.write(text, tools::TextLook{14, true, tools::RgbaOf(0x848484)}, (box.left + box.right) / 2.0f,
                     float(box.bottom) - 10);
    return canvas;
  }
  static constexpr tools::DemoRect kThingBox = {4, 4, 68, 36}, kZoneBox = {72, 4, 136, 36};
  tools::DemoLevel level() const {
    tools::DemoLevel sound;
    sound.path = "data/levels/test/test.xml";
    sound.objects = {{"images/t/back.jpg", 0, 0, -255, false}, {"images/t/thing.png", 10, 10, 1, true}};
    sound.captions = {{"thing", "images/t/back.jpg", L"Thing", kThingBox},
                      {"a_zone", "images/t/back.jpg", L"A zone", kZoneBox}};
    sound.objectNames = {"thing"};
    sound.zoneNames = {"a_zone"};
    sound.needsNextLevel = true;
    sound.nextLevel = "data/levels/test/next.xml";
    sound.texts = {640};
    sound.sounds = {"sounds/t/ping"};
    sound.width = 40;
    sound.height = 40;
    sound.moves = {{"thing", 30, 30}};
    sound.plates = {{20, 0, 40, 10}};
    return sound;
  }
  bool check(const tools::DemoLevel& candidate) {
    error.clear();
    return tools::CheckDemoLevel(candidate, set, &error);
  }

  const tools::DemoSetContents set = {
      {
          {"images/t/back.jpg", [] { return Back(Names::Written); }},
          {"images/t/grey.jpg", [] { return Back(Names::Grey); }},
          {"images/t/blank.jpg", [] { return Back(Names::None); }},
          {"images/t/clear.png", [] { return Back(Names::Clear); }},
          {"images/t/holed.png", Holed},
          {"images/t/thing.png", Holed},
          {"images/t/solid.png", [] { return Filled(false); }},
          {"images/t/thing.jpg", Holed},
          {"images/t/Thing.png", Holed},
      },
      {"data/levels/test/test.xml", "data/levels/test/next.xml"},
      {1, 640},
      {"sounds/t/ping.wav", "sounds/t/pingpong.wav", "sounds/t/pin/g.wav"},
      {L"Thing", L"A zone", L"A thing with a far longer name"},
  };
  std::string error;
};

TEST_F(DemoLevelCheck, ASoundLevelPassesAndEachFaultIsRefusedWithTheLevelNamed) {
  EXPECT_TRUE(check(level())) << error;
  const struct {
    const char* what;
    std::function<void(tools::DemoLevel&)> spoil;
    const char* says;
  } cases[] = {
      {"capital in a file name", [](tools::DemoLevel& l) { l.objects[1].image = "images/t/Thing.png"; }, "lower-case"},
      {"clicked JPEG", [](tools::DemoLevel& l) { l.objects[1].image = "images/t/thing.jpg"; }, "not a PNG"},
      {"clicked on the lowest layer", [](tools::DemoLevel& l) { l.objects[1].layer = -255; }, "-255"},
      {"clicked without alpha", [](tools::DemoLevel& l) { l.objects[1].image = "images/t/solid.png"; }, "transparent"},
      {"picture not drawn", [](tools::DemoLevel& l) { l.objects[0].image = "images/t/none.jpg"; }, "not a picture"},
      {"capital in a list name", [](tools::DemoLevel& l) { l.objectNames = {"Thing"}; }, "lower-case"},
      {"list name without object", [](tools::DemoLevel& l) { l.objectNames = {"ghost"}; }, "no object"},
      {"capital in a zone name", [](tools::DemoLevel& l) { l.zoneNames = {"A_zone"}; }, "lower-case"},
      {"no next level", [](tools::DemoLevel& l) { l.nextLevel.clear(); }, "no next level"},
      {"next level not written", [](tools::DemoLevel& l) { l.nextLevel = "data/levels/test/gone.xml"; }, "not written"},
      {"text not in the set", [](tools::DemoLevel& l) { l.texts = {640, 641}; }, "text 641"},
      {"sound not written", [](tools::DemoLevel& l) { l.sounds = {"sounds/t/pong"}; }, "\"sounds/t/pong\""},
      {"sound only a name's start", [](tools::DemoLevel& l) { l.sounds = {"sounds/t/pin"}; }, "\"sounds/t/pin\""},
      {"picture past the frame", [](tools::DemoLevel& l) { l.objects[1].x = 35; }, "\"thing\" at (35, 10) to (43, 18) leaves the frame"},
      {"picture moved past the frame", [](tools::DemoLevel& l) { l.moves = {{"thing", 38, 20}}; }, "\"thing\" moved"},
      {"zone plate over a picture", [](tools::DemoLevel& l) { l.plates = {{16, 16, 30, 30}}; }, "covers \"thing\""},
      {"zone plate past the frame", [](tools::DemoLevel& l) { l.plates = {{30, 30, 50, 38}}; }, "plate at (30, 30) to (50, 38) leaves"},
      {"clicked thing unnamed", [](tools::DemoLevel& l) { l.captions.erase(l.captions.begin()); }, "\"thing\" is clicked but carries no caption"},
      {"zone unnamed", [](tools::DemoLevel& l) { l.captions.pop_back(); }, "zone \"a_zone\" carries no caption"},
      {"name not written", [](tools::DemoLevel& l) { l.objects[0].image = "images/t/blank.jpg"; for (auto& c : l.captions) c.picture = "images/t/blank.jpg"; }, "stands out too little"},
      {"name in the ground's colour", [](tools::DemoLevel& l) { l.objects[0].image = "images/t/grey.jpg"; for (auto& c : l.captions) c.picture = "images/t/grey.jpg"; }, "stands out too little"},
      {"name too long for its box", [](tools::DemoLevel& l) { l.captions[0].text = L"A thing with a far longer name"; }, "does not fit its box of 64 x 32"},
      {"name past its picture", [](tools::DemoLevel& l) { l.captions[0].box = {100, 4, 164, 36}; }, "does not lie inside"},
      {"name on clear pixels", [](tools::DemoLevel& l) { l.objects[0].image = "images/t/clear.png"; for (auto& c : l.captions) c.picture = "images/t/clear.png"; }, "leaves the opaque part"},
      {"name on a picture the scene lacks", [](tools::DemoLevel& l) { l.captions[0].picture = "images/t/holed.png"; }, "no picture of the scene"},
      {"empty name", [](tools::DemoLevel& l) { l.captions[0].text.clear(); }, "is empty"},
      {"picture asked for not drawn", [](tools::DemoLevel& l) { l.pictures = {"images/t/none.png"}; }, "picture \"images/t/none.png\" is not drawn"},
      {"name from a file's words", [](tools::DemoLevel& l) { l.captions[0].text = L"Thing pt"; }, "reads \"Thing pt\", neither the story's words nor a hover text"},
      {"name on a thing nothing clicks", [](tools::DemoLevel& l) { l.objects[1].clickable = false; }, "caption of \"thing\" names nothing a player clicks"},
      {"thing's name on scenery", [](tools::DemoLevel& l) { l.objects[0].layer = 1; l.width = 140; l.plates.clear(); }, "lies on \"back\", which nothing clicks"},
  };
  for (const auto& c : cases) {
    tools::DemoLevel spoilt = level();
    c.spoil(spoilt);
    EXPECT_FALSE(check(spoilt)) << c.what;
    EXPECT_EQ(error.rfind("data/levels/test/test.xml: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  // Unclicked pictures may be JPEGs on the lowest layer, and a board that stays needs no
  // next level.
  tools::DemoLevel staying = level();
  staying.needsNextLevel = false;
  staying.nextLevel.clear();
  EXPECT_TRUE(check(staying)) << error;
  // A puzzle board's pieces may come in from off the screen: it has no frame.
  tools::DemoLevel board = level();
  board.width = board.height = 0;
  board.objects[1].x = -100;
  EXPECT_TRUE(check(board)) << error;
}

// A name is read against the pixels under its own box, wherever the box lies: here the
// picture is opaque only on its right half, where the zone's name stands.
TEST_F(DemoLevelCheck, ANameIsReadAgainstThePixelsUnderItsBox) {
  tools::DemoCanvas picture(140, 40, tools::Rgba{0, 0, 0, 0});
  picture.fill(tools::Box(70, 0, 140, 40), tools::RgbaOf(0x808080));
  tools::WriteCaption(picture, L"A zone", kZoneBox);
  EXPECT_EQ(tools::CaptionFault({"a_zone", "images/t/half.png", L"A zone", kZoneBox}, picture), "");
  EXPECT_NE(tools::CaptionFault({"thing", "images/t/half.png", L"Thing", kThingBox}, picture).find("leaves the opaque part"),
            std::string::npos);
}

// A scene that fills the screen, with a thing to click and a zone named on its back, each
// fault laid over it in turn: the walk and hidden-object boards lay the inventory panel from
// y 640 down, the 150 x 150 hint button in the bottom right corner and the 150 x 64 menu
// tab at (10, 635) over it.
class DemoScreenCheck : public ::testing::Test {
 protected:
  static constexpr tools::DemoRect kThingBox = {400, 300, 464, 332}, kZoneBox = {500, 300, 564, 332},
                                   kLowZoneBox = {500, 650, 564, 682}, kNoteBox = {4, 4, 68, 36};
  static tools::DemoCanvas Screen(const tools::DemoRect& zoneBox) {
    tools::DemoCanvas canvas(1024, 768, tools::RgbaOf(0x808080));
    tools::WriteCaption(canvas, L"Thing", kThingBox);
    tools::WriteCaption(canvas, L"A zone", zoneBox);
    return canvas;
  }
  static tools::DemoCanvas Square(bool opaque) {
    tools::DemoCanvas canvas(8, 8);
    canvas.fill(tools::Box(2, 2, 6, 6), tools::RgbaOf(0x808080, opaque ? 1.0f : 0.0f));
    return canvas;
  }
  // A plaque that names the zone: its name lies where a picture's caption would.
  static tools::DemoCanvas Note() {
    tools::DemoCanvas canvas(72, 40, tools::RgbaOf(0x808080));
    canvas.fill(tools::Box(70, 0, 72, 40), tools::RgbaOf(0, 0));
    tools::WriteCaption(canvas, L"A zone", kNoteBox);
    return canvas;
  }
  static tools::DemoLevel Scene() {
    tools::DemoLevel scene;
    scene.path = "data/levels/test/screen.xml";
    scene.objects = {{"images/t/screen.jpg", 0, 0, -255}, {"images/t/thing.png", 600, 400, 1, true}};
    scene.captions = {{"thing", "images/t/screen.jpg", L"Thing", kThingBox},
                      {"a_zone", "images/t/screen.jpg", L"A zone", kZoneBox}};
    scene.zoneNames = {"a_zone"};
    scene.width = 1024;
    scene.height = 768;
    return scene;
  }
  // The thing's square, drawn from 2 right of and 2 below its corner, at a place.
  static void MoveThing(tools::DemoLevel& scene, int x, int y) { scene.objects[1].x = x - 2, scene.objects[1].y = y - 2; }
  static void Cover(tools::DemoLevel& scene, int layer) {
    scene.objects.push_back({"images/t/cover.png", scene.objects[1].x, scene.objects[1].y, layer});
  }
  std::string Fault(const tools::DemoLevel& scene) {
    std::string error;
    return tools::CheckDemoLevel(scene, set, &error) ? "" : error;
  }

  const tools::DemoSetContents set = {
      {
          {"images/t/screen.jpg", [] { return Screen(kZoneBox); }},
          {"images/t/low.jpg", [] { return Screen(kLowZoneBox); }},
          {"images/t/thing.png", [] { return Square(true); }},
          {"images/t/cover.png", [] { return Square(true); }},
          {"images/t/cover_opened.png", [] { return Square(false); }},
          {"images/t/note.png", Note},
      },
      {},
      {},
      {},
      {L"Thing", L"A zone"},
  };
};

TEST_F(DemoScreenCheck, NothingToSeeOrClickLiesUnderTheHudAnotherPictureOrAnotherCaption) {
  EXPECT_EQ(Fault(Scene()), "");
  const struct {
    const char* what;
    std::function<void(tools::DemoLevel&)> spoil;
    const char* says;
  } cases[] = {
      {"thing under the panel", [](tools::DemoLevel& l) { MoveThing(l, 500, 638); }, "the inventory panel at (0, 640) to (1024, 768) covers \"thing\" at (500, 638) to (504, 642)"},
      {"thing under the hint button", [](tools::DemoLevel& l) { MoveThing(l, 900, 620); }, "the hint button at (874, 618) to (1024, 768) covers \"thing\""},
      {"thing under the menu tab", [](tools::DemoLevel& l) { MoveThing(l, 150, 633); }, "the menu button at (10, 635) to (160, 699) covers \"thing\""},
      {"zone's name under the panel", [](tools::DemoLevel& l) { l.objects[0].image = "images/t/low.jpg"; for (auto& c : l.captions) c.picture = "images/t/low.jpg"; l.captions[1].box = kLowZoneBox; }, "covers the caption of \"a_zone\" at (500, 650)"},
      {"thing under a picture a layer up", [](tools::DemoLevel& l) { Cover(l, 2); }, "\"cover\" covers \"thing\" at (602, 402) to (606, 406)"},
      {"thing under a later picture of its layer", [](tools::DemoLevel& l) { Cover(l, 1); }, "\"cover\" covers \"thing\""},
      {"name under a picture", [](tools::DemoLevel& l) { MoveThing(l, 520, 310); }, "\"thing\" covers the caption of \"a_zone\" at (500, 300) to (564, 332)"},
      {"cover still over it opened", [](tools::DemoLevel& l) { Cover(l, 2); l.opened = {{"cover", "images/t/cover.png"}}; }, "\"cover\" opened covers \"thing\""},
      {"name over another name", [](tools::DemoLevel& l) { l.objects.push_back({"images/t/note.png", 420, 290, 2}); l.captions[1] = {"a_zone", "images/t/note.png", L"A zone", kNoteBox}; }, "the caption of \"thing\" at (400, 300) to (464, 332) overlaps the caption of \"a_zone\" at (424, 294) to (488, 326)"},
  };
  for (const auto& c : cases) {
    tools::DemoLevel spoilt = Scene();
    c.spoil(spoilt);
    const std::string fault = Fault(spoilt);
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.what << ": " << fault;
  }
  // A picture below the thing hides nothing; a cover hides it until it opens clear of it or
  // goes; a close-up's frame has no HUD over it.
  tools::DemoLevel below = Scene();
  Cover(below, 0);
  EXPECT_EQ(Fault(below), "");
  tools::DemoLevel opened = Scene();
  Cover(opened, 2);
  opened.opened = {{"cover", "images/t/cover_opened.png"}};
  EXPECT_EQ(Fault(opened), "");
  tools::DemoLevel gone = Scene();
  Cover(gone, 2);
  gone.apart = {{"cover", "thing"}};
  EXPECT_EQ(Fault(gone), "");
  tools::DemoLevel closeUp = Scene();
  closeUp.width = 1000;
  MoveThing(closeUp, 500, 700);
  EXPECT_EQ(Fault(closeUp), "");
}

}  // namespace
