/*
 * Reads the survey shortcut file, picks the URL= line of its [InternetShortcut] section and hands
 * that address to the platform's web-link opener, logging a failure.
 */
#include "game/shell/EndSurveyLink.h"

#include "engine/KLog.h"
#include "platform/PlatformDesktop.h"
#include "platform/PlatformFiles.h"

#include <cstdio>
#include <sstream>

namespace {

constexpr const char* kEndSurveyFile = "end_survey.url";
// A shortcut is a few lines; anything longer is not one.
constexpr size_t kMaxShortcutSize = 16384;

std::string TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.pop_back();
  return line;
}

bool ReadShortcutFile(std::string& text) {
  FILE* file = platform::openFile(kEndSurveyFile, "rb");
  if (!file) return false;
  // Reads at most kMaxShortcutSize bytes, and the text is then cut to what fread returned, so a
  // shorter file leaves no trailing zeros.
  text.resize(kMaxShortcutSize);
  text.resize(std::fread(&text[0], 1, kMaxShortcutSize, file));
  std::fclose(file);
  return true;
}

}  // namespace

std::string ReadInternetShortcutUrl(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool inShortcut = false;
  while (std::getline(lines, line)) {
    line = TrimLineEnd(line);
    if (!line.empty() && line[0] == '[') {
      // Each section header switches the search on or off. A URL= line under any other section is
      // passed over, and a later [InternetShortcut] header turns the search back on.
      inShortcut = line == "[InternetShortcut]";
    } else if (inShortcut && line.rfind("URL=", 0) == 0) {
      return line.substr(4);
    }
  }
  return std::string();
}

void OpenEndSurveyLink() {
  std::string text;
  if (!ReadShortcutFile(text)) return;
  const std::string url = ReadInternetShortcutUrl(text);
  std::string error;
  if (!platform::openWebLink(url, &error))
    engineLog("%s not opened: %s", kEndSurveyFile, error.c_str());
}
