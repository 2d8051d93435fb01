// How the programs meet signals. A file-size limit must not end a program
// without a word: SIGXFSZ is ignored, so the write fails with EFBIG and is
// reported like a full disc. SIGINT, SIGTERM and SIGHUP remove the temporary
// files being written, then end the process by the same signal, so that its
// parent sees how it ended.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace truss {

// Once, at the start of main.
void InstallProcessSignals();

// Marks a temporary file as being written for as long as it lives: a signal
// that ends the process meanwhile removes it. From any thread.
class TemporaryFileMark {
 public:
  explicit TemporaryFileMark(const std::string& path);
  ~TemporaryFileMark();
  TemporaryFileMark(const TemporaryFileMark&) = delete;
  TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

 private:
  int slot_ = -1;  // none when every slot was taken or the path is too long
};

// Marks a work folder for as long as it lives: a signal that ends the
// process meanwhile removes the entries named (paths inside the folder,
// "ULS1/Truss.csv" before "ULS1", each a file or an empty folder), then the
// folder itself, once the temporary files are gone. Entries that do not
// exist are passed over. From one thread at a time.
class TemporaryFolderMark {
 public:
  TemporaryFolderMark(const std::string& folder, const std::vector<std::string>& entries);
  ~TemporaryFolderMark();
  TemporaryFolderMark(const TemporaryFolderMark&) = delete;
  TemporaryFolderMark& operator=(const TemporaryFolderMark&) = delete;

 private:
  std::vector<std::string> paths_;  // the entries' full paths, then the folder's
  std::vector<const char*> pointers_;
  int slot_ = -1;
};

// The span in which a thread creates a temporary file and marks it. SIGINT,
// SIGTERM and SIGHUP are held back on this thread meanwhile, and a handler
// running on another thread waits for every such span to end before it
// removes the marked files: so no file is created without its mark, nor
// after the removal. Once a terminating signal has come, Allowed() is false
// and no temporary file may be created. Between its start and its end a
// thread makes no call that takes a lock (malloc): the waiting handler may
// have interrupted the lock's holder.
class TemporaryFileCreation {
 public:
  TemporaryFileCreation();
  ~TemporaryFileCreation();
  TemporaryFileCreation(const TemporaryFileCreation&) = delete;
  TemporaryFileCreation& operator=(const TemporaryFileCreation&) = delete;

  [[nodiscard]] bool Allowed() const { return allowed_; }

 private:
  sigset_t previous_;
  bool allowed_ = false;
};

}  // namespace truss
