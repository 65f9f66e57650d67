#include "tests/support/WriteFailure.h"

#include <csignal>

namespace test {

WriteFailure::WriteFailure() {
  getrlimit(RLIMIT_FSIZE, &old_);
  // Without this the kernel ends the process instead of failing the write.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old_;
  limited.rlim_cur = AllowedBytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

WriteFailure::~WriteFailure() {
  setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace test
