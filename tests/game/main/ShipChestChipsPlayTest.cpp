// The ship chest's chips puzzle on the generated data, as a player meets it: the chips lie
// scrambled in their frame of 4 x 3 cells with the last cell empty; the chip brought from the
// luggage space, used on its place, starts the puzzle; clicks on the chips slide them to a
// win, which opens Kelvora's box on the ship, fades in the twelfth chip and lets the herbs
// be taken.
#include "game/scene/parts/InventoryPanel.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

namespace shipchesttest {

using boottest::kPatience;

const std::string kShipLevel = "data/levels/ep_1/ship/ship.xml";
const std::string kChestLevel = "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";

// Twelve cells, four to a row, 93 pixels apart, the first centred on (110.5, 90.5).
constexpr int kColumns = 4, kCells = 12, kLastCell = 11;
Voro::Vector2 CellCentre(int cell) { return Voro::Vector2(cell % 4 * 93 + 110.5f, cell / 4 * 93 + 90.5f); }

// The chip in each cell, 0 for the empty one.
using Grid = std::array<int, kCells>;

int Distance(const Grid& grid) {
  int sum = 0;
  for (int cell = 0; cell < kCells; ++cell)
    if (int chip = grid[size_t(cell)])
      sum += std::abs(cell % kColumns - (chip - 1) % kColumns) + std::abs(cell / kColumns - (chip - 1) / kColumns);
  return sum;
}

// The shortest row of slides to the solved grid, found by deepening searches bounded by each
// chip's distance from its cell: the cells whose chip slides into the empty one, in turn.
class Solver {
 public:
  explicit Solver(const Grid& start) : grid_(start) {
    empty_ = int(std::find(grid_.begin(), grid_.end(), 0) - grid_.begin());
  }
  std::vector<int> Solve(int longest) {
    for (int bound = Distance(grid_); bound <= longest; bound += 2)
      if (Search(0, bound, -1)) return path_;
    return {};
  }

 private:
  bool Search(int done, int bound, int cameFrom) {
    const int left = Distance(grid_);
    if (left == 0) return true;
    if (done + left > bound) return false;
    const int c = empty_ % kColumns, r = empty_ / kColumns;
    const int steps[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
      const int nc = c + step[0], nr = r + step[1], from = nc + nr * kColumns;
      if (nc < 0 || nc >= kColumns || nr < 0 || nr >= kCells / kColumns || from == cameFrom) continue;
      const int was = empty_;
      std::swap(grid_[size_t(was)], grid_[size_t(from)]);
      empty_ = from;
      path_.push_back(from);
      if (Search(done + 1, bound, was)) return true;
      path_.pop_back();
      empty_ = was;
      std::swap(grid_[size_t(was)], grid_[size_t(from)]);
    }
    return false;
  }

  Grid grid_;
  int empty_ = 0;
  std::vector<int> path_;
};

class ShipChestChips : public boottest::BootChain {
 protected:
  ShipChestChips() {
    player = harness.choosePlayer("casual");
    player->SetFlag("tutorial_was_shown", "yes");
  }

  CBaseBoard* board() { return CurrentBoard(); }
  Voro::Vector2 onScreen(const Voro::Vector2& inCloseUp) {
    return Voro::Vector2(closeUp()->x + inCloseUp.x, closeUp()->y + inCloseUp.y);
  }
  // The ship entered with the chip from the luggage space in hand's reach, and the chest's
  // close-up opened from its zone.
  void openTheChest() {
    ASSERT_TRUE(openLevel(kShipLevel)) << levelOnScreen();
    player->PickUpItem("puzzle_part_ep1", board());
    CTransfertZone* zone = board()->FindZone("to_ship_chest_ep1");
    ASSERT_NE(zone, nullptr);
    const Voro::Rect rect = zone->GetRect();
    clickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    ASSERT_TRUE(framesUntil([&] { return closeUp() && closeUp()->IsTransitionDone(); }, kPatience));
    ASSERT_EQ(closeUp()->GetLevelPath(), kChestLevel);
  }
  // The panel rises under the mouse; a click on the chip's slot takes it in hand, and a click
  // on its place in the chest puts it there.
  void putTheChipIn() {
    const int slot = player->FindInventoryItem("puzzle_part_ep1");
    ASSERT_GE(slot, 0);
    harness.moveMouse(512, 740);
    frames(200);
    const Voro::Vector2 at = board()->FindPart<InventoryPanel>()->GetSlotPosition(slot);
    clickAt(int(at.x), int(at.y));
    ASSERT_EQ(board()->GetItemInHandName(), "puzzle_part_ep1");
    CTransfertZone* zone = closeUp()->FindZone("to_use_puzzle_part_ep1");
    ASSERT_NE(zone, nullptr);
    const Voro::Rect rect = zone->GetRect();
    const Voro::Vector2 middle = onScreen(Voro::Vector2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f));
    clickAt(int(middle.x), int(middle.y));
  }
  // The chips' numbers by cell as the close-up holds them, checking each chip's place.
  Grid grid() {
    Grid cells{};
    for (int cell = 0; cell < kCells; ++cell) {
      CDrawableObject* chip = closeUp()->chipGrid[size_t(cell)];
      if (!chip) continue;
      EXPECT_EQ(chip->GetName().rfind("chip_", 0), 0u) << chip->GetName();
      cells[size_t(cell)] = std::atoi(chip->GetName().c_str() + 5);
      EXPECT_LT((chip->GetPosition() - CellCentre(cell)).Length(), 0.01f) << chip->GetName() << " in cell " << cell;
    }
    return cells;
  }
  // A click at the middle of the cell, and frames until its chip has slid into the empty one.
  void slideFrom(int cell) {
    CDrawableObject* chip = closeUp()->chipGrid[size_t(cell)];
    ASSERT_NE(chip, nullptr) << "cell " << cell;
    const Voro::Vector2 at = onScreen(CellCentre(cell));
    harness.click(int(at.x), int(at.y));
    harness.frame();
    ASSERT_EQ(closeUp()->chipGrid[size_t(cell)], nullptr) << chip->GetName() << " did not slide";
    ASSERT_TRUE(framesUntil([&] { return !chip->IsMoving(); }, kPatience)) << chip->GetName();
  }

  UserProfile* player = nullptr;
};

TEST_F(ShipChestChips, TheChipsLieScrambledWithTheLastCellEmptyAndTheMissingChipsPlaceWaiting) {
  ASSERT_NO_FATAL_FAILURE(openTheChest());
  const Grid cells = grid();
  EXPECT_EQ(cells[kLastCell], 0) << "the last cell starts empty";
  EXPECT_EQ(std::set<int>(cells.begin(), cells.end()), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FALSE(closeUp()->IsChipsGameSolved());
  EXPECT_GE(Solver(cells).Solve(80).size(), 20u) << "far from solved";
  // The eleventh chip waits hidden on the cell its zone covers; the twelfth on the last cell.
  CDrawableObject* eleventh = closeUp()->FindObject("chip_11");
  const int eleventhCell = int(std::find(cells.begin(), cells.end(), 11) - cells.begin());
  EXPECT_FALSE(eleventh->IsVisible());
  const Voro::Vector2 place = CellCentre(eleventhCell);
  EXPECT_TRUE(closeUp()->FindZone("to_use_puzzle_part_ep1")->GetRect().Contains(int(place.x), int(place.y)));
  CDrawableObject* twelfth = closeUp()->FindObject("chip_12");
  ASSERT_NE(twelfth, nullptr);
  EXPECT_FALSE(twelfth->IsVisible());
  EXPECT_LT((twelfth->GetPosition() - CellCentre(kLastCell)).Length(), 0.01f);
  EXPECT_TRUE(closeUp()->FindObject("middle")->IsVisible());
  EXPECT_FALSE(player->HasInventoryItem("herbs"));
}

TEST_F(ShipChestChips, PlayedByClicksToAWinThatOpensTheBoxAndFreesTheHerbs) {
  ASSERT_NO_FATAL_FAILURE(openTheChest());
  ASSERT_NO_FATAL_FAILURE(putTheChipIn());
  ASSERT_TRUE(framesUntil([&] { return closeUp()->FindObject("chip_11")->IsVisible(); }, kPatience));
  ASSERT_EQ(player->GetFlag("ship_chest_minigame_enabled"), "yes");
  const std::vector<int> slides = Solver(grid()).Solve(80);
  ASSERT_FALSE(slides.empty());
  for (int cell : slides) {
    ASSERT_NE(player->GetFlag("ship_chest_ep_1_complete"), "yes") << "solved before the last slide";
    ASSERT_NO_FATAL_FAILURE(slideFrom(cell));
  }
  EXPECT_EQ(player->GetFlag("ship_chest_ep_1_complete"), "yes");
  EXPECT_EQ(grid(), (Grid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
  EXPECT_TRUE(player->IsObjectDisabled(kShipLevel, "kelvora_box"));
  EXPECT_FALSE(player->IsObjectDisabled(kShipLevel, "kelvora_box_open"));
  EXPECT_TRUE(board()->FindObject("kelvora_box_open")->IsVisible());
  CDrawableObject* twelfth = closeUp()->FindObject("chip_12");
  EXPECT_TRUE(twelfth->IsVisible());
  EXPECT_LT((twelfth->GetPosition() - CellCentre(kLastCell)).Length(), 0.01f);
  // The middle board and the herbs move to where the win sends them; the herbs are taken.
  CDrawableObject* middle = closeUp()->FindObject("middle");
  CDrawableObject* herbs = closeUp()->FindObject("herbs");
  ASSERT_TRUE(framesUntil([&] { return !middle->IsMoving() && !herbs->IsMoving(); }, 3 * kPatience));
  EXPECT_LT((middle->GetPosition() - Voro::Vector2(259, 340)).Length(), 0.5f);
  EXPECT_LT((herbs->GetPosition() - Voro::Vector2(315, 440)).Length(), 0.5f);
  frames(2);
  EXPECT_TRUE(drawn("chest_increase_dialog/chip_12.png"));
  EXPECT_TRUE(drawn("chest_increase_dialog/herbs.png"));
  ASSERT_NO_FATAL_FAILURE(clickInCloseUp("herbs"));
  EXPECT_TRUE(framesUntil([&] { return player->HasInventoryItem("herbs"); }, kPatience));
}

}  // namespace shipchesttest
