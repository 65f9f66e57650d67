// The table of every text the player reads, by integer id, and the small line reader and
// word splitters that the game's other text formats share.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

// "data/gametexts.txt": UTF-16 little-endian, one "<id> <text>" per line. Id -1 is the
// window title; id 0 never holds a text.
class GameTexts {
 public:
  static constexpr const char* FileName = "data/gametexts.txt";
  // Far above any game's texts; a larger file is not a text table.
  static constexpr int64_t kMaxFileBytes = int64_t(64) << 20;

  // Reads the file into the table; a file that cannot be read leaves the table empty.
  void Load(const std::string& path = FileName);
  // Empty when the id is absent.
  std::wstring Get(int id) const;
  bool Has(int id) const;

 private:
  std::map<int, std::wstring> texts_;
};

// The next non-empty line, empty only at the end of the stream. Inside a line a backslash
// followed by n becomes a line break and a tab becomes four spaces. The wide reader keeps
// carriage returns; the byte reader drops them.
std::wstring ReadWideTextLine(std::wistream& in);
std::string ReadTextLine(std::istream& in);

// The characters before the first space, or the whole text.
std::wstring FirstWordW(const std::wstring& text);

// Words separated by spaces: runs of spaces give no empty words, but a text that begins
// with a space gives an empty first word.
void SplitBySpaces(const std::string& text, std::vector<std::string>& words);
void SplitBySpacesW(const std::wstring& text, std::vector<std::wstring>& words);
void SplitBySpacesToSet(const std::string& text, std::set<std::string>& words);
std::string JoinWithSpaces(const std::vector<std::string>& words);

// The leading decimal number of a text, as the game's files write numbers; 0 when the text
// starts with no number ("nan", "inf" and hexadecimal numbers are none). A number beyond
// the range of its type is clamped to the type's largest value, which the readers' range
// checks (game/shell/XmlNumbers.h) refuse: only they call these.
int TextToInt(const std::string& text);
int TextToInt(const std::wstring& text);
float TextToFloat(const std::string& text);

// Words for line wrapping: a space ends a word only when it follows a non-space at
// position 2 or later, so a one-letter first word stays with the next word and extra
// spaces start the following word.
void SplitWordsForWrap(const std::wstring& text, std::vector<std::wstring>& words);
