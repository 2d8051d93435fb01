// Writing a whole file so that a reader never sees it half written: the bytes
// go to a temporary file in the same directory, which then replaces the target.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "model/file_failure.h"

namespace truss {

// The calls the writer makes, so tests can make any of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // As mkstemp, replaces the trailing XXXXXX of pathTemplate and creates
  // that file, but with the permission bits a new file gets (0666 less the
  // umask), so that a new target needs no chmod; -1 with errno set.
  virtual int CreateTemporary(std::string& pathTemplate);
  virtual ssize_t Write(int fd, const char* data, std::size_t size);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
  // Whether a symbolic link in the place of a target is written through
  // (the file it leads to is replaced) or is itself replaced by the new file,
  // its target untouched.
  virtual bool FollowsLinks() const { return true; }
};

FileSystem& RealFileSystem();
// The real calls, replacing a link in the place of a target instead of
// following it: for folders where a planted link must lead nowhere.
FileSystem& LinkReplacingFileSystem();

struct [[nodiscard]] WriteResult {
  bool ok = false;
  FileFailure failure;  // why not, when !ok
  explicit operator bool() const { return ok; }
};

// Writes content to path through ".<name>.tmp-XXXXXX" beside it. A symbolic
// link is written through unless fs replaces links; a replaced file keeps its
// permission bits. Only a
// regular file is replaced: a device, a named pipe or a socket in the place
// of path, or at the end of its links, is refused as not regular. On
// any failure the temporary file is removed and an existing file is left
// intact.
WriteResult WriteFileAtomically(const std::string& path, std::string_view content,
                                FileSystem& fs = RealFileSystem());

// Takes note of the file mode creation mask, which new files get, while the
// process has a single thread: umask(2) reads it only by setting it, so it
// cannot be read that way once other threads may create files. A program that
// calls this first thing in main spares the writer reading it from the
// kernel's status file at its first new file. The programs never change it.
void NoteUmaskAtStart();

// The last component of a path, for messages that name a file.
std::string FileNameOf(const std::string& path);

// The name of the temporary file beside a file called name, with XXXXXX for
// mkstemp: ".<name>.tmp-XXXXXX", the copied name shortened (at a character
// boundary) so that the whole fits the file system's name limit.
std::string TemporaryNameFor(std::string_view name);
// Whether entry is a temporary file name that TemporaryNameFor(name) made.
bool IsTemporaryNameFor(std::string_view entry, std::string_view name);

}  // namespace truss
