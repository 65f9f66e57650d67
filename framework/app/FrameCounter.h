// Rates of frames and updates over one-second windows of application time, and the
// stopwatch the debug keys start and stop.
#pragma once

#include <string>

namespace Voro {

class FrameCounter {
 public:
  explicit FrameCounter(const std::wstring& name) : name(name) {}

  // One event; a window longer than a second closes and gives the rate.
  void Tick();
  // "<name>: <rate> Hz", the rate in three places, "-" before the first rate.
  std::wstring Format() const;

  std::wstring name;
  int count = 0;
  int windowStart = 0;  // application ms; 0 before the first tick
  int rate = 0;         // events per second of the last completed window
};

extern FrameCounter DrawFpsCounter;     // frames presented
extern FrameCounter DirtyFpsCounter;    // frames in which widgets were drawn
extern FrameCounter UpdateFpsCounter;   // fixed updates
extern FrameCounter UpdateFFpsCounter;  // fractional updates

bool ProfilerIsActive();
void ProfilerStart();
void ProfilerStop();
// "Total Time: <ms> ms\n" of the last stopped run.
std::string ProfilerReport();

}  // namespace Voro
