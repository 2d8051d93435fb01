// The wording of file failures.
#include "model/file_failure.h"

#include <cstring>

#include "model/unreachable.h"
#include "model/whole_file.h"

namespace truss {

std::string FileFailureReason(const FileFailure& failure) {
  switch (failure.kind) {
    case FileFailureKind::kNone:
      return {};
    case FileFailureKind::kSystem:
      return std::strerror(failure.error);
    case FileFailureKind::kNotRegular:
      return "not a regular file";
    case FileFailureKind::kTooLarge:
      return "larger than " + std::to_string(kMaxReadBytes / (1024 * 1024)) + " MiB";
    case FileFailureKind::kNulByte:
      return "not a model file (it holds a NUL byte)";
  }
  Unreachable();
}

std::string FileFailureText(FileAction action, std::string_view name, std::string_view reason) {
  std::string text = action == FileAction::kRead ? "cannot read " : "cannot write ";
  text += name;
  text += ": ";
  text += reason;
  text += '.';
  return text;
}

std::string FileFailureText(FileAction action, std::string_view name, const FileFailure& failure) {
  return FileFailureText(action, name, FileFailureReason(failure));
}

std::string FileFailureLine(FileAction action, std::string_view name, std::string_view reason) {
  std::string text = FileFailureText(action, name, reason);
  text.front() = 'C';
  return text;
}

std::string FileFailureLine(FileAction action, std::string_view name, const FileFailure& failure) {
  return FileFailureLine(action, name, FileFailureReason(failure));
}

}  // namespace truss
