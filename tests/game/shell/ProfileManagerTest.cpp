/*
 * Tests ProfileManager as it saves players to "profiles.xml" in a temporary folder and reads them
 * back into a fresh manager, which is the way the game restarts. The checks cover the file's exact
 * layout and a byte-for-byte round trip, and writes delayed until SaveIfDirty. They also cover how
 * selecting and deleting players moves the active one, sandbox copies of a player, recovery from
 * unreadable or foreign files through a backup, and saves through links. Failed, killed, oversized
 * and size-limited saves must all leave the old file loadable. The RecordingProfileHost records
 * the calls the manager makes to the game in its log, and the messages meant for the player in
 * told. Tests set global tables such as ItemDescriptions and CheatPlayerName and reset them before
 * they end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/GameGlobals.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"
#include "tests/support/shell/NestedXml.h"
#include "tests/support/shell/RecordingProfileHost.h"

namespace {

namespace fs = std::filesystem;

// Widens byte by byte: each char becomes one wchar_t of the same value.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class ProfileManagerTest : public ::testing::Test {
 protected:
  // The manager is given the folder with a trailing separator.
  std::wstring profilesFolder() const { return Wide(folder.path()) + L"/"; }
  std::unique_ptr<ProfileManager> makeManager() {
    return std::make_unique<ProfileManager>(&host, profilesFolder());
  }
  // A fresh manager that loads the file stands in for the game starting again.
  std::unique_ptr<ProfileManager> reload() {
    auto manager = makeManager();
    manager->LoadProfiles();
    return manager;
  }
  std::vector<std::wstring> names(const ProfileManager& manager) const {
    std::vector<std::wstring> result;
    for (int i = 0; i < manager.GetUserCount(); ++i)
      result.push_back(manager.GetUser(i)->GetName());
    return result;
  }
  std::string profilesFile() const { return folder.file("profiles.xml"); }
  // Sorted, so that tests can rely on "profiles.xml.bak" coming before
  // "profiles.xml.unreadable-...".
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  // Selecting the cheat name turns the global CheatMode on. It is reset here so that later tests
  // run without cheats.
  void TearDown() override { CheatMode = false; }

  test::TempFolder folder;
  test::RecordingProfileHost host;
};

TEST_F(ProfileManagerTest, EveryListOfEveryPlayerSurvivesTheFile) {
  InventoryItem sword;
  sword.name = "sword";
  sword.on_mouse_text = L"A sword";
  sword.icon_file = "images/items/sword.png";
  sword.need_parts = {"blade", "hilt"};
  // The catalogue holds "sword" with its needed parts. Picking up a part builds the item from this
  // entry, and loading needs the entry again, which is why it is put back before the reload.
  ItemDescriptions["sword"] = sword;

  auto manager = makeManager();
  // Code points 1055 and 1072 lie outside ASCII. 0x1F600 lies beyond the Basic Multilingual Plane,
  // so the name codes must survive as whole code points.
  const std::wstring cyrillic{wchar_t(1055), wchar_t(1072)};
  const std::wstring beyondBmp{L'z', wchar_t(0x1F600)};
  manager->CreateUser(L"first");
  UserProfile& p = *manager->CreateUser(cyrillic);
  manager->CreateUser(beyondBmp);
  // The middle player becomes active; after the reload it is expected at index 1.
  manager->SelectUser(cyrillic);
  manager->SetCustomCursor(false);

  p.SetDifficulty("advanced");
  p.SetActiveLevel("data/levels/ep_1/walk/walk.xml");
  p.SetCutSceneSummary(3702);
  p.ToggleToolbarLock();
  p.time_from_use_hint = 12.5f;
  p.AddTask(3701);
  p.AddTask(3706);
  // Adding and then removing 3706 leaves it out of the tasks but in both the added and the deleted
  // histories.
  p.RemoveTask(3706);
  // "blade" is a part that "sword" needs. Picking it up puts the sword into the inventory, with
  // "blade" in have_parts.
  p.PickUpItem("blade", nullptr);
  p.SetFlag("door_open", "1");
  p.AddErasedHint("hint_key");
  p.AddOpenedObject("levels/a.xml", "chest_lid");
  p.AddOnGroundItem("levels/a.xml", "coin");
  p.MoveLevelObject("levels/a.xml", "barrel", 100.25f, 200.5f, false, false, 0, 0);
  p.AddLevelObject("levels/b.xml", "images/ep_1/ladder.png", 5, 6, 7, false, 0);
  p.HideLevelObject("levels/a.xml", "vase", false, false, 0, false, 0);
  p.EnableZone("levels/a.xml", "to_b", 0, true);
  p.DisableZone("levels/a.xml", "to_c", true);
  p.StoreHOBoardState({"levels/ho.xml", {"cup", "ring"}, {"box"}});
  ASSERT_TRUE(manager->SaveProfiles(false));

  ItemDescriptions.clear();
  ItemDescriptions["sword"] = sword;
  auto loaded = reload();
  EXPECT_EQ(names(*loaded), (std::vector<std::wstring>{L"first", cyrillic, beyondBmp}));
  ASSERT_EQ(loaded->GetActiveUser(), loaded->GetUser(1));
  EXPECT_FALSE(loaded->IsCustomCursorEnabled());
  UserProfile& q = *loaded->GetActiveUser();
  EXPECT_EQ(q.difficulty, "advanced");
  EXPECT_EQ(q.GetActiveLevel(), "data/levels/ep_1/walk/walk.xml");
  EXPECT_EQ(q.cut_scene_summary, 3702);
  EXPECT_TRUE(q.IsToolbarLocked());
  EXPECT_FLOAT_EQ(q.time_from_use_hint, 12.5f);
  // time_from_use_hint is also kept as a flag, written with six decimals: 12.5 becomes
  // "12.500000".
  EXPECT_EQ(q.GetFlag("time_from_use_hint"), "12.500000");
  EXPECT_EQ(q.GetTasks(), (std::vector<int>{3701}));
  EXPECT_TRUE(q.WasTaskAdded(3706));
  // Adding a task that was once deleted does not bring it back.
  q.AddTask(3706);
  EXPECT_FALSE(q.HasTask(3706));  // the deleted history came back too
  ASSERT_EQ(q.GetInventory().size(), 1u);
  const InventoryItem& item = q.GetInventory()[0];
  EXPECT_EQ(item.name, "sword");
  EXPECT_EQ(item.on_mouse_text, L"A sword");
  EXPECT_EQ(item.icon_file, "images/items/sword.png");
  EXPECT_EQ(item.need_parts, (std::vector<std::string>{"blade", "hilt"}));
  EXPECT_EQ(item.have_parts, (std::vector<std::string>{"blade"}));
  EXPECT_TRUE(q.WasItemFound("blade"));
  EXPECT_EQ(q.GetFlag("door_open"), "1");
  EXPECT_TRUE(q.IsHintErased("hint_key"));
  ASSERT_EQ(q.GetOpenedObjects().size(), 1u);
  EXPECT_EQ(q.GetOpenedObjects()[0].name, "chest_lid");
  ASSERT_EQ(q.GetOnGroundItems().size(), 1u);
  EXPECT_EQ(q.GetOnGroundItems()[0].level, "levels/a.xml");
  ASSERT_EQ(q.GetMovedObjects().size(), 1u);
  EXPECT_FLOAT_EQ(q.GetMovedObjects()[0].pos_x, 100.25f);
  ASSERT_EQ(q.GetAddedObjects().size(), 1u);
  EXPECT_EQ(q.GetAddedObjects()[0].render_queue, 7);
  EXPECT_TRUE(q.IsObjectDisabled("levels/a.xml", "vase"));
  EXPECT_EQ(q.GetEnabledZones().size(), 1u);
  EXPECT_EQ(q.GetDisabledZones().size(), 1u);
  EXPECT_TRUE(q.WasZoneEverEnabled({"levels/a.xml", "to_b"}));
  EXPECT_TRUE(q.WasZoneEverDisabled("levels/a.xml", "to_c"));
  const HOBoardState* state = q.FindHOBoardState("levels/ho.xml");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->collected_objects, (std::vector<std::string>{"cup", "ring"}));
  EXPECT_EQ(state->opened_objects, (std::vector<std::string>{"box"}));
  EXPECT_EQ(loaded->GetUser(2)->GetName(), beyondBmp);
  ItemDescriptions.clear();
}

// The root carries exactly these two attributes in this order, with one user child. The user's
// children are the seventeen lists in the order below, and the names are compared exactly as
// written.
TEST_F(ProfileManagerTest, TheFileHasTheGamesLayout) {
  auto manager = makeManager();
  manager->CreateUser(L"ab");
  manager->SelectUser(L"ab");
  ASSERT_TRUE(manager->SaveProfiles(false));

  auto root = LoadXmlFile(profilesFile());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "root");
  ASSERT_EQ(root->attributes.size(), 2u);
  EXPECT_EQ(root->attributes[0]->name, "active_user_name");
  // A name is written as the decimal code of each character, each followed by a space: "ab" gives
  // "97 98 ".
  EXPECT_EQ(root->attributes[0]->value, "97 98 ");
  EXPECT_EQ(root->attributes[1]->name, "custom_cursor_enabled");
  // A new manager has the custom cursor enabled, so "1" is written.
  EXPECT_EQ(root->attributes[1]->value, "1");
  ASSERT_EQ(root->children.size(), 1u);
  std::vector<std::string> children;
  for (const auto& child : root->children[0]->children) children.push_back(child->name);
  EXPECT_EQ(children,
            (std::vector<std::string>{"items", "tasks", "was_added_tasks", "was_deleted_tasks",
                                      "items_names_was_found", "opened_objects", "on_ground_tems",
                                      "moved_objects", "flags", "erased_hints", "disabled_objects",
                                      "ho_board_states", "disabled_transfert_zones",
                                      "was_disabled_transfert_zones", "enabled_transfert_zones",
                                      "was_enabled_transfert_zones", "added_objects"}));
}

// A saved game as the game writes it, every list holding one entry. Read, it gives back
// what it holds; saved again, it comes out byte for byte: a name changed in the writer and
// the reader together still breaks every saved game, and this catches it.
const char kSavedGameLines[] = R"(<?xml version="1.0" encoding="windows-1251" standalone="no" ?>
<root active_user_name="99 100 " custom_cursor_enabled="0">
    <user active_level="" difficulty="" toolbar_locked="0" cut_scene_summary="-1" name="97 98 ">
        <items />
        <tasks />
        <was_added_tasks />
        <was_deleted_tasks />
        <items_names_was_found />
        <opened_objects />
        <on_ground_tems />
        <moved_objects />
        <flags>
            <flag name="time_from_use_hint" value="0.000000" />
        </flags>
        <erased_hints />
        <disabled_objects />
        <ho_board_states />
        <disabled_transfert_zones />
        <was_disabled_transfert_zones />
        <enabled_transfert_zones />
        <was_enabled_transfert_zones />
        <added_objects />
    </user>
    <user active_level="data/levels/ep_1/walk/walk.xml" difficulty="advanced" toolbar_locked="1" cut_scene_summary="3702" name="99 100 ">
        <items>
            <sword icon_file="images/items/sword.png" need_parts="blade hilt" have_parts="blade" />
        </items>
        <tasks task_0="3701" />
        <was_added_tasks task_0="3701" task_1="3706" />
        <was_deleted_tasks task_0="3706" />
        <items_names_was_found item_name_0="blade" />
        <opened_objects>
            <item image="chest_lid" level_xml="levels/a.xml" />
        </opened_objects>
        <on_ground_tems>
            <item image="coin" level_xml="levels/a.xml" />
        </on_ground_tems>
        <moved_objects>
            <moved_object name="barrel" level="levels/a.xml" pos_x="100.250000" pos_y="200.500000" />
        </moved_objects>
        <flags>
            <flag name="door_open" value="1" />
            <flag name="time_from_use_hint" value="12.500000" />
        </flags>
        <erased_hints>
            <erased_hint name="hint_key" />
        </erased_hints>
        <disabled_objects>
            <disabled_object level_xml="levels/a.xml" image="vase" skip_from_draw="0" />
        </disabled_objects>
        <ho_board_states>
            <board_state level_xml="levels/ho.xml">
                <collected_objects object_0="cup" object_1="ring" />
                <opened_objects object_0="box" />
            </board_state>
        </ho_board_states>
        <disabled_transfert_zones>
            <disabled_zone level_xml="levels/a.xml" name="to_c" />
        </disabled_transfert_zones>
        <was_disabled_transfert_zones>
            <was_disabled_zone level_xml="levels/a.xml" name="to_c" />
        </was_disabled_transfert_zones>
        <enabled_transfert_zones>
            <enabled_zone level_xml="levels/a.xml" name="to_b" />
        </enabled_transfert_zones>
        <was_enabled_transfert_zones>
            <was_enabled_zone level_xml="levels/a.xml" name="to_b" />
        </was_enabled_transfert_zones>
        <added_objects>
            <added_object level_xml="levels/b.xml" image_file="images/ep_1/ladder.png" pos_x="5.000000" pos_y="6.000000" render_queue="7" />
        </added_objects>
    </user>
</root>
)";

// The file's lines end as Windows ends them.
std::string SavedGame() {
  std::string text;
  // The literal holds no '\r', so every '\n' becomes "\r\n" and the text gets Windows line ends.
  for (char c : std::string(kSavedGameLines)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return text;
}

TEST_F(ProfileManagerTest, AFixedSavedGameReadsAndWritesBackByteForByte) {
  {
    // Binary mode writes the "\r\n" pairs unchanged.
    std::ofstream(profilesFile(), std::ios::binary) << SavedGame();
  }
  InventoryItem sword;
  sword.name = "sword";
  sword.icon_file = "images/items/sword.png";
  sword.need_parts = {"blade", "hilt"};
  ItemDescriptions["sword"] = sword;
  auto manager = reload();
  // The catalogue is cleared right after the load, so the save below writes the item from what the
  // loaded profile holds.
  ItemDescriptions.clear();
  // "97 98 " reads back as "ab" and "99 100 " as "cd".
  ASSERT_EQ(names(*manager), (std::vector<std::wstring>{L"ab", L"cd"}));
  ASSERT_EQ(manager->GetActiveUser(), manager->GetUser(1));
  EXPECT_FALSE(manager->IsCustomCursorEnabled());
  UserProfile& p = *manager->GetActiveUser();
  EXPECT_EQ(p.difficulty, "advanced");
  EXPECT_EQ(p.GetActiveLevel(), "data/levels/ep_1/walk/walk.xml");
  EXPECT_EQ(p.cut_scene_summary, 3702);
  EXPECT_TRUE(p.IsToolbarLocked());
  EXPECT_EQ(p.GetTasks(), (std::vector<int>{3701}));
  EXPECT_TRUE(p.WasTaskAdded(3706));
  ASSERT_EQ(p.GetInventory().size(), 1u);
  EXPECT_EQ(p.GetInventory()[0].have_parts, (std::vector<std::string>{"blade"}));
  EXPECT_TRUE(p.WasItemFound("blade"));
  EXPECT_EQ(p.GetFlag("door_open"), "1");
  EXPECT_TRUE(p.IsHintErased("hint_key"));
  EXPECT_EQ(p.GetOpenedObjects().size(), 1u);
  EXPECT_EQ(p.GetOnGroundItems().size(), 1u);
  ASSERT_EQ(p.GetMovedObjects().size(), 1u);
  EXPECT_FLOAT_EQ(p.GetMovedObjects()[0].pos_x, 100.25f);
  ASSERT_EQ(p.GetAddedObjects().size(), 1u);
  EXPECT_EQ(p.GetAddedObjects()[0].render_queue, 7);
  EXPECT_TRUE(p.IsObjectDisabled("levels/a.xml", "vase"));
  EXPECT_TRUE(p.WasZoneEverEnabled({"levels/a.xml", "to_b"}));
  EXPECT_TRUE(p.WasZoneEverDisabled("levels/a.xml", "to_c"));
  ASSERT_NE(p.FindHOBoardState("levels/ho.xml"), nullptr);
  EXPECT_EQ(p.FindHOBoardState("levels/ho.xml")->opened_objects, (std::vector<std::string>{"box"}));

  // The file is removed first, so the comparison sees only what this save writes.
  fs::remove(profilesFile());
  ASSERT_TRUE(manager->SaveProfiles(false));
  std::ifstream in(profilesFile(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The comparison is exact: line ends, indentation, attribute order and the six-decimal floats
  // must all match.
  EXPECT_EQ(written, SavedGame());
}

TEST_F(ProfileManagerTest, ChangesAreWrittenOnceAtTheNextUpdate) {
  auto manager = makeManager();
  manager->CreateUser(L"new");
  // Creating a player does not mark the manager dirty. Selecting it and setting flags does.
  EXPECT_FALSE(manager->IsDirty());  // creating alone writes nothing
  manager->SaveIfDirty();
  EXPECT_FALSE(fs::exists(profilesFile()));

  manager->SelectUser(L"new");
  manager->GetActiveUser()->SetFlag("a", "1");
  manager->GetActiveUser()->SetFlag("b", "2");
  EXPECT_FALSE(fs::exists(profilesFile()));
  // Nothing reaches the disk until SaveIfDirty; two changes give one write, and the dirty mark is
  // cleared.
  manager->SaveIfDirty();
  EXPECT_TRUE(fs::exists(profilesFile()));
  EXPECT_FALSE(manager->IsDirty());

  fs::remove(profilesFile());
  manager->SaveIfDirty();  // nothing changed: no second write
  EXPECT_FALSE(fs::exists(profilesFile()));
}

// Deleting the active player makes the next player active, or the one before it when the deleted
// player was last, or nobody when it was the only one. Deleting another player keeps the active
// one. Every row, the unknown name included, leaves the manager dirty.
TEST_F(ProfileManagerTest, SelectingAndDeletingMoveTheActivePlayerAsExpected) {
  const struct {
    const char* what;
    std::vector<std::wstring> players;
    std::wstring active;
    std::wstring deleted;
    std::wstring activeAfter;
    size_t countAfter;
  } rows[] = {
      {"active in the middle", {L"a", L"b", L"c"}, L"b", L"b", L"c", 2},
      {"active at the end", {L"a", L"b", L"c"}, L"c", L"c", L"b", 2},
      {"only player", {L"a"}, L"a", L"a", L"", 0},
      {"not the active one", {L"a", L"b", L"c"}, L"c", L"a", L"c", 2},
      {"unknown name", {L"a", L"b"}, L"a", L"zz", L"a", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto manager = makeManager();
    for (const auto& player : row.players) manager->CreateUser(player);
    manager->SelectUser(row.active);
    manager->DeleteUser(row.deleted);
    EXPECT_EQ(manager->GetActiveUserName(), row.activeAfter);
    EXPECT_EQ(size_t(manager->GetUserCount()), row.countAfter);
    EXPECT_TRUE(manager->IsDirty());
  }
}

TEST_F(ProfileManagerTest, SelectingAnUnknownNameKeepsThePlayerButRedoesTheSelectionSteps) {
  auto manager = makeManager();
  manager->CreateUser(L"a");
  manager->SelectUser(L"a");
  InventoryScrollPosition = 3;
  IdleClickCount = 4;
  host.log.clear();
  // An unknown name keeps "a" active, yet the host still hears ReloadHints and then
  // ApplyDifficulty, in that order. The globals InventoryScrollPosition and IdleClickCount go back
  // to 0.
  manager->SelectUser(L"nobody");
  EXPECT_EQ(manager->GetActiveUserName(), L"a");
  EXPECT_EQ(host.log, (std::vector<std::string>{"ReloadHints", "ApplyDifficulty"}));
  EXPECT_EQ(InventoryScrollPosition, 0);
  EXPECT_EQ(IdleClickCount, 0);
}

// A sandbox plays on a copy of the player: the file written meanwhile and the player after
// it are the player as it was, whatever the copy went through, also after its end (a board
// of the sandbox, deleted after the switch that leaves it, writes into the copy); the hint
// list is read again for the player it ends on. Each sandbox copies the player afresh.
TEST_F(ProfileManagerTest, ASandboxLeavesThePlayerAndTheFileAsTheyWere) {
  auto manager = makeManager();
  UserProfile& player = *manager->CreateUser(L"p");
  manager->CreateUser(L"q");
  manager->SelectUser(L"p");
  player.SetActiveLevel("data/levels/ep_1/demo_walk/demo_walk.xml");
  player.SetFlag("current_episode", "ep_1");
  player.AddTask(3702, -1);
  ASSERT_TRUE(manager->SaveProfiles(false));
  // This snapshot of the file is what every later save during and after the sandbox must
  // reproduce.
  const std::string before = folder.read("profiles.xml");

  manager->BeginSandbox();
  ASSERT_TRUE(manager->IsInSandbox());
  UserProfile* copy = manager->GetActiveUser();
  ASSERT_NE(copy, &player);
  EXPECT_EQ(copy->GetName(), L"p");
  EXPECT_EQ(copy->GetActiveLevel(), player.GetActiveLevel());
  EXPECT_EQ(copy->GetTasks(), player.GetTasks());
  // A second BeginSandbox keeps the copy that already exists.
  manager->BeginSandbox();  // already in one: the same copy
  EXPECT_EQ(manager->GetActiveUser(), copy);
  copy->SetActiveLevel("data/levels/demo_boards/boards/cards_minigame.xml");
  copy->SetFlag("current_episode", "ep_3");
  copy->RemoveAllTasks();
  copy->AddTask(3703, -1);
  copy->SetFlag("tools_was_enabled", "yes");
  // A save during the sandbox writes the real player, so the file stays identical to the snapshot.
  manager->SaveIfDirty();
  EXPECT_EQ(folder.read("profiles.xml"), before);

  host.log.clear();
  manager->EndSandbox();
  EXPECT_FALSE(manager->IsInSandbox());
  EXPECT_EQ(manager->GetActiveUser(), &player);
  // Ending the sandbox reloads the hints only; the difficulty is not applied again.
  EXPECT_EQ(host.log, std::vector<std::string>{"ReloadHints"});
  ASSERT_TRUE(manager->SaveProfiles(false));
  EXPECT_EQ(folder.read("profiles.xml"), before);
  EXPECT_EQ(player.GetTasks(), std::vector<int>{3702});
  // The copy pointer still works after the end, but changes to it reach neither the file nor the
  // player.
  copy->SetActiveLevel("data/levels/demo_boards/demo_boards.xml");
  copy->AddTask(3705, -1);
  manager->SaveIfDirty();
  EXPECT_EQ(folder.read("profiles.xml"), before);
  EXPECT_EQ(player.GetActiveLevel(), "data/levels/ep_1/demo_walk/demo_walk.xml");

  manager->BeginSandbox();
  UserProfile* next = manager->GetActiveUser();
  // The new copy is taken from the player, so nothing the earlier copy did, such as the
  // "tools_was_enabled" flag, carries over.
  EXPECT_EQ(next->GetTasks(), std::vector<int>{3702});
  EXPECT_EQ(next->GetFlag("tools_was_enabled"), "");
  EXPECT_EQ(next->GetActiveLevel(), "data/levels/ep_1/demo_walk/demo_walk.xml");
  manager->EndSandbox();

  // Choosing or deleting a player ends a sandbox first: they act on the players themselves.
  manager->BeginSandbox();
  manager->SelectUser(L"q");
  EXPECT_FALSE(manager->IsInSandbox());
  EXPECT_EQ(manager->GetActiveUserName(), L"q");
  manager->BeginSandbox();
  manager->DeleteUser(L"q");
  EXPECT_FALSE(manager->IsInSandbox());
  // Deleting "q" ends the sandbox first, so the real "p" is active afterwards, not the copy.
  EXPECT_EQ(manager->GetActiveUser(), &player);
}

// Without a player there is no one to copy.
TEST_F(ProfileManagerTest, NoSandboxBeginsWithoutAPlayer) {
  auto manager = makeManager();
  manager->BeginSandbox();
  EXPECT_FALSE(manager->IsInSandbox());
  EXPECT_EQ(manager->GetActiveUser(), nullptr);
  manager->EndSandbox();
  EXPECT_EQ(manager->GetActiveUser(), nullptr);
}

// Cheats turn on only when the name equals CheatPlayerName exactly, with case counted and no extra
// characters. An empty setting matches nobody. The setting is restored after the loop.
TEST_F(ProfileManagerTest, OnlyTheExactCheatNameTurnsCheatsOn) {
  const struct {
    std::wstring name;
    std::wstring setting;
    bool cheats;
  } rows[] = {
      {L"vuldorm", L"vuldorm", true},   {L"Vuldorm", L"vuldorm", false},
      {L"vuldorm1", L"vuldorm", false}, {L"tester", L"tester", true},
      {L"vuldorm", L"", false},
  };
  const std::wstring defaultName = CheatPlayerName;
  for (const auto& row : rows) {
    CheatPlayerName = row.setting;
    auto manager = makeManager();
    manager->CreateUser(row.name);
    manager->SelectUser(row.name);
    EXPECT_EQ(CheatMode, row.cheats);
  }
  CheatPlayerName = defaultName;
}

TEST_F(ProfileManagerTest, AFileWithoutAnActiveNameMakesTheFirstPlayerActive) {
  folder.write("profiles.xml",
               "<root custom_cursor_enabled=\"0\"><user name=\"97 \"/><user name=\"98 \"/></root>");
  // Without active_user_name the first user becomes active; "97 " reads as "a".
  auto manager = reload();
  EXPECT_EQ(manager->GetActiveUserName(), L"a");
  EXPECT_FALSE(manager->IsCustomCursorEnabled());
}

TEST_F(ProfileManagerTest, AnUnreadableFileIsMovedAsideAndTheBackupReadInstead) {
  {
    auto manager = makeManager();
    manager->CreateUser(L"saved");
    manager->SelectUser(L"saved");
    ASSERT_TRUE(manager->SaveProfiles(false));
  }
  // A successful load writes "profiles.xml.bak".
  reload();  // a good read keeps a backup
  ASSERT_TRUE(fs::exists(folder.file("profiles.xml.bak")));

  const std::string truncated = folder.read("profiles.xml").substr(0, 60);
  // Sixty bytes cut the file short, so it cannot be parsed.
  folder.write("profiles.xml", truncated);
  test::LogCapture log;
  auto manager = reload();
  // The unreadable file is renamed with the "profiles.xml.unreadable-" prefix and the backup is
  // read instead. No new "profiles.xml" is written until a save happens.
  EXPECT_EQ(manager->GetActiveUserName(), L"saved");
  EXPECT_TRUE(log.contains("could not be read"));
  std::vector<std::string> files = filesInFolder();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "profiles.xml.bak");
  // rfind at position 0 tests for the prefix only.
  EXPECT_EQ(files[1].rfind("profiles.xml.unreadable-", 0), 0u);
  EXPECT_EQ(folder.read(files[1]), truncated);  // kept, not overwritten

  // Without a backup the game starts empty, and the bad file is still kept.
  fs::remove(folder.file("profiles.xml.bak"));
  folder.write("profiles.xml", "<root><user");
  auto empty = reload();
  EXPECT_EQ(empty->GetUserCount(), 0);
  empty->CreateUser(L"new");
  empty->SelectUser(L"new");
  empty->SaveIfDirty();
  // The second unreadable file is moved aside without replacing the first. The two of them and the
  // newly saved "profiles.xml" make three files.
  EXPECT_EQ(filesInFolder().size(), 3u);
}

// Files that are not the players, are no file at all, or are nested deeper than the reader
// follows: each is moved aside (a link itself, never what it names), the backup keeps the
// last good players and is read instead, and the player is told.
TEST_F(ProfileManagerTest, AFileThatIsNotAProfilesFileNeverCostsThePlayers) {
  test::TempFolder elsewhere;
  const std::string huge = elsewhere.file("huge.xml");
  {
    // An empty file. Growing it with resize_file adds no data, leaving it one byte above
    // kMaxXmlFileBytes.
    std::ofstream sparse(huge);
  }
  fs::resize_file(huge, fs::file_size(huge) + uintmax_t(kMaxXmlFileBytes) + 1);  // sparse
  // An endless source of our own: a save that wrongly followed a link to a device would
  // replace the device itself.
  const std::string pipe = elsewhere.file("endless");
  // A named pipe with no writer. A plain open for reading would wait for one, so the load must get
  // past the link without blocking.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string contents;  // written as the file
    const char* linkTo;    // or a link to this
  } rows[] = {
      {"the settings copied over it",
       "<root IsWindowed=\"1\" MusicVolume=\"70\" SfxVolume=\"40\" Muted=\"0\" WaitForVSync=\"1\"/>",
       nullptr},
      {"a web page", "<html><body>Not found</body></html>", nullptr},
      {"records of another kind", "<root custom_cursor_enabled=\"1\"><player name=\"97 \"/></root>",
       nullptr},
      {"a link to an endless pipe", "", pipe.c_str()},
      {"a link to a huge file", "", huge.c_str()},
      {"players nested 100,000 deep", "<root>" + test::nestedXml(100000, "", "user") + "</root>", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from an empty folder. It saves "saved", reloads once to make the backup, and
    // then puts the row's contents or link in place of the file.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    {
      auto manager = makeManager();
      manager->CreateUser(L"saved");
      manager->SelectUser(L"saved");
      ASSERT_TRUE(manager->SaveProfiles(false));
    }
    reload();  // a good read keeps the backup
    const std::string good = folder.read("profiles.xml.bak");
    fs::remove(profilesFile());
    if (row.linkTo)
      fs::create_symlink(row.linkTo, profilesFile());
    else
      folder.write("profiles.xml", row.contents);
    host.told.clear();

    auto manager = reload();
    EXPECT_EQ(names(*manager), (std::vector<std::wstring>{L"saved"}));
    EXPECT_EQ(folder.read("profiles.xml.bak"), good);
    ASSERT_EQ(host.told.size(), 1u);
    // The player is told once, and the message mentions the backup.
    EXPECT_NE(host.told[0].find("backup"), std::string::npos) << host.told[0];
    std::vector<std::string> files = filesInFolder();
    ASSERT_EQ(files.size(), 2u);
    const std::string aside = folder.file(files[1]);
    EXPECT_EQ(files[1].rfind("profiles.xml.unreadable-", 0), 0u);
    if (row.linkTo)
      EXPECT_EQ(fs::read_symlink(aside), row.linkTo);
    else
      EXPECT_EQ(folder.read(files[1]), row.contents);

    // The next save writes the players into a plain file of their own.
    manager->SaveIfDirty();
    // After the recovery the file is a plain one and holds the players again.
    ASSERT_TRUE(manager->SaveProfiles(false));
    EXPECT_FALSE(fs::is_symlink(profilesFile()));
    EXPECT_EQ(names(*reload()), (std::vector<std::wstring>{L"saved"}));
  }
  // The link's target keeps its size.
  EXPECT_EQ(fs::file_size(huge), uintmax_t(kMaxXmlFileBytes) + 1);  // what a link named is untouched
}

// Players kept elsewhere through a link stay there: the link is kept and its file replaced.
TEST_F(ProfileManagerTest, AProfilesFileThatIsALinkIsSavedThroughIt) {
  test::TempFolder elsewhere;
  const std::string target = elsewhere.file("my-saves.xml");
  {
    // The manager also accepts a null host.
    ProfileManager manager(nullptr, Wide(elsewhere.path()) + L"/");
    manager.CreateUser(L"linked");
    ASSERT_TRUE(manager.SaveProfiles(false));
    // The saved file is moved to another name; the link made next points to it.
    fs::rename(elsewhere.file("profiles.xml"), target);
  }
  fs::create_symlink(target, profilesFile());
  auto manager = reload();
  ASSERT_EQ(names(*manager), (std::vector<std::wstring>{L"linked"}));
  manager->CreateUser(L"second");
  ASSERT_TRUE(manager->SaveProfiles(false));
  // The save replaces the target's contents and leaves "profiles.xml" as a link.
  EXPECT_TRUE(fs::is_symlink(profilesFile()));
  EXPECT_EQ(names(*reload()), (std::vector<std::wstring>{L"linked", L"second"}));
  ProfileManager direct(nullptr, Wide(elsewhere.path()) + L"/");
  fs::rename(target, elsewhere.file("profiles.xml"));
  direct.LoadProfiles();
  // Loaded directly from the other folder, the target holds both players, so the save really went
  // through the link.
  EXPECT_EQ(names(direct), (std::vector<std::wstring>{L"linked", L"second"}));
}

TEST_F(ProfileManagerTest, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
  auto manager = makeManager();
  manager->CreateUser(L"old");
  manager->SelectUser(L"old");
  ASSERT_TRUE(manager->SaveProfiles(false));
  const std::string before = folder.read("profiles.xml");

  manager->CreateUser(L"second");
  manager->SelectUser(L"second");
  {
    // Writes fail while this object lives. The failed save keeps the manager dirty, logs the
    // failure and leaves the old file in place.
    test::WriteFailure failure;
    test::LogCapture log;
    manager->SaveIfDirty();
    EXPECT_TRUE(manager->IsDirty());
    EXPECT_TRUE(log.contains("could not be saved"));
    // The retries and the shut-down save fail too, but the player is told once.
    for (int i = 0; i <= ProfileManager::SaveRetryUpdates; ++i) manager->SaveIfDirty();
    EXPECT_FALSE(manager->SaveProfiles(false));
  }
  ASSERT_EQ(host.told.size(), 1u);
  EXPECT_NE(host.told[0].find("could not be saved"), std::string::npos);
  EXPECT_EQ(folder.read("profiles.xml"), before);
  // After the last failed save, SaveIfDirty lets SaveRetryUpdates calls pass without writing, and
  // writes on the call after them.
  for (int i = 0; i < ProfileManager::SaveRetryUpdates; ++i) manager->SaveIfDirty();
  EXPECT_TRUE(manager->IsDirty());  // still waiting
  manager->SaveIfDirty();
  EXPECT_FALSE(manager->IsDirty());
  EXPECT_EQ(names(*reload()), (std::vector<std::wstring>{L"old", L"second"}));

  // A save that works again re-arms the message for a later failure.
  test::WriteFailure again;
  // The successful save re-armed the message, so this failure tells the player a second time.
  EXPECT_FALSE(manager->SaveProfiles(false));
  EXPECT_EQ(host.told.size(), 2u);
}

// A save killed at any moment leaves a file that loads with the old or the new players.
TEST_F(ProfileManagerTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewPlayers) {
  {
    auto manager = makeManager();
    manager->CreateUser(L"old");
    ASSERT_TRUE(manager->SaveProfiles(false));
  }
  // TAVORUND_KILL_ROUNDS runs it longer by hand.
  const char* roundsSetting = std::getenv("TAVORUND_KILL_ROUNDS");
  // The default is 25 rounds; std::atoi turns a setting that is not a number into 0 rounds.
  const int rounds = roundsSetting ? std::atoi(roundsSetting) : 25;
  // A fixed seed makes the kill moments repeat from run to run.
  std::mt19937 random(20261214);
  for (int round = 0; round < rounds; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child saves in an endless loop and is ended only by the kill.
    if (child == 0) {
      ProfileManager manager(nullptr, profilesFolder());
      manager.LoadProfiles();
      for (int i = 0;; ++i) {
        manager.CreateUser(L"player" + std::to_wstring(i));
        // Forty flags make each save larger, so a kill is more likely to land during a write.
        for (int n = 0; n < 40; ++n) manager.GetUser(0)->SetFlag("f" + std::to_string(n), "v");
        manager.SaveProfiles(false);
      }
    }
    // The kill lands at a random moment between 0 and 30 milliseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    auto loaded = reload();
    ASSERT_GE(loaded->GetUserCount(), 1) << "round " << round;
    // New players are appended, so the first player of any file that loads is "old".
    EXPECT_EQ(loaded->GetUser(0)->GetName(), L"old");
    // The start after the kill removed what the killed save left.
    for (const std::string& file : filesInFolder())
      EXPECT_EQ(file.find(".tmp-"), std::string::npos) << file << " in round " << round;
  }
}

// A name typed into the file by hand comes back as a readable mark, and a save writes that
// mark, never a zero that would cut the name short.
TEST_F(ProfileManagerTest, AHandTypedNameStaysReadableThroughASave) {
  folder.write("profiles.xml",
               "<root active_user_name=\"Bob\" custom_cursor_enabled=\"1\">"
               "<user name=\"Bob\" difficulty=\"casual\"/></root>");
  const std::wstring mark{wchar_t(0xFFFD)};
  auto manager = reload();
  // "Bob" is not a list of character codes, so the name reads as the single character U+FFFD.
  EXPECT_EQ(names(*manager), std::vector<std::wstring>{mark});
  EXPECT_EQ(manager->GetActiveUserName(), mark);
  ASSERT_TRUE(manager->SaveProfiles(false));
  const std::string written = folder.read("profiles.xml");
  // The replacement character is saved as "65533 ", both as the user's name and as the active
  // name.
  EXPECT_NE(written.find("name=\"65533 \""), std::string::npos) << written;
  EXPECT_NE(written.find("active_user_name=\"65533 \""), std::string::npos) << written;
  EXPECT_EQ(written.find("\"0 \""), std::string::npos) << written;
  EXPECT_EQ(reload()->GetActiveUserName(), mark);
}

// What the reader refuses (a file above kMaxXmlFileBytes) is never written: a save of one
// byte more fails, keeps the file saved last and is told; a save at the bound is read back.
TEST_F(ProfileManagerTest, ASaveTheReaderWouldRefuseIsNotWritten) {
  // 64 << 20 is 67,108,864 bytes, the bound that the log message names.
  const uintmax_t bound = 64u << 20;
  auto manager = makeManager();
  manager->CreateUser(L"hoarder");
  manager->SelectUser(L"hoarder");
  UserProfile* player = manager->GetActiveUser();
  player->SetFlag("ballast", "x");
  ASSERT_TRUE(manager->SaveProfiles(false));
  const uintmax_t small = fs::file_size(profilesFile());
  // The new value is bound - small characters longer than the single "x", so the file grows to
  // exactly the bound.
  player->SetFlag("ballast", std::string(1 + (bound - small), 'x'));
  ASSERT_TRUE(manager->SaveProfiles(false));
  ASSERT_EQ(fs::file_size(profilesFile()), bound);
  EXPECT_EQ(reload()->GetUserCount(), 1);
  // A save at the bound reads back and tells the player nothing.
  EXPECT_TRUE(host.told.empty());

  // One more character makes the file bound + 1 bytes.
  player->SetFlag("ballast", std::string(2 + (bound - small), 'x'));
  test::LogCapture log;
  EXPECT_FALSE(manager->SaveProfiles(false));
  EXPECT_EQ(fs::file_size(profilesFile()), bound) << "the file saved last is kept";
  ASSERT_EQ(host.told.size(), 1u);
  EXPECT_NE(host.told[0].find("could not be saved"), std::string::npos) << host.told[0];
  // The log gives both the size of the refused save and the bound.
  EXPECT_TRUE(log.contains(std::to_string(bound + 1) + " bytes, more than the " +
                           std::to_string(bound) + " the game reads back"));
  for (const std::string& file : filesInFolder())
    EXPECT_EQ(file.find(".tmp-"), std::string::npos) << file;
}

// Past a file-size limit (ulimit -f) the kernel ends a writing program unless it is told
// otherwise: the save fails instead, is told, and the file saved last stays.
TEST_F(ProfileManagerTest, AFileSizeLimitFailsTheSaveWithoutEndingTheGame) {
  {
    auto manager = makeManager();
    manager->CreateUser(L"old");
    ASSERT_TRUE(manager->SaveProfiles(false));
  }
  const std::string before = folder.read("profiles.xml");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child sets a file-size limit only 64 bytes above the current file, and then saves a larger
  // file. It exits 0 only if the save returned false and the player was told once. _exit skips
  // exit handlers and static destructors in the forked copy.
  if (child == 0) {
    // The program as it starts: the signal's default action, the limit set by the shell.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = before.size() + 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    test::RecordingProfileHost childHost;
    ProfileManager manager(&childHost, profilesFolder());
    manager.LoadProfiles();
    manager.CreateUser(L"second");
    for (int n = 0; n < 40; ++n) manager.GetUser(1)->SetFlag("f" + std::to_string(n), "v");
    const bool saved = manager.SaveProfiles(false);
    const bool told = childHost.told.size() == 1 &&
                      childHost.told[0].find("could not be saved") != std::string::npos;
    _exit(!saved && told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the signal's default action had ended the child, WIFEXITED is false and the signal number
  // is printed.
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  // The parent finds the file just as it was before the child ran.
  EXPECT_EQ(folder.read("profiles.xml"), before);
  for (const std::string& file : filesInFolder())
    EXPECT_EQ(file.find(".tmp-"), std::string::npos) << file;
}

// An item's icon is a picture of the game's: one a saved game names outside the game's
// folder is never opened; the catalogue's icon of the item stands in, and is what the next
// save writes.
TEST_F(ProfileManagerTest, SavedItemIconsOutsideTheGamesFolderAreNeverOpened) {
  InventoryItem key;
  key.name = "key";
  key.icon_file = "images/items/key.png";
  ItemDescriptions["key"] = key;
  // Three "key" items name icons outside the game's folder: an absolute path, a path that climbs
  // out with "..", and a drive path. "rope" has no catalogue entry and names an ordinary path.
  folder.write("profiles.xml",
               "<root active_user_name=\"97 \" custom_cursor_enabled=\"1\"><user name=\"97 \"><items>"
               "<key icon_file=\"/etc/passwd\"/>"
               "<key icon_file=\"images/../../../etc/passwd\"/>"
               "<key icon_file=\"C:\\secret.png\"/>"
               "<rope icon_file=\"images/items/rope.png\"/>"
               "</items></user></root>");
  test::LogCapture log;
  auto manager = reload();
  ItemDescriptions.clear();
  std::vector<std::string> asked;
  for (const std::string& line : host.log)
    if (line.rfind("GetItemIcon(", 0) == 0) asked.push_back(line);
  // The host is asked for the catalogue's icon once for each rejected key, and for rope's own icon
  // as saved.
  EXPECT_EQ(asked, (std::vector<std::string>{"GetItemIcon(images/items/key.png)", "GetItemIcon(images/items/key.png)",
                                             "GetItemIcon(images/items/key.png)",
                                             "GetItemIcon(images/items/rope.png)"}));
  EXPECT_TRUE(log.contains("the icon \"/etc/passwd\" of the saved item \"key\" is not opened"));
  ASSERT_TRUE(manager->SaveProfiles(false));
  const std::string written = folder.read("profiles.xml");
  // The rejected paths are not written back by the next save.
  EXPECT_EQ(written.find("passwd"), std::string::npos) << written;
  EXPECT_EQ(written.find("secret"), std::string::npos) << written;
}

}  // namespace
