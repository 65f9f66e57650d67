// The engine's system services: clock, data folder, message box, folders and the
// single-instance check. Start-up and shut-down live in KEngine, the log in KLog.
#pragma once

#include <string>

// Chooses the clock once.
void initTimer();
// Milliseconds since initTimer.
int getMilliseconds();
// Busy-waits ms milliseconds; with pumpEvents the active window processes its events
// while waiting.
void pauseMilliseconds(int ms, bool pumpEvents);

// Built on first use: "Linux major.minor build n (name)".
const std::string& getOSDescription();
// The program folder, without a trailing separator.
std::string getDataPath();

// Path of a file under the program folder. One leading '/', ':' or '\' is dropped; a
// name whose second character is ':' is taken as absolute; '\' becomes '/'.
std::string resolveDataPath(const char* name);

// A modal warning box (texts are 8-bit). False when no box could be shown: the text went
// to stderr only.
bool showMessageBox(const char* caption, const char* text);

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
