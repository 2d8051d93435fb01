// The folder given with --workdir: created when missing, made absolute, and
// refused with its reason when it cannot be used.
#include "apps/fenrik/work_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace {

using truss::testing::TempDir;
using truss::testing::WriteFile;

TEST(ChosenFolder, IsCreatedWhenMissingAndGivenAsAnAbsolutePath) {
  TempDir dir;
  const std::string odd = dir.Path() + "/caf\xe9/\xff\xfe";  // not UTF-8
  struct Case {
    std::string given, folder;
  };
  const Case cases[] = {
      {dir.Path(), dir.Path()},
      {dir.Path() + "/a/b/c", dir.Path() + "/a/b/c"},
      {dir.Path() + "/d//e/", dir.Path() + "/d/e"},
      {odd, odd},
  };
  for (const Case& c : cases) {
    const fenrik::ChosenFolderResult prepared = fenrik::PrepareChosenFolder(c.given);
    EXPECT_TRUE(prepared) << prepared.message;
    EXPECT_EQ(prepared.folder, c.folder);
    EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << c.folder;
  }

  const std::string here = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.Path());
  const fenrik::ChosenFolderResult relative = fenrik::PrepareChosenFolder("rel/sub");
  std::filesystem::current_path(here);
  EXPECT_EQ(relative.folder, dir.Path() + "/rel/sub");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/rel/sub"));
}

TEST(ChosenFolder, ThatCannotBeUsedIsRefusedWithItsReason) {
  TempDir dir;
  WriteFile(dir.File("file"), "x");
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
  struct Case {
    std::string given, message;
  };
  const Case cases[] = {
      {"", "the working folder must not be empty"},
      {dir.File("file"), dir.File("file") + ": not a folder"},
      {dir.File("file") + "/sub", dir.File("file") + "/sub: cannot be created: Not a directory"},
      {dir.File("dangling"), dir.File("dangling") + ": a link to nothing"},
  };
  for (const Case& c : cases) {
    const fenrik::ChosenFolderResult prepared = fenrik::PrepareChosenFolder(c.given);
    EXPECT_FALSE(prepared) << c.given;
    EXPECT_EQ(prepared.message, c.message);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

// The refusals of PrepareChosenFolder for each folder, "" for one accepted,
// as an unprivileged user sees them: root is stopped by no permission bits,
// so as root they are taken in a child running as nobody.
std::vector<std::string> RefusalsAsUser(const std::vector<std::string>& folders) {
  std::vector<std::string> refusals;
  if (::geteuid() != 0) {
    for (const std::string& folder : folders)
      refusals.push_back(fenrik::PrepareChosenFolder(folder).message);
    return refusals;
  }
  const std::optional<std::string> all = truss::testing::AsNobody([&folders] {
    std::string text;
    for (const std::string& folder : folders)
      text += fenrik::PrepareChosenFolder(folder).message + '\n';
    return text;
  });
  EXPECT_TRUE(all.has_value());
  std::istringstream lines(all.value_or(""));
  for (std::string line; std::getline(lines, line);) refusals.push_back(line);
  return refusals;
}

TEST(ChosenFolder, ThatCannotBeListedOrCreatedIsRefusedAndAReadOnlyOneIsAccepted) {
  TempDir dir;
  namespace fs = std::filesystem;
  const auto owned = [&dir](const std::string& name, fs::perms mode) {
    fs::create_directory(dir.File(name));
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown(dir.File(name).c_str(), 65534, 65534), 0);
    }
    fs::permissions(dir.File(name), mode);
    return dir.File(name);
  };
  if (::geteuid() == 0) fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
  const std::string closed = owned("closed", fs::perms::owner_write);
  const std::string readOnly = owned("read-only", fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_EQ(RefusalsAsUser({closed, readOnly, readOnly + "/new"}),
            (std::vector<std::string>{closed + ": Permission denied", "",
                                      readOnly + "/new: cannot be created: Permission denied"}));
  EXPECT_FALSE(fs::exists(readOnly + "/new"));
  fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
