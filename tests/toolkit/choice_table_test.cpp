// Tests of the toolkit's choice boxes, tables, picture menu shortcuts and
// the confirmation question through their real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

// Exercises the toolkit's controls from both sides: a test sets state through the toolkit's
// handles, then reads or drives the Qt widget that WidgetOf returns for the same control. Handlers
// append to local lists, so the checks cover how often a callback fires as well as the final
// state. Fixture tests start from a shown window of their own, made before the constructor body
// sizes it. The confirmation test makes its window itself and answers a modal question from a
// queued timer.
class ChoiceAndTable : public ::testing::Test {
 protected:
  ChoiceAndTable() {
    window->SetClientSize(6000, 4000);
    window->Show();
  }
  std::unique_ptr<Window> window = CreateWindow();
};

TEST_F(ChoiceAndTable, ChoiceBoxFiresForEveryOtherChoiceNotForNewItems) {
  ChoiceBox& box = window->AddChoiceBox();
  box.SetRect({120, 120, 2400, 330});
  std::vector<int> seen;
  // The handler reads Chosen() while it runs, so the log also shows that the new index is in place
  // before the callback fires.
  box.onChange = [&] { seen.push_back(box.Chosen()); };

  box.SetItems({"euler", "ec3-a", "aij"});
  EXPECT_EQ(box.Chosen(), -1);
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"euler", "ec3-a", "aij"}));
  EXPECT_TRUE(seen.empty());

  box.SetChosen(2);
  box.SetChosen(2);  // the same: nothing fires
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(box));
  ASSERT_NE(combo, nullptr);
  // From index 2 the key moves to index 1. With the repeated SetChosen(2) silent, the log is 2, 1.
  QTest::keyClick(combo, Qt::Key_Up);  // as the user steps through the items
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(combo->currentText().toStdString(), "ec3-a");

  // Index 1 was chosen; new items drop the choice to -1 without firing, so a handler doesn't learn
  // of it.
  box.SetItems({"one"});
  EXPECT_EQ(box.Chosen(), -1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChoiceAndTable, TableShowsItsRowsUnderTheHeadingsWithCellColours) {
  Table& table = window->AddTable();
  table.SetRect({120, 120, 5000, 3000});
  table.SetHeadings({"member", "ratio"});
  table.SetRows({{"1", "0.5"}, {"2", "1.2"}});
  // Row and column count from zero and leave out the headings, so (1, 1) is the "1.2" cell.
  table.SetCellColour(1, 1, 0x000000FF);
  table.SetCellColour(5, 0, 0x000000FF);  // no such row: ignored

  auto* widget = qobject_cast<QTableWidget*>(WidgetOf(table));
  ASSERT_NE(widget, nullptr);
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_EQ(widget->horizontalHeaderItem(1)->text().toStdString(), "ratio");
  EXPECT_EQ(widget->item(1, 1)->text().toStdString(), "1.2");
  EXPECT_EQ(widget->item(1, 1)->foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(widget->item(0, 1)->foreground().style(), Qt::NoBrush);  // the table's own colour
  EXPECT_EQ(widget->editTriggers(), QAbstractItemView::NoEditTriggers);

  // New rows replace the old ones. A row shorter than the headings gets no item for the missing
  // cells, so item(0, 1) is null and must be tested before use.
  table.SetRows({{"7"}});
  ASSERT_EQ(table.RowCount(), 1);
  EXPECT_EQ(widget->item(0, 0)->text().toStdString(), "7");
  EXPECT_EQ(widget->item(0, 1), nullptr);
}

// Areas laid over each other share a shortcut; only the one shown answers it.
TEST_F(ChoiceAndTable, MenuShortcutChoosesTheItemOfTheVisibleAreaOnly) {
  PictureArea& first = window->AddPictureArea();
  PictureArea& second = window->AddPictureArea();
  std::vector<std::string> chosen;
  for (PictureArea* area : {&first, &second}) {
    area->SetRect({120, 120, 3000, 2000});
    // The area pointer is captured by value because the loop variable is gone by the time the
    // shortcut runs.
    area->AddMenuItem(
        "Check", [&chosen, area, &first] { chosen.push_back(area == &first ? "first" : "second"); },
        "Ctrl+M");
  }
  first.SetVisible(false);
  QWidget* widget = WidgetOf(*window);
  widget->activateWindow();
  // Qt matches shortcuts against the active window, so the key would go unanswered before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget));

  QTest::keyClick(widget, Qt::Key_M, Qt::ControlModifier);
  first.SetVisible(true);
  second.SetVisible(false);
  QTest::keyClick(widget, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(chosen, (std::vector<std::string>{"second", "first"}));

  const QList<QAction*> actions = WidgetOf(first)->actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions.front()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
}

}  // namespace
}  // namespace toolkit

namespace toolkit {
namespace {

// The real question: Return and Escape decline, only the confirming button
// confirms.
TEST(ConfirmationDialog, OnlyItsConfirmingButtonConfirms) {
  std::unique_ptr<Window> window = CreateWindow();
  window->SetClientSize(3000, 2000);
  window->Show();
  const Confirmation question{"Size members", "Write 3 rows? <b>S1</b>", "Write", "Cancel"};
  const auto answer = [&](const std::function<void(QMessageBox&)>& user) {
    // The timer is queued before AskConfirmation blocks and fires inside the dialog's own event
    // loop. Capturing the user callback by reference works because this call doesn't return until
    // the dialog has closed.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle().toStdString(), "Size members");
      EXPECT_EQ(box->text().toStdString(), "Write 3 rows? <b>S1</b>");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);  // shown as written, not as markup
      user(*box);
    });
    return AskConfirmation(*window, question);
  };
  EXPECT_FALSE(answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }));
  EXPECT_FALSE(answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }));
  EXPECT_TRUE(answer([](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == "Write") button->click();
  }));
}

}  // namespace
}  // namespace toolkit
