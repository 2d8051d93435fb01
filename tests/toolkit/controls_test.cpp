// Tests of the toolkit's controls: change-firing text boxes, colours, fonts,
// text panes, check boxes, buttons, labels and lines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/twips.h"

namespace toolkit {
namespace {

// Checks text boxes, colours, fonts, panes, check boxes, buttons, labels and lines by setting them
// through the toolkit and comparing the Qt widgets behind them. Each test gets a fresh shown
// window that owns the controls added to it. Input goes the other way, as simulated keys and
// clicks on the widget, with the result read from the toolkit's handle or from what its callback
// recorded. Geometry is given in twips and compared in pixels through TwipsToPixels, and the line
// test looks at rendered pixels.
class Controls : public ::testing::Test {
 protected:
  Controls() {
    window->SetClientSize(6000, 4000);
    window->Show();
  }
  std::unique_ptr<Window> window = CreateWindow();
};

// Two boxes whose Change handlers log what they see.
class TextBoxes : public Controls {
 protected:
  // The base class has already made the window, so the references a and b are bound before these
  // handlers are set. A test may assign its own handler over them.
  TextBoxes() {
    a.onChange = [this] { log.push_back("a:" + a.Text()); };
    b.onChange = [this] { log.push_back("b:" + b.Text()); };
  }
  TextBox& a = window->AddTextBox();
  TextBox& b = window->AddTextBox();
  std::vector<std::string> log;
};

TEST_F(TextBoxes, ChangeFiresForEveryTypedCharacter) {
  QTest::keyClicks(WidgetOf(a), "12");
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:12"}));
  // Deleting counts as a change too: "12" becomes "1" and is logged once more.
  QTest::keyClick(WidgetOf(a), Qt::Key_Backspace);
  EXPECT_EQ(a.Text(), "1");
  EXPECT_EQ(log.back(), "a:1");
}

TEST_F(TextBoxes, ChangeFiresWhenTheProgramSetsNewTextOnly) {
  // Setting "-10" fires, the same text again is silent, and clearing it fires with an empty text:
  // two entries from three calls.
  a.SetText("-10");
  a.SetText("-10");
  a.SetText("");
  b.SetText("");  // was empty already
  EXPECT_EQ(log, (std::vector<std::string>{"a:-10", "a:"}));
}

TEST_F(TextBoxes, ChangeFiresAtOnceFromInsideAnotherChange) {
  // The calls nest instead of queueing. Setting "3" logs a:3, then b's handler runs within
  // b.SetText, logs "row 3", sets "-10" and runs again inside itself. Only after both have
  // returned does a log "a done".
  a.onChange = [this] {
    log.push_back("a:" + a.Text());
    b.SetText("row " + a.Text());
    log.push_back("a done");
  };
  b.onChange = [this] {
    log.push_back("b:" + b.Text());
    // The condition ends the recursion: the inner run sees "-10" and sets nothing.
    if (b.Text() != "-10") b.SetText("-10");  // a rule that puts the box back
  };
  a.SetText("3");
  EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:row 3", "b:-10", "a done"}));
  EXPECT_EQ(b.Text(), "-10");
}

TEST_F(TextBoxes, HandlerMayPutBackWhatIsBeingTyped) {
  a.SetText("-10");
  // Drops the entry the fixture's handler made for the starting text, leaving just what the typing
  // causes.
  log.clear();
  a.onChange = [this] {
    log.push_back("a:" + a.Text());
    if (a.Text() != "-10") a.SetText("-10");
  };
  WidgetOf(a)->setFocus();
  // A text set by the program leaves the cursor at the start. Without this key the 5 would go in
  // front and give "5-10" instead of "-105".
  QTest::keyClick(WidgetOf(a), Qt::Key_End);
  QTest::keyClicks(WidgetOf(a), "5");
  EXPECT_EQ(a.Text(), "-10");
  EXPECT_EQ(log, (std::vector<std::string>{"a:-105", "a:-10"}));
  // The text put back shows from its start, as any text the program sets.
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(a))->cursorPosition(), 0);
}

// A box narrower than its text shows the text's first characters when the
// program sets it: the same pixels as a box scrolled to its start by hand.
// A text typed by the user keeps the cursor where the typing left it.
TEST_F(Controls, ASetTextShowsFromItsFirstCharacter) {
  const std::string texts[] = {"-12345", "10000", "4800000", "0.75",
                               "Data input from old-format-pratt-bridge.dat."};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    TextBox& box = window->AddTextBox();
    TextBox& reference = window->AddTextBox();
    box.SetRect({0, 0, 240, 285});
    reference.SetRect({0, 600, 240, 285});
    box.SetText("1");
    // Replaces a text that is already there, so the start position has to hold for a later text as
    // well as the first.
    box.SetText(text);
    auto* edit = static_cast<QLineEdit*>(WidgetOf(box));
    auto* home = static_cast<QLineEdit*>(WidgetOf(reference));
    // The reference goes round the toolkit: QLineEdit::setText leaves the cursor at the end, and
    // home(false) moves it to the start without selecting anything.
    home->setText(QString::fromStdString(text));
    home->home(false);
    // A text that fits looks the same wherever the cursor stands, so the picture comparison would
    // prove nothing without this.
    ASSERT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
        << "the box must be too narrow for the text";
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->grab().toImage(), home->grab().toImage());
  }

  TextBox& typed = window->AddTextBox();
  typed.SetRect({0, 1200, 420, 285});
  auto* edit = static_cast<QLineEdit*>(WidgetOf(typed));
  edit->setFocus();
  // Six characters leave the cursor at 6. Moving to the start on every change, rather than on
  // program changes, would scramble what the user types.
  QTest::keyClicks(edit, "-12345");
  EXPECT_EQ(edit->cursorPosition(), 6);
}

TEST_F(Controls, RightAlignedTextBox) {
  TextBox& box = window->AddTextBox();
  box.SetRightAligned(true);
  // The alignment is a set of flags that can also hold a vertical part, so the bit is tested and
  // not the whole value.
  EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(box))->alignment() & Qt::AlignRight);
}

TEST_F(Controls, ColoursAreBlueGreenRedBytes) {
  struct Case {
    Colour colour;
    QColor expected;
  };
  // Red is the lowest byte and blue the third. 0x00C0FFFF therefore has blue C0 = 192, green FF =
  // 255 and red FF = 255, the reverse of the order QColor takes.
  const Case cases[] = {{0x00FF0000, QColor(0, 0, 255)},
                        {0x000000FF, QColor(255, 0, 0)},
                        {0x00008000, QColor(0, 128, 0)},
                        {0x00C0FFFF, QColor(255, 255, 192)},
                        {0x00000080, QColor(128, 0, 0)}};
  TextBox& box = window->AddTextBox();
  Label& label = window->AddLabel();
  for (const Case& c : cases) {
    box.SetTextColour(c.colour);
    box.SetBackColour(c.colour);
    label.SetTextColour(c.colour);
    // A text box uses the Text and Base palette roles, while a label draws its caption with
    // WindowText.
    EXPECT_EQ(WidgetOf(box)->palette().color(QPalette::Text), c.expected) << std::hex << c.colour;
    EXPECT_EQ(WidgetOf(box)->palette().color(QPalette::Base), c.expected) << std::hex << c.colour;
    EXPECT_EQ(WidgetOf(label)->palette().color(QPalette::WindowText), c.expected);
  }
}

TEST_F(Controls, FontsByFamilyAndPoints) {
  TextBox& sans = window->AddTextBox();
  TextBox& serif = window->AddTextBox();
  TextBox& japanese = window->AddTextBox();
  sans.SetFont({Font::Family::Sans, 8.25});
  serif.SetFont({Font::Family::Serif, 8.25});
  japanese.SetFont({Font::Family::JapaneseFixed, 9.75});

  const QFont sansFont = WidgetOf(sans)->font();
  EXPECT_EQ(sansFont.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  EXPECT_DOUBLE_EQ(sansFont.pointSizeF(), 8.25);
  // QFont gives the family asked for; QFontInfo gives the one the system matched. Comparing the
  // matched families shows that serif really looks different here.
  EXPECT_NE(QFontInfo(WidgetOf(serif)->font()).family(), QFontInfo(sansFont).family());
  EXPECT_DOUBLE_EQ(WidgetOf(japanese)->font().pointSizeF(), 9.75);

  // Columns of figures line up when Latin letters and digits advance alike.
  const auto fixedLatin = [](const QFont& font) {
    const QFontMetricsF metrics(font);
    // Narrow, wide and blank characters are each measured against M. Ideographs stay out of it, as
    // they are commonly twice as wide even in a fixed-pitch Japanese font.
    for (QChar c : QStringLiteral("il0. -W")) {
      if (metrics.horizontalAdvance(c) != metrics.horizontalAdvance(QLatin1Char('M'))) return false;
    }
    return true;
  };
  bool anyInstalled = false;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    anyInstalled = anyInstalled || fixedLatin(QFont(family, 12));
  }
  // The skip leaves the test here, but the checks above have already run and their failures still
  // count.
  if (!anyInstalled) GTEST_SKIP() << "no fixed-pitch Japanese font installed";
  const QFont font = WidgetOf(japanese)->font();
  const QString family = QFontInfo(font).family();
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
      << family.toStdString();
  EXPECT_TRUE(fixedLatin(font)) << family.toStdString();
  // The exact family is checked just where the first font is installed and the second is not.
  // Elsewhere the script and width checks have to do.
  if (QFontDatabase::families().contains("Noto Sans Mono CJK JP") &&
      !QFontDatabase::families().contains("MS Gothic")) {
    EXPECT_EQ(family, QString("Noto Sans Mono CJK JP"));
  }
}

TEST_F(Controls, TextPaneKeepsItsTextAndShowsPlainLines) {
  TextPane& pane = window->AddTextPane();
  pane.SetText(" Stress (N/mm^2)\r\n\r\n   1      .5\r\n");
  // The pane gives back its text with the three CR LF pairs intact, though the widget holds plain
  // LF. Reading the text straight from the widget would lose the CRs.
  EXPECT_EQ(pane.Text(), " Stress (N/mm^2)\r\n\r\n   1      .5\r\n");
  auto* edit = static_cast<QPlainTextEdit*>(WidgetOf(pane));
  EXPECT_EQ(edit->toPlainText(), QString(" Stress (N/mm^2)\n\n   1      .5\n"));
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(Controls, CheckBoxChangesByClickAndByProgram) {
  CheckBox& box = window->AddCheckBox();
  box.SetRect({120, 120, 250, 315});
  int changes = 0;
  box.onChange = [&] { ++changes; };
  // The click goes to the middle of the widget and makes the first change. Checking a checked box
  // adds none, and unchecking it makes the second.
  QTest::mouseClick(WidgetOf(box), Qt::LeftButton);
  EXPECT_TRUE(box.IsChecked());
  box.SetChecked(true);
  EXPECT_EQ(changes, 1);
  box.SetChecked(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(static_cast<QCheckBox*>(WidgetOf(box))->isChecked());
}

TEST_F(Controls, ButtonClicksOnlyWhileEnabled) {
  Button& button = window->AddButton();
  button.SetRect({120, 120, 1095, 480});
  button.SetCaption("Save & Exit");
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  EXPECT_FALSE(button.IsEnabled());
  // Two routes to a disabled button, a mouse event and Qt's own click(), must both leave the count
  // at 1.
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  static_cast<QPushButton*>(WidgetOf(button))->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.Caption(), "Save & Exit");
  // Qt reads a single & in a button's text as a shortcut mark, so the caption is doubled on the
  // way in and Caption() gives it back single.
  EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(button))->text(), QString("Save && Exit"));
}

TEST_F(Controls, ControlsArePlacedInTwips) {
  TextBox& box = window->AddTextBox();
  box.SetRect({8040, 240, 1455, 285});
  // The rectangle comes back in the twips it was given. Working it out from the pixel geometry
  // could lose what rounding dropped.
  EXPECT_EQ(box.GetRect().left, 8040);
  EXPECT_EQ(box.GetRect().width, 1455);
  EXPECT_EQ(WidgetOf(box)->geometry(), QRect(TwipsToPixels(8040), TwipsToPixels(240),
                                             TwipsToPixels(1455), TwipsToPixels(285)));
}

TEST_F(Controls, VisibleAndEnabledAreTheControlsOwn) {
  TextBox& box = window->AddTextBox();
  // A Qt child of a disabled parent reports itself disabled. The toolkit's answer leaves the
  // parent out.
  window->SetEnabled(false);
  EXPECT_TRUE(box.IsEnabled());
  box.SetVisible(false);
  EXPECT_FALSE(box.IsVisible());
  EXPECT_FALSE(WidgetOf(box)->isVisible());
  box.SetVisible(true);
  // Qt's isVisible() is false for children of a window not yet shown, so IsVisible() can't simply
  // pass that on.
  auto hidden = CreateWindow();  // a window not shown yet still knows its controls' state
  TextBox& inHidden = hidden->AddTextBox();
  EXPECT_TRUE(inHidden.IsVisible());
  EXPECT_TRUE(box.IsVisible());
}

TEST_F(Controls, LabelWithoutSizeFitsItsCaption) {
  Label& sized = window->AddLabel();
  sized.SetRect({120, 120, 5000, 855});
  sized.SetCaption("one paragraph of help");
  EXPECT_EQ(WidgetOf(sized)->size(), QSize(TwipsToPixels(5000), TwipsToPixels(855)));
  EXPECT_TRUE(static_cast<QLabel*>(WidgetOf(sized))->wordWrap());

  Label& fitted = window->AddLabel();
  // Zero width and height make the label take its size from the caption; left and top still place
  // it.
  fitted.SetRect({840, 4950, 0, 0});
  fitted.SetCaption("a caption of some length");
  const QSize text = QFontMetrics(WidgetOf(fitted)->font()).size(0, "a caption of some length");
  EXPECT_GE(WidgetOf(fitted)->width(), text.width());
  EXPECT_GE(WidgetOf(fitted)->height(), text.height());
  EXPECT_EQ(WidgetOf(fitted)->pos(), QPoint(TwipsToPixels(840), TwipsToPixels(4950)));
  EXPECT_EQ(fitted.Caption(), "a caption of some length");

  // A larger window font, inherited, makes the fitted label grow with it.
  const int before = WidgetOf(fitted)->width();
  // The label has no font of its own, so the window's font reaches it and its size must be worked
  // out again. The label with a given size keeps it.
  window->SetFont({Font::Family::Sans, 20});
  EXPECT_GT(WidgetOf(fitted)->width(), before);
  EXPECT_EQ(WidgetOf(sized)->size(), QSize(TwipsToPixels(5000), TwipsToPixels(855)));
}

TEST_F(Controls, LineIsDrawnBetweenItsPoints) {
  window->SetBackColour(0x00FFFFFF);
  Line& line = window->AddLine();
  // The points are x and y of each end: from 240 to 720 gives a width of 480, and equal y values a
  // height of 0.
  line.SetPoints(240, 1500, 720, 1500);
  line.SetLineWidth(2);
  line.SetLineColour(0x000000FF);
  EXPECT_EQ(line.GetRect().left, 240);
  EXPECT_EQ(line.GetRect().width, 480);
  EXPECT_EQ(line.GetRect().height, 0);

  const QImage shot = WidgetOf(*window)->grab().toImage();
  const int y = TwipsToPixels(1500);
  // 480 is halfway along the stroke. Four pixels lower is clear of a line two pixels wide, and 900
  // lies beyond its end at 720.
  EXPECT_EQ(shot.pixelColor(TwipsToPixels(480), y), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(TwipsToPixels(480), y + 4), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(TwipsToPixels(900), y), QColor(Qt::white));
}

}  // namespace
}  // namespace toolkit
