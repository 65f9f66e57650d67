/*
 * Runs one routine once on a platform thread: start() stores the routine and its arguments and
 * launches run(), which calls the routine and then sets done.
 */
#include "engine/KWorkerThread.h"

KWorkerThread::~KWorkerThread() = default;

void KWorkerThread::run(void* self) {
  KWorkerThread* thread = static_cast<KWorkerThread*>(self);
  thread->routine(thread->user, thread->param);
  thread->done.store(1);
}

KWorkerThread* KWorkerThread::start(Routine routineToRun, void* userArg, void* paramArg) {
  routine = routineToRun;
  user = userArg;
  param = paramArg;
  done.store(0);
  handle = std::make_unique<platform::Thread>();
  // On a failed start handle is emptied, so wait() returns at once and isStarted() reports false.
  if (!handle->start(&KWorkerThread::run, this)) handle.reset();
  return this;
}

void KWorkerThread::wait() {
  if (handle) handle->join();
}

void KWorkerThread::setPriority(int level) {
  if (!handle || level < -1 || level > 1) return;
  handle->setPriority(platform::ThreadPriority(level));
}

platform::ThreadPriority KWorkerThread::priority() const {
  return handle ? handle->priority() : platform::ThreadPriority::Normal;
}
