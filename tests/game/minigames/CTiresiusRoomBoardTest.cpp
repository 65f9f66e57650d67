// The Tiresius room on its generated level: the bar's objects carried to their places, the
// labels, and the hint that passes the next object on its way to its place.
#include "game/minigames/CTiresiusRoomBoard.h"

#include "framework/app/ButtonWidget.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/minigames/DemoBoardFixture.h"
#include "tests/support/minigames/ScriptedWins.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kTiresiusLevel = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";
constexpr const char* kZones = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame_zones.xml";
const char* const kBar[] = {"knife_icon", "nose_icon", "ring_icon", "scales_icon", "stick_icon", "strings_icon",
                            "bird_icon", "jaw_icon", "calf_icon", "candle_icon", "cork_stopper_icon",
                            "feather_icon"};

class Tiresius : public test::DemoBoardFixture {
 protected:
  Tiresius() : DemoBoardFixture({"images/ep_4/tiresius_room_minigame/"}) {}
  CTiresiusRoomBoard* board() { return dynamic_cast<CTiresiusRoomBoard*>(harness.board()); }
  CDrawableObject* item(const std::string& name) { return board()->FindObject(name); }
  void carry(const std::string& name, const Voro::Vector2& to) { test::CarryBarItem(harness, *board(), name, to); }
  Voro::Vector2 placeOf(const std::string& name) { return test::PlaceOfBarItem(*board(), name); }
};

// Twelve objects by mouse, each to its place: the second six wait for the first, each
// shows its finished picture, and the twelfth solves the puzzle.
TEST_F(Tiresius, EveryObjectCarriedToItsPlaceSolvesAndPasses) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  EXPECT_EQ(helpTexts, std::vector<int>{2870});
  EXPECT_EQ(item("knife_icon")->GetPosition().x, 250);
  EXPECT_EQ(item("knife_icon")->GetPosition().y, 710);
  EXPECT_FALSE(item("knife_complete")->IsVisible());
  for (int index = 0; index < 12; ++index) {
    SCOPED_TRACE(kBar[index]);
    harness.update(60);
    // Before six are placed the second set is hidden: the knife's old spot takes nothing.
    if (index == 5) {
      EXPECT_EQ(board()->BarItemAt(250, 710), nullptr);
    }
    ASSERT_TRUE(item(kBar[index])->IsVisible());
    carry(kBar[index], placeOf(kBar[index]));
    EXPECT_EQ(board()->PlacedCount(), index + 1);
    EXPECT_EQ(board()->DraggedItem(), nullptr);
    if (index == 5) {
      EXPECT_TRUE(item("bird_icon")->IsVisible());
    }
    if (index < 5) {
      EXPECT_FALSE(item("bird_icon")->IsVisible());
    }
  }
  EXPECT_TRUE(item("knife_complete")->IsVisible());
  EXPECT_TRUE(item("skull_complete")->IsVisible());
  EXPECT_TRUE(item("skull_lay")->IsFadingOut());
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// Dropped where no zone takes it, the object shakes and slides home after 1.2 s; until it
// is home it cannot be taken.
TEST_F(Tiresius, ARefusedObjectSlidesBackAndCannotBeTakenMeanwhile) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  const Voro::Vector2 home = item("knife_icon")->GetPosition();
  carry("knife_icon", placeOf("nose_icon"));
  EXPECT_EQ(board()->PlacedCount(), 0);
  EXPECT_TRUE(item("knife_icon")->HasAnimation());
  const std::vector<std::string> sounds = soundsPlayed();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/game_sounds/ho_click_wrong"), sounds.end());
  harness.update(100);
  EXPECT_EQ(item("knife_icon")->GetPosition().x, placeOf("nose_icon").x);
  harness.update(30);
  ASSERT_TRUE(item("knife_icon")->IsMoving());
  const Voro::Vector2 sliding = item("knife_icon")->GetPosition();
  harness.click(int(sliding.x), int(sliding.y));
  EXPECT_EQ(board()->DraggedItem(), nullptr);
  for (int i = 0; i < 400 && item("knife_icon")->IsMoving(); ++i) harness.update(1);
  EXPECT_EQ(item("knife_icon")->GetPosition().x, home.x);
  EXPECT_EQ(item("knife_icon")->GetPosition().y, home.y);
}

// Of two zones under the object the first that accepts it takes it.
TEST_F(Tiresius, TheFirstAcceptingZoneTakesTheObject) {
  rewrite(kZones, "(name=\"to_nose_icon\"[^/]*)item_name_to_use=\"nose_icon\"",
          "$1item_name_to_use=\"nose_icon knife_icon\"");
  ASSERT_TRUE(enter(kTiresiusLevel));
  const Voro::Vector2 knife = placeOf("knife_icon"), nose = placeOf("nose_icon");
  // Between the two places, overlapping both.
  carry("knife_icon", Voro::Vector2((knife.x + nose.x) / 2, knife.y));
  ASSERT_EQ(board()->PlacedCount(), 1);
  EXPECT_TRUE(item("knife_complete")->IsVisible());
}

// A press with the task list open only closes it.
TEST_F(Tiresius, APressWithTheTaskListOpenOnlyClosesIt) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  clickCentre(board()->ScrollButton());
  ASSERT_TRUE(board()->IsTaskListOpen());
  const Voro::Vector2 knife = item("knife_icon")->GetPosition();
  harness.click(int(knife.x), int(knife.y));
  EXPECT_FALSE(board()->IsTaskListOpen());
  EXPECT_EQ(board()->DraggedItem(), nullptr);
}

// A label fades in over a third of a second under the mouse, and not while carrying.
TEST_F(Tiresius, ALabelFadesInUnderTheMouseButNotWhileCarrying) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  const Voro::Vector2 ring = item("ring_icon")->GetPosition();
  harness.moveMouse(int(ring.x), int(ring.y));
  harness.update(20);
  EXPECT_NEAR(board()->Labels()[2].alpha, 0.6f, 0.001f);
  harness.update(20);
  EXPECT_EQ(board()->Labels()[2].alpha, 1.0f);
  harness.frame();
  EXPECT_FALSE(harness.graphics.images().empty());
  const Voro::Vector2 knife = item("knife_icon")->GetPosition();
  harness.click(int(knife.x), int(knife.y));
  harness.moveMouse(int(ring.x), int(ring.y));
  harness.update(40);
  EXPECT_EQ(board()->Labels()[2].alpha, 0.0f);
  EXPECT_EQ(board()->Labels()[0].alpha, 0.0f);
}

// Ready on entry without the recharge effect; pressed, the streams pass the knife, which
// pulses, then end at its place with their emitters interrupted.
TEST_F(Tiresius, TheHintPassesTheNextObjectOnItsWayToItsPlace) {
  harness.loadEmitters({"help_particles", "help_particles_ring"});
  ASSERT_TRUE(enter(kTiresiusLevel));
  EXPECT_FALSE(board()->HintButton()->disabled);
  for (const std::string& sound : soundsPlayed()) EXPECT_NE(sound, "sounds/game_sounds/hint_recharged");
  clickCentre(board()->HintButton());
  ASSERT_EQ(board()->Flights().size(), 2u);
  EXPECT_EQ(board()->Flights()[0].object, item("knife_icon"));
  EXPECT_EQ(board()->Flights()[0].target.x, placeOf("knife_icon").x);
  for (int i = 0; i < 400 && board()->Flights().size() == 2 &&
                  board()->Flights()[0].waypoint != board()->Flights()[0].target;
       ++i)
    harness.update(1);
  EXPECT_TRUE(item("knife_icon")->HasAnimation());
  for (int i = 0; i < 400 && !board()->Flights().empty(); ++i) harness.update(1);
  EXPECT_TRUE(board()->Flights().empty());
  EXPECT_EQ(board()->HintEmitter(1)->GetState(), 2);
  EXPECT_TRUE(board()->HintButton()->disabled);
}

// Without a place for the next object the press only restarts the recharge.
TEST_F(Tiresius, AHintWithoutAPlaceOnlyRestartsTheRecharge) {
  rewrite(kZones, "item_name_to_use=\"knife_icon\"", "item_name_to_use=\"knife\"");
  ASSERT_TRUE(enter(kTiresiusLevel));
  clickCentre(board()->HintButton());
  EXPECT_TRUE(board()->Flights().empty());
  EXPECT_EQ(board()->Recharge().timer, 0);
  harness.update(1);
  EXPECT_TRUE(board()->HintButton()->disabled);
}

// A found-item dialog shades the room, drawn before the bar's panel so the panel stays
// clear.
TEST_F(Tiresius, AFoundItemDialogShadesTheRoomButNotThePanel) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  harness.frames(100);  // the fade from black is over
  harness.openDialog(CGameApp::DialogFoundItem);
  harness.update(40);
  harness.frame();
  const std::vector<test::DrawnItem>& drawn = harness.graphics.drawn;
  const int panel = harness.graphics.indexOf("hud_back_hiddenobjscenes_panel.png");
  ASSERT_GE(panel, 0);
  const auto shade = std::find_if(drawn.begin(), drawn.end(), [](const test::DrawnItem& item) {
    return item.kind == "image" && item.left() == 0 && item.top() == 0 && item.right() == 1024 &&
           item.bottom() == 768 && item.colorized && item.color.alpha > 0 && item.color.alpha < 255;
  });
  ASSERT_NE(shade, drawn.end()) << harness.graphics.describe();
  EXPECT_LT(shade - drawn.begin(), panel);
}

// A task added: the quill announces it, then the scroll button glows, its picture added
// over it, four times.
TEST_F(Tiresius, ATaskAddedMakesTheScrollButtonGlow) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  harness.app.GetActiveProfile()->task_added = true;
  bool glowed = false;
  for (int i = 0; i < 600 && !glowed; ++i) {
    harness.frame();
    for (const test::DrawnItem& item : harness.graphics.imagesEndingIn("hud/scroll.png"))
      glowed = glowed || (item.drawMode == 1 && item.colorized && item.color.alpha > 0);
  }
  ASSERT_TRUE(glowed);
  const auto glow = harness.graphics.imagesEndingIn("hud/scroll.png").back();
  EXPECT_EQ(glow.left(), board()->ScrollButton()->x);
  EXPECT_EQ(glow.top(), board()->ScrollButton()->y);
  harness.frames(600);
  for (const test::DrawnItem& item : harness.graphics.imagesEndingIn("hud/scroll.png"))
    EXPECT_EQ(item.drawMode, 0) << "the pulses are over";
}

// The room's tables: the bar's twelve objects 105 apart from (250, 710), six to a set, in
// their labels' order, a label drawn on its strip 73 pixels above its object; an object placed
// fades out 4.5 an update, its finished picture fades in at 2.5 and what leaves the room
// fades out at 2.5; the second six fade in at 4.5.
TEST_F(Tiresius, TheBarAndTheRoomChangesKeepTheirTables) {
  ASSERT_TRUE(enter(kTiresiusLevel));
  ASSERT_EQ(board()->Labels().size(), 12u);
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(kBar[n]);
    EXPECT_EQ(item(kBar[n])->GetPosition().x, 250 + 105 * (n % 6));
    EXPECT_EQ(item(kBar[n])->GetPosition().y, 710);
    EXPECT_EQ(board()->Labels()[n].object, item(kBar[n]));
  }
  const Voro::Vector2 ring = item("ring_icon")->GetPosition();
  harness.moveMouse(int(ring.x), int(ring.y));
  harness.update(40);
  harness.frame();
  const std::vector<test::DrawnItem> strip = harness.graphics.imagesEndingIn("text_back_left.png");
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_EQ(strip[0].top(), 710 - 73);
  harness.moveMouse(20, 300);

  const struct {
    const char* placed;
    const char* shown;
    const char* leaving;
  } changes[] = {{"knife_icon", "knife_complete", nullptr},        {"nose_icon", "socrat_complete", "socrat_lay"},
                 {"ring_icon", "casket_complete", "casket_lay"},   {"scales_icon", "scales_complete", nullptr},
                 {"stick_icon", "stick_complete", nullptr},        {"strings_icon", "strings_complete", nullptr},
                 {"jaw_icon", "skull_complete", "skull_lay"}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.placed);
    harness.update(60);
    carry(change.placed, placeOf(change.placed));
    harness.update(10);
    EXPECT_EQ(item(change.placed)->GetAlpha(), 255 - 10 * 4.5f);
    EXPECT_EQ(item(change.shown)->GetAlpha(), 10 * 2.5f);
    if (change.leaving) {
      EXPECT_EQ(item(change.leaving)->GetAlpha(), 255 - 10 * 2.5f);
    }
    if (std::string(change.placed) == "strings_icon") {
      EXPECT_EQ(item("bird_icon")->GetAlpha(), 10 * 4.5f);
    }
  }
}

// The hint's streams set out from (916, 680) and (936, 684); a zone whose first object in
// byte order is another is no place for the hinted one, though it takes it too.
TEST_F(Tiresius, TheHintStreamsStartAtTheButtonAndSeekTheZoneNamingTheObjectFirst) {
  harness.loadEmitters({"help_particles", "help_particles_ring"});
  ASSERT_TRUE(enter(kTiresiusLevel));
  clickCentre(board()->HintButton());
  ASSERT_EQ(board()->Flights().size(), 2u);
  EXPECT_TRUE(test::SamePoint(board()->Flights()[0].points.base, Voro::Vector2(916, 680)));
  EXPECT_TRUE(test::SamePoint(board()->Flights()[1].points.base, Voro::Vector2(936, 684)));

  rewrite(kZones, "item_name_to_use=\"knife_icon\"", "item_name_to_use=\"jaw_icon knife_icon\"");
  ASSERT_TRUE(harness.loadLevel(kTiresiusLevel));
  clickCentre(board()->HintButton());
  EXPECT_TRUE(board()->Flights().empty());
}

}  // namespace
