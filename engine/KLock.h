// The engine's critical section, recursive for the thread that holds it.
#pragma once

#include "engine/KObject.h"
#include "platform/PlatformThread.h"

class KLock : public KObjectBase {
 public:
  KLock() = default;
  virtual ~KLock() = default;
  void acquire() { mutex_.lock(); }
  void release() { mutex_.unlock(); }

 private:
  platform::RecursiveMutex mutex_;
};
