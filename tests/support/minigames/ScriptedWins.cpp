/*
 * Plays two puzzle boards to a win through the harness mouse. The Tiresius room board is won by
 * carrying each labelled bar object to the help position of its "to_" zone, with a wait before
 * each one. The identification board is won by clicking, turn by turn, the animal whose name the
 * board seeks at that moment. Each win ends by expecting the board solved.
 */
#include "tests/support/minigames/ScriptedWins.h"

#include "game/minigames/CIdentificationBoard.h"
#include "game/minigames/CTiresiusRoomBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "tests/support/minigames/BoardHarness.h"

#include <gtest/gtest.h>

namespace test {

void CarryBarItem(BoardHarness& harness, CTiresiusRoomBoard& board, const std::string& name,
                  const Voro::Vector2& to) {
  CDrawableObject* item = board.FindObject(name);
  ASSERT_NE(item, nullptr) << name;
  const Voro::Vector2 from = item->GetPosition();
  // The first click at the object's own position picks it up. The move and one update let the
  // board read the cursor at the target before the second click drops it there.
  harness.click(int(from.x), int(from.y));
  harness.moveMouse(int(to.x), int(to.y));
  harness.update(1);
  harness.click(int(to.x), int(to.y));
}

Voro::Vector2 PlaceOfBarItem(CTiresiusRoomBoard& board, const std::string& name) {
  CTransfertZone* zone = board.FindZone("to_" + name);
  // EXPECT rather than ASSERT, because this function returns a value; (0, 0) is returned for a
  // missing zone.
  EXPECT_NE(zone, nullptr) << name;
  return zone ? zone->GetHelpPos() : Voro::Vector2(0, 0);
}

void WinTiresiusRoom(BoardHarness& harness) {
  auto* board = dynamic_cast<CTiresiusRoomBoard*>(harness.board());
  ASSERT_NE(board, nullptr);
  // The labels follow the bar's order, first set before second.
  for (const TiresiusItemLabel& label : board->Labels()) {
    const std::string name = label.object->GetName();
    SCOPED_TRACE(name);
    // The second six fade in after the sixth.
    harness.update(60);
    CarryBarItem(harness, *board, name, PlaceOfBarItem(*board, name));
  }
  EXPECT_TRUE(board->IsSolved());
}

void ClickAnimal(BoardHarness& harness, CIdentificationBoard& board, int index, int clicks) {
  CDrawableObject* animal = board.FindObject(CIdentificationBoard::AnimalName(index));
  ASSERT_NE(animal, nullptr) << CIdentificationBoard::AnimalName(index);
  const Voro::Vector2 centre = animal->GetPosition();
  // Sent straight to the manager rather than through the harness press, so the given click count
  // reaches the board.
  harness.manager().OnMouseMove(int(centre.x), int(centre.y));
  harness.manager().OnMouseDown(int(centre.x), int(centre.y), clicks);
  harness.manager().OnMouseUp(int(centre.x), int(centre.y), clicks);
}

int SoughtAnimal(const CIdentificationBoard& board) {
  // Linear search over the kIconCount names; -1 is returned when the sought name matches none.
  for (int index = 0; index < CIdentificationBoard::kIconCount; ++index)
    if (CIdentificationBoard::AnimalName(index) == board.GetAnimalName()) return index;
  return -1;
}

void WinIdentification(BoardHarness& harness) {
  auto* board = dynamic_cast<CIdentificationBoard*>(harness.board());
  ASSERT_NE(board, nullptr);
  // At most kIconCount turns, ending early once the board is solved. If no animal is sought,
  // ASSERT_GE fails and returns.
  for (int turn = 0; turn < CIdentificationBoard::kIconCount && !board->IsSolved(); ++turn) {
    // The next icon fades into the panel.
    harness.update(50);
    const int index = SoughtAnimal(*board);
    ASSERT_GE(index, 0);
    ClickAnimal(harness, *board, index);
  }
  EXPECT_TRUE(board->IsSolved());
}

}  // namespace test
