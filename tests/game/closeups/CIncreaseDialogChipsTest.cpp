// The chips puzzle in the ship chest's close-up on the scene harness: the grid built from the
// objects lying on the cells, the chip moves, the solved test, the skip wait kept in the
// profile, the cheat key, the completion's steps in their order, and the whole puzzle played
// by clicks.
#include "game/closeups/CIncreaseDialog.h"

#include "framework/graphics/StringUtils.h"
#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/support/GeometryText.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The chest's close-up level: the fixture writes its level and objects files under this folder,
// and a solved puzzle is reported to the quest with a path matching this one.
constexpr const char* kChipsLevel = "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";
constexpr const char* kShipLevel = "data/levels/ep_1/ship/ship.xml";
// A move plays one of these two sounds, so moveSoundsPlayed adds both records' plays rather than
// pinning which one is heard.
constexpr const char* kMoveSound1 = "sounds/ep_1/greeks_camp/move_objects_1";
constexpr const char* kMoveSound2 = "sounds/ep_1/greeks_camp/move_objects_2";
// Sent through the widget manager's OnKeyDown; the tests show it completes the puzzle only while
// CheatMode is on and the puzzle is still playing.
constexpr int kCheatKey = 10;
// Put into MiniGameSkipTime by the fixture, so a close-up with no stored wait starts its skipTime
// at 60 seconds.
constexpr float kSkipWait = 60.0f;
// The frame is 640 x 520: the dialog's corner lies at (512 - 320, 378 - 260).
constexpr int kChipsLeft = 192;
// 378 - 260 = 118; clickObject and the hover tests add this corner to an object's close-up
// position to get the screen point.
constexpr int kChipsTop = 118;
// Cells are numbered row by row, cell = row * 4 + column, so cell 11 is column 3, row 2, where the
// hidden chip_12 lies.
constexpr int kLastCell = 11;  // the last of 4 x 3 cells

using test::Text;

// The int cast drops the fraction, so positions in the objects file and in log lines are whole
// pixels: 76.5 is written as 76.
std::string Number(float value) { return std::to_string(int(value)); }

// An objects-file entry of a picture of that size centred on the point: the file gives the
// top-left corner.
std::string ObjectAt(const std::string& name, int size, const Voro::Vector2& centre) {
  // Chip 1 on cell 0 with the default offset: centre (116.5, 83.5), minus half of 80 gives a
  // corner of (76.5, 43.5), written "76 43".
  return "<Object image=\"images/test/chips/" + name + ".png\" pos=\"" + Number(centre.x - size / 2) + " " +
         Number(centre.y - size / 2) + "\" render_queue=\"1\"/>";
}

// Cells of 93 pixels, four to a row, the first centred on (110.5, 90.5).
Voro::Vector2 CellCentre(int cell) { return Voro::Vector2(cell % 4 * 93 + 110.5f, cell / 4 * 93 + 90.5f); }

// The scramble the tests play: chips 7, 8 and 11 out of place, the last cell empty.
// Chip 11, chip 8, chip 7 and chip 11 again, clicked in turn, solve it (down, right, up, left).
std::map<int, int> ScrambledCells() {
  // Maps chip number to cell index; iterating the map writes the chips into the file in chip
  // order, which decides ties between equally near objects.
  std::map<int, int> cells;
  // Starts from the solved layout, chip n on cell n - 1.
  for (int chip = 1; chip <= 12; ++chip) cells[chip] = chip - 1;
  // Chip 8 takes chip 7's cell, chip 11 takes chip 8's and chip 7 takes chip 11's; cell 11 keeps
  // chip 12, which the story hides, so it counts as empty.
  cells[8] = 6;
  cells[11] = 7;
  cells[7] = 10;
  return cells;
}

// The board under the chest's close-up, on the ship level: it logs what the profile
// applies to it.
class ShipBoard : public CBaseBoard {
 public:
  // Keeps a reference to the fixture's log, so board and close-up entries interleave in one vector
  // in call order; the fixture must outlive the board.
  ShipBoard(const std::string& path, std::vector<std::string>& log) : CBaseBoard(path), log(log) {}
  // Matches the LevelTypeWalking maker that builds this board for the ship level.
  int GetBoardType() override { return LevelTypeWalking; }
  void ReleaseItemInHand(bool) override {}
  // Records only whether the flight is a pick-up; taking the herbs must give exactly one "fly
  // pick".
  void FlyImageToInventory(Voro::VoroImage*, float, float, float, bool, bool pickUp) override {
    flights.push_back(pickUp ? "fly pick" : "fly");
  }
  // Logs the target with whole-pixel coordinates, then forwards so the base still moves the
  // object.
  void MoveObjectIfLevel(const std::string& level, const std::string& name, float x, float y,
                         bool smooth, float speed, float delay) override {
    log.push_back("board.Move " + name + " " + Number(x) + " " + Number(y));
    CBaseBoard::MoveObjectIfLevel(level, name, x, y, smooth, speed, delay);
  }
  // Only logs; the base's on-ground handling is not run for the board.
  void AddOnGroundItem(const LevelObjectRef& item) override { log.push_back("board.OnGround " + item.name); }
  // Logs the level and image, with " fade" when the hide fades, before the base hides it.
  void HideObjectsIfLevel(const DisabledObject& object, bool fade, float delay) override {
    log.push_back("board.Hide " + object.level_xml + " " + object.image + (fade ? " fade" : ""));
    CBaseBoard::HideObjectsIfLevel(object, fade, delay);
  }
  using CBaseBoard::FindObjectsByName;
  // The using-declaration above keeps the base's other FindObjectsByName overloads callable next
  // to this override; the name logged is what the board is asked to show.
  void FindObjectsByName(std::vector<ProfileSceneObject*>& objects, const std::string& name) override {
    log.push_back("board.Show " + name);
    CBaseBoard::FindObjectsByName(objects, name);
  }

  std::vector<std::string>& log;
  // One entry per FlyImageToInventory call, in order.
  std::vector<std::string> flights;
};

// The close-up as the profile reaches it, logging each call with the puzzle's state then.
class RecordingChipsDialog : public CIncreaseDialog {
 public:
  // Built by the replaced dialog maker with the level path it is given; the false matches the
  // fixture's open(), which does not open from a hidden-object board.
  RecordingChipsDialog(const std::string& path, std::vector<std::string>& log)
      : CIncreaseDialog(path, false), log(log) {}
  // Logs "smooth" and the truncated speed along with the puzzle state at the moment of the call,
  // then forwards so the close-up still moves the object.
  void MoveLevelObject(const std::string& level, const std::string& name, float x, float y,
                       bool smooth, float speed, float delay) override {
    log.push_back("closeup.Move " + name + " " + Number(x) + " " + Number(y) + (smooth ? " smooth " : " ") +
                  Number(speed) + state());
    CIncreaseDialog::MoveLevelObject(level, name, x, y, smooth, speed, delay);
  }
  void AddOnGroundItem(const LevelObjectRef& item) override {
    log.push_back("closeup.OnGround " + item.name + state());
    CIncreaseDialog::AddOnGroundItem(item);
  }
  // Logs only the image; the level is not part of the close-up's entry.
  void HideLevelObject(const DisabledObject& object, bool fade, float delay) override {
    log.push_back("closeup.Hide " + object.image + state());
    CIncreaseDialog::HideLevelObject(object, fade, delay);
  }
  using CIncreaseDialog::FindObjects;
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) override {
    log.push_back("closeup.Show " + name + state());
    CIncreaseDialog::FindObjects(found, name);
  }
  // Snapshots chipsMode, whether the skip button has begun fading, and the profile's completion
  // flag at call time; the log's expected state shows how these have changed before each step. It
  // assumes skipButton exists and a profile is active.
  std::string state() {
    return std::string(" [") + (chipsMode ? "playing" : "stopped") +
           (skipButton->fading ? " skip-fading" : "") + " complete=" +
           GameAppInstance->GetActiveProfile()->GetFlag("ship_chest_ep_1_complete") + "]";
  }

  std::vector<std::string>& log;
};

class ChipsTest : public test::CloseUpTest {
 protected:
  // Files are written before any level loads; the board maker is registered before enterShip loads
  // the ship, and the skip wait is set before any close-up opens.
  ChipsTest() {
    writePictures();
    writeChips(ScrambledCells());
    harness.writeFile(kShipLevel, "<level level_type=\"walking\"/>");
    // Registers the sounds the close-up may play here, both move sounds among them.
    harness.allowSounds({"sounds/game_sounds/button_click", "sounds/game_sounds/button_enter",
                         "sounds/game_sounds/ho_click_right", kMoveSound1, kMoveSound2});
    // The only game text written, in little-endian UTF-16 with CRLF; the skip caption drawn in the
    // caption test comes out as these four letters.
    harness.writeFile("data/gametexts.txt", test::utf16LittleEndian(L"32 Skip\r\n"));
    startCloseUps({});
    // Captures this so each walking board built later logs into the fixture's log.
    SetBoardMaker(LevelTypeWalking, [this](const std::string& path) -> CBaseBoard* {
      return new ShipBoard(path, log);
    });
    player = harness.choosePlayer("casual");
    MiniGameSkipTime = kSkipWait;
    // The story hides the last chip and the open chest until the puzzle is solved.
    player->HideLevelObject(kChipsLevel, "chip_12", false, false, 0, false, 0);
    player->HideLevelObject(kShipLevel, "kelvora_box_open", false, false, 0, false, 0);
  }
  // Restores the global skip wait so later tests don't inherit 60 seconds.
  ~ChipsTest() override {
    MiniGameSkipTime = savedSkipWait;
  }

  void writePictures() {
    const struct {
      const char* file;
      int width, height;
    } pictures[] = {{"images/interface/dialogs/increase/over.png", 640, 520},
                    {"images/interface/dialogs/increase/button_close.png", 30, 30},
                    {"images/interface/dialogs/increase/button_close_over.png", 30, 30},
                    {"images/interface/dialogs/increase/button_close_down.png", 30, 30},
                    {"images/interface/dialogs/increase/button_skip.png", 100, 30},
                    {"images/interface/dialogs/increase/button_skip_disabled.png", 100, 30},
                    {"images/interface/dialogs/increase/button_skip_back.png", 120, 40},
                    {"images/test/chips/middle.png", 60, 20},
                    {"images/test/chips/herbs.png", 40, 40},
                    {"images/test/chips/shell.png", 10, 10},
                    {"images/test/chips/pebble.png", 10, 10},
                    {"images/ep_1/ship/kelvora_box.png", 50, 50},
                    {"images/ep_1/ship/kelvora_box_open.png", 50, 50}};
    // Each picture is written at its listed size; the sizes feed the button and caption geometry.
    for (const auto& picture : pictures) harness.writeImage(picture.file, picture.width, picture.height);
    // 80-pixel chips, the size ObjectAt is given to centre each chip.
    for (int chip = 1; chip <= 12; ++chip)
      harness.writeImage("images/test/chips/chip_" + std::to_string(chip) + ".png", 80, 80);
  }
  // The chest's close-up with each chip lying a little off the centre of its cell (the
  // chips of `offCells` further off by their offsets), plus extra objects.
  void writeChips(const std::map<int, int>& cells, const std::map<int, Voro::Vector2>& offCells = {},
                  const std::string& extraObjects = "") {
    const std::string folder = "data/levels/ep_1/ship/chest_increase_dialog/";
    // The close-up level points at the objects file written below as its background.
    harness.writeFile(kChipsLevel, "<level level_type=\"increase_dialog\" background=\"" + folder + "objects.xml\"/>");
    std::string objects = "<scene>";
    for (const auto& [chip, cell] : cells) {
      // The default offset is about 9.2 pixels from the centre, inside the 15-pixel catch radius,
      // so the close-up catches the chip and puts it exactly on the centre.
      Voro::Vector2 at = CellCentre(cell) + Voro::Vector2(6, -7);
      // An entry in offCells replaces the default offset rather than adding to it.
      if (offCells.count(chip)) at = CellCentre(cell) + offCells.at(chip);
      objects += ObjectAt("chip_" + std::to_string(chip), 80, at);
    }
    // Extras come after the chips and before the chest contents, so among equally near objects a
    // chip is found first.
    objects += extraObjects;
    // Completion moves these up, middle from 380 to 340 and herbs from 470 to 440.
    objects += "<Object image=\"images/test/chips/middle.png\" pos=\"259 380\" render_queue=\"2\"/>"
               "<Object image=\"images/test/chips/herbs.png\" pos=\"315 470\" render_queue=\"2\"/>"
               "</scene>";
    harness.writeFile(folder + "objects.xml", objects);
  }

  // One update after LoadLevel lets the app make the board; the cast holds because the walking
  // maker only makes ShipBoards.
  ShipBoard& enterShip() {
    harness.app.LoadLevel(kShipLevel);
    harness.update(1);
    return *static_cast<ShipBoard*>(harness.app.GetBoard());
  }
  // Null when the dialog made is not a CIncreaseDialog.
  CIncreaseDialog* open(const std::string& path = kChipsLevel) {
    return dynamic_cast<CIncreaseDialog*>(CurrentBoard()->OpenIncreaseDialog(path, false));
  }
  // 42 updates let the opening finish before the test clicks or draws.
  CIncreaseDialog* openAndWait(const std::string& path = kChipsLevel) {
    CIncreaseDialog* dialog = open(path);
    harness.update(42);
    return dialog;
  }
  // Close(0) followed by 42 updates lets the closing end; the assert proves the dialog is gone
  // before the test goes on.
  void closeNow(CIncreaseDialog* dialog) {
    dialog->Close(0);
    harness.update(42);
    ASSERT_EQ(harness.manager().FindDialog(CGameApp::DialogCloseUp), nullptr);
  }
  // Object positions are close-up centres; the mouse moves and one update runs before the press,
  // so the close-up sees the pointer over the object first.
  void clickObject(CIncreaseDialog* dialog, const std::string& name) {
    const Voro::Vector2 at = dialog->FindObject(name)->GetPosition();
    const int screenX = kChipsLeft + int(at.x), screenY = kChipsTop + int(at.y);
    harness.moveMouse(screenX, screenY);
    harness.update(1);
    harness.manager().OnMouseDown(screenX, screenY, 1);
    harness.manager().OnMouseUp(screenX, screenY, 1);
  }
  // Every cell filled with its own chip, then the listed cells emptied.
  void fillGrid(CIncreaseDialog* dialog, std::initializer_list<int> emptyCells) {
    // Writes chipGrid directly, cell n holding chip n + 1, without moving any object; each call
    // fully resets what a previous case left.
    for (int cell = 0; cell <= kLastCell; ++cell)
      dialog->chipGrid[cell] = dialog->FindObject("chip_" + std::to_string(cell + 1));
    for (int cell : emptyCells) dialog->chipGrid[cell] = nullptr;
  }
  int moveSoundsPlayed() {
    int plays = 0;
    for (const char* path : {kMoveSound1, kMoveSound2})
      if (test::FakeSoundRecord* sound = harness.sound(path)) plays += sound->plays;
    return plays;
  }
  // FindChipCell reports column and row, formatted "column,row" as in the expectations.
  std::string cellOf(CIncreaseDialog* dialog, const std::string& chip) {
    int column, row;
    dialog->FindChipCell(dialog->FindObject(chip), column, row);
    return std::to_string(column) + "," + std::to_string(row);
  }

  // Member initializers run before the constructor body sets kSkipWait, so this keeps the value
  // from before the test.
  const float savedSkipWait = MiniGameSkipTime;
  UserProfile* player = nullptr;
  std::vector<std::string> log;
};

// ---------------------------------------------------------------------------------------
// Setting up

TEST_F(ChipsTest, TheGridHoldsTheChipsWithinFifteenPixelsAndTheLastCellStartsEmpty) {
  std::map<int, int> cells = ScrambledCells();
  // Chip 3 lies 16 pixels off its cell; a shell lies nearer to cell 4's centre than chip 5.
  writeChips(cells, {{3, Voro::Vector2(16, 0)}, {5, Voro::Vector2(0, 5)}},
             ObjectAt("shell", 10, CellCentre(4) + Voro::Vector2(2, 0)));
  // Built directly, with no board and no opening, to see only what the constructor finds.
  CIncreaseDialog dialog(kChipsLevel, false);
  ASSERT_EQ(dialog.chipGrid.size(), 12u);
  for (const auto& [chip, cell] : cells) {
    const std::string name = "chip_" + std::to_string(chip);
    // Chip 3 lies 16 pixels off, past the radius; the shell is 2 pixels from cell 4's centre
    // against chip 5's 5, so cell 4 takes the shell; and cell 11 starts empty though chip 12 lies
    // on it.
    const bool caught = chip != 3 && chip != 5 && cell != kLastCell;
    EXPECT_EQ(dialog.chipGrid[cell], caught ? dialog.FindObject(name) : nullptr) << name;
    if (chip == 3 || chip == 5) continue;
    // Caught chips, and the one on the last cell, lie exactly on the centre.
    EXPECT_EQ(Text(dialog.FindObject(name)->GetPosition()), Text(CellCentre(cell))) << name;
  }
  EXPECT_GT((dialog.FindObject("chip_3")->GetPosition() - CellCentre(2)).Length(), 15.0f);
  // No "ship_chest_minigame_enabled" flag is set, so the puzzle is not playing.
  EXPECT_FALSE(dialog.chipsMode);
}

TEST_F(ChipsTest, OnlyTheChestsCloseUpHasAGridFoundAcrossCaseAndSlashes) {
  const struct {
    const char* path;
    bool grid;
  } cases[] = {{kChipsLevel, true},
               {"DATA\\Levels\\ep_1\\ship\\chest_increase_dialog\\CHEST_INCREASE_DIALOG.xml", true},
               {"data/levels/ep_1/ship/other_increase_dialog/other_increase_dialog.xml", false}};
  // With the puzzle enabled, chipsMode follows whether a grid was found.
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  for (const auto& c : cases) {
    CIncreaseDialog dialog(c.path, false);
    EXPECT_EQ(dialog.chipGrid.size(), c.grid ? 12u : 0u) << c.path;
    EXPECT_EQ(dialog.chipsMode, c.grid) << c.path;
  }
}

TEST_F(ChipsTest, TheNearestObjectIsTheFirstOfEquallyNearOnesAndHiddenOnesCount) {
  writeChips(ScrambledCells(), {},
             ObjectAt("shell", 10, Voro::Vector2(500, 100)) + ObjectAt("pebble", 10, Voro::Vector2(500, 110)));
  CIncreaseDialog dialog(kChipsLevel, false);
  // At y 105 the shell and the pebble are both 5 away; the shell is first in the file and wins.
  EXPECT_EQ(dialog.FindNearestObject(500, 105, 15), dialog.FindObject("shell"));
  // At y 108 the pebble is 2 away and the shell 8.
  EXPECT_EQ(dialog.FindNearestObject(500, 108, 15), dialog.FindObject("pebble"));
  // The pebble is exactly 15 away here, so the radius excludes its limit.
  EXPECT_EQ(dialog.FindNearestObject(500, 125, 15), nullptr);  // exactly 15 away
  EXPECT_FALSE(dialog.FindObject("chip_12")->IsVisible());
  // The hidden chip_12 is still found by position.
  EXPECT_EQ(dialog.FindNearestObject(CellCentre(kLastCell).x, CellCentre(kLastCell).y, 15),
            dialog.FindObject("chip_12"));
}

// ---------------------------------------------------------------------------------------
// Moving

TEST_F(ChipsTest, AChipMovesToItsFirstEmptyNeighbourLeftRightUpDown) {
  CIncreaseDialog dialog(kChipsLevel, false);
  // Chip 6 sits in cell (1, 1): left is cell 4, right 6, up 1, down 9.
  const struct {
    std::initializer_list<int> empty;
    const char* chip;
    bool moves;
    int column, row;
  } cases[] = {{{4, 6, 1, 9}, "chip_6", true, 0, 1}, {{6, 1, 9}, "chip_6", true, 2, 1},
               {{1, 9}, "chip_6", true, 1, 0},       {{9}, "chip_6", true, 1, 2},
               {{}, "chip_6", false, -1, -1},        {{4}, "chip_1", true, 0, 1},
               {{7}, "chip_4", true, 3, 1},          {{11}, "chip_12", false, -1, -1},
               {{3}, "middle", false, -1, -1}};
  for (const auto& c : cases) {
    fillGrid(&dialog, c.empty);
    // Kept at -1 when no move exists: the call leaves the outputs untouched when it returns false.
    int column = -1, row = -1;
    // Neighbours are tried left, right, up, down; each case removes the one before, so the next
    // direction is taken. chip_12 is not in the grid and middle is no chip, so neither moves.
    EXPECT_EQ(dialog.FindChipMoveTarget(dialog.FindObject(c.chip), column, row), c.moves) << c.chip;
    EXPECT_EQ(column, c.column) << c.chip;
    EXPECT_EQ(row, c.row) << c.chip;
  }
}

TEST_F(ChipsTest, AClickedChipSlidesIntoTheEmptyCellWithASound) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  // Chip 11 in cell (3, 1) has only the last cell free, below it.
  clickObject(dialog, "chip_11");
  // Chip 11 was in cell 7 at (3, 1); cell 11 below it is the only empty neighbour.
  EXPECT_EQ(cellOf(dialog, "chip_11"), "3,2");
  EXPECT_EQ(dialog->chipGrid[7], nullptr);
  EXPECT_EQ(moveSoundsPlayed(), 1);
  EXPECT_TRUE(dialog->FindObject("chip_11")->IsMoving());
  // 93 pixels at 5 an update.
  harness.update(18);
  EXPECT_TRUE(dialog->FindObject("chip_11")->IsMoving());
  harness.update(1);
  EXPECT_FALSE(dialog->FindObject("chip_11")->IsMoving());
  EXPECT_EQ(Text(dialog->FindObject("chip_11")->GetPosition()), Text(CellCentre(kLastCell)));
}

TEST_F(ChipsTest, ABlockedChipStaysSilentAndClicksInThePuzzleAreNeverIdle) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  const int idleBefore = IdleClickCount;
  // Chip 1 in cell 0 has cells 1 and 4 filled, and middle is no chip: neither click moves
  // anything.
  clickObject(dialog, "chip_1");
  clickObject(dialog, "middle");
  harness.update(30);
  EXPECT_EQ(cellOf(dialog, "chip_1"), "0,0");
  EXPECT_EQ(Text(dialog->FindObject("chip_1")->GetPosition()), Text(CellCentre(0)));
  EXPECT_EQ(moveSoundsPlayed(), 0);
  EXPECT_EQ(IdleClickCount, idleBefore);
}

TEST_F(ChipsTest, ChipsDoNotMoveUntilThePuzzleIsEnabledOnTheOpenCloseUp) {
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  clickObject(dialog, "chip_11");
  EXPECT_EQ(cellOf(dialog, "chip_11"), "3,1");
  EXPECT_FALSE(dialog->skipButton->visible);

  // Enables the puzzle on the open close-up without reopening it; the skip button then shows,
  // disabled while the 60-second wait runs.
  dialog->EnableChipsGame();
  harness.update(1);
  EXPECT_TRUE(dialog->skipButton->visible);
  EXPECT_TRUE(dialog->skipButton->disabled);
  clickObject(dialog, "chip_11");
  EXPECT_EQ(cellOf(dialog, "chip_11"), "3,2");
}

TEST_F(ChipsTest, OnlyAMovableChipGivesTheHand) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  const struct {
    bool fromHiddenObjectBoard;
    const char* chip;
    int cursor;
  } cases[] = {{false, "chip_11", 9}, {false, "chip_1", 0}, {true, "chip_11", 0}};
  for (const auto& c : cases) {
    auto* dialog = dynamic_cast<CIncreaseDialog*>(
        CurrentBoard()->OpenIncreaseDialog(kChipsLevel, c.fromHiddenObjectBoard));
    harness.update(42);
    const Voro::Vector2 at = dialog->FindObject(c.chip)->GetPosition();
    harness.moveMouse(kChipsLeft + int(at.x), kChipsTop + int(at.y));
    harness.update(1);
    EXPECT_EQ(harness.app.cursorKind, c.cursor) << c.chip << " " << c.fromHiddenObjectBoard;
    closeNow(dialog);
    // Moving away and updating resets the cursor before the next case.
    harness.moveMouse(0, 0);
    harness.update(1);
  }
}

// ---------------------------------------------------------------------------------------
// Solving

TEST_F(ChipsTest, ThePuzzleIsSolvedWhateverCellIsEmpty) {
  CIncreaseDialog dialog(kChipsLevel, false);
  const struct {
    std::initializer_list<int> empty;
    bool swap;
    bool solved;
  } cases[] = {{{11}, false, true}, {{0}, false, true}, {{5}, false, true},
               {{5, 11}, false, true}, {{11}, true, false}, {{0}, true, false}};
  for (const auto& c : cases) {
    fillGrid(&dialog, c.empty);
    if (c.swap) std::swap(dialog.chipGrid[6], dialog.chipGrid[7]);
    EXPECT_EQ(dialog.IsChipsGameSolved(), c.solved) << *c.empty.begin() << " " << c.swap;
  }
}

TEST_F(ChipsTest, TheSkipWaitLeftIsKeptInWholeSecondsAndComesBack) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  CIncreaseDialog* dialog = open();
  EXPECT_EQ(dialog->skipTime, kSkipWait);
  harness.update(42);
  // Closing stores the wait truncated to whole seconds: 47.9 becomes "47".
  dialog->skipTime = 47.9f;
  closeNow(dialog);
  EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "47");

  dialog = open();
  EXPECT_EQ(dialog->skipTime, 47.0f);
  harness.update(42);
  const float waited = dialog->skipTime;
  // 100 updates take one second off, so an update counts 0.01 s.
  harness.update(100);
  EXPECT_NEAR(dialog->skipTime, waited - 1.0f, 0.001f);
  EXPECT_TRUE(dialog->skipButton->disabled);
  // 0.005 minus one update's 0.01 stops at 0 instead of going negative, and a zero wait enables
  // the skip button.
  dialog->skipTime = 0.005f;
  harness.update(1);
  EXPECT_EQ(dialog->skipTime, 0.0f);
  EXPECT_FALSE(dialog->skipButton->disabled);
  closeNow(dialog);
  EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "0");

  // The saved game holds the chips' flags.
  ProfileManager* profiles = harness.app.GetProfileManager();
  ASSERT_TRUE(profiles->SaveProfiles(false));
  const std::wstring path = profiles->GetProfilesPath();
  // The reread manager gets the folder of the saved profiles file, up to and including its last
  // slash, and no app.
  ProfileManager reread(nullptr, path.substr(0, path.rfind(L'/') + 1));
  reread.LoadProfiles();
  ASSERT_EQ(reread.GetUserCount(), 1);
  EXPECT_EQ(reread.GetUser(0)->GetFlag("time_to_skip_ship_chest_ep1"), "0");
  EXPECT_EQ(reread.GetUser(0)->GetFlag("ship_chest_minigame_enabled"), "yes");
}

TEST_F(ChipsTest, AClosedCloseUpOutsideThePuzzleKeepsNoSkipWait) {
  enterShip();
  // Without the enabling flag nothing is played, so no wait is stored.
  closeNow(openAndWait());
  EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "");
}

TEST_F(ChipsTest, TheCheatKeyCompletesOnlyInCheatModeEvenWhileSkipWaits) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  // Both passes share the player and the ship board; the disabled skip button shows the 60-second
  // wait still runs when the key is pressed.
  for (bool cheat : {false, true}) {
    CheatMode = cheat;
    CIncreaseDialog* dialog = openAndWait();
    ASSERT_TRUE(dialog->skipButton->disabled);
    harness.manager().OnKeyDown(kCheatKey);
    EXPECT_EQ(player->GetFlag("ship_chest_ep_1_complete"), cheat ? "yes" : "") << cheat;
    EXPECT_EQ(harness.passedMiniGames.size(), cheat ? 1u : 0u) << cheat;
    // Completing stops the puzzle, so chipsMode is the opposite of the cheat.
    EXPECT_EQ(dialog->chipsMode, !cheat) << cheat;
    closeNow(dialog);
  }
}

TEST_F(ChipsTest, CompletionRunsItsStepsInOrder) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  QuestSteps quest;
  // The quest's hook writes into the same log, so its place among the board and close-up entries
  // is checked.
  quest.onMiniGamePassed = [this](const std::string& level) { log.push_back("quest.Passed " + level); };
  harness.installQuest(quest);
  // Replaced before the close-up opens, so the board's opener makes the recording dialog.
  CGameApp::SetDialogMaker(CGameApp::DialogCloseUp, [this](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
    return new RecordingChipsDialog(args.levelPath, log);
  });
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  // Drops the entries written while opening, leaving only the completion's steps.
  log.clear();
  dialog->skipTime = 0;
  // One update with a zero wait enables the skip button before it is pressed by id.
  harness.update(1);
  dialog->ButtonDepress(CCloseUpDialog::kSkipButtonId);
  const std::string state = " [stopped complete=yes]";
  const std::string fading = " [stopped skip-fading complete=yes]";
  // Each step reaches the board, then the close-up; the puzzle already stopped and the completion
  // flag set from the first step, the skip button starts fading between the on-ground item and the
  // hide, and the quest hears last.
  EXPECT_EQ(log, (std::vector<std::string>{"board.Move middle 259 340",
                                           "closeup.Move middle 259 340 smooth 1" + state,
                                           "board.Move herbs 315 440",
                                           "closeup.Move herbs 315 440 smooth 1" + state,
                                           "board.OnGround herbs",
                                           "closeup.OnGround herbs" + state,
                                           "board.Hide " + std::string(kShipLevel) + " kelvora_box fade",
                                           "closeup.Hide kelvora_box" + fading,
                                           "board.Show kelvora_box_open",
                                           "closeup.Show chip_12" + fading,
                                           "quest.Passed " + std::string(kChipsLevel)}));
  // Every chip lies on its own cell, and the last one fades in there.
  for (int cell = 0; cell <= kLastCell; ++cell) {
    CDrawableObject* chip = dialog->FindObject("chip_" + std::to_string(cell + 1));
    EXPECT_EQ(Text(chip->GetPosition()), Text(CellCentre(cell))) << cell;
  }
  EXPECT_TRUE(dialog->FindObject("chip_12")->IsVisible());
  // The contents wait a second before they rise.
  const Voro::Vector2 herbsStart = dialog->FindObject("herbs")->GetPosition();
  // 95 updates are 0.95 s, under the second's wait, so the herbs have not moved yet.
  harness.update(95);
  EXPECT_EQ(Text(dialog->FindObject("herbs")->GetPosition()), Text(herbsStart));
  harness.update(100);
  EXPECT_EQ(Text(dialog->FindObject("herbs")->GetPosition()), Text(Voro::Vector2(315, 440)));
  EXPECT_EQ(Text(dialog->FindObject("middle")->GetPosition()), Text(Voro::Vector2(259, 340)));
}

TEST_F(ChipsTest, AfterCompletionTheSkipButtonFadesAndTheHerbsCanBeTaken) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  ShipBoard& board = enterShip();
  CIncreaseDialog* dialog = openAndWait();
  dialog->skipTime = 0;
  harness.update(1);
  EXPECT_FALSE(dialog->skipButton->disabled);
  dialog->ButtonDepress(CCloseUpDialog::kSkipButtonId);
  // The button stops taking the mouse at once, before its fade ends.
  EXPECT_FALSE(dialog->skipButton->mouseVisible);
  harness.update(50);
  // Half faded after 50 updates, so the fade lasts about one second.
  EXPECT_NEAR(dialog->skipButton->alpha, 0.5f, 0.02f);
  harness.update(150);
  EXPECT_EQ(dialog->skipButton->alpha, 0.0f);
  // The faded button no longer completes anything.
  dialog->ButtonDepress(CCloseUpDialog::kSkipButtonId);
  // The count stays at one from the first press.
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);

  EXPECT_TRUE(dialog->onGroundItems.count("herbs"));
  clickObject(dialog, "herbs");
  EXPECT_FALSE(dialog->onGroundItems.count("herbs"));
  // Taking the herbs disables them in the profile, so they don't come back on the next opening.
  EXPECT_TRUE(player->IsObjectDisabled(kChipsLevel, "herbs"));
  EXPECT_EQ(board.flights, (std::vector<std::string>{"fly pick"}));
}

TEST_F(ChipsTest, ASolvedPuzzleOpensLaidOutAndNeverPlaysAgain) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  // Already complete: the close-up opens laid out, not playing, and the skip button stays hidden.
  player->SetFlag("ship_chest_ep_1_complete", "yes");
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  EXPECT_FALSE(dialog->chipsMode);
  EXPECT_FALSE(dialog->skipButton->visible);
  for (int cell = 0; cell <= kLastCell; ++cell) {
    CDrawableObject* chip = dialog->FindObject("chip_" + std::to_string(cell + 1));
    EXPECT_EQ(Text(chip->GetPosition()), Text(CellCentre(cell))) << cell;
  }
  CheatMode = true;
  harness.manager().OnKeyDown(kCheatKey);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  closeNow(dialog);
  EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "");
}

// A skip while a chip still slides must not let it carry on into the cell it was clicked to.
TEST_F(ChipsTest, SkippingWhileAChipSlidesLeavesItOnItsOwnCell) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  clickObject(dialog, "chip_11");
  // 3 of the slide's 19 updates have passed when the cheat completes.
  harness.update(3);
  CheatMode = true;
  harness.manager().OnKeyDown(kCheatKey);
  harness.update(40);
  // Cell 10 is chip 11's own cell; the slide was heading for cell 11.
  EXPECT_EQ(Text(dialog->FindObject("chip_11")->GetPosition()), Text(CellCentre(10)));
}

// The bar over the disabled skip button fills as the wait runs out; the caption stays, and
// both fade with the button after completion.
TEST_F(ChipsTest, TheSkipButtonShowsItsWaitFillingUpUnderItsCaption) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  CIncreaseDialog* dialog = openAndWait();
  // In close-up coordinates, as DrawOverlay draws them.
  const float buttonLeft = dialog->skipButton->x - kChipsLeft;
  const float buttonCentre = buttonLeft + dialog->skipButton->width / 2.0f;
  const struct {
    float skipTime;
    int bar;  // pixels of the 100-pixel button; -1: no bar
    int updatesAfterSolving;  // -1: still playing
    int alpha;
  } cases[] = {{45, 25, -1, 255}, {15, 75, -1, 255}, {0, -1, -1, 255}, {0, -1, 50, 127}};
  for (const auto& c : cases) {
    dialog->skipTime = c.skipTime;
    // The update takes 0.01 s off, leaving the bar within half a pixel of the case's width.
    harness.update(1);
    if (c.updatesAfterSolving >= 0) {
      // The third case left the wait at 0, so the skip is enabled and completes the puzzle.
      dialog->ButtonDepress(CCloseUpDialog::kSkipButtonId);
      harness.update(c.updatesAfterSolving);
    }
    test::RecordingGraphics g;
    dialog->DrawOverlay(&g);
    const std::vector<test::DrawnItem> bars = g.imagesEndingIn("button_skip.png");
    ASSERT_EQ(bars.size(), c.bar < 0 ? 0u : 1u) << c.skipTime;
    if (c.bar >= 0) {
      EXPECT_NEAR(bars[0].right() - bars[0].left(), c.bar, 0.5f) << c.skipTime;
      EXPECT_NEAR(bars[0].left(), buttonLeft, 0.5f) << c.skipTime;
    }
    // "Skip": four letters of the generated font, centred on the button.
    const std::vector<test::DrawnItem> letters = g.imagesEndingIn("font.png");
    ASSERT_EQ(letters.size(), 4u) << c.skipTime;
    // Four fixed-width letters centred on the button start two cell widths left of its centre.
    EXPECT_NEAR(letters[0].left(), buttonCentre - 2 * test::SceneHarness::kFontCellWidth, 0.5f);
    EXPECT_NEAR(letters[0].color.alpha, c.alpha, 1) << c.updatesAfterSolving;
  }
}

// ---------------------------------------------------------------------------------------
// The whole puzzle

TEST_F(ChipsTest, ThePuzzlePlayedByClicksAtItsLevelIsPassedOnce) {
  player->SetFlag("ship_chest_minigame_enabled", "yes");
  enterShip();
  // Zone targets come as written, in any case and with either slash.
  const std::string asLoaded = "Data\\Levels\\ep_1\\Ship\\chest_increase_dialog\\chest_increase_dialog.xml";
  CIncreaseDialog* dialog = openAndWait(asLoaded);
  // The solving order from ScrambledCells: down, right, up, left.
  for (const char* chip : {"chip_11", "chip_8", "chip_7", "chip_11"}) {
    EXPECT_TRUE(dialog->chipsMode) << chip;
    clickObject(dialog, chip);
    // 30 updates outlast the 19-update slide, so each click meets resting chips.
    harness.update(30);
  }
  EXPECT_FALSE(dialog->chipsMode);
  EXPECT_EQ(moveSoundsPlayed(), 4);
  // Cells 0 to 10 are checked; cell 11 stays empty after the last move.
  for (int cell = 0; cell < kLastCell; ++cell)
    EXPECT_EQ(cellOf(dialog, "chip_" + std::to_string(cell + 1)),
              std::to_string(cell % 4) + "," + std::to_string(cell / 4));
  // Further clicks, the skip button and the cheat key change nothing.
  clickObject(dialog, "chip_11");
  dialog->ButtonDepress(CCloseUpDialog::kSkipButtonId);
  CheatMode = true;
  harness.manager().OnKeyDown(kCheatKey);
  closeNow(dialog);
  ASSERT_EQ(harness.passedMiniGames.size(), 1u);
  EXPECT_TRUE(PathsEqual(harness.passedMiniGames[0], kChipsLevel));
  EXPECT_EQ(player->GetFlag("ship_chest_ep_1_complete"), "yes");
  // A solved puzzle stores no skip wait when closed.
  EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "");
}

}  // namespace
