/*
 * Each FrameCounter counts Tick calls and, once more than 1000 ms of application time have passed,
 * turns the count into a per-second rate. The profiler is one shared stopwatch on the same clock.
 * Without an application, ticks are ignored and the profiler measures 0.
 */
#include "framework/app/FrameCounter.h"

#include "framework/app/VoroAppBase.h"
#include "framework/graphics/StringUtils.h"

namespace Voro {

FrameCounter DrawFpsCounter(L"DrawFPS");
FrameCounter DirtyFpsCounter(L"DirtyFPS");
FrameCounter UpdateFpsCounter(L"Update  FPS");
FrameCounter UpdateFFpsCounter(L"UpdateF FPS");

namespace {

// Time comes from the application; without one nothing is measured.
bool ReadAppTime(int* now) {
  if (!AppBaseInstance) return false;
  *now = AppBaseInstance->GetAppTime();
  return true;
}

struct Profiler {
  bool active = false;
  int startTime = 0;
  int totalTime = 0;
} profiler;

}  // namespace

void FrameCounter::Tick() {
  int now = 0;
  if (!ReadAppTime(&now)) return;
  if (windowStart == 0) {
    windowStart = now;
    count = 0;
  } else if (static_cast<unsigned>(now - windowStart) > 1000) {
    rate = static_cast<int>(1000.0 / (now - windowStart) * count);
    count = 0;
    windowStart = now;
  }
  ++count;
}

std::wstring FrameCounter::Format() const {
  const std::wstring shownRate = rate == 0 ? L"-" : FormatWString(L"%3d", rate);
  return name + L": " + shownRate + L" Hz";
}

bool ProfilerIsActive() { return profiler.active; }

void ProfilerStart() {
  int now = 0;
  ReadAppTime(&now);
  profiler.active = true;
  profiler.startTime = now;
}

void ProfilerStop() {
  // Starting from startTime makes the total 0 when no time can be read.
  int now = profiler.startTime;
  ReadAppTime(&now);
  profiler.active = false;
  profiler.totalTime = now - profiler.startTime;
}

std::string ProfilerReport() {
  return FormatString("Total Time: %u ms\n", static_cast<unsigned>(profiler.totalTime));
}

}  // namespace Voro
