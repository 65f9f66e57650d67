/*
 * Stands in for the framework's drawing context: each draw call becomes a DrawnItem in `drawn`,
 * carrying the colour, draw mode, colourising and smoothing current at that moment, and nothing is
 * drawn. Images are placed through their matrix, while fills, texts and triangles are placed by
 * their plain coordinates. Tests then search the list by image path or print it with describe().
 * Image names are cached per image pointer, so repeated draws of one picture skip the
 * wide-to-narrow conversion.
 */
#include "tests/support/RecordingGraphics.h"

#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>

namespace test {

namespace {

// An empty ending always matches, which is how images() gets every picture.
bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::string RecordingGraphics::describe() const {
  std::string text;
  for (const DrawnItem& item : drawn) {
    text += item.kind + " " + item.image;
    // %g keeps whole numbers short, so a corner at 12.0,4.5 prints as " 12,4.5".
    for (const auto& corner : item.corners) text += Voro::FormatString(" %g,%g", corner[0], corner[1]);
    text += Voro::FormatString(" src %g,%g,%g,%g rgba %d,%d,%d,%d mode %d%s%s\n", item.src.x,
                               item.src.y, item.src.width, item.src.height, item.color.red,
                               item.color.green, item.color.blue, item.color.alpha, item.drawMode,
                               item.colorized ? " colorized" : "", item.filtered ? " filtered" : "");
  }
  return text;
}

// Min and max over all four corners, so the box stays right when the matrix rotates or flips the
// picture.
float DrawnItem::left() const {
  return std::min({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
}
float DrawnItem::top() const {
  return std::min({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
}
float DrawnItem::right() const {
  return std::max({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
}
float DrawnItem::bottom() const {
  return std::max({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
}

// Only "image" items are searched; fills, texts and triangles never match, even when their text
// ends in the ending.
std::vector<DrawnItem> RecordingGraphics::imagesEndingIn(const std::string& ending) const {
  std::vector<DrawnItem> found;
  for (const DrawnItem& item : drawn)
    if (item.kind == "image" && endsWith(item.image, ending)) found.push_back(item);
  return found;
}

int RecordingGraphics::indexOf(const std::string& ending) const {
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i].kind == "image" && endsWith(drawn[i].image, ending)) return int(i);
  return -1;
}

const std::string& RecordingGraphics::imageName(Voro::VoroImage* image) {
  // operator[] adds an empty entry on first sight of an image, so the path comparison below always
  // triggers for a new image that has a path.
  Named& named = names_[image];
  // A differing path means another picture now lives at this address, so the name is rebuilt
  // rather than reused.
  if (named.path != image->GetFilePath()) {
    named.path = image->GetFilePath();
    named.name = Voro::ToNarrow(named.path);
    std::replace(named.name.begin(), named.name.end(), '\\', '/');
  }
  return named.name;
}

// Each item starts from the context's current state; callers then overwrite what is their own,
// such as the image's filtering.
DrawnItem RecordingGraphics::withState(const std::string& kind) const {
  DrawnItem item;
  item.kind = kind;
  item.color = color;
  item.drawMode = drawMode;
  item.colorized = colorizeImages;
  item.filtered = smoothing;
  return item;
}

// Placed as the framework places it: the source centred on the origin, through the
// matrix, then moved to (x, y) plus the translation; clamped at the image's far edges.
void RecordingGraphics::DrawImageMatrixFRect(Voro::VoroImage* image, const Voro::Matrix3& matrix,
                                             const Voro::FRect& src, const Voro::FRect&, float x,
                                             float y) {
  if (!image) return;
  // Clamping only shortens the far edges: with an image 100 wide and a source at x 90 of width 20,
  // the width becomes 10.
  Voro::FRect part = src;
  if (part.x + part.width > image->GetWidth()) part.width = image->GetWidth() - part.x;
  if (part.y + part.height > image->GetHeight()) part.height = image->GetHeight() - part.y;
  // A source lying wholly past the image's edge (x at or beyond its width) leaves nothing to draw,
  // and no item is recorded.
  if (part.width <= 0 || part.height <= 0) return;
  DrawnItem item = withState("image");
  item.image = imageName(image);
  item.src = part;
  // A picture marked for no smoothing is recorded unfiltered even while the context smooths.
  item.filtered = smoothing && !image->GetNoSmoothing();
  item.matrix = matrix;
  // The stored matrix already contains the final position, so the corners below come out in screen
  // coordinates.
  item.matrix.Translate(x + transX, y + transY);
  const float w = float(part.width), h = float(part.height);
  // Corners of the clamped source, centred on the origin; with an identity matrix, a 10 x 20
  // source drawn at (5, 5) lands from (0, -5) to (10, 15).
  const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    const Voro::Vector2 p = item.matrix.TransformPoint(Voro::Vector2(corners[i][0], corners[i][1]));
    item.corners[i][0] = p.x;
    item.corners[i][1] = p.y;
  }
  drawn.push_back(std::move(item));
}

void RecordingGraphics::FillRect(int x, int y, int width, int height) {
  DrawnItem item = withState("fill");
  // Translation is added before the size: x 2, width 4 and transX 10 give left 12 and right 16.
  const float l = x + transX, t = y + transY, r = l + width, b = t + height;
  const float corners[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
  // Copies all eight floats in one go, since both 4 x 2 arrays are laid out contiguously.
  std::copy(&corners[0][0], &corners[0][0] + 8, &item.corners[0][0]);
  drawn.push_back(std::move(item));
}

void RecordingGraphics::FillRectR(const Voro::Rect& rect) {
  FillRect(rect.x, rect.y, rect.width, rect.height);
}

void RecordingGraphics::DrawText(const std::wstring& text, int x, int y) {
  DrawnItem item = withState("text");
  item.image = Voro::ToNarrow(text);
  // All four corners sit on the text's position, so left equals right and the centre is that
  // point.
  for (auto& corner : item.corners) {
    corner[0] = x + transX;
    corner[1] = y + transY;
  }
  drawn.push_back(std::move(item));
}

void RecordingGraphics::DrawTrianglesTex(Voro::VoroImage* image,
                                         const Voro::TriVertex triangles[][3], int count) {
  // A missing image or a zero or negative count records nothing.
  if (!image || count <= 0) return;
  DrawnItem item = withState("triangles");
  item.image = imageName(image);
  // Only the first vertex of the first triangle is kept, as every corner and without the
  // translation; the other vertices are not recorded.
  const Voro::TriVertex& first = triangles[0][0];
  for (auto& corner : item.corners) {
    corner[0] = first.x;
    corner[1] = first.y;
  }
  drawn.push_back(std::move(item));
}

}  // namespace test
