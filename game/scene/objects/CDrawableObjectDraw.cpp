// How a scene object is drawn on its layer, and its hit tests.
#include "game/scene/objects/CDrawableObject.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/MeshAnimation.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Compared with the object's colour at the end of the drawing steps to decide whether to switch
// colourising off again.
const Voro::Color kOpaqueWhite(255, 255, 255, 255);

// The camera zooms when either axis scale differs from 1.
bool CameraZooms() { return CameraScaleX != 1 || CameraScaleY != 1; }

// Places the emitter at that screen point with depth 0.
void MoveEmitter(MP_Emitter* emitter, const Voro::Vector2& at) {
  emitter->Move(MP_Position{at.x, at.y, 0}, false);
}

// Keeps the red, green and blue of the colour and replaces only its alpha, truncated to a whole
// number: 127.9 becomes 127.
Voro::Color WithAlpha(const Voro::Color& color, float alpha) {
  return Voro::Color(color.red, color.green, color.blue, int(alpha));
}

}  // namespace

// Only the pass for the object's own render queue draws it. A hidden object still renders its
// emitter on that pass, so its last particles can fade out. A running show delay or draw
// suppression skips the object entirely. A non-zero scroll offset chooses the wrapped four-piece
// drawing over the normal path.
void CDrawableObject::Draw(Voro::Graphics* g, int layer, float alpha) {
  if (hidden) {
    if (emitter && layer == renderQueue) DrawHiddenEmitter(g);
    return;
  }
  if (showDelay > 0 || layer != renderQueue || drawSuppressed) return;
  g->SetDrawMode(blendMode);
  // Counted in 64 bits before drawing. A 1024 by 1024 frame adds 1048576.
  DrawnPixelArea += int64_t(GetFrameWidth()) * GetFrameHeight();
  if (scrollOffset.x != 0 || scrollOffset.y != 0)
    DrawScrolling(g, alpha);
  else
    DrawNormal(g, alpha);
  // The board's extra drawing runs after the object, and only for objects that asked for it while
  // an app and a current board exist.
  if (!boardDrawHook || !GameAppInstance) return;
  if (CBaseBoard* board = CurrentBoard()) board->DrawObjectExtra(g, this);
}

// Clears the suppression flag only for this one call and then puts it back, so the board's layer
// walk still skips the object. The call draws at the object's own layer with full caller alpha.
void CDrawableObject::DrawDirect(Voro::Graphics* g) {
  const bool suppressed = drawSuppressed;
  drawSuppressed = false;
  Draw(g, renderQueue, 1.0f);
  drawSuppressed = suppressed;
}

// The last particles of a hidden emitter fade with the alpha the hidden update lowers.
void CDrawableObject::DrawHiddenEmitter(Voro::Graphics* g) {
  MoveEmitter(emitter, GetDrawPosition(true));
  emitter->Render(alpha / 255);
}

// The shift that makes the object scale about the camera anchor instead of its own centre. With
// scale 1.5, x 600 and anchor 400, the offset is 0.5 × 200 = 100.
Voro::Vector2 CDrawableObject::ZoomOffset() const {
  if (!followCameraZoom || !CameraZooms()) return Voro::Vector2();
  const Voro::Vector2 at = GetPosition();
  return Voro::Vector2((CameraScaleX - 1) * (at.x - CameraAnchorX), (CameraScaleY - 1) * (at.y - CameraAnchorY));
}

// Filtering is on whenever an object that follows the camera zoom is zoomed or panned. Otherwise
// an animated object uses its animation smoothing, or the forced flag. A still picture is filtered
// only when forced, turned or scaled.
bool CDrawableObject::WantsFiltering() const {
  if (followCameraZoom && (CameraZooms() || CameraOffsetX != 0 || CameraOffsetY != 0)) return true;
  if (animation) return smoothAnimation || forceSmooth;
  return forceSmooth || GetTotalAngle() != 0 || scale.x != 1 || scale.y != 1;
}

// Cells are numbered row by row. A 512 by 256 sheet of 4 columns and 2 rows has 128 by 128 cells,
// so frame 5 gives (128, 128). Frame 9.7 truncates to 9, which is clamped to cell 7 at (384, 128).
Voro::Rect CDrawableObject::FrameCell(Voro::VoroImage* picture) const {
  const int cols = std::max(picture->GetCols(), 1);
  const int rows = std::max(picture->GetRows(), 1);
  if (cols * rows == 1) return Voro::Rect(0, 0, picture->GetWidth(), picture->GetHeight());
  const int cellWidth = picture->GetWidth() / cols;
  const int cellHeight = picture->GetHeight() / rows;
  const int cell = std::clamp(int(frame), 0, cols * rows - 1);
  return Voro::Rect(cell % cols * cellWidth, cell / cols * cellHeight, cellWidth, cellHeight);
}

// The transform is built as scale, then turn, then move. The scale includes the camera zoom when
// the object follows it. A mesh animation wins over an emitter, and an emitter wins over the
// picture.
void CDrawableObject::DrawNormal(Voro::Graphics* g, float alpha) {
  Voro::Transform transform;
  Voro::Vector2 scaled = GetScale();
  if (followCameraZoom) scaled = Voro::Vector2(scaled.x * CameraScaleX, scaled.y * CameraScaleY);
  transform.Scale(scaled.x, scaled.y);
  if (GetTotalAngle() != 0) transform.RotateDeg(GetTotalAngle());

  const Voro::Vector2 zoom = ZoomOffset();
  Voro::Vector2 at = GetDrawPosition(true) + zoom;
  const bool filtering = WantsFiltering();
  g->SetSmoothing(filtering);
  // Unfiltered pictures land on whole pixels and stay sharp.
  if (!filtering) at = Voro::Vector2(std::trunc(at.x), std::trunc(at.y));
  transform.Translate(at.x, at.y);

  // The mesh path ignores the transform built above; it only uses the zoom offset.
  if (animation && animation->HasMesh()) {
    DrawMesh(g, alpha, zoom);
    return;
  }
  // Emitter particles take the caller's alpha times the object's alpha, scaled from 0–255 down to
  // 0–1.
  if (emitter) {
    MoveEmitter(emitter, at);
    emitter->Render(alpha * this->alpha / 255);
    return;
  }
  DrawPicture(g, alpha, transform);
}

void CDrawableObject::DrawMesh(Voro::Graphics* g, float alpha, const Voro::Vector2& zoomOffset) {
  Voro::VoroImage* picture = GetCurrentImage();
  // Caller alpha × object alpha × animation alpha. For example 1 × 255 × 0.5 gives 127.
  const Voro::Color tint(255, 255, 255, int(alpha * this->alpha * animation->GetAlpha()));
  animation->SetColor(tint);
  g->SetColor(tint);
  g->SetColorizeImages(true);
  // The mesh's vertices are absolute: the translation and the zoom reach them as an offset.
  const bool offset = g->transX != 0 || g->transY != 0 || zoomOffset.x != 0 || zoomOffset.y != 0;
  if (offset) animation->SetDrawOffset(zoomOffset.x + g->transX, zoomOffset.y + g->transY);
  animation->Draw(g, picture);
  // Both hover pictures reuse the same mesh, so they deform together with the main picture.
  if (overAlpha > 0) {
    animation->SetColor(WithAlpha(tint, alpha * overAlpha * this->alpha / 255));
    animation->Draw(g, overImage);
  }
  if (openedOverAlpha > 0) {
    animation->SetColor(WithAlpha(tint, alpha * openedOverAlpha));
    animation->Draw(g, openedOverImage);
  }
  // The offset is only set when non-zero, so it must be cleared here to avoid lingering into later
  // draws.
  if (offset) animation->SetDrawOffset(0, 0);
}

void CDrawableObject::DrawPicture(Voro::Graphics* g, float alpha, Voro::Transform& transform) {
  Voro::VoroImage* picture = GetCurrentImage();
  if (!picture) return;
  // While a previous picture fades out on top, the current one is dimmed by the remainder. With a
  // cross-fade alpha of 51, the current picture keeps 204/255 = 0.8 of its alpha.
  const float keep = previousImage ? std::clamp((255 - crossFadeAlpha) / 255, 0.0f, 1.0f) : 1.0f;
  const Voro::Color tint = WithAlpha(color, alpha * color.alpha * keep);
  g->SetColorizeImages(true);
  g->SetColor(tint);
  // A frame-animated object without a mesh draws only its frame and overlays. The opened-state
  // blending and the previous picture are skipped.
  if (animation) {
    g->DrawImageTransformSrc(picture, transform, FrameCell(picture), 0, 0);
    DrawOverlays(g, alpha, transform);
  } else {
    // A closing cross-fade draws the opened picture underneath, fading with its opened alpha,
    // while the closed picture comes back.
    if (stateCrossFade && !opened && openedImage) {
      g->SetColor(WithAlpha(color, alpha * openedAlpha));
      g->DrawImageTransformSrc(openedImage, transform, FrameCell(openedImage), 0, 0);
      g->SetColor(color);
    }
    g->DrawImageTransformSrc(picture, transform, FrameCell(picture), 0, 0);
    // While opening, the closed picture is drawn over the opened one, with the object alpha
    // falling towards 0.
    if (opened && this->alpha != 0 && image) {
      g->SetColor(WithAlpha(color, alpha * this->alpha));
      g->DrawImageTransformSrc(image, transform, FrameCell(image), 0, 0);
    }
    DrawOverlays(g, alpha, transform);
    // The previous picture goes on top with the falling cross-fade alpha. The tint is then
    // restored for the hover overlays.
    if (previousImage) {
      g->SetColorizeImages(true);
      g->SetColor(WithAlpha(color, alpha * crossFadeAlpha));
      g->DrawImageTransformSrc(previousImage, transform, FrameCell(previousImage), 0, 0);
      g->SetColor(tint);
    }
  }
  if (overImage && overAlpha > 0) {
    g->SetColorizeImages(true);
    // The closed hover overlay is scaled by the object's alpha, so it fades out along with the
    // object.
    g->SetColor(WithAlpha(color, alpha * overAlpha * this->alpha / 255));
    g->DrawImageTransformSrc(overImage, transform, FrameCell(overImage), 0, 0);
  }
  if (openedOverImage && openedOverAlpha > 0) {
    g->SetColorizeImages(true);
    g->SetColor(WithAlpha(color, alpha * openedOverAlpha));
    g->DrawImageTransformSrc(openedOverImage, transform, FrameCell(openedOverImage), 0, 0);
  }
  if (color != kOpaqueWhite || alpha != 1) g->SetColorizeImages(false);
}

// The white additive blink and glow over the object's picture.
void CDrawableObject::DrawOverlays(Voro::Graphics* g, float alpha, Voro::Transform& transform) {
  Voro::VoroImage* picture = GetCurrentImage();
  // The blink level is already on a 0–255 scale. Glow runs 0–1, so it is scaled by 255.
  for (const float strength : {blinkLevel, 255 * glow}) {
    if (strength == 0) continue;
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Voro::Color(255, 255, 255, int(alpha * strength)));
    // Each extra pass adds the same white once more, so a higher pass count brightens the overlay
    // further.
    for (int pass = 0; pass < blinkPasses; ++pass) {
      if (blinkImage)
        g->DrawImageTransform(blinkImage, transform, 0, 0);
      else
        g->DrawImageTransformSrc(picture, transform, FrameCell(picture), 0, 0);
    }
    // Restores draw mode 0 and no colourising after each overlay, whatever the object's own blend
    // mode was.
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
  }
}

// The whole picture as four pieces, so that the texture shows shifted by the scroll offset
// and wrapped around.
void CDrawableObject::DrawScrolling(Voro::Graphics* g, float alpha) {
  Voro::VoroImage* picture = GetCurrentImage();
  if (!picture) return;
  const Voro::Color tint = WithAlpha(color, color.alpha * alpha);
  g->SetColor(tint);
  if (tint != kOpaqueWhite) g->SetColorizeImages(true);
  g->SetSmoothing(true);
  // The size factors follow the camera only when the object follows the zoom.
  const double sx = followCameraZoom ? CameraScaleX : 1;
  const double sy = followCameraZoom ? CameraScaleY : 1;
  const double w = picture->GetWidth();
  const double h = picture->GetHeight();
  const Voro::Vector2 zoom = ZoomOffset();
  const Voro::Vector2 at = GetDrawPosition(true);
  // The top-left corner of the picture, centred on the draw position and shifted by the zoom
  // offset.
  const double ox = at.x - w * CameraScaleX * 0.5 + zoom.x;
  const double oy = at.y - h * CameraScaleY * 0.5 + zoom.y;
  // The offsets are fractions of the picture, between 0 and 1, as kept by the scroll update.
  const double u = scrollOffset.x;
  const double v = scrollOffset.y;
  // The split points sit one pixel early, so neighbouring pieces overlap by a pixel instead of
  // leaving a gap.
  const double splitX = ox + sx * w * (1 - u) - 1;
  const double splitY = oy + sy * h * (1 - v) - 1;
  auto piece = [&](double x, double y, double width, double height, const Voro::FRect& source) {
    g->DrawImageFRect(picture, Voro::FRect(x, y, std::trunc(width), std::trunc(height)), source);
  };
  // Take a 200-pixel-wide picture with u = 0.25 at x = 0. Source columns 50–200 are drawn at 0,
  // and columns 0–50 are drawn at splitX = 149. The four calls cover the four combinations of the
  // horizontal and vertical parts.
  piece(ox, oy, (1 - u) * w * sx, (1 - v) * h * sy, Voro::FRect(u * w, v * h, (1 - u) * w, (1 - v) * h));
  piece(splitX, splitY, u * w * sx, v * h * sy, Voro::FRect(0, 0, u * w, v * h));
  piece(ox, splitY, (1 - u) * w * sx, v * h * sy, Voro::FRect(u * w, 0, (1 - u) * w, v * h));
  piece(splitX, oy, u * w * sx, (1 - v) * h * sy, Voro::FRect(0, v * h, u * w, (1 - v) * h));
  if (color != kOpaqueWhite || alpha != 1) g->SetColorizeImages(false);
}

// --- Hits ------------------------------------------------------------------------------------

bool CDrawableObject::ContainsPoint(int x, int y) const {
  // Only the rectangle is tested, never the mask. An opened object stays clickable even though its
  // closed alpha has dropped to 0. An object that is fading in takes no clicks.
  if (hidden || !clickable || (!opened && alpha == 0) || drawSuppressed || fadingIn) return false;
  return GetRect().Contains(x, y);
}

bool CDrawableObject::HitTest(int x, int y, bool ignoreSuppressed) const {
  // Emitters never hit. The ignore flag lets a dragged, suppressed object still be tested.
  if (emitter || hidden || !clickable || (!opened && alpha == 0) || fadingIn) return false;
  if (drawSuppressed && !ignoreSuppressed) return false;
  if (rectHitTest) return GetRect().Contains(x, y);

  Voro::VoroImage* picture = opened ? openedImage : image;
  const HitMask& mask = opened ? openedHitMask : hitMask;
  const Voro::Vector2 scaled = GetScale();
  // A picture scaled to nothing covers no point.
  if (!picture || scaled.x == 0 || scaled.y == 0) return false;

  // Undoes the scale and the turn around the draw position. This gives the point relative to the
  // picture centre, in unscaled picture pixels.
  Voro::Transform back;
  back.Scale(1 / scaled.x, 1 / scaled.y);
  back.RotateDeg(-GetTotalAngle());
  Voro::Vector2 local = back.GetMatrix().TransformPoint(Voro::Vector2(x, y) - GetDrawPosition(true));

  // The point is moved from the centre into the current frame's cell of the whole sheet. With 4
  // columns and frame 6, the row is 1 and the column is 2. The cell bounds are strict, so a point
  // on an edge misses.
  const int cols = std::max(picture->GetCols(), 1);
  const int cellWidth = picture->GetWidth() / cols;
  const int cellHeight = picture->GetHeight() / std::max(picture->GetRows(), 1);
  int row = 0;
  int column = 0;
  if (cols * std::max(picture->GetRows(), 1) > 1) {
    row = int(frame / cols);
    column = int(frame - cols * row);
  }
  local.x += column * cellWidth + cellWidth / 2;
  local.y += row * cellHeight + cellHeight / 2;
  const bool inCell = column * cellWidth < local.x && local.x < (column + 1) * cellWidth &&
                      row * cellHeight < local.y && local.y < (row + 1) * cellHeight;
  return inCell && mask.Hits(int(local.x), int(local.y));
}

// A cheap rectangle check comes first, then a sampled grid over the shared area. A common area of
// 100 by 100 with step 5 makes 400 paired mask tests. Suppressed objects never overlap.
bool CDrawableObject::Overlaps(const CDrawableObject& other, int step) const {
  const Voro::Rect mine = GetRect();
  const Voro::Rect theirs = other.GetRect();
  if (!mine.Intersects(theirs)) return false;
  const Voro::Rect common = mine.Intersection(theirs);
  // A step below one pixel would never leave the rectangle.
  step = std::max(step, 1);
  for (int x = common.x; x < common.x + common.width; x += step) {
    for (int y = common.y; y < common.y + common.height; y += step) {
      if (HitTest(x, y, false) && other.HitTest(x, y, false)) return true;
    }
  }
  return false;
}
