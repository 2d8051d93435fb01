// Reading a whole file whose name the user chose or may have replaced: only
// a regular file is read, and opening it never waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/file_failure.h"

namespace truss {

struct [[nodiscard]] WholeFile {
  enum class Failure { None, Open, NotRegular, Read, TooLarge };
  Failure failure = Failure::None;
  int error = 0;  // errno of a failed open or read; EISDIR for a directory
  std::string content;
  explicit operator bool() const { return failure == Failure::None; }
};

// The largest file any reader takes: a model of full capacity is under 4 kB,
// its report under 12 kB.
inline constexpr long long kMaxReadBytes = 16LL * 1024 * 1024;

// A named pipe, a device or a directory in the file's place fails at once:
// a pipe would keep the program waiting for a writer, a device could go on
// for ever. A file larger than kMaxReadBytes fails before it is read (also
// one that grows past it while it is read), so that a huge or sparse file
// cannot exhaust the memory.
WholeFile ReadWholeFile(const std::string& path);

// A failed read as the programs word it: an open or read error (a
// directory's EISDIR included) is the system's.
FileFailure FailureOf(const WholeFile& file);

// A 64-bit digest (FNV-1a) of a file's bytes, to tell whether a file is still
// the one a run wrote.
std::uint64_t ContentDigest(std::string_view content);

}  // namespace truss
