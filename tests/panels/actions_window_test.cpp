// The Actions window through its real widgets: opened by its keys, rows added
// and typed into, one undo step per edit, misread texts and rows that cannot
// stand marked, and the rows carried by Save, Input and Data Reset.
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "panels_fixture.h"
#include "support/window_texts.h"

namespace panels::testing {
namespace {

using truss::ActionField;
using truss::ActionKind;
using truss::testing::kTriangleDataFile;

class ActionsWindowTest : public PanelsTest {
 protected:
  ActionsWindow& A() { return *P().Actions(); }
  const ActionControls& C() { return A().Controls(); }
  toolkit::TextBox* Box(int row, ActionField field) {
    return C().rows[row - 1].boxes[static_cast<int>(field)];
  }
  void Choose(ActionKind kind) {
    auto* combo = qobject_cast<QComboBox*>(toolkit::WidgetOf(*C().kind));
    combo->setCurrentIndex(static_cast<int>(kind));
  }
  void UndoKey() {
    QTest::keyClick(Edit(Box(1, ActionField::Item)), Qt::Key_Z, Qt::ControlModifier);
  }
  // The triangle read from its file, so that node 1 is fixed in x and z and
  // node 2 in z.
  void StartOnTriangle() {
    WriteFile(work / "three.dat", kTriangleDataFile);
    Start();
    P().OpenFile(work / "three.dat");
  }
  std::vector<std::string> KindItems() {
    std::vector<std::string> items;
    for (const std::string& item : C().kind->Items()) items.push_back(item);
    return items;
  }
};

// Ctrl+Shift+A in either input window opens it, and again closes it; Escape
// and Ctrl+W close it as its close box does.
TEST_F(ActionsWindowTest, ItsKeysOpenAndCloseIt) {
  Start();
  ASSERT_NE(P().Actions(), nullptr);
  EXPECT_FALSE(A().IsVisible());
  QWidget* window = toolkit::WidgetOf(A().Window());
  EXPECT_EQ(window->windowTitle().toStdString(), "Truss --- Actions");
  for (toolkit::TextBox* from : {NodeX(1), RightNode(1)}) {
    QApplication::setActiveWindow(Edit(from)->window());
    QTest::keyClick(Edit(from), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(A().IsVisible());
    QTest::keyClick(Edit(from), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(A().IsVisible());
  }
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()},
        std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
    A().Show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(toolkit::WidgetOf(*C().kind), key, modifiers);
    EXPECT_FALSE(A().IsVisible()) << key;
  }
  // The input windows keep running.
  EXPECT_TRUE(P().Form1().IsVisible());
}

// A settlement typed into a new row reaches the panels and the file; each
// edit is one step back; Data Reset clears the tables and Input refills them.
TEST_F(ActionsWindowTest, TypedRowsAreSavedUndoneResetAndReadBack) {
  StartOnTriangle();
  A().Show();
  Click(C().addRow);
  ASSERT_TRUE(C().rows[0].boxes[0]->IsVisible());
  EXPECT_FALSE(C().rows[1].boxes[0]->IsVisible());
  TypeInto(Box(1, ActionField::Item), "2");
  TypeInto(Box(1, ActionField::Direction), "z");
  TypeInto(Box(1, ActionField::Value), "12.5");
  Choose(ActionKind::kTemperature);
  EXPECT_FALSE(C().rows[0].boxes[0]->IsVisible());
  Click(C().addRow);
  TypeInto(Box(1, ActionField::Item), "3");
  TypeInto(Box(1, ActionField::Value), "40");
  EXPECT_TRUE(Box(1, ActionField::Expansion)->IsVisible());
  EXPECT_FALSE(Box(1, ActionField::Direction)->IsVisible());
  EXPECT_EQ(KindItems()[0], "支点沈下 (1)");
  EXPECT_EQ(KindItems()[3], "温度変化 (1)");

  Retype(SaveName(), "acted.dat");
  Click(SaveButton());
  ASSERT_EQ(Status(), "Data saved on acted.dat.");
  const std::string saved = ReadFile(work / "acted.dat");
  const std::string block =
      "end\r\nactions 1\r\nsettlement 2 z 12.5\r\ntemperature 3 40\r\nend actions\r\n";
  ASSERT_GE(saved.size(), block.size());
  EXPECT_EQ(saved.substr(saved.size() - block.size()), block);

  // Back: the temperature's value, its node, its row; then the settlement's
  // value, whose typing was one step.
  UndoKey();
  EXPECT_EQ(Shown(Box(1, ActionField::Value)), "");
  EXPECT_EQ(Status(), "Undone: typing in temperature 1 value.");
  UndoKey();
  UndoKey();
  EXPECT_FALSE(Box(1, ActionField::Item)->IsVisible());
  EXPECT_EQ(Status(), "Undone: adding a temperature row.");
  Choose(ActionKind::kSettlement);
  UndoKey();
  EXPECT_EQ(Shown(Box(1, ActionField::Value)), "");
  EXPECT_EQ(Shown(Box(1, ActionField::Direction)), "z");

  Click(ResetButton());
  EXPECT_FALSE(Box(1, ActionField::Item)->IsVisible());
  EXPECT_TRUE(truss::ReadActionRows(P().Panel().ActionRows()).actions.Empty());
  Retype(InputName(), "acted.dat");
  Click(InputButton());
  EXPECT_EQ(Shown(Box(1, ActionField::Item)), "2");
  EXPECT_EQ(Shown(Box(1, ActionField::Value)), "12.5");
  Choose(ActionKind::kTemperature);
  EXPECT_EQ(Shown(Box(1, ActionField::Item)), "3");
  EXPECT_EQ(Shown(Box(1, ActionField::Expansion)), "");
}

// A text that does not read as it looks is marked as in the input windows;
// a row that cannot stand on the truss is marked with the writer's words,
// which follow the supports as they are ticked.
TEST_F(ActionsWindowTest, MisreadTextsAndRowsThatCannotStandAreMarked) {
  StartOnTriangle();
  A().Show();
  Click(C().addRow);
  TypeInto(Box(1, ActionField::Item), "3");
  TypeInto(Box(1, ActionField::Direction), "y");
  EXPECT_TRUE(Box(1, ActionField::Direction)->IsMarked());
  TypeInto(Box(1, ActionField::Direction), "x");
  EXPECT_FALSE(Box(1, ActionField::Direction)->IsMarked());
  TypeInto(Box(1, ActionField::Value), "1,5");
  EXPECT_TRUE(Box(1, ActionField::Value)->IsMarked());
  TypeInto(Box(1, ActionField::Value), "1.5");
  EXPECT_FALSE(Box(1, ActionField::Value)->IsMarked());

  // Node 3 is free in x: it cannot settle until it is fixed.
  EXPECT_TRUE(Box(1, ActionField::Item)->IsMarked());
  EXPECT_EQ(C().problem->Caption(), "Settlement 1 is on a direction that is not fixed.");
  Click(FixX(3));
  EXPECT_FALSE(Box(1, ActionField::Item)->IsMarked());
  EXPECT_EQ(C().problem->Caption(), "");

  // A spring on that now fixed direction: said above whichever table is shown.
  Choose(ActionKind::kSpring);
  Click(C().addRow);
  TypeInto(Box(1, ActionField::Item), "3");
  TypeInto(Box(1, ActionField::Direction), "x");
  TypeInto(Box(1, ActionField::Value), "2500");
  EXPECT_TRUE(Box(1, ActionField::Item)->IsMarked());
  Choose(ActionKind::kSettlement);
  EXPECT_FALSE(Box(1, ActionField::Item)->IsMarked());
  EXPECT_EQ(C().problem->Caption(), "Spring 1 is on a fixed direction.");
  Retype(SaveName(), "sprung.dat");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Spring 1 is on a fixed direction.");
  EXPECT_EQ(StatusColour(), truss::kRed);
}

// Remove row takes the row whose box had the focus, else the last; Add row
// puts the focus in the new row; an empty table beeps.
TEST_F(ActionsWindowTest, RowsAreRemovedWhereTheFocusWas) {
  Start();
  A().Show();
  Choose(ActionKind::kMisfit);
  QApplication::setActiveWindow(toolkit::WidgetOf(A().Window()));
  for (const char* member : {"1", "2", "3"}) {
    Click(C().addRow);
    EXPECT_EQ(QApplication::focusWidget(), Edit(Box(std::stoi(member), ActionField::Item)))
        << member;
    TypeInto(Box(std::stoi(member), ActionField::Item), member);
  }
  Edit(Box(2, ActionField::Value))->setFocus();
  Click(C().removeRow);
  EXPECT_EQ(Shown(Box(1, ActionField::Item)), "1");
  EXPECT_EQ(Shown(Box(2, ActionField::Item)), "3");
  EXPECT_FALSE(Box(3, ActionField::Item)->IsVisible());
  Click(C().removeRow);
  Click(C().removeRow);
  EXPECT_FALSE(C().removeRow->IsEnabled());
  A().RemoveRow();
  EXPECT_EQ(beeps.count(), 1);
}

// Every box is named for a screen reader from its table, row and column, in
// the window's language.
TEST_F(ActionsWindowTest, EveryBoxIsNamedInBothLanguages) {
  for (const toolkit::Language language :
       {toolkit::Language::Japanese, toolkit::Language::English}) {
    toolkit::UseLanguage(language);
    Start();
    Choose(ActionKind::kTemperature);
    Click(C().addRow);
    Click(C().addRow);
    const bool english = language == toolkit::Language::English;
    auto name = [](toolkit::TextBox* box) {
      return toolkit::WidgetOf(*box)->accessibleName().toStdString();
    };
    EXPECT_EQ(name(Box(2, ActionField::Item)),
              english ? "Temperature 2 member" : "温度変化 2 部材");
    EXPECT_EQ(name(Box(2, ActionField::Expansion)),
              english ? "Temperature 2 α (1/K)" : "温度変化 2 α (1/K)");
    EXPECT_EQ(toolkit::WidgetOf(*C().kind)->accessibleName().toStdString(),
              english ? "Kind of action" : "作用の種類");
  }
  toolkit::UseLanguage(toolkit::Language::Japanese);
}

}  // namespace
}  // namespace panels::testing
