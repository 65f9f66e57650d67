#include "platform/PlatformModules.h"

#include "platform/TextConversion.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {
std::mutex registryMutex;
std::map<std::string, const Module*> registry;

std::string key(std::string name) { return asciiLowerCase(std::move(name)); }
}  // namespace

const Module* loadModule(const std::string& name) {
  std::lock_guard<std::mutex> guard(registryMutex);
  auto it = registry.find(key(name));
  return it == registry.end() ? nullptr : it->second;
}

void* moduleSymbol(const Module* module, const std::string& symbol) {
  if (!module) return nullptr;
  auto it = module->symbols.find(symbol);
  return it == module->symbols.end() ? nullptr : it->second;
}

// Always empty, since every module found here comes from the registry.
std::string modulePath(const Module*) { return {}; }

void registerModule(const std::string& name, const Module* module) {
  std::lock_guard<std::mutex> guard(registryMutex);
  if (module)
    registry[key(name)] = module;
  else
    registry.erase(key(name));
}

}  // namespace platform
