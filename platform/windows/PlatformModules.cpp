// The system's libraries, loaded by name from the system folder only: a "d3d9.dll" put
// beside the program or in the working folder is never the one loaded. Tests may still
// register stand-ins, which are found first.
#include "platform/PlatformModules.h"

#include "platform/TextConversion.h"

#include <windows.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {
std::mutex registryMutex;
std::map<std::string, const Module*> registry;
// Libraries stay loaded for the life of the program, one record each.
std::map<std::string, std::unique_ptr<Module>> loaded;

std::string key(std::string name) { return asciiLowerCase(std::move(name)); }
}  // namespace

const Module* loadModule(const std::string& name) {
  std::lock_guard<std::mutex> guard(registryMutex);
  if (auto it = registry.find(key(name)); it != registry.end()) return it->second;
  if (auto it = loaded.find(key(name)); it != loaded.end()) return it->second.get();
  HMODULE library =
      LoadLibraryExW(utf8ToWide(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!library) return nullptr;
  auto module = std::make_unique<Module>();
  module->library = library;
  return (loaded[key(name)] = std::move(module)).get();
}

void* moduleSymbol(const Module* module, const std::string& symbol) {
  if (!module) return nullptr;
  if (module->library)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module->library),
                                                  symbol.c_str()));
  auto it = module->symbols.find(symbol);
  return it == module->symbols.end() ? nullptr : it->second;
}

std::string modulePath(const Module* module) {
  if (!module || !module->library) return {};
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module->library), path, MAX_PATH);
  return wideToUtf8(std::wstring_view(path, length));
}

void registerModule(const std::string& name, const Module* module) {
  std::lock_guard<std::mutex> guard(registryMutex);
  if (module)
    registry[key(name)] = module;
  else
    registry.erase(key(name));
}

}  // namespace platform
