// The triangle of stones: ten stones lie on the vertices of a triangle cut into nine small
// ones. A click on a small triangle turns the three stones on its corners one place along
// them; the puzzle is solved when each of the six vertices between the corners holds one
// of its two allowed stones, which then glow.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <array>
#include <string>

struct TriangleSlot {
  Voro::Vector2 position;  // where its own stone lay when the board was built
  CDrawableObject* stone = nullptr;  // null when that stone is missing from the scene
  Voro::VoroImage* highlight = nullptr;  // the stone's glow, travelling with it
  float alpha = 0;  // the glow's, staying with the slot
};

struct TriangleTurn {
  CDrawableObject* object = nullptr;
  int corners[3];  // vertex numbers a, b, c: a's stone goes to b, b's to c, c's to a
  Voro::VoroImage* arrow = nullptr;
  float hoverAlpha = 0;
};

class CTrianglesMinigameBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeTriangles;
  static constexpr int kVertexCount = 10, kTriangleCount = 9;
  static constexpr float kGlideSpeed = 7.5f;
  static constexpr int kHandCursor = 9;

  explicit CTrianglesMinigameBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;
  // The scene's hover pick, which the triangles' arrows follow.
  void MouseMove(int x, int y) override { CBaseBoard::MouseMove(x, y); }
  void MouseDrag(int x, int y) override { CBaseBoard::MouseMove(x, y); }

  // Slot of vertex 1 to 10.
  const TriangleSlot& Slot(int vertex) const { return slots[vertex - 1]; }
  const TriangleTurn& Triangle(int number) const { return triangles[number - 1]; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  // The answer laid out at once, when all ten stones are there.
  void AutoSolve() override;

 private:
  void FindStones();
  void FindTriangles();
  bool AnyStoneMoving() const;
  void Turn(const TriangleTurn& triangle);
  void UpdateHover();
  void UpdateAnswer();

  std::array<TriangleSlot, kVertexCount> slots;
  std::array<TriangleTurn, kTriangleCount> triangles;
};
