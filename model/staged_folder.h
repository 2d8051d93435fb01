// A command's results made in a work folder inside its output folder and
// moved into place together at the end, so that a run stopped by a signal
// leaves the output folder as the run before it left it (and no work folder),
// and what the folder holds is always the files of one run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/file_failure.h"
#include "model/process_signals.h"

namespace truss {

class StagedFolder {
 public:
  // Makes dir/name afresh (a work folder a killed run left is removed
  // first); entries are the paths inside it that a signal removes with it
  // (see TemporaryFolderMark). The caller holds dir's lock.
  StagedFolder(const std::string& dir, const std::string& name,
               const std::vector<std::string>& entries);
  ~StagedFolder();  // the work folder removed, whatever it holds
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Whether the work folder was made; failure says why not.
  explicit operator bool() const { return made_; }
  const FileFailure& Failure() const { return failure_; }
  const std::string& Path() const { return work_; }

  // With the terminating signals held back: every entry of earlier runs
  // (names in dir, and folders for which isEarlier says so) leaves dir, then
  // each produced entry of the work folder takes its place, then the work
  // folder goes. The first entry that could not be moved, if any.
  struct [[nodiscard]] Commit {
    std::optional<std::string> failed;
    FileFailure failure;
    explicit operator bool() const { return !failed; }
  };
  Commit Publish(std::span<const std::string> produced, std::span<const char* const> earlier,
                 bool (*isEarlierFolder)(const std::string& name));

 private:
  std::string dir_, work_;
  bool made_ = false;
  FileFailure failure_;
  std::optional<TemporaryFolderMark> mark_;
};

}  // namespace truss
