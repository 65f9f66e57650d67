/*
 * Builds hint records from XML elements and keeps the current player's list. MakePassLevelHint
 * picks the class by element name. Each constructor reads the shared attributes through the base
 * constructor, then its own. An attribute absent from the element leaves the member's default in
 * place. HintList owns the records, and RemoveHintFromList erases one by name.
 */
#include "game/shell/PassLevelHints.h"

#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

std::vector<std::unique_ptr<CPassLevelBaseHint>> HintList;

namespace {

// Fills the text when the attribute is present.
void ReadText(const XmlNode& node, const char* attribute, std::string& text) {
  if (const XmlAttribute* found = node.FindAttribute(attribute)) text = found->value;
}

// The attribute's value is split at spaces into separate names; an absent attribute leaves the
// list untouched.
void ReadList(const XmlNode& node, const char* attribute, std::vector<std::string>& words) {
  if (const XmlAttribute* found = node.FindAttribute(attribute)) SplitBySpaces(found->value, words);
}

}  // namespace

CPassLevelBaseHint::CPassLevelBaseHint(int hintType, const XmlNode& node) : type(hintType) {
  ReadText(node, "level_xml", level);
  ReadText(node, "name", name);
  ReadSwitch(node, "enabled", enabled);
}

CPassLevelMoveHint::CPassLevelMoveHint(const XmlNode& node)
    : CPassLevelBaseHint(HintTypeMove, node) {
  ReadText(node, "transfert_zone_name", zoneName);
}

CPassLevelUseHint::CPassLevelUseHint(const XmlNode& node) : CPassLevelBaseHint(HintTypeUse, node) {
  ReadList(node, "item_name", itemNames);
  // Only a single listed item is shown at once. With none or several, itemName stays empty: "key
  // rope" gives two names and no itemName.
  if (itemNames.size() == 1) itemName = itemNames.front();
  ReadText(node, "transfert_zone_name", zoneName);
}

CPassLevelTakeHint::CPassLevelTakeHint(const XmlNode& node)
    : CPassLevelBaseHint(HintTypeTake, node) {
  ReadList(node, "object_name", objectNames);
  if (const XmlAttribute* found = node.FindAttribute("on_level_only_text"))
    onLevelOnlyText = TextIdOf(found->value);
  ReadText(node, "object_over_name", objectOverName);
}

std::unique_ptr<CPassLevelBaseHint> MakePassLevelHint(const XmlNode& node) {
  if (node.name == "use") return std::make_unique<CPassLevelUseHint>(node);
  if (node.name == "take") return std::make_unique<CPassLevelTakeHint>(node);
  if (node.name == "move") return std::make_unique<CPassLevelMoveHint>(node);
  // Unknown elements give null, so the caller must check before storing the record.
  return nullptr;
}

void RemoveHintFromList(const std::string& name) {
  auto found = std::find_if(HintList.begin(), HintList.end(),
                            [&](const auto& hint) { return hint->name == name; });
  // Only the first match is erased; later hints with the same name stay in the list.
  if (found != HintList.end()) HintList.erase(found);
}
