/*
 * Tests the intrusive list KObjectList, whose items derive from KObjectListable and carry their
 * own links, while the list keeps first, last and a count. walk follows the forward links through
 * after, and walkBack follows previous from last. Comparing the two checks that both directions
 * agree after each link and unlink.
 */
#include "engine/KObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Item : KObjectListable {
  explicit Item(int v) : value(v) {}
  int value;
};

std::vector<int> walk(const KObjectList<Item>& list) {
  std::vector<int> values;
  for (Item* i = list.first; i; i = KObjectList<Item>::after(i)) values.push_back(i->value);
  return values;
}

std::vector<int> walkBack(const KObjectList<Item>& list) {
  std::vector<int> values;
  // previous is held as the base type, hence the cast. Inserting at the front puts the backward
  // walk in forward order, so it can be compared with walk directly.
  for (Item* i = list.last; i; i = static_cast<Item*>(i->previous)) values.insert(values.begin(), i->value);
  return values;
}

TEST(KObjectList, WalkFollowsLinkOrder) {
  KObjectList<Item> list;
  Item a(1), b(2), c(3);
  list.link(&a);
  list.link(&b);
  list.link(&c);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(walk(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(walkBack(list), walk(list));
}

TEST(KObjectList, UnlinkAtEveryPositionKeepsTheRestInOrder) {
  struct Case {
    int removed;
    std::vector<int> left;
  } cases[] = {{0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}};
  for (const Case& c : cases) {
    KObjectList<Item> list;
    // A fresh list for each case tests removing the first, the middle and the last item.
    Item items[] = {Item(1), Item(2), Item(3)};
    for (Item& i : items) list.link(&i);
    list.unlink(&items[c.removed]);
    EXPECT_EQ(list.count, 2) << "removed " << c.removed;
    EXPECT_EQ(walk(list), c.left) << "removed " << c.removed;
    EXPECT_EQ(walkBack(list), c.left) << "removed " << c.removed;
    // A second unlink of the same object changes nothing.
    list.unlink(&items[c.removed]);
    EXPECT_EQ(list.count, 2);
  }
}

TEST(KObjectList, EmptiesAndRefills) {
  KObjectList<Item> list;
  Item a(1), b(2);
  list.link(&a);
  list.unlink(&a);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  // An unlinked item can be linked again, and linking b before a gives the order 2, 1.
  list.link(&b);
  list.link(&a);
  EXPECT_EQ(walk(list), (std::vector<int>{2, 1}));
}

}  // namespace
