#include "game/minigames/CPuzzleBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/minigames/BoardGeometry.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kClickSound = "sounds/game_sounds/game_click";
// The piece that starts on its place.
constexpr const char* kAnchor = "fragment_05";
// A loose piece is grey until it locks.
constexpr int kLooseGrey = 150;
constexpr float kHighlightStep = 3 * FixedUpdateStep;

void Tint(CDrawableObject* object, int grey) { object->SetColor(grey, grey, grey, 255); }

// A piece's place, "x y"; anything else is 0, 0.
constexpr Voro::FloatField kTarget{"pos", -kCoordinateLimit, kCoordinateLimit, 0};
// Pixels from its place within which a piece locks: any whole number (0 or less locks none).
constexpr Voro::IntField kDeviation{"deviation", INT_MIN, INT_MAX, CPuzzleBoard::kDefaultDeviation};

}  // namespace

// ---------------------------------------------------------------------------------------
// A piece

PuzzleFragment::PuzzleFragment(CDrawableObject* piece, float targetX, float targetY)
    : object(piece), target(targetX, targetY) {
  Tint(object, kLooseGrey);
  object->SetSmooth(true);
}

void PuzzleFragment::MoveBy(int dx, int dy) {
  const Voro::Vector2 at = object->GetPosition();
  object->SetPosition(at.x + dx, at.y + dy);
}

void PuzzleFragment::SetTopLeft(float x, float y) { object->SetTopLeft(x, y); }

// Only a drop tries: a piece turned upright on its place locks when it is dropped again.
void PuzzleFragment::TrySnap() {
  object->NormalizeAngle();
  if (std::fabs(object->GetAngle()) > 1) return;
  if (float(tolerance) > DistanceToCentre(object->GetTopLeft(), target)) Place();
}

void PuzzleFragment::Place() {
  placed = true;
  Tint(object, 255);
  object->SetTopLeft(target.x, target.y);
  object->SetSmooth(false);
}

void PuzzleFragment::UpdateHighlight(bool hovered) {
  highlight = std::clamp(highlight + (hovered ? kHighlightStep : -kHighlightStep), 0.0f, 1.0f);
}

// The arrows over a hovered piece say it turns.
void PuzzleFragment::Draw(Voro::Graphics* g, Voro::VoroImage* arrows) {
  object->DrawDirect(g);
  if (highlight <= 0 || !arrows) return;
  g->SetColorizeImages(true);
  g->SetDrawMode(0);
  g->SetColor(Voro::Color(255, 255, 255, int(highlight * 255)));
  const Voro::Vector2 centre = object->GetPosition();
  g->DrawImage(arrows, int(centre.x) - arrows->GetWidth() / 2, int(centre.y) - arrows->GetHeight() / 2);
  g->SetColorizeImages(false);
}

// ---------------------------------------------------------------------------------------
// The pieces

PuzzleFragmentSet::PuzzleFragmentSet(const std::string& layoutPath, int deviation, CBaseBoard* board)
    : arrows(GameAppInstance->GetImage("images/ep_1/athena_roll_puzzle/arrows", true, true)) {
  LoadLayout(layoutPath, deviation, board);
  Scatter();
}

// Every child of the root is a candidate, whatever its name.
void PuzzleFragmentSet::LoadLayout(const std::string& layoutPath, int deviation, CBaseBoard* board) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(layoutPath);
  if (!root) return;
  for (const auto& entry : root->children) {
    const XmlAttribute* image = entry->FindAttribute("image");
    const std::string name = image ? Voro::GetFileName(image->value, true) : std::string();
    if (name.find("fragment") == std::string::npos) continue;
    CDrawableObject* object = board->FindObject(name);
    if (!object) continue;
    // The set draws its pieces itself.
    object->SetDrawSuppressed(true);
    const Voro::Vector2 target = ReadPoint(*entry, kTarget).value_or(Voro::Vector2(0, 0));
    fragments.push_back(std::make_unique<PuzzleFragment>(object, target.x, target.y));
    fragments.back()->SetTolerance(deviation);
  }
}

// The anchor starts on its place; every other piece lies where the scene put it, turned.
void PuzzleFragmentSet::Scatter() {
  for (const auto& fragment : fragments) {
    CDrawableObject* object = fragment->Object();
    if (object->GetName() == kAnchor) {
      fragment->SetTopLeft(fragment->Target().x, fragment->Target().y);
      fragment->TrySnap();
      continue;
    }
    object->SetAngle(float(Voro::RandomInt(4) * 90));
    object->NormalizeAngle();
  }
}

PuzzleFragment* PuzzleFragmentSet::LooseFragmentAt(int x, int y) {
  for (auto it = fragments.rbegin(); it != fragments.rend(); ++it) {
    PuzzleFragment* fragment = it->get();
    if (fragment->IsPlaced() || fragment == carried) continue;
    if (fragment->Object()->HitTest(x, y, true)) return fragment;
  }
  return nullptr;
}

// Any click drops the carried piece; near a piece's middle a click turns it, elsewhere on
// it the click takes it.
void PuzzleFragmentSet::OnMouseDown(int x, int y) {
  if (carried) {
    Drop();
    return;
  }
  PuzzleFragment* fragment = LooseFragmentAt(x, y);
  if (!fragment) return;
  CDrawableObject* object = fragment->Object();
  if (DistanceToCentre(Voro::Vector2(float(x), float(y)), object->GetPosition()) > kTurnRadius) {
    PickUp(fragment, x, y);
    return;
  }
  if (object->IsRotating()) return;
  object->RotateTo(object->GetAngle() - 90);
  object->NormalizeAngle();
}

// A press-drag-release drops at the release; a plain click leaves the piece on the pointer.
void PuzzleFragmentSet::OnMouseUp() {
  if (moved) Drop();
}

void PuzzleFragmentSet::DragTo(int x, int y, bool buttonHeld) {
  if (!carried) return;
  const int dx = x - lastX, dy = y - lastY;
  carried->MoveBy(dx, dy);
  lastX = x;
  lastY = y;
  if (buttonHeld && (dx != 0 || dy != 0)) moved = true;
}

void PuzzleFragmentSet::PickUp(PuzzleFragment* fragment, int x, int y) {
  moved = false;
  if (carried) {
    Drop();
  } else {
    CMiniGameBoard::PlayBoardSound(kClickSound);
  }
  carried = fragment;
  lastX = x;
  lastY = y;
}

// The dropped piece goes to the end of the list: drawn on top from now on.
void PuzzleFragmentSet::Drop() {
  if (!carried) return;
  CMiniGameBoard::PlayBoardSound(kClickSound);
  carried->TrySnap();
  auto it = std::find_if(fragments.begin(), fragments.end(),
                         [&](const auto& fragment) { return fragment.get() == carried; });
  std::rotate(it, it + 1, fragments.end());
  carried = nullptr;
}

// Unlike a click, the carried piece counts: it lies under the pointer.
CDrawableObject* PuzzleFragmentSet::TopmostUnderMouse() {
  for (auto it = fragments.rbegin(); it != fragments.rend(); ++it) {
    if ((*it)->IsPlaced()) continue;
    if ((*it)->Object()->HitTest(MouseX, MouseY, true)) return (*it)->Object();
  }
  return nullptr;
}

// Locked pieces go back to the scene, which draws them on their layer below the loose ones.
void PuzzleFragmentSet::UpdateHighlights(CDrawableObject* hovered) {
  for (const auto& fragment : fragments) {
    fragment->UpdateHighlight(fragment->Object() == hovered && !carried);
    if (!fragment->IsPlaced()) continue;
    fragment->Object()->SetDrawSuppressed(false);
    fragment->Object()->SetColor(255, 255, 255, 255);
    if (carried == fragment.get()) carried = nullptr;
  }
}

void PuzzleFragmentSet::Draw(Voro::Graphics* g) {
  for (const auto& fragment : fragments)
    if (!fragment->IsPlaced()) fragment->Draw(g, arrows);
  if (carried) carried->Draw(g, arrows);
}

bool PuzzleFragmentSet::IsSolved() const {
  if (carried) return false;
  return std::all_of(fragments.begin(), fragments.end(), [](const auto& f) { return f->IsPlaced(); });
}

// Every piece on its place, upright, whatever tolerance the level gave.
void PuzzleFragmentSet::AutoSolve() {
  Drop();
  for (const auto& fragment : fragments) {
    fragment->Object()->SetAngle(0);
    fragment->Place();
  }
}

// ---------------------------------------------------------------------------------------
// The board

CPuzzleBoard::CPuzzleBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

CPuzzleBoard::~CPuzzleBoard() = default;

// A level without a layout (or with one that cannot be read) has no pieces: solved at once.
void CPuzzleBoard::ReadLevel() {
  if (std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath)) {
    if (const XmlAttribute* background = root->FindAttribute("background")) LoadSceneObjects(background->value);
    if (const XmlAttribute* zones = root->FindAttribute("transfert_zones")) LoadZones(zones->value);
    const int tolerance = ReadNumber(*root, kDeviation);
    if (const XmlAttribute* layout = root->FindAttribute("puzzles"))
      fragments = std::make_unique<PuzzleFragmentSet>(layout->value, tolerance, this);
    if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
  }
}

void CPuzzleBoard::UpdatePuzzle() { fragments->UpdateHighlights(fragments->TopmostUnderMouse()); }

void CPuzzleBoard::DrawPuzzle(Voro::Graphics* g) { fragments->Draw(g); }

void CPuzzleBoard::MouseDown(int x, int y, int clicks) { fragments->OnMouseDown(x, y); }

void CPuzzleBoard::MouseUp(int x, int y) { fragments->OnMouseUp(); }

void CPuzzleBoard::MouseMove(int x, int y) {
  CBaseBoard::MouseMove(x, y);
  fragments->DragTo(x, y, false);
}

void CPuzzleBoard::MouseDrag(int x, int y) {
  CBaseBoard::MouseMove(x, y);
  fragments->DragTo(x, y, true);
}
