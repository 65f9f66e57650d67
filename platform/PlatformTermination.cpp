#include "platform/PlatformTermination.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <mutex>

namespace platform {

namespace {

std::atomic<unsigned> requests{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "counted inside a signal handler");

void noteRequest(int) { requests.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

void catchTerminationSignals() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    // SDL would catch SIGINT and SIGTERM only, and turn them into its quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = &noteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  });
}

unsigned terminationRequests() { return requests.load(std::memory_order_relaxed); }

void clearTerminationRequests() { requests.store(0, std::memory_order_relaxed); }

}  // namespace platform
