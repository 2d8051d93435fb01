// Reading a whole file whose name the user chose or may have replaced: only
// a regular file is read, and opening it never waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace truss {

struct WholeFile {
  enum class Failure { None, Open, NotRegular, Read };
  Failure failure = Failure::None;
  int error = 0;  // errno of a failed open or read; EISDIR for a directory
  std::string content;
  explicit operator bool() const { return failure == Failure::None; }
};

// A named pipe, a device or a directory in the file's place fails at once:
// a pipe would keep the program waiting for a writer, a device could go on
// for ever.
WholeFile ReadWholeFile(const std::string& path);

// A 64-bit digest (FNV-1a) of a file's bytes, to tell whether a file is still
// the one a run wrote.
std::uint64_t ContentDigest(std::string_view content);

}  // namespace truss
