// Tests of the atomic writer: replacement, permissions, links and failures.
#include "model/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

TEST(WriteFileAtomically, AMissingDirectoryIsReportedWithItsReason) {
  const WriteResult result = WriteFileAtomically("/nonexistent-dir/x.dat", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "No such file or directory");
}

TEST(WriteFileAtomically, ADirectoryInTheWayIsNotReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("busy.dat"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("busy.dat"), "x").ok);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("busy.dat")));
  EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(FileNameOf, IsTheLastComponent) {
  EXPECT_EQ(FileNameOf("/a/b/Truss.csv"), "Truss.csv");
  EXPECT_EQ(FileNameOf("Truss.csv"), "Truss.csv");
  EXPECT_EQ(FileNameOf("/Truss_x.$$$"), "Truss_x.$$$");
}

}  // namespace
}  // namespace truss
