/*
 * Runs the circular-table puzzle on top of the shared close-up. The constructor loads the
 * background objects, builds six arrow buttons from a fixed table, and turns the digit object
 * nearest each cell centre into a tile. An arrow press only moves the affected tiles' targets one
 * cell on. Each update, MoveTiles slides tiles toward their targets and wraps any that land beyond
 * the grid; the solved check then runs. Tiles are drawn apart from the scene, clipped to the grid,
 * with glows that fade toward whether each tile's row matches its digit. Solving by play, by the
 * skip button or by the cheat key starts a wait; after it, the quest is told and the dialog
 * closes. Leaving unsolved stores the remaining skip wait in the player's flags.
 */
#include "game/closeups/CCircTableMinigame.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCheatKey = 10;  // F1
// Distance handed to MovePointTowards on each update while a tile heads for its target cell
// centre.
constexpr float kSlideStep = 3.0f;
// Counted in FixedUpdateStep units once solved; the report needs strictly more than this.
constexpr float kPassDelay = 2.0f;
// UpdateGlows moves alpha by speed / 100, so 0.03 per update, and a full fade takes about 34
// updates.
constexpr float kGlowSpeed = 3.0f;
// Glows of tiles already right at the start show fully at once.
constexpr float kInstantGlowSpeed = 300.0f;
// Centre of cell (0, 0). Cell (c, r) sits at (148 + 100c, 150 + 100r), so the bottom-right centre
// is (348, 350).
constexpr int kFirstCellX = 148;
constexpr int kFirstCellY = 150;
// The grid's area in dialog coordinates; tiles are drawn only inside it.
const Voro::Rect kTileArea(90, 90, 320, 320);
constexpr const char* kFolder = "images/ep_4/circ_table_minigame/";
constexpr const char* kDigitsImage = "images/ep_4/circ_table_minigame/over_digits";
constexpr const char* kMoveSound1 = "sounds/ep_4/circ_table_minigame/move_1";
constexpr const char* kMoveSound2 = "sounds/ep_4/circ_table_minigame/move_2";
constexpr const char* kSkipTimeFlag = "time_to_skip_circtable_ep5";
// Whole seconds left before the skip button wakes.
constexpr Voro::IntField kSavedSkipTime{kSkipTimeFlag, 0, int(kSecondsLimit), 0};

// What each arrow shifts: the line (-1 for the other axis) and the step along it.
struct Arrow {
  const char* image;
  int x, y;
  int column, row, columnStep, rowStep;
};
// Entry i belongs to the button with id i + 1, and x and y are offsets from the dialog's corner.
// For example, the first entry moves column 2 down one row, and the last moves row 0 right one
// column.
const Arrow kArrows[CCircTableMinigame::kArrowCount] = {
    {"button_down", 320, 53, 2, -1, 0, 1},   {"button_left", 400, 235, -1, 1, -1, 0},
    {"button_left", 400, 330, -1, 2, -1, 0}, {"button_up", 220, 408, 1, -1, 0, -1},
    {"button_up", 120, 408, 0, -1, 0, -1},   {"button_right", 45, 120, -1, 0, 1, 0}};

// The row a tile belongs in by its name: the first of "digit_1", "digit_2", "digit_3" it
// holds; -1 for none.
int HomeRow(const CDrawableObject* object) {
  const std::string name = object->GetName();
  for (int row = 0; row < CCircTableMinigame::kGridSize; ++row)
    if (name.find("digit_" + std::to_string(row + 1)) != std::string::npos) return row;
  return -1;
}

// A cell one beyond the grid is the cell at the other edge.
int Wrapped(int index) {
  // A single shift from a resting tile reaches at most -1 or 3: -1 maps to 2 and 3 maps to 0.
  if (index < 0) return CCircTableMinigame::kGridSize - 1;
  if (index >= CCircTableMinigame::kGridSize) return 0;
  return index;
}

bool Resting(const CCircTableMinigame::Tile& tile) {
  // MoveTiles makes this hold again on arrival by setting both the cell and the target to the
  // wrapped cell.
  return tile.targetColumn == tile.column && tile.targetRow == tile.row;
}

Voro::VoroImage* Image(const std::string& path) { return GameAppInstance->GetImage(path, true, true, false); }

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

}  // namespace

CCircTableMinigame::CCircTableMinigame(const std::string& levelPath)
    : CCloseUpDialog(levelPath, CGameApp::DialogTableCloseUp, false, kSkipButtonId, kCloseButtonId) {
  // Only the background objects are loaded, and the true argument gives a first update to emitters
  // alone. The table reads no items, zones or objects to disable.
  if (std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath))
    if (const XmlAttribute* background = root->FindAttribute("background"))
      LoadObjects(background->value, true);
  // Stays disabled until UpdateSkipWait finds skipTime at zero.
  skipButton->SetDisabled(true);
  LoadFrame();
  digitsImage = Image(kDigitsImage);
  MakeArrows();
  FindTiles();
  // Settles the glows at once, so tiles already in their home rows glow fully when the dialog
  // appears: 300 / 100 = 3 per call, clamped to 1.
  UpdateGlows(kInstantGlowSpeed);
  // Runs after the base constructor has set skipTime to MiniGameSkipTime, so a saved value
  // replaces the full wait.
  ReadSavedSkipTime();
}

void CCircTableMinigame::MakeArrows() {
  for (int i = 0; i < kArrowCount; ++i) {
    // ButtonDepress maps ids 1 to 6 back to kArrows; 7 and 8 are the skip and close buttons.
    arrows[i] = std::make_unique<Voro::ButtonWidget>(i + 1, this);
    const std::string path = std::string(kFolder) + kArrows[i].image;
    arrows[i]->normalImage = Image(path);
    arrows[i]->overImage = Image(path + "_over");
    arrows[i]->downImage = Image(path + "_clicked");
  }
}

// Column by column, each cell takes the object nearest its centre when that is a digit.
void CCircTableMinigame::FindTiles() {
  for (int column = 0; column < kGridSize; ++column) {
    for (int row = 0; row < kGridSize; ++row) {
      const Voro::Vector2 centre = CellCentre(column, row);
      CDrawableObject* nearest = nullptr;
      float nearestDistance = 0;
      // Every object competes, not only digits. If the nearest object is not a digit, the cell
      // gets no tile. Only strictly closer objects replace the current one, so ties keep the
      // earlier object.
      for (CDrawableObject* object : scene.objects) {
        const float distance = (object->GetPosition() - centre).Length();
        if (nearest && distance >= nearestDistance) continue;
        nearest = object;
        nearestDistance = distance;
      }
      if (!nearest || nearest->GetName().find("digit") == std::string::npos) continue;
      // DrawTiles draws tiles inside the grid clip, so the scene's own drawing of them is
      // suppressed.
      nearest->SetDrawSuppressed(true);
      nearest->SetClickable(false);
      // Snapping to the exact centre lets Resting and the slide start from the cell centre.
      nearest->SetPosition(centre.x, centre.y);
      Tile tile;
      tile.object = nearest;
      tile.column = tile.targetColumn = column;
      tile.row = tile.targetRow = row;
      tile.glowImage = Image(kFolder + nearest->GetName() + "_on_right_place");
      tiles.push_back(tile);
    }
  }
}

void CCircTableMinigame::ReadSavedSkipTime() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  // Only a flag that is present replaces the wait.
  if (const std::optional<int> saved = player->GetNumberFlag(kSavedSkipTime)) skipTime = float(*saved);
}

CCircTableMinigame::~CCircTableMinigame() {
  UserProfile* player = ActivePlayer();
  // A solved puzzle writes nothing, so whatever value was saved earlier stays in the flags.
  if (solved || !player) return;
  char text[16];
  // Whole seconds are kept: 12.7 seconds left is saved as 12.
  std::snprintf(text, sizeof text, "%i", int(skipTime));
  player->SetFlag(kSkipTimeFlag, text);
}

// ---------------------------------------------------------------------------------------
// Placement and the widget manager

void CCircTableMinigame::AddedToManager(Voro::WidgetManager* newManager) {
  CCloseUpDialog::AddedToManager(newManager);
  for (auto& arrow : arrows) newManager->AddWidget(arrow.get());
}

void CCircTableMinigame::RemovedFromManager(Voro::WidgetManager* oldManager) {
  CCloseUpDialog::RemovedFromManager(oldManager);
  for (auto& arrow : arrows) oldManager->RemoveWidget(arrow.get());
}

void CCircTableMinigame::Resize(int newX, int newY, int newWidth, int newHeight) {
  for (int i = 0; i < kArrowCount; ++i) {
    Voro::VoroImage* image = arrows[i]->normalImage;
    // Each arrow sits at its table offset from the dialog's corner and is sized to its normal
    // image.
    arrows[i]->Resize(newX + kArrows[i].x, newY + kArrows[i].y, image ? image->GetWidth() : 0,
                      image ? image->GetHeight() : 0);
  }
  // The base Resize runs last because it takes the snapshot, which draws the arrows where they now
  // are.
  CCloseUpDialog::Resize(newX, newY, newWidth, newHeight);
}

void CCircTableMinigame::SetButtonsVisible(bool visible) {
  for (auto& arrow : arrows) arrow->SetVisible(visible);
  skipButton->SetVisible(visible);
  closeButton->SetVisible(visible);
}

// ---------------------------------------------------------------------------------------
// Closing

void CCircTableMinigame::Close() {
  // Keeps a second call from restarting the closing transition.
  if (closing) return;
  // Captures the table as it looks now, for the closing transition to fade.
  TakeSnapshot();
  // Resetting the time puts the dialog back in transition. Update then steps it to
  // DialogTransitionTime, and StepTransition closes the dialog.
  transitionTime = 0;
  closing = true;
}

// ---------------------------------------------------------------------------------------
// Input

void CCircTableMinigame::ButtonDepress(int buttonId) {
  GameAppInstance->PlayGameSound(SharedNames::ButtonClickSound, false, 100, false);
  // Close works even after solving. Past this point a solved table ignores every button.
  if (buttonId == kCloseButtonId) {
    Close();
    return;
  }
  if (solved) return;
  if (buttonId == kSkipButtonId) {
    SkipPuzzle();
    return;
  }
  // Presses are ignored while any tile still slides, so a target never gets more than one step
  // beyond the grid.
  if (buttonId < 1 || buttonId > kArrowCount || !AreTilesResting()) return;
  const Arrow& arrow = kArrows[buttonId - 1];
  ShiftLine(arrow.column, arrow.row, arrow.columnStep, arrow.rowStep);
}

// Row by row in list order: the 1s fill the top row from the left, then the 2s the middle
// row, then the 3s the bottom row.
void CCircTableMinigame::SkipPuzzle() {
  // Setting solved first makes Update start the pass wait.
  solved = true;
  int nextColumn[kGridSize] = {};
  for (Tile& tile : tiles) {
    const int row = HomeRow(tile.object);
    if (row < 0) continue;
    // nextColumn counts the tiles placed in each row: the first 2 goes to column 0, the next to
    // column 1. Tiles with no home row are left where they are.
    tile.column = tile.targetColumn = nextColumn[row]++;
    tile.row = tile.targetRow = row;
    const Voro::Vector2 centre = CellCentre(tile.column, tile.row);
    tile.object->SetPosition(centre.x, centre.y);
  }
}

void CCircTableMinigame::KeyDown(int key) {
  // Only in cheat mode; the tiles are left where they are.
  if (CheatMode && key == kCheatKey) solved = true;
}

// Hover only lights up objects through Update; it picks nothing for play.
void CCircTableMinigame::MouseMove(int px, int py) { hoveredObject = scene.ObjectAt(px, py, false); }

// ---------------------------------------------------------------------------------------
// The tiles

Voro::Vector2 CCircTableMinigame::CellCentre(int column, int row) {
  return Voro::Vector2(column * kCellPitch + kFirstCellX, row * kCellPitch + kFirstCellY);
}

void CCircTableMinigame::ShiftLine(int column, int row, int columnStep, int rowStep) {
  // Each of the two move sounds is chosen evenly: a RandomInt(100) result of 50 or more picks the
  // second.
  GameAppInstance->PlayGameSound(Voro::RandomInt(100) >= 50 ? kMoveSound2 : kMoveSound1, false, 100, false);
  for (Tile& tile : tiles) {
    // A -1 matches any value, so (2, -1) selects every tile in column 2. For example, shifting row
    // 1 right gives a tile in column 2 the target 3, which MoveTiles reaches and then wraps to 0.
    if ((column != -1 && tile.column != column) || (row != -1 && tile.row != row)) continue;
    tile.targetColumn += columnStep;
    tile.targetRow += rowStep;
  }
}

void CCircTableMinigame::MoveTiles() {
  for (Tile& tile : tiles) {
    if (Resting(tile)) continue;
    const Voro::Vector2 target = CellCentre(tile.targetColumn, tile.targetRow);
    Voro::Vector2 at = tile.object->GetPosition();
    const bool arrived = MovePointTowards(&at, target.x, target.y, kSlideStep);
    tile.object->SetPosition(at.x, at.y);
    if (!arrived) continue;
    // A target beyond the grid wraps on arrival. A tile that slid to column 3's centre (448) is
    // put at column 0's centre (148).
    tile.column = tile.targetColumn = Wrapped(tile.targetColumn);
    tile.row = tile.targetRow = Wrapped(tile.targetRow);
    const Voro::Vector2 centre = CellCentre(tile.column, tile.row);
    tile.object->SetPosition(centre.x, centre.y);
    // Checked on each arrival, so solving is caught as the last tile settles. Tiles still sliding
    // count by the row they left.
    if (IsSolved()) solved = true;
  }
}

bool CCircTableMinigame::AreTilesResting() const { return std::all_of(tiles.begin(), tiles.end(), Resting); }

bool CCircTableMinigame::IsSolved() const {
  // Only rows matter: the three 1s may stand in any order in the top row. A tile with no home row
  // (-1) keeps the puzzle unsolved.
  return std::all_of(tiles.begin(), tiles.end(),
                     [](const Tile& tile) { return HomeRow(tile.object) == tile.row; });
}

void CCircTableMinigame::UpdateGlows(float speed) {
  for (Tile& tile : tiles) {
    // rightPlace changes only while a tile rests, so a sliding tile keeps fading toward its last
    // resting state.
    if (Resting(tile)) tile.rightPlace = HomeRow(tile.object) == tile.row;
    const float change = speed * 0.01f;
    // Clamped to 0..1; at kGlowSpeed each update changes the alpha by 0.03.
    tile.glowAlpha = std::clamp(tile.glowAlpha + (tile.rightPlace ? change : -change), 0.0f, 1.0f);
  }
}

// ---------------------------------------------------------------------------------------
// Per update

void CCircTableMinigame::Update() {
  Dialog::Update();
  MarkDirty();
  // While the window is inactive, nothing advances, not even the transition; MarkDirty above still
  // asks for a redraw.
  if (!GameAppInstance->IsWindowActive()) return;
  if (InTransition()) {
    StepTransition();
  } else {
    // Draw hides the buttons during a transition; they come back once it ends.
    SetButtonsVisible(true);
  }
  for (CDrawableObject* object : scene.objects) object->Update(object == hoveredObject);
  MoveTiles();
  // Glows hold still during the opening transition.
  if (IsTransitionDone()) UpdateGlows(kGlowSpeed);
  // A solved table skips the skip-wait countdown.
  if (solved) {
    UpdateSolved();
    return;
  }
  if (closing) return;
  UpdateSkipWait();
}

void CCircTableMinigame::UpdateSolved() {
  // The wait stops counting once closing has begun. passReported keeps the report to one, even
  // though updates go on during the close.
  if (!closing) solvedTime += FixedUpdateStep;
  if (solvedTime <= kPassDelay || passReported) return;
  passReported = true;
  OnMiniGamePassed(levelPath);
  Close();
}

// ---------------------------------------------------------------------------------------
// Drawing

void CCircTableMinigame::Draw(Voro::Graphics* g) {
  // During a transition only the snapshot is drawn. The buttons are hidden after it, because
  // rendering the snapshot runs DrawTable, which shows them.
  if (InTransition()) {
    DrawSnapshotTransition(g);
    SetButtonsVisible(false);
    return;
  }
  QueueOverlay(0);
  DrawTable(g);
}

void CCircTableMinigame::DrawTable(Voro::Graphics* g) {
  // Scopes particle drawing to this graphics context for the scene objects.
  Voro::ParticleGraphicsScope particles(g);
  std::vector<int> layers;
  scene.DrawnLayers(layers);
  for (const int layer : layers)
    for (CDrawableObject* object : scene.objects) object->Draw(g, layer, 1.0f);
  DrawTiles(g);
  // Shown here as well, so the snapshot that DrawTable renders includes them.
  SetButtonsVisible(true);
  DrawOverTiles(g);
}

void CCircTableMinigame::DrawOverlay(Voro::Graphics* g) { DrawSkipOverlay(g); }

void CCircTableMinigame::RenderSnapshot() {
  // Nothing is drawn when no snapshot render context is available.
  Voro::Graphics* g = snapshot.BeginRender();
  if (!g) return;
  DrawTable(g);
  // The buttons go into the snapshot so they fade with the table.
  for (auto& arrow : arrows) DrawControlAtOffset(g, arrow.get(), *this);
  DrawControlAtOffset(g, skipButton.get(), *this);
  DrawControlAtOffset(g, closeButton.get(), *this);
}

void CCircTableMinigame::DrawTiles(Voro::Graphics* g) {
  // The clip is saved here and restored after every tile is drawn.
  const Voro::Rect savedClip = g->clip;
  g->SetClipRectR(kTileArea);
  for (const Tile& tile : tiles) {
    DrawTile(g, tile);
    // A target of -1 or 3 means the tile is wrapping, so a copy one grid width away enters on the
    // opposite side. With 100-pixel frames, a tile heading for column 3 is also drawn 300 pixels
    // to the left.
    const int columnShift = tile.targetColumn < 0 ? 1 : tile.targetColumn >= kGridSize ? -1 : 0;
    const int rowShift = tile.targetRow < 0 ? 1 : tile.targetRow >= kGridSize ? -1 : 0;
    if (columnShift == 0 && rowShift == 0) continue;
    // The part sliding out on one side is seen sliding in on the other.
    const Voro::Vector2 at = tile.object->GetPosition();
    const float dx = float(columnShift * kGridSize * tile.object->GetFrameWidth());
    const float dy = float(rowShift * kGridSize * tile.object->GetFrameHeight());
    // DrawTile draws at the object's position, so the position is moved for the copy and then
    // restored.
    tile.object->SetPosition(at.x + dx, at.y + dy);
    DrawTile(g, tile);
    tile.object->SetPosition(at.x, at.y);
  }
  g->clip = savedClip;
}

void CCircTableMinigame::DrawTile(Voro::Graphics* g, const Tile& tile) {
  tile.object->DrawDirect(g);
  // Skipped when the glow is invisible or has no image.
  if (tile.glowAlpha == 0 || !tile.glowImage) return;
  const Voro::Vector2 at = tile.object->GetPosition();
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  // The glow's 0..1 alpha becomes the colour's 0..255 alpha.
  g->SetColor(Voro::Color(255, 255, 255, int(255 * tile.glowAlpha)));
  g->DrawImageF(tile.glowImage, at.x - tile.glowImage->GetWidth() / 2.0f,
                at.y - tile.glowImage->GetHeight() / 2.0f);
  g->SetColorizeImages(false);
}

void CCircTableMinigame::DrawOverTiles(Voro::Graphics* g) {
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  // Drawn at the dialog origin on top of the clipped tiles, unclipped.
  g->DrawImage(digitsImage, 0, 0);
  g->DrawImage(frameImage, 0, 0);
  DrawSkipBack(g);
}
