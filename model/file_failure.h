// Why a file could not be read or written, as the readers and writers return
// it, and the one form in which the programs word it.
#pragma once

#include <string>
#include <string_view>

namespace truss {

enum class FileFailureKind {
  kNone,
  kSystem,      // a system call failed with error
  kNotRegular,  // a device, a named pipe or a socket in the file's place
  kTooLarge,    // larger than kMaxReadBytes
  kNulByte,     // a model file's reader found a NUL byte: no model file holds one
};

struct FileFailure {
  FileFailureKind kind = FileFailureKind::kNone;
  int error = 0;  // errno, for kSystem
  bool operator==(const FileFailure&) const = default;
};

inline FileFailure SystemFailure(int error) { return {FileFailureKind::kSystem, error}; }

enum class FileAction { kRead, kWrite };

// The reason alone: the system's ("Permission denied"), "not a regular file",
// "larger than 16 MiB" or "not a model file (it holds a NUL byte)".
std::string FileFailureReason(const FileFailure& failure);

// The one form of a file failure, the file named once as the caller names it,
// a sentence with its full stop: "cannot read big.dat: larger than 16 MiB.",
// for a line that starts with the program's name.
std::string FileFailureText(FileAction action, std::string_view name, std::string_view reason);
std::string FileFailureText(FileAction action, std::string_view name, const FileFailure& failure);
// The same for the status line, which starts with a capital: "Cannot write
// Truss.csv: Permission denied."
std::string FileFailureLine(FileAction action, std::string_view name, std::string_view reason);
std::string FileFailureLine(FileAction action, std::string_view name, const FileFailure& failure);

}  // namespace truss
