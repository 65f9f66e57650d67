// The episode loading screen's work: loads in their order, the progress it shows (also
// with nothing to weigh) and where it goes afterwards.
#include "game/shell/EpisodePreloader.h"

#include "tests/game/shell/GameAppFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// listImages fills ep_3's image list with distinct names of pictures that are never written;
// writeAnimations writes empty .anm files for the scan to find.
class EpisodePreloaderTest : public GameAppFixture {
 protected:
  void listImages(int count) {
    std::set<std::string>& images = EpisodeImagePaths["ep_3"];
    for (int i = 0; i < count; ++i) images.insert("images/ep_3/picture_" + std::to_string(i));
  }
  void writeAnimations(int count) {
    for (int i = 0; i < count; ++i) folder.write("data/animations/ep_3/a" + std::to_string(i) + ".anm", "");
  }
};

// 20 images and 10 animations weigh 22 units, each animation a fifth of an image. Progress shows
// one unit ahead of the work: 1/22 before any load, 21/22 after the 20 images, and 1 after five
// animations, though five are still queued.
TEST_F(EpisodePreloaderTest, ImagesLoadFirstAndTenAnimationsWeighAsMuchAsTwoImages) {
  listImages(20);
  writeAnimations(10);
  EpisodePreloader preloader(&app, "ep_3");
  // Building the preloader scans the episode's animations into the queue. Images go first, so the
  // queue is untouched after 20 loads.
  EXPECT_EQ(AnimationPreloadQueue.size(), 10u);
  EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f / 22);
  for (int i = 0; i < 20; ++i) preloader.LoadOne();
  EXPECT_EQ(AnimationPreloadQueue.size(), 10u);
  EXPECT_FLOAT_EQ(preloader.Progress(), 21.0f / 22);
  // Missing pictures count as loaded: the placeholder stands in.
  EXPECT_EQ(app.GetCachedImageCount(), 0);
  for (int i = 0; i < 5; ++i) preloader.LoadOne();
  EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f);
  EXPECT_FALSE(preloader.IsDone());
  for (int i = 0; i < 5; ++i) preloader.LoadOne();
  EXPECT_TRUE(preloader.IsDone());
  EXPECT_TRUE(AnimationPreloadQueue.empty());
}

// An image list that exists but is empty still loads the animations, and the progress stays at 1
// from the start.
TEST_F(EpisodePreloaderTest, AnEmptyImageSetWithFewAnimationsShowsAFullBarWithoutDividingByZero) {
  EpisodeImagePaths["ep_3"];
  writeAnimations(3);
  EpisodePreloader preloader(&app, "ep_3");
  EXPECT_FALSE(preloader.HasNothingToLoad());
  EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(preloader.IsDone());
    preloader.LoadOne();
    EXPECT_FLOAT_EQ(preloader.Progress(), 1.0f);
  }
  EXPECT_TRUE(preloader.IsDone());
}

// With no list for the episode the preloader is done at once and queues nothing.
TEST_F(EpisodePreloaderTest, WithoutAnImageListNothingLoadsNotEvenTheAnimations) {
  writeAnimations(4);
  EpisodePreloader preloader(&app, "ep_3");
  EXPECT_TRUE(preloader.HasNothingToLoad());
  EXPECT_TRUE(AnimationPreloadQueue.empty());
  EXPECT_TRUE(preloader.IsDone());
  preloader.LoadOne();
  EXPECT_EQ(app.GetCachedImageCount(), 0);
}

TEST_F(EpisodePreloaderTest, AQueueLeftByAnEarlierScreenIsLoadedBeforeAnyScan) {
  listImages(1);
  writeAnimations(4);
  // A leftover queue is not added to: the scan is skipped, so one image and one leftover animation
  // take two loads.
  AnimationPreloadQueue = {"data/animations/ep_2/left_over.anm"};
  EpisodePreloader preloader(&app, "ep_3");
  ASSERT_EQ(AnimationPreloadQueue.size(), 1u);
  preloader.LoadOne();
  preloader.LoadOne();
  EXPECT_TRUE(preloader.IsDone());
}

TEST(EpisodeLoadDestination, AnEmptyOrOwnTargetGoesToTheMainMenu) {
  const std::string screen = "data/levels/episode_load_screen/episode_load_screen.xml";
  const std::string menu = "data/levels/main_menu/mainmenu.xml";
  const struct {
    std::string target, expected;
  } cases[] = {
      {"", menu},
      {screen, menu},
      {"DATA\\levels\\Episode_Load_Screen\\episode_load_screen.xml", menu},
      {"data/levels/ep_2/riverside/riverside.xml", "data/levels/ep_2/riverside/riverside.xml"},
  };
  // An empty target, or the load screen itself written in other case and with backslashes, goes to
  // the main menu; any other target is kept.
  for (const auto& c : cases) EXPECT_EQ(EpisodeLoadDestination(c.target, screen), c.expected) << c.target;
}

}  // namespace
