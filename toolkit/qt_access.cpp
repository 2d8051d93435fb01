// Test access to the Qt widgets behind toolkit objects.
#include "toolkit/qt_access.h"

#include "toolkit/qt_control.h"

namespace toolkit {

QWidget* WidgetOf(Control& control) { return dynamic_cast<qt::WidgetHolder&>(control).Widget(); }

QWidget* WidgetOf(Window& window) { return dynamic_cast<qt::WidgetHolder&>(window).Widget(); }

std::vector<QWidget*> TabChain(Window& window) {
  std::vector<QWidget*> chain;
  QWidget* top = WidgetOf(window);
  for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
    if (w->window() == top && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
  }
  return chain;
}

}  // namespace toolkit
