// Text boxes, text panes, check boxes, labels, buttons and lines.
#include "toolkit/qt_controls.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "toolkit/qt_control.h"
#include "toolkit/twips.h"

namespace toolkit::qt {

namespace {

class QtTextBox final : public QtControl<TextBox> {
 public:
  explicit QtTextBox(QWidget* window)
      : QtControl(new QLineEdit(window)), edit_(static_cast<QLineEdit*>(Widget())) {
    // textChanged comes for typing and for setText alike, synchronously, so a
    // handler that sets another box's text sees that box's Change at once.
    QObject::connect(edit_, &QLineEdit::textChanged, guard(), [this] { Fire(onChange); });
  }

  // A text the program sets shows from its first character: a box a few
  // digits wide must show "-12" of "-12345", not "2345". setText would leave
  // the cursor, and so the view, at the end.
  void SetText(const std::string& text) override {
    const QString value = ToQString(text);
    if (value == edit_->text()) return;
    edit_->setText(value);
    edit_->setCursorPosition(0);
  }
  std::string Text() const override { return FromQString(edit_->text()); }
  void SetRightAligned(bool right) override {
    edit_->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }

 private:
  QLineEdit* edit_;
};

class QtTextPane final : public QtControl<TextPane> {
 public:
  explicit QtTextPane(QWidget* window)
      : QtControl(new QPlainTextEdit(window)), edit_(static_cast<QPlainTextEdit*>(Widget())) {
    edit_->setReadOnly(true);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }

  // The text is kept as given (lines may end in CR LF); the pane shows it
  // with plain line breaks.
  void SetText(const std::string& text) override {
    text_ = text;
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit_->setPlainText(shown);
  }
  std::string Text() const override { return text_; }

 private:
  QPlainTextEdit* edit_;
  std::string text_;
};

class QtCheckBox final : public QtControl<CheckBox> {
 public:
  explicit QtCheckBox(QWidget* window)
      : QtControl(new QCheckBox(window)), box_(static_cast<QCheckBox*>(Widget())) {
    QObject::connect(box_, &QCheckBox::toggled, guard(), [this] { Fire(onChange); });
  }

  void SetChecked(bool checked) override { box_->setChecked(checked); }
  bool IsChecked() const override { return box_->isChecked(); }

 private:
  QCheckBox* box_;
};

// Tells when its font changes, also when that comes from the window's font.
class FittingLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> fontChanged;

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && fontChanged) fontChanged();
  }
};

class QtLabel final : public QtControl<Label> {
 public:
  explicit QtLabel(QWidget* window)
      : QtControl(new FittingLabel(window)), label_(static_cast<FittingLabel*>(Widget())) {
    label_->fontChanged = [this] { Place(); };
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setWordWrap(true);
  }

  void SetCaption(const std::string& caption) override {
    caption_ = caption;
    label_->setText(ToQString(caption));
    Place();
  }
  ~QtLabel() override { label_->fontChanged = nullptr; }

  std::string Caption() const override { return caption_; }
  void SetWordWrap(bool wrap) override { label_->setWordWrap(wrap); }

 protected:
  void Place() override {
    const Rect& r = rect();
    int width = TwipsToPixels(r.width);
    int height = TwipsToPixels(r.height);
    if (r.width == 0 || r.height == 0) {
      const QMargins margins = label_->contentsMargins();
      const QSize text = QFontMetrics(label_->font()).size(0, label_->text());
      if (r.width == 0) width = text.width() + margins.left() + margins.right();
      if (r.height == 0) height = text.height() + margins.top() + margins.bottom();
    }
    label_->setGeometry(TwipsToPixels(r.left), TwipsToPixels(r.top), width, height);
  }

 private:
  FittingLabel* label_;
  std::string caption_;
};

class QtButton final : public QtControl<Button> {
 public:
  explicit QtButton(QWidget* window)
      : QtControl(new QPushButton(window)), button_(static_cast<QPushButton*>(Widget())) {
    button_->setAutoDefault(false);
    // Qt emits clicked only for an enabled button, so a disabled one is silent.
    QObject::connect(button_, &QPushButton::clicked, guard(), [this] { Fire(onClick); });
  }

  void SetCaption(const std::string& caption) override {
    caption_ = caption;
    QString shown = ToQString(caption);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // captions are literal
    button_->setText(shown);
  }
  std::string Caption() const override { return caption_; }

 private:
  QPushButton* button_;
  std::string caption_;
};

class LineWidget final : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    colour_ = palette().color(QPalette::WindowText);
  }

  QColor colour_;
  int width_ = 1;     // device pixels
  QPoint from_, to_;  // in the widget

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Flat ends keep the lines of a legend from running into each other.
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, width_ > 1 ? Qt::FlatCap : Qt::SquareCap));
    painter.drawLine(from_, to_);
  }
};

class QtLine final : public QtControl<Line> {
 public:
  explicit QtLine(QWidget* window)
      : QtControl(new LineWidget(window)), line_(static_cast<LineWidget*>(Widget())) {}

  void SetRect(const Rect& rect) override {
    SetPoints(rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
  }
  Rect GetRect() const override {
    return Rect{std::min(x1_, x2_), std::min(y1_, y2_), std::abs(x2_ - x1_), std::abs(y2_ - y1_)};
  }
  void SetTextColour(Colour) override {}
  void SetBackColour(Colour) override {}  // a line has no background

  void SetPoints(int x1, int y1, int x2, int y2) override {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    Place();
  }
  void SetLineColour(Colour colour) override {
    line_->colour_ = ToQColor(colour);
    line_->update();
  }
  void SetLineWidth(int pixels) override {
    width96_ = pixels;
    Place();
  }

 protected:
  void Place() override {
    const QPoint from(TwipsToPixels(x1_), TwipsToPixels(y1_));
    const QPoint to(TwipsToPixels(x2_), TwipsToPixels(y2_));
    line_->width_ = LineWidthPixels(width96_);
    const int margin = line_->width_ / 2 + 1;
    const QRect box = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
    line_->from_ = from - box.topLeft();
    line_->to_ = to - box.topLeft();
    line_->setGeometry(box);
    line_->update();
  }

 private:
  LineWidget* line_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int width96_ = 1;
};

}  // namespace

std::unique_ptr<TextBox> MakeTextBox(QWidget* window) {
  return std::make_unique<QtTextBox>(window);
}
std::unique_ptr<TextPane> MakeTextPane(QWidget* window) {
  return std::make_unique<QtTextPane>(window);
}
std::unique_ptr<CheckBox> MakeCheckBox(QWidget* window) {
  return std::make_unique<QtCheckBox>(window);
}
std::unique_ptr<Label> MakeLabel(QWidget* window) { return std::make_unique<QtLabel>(window); }
std::unique_ptr<Button> MakeButton(QWidget* window) { return std::make_unique<QtButton>(window); }
std::unique_ptr<Line> MakeLine(QWidget* window) { return std::make_unique<QtLine>(window); }

}  // namespace toolkit::qt
