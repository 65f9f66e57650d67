// The line puzzle: points of the scene are joined by straight lines, some crossing; the
// player drags the points until no two lines cross. A crossing line glows red, a free one
// green. The level holds several figures, played one after another: an untangled figure
// fades out, the next fades in, and after the last the puzzle is solved.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct UntangleSegment {
  CDrawableObject* first;
  CDrawableObject* second;
  bool crossing;
  float red;    // 0 to 1, the red glow's opacity
  float green;  // 0 to 1, the green glow's opacity
};

class CUntangleBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeUntangle;

  explicit CUntangleBoard(const std::string& levelPath);

  // Whether the segment (x1, y1)-(x2, y2) crosses (x3, y3)-(x4, y4) inside both: a shared
  // or touching end, a T-junction and parallel or collinear segments do not cross.
  static bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                            float y4);

  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void DrawLayer(Voro::Graphics* g, int layer) override;
  void AddOwnLayers(std::vector<int>& layers) const override;

  const std::vector<UntangleSegment>& Segments() const { return segments; }
  CDrawableObject* DraggedPoint() const { return draggedPoint; }
  // The figure has no crossing left and is fading out.
  bool IsCleared() const { return cleared; }
  float FigureAlpha() const { return figureAlpha; }
  size_t FiguresLeft() const { return figures.size(); }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;

 private:
  void ReadFigures();
  void UpdateCrossings();
  bool NoCrossings() const;
  void StartNextFigure();
  void UpdateGlows();
  void DrawSegment(Voro::Graphics* g, const UntangleSegment& segment);

  // Each a space-separated list of point numbers, taken two at a time.
  std::deque<std::string> figures;
  CDrawableObject* draggedPoint = nullptr;
  Voro::Vector2 grabOffset;
  std::vector<UntangleSegment> segments;
  // Where each point stood when first met; every figure starts from there.
  std::map<CDrawableObject*, Voro::Vector2> homePositions;
  Voro::VoroImage* lineBlack = nullptr;
  Voro::VoroImage* lineRed = nullptr;
  Voro::VoroImage* lineGreen = nullptr;
  bool cleared = false;
  float figureAlpha = 1;
};
