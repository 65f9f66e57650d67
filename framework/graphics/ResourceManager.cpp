/*
 * Both defaulted out of line; the class declares no members needing set-up.
 */
#include "framework/graphics/ResourceManager.h"

namespace Voro {

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() = default;

}  // namespace Voro
