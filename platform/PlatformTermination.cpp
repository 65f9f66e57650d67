#include "platform/PlatformTermination.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace platform {

namespace {

std::atomic<unsigned> requests{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "counted inside a signal handler");

// The handler wakes the watchdog through a pipe: writing is safe inside a signal handler.
int wakePipe[2] = {-1, -1};

std::atomic<int> graceMilliseconds{5000};

// Held while the watchdog saves, and to change what it looks at. Never destroyed: the
// watchdog may still take it while the program's statics go at exit.
std::mutex& gate() {
  static auto* made = new std::mutex;
  return *made;
}
std::function<void()>& save() {
  static auto* made = new std::function<void()>;
  return *made;
}
int displayWaits = 0;
// The thread that answers the requests; its display waits are the ones that hold them.
std::thread::id mainThread;

void noteRequest(int) {
  const int saved = errno;
  requests.fetch_add(1, std::memory_order_relaxed);
  const char byte = 1;
  if (wakePipe[1] >= 0) (void)!::write(wakePipe[1], &byte, 1);
  errno = saved;
}

// Each request: after the grace, if the program still runs with its main thread waiting
// on the display, the save, then the end. Otherwise the main thread is answering it.
void watch() {
  for (;;) {
    char byte;
    const ssize_t got = ::read(wakePipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(graceMilliseconds.load()));
    std::unique_lock<std::mutex> held(gate());
    if (displayWaits == 0 || !save()) continue;
    save()();
    // The main thread, still in its display wait, never comes back to the game.
    std::_Exit(0);
  }
}

}  // namespace

void catchTerminationSignals() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    mainThread = std::this_thread::get_id();
    // SDL would catch SIGINT and SIGTERM only, and turn them into its quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (::pipe2(wakePipe, O_CLOEXEC) == 0) std::thread(watch).detach();
    struct sigaction action = {};
    action.sa_handler = &noteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  });
}

unsigned terminationRequests() { return requests.load(std::memory_order_relaxed); }

void clearTerminationRequests() { requests.store(0, std::memory_order_relaxed); }

void setTerminationSave(std::function<void()> made) {
  std::lock_guard<std::mutex> held(gate());
  save() = std::move(made);
}

// Elsewhere than on the main thread a wait holds no request, and the watchdog's own save
// must not take the gate it holds.
DisplayWait::DisplayWait() : counted(std::this_thread::get_id() == mainThread) {
  if (!counted) return;
  std::lock_guard<std::mutex> held(gate());
  ++displayWaits;
}

DisplayWait::~DisplayWait() {
  if (!counted) return;
  std::lock_guard<std::mutex> held(gate());
  --displayWaits;
}

void setTerminationGraceMilliseconds(int ms) { graceMilliseconds.store(ms); }

}  // namespace platform
