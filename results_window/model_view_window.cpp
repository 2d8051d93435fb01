// The model view's window: a picture that draws the panels' model through
// the drawing pass, and the list of its problems under it.
#include "results_window/model_view_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "analysis/free_motion.h"
#include "analysis/model_checks.h"
#include "model/analysed_model.h"
#include "results_window/model_texts.h"
#include "results_window/painter_canvas.h"
#include "results_window/results_window.h"
#include "toolkit/qt_accessibility.h"
#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"
#include "toolkit/twips.h"

namespace results_window {
namespace {

// The stability check on the panels as they are, cheap at the windows' size:
// the free motion of a model that nothing else listed stops, as the analysis
// would name it. Problems of the model's own come first and may be the
// motion (a node no member reaches), so then it is not looked for.
std::optional<truss::ModelProblem> MotionProblemOf(const truss::PanelTexts& panel,
                                                   const std::vector<truss::ModelProblem>& found) {
  for (const truss::ModelProblem& problem : found)
    if (problem.kind != truss::ModelProblem::Kind::LoadOnFixed) return std::nullopt;
  const truss::AnalysedModelRead read = truss::AnalysedModelOf(panel, truss::kWindowsCapacity);
  if (!read || !truss::ModelFault(read.model)) return std::nullopt;
  const std::optional<truss::FreeMotion> motion = truss::FindFreeMotion(read.model);
  if (!motion || motion->name.kind == truss::MotionName::Kind::kNone) return std::nullopt;
  truss::ModelProblem problem;
  problem.kind = truss::ModelProblem::Kind::CanMove;
  problem.motion = motion->name;
  return problem;
}

// In the drawing's own unit, since PickAt converts the mouse position to twips before comparing;
// 120 twips are a twelfth of an inch.
constexpr int kPickTolerance = 120;  // twips
constexpr int kDefaultWidth = 640, kDefaultHeight = 560;

// Both conversions use the one fixed reference DPI. Draw, PickAt and NodePixel must all go through
// them, or clicks would no longer land on what is painted.
int Twips(int pixels) { return toolkit::PixelsToTwipsAt(pixels, toolkit::kReferenceDpi); }
int Pixels(int twips) { return toolkit::TwipsToPixelsAt(twips, toolkit::kReferenceDpi); }

}  // namespace

class ModelViewWindow::Frame final : public QWidget {
 public:
  explicit Frame(ModelViewWindow* owner) : QWidget(nullptr, Qt::Window), owner_(owner) {
    // The input windows end the program; this one never keeps it running.
    setAttribute(Qt::WA_QuitOnClose, false);
  }
  // Null once the ModelViewWindow's destructor has begun to let go of the frame, which is why
  // closeEvent tests it first.
  ModelViewWindow* owner_;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    hide();  // so that it reads as closed to the handler
    if (owner_ != nullptr) toolkit::qt::Fire(owner_->onClosed);
  }
};

class ModelViewWindow::PictureWidget final : public QWidget, public toolkit::qt::GraphicSource {
 public:
  PictureWidget(ModelViewWindow* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setMinimumSize(160, 120);
    setMouseTracking(false);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->Draw(painter, width(), height());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const truss::ModelPick pick = owner_->PickAt(event->position().toPoint());
    if (pick == truss::ModelPick{} || !owner_->onPick) return;
    // The handler and the pick are copied into the call, so the handler may replace onPick or end
    // the window while it runs; nothing here touches the owner afterwards.
    const std::function<void(truss::ModelPick)> handler = owner_->onPick;
    toolkit::qt::Fire([handler, pick] { handler(pick); });
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const std::string text = owner_->ToolTipAt(help->pos());
      // Empty text means that nothing lies under the pointer: a tip left from an earlier node or
      // member is taken down.
      if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), toolkit::qt::ToQString(text), this);
      }
      return true;
    }
    return QWidget::event(event);
  }

 private:
  ModelViewWindow* owner_;
};

ModelViewWindow::ModelViewWindow(truss::PanelTexts& panel) : panel_(panel) {
  frame_ = new Frame(this);
  frame_->setWindowTitle(kModelViewTitle);
  auto* layout = new QVBoxLayout(frame_);
  layout->setContentsMargins(6, 6, 6, 6);
  picture_ = new PictureWidget(this, frame_);
  heading_ = new QLabel(toolkit::qt::ToQString(toolkit::Translated(
                            "ModelView", toolkit::WindowText("ModelView", "問題点"))),
                        frame_);
  list_ = new QListWidget(frame_);
  // The problems take the focus: arrow keys step through them as clicks do,
  // each highlighting its node or member.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAccessibleName(heading_->text());
  QObject::connect(list_, &QListWidget::currentRowChanged, frame_,
                   [this](int row) { ProblemChosen(row); });
  layout->addWidget(picture_, 4);
  layout->addWidget(heading_);
  layout->addWidget(list_, 1);
  frame_->resize(kDefaultWidth, kDefaultHeight);
  // The input windows' shortcut closes it from here too.
  auto* close = new QShortcut(QKeySequence(QStringLiteral("Ctrl+M")), frame_);
  QObject::connect(close, &QShortcut::activated, frame_, [this] { frame_->close(); });
  for (const char* keys : {"Escape", "Ctrl+W"}) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), frame_);
    QObject::connect(shortcut, &QShortcut::activated, frame_, [this] { frame_->close(); });
  }
  toolkit::qt::MarkAsWindow(frame_);
  picture_->setAccessibleName(toolkit::qt::ToQString(
      toolkit::Translated("ModelView", toolkit::WindowText("ModelView", "モデル図"))));
  subscription_ = panel_.Subscribe([this](const truss::PanelChange&) { ScheduleRefresh(); });
}

// Cuts each way back into this object before the frame is released: the panels' subscription, the
// frame's owner pointer and the shortcut's lambda, which holds this. A refresh still queued finds
// alive_ expired.
ModelViewWindow::~ModelViewWindow() {
  panel_.Unsubscribe(subscription_);
  frame_->owner_ = nullptr;
  for (QShortcut* shortcut : frame_->findChildren<QShortcut*>()) shortcut->disconnect();
  toolkit::qt::ReleaseWindowWidget(frame_);
}

// Changes made while the window was hidden only set stale_, so they are read here before it
// appears. The attribute is set on each call, since the frame keeps the value of the last one.
void ModelViewWindow::Show(bool activate) {
  if (stale_) Refresh();
  frame_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  frame_->show();
  if (!activate) return;
  frame_->raise();
  frame_->activateWindow();
}

void ModelViewWindow::Close() { frame_->hide(); }
bool ModelViewWindow::IsVisible() const { return frame_->isVisible(); }
void ModelViewWindow::SetEnabled(bool enabled) { frame_->setEnabled(enabled); }
bool ModelViewWindow::IsEnabled() const { return frame_->isEnabled(); }

ModelViewGeometry ModelViewWindow::Geometry() const {
  return {frame_->pos().x(), frame_->pos().y(), frame_->width(), frame_->height()};
}

void ModelViewWindow::SetGeometry(const ModelViewGeometry& g) {
  QPoint place(g.left, g.top);
  QSize size(std::max(g.width, 200), std::max(g.height, 200));
  // On the screen that holds its top-left corner (else the first), no larger
  // than its available area (a remembered size is the settings file's word
  // only), and within it as far as its size allows.
  const QScreen* screen = QGuiApplication::screenAt(place);
  if (screen == nullptr && !QGuiApplication::screens().isEmpty())
    screen = QGuiApplication::screens().front();
  if (screen != nullptr) {
    const QRect room = screen->availableGeometry();
    size = size.boundedTo(room.size());
    place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - size.width())));
    place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - size.height())));
  } else {
    size = size.boundedTo(QSize(640, 560));
  }
  frame_->move(place);
  frame_->resize(size);
}

// Only repaints, without reading the panels or calling onPick, so a pick handler can call it
// without starting a loop.
void ModelViewWindow::SetPicked(truss::ModelPick picked) {
  if (picked == picked_) return;
  picked_ = picked;
  picture_->update();
}

std::vector<std::string> ModelViewWindow::ListedLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < list_->count(); ++i)
    lines.push_back(toolkit::qt::FromQString(list_->item(i)->text()));
  return lines;
}

QPoint ModelViewWindow::NodePixel(int node) const {
  const truss::ModelDrawing drawing(model_, Twips(picture_->width()), Twips(picture_->height()));
  const truss::Point p = drawing.NodePoint(node);
  return {Pixels(p.x), Pixels(p.y)};
}

QWidget* ModelViewWindow::Picture() const { return picture_; }
QWidget* ModelViewWindow::Widget() const { return frame_; }

// Every change of the panels asks for one refresh on the next turn of the
// event loop: a Data Reset or an Input that sets hundreds of texts draws once.
void ModelViewWindow::ScheduleRefresh() {
  // Set before the early return: a hidden window queues nothing and leaves the reading to Show.
  stale_ = true;
  if (scheduled_ || !frame_->isVisible()) return;
  scheduled_ = true;
  const std::weak_ptr<int> alive = alive_;
  QTimer::singleShot(0, frame_, [this, alive] {
    if (alive.expired()) return;
    scheduled_ = false;
    // A Show or RefreshNow in between may have done the work already, and a window hidden
    // meanwhile stays stale for its next Show.
    if (stale_ && frame_->isVisible()) Refresh();
  });
}

void ModelViewWindow::Refresh() {
  stale_ = false;
  ++refreshes_;
  model_ = truss::ReadPanelModel(panel_);
  problems_ = truss::FindModelProblems(panel_);
  if (std::optional<truss::ModelProblem> moves = MotionProblemOf(panel_, problems_))
    problems_.push_back(*moves);
  list_->clear();
  if (problems_.empty()) {
    list_->addItem(toolkit::qt::ToQString(NoProblemsLine()));
  } else {
    for (const truss::ModelProblem& problem : problems_) {
      auto* item = new QListWidgetItem(toolkit::qt::ToQString(ProblemLine(problem)), list_);
      item->setForeground(toolkit::qt::ToQColor(truss::kModelProblemRed));
    }
  }
  // What a screen reader says of the picture: what it draws, in a sentence.
  picture_->setAccessibleDescription(toolkit::qt::ToQString(toolkit::Translated(
      "ModelView", toolkit::WindowText("ModelView", "節点 %1 個、部材 %2 本、問題点 %3 件"),
      {std::to_string(model_.nodes.size()), std::to_string(model_.members.size()),
       std::to_string(problems_.size())})));
  picture_->update();
}

void ModelViewWindow::ProblemChosen(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= problems_.size()) return;
  const truss::ModelProblem& problem = problems_[static_cast<std::size_t>(row)];
  SetPicked({problem.node, problem.member});
}

void ModelViewWindow::RefreshNow() {
  Refresh();
  // Paints before returning, where the update() in Refresh only queues a paint event.
  picture_->repaint();
}

void ModelViewWindow::Draw(QPainter& painter, int widthPixels, int heightPixels) const {
  painter.fillRect(0, 0, widthPixels, heightPixels, Qt::white);
  PainterCanvas canvas(painter, toolkit::qt::MakeQFont(kPictureFont));
  // Laid out anew from the stored model for the current size, so resizing needs no refresh.
  const truss::ModelDrawing drawing(model_, Twips(widthPixels), Twips(heightPixels));
  drawing.Draw(canvas, problems_, picked_);
}

truss::ModelPick ModelViewWindow::PickAt(QPoint pixel) const {
  const truss::ModelDrawing drawing(model_, Twips(picture_->width()), Twips(picture_->height()));
  return drawing.PickAt(Twips(pixel.x()), Twips(pixel.y()), kPickTolerance);
}

std::string ModelViewWindow::ToolTipAt(QPoint pixel) const {
  const truss::ModelPick pick = PickAt(pixel);
  if (pick.node != 0) return NodeTip(model_, pick.node);
  if (pick.member != 0) return MemberTip(model_, pick.member);
  return {};
}

}  // namespace results_window
