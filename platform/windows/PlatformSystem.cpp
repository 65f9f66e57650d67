#include "platform/PlatformSystem.h"

#include <windows.h>

namespace platform {

// The version the system reports to programs (Wine answers as the Windows it imitates).
OSVersion operatingSystemVersion() {
  OSVersion version;
  version.name = "Windows";
  using GetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto getVersion = reinterpret_cast<GetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (getVersion && getVersion(&info) == 0) {
    version.major = int(info.dwMajorVersion);
    version.minor = int(info.dwMinorVersion);
    version.build = int(info.dwBuildNumber);
  }
  return version;
}

}  // namespace platform
