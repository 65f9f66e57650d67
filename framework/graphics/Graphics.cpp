/*
 * Implements the drawing context declared in the header: state and clip bookkeeping, switching
 * render targets, lines, rectangles, scanline polygon fills, image blits, textured triangle
 * batches, and text with colour codes and word wrapping. Every drawing operation calls PrepareDraw
 * before it touches the engine. PrepareDraw moves the shared ActiveRenderTarget to this context's
 * destination, ending the previous target first, and hands the window the current world matrix and
 * clip. Primitives draw through drawImage's picture, images through their own picture, and
 * triangles through the context's batch. The many image overloads build a Matrix3 and all end in
 * DrawImageMatrixFRect.
 */
#include "framework/graphics/Graphics.h"

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KRenderer.h"
#include "engine/KTextFace.h"
#include "engine/KWindow.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace Voro {

// PrepareDraw and EndActiveRenderTarget keep this pointer in step with the engine, so a single
// picture has an open beginRenderToTarget at a time. Switching targets always ends the previous
// one before beginning the next.
VoroImage* ActiveRenderTarget = nullptr;

namespace {

// Vertex capacity requested for each context's batch. A nine-part box uses 18 triangles, which is
// 54 vertices.
constexpr int kBatchVertices = 500;
// PolyFill stops collecting spans once it holds this many; rows past the cap are not drawn.
constexpr size_t kMaxPolygonSpans = 8192;

// The scale and centring that put a source of size (sw, sh), centred on the origin, onto a
// destination of size (dw, dh) whose top-left corner is the origin.
Matrix3 placementMatrix(bool mirror, double dw, double dh, double sw, double sh, float halfW,
                        float halfH) {
  // Mirroring is applied first, then the dest-over-source scale, then the shift by the half sizes.
  // Example: a 32 x 16 source in a 64 x 64 destination scales by (2, 4), so corner (-16, -8)
  // becomes (-32, -32), and the shift by (32, 32) moves it to (0, 0).
  Transform t;
  if (mirror) t.Scale(-1, 1);
  // The scale is applied only when a side differs; each ratio is destination over source, for
  // example 64 / 32 = 2.
  if (dw != sw || dh != sh) t.Scale(float(dw) / float(sw), float(dh) / float(sh));
  // The callers choose the halves. DrawImageFRect passes exact halves, while DrawImageMirrorRect
  // passes integer halves, so a 5-wide destination lands at x in the first and half a pixel left
  // in the second.
  t.Translate(halfW, halfH);
  return t.GetMatrix();
}

// The source rectangle that overloads without a src use to mean the whole image.
Rect wholeImage(VoroImage* image) { return Rect(0, 0, image->GetWidth(), image->GetHeight()); }

// Maps a 0-255 channel to the 0-1 range the engine takes: 255 gives 1.0 and 128 gives about 0.502.
float channel(int value) { return float(value) / 255.0f; }

}  // namespace

KMatrix4 WorldTransform::GetMatrix4() {
  // Column vectors in the 3 x 3 matrix, row vectors in the engine's: the rows become
  // columns and the translation moves to the last row.
  const Matrix3 m = GetMatrix();
  // The entries not set keep KMatrix4's default, which this file also uses as the identity, so z
  // passes through unchanged.
  KMatrix4 out;
  out.at(0, 0) = m.m[0][0];
  out.at(1, 0) = m.m[0][1];
  out.at(3, 0) = m.m[0][2];
  out.at(0, 1) = m.m[1][0];
  out.at(1, 1) = m.m[1][1];
  out.at(3, 1) = m.m[1][2];
  return out;
}

// Does nothing when no target is active. The pointer is cleared even if the image has no picture
// to end.
void EndActiveRenderTarget() {
  if (!ActiveRenderTarget) return;
  if (KGraphic* picture = ActiveRenderTarget->GetPicture()) picture->endRenderToTarget();
  ActiveRenderTarget = nullptr;
}

// ---- construction ----

Graphics::Graphics(VoroImage* target) {
  // Both pointers name the target image. A lost render target is recreated at the image's size and
  // cleared before the first draw.
  if (target) {
    destImage = drawImage = target;
    KGraphic* picture = target->GetPicture();
    if (picture && picture->isRenderTargetLost()) {
      picture->makeRenderTarget(target->GetWidth(), target->GetHeight(), 1, false, false);
      picture->clearRenderTarget();
    }
  } else {
    // For the screen, a blank image owned by this context supplies the picture that lines and
    // rectangles draw with; the destructor deletes it.
    drawImage = new VoroImage;
    ownsDrawImage = true;
  }
  // The first clip is the window's size even for an image target. ClearClipRect resets it to the
  // target's own size.
  MakeBatch();
  clip = Rect(0, 0, ActiveWindow ? ActiveWindow->getWidth() : 0,
              ActiveWindow ? ActiveWindow->getHeight() : 0);
}

// The copy keeps ownsDrawImage false and starts with no saved states and its own batch. It never
// deletes a draw image it shares with the other, so an owning original must outlive its copies.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) { MakeBatch(); }

Graphics::~Graphics() {
  // The buffer is freed here, before the unique_ptr destroys the batch.
  if (batch) batch->freeBuffer();
  if (ownsDrawImage) delete drawImage;
}

// createKBatch may return null; every batch use below checks for that.
void Graphics::MakeBatch() {
  batch.reset(createKBatch());
  if (batch) batch->allocateBuffer(kBatchVertices, 0);
}

// ---- state ----

void Graphics::PushState() { savedStates.push_back(*this); }

void Graphics::PopState() {
  if (savedStates.empty()) return;
  // Only the GraphicsState part is assigned, so savedStates, the batch and ownership stay as they
  // are. The world-matrix stack is restored along with everything else.
  static_cast<GraphicsState&>(*this) = savedStates.back();
  savedStates.pop_back();
}

void Graphics::SetFont(VoroFont* newFont) { font = newFont; }
VoroFont* Graphics::GetFont() { return font; }
void Graphics::SetColor(const Color& newColor) { color = newColor; }
Color* Graphics::GetColor() { return &color; }
void Graphics::SetDrawMode(int mode) { drawMode = mode; }
int Graphics::GetDrawMode() { return drawMode; }
void Graphics::SetColorizeImages(bool on) { colorizeImages = on; }
bool Graphics::GetColorizeImages() { return colorizeImages; }
void Graphics::SetColorCodes(bool on) { colorCodes = on; }
bool Graphics::GetColorCodes() { return colorCodes; }
void Graphics::SetSmoothing(bool on) { smoothing = on; }
bool Graphics::GetSmoothing() { return smoothing; }

void Graphics::SetWorldTransform(WorldTransform& transform) {
  // Clearing also resets the window's world matrix to the identity at once. The new matrix reaches
  // the window at the next PrepareDraw.
  ClearWorldTransforms();
  worldTransforms.push_back(transform.GetMatrix4());
}

void Graphics::ClearWorldTransforms() {
  worldTransforms.clear();
  if (ActiveWindow) {
    const KMatrix4 identity;
    ActiveWindow->setWorldMatrix(&identity);
  }
}

// An empty stack multiplies by the identity. With the engine's row vectors, the new transform acts
// on a point before the transforms pushed earlier.
void Graphics::PushWorldTransform(WorldTransform& transform) {
  const KMatrix4 top = worldTransforms.empty() ? KMatrix4() : worldTransforms.back();
  KMatrix4 product;
  transform.GetMatrix4().multiply(top, product);
  worldTransforms.push_back(product);
}

void Graphics::PopWorldTransform() {
  // The window keeps its current matrix until the next PrepareDraw sends the new top.
  if (!worldTransforms.empty()) worldTransforms.pop_back();
}

void Graphics::Translate(int dx, int dy) { TranslateF(float(dx), float(dy)); }

// Offsets accumulate and are saved and restored by PushState and PopState. They are separate from
// the world matrices.
void Graphics::TranslateF(float dx, float dy) {
  transX += dx;
  transY += dy;
}

// ---- clipping ----

Rect Graphics::TargetRect() {
  // An image target without a picture gives a default Rect. The screen's size comes from the
  // window.
  if (destImage) {
    KGraphic* picture = destImage->GetPicture();
    return picture ? Rect(0, 0, int(picture->getWidth()), int(picture->getHeight())) : Rect();
  }
  return ActiveWindow ? Rect(0, 0, ActiveWindow->getWidth(), ActiveWindow->getHeight()) : Rect();
}

// Offsets are added in float, then truncated toward zero. x = 3 with transX = 2.7 gives 5, and x =
// -3 with transX = 0.5 gives -2.
Rect Graphics::TranslatedRect(int x, int y, int width, int height) const {
  return Rect(int(float(x) + transX), int(float(y) + transY), width, height);
}

// No translation applies here; the clip becomes the whole target.
void Graphics::ClearClipRect() { clip = TargetRect(); }
void Graphics::SetClipRectR(const Rect& r) { SetClipRect(r.x, r.y, r.width, r.height); }

void Graphics::SetClipRect(int x, int y, int width, int height) {
  // This replaces the clip, bounded by the target. ClipRect only narrows the current clip.
  clip = TranslatedRect(x, y, width, height).Intersection(TargetRect());
}

void Graphics::ClipRectR(const Rect& r) { ClipRect(r.x, r.y, r.width, r.height); }

void Graphics::ClipRect(int x, int y, int width, int height) {
  clip = clip.Intersection(TranslatedRect(x, y, width, height));
}

// ---- render targets ----

void Graphics::PrepareDraw() {
  // An image target is begun again only when it is not already the active target or when its
  // render target was lost.
  if (destImage) {
    KGraphic* picture = destImage->GetPicture();
    if (destImage == ActiveRenderTarget) {
      // A lost target (the device was reset) must be begun again.
      if (picture && picture->isRenderTargetLost()) picture->beginRenderToTarget();
    } else {
      // A different image was being rendered into; it must be ended before this one begins.
      EndActiveRenderTarget();
      ActiveRenderTarget = destImage;
      if (picture) picture->beginRenderToTarget();
    }
  } else {
    // Screen drawing: any image target still open is ended so output goes to the window.
    EndActiveRenderTarget();
  }
  if (!ActiveWindow) return;
  // A static identity so the window gets a valid pointer when no world matrix is pushed.
  static const KMatrix4 identity;
  ActiveWindow->setWorldMatrix(worldTransforms.empty() ? &identity : &worldTransforms.back());
  // The window takes right and bottom edges, not sizes: clip (10, 20, 100, 50) becomes 10, 20,
  // 110, 70.
  ActiveWindow->setClipRect(true, float(clip.x), float(clip.y), float(clip.x + clip.width),
                            float(clip.y + clip.height));
}

// ---- primitives ----

void Graphics::DrawClippedLine(float x1, float y1, float x2, float y2) {
  const float left = float(clip.x), right = float(clip.x + clip.width);
  const float top = float(clip.y), bottom = float(clip.y + clip.height);
  // The ends are ordered by x so only x1 can cross the left edge and only x2 the right. The y
  // clipping below reorders by y the same way.
  if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
  if (x1 < left) {
    if (x2 < left) return;
    // Slides the start along the line to the left edge. Example: with left 0, the line (-10,
    // 0)-(10, 20) has slope 1, so y1 becomes 10 and x1 becomes 0.
    y1 += (y2 - y1) / (x2 - x1) * (left - x1);
    x1 = left;
  }
  // The right and bottom edges are exclusive, so a crossing end is pulled back to the last pixel
  // inside, right - 1.
  if (x2 >= right) {
    if (x1 >= right) return;
    y2 += (y2 - y1) / (x2 - x1) * (right - 1 - x2);
    x2 = right - 1;
  }
  if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
  if (y1 < top) {
    if (y2 < top) return;
    x1 += (x2 - x1) / (y2 - y1) * (top - y1);
    y1 = top;
  }
  if (y2 >= bottom) {
    if (std::ceil(y1) >= bottom) return;
    x2 += (x2 - x1) / (y2 - y1) * (bottom - 1 - y2);
    y2 = bottom - 1;
  }
  // Lines always use the context's drawImage picture, unfiltered.
  KGraphic* picture = drawImage->GetPicture();
  if (!picture) return;
  picture->setTextureQuality(false);
  picture->drawLine(x1, y1, x2, y2, channel(color.red), channel(color.green), channel(color.blue),
                    channel(color.alpha));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // Translation keeps its fraction here, unlike clip rectangles, which truncate it.
  if (!drawImage || color.alpha <= 0) return;
  PrepareDraw();
  DrawClippedLine(float(x1) + transX, float(y1) + transY, float(x2) + transX, float(y2) + transY);
}

void Graphics::DrawRectR(const Rect& r) { DrawRect(r.x, r.y, r.width, r.height); }

// The corners sit at x + width and y + height, so the outline spans width + 1 pixels before
// clipping.
void Graphics::DrawRect(int x, int y, int width, int height) {
  DrawLine(x, y, x + width, y);
  DrawLine(x + width, y, x + width, y + height);
  DrawLine(x + width, y + height, x, y + height);
  DrawLine(x, y + height, x, y);
}

void Graphics::FillRectR(const Rect& r) { FillRect(r.x, r.y, r.width, r.height); }

void Graphics::FillRect(int x, int y, int width, int height) {
  if (!drawImage || color.alpha <= 0) return;
  PrepareDraw();
  // The engine call below takes right and bottom edges of the clipped area.
  const Rect area = TranslatedRect(x, y, width, height).Intersection(clip);
  KGraphic* picture = drawImage->GetPicture();
  if (!picture || area.width <= 0 || area.height <= 0) return;
  picture->drawRect(float(area.x), float(area.y), float(area.x + area.width),
                    float(area.y + area.height), channel(color.red), channel(color.green),
                    channel(color.blue), channel(color.alpha));
}

void Graphics::ClearRectR(const Rect& r) { ClearRect(r.x, r.y, r.width, r.height); }

// Goes through FillRect, so the clip, translation and draw mode all apply; the previous colour is
// put back afterwards.
void Graphics::ClearRect(int x, int y, int width, int height) {
  const Color previous = color;
  color = Color(0, 0, 0, 255);
  FillRect(x, y, width, height);
  color = previous;
}

// Scanline fill with the even-odd rule, sampled at pixel centres. Vertices are translated and
// sorted by y. Each row collects the edges crossing its centre, pairs them left to right into
// spans, and all spans are drawn after the scan.
void Graphics::PolyFill(const int points[][2], int count) {
  if (!drawImage || color.alpha <= 0 || count <= 0) return;
  PrepareDraw();

  struct Vertex {
    double x, y;
  };
  struct Edge {
    int index;  // edge i joins vertex i and vertex i + 1
    double x;   // at the current scanline's centre
    double dx;  // per scanline
  };
  struct Span {
    int y, left, length;
  };
  std::vector<Vertex> vertex(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    vertex[size_t(i)] = {double(float(points[i][0]) + transX),
                         double(float(points[i][1]) + transY)};
  std::vector<int> byY(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) byY[size_t(i)] = i;
  std::stable_sort(byY.begin(), byY.end(),
                   [&](int a, int b) { return vertex[size_t(a)].y < vertex[size_t(b)].y; });

  // Rows whose centre y + 0.5 lies within the vertex range. For y from 10.0 to 13.0, first =
  // ceil(9.5) = 10 and last = floor(12.5) = 12, giving centres 10.5, 11.5 and 12.5. The rows are
  // then bounded by the clip.
  const int first = std::max(clip.y, int(std::ceil(vertex[size_t(byY.front())].y - 0.5)));
  const int last =
      std::min(clip.y + clip.height - 1, int(std::floor(vertex[size_t(byY.back())].y - 0.5)));
  std::vector<Edge> active;
  std::vector<Span> spans;
  size_t next = 0;
  for (int y = first; y <= last; ++y) {
    const double centre = y + 0.5;
    // Handles each vertex the first time a row centre reaches it; byY keeps vertices in order of
    // y, so next only moves forward.
    for (; next < byY.size() && vertex[size_t(byY[next])].y <= centre; ++next) {
      const int i = byY[next];
      // The index wraps, so vertex 0 of 5 has previous vertex 4.
      const int previous = (i + count - 1) % count;
      // The edge to the previous vertex has that vertex's index; the edge to the next, i's.
      for (auto [edge, other] : {std::pair(previous, previous), std::pair(i, (i + 1) % count)}) {
        const Vertex& o = vertex[size_t(other)];
        // The other end lies at or above this row's top, which is the previous row's centre, so
        // the edge is finished. When the other end lies below the centre the edge starts. An edge
        // with both ends inside this row is never added.
        if (o.y <= y - 0.5) {
          active.erase(std::remove_if(active.begin(), active.end(),
                                      [edge = edge](const Edge& e) { return e.index == edge; }),
                       active.end());
        } else if (o.y > centre) {
          const Vertex& upper = vertex[size_t(i)];
          // dx is the change in x per unit of y, which is one row. The starting x is evaluated at
          // this row's centre from vertex i, the upper end.
          const double dx = (o.x - upper.x) / (o.y - upper.y);
          active.push_back({edge, dx * (centre - upper.y) + upper.x, dx});
        }
      }
    }
    std::sort(active.begin(), active.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
    for (size_t k = 0; k + 1 < active.size(); k += 2) {
      // A pixel p is inside when its centre p + 0.5 lies between the crossings. Crossings at 2.3
      // and 5.8 give left ceil(1.8) = 2 and right floor(5.3) = 5, so pixels 2 to 5 and length 4.
      const int left = std::max(int(std::ceil(active[k].x - 0.5)), clip.x);
      const int right = std::min(int(std::floor(active[k + 1].x - 0.5)), clip.x + clip.width - 1);
      if (right >= left && spans.size() < kMaxPolygonSpans)
        spans.push_back({y, left, right - left + 1});
    }
    // Moves each crossing on to the next row's centre.
    for (Edge& e : active) e.x += e.dx;
  }

  KGraphic* picture = drawImage->GetPicture();
  if (!picture) return;
  // Sets the blit colour and blend mode on the picture. Each span is then drawn as a clipped
  // horizontal line.
  SetPictureState(picture, smoothing);
  for (const Span& s : spans)
    DrawClippedLine(float(s.left), float(s.y), float(s.left + s.length), float(s.y));
}

// ---- image drawing ----

void Graphics::SetPictureState(KGraphic* picture, bool filtered) {
  // With colorize on, the current colour tints the picture; otherwise white leaves it unchanged.
  if (colorizeImages)
    picture->setBlitColor(channel(color.red), channel(color.green), channel(color.blue),
                          channel(color.alpha));
  else
    picture->setBlitColor(1, 1, 1, 1);
  // Draw mode 1 selects engine alpha mode 0; every other mode selects 1. PrepareTextFace maps it
  // the same way.
  picture->setAlphaMode(drawMode == 1 ? 0 : 1);
  picture->setTextureQuality(filtered);
}

void Graphics::SetImageState(VoroImage* image, KGraphic* picture) {
  // Filtering applies only when smoothing is on and the image does not forbid it.
  SetPictureState(picture, smoothing && !image->GetNoSmoothing());
}

void Graphics::DrawImageMatrixFRect(VoroImage* image, const Matrix3& matrix, const FRect& src,
                                    const FRect& dest, float x, float y) {
  KGraphic* picture = image ? image->GetPicture() : nullptr;
  if (!picture) return;
  PrepareDraw();
  FRect part = src;
  // Only the far edges are clamped to the image; a negative origin is passed through as given.
  if (part.x + part.width > image->GetWidth()) part.width = image->GetWidth() - part.x;
  if (part.y + part.height > image->GetHeight()) part.height = image->GetHeight() - part.y;
  x += transX;
  y += transY;
  if (part.width <= 0 || part.height <= 0) return;
  SetImageState(image, picture);

  const float w = float(part.width), h = float(part.height);
  const float sx = float(part.x), sy = float(part.y);
  // Source corners centred on the origin, clockwise from top-left. They pair in order with the
  // source corners given to blitArbitraryQuad below.
  const Vector2 corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  Vector2 d[4];
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = matrix.TransformVector3(Vector3(corners[i].x, corners[i].y, 1));
    d[i] = Vector2(p.x + x, p.y + y);
  }
  picture->blitArbitraryQuad(sx, sy, sx + w, sy, sx + w, sy + h, sx, sy + h, d[0].x, d[0].y, d[1].x,
                             d[1].y, d[2].x, d[2].y, d[3].x, d[3].y);
}

void Graphics::DrawImageMatrixRect(VoroImage* image, const Matrix3& matrix, const Rect& src,
                                   const Rect& dest, float x, float y) {
  DrawImageMatrixFRect(image, matrix, FRect(src.x, src.y, src.width, src.height),
                       FRect(dest.x, dest.y, dest.width, dest.height), x, y);
}

void Graphics::DrawImageMatrixSrc(VoroImage* image, const Matrix3& matrix, const Rect& src, float x,
                                  float y) {
  // The destination built here is truncated, but the core does not read it.
  DrawImageMatrixRect(image, matrix, src, Rect(int(x), int(y), src.width, src.height), x, y);
}

void Graphics::DrawImageMatrix(VoroImage* image, const Matrix3& matrix, float x, float y) {
  if (image) DrawImageMatrixSrc(image, matrix, wholeImage(image), x, y);
}

void Graphics::DrawImageStretched(VoroImage* image, int x, int y, int width, int height) {
  if (image) DrawImageRect(image, Rect(x, y, width, height), wholeImage(image));
}

void Graphics::DrawImageFRect(VoroImage* image, const FRect& dest, const FRect& src) {
  const Matrix3 m = placementMatrix(false, dest.width, dest.height, src.width, src.height,
                                    float(dest.width * 0.5), float(dest.height * 0.5));
  DrawImageMatrixFRect(image, m, src, dest, float(dest.x), float(dest.y));
}

void Graphics::DrawImageRect(VoroImage* image, const Rect& dest, const Rect& src) {
  DrawImageMirrorRect(image, dest, src, false);
}

void Graphics::DrawImageSrc(VoroImage* image, int x, int y, const Rect& src) {
  DrawImageSrcF(image, float(x), float(y), src);
}

void Graphics::DrawImage(VoroImage* image, int x, int y) { DrawImageF(image, float(x), float(y)); }

void Graphics::DrawImageSrcF(VoroImage* image, float x, float y, const Rect& src) {
  Transform t;
  // Integer halves: an 11 x 6 source is shifted by (5, 3), so its corners run from x -0.5 to 10.5.
  // That is the half-pixel offset for odd sides.
  t.Translate(float(src.width / 2), float(src.height / 2));
  DrawImageMatrixSrc(image, t.GetMatrix(), src, x, y);
}

void Graphics::DrawImageF(VoroImage* image, float x, float y) {
  if (image) DrawImageSrcF(image, x, y, wholeImage(image));
}

void Graphics::DrawImageBox(const Rect& src, const Rect& dest, VoroImage* image) {
  if (src.width < 1 || src.height < 1 || !image) return;
  const float thirdW = float(src.width) / 3, thirdH = float(src.height) / 3;
  // The grid lines of the nine parts: the corners keep a third of the source's size.
  auto gridLines = [](int start, int size, float third) {
    return std::array<float, 4>{float(start), float(start) + third, float(start + size) - third,
                                float(start + size)};
  };
  const auto xs = gridLines(dest.x, dest.width, thirdW);
  const auto ys = gridLines(dest.y, dest.height, thirdH);
  const auto us = gridLines(src.x, src.width, thirdW);
  const auto vs = gridLines(src.y, src.height, thirdH);
  const float imageW = float(image->GetWidth()), imageH = float(image->GetHeight());
  // An opaque white corner colour leaves the texture unchanged when colorize is off.
  const uint32_t colour = colorizeImages ? uint32_t(color.ToInt()) : 0xFFFFFFFFu;
  auto corner = [&](int col, int row) {
    // Positions get the translation, while texture coordinates become fractions of the whole
    // image, as DrawTrianglesTex expects.
    return TriVertex{xs[size_t(col)] + transX, ys[size_t(row)] + transY, us[size_t(col)] / imageW,
                     vs[size_t(row)] / imageH, colour};
  };

  TriVertex triangles[18][3];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const TriVertex tl = corner(col, row), tr = corner(col + 1, row);
      const TriVertex bl = corner(col, row + 1), br = corner(col + 1, row + 1);
      // Each cell becomes two triangles sharing the top-right to bottom-left diagonal: 9 cells
      // give 18.
      triangles[n][0] = tl, triangles[n][1] = tr, triangles[n][2] = bl, ++n;
      triangles[n][0] = bl, triangles[n][1] = tr, triangles[n][2] = br, ++n;
    }
  }
  DrawTrianglesTex(image, triangles, n);
}

void Graphics::DrawImageBoxFull(const Rect& dest, VoroImage* image) {
  if (image) DrawImageBox(wholeImage(image), dest, image);
}

void Graphics::DrawImageCelRect(VoroImage* image, const Rect& dest, int col, int row) {
  if (image) DrawImageRect(image, dest, image->GetCelRect(col, row));
}

void Graphics::DrawImageCel(VoroImage* image, int x, int y, int col, int row) {
  if (image) DrawImageSrcF(image, float(x), float(y), image->GetCelRect(col, row));
}

void Graphics::DrawImageAnim(VoroImage* image, int x, int y, int time) {
  if (image) DrawImageSrcF(image, float(x), float(y), image->GetAnimCelRect(time));
}

void Graphics::DrawImageMirrorRect(VoroImage* image, const Rect& dest, const Rect& src,
                                   bool mirror) {
  const Matrix3 m = placementMatrix(mirror, dest.width, dest.height, src.width, src.height,
                                    float(dest.width / 2), float(dest.height / 2));
  DrawImageMatrixRect(image, m, src, dest, float(dest.x), float(dest.y));
}

void Graphics::DrawImageMirrorSrc(VoroImage* image, int x, int y, const Rect& src, bool mirror) {
  DrawImageMirrorRect(image, Rect(x, y, src.width, src.height), src, mirror);
}

void Graphics::DrawImageMirror(VoroImage* image, int x, int y, bool mirror) {
  if (!image) return;
  DrawImageMirrorRect(image, Rect(x, y, image->GetWidth(), image->GetHeight()), wholeImage(image),
                      mirror);
}

void Graphics::DrawImageRotatedAt(VoroImage* image, int x, int y, float degrees, int cx, int cy,
                                  const Rect* src) {
  DrawImageRotatedF(image, float(x), float(y), degrees, float(cx), float(cy), src);
}

// Turns about the source's centre.
void Graphics::DrawImageRotated(VoroImage* image, int x, int y, float degrees, const Rect* src) {
  DrawImageRotatedCenteredF(image, float(x), float(y), degrees, src);
}

void Graphics::DrawImageRotatedF(VoroImage* image, float x, float y, float degrees, float cx,
                                 float cy, const Rect* src) {
  if (!image) return;
  const Rect part = src ? *src : wholeImage(image);
  // The pivot relative to the middle of the source rectangle.
  const float px = cx - float(part.width) / 2, py = cy - float(part.height) / 2;
  Transform t;
  t.Translate(-px, -py);
  t.RotateDeg(degrees);
  // Then placed as DrawImageSrcF places it (integer halves).
  t.Translate(px + float(part.width / 2), py + float(part.height / 2));
  DrawImageMatrixSrc(image, t.GetMatrix(), part, x, y);
}

void Graphics::DrawImageRotatedCenteredF(VoroImage* image, float x, float y, float degrees,
                                         const Rect* src) {
  if (!image) return;
  const Rect part = src ? *src : wholeImage(image);
  // A centred pivot makes px and py zero, so only the rotation and the integer-half placement
  // remain.
  DrawImageRotatedF(image, x, y, degrees, float(part.width) / 2, float(part.height) / 2, &part);
}

void Graphics::DrawImageTransformSrc(VoroImage* image, Transform& transform, const Rect& src,
                                     float x, float y) {
  DrawImageMatrixSrc(image, transform.GetMatrix(), src, x, y);
}

void Graphics::DrawImageTransform(VoroImage* image, Transform& transform, float x, float y) {
  if (image) DrawImageTransformSrc(image, transform, wholeImage(image), x, y);
}

void Graphics::DrawTriangleTex(VoroImage* image, const TriVertex& a, const TriVertex& b,
                               const TriVertex& c) {
  KGraphic* picture = image ? image->GetPicture() : nullptr;
  if (!picture || !batch) return;
  PrepareDraw();
  SetImageState(image, picture);
  // u and v are fractions, so they are scaled by the image size into the pixel coordinates the
  // batch takes.
  const float w = float(image->GetWidth()), h = float(image->GetHeight());
  const Color ca = Color::ColorFromPacked(int(a.color));
  const Color cb = Color::ColorFromPacked(int(b.color));
  const Color cc = Color::ColorFromPacked(int(c.color));
  // Each call wraps its single triangle in its own begin and end of the batch.
  batch->beginBatch(picture);
  batch->blitColoredTriangle(a.u * w, a.v * h, b.u * w, b.v * h, c.u * w, c.v * h, a.x, a.y, 0, 1,
                             channel(ca.red), channel(ca.green), channel(ca.blue), b.x, b.y, 0, 1,
                             channel(cb.red), channel(cb.green), channel(cb.blue), c.x, c.y, 0, 1,
                             channel(cc.red), channel(cc.green), channel(cc.blue));
  batch->endBatch();
}

void Graphics::DrawTrianglesTex(VoroImage* image, const TriVertex triangles[][3], int count) {
  KGraphic* picture = image ? image->GetPicture() : nullptr;
  if (!picture || !batch) return;
  PrepareDraw();
  SetImageState(image, picture);
  const float w = float(image->GetWidth()), h = float(image->GetHeight());
  batch->beginBatch(picture);
  for (int i = 0; i < count; ++i) {
    const TriVertex* t = triangles[i];
    Color c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = Color::ColorFromRGBAlpha(int(t[k].color), int(t[k].color >> 24));
    if (c[0].alpha == 0 && c[1].alpha == 0 && c[2].alpha == 0) continue;
    // Tiled pictures are drawn as a quad whose fourth corner repeats the third, tinted by the
    // first corner's colour.
    if (picture->isTiled()) {
      picture->setBlitColor(channel(c[0].red), channel(c[0].green), channel(c[0].blue),
                            channel(c[0].alpha));
      batch->blitArbitraryQuad(t[0].u * w, t[0].v * h, t[1].u * w, t[1].v * h, t[2].u * w,
                               t[2].v * h, t[2].u * w, t[2].v * h, t[0].x, t[0].y, t[1].x, t[1].y,
                               t[2].x, t[2].y, t[2].x, t[2].y);
    } else {
      // The first corner's alpha applies to the whole triangle through the blit colour; each
      // corner supplies its own red, green and blue.
      picture->setBlitColor(1, 1, 1, channel(c[0].alpha));
      batch->blitColoredTriangle(
          t[0].u * w, t[0].v * h, t[1].u * w, t[1].v * h, t[2].u * w, t[2].v * h, t[0].x, t[0].y, 0,
          1, channel(c[0].red), channel(c[0].green), channel(c[0].blue), t[1].x, t[1].y, 0, 1,
          channel(c[1].red), channel(c[1].green), channel(c[1].blue), t[2].x, t[2].y, 0, 1,
          channel(c[2].red), channel(c[2].green), channel(c[2].blue));
    }
  }
  batch->endBatch();
}

// ---- text ----

namespace {

// Any character that is not a hex digit counts as 0.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return 0;
}

int HexByte(const std::wstring& code, size_t at) {
  // Two digits, high first: "7f" gives 7 * 16 + 15 = 127. The caller must supply at + 1 within the
  // string.
  return HexDigit(code[at]) * 16 + HexDigit(code[at + 1]);
}

// The face's paragraph alignment of a justification.
int ParagraphAlignment(int justification) {
  // Any justification other than 0 or 1, including -1, is left aligned.
  if (justification == 0) return K_ALIGN_CENTER;
  if (justification == 1) return K_ALIGN_RIGHT;
  return K_ALIGN_LEFT;
}

constexpr wchar_t kCodeMark = L'^';
// The seventh character closes the code; its value is not checked.
constexpr size_t kCodeLength = 7;  // six digits or "oldclr", then one more character

}  // namespace

KTextFace* Graphics::PrepareTextFace() {
  if (!font) return nullptr;
  KTextFace* face = font->GetTextFace();
  if (!face) return nullptr;
  // Measuring calls also set the face's colour, because the face is prepared whether or not
  // anything is drawn.
  face->setBlitColor(channel(color.red), channel(color.green), channel(color.blue),
                     channel(color.alpha));
  face->setAlphaMode(drawMode == 1 ? 0 : 1);
  return face;
}

void Graphics::DrawText(const std::wstring& text, int x, int y) {
  if (!font || text.empty()) return;
  PrepareDraw();
  KTextFace* face = PrepareTextFace();
  if (!face) return;
  // Translation is truncated here, so transX 2.7 moves text by 2 while lines move by 2.7.
  const int left = x + int(transX);
  const int top = y + int(transY);
  const Rect visible = Rect(left, top, font->StringWidth(text), font->GetHeight()).Intersection(clip);
  if (visible.width <= 0 || visible.height <= 0) return;
  face->drawStringFromLeftF(text.c_str(), float(left), float(top), 0, 1, K_ENCODING_WIDE);
}

void Graphics::DrawTextClipped(const std::wstring& text, int x, int y) {
  if (!font || text.empty()) return;
  PrepareDraw();
  KTextFace* face = PrepareTextFace();
  if (!face) return;
  const int left = x + int(transX);
  const int top = y + int(transY);
  const Rect visible = Rect(left, top, font->StringWidth(text), font->GetAscent()).Intersection(clip);
  // The region's right and bottom come from the visible part of the box; its left and top stay at
  // the text's start.
  face->drawMultilineF(text.c_str(), float(left), float(top), float(visible.x + visible.width),
                       float(visible.y + visible.height), 0, 0, 0, -1, nullptr, nullptr,
                       K_ENCODING_WIDE);
}

Color Graphics::CodeColor(const std::wstring& code, int oldColor) const {
  // "oldclr" takes the red, green and blue bytes of the packed old colour. Any other code starting
  // with 'o' gives black, and the rest are read as hex pairs.
  if (code.compare(0, 6, L"oldclr") == 0) {
    return Color((oldColor >> 16) & 0xFF, (oldColor >> 8) & 0xFF, oldColor & 0xFF);
  }
  if (code[0] == L'o') return Color(0, 0, 0);
  return Color(HexByte(code, 0), HexByte(code, 2), HexByte(code, 4));
}

int Graphics::WriteString(const std::wstring& text, int x, int y, int fieldWidth,
                          int justification, bool draw, int offset, int length, int oldColor) {
  if (!font) return 0;
  // Centring or right alignment first measures the same part with drawing off. For field 100 and
  // width 40, centring adds 30 to x and right alignment adds 60.
  if (draw && (justification == 0 || justification == 1)) {
    const int measured = WriteString(text, x, y, fieldWidth, -1, false, offset, length, oldColor);
    x += justification == 0 ? (fieldWidth - measured) / 2 : fieldWidth - measured;
  }
  // The colour at the call becomes the old colour for any "^oldclr^" code; it is packed once
  // before any code changes it.
  if (oldColor == -1) oldColor = color.ToInt();
  // The offset is clamped to 0 through the text's size, so an offset past the end gives an empty
  // part.
  const size_t start = std::min(size_t(std::max(offset, 0)), text.size());
  const size_t count = length < 0 ? std::wstring::npos : size_t(length);
  const std::wstring part = text.substr(start, count);

  int advance = 0;
  std::wstring run;
  // Runs between codes are measured and drawn apart: no kerning across a code.
  auto endRun = [&]() {
    if (draw) DrawText(run, x + advance, y);
    advance += font->StringWidth(run);
    run.clear();
  };
  size_t i = 0;
  while (i < part.size()) {
    const wchar_t c = part[i];
    if (!colorCodes || c != kCodeMark) {
      run += c;
      ++i;
    } else if (i + 1 < part.size() && part[i + 1] == kCodeMark) {
      run += kCodeMark;
      i += 2;
    } else if (part.size() - i - 1 < kCodeLength) {
      // A code too short to be complete ends the text; the rest is neither drawn nor measured.
      break;
    } else {
      // Example: "ab^ff0000^cd" at i = 2 reads the code "ff0000^", draws "ab", turns the colour
      // red with its alpha kept, and continues at "cd".
      const Color code = CodeColor(part.substr(i + 1, kCodeLength), oldColor);
      const int alpha = color.alpha;
      endRun();
      // Measuring leaves the colour untouched; when drawing, the last code's colour remains after
      // the call.
      if (draw) SetColor(Color(code.red, code.green, code.blue, alpha));
      i += 1 + kCodeLength;
    }
  }
  if (draw) DrawText(run, x + advance, y);
  // The width is the runs already advanced past plus the final run.
  return advance + font->StringWidth(run);
}

int Graphics::DrawColoredString(const std::wstring& text, int x, int y, int oldColor) {
  const bool codesWere = colorCodes;
  colorCodes = true;
  // The field width is -1 and justification -1, so the text is left aligned at x. The caller's
  // colour-code setting is restored afterwards.
  const int written = WriteString(text, x, y, -1, -1, true, 0, -1, oldColor);
  colorCodes = codesWere;
  return written;
}

int Graphics::WriteWordWrapped(const std::wstring& text, int x, int y, int wrapWidth,
                               int lineSpacing, int justification, bool draw) {
  // The face is checked first, so PrepareTextFace below cannot return null.
  if (!font || !font->GetTextFace()) return 0;
  KTextFace* face = PrepareTextFace();
  // The face's spacing is changed only for this call and restored at the end, whether or not
  // anything is drawn.
  const float savedSpacing = face->getYSpacing();
  face->setYSpacing(float(lineSpacing == -1 ? font->GetAscent() : lineSpacing));
  const int alignment = ParagraphAlignment(justification);
  // Measured at the untranslated position; the translation enters only the box used for clipping.
  const int paragraphHeight =
      face->measureParagraphHeight({text.c_str(), x, x + wrapWidth, y, alignment, 0, -1});
  if (draw) {
    PrepareDraw();
    const Rect box(x + int(transX), y + int(transY), wrapWidth, paragraphHeight);
    const Rect visible = box.Intersection(clip);
    // A box wholly outside the clip has no corner to start from: nothing is drawn.
    if (visible.width > 0 && visible.height > 0) {
      face->drawParagraph(
          {text.c_str(), visible.x, visible.x + wrapWidth, visible.y, alignment, 0, -1});
    }
  }
  face->setYSpacing(savedSpacing);
  // Example: a paragraph 40 high with ascent 12 answers 52.
  return paragraphHeight + font->GetAscent();
}

int Graphics::GetWordWrappedHeight(const std::wstring& text, int wrapWidth, int lineSpacing,
                                   int justification) {
  // Measures at the origin without drawing.
  return WriteWordWrapped(text, 0, 0, wrapWidth, lineSpacing, justification, false);
}

int Graphics::GetWordWrappedHeightR(const std::wstring& text, const Rect& rect, int lineSpacing,
                                    int justification) {
  return WriteWordWrapped(text, rect.x, rect.y, rect.width, lineSpacing, justification, false);
}

int Graphics::WriteWordWrappedFit(const Rect& rect, const std::wstring& text, int lineSpacing,
                                  int justification, bool draw) {
  // Width 0 answers 0 before any measuring. A height of 0 or less skips the fitting and writes the
  // whole text.
  if (rect.width == 0) return 0;
  std::wstring fitted = text;
  auto tooHigh = [&]() {
    return GetWordWrappedHeightR(fitted, rect, lineSpacing, justification) > rect.height;
  };
  if (rect.height > 0 && tooHigh()) {
    std::vector<std::wstring> words;
    SplitWords(text, words, L"");
    while (tooHigh() && !words.empty()) {
      // Each pass cuts the last word plus one separator off the end. "one two three" becomes "one
      // two", then "one". The next cut would be -1, so the first word stays and the loop ends when
      // no words remain.
      const long cut = long(fitted.size()) - long(words.back().size() + 1);
      if (cut >= 0) fitted.resize(size_t(cut));
      words.pop_back();
    }
  }
  return WriteWordWrapped(fitted, rect.x, rect.y, rect.width, lineSpacing, justification, draw);
}

void SplitWords(const std::wstring& text, std::vector<std::wstring>& words,
                const std::wstring& delimiters) {
  // With no delimiters, the stream's extraction splits on white space.
  if (delimiters.empty()) {
    std::wistringstream stream(text);
    std::wstring word;
    while (stream >> word) words.push_back(word);
    return;
  }
  size_t start = 0;
  // Consecutive delimiters produce no empty words: "a,,b" with "," gives "a" and "b". The loop
  // ends when start passes the end, at text.size() + 1.
  while (start <= text.size()) {
    size_t end = text.find_first_of(delimiters, start);
    if (end == std::wstring::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace Voro
