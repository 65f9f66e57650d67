// The assembly puzzle: loose parts lie round an outline that shows, group after group, the
// contours where parts belong. A click takes a part, the mouse carries it, and a click over
// its own contour puts it there, turning the contour into the finished piece; anywhere else
// the part jumps back. When every group is done the level is passed.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct ContourHighlight {
  Voro::VoroImage* overImage = nullptr;
  bool hovered = false;
  float alpha = 0;  // 0 to 1
  int rate = 0;     // 1 for a contour
};

class CBuildHorseBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeBuildHorse;
  // Seconds without a placement before the next part blinks.
  static constexpr float kHintDelay = 15;
  // The hover state is worked out at most this often, and only after input.
  static constexpr float kHoverInterval = 0.1f;

  explicit CBuildHorseBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override { MouseMove(x, y); }
  void Draw(Voro::Graphics* g) override;
  void DrawObjectExtra(Voro::Graphics* g, CDrawableObject* object) override;

  CDrawableObject* HeldPart() const { return heldPart; }
  const std::vector<std::string>& CurrentGroup() const { return currentGroup; }
  // The highlight of a contour; a default one for a name without.
  ContourHighlight Highlight(const std::string& contour) const;

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void AutoSolve() override;
  void SolveByDeveloperKey() override { AutoSolve(); }

 private:
  void ReadLevelXml();
  void InitContourHighlights();
  void FadeCompletionShadows(bool fade);
  // The next group with a contour of the scene becomes current; false when none is left.
  bool NextGroup();
  void UpdateHighlightAlphas();
  void UpdateContourHover();
  void HintBlink();
  void PickUpPart(CDrawableObject* part);
  CDrawableObject* ContourOf(CDrawableObject* part);
  bool PartFitsContour(CDrawableObject* part);
  void PlacePart(const std::string& contour);
  void DropPart();

  CDrawableObject* heldPart = nullptr;
  int lastMouseX = 0, lastMouseY = 0;
  Voro::Vector2 pickUpPosition;
  std::deque<std::vector<std::string>> contourGroups;
  std::vector<std::string> currentGroup;
  std::map<std::string, int> contourLayers;
  float hintTimer = 0;
  std::map<std::string, ContourHighlight> contourHighlights;
  bool hoverDirty = false;
  // One for every board of this kind: the first hover after the start is worked out at once.
  static float hoverThrottle;
};
