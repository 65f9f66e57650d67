// Wins by mouse for the boards that have no skip button, as a player plays them.
#pragma once

#include "framework/graphics/Rect.h"

#include <string>

class CIdentificationBoard;
class CTiresiusRoomBoard;

namespace test {

class BoardHarness;

// The bar object pressed, carried to the point (an update sees the mouse there) and let go
// by the next press.
void CarryBarItem(BoardHarness& harness, CTiresiusRoomBoard& board, const std::string& name,
                  const Voro::Vector2& to);
// The help position of the zone that takes the bar object ("to_" and its name).
Voro::Vector2 PlaceOfBarItem(CTiresiusRoomBoard& board, const std::string& name);
// Every bar object carried to its place, the second six once they have faded in.
void WinTiresiusRoom(BoardHarness& harness);

// The animal pressed and released at its centre with that click count.
void ClickAnimal(BoardHarness& harness, CIdentificationBoard& board, int index, int clicks = 1);
// The animal sought now; -1 when none.
int SoughtAnimal(const CIdentificationBoard& board);
// Each animal clicked in its turn.
void WinIdentification(BoardHarness& harness);

}  // namespace test
