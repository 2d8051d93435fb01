// Tests of the toolkit's windows: size, position, colours, closing, disabling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_fixtures.h"
#include "toolkit/twips.h"

namespace toolkit {
namespace {

using testing::SettleEvents;

// A shown window with one button, counting its unloads and clicks.
struct ShownWindow {
  std::unique_ptr<Window> window = CreateWindow();
  Button& button = window->AddButton();
  int unloads = 0;
  int clicks = 0;

  ShownWindow() {
    window->SetClientSize(3000, 2000);
    button.SetRect({120, 120, 1095, 480});
    window->onUnload = [this] { ++unloads; };
    button.onClick = [this] { ++clicks; };
    window->Show();
  }
  QWidget* widget() { return WidgetOf(*window); }
};

TEST(Window, ClientAreaIsFixedAndSizedInTwips) {
  auto window = CreateWindow();
  window->SetClientSize(10995, 7890);
  window->Show();
  QWidget* widget = WidgetOf(*window);
  EXPECT_EQ(widget->size(), QSize(TwipsToPixels(10995), TwipsToPixels(7890)));
  EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
  const Qt::WindowFlags flags = widget->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(widget->isModal());
}

TEST(Window, PositionReadsBackInTwips) {
  auto window = CreateWindow();
  window->SetClientSize(3000, 2000);
  window->Move(200, 700);  // 13.3 and 46.7 pixels at 96 DPI
  window->Show();
  QWidget* widget = WidgetOf(*window);
  EXPECT_EQ(widget->pos(), QPoint(TwipsToPixels(200), TwipsToPixels(700)));
  EXPECT_EQ(window->Left(), 200);
  EXPECT_EQ(window->Top(), 700);

  widget->move(40, 30);  // dragged by the user
  EXPECT_EQ(window->Left(), PixelsToTwips(40));
  EXPECT_EQ(window->Top(), PixelsToTwips(30));
}

TEST(Window, BackColourAndFontReachTheControls) {
  auto window = CreateWindow();
  Label& label = window->AddLabel();
  window->SetBackColour(0x00FFFFC0);
  window->SetFont({Font::Family::Sans, 8.25});
  QWidget* widget = WidgetOf(*window);
  EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_TRUE(widget->autoFillBackground());
  EXPECT_DOUBLE_EQ(WidgetOf(label)->font().pointSizeF(), 8.25);
}

TEST(Window, CloseRunsUnloadOnceAndHides) {
  ShownWindow shown;
  shown.window->Close();
  EXPECT_EQ(shown.unloads, 1);
  EXPECT_FALSE(shown.window->IsVisible());
  shown.window->Close();  // nothing left to close
  EXPECT_EQ(shown.unloads, 1);
}

TEST(Window, NeverShownWindowHasNothingToClose) {
  auto window = CreateWindow();
  int unloads = 0;
  window->onUnload = [&] { ++unloads; };
  window->Close();
  EXPECT_EQ(unloads, 0);
}

TEST(Window, DisabledWindowIgnoresCloseAndInput) {
  ShownWindow shown;
  shown.window->SetEnabled(false);
  EXPECT_FALSE(shown.window->IsEnabled());

  EXPECT_FALSE(shown.widget()->close());  // the close box
  shown.window->Close();
  EXPECT_TRUE(shown.window->IsVisible());
  EXPECT_EQ(shown.unloads, 0);

  QTest::mouseClick(WidgetOf(shown.button), Qt::LeftButton);
  EXPECT_EQ(shown.clicks, 0);
  EXPECT_TRUE(shown.button.IsEnabled());  // its own setting is untouched

  shown.window->SetEnabled(true);
  QTest::mouseClick(WidgetOf(shown.button), Qt::LeftButton);
  EXPECT_EQ(shown.clicks, 1);
  EXPECT_TRUE(shown.widget()->close());
  EXPECT_EQ(shown.unloads, 1);
}

TEST(Window, WindowsThatUnloadEachOtherEachUnloadOnce) {
  ShownWindow first, second;
  first.window->onUnload = [&] {
    ++first.unloads;
    second.window->Close();
  };
  second.window->onUnload = [&] {
    ++second.unloads;
    first.window->Close();
  };
  first.widget()->close();
  EXPECT_EQ(first.unloads, 1);
  EXPECT_EQ(second.unloads, 1);
  EXPECT_FALSE(first.window->IsVisible());
  EXPECT_FALSE(second.window->IsVisible());
}

TEST(Window, HandlerMayDestroyItsOwnWindow) {
  ShownWindow shown;
  QPointer<QWidget> widget = shown.widget();
  QPointer<QWidget> button = WidgetOf(shown.button);
  shown.button.onClick = [&] { shown.window.reset(); };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(shown.window);
  SettleEvents();
  EXPECT_TRUE(widget.isNull());

  ShownWindow other;
  other.window->onUnload = [&] { other.window.reset(); };
  QPointer<QWidget> otherWidget = other.widget();
  EXPECT_TRUE(otherWidget->close());
  SettleEvents();
  EXPECT_TRUE(otherWidget.isNull());
}

TEST(Window, TabOrderFollowsTheOrderOfAdding) {
  auto window = CreateWindow();
  window->SetClientSize(6000, 3000);
  // Placed against the order of adding, so that geometry cannot explain it.
  TextBox& first = window->AddTextBox();
  first.SetRect({3000, 1200, 600, 285});
  window->AddLabel().SetRect({0, 0, 600, 285});
  Button& second = window->AddButton();
  second.SetRect({120, 120, 600, 285});
  TextBox& skipped = window->AddTextBox();
  skipped.SetRect({120, 600, 600, 285});
  skipped.SetEnabled(false);
  CheckBox& third = window->AddCheckBox();
  third.SetRect({2000, 120, 250, 315});
  TextBox& fourth = window->AddTextBox();
  fourth.SetRect({120, 2000, 600, 285});
  window->Show();
  QWidget* widget = WidgetOf(*window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget));

  WidgetOf(first)->setFocus();
  std::vector<QWidget*> visited;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(widget->focusWidget(), Qt::Key_Tab);
    visited.push_back(widget->focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{WidgetOf(second), WidgetOf(third), WidgetOf(fourth),
                                            WidgetOf(first)}));
  // The chain tests read lists every control that takes focus, disabled or not.
  EXPECT_EQ(TabChain(*window),
            (std::vector<QWidget*>{WidgetOf(first), WidgetOf(second), WidgetOf(skipped),
                                   WidgetOf(third), WidgetOf(fourth)}));
}

TEST(Window, ShowBringsTheWindowToTheFront) {
  ShownWindow first, second;
  ASSERT_TRUE(QTest::qWaitForWindowActive(second.widget()));
  first.window->Show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(first.widget()));
}

TEST(Window, QuitNowEndsTheLoopWithoutUnload) {
  ShownWindow first, second;
  QTimer::singleShot(0, [] { QuitNow(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // the loop never ended
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(first.unloads + second.unloads, 0);
  EXPECT_FALSE(first.window->IsVisible());
  EXPECT_FALSE(second.window->IsVisible());

  first.window->Show();  // gone for good
  EXPECT_FALSE(first.window->IsVisible());
  first.widget()->close();
  first.window.reset();
  EXPECT_EQ(first.unloads, 0);
}

TEST(Window, QuitNowBeforeTheLoopEndsItAsItStarts) {
  ShownWindow shown;
  QuitNow();
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(shown.unloads, 0);
}

TEST(Window, QuitNowLeavesLaterWindowsAlone) {
  {
    ShownWindow ended;
    QTimer::singleShot(0, [] { QuitNow(); });
    QApplication::exec();
  }
  ShownWindow later;
  EXPECT_TRUE(later.window->IsVisible());
  later.window->Close();
  EXPECT_EQ(later.unloads, 1);
}

}  // namespace
}  // namespace toolkit
