/*
 * Draws text with inline colour codes, word wrapping and a justified typewriter reveal. A caret,
 * six characters and a caret change the colour, and two carets draw one caret; DrawColoredString
 * walks the runs between codes, measuring or drawing them, and DrawColoredStringUpTo clips it to a
 * character limit. WordWrapper measures character by character, breaks at spaces or mid-word and
 * draws each line through DrawColoredStringUpTo. WrapTextLines, JustifyLine and DrawRevealedText
 * lay out and reveal justified lines, and DrawRevealedJustifiedText keeps that layout in a static
 * between calls.
 */
#include "game/shell/GameText.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/GameTexts.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr wchar_t kCodeMark = L'^';
constexpr int kCodeLength = 8;  // caret, six characters, caret
// Characters fade in over the 10 positions past the shown count.
constexpr int kRevealSteps = 10;

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  // A character that is not hex reads as 0, so a malformed channel comes out as 0.
  return 0;
}

// The colour of the six characters after a caret; the current alpha stays.
Voro::Color CodeColor(const std::wstring& code, const Voro::Color& defaultColor, int alpha) {
  // "oldclr" restores the colour the call started with.
  if (code == L"oldclr")
    return Voro::Color(defaultColor.red, defaultColor.green, defaultColor.blue, alpha);
  // Any other code starting with 'o' gives black.
  if (code[0] == L'o') return Voro::Color(0, 0, 0, alpha);
  auto channel = [&code](int at) { return HexDigit(code[at]) * 16 + HexDigit(code[at + 1]); };
  // Three pairs of hex digits: "ff8000" gives 255, 128, 0.
  return Voro::Color(channel(0), channel(2), channel(4), alpha);
}

void DrawAt(Voro::Font* font, Voro::Graphics* g, float x, float y, const std::wstring& text) {
  // Empty runs are skipped.
  if (!text.empty()) font->DrawStringF(*g, x, y, text, *g->GetColor(), Voro::Rect());
}

}  // namespace

int JustifiedLine::CharCount() const {
  // The sum of word lengths, including the trailing spaces JustifyLine adds.
  return std::accumulate(words.begin(), words.end(), 0,
                         [](int sum, const std::wstring& word) { return sum + int(word.size()); });
}

// ---- colour codes ----

int DrawColoredString(Voro::Font* font, Voro::Graphics* g, const std::wstring& text, int x,
                      int y, int width, int justification, bool draw, int start, int length,
                      int defaultColor) {
  if (!font) return 0;
  // Centred (0) or right-aligned (1) text is first measured with a non-drawing pass: width 200 and
  // measured 120 shift x by 40 centred or 80 right.
  if (draw && (justification == 0 || justification == 1)) {
    const int measured =
        DrawColoredString(font, g, text, x, y, width, -1, false, start, length, defaultColor);
    x += justification == 0 ? (width - measured) / 2 : width - measured;
  }
  // -1 means the colour current at the call.
  const Voro::Color fallback =
      defaultColor == -1 ? *g->GetColor() : Voro::Color::ColorFromPacked(defaultColor);
  const int size = int(text.size());
  const int from = std::clamp(start, 0, size);
  // A negative length or one past the end runs to the end: start 5, length 10 in 12 characters
  // ends at 12.
  const int end = length < 0 || from + length > size ? size : from + length;
  std::wstring run;
  int advance = 0;
  auto flush = [&] {
    if (draw) DrawAt(font, g, float(x + advance), float(y), run);
    advance += font->StringWidth(run);
    run.clear();
  };
  for (int i = from; i < end;) {
    const wchar_t c = text[size_t(i)];
    if (c != kCodeMark) {
      run += c;
      ++i;
    } else if (i + 1 < end && text[size_t(i + 1)] == kCodeMark) {
      run += kCodeMark;
      i += 2;
    } else if (end - i < kCodeLength) {
      break;
    } else {
      // The pending run is drawn before the colour changes, so it keeps the old colour.
      flush();
      if (draw)
        g->SetColor(CodeColor(text.substr(size_t(i + 1), 6), fallback, g->GetColor()->alpha));
      i += kCodeLength;
    }
  }
  // The text after the last code.
  flush();
  return advance;
}

int DrawColoredStringUpTo(Voro::Font* font, Voro::Graphics* g, const std::wstring& text, int x,
                          int y, int width, int justification, bool draw, int start, int length,
                          int defaultColor, int charLimit) {
  if (charLimit >= 0) {
    // A start at or past the limit answers -1 and draws nothing; the wrapper stops on that.
    if (start >= charLimit) return -1;
    // Start 10, length 20 and limit 15 give length 5.
    if (length < 0 || start + length > charLimit) length = charLimit - start;
  }
  return DrawColoredString(font, g, text, x, y, width, justification, draw, start, length,
                           defaultColor);
}

// ---- word wrap ----

namespace {

// The walk of DrawWordWrappedText: one line at a time down the rectangle.
class WordWrapper {
 public:
  // shift is the width already used on the first line (the lastLineWidth passed in): the first
  // line starts that far right and counts it; NextLine sets it back to 0.
  WordWrapper(Voro::Font* font, Voro::Graphics* g, const Voro::Rect& rect,
              const std::wstring& text, int lineSpacing, int justification, int charLimit,
              int shift)
      : font_(font), g_(g), rect_(rect), text_(text), justification_(justification),
        charLimit_(charLimit), spacing_(lineSpacing == -1 ? font->GetLineSpacing() : lineSpacing),
        baseline_(font->GetAscent() - font->GetAscentPadding()), shift_(shift),
        lineWidth_(shift) {
    // Codes fall back to the colour at the call; an opaque alpha byte is written as 0.
    defaultColor_ = g->GetColor()->ToInt();
    if (((defaultColor_ >> 24) & 0xFF) == 0xFF) defaultColor_ &= 0x00FFFFFF;
  }

  // Answers the height used.
  int Run(int* maxLineWidth, int* lastLineWidth) {
    const int size = int(text_.size());
    bool ended = false;
    for (int i = 0; i < size && !ended;) {
      const wchar_t c = text_[size_t(i)];
      // A colour code is skipped without being measured.
      if (c == kCodeMark && i + 1 < size && text_[size_t(i + 1)] != kCodeMark) {
        i += kCodeLength;
        continue;
      }
      // Two carets advance by two but are measured as one caret.
      const int step = c == kCodeMark && i + 1 < size ? 2 : 1;
      const bool newline = c == L'\n';
      // The last space or newline is the break candidate for the current line.
      if (c == L' ' || newline) breakAt_ = i;
      lineWidth_ += font_->CharWidthKern(c, previous_);
      previous_ = c;
      // A character that fits continues the line; a newline always ends it.
      if (!newline && lineWidth_ <= rect_.width) {
        i += step;
        continue;
      }
      // With no break candidate the line is cut mid-word.
      i = breakAt_ < 0 ? CutLine(i, &ended) : BreakLine(newline);
    }
    if (!ended) FinishText();
    if (maxLineWidth) *maxLineWidth = maxWidth_;
    if (lastLineWidth) *lastLineWidth = lastWidth_;
    // Each finished line added one spacing, so one is taken back and the descent added below the
    // last baseline.
    return baseline_ + font_->GetDescent() - spacing_;
  }

 private:
  int DrawLine(int from, int count) {
    return DrawColoredStringUpTo(font_, g_, text_, rect_.x + shift_, rect_.y + baseline_,
                                 rect_.width, justification_, true, from, count, defaultColor_,
                                 charLimit_);
  }

  // Resets the per-line state; baseline moves down one spacing.
  void NextLine() {
    baseline_ += spacing_;
    lineWidth_ = 0;
    breakAt_ = -1;
    shift_ = 0;
    previous_ = 0;
  }

  // No space to break at: the line ends before the overflowing character, holding one
  // character at least.
  int CutLine(int at, bool* ended) {
    // At least one character even when it alone overflows, so the walk always advances.
    const int cut = std::max(at, lineStart_ + 1);
    const int drawn = DrawLine(lineStart_, cut - lineStart_);
    // -1 means the character limit was reached: the walk ends here.
    if (drawn == -1) {
      *ended = true;
      return cut;
    }
    maxWidth_ = std::max(maxWidth_, drawn);
    lastWidth_ = drawn;
    lineStart_ = cut;
    NextLine();
    return cut;
  }

  // Drawn only near the clip rectangle: long texts scroll through small boxes.
  int BreakLine(bool newline) {
    const Voro::Rect& clip = g_->clip;
    // The baseline in device coordinates, including the vertical translation.
    const int absolute = rect_.y + baseline_ + int(g_->transY);
    // Lines more than a spacing outside the clip are skipped, while widths and the baseline still
    // advance.
    if (absolute >= clip.y - spacing_ && absolute <= clip.y + clip.height + spacing_)
      DrawLine(lineStart_, breakAt_ - lineStart_);
    maxWidth_ = std::max(maxWidth_, lineWidth_ + shift_);
    // The break character is skipped; after a space further spaces are skipped too, after a
    // newline leading spaces stay.
    int next = breakAt_ + 1;
    if (!newline) {
      while (next < int(text_.size()) && text_[size_t(next)] == L' ') ++next;
    }
    lineStart_ = next;
    NextLine();
    return next;
  }

  void FinishText() {
    const int size = int(text_.size());
    if (lineStart_ < size) {
      const int drawn = DrawLine(lineStart_, size - lineStart_);
      // The limit was reached: no height or width is added.
      if (drawn == -1) return;
      maxWidth_ = std::max(maxWidth_, drawn);
      lastWidth_ = drawn;
      baseline_ += spacing_;
    } else if (size > 0 && text_.back() == L'\n') {
      baseline_ += spacing_;
      lastWidth_ = 0;
    }
  }

  Voro::Font* font_;
  Voro::Graphics* g_;
  const Voro::Rect& rect_;
  const std::wstring& text_;
  int justification_;
  int charLimit_;
  int spacing_;
  int baseline_;  // from the rectangle's top
  int shift_;
  int lineWidth_;
  int defaultColor_ = 0;
  int lineStart_ = 0;
  // -1 while the line has no break candidate.
  int breakAt_ = -1;
  wchar_t previous_ = 0;
  int maxWidth_ = 0;
  int lastWidth_ = 0;
};

}  // namespace

int DrawWordWrappedText(Voro::Font* font, Voro::Graphics* g, const Voro::Rect& rect,
                        const std::wstring& text, int lineSpacing, int justification,
                        int* maxLineWidth, int charLimit, int* lastLineWidth) {
  if (!font) return 0;
  // Colour codes change g's colour; it is restored after the walk.
  const Voro::Color saved = *g->GetColor();
  WordWrapper wrapper(font, g, rect, text, lineSpacing, justification, charLimit,
                      lastLineWidth ? *lastLineWidth : 0);
  const int height = wrapper.Run(maxLineWidth, lastLineWidth);
  g->SetColor(saved);
  return height;
}

// ---- justified lines ----

std::wstring GetNextWord(const std::wstring& text, int start) {
  const int size = int(text.size());
  std::wstring word;
  int i = std::max(start, 0);
  // A single space before the word is dropped; spaces in runs of two or more are kept: from index
  // 1 of "a  b" the word is "  b".
  for (; i < size && text[size_t(i)] == L' '; ++i) {
    const bool nextIsSpace = i + 1 < size && text[size_t(i + 1)] == L' ';
    const bool previousWasSpace = i > 0 && text[size_t(i - 1)] == L' ';
    if (nextIsSpace || previousWasSpace) word += L' ';
  }
  for (; i < size; ++i) {
    const wchar_t c = text[size_t(i)];
    if (c == L' ') break;
    word += c;
    // A newline is kept and ends the word.
    if (c == L'\n') break;
  }
  return word;
}

std::wstring GetFittingLine(const std::wstring& text, int start, Voro::Font* font, int width) {
  // Text that is one space gives no line.
  if (text == L" ") return std::wstring();
  std::wstring line;
  while (start + int(line.size()) < int(text.size())) {
    const std::wstring candidate = line + GetNextWord(text, start + int(line.size()));
    // A word ending in a newline ends the line there, newline included.
    if (!candidate.empty() && candidate.back() == L'\n') return candidate;
    const int candidateWidth = font->StringWidth(candidate);
    // An overflowing word ends the line; a first word that is already too wide gives an empty
    // line.
    if (candidateWidth > width) return line;
    line = candidate + L" ";
    // An exact fit also ends the line.
    if (candidateWidth == width) return line;
  }
  return line;
}

std::vector<std::wstring> WrapTextLines(const std::wstring& text, Voro::Font* font, int width) {
  std::vector<std::wstring> lines;
  for (int at = 0; at < int(text.size());) {
    std::wstring line = GetFittingLine(text, at, font, width);
    // An empty line stops the wrapping, so a word wider than the width ends the list there.
    if (line.empty()) break;
    at += int(line.size());
    lines.push_back(std::move(line));
  }
  return lines;
}

JustifiedLine JustifyLine(const std::wstring& line, Voro::Font* font, int width) {
  JustifiedLine justified;
  justified.text = line;
  justified.width = float(width);
  std::wstring text = line;
  if (!text.empty() && text.back() == L'\n') {
    // The newline becomes a space and marks the line as ending a paragraph.
    text.back() = L' ';
    justified.endsParagraph = true;
  }
  SplitWordsForWrap(text, justified.words);
  // Every word but the last gets a trailing space.
  for (size_t i = 0; i + 1 < justified.words.size(); ++i) justified.words[i] += L' ';
  for (const std::wstring& word : justified.words) justified.wordsWidth += font->StringWidth(word);
  if (justified.words.size() >= 2)
    justified.gap = float(width - justified.wordsWidth) / float(justified.words.size() - 1);
  return justified;
}

// ---- the typewriter reveal ----

int DrawRevealedText(Voro::Graphics* g, const JustifiedLine& line, int x, int y, Voro::Font* font,
                     int shown) {
  const Voro::Color base = *g->GetColor();
  float pen = float(x);
  int index = 0;
  for (size_t w = 0; w < line.words.size(); ++w) {
    for (wchar_t c : line.words[w]) {
      // More than 10 past the shown count: drawing stops, but the full count is returned so the
      // caller's running total stays right.
      if (index > shown + kRevealSteps) return line.CharCount();
      // Past the shown count alpha falls by 25.5 a character: shown + 1 gives 255 - 25 = 230,
      // shown + 10 gives 0.
      if (index > shown)
        g->SetColor(Voro::Color(base.red, base.green, base.blue,
                                (shown - index) * 255 / kRevealSteps + 255));
      const std::wstring character(1, c);
      DrawAt(font, g, pen, float(y), character);
      pen += float(font->StringWidth(character));
      ++index;
    }
    // A paragraph's last line is not stretched.
    if (w + 1 < line.words.size() && !line.endsParagraph) pen += line.gap;
  }
  return line.CharCount();
}

namespace {

struct RevealLayout {
  std::wstring text;
  std::vector<JustifiedLine> lines;
  int charCount = 0;
};

RevealLayout& TheRevealLayout() {
  // One layout for every caller; it holds the last text laid out.
  static RevealLayout layout;
  return layout;
}

}  // namespace

int DrawRevealedJustifiedText(Voro::Graphics* g, const std::wstring& text, int x, int y,
                              int lineHeight, int width, Voro::Font* font, float percent) {
  RevealLayout& layout = TheRevealLayout();
  // Laid out again only when the text differs or no lines exist; a new font or width with the same
  // text reuses the old layout.
  if (text != layout.text || layout.lines.empty()) {
    layout.text = text;
    layout.lines.clear();
    layout.charCount = 0;
    for (const std::wstring& line : WrapTextLines(text, font, width)) {
      layout.lines.push_back(JustifyLine(line, font, width));
      layout.charCount += layout.lines.back().CharCount();
    }
    // The text's last line is never stretched.
    if (!layout.lines.empty()) layout.lines.back().endsParagraph = true;
  }
  // Without graphics only the layout is made and the line count returned.
  if (g) {
    // A percentage of all characters: 50 of 120 shows 60.
    const int show = int(float(layout.charCount) * percent / 100.0f);
    int above = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      // Subtracting the characters of lines above turns the total into this line's own count.
      above += DrawRevealedText(g, layout.lines[i], x, y + int(i) * lineHeight, font, show - above);
    }
  }
  return int(layout.lines.size());
}
