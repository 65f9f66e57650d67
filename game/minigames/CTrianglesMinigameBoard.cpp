#include "game/minigames/CTrianglesMinigameBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/Transform.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

#include <algorithm>
#include <iterator>

namespace {

// Spelt as the board's data names them; the file layer matches letter case blindly.
constexpr const char* kImages = "images/ep_6/trianglesMinigame/";
constexpr const char* kSounds = "sounds/ep_6/trianglesminigame/";
constexpr float kAlphaStep = 3 * FixedUpdateStep;

struct TriangleRow {
  int a, b, c;
  const char* arrow;
};
const TriangleRow kTriangles[CTrianglesMinigameBoard::kTriangleCount] = {
    {1, 3, 2, "arrow1"}, {4, 2, 5, "arrow1"}, {2, 3, 5, "arrow2"}, {3, 6, 5, "arrow1"}, {4, 8, 7, "arrow1"},
    {4, 5, 8, "arrow2"}, {5, 9, 8, "arrow1"}, {5, 6, 9, "arrow2"}, {6, 10, 9, "arrow1"},
};

// The two stones allowed on each vertex between the corners; the corners and the middle
// (1, 5, 7, 10) never count.
const struct {
  int vertex;
  const char* stones[2];
} kAllowed[] = {{2, {"circle_6", "circle_3"}}, {3, {"circle_6", "circle_8"}}, {4, {"circle_2", "circle_3"}},
                {6, {"circle_9", "circle_8"}}, {8, {"circle_4", "circle_2"}}, {9, {"circle_4", "circle_9"}}};

// The arrangement the skip lays out, stone by vertex.
const char* const kSkipArrangement[CTrianglesMinigameBoard::kVertexCount] = {
    "circle_1", "circle_3", "circle_6", "circle_2", "circle_5", "circle_8", "circle_7", "circle_4", "circle_9",
    "circle_10"};

bool IsAllowed(int vertex, const CDrawableObject* stone) {
  if (!stone) return false;
  for (const auto& allowed : kAllowed)
    if (allowed.vertex == vertex)
      return stone->GetName() == allowed.stones[0] || stone->GetName() == allowed.stones[1];
  return false;
}

std::string StoneName(int vertex) { return "circle_" + std::to_string(vertex); }

// Without a placeholder: a missing glow or arrow is not drawn.
Voro::VoroImage* BoardImage(const std::string& name) {
  return GameAppInstance->GetImage(kImages + name, false, true);
}

void DrawGlow(Voro::Graphics* g, Voro::VoroImage* image, float alpha, const Voro::Vector2& at) {
  if (!image || alpha <= 0) return;
  g->SetColor(Voro::Color(255, 255, 255, int(alpha * 255)));
  Voro::Transform identity;
  g->DrawImageTransform(image, identity, at.x, at.y);
}

}  // namespace

CTrianglesMinigameBoard::CTrianglesMinigameBoard(const std::string& levelPath)
    : CMiniGameBoard(levelPath, kLevelType) {}

void CTrianglesMinigameBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  FindStones();
  FindTriangles();
}

// Every vertex keeps its slot, so that the triangles' corners find theirs by number; a
// missing stone leaves its slot empty.
void CTrianglesMinigameBoard::FindStones() {
  for (int vertex = 1; vertex <= kVertexCount; ++vertex) {
    TriangleSlot& slot = slots[vertex - 1];
    slot.stone = FindObject(StoneName(vertex));
    if (!slot.stone) continue;
    slot.position = slot.stone->GetPosition();
    slot.highlight = BoardImage(slot.stone->GetName() + "_active");
  }
}

void CTrianglesMinigameBoard::FindTriangles() {
  for (int n = 0; n < kTriangleCount; ++n) {
    const TriangleRow& row = kTriangles[n];
    triangles[n] = {FindObject("triangle_" + std::to_string(n + 1)), {row.a, row.b, row.c},
                    BoardImage(row.arrow), 0};
  }
}

// ---------------------------------------------------------------------------------------
// Turning

void CTrianglesMinigameBoard::MouseDown(int x, int y, int clicks) {
  if (solved || AnyStoneMoving()) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  if (!object) return;
  for (const TriangleTurn& triangle : triangles)
    if (triangle.object == object) return Turn(triangle);
}

bool CTrianglesMinigameBoard::AnyStoneMoving() const {
  return std::any_of(slots.begin(), slots.end(),
                     [](const TriangleSlot& slot) { return slot.stone && slot.stone->IsMoving(); });
}

// A corner without its stone turns nothing.
void CTrianglesMinigameBoard::Turn(const TriangleTurn& triangle) {
  TriangleSlot& a = slots[triangle.corners[0] - 1];
  TriangleSlot& b = slots[triangle.corners[1] - 1];
  TriangleSlot& c = slots[triangle.corners[2] - 1];
  if (!a.stone || !b.stone || !c.stone) return;
  const TriangleSlot fromC = c;
  c.stone = b.stone;
  c.highlight = b.highlight;
  b.stone = a.stone;
  b.highlight = a.highlight;
  a.stone = fromC.stone;
  a.highlight = fromC.highlight;
  for (TriangleSlot* slot : {&a, &b, &c}) slot->stone->MoveTo(slot->position.x, slot->position.y, kGlideSpeed, 0);
  PlayBoardSound(std::string(kSounds) + (Voro::RandomInt(100) < 50 ? "move_1" : "move_2"));
}

// ---------------------------------------------------------------------------------------
// Update and drawing

void CTrianglesMinigameBoard::UpdatePuzzle() {
  UpdateHover();
  UpdateAnswer();
}

void CTrianglesMinigameBoard::UpdateHover() {
  for (TriangleTurn& triangle : triangles) {
    const bool hovered = !solved && triangle.object && triangle.object == GetHoveredObject();
    if (hovered) GameAppInstance->SetCursor(kHandCursor);
    triangle.hoverAlpha = std::clamp(triangle.hoverAlpha + (hovered ? kAlphaStep : -kAlphaStep), 0.0f, 1.0f);
  }
}

// A gliding stone's glow falls as fast as an allowed one's rises: it holds still until the
// stone arrives. The puzzle is solved as soon as the sixth allowed stone is assigned.
void CTrianglesMinigameBoard::UpdateAnswer() {
  int count = 0;
  for (int vertex = 1; vertex <= kVertexCount; ++vertex) {
    TriangleSlot& slot = slots[vertex - 1];
    float alpha = slot.alpha;
    if (slot.stone && slot.stone->IsMoving()) alpha -= kAlphaStep;
    if (IsAllowed(vertex, slot.stone)) {
      alpha += kAlphaStep;
      ++count;
    } else {
      alpha -= kAlphaStep;
    }
    slot.alpha = std::clamp(alpha, 0.0f, 1.0f);
  }
  if (count == int(std::size(kAllowed))) solved = true;
}

void CTrianglesMinigameBoard::DrawPuzzle(Voro::Graphics* g) {
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  for (const TriangleSlot& slot : slots)
    if (slot.stone) DrawGlow(g, slot.highlight, slot.alpha, slot.stone->GetPosition());
  for (const TriangleTurn& triangle : triangles)
    if (triangle.object) DrawGlow(g, triangle.arrow, triangle.hoverAlpha, triangle.object->GetPosition());
  g->SetColorizeImages(false);
}

// A stone still gliding is stopped where it is laid.
void CTrianglesMinigameBoard::AutoSolve() {
  if (std::any_of(slots.begin(), slots.end(), [](const TriangleSlot& slot) { return !slot.stone; })) return;
  std::array<TriangleSlot, kVertexCount> before = slots;
  for (int vertex = 1; vertex <= kVertexCount; ++vertex) {
    TriangleSlot& slot = slots[vertex - 1];
    for (const TriangleSlot& owner : before) {
      if (owner.stone->GetName() != kSkipArrangement[vertex - 1]) continue;
      slot.stone = owner.stone;
      slot.highlight = owner.highlight;
    }
    slot.stone->SetPosition(slot.position.x, slot.position.y);
    if (slot.stone->IsMoving()) slot.stone->MoveTo(slot.position.x, slot.position.y, kGlideSpeed, 0);
  }
}
