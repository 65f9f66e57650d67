// The game's text drawing with its image fonts: colour-coded strings, word-wrapped
// paragraphs, justified lines and the typewriter reveal of cut-scene and help texts.
//
// Colour codes are a caret, six hexadecimal digits and a caret ("^FF8000^"), or "^oldclr^"
// for the default colour; "^^" writes one caret; a code cut off by the end of the text
// stops the drawing there. Codes take no width. Positions are baselines.
#pragma once

#include <string>
#include <vector>

namespace Voro {
class Font;
class Graphics;
struct Rect;
}  // namespace Voro

// One line of a justified text: words with one trailing space each but the last, and the
// gap that spreads them over the width.
struct JustifiedLine {
  std::wstring text;
  int wordsWidth = 0;
  std::vector<std::wstring> words;
  float gap = 0;
  float width = 0;
  bool endsParagraph = false;

  // Characters over all the words.
  int CharCount() const;
};

// Draws (when draw) and measures text[start, start + length) (length -1: to the end),
// left (-1), centred (0) or right (1) in the width. defaultColor -1 is the current colour,
// else 0xAARRGGBB (alpha 0 meaning opaque). Answers the width.
int DrawColoredString(Voro::Font* font, Voro::Graphics* g, const std::wstring& text, int x,
                      int y, int width, int justification, bool draw, int start, int length,
                      int defaultColor);
// The same with the part cut at the character limit (-1: none); -1 when nothing is left.
int DrawColoredStringUpTo(Voro::Font* font, Voro::Graphics* g, const std::wstring& text, int x,
                          int y, int width, int justification, bool draw, int start, int length,
                          int defaultColor, int charLimit);
// Wraps the text into the rectangle's width from its top (lineSpacing -1: the font's) and
// answers the height used. maxLineWidth receives the widest line; lastLineWidth, when
// given, is where the first line starts and receives the last line's width. A newline
// breaks the line; a word wider than the width is cut before the character that overflows.
int DrawWordWrappedText(Voro::Font* font, Voro::Graphics* g, const Voro::Rect& rect,
                        const std::wstring& text, int lineSpacing, int justification,
                        int* maxLineWidth, int charLimit, int* lastLineWidth);

// The word from start: a single separating space is dropped, longer runs of spaces stay
// whole, a newline ends the word and belongs to it.
std::wstring GetNextWord(const std::wstring& text, int start);
// The next line from start that fits the width; empty when its first word does not fit.
std::wstring GetFittingLine(const std::wstring& text, int start, Voro::Font* font, int width);
// Every line in order, up to a word wider than the width.
std::vector<std::wstring> WrapTextLines(const std::wstring& text, Voro::Font* font, int width);
JustifiedLine JustifyLine(const std::wstring& line, Voro::Font* font, int width);
// The line with the typewriter edge: characters up to index shown in the current colour,
// the next ten fading out, nothing after them. Answers the line's character count.
int DrawRevealedText(Voro::Graphics* g, const JustifiedLine& line, int x, int y, Voro::Font* font,
                     int shown);
// Lays out the text (one layout kept for the whole game, keyed by the text alone) and,
// with a Graphics, draws its first percent line by line. Answers the number of lines.
int DrawRevealedJustifiedText(Voro::Graphics* g, const std::wstring& text, int x, int y,
                              int lineHeight, int width, Voro::Font* font, float percent);
