// The generator's board kit and the boards hall, on a board described in the test.
#include "tools/demodata/boards/DemoBoardKit.h"

#include "tools/demodata/boards/DemoBoardsHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace {

using tools::DemoBoard;
using tools::DemoBoardKit;
using tools::DemoShape;

// Builds one board. The folder names both the level's directory and its image directory, so two
// calls with different folders give boards with distinct paths and zones, as the hall test needs.
DemoBoard SampleBoard(const std::string& folder = "sample_minigame") {
  // The second argument comes back as the level's level_type and the third as the board's label.
  // The image directory prefixes every picture path.
  DemoBoardKit kit("data/levels/ep_9/" + folder + "/" + folder + ".xml", "mirrors_minigame", L"Sample",
                   "images/ep_9/" + folder + "/", 0x3366AA);
  // This comes back as the first scene object, background.jpg at 0 0 with render_queue -255, and
  // it is drawn at 1024 by 768.
  kit.Background(0x202020);
  // The position and the seventh argument reappear in the scene as pos and render_queue. The 60 by
  // 60 size is the picture's size, and the last argument is the number drawn on it.
  kit.Object("stone_1", 100, 200, 60, 60, 1, true, DemoShape::Disc, 1);
  kit.Object("stone_2", 300, 200, 60, 60, 1, true, DemoShape::Disc, 27);
  // The frame is a plate with render_queue 0, yet the scene still lists it after the stones, in
  // the order of the calls.
  kit.Object("frame", 80, 180, 300, 100, 0, false, DemoShape::Plate, 3);
  kit.NamesObject("stone_2");
  // Width and height become right and bottom in the zones file: 10 + 100 = 110 and 20 + 50 = 70
  // give rect "10 20 110 70". The last text is copied after the rect as it stands.
  kit.Zone("to_altar", 10, 20, 100, 50, "cursor_type=\"use\"");
  // This lands in the level tag between next_level and transfert_zones.
  kit.Attribute("deviation", "5");
  // Copied verbatim as the level's body, just before </level>.
  kit.Child("  <part name=\"stone_1\"/>\n");
  // One text and one tone; the test checks only their counts.
  kit.Text(9001, L"Turn the stones.");
  kit.Tone("sounds/ep_9/sample/turn.wav", 440, 0.1f, 20);
  return kit.Finish();
}

// Searches the written files by exact path and returns the first match. A missing file records a
// failure without stopping the test and gives an empty string, so the comparison that follows
// fails as well.
std::string FileOf(const DemoBoard& board, const std::string& path) {
  for (const auto& [name, contents] : board.files)
    if (name == path) return contents;
  ADD_FAILURE() << path << " is not written";
  return "";
}

// Returns a reference into board.pictures, so it stays valid only while that board and its picture
// list do.
const tools::DemoPicture& PictureOf(const DemoBoard& board, const std::string& path) {
  auto found = std::find_if(board.pictures.begin(), board.pictures.end(),
                            [&](const tools::DemoPicture& p) { return p.path == path; });
  EXPECT_NE(found, board.pictures.end()) << path;
  return *found;
}

// Every file path derives from the level path: its stem plus _background.xml and _zones.xml.
// next_level points at the hall.
TEST(DemoBoardKit, WritesTheLevelWithItsSceneAndTheWayToTheHall) {
  const DemoBoard board = SampleBoard();
  EXPECT_EQ(FileOf(board, "data/levels/ep_9/sample_minigame/sample_minigame.xml"),
            "<level level_type=\"mirrors_minigame\" "
            "background=\"data/levels/ep_9/sample_minigame/sample_minigame_background.xml\" "
            "next_level=\"data/levels/demo_boards/demo_boards.xml\" deviation=\"5\" "
            "transfert_zones=\"data/levels/ep_9/sample_minigame/sample_minigame_zones.xml\">\n"
            "  <part name=\"stone_1\"/>\n</level>\n");
  // Scene order puts the background first, then objects in the order they were added. Each image
  // is the image directory plus the name and .png.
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
  // The copy's file differs from the episode's level only by the sandbox attribute at the end of
  // the tag.
  EXPECT_EQ(FileOf(board, board.hallLevel.path),
            "<level level_type=\"mirrors_minigame\" "
            "background=\"data/levels/ep_9/sample_minigame/sample_minigame_background.xml\" "
            "next_level=\"data/levels/demo_boards/demo_boards.xml\" deviation=\"5\" "
            "transfert_zones=\"data/levels/ep_9/sample_minigame/sample_minigame_zones.xml\" sandbox=\"1\">\n"
            "  <part name=\"stone_1\"/>\n</level>\n");
  EXPECT_EQ(FileOf(board, "data/levels/ep_9/sample_minigame/sample_minigame_zones.xml"),
            "<zones>\n  <rect_zone name=\"to_altar\" rect=\"10 20 110 70\" cursor_type=\"use\"/>\n</zones>\n");
  // The zone names follow the order of the Zone calls.
  EXPECT_EQ(board.level.zoneNames, std::vector<std::string>{"to_altar"});
  EXPECT_EQ(board.texts.size(), 1u);
  EXPECT_EQ(board.tones.size(), 1u);

  // The set offers the board's pictures with the shared frame pictures, and only the hall as a
  // file. Emptying the files then makes the check fail, so the check needs the hall among the
  // set's files.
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
  // The two stones share size and shape and differ only in the number drawn, 1 against 27.
  const tools::DemoCanvas one = PictureOf(board, "images/ep_9/sample_minigame/stone_1.png").draw();
  const tools::DemoCanvas other = PictureOf(board, "images/ep_9/sample_minigame/stone_2.png").draw();
  ASSERT_EQ(one.width(), 60);
  ASSERT_EQ(one.height(), 60);
  // A disc of 60 leaves the corners outside it, so they stay fully transparent.
  EXPECT_EQ(one.at(0, 0).a, 0.0f);
  EXPECT_EQ(one.at(59, 59).a, 0.0f);
  int differing = 0, opaqueInside = 0;
  // The square from 10 to 49 lies inside the disc. Its farthest pixel is about 28 pixels from the
  // centre at 30, 30, under the radius of 30, so all 40 × 40 = 1600 pixels must be opaque.
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 50; ++x) {
      opaqueInside += one.at(x, y).a == 1.0f;
      const tools::Rgba a = one.at(x, y), b = other.at(x, y);
      // A pixel counts when any colour channel differs, compared exactly, between the two numbers.
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(opaqueInside, 40 * 40);
  EXPECT_GT(differing, 20) << "the numbers 1 and 27 look alike";
  const tools::DemoCanvas back = PictureOf(board, "images/ep_9/sample_minigame/background.jpg").draw();
  // The background is drawn at 1024 by 768 although the kit was given only its colour.
  EXPECT_EQ(back.width(), 1024);
  EXPECT_EQ(back.height(), 768);
}

// Finds a board by its label. When none matches, it records a failure and returns the first board
// so the lookups after it can go on. The label is narrowed character by character only for the
// message.
const DemoBoard& BoardOf(const std::vector<DemoBoard>& boards, const std::wstring& label) {
  auto found = std::find_if(boards.begin(), boards.end(), [&](const DemoBoard& b) { return b.label == label; });
  if (found == boards.end()) {
    ADD_FAILURE() << "no board " << std::string(label.begin(), label.end());
    return boards.front();
  }
  return *found;
}

bool Unlike(const tools::Rgba& a, const tools::Rgba& b) {
  const float apart = 0.08f;
  return std::fabs(a.r - b.r) > apart || std::fabs(a.g - b.g) > apart || std::fabs(a.b - b.b) > apart ||
         std::fabs(a.a - b.a) > apart;
}

// Pixels where the picture differs from itself turned half round about its centre.
int UnlikeHalfRound(const tools::DemoCanvas& picture) {
  int unlike = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      unlike += Unlike(picture.at(x, y), picture.at(picture.width() - 1 - x, picture.height() - 1 - y));
  return unlike;
}

// A piece the player turns upright must not look upright when it stands upside down: the
// segment digits 2, 5 and 8 read the same half round, so the number carries a mark of
// which way is up.
TEST(DemoBoardKit, APieceThePlayerTurnsLooksUnlikeItselfHalfRound) {
  // All boards are built once here and looked up by label below.
  const std::vector<DemoBoard> boards = tools::DemoBoards();
  const struct {
    const wchar_t* board;
    const char* picture;
  } kTurned[] = {
      {L"Open doors", "images/ep_3/open_doors_minigame/circle_01.png"},
      {L"Open doors", "images/ep_3/open_doors_minigame/circle_02.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/button_1.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/button_2.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/button_3.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/circle_1.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/circle_2.png"},
  };
  // Each piece needs more than 60 unlike pixels, that is over 30 unlike pairs.
  for (const auto& turned : kTurned)
    EXPECT_GT(UnlikeHalfRound(PictureOf(BoardOf(boards, turned.board), turned.picture).draw()), 60)
        << turned.picture;
  // The same for any number the kit draws, on either shape.
  DemoBoardKit kit("data/levels/ep_9/sample_minigame/sample_minigame.xml", "mirrors_minigame", L"Sample",
                   "images/ep_9/sample_minigame/", 0x3366AA);
  // 69 and 88 join 2, 5 and 8 because, as segment digits, they too read the same turned half
  // round: in 69 the two digits turn into each other.
  for (int number : {2, 5, 8, 69, 88})
    for (DemoShape shape : {DemoShape::Disc, DemoShape::Plate}) {
      // Names such as n69d or n2p keep each number and shape apart, and the leading n marks them
      // for the filter below.
      const std::string name = "n" + std::to_string(number) + (shape == DemoShape::Disc ? "d" : "p");
      kit.Picture(name, 100, 100, shape, number);
    }
  const DemoBoard sample = kit.Finish();
  for (const tools::DemoPicture& picture : sample.pictures) {
    // Only paths holding /n, the drawn numbers, are checked; any other picture Finish yields is
    // skipped.
    if (picture.path.find("/n") == std::string::npos) continue;
    EXPECT_GT(UnlikeHalfRound(picture.draw()), 60) << picture.path;
  }
}

// Nought is no number: a sign or a frame the board lays over a piece hides none of the
// piece's number, and scenery reads as nothing to count.
TEST(DemoBoardKit, FramesAndSignsLeaveThePieceUnderThemClear) {
  const std::vector<DemoBoard> boards = tools::DemoBoards();
  const struct {
    const wchar_t* board;
    const char* picture;
  } kOverPieces[] = {
      {L"Circe doors", "images/ep_4/circe_doors_minigame/selection.png"},
      {L"Repair fountain", "images/ep_4/repair_fountain_minigame/move.png"},
  };
  for (const auto& over : kOverPieces) {
    const tools::DemoCanvas frame = PictureOf(BoardOf(boards, over.board), over.picture).draw();
    const int w = frame.width(), h = frame.height();
    int clear = 0;
    // Checks the middle half of the frame in each direction. On a 100 by 80 frame, x runs 25 to 74
    // and y runs 20 to 59, giving 50 × 40 = 2000 pixels that must all be fully transparent.
    for (int y = h / 4; y < h * 3 / 4; ++y)
      for (int x = w / 4; x < w * 3 / 4; ++x) clear += frame.at(x, y).a == 0.0f;
    EXPECT_EQ(clear, (h * 3 / 4 - h / 4) * (w * 3 / 4 - w / 4)) << over.picture << ": its middle hides the piece";
    // Row 2 at the middle column must be opaque, so the frame is not blank throughout.
    EXPECT_EQ(frame.at(w / 2, 2).a, 1.0f) << over.picture << ": no rim";
  }
  const tools::DemoCanvas rim =
      PictureOf(BoardOf(boards, L"Repair fountain"), "images/ep_4/repair_fountain_minigame/fountain_rim.png").draw();
  // The rim's colour at x = 10, mid-height, is its face. Every pixel of that row from 10 to width
  // − 11 must match it within 0.08, so nothing is drawn on it.
  const tools::Rgba face = rim.at(10, rim.height() / 2);
  int unlike = 0;
  for (int x = 10; x < rim.width() - 10; ++x) unlike += Unlike(rim.at(x, rim.height() / 2), face);
  EXPECT_EQ(unlike, 0) << "a number on the fountain's rim";
}

// The Tiresius room shows where each thing of the bar belongs: every place of the level's
// zones is marked on the room's picture, each with a mark of its own, and the floor
// between them is bare.
TEST(DemoBoardKit, TheTiresiusRoomShowsEachPlaceWithItsOwnMark) {
  const std::vector<DemoBoard> boards = tools::DemoBoards();
  const DemoBoard& room = BoardOf(boards, L"Tiresius room");
  const tools::DemoCanvas floor =
      PictureOf(room, "images/ep_4/tiresius_room_minigame/background.jpg").draw();
  const std::string zones = FileOf(room, "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame_zones.xml");
  // Pulls the four numbers of each rect in file order. The zones file writes them as left, top,
  // right and bottom.
  const std::regex rect("rect=\"(\\d+) (\\d+) (\\d+) (\\d+)\"");
  std::vector<std::vector<bool>> marks;
  for (auto it = std::sregex_iterator(zones.begin(), zones.end(), rect); it != std::sregex_iterator(); ++it) {
    const int left = std::stoi((*it)[1]), top = std::stoi((*it)[2]);
    const int right = std::stoi((*it)[3]), bottom = std::stoi((*it)[4]);
    std::vector<bool> mark;
    int marked = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        // The corner 0, 0 stands for bare floor, and each pixel of the place is marked where it is
        // unlike that corner.
        mark.push_back(Unlike(floor.at(x, y), floor.at(0, 0)));
        marked += mark.back();
      }
    EXPECT_GT(marked, 200) << "the place at " << left << ", " << top << " is not drawn";
    // Marks are compared as whole patterns, so two places of different sizes always differ by
    // length. Only places of equal size are truly compared by look.
    for (const std::vector<bool>& other : marks) EXPECT_NE(mark, other) << "two places look alike";
    marks.push_back(mark);
  }
  // The zones file must hold exactly 12 rects.
  EXPECT_EQ(marks.size(), 12u);
  int unlike = 0;
  // Row 620 must match the corner across the full 1024 width.
  for (int x = 0; x < 1024; ++x) unlike += Unlike(floor.at(x, 620), floor.at(0, 0));
  EXPECT_EQ(unlike, 0) << "the floor below the places";
}

// The hall gains a labelled zone per board, in the list's order, leading to the board's
// copy, and keeps its way back.
TEST(DemoBoardsHub, HasAZoneToEachBoardAndOneBack) {
  // Both boards carry the label Sample; only their folders, and so their paths, differ.
  const std::vector<DemoBoard> boards = {SampleBoard("first_minigame"), SampleBoard("second_minigame")};
  const tools::DemoLevel hall = tools::DemoBoardsHubLevel(boards);
  // There is one zone per board, named to_ plus its folder, in list order, with the way back last.
  EXPECT_EQ(hall.zoneNames,
            (std::vector<std::string>{"to_first_minigame", "to_second_minigame", "to_demo_walk"}));
  std::string zones;
  for (const auto& [path, contents] : tools::DemoBoardsHubFiles(boards))
    if (path == "data/levels/demo_boards/demo_boards_zones.xml") zones = contents;
  for (const DemoBoard& board : boards)
    EXPECT_NE(zones.find("transfert_to=\"" + board.hallLevel.path + "\""), std::string::npos) << zones;
  // No zone leads to a board's episode level, which for these boards lies under data/levels/ep_9/.
  EXPECT_EQ(zones.find("data/levels/ep_9/"), std::string::npos) << "a story level in the hall: " << zones;
  EXPECT_NE(zones.find("transfert_to=\"data/levels/ep_1/demo_walk/demo_walk.xml\""), std::string::npos);
  const auto texts = tools::DemoBoardsHubTexts(boards);
  // There are three texts for two boards and the way back. texts[1] reads the label Sample, and
  // its number must appear as an on_mouse_text in the zones.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(std::wstring(texts[1].second), L"Sample");
  EXPECT_NE(zones.find("on_mouse_text=\"" + std::to_string(texts[1].first) + "\""), std::string::npos);
}

}  // namespace
