#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <csignal>

namespace seiler::testing {

// While it lives, no file of this process may grow, as on a full disk: the limit on
// file sizes is 0, and the signal that would end the process is ignored, so that a
// write fails with EFBIG. Pipes and terminals write as before.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    holds_ = ::getrlimit(RLIMIT_FSIZE, &before_) == 0;
    struct rlimit none = before_;
    none.rlim_cur = 0;
    holds_ = holds_ && ::setrlimit(RLIMIT_FSIZE, &none) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

  // Whether the limit could be set.
  bool holds() const { return holds_; }

 private:
  struct rlimit before_ {};
  void (*handler_)(int) = nullptr;
  bool holds_ = false;
};

}  // namespace seiler::testing
