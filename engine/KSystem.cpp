/*
 * Wraps the platform layer in the engine's system services: a clock, a cached OS description,
 * data-path resolution, a message box, folder helpers and the single-instance check. initTimer
 * must run before getMilliseconds or pauseMilliseconds, because both measure from the start point
 * and frequency it records. activateRunningInstance stores the chosen window-class name under a
 * mutex, and getWindowClassName reads it back with a default while it is still empty.
 */
#include "engine/KSystem.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KRenderer.h"
#include "engine/KWindow.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformInstance.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformSystem.h"
#include "platform/TextConversion.h"

#include <cstdio>
#include <mutex>

namespace {

// chosen makes initTimer run only once, so a second call keeps the first start point and every
// later reading stays on the same base.
struct Clock {
  bool chosen = false;
  int64_t frequency = 0;
  int64_t start = 0;
};
Clock engineClock;

std::mutex classNameMutex;
std::wstring chosenClassName;

std::string describeOS() {
  platform::OSVersion os = platform::operatingSystemVersion();
  char description[256];
  std::snprintf(description, sizeof description, "Linux %d.%d build %d (%s)", os.major, os.minor,
                os.build, os.name.c_str());
  return description;
}

}  // namespace

void initTimer() {
  if (engineClock.chosen) return;
  engineClock.chosen = true;
  engineClock.frequency = platform::counterFrequency();
  engineClock.start = platform::readCounter();
  engineLog("System: using high-performance counter");
  // The monotonic clock agrees across processors, and pinning the main thread would pin
  // every thread it starts later, so no thread is bound.
  engineLog("System: main thread not bound to a cpu");
}

// Converts counter ticks to milliseconds as elapsed * 1000 / frequency; for example, 2,500,000,000
// ticks at 1,000,000,000 per second gives 2500. initTimer must have set frequency and start first.
int getMilliseconds() {
  int64_t elapsed = platform::readCounter() - engineClock.start;
  return static_cast<int>(elapsed * 1000 / engineClock.frequency);
}

// The do-while checks the clock at least once even when ms is 0 or less. The loop also ends if
// elapsed becomes negative, and with pumpEvents that case breaks before pumping.
void pauseMilliseconds(int ms, bool pumpEvents) {
  int start = getMilliseconds();
  int elapsed;
  do {
    elapsed = getMilliseconds() - start;
    if (pumpEvents) {
      if (elapsed < 0) break;
      if (ActiveWindow) ActiveWindow->processEvents();
    }
  } while (elapsed >= 0 && elapsed < ms);
}

// The function-local static builds the description once, on first call, and C++ makes that
// initialization thread-safe.
const std::string& getOSDescription() {
  static const std::string description = describeOS();
  return description;
}

std::string getDataPath() { return platform::programFolder(); }

// For example, "/music/a.ogg" becomes programFolder + "/music/a.ogg", while "C:\x" stays absolute
// and only has its separators normalized. A null name resolves to the program folder followed by
// "/".
std::string resolveDataPath(const char* name) {
  std::string rest = name ? name : "";
  if (!rest.empty() && (rest[0] == '/' || rest[0] == ':' || rest[0] == '\\')) rest.erase(0, 1);
  std::string path = (rest.size() >= 2 && rest[1] == ':') ? rest : getDataPath() + "/" + rest;
  return platform::normalizeSeparators(path);
}

// The cursor is shown before the box opens and hidden again after it closes.
bool showMessageBox(const char* caption, const char* text) {
  // The box needs a visible pointer; the game's hidden state comes back afterwards.
  bool cursorWasHidden = isMouseCursorHidden();
  if (cursorWasHidden) showMouseCursor();
  if (ActiveWindow) ActiveWindow->suspendFullScreen();
  const bool shown = platform::showMessageBox(caption ? caption : "", text ? text : "");
  if (cursorWasHidden) hideMouseCursor();
  return shown;
}

// A null path gives false, and so does any result other than Created.
bool createFolder(const char* path) {
  return path && platform::makeFolder(path) == platform::MakeFolderResult::Created;
}

bool createFolderW(const wchar_t* path) {
  return path && platform::makeFolder(platform::wideToUtf8(path)) ==
                     platform::MakeFolderResult::Created;
}

bool checkFileExists(const char* path) {
  return path && platform::pathKind(path) != platform::PathKind::Missing;
}

void enumerateFolder(const char* folder, KFolderCallback callback, void* user) {
  if (!folder || !callback) return;
  for (const platform::FolderEntry& entry : platform::listFolder(folder))
    if (!callback(entry.name.c_str(), entry.isFolder, user)) break;
}

// Each byte of the name is widened to one wchar_t of the same value (0 to 255), up to 255 bytes.
// The whole name is then cut to 255 characters. The prefix is 15 characters, so a 255-byte name
// first gives 272 characters and loses its closing "__" and some name characters to the cut.
bool activateRunningInstance(const char* name) {
  std::string narrow = name ? name : "";
  std::wstring className = L"__ziror_wclass_";
  for (size_t i = 0; i < narrow.size() && i < 255; ++i)
    className += wchar_t(static_cast<unsigned char>(narrow[i]));
  className += L"__";
  className.resize(std::min<size_t>(className.size(), 255));
  {
    std::lock_guard<std::mutex> guard(classNameMutex);
    chosenClassName = className;
  }
  // Only HeldByAnother counts as another copy running; every other lock result answers false.
  const bool running = platform::acquireInstanceLock(platform::wideToUtf8(className)) ==
                       platform::InstanceLockResult::HeldByAnother;
  if (running) engineLog("System: another copy runs on the same saves; it was asked to come forward");
  return running;
}

std::wstring getWindowClassName() {
  std::lock_guard<std::mutex> guard(classNameMutex);
  return chosenClassName.empty() ? L"__ziror_default_wclass_" : chosenClassName;
}
