// The writer's file-system calls with one kind of call failing for one file,
// the way a full disc, a quota, a read-only mount or a failing network drive
// makes them fail.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace truss::testing {

class FaultyFileSystem : public FileSystem {
 public:
  enum class Call { CreateTemporary, Write, Close, Rename };

  // Fails call with error for the writes of the file named target ("Truss.csv";
  // empty: every file). A failing Write first lets bytesBeforeFailure bytes of
  // the file through in short writes, as a disc that fills up part way does.
  FaultyFileSystem(Call call, int error, std::string target = {},
                   std::size_t bytesBeforeFailure = 0)
      : call_(call), error_(error), target_(std::move(target)), bytesBefore_(bytesBeforeFailure) {}

  bool failing = true;
  int Failures() const { return failures_; }
  // Every temporary file the writer created, whole paths.
  const std::vector<std::string>& Temporaries() const { return temporaries_; }

  int CreateTemporary(std::string& pathTemplate) override {
    const std::string target = TargetOf(pathTemplate);
    if (Fails(Call::CreateTemporary, target)) return -1;
    const int fd = FileSystem::CreateTemporary(pathTemplate);
    if (fd >= 0) {
      open_[fd] = {target, 0};
      temporaries_.push_back(pathTemplate);
    }
    return fd;
  }

  ssize_t Write(int fd, const char* data, std::size_t size) override {
    OpenFile& file = open_[fd];
    if (failing && call_ == Call::Write && Matches(file.target)) {
      if (file.written < bytesBefore_) {
        const std::size_t room = bytesBefore_ - file.written;
        const ssize_t n = FileSystem::Write(fd, data, size < room ? size : room);
        if (n > 0) file.written += static_cast<std::size_t>(n);
        return n;
      }
      ++failures_;
      errno = error_;
      return -1;
    }
    const ssize_t n = FileSystem::Write(fd, data, size);
    if (n > 0) file.written += static_cast<std::size_t>(n);
    return n;
  }

  // The descriptor is closed even when the call reports an error, as close(2) does.
  int Close(int fd) override {
    const bool fails = Fails(Call::Close, open_[fd].target);
    open_.erase(fd);
    const int result = FileSystem::Close(fd);
    if (fails) {
      errno = error_;
      return -1;
    }
    return result;
  }

  int Rename(const std::string& from, const std::string& to) override {
    if (Fails(Call::Rename, FileNameOf(to))) return -1;
    return FileSystem::Rename(from, to);
  }

  // ".Truss.csv.tmp-XXXXXX" belongs to Truss.csv.
  static std::string TargetOf(const std::string& temporary) {
    std::string name = FileNameOf(temporary);
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
    const auto tmp = name.rfind(".tmp-");
    return tmp == std::string::npos ? name : name.substr(0, tmp);
  }

 private:
  struct OpenFile {
    std::string target;
    std::size_t written = 0;
  };
  bool Matches(const std::string& target) const { return target_.empty() || target == target_; }
  bool Fails(Call call, const std::string& target) {
    if (!failing || call != call_ || !Matches(target)) return false;
    ++failures_;
    errno = error_;
    return true;
  }

  Call call_;
  int error_;
  std::string target_;
  std::size_t bytesBefore_;
  int failures_ = 0;
  std::map<int, OpenFile> open_;
  std::vector<std::string> temporaries_;
};

inline const char* CallName(FaultyFileSystem::Call call) {
  switch (call) {
    case FaultyFileSystem::Call::CreateTemporary:
      return "create";
    case FaultyFileSystem::Call::Write:
      return "write";
    case FaultyFileSystem::Call::Close:
      return "close";
    case FaultyFileSystem::Call::Rename:
      return "rename";
  }
  return "?";
}

// The names in a directory, sorted: what a user would find there.
inline std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace truss::testing
