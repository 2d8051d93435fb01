// Conversions between the toolkit's values and Qt's, and the one way the
// toolkit calls back into window code.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

QFont MakeQFont(const Font& font);
// An installed fixed-pitch font family that has Japanese glyphs, the best
// that can be found; empty when there is none.
QString JapaneseFixedFamily();

// Runs a window-code handler. The handler is copied first, so it may replace
// itself or destroy the control, the window and the owner that called it.
void Fire(const std::function<void()>& handler);

// What a window's owner does with the window's widget when it lets the window
// go: hidden and cut off from its handlers now (the caller has ended its own
// connections), deleted at once outside handlers; inside one, whose event may
// still be at work on that widget, deleted by the event loop once the handler
// has returned. With it, a window may be closed and destroyed from its own
// handlers, its close box's included, and no window code guards against that.
void ReleaseWindowWidget(QWidget* widget);

}  // namespace toolkit::qt
