/*
 * Checks that the game's shared globals start at their default values, and that the hint flight
 * speed falls back to the default when the tuned value is not positive. The second test writes to
 * the global FlyHintSpeed and sets it back to 6.5 at the end, because later tests in the same
 * process read it.
 */
#include "game/shell/GameGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(GameGlobals, StartWithTheGamesDefaults) {
  EXPECT_EQ(GameAppInstance, nullptr);
  EXPECT_TRUE(CurrentEpisode.empty());
  EXPECT_FALSE(CheatMode);
  EXPECT_EQ(FountainPieceTint.red, 200);
  EXPECT_EQ(FountainPieceTint.alpha, 255);

  EXPECT_EQ(AmbientSoundsVolume, 100);
  EXPECT_FALSE(LoadAllResources);
  EXPECT_TRUE(ShowSplashes);
  EXPECT_TRUE(CanEnableF5);
  // Each global sits in the table beside its own name, so a failed check says which tuning value
  // is off.
  const struct {
    const char* name;
    float value, expected;
  } tuning[] = {
      {"HintTimeCasual", HintTimeCasual, 10},     {"HintTimeAdvanced", HintTimeAdvanced, 30},
      {"ZoneBlinkInterval", ZoneBlinkInterval, 15}, {"FlyHintSpeed", FlyHintSpeed, 6.5f},
      {"SkipTimeCasual", SkipTimeCasual, 120},    {"SkipTimeAdvanced", SkipTimeAdvanced, 250},
      {"HintTime", HintTime, 10},                 {"MiniGameSkipTime", MiniGameSkipTime, 120},
      {"CameraScaleX", CameraScaleX, 1},          {"CameraScaleY", CameraScaleY, 1},
  };
  for (const auto& t : tuning) EXPECT_EQ(t.value, t.expected) << t.name;
  EXPECT_EQ(InventoryScrollPosition, 0);
  EXPECT_EQ(IdleClickCount, 0);
}

TEST(GameGlobals, AHintSpeedOfZeroOrLessFliesAtTheDefault) {
  const struct {
    float tuned, flown;
  } speeds[] = {{6.5f, 6.5f}, {3, 3}, {0.25f, 0.25f}, {0, 6.5f}, {-2, 6.5f}};
  for (const auto& s : speeds) {
    // The tuned value is set on the global itself, since HintFlightSpeed takes no argument: 0 and
    // -2 both fly at 6.5, and 0.25 flies as it is.
    FlyHintSpeed = s.tuned;
    EXPECT_EQ(HintFlightSpeed(), s.flown) << s.tuned;
  }
  FlyHintSpeed = 6.5f;
}

}  // namespace
