#include "game/shell/SceneObjectDesc.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PreloadSceneObjects, ReadsObjectsWithTheirDefaultsAndKeys) {
  test::TempFolder folder;
  const std::string path = folder.write(
      "scene.xml",
      "<Scene>"
      "<Object image=\"images/ep_1/Tree.PNG.png\" pos=\"10 20\" scale=\"2\" angle=\"45\""
      " animation_looped=\"0\" render_queue=\"3\" blend_mode=\"add\"/>"
      "<Zone image=\"images/other.png\"/>"
      "<Object image=\"anims/fire\" pos=\"5\" colladable=\"0\" scroll_x_speed=\"1.5\"/>"
      "</Scene>");
  PreloadSceneObjects(path);
  ASSERT_EQ(PreloadedSceneObjects.count(path), 1u);
  const std::vector<SceneObjectDesc>& objects = PreloadedSceneObjects[path];
  ASSERT_EQ(objects.size(), 2u);  // only "Object" elements

  const SceneObjectDesc& tree = objects[0];
  EXPECT_EQ(tree.objectName, "tree.png");
  EXPECT_EQ(tree.imageKey, "images/ep_1/tree.png");
  EXPECT_EQ(tree.pos[0], 10);
  EXPECT_EQ(tree.pos[1], 20);
  EXPECT_EQ(tree.scale[0], 1);  // one number is not a pair: the default stays
  EXPECT_EQ(tree.angle, 45);
  EXPECT_FALSE(tree.animationLooped);
  EXPECT_EQ(tree.renderQueue, 3);
  EXPECT_EQ(tree.blendMode, "add");
  EXPECT_TRUE(tree.colladable);

  const SceneObjectDesc& fire = objects[1];
  EXPECT_EQ(fire.imageKey, "anims/fire");  // not a picture: the path as written
  EXPECT_EQ(fire.pos[0], 0);               // a one-word pos is ignored
  EXPECT_EQ(fire.pos[1], 0);
  EXPECT_FALSE(fire.colladable);
  EXPECT_EQ(fire.scrollXSpeed, 1.5f);
  EXPECT_TRUE(fire.animationLooped);
}

TEST(PreloadSceneObjects, AFileThatCannotBeReadLeavesTheEarlierList) {
  test::TempFolder folder;
  const std::string path = folder.write("scene.xml", "<Scene><Object image=\"a.png\"/></Scene>");
  PreloadSceneObjects(path);
  folder.write("scene.xml", "<Scene><broken");
  PreloadSceneObjects(path);
  EXPECT_EQ(PreloadedSceneObjects[path].size(), 1u);
  PreloadSceneObjects(folder.file("missing.xml"));
  EXPECT_EQ(PreloadedSceneObjects.count(folder.file("missing.xml")), 0u);
}

}  // namespace
