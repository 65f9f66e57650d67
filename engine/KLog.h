// The engine log: every engine component reports through it. Messages are discarded
// unless a sink is set (tests read them).
#pragma once

#include <functional>
#include <string>

void engineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setEngineLogSink(std::function<void(const std::string& message)> sink);
// Says "End log" when lines were logged since the last end.
void closeLog();
