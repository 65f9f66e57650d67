// What a click on a zone does, on the walk board and in the close-ups alike: the zone's help
// text for the item in hand is fetched; a zone that accepts the item uses it (the story's
// UseItemOnZone); any other click is told to the story as a plain ClickZone, a refused item
// earns a wrong-item line and goes back to its slot; then the help text shows. The callers
// differ only where their policy says.
#pragma once

class CBaseBoard;
class CTransfertZone;

struct ZoneClickPolicy {
  // An accepted item plays the zone's use sound for it.
  bool useSoundForItem;
  // A refused item without a help text of its own shows a wrong-item line instead.
  bool wrongItemLine;
  // The story hears of a plain click before the wrong-item line and before the "any" use
  // sound of a zone taking no items, or after them.
  bool storyHearsFirst;
};

inline constexpr ZoneClickPolicy kWalkBoardZoneClick{true, true, true};
inline constexpr ZoneClickPolicy kCloseUpZoneClick{true, true, false};
inline constexpr ZoneClickPolicy kChestZoneClick{false, false, false};

// The road up to where the callers part. The board (the one on screen; null when none)
// holds the item in hand and shows the lines. True when the zone takes no items at all:
// the caller then follows the zone (its transfer target, the item in hand).
bool RunZoneClick(CTransfertZone* zone, CBaseBoard* board, const ZoneClickPolicy& policy);
