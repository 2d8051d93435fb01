// Top-level windows with a fixed client area, holding the controls.
#include "toolkit/qt_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPalette>
#include <QShortcut>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/qt_accessibility.h"
#include "toolkit/qt_control.h"
#include "toolkit/qt_controls.h"
#include "toolkit/qt_support.h"
#include "toolkit/twips.h"

namespace toolkit::qt {

namespace {

class QtWindow;

std::vector<QtWindow*>& LiveWindows() {
  static std::vector<QtWindow*> windows;
  return windows;
}

class WindowWidget final : public QWidget {
 public:
  explicit WindowWidget(QtWindow* owner)
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::MSWindowsFixedSizeDialogHint),
        owner_(owner) {
    MarkAsWindow(this);
  }
  ~WindowWidget() override { UnmarkWindow(this); }

  QtWindow* owner_;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// The first local file of a drop; empty when it holds none.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

class QtWindow final : public Window, public WidgetHolder {
 public:
  QtWindow()
      : widget_((InstallAccessibility(), new WindowWidget(this))),
        save_(new QShortcut(QKeySequence::Save, widget_)) {
    LiveWindows().push_back(this);
    QObject::connect(save_, &QShortcut::activated, save_, [this] { Fire(onSaveShortcut); });
    widget_->setAcceptDrops(true);
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (int k = 0; k < 3; ++k) {
      history_[k] = new QShortcut(keys[k], widget_);
      QObject::connect(history_[k], &QShortcut::activated, history_[k],
                       [this, k] { RunUndo(k > 0); });
    }
  }

  void RunUndo(bool redo) { Fire(redo ? onRedoShortcut : onUndoShortcut); }
  bool TakesUndo() const { return onUndoShortcut || onRedoShortcut; }
  bool TakesDrops() const { return static_cast<bool>(onFileDropped) && widget_->isEnabled(); }
  void Drop(const QString& path) {
    const std::string dropped = FromQString(path);
    Fire([this, dropped] {
      if (onFileDropped) onFileDropped(dropped);
    });
  }

  void AddContextMenu(std::function<std::vector<MenuItem>()> items) override {
    menus_.push_back(std::move(items));
  }
  void AddShortcut(const std::string& keys, std::function<void()> handler) override {
    auto* shortcut = new QShortcut(QKeySequence(ToQString(keys)), widget_);
    shortcuts_.push_back(shortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [handler = std::move(handler)] { Fire(handler); });
  }
  void CloseOnEscape() override {
    for (const char* keys : {"Escape", "Ctrl+W"}) {
      auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), widget_);
      shortcuts_.push_back(shortcut);
      QObject::connect(shortcut, &QShortcut::activated, shortcut,
                       [this] { Fire([this] { Close(); }); });
    }
  }
  std::vector<MenuItem> MenuItems() const {
    std::vector<MenuItem> all;
    for (const auto& menu : menus_) {
      if (!menu) continue;
      std::vector<MenuItem> items = menu();
      if (items.empty()) continue;
      if (!all.empty()) all.push_back({});
      for (MenuItem& item : items) all.push_back(std::move(item));
    }
    return all;
  }

  ~QtWindow() override {
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    widget_->owner_ = nullptr;
    save_->disconnect();  // the widget's child, it goes with the widget
    for (QShortcut* shortcut : history_) shortcut->disconnect();
    for (QShortcut* shortcut : shortcuts_) shortcut->disconnect();
    controls_.clear();  // their guards end the connections into this object
    ReleaseWindowWidget(widget_);
  }

  QWidget* Widget() const override { return widget_; }

  void SetCaption(const std::string& caption) override {
    widget_->setWindowTitle(ToQString(caption));
  }
  void SetClientSize(int widthTwips, int heightTwips) override {
    widget_->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  }
  void Move(int leftTwips, int topTwips) override {
    left_ = leftTwips;
    top_ = topTwips;
    widget_->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
  }
  // The twips last given while the window is still where they put it, so a
  // position reads back as it was set.
  int Left() const override { return InTwips(widget_->pos().x(), left_); }
  int Top() const override { return InTwips(widget_->pos().y(), top_); }

  void SetBackColour(Colour colour) override {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
  void SetFont(const Font& font) override { widget_->setFont(MakeQFont(font)); }

  void Show() override {
    if (ended_) return;
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
  }
  void Close() override {
    if (widget_->isVisible()) widget_->close();
  }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  bool IsEnabled() const override { return widget_->isEnabled(); }
  bool IsVisible() const override { return widget_->isVisible(); }

  TextBox& AddTextBox() override { return Add(MakeTextBox(widget_), true); }
  TextPane& AddTextPane() override { return Add(MakeTextPane(widget_), true); }
  CheckBox& AddCheckBox() override { return Add(MakeCheckBox(widget_), true); }
  Label& AddLabel() override { return Add(MakeLabel(widget_), false); }
  Button& AddButton() override { return Add(MakeButton(widget_), true); }
  Line& AddLine() override { return Add(MakeLine(widget_), false); }
  PictureArea& AddPictureArea() override { return Add(MakePictureArea(widget_), false); }
  DriveList& AddDriveList() override { return Add(MakeDriveList(widget_), true); }
  DirectoryList& AddDirectoryList() override { return Add(MakeDirectoryList(widget_), true); }
  FileList& AddFileList() override { return Add(MakeFileList(widget_), true); }
  ChoiceBox& AddChoiceBox() override { return Add(MakeChoiceBox(widget_), true); }
  Table& AddTable() override { return Add(MakeTable(widget_), true); }

  void HandleClose(QCloseEvent* event) {
    if (ended_) {
      event->accept();
      return;
    }
    if (!widget_->isEnabled() || unloading_) {
      event->ignore();
      return;
    }
    const std::weak_ptr<int> alive = alive_;
    if (onQueryUnload) {
      bool close = true;
      const std::function<bool()> query = onQueryUnload;
      Fire([&close, &query] { close = query(); });
      if (alive.expired()) return;
      if (!close) {
        event->ignore();
        return;
      }
      if (ended_) {  // the question's answer ended the program
        event->accept();
        return;
      }
    }
    unloading_ = true;
    Fire(onUnload);
    if (!alive.expired()) unloading_ = false;
    event->accept();
  }

  void End() {
    ended_ = true;
    widget_->hide();
  }

 private:
  static int InTwips(int pixels, const std::optional<int>& set) {
    if (set && TwipsToPixels(*set) == pixels) return *set;
    return PixelsToTwips(pixels);
  }

  template <class C>
  C& Add(std::unique_ptr<C> control, bool focusable) {
    C& added = *control;
    if (focusable) {
      QWidget* widget = dynamic_cast<WidgetHolder&>(added).Widget();
      if (lastFocusable_ != nullptr) QWidget::setTabOrder(lastFocusable_, widget);
      lastFocusable_ = widget;
    }
    controls_.push_back(std::move(control));
    return added;
  }

  WindowWidget* widget_;
  QShortcut* save_;
  QShortcut* history_[3] = {};
  std::vector<QShortcut*> shortcuts_;  // the widget's children
  std::vector<std::function<std::vector<MenuItem>()>> menus_;
  std::vector<std::unique_ptr<Control>> controls_;
  QWidget* lastFocusable_ = nullptr;
  std::optional<int> left_, top_;
  bool ended_ = false;
  bool unloading_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void WindowWidget::closeEvent(QCloseEvent* event) {
  if (owner_ != nullptr) {
    owner_->HandleClose(event);
  } else {
    event->accept();
  }
}

void WindowWidget::contextMenuEvent(QContextMenuEvent* event) {
  const std::vector<MenuItem> items =
      owner_ != nullptr ? owner_->MenuItems() : std::vector<MenuItem>();
  if (items.empty()) {
    event->ignore();
    return;
  }
  QMenu menu(this);
  AddMenuItems(menu, items);
  menu.exec(event->globalPos());
}

void WindowWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (owner_ != nullptr && owner_->TakesDrops() && !DroppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void WindowWidget::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (owner_ == nullptr || !owner_->TakesDrops() || path.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  owner_->Drop(path);
}

QtWindow* OwnerOf(QWidget* widget) {
  if (widget == nullptr) return nullptr;
  auto* window = dynamic_cast<WindowWidget*>(widget->window());
  return window != nullptr ? window->owner_ : nullptr;
}

}  // namespace

std::vector<MenuItem> WindowMenuItems(QWidget* widget) {
  QtWindow* owner = OwnerOf(widget);
  return owner != nullptr ? owner->MenuItems() : std::vector<MenuItem>();
}

bool WindowTakesUndo(QWidget* widget) {
  QtWindow* owner = OwnerOf(widget);
  return owner != nullptr && owner->TakesUndo();
}

void RunWindowUndo(QWidget* widget, bool redo) {
  if (QtWindow* owner = OwnerOf(widget)) owner->RunUndo(redo);
}

bool WindowTakesDrops(QWidget* widget) {
  QtWindow* owner = OwnerOf(widget);
  return owner != nullptr && owner->TakesDrops();
}

void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.caption.empty()) {
      menu.addSeparator();
      continue;
    }
    QString caption = ToQString(item.caption);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // captions are literal
    if (!item.children.empty()) {
      QMenu* sub = menu.addMenu(caption);
      sub->setEnabled(item.enabled);
      AddMenuItems(*sub, item.children);
      continue;
    }
    QAction* action = menu.addAction(caption);
    action->setEnabled(item.enabled);
    const std::function<void()> handler = item.handler;
    QObject::connect(action, &QAction::triggered, action, [handler] { Fire(handler); });
  }
}

void EndAllWindows() {
  for (QtWindow* window : std::vector<QtWindow*>(LiveWindows())) window->End();
}

}  // namespace toolkit::qt

namespace toolkit {

std::unique_ptr<Window> CreateWindow() { return std::make_unique<qt::QtWindow>(); }

}  // namespace toolkit
