/*
 * Drives every puzzle board through one frame. Open reads the level through the virtual ReadLevel,
 * reports the made puzzle, records the level on the active profile, loads the skip bar pictures
 * and sets the help flag. Each Update calls UpdateBeforePause, then, unless the board is paused or
 * the row stops it for a pending switch, it runs the skip countdown, the automatic help, the
 * puzzle's UpdatePuzzle and the solved sequence. The board's MiniGameRow decides whether the HUD
 * buttons exist, and this decides which steps of the update and the drawing touch them.
 */
#include "game/minigames/CMiniGameBoard.h"

#include "engine/KLog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameStrips.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/GameTexts.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kHud = "images/interface/hud/";
constexpr int kHowToPlayLabelText = 31;
constexpr int kSkipLabelText = 32;
constexpr int kScreenWidth = 1024;
// The bar sits inside the skip button's back picture.
constexpr int kSkipBarInset = 8;

Voro::VoroImage* HudImage(const char* name) {
  return GameAppInstance->GetImage(std::string(kHud) + name, true, true);
}

const MiniGameRow& RowOf(int type) {
  const MiniGameRow* row = FindMiniGameRow(type);
  // The constructor calls this before anything else is set, so a type with no row fails to build
  // at all.
  if (!row) throw std::logic_error("level type " + std::to_string(type) + " is no puzzle board");
  return *row;
}

}  // namespace

CMiniGameBoard::CMiniGameBoard(const std::string& levelPath, int type)
    : CBaseBoard(levelPath), row(RowOf(type)), skipTimeLeft(MiniGameSkipTime) {}

CMiniGameBoard::~CMiniGameBoard() = default;

void CMiniGameBoard::Open() {
  // Open runs ReadLevel instead of the constructor because a virtual call made during construction
  // would reach only this class's version.
  ReadLevel();
  PuzzleBoardMade(*this);
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (player) player->SetActiveLevel(levelPath);
  skipBarLeft = HudImage("button_skip_left");
  skipBarRight = HudImage("button_skip_right");
  skipBarCenter = HudImage("button_skip_center");
  ReadHelpFlag();
}

void CMiniGameBoard::ReadSceneZonesAndNextLevel() {
  const std::unique_ptr<XmlNode> root = ReadLevelTree();
  if (!root) return;
  if (const XmlAttribute* zones = root->FindAttribute("transfert_zones")) LoadZones(zones->value);
}

// The flag is set at once: a player who leaves within the first half second has still had
// the help.
void CMiniGameBoard::ReadHelpFlag() {
  // The row's setting comes first, and the profile's flag may then clear it. For example, with
  // autoHelp not Never and the flag already "yes", no help opens; with any other flag value, the
  // help stays pending and the flag is written "yes".
  helpPending = row.autoHelp != AutoHelp::Never;
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!row.helpFlag || !player) return;
  if (player->GetFlag(row.helpFlag) == "yes") {
    helpPending = false;
  } else {
    player->SetFlag(row.helpFlag, "yes");
  }
}

std::unique_ptr<XmlNode> CMiniGameBoard::ReadLevelTree() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return nullptr;
  // Loading the scene objects is a side effect of reading the tree. The root is returned so that
  // boards can read their own attributes from it.
  if (const XmlAttribute* background = root->FindAttribute("background")) LoadSceneObjects(background->value);
  if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
  return root;
}

bool CMiniGameBoard::ReadGridPiece(const XmlNode& element, const char* objectKey, const char* cellsKey,
                                   int columns, int rows, GridPieceText& piece) {
  // A missing attribute gives nullopt. A present one is checked against the range 1 to most, which
  // is the grid's columns or rows.
  auto cellCount = [&](const char* key, int most) -> std::optional<int> {
    const XmlAttribute* size = element.FindAttribute(key);
    return size ? NumberInRange(element, size->value, Voro::IntField{key, 1, most, 0}) : std::nullopt;
  };
  const XmlAttribute* name = element.FindAttribute(objectKey);
  piece.object = name ? FindObject(name->value) : nullptr;
  const std::optional<int> width = cellCount("size_x", columns), height = cellCount("size_y", rows);
  // On failure, the width, height and cells of the piece are left unwritten, though its object may
  // already be set.
  if (!piece.object || !width || !height) {
    engineLog("Puzzle %s: a piece \"%s\" without its object or size is left out", levelPath.c_str(),
              name ? name->value.c_str() : "");
    return false;
  }
  piece.width = *width;
  piece.height = *height;
  // Without a cells attribute, the piece's cells vector is left as the caller passed it.
  if (const XmlAttribute* cells = element.FindAttribute(cellsKey)) SplitBySpaces(cells->value, piece.cells);
  return true;
}

// ---------------------------------------------------------------------------------------
// The HUD buttons

void CMiniGameBoard::AddedToManager(Voro::WidgetManager* manager) {
  CBaseBoard::AddedToManager(manager);
  // With noHudButtons, neither the skip nor the how-to-play button is made and both pointers stay
  // null. That is why the countdown, Draw and ButtonDepress all test the same flag.
  if (row.noHudButtons) return;
  ReskinMenuButton();
  AddSkipButton(manager);
  AddHowToPlayButton(manager);
}

// The menu button goes to the top right corner.
void CMiniGameBoard::ReskinMenuButton() {
  menuButton->normalImage = HudImage("button_to_menu_minigame");
  menuButton->overImage = menuButton->downImage = HudImage("button_to_menu_minigame_over");
  menuButton->labelOffsetX = 0;
  menuButton->labelOffsetY = row.labelOffsetY;
  const int width = menuButton->normalImage->GetWidth();
  // The x is the screen width less the picture's width: a picture 100 wide lands at x 924, flush
  // with the right edge.
  menuButton->Resize(kScreenWidth - width, 0, width, menuButton->normalImage->GetHeight());
}

// Hidden, not disabled, until the countdown runs out: it can be neither hovered nor pressed.
void CMiniGameBoard::AddSkipButton(Voro::WidgetManager* manager) {
  skipButton = MakeHudButton(kSkipButtonId, "images/interface/hud/button_skip",
                             "images/interface/hud/button_skip_over",
                             "images/interface/hud/button_skip_down", row.skipX, row.skipY);
  manager->AddWidget(skipButton.get());
  skipButton->SetLabelFont(GameAppInstance->SimpleFont);
  skipButton->label = GameAppInstance->GetText(kSkipLabelText);
  skipButton->visible = false;
}

void CMiniGameBoard::AddHowToPlayButton(Voro::WidgetManager* manager) {
  howToPlayButton = MakeHudButton(kHowToPlayButtonId, "images/interface/hud/button_how_play",
                                  "images/interface/hud/button_how_play_over",
                                  "images/interface/hud/button_how_play_over", 0, 0);
  manager->AddWidget(howToPlayButton.get());
  howToPlayButton->SetLabelFont(GameAppInstance->SimpleFont);
  howToPlayButton->label = GameAppInstance->GetText(kHowToPlayLabelText);
  howToPlayButton->labelOffsetY = row.labelOffsetY;
}

void CMiniGameBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CBaseBoard::RemovedFromManager(manager);
  // These checks are needed because rows with noHudButtons never create the buttons.
  if (skipButton) manager->RemoveWidget(skipButton.get());
  if (howToPlayButton) manager->RemoveWidget(howToPlayButton.get());
}

void CMiniGameBoard::ButtonDepress(int id) {
  CBaseBoard::ButtonDepress(id);
  if (row.noHudButtons) return;
  if (id == kSkipButtonId) {
    PressSkip();
  } else if (id == kHowToPlayButtonId) {
    helpPending = false;
    ShowHelp(row.helpId);
  }
}

void CMiniGameBoard::PressSkip() {
  // With skipInertOnceSolved, a skip pressed after the win changes nothing.
  if (row.skipInertOnceSolved && IsSolved()) return;
  AutoSolve();
  // The solved flag is set here whether or not AutoSolve set it itself.
  solved = true;
}

void CMiniGameBoard::KeyDown(int key) {
  if (CheatMode && key == kDeveloperKey) SolveByDeveloperKey();
}

void CMiniGameBoard::ShowHelp(int textId) { ShowHelpDialog(textId, 0, 0, 0, false); }

void CMiniGameBoard::DrawPenaltyCursor(Voro::Graphics* g) {
  if (!IsPenaltyRunning()) return;
  // The close-up dialog hides the penalty cursor, although IsPaused does not stop the update for
  // it.
  for (int dialog : {CGameApp::DialogFoundItem, CGameApp::DialogOptions, CGameApp::DialogHelp,
                     CGameApp::DialogCloseUp})
    if (IsDialogOpen(dialog)) return;
  penaltyCursor->SetPosition(float(manager->lastMouseX), float(manager->lastMouseY));
  penaltyCursor->DrawDirect(g);
}

void CMiniGameBoard::PlayBoardSound(const std::string& path) {
  GameAppInstance->PlayGameSound(path, false, 100, false);
}

UserProfile* CMiniGameBoard::Player() { return GameAppInstance->GetActiveProfile(); }

// ---------------------------------------------------------------------------------------
// The update

void CMiniGameBoard::Update() {
  CBaseBoard::Update();
  // This hook runs even on paused updates, before the pause test.
  UpdateBeforePause();
  if (IsPaused()) return;
  if (row.stopsWhileSwitchPending && IsSwitchPending()) return;
  UpdateSkipCountdown();
  UpdateAutoHelp();
  UpdatePuzzle();
  UpdateSolvedSequence();
}

bool CMiniGameBoard::IsPaused() {
  return !GameAppInstance->IsWindowActive() || IsDialogOpen(CGameApp::DialogFoundItem) ||
         IsDialogOpen(CGameApp::DialogOptions) || IsDialogOpen(CGameApp::DialogHelp);
}

void CMiniGameBoard::UpdateSkipCountdown() {
  if (row.noHudButtons) return;
  if (skipTimeLeft > 0) {
    // Clamping at zero makes the equality test exact. For example, 0.005 left minus a larger step
    // becomes 0, and the button shows on that same update.
    skipTimeLeft = std::max(skipTimeLeft - FixedUpdateStep, 0.0f);
    if (skipTimeLeft == 0) skipButton->visible = true;
  } else if (!row.skipShownOnlyOnReachingZero) {
    skipButton->visible = true;
  }
}

void CMiniGameBoard::UpdateAutoHelp() {
  // The timer keeps counting after the help has been shown; the help opens only once the timer is
  // strictly past the delay.
  helpTimer += FixedUpdateStep;
  if (helpTimer <= MiniGameHelpDelay || !helpPending) return;
  ShowHelp(row.helpId);
  helpPending = false;
  OnAutoHelp();
}

void CMiniGameBoard::UpdateSolvedSequence() {
  if (!IsSolved()) return;
  solvedTimer += FixedUpdateStep;
  // The wait is measured from the first solved update and must pass row.solvedDelay strictly.
  if (solvedTimer <= row.solvedDelay) return;
  if (!passedLatch) {
    passedLatch = true;
    // The latch update returns here, so Pass comes on a later update at the earliest.
    OnLatch();
    return;
  }
  // While a switch is pending, the pass waits; passReported keeps it to one report.
  if (!IsSwitchPending()) Pass();
}

// The closing text opens on the board on screen and holds the pass until it is closed.
void CMiniGameBoard::OnLatch() {
  if (row.latchHelpId < 0) return;
  // The closing text goes to whatever board the app now shows, and only if that board is a
  // CBaseBoard.
  if (auto* board = dynamic_cast<CBaseBoard*>(GameAppInstance->GetBoard()))
    board->ShowHelpDialog(row.latchHelpId, 0, 0, 0, false);
}

// A refused switch brings the board back without a pending switch: the story hears of the
// pass once all the same. A level without `next_level` has nowhere to go but the menu.
void CMiniGameBoard::Pass() {
  if (passReported) return;
  passReported = true;
  OnMiniGamePassed(levelPath);
  if (nextLevel.empty()) {
    engineLog("Puzzle %s names no next_level: back to the main menu", levelPath.c_str());
    GoToLevel(LevelPaths::MainMenu, 0);
    return;
  }
  GoToLevel(nextLevel, 0);
}

// ---------------------------------------------------------------------------------------
// Drawing

void CMiniGameBoard::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  DrawPuzzle(g);
  if (!row.noHudButtons) DrawSkipBar(g);
}

int CMiniGameBoard::SkipBarWidth() const {
  // A skip time of 0 or less never fills the bar; a remainder above it (carried over from
  // an earlier visit) leaves it empty.
  if (MiniGameSkipTime <= 0) return 0;
  // For example, with a skip time of 30 and 15 seconds left, the bar is 0.5 * 115 = 57.5 pixels,
  // truncated to 57. A remainder above the skip time gives a negative width, which the clamp sets
  // to 0.
  const float filled = (1 - skipTimeLeft / MiniGameSkipTime) * kFullSkipBarWidth;
  return int(std::clamp(filled, 0.0f, float(kFullSkipBarWidth)));
}

// Once the skip button shows it draws itself over the back picture.
void CMiniGameBoard::DrawSkipBar(Voro::Graphics* g) {
  g->SetColorizeImages(false);
  g->SetColor(Voro::Color(255, 255, 255, 255));
  g->SetDrawMode(0);
  // The back picture is drawn on every frame, even after the button shows.
  g->DrawImage(HudImage("button_skip_back"), row.skipX, row.skipY);
  // The bar and the label appear only while the button exists and is still hidden.
  if (!skipButton || skipButton->visible) return;
  DrawHorizontalBar(g, row.skipX + kSkipBarInset, row.skipY + kSkipBarInset, SkipBarWidth(),
                    skipBarLeft, skipBarCenter, skipBarRight);
  skipButton->DrawLabel(g);
}

void CMiniGameBoard::DrawOverlay(Voro::Graphics* g) {
  CBaseBoard::DrawOverlay(g);
  DrawUnderShade(g);
  // The dialog shade is left out while the close-up dialog is open; the two hooks still run around
  // it.
  if (!IsDialogOpen(CGameApp::DialogCloseUp)) DrawDialogShade(g);
  DrawOverShade(g);
}
