// Paragraph layout: word wrap, alignment and justification of a multi-line text inside a
// box, on top of a text face's single-row operations. It serves the six paragraph
// operations of every face.
#pragma once

#include <cstdint>

class KTextFace;

// Called around the highlighted character of a clipped row: phase 0 before it is drawn,
// 1 after it, 2 after the whole row, with the character's box.
using KTextGlyphCallback = void (*)(KTextFace* face, void* user, int phase, float left, float top,
                                    float right, float bottom);

enum KTextAlignment : int {
  K_ALIGN_LEFT = 0,
  K_ALIGN_RIGHT = 1,
  K_ALIGN_CENTER = 2,
  K_ALIGN_JUSTIFY = 3,               // stretched at spaces
  K_ALIGN_JUSTIFY_CHARS = 4,         // stretched between characters, broken anywhere
  K_ALIGN_JUSTIFY_CHARS_SPACED = 5,  // as 4, keeping spaces at row ends and starts
};

// The paragraph records, passed by value. Texts are in the face's default encoding; a line
// height below 0 means the face's own height.
struct KTextParagraph {
  const void* text;
  int left, right, top;
  int alignment;
  float spacing;
  float lineHeight;
};

struct KTextParagraphRange {
  const void* text;
  int left, top, right, bottom;
  int alignment;
  int offsetX, offsetY;
  float spacing;
  int highlightIndex;
  KTextGlyphCallback callback;
  void* user;
  float lineHeight;
};

struct KTextParagraphQuery {
  const void* text;
  int left, top, right, bottom;
  int alignment;
  int offsetX, offsetY;
  float spacing;
  int charIndex;
  int *answerLeft, *answerTop, *answerRight, *answerBottom;  // relative to the box
  float lineHeight;
};

struct KTextParagraphHit {
  const void* text;
  int left, top, right, bottom;
  int alignment;
  int offsetX, offsetY;
  float spacing;
  int x, y;  // relative to the box
  float lineHeight;
};

enum KTextLayoutMode : int {
  K_LAYOUT_HEIGHT = 0,
  K_LAYOUT_DRAW = 1,
  K_LAYOUT_DRAW_RANGE = 2,  // clipped to the box, with a highlighted character
  K_LAYOUT_CHAR_BOX = 3,
  K_LAYOUT_CHAR_AT = 4,
  K_LAYOUT_WIDEST = 5,
};

// Everything one layout pass reads, and the answers of modes 3 and 4.
struct KTextLayout {
  const void* text = nullptr;
  int left = 0, top = 0, right = 0, bottom = 0;
  int alignment = K_ALIGN_LEFT;
  int offsetX = 0, offsetY = 0;
  float spacing = 0;
  float lineHeight = -1;
  int charIndex = -1;  // mode 2: the highlighted character; mode 3: the one asked for
  KTextGlyphCallback callback = nullptr;
  void* user = nullptr;
  int hitX = 0, hitY = 0;  // mode 4

  bool found = false;  // mode 3
  int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  int hitIndex = -1;  // mode 4
};

// Lays the text out row by row with the face. Mode 5 returns the widest row's width; the
// others the bottom of the last row. Resets the face's space advance to 0.
float layoutText(KTextFace& face, KTextLayoutMode mode, KTextLayout& layout);

// The integer part, plus one when the fraction is at least 0.5; as clampToInt beyond.
int roundTextCoordinate(float value);

// The integer part of a coordinate or size: NaN and infinities give 0, finite values past
// the int range the nearest end of it (spacing and heights come from callers and files, and
// converting such values directly is undefined).
int clampToInt(double value);
