// The real file system behind the seam, and the atomic writer: temporary file
// beside the target, then rename.
#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

#include "model/process_signals.h"

namespace truss {

namespace {

// A thread's own stream of names for temporary files (splitmix64), seeded
// from the kernel: the names need to be hard to guess, not to be secret.
std::uint64_t NextName() {
  thread_local std::uint64_t state = [] {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed)
      seed = static_cast<std::uint64_t>(::clock()) ^ reinterpret_cast<std::uintptr_t>(&seed);
    return seed;
  }();
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

}  // namespace

int FileSystem::CreateTemporary(std::string& pathTemplate) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::string_view kUnique = "XXXXXX";
  if (!std::string_view(pathTemplate).ends_with(kUnique)) {
    errno = EINVAL;
    return -1;
  }
  const std::size_t at = pathTemplate.size() - kUnique.size();
  // As many tries as mkstemp makes before it gives up.
  for (int attempt = 0; attempt < 62 * 62 * 62; ++attempt) {
    std::uint64_t bits = NextName();
    for (std::size_t k = 0; k < kUnique.size(); ++k, bits /= kLetters.size())
      pathTemplate[at + k] = kLetters[bits % kLetters.size()];
    const int fd = ::open(pathTemplate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

ssize_t FileSystem::Write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileSystem::Close(int fd) { return ::close(fd); }

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int FileSystem::Remove(const std::string& path) { return ::unlink(path.c_str()); }

FileSystem& RealFileSystem() {
  static FileSystem fs;
  return fs;
}

FileSystem& LinkReplacingFileSystem() {
  class Replacing : public FileSystem {
   public:
    bool FollowsLinks() const override { return false; }
  };
  static Replacing fs;
  return fs;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryUnique = "XXXXXX";
// NAME_MAX of every file system the programs write to.
constexpr std::size_t kNameMax = NAME_MAX;

// name cut to at most size bytes, never inside a UTF-8 sequence.
std::string_view CutAt(std::string_view name, std::size_t size) {
  if (name.size() <= size) return name;
  while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) --size;
  return name.substr(0, size);
}

std::string TemporaryPrefixFor(std::string_view name) {
  const std::size_t room = kNameMax - 1 - kTemporaryMark.size() - kTemporaryUnique.size();
  std::string prefix = ".";
  prefix += CutAt(name, room);
  prefix += kTemporaryMark;
  return prefix;
}

}  // namespace

std::string TemporaryNameFor(std::string_view name) {
  return TemporaryPrefixFor(name) + std::string(kTemporaryUnique);
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view name) {
  const std::string prefix = TemporaryPrefixFor(name);
  return entry.size() == prefix.size() + kTemporaryUnique.size() && entry.starts_with(prefix);
}

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path names once its symbolic links are followed (so that it is
// the one replaced), and what stat(2) says of it.
struct ResolvedTarget {
  std::string path;
  bool exists = false;  // stat(2) of path succeeded: st holds its answer
  struct stat st {};
};

ResolvedTarget ResolveLinks(std::string path) {
  ResolvedTarget resolved;
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(path.c_str(), &resolved.st) != 0) {
      // stat(2) walks the same folders to the same name, and fails as well.
      resolved.path = std::move(path);
      return resolved;
    }
    if (!S_ISLNK(resolved.st.st_mode)) {
      // No link at the end: lstat(2) gave what stat(2) would give.
      resolved.path = std::move(path);
      resolved.exists = true;
      return resolved;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) break;
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
  }
  // A link that cannot be read, or too many of them: the kernel follows what
  // it can.
  resolved.path = std::move(path);
  resolved.exists = ::stat(resolved.path.c_str(), &resolved.st) == 0;
  return resolved;
}

// The path itself: a link there is no target to keep, but a name to take.
ResolvedTarget WithoutLinks(std::string path) {
  ResolvedTarget target;
  target.exists = ::lstat(path.c_str(), &target.st) == 0 && !S_ISLNK(target.st.st_mode);
  target.path = std::move(path);
  return target;
}

WriteResult Failure(int error) { return {false, SystemFailure(error)}; }

// The file mode creation mask. umask(2) reads it only by setting it, and
// while it is set to 0 every file and folder that another thread creates
// gets no mask at all (0777 folders); so it is read from the kernel's status
// file, once: the programs never change it.
mode_t ReadUmask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n > 0) {
      buffer[n] = '\0';
      if (const char* line = std::strstr(buffer, "\nUmask:")) {
        char* end = nullptr;
        const unsigned long mask = std::strtoul(line + 7, &end, 8);
        if (end != line + 7) return static_cast<mode_t>(mask & 0777);
      }
    }
  }
  // Kernels before 4.7 have no Umask line.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The mask NoteUmaskAtStart took, or -1.
std::atomic<int> notedUmask{-1};

mode_t CurrentUmask() {
  static const mode_t mask = [] {
    const int noted = notedUmask.load();
    return noted >= 0 ? static_cast<mode_t>(noted) : ReadUmask();
  }();
  return mask;
}

}  // namespace

void NoteUmaskAtStart() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  notedUmask.store(static_cast<int>(mask & 0777));
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view content, FileSystem& fs) {
  const ResolvedTarget resolved = fs.FollowsLinks() ? ResolveLinks(path) : WithoutLinks(path);
  const std::string& target = resolved.path;
  const std::string directory = DirectoryOf(target);
  std::string temporary = directory + "/" + TemporaryNameFor(FileNameOf(target));

  // Renaming would turn a device or a named pipe into a plain file; only a
  // regular file is replaced (a directory refuses the rename by itself).
  const struct stat& existing = resolved.st;
  const bool exists = resolved.exists;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode))
    return {false, {FileFailureKind::kNotRegular, 0}};
  // Renaming would replace a read-only file too; refuse as opening it would.
  // The owner's own write bit answers for the owner (no access control
  // entry overrides it) without a second walk of the path.
  static const uid_t self = ::geteuid();
  const bool ownWritable = existing.st_uid == self && (existing.st_mode & S_IWUSR) != 0;
  if (exists && !ownWritable && ::access(target.c_str(), W_OK) != 0) return Failure(errno);

  // A signal that ends the program from here on removes the temporary file;
  // once one has come, none is created.
  std::optional<TemporaryFileMark> mark;
  int fd = -1, createError = EINTR;
  {
    const TemporaryFileCreation creation;
    if (creation.Allowed()) {
      fd = fs.CreateTemporary(temporary);
      if (fd >= 0)
        mark.emplace(temporary);
      else
        createError = errno;
    }
  }
  if (fd < 0) return Failure(createError);

  auto abandon = [&](int error) {
    fs.Remove(temporary);
    return Failure(error);
  };

  // Whatever ends the write early, an exception included, takes the
  // temporary file with it.
  bool open = true;
  try {
    // The replaced file keeps its permission bits; a new one gets the usual
    // ones, which the temporary file was created with.
    if (exists && (existing.st_mode & 07777) != (0666 & ~CurrentUmask()))
      ::fchmod(fd, existing.st_mode & 07777);

    std::size_t written = 0;
    while (written < content.size()) {
      const ssize_t n = fs.Write(fd, content.data() + written, content.size() - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        fs.Close(fd);
        return abandon(error);
      }
      if (n == 0) {
        fs.Close(fd);
        return abandon(ENOSPC);
      }
      written += static_cast<std::size_t>(n);
    }
    open = false;
    if (fs.Close(fd) != 0) return abandon(errno);
    if (fs.Rename(temporary, target) != 0) return abandon(errno);
  } catch (...) {
    if (open) ::close(fd);
    fs.Remove(temporary);
    throw;
  }
  return {true, {}};
}

}  // namespace truss
