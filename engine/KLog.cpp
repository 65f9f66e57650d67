#include "engine/KLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex logSinkMutex;
std::function<void(const std::string&)> logSink;
// "End log" ends a log that has lines (lines nobody reads make none): the start of a run,
// which closes the log too, says nothing.
std::atomic<bool> linesSinceEnd{false};

std::string formatText(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(size_t(length));
  return text;
}

}  // namespace

void engineLog(const char* format, ...) {
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard<std::mutex> guard(logSinkMutex);
    sink = logSink;
  }
  if (!sink) return;
  linesSinceEnd = true;
  va_list args;
  va_start(args, format);
  std::string message = formatText(format, args);
  va_end(args);
  sink(message);
}

void setEngineLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> guard(logSinkMutex);
  logSink = std::move(sink);
}

void closeLog() {
  if (!linesSinceEnd.exchange(false)) return;
  engineLog("End log");
  linesSinceEnd = false;
}
