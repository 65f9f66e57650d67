/*
 * Runs the figures one after another. ReadLevel takes each attribute of the level file's `pairs`
 * node as a figure, and StartNextFigure turns the current figure into segments between named
 * points. A press grabs a point, UpdatePuzzle moves it with the mouse, drags refresh the crossing
 * flags, and a release with no crossing marks the figure cleared. While cleared, UpdatePuzzle
 * fades the figure out and then starts the next one. UpdateGlows moves each segment's red and
 * green glow towards its crossing state, and DrawLayer draws the lines on layer 2 only.
 */
#include "game/minigames/CUntangleBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"

#include <algorithm>

namespace {

constexpr const char* kPoint = "point_";
constexpr const char* kLines = "images/ep_5/untangle_minigame/";
constexpr float kPointFadeInSpeed = 2.5f;
// A glow turns fully red or green in about a third of a second.
constexpr float kGlowRate = 3;
// The lines lie above layers up to 1 and beneath the points.
constexpr int kLineLayer = 2;

// Matches "point_" anywhere in the name, not only as a prefix.
bool IsPoint(const CDrawableObject* object) {
  return object && object->GetName().find(kPoint) != std::string::npos;
}

float Cross(const Voro::Vector2& a, const Voro::Vector2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

CUntangleBoard::CUntangleBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

// For (0,0)-(2,2) and (0,2)-(2,0): r=(2,2), q=(2,-2), w=(0,2), den=-8, s=-4/-8=0.5 and t=0.5, so
// they cross at both midpoints.
bool CUntangleBoard::SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3,
                                   float x4, float y4) {
  const Voro::Vector2 r(x2 - x1, y2 - y1), q(x4 - x3, y4 - y3), w(x3 - x1, y3 - y1);
  const float den = Cross(r, q);
  // A zero denominator means parallel or collinear lines, which never count as crossing.
  if (den == 0) return false;
  const float s = Cross(w, r) / den;
  const float t = Cross(w, q) / den;
  // The strict bounds leave out a touch at either end.
  return s > 0 && s < 1 && t > 0 && t < 1;
}

void CUntangleBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  ReadFigures();
  lineBlack = GameAppInstance->GetImage(std::string(kLines) + "line_black", true, true);
  lineRed = GameAppInstance->GetImage(std::string(kLines) + "line_red", true, true);
  lineGreen = GameAppInstance->GetImage(std::string(kLines) + "line_green", true, true);
  // With no figures read, this sets solved at once.
  StartNextFigure();
  // Presses find only points.
  for (CDrawableObject* object : scene.objects)
    if (!IsPoint(object)) object->SetClickable(false);
}

// Every attribute of `pairs`, in file order, is a figure; their names mean nothing.
void CUntangleBoard::ReadFigures() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  const XmlNode* pairs = root ? root->FindChild("pairs") : nullptr;
  // A missing file or a missing `pairs` node leaves no figures, so the puzzle counts as solved.
  if (!pairs) return;
  for (const auto& attribute : pairs->attributes) figures.push_back(attribute->value);
}

void CUntangleBoard::StartNextFigure() {
  segments.clear();
  if (figures.empty()) {
    solved = true;
    return;
  }
  for (CDrawableObject* object : scene.objects) {
    if (!IsPoint(object)) continue;
    object->HideAfter(0);
    object->SetAlpha(0);
    // emplace keeps the first position it records, so every later figure puts its points back
    // where they first stood.
    const auto home = homePositions.emplace(object, object->GetPosition()).first;
    object->SetPosition(home->second.x, home->second.y);
  }
  std::vector<std::string> words;
  SplitBySpaces(figures.front(), words);
  figures.pop_front();
  // A trailing odd word joins nothing.
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    CDrawableObject* first = FindObject(kPoint + words[i]);
    CDrawableObject* second = FindObject(kPoint + words[i + 1]);
    // A pair that names a point absent from the scene adds no segment.
    if (!first || !second) continue;
    // Both glows start full; UpdateGlows then drops the one that does not apply.
    segments.push_back({first, second, false, 1, 1});
    for (CDrawableObject* end : {first, second}) {
      end->Show();
      end->FadeIn(kPointFadeInSpeed, 0, true);
      end->UseRectHitTest();
    }
  }
  UpdateCrossings();
}

void CUntangleBoard::UpdateCrossings() {
  for (UntangleSegment& segment : segments) segment.crossing = false;
  // Each pair of segments is tested twice, once from each side, and both segments get marked.
  for (UntangleSegment& j : segments) {
    for (UntangleSegment& k : segments) {
      if (&j == &k) continue;
      const Voro::Vector2 p1 = j.first->GetPosition(), p2 = j.second->GetPosition();
      const Voro::Vector2 p3 = k.first->GetPosition(), p4 = k.second->GetPosition();
      if (SegmentsCross(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y)) j.crossing = k.crossing = true;
    }
  }
}

bool CUntangleBoard::NoCrossings() const {
  return std::none_of(segments.begin(), segments.end(),
                      [](const UntangleSegment& segment) { return segment.crossing; });
}

void CUntangleBoard::MouseDown(int x, int y, int clicks) {
  if (solved || cleared) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  if (!IsPoint(object)) return;
  PlayBoardSound("sounds/game_sounds/game_click");
  draggedPoint = object;
  // The offset keeps the point under the cursor at the spot where it was grabbed.
  grabOffset = Voro::Vector2(float(x), float(y)) - object->GetPosition();
}

// The point itself follows the mouse in the update.
void CUntangleBoard::MouseDrag(int x, int y) {
  // The point moves only in UpdatePuzzle, so this test uses the position from the last update.
  if (!solved && draggedPoint) UpdateCrossings();
}

// A figure counts as untangled only when the point is let go.
void CUntangleBoard::MouseUp(int x, int y) {
  // Presses and releases are ignored while a cleared figure fades out.
  if (solved || cleared || !draggedPoint) return;
  UpdateCrossings();
  draggedPoint = nullptr;
  if (NoCrossings()) cleared = true;
}

void CUntangleBoard::UpdatePuzzle() {
  if (cleared) {
    // Takes about one second to fade, the same time the fade-in takes.
    figureAlpha -= FixedUpdateStep;
    if (figureAlpha <= 0) {
      // After the last figure this leaves the segments empty and solved set.
      StartNextFigure();
      cleared = false;
    }
  } else {
    figureAlpha += FixedUpdateStep;
  }
  for (const UntangleSegment& segment : segments) {
    // Point alpha is on the 0 to 255 scale.
    segment.first->SetAlpha(figureAlpha * 255);
    segment.second->SetAlpha(figureAlpha * 255);
  }
  figureAlpha = std::clamp(figureAlpha, 0.0f, 1.0f);
  if (draggedPoint) draggedPoint->SetPosition(MouseX - grabOffset.x, MouseY - grabOffset.y);
  UpdateGlows();
}

void CUntangleBoard::UpdateGlows() {
  const float step = kGlowRate * FixedUpdateStep;
  for (UntangleSegment& segment : segments) {
    // Red and green move by the same step in opposite directions, so a line that starts crossing
    // loses its green in about a third of a second.
    const float toRed = segment.crossing ? step : -step;
    segment.red = std::clamp(segment.red + toRed, 0.0f, 1.0f);
    segment.green = std::clamp(segment.green - toRed, 0.0f, 1.0f);
  }
}

void CUntangleBoard::AddOwnLayers(std::vector<int>& layers) const { layers.push_back(kLineLayer); }

void CUntangleBoard::DrawLayer(Voro::Graphics* g, int layer) {
  if (layer != kLineLayer) return;
  for (const UntangleSegment& segment : segments) DrawSegment(g, segment);
}

// The horizontal line pictures stretched and turned to span the two points' centres.
void CUntangleBoard::DrawSegment(Voro::Graphics* g, const UntangleSegment& segment) {
  const Voro::Vector2 span = segment.first->GetPosition() - segment.second->GetPosition();
  const Voro::Vector2 d = span.Normalized();
  const float length = span.Length();
  g->SetColorizeImages(true);
  g->SetSmoothing(true);
  // Screen y points down, so the sign of the angle follows d.y.
  const float angle = d.y > 0 ? -ClampedAcos(d.x) : ClampedAcos(d.x);
  Voro::Transform transform;
  const int width = lineRed ? lineRed->GetWidth() : 0;
  // All three pictures are scaled by the red line's width; if that width is 0 the line collapses
  // to nothing.
  transform.Scale(width > 0 ? length / float(width) : 0, 1);
  transform.RotateRad(angle);
  // first minus half the span is the midpoint between the two points.
  const Voro::Vector2 centre = segment.first->GetPosition() - Voro::Vector2(d.x * length * 0.5f, d.y * length * 0.5f);
  g->SetDrawMode(0);
  g->SetColor(Voro::Color(255, 255, 255, int(figureAlpha * 255)));
  g->DrawImageTransform(lineBlack, transform, centre.x, centre.y);
  // The glows are drawn in mode 1 over the black line, and the mode goes back to 0 afterwards.
  g->SetDrawMode(1);
  const std::pair<float, Voro::VoroImage*> glows[] = {{segment.red, lineRed}, {segment.green, lineGreen}};
  for (const auto& [glow, image] : glows) {
    if (glow <= 0) continue;
    g->SetColor(Voro::Color(255, 255, 255, int(glow * figureAlpha * 255)));
    g->DrawImageTransform(image, transform, centre.x, centre.y);
  }
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}
