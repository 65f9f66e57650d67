/*
 * Covers three lookups: comparing paths while ignoring letter case and slash direction, the fixed
 * set of items that go straight into the hand, and finding the item that needs a collect part. The
 * last test fills the shared global ItemDescriptions and clears it before and after, so other
 * tests see an empty table.
 */
#include "game/shell/GameLookups.h"

#include "game/shell/GameGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(GameLookups, PathsEqualIgnoresLetterCaseAndSlashDirection) {
  EXPECT_TRUE(PathsEqual("data/levels/EP_1/Hall.xml", "DATA\\Levels\\ep_1\\hall.XML"));
  EXPECT_TRUE(PathsEqual("", ""));
  EXPECT_FALSE(PathsEqual("data/levels/hall.xml", "data/levels/hall2.xml"));
  // Doubled separators are not merged, and a slash never matches another character such as '_'.
  EXPECT_FALSE(PathsEqual("data//hall.xml", "data/hall.xml"));
  EXPECT_FALSE(PathsEqual("data/hall.xml", "data/hall.xmL_"));
  EXPECT_FALSE(PathsEqual("data/hall.xml", "data_hall.xml"));
  EXPECT_FALSE(PathsEqual("data/hall.xml", "Data/Hall.xmk"));
}

TEST(GameLookups, OnlyTheThreeHandItemsGoStraightIntoTheHand) {
  for (const char* name : {"kitchen_key_ep7", "jug_wine_ep4", "glass_wine_ep4"}) {
    EXPECT_TRUE(IsItemTakenIntoHand(name)) << name;
  }
  // The names must match exactly: a capital letter or another episode number fails.
  for (const char* name : {"Kitchen_key_ep7", "jug_wine_ep5", "", "sword"}) {
    EXPECT_FALSE(IsItemTakenIntoHand(name)) << name;
  }
}

TEST(GameLookups, TheItemOfACollectPartIsTheFirstByNameThatNeedsIt) {
  ItemDescriptions.clear();
  ItemDescriptions["lamp"].need_parts = {"wick", "oil"};
  ItemDescriptions["amulet"].need_parts = {"chain", "oil"};
  ItemDescriptions["sword"].have_parts = {"blade"};
  // Both "lamp" and "amulet" need oil, and "amulet" wins because it comes first by name. Parts an
  // item already has do not count, and no match gives the empty string.
  EXPECT_EQ(FindItemOfCollectPart("oil"), "amulet");
  EXPECT_EQ(FindItemOfCollectPart("wick"), "lamp");
  EXPECT_EQ(FindItemOfCollectPart("blade"), "");  // had, not needed
  ItemDescriptions.clear();
}

}  // namespace
