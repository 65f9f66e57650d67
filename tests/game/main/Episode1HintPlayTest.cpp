// Episode 1 on the generated data, played by a new player who presses Play and then only
// follows the hint button: from the start cut scene to episode 2's first level, the
// puzzles and the chest's lock passed by their skip buttons.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp1RestartAfter = 80;

class Episode1HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode1HintPlay, ANewPlayerFollowsTheHintsFromPlayToEpisodeTwo) {
  ASSERT_NE(playFrom(""), nullptr);
  ASSERT_EQ(playTo("data/levels/ep_2/shipwreck/shipwreck.xml", 400, kEp1RestartAfter), "");
  expectArrived("ep_2/shipwreck/background.jpg", "ep_2");
  // The task episode 1 left open went with the change.
  EXPECT_EQ(changes.back().tasksBefore.size(), 1u);
  // The chest on the Trojan shore opened by its skip button, its lid then lifted.
  EXPECT_TRUE(did("skip data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml"));
  EXPECT_TRUE(did("take chest_lid_half_closed"));
}

}  // namespace
