// The error state of a reader or writer: the first failure wins, later ones keep its message
// (they are usually its consequences).
#pragma once

#include <string>

namespace Voro {

class FirstError {
 public:
  // Records the message unless an error is recorded already. Always false, so that a step
  // can end with `return Fail(...)`.
  bool fail(const std::wstring& message) {
    if (!failed_) {
      failed_ = true;
      text_ = message;
    }
    return false;
  }
  void reset() {
    failed_ = false;
    text_.clear();
  }
  bool failed() const { return failed_; }
  const std::wstring& text() const { return text_; }

 private:
  bool failed_ = false;
  std::wstring text_;
};

}  // namespace Voro
