// The circular-table close-up over a board on the scene harness, at its own level path: the
// tiles it finds, shifts that wrap a tile round the grid (drawn on both sides while it
// slides), arrows ignored while tiles slide, solving in any order within the rows, the
// glows, the skip layout, the stored skip wait, and the quest told of the solving once.
#include "game/closeups/CCircTableMinigame.h"

#include "framework/app/ButtonWidget.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "framework/graphics/AppFolders.h"
#include "platform/PlatformFiles.h"
#include "tests/support/GeometryText.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kTableLevel = "data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml";
constexpr const char* kObjectsFile = "data/levels/ep_4/circ_table_minigame/objects.xml";
constexpr const char* kTableWalkLevel = "data/levels/test/walk/walk.xml";
constexpr const char* kTableFolder = "images/ep_4/circ_table_minigame/";
constexpr const char* kClickSound = "sounds/game_sounds/button_click";
constexpr const char* kSkipTimeFlag = "time_to_skip_circtable_ep5";
// The 600 x 400 frame puts the dialog's corner at (512 - 300, 384 - 200 - 6).
constexpr int kTableLeft = 212;
constexpr int kTableTop = 178;
constexpr int kTileSize = 100;
constexpr int kOpeningUpdates = 42;
// 100 pixels at 3 a step.
constexpr int kSlideUpdates = 34;

enum Arrow { ColumnTwoDown = 1, RowOneLeft, RowTwoLeft, ColumnOneUp, ColumnZeroUp, RowZeroRight };

// Tile names by row, then column. Column 0 is one step down from solved: one press of
// "column 0 up" solves it.
using Layout = std::array<std::array<const char*, 3>, 3>;
const Layout kOneStepFromSolved = {{{"digit_3_a", "digit_1_a", "digit_1_b"},
                                    {"digit_1_c", "digit_2_a", "digit_2_b"},
                                    {"digit_2_c", "digit_3_b", "digit_3_c"}}};

using test::Text;

// A recording context that also keeps the clip each picture was drawn under.
class ClipRecordingGraphics : public test::RecordingGraphics {
 public:
  void DrawImageMatrixFRect(Voro::VoroImage* image, const Voro::Matrix3& matrix,
                            const Voro::FRect& src, const Voro::FRect& dest, float x,
                            float y) override {
    clips.push_back(clip);
    RecordingGraphics::DrawImageMatrixFRect(image, matrix, src, dest, x, y);
  }
  std::vector<Voro::Rect> clips;  // one per drawn picture, in drawing order
};

// A board that counts what it is asked to draw over a close-up.
class TableBoard : public test::BoardDouble {
 public:
  using BoardDouble::BoardDouble;
  void DrawSearchHintParticles(Voro::Graphics*) override { ++overlayDraws; }
  int overlayDraws = 0;
};

class CircTableTest : public test::CloseUpTest {
 protected:
  CircTableTest() {
    writePictures();
    writeTable(kOneStepFromSolved);
    harness.writeFile(kTableWalkLevel, "<level level_type=\"walking\"/>");
    harness.allowSounds({kClickSound, "sounds/game_sounds/button_enter",
                         "sounds/ep_4/circ_table_minigame/move_1", "sounds/ep_4/circ_table_minigame/move_2"});
    startCloseUps({});
    player = harness.choosePlayer("casual");
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new TableBoard(path, LevelTypeWalking);
    });
    harness.app.LoadLevel(kTableWalkLevel);
    harness.update(1);
  }
  ~CircTableTest() override {
    MiniGameSkipTime = savedSkipTime;
  }

  void writePictures() {
    test::writeCloseUpFrame(harness);
    for (const char* arrow : {"button_down", "button_left", "button_up", "button_right"})
      for (const char* state : {"", "_over", "_clicked"})
        harness.writeImage(std::string(kTableFolder) + arrow + state + ".png", 40, 40);
    harness.writeImage(std::string(kTableFolder) + "over_digits.png", 600, 400);
    harness.writeImage(std::string(kTableFolder) + "back.png", 600, 400);
    harness.writeImage(std::string(kTableFolder) + "candle.png", 40, 40);
    for (const char* digit : {"1", "2", "3"}) {
      for (const char* letter : {"a", "b", "c"}) {
        const std::string name = std::string("digit_") + digit + "_" + letter;
        harness.writeImage(kTableFolder + name + ".png", kTileSize, kTileSize);
        harness.writeImage(kTableFolder + name + "_on_right_place.png", 120, 120);
      }
    }
  }
  // The tiles lie near their cells, listed from the last cell to the first, so that the
  // order the table finds them in is neither the file's nor the names'; any extra objects follow.
  void writeTable(const Layout& layout, const std::string& extra = "") {
    harness.writeFile(kTableLevel, std::string("<level level_type=\"circ_table_minigame\" background=\"") +
                                       kObjectsFile + "\"/>");
    std::string objects = "<scene><Object image=\"" + std::string(kTableFolder) +
                          "back.png\" pos=\"0 0\" render_queue=\"-255\"/>";
    for (int column = 2; column >= 0; --column) {
      for (int row = 2; row >= 0; --row) {
        // Two pixels off the cell's centre: the table puts it there exactly.
        const int left = column * 100 + 148 - kTileSize / 2 + 2;
        const int top = row * 100 + 150 - kTileSize / 2 - 2;
        objects += "<Object image=\"" + std::string(kTableFolder) + layout[row][column] + ".png\" pos=\"" +
                   std::to_string(left) + " " + std::to_string(top) + "\" render_queue=\"1\"/>";
      }
    }
    objects += "<Object image=\"" + std::string(kTableFolder) + "candle.png\" pos=\"480 20\" render_queue=\"2\"/>";
    harness.writeFile(kObjectsFile, objects + extra + "</scene>");
  }

  // Through the board's opener, as a zone to the table level opens it.
  CCircTableMinigame* open() {
    Voro::Dialog* made = CurrentBoard()->OpenCircTableMinigame(kTableLevel);
    EXPECT_EQ(harness.manager().focusWidget, made);
    return dynamic_cast<CCircTableMinigame*>(made);
  }
  CCircTableMinigame* openAndWait() {
    CCircTableMinigame* table = open();
    harness.update(kOpeningUpdates);
    return table;
  }
  bool isOpen() { return harness.manager().FindDialog(CGameApp::DialogTableCloseUp) != nullptr; }
  // A real click on the middle of the button.
  void press(Voro::Widget* button) {
    harness.click(button->x + button->width / 2, button->y + button->height / 2);
  }
  void press(CCircTableMinigame* table, Arrow arrow) { press(table->arrows[arrow - 1].get()); }
  const CCircTableMinigame::Tile& tile(CCircTableMinigame* table, const std::string& name) {
    for (const CCircTableMinigame::Tile& t : table->tiles)
      if (t.object->GetName() == name) return t;
    ADD_FAILURE() << "no tile " << name;
    return table->tiles.front();
  }
  std::string cellOf(CCircTableMinigame* table, const std::string& name) {
    const CCircTableMinigame::Tile& t = tile(table, name);
    return std::to_string(t.column) + "," + std::to_string(t.row);
  }
  int movePlays() {
    int plays = 0;
    for (const char* sound : {"sounds/ep_4/circ_table_minigame/move_1", "sounds/ep_4/circ_table_minigame/move_2"})
      if (test::FakeSoundRecord* record = harness.sound(sound)) plays += record->plays;
    return plays;
  }
  int clickPlays() {
    test::FakeSoundRecord* record = harness.sound(kClickSound);
    return record ? record->plays : 0;
  }
  // The open table drawn as the widget manager draws it: translated to its corner.
  void draw(CCircTableMinigame* table, ClipRecordingGraphics& g) {
    g.ClearClipRect();
    g.Translate(table->x, table->y);
    table->Draw(&g);
  }

  Voro::MP_Device_WRAP device{1024, 768, nullptr};
  UserProfile* player = nullptr;
  const float savedSkipTime = MiniGameSkipTime;
};

// ---------------------------------------------------------------------------------------
// Making

TEST_F(CircTableTest, TheBoardOpensTheTableWithItsTilesOnTheirCellsAndItsButtonsPlaced) {
  CCircTableMinigame* table = open();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetLevelPath(), kTableLevel);
  EXPECT_EQ(table->x, kTableLeft);
  EXPECT_EQ(table->y, kTableTop);
  // Found column by column, each row within a column from the top.
  const char* found[] = {"digit_3_a", "digit_1_c", "digit_2_c", "digit_1_a", "digit_2_a",
                         "digit_3_b", "digit_1_b", "digit_2_b", "digit_3_c"};
  ASSERT_EQ(table->tiles.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const CCircTableMinigame::Tile& t = table->tiles[size_t(i)];
    const int column = i / 3, row = i % 3;
    EXPECT_EQ(t.object->GetName(), found[i]);
    EXPECT_EQ(t.column, column);
    EXPECT_EQ(t.row, row);
    EXPECT_EQ(Text(t.object->GetPosition()), Text(Voro::Vector2(column * 100 + 148.0f, row * 100 + 150.0f)));
    EXPECT_TRUE(t.object->IsDrawSuppressed());
    EXPECT_FALSE(t.object->IsClickable());
    // Tiles already in their row glow fully from the start.
    EXPECT_EQ(t.glowAlpha, column == 0 ? 0.0f : 1.0f) << found[i];
  }
  const struct {
    int id, x, y;
  } buttons[] = {{1, 320, 53}, {2, 400, 235}, {3, 400, 330}, {4, 220, 408}, {5, 120, 408}, {6, 45, 120}};
  for (const auto& b : buttons) {
    Voro::ButtonWidget* arrow = table->arrows[b.id - 1].get();
    EXPECT_EQ(arrow->id, b.id);
    EXPECT_EQ(arrow->x, kTableLeft + b.x) << b.id;
    EXPECT_EQ(arrow->y, kTableTop + b.y) << b.id;
    EXPECT_EQ(arrow->width, 40);
  }
  EXPECT_EQ(table->skipButton->id, 7);
  EXPECT_TRUE(table->skipButton->disabled);
  EXPECT_EQ(table->closeButton->id, 8);
  // While it opens, no button shows.
  harness.update(1);
  ClipRecordingGraphics opening;
  draw(table, opening);
  for (Voro::Widget* button : {static_cast<Voro::Widget*>(table->skipButton.get()),
                               static_cast<Voro::Widget*>(table->closeButton.get()),
                               static_cast<Voro::Widget*>(table->arrows[0].get())})
    EXPECT_FALSE(button->visible);
}

TEST_F(CircTableTest, TheBoardDrawsNothingOverTheTable) {
  auto* board = static_cast<TableBoard*>(harness.app.GetBoard());
  CCircTableMinigame* table = open();
  harness.update(20);
  ClipRecordingGraphics opening;
  draw(table, opening);
  EXPECT_EQ(opening.imagesEndingIn("digit_1_a.png").size(), 0u);  // only its snapshot
  harness.update(kOpeningUpdates);
  ClipRecordingGraphics open;
  draw(table, open);
  table->DrawOverlay(&open);
  EXPECT_EQ(open.imagesEndingIn("digit_1_a.png").size(), 1u);
  EXPECT_EQ(board->overlayDraws, 0);
}

// ---------------------------------------------------------------------------------------
// Shifting

TEST_F(CircTableTest, RowZeroRightWrapsTheLastTileToTheFirstColumnDrawnOnBothSidesWhileSliding) {
  CCircTableMinigame* table = openAndWait();
  press(table, RowZeroRight);
  EXPECT_EQ(movePlays(), 1);
  const CCircTableMinigame::Tile& last = tile(table, "digit_1_b");
  EXPECT_EQ(last.targetColumn, 3);
  harness.update(15);

  ClipRecordingGraphics sliding;
  draw(table, sliding);
  const std::vector<test::DrawnItem> drawn = sliding.imagesEndingIn("digit_1_b.png");
  ASSERT_EQ(drawn.size(), 2u);
  // 45 pixels right of column 2, and the same 300 pixels further left: entering at column 0.
  EXPECT_FLOAT_EQ(drawn[0].centerX(), kTableLeft + 348 + 45);
  EXPECT_FLOAT_EQ(drawn[1].centerX(), kTableLeft + 48 + 45);
  EXPECT_FLOAT_EQ(drawn[1].centerY(), kTableTop + 150);
  // Both cut to the grid's area; the glow goes with each copy.
  const int first = sliding.indexOf("digit_1_b.png");
  const Voro::Rect tileArea(kTableLeft + 90, kTableTop + 90, 320, 320);
  for (size_t i = 0; i < sliding.drawn.size(); ++i) {
    if (sliding.drawn[i].image.find("digit_1_b") == std::string::npos) continue;
    EXPECT_EQ(sliding.clips[i].x, tileArea.x);
    EXPECT_EQ(sliding.clips[i].y, tileArea.y);
    EXPECT_EQ(sliding.clips[i].width, tileArea.width);
    EXPECT_EQ(sliding.clips[i].height, tileArea.height);
  }
  const std::vector<test::DrawnItem> glows = sliding.imagesEndingIn("digit_1_b_on_right_place.png");
  ASSERT_EQ(glows.size(), 2u);
  EXPECT_TRUE(glows[0].colorized);
  EXPECT_EQ(glows[0].color.alpha, 255);
  EXPECT_FLOAT_EQ(glows[1].centerX(), drawn[1].centerX());
  // The frame comes after the tiles, under the whole clip again.
  const int frame = sliding.indexOf("increase/over.png");
  ASSERT_GT(frame, first);
  EXPECT_EQ(sliding.clips[size_t(frame)].width, 1024);

  harness.update(kSlideUpdates - 15);
  EXPECT_TRUE(table->AreTilesResting());
  EXPECT_EQ(cellOf(table, "digit_1_b"), "0,0");
  EXPECT_EQ(cellOf(table, "digit_3_a"), "1,0");
  EXPECT_EQ(cellOf(table, "digit_1_a"), "2,0");
  EXPECT_EQ(Text(last.object->GetPosition()), Text(Voro::Vector2(148, 150)));
  ClipRecordingGraphics resting;
  draw(table, resting);
  EXPECT_EQ(resting.imagesEndingIn("digit_1_b.png").size(), 1u);
}

TEST_F(CircTableTest, EachArrowShiftsItsLineOneCellAndWraps) {
  const struct {
    Arrow arrow;
    const char* name;
    const char* cell;
  } cases[] = {{ColumnTwoDown, "digit_3_c", "2,0"}, {ColumnTwoDown, "digit_1_b", "2,1"},
               {RowOneLeft, "digit_1_c", "2,1"},    {RowTwoLeft, "digit_3_b", "0,2"},
               {ColumnOneUp, "digit_1_a", "1,2"},   {ColumnZeroUp, "digit_2_c", "0,1"},
               {RowZeroRight, "digit_1_a", "2,0"}};
  for (const auto& c : cases) {
    CCircTableMinigame* table = openAndWait();
    press(table, c.arrow);
    harness.update(kSlideUpdates);
    EXPECT_TRUE(table->AreTilesResting()) << c.arrow;
    EXPECT_EQ(cellOf(table, c.name), c.cell) << "arrow " << c.arrow << " " << c.name;
    table->Close();
    harness.update(kOpeningUpdates);
    ASSERT_FALSE(isOpen());
  }
}

TEST_F(CircTableTest, ArrowsPressedWhileTilesSlideOnlyClick) {
  CCircTableMinigame* table = openAndWait();
  press(table, ColumnOneUp);
  harness.update(5);
  press(table, RowZeroRight);
  press(table, ColumnZeroUp);
  EXPECT_EQ(clickPlays(), 3);
  EXPECT_EQ(movePlays(), 1);
  harness.update(kSlideUpdates);
  EXPECT_EQ(cellOf(table, "digit_3_a"), "0,0");
  EXPECT_EQ(cellOf(table, "digit_1_a"), "1,2");
  // Resting again, the arrows work.
  press(table, ColumnZeroUp);
  EXPECT_EQ(movePlays(), 2);
}

TEST_F(CircTableTest, AnyOrderWithinTheRowsSolvesAndAWrongRowDoesNot) {
  const struct {
    Layout layout;
    Arrow arrow;
    bool solved;
  } cases[] = {
      {kOneStepFromSolved, ColumnZeroUp, true},
      // Solved from the start, the 1s in another order: the next shift of a row settles it.
      {{{{"digit_1_c", "digit_1_a", "digit_1_b"},
         {"digit_2_b", "digit_2_c", "digit_2_a"},
         {"digit_3_a", "digit_3_c", "digit_3_b"}}},
       RowOneLeft,
       true},
      // A 2 and a 3 change rows after the shift.
      {{{{"digit_3_a", "digit_1_a", "digit_1_b"},
         {"digit_1_c", "digit_2_a", "digit_2_b"},
         {"digit_3_b", "digit_2_c", "digit_3_c"}}},
       ColumnZeroUp,
       false},
  };
  for (const auto& c : cases) {
    writeTable(c.layout);
    CCircTableMinigame* table = openAndWait();
    EXPECT_FALSE(table->solved);
    press(table, c.arrow);
    harness.update(kSlideUpdates);
    EXPECT_TRUE(table->AreTilesResting());
    EXPECT_EQ(table->solved, c.solved) << c.layout[0][0] << " arrow " << c.arrow;
    EXPECT_EQ(table->IsSolved(), c.solved);
    table->Close();
    harness.update(kOpeningUpdates);
    ASSERT_FALSE(isOpen());
  }
}

// ---------------------------------------------------------------------------------------
// Glows

TEST_F(CircTableTest, AGlowFadesInOverAThirdOfASecondOnArrivalAndOutWhenTheTileLeaves) {
  const struct {
    Arrow arrow;
    const char* name;
    float from, to;
  } cases[] = {{ColumnZeroUp, "digit_1_c", 0, 1}, {ColumnOneUp, "digit_2_a", 1, 0}};
  for (const auto& c : cases) {
    CCircTableMinigame* table = openAndWait();
    const CCircTableMinigame::Tile& t = tile(table, c.name);
    press(table, c.arrow);
    int updates = 0;
    while (!table->AreTilesResting() && updates < 100) {
      // A sliding tile keeps its glow.
      EXPECT_EQ(t.glowAlpha, c.from) << c.name;
      harness.update(1);
      ++updates;
    }
    int fading = 1;  // the arriving update fades too
    while (t.glowAlpha != c.to && fading < 100) {
      harness.update(1);
      ++fading;
    }
    EXPECT_GE(fading, 33) << c.name;
    EXPECT_LE(fading, 35) << c.name;
    table->Close();
    harness.update(kOpeningUpdates);
    ASSERT_FALSE(isOpen());
  }
}

// ---------------------------------------------------------------------------------------
// Skipping and the skip wait

TEST_F(CircTableTest, SkipLaysTheTilesOutInTheOrderTheyWereFound) {
  player->SetFlag(kSkipTimeFlag, "0");
  CCircTableMinigame* table = openAndWait();
  EXPECT_FALSE(table->skipButton->disabled);
  press(table->skipButton.get());
  EXPECT_TRUE(table->solved);
  // Found: 1c in column 0, then 1a and 1b in column 1 and 2; likewise the 2s and 3s.
  const struct {
    const char* name;
    const char* cell;
  } cases[] = {{"digit_1_c", "0,0"}, {"digit_1_a", "1,0"}, {"digit_1_b", "2,0"},
               {"digit_2_c", "0,1"}, {"digit_2_a", "1,1"}, {"digit_2_b", "2,1"},
               {"digit_3_a", "0,2"}, {"digit_3_b", "1,2"}, {"digit_3_c", "2,2"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cellOf(table, c.name), c.cell) << c.name;
    const CCircTableMinigame::Tile& t = tile(table, c.name);
    EXPECT_EQ(Text(t.object->GetPosition()), Text(CCircTableMinigame::CellCentre(t.column, t.row)));
  }
  EXPECT_TRUE(table->AreTilesResting());
  // Solved, the arrows do nothing.
  press(table, ColumnZeroUp);
  EXPECT_EQ(movePlays(), 0);
}

TEST_F(CircTableTest, TheSkipWaitIsReadFromTheProfileAndClosingUnsolvedStoresItTruncated) {
  player->SetFlag(kSkipTimeFlag, "13");
  CCircTableMinigame* table = open();
  EXPECT_EQ(table->skipTime, 13.0f);
  harness.update(50);
  EXPECT_NEAR(table->skipTime, 12.5f, 0.001f);
  EXPECT_TRUE(table->skipButton->disabled);
  press(table->closeButton.get());
  harness.update(kOpeningUpdates);
  ASSERT_FALSE(isOpen());
  EXPECT_EQ(player->GetFlag(kSkipTimeFlag), "12");
  // The shell writes the changed profiles at its next update: the saved player keeps it.
  harness.update(1);
  ProfileManager saved(&harness.app, Voro::AppDataFolder());
  saved.LoadProfiles();
  ASSERT_NE(saved.GetActiveUser(), nullptr);
  EXPECT_EQ(saved.GetActiveUser()->GetFlag(kSkipTimeFlag), "12");

  // Without a stored wait the difficulty's wait runs; a solved table stores nothing.
  player->SetFlag(kSkipTimeFlag, "");
  MiniGameSkipTime = 30;
  table = openAndWait();
  EXPECT_NEAR(table->skipTime, 30 - 0.42f, 0.001f);
  press(table, ColumnZeroUp);
  harness.update(kSlideUpdates);
  ASSERT_TRUE(table->solved);
  table->Close();
  harness.update(kOpeningUpdates);
  ASSERT_FALSE(isOpen());
  EXPECT_EQ(player->GetFlag(kSkipTimeFlag), "");
}

// ---------------------------------------------------------------------------------------
// Solving

TEST_F(CircTableTest, TheQuestHearsOfTheSolvingOnceTwoSecondsLaterAndTheTableCloses) {
  CheatMode = true;
  CCircTableMinigame* table = openAndWait();
  harness.manager().OnKeyDown(10);
  EXPECT_TRUE(table->solved);
  // The tiles stay where they are.
  EXPECT_EQ(cellOf(table, "digit_3_a"), "0,0");
  harness.update(199);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  EXPECT_FALSE(table->closing);
  harness.update(3);
  ASSERT_EQ(harness.passedMiniGames.size(), 1u);
  EXPECT_TRUE(table->closing);
  // Not again on any update of the close.
  harness.update(kOpeningUpdates + 10);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{kTableLevel});
}

TEST_F(CircTableTest, F1SolvesOnlyInCheatMode) {
  CCircTableMinigame* table = openAndWait();
  harness.manager().OnKeyDown(10);
  EXPECT_FALSE(table->solved);
  harness.update(300);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  EXPECT_TRUE(isOpen());
}

TEST_F(CircTableTest, PlayedByItsArrowsTheTableIsPassedOnceAndCloses) {
  CCircTableMinigame* table = openAndWait();
  press(table, ColumnZeroUp);
  harness.update(kSlideUpdates);
  ASSERT_TRUE(table->solved);
  harness.update(250);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{kTableLevel});
}

TEST_F(CircTableTest, OnAWalkBoardItsZoneOpensTheTableWhoseArrowsPassIt) {
  RegisterSceneBoards();
  const std::string room = "data/levels/test/table_room/table_room.xml";
  harness.writeFile(room, "<level level_type=\"walking\" transfert_zones=\"data/levels/test/table_room/zones.xml\"/>");
  harness.writeFile("data/levels/test/table_room/zones.xml",
                    std::string("<zones><rect_zone name=\"to_circle_table_minigame\" rect=\"400 200 600 300\" "
                                "transfert_to=\"") + kTableLevel + "\"/></zones>");
  player->SetFlag("tutorial_was_shown", "yes");
  harness.app.LoadLevel(room);
  harness.update(100);
  // The board picks its hovered zone again every 0.3 s.
  harness.moveMouse(500, 250);
  harness.update(31);
  harness.click(500, 250);
  CCircTableMinigame* table =
      dynamic_cast<CCircTableMinigame*>(harness.manager().FindDialog(CGameApp::DialogTableCloseUp));
  ASSERT_NE(table, nullptr);
  harness.update(kOpeningUpdates);
  press(table, ColumnZeroUp);
  harness.update(kSlideUpdates + 250);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{kTableLevel});
}

// ---------------------------------------------------------------------------------------
// The mouse

TEST_F(CircTableTest, TheMouseOnlyLightsUpWhatItIsOver) {
  CCircTableMinigame* table = openAndWait();
  // The candle lies in the close button's corner, where a close-up picks nothing else;
  // tiles are never picked.
  harness.moveMouse(kTableLeft + 500, kTableTop + 40);
  EXPECT_EQ(table->hoveredObject, table->FindObject("candle"));
  harness.moveMouse(kTableLeft + 148, kTableTop + 150);
  EXPECT_EQ(table->hoveredObject, nullptr);
  const int idle = IdleClickCount;
  harness.click(kTableLeft + 500, kTableTop + 40);
  harness.click(kTableLeft + 148, kTableTop + 150);
  EXPECT_EQ(IdleClickCount, idle);
  // Unlike the close-up dialog's, a click beside the table does not close it.
  harness.click(kTableLeft - 20, kTableTop + 150);
  harness.update(1);
  EXPECT_TRUE(isOpen());
  EXPECT_FALSE(table->closing);
  EXPECT_EQ(clickPlays(), 0);
  EXPECT_EQ(cellOf(table, "digit_3_a"), "0,0");
}

// ---------------------------------------------------------------------------------------
// What is drawn and heard

// A tile arriving in its row glows 3 x 0.01 stronger each update from the update it
// arrives, drawn at 255 x that alpha, under the digits and the frame laid over the grid.
TEST_F(CircTableTest, AnArrivingTilesGlowIsDrawnAtItsAlphaUnderTheDigitsAndTheFrame) {
  const struct {
    int updatesAfterArriving;
    float glow;
  } cases[] = {{0, 0.03f}, {9, 0.30f}, {20, 0.63f}, {40, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.updatesAfterArriving << " updates after arriving");
    CCircTableMinigame* table = openAndWait();
    press(table, ColumnZeroUp);  // digit_1_c comes up into the top row
    for (int update = 0; update < 100 && !table->AreTilesResting(); ++update) harness.update(1);
    harness.update(c.updatesAfterArriving);
    ClipRecordingGraphics g;
    draw(table, g);
    const std::vector<test::DrawnItem> glows = g.imagesEndingIn("digit_1_c_on_right_place.png");
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_NEAR(glows[0].color.alpha, 255 * c.glow, 1);
    EXPECT_FLOAT_EQ(glows[0].centerX(), kTableLeft + 148);
    EXPECT_FLOAT_EQ(glows[0].centerY(), kTableTop + 150);
    const int lastTile = g.indexOf("digit_3_c_on_right_place.png");
    const int digits = g.indexOf("over_digits.png");
    const int frame = g.indexOf("increase/over.png");
    EXPECT_LT(lastTile, digits);
    EXPECT_LT(digits, frame);
    ASSERT_GE(digits, 0);
    EXPECT_EQ(g.drawn[size_t(digits)].left(), kTableLeft);
    EXPECT_EQ(g.drawn[size_t(digits)].top(), kTableTop);
    table->Close();
    harness.update(kOpeningUpdates);
    ASSERT_FALSE(isOpen());
  }
}

// A shift sounds "move_2" when the draw of 100 is 50 or more, else "move_1".
TEST_F(CircTableTest, AShiftSoundsMoveTwoOnADrawOfFiftyOrMoreElseMoveOne) {
  const struct {
    int draw;
    const char* sound;
  } cases[] = {{0, "sounds/ep_4/circ_table_minigame/move_1"},
               {49, "sounds/ep_4/circ_table_minigame/move_1"},
               {50, "sounds/ep_4/circ_table_minigame/move_2"},
               {99, "sounds/ep_4/circ_table_minigame/move_2"}};
  CCircTableMinigame* table = openAndWait();
  for (const auto& c : cases) {
    // A seed whose first draw of 100 is the case's.
    uint32_t seed = 1;
    while (Voro::MersenneTwister(seed).NextInt(100) != c.draw) ++seed;
    Voro::SharedRandom.Seed(seed);
    test::FakeSoundRecord* record = harness.sound(c.sound);
    const int before = record ? record->plays : 0;
    const int moves = movePlays();
    press(table, RowTwoLeft);
    record = harness.sound(c.sound);
    ASSERT_NE(record, nullptr) << c.draw;
    EXPECT_EQ(record->plays, before + 1) << c.draw;
    EXPECT_EQ(movePlays(), moves + 1) << c.draw;
    harness.update(kSlideUpdates);
    ASSERT_TRUE(table->AreTilesResting());
  }
}

// Each cell takes the object nearest its centre, the first in the file of equally near
// ones, and only when its name holds "digit".
TEST_F(CircTableTest, EachCellTakesTheObjectNearestItsCentreWhenItIsADigit) {
  const struct {
    const char* extra;  // written after the table's own objects
    size_t tiles;
    int takenAtTopLeft;  // which "digit_3_a" the top left cell takes, in file order; -1 none
  } cases[] = {{"candle.png\" pos=\"128 130", 8, -1},
               {"digit_3_a.png\" pos=\"96 102", 9, 0},  // 2 px left and down: as near as the first
               {"digit_3_a.png\" pos=\"99 100", 9, 1}};  // 1 px right: nearer
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    writeTable(kOneStepFromSolved,
               "<Object image=\"" + std::string(kTableFolder) + c.extra + "\" render_queue=\"1\"/>");
    CCircTableMinigame* table = openAndWait();
    EXPECT_EQ(table->tiles.size(), c.tiles);
    std::vector<CDrawableObject*> named;
    for (CDrawableObject* object : table->scene.objects)
      if (object->GetName() == "digit_3_a") named.push_back(object);
    const CCircTableMinigame::Tile* topLeft = nullptr;
    for (const CCircTableMinigame::Tile& t : table->tiles)
      if (t.column == 0 && t.row == 0) topLeft = &t;
    if (c.takenAtTopLeft < 0) {
      EXPECT_EQ(topLeft, nullptr);
    } else {
      ASSERT_NE(topLeft, nullptr);
      ASSERT_EQ(named.size(), 2u);
      EXPECT_EQ(topLeft->object, named[size_t(c.takenAtTopLeft)]);
      EXPECT_FALSE(named[size_t(1 - c.takenAtTopLeft)]->IsDrawSuppressed());
    }
    table->Close();
    harness.update(kOpeningUpdates);
    ASSERT_FALSE(isOpen());
  }
}

}  // namespace
