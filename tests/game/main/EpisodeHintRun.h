// An episode on the generated data played by the hint button: a new player placed at the
// episode's start presses Play and then only follows the hints to the next episode's first
// level, the puzzles passed by their skip buttons.
#pragma once

#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace boottest {

class EpisodeHintRun : public BootChain {
 protected:
  ~EpisodeHintRun() override { MiniGameSkipTime = skipTimeBefore_; }

  // A new player whose Play goes on at start (a new player's start when empty), who has seen
  // the first scene's tutorial and what the flags name ("yes"), with the hint button charged
  // so that the controller's hints are there to ask. The skip buttons show after a second
  // instead of the difficulty's time. Null when no player came.
  UserProfile* playFrom(const std::string& start, const std::vector<std::string>& seen = {}) {
    UserProfile* player = createFirstPlayer();
    if (!player) return nullptr;
    if (!start.empty()) player->SetActiveLevel(start);
    player->SetFlag("tutorial_was_shown", "yes");
    for (const std::string& flag : seen) player->SetFlag(flag, "yes");
    player->time_from_use_hint = HintTime;
    playAsCasual();
    MiniGameSkipTime = 1;
    return player;
  }
  // The hints followed until that level is on screen: empty, else what went wrong.
  std::string playTo(const std::string& level, int maxSteps) {
    return hints.playUntil([&] { return levelOnScreen() == level; }, maxSteps);
  }
  // The screen drawn whole, as a window exposed anew draws it (a still scene draws nothing
  // new): the next episode's first scene, with no close-up or dialog left over it.
  void expectArrived(const std::string& background, const std::string& episode) {
    harness.manager().MarkAllDirty();
    harness.frame();
    EXPECT_TRUE(drawn(background));
    EXPECT_TRUE(harness.manager().dialogs.empty());
    EXPECT_EQ(CurrentEpisode, episode);
    RecordProperty("steps", int(hints.steps.size()));
  }
  bool did(const std::string& step) const {
    return std::find(hints.steps.begin(), hints.steps.end(), step) != hints.steps.end();
  }

  test::HintPlayer hints{harness};

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

}  // namespace boottest
