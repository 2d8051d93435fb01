// The folder given with --workdir: created when missing, made absolute, and
// refused with its reason when it cannot be used.
#include "apps/fenrik/work_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace {

using truss::testing::TempDir;
using truss::testing::WriteFile;

// Each result is compared as an exact string, so the cases check how the path is tidied as well as
// that the folder gets made. The first folder exists already and must be accepted as it is.
TEST(ChosenFolder, IsCreatedWhenMissingAndGivenAsAnAbsolutePath) {
  TempDir dir;
  // A Linux file name may hold any bytes but the slash and NUL, so this path has to come back byte
  // for byte, with no trip through a text encoding.
  const std::string odd = dir.Path() + "/caf\xe9/\xff\xfe";  // not UTF-8
  struct Case {
    std::string given, folder;
  };
  // The second case lacks three levels at once. In the third, "/d//e/" has to come back as "/d/e",
  // without the doubled slash and the one at the end.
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

  // The current directory belongs to the whole process. It is put back straight after the call,
  // before anything is checked, so that no later test starts in the temporary folder.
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
  // Two refusals look alike but differ in origin: a file at the very path gives "not a folder",
  // while a file used as a parent makes the creation fail, and the system's own "Not a directory"
  // follows the path.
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
  // Refusing the dangling link must not have created the folder it points to.
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

// What fn returns, as an unprivileged user sees it: root is stopped by no
// permission bits, so as root fn runs in a child as the user nobody.
std::string AsUnprivilegedUser(const std::function<std::string()>& fn) {
  // In a child process, changes fn makes to captured variables are lost to the test. Whatever the
  // test needs must therefore be in the returned string. If none comes back, the expectation below
  // records a failure and the caller goes on with "".
  if (::geteuid() != 0) return fn();
  const std::optional<std::string> said = truss::testing::AsNobody(fn);
  EXPECT_TRUE(said.has_value());
  return said.value_or("");
}

// The refusals of PrepareChosenFolder, one a line, "" for a folder accepted.
std::vector<std::string> RefusalsAsUser(const std::vector<std::string>& folders) {
  // The messages travel as one string because that is all AsUnprivilegedUser hands back. An
  // accepted folder adds an empty line, so the answers stay in step with the folders: refused,
  // accepted, refused gives "m1\n\nm3\n" and three entries. A message holding a line break would
  // shift those after it.
  std::istringstream lines(AsUnprivilegedUser([&folders] {
    std::string all;
    for (const std::string& folder : folders)
      all += fenrik::PrepareChosenFolder(folder).message + '\n';
    return all;
  }));
  std::vector<std::string> refusals;
  for (std::string line; std::getline(lines, line);) refusals.push_back(line);
  return refusals;
}

// A folder nobody owns, with the given mode, in a parent nobody may enter.
std::string OwnedFolder(const TempDir& dir, const std::string& name, std::filesystem::perms mode) {
  namespace fs = std::filesystem;
  // Mode 0701: the execute bit for others lets nobody reach the folder by name. Without it a
  // refusal could come from the parent and say nothing about the folder under test.
  if (::geteuid() == 0) fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::create_directory(dir.File(name));
  // Without root the new folder already belongs to the user who will try it. Either way the owner
  // bits of the mode are the ones that count in the checks.
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(dir.File(name).c_str(), 65534, 65534), 0);
  }
  fs::permissions(dir.File(name), mode);
  return dir.File(name);
}

TEST(ChosenFolder, ThatCannotBeListedOrCreatedIsRefusedAndAReadOnlyOneIsAccepted) {
  TempDir dir;
  namespace fs = std::filesystem;
  // Mode 0200 lets the owner neither list nor enter the folder. Mode 0500 on the next one allows
  // both but no new entries, so the folder itself is accepted and "/new" inside it is refused.
  const std::string closed = OwnedFolder(dir, "closed", fs::perms::owner_write);
  const std::string readOnly =
      OwnedFolder(dir, "read-only", fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_EQ(RefusalsAsUser({closed, readOnly, readOnly + "/new"}),
            (std::vector<std::string>{closed + ": Permission denied", "",
                                      readOnly + "/new: cannot be created: Permission denied"}));
  EXPECT_FALSE(fs::exists(readOnly + "/new"));
  // A recursive delete must open a folder to list it, which mode 0200 denies even to its owner.
  // The read-only folder can be listed and is empty, so it needs no such step.
  fs::permissions(closed, fs::perms::owner_all);
}

TEST(PerUserFolder, FollowsXdgDataHomeAndElseTheHomeFolder) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  // Copied at once, since getpwuid may return static storage that a later call overwrites.
  const std::string fromPasswd = std::string(user->pw_dir) + "/.local/share/fenrik";
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  // An absolute first value wins, then an absolute home, then the home in the password database;
  // an empty value counts as unset. The slash is never doubled: "/" gives "/fenrik", and
  // "/data/u/" gives the same as "/data/u".
  const Case cases[] = {
      {"/data/u", "/home/u", "/data/u/fenrik"},
      {"/data/u/", "/home/u", "/data/u/fenrik"},
      {"/", "/home/u", "/fenrik"},
      {"", "/home/u", "/home/u/.local/share/fenrik"},
      {"relative/data", "/home/u", "/home/u/.local/share/fenrik"},  // not absolute: ignored
      {nullptr, "/home/u/", "/home/u/.local/share/fenrik"},
      {nullptr, "/home/caf\xe9", "/home/caf\xe9/.local/share/fenrik"},
      {nullptr, "/", "/.local/share/fenrik"},
      {nullptr, "", fromPasswd},
      {nullptr, nullptr, fromPasswd},
      {nullptr, "relhome", fromPasswd},  // not absolute: ignored
  };
  for (const Case& c : cases)
    EXPECT_EQ(fenrik::PerUserFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(WorkFolderChoice, InstalledCopiesUseThePerUserFolderOthersTheirOwnWhenWritable) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string bindir = dir.File("usr-bin"), other = dir.File("build-bin");
  fs::create_directory(bindir);
  fs::create_directory(other);
  // The link's path differs from bindir as text, so the installed copy is recognised only if links
  // are resolved before comparing.
  fs::create_directory_symlink(bindir, dir.File("bin"));  // merged /usr: /bin is /usr/bin
  const std::string perUser = "/home/u/.local/share/fenrik";
  using fenrik::WorkFolderReason;
  struct Case {
    std::optional<std::string> chosen, program;
    std::string folder;
    WorkFolderReason reason;
  };
  // A chosen folder comes first, even when the program's folder is unknown. Being installed comes
  // next, ahead of whether the folder can be written. With neither a choice nor a known program
  // the folder is empty, and only the reason tells why.
  const Case cases[] = {
      {"/chosen", bindir, "/chosen", WorkFolderReason::Chosen},
      {"/chosen", other, "/chosen", WorkFolderReason::Chosen},
      // Installed: the system's folder stays clean even when it can be written (root).
      {std::nullopt, bindir, perUser, WorkFolderReason::Installed},
      {std::nullopt, dir.File("bin"), perUser, WorkFolderReason::Installed},
      {std::nullopt, other, other, WorkFolderReason::ProgramFolder},
      {std::nullopt, std::nullopt, "", WorkFolderReason::ProgramFolderUnknown},
      {"/chosen", std::nullopt, "/chosen", WorkFolderReason::Chosen},
  };
  for (const Case& c : cases) {
    const fenrik::WorkFolderChoice choice =
        fenrik::ChooseWorkFolder(c.chosen, c.program, bindir, perUser);
    EXPECT_EQ(choice.folder, c.folder) << c.program.value_or("(unknown)");
    EXPECT_EQ(choice.reason, c.reason) << c.program.value_or("(unknown)");
  }

  // A copy in a folder the user cannot write falls back to the per-user folder.
  const std::string readOnly =
      OwnedFolder(dir, "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string writable = OwnedFolder(dir, "writable", fs::perms::owner_all);
  // Run as root, both folders would count as writable, hence the unprivileged user. Folder and
  // reason are joined into one line per program, as only text comes back. Neither program is in
  // bindir, so write access alone decides.
  EXPECT_EQ(AsUnprivilegedUser([&] {
              const auto one = [&](const std::string& program) {
                const fenrik::WorkFolderChoice c =
                    fenrik::ChooseWorkFolder(std::nullopt, program, bindir, perUser);
                return c.folder + " " + fenrik::WorkFolderReasonText(c.reason) + "\n";
              };
              return one(readOnly) + one(writable);
            }),
            perUser + " the per-user folder, as the program's folder cannot be written\n" +
                writable + " the program's own folder\n");
}

TEST(PerUserFolder, IsCreatedPrivateWithItsParentsAndRefusedWhenAFileIsInTheWay) {
  TempDir dir;
  namespace fs = std::filesystem;
  // Mode 0750 differs from the 0700 expected of new folders, so the check further down can tell a
  // parent left alone from one that was reset.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const std::string folder = dir.Path() + "/home/.local/share/fenrik";
  EXPECT_TRUE(fenrik::CreatePerUserFolder(folder));
  // The mask perms::all is 0777 and leaves out the set-group-ID bit, which a new folder can
  // inherit from its parent.
  for (const std::string& made : {dir.Path() + "/home", dir.Path() + "/home/.local",
                                  dir.Path() + "/home/.local/share", folder})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  // An existing parent keeps its mode.
  EXPECT_EQ(fs::status(dir.Path()).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(fenrik::CreatePerUserFolder(folder));  // already there

  // The same file blocks in two ways: as a parent, where the system's error text is reported, and
  // at the very place of the folder, where the message is "not a folder".
  WriteFile(dir.File("file"), "x");
  const fenrik::PerUserFolderResult blocked =
      fenrik::CreatePerUserFolder(dir.File("file") + "/fenrik");
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.message, dir.File("file") + "/fenrik: Not a directory");
  const fenrik::PerUserFolderResult isFile = fenrik::CreatePerUserFolder(dir.File("file"));
  EXPECT_FALSE(isFile);
  EXPECT_EQ(isFile.message, dir.File("file") + ": not a folder");
}

}  // namespace
