// The engine's system services: start-up, clock, data folder, message box, folders,
// the single-instance check and the engine log.
#pragma once

#include <functional>
#include <string>

// Builds the system information once (a second call returns at once). Runs from the
// engine's static initialisation, before main.
void initSystem();
// Chooses the clock once.
void initTimer();
// Milliseconds since initTimer.
int getMilliseconds();
// Busy-waits ms milliseconds; with pumpEvents the active window processes its events
// while waiting.
void pauseMilliseconds(int ms, bool pumpEvents);

const std::string& getOSDescription();
// The program folder, without a trailing separator.
std::string getDataPath();

// Path of a file under the program folder. One leading '/', ':' or '\' is dropped; a
// name whose second character is ':' is taken as absolute; '\' becomes '/'.
std::string resolveDataPath(const char* name);

// A modal warning box (texts are 8-bit).
void showMessageBox(const char* caption, const char* text);

// True only when the folder was created (false when it exists or its parent is missing).
bool createFolder(const char* path);
bool createFolderW(const wchar_t* path);
bool checkFileExists(const char* path);

using KFolderCallback = bool (*)(const char* name, bool isFolder, void* user);
// Calls back for every entry of the folder ("." and ".." included, sorted by name)
// until the callback answers false.
void enumerateFolder(const char* folder, KFolderCallback callback, void* user);

// Chooses the window-class name "__ziror_wclass_<name>__" (first 255 characters of the
// name) and answers whether another running copy holds it.
bool activateRunningInstance(const char* name);
// The class name game windows register: the chosen one, else "__ziror_default_wclass_".
std::wstring getWindowClassName();

// The engine log. Messages are discarded unless a sink is set (tests read them).
void engineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setEngineLogSink(std::function<void(const std::string& message)> sink);
void closeLog();

// Releases what the engine holds at exit; runs from the engine's static destruction.
void shutdownEngine();
