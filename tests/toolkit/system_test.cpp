// Tests of the system services: beep, program and current directories,
// paths and the button-text colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <filesystem>
#include <optional>
#include <string>

#include "faults/child_process.h"
#include "toolkit/dir_listing.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_fixtures.h"

namespace toolkit {
namespace {

// Checks the services that depend on the process and its surroundings, then the path, pattern and
// sorting helpers. Beep handler, current directory and palette are shared by the whole process, so
// each test that changes one puts it back, mostly through a fixture's destructor. The program
// directory is tested twice: directly, and again in a child process started from a copy of this
// program.
TEST(System, BeepGoesToTheHandlerWhileOneIsSet) {
  {
    testing::BeepCounter beeps;
    Beep();
    Beep();
    EXPECT_EQ(beeps.count(), 2);
  }
  Beep();  // the system's again
}

TEST(System, ProgramDirectoryIsWhereTheProgramLies) {
  const std::optional<std::string> directory = ProgramDirectory();
  ASSERT_TRUE(directory);
  // /proc/self/exe links to the running executable, which gives an answer independent of the
  // function under test.
  EXPECT_EQ(*directory, std::filesystem::canonical("/proc/self/exe").parent_path().string());
  EXPECT_NE(directory->back(), '/');
}

// A copy of this program in folders whose names are no valid UTF-8 (and one
// that is) runs the case above: the directory comes back byte for byte, not
// through a lossy conversion that would make it "/".
TEST(System, ProgramDirectoryKeepsEveryByteOfItsName) {
  testing::TempDir dir;
  // In the second name, 0xC3 opens a two-byte sequence but "(" cannot continue it.
  for (const std::string name : {"\xff\xfe-fenrik", "bad-\xc3(-utf8", "日本語"}) {
    SCOPED_TRACE(name);
    const std::string folder = dir.Path() + "/" + name;
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string copy = folder + "/toolkit_system_test";
    std::filesystem::copy_file("/proc/self/exe", copy);
    // The filter must name just that one case. Without it the child would also run this test, copy
    // itself and start another child, and so on.
    const truss::testing::ChildResult run = truss::testing::RunChild(
        copy, {"--gtest_filter=System.ProgramDirectoryIsWhereTheProgramLies"});
    EXPECT_TRUE(run.ExitedWith(0)) << run.output;
  }
}

TEST(System, DirectoriesLoseTheirTrailingSeparator) {
  // The root's only character is the separator, so it becomes empty, whereas NormalisePath keeps
  // "/".
  EXPECT_EQ(WithoutTrailingSeparator("/"), "");
  EXPECT_EQ(WithoutTrailingSeparator("/opt/fenrik/"), "/opt/fenrik");
  EXPECT_EQ(WithoutTrailingSeparator("/opt/fenrik"), "/opt/fenrik");
}

TEST(System, CurrentDirectoryIsTheProcesses) {
  testing::TempDir dir;
  // Declared after dir and so destroyed first: the process leaves the folder before it is removed.
  testing::WorkingDirectory in(dir.Path());
  EXPECT_EQ(CurrentDirectory(), dir.Path());
}

TEST(System, ButtonTextColourComesFromThePalette) {
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::ButtonText, QColor(0x12, 0x34, 0x56));
  QApplication::setPalette(palette);
  // Red goes in the lowest byte: 0x12, 0x34, 0x56 become 0x563412. EXPECT does not end the test on
  // a mismatch, so the palette is still restored below.
  EXPECT_EQ(ButtonTextColour(), 0x00563412u);
  QApplication::setPalette(saved);
}

TEST(Paths, NormalisedAbsoluteWithoutTrailingSeparator) {
  testing::TempDir dir;
  testing::WorkingDirectory in(dir.Path());
  struct Case {
    std::string path, normal;
  };
  // The relative and the empty path resolve against the current directory, which is why the test
  // enters a folder of its own. Going above the root stays at the root.
  const Case cases[] = {
      {"/", "/"},
      {"/usr/", "/usr"},
      {"/usr/lib/../bin", "/usr/bin"},
      {"//usr//bin", "/usr/bin"},
      {"sub", dir / "sub"},
      {"", dir.Path()},
      {"/..", "/"},
      {"/a/./b/", "/a/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalisePath(c.path), c.normal) << c.path;
  EXPECT_EQ(ParentDirectory("/a/b"), "/a");
  EXPECT_EQ(ParentDirectory("/a"), "/");
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
}

TEST(Paths, PatternsMatchLikeTheOldFileLists) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // Case is ignored, "?" takes exactly one character, and ";" separates alternatives, with a space
  // after it allowed.
  const Case cases[] = {
      {"truss.dat", "*.dat", true},
      {"TRUSS.DAT", "*.dat", true},
      {".dat", "*.dat", true},
      {"truss.dat.bak", "*.dat", false},
      {"dat", "*.dat", false},
      {"a.datx", "*.dat", false},
      {"a.b.dat", "*.dat", true},
      {"t1.dat", "t?.dat", true},
      {"t12.dat", "t?.dat", false},
      {"x.txt", "*.dat;*.txt", true},
      {"x.txt", "*.dat; *.TXT", true},
      {"anything", "*", true},
      {"", "*", true},
      {"abc", "a*b*c", true},
      {"acb", "a*b*c", false},
      {"日本.dat", "*.DAT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(Paths, NamesSortWithoutCaseThenByBytes) {
  // "a.dat" and "A.dat" tie without case, so bytes decide: "A" is 65 and "a" is 97.
  std::vector<std::string> names = {"b.dat", "TRUSS.DAT", "a.dat", ".dat", "A.dat", "truss.dat"};
  std::sort(names.begin(), names.end(), NameLess);
  EXPECT_EQ(names, (std::vector<std::string>{".dat", "A.dat", "a.dat", "b.dat", "TRUSS.DAT",
                                             "truss.dat"}));
}

}  // namespace
}  // namespace toolkit
