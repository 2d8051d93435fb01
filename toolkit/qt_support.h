// Conversions between the toolkit's values and Qt's, and the one way the
// toolkit calls back into window code.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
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
// itself or destroy the control that called it; while any handler runs,
// windows destroyed by it leave their widgets for the event loop to delete.
void Fire(const std::function<void()>& handler);
bool InsideHandler();

}  // namespace toolkit::qt
