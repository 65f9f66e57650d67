// Collects the engine log and message boxes while it lives.
#pragma once

#include <string>
#include <vector>

namespace test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  const std::vector<std::string>& messages() const { return messages_; }
  // True when some message contains the text.
  bool contains(const std::string& text) const;

  struct Box {
    std::string caption;
    std::string text;
  };
  const std::vector<Box>& messageBoxes() const { return boxes_; }

 private:
  std::vector<std::string> messages_;
  std::vector<Box> boxes_;
};

}  // namespace test
