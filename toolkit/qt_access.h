// Test support: the Qt widgets behind toolkit objects, so that tests can
// drive them with QTest as a user would. Window code does not use this.
#pragma once

#include <QWidget>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// The control's own widget (a QLineEdit, QPushButton, QListWidget, ...).
QWidget* WidgetOf(Control& control);
// The top-level widget whose client area holds the controls.
QWidget* WidgetOf(Window& window);
// The widgets that Tab can reach, in the order Tab visits them from the
// window's first one. Qt's focus chain (nextInFocusChain) also holds widgets
// that take no focus, such as labels, between them.
std::vector<QWidget*> TabChain(Window& window);

}  // namespace toolkit
