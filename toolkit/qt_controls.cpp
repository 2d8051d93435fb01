// Text boxes, text panes, check boxes, labels, buttons and lines.
#include "toolkit/qt_controls.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "toolkit/qt_accessibility.h"
#include "toolkit/qt_control.h"
#include "toolkit/qt_window.h"
#include "toolkit/twips.h"

namespace toolkit::qt {

namespace {

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo.
enum class HistoryKey { None, Undo, Redo };
HistoryKey HistoryKeyOf(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods =
      key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (key->key() == Qt::Key_Z && mods == Qt::ControlModifier) return HistoryKey::Undo;
  if (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
    return HistoryKey::Redo;
  if (key->key() == Qt::Key_Y && mods == Qt::ControlModifier) return HistoryKey::Redo;
  return HistoryKey::None;
}

// A line edit that leaves undo and redo to its window's history when the
// window has one, puts the window's menu items before its own, lets dropped
// files through to the window, and shows its text from the first character
// once the focus has left it.
// The Undo and Redo items of a line edit's own context menu, named as Qt
// names them in the language in use.
bool IsOwnHistoryItem(const QAction* action) {
  const QString name = action->objectName();
  if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) return true;
  const QString text = action->text();
  return text.startsWith(QLineEdit::tr("&Undo")) || text.startsWith(QLineEdit::tr("&Redo"));
}

// The window's menu items put before a widget's own.
void PutWindowItemsFirst(QMenu& menu, const std::vector<MenuItem>& items) {
  if (items.empty()) return;
  QMenu ours;
  AddMenuItems(ours, items);
  QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
  const QList<QAction*> added = ours.actions();
  for (QAction* action : added) {
    action->setParent(&menu);  // outlives the temporary menu
    menu.insertAction(first, action);
  }
  if (first != nullptr) menu.insertSeparator(first);
}

class BoxEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> focusOut;
  std::function<void()> focusIn;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && WindowTakesUndo(this) &&
        HistoryKeyOf(static_cast<QKeyEvent*>(event)) != HistoryKey::None) {
      event->ignore();  // the window's shortcut takes it
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const HistoryKey key = HistoryKeyOf(event);
    if (key != HistoryKey::None && WindowTakesUndo(this)) {
      RunWindowUndo(this, key == HistoryKey::Redo);
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    const std::vector<MenuItem> items = WindowMenuItems(this);
    QMenu* menu = createStandardContextMenu();
    if (WindowTakesUndo(this)) {
      // The box's own Undo and Redo come first, then a line.
      for (QAction* action : menu->actions()) {
        if (IsOwnHistoryItem(action)) menu->removeAction(action);
      }
      const QList<QAction*> left = menu->actions();
      if (!left.isEmpty() && left.front()->isSeparator()) menu->removeAction(left.front());
    }
    PutWindowItemsFirst(*menu, items);
    menu->exec(event->globalPos());
    delete menu;
  }
  // A dropped file goes past the box to its window.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls() && WindowTakesDrops(this)) {
      event->ignore();
      return;
    }
    QLineEdit::dragEnterEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (event->mimeData()->hasUrls() && WindowTakesDrops(this)) {
      event->ignore();
      return;
    }
    QLineEdit::dropEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // The box's own menu, or any other popup, takes the focus only for a moment.
    if (event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget() != nullptr)
      return;
    if (event->reason() == Qt::ActiveWindowFocusReason) {
      // Another window is active: the box shows its start meanwhile, and
      // typing goes on where it was when the window comes back.
      resumeAt_ = cursorPosition();
      setCursorPosition(0);
      return;
    }
    resumeAt_ = -1;
    setCursorPosition(0);
    Fire(focusOut);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason && resumeAt_ >= 0)
      setCursorPosition(resumeAt_);
    resumeAt_ = -1;
    if (event->reason() != Qt::PopupFocusReason) Fire(focusIn);
  }

 private:
  int resumeAt_ = -1;
};

class QtTextBox final : public QtControl<TextBox> {
 public:
  explicit QtTextBox(QWidget* window)
      : QtControl(new BoxEdit(window)), edit_(static_cast<BoxEdit*>(Widget())) {
    // textChanged comes for typing and for setText alike, synchronously, so a
    // handler that sets another box's text sees that box's Change at once.
    QObject::connect(edit_, &QLineEdit::textChanged, guard(), [this] { Fire(onChange); });
    edit_->focusOut = [this] { Fire(onFocusOut); };
    edit_->focusIn = [this] { Fire(onFocusIn); };
  }
  ~QtTextBox() override {
    edit_->focusOut = nullptr;
    edit_->focusIn = nullptr;
  }

  void Focus() override {
    QWidget* window = edit_->window();
    window->show();
    window->raise();
    window->activateWindow();
    edit_->setFocus(Qt::OtherFocusReason);
  }

  // A text the program sets shows from its first character: a box a few
  // digits wide must show "-12" of "-12345", not "2345". setText would leave
  // the cursor, and so the view, at the end.
  void SetText(const std::string& text) override {
    const QString value = ToQString(text);
    if (value == edit_->text()) {
      if (statusLine_) Announce();  // a message shown again is said again
      return;
    }
    edit_->setText(value);  // the line edit tells the bridge of the new text
    edit_->setCursorPosition(0);
  }
  void SetStatusLine() override {
    statusLine_ = true;
    edit_->setReadOnly(true);
    edit_->setFocusPolicy(Qt::NoFocus);
  }
  std::string Text() const override { return FromQString(edit_->text()); }
  void SetRightAligned(bool right) override {
    edit_->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  void SetMarked(bool marked) override {
    if (marked == marked_) return;
    QPalette palette = edit_->palette();
    if (marked) {
      unmarkedBase_ = palette.color(QPalette::Base);
      palette.setColor(QPalette::Base, QColor(255, 192, 192));
    } else {
      palette.setColor(QPalette::Base, unmarkedBase_);
    }
    edit_->setPalette(palette);
    marked_ = marked;
  }
  bool IsMarked() const override { return marked_; }
  void SetBackColour(Colour colour) override {
    QtControl::SetBackColour(colour);
    if (marked_) {  // shown again when the mark goes
      unmarkedBase_ = ToQColor(colour);
      QPalette palette = edit_->palette();
      palette.setColor(QPalette::Base, QColor(255, 192, 192));
      edit_->setPalette(palette);
    }
  }

 private:
  void Announce() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent update(edit_, 0, edit_->text(), edit_->text());
    QAccessible::updateAccessibility(&update);
  }

  BoxEdit* edit_;
  bool marked_ = false;
  bool statusLine_ = false;
  QColor unmarkedBase_;
};

// A read-only text that the bridge reads as the table it is given, with the
// window's menu items before its own Copy and Select All.
class PaneEdit final : public QPlainTextEdit, public TableSource {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu(event->pos());
    PutWindowItemsFirst(*menu, WindowMenuItems(this));
    menu->exec(event->globalPos());
    delete menu;
  }
};

class QtTextPane final : public QtControl<TextPane> {
 public:
  explicit QtTextPane(QWidget* window)
      : QtControl(new PaneEdit(window)), edit_(static_cast<PaneEdit*>(Widget())) {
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
  void SetAccessibleTable(const AccessibleTable& table) override { edit_->SetTable(table); }

 private:
  PaneEdit* edit_;
  std::string text_;
};

// A frame two pixels wide in the highlight colour round a widget that has
// the keyboard focus, drawn over what the style drew; nothing without it.
void DrawFocusFrame(QWidget& widget) {
  if (!widget.hasFocus()) return;
  QPainter painter(&widget);
  QPen pen(widget.palette().color(QPalette::Active, QPalette::Highlight), 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}

class TickBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QCheckBox::paintEvent(event);
    DrawFocusFrame(*this);
  }
};

// Return and Enter press a button that has the focus, as Space does.
class PressButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                              Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    DrawFocusFrame(*this);
  }
};

class QtCheckBox final : public QtControl<CheckBox> {
 public:
  explicit QtCheckBox(QWidget* window)
      : QtControl(new TickBox(window)), box_(static_cast<QCheckBox*>(Widget())) {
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
      : QtControl(new PressButton(window)), button_(static_cast<QPushButton*>(Widget())) {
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
