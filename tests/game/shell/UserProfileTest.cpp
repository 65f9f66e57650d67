/*
 * Tests UserProfile, the per-player record that a ProfileManager creates and saves, together with
 * the name encoding used for its files. The fixture gives the manager a recording host whose
 * board, close-up and chest views can be put on a level. Each change is checked in the profile's
 * lists, in the calls the profile makes on those views, and in whether it marks the manager dirty.
 * Other cases load profile XML with out-of-range numbers or missing children, and round-trip names
 * through decimal code units.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/GameGlobals.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/support/TempFolder.h"
#include "tests/support/shell/RecordingProfileHost.h"

namespace {

using Log = std::vector<std::string>;

// A profile of a manager that saves into a temporary folder, with a host whose views the
// test puts on screen.
class UserProfileTest : public ::testing::Test {
 protected:
  // folder is declared before manager, so it already exists when profilesFolder() is called while
  // the manager is built. profile refers to the user that CreateUser returns.
  UserProfileTest() : manager(&host, profilesFolder()), profile(*manager.CreateUser(L"tester")) {}
  // ItemDescriptions is global, and one test fills it, so it is emptied for the next test.
  ~UserProfileTest() override { ItemDescriptions.clear(); }

  std::wstring profilesFolder() const {
    // The narrow path is widened one char at a time, and a trailing slash is added.
    return std::wstring(folder.path().begin(), folder.path().end()) + L"/";
  }
  // Clears the dirty flag so that the next change can be seen asking for a save.
  void settle() {
    manager.SaveIfDirty();
    host.log.clear();
  }

  test::TempFolder folder;
  test::RecordingProfileHost host;
  ProfileManager manager;
  UserProfile& profile;
};

TEST_F(UserProfileTest, TasksAreShownOnceInAPlayersLifeAndAnnouncedOnlyOnCasual) {
  profile.difficulty = "casual";
  profile.AddTask(10);
  profile.AddTask(20);
  profile.AddTask(30, 20);
  // AddTask(30, 20) places 30 before 20 instead of at the end.
  EXPECT_EQ(profile.GetTasks(), (std::vector<int>{10, 30, 20}));
  EXPECT_TRUE(profile.task_added);
  EXPECT_EQ(profile.task_to_announce, 10);  // the first waits until the board announces it

  profile.RemoveTask(30);
  EXPECT_TRUE(profile.task_completed);
  settle();
  // 30 was added and removed before, so it is refused and nothing new needs saving.
  profile.AddTask(30);  // added and removed before: never again
  EXPECT_EQ(profile.GetTasks(), (std::vector<int>{10, 20}));
  EXPECT_FALSE(manager.IsDirty());

  profile.RemoveAllTasks();
  EXPECT_TRUE(profile.GetTasks().empty());
  EXPECT_FALSE(profile.task_completed);  // clearing the list shows no animation

  UserProfile advanced(&manager, L"other");
  advanced.difficulty = "advanced";
  advanced.AddTask(5);
  EXPECT_TRUE(advanced.HasTask(5));
  // On advanced difficulty no task waits to be announced, which shows as -1.
  EXPECT_EQ(advanced.task_to_announce, -1);
}

TEST_F(UserProfileTest, DifficultyAndFlagsFollowTheirTextRules) {
  const struct {
    const char* given;
    const char* stored;
  } difficulties[] = {{"casual", "casual"},
                      {"advanced", "advanced"},
                      {"Casual", "casual"},
                      {"hard", "casual"},
                      {"", "casual"}};
  for (const auto& row : difficulties) {
    profile.SetDifficulty(row.given);
    // "casual" and "advanced" are stored as given, and every other input here ends up as casual.
    // The calls reach the host, whose last entry is ApplyDifficulty.
    EXPECT_EQ(profile.difficulty, row.stored) << row.given;
  }
  EXPECT_EQ(host.log.back(), "ApplyDifficulty");

  profile.IncrementFlag("visits");
  EXPECT_EQ(profile.GetFlag("visits"), "1");
  profile.SetFlag("visits", "7");
  profile.IncrementFlag("visits");
  EXPECT_EQ(profile.GetFlag("visits"), "8");
  profile.SetFlag("word", "abc");
  profile.IncrementFlag("word");
  // IncrementFlag treats a missing or non-numeric value as 0, so both give "1", while "7" goes to
  // "8".
  EXPECT_EQ(profile.GetFlag("word"), "1");
  profile.SetFlag("visits", "");
  EXPECT_EQ(profile.GetFlag("visits"), "");
}

// Values at the limits once reached the scenes as they stood, and a counter at the int
// limit overflowed when it went up.
TEST_F(UserProfileTest, SavedNumbersOutsideTheirFieldsTakeTheirDefaults) {
  const std::string path = folder.write(
      "numbers.xml",
      "<player><moved_objects><object name=\"a\" pos_x=\"nan\" pos_y=\"-100000\"/></moved_objects>"
      "<added_objects><added_object pos_x=\"1e39\" pos_y=\"5\" render_queue=\"2147483647\"/>"
      "<added_object render_queue=\"-255\"/></added_objects>"
      "<flags><flag name=\"time_from_use_hint\" value=\"inf\"/><flag name=\"visits\" value=\"2147483647\"/>"
      "<flag name=\"skip\" value=\"3601\"/></flags></player>");
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  UserProfile loaded(&manager, L"");
  loaded.LoadFromXml(*root);
  ASSERT_EQ(loaded.GetMovedObjects().size(), 1u);
  // pos_x "nan" falls back to 0, while pos_y -100000 lies in range and is kept.
  EXPECT_EQ(loaded.GetMovedObjects()[0].pos_x, 0);
  EXPECT_EQ(loaded.GetMovedObjects()[0].pos_y, -100000);
  ASSERT_EQ(loaded.GetAddedObjects().size(), 2u);
  EXPECT_EQ(loaded.GetAddedObjects()[0].pos_x, 0);
  EXPECT_EQ(loaded.GetAddedObjects()[0].pos_y, 5);
  // 1e39 and the int limit fall back to 0, while pos_y 5 and render_queue -255 are kept.
  EXPECT_EQ(loaded.GetAddedObjects()[0].render_queue, 0);
  EXPECT_EQ(loaded.GetAddedObjects()[1].render_queue, -255);
  // The "inf" stored for time_from_use_hint falls back to 0.
  EXPECT_EQ(loaded.time_from_use_hint, 0);

  loaded.IncrementFlag("visits");
  // The stored visits value at the int limit is refused, so incrementing starts again from 0.
  EXPECT_EQ(loaded.GetFlag("visits"), "1");
  // The second and third values bound the range, so 3601 is refused within 0 to 3600 but accepted
  // within 0 to 4000. A flag that is absent gives no value either.
  EXPECT_EQ(loaded.GetNumberFlag(Voro::IntField{"skip", 0, 3600, 0}), std::nullopt);
  EXPECT_EQ(loaded.GetNumberFlag(Voro::IntField{"skip", 0, 4000, 0}), 3601);
  EXPECT_EQ(loaded.GetNumberFlag(Voro::IntField{"absent", 0, 4000, 0}), std::nullopt);
}

TEST_F(UserProfileTest, HidingTwiceKeepsOneRecordAndTellsTheScreenOnce) {
  host.showBoard("levels/a.xml");
  profile.HideLevelObject("levels/a.xml", "vase", true, false, 0.5f, true, 0);
  settle();
  // Level paths compare without regard to letter case or slash direction, so this is the same
  // object. Hiding it again logs nothing and leaves the manager clean.
  profile.HideLevelObject("LEVELS\\A.XML", "vase", true, false, 0.5f, true, 0);
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(manager.IsDirty());
  ASSERT_EQ(profile.GetDisabledObjects().size(), 1u);
  EXPECT_TRUE(profile.IsObjectDisabled("levels/a.xml", "vase"));
  EXPECT_FALSE(profile.IsObjectDisabled("levels/a.xml", "Vase"));  // object names are exact

  // Showing what is not hidden changes nothing and touches no screen.
  profile.ShowLevelObject("levels/a.xml", "lamp", true, true, 0, 5);
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(manager.IsDirty());
}

TEST_F(UserProfileTest, HidingAnAddedObjectDropsItFromTheSavedWorld) {
  host.showBoard("levels/a.xml");
  profile.AddLevelObject("levels/a.xml", "images/ep_1/key.png", 10, 20, 3, true, 0);
  // The board shows this level, so it is told to add the object.
  EXPECT_EQ(host.log, (Log{"board.AddObjectIfLevel(levels/a.xml|images/ep_1/key.png)"}));
  settle();

  // "key" matches the added object's image file name without folder or extension. That object is
  // removed from the saved list instead of gaining a disabled record. The board hides it with the
  // two flags as 1 and 0, and the last argument, 4, becomes its fade-out speed.
  profile.HideLevelObject("levels/a.xml", "key", true, false, 0, true, 4);
  EXPECT_TRUE(profile.GetAddedObjects().empty());
  EXPECT_TRUE(profile.GetDisabledObjects().empty());
  EXPECT_EQ(host.log, (Log{"board.HideObjectsIfLevel(levels/a.xml|key,1,0)",
                           "board:key.SetFadeOutSpeed(4)"}));
  EXPECT_TRUE(manager.IsDirty());
}

TEST_F(UserProfileTest, ShadowsAreHiddenOnScreenEvenWithoutApplyingTheObject) {
  host.showBoard("levels/a.xml");
  host.showCloseUp("levels/a.xml");
  host.showChest("levels/a.xml");
  profile.HideLevelObject("levels/a.xml", "crate", false, true, 1, false, 0);
  // With the second flag set, each view is told to hide the shadow. Both crate and crate_shadow
  // are recorded as disabled, although the first flag is off.
  EXPECT_EQ(host.log, (Log{"board.HideObjectsIfLevel(levels/a.xml|crate_shadow,0,1)",
                           "closeup.HideLevelObject(levels/a.xml|crate_shadow)",
                           "chest.HideLevelObject(levels/a.xml|crate_shadow)"}));
  EXPECT_TRUE(profile.IsObjectDisabled("levels/a.xml", "crate"));
  EXPECT_TRUE(profile.IsObjectDisabled("levels/a.xml", "crate_shadow"));
}

TEST_F(UserProfileTest, ShowingRevealsTheObjectInEveryViewOfItsLevelAtItsSpeed) {
  profile.HideLevelObject("levels/a.xml", "door", false, false, 0, false, 0);
  host.showBoard("Levels/A.xml");
  host.showCloseUp("levels/a.xml");
  host.showChest("levels/other.xml");
  profile.ShowLevelObject("levels/a.xml", "door", true, true, 2, 6);
  // The board's level differs only in letter case and still matches, while the chest on another
  // level is left alone. FadeIn receives the last two arguments in reverse order, 6 and then 2.
  EXPECT_EQ(host.log, (Log{"board:door.Show", "board:door.ClearDrawSuppression",
                           "board:door.FadeIn(6,2,1)", "closeup:door.Show",
                           "closeup:door.ClearDrawSuppression", "closeup:door.FadeIn(6,2,1)"}));

  host.log.clear();
  host.showChest("levels/a.xml");
  profile.HideLevelObject("levels/a.xml", "door", false, false, 0, false, 0);
  profile.ShowLevelObject("levels/a.xml", "door", false, true, 0, 6);
  // With the first flag off, the fade uses 10000 instead of the given 6. With that flag on, the
  // chest gets 3 from the same 6, half of what the board and close-up got above.
  EXPECT_EQ(host.log.back(), "chest:door.FadeIn(10000,0,1)");
  profile.HideLevelObject("levels/a.xml", "door", false, false, 0, false, 0);
  profile.ShowLevelObject("levels/a.xml", "door", true, true, 0, 6);
  EXPECT_EQ(host.log.back(), "chest:door.FadeIn(3,0,1)");
}

TEST_F(UserProfileTest, ZonesAreToldToTheScreenOnlyWhenTheirStateChanges) {
  host.showBoard("levels/a.xml");
  host.showCloseUp("levels/a.xml");
  host.showChest("levels/a.xml");
  profile.DisableZone("levels/a.xml", "gate", true);
  profile.EnableZone("levels/a.xml", "gate", 1.5f, true);
  profile.EnableZone("LEVELS/A.XML", "Gate", 0, true);  // zone names ignore letter case
  EXPECT_EQ(
      host.log,
      (Log{"board.DisableZoneIfLevel(levels/a.xml|gate)", "closeup.DisableZone(levels/a.xml|gate)",
           "chest.DisableZone(levels/a.xml|gate)", "board.EnableZoneIfLevel(levels/a.xml|gate)",
           "closeup.EnableZone(levels/a.xml|gate)"}));
  // The second enable changes nothing, so only one enable reaches the views. The zone sits in the
  // enabled list and counts as both ever enabled and ever disabled, with case and slash
  // differences ignored.
  EXPECT_TRUE(profile.GetDisabledZones().empty());
  EXPECT_EQ(profile.GetEnabledZones().size(), 1u);
  EXPECT_TRUE(profile.WasZoneEverEnabled({"levels/a.xml", "GATE"}));
  EXPECT_TRUE(profile.WasZoneEverDisabled("levels\\a.xml", "gate"));
}

TEST_F(UserProfileTest, PartsJoinTheItemThatNeedsThemAndEveryPickUpReachesTheQuest) {
  InventoryItem amulet;
  amulet.name = "amulet";
  amulet.need_parts = {"amulet_left", "amulet_right"};
  ItemDescriptions["amulet"] = amulet;
  host.showBoard("levels/a.xml");
  profile.AddOnGroundItem("levels/a.xml", "amulet_left");
  // Dropping the same item a second time makes no second board call.
  profile.AddOnGroundItem("levels/a.xml", "amulet_left");

  profile.PickUpItem("amulet_left", host.board.get());
  EXPECT_TRUE(profile.GetOnGroundItems().empty());
  ASSERT_EQ(profile.GetInventory().size(), 1u);
  // Picking up a part puts the item that needs it into the inventory, holding that part, and
  // removes the part from the ground.
  EXPECT_EQ(profile.GetInventory()[0].have_parts, (std::vector<std::string>{"amulet_left"}));
  EXPECT_FALSE(profile.IsItemComplete("amulet"));

  profile.PickUpItem("amulet_left", nullptr);
  profile.PickUpItem("amulet_right", nullptr);
  profile.PickUpItem("pebble", nullptr);  // no description needs it
  EXPECT_EQ(profile.GetInventory().size(), 1u);
  // The repeated left part is not stored twice. The pebble, which no description needs, adds no
  // inventory entry but is still recorded as found. Each pick-up, repeats included, reaches
  // OnItemAdded with its view or null.
  EXPECT_EQ(profile.GetInventory()[0].have_parts.size(), 2u);
  EXPECT_TRUE(profile.IsItemComplete("amulet"));
  EXPECT_TRUE(profile.WasItemFound("pebble"));
  EXPECT_EQ(host.log, (Log{"board.AddOnGroundItem(levels/a.xml|amulet_left)",
                           "OnItemAdded(amulet_left,board)", "OnItemAdded(amulet_left,null)",
                           "OnItemAdded(amulet_right,null)", "OnItemAdded(pebble,null)"}));

  profile.RemoveInventoryItem("amulet");
  profile.RemoveInventoryItem("amulet");
  EXPECT_TRUE(profile.GetInventory().empty());
  // Removing the item a second time, when it is no longer held, leaves the inventory empty.
  EXPECT_EQ(host.log.back(), "board.OnInventoryItemRemoved(amulet)");
}

TEST(UserProfileNames, NamesAreStoredAsDecimalCodeUnitsAndReadBackWhole) {
  const struct {
    std::wstring name;
    std::string stored;
  } rows[] = {
      {L"ab", "97 98 "},
      {L"", ""},
      {std::wstring{wchar_t(1055), wchar_t(1072)}, "1055 1072 "},
      {std::wstring{L'x', wchar_t(0x1F600)}, "120 55357 56832 "},  // a surrogate pair
  };
  for (const auto& row : rows) {
    // Each UTF-16 code unit is written in decimal followed by a space, so a code point above
    // 0xFFFF becomes two numbers.
    EXPECT_EQ(EncodeNameAsCodeUnits(row.name), row.stored);
    EXPECT_EQ(DecodeNameFromCodeUnits(row.stored), row.name);
  }
  // Empty words from doubled spaces are skipped, and a word that is not a number becomes U+FFFD.
  EXPECT_EQ(DecodeNameFromCodeUnits("97  98 x"), (std::wstring{L'a', L'b', wchar_t(0xFFFD)}));
}

// A name typed into the file by hand, or damaged, keeps a readable mark (U+FFFD) for every
// word that is no code unit, where a zero would cut the name short on screen and in the file.
TEST(UserProfileNames, WordsThatAreNoCodeUnitComeBackAsReplacementCharacters) {
  const wchar_t kMark = 0xFFFD;
  // Zero, values above 65535, negatives, words containing letters and an unpaired surrogate each
  // decode to one mark.
  const struct {
    const char* stored;
    std::wstring name;
  } rows[] = {
      {"Bob", {kMark}},
      {"Bob Smith", {kMark, kMark}},
      {"97 x 98 ", {L'a', kMark, L'b'}},
      {"0 ", {kMark}},
      {"65536 ", {kMark}},
      {"123456 ", {kMark}},
      {"-97 ", {kMark}},
      {"9a ", {kMark}},
      {"55357 ", {kMark}},  // half of a surrogate pair
  };
  for (const auto& row : rows) EXPECT_EQ(DecodeNameFromCodeUnits(row.stored), row.name) << row.stored;
}

TEST(UserProfileXml, MissingChildrenLeaveTheirStartValues) {
  XmlNode withoutDisabled("user");
  // Only an items child is given, with no disabled_objects child.
  withoutDisabled.AddChild("items")->AddChild("rope")->AddAttribute("need_parts", "rope");
  UserProfile first(nullptr, L"");
  first.LoadFromXml(withoutDisabled);
  EXPECT_TRUE(first.GetDisabledObjects().empty());
  ASSERT_EQ(first.GetInventory().size(), 1u);
  // icon_alpha and cut_scene_summary keep their start values of 255 and -1.
  EXPECT_EQ(first.GetInventory()[0].icon_alpha, 255);
  EXPECT_EQ(first.cut_scene_summary, -1);
  // The global descriptions are emptied, so the second profile loads with none.
  ItemDescriptions.clear();

  XmlNode withoutItems("user");
  XmlNode* disabled = withoutItems.AddChild("disabled_objects")->AddChild("disabled_object");
  disabled->AddAttribute("level_xml", "levels/a.xml");
  disabled->AddAttribute("image", "vase");
  disabled->AddAttribute("skip_from_draw", "1");
  UserProfile second(nullptr, L"");
  second.LoadFromXml(withoutItems);
  EXPECT_TRUE(second.GetInventory().empty());
  ASSERT_EQ(second.GetDisabledObjects().size(), 1u);
  // The stored "1" for skip_from_draw reads as true.
  EXPECT_TRUE(second.GetDisabledObjects()[0].skip_from_draw);
  EXPECT_EQ(second.time_from_use_hint, 0);
}

}  // namespace
