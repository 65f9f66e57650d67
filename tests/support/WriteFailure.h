// Makes file writes of this process fail while it lives: files cannot grow past a few
// bytes (the file-size limit, which holds for root too, unlike a read-only folder).
#pragma once

#include <sys/resource.h>

namespace test {

class WriteFailure {
 public:
  WriteFailure();
  ~WriteFailure();
  WriteFailure(const WriteFailure&) = delete;
  WriteFailure& operator=(const WriteFailure&) = delete;

  // Files may still be created and hold up to this many bytes.
  static constexpr rlim_t AllowedBytes = 16;

 private:
  rlimit old_;
  void (*oldHandler_)(int);
};

}  // namespace test
