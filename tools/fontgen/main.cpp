// tavorund-fontgen: makes an image font (atlas PNG and descriptor) from a TrueType file.
//   tavorund-fontgen --font FILE --size PIXELS --out FOLDER --name NAME
//                    [--color RRGGBB] [--shadow RRGGBB] [--shadow-offset X,Y] [--spacing N]
#include "tools/fontgen/FontGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Prints the usage to stderr and gives exit status 2, which differs from status 1 for a failed
// generation.
int usage() {
  std::fprintf(stderr,
               "usage: tavorund-fontgen --font FILE --size PIXELS --out FOLDER --name NAME\n"
               "                        [--color RRGGBB] [--shadow RRGGBB] [--shadow-offset X,Y]"
               " [--spacing N]\n");
  return 2;
}

// Takes whole decimal text only: "12" parses, but "" and "12px" fail because end must reach the
// terminator.
bool parseInt(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') return false;
  value = int(parsed);
  return true;
}

// Takes exactly six hex digits, so FF8000 gives 0xFF8000; any other length fails.
bool parseColor(const char* text, uint32_t& value) {
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text, &end, 16);
  if (std::strlen(text) != 6 || *end != '\0') return false;
  value = uint32_t(parsed);
  return true;
}

// Two integers joined by a comma: "2,3" gives x 2 and y 3.
bool parseOffset(const char* text, int& x, int& y) {
  return std::sscanf(text, "%d,%d", &x, &y) == 2;
}

bool parseOption(const std::string& option, const char* value, fontgen::FontGenOptions& options) {
  // The plain string options return true through the comma operator, and --shadow turns the shadow
  // layer on before its colour is parsed.
  if (option == "--font") return options.fontFile = value, true;
  if (option == "--out") return options.outputFolder = value, true;
  if (option == "--name") return options.name = value, true;
  if (option == "--size") return parseInt(value, options.pixelSize);
  if (option == "--spacing") return parseInt(value, options.spacing);
  if (option == "--color") return parseColor(value, options.color);
  if (option == "--shadow") return options.shadow = true, parseColor(value, options.shadowColor);
  if (option == "--shadow-offset")
    return parseOffset(value, options.shadowOffsetX, options.shadowOffsetY);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  fontgen::FontGenOptions options;
  // Arguments are read as option-value pairs, so an option with no value, a bad value or an
  // unknown option ends in the usage message.
  for (int i = 1; i < argc; i += 2)
    if (i + 1 >= argc || !parseOption(argv[i], argv[i + 1], options)) return usage();
  // Font, output folder and name are required. The other options keep their defaults, and the
  // size's range is checked by GenerateImageFont.
  if (options.fontFile.empty() || options.outputFolder.empty() || options.name.empty())
    return usage();
  const fontgen::FontGenResult result = fontgen::GenerateImageFont(options);
  if (!result.ok) {
    std::fprintf(stderr, "tavorund-fontgen: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%s: %d glyphs, %d kerning pairs, atlas %s (%d x %d)\n",
              result.descriptorPath.c_str(), result.glyphCount, result.kerningPairCount,
              result.atlasPath.c_str(), result.atlasWidth, result.atlasHeight);
  return 0;
}
