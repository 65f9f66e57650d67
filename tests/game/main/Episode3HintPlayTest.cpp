// Episode 3 on the generated data, played by a player whose Play goes on at its start cut
// scene and who then only follows the hint button: up the steps to the temple of Helios,
// its torches, doors and altar, to episode 4's first level, the puzzles passed by their
// skip buttons.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp3RestartAfter = 65;

class Episode3HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode3HintPlay, APlayerFollowsTheHintsFromItsStartToEpisodeFour) {
  ASSERT_NE(playFrom("data/levels/ep_3/start_cut_scene/start_cut_scene.xml"), nullptr);
  ASSERT_EQ(playTo("data/levels/ep_4/start_cut_scene/start_cut_scene.xml", 400, kEp3RestartAfter), "");
  // The mirrors set and wiped led to their puzzle and on.
  EXPECT_EQ(activePlayer()->GetFlag("mirrors_ep6_on_righ_place_count"), "5");
  EXPECT_EQ(activePlayer()->GetFlag("dirt_left_disabled"), "yes");
  expectArrived("ep_4/start_cut_scene/background.jpg", "ep_4");
}

}  // namespace
