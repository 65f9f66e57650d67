// The generator's board kit and the boards hall, on a board described in the test.
#include "tools/demodata/boards/DemoBoardKit.h"

#include "tools/demodata/boards/DemoBoardsHub.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tools::DemoBoard;
using tools::DemoBoardKit;
using tools::DemoShape;

DemoBoard SampleBoard(const std::string& folder = "sample_minigame") {
  DemoBoardKit kit("data/levels/ep_9/" + folder + "/" + folder + ".xml", "mirrors_minigame", L"Sample",
                   "images/ep_9/" + folder + "/", 0x3366AA);
  kit.Background(0x202020);
  kit.Object("stone_1", 100, 200, 60, 60, 1, true, DemoShape::Disc, 1);
  kit.Object("stone_2", 300, 200, 60, 60, 1, true, DemoShape::Disc, 27);
  kit.Object("frame", 80, 180, 300, 100, 0, false, DemoShape::Plate, 3);
  kit.NamesObject("stone_2");
  kit.Zone("to_altar", 10, 20, 100, 50, "cursor_type=\"use\"");
  kit.Attribute("deviation", "5");
  kit.Child("  <part name=\"stone_1\"/>\n");
  kit.Text(9001, L"Turn the stones.");
  kit.Tone("sounds/ep_9/sample/turn.wav", 440, 0.1f, 20);
  return kit.Finish();
}

std::string FileOf(const DemoBoard& board, const std::string& path) {
  for (const auto& [name, contents] : board.files)
    if (name == path) return contents;
  ADD_FAILURE() << path << " is not written";
  return "";
}

const tools::DemoPicture& PictureOf(const DemoBoard& board, const std::string& path) {
  auto found = std::find_if(board.pictures.begin(), board.pictures.end(),
                            [&](const tools::DemoPicture& p) { return p.path == path; });
  EXPECT_NE(found, board.pictures.end()) << path;
  return *found;
}

TEST(DemoBoardKit, WritesTheLevelWithItsSceneAndTheWayToTheHall) {
  const DemoBoard board = SampleBoard();
  EXPECT_EQ(FileOf(board, "data/levels/ep_9/sample_minigame/sample_minigame.xml"),
            "<level level_type=\"mirrors_minigame\" "
            "background=\"data/levels/ep_9/sample_minigame/sample_minigame_background.xml\" "
            "next_level=\"data/levels/demo_boards/demo_boards.xml\" deviation=\"5\" "
            "transfert_zones=\"data/levels/ep_9/sample_minigame/sample_minigame_zones.xml\">\n"
            "  <part name=\"stone_1\"/>\n</level>\n");
  EXPECT_EQ(FileOf(board, "data/levels/ep_9/sample_minigame/sample_minigame_background.xml"),
            "<scene>\n"
            "  <Object image=\"images/ep_9/sample_minigame/background.jpg\" pos=\"0 0\" render_queue=\"-255\"/>\n"
            "  <Object image=\"images/ep_9/sample_minigame/stone_1.png\" pos=\"100 200\" render_queue=\"1\"/>\n"
            "  <Object image=\"images/ep_9/sample_minigame/stone_2.png\" pos=\"300 200\" render_queue=\"1\"/>\n"
            "  <Object image=\"images/ep_9/sample_minigame/frame.png\" pos=\"80 180\" render_queue=\"0\"/>\n"
            "</scene>\n");
  // The hall's copy: the same level, marked as a sandbox, passing to the hall; outside the
  // episodes.
  EXPECT_EQ(board.hallLevel.path, "data/levels/demo_boards/boards/sample_minigame.xml");
  EXPECT_EQ(board.hallLevel.nextLevel, tools::kDemoBoardsHub);
  EXPECT_EQ(FileOf(board, board.hallLevel.path),
            "<level level_type=\"mirrors_minigame\" "
            "background=\"data/levels/ep_9/sample_minigame/sample_minigame_background.xml\" "
            "next_level=\"data/levels/demo_boards/demo_boards.xml\" deviation=\"5\" "
            "transfert_zones=\"data/levels/ep_9/sample_minigame/sample_minigame_zones.xml\" sandbox=\"1\">\n"
            "  <part name=\"stone_1\"/>\n</level>\n");
  EXPECT_EQ(FileOf(board, "data/levels/ep_9/sample_minigame/sample_minigame_zones.xml"),
            "<zones>\n  <rect_zone name=\"to_altar\" rect=\"10 20 110 70\" cursor_type=\"use\"/>\n</zones>\n");
  EXPECT_EQ(board.level.zoneNames, std::vector<std::string>{"to_altar"});
  EXPECT_EQ(board.texts.size(), 1u);
  EXPECT_EQ(board.tones.size(), 1u);

  tools::DemoSetContents set;
  set.pictures = board.pictures;
  for (const tools::DemoPicture& picture : tools::DemoBoardFramePictures()) set.pictures.push_back(picture);
  set.files = {tools::kDemoBoardsHub};
  std::string error;
  EXPECT_TRUE(tools::CheckDemoLevel(board.level, set, &error)) << error;
  set.files.clear();
  EXPECT_FALSE(tools::CheckDemoLevel(board.level, set, &error)) << "no hall to go to";
}

// Opaque shapes, transparent round them, each with its number: the pieces tell apart.
TEST(DemoBoardKit, EachPictureIsAnOpaqueShapeWithItsNumber) {
  const DemoBoard board = SampleBoard();
  const tools::DemoCanvas one = PictureOf(board, "images/ep_9/sample_minigame/stone_1.png").draw();
  const tools::DemoCanvas other = PictureOf(board, "images/ep_9/sample_minigame/stone_2.png").draw();
  ASSERT_EQ(one.width(), 60);
  ASSERT_EQ(one.height(), 60);
  EXPECT_EQ(one.at(0, 0).a, 0.0f);
  EXPECT_EQ(one.at(59, 59).a, 0.0f);
  int differing = 0, opaqueInside = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 50; ++x) {
      opaqueInside += one.at(x, y).a == 1.0f;
      const tools::Rgba a = one.at(x, y), b = other.at(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(opaqueInside, 40 * 40);
  EXPECT_GT(differing, 20) << "the numbers 1 and 27 look alike";
  const tools::DemoCanvas back = PictureOf(board, "images/ep_9/sample_minigame/background.jpg").draw();
  EXPECT_EQ(back.width(), 1024);
  EXPECT_EQ(back.height(), 768);
}

// The hall gains a labelled zone per board, in the list's order, leading to the board's
// copy, and keeps its way back.
TEST(DemoBoardsHub, HasAZoneToEachBoardAndOneBack) {
  const std::vector<DemoBoard> boards = {SampleBoard("first_minigame"), SampleBoard("second_minigame")};
  const tools::DemoLevel hall = tools::DemoBoardsHubLevel(boards);
  EXPECT_EQ(hall.zoneNames,
            (std::vector<std::string>{"to_first_minigame", "to_second_minigame", "to_demo_walk"}));
  std::string zones;
  for (const auto& [path, contents] : tools::DemoBoardsHubFiles(boards))
    if (path == "data/levels/demo_boards/demo_boards_zones.xml") zones = contents;
  for (const DemoBoard& board : boards)
    EXPECT_NE(zones.find("transfert_to=\"" + board.hallLevel.path + "\""), std::string::npos) << zones;
  EXPECT_EQ(zones.find("data/levels/ep_9/"), std::string::npos) << "a story level in the hall: " << zones;
  EXPECT_NE(zones.find("transfert_to=\"data/levels/ep_1/demo_walk/demo_walk.xml\""), std::string::npos);
  const auto texts = tools::DemoBoardsHubTexts(boards);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(std::wstring(texts[1].second), L"Sample");
  EXPECT_NE(zones.find("on_mouse_text=\"" + std::to_string(texts[1].first) + "\""), std::string::npos);
}

}  // namespace
