// The drive, directory and file lists of the file panel and the file name
// they share with the two name boxes.
#include "panels_fixture.h"

namespace panels::testing {
namespace {

using toolkit::testing::FakeDrives;

class FileLists : public PanelsTest {};

TEST_F(FileLists, ShowDataFilesWhateverTheirCase) {
  for (const char* name : {"A.DAT", "b.dat", "c.Dat", "notes.txt", "d.dat.bak", "dat"})
    WriteFile(work / name, "x");
  std::filesystem::create_directory(work / "sub.dat");
  Start();
  const std::vector<std::string> expected{"A.DAT", "b.dat", "c.Dat"};
  EXPECT_EQ(InputFiles()->Files(), expected);
  EXPECT_EQ(SaveFiles()->Files(), expected);
  EXPECT_EQ(List(InputFiles())->count(), 3);
}

TEST_F(FileLists, ClickSetsTheNameAndItsOwnBoxOnly) {
  WriteFile(work / "bridge.dat", "x");
  WriteFile(work / "roof.dat", "x");
  Start();
  ClickFile(InputFiles(), "bridge.dat");
  EXPECT_EQ(P().CurrentFileName(), "bridge.dat");
  EXPECT_EQ(Shown(InputName()), "bridge.dat");
  EXPECT_EQ(Shown(SaveName()), "truss.dat");

  ClickFile(SaveFiles(), "roof.dat");
  EXPECT_EQ(P().CurrentFileName(), "roof.dat");
  EXPECT_EQ(Shown(SaveName()), "roof.dat");
  EXPECT_EQ(Shown(InputName()), "bridge.dat");

  TypeAtEnd(InputName(), "x");  // the last change wins, whichever control it was
  EXPECT_EQ(P().CurrentFileName(), "bridge.datx");
}

TEST_F(FileLists, EachFileListFollowsItsDirectoryList) {
  std::filesystem::create_directory(work / "models");
  WriteFile(work / "models/frame.dat", "x");
  WriteFile(work / "top.dat", "x");
  Start();
  // Entering the subdirectory as the user does, by double-click.
  QListWidget* dirs = qobject_cast<QListWidget*>(toolkit::WidgetOf(*InputDirectories()));
  const auto items = dirs->findItems("models", Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {},
                     dirs->visualItemRect(items.front()).center());
  EXPECT_EQ(InputDirectories()->Path(), work / "models");
  EXPECT_EQ(InputFiles()->Files(), std::vector<std::string>{"frame.dat"});
  EXPECT_EQ(SaveFiles()->Files(), std::vector<std::string>{"top.dat"});
}

TEST_F(FileLists, UnreadableDriveIsReportedAndTheDirectoryKept) {
  const std::string gone = work / "no-such-drive";
  FakeDrives drives({"/", gone});
  Start();
  struct Case {
    toolkit::DriveList* drive;
    toolkit::DirectoryList* dir;
    truss::Colour colour;
  };
  // Red for the input group, black for the save group.
  const Case cases[] = {{InputDrives(), InputDirectories(), truss::kRed},
                        {SaveDrives(), SaveDirectories(), truss::kBlack}};
  for (const Case& c : cases) {
    const int before = beeps.count();
    QComboBox* combo = Combo(c.drive);
    combo->setCurrentIndex(combo->findText(QString::fromStdString(gone)));  // chosen by the user
    EXPECT_EQ(beeps.count(), before + 1);
    EXPECT_EQ(Status(), "That drive cannot be accessed!");
    EXPECT_EQ(StatusColour(), c.colour);
    EXPECT_EQ(c.dir->Path(), work.Path());
    EXPECT_EQ(c.drive->Drive(), gone);
  }
}

}  // namespace
}  // namespace panels::testing
