/*
 * Runs the fountain puzzle. On load, each object whose name holds "button" becomes a piece, and
 * its loaded position is recorded as its home. The stone discs are gathered into a set, pieces and
 * stones get a random starting angle, and the pieces are then shuffled by swapping positions.
 * Clicks select a piece and swap it with a second one, and a press and drag on a stone or unlocked
 * piece turns it through the shared RingDrag state. The pieces and homes vectors stay index for
 * index, so PieceIndex maps an object to its home.
 */
#include "game/minigames/CRepairFountainBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"

#include <algorithm>

namespace {

constexpr const char* kImages = "images/ep_4/repair_fountain_minigame/";
constexpr const char* kClickSound = "sounds/game_sounds/game_click";
constexpr const char* kSwapSound = "sounds/ep_4/repair_fontan_minigame/moving_piece";
constexpr const char* kPlacedSound = "sounds/ep_4/repair_fontan_minigame/piece_on_right_place";
constexpr float kSwapSpeed = 5.5f;
constexpr float kSelectedScale = 1.04f;
constexpr float kLockScaleSpeed = 0.005f;
// The rotate sign sits above and left of the selected piece's centre.
constexpr float kRotateOffsetX = 60, kRotateOffsetY = 95;

bool IsPieceName(const std::string& name) { return name.find("button") != std::string::npos; }

void Tint(CDrawableObject* object) {
  const Voro::Color& c = FountainPieceTint;
  object->SetColor(c.red, c.green, c.blue, c.alpha);
}

}  // namespace

void CRepairFountainBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  CollectStonesAndPieces();
  rotateImage = GameAppInstance->GetImage(std::string(kImages) + "rotate", true, true);
  moveImage = GameAppInstance->GetImage(std::string(kImages) + "move", true, true);
  Shuffle();
}

// Stones are gathered first so that IsStone already knows them in the loop below; a stone name not
// found is skipped. Homes are recorded before Shuffle moves anything, so each home is the position
// the level gave that piece.
void CRepairFountainBoard::CollectStonesAndPieces() {
  for (const char* name : {"circle_1", "circle_2"}) {
    CDrawableObject* stone = FindObject(name);
    if (!stone) continue;
    stone->SetAngle(RandomRingStartAngle());
    stones.insert(stone);
  }
  for (CDrawableObject* object : scene.objects) {
    if (IsPieceName(object->GetName())) {
      pieces.push_back(object);
      homes.push_back(object->GetPosition());
      object->SetAngle(RandomRingStartAngle());
    } else if (!IsStone(object)) {
      // Every object that is neither piece nor stone is tinted at once, so the scenery starts in
      // the finished colour.
      Tint(object);
    }
  }
}

void CRepairFountainBoard::Shuffle() {
  const int count = int(pieces.size());
  // With fewer than two pieces the loop below could never draw a j different from i and would not
  // end.
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    int j = i;
    while (j == i) j = Voro::RandomInt(count);
    SwapPieces(pieces[i], pieces[j], false);
  }
}

int CRepairFountainBoard::PieceIndex(const CDrawableObject* object) const {
  const auto found = std::find(pieces.begin(), pieces.end(), object);
  return found == pieces.end() ? -1 : int(found - pieces.begin());
}

void CRepairFountainBoard::SwapPieces(CDrawableObject* a, CDrawableObject* b, bool animate) {
  if (a == b || !a || !b) return;
  // Both positions are read before either moves, so each ends where the other stood.
  const Voro::Vector2 atA = a->GetPosition(), atB = b->GetPosition();
  if (animate) {
    a->MoveTo(atB.x, atB.y, kSwapSpeed, 0);
    b->MoveTo(atA.x, atA.y, kSwapSpeed, 0);
  } else {
    a->SetPosition(atB.x, atB.y);
    b->SetPosition(atA.x, atA.y);
  }
}

bool CRepairFountainBoard::IsPieceHome(const CDrawableObject* object) const {
  const int index = PieceIndex(object);
  if (index < 0) return false;
  const Voro::Vector2 at = object->GetPosition();
  // Exact float comparison with the position recorded at load, so any position short of it, even
  // by a fraction, is not home.
  return at.x == homes[index].x && at.y == homes[index].y;
}

bool CRepairFountainBoard::LockPlacedPiece(CDrawableObject* object) {
  if (!IsPieceHome(object) || object->GetAngle() != 0) return false;
  object->ScaleTo(1, 1, kLockScaleSpeed, 0);
  Tint(object);
  // Drops whatever piece is selected, which need not be this one.
  ClearSelection();
  return true;
}

bool CRepairFountainBoard::TintUprightStone(CDrawableObject* object) {
  if (!IsStone(object) || object->GetAngle() != 0) return false;
  Tint(object);
  return true;
}

bool CRepairFountainBoard::AreAllInPlace() {
  for (CDrawableObject* stone : stones)
    if (!TintUprightStone(stone)) return false;
  for (CDrawableObject* piece : pieces)
    if (!IsPieceHome(piece) || piece->GetAngle() != 0) return false;
  return true;
}

void CRepairFountainBoard::ClearSelection() {
  if (selectedPiece) selectedPiece->SetScale(1);
  selectedPiece = nullptr;
}

// ---------------------------------------------------------------------------------------
// The mouse

void CRepairFountainBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  if (!object) return;
  const bool isPiece = PieceIndex(object) >= 0;
  // LockPlacedPiece runs here for its effect: a piece at home and upright is locked and not made
  // draggable. A stone or any other piece becomes the dragged object, turned from the direction
  // between its centre and the press.
  if (IsStone(object) || (isPiece && !LockPlacedPiece(object))) {
    draggedObject = object;
    drag.direction = (Voro::Vector2(float(x), float(y)) - object->GetPosition()).Normalized();
    TintUprightStone(object);
  }
  // A piece still moving from a swap is not pressed; it falls through to the lines below, which
  // clear the selection and drop it as dragged object.
  if (isPiece && !object->IsMoving()) {
    PressPiece(object);
    return;
  }
  ClearSelection();
  // Only a stone stays dragged; anything else under the mouse ends the drag set above.
  if (!IsStone(object)) draggedObject = nullptr;
}

// The first piece pressed is selected; a second one swaps places with it.
void CRepairFountainBoard::PressPiece(CDrawableObject* piece) {
  PlayBoardSound(kClickSound);
  if (!selectedPiece) {
    // A locked piece gives only the click sound and is never selected.
    if (LockPlacedPiece(piece)) return;
    // The selected piece is also the dragged one, so the same press can go on to turn it.
    selectedPiece = draggedObject = piece;
    piece->SetScale(kSelectedScale);
    return;
  }
  // Either piece locking cancels the swap; locking clears the selection too.
  if (LockPlacedPiece(selectedPiece) || LockPlacedPiece(piece)) return;
  // Pressing the selected piece again keeps it selected and dragged.
  if (piece == selectedPiece) return;
  SwapPieces(selectedPiece, piece, true);
  // Resets the second piece's scale; ClearSelection resets the first.
  piece->SetScale(1);
  ClearSelection();
  draggedObject = nullptr;
  PlayBoardSound(kSwapSound);
}

void CRepairFountainBoard::MouseDrag(int x, int y) {
  if (!solved && draggedObject) TurnRingObject(draggedObject, drag, x, y);
}

// A piece away from its home never snaps; it keeps any angle.
void CRepairFountainBoard::MouseUp(int x, int y) {
  if (solved || !draggedObject) return;
  const bool mayPlace = IsStone(draggedObject) || IsPieceHome(draggedObject);
  // kDeviation bounds how far from upright still snaps to exactly 0.
  if (mayPlace && IsNearUpright(draggedObject->GetAngle(), kDeviation)) {
    PlayBoardSound(kPlacedSound);
    draggedObject->SetAngle(0);
    draggedObject->SetScale(1);
    Tint(draggedObject);
    ClearSelection();
  }
  // Tints a stone already exactly upright even when it did not snap.
  TintUprightStone(draggedObject);
  draggedObject = nullptr;
  // Solved is set after a release that leaves every stone upright and every piece home and
  // upright.
  if (AreAllInPlace()) solved = true;
}

// ---------------------------------------------------------------------------------------
// The update and the drawing

void CRepairFountainBoard::UpdatePuzzle() { UpdateIndicators(); }

// Over the selected piece the rotate sign shows, away from it the move sign.
void CRepairFountainBoard::UpdateIndicators() {
  // selectedCentre is left as it was, so the signs fade out where the piece last stood.
  if (!selectedPiece) {
    rotateAlpha = MaxFloat(rotateAlpha - kIndicatorStep, 0);
    moveAlpha = MaxFloat(moveAlpha - kIndicatorStep, 0);
    return;
  }
  const bool over = selectedPiece->GetRect().Contains(MouseX, MouseY);
  // The two alphas move in opposite directions by kIndicatorStep per update: from 0, a sign
  // reaches 255 after 51 updates.
  const float rotateStep = over ? kIndicatorStep : -kIndicatorStep;
  rotateAlpha = Clamp(rotateAlpha + rotateStep, 0, 255);
  moveAlpha = Clamp(moveAlpha - rotateStep, 0, 255);
  selectedCentre = selectedPiece->GetPosition();
}

void CRepairFountainBoard::Draw(Voro::Graphics* g) {
  CMiniGameBoard::Draw(g);
  g->SetColorizeImages(true);
  g->SetDrawMode(0);
  // The signs are drawn after the scene, so they lie on top of it, each with its own alpha in the
  // colour.
  if (rotateImage) {
    g->SetColor(Voro::Color(255, 255, 255, int(rotateAlpha)));
    g->DrawImageF(rotateImage, selectedCentre.x - kRotateOffsetX, selectedCentre.y - kRotateOffsetY);
  }
  if (moveImage) {
    g->SetColor(Voro::Color(255, 255, 255, int(moveAlpha)));
    // The move sign is centred on the piece; the position is cut to whole pixels.
    g->DrawImage(moveImage, int(selectedCentre.x - moveImage->GetWidth() / 2.0f),
                 int(selectedCentre.y - moveImage->GetHeight() / 2.0f));
  }
  g->SetColorizeImages(false);
}

// ---------------------------------------------------------------------------------------
// Solving

void CRepairFountainBoard::AutoSolve() {
  // Pieces jump straight to their homes; the shrink back to full size still runs over time through
  // ScaleTo.
  solved = true;
  for (size_t i = 0; i < pieces.size(); ++i) {
    pieces[i]->SetPosition(homes[i].x, homes[i].y);
    pieces[i]->SetAngle(0);
    Tint(pieces[i]);
    pieces[i]->ScaleTo(1, 1, kLockScaleSpeed, 0);
  }
  for (CDrawableObject* stone : stones) {
    stone->SetAngle(0);
    Tint(stone);
  }
}
