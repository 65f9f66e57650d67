// What the application does itself: scanning the mesh animations.
#include "game/shell/CGameApp.h"

#include "game/shell/MeshAnimation.h"
#include "tests/game/shell/GameAppFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using GameAppAnimationsTest = GameAppFixture;

// Only .anm files count, at any depth; the dot-named folder, the text file and the linked folder
// are passed over, so fish.anm is listed once and nothing is reached through the link back up.
TEST_F(GameAppAnimationsTest, ScanningAnimationsSkipsHiddenEntriesAndLinkedFolders) {
  folder.write("data/animations/ep_1/bird.anm", "x");
  folder.write("data/animations/ep_1/deep/fish.anm", "x");
  folder.write("data/animations/ep_1/readme.txt", "x");
  folder.write("data/animations/.svn/old.anm", "x");
  // A link back up the tree would loop for ever if it were followed.
  std::filesystem::create_directory_symlink("..", folder.file("data/animations/ep_1/deep/up"));
  app.ScanAnimations("data/animations", true);
  EXPECT_EQ(AnimationPreloadQueue,
            (std::vector<std::string>{"data/animations/ep_1/bird.anm",
                                      "data/animations/ep_1/deep/fish.anm"}));
}

// With false nothing is queued: the file is loaded at once, its .bnm is written beside it, and the
// cache knows it under the backslash path.
TEST_F(GameAppAnimationsTest, ScanningAnimationsWithoutQueueLoadsThemAtOnce) {
  folder.write("data/animations/ep_1/bird.anm", "0\n15\n0.5 0\n");
  app.ScanAnimations("data/animations", false);
  EXPECT_TRUE(AnimationPreloadQueue.empty());
  EXPECT_TRUE(std::filesystem::exists(folder.file("data/animations/ep_1/bird.bnm")));
  // The lookup is kept in a flag so the shared cache is emptied before the check, whatever its
  // result.
  const bool cached = GetAnimationCache()->Find("data\\animations\\ep_1\\bird.anm") != nullptr;
  FreeAnimationCache();
  EXPECT_TRUE(cached);
}

}  // namespace
