// Small fixtures for the toolkit tests: temporary directories, a fixed drive
// table, a beep counter and a changed working directory.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/mounts.h"
#include "toolkit/toolkit.h"

namespace toolkit::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "toolkit-test-XXXXXX").string();
    path_ = std::filesystem::canonical(::mkdtemp(pattern.data())).string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  std::string MakeDir(const std::string& name) const {
    std::filesystem::create_directories(*this / name);
    return *this / name;
  }
  void Touch(const std::string& name, const std::string& content = "x") const {
    std::ofstream(*this / name, std::ios::binary) << content;
  }

 private:
  std::string path_;
};

// The drive lists see exactly these mount points while it lives.
class FakeDrives {
 public:
  explicit FakeDrives(std::vector<std::string> drives) {
    SetDriveSource([drives] { return drives; });
  }
  ~FakeDrives() { SetDriveSource({}); }
};

class BeepCounter {
 public:
  BeepCounter() {
    SetBeepHandler([this] { ++count_; });
  }
  ~BeepCounter() { SetBeepHandler({}); }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  // An unprivileged child may not enter the directory it was started in
  // (a build tree under /root); it only needs to leave the case directory.
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }

 private:
  std::filesystem::path saved_;
};

// Runs what the event loop would run next, deferred deletions included.
inline void SettleEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace toolkit::testing
