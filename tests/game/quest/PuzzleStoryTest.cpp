// What the story changes when a player enters a puzzle: each generated puzzle board made by
// the game with the story's cases installed, the saved game read after the first entry and
// again after one that finds the first already had.
#include "game/quest/Dispatch.h"
#include "game/quest/QuestInstall.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Places changed by the puzzle entries below. Each is a level other than the puzzle itself, where
// zones, objects or ground items are checked.
constexpr const char* kYard = "data/levels/ep_1/building_yard/building_yard.xml";
constexpr const char* kAgamemnon = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";
constexpr const char* kAgamemnonInside = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";
constexpr const char* kBridge = "data/levels/ep_2/suspension_bridge/suspension_bridge.xml";
constexpr const char* kCave = "data/levels/ep_2/cyclops_cave/cyclops_cave.xml";
constexpr const char* kRiverside = "data/levels/ep_2/riverside/riverside.xml";
constexpr const char* kCoast = "data/levels/ep_4/coast/coast.xml";
constexpr const char* kForest = "data/levels/ep_4/forest/forest.xml";
constexpr const char* kPalace = "data/levels/ep_4/palace_inside/palace_inside.xml";
constexpr const char* kBoat = "data/levels/ep_5/boat/boat.xml";
constexpr const char* kDistilleryInside = "data/levels/ep_6/distillery_inside/distillery_inside.xml";
constexpr const char* kPenelopesRoom = "data/levels/ep_7/penelopes_room/penelopes_room.xml";
constexpr const char* kGatesCloseUp = "data/levels/ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml";
constexpr const char* kRoomKeys = "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
constexpr const char* kGatesKeys = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";

// Plays generated demo boards through the harness inherited from DemoBoardPlay, with the story's
// cases installed for the test's lifetime.
class PuzzleStory : public ::testing::Test, public test::DemoBoardPlay {
 protected:
  // Keeps the cases that were set before, so the destructor can put them back; otherwise later
  // tests would still run this story's cases.
  PuzzleStory() : DemoBoardPlay({}) { casesBefore = SetBoardStoryCases(StoryBoardCases(Quest::TheStory())); }
  ~PuzzleStory() override { SetBoardStoryCases(std::move(casesBefore)); }

  bool has(UserProfile& player, const std::string& item) { return player.HasInventoryItem(item); }
  // Adds an inventory entry whose only needed part is the item itself, enough for HasInventoryItem
  // to find it.
  void give(UserProfile& player, const std::string& item) {
    InventoryItem entry;
    entry.name = item;
    entry.need_parts = {item};
    player.GetInventory().push_back(entry);
  }
  // True only when the saved game lists that item lying on the ground of that level; a linear scan
  // of all ground items.
  bool grounded(UserProfile& player, const std::string& level, const std::string& item) {
    for (const auto& onGround : player.GetOnGroundItems())
      if (onGround.level == level && onGround.name == item) return true;
    return false;
  }

  // The board cases in place before construction, restored by the destructor.
  BoardStoryCases casesBefore;
};

// Each row: what the player brings, the checks after the first entry, what a later visit
// finds changed by hand, and the checks after entering again.
struct Entry {
  // Puzzle level path, loaded twice for each row.
  const char* level;
  // Sets up the player's saved game before the first entry.
  std::function<void(UserProfile&)> before;
  // Checks after the first entry.
  std::function<void(UserProfile&)> first;
  // Undoes by hand one effect of the first entry, so that the second entry shows whether it redoes
  // it.
  std::function<void(UserProfile&)> between;
  // Checks after the second entry.
  std::function<void(UserProfile&)> again;
};

TEST_F(PuzzleStory, EachPuzzleChangesTheGameOnEntryAsTheStorySays) {
  // Used for rows that need no setup, no undo or no second check.
  const auto nothing = [](UserProfile&) {};
  const Entry entries[] = {
      {"data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml",
       [](UserProfile& p) { p.AddTask(3702); },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("tools_was_enabled"), "yes");
         EXPECT_TRUE(p.WasZoneEverDisabled(kYard, "to_woodworker"));
         EXPECT_TRUE(p.WasZoneEverEnabled({kYard, "to_woodworker_show_roll"}));
         EXPECT_TRUE(p.WasZoneEverDisabled(kAgamemnon, "to_agamemnon_ship_inside_fake"));
         EXPECT_TRUE(p.WasZoneEverEnabled({kAgamemnon, "to_agamemnon_ship_inside"}));
         // Task 3702 is replaced by 3703 and 3711, in that order.
         EXPECT_EQ(p.GetTasks(), (std::vector<int>{3703, 3711}));
       },
       [](UserProfile& p) { p.RemoveTask(3703); },
       [](UserProfile& p) { EXPECT_EQ(p.GetTasks(), std::vector<int>{3711}); }},
      {"data/levels/ep_1/build_horse/build_horse.xml", [](UserProfile& p) { p.AddTask(3703); },
       [](UserProfile& p) { EXPECT_FALSE(p.HasTask(3703)); }, nothing, nothing},
      {"data/levels/ep_1/cards_minigame/cards_minigame.xml",
       [this](UserProfile& p) {
         // The roll is given so that the first entry can be seen taking it.
         give(p, "athena_roll");
         p.AddTask(3704);
       },
       [this](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("agamemnon_must_give_ring"), "yes");
         EXPECT_TRUE(p.WasZoneEverEnabled({kAgamemnonInside, "to_agamemnon_after_cards"}));
         EXPECT_FALSE(has(p, "athena_roll"));
         EXPECT_FALSE(p.HasTask(3704));
       },
       [this](UserProfile& p) { give(p, "athena_roll"); },
       [this](UserProfile& p) { EXPECT_TRUE(has(p, "athena_roll")) << "a second entry changes nothing"; }},
      {"data/levels/ep_2/repair_bridge/repair_bridge.xml", [](UserProfile& p) { p.AddTask(3716); },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("bridge_enabled"), "yes");
         EXPECT_TRUE(p.IsObjectDisabled(kBridge, "bridge_2"));
         EXPECT_FALSE(p.HasTask(3716));
         EXPECT_TRUE(p.WasZoneEverDisabled(kBridge, "another_side_text"));
       },
       [](UserProfile& p) { p.ShowLevelObject(kBridge, "bridge_2", false, true, 0, 3); },
       [](UserProfile& p) {
         EXPECT_FALSE(p.IsObjectDisabled(kBridge, "bridge_2")) << "a second entry changes nothing";
       }},
      {"data/levels/ep_2/flute_mini_game/flute_mini_game.xml", nothing,
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("cyclops_cave_lock_enabled"), "yes");
         EXPECT_EQ(p.GetFlag("need_cyclop_snoring_ep2"), "yes");
         EXPECT_TRUE(p.WasZoneEverEnabled({kCave, "to_use_key"}));
         EXPECT_TRUE(p.WasZoneEverEnabled({kCave, "to_table_key"}));
         EXPECT_TRUE(p.WasZoneEverDisabled(kCave, "to_use_key_fake"));
         EXPECT_TRUE(p.IsObjectDisabled(kCave, "polyphem_legs"));
         EXPECT_FALSE(p.IsObjectDisabled(kCave, "polyphem_sleeping_head"));
       },
       [](UserProfile& p) { p.SetFlag("need_cyclop_snoring_ep2", ""); },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("need_cyclop_snoring_ep2"), "") << "a second entry changes nothing";
       }},
      {"data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml",
       [](UserProfile& p) {
         p.AddTask(3719);
         p.AddTask(3720);
         // Three fish are hidden beforehand; the first entry must both ground them and show them.
         for (const char* fish : {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"})
           p.HideLevelObject(kRiverside, fish, false, false, 0, true, 0);
       },
       [this](UserProfile& p) {
         // Task 3720 is gone; 3721 and 3722 now stand before the kept 3719.
         EXPECT_EQ(p.GetTasks(), (std::vector<int>{3721, 3722, 3719}));
         EXPECT_EQ(p.GetOnGroundItems().size(), 3u);
         for (const char* fish : {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"}) {
           EXPECT_TRUE(grounded(p, kRiverside, fish)) << fish;
           EXPECT_FALSE(p.IsObjectDisabled(kRiverside, fish)) << fish;
         }
       },
       [](UserProfile& p) { p.GetOnGroundItems().clear(); },
       [](UserProfile& p) { EXPECT_TRUE(p.GetOnGroundItems().empty()); }},
      {"data/levels/ep_3/open_doors_minigame/open_doors.xml", nothing,
       [](UserProfile& p) { EXPECT_EQ(p.GetFlag("need_open_doors_to_helios"), "yes"); },
       [](UserProfile& p) { p.SetFlag("need_open_doors_to_helios", "no"); },
       [](UserProfile& p) { EXPECT_EQ(p.GetFlag("need_open_doors_to_helios"), "yes") << "every entry"; }},
      {"data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml",
       [](UserProfile& p) {
         p.AddTask(3735);
         p.AddTask(3736);
       },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("need_effects_on_altar"), "yes");
         // Both 3735 and 3736 are removed.
         EXPECT_TRUE(p.GetTasks().empty());
       },
       nothing, nothing},
      {"data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml", nothing,
       [](UserProfile& p) { EXPECT_EQ(p.GetFlag("need_open_heliso_altar_doors"), "yes"); }, nothing, nothing},
      {"data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml", [](UserProfile& p) { p.AddTask(3741); },
       [this](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("need_dialog_after_repair_ship"), "yes");
         EXPECT_EQ(p.GetFlag("was_enabled_repaired_ship"), "yes");
         EXPECT_TRUE(p.IsObjectDisabled(kCoast, "sail"));
         EXPECT_TRUE(p.IsObjectDisabled(kCoast, "mast_backgrnd"));
         EXPECT_TRUE(grounded(p, kCoast, "ropes_fixed"));
         EXPECT_EQ(p.GetTasks(), std::vector<int>{3742});
       },
       [](UserProfile& p) {
         p.SetFlag("need_dialog_after_repair_ship", "no");
         p.ShowLevelObject(kCoast, "sail", false, true, 0, 3);
         p.RemoveTask(3742);
       },
       [](UserProfile& p) {
         // This row mixes both kinds: the flag returns on every entry, while the sail and task
         // 3742 are handled only on the first.
         EXPECT_EQ(p.GetFlag("need_dialog_after_repair_ship"), "yes") << "every entry";
         EXPECT_FALSE(p.IsObjectDisabled(kCoast, "sail")) << "the coast only once";
         EXPECT_FALSE(p.HasTask(3742));
       }},
      {"data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml", [](UserProfile& p) { p.AddTask(3746); },
       [](UserProfile& p) { EXPECT_FALSE(p.HasTask(3746)); }, nothing, nothing},
      {"data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml", nothing,
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("bone_ep4_added"), "yes");
         EXPECT_EQ(p.GetFlag("monkey_must_throw_bone"), "yes");
         EXPECT_TRUE(p.WasZoneEverDisabled(kForest, "to_monkeys"));
         // Task 3745 is added by the entry itself; nothing in before gives it.
         EXPECT_TRUE(p.HasTask(3745));
       },
       [](UserProfile& p) {
         p.RemoveTask(3745);
         p.SetFlag("monkey_must_throw_bone", "");
       },
       [](UserProfile& p) {
         EXPECT_FALSE(p.HasTask(3745));
         EXPECT_EQ(p.GetFlag("monkey_must_throw_bone"), "");
       }},
      {"data/levels/ep_4/identification_minigame/identification_minigame.xml",
       [](UserProfile& p) { p.AddTask(3743); },
       [this](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("to_puzlle_ep4_enabled"), "yes");
         EXPECT_TRUE(p.WasZoneEverEnabled({kPalace, "to_move_table_ep4"}));
         EXPECT_TRUE(grounded(p, kPalace, "sail_ep4"));
         EXPECT_TRUE(grounded(p, kPalace, "puzzle_part_1_ep4"));
         EXPECT_FALSE(p.HasTask(3743));
       },
       [](UserProfile& p) { p.GetOnGroundItems().clear(); },
       [](UserProfile& p) { EXPECT_TRUE(p.GetOnGroundItems().empty()) << "a second entry changes nothing"; }},
      {"data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml",
       [](UserProfile& p) { p.AddTask(3751); },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("to_click_on_sail_enabled_ep5"), "yes");
         EXPECT_TRUE(p.WasZoneEverEnabled({kBoat, "to_sail"}));
         // 3753 is put ahead of 3751, which stays.
         EXPECT_EQ(p.GetTasks(), (std::vector<int>{3753, 3751}));
       },
       [](UserProfile& p) { p.RemoveTask(3753); },
       [](UserProfile& p) { EXPECT_EQ(p.GetTasks(), std::vector<int>{3751}) << "the task only once"; }},
      {"data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml", nothing,
       [](UserProfile& p) { EXPECT_EQ(p.GetFlag("need_enable_tiresiy"), "yes"); }, nothing, nothing},
      {"data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml",
       [](UserProfile& p) { p.HideLevelObject(kDistilleryInside, "pipes", false, false, 0, true, 0); },
       [](UserProfile& p) {
         EXPECT_EQ(p.GetFlag("pipes_ep6_on_right_place"), "yes");
         EXPECT_FALSE(p.IsObjectDisabled(kDistilleryInside, "pipes"));
       },
       [](UserProfile& p) { p.HideLevelObject(kDistilleryInside, "pipes", false, false, 0, true, 0); },
       [](UserProfile& p) {
         EXPECT_TRUE(p.IsObjectDisabled(kDistilleryInside, "pipes")) << "a second entry changes nothing";
       }},
      {"data/levels/ep_6/trianglesMinigame/triangles_minigame.xml", nothing,
       [](UserProfile& p) { EXPECT_EQ(p.GetFlag("need_open_hidden_doors_ep6"), "yes"); }, nothing, nothing},
  };
  // Counts players so each row gets its own new player and saved game, and rows cannot see each
  // other's changes.
  int players = 0;
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.level);
    // The pre-increment makes the names "player 1", "player 2" and so on.
    UserProfile* player = harness.choosePlayer("casual", L"player " + std::to_wstring(++players));
    entry.before(*player);
    // An ASSERT inside the loop returns from the whole test, so a level that fails to load ends
    // all later rows too.
    ASSERT_TRUE(harness.loadLevel(entry.level));
    entry.first(*player);
    entry.between(*player);
    // The same level loaded again is the entry that finds the first one already had.
    ASSERT_TRUE(harness.loadLevel(entry.level));
    entry.again(*player);
  }
}

// Each keys level changes its place on its first entry; the entry that finds both entered
// forgets both and takes the bunch of keys, so that a later entry changes its place again.
TEST_F(PuzzleStory, TheKeysLevelsChangeTheirPlacesUntilBothWereEntered) {
  // One player for all four entries, so the started flags carry from one entry to the next.
  UserProfile* player = harness.choosePlayer();
  // The keys and the two hidden objects let the final checks show what the entries gave back and
  // took.
  give(*player, "bunch_of_keys_ep7");
  player->HideLevelObject(kPenelopesRoom, "key_broken", false, false, 0, true, 0);
  player->HideLevelObject(kGatesCloseUp, "house_lock_key", false, false, 0, true, 0);
  // roomFlag and gatesFlag are the expected started flags after the entry; keysKept says whether
  // the bunch of keys is still in the inventory.
  const struct {
    const char* level;
    const char* roomFlag;
    const char* gatesFlag;
    bool keysKept;
  } entries[] = {
      {kRoomKeys, "yes", "", true},
      {kRoomKeys, "yes", "", true},
      {kGatesKeys, "", "", false},
      {kRoomKeys, "yes", "", false},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.level);
    // Cleared before each load, so the check below sees only what this load set: "yes" only after
    // a gates entry.
    player->SetFlag("need_open_gates_inc_dialog_ep7", "");
    ASSERT_TRUE(harness.loadLevel(entry.level));
    EXPECT_EQ(player->GetFlag("penelope_keys_minigame_started"), entry.roomFlag);
    EXPECT_EQ(player->GetFlag("gates_keys_minigame_started"), entry.gatesFlag);
    EXPECT_EQ(has(*player, "bunch_of_keys_ep7"), entry.keysKept);
    // Compares the pointers, which match because each row uses the same constants.
    EXPECT_EQ(player->GetFlag("need_open_gates_inc_dialog_ep7"), entry.level == kGatesKeys ? "yes" : "");
  }
  // State after all four entries: both key zones were enabled, the broken key and the lock key are
  // shown, and the house lock is hidden.
  EXPECT_TRUE(player->WasZoneEverEnabled({kPenelopesRoom, "to_click_on_key_ep7"}));
  EXPECT_FALSE(player->IsObjectDisabled(kPenelopesRoom, "key_broken"));
  EXPECT_TRUE(player->WasZoneEverEnabled({kGatesCloseUp, "to_click_on_gates_key_ep7"}));
  EXPECT_TRUE(player->IsObjectDisabled(kGatesCloseUp, "house_lock"));
  EXPECT_FALSE(player->IsObjectDisabled(kGatesCloseUp, "house_lock_key"));
}

}  // namespace
