/*
 * Tests the pass-level hint records (move, use, take) and the global hint list. The checks cover
 * each record's defaults, how its constructor reads the attributes of an XmlNode, and whether
 * copies and assignments keep every field. MakePassLevelHint picks the record type from the
 * element name and returns null for any other name. Records go into the global HintList, and
 * RemoveHintFromList takes them out by name. The element helper builds the XmlNode inputs and
 * keeps each of them alive until the program ends.
 */
#include "game/shell/PassLevelHints.h"

#include "game/shell/XmlNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An element of the hints file.
const XmlNode& element(const std::string& name,
                       std::vector<std::pair<std::string, std::string>> attributes) {
  // Every node is heap-allocated and owned by this static vector. A reference handed out earlier
  // stays valid when later calls grow the vector, because only the pointers move.
  static std::vector<std::unique_ptr<XmlNode>> made;
  made.push_back(std::make_unique<XmlNode>(name));
  for (const auto& a : attributes) made.back()->AddAttribute(a.first, a.second);
  return *made.back();
}

TEST(PassLevelHints, DefaultRecordsAreNotInitedEnabledAndTyped) {
  CPassLevelMoveHint move;
  CPassLevelUseHint use;
  CPassLevelTakeHint take;
  // A default record is named "not_inited", is enabled, and carries the type of its class. A take
  // hint defaults onLevelOnlyText to -1 and objectOverName to empty.
  EXPECT_EQ(move.name, "not_inited");
  EXPECT_TRUE(use.enabled);
  EXPECT_EQ(move.type, HintTypeMove);
  EXPECT_EQ(use.type, HintTypeUse);
  EXPECT_EQ(take.type, HintTypeTake);
  EXPECT_EQ(take.onLevelOnlyText, -1);
  EXPECT_TRUE(take.objectOverName.empty());
}

TEST(PassLevelHints, RecordsReadTheirAttributes) {
  const XmlNode& useNode = element("use", {{"level_xml", "data/levels/ep_1/hall/hall.xml"},
                                    {"name", "use_key_ep1"},
                                    {"enabled", "0"},
                                    {"item_name", "key"},
                                    {"transfert_zone_name", "door"}});
  // The attributes map as follows: level_xml goes to level and name to name. enabled "0" gives
  // false, item_name is split on spaces into itemNames, and transfert_zone_name goes to zoneName.
  CPassLevelUseHint use(useNode);
  EXPECT_EQ(use.level, "data/levels/ep_1/hall/hall.xml");
  EXPECT_EQ(use.name, "use_key_ep1");
  EXPECT_FALSE(use.enabled);
  EXPECT_EQ(use.itemNames, std::vector<std::string>{"key"});
  // With exactly one item, itemName is filled with that item.
  EXPECT_EQ(use.itemName, "key");
  EXPECT_EQ(use.zoneName, "door");

  // With two items the controller picks the one the player holds.
  CPassLevelUseHint either(element("use", {{"item_name", "key crowbar"}}));
  EXPECT_EQ(either.itemNames, (std::vector<std::string>{"key", "crowbar"}));
  // With two items, itemName is left empty. An element without "enabled" gives an enabled record.
  EXPECT_TRUE(either.itemName.empty());
  EXPECT_TRUE(either.enabled);

  CPassLevelTakeHint take(element("take", {{"object_name", "coin ring"},
                                           {"on_level_only_text", "42"},
                                           {"object_over_name", "lid"}}));
  // object_name is split on spaces, and on_level_only_text is read as the integer 42.
  EXPECT_EQ(take.objectNames, (std::vector<std::string>{"coin", "ring"}));
  EXPECT_EQ(take.onLevelOnlyText, 42);
  EXPECT_EQ(take.objectOverName, "lid");
  CPassLevelTakeHint plain(element("take", {}));
  // Without on_level_only_text the take hint keeps -1.
  EXPECT_EQ(plain.onLevelOnlyText, -1);

  CPassLevelMoveHint move(element("move", {{"transfert_zone_name", "to_yard"}}));
  EXPECT_EQ(move.zoneName, "to_yard");
}

TEST(PassLevelHints, CopiesKeepEveryField) {
  CPassLevelTakeHint take(element("take", {{"name", "take_coin_ep2"},
                                           {"level_xml", "data/levels/ep_2/cave/cave.xml"},
                                           {"enabled", "0"},
                                           {"object_name", "coin"},
                                           {"on_level_only_text", "12"},
                                           {"object_over_name", "lid"}}));
  // The copy constructor must carry the base fields (name, level, enabled, type) as well as the
  // take-specific ones.
  CPassLevelTakeHint copy(take);
  EXPECT_EQ(copy.name, "take_coin_ep2");
  EXPECT_EQ(copy.level, "data/levels/ep_2/cave/cave.xml");
  EXPECT_FALSE(copy.enabled);
  EXPECT_EQ(copy.type, HintTypeTake);
  EXPECT_EQ(copy.objectNames, take.objectNames);
  EXPECT_EQ(copy.onLevelOnlyText, 12);
  EXPECT_EQ(copy.objectOverName, "lid");

  // The controller copies into records it already holds.
  CPassLevelUseHint use(element("use", {{"name", "use_rope_ep2"}, {"item_name", "rope hook"},
                                        {"transfert_zone_name", "well"}}));
  // itemName is set by hand after construction. The assignment below must keep it as it is, not
  // work it out again from itemNames.
  use.itemName = "hook";
  CPassLevelUseHint usedSlot;
  usedSlot = use;
  EXPECT_EQ(usedSlot.name, "use_rope_ep2");
  EXPECT_EQ(usedSlot.type, HintTypeUse);
  EXPECT_EQ(usedSlot.itemNames, use.itemNames);
  EXPECT_EQ(usedSlot.itemName, "hook");
  EXPECT_EQ(usedSlot.zoneName, "well");
  CPassLevelMoveHint moveSlot;
  // Assigning from a temporary into a default-built record must also overwrite the name and the
  // zone.
  moveSlot = CPassLevelMoveHint(element("move", {{"name", "move_to_cave_ep2"},
                                                 {"transfert_zone_name", "to_cave"}}));
  EXPECT_EQ(moveSlot.name, "move_to_cave_ep2");
  EXPECT_EQ(moveSlot.zoneName, "to_cave");
}

TEST(PassLevelHints, ElementsAreRecognisedByNameAndRemovedByName) {
  // An element name that no record type matches gives null.
  EXPECT_EQ(MakePassLevelHint(element("note", {})), nullptr);
  HintList.push_back(MakePassLevelHint(element("move", {{"name", "a"}})));
  HintList.push_back(MakePassLevelHint(element("take", {{"name", "b"}})));
  HintList.push_back(MakePassLevelHint(element("use", {{"name", "a"}})));
  // Only the first record named "a", the move hint, is removed; the use hint also named "a" stays.
  // An unknown name changes nothing, and the remaining records keep their order.
  RemoveHintFromList("a");
  RemoveHintFromList("missing");
  ASSERT_EQ(HintList.size(), 2u);
  EXPECT_EQ(HintList[0]->type, HintTypeTake);
  EXPECT_EQ(HintList[1]->type, HintTypeUse);
  // HintList is shared by the whole program, so it is emptied here for the tests that follow.
  HintList.clear();
}

}  // namespace
