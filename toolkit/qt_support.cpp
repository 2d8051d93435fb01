// The conversions between toolkit and Qt values (colours, font families and
// fonts), and Fire, the one way into window code's handlers.
#include "toolkit/qt_support.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include "toolkit/qt_accessibility.h"

namespace toolkit::qt {

QColor ToQColor(Colour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<Colour>(rgb.red()) | static_cast<Colour>(rgb.green()) << 8 |
         static_cast<Colour>(rgb.blue()) << 16;
}

namespace {

QString FirstInstalled(const QStringList& candidates) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  return {};
}

// Fontconfig calls the CJK "mono" faces dual-width (half-width Latin and
// kana, full-width ideographs), and Qt then does not report them as fixed
// pitch; what the columns need is that the Latin letters and digits all
// advance alike.
bool HasFixedLatinAdvance(const QString& family) {
  if (QFontDatabase::isFixedPitch(family)) return true;
  const QFontMetricsF metrics(QFont(family, 12));
  const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
  for (QChar c : QStringLiteral("il0. -W")) {
    if (metrics.horizontalAdvance(c) != advance) return false;
  }
  return true;
}

QString FindJapaneseFixedFamily() {
  // Fixed-pitch Gothic faces first, in the order they are likely to look
  // like the faces the panels were laid out for.
  const QString known = FirstInstalled(
      {"MS Gothic", QString::fromUtf8("ＭＳ ゴシック"), "Noto Sans Mono CJK JP", "IPAGothic",
       "IPA Gothic", "TakaoGothic", "VL Gothic", "Source Han Code JP", "Sarasa Mono J"});
  if (!known.isEmpty()) return known;
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : japanese) {
    if (HasFixedLatinAdvance(family)) return family;
  }
  // A proportional Japanese face still shows the text; the columns of the
  // result lists then merely lose their alignment.
  const QString proportional = FirstInstalled({"Noto Sans CJK JP", "IPAPGothic", "IPAexGothic"});
  if (!proportional.isEmpty()) return proportional;
  return japanese.isEmpty() ? QString() : japanese.front();
}

QString SerifFamily() {
  return FirstInstalled({"MS Serif", "DejaVu Serif", "Liberation Serif", "Noto Serif",
                         "Times New Roman", "Nimbus Roman", "FreeSerif", "Times"});
}

}  // namespace

QString JapaneseFixedFamily() {
  static const QString family = FindJapaneseFixedFamily();
  return family;
}

QFont MakeQFont(const Font& font) {
  QFont result;
  switch (font.family) {
    case Font::Family::Sans:
      result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
      break;
    case Font::Family::Serif: {
      static const QString family = SerifFamily();
      result.setStyleHint(QFont::Serif);
      result.setFamily(family.isEmpty() ? QStringLiteral("serif") : family);
      break;
    }
    case Font::Family::JapaneseFixed: {
      const QString family = JapaneseFixedFamily();
      if (family.isEmpty()) {
        result = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      } else {
        result.setStyleHint(QFont::TypeWriter);
        result.setFamily(family);
      }
      break;
    }
  }
  if (font.points > 0) result.setPointSizeF(font.points);
  return result;
}

namespace {
int handler_depth = 0;
}

void Fire(const std::function<void()>& handler) {
  if (!handler) return;
  const std::function<void()> copy = handler;
  ++handler_depth;
  struct Leave {
    ~Leave() { --handler_depth; }
  } leave;
  copy();
}

void ReleaseWindowWidget(QWidget* widget) {
  if (widget == nullptr) return;
  UnmarkWindow(widget);  // no interface is made for it from now on
  if (handler_depth == 0) {
    delete widget;
    return;
  }
  widget->hide();
  widget->deleteLater();
}

}  // namespace toolkit::qt
