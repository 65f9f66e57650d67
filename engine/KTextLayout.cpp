#include "engine/KTextLayout.h"

#include "engine/KTextFace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

int clampToInt(double value) {
  if (!std::isfinite(value)) return 0;
  if (value <= double(INT_MIN)) return INT_MIN;
  if (value >= double(INT_MAX)) return INT_MAX;
  return int(value);
}

int roundTextCoordinate(float value) {
  const double whole = std::trunc(double(value));
  return clampToInt(double(value) - whole >= 0.5 ? whole + 1 : whole);
}

namespace {

constexpr size_t kMaxLineCharacters = 4094;
constexpr char32_t kSpaceCharacter = U' ';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kByteOrderMark = 0xFEFF;

// Ideographic text has no spaces: meeting such a character lets the rest of the line break
// between any two characters.
bool breaksAnywhere(char32_t c) { return c >= 0x1000 && c <= 0xFFFF && c != kByteOrderMark; }

// One line of the text: its printable characters and the index of its first character
// among all the characters decoded.
struct Line {
  std::u32string characters;
  int firstIndex = 0;
};

// Reads the next line; false once the text has ended before it.
class LineReader {
 public:
  LineReader(const void* text, KTextEncoding encoding) : text_(text), encoding_(encoding) {}

  bool next(Line& line) {
    if (ended_) return false;
    line.characters.clear();
    line.firstIndex = decoded_;
    for (;;) {
      const char32_t c = decodeCharacter(encoding_, text_, &position_, true);
      if (c == 0) {
        ended_ = true;
        break;
      }
      ++decoded_;
      if (c == kLineFeed) break;
      if (c < 32 || c == kByteOrderMark) continue;
      if (line.characters.size() < kMaxLineCharacters) line.characters += c;
    }
    return true;
  }

 private:
  const void* text_;
  KTextEncoding encoding_;
  long position_ = 0;
  int decoded_ = 0;
  bool ended_ = false;
};

// A row of a line: characters [start, end) are shown; the next row starts at next.
struct Row {
  size_t start = 0, end = 0, next = 0;
};

class ParagraphLayout {
 public:
  ParagraphLayout(KTextFace& face, KTextLayoutMode mode, KTextLayout& layout)
      : face_(face),
        mode_(mode),
        layout_(layout),
        boxWidth_(float(layout.right) - float(layout.left)),
        lineHeight_(layout.lineHeight < 0 ? float(face.getHeight()) : layout.lineHeight),
        lineSpacing_(face.getYSpacing()),
        y_(float(layout.top)) {}

  float run() {
    LineReader reader(layout_.text, face_.getEncoding());
    Line line;
    bool going = true;
    while (going && reader.next(line)) going = layOutLine(line);
    face_.setSpaceAdvance(0);
    return mode_ == K_LAYOUT_WIDEST ? widest_ : y_ - lineSpacing_;
  }

 private:
  // False when the layout has found its answer.
  bool layOutLine(const Line& line) {
    const std::u32string& characters = line.characters;
    if (characters.empty()) {
      advanceRow();
      return true;
    }
    breakAnywhere_ = layout_.alignment == K_ALIGN_JUSTIFY_CHARS ||
                     layout_.alignment == K_ALIGN_JUSTIFY_CHARS_SPACED;
    for (size_t start = 0; start < characters.size();) {
      const Row row = findRow(characters, start);
      if (!layOutRow(line, row)) return false;
      advanceRow();
      start = row.next;
    }
    return true;
  }

  void advanceRow() { y_ += lineHeight_ + lineSpacing_; }

  bool isBreakBefore(char32_t c) {
    if (breaksAnywhere(c)) breakAnywhere_ = true;
    return c == kSpaceCharacter || breakAnywhere_;
  }

  Row findRow(const std::u32string& characters, size_t start) {
    const size_t length = characters.size();
    float width = -face_.getCharOffsetX(characters[start]);
    size_t i = start;
    size_t lastBreak = 0;  // 0: none (a break at the row's start would leave it empty)
    while (i < length && width <= boxWidth_) {
      if (isBreakBefore(characters[i]) && i > start) lastBreak = i;
      width += face_.getCharWidth(characters[i], layout_.spacing);
      ++i;
    }
    Row row;
    row.start = start;
    if (width <= boxWidth_) {
      row.end = length;
    } else if (lastBreak != 0) {
      row.end = lastBreak;
    } else {
      // Nothing to break at before the edge: the word stands alone and overflows the box.
      row.end = i;
      while (row.end < length && !isBreakBefore(characters[row.end])) ++row.end;
    }
    // Every row takes at least one character, or a box narrower than one character (or of
    // negative width) would give empty rows for ever.
    row.end = std::max(row.end, start + 1);
    row.next = row.end;
    if (layout_.alignment != K_ALIGN_JUSTIFY_CHARS_SPACED) {
      while (row.end > start && characters[row.end - 1] == kSpaceCharacter) --row.end;
      while (row.next < length && characters[row.next] == kSpaceCharacter) ++row.next;
    }
    return row;
  }

  // False when the layout has found its answer.
  bool layOutRow(const Line& line, const Row& row) {
    const std::u32string text = line.characters.substr(row.start, row.end - row.start);
    const int length = int(text.size());
    const float width = face_.getStringWidth(text.c_str(), layout_.spacing, 1.0f, K_ENCODING_UTF32);
    widest_ = std::max(widest_, width);

    float extraSpacing = 0;
    float spaceAdvance = 0;
    const bool justified =
        layout_.alignment >= K_ALIGN_JUSTIFY && row.end + 2 <= line.characters.size();
    if (justified && breakAnywhere_) {
      if (length >= 2) extraSpacing = (boxWidth_ - width) / float(length - 1);
    } else if (justified) {
      const auto spaces = std::count(text.begin(), text.end(), kSpaceCharacter);
      if (spaces > 0) spaceAdvance = (boxWidth_ - width) / float(spaces);
    }
    // Set for every row, so that a row after a justified one is not stretched too.
    face_.setSpaceAdvance(spaceAdvance);

    float x = float(layout_.left);
    if (layout_.alignment == K_ALIGN_RIGHT) x = float(layout_.right) - width;
    if (layout_.alignment == K_ALIGN_CENTER) x = float(layout_.left) + (boxWidth_ - width) / 2;
    const int rowX = roundTextCoordinate(x);
    const float rowTopF = y_ + float(layout_.offsetY);
    const int rowTop = clampToInt(rowTopF);
    const int topInBox = clampToInt(rowTopF - float(layout_.top));
    const float spacing = layout_.spacing + extraSpacing;
    const float offsetX = float(rowX) + float(layout_.offsetX) - float(layout_.left);

    const int firstIndex = line.firstIndex + int(row.start);
    const bool lastRow = row.next >= line.characters.size();
    // In 64 bits: the asked index may be anything.
    const int64_t fromRowStart = int64_t(layout_.charIndex) - firstIndex;
    const bool charInRow =
        fromRowStart >= 0 && (fromRowStart < length || (lastRow && fromRowStart == length));
    const int indexInRow = charInRow ? int(fromRowStart) : -1;

    switch (mode_) {
      case K_LAYOUT_DRAW:
        face_.drawStringFromLeft(text.c_str(), rowX, clampToInt(y_), spacing, K_ENCODING_UTF32);
        return true;
      case K_LAYOUT_DRAW_RANGE:
        if (float(rowTop) + lineHeight_ >= float(layout_.top) && rowTop < layout_.bottom) {
          face_.drawMultiline(text.c_str(), layout_.left, layout_.top, layout_.right,
                              layout_.bottom, clampToInt(offsetX), topInBox, spacing,
                              charInRow ? indexInRow : -1, layout_.callback, layout_.user,
                              K_ENCODING_UTF32);
        }
        return true;
      case K_LAYOUT_CHAR_BOX: {
        float left, right;
        if (!charInRow || !face_.getCharPositionF(text.c_str(), 0, 0, offsetX, spacing, indexInRow,
                                                  &left, &right, K_ENCODING_UTF32))
          return true;
        layout_.found = true;
        layout_.boxLeft = clampToInt(std::floor(left));
        layout_.boxRight = clampToInt(std::floor(right));
        layout_.boxTop = topInBox;
        layout_.boxBottom = clampToInt(double(topInBox) + std::trunc(double(lineHeight_)));
        return false;
      }
      case K_LAYOUT_CHAR_AT: {
        const float top = float(topInBox);
        const float hitY = float(layout_.hitY);
        if (hitY < top || hitY >= top + lineHeight_ + lineSpacing_) return true;
        const int index = face_.getCharIndexAtF(text.c_str(), 0, 0, offsetX, spacing,
                                                float(layout_.hitX), false, K_ENCODING_UTF32);
        layout_.hitIndex = index < 0 ? -1 : firstIndex + index;
        return false;
      }
      default:
        return true;
    }
  }

  KTextFace& face_;
  const KTextLayoutMode mode_;
  KTextLayout& layout_;
  const float boxWidth_;
  const float lineHeight_;
  const float lineSpacing_;
  float y_;
  float widest_ = 0;
  bool breakAnywhere_ = false;
};

}  // namespace

float layoutText(KTextFace& face, KTextLayoutMode mode, KTextLayout& layout) {
  return ParagraphLayout(face, mode, layout).run();
}
