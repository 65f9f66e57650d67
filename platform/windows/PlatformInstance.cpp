// The single-instance lock as a named mutex, held for the life of the process.
#include "platform/PlatformInstance.h"

#include "platform/TextConversion.h"

#include <windows.h>

namespace platform {

InstanceLockResult acquireInstanceLock(const std::string& name) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, utf8ToWide(instanceLockPath(name)).c_str());
  if (!mutex) return InstanceLockResult::Unavailable;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return InstanceLockResult::Acquired;
  CloseHandle(mutex);
  return InstanceLockResult::HeldByAnother;
}

bool takeActivationRequest(const std::string&) { return false; }

std::string instanceLockPath(const std::string& name) {
  std::string path = "Local\\";
  for (char c : name) path += c == '\\' ? '_' : c;
  return path;
}

}  // namespace platform
