// Picture areas: the drawing lives in an image of the inner size, so it is
// kept while the area is hidden and painted again whenever it is shown.
#include <qdrawutil.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "toolkit/qt_accessibility.h"
#include "toolkit/qt_control.h"
#include "toolkit/qt_controls.h"
#include "toolkit/twips.h"

namespace toolkit::qt {

namespace {

constexpr int kBorderTwips = 30;

class PictureWidget final : public QWidget, public GraphicSource {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    back_ = palette().color(QPalette::Button);
  }

  // Transparent where nothing is drawn, so the back colour can change under it.
  QImage drawing_;
  QColor back_;
  int border_ = 0;
  std::function<void(QPoint)> pressed_;  // inside the border, in pixels

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && pressed_)
      pressed_(event->position().toPoint() - QPoint(border_, border_));
    QWidget::mousePressEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    painter.drawImage(border_, border_, drawing_);
    qDrawShadePanel(&painter, rect(), palette(), true, border_);
    if (hasFocus()) {  // reached by Tab: a frame as the buttons have
      painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
  }
};

class QtPictureArea final : public QtControl<PictureArea> {
 public:
  explicit QtPictureArea(QWidget* window)
      : QtControl(new PictureWidget(window)), picture_(static_cast<PictureWidget*>(Widget())) {
    picture_->pressed_ = [this](QPoint at) {
      if (!onClick) return;
      const int x = PixelsToTwips(at.x()), y = PixelsToTwips(at.y());
      Fire([this, x, y] {
        if (onClick) onClick(x, y);
      });
    };
  }

  int InnerWidth() const override { return std::max(0, rect().width - 2 * kBorderTwips); }
  int InnerHeight() const override { return std::max(0, rect().height - 2 * kBorderTwips); }

  void SetBackColour(Colour colour) override {
    picture_->back_ = ToQColor(colour);
    picture_->update();
  }
  void SetTextColour(Colour colour) override { SetDrawColour(colour); }
  void SetDrawColour(Colour colour) override { colour_ = ToQColor(colour); }
  void SetLineWidth(int pixels) override { width96_ = pixels; }

  void DrawLine(int x1, int y1, int x2, int y2) override {
    // A line of no length is a dot of the pen's width, which drawLine leaves out.
    Paint([&](QPainter& painter) {
      if (x1 == x2 && y1 == y2)
        painter.drawPoint(At(x1, y1));
      else
        painter.drawLine(At(x1, y1), At(x2, y2));
    });
  }
  void DrawCircle(int cx, int cy, int radius) override {
    const int r = TwipsToPixels(radius);
    Paint([&](QPainter& painter) { painter.drawEllipse(At(cx, cy), r, r); });
  }
  void DrawText(int left, int top, const std::string& text) override {
    Paint([&](QPainter& painter) {
      painter.setFont(picture_->font());
      painter.setPen(colour_);
      const QFontMetrics metrics(picture_->font(), &picture_->drawing_);
      painter.drawText(At(left, top) + QPoint(0, metrics.ascent()), ToQString(text));
    });
  }
  void Clear() override {
    picture_->drawing_.fill(Qt::transparent);
    picture_->update();
  }
  void SetAccessibleTable(const AccessibleTable& table) override {
    if (figures_ == nullptr) figures_ = MakeTableOverlay(picture_);
    figures_->SetTable(table);
  }
  void SetFocusable(bool focusable) override {
    picture_->setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
  }
  void AddMenuItem(const std::string& caption, std::function<void()> handler) override {
    AddMenuItem(caption, std::move(handler), {});
  }
  void AddMenuItem(const std::string& caption, std::function<void()> handler,
                   const std::string& shortcut) override {
    picture_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* action = new QAction(ToQString(caption), picture_);
    // A window shortcut of a hidden area does not fire, so areas laid over
    // each other may share one.
    if (!shortcut.empty()) {
      action->setShortcut(QKeySequence(ToQString(shortcut), QKeySequence::PortableText));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(action, &QAction::triggered, guard(),
                     [handler = std::move(handler)] { Fire(handler); });
    picture_->addAction(action);
  }

 protected:
  void Place() override {
    QtControl::Place();
    picture_->border_ = TwipsToPixels(kBorderTwips);
    const QSize inner(TwipsToPixels(InnerWidth()), TwipsToPixels(InnerHeight()));
    if (inner == picture_->drawing_.size()) return;
    QImage resized(inner, QImage::Format_ARGB32_Premultiplied);
    // Text in points comes out at the screen's size, as in the other controls.
    const int dotsPerMetre = static_cast<int>(ScreenDpi() / 0.0254 + 0.5);
    resized.setDotsPerMeterX(dotsPerMetre);
    resized.setDotsPerMeterY(dotsPerMetre);
    resized.fill(Qt::transparent);
    if (!picture_->drawing_.isNull()) {
      QPainter painter(&resized);
      painter.drawImage(0, 0, picture_->drawing_);
    }
    picture_->drawing_ = resized;
  }

 private:
  static QPoint At(int x, int y) { return QPoint(TwipsToPixels(x), TwipsToPixels(y)); }

  void Paint(const std::function<void(QPainter&)>& draw) {
    if (picture_->drawing_.isNull()) return;
    QPainter painter(&picture_->drawing_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = LineWidthPixels(width96_);
    painter.setPen(QPen(colour_, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    painter.end();
    picture_->update();
  }

  PictureWidget* picture_;
  TableSource* figures_ = nullptr;  // a child of the picture widget
  QColor colour_ = Qt::black;
  int width96_ = 1;
};

}  // namespace

std::unique_ptr<PictureArea> MakePictureArea(QWidget* window) {
  return std::make_unique<QtPictureArea>(window);
}

}  // namespace toolkit::qt
