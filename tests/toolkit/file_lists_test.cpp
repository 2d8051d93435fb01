// Tests of the drive, directory and file lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_fixtures.h"

namespace toolkit {
namespace {

using Names = std::vector<std::string>;
using testing::BeepCounter;
using testing::FakeDrives;
using testing::TempDir;
using testing::WorkingDirectory;

// Tests the lists against real temporary directories: a test creates files, points a list at them
// and compares the names it reports with the rows its widget shows. The helpers turn a row number
// into mouse events on the list's viewport, so clicks take the same path as a user's. The Drives
// fixture adds fake mount points for the drive list and for the directory kept for each drive.
// Failed moves are checked by what stays the same: path, rows and number of Change calls.
class Lists : public ::testing::Test {
 protected:
  Lists() {
    window->SetClientSize(6000, 4000);
    window->Show();
  }

  // The cast is unchecked, so it holds for file and directory lists but not for a drive list,
  // whose widget is a combo box.
  static QListWidget* ListOf(Control& control) {
    return static_cast<QListWidget*>(WidgetOf(control));
  }
  static Names Rows(Control& control) {
    Names rows;
    QListWidget* list = ListOf(control);
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
  }
  // The point is in viewport coordinates, which is why the mouse events go to the viewport. The
  // row must exist, since item() gives null past the end.
  static QPoint CentreOf(Control& control, int row) {
    return ListOf(control)->visualItemRect(ListOf(control)->item(row)).center();
  }
  // What Qt delivers to a widget for a double-click: press, release, the
  // double-click event in place of the second press, release.
  static void DoubleClickRow(Control& control, int row) {
    QWidget* viewport = ListOf(control)->viewport();
    // Taken once, before the events: entering a directory rebuilds the rows, and the last release
    // must not look up a row that may be gone.
    const QPoint at = CentreOf(control, row);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  }

  // Declared before the window and so destroyed after it: the directory outlives the lists that
  // show it.
  TempDir dir;
  std::unique_ptr<Window> window = CreateWindow();
};

TEST_F(Lists, FileListMatchesWithoutCaseAndListsDotNames) {
  for (const char* name :
       {"TRUSS.DAT", "b.Dat", ".dat", "a.dat", "notes.txt", "a.dat.bak", "dat"}) {
    dir.Touch(name);
  }
  dir.MakeDir("folder.dat");
  FileList& files = window->AddFileList();
  files.SetPattern("*.dat");
  files.SetPath(dir.Path());
  EXPECT_EQ(files.Path(), dir.Path());
  // The pattern has to cover the whole name, so "a.dat.bak" and "dat" drop out, while ".dat"
  // matches with nothing for the star. The directory "folder.dat" is no file. Sorting ignores
  // case; by character code TRUSS.DAT would come before a.dat.
  EXPECT_EQ(files.Files(), (Names{".dat", "a.dat", "b.Dat", "TRUSS.DAT"}));
  EXPECT_EQ(Rows(files), files.Files());

  // A semicolon separates patterns, and a new pattern takes effect without another SetPath.
  files.SetPattern("*.DAT;*.txt");
  EXPECT_EQ(files.Files(), (Names{".dat", "a.dat", "b.Dat", "notes.txt", "TRUSS.DAT"}));
}

TEST_F(Lists, FileListStartsInTheCurrentDirectory) {
  dir.Touch("here.dat");
  // The current directory has to change before the list is made, because the list takes its path
  // then.
  WorkingDirectory in(dir.Path());
  FileList& files = window->AddFileList();
  EXPECT_EQ(files.Path(), dir.Path());
  EXPECT_EQ(files.Files(), (Names{"here.dat"}));
}

TEST_F(Lists, FileListClickThenDoubleClick) {
  for (const char* name : {"a.dat", "b.dat", "c.dat"}) dir.Touch(name);
  FileList& files = window->AddFileList();
  files.SetRect({0, 0, 1335, 1425});
  files.SetPattern("*.dat");
  files.SetPath(dir.Path());
  Names events;
  files.onClick = [&] { events.push_back("click " + files.FileName()); };
  files.onDoubleClick = [&] { events.push_back("double " + files.FileName()); };

  QTest::mouseClick(ListOf(files)->viewport(), Qt::LeftButton, {}, CentreOf(files, 0));
  EXPECT_EQ(files.FileName(), "a.dat");
  // The first press chooses row 2 and fires its Click; the double-click on the row already chosen
  // adds no second one. Three events in all, the first from row 0.
  DoubleClickRow(files, 2);
  EXPECT_EQ(events, (Names{"click a.dat", "click c.dat", "double c.dat"}));

  // A double-click event alone, with no press on that row before it, still
  // brings its Click first.
  events.clear();
  QTest::mouseDClick(ListOf(files)->viewport(), Qt::LeftButton, {}, CentreOf(files, 1));
  EXPECT_EQ(events, (Names{"click b.dat", "double b.dat"}));

  events.clear();
  QTest::keyClick(ListOf(files), Qt::Key_Down);  // the keys choose as clicks do
  EXPECT_EQ(events, (Names{"click c.dat"}));
}

TEST_F(Lists, FileListReadAgainShowsNewFilesAndKeepsTheChoice) {
  dir.Touch("a.dat");
  FileList& files = window->AddFileList();
  files.SetRect({0, 0, 1335, 1425});
  files.SetPattern("*.dat");
  files.SetPath(dir.Path());
  QTest::mouseClick(ListOf(files)->viewport(), Qt::LeftButton, {}, CentreOf(files, 0));
  // "0.dat" sorts before "a.dat" and pushes it from row 0 to row 1. The choice follows the name,
  // not the row number.
  dir.Touch("0.dat");
  files.SetPath(dir.Path());
  EXPECT_EQ(files.Files(), (Names{"0.dat", "a.dat"}));
  EXPECT_EQ(files.FileName(), "a.dat");
  EXPECT_EQ(ListOf(files)->currentRow(), 1);

  // The chosen name doesn't exist in the new directory, so the choice becomes empty.
  files.SetPath(dir.MakeDir("empty"));
  EXPECT_EQ(files.FileName(), "");
  EXPECT_TRUE(files.Files().empty());
}

TEST_F(Lists, DirectoryListStartsInTheCurrentDirectoryAndEntersByDoubleClick) {
  dir.MakeDir("b");
  dir.MakeDir("A/inner");
  dir.MakeDir(".hidden");
  dir.Touch("file.dat");
  WorkingDirectory in(dir.Path());
  DirectoryList& dirs = window->AddDirectoryList();
  dirs.SetRect({0, 0, 1455, 2000});
  EXPECT_EQ(dirs.Path(), dir.Path());
  // The path itself comes first and ".." second, then the subdirectories sorted without case,
  // hidden ones included. Files are left out, so "A" is row 3.
  EXPECT_EQ(Rows(dirs), (Names{dir.Path(), "..", ".hidden", "A", "b"}));
  Names changes;
  dirs.onChange = [&] { changes.push_back(dirs.Path()); };

  DoubleClickRow(dirs, 3);
  EXPECT_EQ(dirs.Path(), dir / "A");
  EXPECT_EQ(Rows(dirs), (Names{dir / "A", "..", "inner"}));
  // Row 1 leads back up and fires Change. Row 0 stands for the directory already open and fires
  // nothing, which leaves two changes.
  DoubleClickRow(dirs, 1);
  DoubleClickRow(dirs, 0);  // the path itself: already there
  EXPECT_EQ(changes, (Names{dir / "A", dir.Path()}));
}

TEST_F(Lists, DirectoryListStaysWhenADirectoryCannotBeEntered) {
  dir.MakeDir("gone");
  BeepCounter beeps;
  DirectoryList& dirs = window->AddDirectoryList();
  dirs.SetRect({0, 0, 1455, 2000});
  ASSERT_TRUE(dirs.SetPath(dir.Path()));
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  // Removed without telling the list, which still shows "gone" at row 2 after the path and "..".
  // Double-clicking it fails with one beep.
  std::filesystem::remove(dir / "gone");
  DoubleClickRow(dirs, 2);
  EXPECT_EQ(dirs.Path(), dir.Path());
  EXPECT_EQ(beeps.count(), 1);

  EXPECT_FALSE(dirs.SetPath(dir / "missing"));
  EXPECT_EQ(dirs.Path(), dir.Path());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Rows(dirs), (Names{dir.Path(), "..", "gone"}));  // not read again

  // Another spelling of the same directory: the path is stored in its plain form and the rows are
  // read again, so "gone" disappears, but Change stays silent.
  EXPECT_TRUE(dirs.SetPath(dir.Path() + "/./"));
  EXPECT_EQ(dirs.Path(), dir.Path());
  EXPECT_EQ(Rows(dirs), (Names{dir.Path(), ".."}));  // read again, no Change
  EXPECT_EQ(changes, 0);
}

// Two drives made of temporary directories, and one that cannot be read.
class Drives : public Lists {
 protected:
  // Members are set up in the order they are declared, after the base has made dir. So missing,
  // though not named in this list, has its value before fake reads it; moving it below fake would
  // break that.
  Drives()
      : driveC(dir.MakeDir("c")), driveD(dir.MakeDir("d")), fake({"/", driveC, driveD, missing}) {
    dir.MakeDir("c/work/deep");
    dir.MakeDir("d/data");
  }
  const std::string driveC, driveD;
  const std::string missing = "/nonexistent-toolkit-drive";
  FakeDrives fake;
};

TEST_F(Drives, DirectoryListRemembersTheLastDirectoryOfEachDrive) {
  DirectoryList& dirs = window->AddDirectoryList();
  Names changes;
  dirs.onChange = [&] { changes.push_back(dirs.Path()); };

  ASSERT_TRUE(dirs.SetToDrive(driveC));  // never seen: its mount point
  EXPECT_EQ(dirs.Path(), driveC);
  ASSERT_TRUE(dirs.SetPath(driveC + "/work"));
  ASSERT_TRUE(dirs.SetToDrive(driveD));
  EXPECT_EQ(dirs.Path(), driveD);
  ASSERT_TRUE(dirs.SetPath(driveD + "/data"));
  // Going back to a drive restores the directory last open there, "/work", rather than the mount
  // point. That move counts as a change too, so six moves give six entries and the repeated last
  // call none.
  ASSERT_TRUE(dirs.SetToDrive(driveC));
  EXPECT_EQ(dirs.Path(), driveC + "/work");
  ASSERT_TRUE(dirs.SetToDrive(driveD));
  EXPECT_EQ(dirs.Path(), driveD + "/data");
  ASSERT_TRUE(dirs.SetToDrive(driveD));  // the same again: no Change
  EXPECT_EQ(changes, (Names{driveC, driveC + "/work", driveD, driveD + "/data", driveC + "/work",
                            driveD + "/data"}));
}

TEST_F(Drives, UnreadableDriveLeavesTheDirectoryListAsItWas) {
  DirectoryList& dirs = window->AddDirectoryList();
  ASSERT_TRUE(dirs.SetPath(driveC + "/work"));
  const Names rows = Rows(dirs);
  int changes = 0;
  dirs.onChange = [&] { ++changes; };
  // The drive is tried before anything is given up: on failure the path, rows and Change count are
  // as they were.
  EXPECT_FALSE(dirs.SetToDrive(missing));
  EXPECT_EQ(dirs.Path(), driveC + "/work");
  EXPECT_EQ(Rows(dirs), rows);
  EXPECT_EQ(changes, 0);
}

TEST_F(Drives, RemovedDirectoryFallsBackToTheNearestOneOnItsDrive) {
  DirectoryList& dirs = window->AddDirectoryList();
  ASSERT_TRUE(dirs.SetPath(driveC + "/work/deep"));
  // Leaving the drive first makes "/work/deep" its remembered directory. Once that is removed,
  // coming back climbs one level to "/work".
  ASSERT_TRUE(dirs.SetToDrive(driveD));
  std::filesystem::remove(driveC + "/work/deep");
  EXPECT_TRUE(dirs.SetToDrive(driveC));
  EXPECT_EQ(dirs.Path(), driveC + "/work");

  // With the mount point gone as well, there is no parent left on that drive to fall back to, so
  // the call fails and the list stays on the other drive.
  std::filesystem::remove_all(driveD);  // the whole drive is gone
  EXPECT_FALSE(dirs.SetToDrive(driveD));
  EXPECT_EQ(dirs.Path(), driveC + "/work");
}

TEST_F(Drives, DriveListShowsTheMountPointsAndStartsOnTheCurrentDrive) {
  WorkingDirectory in(driveD + "/data");
  DriveList& drives = window->AddDriveList();
  EXPECT_EQ(drives.Drives(), (Names{"/", driveC, driveD, missing}));
  // The current directory lies under "/" as well as under driveD; the closer mount point wins.
  EXPECT_EQ(drives.Drive(), driveD);
  auto* combo = static_cast<QComboBox*>(WidgetOf(drives));
  EXPECT_EQ(combo->currentText().toStdString(), driveD);
  EXPECT_EQ(combo->count(), 4);
}

TEST_F(Drives, ChoosingADriveFiresChangeWhenItChanges) {
  WorkingDirectory in(driveC);
  DriveList& drives = window->AddDriveList();
  Names changes;
  drives.onChange = [&] { changes.push_back(drives.Drive()); };
  // The path is reduced to its drive, so the next call names the drive already chosen and fires
  // nothing. The third call fires for missing, and Up moves from the last entry back to driveD.
  drives.SetDrive(driveD + "/data");  // a path on the drive
  drives.SetDrive(driveD);
  drives.SetDrive(missing);  // chosen even though it cannot be read
  WidgetOf(drives)->setFocus();
  QTest::keyClick(WidgetOf(drives), Qt::Key_Up);  // as the user chooses
  EXPECT_EQ(changes, (Names{driveD, missing, driveD}));
}

TEST_F(Drives, DriveAndDirectoryListsLinkedAsTheWindowsDo) {
  DriveList& drives = window->AddDriveList();
  DirectoryList& dirs = window->AddDirectoryList();
  ASSERT_TRUE(dirs.SetPath(driveC + "/work"));
  BeepCounter beeps;
  // The drive list accepts an unreadable drive, so the handler has to act on the result of
  // SetToDrive. After a failure the two lists disagree, with the drive at missing and the
  // directory still at "/work", until a readable drive is chosen.
  drives.onChange = [&] {
    if (!dirs.SetToDrive(drives.Drive())) Beep();
  };
  drives.SetDrive(missing);
  EXPECT_EQ(beeps.count(), 1);
  EXPECT_EQ(drives.Drive(), missing);
  EXPECT_EQ(dirs.Path(), driveC + "/work");
  drives.SetDrive(driveD);
  EXPECT_EQ(dirs.Path(), driveD);
}

}  // namespace
}  // namespace toolkit
