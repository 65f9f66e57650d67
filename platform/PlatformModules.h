// Run-time loading of the Windows runtimes the engine asks for by name ("d3d9.dll",
// "d3d8.dll", "user32.dll"). On Windows they are loaded from the system folder only; on
// other systems none exists, so a lookup fails exactly as on a Windows machine without
// them, and the engine falls back. Tests register stand-ins, which are found first.
#pragma once

#include "platform/PlatformMessages.h"

#include <map>
#include <string>

namespace platform {

struct Module {
  std::map<std::string, void*> symbols;
  void* library = nullptr;  // a loaded system library, whose symbols are its exports
};

// The module registered under the name (letter case ignored), or null.
const Module* loadModule(const std::string& name);
// The symbol's address, or null.
void* moduleSymbol(const Module* module, const std::string& symbol);

// The file a loaded system library came from; empty for a stand-in.
std::string modulePath(const Module* module);

// Registers (or, with null, removes) a stand-in module; the caller keeps it alive.
void registerModule(const std::string& name, const Module* module);

// "FlashWindowEx" of "user32.dll", as a module of the table gives it.
struct FLASHWINFO {
  UINT cbSize;
  HWND hwnd;
  uint32_t dwFlags;
  UINT uCount;
  uint32_t dwTimeout;
};
constexpr uint32_t FLASHW_STOP = 0;
using FlashWindowExFunction = int (*)(FLASHWINFO* info);

}  // namespace platform
