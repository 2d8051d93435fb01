// Tests of the atomic writer: replacement, permissions, links and failures.
#include "model/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

int Mode(const std::string& path) {
  struct stat st;
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

int EntryCount(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
  return n;
}

// Records the temporary name the writer chose.
class Watching : public FileSystem {
 public:
  int CreateTemporary(std::string& t) override {
    const int fd = FileSystem::CreateTemporary(t);
    name = FileNameOf(t);
    return fd;
  }
  std::string name;
};

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsPermissionBits) {
  TempDir dir;
  const std::string path = dir.File("model.dat");
  WriteFile(path, "old");
  ::chmod(path.c_str(), 0640);
  Watching fs;
  ASSERT_TRUE(WriteFileAtomically(path, "new\r\n", fs));
  EXPECT_EQ(ReadFile(path), "new\r\n");
  EXPECT_EQ(Mode(path), 0640);
  EXPECT_EQ(EntryCount(dir.Path()), 1);
  // The temporary name never looks like a model file.
  EXPECT_EQ(fs.name.rfind(".model.dat.tmp-", 0), 0u) << fs.name;
  EXPECT_EQ(fs.name.size(), std::string(".model.dat.tmp-XXXXXX").size());
}

// Every name the file system takes can be written: the temporary name that
// goes beside it is cut to fit, never inside a character.
TEST(WriteFileAtomically, NamesUpToTheLimitAreWritten) {
  TempDir dir;
  const std::string twoBytes = "\xc3\xa9";  // é
  const std::string names[] = {std::string(243, 'a') + ".dat",
                               std::string(251, 'b') + ".dat",
                               std::string(255, 'c'),
                               std::string(250, 'd') + twoBytes + "xxx",
                               "x" + std::string(2, 'e') + ".dat",
                               [&] {
                                 std::string e125;  // 250 bytes: the cut falls inside an é
                                 for (int i = 0; i < 125; ++i) e125 += twoBytes;
                                 return e125;
                               }()};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    Watching fs;
    const WriteResult written = WriteFileAtomically(dir.File(name), "model", fs);
    ASSERT_TRUE(written) << FileFailureReason(written.failure);
    EXPECT_EQ(ReadFile(dir.File(name)), "model");
    EXPECT_LE(fs.name.size(), 255u);
    EXPECT_EQ(fs.name.substr(fs.name.size() - 11, 5), ".tmp-");
    EXPECT_TRUE(IsTemporaryNameFor(fs.name.substr(0, fs.name.size() - 6) + "XXXXXX", name));
    // Cut at a character boundary: what is left of the name is whole UTF-8.
    const std::string kept = fs.name.substr(1, fs.name.size() - 12);
    EXPECT_EQ(name.rfind(kept, 0), 0u);
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(static_cast<unsigned char>(kept.back()), 0xC3);
  }
}

// Only a regular file is replaced: a named pipe, a socket or a device node in
// the target's place, or at the end of a link, stays what it is. The device
// is the test's own node in its own folder (as root only); nothing points at
// a system device, which the writer would replace before this refusal.
TEST(WriteFileAtomically, ATargetThatIsNoRegularFileIsRefused) {
  TempDir dir;
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> make;
  };
  const bool root = ::geteuid() == 0;
  if (!root) std::printf("not root: no device node of the test's own, a FIFO and a socket only\n");
  std::vector<Case> cases{
      {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
      {"socket", [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound;
       }}};
  if (root)
    cases.push_back({"device", [](const std::string& p) {
                       return ::mknod(p.c_str(), S_IFCHR | 0644, ::makedev(1, 3)) == 0;
                     }});
  for (const Case& c : cases) {
    for (const bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (throughLink ? " through a link" : ""));
      const std::string node = dir.File(std::string("node-") + c.what + (throughLink ? "-l" : ""));
      ASSERT_TRUE(c.make(node));
      struct stat before {};
      ::lstat(node.c_str(), &before);
      const std::string target = throughLink ? dir.File(std::string("Truss-1-") + c.what) : node;
      if (throughLink) {
        ASSERT_EQ(::symlink(node.c_str(), target.c_str()), 0);
      }

      const WriteResult written = WriteFileAtomically(target, "\\begin{picture}");
      EXPECT_FALSE(written);
      EXPECT_EQ(written.failure, (FileFailure{FileFailureKind::kNotRegular, 0}));
      struct stat after {};
      ASSERT_EQ(::lstat(node.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST(WriteFileAtomically, ANewFileGetsTheUsualPermissions) {
  TempDir dir;
  const mode_t old = ::umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.File("a.csv"), "x"));
  ::umask(old);
  EXPECT_EQ(Mode(dir.File("a.csv")), 0644);
}

TEST(WriteFileAtomically, WritesThroughASymbolicLink) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  WriteFile(dir.File("real/target.dat"), "old");
  std::filesystem::create_symlink("real/target.dat", dir.File("link.dat"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("link.dat"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.dat")));
  EXPECT_EQ(ReadFile(dir.File("real/target.dat")), "new");
}

TEST(WriteFileAtomically, TheFileAtTheEndOfTheLinksDecidesItsModeAndPlace) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  WriteFile(dir.File("real/kept.dat"), "old");
  ASSERT_EQ(::chmod(dir.File("real/kept.dat").c_str(), 0640), 0);
  // A chain of links to a file, and a link to a file not yet there.
  std::filesystem::create_symlink("real/kept.dat", dir.File("first"));
  std::filesystem::create_symlink("first", dir.File("second"));
  std::filesystem::create_symlink("real/new.dat", dir.File("dangling"));
  const mode_t old = ::umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.File("second"), "through two"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("dangling"), "made"));
  ::umask(old);
  EXPECT_EQ(ReadFile(dir.File("real/kept.dat")), "through two");
  EXPECT_EQ(Mode(dir.File("real/kept.dat")), 0640);
  EXPECT_EQ(ReadFile(dir.File("real/new.dat")), "made");
  EXPECT_EQ(Mode(dir.File("real/new.dat")), 0644);
  for (const char* link : {"first", "second", "dangling"})
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File(link))) << link;
  EXPECT_EQ(EntryCount(dir.File("real")), 2);
}

TEST(WriteFileAtomically, AMissingDirectoryIsReportedWithItsReason) {
  const WriteResult result = WriteFileAtomically("/nonexistent-dir/x.dat", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failure, SystemFailure(ENOENT));
}

TEST(WriteFileAtomically, ADirectoryInTheWayIsNotReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("busy.dat"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("busy.dat"), "x").ok);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("busy.dat")));
  EXPECT_EQ(EntryCount(dir.Path()), 1);
}

// The writer's message as the user nobody gets it ("" for success).
std::string WriteAsNobody(const std::string& path, const std::string& content) {
  return testing::AsNobody([&] {
           const WriteResult written = WriteFileAtomically(path, content);
           return written ? std::string() : FileFailureReason(written.failure);
         })
      .value_or("the child could not run as nobody");
}

// In a folder nobody may write, renaming would replace even a read-only file;
// the writer refuses it as opening it for writing would.
TEST(WriteFileAtomically, AReadOnlyFileIsRefusedToAUserWithoutTheRight) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const std::string folder = dir.File("nobodys");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), testing::kNobodyId, testing::kNobodyId), 0);
  const std::string readOnly = folder + "/read-only.dat";
  const std::string writable = folder + "/writable.dat";
  for (const auto& [path, mode] : {std::pair{readOnly, 0444}, std::pair{writable, 0644}}) {
    WriteFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), testing::kNobodyId, testing::kNobodyId), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  EXPECT_EQ(WriteAsNobody(readOnly, "new"), "Permission denied");
  EXPECT_EQ(ReadFile(readOnly), "old");
  EXPECT_EQ(Mode(readOnly), 0444);
  // The same user replaces a file it may write: the refusal is the file's bits.
  EXPECT_EQ(WriteAsNobody(writable, "new"), "");
  EXPECT_EQ(ReadFile(writable), "new");
  EXPECT_EQ(EntryCount(folder), 2);  // no temporary file left behind
}

TEST(FileNameOf, IsTheLastComponent) {
  EXPECT_EQ(FileNameOf("/a/b/Truss.csv"), "Truss.csv");
  EXPECT_EQ(FileNameOf("Truss.csv"), "Truss.csv");
  EXPECT_EQ(FileNameOf("/Truss_x.$$$"), "Truss_x.$$$");
}

}  // namespace
}  // namespace truss
