/*
 * Sends engine log lines and message boxes into this capture's lists from construction until
 * destruction, by installing the engine sink and the platform message-box hook.
 */
#include "tests/support/LogCapture.h"

#include "engine/KLog.h"
#include "platform/PlatformMessageBox.h"

namespace test {

LogCapture::LogCapture() {
  setEngineLogSink([this](const std::string& message) { messages_.push_back(message); });
  platform::setMessageBoxHook([this](const std::string& caption, const std::string& text) {
    boxes_.push_back({caption, text});
  });
}

LogCapture::~LogCapture() {
  // Both hooks capture this object, so they are cleared before it goes.
  setEngineLogSink(nullptr);
  platform::setMessageBoxHook(nullptr);
}

bool LogCapture::contains(const std::string& text) const {
  for (const std::string& m : messages_)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace test
