// Which hint an event erases: take and use hints by episode, click hints in any episode,
// and erasing itself (recording, the first of two same-named hints).
#include "game/quest/HintErasing.h"

#include <gtest/gtest.h>

#include <set>

#include "game/quest/Dispatch.h"
#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using test::FakeQuestWorld;

// Fixture: the shared story and a fake world built on it; recorded reads the erased-hint set from
// the world's profile.
class HintErasingTest : public ::testing::Test {
 protected:
  // The erased hints the player has, as recorded.
  bool recorded(const std::string& hint) { return world.profile().IsHintErased(hint); }

  Quest::Story story;
  // Declared after story, so story is already built when the world is constructed from it.
  FakeQuestWorld world{story};
};

struct HintCase {
  const char* episode;
  // Picks which of the three erase functions the loop calls for the case.
  enum { Take, Use, Click } kind;
  const char* name;
  // Empty: nothing is erased.
  const char* hint;
};

TEST_F(HintErasingTest, EachEventErasesItsOneHint) {
  const HintCase cases[] = {
      {"ep_1", HintCase::Take, "flint", "take_flint_ep1"},
      {"ep_1", HintCase::Take, "oiler_ep1", "take_oiler_ep1"},
      {"ep_1", HintCase::Take, "Flint", ""},
      {"ep_2", HintCase::Take, "flint", ""},
      {"ep_1", HintCase::Take, "herbs", "take_herbs_ep_1"},
      {"ep_1", HintCase::Take, "athena_roll_part_2", "take_athena_roll_part_2"},
      {"ep_2", HintCase::Take, "machete", "to_ho_machete_ep2"},
      {"ep_3", HintCase::Take, "duster", "take_duster"},
      {"ep_1", HintCase::Use, "saw", "use_saw_place_ep1"},
      {"ep_1", HintCase::Use, "oiler_ep1", "use_oiler_ep1"},
      {"ep_1", HintCase::Use, "ax", ""},
      {"ep_3", HintCase::Use, "branch_ep3", "use_branch_on_web_ep3"},
      {"ep_5", HintCase::Use, "aid_door_detail2", "use_aid_door_detail2"},
      {"ep_7", HintCase::Click, "to_basket_lid", "click_on_basket_lid_ep1"},
      {"ep_1", HintCase::Click, "to_code_helper", "look_at_code_ep_1"},
      {"ep_1", HintCase::Click, "to_tent", ""},
  };
  for (const HintCase& c : cases) {
    // A fresh world for each case, so hints and records from one case never carry into the next.
    FakeQuestWorld fresh{story};
    fresh.episode = c.episode;
    const std::string hint = c.hint;
    // Loads "other" plus the expected hint, or "none" when nothing should go, so exactly one
    // removal or none is visible; e.g. ep_2 "flint" expects "", so {"other", "none"} must stay
    // whole.
    fresh.hints = {"other", hint.empty() ? "none" : hint};
    if (c.kind == HintCase::Take) Quest::EraseTakeHint(fresh, c.name);
    if (c.kind == HintCase::Use) Quest::EraseUseHint(fresh, c.name);
    if (c.kind == HintCase::Click) Quest::EraseClickHints(fresh, c.name);
    const std::vector<std::string> left =
        hint.empty() ? std::vector<std::string>{"other", "none"} : std::vector<std::string>{"other"};
    EXPECT_EQ(fresh.hints, left) << c.episode << " " << c.name;
    // An erasing case records exactly one name in the profile, and a non-erasing case records
    // none.
    EXPECT_EQ(fresh.profile().GetErasedHints().size(), hint.empty() ? 0u : 1u) << c.name;
    if (!hint.empty()) {
      EXPECT_TRUE(fresh.profile().IsHintErased(hint)) << c.name;
    }
  }
}

// The pick-up step compares in lower case, the take hint exactly.
TEST_F(HintErasingTest, FlintWithACapitalRunsItsRowButErasesNoTakeHint) {
  // The row is keyed on lower-case "flint", yet picking up "Flint" below still sets the flag.
  story.episodes[0].itemAdded = {Quest::Row::On({"flint"}).Do({Quest::SetFlag("got_flint", "yes")})};
  world.hints = {"take_flint_ep1"};
  world.describeItem("Flint");
  world.pickUp("Flint", false);
  EXPECT_EQ(world.profile().GetFlag("got_flint"), "yes");
  // The take hint is matched exactly, so "Flint" leaves "take_flint_ep1" loaded.
  EXPECT_EQ(world.hints, std::vector<std::string>{"take_flint_ep1"});
}

TEST_F(HintErasingTest, TheLatticeClickRecordsItsHintOnce) {
  // Two copies loaded; after two clicks one copy stays and the set holds the name once.
  world.hints = {"click_on_lattice_increase_ep1", "click_on_lattice_increase_ep1"};
  world.click("to_lattice");
  world.click("to_lattice");
  EXPECT_EQ(world.hints, std::vector<std::string>{"click_on_lattice_increase_ep1"});
  EXPECT_EQ(world.profile().GetErasedHints(),
            std::set<std::string>{"click_on_lattice_increase_ep1"});
}

TEST_F(HintErasingTest, ErasingWithoutRecordingAnUnloadedNameChangesNothing) {
  world.hints = {"a"};
  // With recording off and "b" not loaded, neither the hints nor the profile change.
  Quest::EraseHint(world, "b", false);
  EXPECT_EQ(world.hints, std::vector<std::string>{"a"});
  EXPECT_FALSE(recorded("b"));
  // With recording on, "b" is recorded even though it was never loaded.
  Quest::EraseHint(world, "b", true);
  EXPECT_TRUE(recorded("b"));
}

TEST_F(HintErasingTest, OfTwoSameNamedHintsEachErasureTakesTheFirst) {
  world.hints = {"a", "twin", "b", "twin"};
  // Removes the copy at index 1, leaving the later one, which the second call then removes.
  Quest::EraseHint(world, "twin", true);
  EXPECT_EQ(world.hints, (std::vector<std::string>{"a", "b", "twin"}));
  Quest::EraseHint(world, "twin", true);
  EXPECT_EQ(world.hints, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
