// The board's inventory panel over the scene harness: slot points and scrolling, the
// panel's icons, counters and labels, items flying into the inventory, found objects
// flying to their list and pictures crossing the screen; and the faults of a long
// inventory, an item without an icon and flights still under way when a board goes.
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/InventoryPanel.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "game/scene/hints/LevelPassItem.h"
#include "game/scene/objects/InventoryFlyItem.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The room's level holds the objects named chest and lamp that the found-object and flying-picture
// tests look up.
constexpr const char* kInventoryRoom = "data/levels/test/room/room.xml";
// A second level, used to take the room's board off screen and to be on screen while another board
// is built.
constexpr const char* kInventoryHall = "data/levels/test/hall/hall.xml";

// A board that shows its level's background and lets the test look at its inventory state.
class InventoryBoard : public CBaseBoard {
 public:
  // The inventory member is initialised before this body runs, so AddPart gets a finished panel.
  explicit InventoryBoard(const std::string& path) : CBaseBoard(path) {
    AddPart(&inventory);
    LoadBackground();
  }
  int GetBoardType() override { return LevelTypeWalking; }
  // What the player's saved game applies to this board, seen only while it is whole.
  void HideObjectsIfLevel(const DisabledObject& object, bool fade, float delay) override {
    hiddenByProfile.push_back(object.image);
    CBaseBoard::HideObjectsIfLevel(object, fade, delay);
  }

  using CBaseBoard::scene;
  std::vector<std::string> hiddenByProfile;
  // Given the board it belongs to; it is declared after hiddenByProfile.
  InventoryPanel inventory{*this};
};

// An image font that records the texts it is asked to draw; every letter is 10 pixels wide.
class TextFont : public Voro::ImageFont {
 public:
  using ImageFont::ImageFont;
  struct Drawn {
    int x, y;
    std::wstring text;
  };
  // Every character is 10 pixels wide, so "Label" measures 50 and "1/3" measures 30.
  int StringWidth(const std::wstring& text) override { return 10 * int(text.size()); }
  // Records the text and its point instead of drawing, so tests compare where each label and
  // counter went.
  void DrawStringAt(Voro::Graphics&, int x, int y, const std::wstring& text) override {
    drawn.push_back({x, y, text});
  }
  std::vector<Drawn> drawn;
};

// Slot 0 is centred at x 255 and each place is 102.5 further on; place 5, the last one in view, is
// at 767.5.
float SlotX(int place) { return 255 + 102.5f * place; }

// Exact comparison, used where a point must not have moved at all or must be the (0, 0) returned
// for a missing slot.
bool SamePoint(const Voro::Vector2& a, const Voro::Vector2& b) { return a.x == b.x && a.y == b.y; }

class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() {
    // The scroll position is global, so it is reset before each test and again after.
    InventoryScrollPosition = 0;
    harness.writeImage("images/test/room/back.png", 200, 100, 0xFF202020u);
    // The chest picture is 64 pixels wide, which is where a found object's end scale of 50 / 64
    // comes from.
    harness.writeImage("images/test/room/chest.png", 64, 48, 0xFF804000u);
    harness.writeImage("images/test/room/lamp.png", 32, 32, 0xFFFFFF00u);
    // The slot background is drawn once under each of the panel's 25 places.
    harness.writeImage("images/interface/hud/item_back.png", 90, 90);
    for (const char* piece : {"left", "middle", "right"})
      harness.writeImage(std::string("images/interface/hud/text_back_") + piece + ".png", 10, 20);
    // The collect animation plays a tenth of a second, the wrong-use one a fifth.
    harness.writeFile("data/animations/collect.anm", animation(10));
    harness.writeFile("data/animations/wrong_use.anm", animation(20));
    harness.loadEmitters({"ho_particles"});
    harness.start();
    // Players saved by an earlier test of the process may come back: each test has its own.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The test's own name becomes the player's name, so a player saved by another test of the same
    // process is not picked up here.
    player = harness.choosePlayer("casual", std::wstring(test.begin(), test.end()));
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new InventoryBoard(path);
    });
  }
  ~InventoryTest() override {
    // Only when useFonts replaced them are the app's two fonts put back, before the font they
    // point to is destroyed.
    if (font) {
      harness.app.FoundItemsFont = gameFonts[0];
      harness.app.ItemsTextFont = gameFonts[1];
    }
    ClearBoardMakers();
    InventoryScrollPosition = 0;
  }

  static std::string animation(int frames) {
    // The first line is the frame count less one; each frame then gets a line of its own.
    std::string text = std::to_string(frames - 1) + "\n100\n";
    for (int i = 0; i < frames; ++i) text += "0 0\n";
    return text;
  }

  InventoryBoard& enter(const std::string& level) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *static_cast<InventoryBoard*>(harness.app.GetBoard());
  }

  Voro::VoroImage* icon(const std::string& name) {
    // Writes a 40 x 40 picture under images/test/items and loads it, so the icons and scene
    // objects of one name share a file.
    const std::string path = "images/test/items/" + name;
    harness.writeImage(path + ".png", 40, 40, 0xFF00FF00u);
    return harness.app.GetImage(path, true, true);
  }
  // An item of the catalogue made of those parts (itself when none are given).
  void catalogue(const std::string& name, std::vector<std::string> parts = {}) {
    InventoryItem item;
    item.name = name;
    item.icon = icon(name);
    item.icon_alpha = 255;
    // Without parts the item is a single piece, its own and only part.
    item.need_parts = parts.empty() ? std::vector<std::string>{name} : parts;
    // Replaces any catalogue entry already stored under this name.
    ItemDescriptions[name] = item;
  }
  // Appends a carried entry with its icon, holding the given parts of those it needs.
  InventoryItem& carry(const std::string& name, std::vector<std::string> need = {},
                       std::vector<std::string> have = {}) {
    InventoryItem item;
    item.name = name;
    item.icon = icon(name);
    item.icon_alpha = 255;
    item.need_parts = need.empty() ? std::vector<std::string>{name} : need;
    // Without a list of parts held, the entry holds all of its parts and is complete.
    item.have_parts = have.empty() ? item.need_parts : have;
    player->GetInventory().push_back(item);
    // A reference into the inventory vector, good only until the next entry is pushed.
    return player->GetInventory().back();
  }
  void carryMany(int count) {
    // Names run item_0 to item_{count - 1}, each with its own icon.
    for (int i = 0; i < count; ++i) carry("item_" + std::to_string(i));
  }
  // A scene object of the board named after its picture, centred on the point.
  CDrawableObject* sceneObject(InventoryBoard& b, const std::string& name, float x, float y) {
    icon(name);
    // The object is named after its picture path, which is how the saved game later lists it as
    // disabled by name.
    auto* object = new CDrawableObject("images/test/items/" + name + ".png");
    object->SetPosition(x, y);
    b.AddObject(object);
    return object;
  }
  // Updates until no flight is left (at most the limit); the number of updates it took.
  int updatesUntilLanded(InventoryBoard& b, int limit = 600) {
    for (int n = 1; n <= limit; ++n) {
      harness.update(1);
      // Checked after each update, so the count returned is the update in which the last flight
      // landed.
      if (b.inventory.flyItems.empty()) return n;
    }
    return -1;
  }
  // FindInventoryItem gives an index, negative when no entry has that name.
  bool carries(const std::string& name) { return player->FindInventoryItem(name) >= 0; }
  TextFont* useFonts() {
    // The font is built on the recording host from a description that sets only a 10-point default
    // size.
    font = std::make_unique<TextFont>(
        &fontHost, harness.writeFile("fonts/recording.txt",
                                     test::utf16LittleEndian(L"SetDefaultPointSize 10;\n")));
    // The game's fonts are saved before the swap so the destructor can put them back.
    gameFonts[0] = harness.app.FoundItemsFont;
    gameFonts[1] = harness.app.ItemsTextFont;
    harness.app.FoundItemsFont = font.get();
    harness.app.ItemsTextFont = font.get();
    return font.get();
  }

  test::SceneHarness harness;
  UserProfile* player = nullptr;
  test::RecordingFontHost fontHost;
  std::unique_ptr<TextFont> font;
  Voro::ImageFont* gameFonts[2] = {};
};

// ---------------------------------------------------------------------------------------
// Slots and scrolling

TEST_F(InventoryTest, WithEightEntriesTheRightButtonScrollsToMinusTwoAndTheLeftBackToZero) {
  // Six places are in view, so eight entries can scroll at most 8 - 6 = 2 places, and extra
  // presses at either end change nothing.
  carryMany(8);
  InventoryBoard& b = enter(kInventoryRoom);
  for (int expected : {-1, -2, -2}) {
    b.inventory.ScrollRight();
    EXPECT_EQ(b.inventory.scrollPosition, expected);
  }
  for (int expected : {-1, 0, 0}) {
    b.inventory.ScrollLeft();
    EXPECT_EQ(b.inventory.scrollPosition, expected);
  }
  harness.update(1);
  // After an update the global position follows the panel's position.
  EXPECT_EQ(InventoryScrollPosition, 0);
}

TEST_F(InventoryTest, AHeldScrollButtonScrollsOnePlaceEachTimeTheSlotsArriveAndStopsAtTheEnd) {
  // Nine entries allow -3; a press scrolls one place at once, and the button stays held.
  carryMany(9);
  InventoryBoard& b = enter(kInventoryRoom);
  b.ButtonPress(InventoryPanel::kRightButtonId);
  EXPECT_EQ(b.inventory.scrollPosition, -1);
  // 102.5 pixels at 3 per update: the points arrive in the 35th update.
  harness.update(34);
  EXPECT_EQ(b.inventory.scrollPosition, -1);
  harness.update(1);
  EXPECT_EQ(b.inventory.scrollPosition, -2);
  harness.update(35);
  EXPECT_EQ(b.inventory.scrollPosition, -3);
  EXPECT_FALSE(b.inventory.scrollRightHeld) << "the end of the panel lets go of the button";
  harness.update(100);
  EXPECT_EQ(b.inventory.scrollPosition, -3);
  // Scrolled three places, entry 3 sits where slot 0 is.
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(3).x, SlotX(0));
}

TEST_F(InventoryTest, CutToFiveEntriesTheScrollIsBackAtZeroTheNextUpdate) {
  carryMany(8);
  InventoryBoard& b = enter(kInventoryRoom);
  b.inventory.ScrollRight();
  b.inventory.ScrollRight();
  harness.update(1);
  EXPECT_EQ(b.inventory.scrollPosition, -2);
  // Five entries fit in the six places in view, so no scroll is left to keep.
  player->GetInventory().resize(5);
  harness.update(1);
  EXPECT_EQ(b.inventory.scrollPosition, 0);
}

TEST_F(InventoryTest, SlotPointsStartInPlaceThenGlideThreePixelsPerUpdate) {
  carryMany(8);
  InventoryBoard& b = enter(kInventoryRoom);
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(0).x, SlotX(0));
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(7).x, SlotX(7));
  // The panel's slots all lie on the row y = 726.
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(7).y, 726);
  b.inventory.ScrollRight();
  harness.update(1);
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(1).x, SlotX(1) - 3);
  // Indices outside the slot points, below 0 or at their size, give (0, 0).
  EXPECT_TRUE(SamePoint(b.inventory.GetSlotPosition(-1), Voro::Vector2(0, 0)));
  EXPECT_TRUE(SamePoint(b.inventory.GetSlotPosition(int(b.inventory.slotPoints.size())), Voro::Vector2(0, 0)));
}

TEST_F(InventoryTest, IncomingItemsScrollThePanelOnePlacePerUpdateUntilTheirPlacesAreInView) {
  carryMany(6);
  catalogue("sword");
  catalogue("shield");
  InventoryBoard& b = enter(kInventoryRoom);
  // Six entries fill the view, so both new items get places out of view, 6 and 7.
  b.FlyToInventory(sceneObject(b, "sword", 100, 100), 0, true, true);
  b.FlyToInventory(sceneObject(b, "shield", 150, 100), 0, true, true);
  ASSERT_EQ(b.inventory.flyItems.size(), 2u);
  EXPECT_EQ(b.inventory.flyItems[0]->slot, 6);
  EXPECT_EQ(b.inventory.flyItems[1]->slot, 7);
  EXPECT_EQ(b.inventory.CountIncomingItems(), 2);
  // The panel scrolls one place per update while flights are on their way, stopping at -2, the
  // most eight entries allow.
  for (int expected : {-1, -2, -2}) {
    harness.update(1);
    EXPECT_EQ(b.inventory.scrollPosition, expected);
  }
  // Once the panel stands still the flights aim at the last two places in view.
  harness.update(80);
  ASSERT_EQ(b.inventory.flyItems.size(), 2u);
  EXPECT_FLOAT_EQ(b.inventory.flyItems[0]->target.x, SlotX(4));
  EXPECT_FLOAT_EQ(b.inventory.flyItems[1]->target.x, SlotX(5));
  EXPECT_GT(updatesUntilLanded(b), 0);
  ASSERT_EQ(player->GetInventory().size(), 8u);
  EXPECT_EQ(player->GetInventory()[6].name, "sword");
  EXPECT_EQ(player->GetInventory()[7].name, "shield");
  EXPECT_EQ(b.inventory.scrollPosition, -2);
}

TEST_F(InventoryTest, PartsFlyToTheSlotOfTheirItemAndANewEntryTakesCountPlusFlightsInTheAir) {
  catalogue("amulet", {"amulet_a", "amulet_b", "amulet_c"});
  catalogue("ring", {"ring_a", "ring_b"});
  catalogue("sword");
  carryMany(7);
  // The amulet is entry 7 with one of its three parts.
  carry("amulet", {"amulet_a", "amulet_b", "amulet_c"}, {"amulet_a"});
  InventoryBoard& b = enter(kInventoryRoom);

  // A part of a carried entry goes to that entry without scrolling the panel.
  b.FlyToInventory(sceneObject(b, "amulet_b", 300, 300), 0, true, true);
  // Both parts of a new item: the second shares the first one's slot.
  b.FlyToInventory(sceneObject(b, "ring_a", 320, 300), 0, true, true);
  b.FlyToInventory(sceneObject(b, "ring_b", 340, 300), 0, true, true);
  b.FlyToInventory(sceneObject(b, "sword", 360, 300), 0, true, true);
  struct Expected {
    int slot;
    bool partOfHeldItem;
  } expected[] = {{7, true}, {9, false}, {9, true}, {11, false}};
  ASSERT_EQ(b.inventory.flyItems.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(b.inventory.flyItems[i]->slot, expected[i].slot) << i;
    EXPECT_EQ(b.inventory.flyItems[i]->partOfHeldItem, expected[i].partOfHeldItem) << i;
  }
  // Only the ring and the sword are new entries; the two parts joining a held item are not
  // counted.
  EXPECT_EQ(b.inventory.CountIncomingItems(), 2);
  EXPECT_GT(updatesUntilLanded(b), 0);
  const std::vector<InventoryItem>& inventory = player->GetInventory();
  // The landed entries are added in order, so the ring ends at index 8 and the sword at 9, below
  // the slot numbers their flights had.
  ASSERT_EQ(inventory.size(), 10u);
  EXPECT_EQ(inventory[7].have_parts, (std::vector<std::string>{"amulet_a", "amulet_b"}));
  EXPECT_EQ(inventory[8].name, "ring");
  EXPECT_EQ(inventory[8].have_parts.size(), 2u);
  EXPECT_EQ(inventory[9].name, "sword");
}

TEST_F(InventoryTest, APartOfACarriedItemDoesNotScrollThePanel) {
  catalogue("amulet", {"amulet_a", "amulet_b"});
  carryMany(7);
  carry("amulet", {"amulet_a", "amulet_b"}, {"amulet_a"});
  InventoryBoard& b = enter(kInventoryRoom);
  // The third argument is false here, unlike in the previous test, and the part still leaves the
  // panel at 0.
  b.FlyToInventory(sceneObject(b, "amulet_b", 300, 300), 0, false, true);
  for (int n = 0; n < 20; ++n) {
    harness.update(1);
    ASSERT_EQ(b.inventory.scrollPosition, 0) << n;
  }
  EXPECT_EQ(b.inventory.CountIncomingItems(), 0);
}

// ---------------------------------------------------------------------------------------
// The panel

TEST_F(InventoryTest, ThePanelDrawsEachIconAtItsSlotWithACounterOfCollectedParts) {
  TextFont* text = useFonts();
  carry("amulet", {"a", "b", "c"}, {"a"});
  carry("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  harness.graphics.clear();
  // The second argument moves the panel down (20 gives y 746 in the next test) and the last is the
  // panel's alpha; 0 and 1 draw it in place, fully visible.
  b.inventory.Draw(&harness.graphics, 0, nullptr, nullptr, 1);
  const std::vector<test::DrawnItem> amulet = harness.graphics.imagesEndingIn("items/amulet.png");
  ASSERT_EQ(amulet.size(), 1u);
  EXPECT_FLOAT_EQ(amulet[0].centerX(), SlotX(0));
  EXPECT_FLOAT_EQ(amulet[0].centerY(), 726);
  EXPECT_FALSE(amulet[0].colorized);
  ASSERT_EQ(harness.graphics.imagesEndingIn("items/sword.png").size(), 1u);
  EXPECT_FLOAT_EQ(harness.graphics.imagesEndingIn("items/sword.png")[0].centerX(), SlotX(1));
  // Only the unfinished item shows its counter, below its icon.
  ASSERT_EQ(text->drawn.size(), 1u);
  // The counter is parts held over parts needed.
  EXPECT_EQ(text->drawn[0].text, L"1/3");
  // 35 pixels left of the slot's middle and 25 below it, at (220, 751).
  EXPECT_EQ(text->drawn[0].x, int(SlotX(0)) - 35);
  EXPECT_EQ(text->drawn[0].y, 726 + 25);
  // A slot image under each of the 25 places.
  EXPECT_EQ(harness.graphics.imagesEndingIn("hud/item_back.png").size(), 25u);
}

TEST_F(InventoryTest, AFadedPanelColoursItsIconsAndTheHintedItemPulses) {
  carry("amulet");
  carry("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  harness.writeFile("data/animations/level_pass_item.anm", "0\n100\n0.5 0.25 0 2 2\n");
  LevelPassItem pass{"sword", std::make_unique<MeshAnimation>("data/animations/level_pass_item.anm")};
  harness.graphics.clear();
  // Half alpha gives 255 × 0.5 = 127 in the icons' colour, and the offset of 20 puts them at 746.
  b.inventory.Draw(&harness.graphics, 20, &pass, nullptr, 0.5f);
  const test::DrawnItem amulet = harness.graphics.imagesEndingIn("items/amulet.png").at(0);
  EXPECT_TRUE(amulet.colorized);
  EXPECT_EQ(amulet.color.alpha, 127);
  EXPECT_FLOAT_EQ(amulet.centerY(), 746);
  const test::DrawnItem sword = harness.graphics.imagesEndingIn("items/sword.png").at(0);
  // The hinted sword is drawn 80 pixels wide, twice its 40-pixel icon, and half a pixel right and
  // a quarter down.
  EXPECT_FLOAT_EQ(sword.right() - sword.left(), 80) << "scaled by the pulse";
  EXPECT_FLOAT_EQ(sword.centerX(), SlotX(1) + 0.5f);
  EXPECT_FLOAT_EQ(sword.centerY(), 746 + 0.25f);
  EXPECT_TRUE(sword.filtered);

  harness.graphics.clear();
  b.inventory.Draw(&harness.graphics, 0, nullptr, nullptr, 0);
  EXPECT_TRUE(harness.graphics.drawn.empty()) << "a panel of alpha 0 draws nothing";
}

TEST_F(InventoryTest, AnItemWithoutAnIconIsSkippedAndTheOthersKeepTheirSlots) {
  TextFont* text = useFonts();
  carry("sword");
  // The reference is used before the next push, while it still points at the entry.
  carry("nothing", {"a", "b", "c"}, {"a"}).icon = nullptr;
  carry("shield");
  InventoryBoard& b = enter(kInventoryRoom);
  harness.graphics.clear();
  b.inventory.Draw(&harness.graphics, 0, nullptr, nullptr, 1);
  EXPECT_FLOAT_EQ(harness.graphics.imagesEndingIn("items/sword.png").at(0).centerX(), SlotX(0));
  // The shield keeps place 2, though the entry before it drew nothing.
  EXPECT_FLOAT_EQ(harness.graphics.imagesEndingIn("items/shield.png").at(0).centerX(), SlotX(2));
  // The iconless entry is skipped whole, its 1/3 counter included.
  EXPECT_TRUE(text->drawn.empty());
}

TEST_F(InventoryTest, ThirtyEntriesEachHaveTheirOwnSlotPointIconAndLabel) {
  TextFont* text = useFonts();
  carryMany(30);
  for (InventoryItem& item : player->GetInventory()) {
    item.on_mouse_text = L"Label";
    item.label_alpha = 255;
  }
  InventoryBoard& b = enter(kInventoryRoom);
  // 30 presses on 30 entries stop at 30 - 6 = -24.
  for (int i = 0; i < 30; ++i) b.inventory.ScrollRight();
  EXPECT_EQ(b.inventory.scrollPosition, -24);
  // 24 × 102.5 = 2460 pixels at 3 per update take 820 updates, so 850 leave the points settled.
  harness.update(850);  // 24 places at 102.5 pixels, 3 pixels per update
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(29).x, SlotX(5));
  EXPECT_FLOAT_EQ(b.inventory.GetSlotPosition(24).x, SlotX(0));
  // Drawn twice, and only the second frame is checked, so it is drawn with the label widths the
  // first frame remembered.
  for (int frame = 0; frame < 2; ++frame) {
    harness.graphics.clear();
    text->drawn.clear();
    b.inventory.Draw(&harness.graphics, 0, nullptr, nullptr, 1);
    b.inventory.DrawLabels(&harness.graphics, 0);
  }
  for (int i : {24, 29}) {
    const std::string file = "items/item_" + std::to_string(i) + ".png";
    ASSERT_EQ(harness.graphics.imagesEndingIn(file).size(), 1u) << i;
    EXPECT_FLOAT_EQ(harness.graphics.imagesEndingIn(file)[0].centerX(), SlotX(i - 24)) << i;
  }
  ASSERT_EQ(text->drawn.size(), 30u);
  // "Label" is 50 pixels, so it starts 25 left of the slot's middle, at 742; it sits 51 pixels
  // above the slot row, at 675.
  EXPECT_EQ(text->drawn[29].x, int(SlotX(5)) - 25);
  EXPECT_EQ(text->drawn[29].y, 726 - 25 - 26);
  // Strip pieces of 10 pixels: a strip asked for 100 pixels measures 100, remembered per entry.
  EXPECT_EQ(b.inventory.slotPoints[29].labelWidth, 100);
  const std::vector<test::DrawnItem> strips = harness.graphics.imagesEndingIn("text_back_left.png");
  ASSERT_EQ(strips.size(), 30u);
  // Half the 100-pixel strip left of the slot's middle.
  EXPECT_FLOAT_EQ(strips[29].left(), int(SlotX(5)) - 50);
}

// ---------------------------------------------------------------------------------------
// Flights into the inventory

TEST_F(InventoryTest, ADelayedFlightNeitherDrawsNorMovesUntilItsDelayRanOut) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* sword = sceneObject(b, "sword", 300, 300);
  // 0.5 s is 50 updates at a hundredth of a second each.
  b.FlyToInventory(sword, 0.5f, false, true);
  for (int n = 0; n < 49; ++n) {
    harness.update(1);
    harness.graphics.clear();
    b.DrawInventoryFlyItems(&harness.graphics);
    ASSERT_TRUE(harness.graphics.drawn.empty()) << n;
    ASSERT_TRUE(SamePoint(sword->GetPosition(), Voro::Vector2(300, 300))) << n;
    ASSERT_FALSE(sword->IsDrawSuppressed()) << n;
  }
  // Past the delay the flight takes over the object: it is no longer drawn by itself nor
  // clickable.
  harness.update(2);
  EXPECT_TRUE(sword->IsDrawSuppressed()) << "the flight draws it from now on";
  EXPECT_FALSE(sword->IsClickable());
  harness.graphics.clear();
  b.DrawInventoryFlyItems(&harness.graphics);
  EXPECT_EQ(harness.graphics.imagesEndingIn("items/sword.png").size(), 1u);
  harness.update(20);
  EXPECT_FALSE(SamePoint(sword->GetPosition(), Voro::Vector2(300, 300)));
}

TEST_F(InventoryTest, ArrivalPicksTheItemUpAndHidesItsObjectInTheSavedGame) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* sword = sceneObject(b, "sword", 300, 300);
  b.FlyToInventory(sword, 0, true, true);
  // The object fades on its way to about a third at the slot.
  float lowestAlpha = 255;
  // The lowest alpha is taken before each update until the flight lands, giving up after 600.
  for (int n = 0; n < 600 && !b.inventory.flyItems.empty(); ++n) {
    lowestAlpha = std::min(lowestAlpha, sword->GetAlpha());
    harness.update(1);
  }
  EXPECT_TRUE(b.inventory.flyItems.empty());
  EXPECT_LT(lowestAlpha, 0.35f * 255);
  EXPECT_GT(lowestAlpha, 0.3f * 255);
  EXPECT_TRUE(carries("sword"));
  // Picked up, the object is also recorded for this room in the saved game, by the name it has
  // from its picture.
  EXPECT_TRUE(player->IsObjectDisabled(kInventoryRoom, "sword"));
  EXPECT_FALSE(sword->IsVisible());
  // A flight without pick-up only hides.
  catalogue("shield");
  // With its last argument false the flight only hides the object and the saved game disables it;
  // nothing is added.
  b.FlyToInventory(sceneObject(b, "shield", 300, 300), 0, true, false);
  EXPECT_GT(updatesUntilLanded(b), 0);
  EXPECT_FALSE(carries("shield"));
  EXPECT_TRUE(player->IsObjectDisabled(kInventoryRoom, "shield"));
}

TEST_F(InventoryTest, AFlownObjectTheBoardDeletesStillLandsItsItem) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* sword = sceneObject(b, "sword", 300, 300);
  b.FlyToInventory(sword, 0, false, true);
  harness.update(20);
  // The object goes away mid-flight, and a frame is drawn before the next update.
  b.DeleteObject(sword);
  harness.frame();
  // Given only two updates, the flight must land in the first one.
  EXPECT_EQ(updatesUntilLanded(b, 2), 1);
  EXPECT_TRUE(carries("sword"));
}

TEST_F(InventoryTest, AnIconThatIsNotPickedUpShakesAtItsStartThenFliesBackToItsEntry) {
  carryMany(2);
  carry("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  // The sword is already entry 2, so the icon aims at SlotX(2).
  b.FlyImageToInventory(icon("sword"), 100, 200, 0, false, false);
  ASSERT_EQ(b.inventory.flyItems.size(), 1u);
  EXPECT_EQ(b.inventory.flyItems[0]->GetName(), "sword");
  EXPECT_FLOAT_EQ(b.inventory.flyItems[0]->target.x, SlotX(2));
  // For 18 updates the icon is drawn at its start, (100, 200), at full alpha.
  for (int n = 0; n < 18; ++n) {
    harness.update(1);
    harness.graphics.clear();
    b.DrawInventoryFlyItems(&harness.graphics);
    const std::vector<test::DrawnItem> drawn = harness.graphics.imagesEndingIn("items/sword.png");
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_FLOAT_EQ(drawn[0].centerX(), 100) << n;
    ASSERT_FLOAT_EQ(drawn[0].centerY(), 200) << n;
    ASSERT_EQ(drawn[0].color.alpha, 255) << n;
  }
  harness.update(10);
  harness.graphics.clear();
  b.DrawInventoryFlyItems(&harness.graphics);
  // Ten updates later it has begun to move toward the panel.
  EXPECT_GT(harness.graphics.imagesEndingIn("items/sword.png").at(0).centerX(), 100);
  EXPECT_GT(updatesUntilLanded(b), 0);
  // Nothing new is added: the sword had its entry already.
  EXPECT_EQ(player->GetInventory().size(), 3u) << "the item was carried all along";
}

TEST_F(InventoryTest, AnIconOfANewItemAimsAtTheLastPlaceInViewAtMost) {
  carryMany(8);
  catalogue("sword");
  catalogue("shield");
  InventoryBoard& b = enter(kInventoryRoom);
  b.FlyImageToInventory(icon("sword"), 100, 200, 0, false, true);
  b.FlyImageToInventory(icon("shield"), 100, 200, 0, false, true);
  // Eight entries already pass the six places in view, so the second new icon aims at SlotX(5) and
  // carries no slot number.
  EXPECT_FLOAT_EQ(b.inventory.flyItems[1]->target.x, SlotX(5));
  EXPECT_EQ(b.inventory.flyItems[1]->slot, -1);
  EXPECT_GT(updatesUntilLanded(b), 0);
  EXPECT_TRUE(carries("sword"));
  EXPECT_TRUE(carries("shield"));
}

TEST_F(InventoryTest, FinishingAFlightLandsItAtOnce) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  b.FlyToInventory(sceneObject(b, "sword", 300, 300), 5, true, true);
  // A name with no flight leaves the sword's flight alone.
  b.FinishInventoryFly("shield");
  EXPECT_EQ(b.inventory.flyItems.size(), 1u);
  // The 5 s delay is skipped: the item lands and the object is disabled before this returns.
  b.FinishInventoryFly("sword");
  EXPECT_TRUE(b.inventory.flyItems.empty());
  EXPECT_TRUE(carries("sword"));
  EXPECT_TRUE(player->IsObjectDisabled(kInventoryRoom, "sword"));
}

TEST_F(InventoryTest, NoFlightMovesWhileTheFoundItemDialogIsOpen) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* sword = sceneObject(b, "sword", 300, 300);
  b.FlyToInventory(sword, 0, false, true);
  harness.update(30);
  const Voro::Vector2 before = sword->GetPosition();
  // Dialog 0, the found-item dialog, is opened 30 updates into the flight.
  harness.openDialog(0);
  harness.update(100);
  EXPECT_TRUE(SamePoint(sword->GetPosition(), before));
  // Once it closes, the flight moves on and lands.
  harness.closeDialog(0);
  EXPECT_GT(updatesUntilLanded(b), 0);
}

TEST_F(InventoryTest, ABoardLandsItsFlightsWhileStillWholeAsItLeavesTheScreen) {
  catalogue("sword");
  InventoryBoard& b = enter(kInventoryRoom);
  // A 5 s delay keeps the flight in the air when the board leaves.
  b.FlyToInventory(sceneObject(b, "sword", 300, 300), 5, true, true);
  // The item lands during the removal itself, with no update in between.
  harness.manager().RemoveWidget(&b);
  EXPECT_TRUE(carries("sword"));
  // The saved game reached this very board: it was whole when the item landed.
  EXPECT_EQ(b.hiddenByProfile, std::vector<std::string>{"sword"});
  // The board is put back on screen so the second case can start from it.
  harness.manager().AddWidget(&b);

  // Through a level switch the items also land.
  catalogue("shield");
  b.FlyToInventory(sceneObject(b, "shield", 300, 300), 5, true, true);
  // Loading another level takes this board away, and its pending flight lands then.
  harness.app.LoadLevel(kInventoryHall);
  harness.update(1);
  EXPECT_TRUE(carries("shield"));
  EXPECT_TRUE(player->IsObjectDisabled(kInventoryRoom, "shield"));
}

TEST_F(InventoryTest, ABoardThatNeverCameOnScreenLandsItsFlightsWhenDeleted) {
  catalogue("sword");
  enter(kInventoryHall);
  // Built but never added to the screen, while the hall's board stays on it.
  auto* b = new InventoryBoard(kInventoryRoom);
  b->FlyToInventory(sceneObject(*b, "sword", 300, 300), 5, false, true);
  // Deleting the board lands its flight, so the item is carried afterwards.
  delete b;
  EXPECT_TRUE(carries("sword"));
}

// ---------------------------------------------------------------------------------------
// Found objects and flying pictures

TEST_F(InventoryTest, AFoundObjectWaitsFliesShrinkingFadesAndHandsItsEmitterBack) {
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* chest = b.FindObject("chest");
  ASSERT_NE(chest, nullptr);
  const Voro::Vector2 from = chest->GetPosition();
  // Targets 200 pixels to the right, on the chest's row.
  FoundItemFly fly(chest, from.x + 200, from.y);
  ASSERT_NE(fly.emitter, nullptr);
  // The flight adds one particle entry to the scene and draws it itself while flying.
  ASSERT_EQ(b.scene.particles.size(), 1u);
  EXPECT_TRUE(b.scene.particles[0].drawnByOwner);
  // A 64-pixel object shrinks to end at 50 pixels wide.
  EXPECT_FLOAT_EQ(fly.endScale, 50.0f / 64);
  EXPECT_TRUE(chest->IsDrawSuppressed());
  std::vector<int> states{fly.state};
  int emitterStateOnArrival = -1;
  int updates = 0;
  // The object plays its animation; the board, which would release a stopped emitter,
  // stands still.
  for (; updates < 1000; ++updates) {
    // Only the chest and the flight are updated, never the whole board, so the emitter stays with
    // the flight.
    chest->Update(false);
    // A true return means the flight is over, so the loop stops before reading the state again.
    if (fly.Update()) break;
    if (fly.state != states.back()) states.push_back(fly.state);
    // The emitter's state is recorded in the first update after the flight reaches state 2.
    if (fly.state == 2 && emitterStateOnArrival < 0) emitterStateOnArrival = fly.emitter->GetState();
    if (fly.state == 1) {
      ASSERT_LE(fly.scale, 1.0f);
      ASSERT_GE(fly.scale, fly.endScale);
    }
  }
  // The flight goes through wait, fly and fade in this order, with no state skipped or repeated.
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
  EXPECT_LT(updates, 1000);
  EXPECT_TRUE(SamePoint(fly.position, Voro::Vector2(from.x + 200, from.y)));
  EXPECT_NE(emitterStateOnArrival, 1) << "it stops emitting at the list";
  EXPECT_FALSE(chest->IsVisible());
  ASSERT_EQ(b.scene.particles.size(), 1u);
  EXPECT_FALSE(b.scene.particles[0].drawnByOwner) << "the board draws and releases it now";
}

TEST_F(InventoryTest, AFlyingPictureStartsAtTheObjectOrTheGivenPointAndDropsOnArrival) {
  InventoryBoard& b = enter(kInventoryRoom);
  CDrawableObject* lamp = b.FindObject("lamp");
  ASSERT_NE(lamp, nullptr);
  const Voro::Vector2 at = lamp->GetPosition();
  // Without a starting point the picture starts at the lamp and crosses 100 pixels in 1 s.
  b.FlyObjectImage(lamp, at.x + 100, at.y, 1.0f);
  // The last two arguments give its starting point, (0, -1), in place of the lamp's.
  b.FlyObjectImage(lamp, 100, -1, 1.0f, 0, -1);
  ASSERT_EQ(b.inventory.flyingImages.size(), 2u);
  EXPECT_FLOAT_EQ(b.inventory.flyingImages[0].x, at.x);
  EXPECT_FLOAT_EQ(b.inventory.flyingImages[1].x, 0);
  EXPECT_FLOAT_EQ(b.inventory.flyingImages[1].y, -1);
  // Fifty updates are half the flight, so it has covered 50 of its 100 pixels.
  harness.update(50);
  EXPECT_NEAR(b.inventory.flyingImages[0].x, at.x + 50, 0.01);
  harness.graphics.clear();
  b.DrawFlyingImages(&harness.graphics);
  EXPECT_NEAR(harness.graphics.imagesEndingIn("room/lamp.png").at(0).centerX(), at.x + 50, 0.01);
  // 101 updates in all pass the second, and both pictures are dropped.
  harness.update(51);
  EXPECT_TRUE(b.inventory.flyingImages.empty());
  // No time to fly: it lands at the next update.
  b.FlyObjectImage(lamp, 0, 0, 0);
  harness.update(1);
  EXPECT_TRUE(b.inventory.flyingImages.empty());
}

}  // namespace
