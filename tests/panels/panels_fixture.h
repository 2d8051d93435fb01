// The input windows as a user meets them: started in a temporary program
// directory with the process in a temporary working directory, driven through
// the real widgets (keys into the line edits, clicks on the buttons).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "apps/fenrik/fenrik_commands.h"
#include "model/status_line.h"
#include "panel_roles.h"
#include "panels/input_panels.h"
#include "support/panel_snapshot.h"
#include "support/temp_dir.h"
#include "support/triangle.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit_fixtures.h"

namespace panels::testing {

using toolkit::testing::BeepCounter;
using toolkit::testing::TempDir;
using toolkit::testing::WorkingDirectory;
using truss::testing::ReadFile;
using truss::testing::Snapshot;
using truss::testing::WriteFile;

inline QLineEdit* Edit(toolkit::TextBox* box) {
  return qobject_cast<QLineEdit*>(toolkit::WidgetOf(*box));
}
inline QPushButton* PushButton(toolkit::Button* button) {
  return qobject_cast<QPushButton*>(toolkit::WidgetOf(*button));
}
inline QListWidget* List(toolkit::FileList* list) {
  return qobject_cast<QListWidget*>(toolkit::WidgetOf(*list));
}
inline QComboBox* Combo(toolkit::DriveList* list) {
  return qobject_cast<QComboBox*>(toolkit::WidgetOf(*list));
}
inline QLabel* LabelWidget(toolkit::Label* label) {
  return qobject_cast<QLabel*>(toolkit::WidgetOf(*label));
}

// A colour as the windows write it, &H00BBGGRR.
inline truss::Colour ColourOf(const QColor& c) {
  return static_cast<truss::Colour>(c.blue()) << 16 | static_cast<truss::Colour>(c.green()) << 8 |
         static_cast<truss::Colour>(c.red());
}
inline truss::Colour TextColourOf(toolkit::TextBox* box) {
  return ColourOf(Edit(box)->palette().color(QPalette::Text));
}

// Typing at the end of what the box shows, as keys.
inline void TypeAtEnd(toolkit::TextBox* box, const std::string& keys) {
  QLineEdit* edit = Edit(box);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QString::fromStdString(keys));
}
// Selecting everything in the box and typing over it; an empty text clears it.
inline void Retype(toolkit::TextBox* box, const std::string& keys) {
  QLineEdit* edit = Edit(box);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (keys.empty()) {
    QTest::keyClick(edit, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(edit, QString::fromStdString(keys));
  }
}
inline std::string Shown(toolkit::TextBox* box) { return Edit(box)->text().toStdString(); }

// Types into a box as the user does: the focus in (its window active), keys,
// the focus out.
inline void TypeInto(toolkit::TextBox* box, const std::string& keys) {
  QLineEdit* edit = Edit(box);
  QApplication::setActiveWindow(edit->window());
  edit->setFocus(Qt::MouseFocusReason);
  Retype(box, keys);
  edit->clearFocus();
}

inline void Click(toolkit::Button* button) {
  QTest::mouseClick(PushButton(button), Qt::LeftButton);
}
inline void Click(toolkit::CheckBox* box) {
  QTest::mouseClick(toolkit::WidgetOf(*box), Qt::LeftButton, {}, QPoint(6, 8));
}

// The centre of a file list's row for the file of that name.
inline QPoint RowPoint(toolkit::FileList* list, const std::string& name) {
  QListWidget* widget = List(list);
  const auto items = widget->findItems(QString::fromStdString(name), Qt::MatchExactly);
  EXPECT_EQ(items.size(), 1) << name;
  return items.isEmpty() ? QPoint() : widget->visualItemRect(items.front()).center();
}
inline void ClickFile(toolkit::FileList* list, const std::string& name) {
  QTest::mouseClick(List(list)->viewport(), Qt::LeftButton, {}, RowPoint(list, name));
}
inline void DoubleClickFile(toolkit::FileList* list, const std::string& name) {
  QWidget* viewport = List(list)->viewport();
  const QPoint at = RowPoint(list, name);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// A data file of the older format: element records without a second moment.
inline constexpr const char* kOldTriangle =
    "Data (N mm)\r\n"
    "    3    3       200000\r\n"
    "         0         0\r\n"
    "      1000         0\r\n"
    "       500      -500\r\n"
    "    1    2   1.       10.\r\n"
    "    2    3   1.       10.\r\n"
    "    3    1   1.       10.\r\n"
    " 3 \r\n"
    " 1  1 \r\n"
    " 1  2 \r\n"
    " 2  2 \r\n"
    " 1 \r\n"
    " 3  2  1000 \r\n"
    "end\r\n";

// The file system calls of the writer, one of which fails while failing is set.
class FailingFileSystem : public truss::FileSystem {
 public:
  enum class Call { CreateTemporary, Write, Rename };
  FailingFileSystem(Call call, int error) : call_(call), error_(error) {}
  bool failing = true;

  int CreateTemporary(std::string& pathTemplate) override {
    if (Fails(Call::CreateTemporary)) return -1;
    return FileSystem::CreateTemporary(pathTemplate);
  }
  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (Fails(Call::Write)) return -1;
    return FileSystem::Write(fd, data, size);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (Fails(Call::Rename)) return -1;
    return FileSystem::Rename(from, to);
  }

 private:
  bool Fails(Call call) {
    if (!failing || call != call_) return false;
    errno = error_;
    return true;
  }
  Call call_;
  int error_;
};

// Fenrik's input windows in fresh directories; each test starts them itself,
// so it can change the options or the drive table first.
class PanelsTest : public ::testing::Test, public PanelRoles {
 protected:
  PanelsTest() : cwd_(work.Path()) {}

  InputPanelOptions FenrikOptions() {
    InputPanelOptions options = FenrikPanelOptions();
    options.programDirectory = program.Path();
    return options;
  }
  InputPanels& Start() { return Start(FenrikOptions()); }
  InputPanels& Start(InputPanelOptions options) {
    panels_ = std::make_unique<InputPanels>(std::move(options));
    return *panels_;
  }

  InputPanels& P() { return *panels_; }

  // The three-node triangle of the test support, typed into the boxes.
  void TypeTriangle() {
    const char* x[] = {"0", "1000", "500"};
    const char* z[] = {"0", "0", "-500"};
    for (int i = 0; i < 3; ++i) {
      Retype(NodeX(i + 1), x[i]);
      Retype(NodeZ(i + 1), z[i]);
    }
    const char* left[] = {"1", "2", "3"};
    const char* right[] = {"2", "3", "1"};
    for (int j = 0; j < 3; ++j) {
      if (j > 0) Retype(LeftNode(j + 1), left[j]);
      Retype(RightNode(j + 1), right[j]);
    }
    Click(FixX(1));
    Click(FixZ(1));
    Click(FixZ(2));
    Retype(LoadZ(3), "1000");
  }
  InputPanels& Panels() override { return *panels_; }
  std::string Status() { return Shown(StatusBox()); }
  truss::Colour StatusColour() { return TextColourOf(StatusBox()); }
  std::string Caption(int k) { return HelpLabel(k)->Caption(); }

  // A row as fresh (or reset) windows show it.
  void ExpectFreshNodeRow(int row) {
    SCOPED_TRACE("node row " + std::to_string(row));
    EXPECT_EQ(Shown(NodeX(row)), "-10");
    EXPECT_EQ(Shown(NodeZ(row)), "");
    EXPECT_FALSE(FixX(row)->IsChecked());
    EXPECT_FALSE(FixZ(row)->IsChecked());
    EXPECT_EQ(Shown(LoadX(row)), "0");
    EXPECT_EQ(Shown(LoadZ(row)), "0");
  }
  void ExpectFreshElementRow(int row) {
    SCOPED_TRACE("element row " + std::to_string(row));
    EXPECT_EQ(Shown(LeftNode(row)), row == 1 ? "1" : "-1");
    EXPECT_EQ(Shown(RightNode(row)), "");
    EXPECT_EQ(Shown(Area(row)), "10.");
    EXPECT_EQ(Shown(SecondMoment(row)), "3.333");
    EXPECT_EQ(Shown(YoungRatio(row)), "1.");
  }

  TempDir program;  // the program directory
  TempDir work;     // the process's current directory
  BeepCounter beeps;

 private:
  WorkingDirectory cwd_;
  std::unique_ptr<InputPanels> panels_;
};

}  // namespace panels::testing
