// The texts of a window as the user sees them, in either language: every
// caption of its labels and buttons in the order they were made, and whether
// each fits where it stands (not cut off by its control, inside the window,
// clear of the other controls and lines).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// Tests name their language.
inline void PrintTo(Language language, std::ostream* out) {
  *out << (language == Language::English ? "English" : "Japanese");
}

namespace testing {

// The windows made while it lives speak the language; afterwards they speak
// Japanese again, as every other test expects them to.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language) { UseLanguage(language); }
  ~ScopedLanguage() { UseLanguage(Language::Japanese); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

inline constexpr Language kBothLanguages[] = {Language::Japanese, Language::English};

inline std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
  return info.param == Language::English ? "English" : "Japanese";
}

// Whether the text holds a Japanese character (kana, CJK ideographs and
// punctuation, full-width forms).
inline bool HasJapanese(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
        (u >= 0xFF00 && u <= 0xFFEF))
      return true;
  }
  return false;
}

// A caption as shown: a button's "&&" is one "&".
inline QString ShownText(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QPushButton*>(widget))
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
  return {};
}

// The labels and buttons of a window that show a caption, in the order they
// were made: the same controls in every language.
inline std::vector<QWidget*> CaptionedWidgets(QWidget* window) {
  std::vector<QWidget*> widgets;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->isHidden()) continue;
    if (qobject_cast<QLabel*>(child) || qobject_cast<QPushButton*>(child)) {
      if (!ShownText(child).isEmpty()) widgets.push_back(child);
    }
  }
  return widgets;
}

inline std::vector<std::string> Captions(QWidget* window) {
  std::vector<std::string> texts;
  for (QWidget* widget : CaptionedWidgets(window)) texts.push_back(ShownText(widget).toStdString());
  return texts;
}

// Whether the label shows its caption on one line.
inline bool OneLine(const QLabel* label) {
  return !label->text().contains('\n') &&
         (!label->wordWrap() || QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                                    label->contentsRect().width());
}

// The ink of a line of text laid out at the origin as a label lays it out
// (the glyphs of every face it falls back to, on one baseline).
inline QRect InkOfLine(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QRectF ink;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont face = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype k = 0; k < glyphs.size(); ++k)
      ink |= face.boundingRect(glyphs[k]).translated(positions[k]);
  }
  return ink.toAlignedRect();
}

// Where a label's text is drawn, in the window: the ink of a caption on one
// line (labels align their text to the top left), or the lines of a caption
// that wraps.
inline QRect TextRect(const QLabel* label) {
  const QRect area = label->contentsRect();
  QRect rect;
  if (OneLine(label)) {
    rect = InkOfLine(label->text(), label->font()).translated(area.topLeft());
  } else {
    const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
    rect =
        QFontMetrics(label->font())
            .boundingRect(QRect(area.topLeft(), QSize(area.width(), 100000)), flags, label->text());
  }
  return rect.translated(label->pos());
}

// The toolkit's lines are plain widgets that let the mouse through, one
// pixel wider than their stroke on each side.
inline bool IsLine(const QWidget* widget) {
  return widget->metaObject() == &QWidget::staticMetaObject &&
         widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// Something a caption must stay clear of: another control, a line's stroke,
// another label's text.
struct Obstacle {
  const QWidget* widget;
  QRect rect;
};

inline std::vector<Obstacle> Obstacles(QWidget* window) {
  std::vector<Obstacle> obstacles;
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    if (auto* label = qobject_cast<QLabel*>(child)) {
      if (!label->text().isEmpty()) obstacles.push_back({child, TextRect(label)});
    } else if (IsLine(child)) {
      obstacles.push_back({child, child->geometry().adjusted(1, 1, -1, -1)});
    } else {
      obstacles.push_back({child, child->geometry()});
    }
  }
  return obstacles;
}

// Why a caption does not fit where it stands, or empty when it does.
inline std::string FitProblem(QWidget* window, QWidget* widget,
                              const std::vector<Obstacle>& obstacles) {
  const QString text = ShownText(widget);
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // The caption's lines across the button inside its frame; their line
    // spacing within its height.
    QStyleOptionButton option;
    option.initFrom(button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    const QSize needed = QFontMetrics(button->font()).size(0, text);
    if (needed.width() > button->width() - 2 * frame || needed.height() > button->height())
      return "cut off by its button: " + std::to_string(needed.width()) + "x" +
             std::to_string(needed.height()) + " in " + std::to_string(button->width()) + "x" +
             std::to_string(button->height());
    return {};
  }
  auto* label = qobject_cast<QLabel*>(widget);
  const QRect ink = TextRect(label);
  if (OneLine(label)) {
    if (QFontMetrics(label->font()).horizontalAdvance(text) > label->contentsRect().width())
      return "wider than its label";
    // The results legend's labels are a pixel shorter than the Gothic face's
    // ideographs reach, as designed; a descender may reach no further.
    if (ink.top() < label->y() || ink.bottom() > label->geometry().bottom() + 1)
      return "cut off at the top or bottom of its label";
  } else if (label->heightForWidth(label->width()) > label->height()) {
    return "more lines than its label has";
  }
  if (!window->rect().contains(ink)) return "outside the window";
  for (const Obstacle& o : obstacles) {
    if (o.widget == widget || !o.rect.intersects(ink)) continue;
    const QString other = ShownText(o.widget);
    return "over " + (other.isEmpty() ? std::string(o.widget->metaObject()->className())
                                      : "\"" + other.toStdString() + "\"");
  }
  return {};
}

// Every caption of the window fits where it stands.
inline void ExpectCaptionsFit(QWidget* window) {
  const std::vector<Obstacle> obstacles = Obstacles(window);
  for (QWidget* widget : CaptionedWidgets(window)) {
    const std::string problem = FitProblem(window, widget, obstacles);
    EXPECT_EQ(problem, "") << ShownText(widget).toStdString();
  }
}

// A window's English captions against its Japanese ones, control by control:
// each Japanese text replaced by an English one, every other text (numbers,
// axis names, the buttons' English) the same in both.
inline void ExpectEnglishInPlaceOf(const std::vector<std::string>& japanese,
                                   const std::vector<std::string>& english) {
  ASSERT_EQ(english.size(), japanese.size());
  for (std::size_t k = 0; k < japanese.size(); ++k) {
    const QString ja = QString::fromStdString(japanese[k]);
    const QString en = QString::fromStdString(english[k]);
    if (HasJapanese(ja)) {
      EXPECT_FALSE(en.trimmed().isEmpty()) << japanese[k];
      EXPECT_NE(en, ja);
      EXPECT_FALSE(HasJapanese(en)) << english[k];
    } else {
      EXPECT_EQ(en, ja);
    }
  }
}

}  // namespace testing
}  // namespace toolkit
