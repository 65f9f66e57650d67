// Recursive locks and threads over POSIX. The thread handle stays inside platform/: callers
// see an opaque one.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

class RecursiveMutex {
 public:
  RecursiveMutex();
  ~RecursiveMutex();
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;
  void lock();
  void unlock();

 private:
  std::recursive_mutex mutex_;
};

// Suspends the calling thread for at least ms milliseconds of real time.
void sleepMilliseconds(int ms);

enum class ThreadPriority { Lowest = -1, Normal = 0, Highest = 1 };

class Thread {
 public:
  using Routine = void (*)(void* arg);
  Thread();
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool start(Routine routine, void* arg);
  void join();
  bool started() const { return started_; }

  // Best effort: raising a thread above normal usually needs privileges Linux does not
  // grant a game, so a refusal is ignored. The request is remembered either way.
  void setPriority(ThreadPriority priority);
  ThreadPriority priority() const { return ThreadPriority(priority_.load()); }

 private:
  static void* trampoline(void* self);
  void applyPriority();
  struct Handle;
  std::unique_ptr<Handle> handle_;
  Routine routine_ = nullptr;
  void* arg_ = nullptr;
  bool started_ = false;
  bool joined_ = false;
  std::atomic<int> priority_{0};
  std::atomic<int> kernelId_{0};
};

}  // namespace platform
