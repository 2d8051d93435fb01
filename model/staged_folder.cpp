// The work folder of a command and its results moved into place together.
#include "model/staged_folder.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace truss {

StagedFolder::StagedFolder(const std::string& dir, const std::string& name,
                           const std::vector<std::string>& entries)
    : dir_(dir), work_(dir + "/" + name) {
  std::error_code ignored;
  std::filesystem::remove_all(work_, ignored);
  // Marked before it exists: a signal between the two finds nothing to remove.
  mark_.emplace(work_, entries);
  if (::mkdir(work_.c_str(), 0777) != 0) {
    failure_ = SystemFailure(errno);
    mark_.reset();
    return;
  }
  made_ = true;
}

StagedFolder::~StagedFolder() {
  if (!made_) return;
  std::error_code ignored;
  std::filesystem::remove_all(work_, ignored);
}

StagedFolder::Commit StagedFolder::Publish(std::span<const std::string> produced,
                                           std::span<const char* const> earlier,
                                           bool (*isEarlierFolder)(const std::string& name)) {
  Commit commit;
  sigset_t held, previous;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous);
  // What earlier runs left goes into the work folder, and with it.
  const std::string replaced = work_ + "/replaced";
  ::mkdir(replaced.c_str(), 0777);
  std::vector<std::string> old(earlier.begin(), earlier.end());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (isEarlierFolder && entry.is_directory(ignored) && isEarlierFolder(name))
      old.push_back(name);
  }
  for (const std::string& name : old) {
    const std::string from = dir_ + "/" + name;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) continue;
    if (std::rename(from.c_str(), (replaced + "/" + name).c_str()) != 0 && !commit.failed) {
      commit.failed = from;
      commit.failure = SystemFailure(errno);
    }
  }
  for (const std::string& name : produced) {
    const std::string to = dir_ + "/" + name;
    if (std::rename((work_ + "/" + name).c_str(), to.c_str()) != 0 && !commit.failed) {
      commit.failed = to;
      commit.failure = SystemFailure(errno);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(work_, ignored);
  made_ = false;
  mark_.reset();
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return commit;
}

}  // namespace truss
