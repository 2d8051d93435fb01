// The report's pages: laid out first as a list of drawing steps per page,
// so that every page knows how many there are, then drawn on a PDF writer
// or a printer in pixels at 96 DPI, the unit of the views' drawing passes.
#include "results_window/report_pdf.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "model/whole_file.h"
#include "results_view/model_drawing.h"
#include "results_view/post_process.h"
#include "results_view/ratio_view.h"
#include "results_view/report_plots.h"
#include "results_window/painter_canvas.h"
#include "results_window/paper_picture.h"
#include "results_window/pdf_text_map.h"
#include "results_window/results_window.h"
#include "results_window/view_image.h"
#include "toolkit/language.h"
#include "toolkit/qt_support.h"

namespace results_window {
namespace {

// A4 in pixels at 96 DPI, and the margins of 25 mm.
constexpr double kPx = 96 / 25.4;  // pixels per millimetre
constexpr double kPageWidth = 210 * kPx;
constexpr double kPageHeight = 297 * kPx;
constexpr double kMargin = 25 * kPx;
constexpr double kTextWidth = kPageWidth - 2 * kMargin;
constexpr double kBottom = kPageHeight - kMargin;
// The views stand on whole multiples of 5 pixels, so that a rendering at
// 1.6 times 96 DPI (the PNG's pixels at the report's scale) meets them on
// whole pixels.
constexpr double kViewLeft = 140;
constexpr double kViewGrid = 5;

QString Q(const std::string& text) {
  QString s = toolkit::qt::ToQString(text);
  s.replace(QStringLiteral("^2"), QString(QChar(0x00B2)));
  s.replace(QStringLiteral("^3"), QString(QChar(0x00B3)));
  s.replace(QStringLiteral("^4"), QString(QChar(0x2074)));
  return s;
}

QString FirstInstalled(const QStringList& candidates) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates)
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  return {};
}

// A face that has the language's characters; sizes in pixels, so that the
// text keeps its size on a device of any resolution.
const QString& JapaneseFamily() {
  static const QString japanese = FirstInstalled(
      {"Noto Sans CJK JP", "IPAPGothic", "IPAexGothic", "VL PGothic", "TakaoPGothic"});
  return japanese;
}

QFont ReportFont(truss::ReportLanguage language, double pixels, bool bold = false) {
  const QString& japanese = JapaneseFamily();
  static const QString latin =
      FirstInstalled({"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"});
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  // Latin letters and digits from the Latin face, the Japanese from the
  // Japanese one: the Japanese faces' digits lose their characters in the
  // PDF's text (a reader would copy "E" for "E0").
  QStringList families;
  if (!latin.isEmpty()) families << latin;
  if (language == truss::ReportLanguage::Japanese && !japanese.isEmpty()) families << japanese;
  if (families.isEmpty()) families << QStringLiteral("sans-serif");
  font.setFamilies(families);
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setBold(bold);
  // No ligatures: the PDF's text would hold "ﬁxed" and "eﬀective" for
  // "fixed" and "effective", which a search does not find.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// The Japanese face draws 日 with the glyph of the radical ⽇; the PDF's
// text map is made to name the ideograph drawn.
void MendTextMap(std::string& pdf) {
  if (JapaneseFamily().isEmpty()) return;
  static const std::map<char32_t, char32_t> twins = [] {
    std::map<char32_t, char32_t> both;
    for (const bool bold : {false, true}) {
      QFont face(JapaneseFamily());
      face.setBold(bold);
      both.merge(RadicalTwins(face));
    }
    return both;
  }();
  MendRadicalsInTextMap(pdf, twins);
}

// The model's picture as high as the truss needs at the picture's width,
// so that its axes and scale bar stand beside the truss, not in the corners
// of an empty band; never higher than the window's.
int ModelPlotHeight(const truss::PanelModel& model) {
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, zmin = HUGE_VAL, zmax = -HUGE_VAL;
  for (const truss::PanelNode& n : model.nodes) {
    if (!std::isfinite(n.x) || !std::isfinite(n.z)) continue;
    xmin = std::min(xmin, n.x), xmax = std::max(xmax, n.x);
    zmin = std::min(zmin, n.z), zmax = std::max(zmax, n.z);
  }
  constexpr int kRoom = 2 * 750 + 600;  // the drawing's margins and the loads' arrows
  if (!(xmax > xmin) || !(zmax >= zmin)) return truss::kPlotHeight;
  const double height = (truss::kPlotWidth - 1500) * (zmax - zmin) / (xmax - xmin) + kRoom;
  return static_cast<int>(std::clamp(height, 2000.0, static_cast<double>(truss::kPlotHeight)));
}

using Step = std::function<void(QPainter&)>;

class Layout {
 public:
  explicit Layout(truss::ReportLanguage language)
      : language_(language),
        body_(ReportFont(language, 12)),
        small_(ReportFont(language, 11)),
        bold_(ReportFont(language, 12, true)),
        section_(ReportFont(language, 15, true)),
        title_(ReportFont(language, 20, true)) {
    NewPage();
  }

  void NewPage() {
    pages_.emplace_back();
    y_ = kMargin;
  }
  void Need(double height) {
    if (y_ + height > kBottom && y_ > kMargin) NewPage();
  }
  void Skip(double height) { y_ += height; }

  // One line of text at x; its height taken from the line spacing.
  void Line(const QFont& font, double x, double width, const QString& text,
            Qt::Alignment align = Qt::AlignLeft, QColor colour = Qt::black) {
    const double height = LineHeight(font);
    const double top = y_;
    Add([=](QPainter& p) {
      p.setFont(font);
      p.setPen(colour);
      p.drawText(QRectF(x, top, width, height), static_cast<int>(align | Qt::AlignVCenter), text);
    });
  }
  // The faces differ in their line spacing (a Japanese face's is wide); the
  // lines are 1.5 of the size apart where that leaves room.
  double LineHeight(const QFont& font) const {
    return std::max(font.pixelSize() * 1.5, QFontMetricsF(font).height() * 1.05);
  }

  // A paragraph broken into lines across the text width.
  void Paragraph(const QFont& font, const QString& text) {
    const QRectF room(kMargin, 0, kTextWidth, 1e6);
    const double height =
        QFontMetricsF(font).boundingRect(room, Qt::TextWordWrap, text).height() + 4;
    Need(height);
    const double top = y_;
    Add([=](QPainter& p) {
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(QRectF(kMargin, top, kTextWidth, height), Qt::TextWordWrap, text);
    });
    y_ += height;
  }

  // Each label in bold with its value below it, indented: read (and copied)
  // in that order.
  void Labelled(const std::vector<std::pair<std::string, std::string>>& lines) {
    constexpr double kIndent = 24;
    for (const auto& [label, value] : lines) {
      const QString l = Q(label), v = Q(value);
      const QRectF room(0, 0, kTextWidth - kIndent, 1e6);
      const double valueHeight =
          QFontMetricsF(body_).boundingRect(room, Qt::TextWordWrap, v).height() + 4;
      Need(LineHeight(bold_) + valueHeight);
      Line(bold_, kMargin, kTextWidth, l);
      y_ += LineHeight(bold_);
      const double top = y_;
      const QFont body = body_;
      Add([=](QPainter& p) {
        p.setPen(Qt::black);
        p.setFont(body);
        p.drawText(QRectF(kMargin + kIndent, top, kTextWidth - kIndent, valueHeight),
                   Qt::TextWordWrap, v);
      });
      y_ += valueHeight;
    }
    y_ += 4;
  }

  void Title(const truss::ReportContent& c) {
    Line(title_, kMargin, kTextWidth, Q(c.title), Qt::AlignHCenter);
    y_ += LineHeight(title_) + 6;
    double labels = 0;
    for (const auto& fact : c.facts)
      labels = std::max(labels, QFontMetricsF(bold_).horizontalAdvance(Q(fact.first)));
    for (const auto& [label, value] : c.facts) {
      Line(bold_, kMargin, labels, Q(label));
      Line(body_, kMargin + labels + 16, kTextWidth - labels - 16, Q(value));
      y_ += LineHeight(body_);
    }
  }

  // A section's heading, on the page of what follows it: its first table's
  // caption, heading and three rows (or a paragraph's lines).
  void Section(const std::string& heading, double following = 0) {
    Need(LineHeight(section_) + 12 + std::max(following, LineHeight(section_) * 2));
    y_ += 10;
    Line(section_, kMargin, kTextWidth, Q(heading));
    y_ += LineHeight(section_) + 2;
  }

  // What a table needs on its first page: the caption, the heading and the
  // first three rows (all, when fewer).
  double TableStart(const truss::ReportTable& t, const QFont& font) const {
    const double rows = static_cast<double>(std::min<std::size_t>(t.rows.size(), 3)) + 1;
    return LineHeight(bold_) + LineHeight(font) * rows + 12;
  }
  double TableStart(const truss::ReportTable& t) const { return TableStart(t, small_); }

  void Table(const truss::ReportTable& t, const std::string& continued) {
    QFont font = small_;
    std::vector<double> widths;
    std::vector<bool> numeric;
    // The columns at their widest cell; a table too wide for the page is
    // set smaller.
    for (;;) {
      widths.assign(t.headings.size(), 0);
      const QFontMetricsF m(font);
      for (std::size_t k = 0; k < t.headings.size(); ++k) {
        widths[k] = m.horizontalAdvance(Q(t.headings[k]));
        for (const auto& row : t.rows)
          widths[k] = std::max(widths[k], m.horizontalAdvance(Q(row[k])));
        widths[k] += 14;
      }
      double total = 0;
      for (double w : widths) total += w;
      if (total <= kTextWidth || font.pixelSize() <= 7) break;
      font.setPixelSize(font.pixelSize() - 1);
    }
    for (std::size_t k = 0; k < t.headings.size(); ++k) {
      bool number = true;
      for (const auto& row : t.rows) {
        const QString cell = Q(row[k]);
        if (!cell.isEmpty() && cell != Q(truss::ReportContent::kNone) &&
            !(cell[0] == '-' || cell[0].isDigit()))
          number = false;
      }
      numeric.push_back(number);
    }
    double total = 0;
    for (double w : widths) total += w;
    const double row = LineHeight(font);
    const double caption = LineHeight(bold_);

    auto rule = [&](double width) {
      const double at = y_;
      Add([=](QPainter& p) {
        p.setPen(QPen(Qt::black, width));
        p.drawLine(QPointF(kMargin, at), QPointF(kMargin + total, at));
      });
    };
    auto cells = [&](const std::vector<std::string>& texts, const QFont& f) {
      double x = kMargin;
      for (std::size_t k = 0; k < texts.size(); ++k) {
        const Qt::Alignment align = numeric[k] ? Qt::AlignRight : Qt::AlignLeft;
        Line(f, x + 7, widths[k] - 14, Q(texts[k]), align);
        x += widths[k];
      }
      y_ += row;
    };
    auto head = [&](const std::string& text) {
      Line(bold_, kMargin, kTextWidth, Q(text));
      y_ += caption;
      rule(1.2);
      y_ += 2;
      cells(t.headings, font);
      rule(0.6);
      y_ += 2;
    };

    Need(TableStart(t, font));
    y_ += 4;
    head(t.caption);
    for (const auto& r : t.rows) {
      if (y_ + row > kBottom) {
        NewPage();
        head(t.caption + continued);
      }
      cells(r, font);
    }
    y_ += 2;
    rule(1.2);
    y_ += 8;
    if (!t.note.empty()) Paragraph(small_, Q(t.note));
  }

  void View(const truss::ReportFigure& figure, const ReportDrawing& report) {
    const double width = kViewWidthPixels * kReportViewScale;
    QFont font = toolkit::qt::MakeQFont(kPictureFont);
    font.setPixelSize(static_cast<int>(std::lround(kPictureFont.points * 96 / 72)));
    font.setStyleStrategy(QFont::PreferNoShaping);
    // The view's drawing pass recorded, then laid out for paper.
    truss::RecordingCanvas recorded;
    const int view = figure.view;
    if (view >= 1 && view <= 3) {
      truss::NullCanvas none;
      auto on = [&](int v) -> truss::Canvas& {
        if (view == v) return recorded;
        return none;
      };
      (void)truss::PostProcess(*report.data, report.e0, toolkit::ButtonTextColour(), on(1), on(2),
                               on(3));
    } else if (view == truss::ReportFigure::kCheckFigure) {
      truss::DrawRatioView(*report.data, report.ratios, toolkit::ButtonTextColour(), recorded);
    } else if (view == truss::ReportFigure::kModelFigure) {
      const truss::PanelModel model = truss::ReportModel(*report.data);
      truss::ModelDrawing(model, truss::kPlotWidth, ModelPlotHeight(model)).Draw(recorded, {}, {});
    } else {
      (void)truss::DrawReportPlot(figure, {report.data, report.dynamics, &report.influencePlots},
                                  language_, recorded);
    }
    const std::optional<truss::Colour> arrows = view == truss::ReportFigure::kModelFigure
                                                    ? std::optional(truss::kModelLoadColour)
                                                    : std::nullopt;
    auto picture =
        std::make_shared<PaperPicture>(MakePaperPicture(recorded.Primitives(), font, arrows));
    const double height = PaperPictureHeight(*picture, width, kPaperMaxScale);
    // The legend below the picture, in two columns where its texts fit.
    bool narrow = true;
    for (const truss::ReportLegendEntry& entry : figure.legend)
      narrow = narrow && QFontMetricsF(small_).horizontalAdvance(Q(entry.text)) + 50 < width / 2;
    const std::size_t columns = narrow ? 2 : 1;
    const std::size_t rows = (figure.legend.size() + columns - 1) / columns;
    const double legend = LineHeight(small_) * static_cast<double>(rows);
    Need(LineHeight(bold_) + height + legend + 24);
    Line(bold_, kViewLeft, width, Q(figure.caption));
    y_ += LineHeight(bold_) + 2;
    y_ = std::ceil(y_ / kViewGrid) * kViewGrid;
    const double top = y_;
    Add([=](QPainter& p) {
      (void)DrawPaperPicture(p, *picture, font, QPointF(kViewLeft, top), width, kPaperMaxScale);
    });
    views_.push_back(
        {figure.view, static_cast<int>(pages_.size()) - 1, kViewLeft, top, width, height, picture});
    y_ += height + 6;
    for (std::size_t k = 0; k < figure.legend.size(); ++k) {
      const truss::ReportLegendEntry& entry = figure.legend[k];
      const double top = y_ + LineHeight(small_) * static_cast<double>(k % rows);
      const double mid = top + LineHeight(small_) / 2;
      const double column = width / static_cast<double>(columns);
      double x = kViewLeft + column * static_cast<double>(k / rows);
      const double end = x + column;
      if (entry.width > 0) {
        const QColor colour = toolkit::qt::ToQColor(entry.colour);
        const int w = entry.width;
        Add([=](QPainter& p) {
          p.setPen(QPen(colour, w, Qt::SolidLine, w > 1 ? Qt::RoundCap : Qt::SquareCap));
          p.drawLine(QPointF(x + 2, mid), QPointF(x + 32, mid));
        });
        x += 42;
      }
      const double saved = y_;
      y_ = top;
      Line(small_, x, end - x, Q(entry.text));
      y_ = saved;
    }
    y_ += legend + 14;
  }

  // Numbers every page at its foot.
  void Footers() {
    const int count = static_cast<int>(pages_.size());
    for (int k = 0; k < count; ++k) {
      const QString text = QString::number(k + 1) + QStringLiteral(" / ") + QString::number(count);
      const QFont font = ReportFont(language_, 10);
      pages_[static_cast<std::size_t>(k)].push_back([=](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(kMargin, kBottom + 12, kTextWidth, 20), Qt::AlignHCenter, text);
      });
    }
  }

  const std::vector<std::vector<Step>>& Pages() const { return pages_; }
  const std::vector<ReportViewPlace>& Views() const { return views_; }
  const QFont& Body() const { return body_; }

 private:
  void Add(Step step) { pages_.back().push_back(std::move(step)); }

  truss::ReportLanguage language_;
  QFont body_, small_, bold_, section_, title_;
  std::vector<std::vector<Step>> pages_;
  std::vector<ReportViewPlace> views_;
  double y_ = kMargin;
};

}  // namespace

namespace {
truss::ReportLanguage Of(toolkit::Language language) {
  return language == toolkit::Language::English ? truss::ReportLanguage::English
                                                : truss::ReportLanguage::Japanese;
}
}  // namespace

truss::ReportLanguage DesktopReportLanguage() {
  return Of(toolkit::DesktopLanguage([](const char* name) { return std::getenv(name); }));
}

truss::ReportLanguage ReportLanguageInUse() { return Of(toolkit::LanguageInUse()); }

std::optional<truss::ReportLanguage> ReportLanguageNamed(std::string_view name) {
  const std::optional<toolkit::Language> language = toolkit::LanguageNamed(name);
  if (!language) return std::nullopt;
  return Of(*language);
}

ReportPages PaintReport(QPagedPaintDevice& device, const ReportDrawing& report) {
  const truss::ReportContent& c = *report.content;
  Layout layout(c.language);
  layout.Title(c);
  layout.Section(c.modelSection, layout.TableStart(c.nodes));
  layout.Table(c.nodes, c.continued);
  layout.Table(c.members, c.continued);
  if (c.actions) layout.Table(*c.actions, c.continued);
  layout.Section(c.resultsSection, layout.TableStart(c.displacements));
  layout.Table(c.displacements, c.continued);
  layout.Table(c.forces, c.continued);
  layout.Table(c.reactions, c.continued);
  layout.Paragraph(layout.Body(), Q(c.equilibrium));
  if (c.supportTotals) layout.Table(*c.supportTotals, c.continued);
  if (!c.basisSection.empty()) {
    // Kept with its first lines.
    layout.Section(c.basisSection, layout.LineHeight(layout.Body()) * 4);
    layout.Labelled(c.basis);
    layout.Paragraph(layout.Body(), Q(c.assumptions));
  }
  if (c.check) {
    layout.Section(c.checkSection, layout.TableStart(*c.check));
    layout.Table(*c.check, c.continued);
    layout.Paragraph(layout.Body(), Q(c.checkVerdict));
  }
  if (c.deflection) {
    layout.Table(*c.deflection, c.continued);
    layout.Paragraph(layout.Body(), Q(c.deflectionVerdict));
  }
  if (!c.dynamicsSection.empty()) {
    const truss::ReportTable* first = c.modes ? &*c.modes : c.factors ? &*c.factors : nullptr;
    if (first) {
      layout.Section(c.dynamicsSection, layout.TableStart(*first));
    } else {
      layout.Section(c.dynamicsSection);
    }
    if (c.modes) layout.Table(*c.modes, c.continued);
    if (c.factors) layout.Table(*c.factors, c.continued);
    if (!c.factorLine.empty()) layout.Paragraph(layout.Body(), Q(c.factorLine));
  }
  if (!c.influenceSection.empty() && (c.vehicle || !c.vehicleAxles.empty())) {
    layout.Section(c.influenceSection, c.vehicle ? layout.TableStart(*c.vehicle) : 0);
    if (c.vehicle) layout.Table(*c.vehicle, c.continued);
    if (!c.vehicleAxles.empty()) layout.Paragraph(layout.Body(), Q(c.vehicleAxles));
  }
  layout.NewPage();
  layout.Section(c.picturesSection);
  for (const truss::ReportFigure& figure : c.views) {
    const bool drawable = figure.view != truss::ReportFigure::kModelFigure || report.data;
    if (drawable) layout.View(figure, report);
  }
  layout.Footers();

  QPainter painter(&device);
  if (!painter.isActive()) return {};
  painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
  const std::vector<std::vector<Step>>& pages = layout.Pages();
  for (std::size_t k = 0; k < pages.size(); ++k) {
    if (k > 0) device.newPage();
    for (const Step& step : pages[k]) step(painter);
  }
  painter.end();
  return {static_cast<int>(pages.size()), layout.Views()};
}

std::string RenderReportPdf(const ReportDrawing& report, ReportPages* pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(Q(report.content->title));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(96);
    const ReportPages painted = PaintReport(pdf, report);
    if (pages != nullptr) *pages = painted;
  }
  std::string text = bytes.toStdString();
  MendTextMap(text);
  return text;
}

ReportFileResult SaveReportPdf(const ReportDrawing& report, const std::string& path,
                               truss::FileSystem& fs) {
  const truss::WriteResult written = truss::WriteFileAtomically(path, RenderReportPdf(report), fs);
  if (!written)
    return {false, truss::FileFailureLine(truss::FileAction::kWrite, truss::FileNameOf(path),
                                          written.failure)};
  return {true, {}};
}

namespace {
std::function<bool(QPrinter&)>& PrinterHandler() {
  static std::function<bool(QPrinter&)> handler;
  return handler;
}
}  // namespace

void SetPrinterHandler(std::function<bool(QPrinter&)> handler) {
  PrinterHandler() = std::move(handler);
}

bool AskPrinter(QPrinter& printer) {
  if (const std::function<bool(QPrinter&)> handler = PrinterHandler()) return handler(printer);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

bool PrintReport(QPrinter& printer, const ReportDrawing& report) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);
  printer.setDocName(Q(report.content->title));
  if (PaintReport(printer, report).pages == 0) return false;
  // Printed to a PDF file: its text map mended as the saved report's.
  const std::string file = printer.outputFileName().toStdString();
  if (printer.outputFormat() == QPrinter::PdfFormat && !file.empty()) {
    if (truss::WholeFile pdf = truss::ReadWholeFile(file)) {
      MendTextMap(pdf.content);
      (void)truss::WriteFileAtomically(file, pdf.content);
    }
  }
  return true;
}

}  // namespace results_window
