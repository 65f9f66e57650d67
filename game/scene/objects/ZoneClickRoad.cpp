/*
 * Decides what a click on a zone does from the item in hand, which is empty without a board. A
 * zone taking no items gets the story's plain click and the generic use sound. An accepted item is
 * used on the zone, and a refused one gets the plain click, perhaps a wrong-item line, and is
 * released. Any help left is shown last.
 */
#include "game/scene/objects/ZoneClickRoad.h"

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"

#include <string>

namespace {

// The story's plain click, with what the policy puts beside it in its order.
template <typename Beside>
void TellPlainClick(CTransfertZone* zone, const std::string& item, const ZoneClickPolicy& policy,
                    Beside beside) {
  if (policy.storyHearsFirst) ClickZone(zone, item);
  beside();
  if (!policy.storyHearsFirst) ClickZone(zone, item);
}

}  // namespace

bool RunZoneClick(CTransfertZone* zone, CBaseBoard* board, const ZoneClickPolicy& policy) {
  const std::string item = board ? board->GetItemInHandName() : std::string();
  float delay = 0;
  bool specific = false;
  std::wstring help = zone->GetHelpText(item, &delay, &specific);
  const bool takesNoItems = !zone->AcceptsItems();
  if (takesNoItems) {
    TellPlainClick(zone, item, policy, [&] { zone->PlayUseSound("any"); });
    zone->EnableLinkedZones();
  } else if (zone->AcceptsItem(item)) {
    zone->EnableLinkedZones();
    if (policy.useSoundForItem) zone->PlayUseSound(item);
    UseItemOnZone(zone, item);
  } else {
    TellPlainClick(zone, item, policy, [&] {
      if (!policy.wrongItemLine || item.empty() || specific || !board) return;
      board->ShowWrongItemLine();
      // Clearing the help keeps the zone's help line from following the wrong-item line.
      help.clear();
    });
    if (board) board->ReleaseItemInHand(true);
  }
  if (!help.empty() && board) board->ShowHelpLine(help, delay);
  return takesNoItems;
}
