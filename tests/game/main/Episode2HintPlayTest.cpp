// Episode 2 on the generated data, played by a player placed on its first level who then
// only follows the hint button: from the shipwreck to episode 3's first level, the puzzles
// passed by their skip buttons.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp2RestartAfter = 70;

class Episode2HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode2HintPlay, APlayerOnTheShipwreckFollowsTheHintsToEpisodeThree) {
  ASSERT_NE(playFrom("data/levels/ep_2/shipwreck/shipwreck.xml"), nullptr);
  ASSERT_EQ(playTo("data/levels/ep_3/steps_to_temple/steps_to_temple.xml", 400, kEp2RestartAfter), "");
  // The cyclops' key opened the way: the last cut scene led to episode 3.
  expectArrived("ep_3/steps_to_temple/background.jpg", "ep_3");
  EXPECT_EQ(activePlayer()->GetFlag("need_cyclop_snoring_ep2"), "yes");
}

}  // namespace
