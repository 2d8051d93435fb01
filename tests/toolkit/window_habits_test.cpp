// Tests of what the windows do as desktop programs do: undo keys handed to a
// window's history, context menus, the close question's hook, dropped files,
// boxes shown from their start after the focus leaves and marked boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_fixtures.h"

namespace toolkit {
namespace {

using testing::SettleEvents;

// An empty handler is allowed, as for a disabled item.
MenuItem Item(std::string caption, std::function<void()> handler, bool enabled = true) {
  MenuItem item;
  item.caption = std::move(caption);
  item.handler = std::move(handler);
  item.enabled = enabled;
  return item;
}

// Members are initialised in the order they are declared, so window must stay first: the
// references below are obtained from it. They refer to controls of that window and must not be
// used after it is gone.
struct BoxWindow {
  std::unique_ptr<Window> window = CreateWindow();
  TextBox& box = window->AddTextBox();
  TextBox& other = window->AddTextBox();
  CheckBox& tick = window->AddCheckBox();

  BoxWindow() {
    window->SetClientSize(4000, 2000);
    box.SetRect({120, 120, 600, 285});
    other.SetRect({120, 600, 1800, 285});
    tick.SetRect({120, 1000, 250, 315});
    window->Show();
    // Keyboard focus needs an active window. Settling the events lets the showing and activation
    // take effect before a test sends keys.
    QApplication::setActiveWindow(WidgetOf(*window));
    SettleEvents();
  }
  QLineEdit* edit(TextBox& b) { return qobject_cast<QLineEdit*>(WidgetOf(b)); }
};

TEST(WindowHabits, UndoKeysGoToTheWindowsHistoryOnceItHasOne) {
  BoxWindow w;
  QLineEdit* edit = w.edit(w.box);
  edit->setFocus();
  QTest::keyClicks(edit, "12");
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.box.Text(), "") << "without a history the box's own undo works";

  std::vector<std::string> heard;
  // Setting these handlers is what moves the undo keys from the box to the window, so the check of
  // the box's own undo has to come before.
  w.window->onUndoShortcut = [&] { heard.push_back("undo"); };
  w.window->onRedoShortcut = [&] { heard.push_back("redo"); };
  QTest::keyClicks(edit, "34");
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(w.box.Text(), "34") << "the box's own undo gives way";
  // Also with the focus on a tick.
  WidgetOf(w.tick)->setFocus();
  QTest::keyClick(WidgetOf(w.tick), Qt::Key_Z, Qt::ControlModifier);
  // Both Ctrl+Shift+Z and Ctrl+Y count as redo, which explains the two in a row. The last undo
  // comes from the tick.
  EXPECT_EQ(heard, (std::vector<std::string>{"undo", "redo", "redo", "undo"}));
}

// The captions of the context menu that opens over widget, and chooses the
// item captioned choose (if any) before the menu goes.
std::vector<std::string> MenuOver(QWidget* widget, const std::string& choose = {}) {
  std::vector<std::string> captions;
  // Queued before the event is sent, because a menu that runs its own loop would hold sendEvent
  // until it closes. The timer then fires inside that loop, or else in SettleEvents. It writes to
  // locals by reference, so it has to run before this function returns.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT leaves only this lambda; the caller then gets an empty list.
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      const std::string caption = action->isSeparator() ? "-" : action->text().toStdString();
      captions.push_back(caption);
      if (!choose.empty() && caption == choose) chosen = action;
    }
    // Closed first, so the chosen handler runs when the popup is no longer in the way.
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
  const QPoint at(3, 3);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
  SettleEvents();
  return captions;
}

TEST(WindowHabits, ContextMenusShowTheWindowsItemsFirstAndItsUndoInPlaceOfTheBoxs) {
  BoxWindow w;
  int chosen = 0;
  w.window->AddContextMenu([&] {
    return std::vector<MenuItem>{Item("Undo typing", [&] { ++chosen; }), Item("Redo", {}, false)};
  });
  // A single "&" in a Qt menu text marks the shortcut letter, so a literal one must be doubled.
  // That is why the expected caption reads "Model view && more".
  w.window->AddContextMenu([] { return std::vector<MenuItem>{Item("Model view & more", {})}; });
  w.window->onUndoShortcut = [] {};

  const std::vector<std::string> overWindow = MenuOver(WidgetOf(*w.window), "Undo typing");
  EXPECT_EQ(overWindow,
            (std::vector<std::string>{"Undo typing", "Redo", "-", "Model view && more"}));
  EXPECT_EQ(chosen, 1);

  w.box.SetText("abc");
  const std::vector<std::string> inBox = MenuOver(w.edit(w.box));
  // The window's part takes five entries: two items, a separator, one item and another separator.
  // A sixth shows that the box adds something of its own.
  ASSERT_GE(inBox.size(), 6u);
  EXPECT_EQ(inBox[0], "Undo typing");
  EXPECT_EQ(inBox[3], "Model view && more");
  EXPECT_EQ(inBox[4], "-");
  // The box's own items follow, its undo and redo left out.
  QMenu* standard = w.edit(w.box)->createStandardContextMenu();
  int own = 0;
  for (QAction* action : standard->actions()) {
    const QString text = action->text();
    // Compared by its start, since Qt may append the key shortcut to the text of the action.
    if (text.startsWith(QLineEdit::tr("&Undo")) || text.startsWith(QLineEdit::tr("&Redo"))) {
      EXPECT_EQ(std::count(inBox.begin(), inBox.end(), text.toStdString()), 0);
      ++own;
    } else if (!action->isSeparator()) {
      EXPECT_EQ(std::count(inBox.begin(), inBox.end(), text.toStdString()), 1);
    }
  }
  // Makes sure that both undo and redo were met in the standard menu. Otherwise the checks for
  // their absence could pass without having compared anything.
  EXPECT_EQ(own, 2);
  // Qt leaves the standard menu to the caller to delete.
  delete standard;
}

TEST(WindowHabits, ABoxShowsItsStartOnceTheFocusLeaves) {
  BoxWindow w;
  QLineEdit* edit = w.edit(w.box);
  int left = 0;
  w.box.onFocusOut = [&] { ++left; };
  edit->setFocus();
  QTest::keyClicks(edit, "-2438.4123456789");
  // Typing leaves the cursor behind the last character. This makes the 0 after Tab proof that the
  // box moved it.
  EXPECT_GT(edit->cursorPosition(), 0);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(w.box.Text(), "-2438.4123456789");

  edit->setFocus();
  // Puts the cursor at the end again before the menu opens. Focus lost to a popup must not be
  // reported as leaving, so the count stays at 1.
  QTest::keyClick(edit, Qt::Key_End);
  MenuOver(edit);  // the box's own menu takes the focus only for a moment
  EXPECT_EQ(left, 1);
}

TEST(WindowHabits, AMarkedBoxIsRedUntilTheMarkGoes) {
  BoxWindow w;
  QLineEdit* edit = w.edit(w.box);
  const QColor normal = edit->palette().color(QPalette::Base);
  w.box.SetMarked(true);
  EXPECT_TRUE(w.box.IsMarked());
  const QColor marked = edit->palette().color(QPalette::Base);
  // Asks for a clear margin of red over green, not for one exact shade. A white or grey base has
  // equal parts and cannot pass.
  EXPECT_GT(marked.red(), marked.green() + 40);
  w.box.SetMarked(false);
  EXPECT_FALSE(w.box.IsMarked());
  EXPECT_EQ(edit->palette().color(QPalette::Base), normal);
}

TEST(WindowHabits, TheCloseQuestionCanKeepAWindowOpen) {
  BoxWindow w;
  // Captured by reference, so changing it later changes the reply to the next Close. False keeps
  // the window open and holds back onUnload.
  bool answer = false;
  int asked = 0, unloads = 0;
  w.window->onQueryUnload = [&] {
    ++asked;
    return answer;
  };
  w.window->onUnload = [&] { ++unloads; };
  w.window->Close();
  EXPECT_TRUE(w.window->IsVisible());
  EXPECT_EQ(unloads, 0);
  answer = true;
  w.window->Close();
  EXPECT_FALSE(w.window->IsVisible());
  // The question is put once for each Close, whatever the answer, while onUnload runs only for the
  // one that went through.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(unloads, 1);
}

TEST(WindowHabits, ADroppedFileReachesTheWindowAlsoOverABox) {
  BoxWindow w;
  std::vector<std::string> dropped;
  QMimeData data;
  // Two files are dropped but only the first is reported. The text set next is what a line edit
  // would insert by itself, so the empty box at the end shows that it did not take the drop.
  data.setUrls({QUrl::fromLocalFile("/tmp/truss.dat"), QUrl::fromLocalFile("/tmp/other.dat")});
  data.setText("file:///tmp/truss.dat");
  QWidget* window = WidgetOf(*w.window);

  // Sent before onFileDropped is set: a window without that handler refuses the drag.
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &refused);
  EXPECT_FALSE(refused.isAccepted()) << "no handler, no drop";

  w.window->onFileDropped = [&](const std::string& path) { dropped.push_back(path); };
  // Over a box: the box leaves the file to its window.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.edit(w.box), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.edit(w.box), &drop);
  EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/truss.dat"});
  EXPECT_EQ(w.box.Text(), "");
}

}  // namespace
}  // namespace toolkit
