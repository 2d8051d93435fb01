// fenrik-batch: the analysis chain of Fenrik without windows, for scripts and
// checks. main only dispatches: each command's table, parser, runner and
// words live with the command.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_table.h"
#include "model/file_failure.h"
#include "model/process_signals.h"

namespace {

// Flushes and closes standard output: output that did not reach its file (a
// full disc, a closed pipe) is a failure, not a success with nothing written.
bool OutputWritten() {
  // The order follows the path of the bytes: first out of the C++ stream, then out of the C
  // buffer, then the close. Each step can show a failure that the one before did not. The first
  // error found is the one reported.
  std::cout.flush();
  bool written = true;
  int error = 0;
  if (std::fflush(stdout) != 0) written = false, error = errno;
  // A stream that failed earlier keeps the reason in errno: nothing since
  // has set it.
  if (written && !std::cout) written = false, error = errno != 0 ? errno : EIO;
  // The close runs even after a failure, since it stands before the test of written. Some file
  // systems report a full disc only here. Nothing may be written to standard output after this.
  if (std::fclose(stdout) != 0 && written) written = false, error = errno;
  if (!written)
    std::cerr << "fenrik-batch: "
              << truss::FileFailureText(truss::FileAction::kWrite, "the output",
                                        truss::SystemFailure(error))
              << '\n';
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  truss::InstallProcessSignals();
  truss::NoteUmaskAtStart();  // no other thread yet
  int code = 0;
  try {
    code = fenrik::batch::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
  } catch (const std::exception& e) {
    // Memory running out, say: said and failed, never an abort.
    std::cerr << "fenrik-batch: " << e.what() << '\n';
    code = fenrik::batch::kFailed;
  }
  if (!OutputWritten() && code == 0) code = fenrik::batch::kFailed;
  std::cerr.flush();
  if (std::fflush(stderr) != 0 && code == 0) code = fenrik::batch::kFailed;
  return code;
}
