// A reader stuck on a named pipe, waiting for a writer that never comes,
// would hang its test. While one of these lives, such a reader is released
// after a few seconds by a writer that writes nothing, and Finish says so.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace truss::testing {

class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (!done_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done_) return;
      // Opening without waiting succeeds only when a reader has the pipe open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        released_ = true;
        ::close(fd);
      }
    });
  }
  ~PipeWatchdog() {
    if (thread_.joinable()) Finish();
  }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // True when a reader had to be released.
  bool Finish() {
    done_ = true;
    thread_.join();
    return released_;
  }

 private:
  std::string path_;
  std::atomic<bool> done_{false}, released_{false};
  std::thread thread_;
};

}  // namespace truss::testing
