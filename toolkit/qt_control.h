// The part every control shares: a widget placed in twips in its window.
#pragma once

#include <QObject>
#include <QPalette>
#include <QWidget>

#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"

namespace toolkit::qt {

class WidgetHolder {
 public:
  virtual ~WidgetHolder() = default;
  virtual QWidget* Widget() const = 0;
};

// Interface is one of the control classes of toolkit.h. The widget belongs to
// the window widget; signal connections use guard() as their context, so
// they end with the control even while the widget lives on.
template <class Interface>
class QtControl : public Interface, public WidgetHolder {
 public:
  explicit QtControl(QWidget* widget) : widget_(widget) { widget_->show(); }

  QWidget* Widget() const override { return widget_; }

  void SetRect(const Rect& rect) override {
    rect_ = rect;
    Place();
  }
  Rect GetRect() const override { return rect_; }
  void SetVisible(bool visible) override { widget_->setVisible(visible); }
  bool IsVisible() const override { return !widget_->isHidden(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  // The control's own setting, whatever its window's.
  bool IsEnabled() const override { return widget_->isEnabledTo(widget_->parentWidget()); }
  void SetFont(const Font& font) override { widget_->setFont(MakeQFont(font)); }
  void SetTextColour(Colour colour) override {
    QPalette palette = widget_->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
      palette.setColor(role, ToQColor(colour));
    }
    widget_->setPalette(palette);
  }
  void SetBackColour(Colour colour) override {
    QPalette palette = widget_->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
      palette.setColor(role, ToQColor(colour));
    }
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
  void SetToolTip(const std::string& text) override { widget_->setToolTip(ToQString(text)); }
  void SetAccessibleName(const std::string& name) override {
    widget_->setAccessibleName(ToQString(name));
  }
  void SetAccessibleDescription(const std::string& text) override {
    widget_->setAccessibleDescription(ToQString(text));
  }

 protected:
  virtual void Place() {
    widget_->setGeometry(TwipsToPixels(rect_.left), TwipsToPixels(rect_.top),
                         TwipsToPixels(rect_.width), TwipsToPixels(rect_.height));
  }

  QObject* guard() { return &guard_; }
  const Rect& rect() const { return rect_; }

 private:
  QWidget* widget_;
  QObject guard_;
  Rect rect_;
};

}  // namespace toolkit::qt
