// Save: the path from the save group, name completion, the two-press
// overwrite, failed writes that keep the old file, and the list refresh.
#include <sys/stat.h>

#include "panels_fixture.h"
#include "run_as_nobody.h"

namespace panels::testing {
namespace {

using truss::testing::kTriangleDataFile;

// Presses Save over a work directory and compares the files on disk with what the status line, its
// colour, the beeps and the overwrite flag report. The flag carries state from one press to the
// next: a refusal over an existing file sets it, a successful write clears it, and a failed write
// leaves it set. Files are therefore planted first, the panels started, and the presses made in a
// fixed order. The last two tests hand their cases to a run under another user.
class Save : public PanelsTest {};

TEST_F(Save, FreshFileIsWrittenAtOnce) {
  Start();
  TypeTriangle();
  Click(SaveButton());
  EXPECT_EQ(ReadFile(work / "truss.dat"), kTriangleDataFile);
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  EXPECT_EQ(beeps.count(), 0);
  // The lists are read again and show the new file.
  for (toolkit::FileList* list : {InputFiles(), SaveFiles()})
    EXPECT_EQ(list->Files(), std::vector<std::string>{"truss.dat"});
}

TEST_F(Save, WritingRefreshesTheIndeterminacy) {
  Start();
  TypeTriangle();
  // Three bars and three reactions match two equations at each of three nodes, 3 + 3 - 6 = 0; one
  // more reaction gives 3 + 4 - 6 = 1. The box starts at 0, so a 1 cannot be left over from
  // start-up.
  Click(FixX(2));  // a fourth support: once indeterminate
  Click(SaveButton());
  EXPECT_EQ(Shown(IndeterminacyBox()), "1");
}

TEST_F(Save, EmptyExistingFileIsWrittenWithoutWarning) {
  WriteFile(work / "truss.dat", "");
  Start();
  TypeTriangle();
  Click(SaveButton());
  EXPECT_EQ(ReadFile(work / "truss.dat"), kTriangleDataFile);
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_EQ(beeps.count(), 0);
}

TEST_F(Save, ExistingFileTakesTwoPresses) {
  WriteFile(work / "truss.dat", "old");
  Start();
  TypeTriangle();
  Click(SaveButton());
  EXPECT_EQ(ReadFile(work / "truss.dat"), "old");
  EXPECT_EQ(Status(), "File truss.dat exists!");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_TRUE(P().OverwriteArmed());

  Click(SaveButton());
  EXPECT_EQ(ReadFile(work / "truss.dat"), kTriangleDataFile);
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  // The counter runs on through the test, so it still reads 2 from the refusal only if the
  // successful save was silent.
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_FALSE(P().OverwriteArmed());

  Click(SaveButton());  // armed no more: the warning again
  EXPECT_EQ(Status(), "File truss.dat exists!");
}

TEST_F(Save, AfterARefusalAnotherExistingFileIsOverwrittenAtOnce) {
  WriteFile(work / "a.dat", "a");
  WriteFile(work / "b.dat", "b");
  Start();
  Retype(SaveName(), "a.dat");
  Click(SaveButton());
  // Fatal on failure, because the rest of the test means nothing unless this refusal has set the
  // flag.
  ASSERT_EQ(Status(), "File a.dat exists!");
  Retype(SaveName(), "b.dat");  // a new name leaves the flag set
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on b.dat.");
  EXPECT_EQ(ReadFile(work / "a.dat"), "a");
  EXPECT_NE(ReadFile(work / "b.dat"), "b");
}

TEST_F(Save, DoubleClickInTheSaveListChoosesThenSaves) {
  WriteFile(work / "bridge.dat", "old");
  WriteFile(work / "other.dat", "other");
  Start();
  TypeTriangle();
  // A double click puts the name in the save box and then acts as a press of Save, so it meets the
  // same refusal on the first round and writes on the second.
  DoubleClickFile(SaveFiles(), "bridge.dat");
  EXPECT_EQ(Shown(SaveName()), "bridge.dat");
  EXPECT_EQ(Shown(InputName()), "truss.dat");  // the boxes do not copy each other
  EXPECT_EQ(Status(), "File bridge.dat exists!");
  EXPECT_EQ(ReadFile(work / "bridge.dat"), "old");
  DoubleClickFile(SaveFiles(), "bridge.dat");
  EXPECT_EQ(Status(), "Data saved on bridge.dat.");
  EXPECT_EQ(ReadFile(work / "bridge.dat"), kTriangleDataFile);
  EXPECT_EQ(ReadFile(work / "other.dat"), "other");
}

TEST_F(Save, NameWithoutDotIsCompletedInTheSaveDirectory) {
  const std::string models = work / "models";
  std::filesystem::create_directory(models);
  Start();
  SaveDirectories()->SetPath(models);
  Retype(SaveName(), "warren");
  Click(SaveButton());
  EXPECT_TRUE(std::filesystem::exists(models + "/warren.dat"));
  EXPECT_FALSE(std::filesystem::exists(work / "warren.dat"));
  EXPECT_EQ(Status(), "Data saved on warren.dat.");
  // Completion leaves the typed text alone; only the current file name carries the added ".dat".
  EXPECT_EQ(Shown(SaveName()), "warren");
  EXPECT_EQ(P().CurrentFileName(), "warren.dat");
}

TEST_F(Save, RefusalOfTheWriterCreatesNothing) {
  Start();
  // 28 loads: more than the writer collects.
  for (int i = 0; i < 14; ++i) {
    // Each pass fills one node row with two loads, so 14 rows give 28, one above the limit in the
    // message.
    Retype(NodeX(i + 1), std::to_string(i * 100));
    Retype(LoadX(i + 1), "1");
    Retype(LoadZ(i + 1), "1");
  }
  Click(SaveButton());
  EXPECT_EQ(Status(), "More than 27 loads.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  // The data are refused before a file appears under the target name, so not even an empty one is
  // left.
  EXPECT_FALSE(std::filesystem::exists(work / "truss.dat"));
}

TEST_F(Save, NamesTheFileSystemRefusesAreReported) {
  struct Case {
    std::string name, message;
  };
  // The message names only the last part of the path, so "missing/" is dropped. The second name
  // has 304 characters, above the 255 that common Linux file systems allow.
  const Case cases[] = {
      {"missing/truss.dat", "Cannot write truss.dat: No such file or directory."},
      {std::string(300, 'n') + ".dat",
       "Cannot write " + std::string(300, 'n') + ".dat: File name too long."},
  };
  Start();
  for (const Case& c : cases) {
    Retype(SaveName(), c.name);
    Click(SaveButton());
    EXPECT_EQ(Status(), c.message);
    EXPECT_EQ(StatusColour(), truss::kRed);
    // The whole text is at hand in the tooltip when the box cuts it off.
    EXPECT_EQ(toolkit::WidgetOf(*StatusBox())->toolTip().toStdString(), c.message);
  }
  // Counts the directory's entries, the empty braces being the end iterator; 0 means that no
  // temporary file was left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.Path()), {}), 0);
}

TEST_F(Save, FailedWriteKeepsTheOldFileAndTheNextPressRetries) {
  struct Case {
    FailingFileSystem::Call call;
    int error;
    const char* message;
  };
  // Each case breaks a different stage: making the temporary file, writing, or renaming. The old
  // file must survive all three.
  const Case cases[] = {
      {FailingFileSystem::Call::Write, ENOSPC, "Cannot write truss.dat: No space left on device."},
      {FailingFileSystem::Call::CreateTemporary, EROFS,
       "Cannot write truss.dat: Read-only file system."},
      {FailingFileSystem::Call::Rename, EACCES, "Cannot write truss.dat: Permission denied."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WriteFile(work / "truss.dat", "old");
    FailingFileSystem fs(c.call, c.error);
    InputPanelOptions options = FenrikOptions();
    options.fileSystem = &fs;
    Start(options);
    // The beep counter is shared by all cases, so each one measures from its own starting value.
    const int before = beeps.count();
    Click(SaveButton());  // exists
    Click(SaveButton());  // fails
    EXPECT_EQ(Status(), c.message);
    EXPECT_EQ(StatusColour(), truss::kRed);
    // Two beeps for the refusal and two for the failed write.
    EXPECT_EQ(beeps.count(), before + 4);
    EXPECT_EQ(ReadFile(work / "truss.dat"), "old");
    EXPECT_TRUE(P().OverwriteArmed());
    // The one entry is truss.dat itself; a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.Path()), {}), 1);

    fs.failing = false;
    Click(SaveButton());
    EXPECT_EQ(Status(), "Data saved on truss.dat.");
    // A search with rfind limited to position 0 tests for a prefix. No triangle was typed here, so
    // only the heading is compared.
    EXPECT_EQ(ReadFile(work / "truss.dat").rfind("Data (N mm)\r\n", 0), 0u);
    EXPECT_FALSE(P().OverwriteArmed());
  }
}

TEST_F(Save, ListsAreReadAgainWhereTheyWere) {
  const std::string in = work / "in";
  const std::string out = work / "out";
  std::filesystem::create_directory(in);
  std::filesystem::create_directory(out);
  WriteFile(in + "/a.dat", "a");
  Start();
  InputDirectories()->SetPath(in);
  SaveDirectories()->SetPath(out);
  WriteFile(in + "/later.dat", "x");  // appears in the input list on the refresh
  Click(SaveButton());
  EXPECT_EQ(InputDirectories()->Path(), in);
  EXPECT_EQ(SaveDirectories()->Path(), out);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(InputFiles()->Files(), (std::vector<std::string>{"a.dat", "later.dat"}));
  EXPECT_EQ(SaveFiles()->Files(), std::vector<std::string>{"truss.dat"});
}

// Permission bits for real, as nobody.
TEST(SaveAsNobody, ReadOnlyFileKeepsItsContents) {
  TempDir root;
  const std::string dir = MakeNobodyDirectory(root.Path(), "case");
  MakeNobodyFile(dir + "/truss.dat", "old", 0444);
  // The string must match the suite and test name in unprivileged_cases.cpp, so a rename has to be
  // made in both places.
  ExpectPassesAsNobody("Unprivileged.ReadOnlyFileKeepsItsContents", dir);
}

TEST(SaveAsNobody, ReadOnlyDirectoryKeepsItsFile) {
  TempDir root;
  const std::string dir = MakeNobodyDirectory(root.Path(), "case");
  // The file stays writable for its owner, so a refusal can come only from the directory's
  // permissions.
  MakeNobodyFile(dir + "/truss.dat", "old", 0644);
  ::chmod(dir.c_str(), 0555);
  ExpectPassesAsNobody("Unprivileged.ReadOnlyDirectoryKeepsItsFile", dir);
}

}  // namespace
}  // namespace panels::testing
