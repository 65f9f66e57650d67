/*
 * Turns the text of a .ptc file into emitter descriptions, one line at a time. An "emitter NAME"
 * line opens a block, and each later non-empty line is a setting of that block. Each setting goes
 * by its keyword to a reader that parses its values, clamps them to range and stores them.
 * Problems go to the log as "file:line: message"; a rejected line changes nothing and reading
 * carries on.
 */
#include "platform/particles/PtcReader.h"

#include "platform/particles/MP_Adapters.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Holds references to the caller's file name and log, so it must not outlive the ReadPtc call,
// which builds one Line per line of text.
struct Line {
  const std::string& fileName;
  int number;
  const PtcLog& log;

  void Report(const std::string& what) const {
    if (log) log(fileName + ":" + std::to_string(number) + ": " + what);
  }
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // Everything from the first '#' on is a comment. With no '#', find returns npos and substr keeps
  // the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool ParseFloat(const std::string& word, float* value) {
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(word.c_str(), &end);
  // Rejects empty text, trailing characters, results out of double range, and inf or nan.
  if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(parsed))
    return false;
  *value = float(parsed);
  // A finite double can still overflow a float: "1e300" parses as a double but becomes infinite
  // here, so it is refused.
  return std::isfinite(*value);
}

bool ParseColor(const std::string& word, uint32_t* value) {
  // At most eight hex digits are allowed, so the value fits in 32 bits. Fewer digits fill from the
  // low end, so "FF" gives 0x000000FF.
  if (word.empty() || word.size() > 8 ||
      word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  *value = uint32_t(std::strtoul(word.c_str(), nullptr, 16));
  return true;
}

float Clamped(const Line& line, float value, float low, float high) {
  if (value >= low && value <= high) return value;
  line.Report("value out of range, clamped");
  return std::min(std::max(value, low), high);
}

// Numbers after the keyword, each clamped to its range; false (reported) when the count
// or a number is wrong.
bool ReadNumbers(const Line& line, const std::vector<std::string>& words, float low, float high,
                 std::vector<float*> out) {
  if (words.size() != out.size() + 1) {
    line.Report("\"" + words[0] + "\" takes " + std::to_string(out.size()) + " value(s)");
    return false;
  }
  std::vector<float> values(out.size());
  // Every value is parsed before any is stored, so a bad second number also leaves the first
  // setting unchanged.
  for (size_t i = 0; i < out.size(); ++i) {
    if (!ParseFloat(words[i + 1], &values[i])) {
      line.Report("\"" + words[i + 1] + "\" is not a number");
      return false;
    }
  }
  for (size_t i = 0; i < out.size(); ++i) *out[i] = Clamped(line, values[i], low, high);
  return true;
}

bool ReadInt(const Line& line, const std::vector<std::string>& words, int low, int high,
             int* out) {
  float value = 0;
  // The value is clamped as a float and then truncated toward zero, so "loop 1.7" sets 1.
  if (!ReadNumbers(line, words, float(low), float(high), {&value})) return false;
  *out = int(value);
  return true;
}

bool ReadTexture(const Line& line, const std::vector<std::string>& words, MP_EmitterDesc* desc) {
  if (words.size() != 4) {
    line.Report("\"texture\" takes a file name, a width and a height");
    return false;
  }
  if (!MP_IsPlainTextureName(words[1])) {
    line.Report("texture \"" + words[1] + "\" is not a plain file name with an extension");
    return false;
  }
  float width = 0, height = 0;
  // The keyword goes back in front, so ReadNumbers sees a keyword plus two values and its messages
  // name the keyword.
  const std::vector<std::string> size = {words[0], words[2], words[3]};
  if (!ReadNumbers(line, size, 1, kMaxTextureSide, {&width, &height})) return false;
  desc->texture = words[1];
  desc->textureWidth = int(width);
  desc->textureHeight = int(height);
  return true;
}

bool ReadColors(const Line& line, const std::vector<std::string>& words, MP_EmitterDesc* desc) {
  uint32_t start = 0, end = 0;
  if (words.size() != 3 || !ParseColor(words[1], &start) || !ParseColor(words[2], &end)) {
    line.Report("\"color\" takes two AARRGGBB values");
    return false;
  }
  desc->colorStart = start;
  desc->colorEnd = end;
  return true;
}

bool ReadFlag(const Line& line, const std::vector<std::string>& words, bool* flag) {
  if (words.size() != 1) {
    line.Report("\"" + words[0] + "\" takes no value");
    return false;
  }
  *flag = true;
  return true;
}

// One setting line of an emitter block.
void ReadSetting(const Line& line, const std::vector<std::string>& words, MP_EmitterDesc* d) {
  // ReadPtc passes only non-empty word lists, so the key always exists. The readers' results are
  // ignored: a rejected line just keeps the default or the earlier value.
  const std::string& key = words[0];
  constexpr float kLong = 3600, kFar = 100000;
  if (key == "texture") ReadTexture(line, words, d);
  else if (key == "additive") ReadFlag(line, words, &d->additive);
  else if (key == "loop") ReadInt(line, words, 0, 2, &d->loopMode);
  else if (key == "duration") ReadNumbers(line, words, 0.01f, kLong, {&d->duration});
  else if (key == "rate") ReadNumbers(line, words, 0, 10000, {&d->rate});
  else if (key == "life") ReadNumbers(line, words, 0.01f, kLong, {&d->life});
  else if (key == "speed") ReadNumbers(line, words, -kFar, kFar, {&d->speed});
  else if (key == "direction") ReadNumbers(line, words, -360, 360, {&d->direction});
  else if (key == "spread") ReadNumbers(line, words, 0, 360, {&d->spread});
  else if (key == "size") ReadNumbers(line, words, 0, 1024, {&d->sizeStart, &d->sizeEnd});
  else if (key == "color") ReadColors(line, words, d);
  else if (key == "gravity") ReadNumbers(line, words, -kFar, kFar, {&d->gravity});
  else if (key == "max") ReadInt(line, words, 0, kMaxParticlesPerEmitter, &d->maxParticles);
  else line.Report("unknown setting \"" + key + "\"");
}

}  // namespace

std::vector<MP_EmitterDesc> ReadPtc(const std::string& text, const std::string& fileName,
                                    const PtcLog& log) {
  std::vector<MP_EmitterDesc> emitters;
  // Settings after a bad "emitter" line belong to no emitter and are skipped.
  bool inEmitter = false;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    const Line line{fileName, ++number, log};
    const std::vector<std::string> words = Words(raw);
    if (words.empty()) continue;
    if (words[0] == "emitter") {
      // A malformed emitter line also closes the current block, so the settings after it are
      // reported as outside a block instead of going to the previous emitter. Duplicate names are
      // both kept.
      inEmitter = words.size() == 2;
      if (inEmitter) {
        emitters.emplace_back();
        emitters.back().name = words[1];
      } else {
        line.Report("\"emitter\" takes one name");
      }
    } else if (!inEmitter) {
      line.Report("setting outside an emitter block");
    } else {
      ReadSetting(line, words, &emitters.back());
    }
  }
  return emitters;
}
