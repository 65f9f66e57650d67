#include "platform/PlatformThread.h"

#include <cerrno>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace platform {

RecursiveMutex::RecursiveMutex() = default;
RecursiveMutex::~RecursiveMutex() = default;
void RecursiveMutex::lock() { mutex_.lock(); }
void RecursiveMutex::unlock() { mutex_.unlock(); }

void sleepMilliseconds(int ms) {
  if (ms <= 0) return;
  timespec wait{ms / 1000, long(ms % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

struct Thread::Handle {
  pthread_t id{};
};

Thread::Thread() : handle_(std::make_unique<Handle>()) {}

Thread::~Thread() {
  // A thread nobody waited for must not take the process down with it.
  if (started_ && !joined_) pthread_detach(handle_->id);
}

void* Thread::trampoline(void* self) {
  Thread* thread = static_cast<Thread*>(self);
  thread->kernelId_.store(int(::syscall(SYS_gettid)));
  thread->applyPriority();
  thread->routine_(thread->arg_);
  thread->kernelId_.store(0);  // the id may be reused once this thread ends
  return nullptr;
}

bool Thread::start(Routine routine, void* arg) {
  if (started_) return false;
  routine_ = routine;
  arg_ = arg;
  started_ = pthread_create(&handle_->id, nullptr, &Thread::trampoline, this) == 0;
  return started_;
}

void Thread::join() {
  if (!started_ || joined_) return;
  pthread_join(handle_->id, nullptr);
  joined_ = true;
}

void Thread::setPriority(ThreadPriority priority) {
  priority_.store(int(priority));
  if (started_ && !joined_) applyPriority();
}

// Called by the thread itself when it starts and by setPriority afterwards, so a request
// made before the thread ran is not lost.
void Thread::applyPriority() {
  int id = kernelId_.load();
  if (id == 0) return;
  int level = priority_.load();
  int nice = level < 0 ? 10 : level > 0 ? -10 : 0;
  ::setpriority(PRIO_PROCESS, id_t(id), nice);
}

}  // namespace platform
