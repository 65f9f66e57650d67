/*
 * Runs a sliding-picture puzzle. Pieces found by name record their home cell and position and are
 * mixed by random pair exchanges. Each update then steps the held piece one cell towards the piece
 * under the mouse, slides every moving piece towards its target, and marks the puzzle solved once
 * all pieces stand still in their home cells. A swap changes a piece's cell and target at once,
 * while its drawn position catches up over later updates, so the cell and target fields are the
 * state that counts.
 */
#include "game/minigames/CCirceDoorsBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/Transform.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"

#include <cstdlib>
#include <utility>

namespace {

// Random pair exchanges made when the level is read; a pair may pick the same piece twice, which
// changes nothing.
constexpr int kShuffleExchanges = 25;

// One step from `from` towards `to`: Toward(2, 5) is 3 and Toward(5, 2) is 4.
int Toward(int from, int to) { return from < to ? from + 1 : from - 1; }

}  // namespace

void CCirceDoorsBoard::ReadLevel() {
  selectionImage = GameAppInstance->GetImage("images/ep_4/circe_doors_minigame/selection", true, true);
  ReadBackgroundAndNextLevel();
  CollectPieces();
  Shuffle();
}

void CCirceDoorsBoard::CollectPieces() {
  for (int i = 1; i <= kRows; ++i)
    for (int j = 1; j <= kColumns; ++j) {
      CDrawableObject* object =
          FindObject("circe_puzzle_" + std::to_string(i) + "_" + std::to_string(j));
      // A missing name is skipped, so some cells may hold no piece.
      if (!object) continue;
      const Voro::Vector2 at = object->GetPosition();
      // Home and current cell both start at (i, j), and home, target and drawn position at the
      // level's position, so the picture starts solved until Shuffle.
      pieces.push_back({object, i, j, at.x, at.y, at.x, at.y, i, j});
    }
}

void CCirceDoorsBoard::Shuffle() {
  const int count = int(pieces.size());
  if (count == 0) return;
  for (int exchange = 0; exchange < kShuffleExchanges; ++exchange) {
    CircePiece& a = pieces[Voro::RandomInt(count)];
    CircePiece& b = pieces[Voro::RandomInt(count)];
    ExchangePlaces(a, b);
    // Both pieces jump straight to their new targets, so no slide is left over and the next
    // exchange reads their new positions.
    for (CircePiece* piece : {&a, &b}) piece->piece->SetPosition(piece->targetX, piece->targetY);
  }
}

// Each goes where the other stands now.
void CCirceDoorsBoard::ExchangePlaces(CircePiece& a, CircePiece& b) {
  // Positions are read before either target is written. Both callers run this only with the pieces
  // at rest, so these positions equal the pieces' targets.
  const Voro::Vector2 atA = a.piece->GetPosition(), atB = b.piece->GetPosition();
  a.targetX = atB.x;
  a.targetY = atB.y;
  b.targetX = atA.x;
  b.targetY = atA.y;
  std::swap(a.cellI, b.cellI);
  std::swap(a.cellJ, b.cellJ);
}

void CCirceDoorsBoard::SwapPieces(CircePiece* a, CircePiece* b) {
  ExchangePlaces(*a, *b);
  // The timer resets only when a sound plays, so a run of quick swaps makes one sound per
  // kMoveSoundGap.
  if (moveSoundTimer <= kMoveSoundGap) return;
  moveSoundTimer = 0;
  PlayBoardSound(Voro::RandomInt(100) <= 50 ? "sounds/ep_4/circe_doors_minigame/move_2"
                                            : "sounds/ep_4/circe_doors_minigame/move_1");
}

// Sharing a row and one column apart, or a column and one row apart: (2, 3) and (2, 4) are
// neighbours, (2, 3) and (3, 4) are not.
bool CCirceDoorsBoard::IsNeighbour(const CircePiece* a, const CircePiece* b) {
  if (!a || !b) return false;
  return (a->cellI == b->cellI && std::abs(a->cellJ - b->cellJ) == 1) ||
         (a->cellJ == b->cellJ && std::abs(a->cellI - b->cellI) == 1);
}

bool CCirceDoorsBoard::IsInLine(const CircePiece* a, const CircePiece* b) {
  return a && b && (a->cellI == b->cellI || a->cellJ == b->cellJ);
}

CircePiece* CCirceDoorsBoard::FindPieceByObject(const CDrawableObject* object) {
  for (CircePiece& piece : pieces)
    if (piece.piece == object) return &piece;
  return nullptr;
}

// Null for a cell no piece holds, as when the level lacked that piece's object.
CircePiece* CCirceDoorsBoard::FindPieceByCell(int i, int j) {
  for (CircePiece& piece : pieces)
    if (piece.cellI == i && piece.cellJ == j) return &piece;
  return nullptr;
}

bool CCirceDoorsBoard::IsMoving(const CircePiece& piece) {
  // Exact comparison: a piece counts as still only once Slide has set it exactly on its target.
  return piece.piece->GetPosition() != Voro::Vector2(piece.targetX, piece.targetY);
}

bool CCirceDoorsBoard::AllStill() const {
  for (const CircePiece& piece : pieces)
    if (IsMoving(piece)) return false;
  return true;
}

bool CCirceDoorsBoard::AllHome() const {
  for (const CircePiece& piece : pieces)
    if (piece.cellI != piece.homeI || piece.cellJ != piece.homeJ) return false;
  return true;
}

// ---------------------------------------------------------------------------------------
// The mouse

// A held piece is unclickable, so that the pick under the mouse finds the pieces beneath.
void CCirceDoorsBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  // A hold whose release was missed only ends.
  if (heldPiece) {
    Release();
    return;
  }
  // A click on an object that belongs to no piece holds nothing.
  heldPiece = FindPieceByObject(ObjectAt(x, y, false));
  if (heldPiece) heldPiece->piece->SetClickable(false);
}

void CCirceDoorsBoard::MouseUp(int x, int y) {
  if (heldPiece) Release();
}

void CCirceDoorsBoard::Release() {
  heldPiece->piece->SetClickable(true);
  heldPiece = nullptr;
}

// ---------------------------------------------------------------------------------------
// The update

void CCirceDoorsBoard::UpdatePuzzle() {
  moveSoundTimer += FixedUpdateStep;
  // Read before this update's step and slide, so the frame trails the piece by one update.
  if (lastHeldPiece) highlight = lastHeldPiece->piece->GetPosition();
  if (heldPiece) {
    lastHeldPiece = heldPiece;
    StepHeldPiece();
  }
  // The slide comes after the step, so a swap made now starts moving in the same update.
  Slide();
  // Solving waits for the last slide to end, not only for the cells to be right.
  if (AllStill() && AllHome()) solved = true;
}

// Each step waits until every piece has stopped.
void CCirceDoorsBoard::StepHeldPiece() {
  CircePiece* under = FindPieceByObject(ObjectAt(MouseX, MouseY, false));
  // Waiting for AllStill lets each swap finish sliding before the next, so a long drag moves one
  // cell per slide.
  if (!under || under == heldPiece || !AllStill()) return;
  if (IsNeighbour(under, heldPiece)) {
    SwapPieces(under, heldPiece);
  } else if (IsInLine(under, heldPiece)) {
    const bool sameRow = under->cellI == heldPiece->cellI;
    // Example: held at (2, 3), mouse over (2, 6): same row, so the held piece swaps with the piece
    // at (2, 4), and later updates repeat this until the neighbour case swaps it with (2, 6)
    // itself.
    CircePiece* next = sameRow ? FindPieceByCell(heldPiece->cellI, Toward(heldPiece->cellJ, under->cellJ))
                               : FindPieceByCell(Toward(heldPiece->cellI, under->cellI), heldPiece->cellJ);
    if (next) SwapPieces(heldPiece, next);
  } else {
    Release();
  }
}

void CCirceDoorsBoard::Slide() {
  for (CircePiece& piece : pieces) {
    if (!IsMoving(piece)) continue;
    Voro::Vector2 at = piece.piece->GetPosition();
    MovePointTowards(&at, piece.targetX, piece.targetY, kSlideSpeed);
    piece.piece->SetPosition(at.x, at.y);
  }
}

// ---------------------------------------------------------------------------------------
// Drawing and solving

// The frame follows the last held piece and stays there after the release.
void CCirceDoorsBoard::Draw(Voro::Graphics* g) {
  CMiniGameBoard::Draw(g);
  // highlight stays at (0, 0) until a piece is first held, so that value means no frame.
  if ((highlight.x == 0 && highlight.y == 0) || !selectionImage) return;
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
  Voro::Transform identity;
  g->DrawImageTransform(selectionImage, identity, highlight.x, highlight.y);
}

void CCirceDoorsBoard::AutoSolve() {
  for (CircePiece& piece : pieces) {
    // Cells, targets and positions all go home together, so no slide follows.
    piece.piece->SetPosition(piece.homeX, piece.homeY);
    piece.targetX = piece.homeX;
    piece.targetY = piece.homeY;
    piece.cellI = piece.homeI;
    piece.cellJ = piece.homeJ;
  }
}
