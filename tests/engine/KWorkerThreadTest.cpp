/*
 * Tests that a KLock taken twice on one thread still excludes another thread, and the
 * KWorkerThread life cycle. That cycle covers starting a routine with its user and parameter
 * pointers, waiting, reading isDone, and setting priority only while the thread runs. Each test
 * creates the thread with new and deletes it only after wait returns.
 */
#include "engine/KLock.h"
#include "engine/KWorkerThread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// State shared with the worker. inside is true while the main thread holds the lock, overlapped
// records that the worker got in during that time, and otherEntered records that it got in at all.
struct Shared {
  KLock lock;
  std::atomic<bool> inside{false};
  std::atomic<bool> overlapped{false};
  std::atomic<bool> otherEntered{false};
};

void enterAndLeave(void* user, void* param) {
  Shared* shared = static_cast<Shared*>(user);
  shared->lock.acquire();
  if (shared->inside) shared->overlapped = true;
  shared->otherEntered = true;
  shared->lock.release();
}

// The owner enters twice and leaves once: the lock is still held, so the other thread
// must wait until the second release.
TEST(KLock, ReentryOnOneThreadStillExcludesAnother) {
  Shared shared;
  shared.lock.acquire();
  shared.lock.acquire();
  shared.lock.release();
  shared.inside = true;
  KWorkerThread* thread = (new KWorkerThread)->start(&enterAndLeave, &shared, nullptr);
  // The 50 ms pause gives the worker time to block on acquire; the check depends on that timing.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(shared.otherEntered) << "the other thread got in while the lock was held";
  // Cleared before the last release, so a worker that enters afterwards sees false and flags no
  // overlap.
  shared.inside = false;
  shared.lock.release();
  thread->wait();
  EXPECT_TRUE(shared.otherEntered);
  EXPECT_FALSE(shared.overlapped);
  delete thread;
}

void storeParam(void* user, void* param) { *static_cast<int*>(user) = *static_cast<int*>(param); }

TEST(KWorkerThread, RunsRoutineWithItsArgumentsAndReportsDone) {
  int out = 0, in = 42;
  KWorkerThread* thread = new KWorkerThread;
  EXPECT_FALSE(thread->isDone());
  thread->wait();  // before start: nothing to wait for
  thread->start(&storeParam, &out, &in);
  thread->wait();
  EXPECT_TRUE(thread->isDone());
  EXPECT_EQ(out, 42);
  delete thread;
}

void waitForFlag(void* user, void*) {
  while (!static_cast<std::atomic<bool>*>(user)->load()) std::this_thread::yield();
}

TEST(KWorkerThread, PriorityTakesOnlyKnownLevels) {
  std::atomic<bool> finish{false};
  KWorkerThread* thread = new KWorkerThread;
  thread->setPriority(1);  // not started: ignored
  EXPECT_EQ(thread->priority(), platform::ThreadPriority::Normal);
  // waitForFlag spins until finish is set, keeping the thread running while its priority changes.
  thread->start(&waitForFlag, &finish, nullptr);
  thread->setPriority(-1);
  EXPECT_EQ(thread->priority(), platform::ThreadPriority::Lowest);
  // Level -1 gave Lowest and 0 gives Normal; 5 is not taken, so the Lowest set before stays.
  thread->setPriority(5);
  EXPECT_EQ(thread->priority(), platform::ThreadPriority::Lowest);
  thread->setPriority(0);
  EXPECT_EQ(thread->priority(), platform::ThreadPriority::Normal);
  finish = true;
  thread->wait();
  delete thread;
}

}  // namespace
