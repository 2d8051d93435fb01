// The whole-file reader: opened without waiting, refused unless regular.
#include "model/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace truss {

// Reads a regular file into memory up to kMaxReadBytes, reports failure in the result, and
// computes a digest of content. Failures to open or read go on to SystemFailure with the saved
// errno; the other kinds need no system error.
FileFailure FailureOf(const WholeFile& file) {
  switch (file.failure) {
    case WholeFile::Failure::None:
      return {};
    case WholeFile::Failure::NotRegular:
      return {FileFailureKind::kNotRegular, 0};
    case WholeFile::Failure::TooLarge:
      return {FileFailureKind::kTooLarge, 0};
    case WholeFile::Failure::Open:
    case WholeFile::Failure::Read:
      break;
  }
  return SystemFailure(file.error);
}

WholeFile ReadWholeFile(const std::string& path) {
  WholeFile file;
  auto fail = [&](WholeFile::Failure failure, int error) {
    file.failure = failure;
    file.error = error;
    // A failed read hands back no partial content.
    file.content.clear();
    return file;
  };
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type can be
  // checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(WholeFile::Failure::Open, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return fail(WholeFile::Failure::Open, error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? WholeFile::Failure::Open : WholeFile::Failure::NotRegular,
                S_ISDIR(st.st_mode) ? EISDIR : 0);
  }
  if (st.st_size > kMaxReadBytes) {
    ::close(fd);
    return fail(WholeFile::Failure::TooLarge, EFBIG);
  }
  file.content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fail(WholeFile::Failure::Read, error);
    }
    if (n == 0) break;
    // Checked again while reading, since the file can grow after fstat.
    if (static_cast<long long>(file.content.size()) + n > kMaxReadBytes) {
      ::close(fd);
      return fail(WholeFile::Failure::TooLarge, EFBIG);
    }
    file.content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return file;
}

std::uint64_t ContentDigest(std::string_view content) {
  std::uint64_t digest = 0xcbf29ce484222325u;
  for (const char c : content) {
    // Without the cast, bytes from 0x80 up would sign-extend where char is signed and change the
    // digest between platforms.
    digest ^= static_cast<unsigned char>(c);
    digest *= 0x100000001b3u;
  }
  return digest;
}

}  // namespace truss
