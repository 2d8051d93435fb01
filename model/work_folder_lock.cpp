// The work folder's lock: flock(2) on the folder's own descriptor, tried
// until the patience runs out, and the clean-up of leftover temporary files
// that its holder does.
#include "model/work_folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "model/atomic_file.h"

namespace truss {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{20};

// 0 when taken, else errno (EWOULDBLOCK while another holder has it).
int TryLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

WorkFolderLock::WorkFolderLock(const std::string& folder, const Options& options) {
  const char* path = folder.empty() ? "." : folder.c_str();
  fd_ = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // A folder that can be written into but not read would be used with no
    // lock at all: refused. Any other folder that cannot be opened cannot be
    // written into either, and the run says why.
    if (errno == EACCES && ::access(path, W_OK | X_OK) == 0) state_ = State::Unreadable;
    return;
  }
  Take(options);
}

WorkFolderLock::WorkFolderLock(int folderFd, const Options& options) : fd_(folderFd) {
  if (fd_ >= 0) Take(options);
}

void WorkFolderLock::Take(const Options& options) {
  const auto deadline = std::chrono::steady_clock::now() + options.patience;
  bool waited = false;
  for (;;) {
    const int error = TryLock(fd_);
    if (error == 0) break;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      fd_ = -1;
      state_ = error == EWOULDBLOCK ? State::Busy : State::Unavailable;
      return;
    }
    if (!waited && options.onWait) options.onWait();
    waited = true;
    std::this_thread::sleep_for(kRetryInterval);
  }
  state_ = State::Held;
  if (!options.files.empty()) RemoveLeftoverTemporaries(fd_, options.files);
}

WorkFolderLock::~WorkFolderLock() { Release(); }

WorkFolderLock::WorkFolderLock(WorkFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Unavailable)) {}

WorkFolderLock& WorkFolderLock::operator=(WorkFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
  }
  return *this;
}

void WorkFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor unlocks
  fd_ = -1;
  if (state_ == State::Held) state_ = State::Unavailable;
}

void RemoveLeftoverTemporaries(int folderFd, std::span<const char* const> files) {
  // Read through the lock's own descriptor: no second open of the folder.
  alignas(struct dirent64) char buffer[16384];
  std::vector<std::string> leftovers;
  for (;;) {
    const ssize_t n = ::getdents64(folderFd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      const std::string_view name = entry->d_name;
      for (const char* work : files)
        if (IsTemporaryNameFor(name, work)) leftovers.emplace_back(name);
      at += entry->d_reclen;
    }
  }
  // A read-only folder keeps them; nothing else depends on their removal.
  for (const std::string& name : leftovers) ::unlinkat(folderFd, name.c_str(), 0);
}

}  // namespace truss
