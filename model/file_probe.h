// Whether a file the user named can be opened for reading at all, told apart
// from a file that opens but does not read as a model.
#pragma once

#include <string>

namespace truss {

// The errno that keeps the file at path from being opened for reading
// (ENOENT, EACCES, ...; EISDIR for a folder), or 0 when it opens. Opening
// never waits: a named pipe without a writer opens.
[[nodiscard]] int OpenFailure(const std::string& path);

}  // namespace truss
