// The resource manager the application owns. It loads nothing yet: the application makes
// it at start-up and deletes it at shut-down.
#pragma once

namespace Voro {

class ResourceManager {
 public:
  ResourceManager();
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
};

}  // namespace Voro
