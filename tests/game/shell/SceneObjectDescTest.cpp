/*
 * Checks how PreloadSceneObjects reads the Object elements of a scene file into the global
 * PreloadedSceneObjects map, keyed by the path it was given. Each test writes XML into a temporary
 * folder, preloads it and inspects the stored descriptions. The tests cover which attributes are
 * read and their defaults, how image paths become names and keys, and what a failed read leaves
 * behind. They also check that numbers outside a field's range fall back to the default and are
 * logged with the file path and attribute name.
 */
#include "game/shell/SceneObjectDesc.h"

#include "tests/support/LogCapture.h"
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
  // The name is the lower-cased file name with the doubled extension cut to one, so "Tree.PNG.png"
  // becomes "tree.png". The key keeps the folders, also lower-cased.
  EXPECT_EQ(tree.objectName, "tree.png");
  EXPECT_EQ(tree.imageKey, "images/ep_1/tree.png");
  EXPECT_EQ(tree.pos[0], 10);
  EXPECT_EQ(tree.pos[1], 20);
  EXPECT_EQ(tree.scale[0], 1);  // one number is not a pair: the default stays
  EXPECT_EQ(tree.angle, 45);
  EXPECT_FALSE(tree.animationLooped);
  EXPECT_EQ(tree.renderQueue, 3);
  EXPECT_EQ(tree.blendMode, "add");
  // colladable is absent here and keeps its default of true; the second object shows that
  // animation_looped defaults to true in the same way.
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
  // The second read fails on broken XML, so the list from the first read stays in the map. A file
  // that does not exist adds no entry at all.
  PreloadSceneObjects(path);
  EXPECT_EQ(PreloadedSceneObjects[path].size(), 1u);
  PreloadSceneObjects(folder.file("missing.xml"));
  EXPECT_EQ(PreloadedSceneObjects.count(folder.file("missing.xml")), 0u);
}

TEST(PreloadSceneObjects, NumbersOutsideTheirFieldTakeTheDefaultAndAreLogged) {
  test::TempFolder folder;
  const struct {
    const char* attribute;
    // A pointer to member lets one table check several float fields through the same loop.
    float SceneObjectDesc::*number;
    const char* value;
    float taken;
    bool logged;
  } floats[] = {
      {"scroll_x_speed", &SceneObjectDesc::scrollXSpeed, "33554432", 0, true},
      {"scroll_x_speed", &SceneObjectDesc::scrollXSpeed, "-1000", -1000, false},
      {"scroll_y_speed", &SceneObjectDesc::scrollYSpeed, "1e39", 0, true},
      // Not a decimal number: it reads as 0, which the field can use.
      {"scroll_y_speed", &SceneObjectDesc::scrollYSpeed, "nan", 0, false},
      {"angle", &SceneObjectDesc::angle, "3601", 0, true},
      {"angle", &SceneObjectDesc::angle, "-720", -720, false},
  };
  for (const auto& c : floats) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
    test::LogCapture log;
    const std::string path =
        folder.write("s.xml", std::string("<s><Object image=\"a.png\" ") + c.attribute + "=\"" + c.value + "\"/></s>");
    PreloadSceneObjects(path);
    // Every row rewrites the same file and preloads it again, so the entry under this path holds
    // this row's result.
    EXPECT_EQ(PreloadedSceneObjects[path].at(0).*c.number, c.taken);
    // A rejected value is logged with a line that begins with the path, a colon and the attribute
    // name; an accepted value logs nothing of the kind.
    EXPECT_EQ(log.contains(path + ": " + c.attribute), c.logged);
  }
  // pos and scale are read as pairs, and one half out of range resets both: in the first row pos 5
  // and scale 2 are dropped too. The next two rows show that pos accepts -100000 to 100000 and
  // scale -100 to 100. render_queue and loop_frame are checked the same way: the int limit and -1
  // are refused, while -255 and 7 are kept.
  const struct {
    const char* attributes;
    float pos0, pos1, scale0, scale1;
    int renderQueue, loopFrame;
  } others[] = {
      {"pos=\"1e39 5\" scale=\"2 -1e39\"", 0, 0, 1, 1, 0, 0},
      {"pos=\"-100000 100000\" scale=\"-100 100\"", -100000, 100000, -100, 100, 0, 0},
      {"pos=\"100001 0\" scale=\"101 1\"", 0, 0, 1, 1, 0, 0},
      {"render_queue=\"2147483647\" loop_frame=\"-1\"", 0, 0, 1, 1, 0, 0},
      {"render_queue=\"-255\" loop_frame=\"7\"", 0, 0, 1, 1, -255, 7},
  };
  for (const auto& c : others) {
    SCOPED_TRACE(c.attributes);
    const std::string path =
        folder.write("s.xml", std::string("<s><Object image=\"a.png\" ") + c.attributes + "/></s>");
    PreloadSceneObjects(path);
    const SceneObjectDesc& desc = PreloadedSceneObjects[path].at(0);
    EXPECT_EQ(desc.pos[0], c.pos0);
    EXPECT_EQ(desc.pos[1], c.pos1);
    EXPECT_EQ(desc.scale[0], c.scale0);
    EXPECT_EQ(desc.scale[1], c.scale1);
    EXPECT_EQ(desc.renderQueue, c.renderQueue);
    EXPECT_EQ(desc.loopFrame, c.loopFrame);
  }
}

}  // namespace
