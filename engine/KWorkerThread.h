// A thread that runs one routine once. Made with new by its owner, deleted after wait().
#pragma once

#include "engine/KObject.h"
#include "platform/PlatformThread.h"

#include <atomic>
#include <memory>

class KWorkerThread : public KObjectBase {
 public:
  using Routine = void (*)(void* user, void* param);

  virtual ~KWorkerThread();

  // Stores the three values and starts the thread; returns this object.
  KWorkerThread* start(Routine routine, void* user, void* param);
  // Waits without a time limit for the routine to return (nothing before start).
  void wait();
  // -1 lowest, 0 normal, 1 highest; other values change nothing.
  void setPriority(int level);

  bool isDone() const { return done.load() != 0; }
  bool isStarted() const { return handle != nullptr; }
  // The priority last applied (for diagnostics and tests).
  platform::ThreadPriority priority() const;

  std::unique_ptr<platform::Thread> handle;
  Routine routine = nullptr;
  void* user = nullptr;
  void* param = nullptr;
  std::atomic<unsigned char> done{0};

 private:
  static void run(void* self);
};
