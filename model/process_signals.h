// How the programs meet signals. A file-size limit must not end a program
// without a word: SIGXFSZ is ignored, so the write fails with EFBIG and is
// reported like a full disc. SIGINT, SIGTERM and SIGHUP remove the temporary
// files being written, then end the process by the same signal, so that its
// parent sees how it ended.
#pragma once

#include <signal.h>

#include <string>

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

// Holds back SIGINT, SIGTERM and SIGHUP on this thread while it lives, so
// that a temporary file is never created without its mark.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace truss
