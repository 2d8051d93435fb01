// The modes window: its layout, the modes computed once when it opens, and
// the picture redrawn for the mode chosen and for each step of the swing.
#include "results_window/modes_window.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/colours.h"
#include "model/number_text.h"
#include "results_view/mode_shape_plot.h"
#include "results_window/results_window.h"
#include "results_window/screen_canvas.h"
#include "toolkit/qt_support.h"

namespace results_window {
namespace {

using toolkit::Font;
using toolkit::Rect;
using toolkit::WindowText;
namespace design = truss::design;

constexpr Font kWindowFont{Font::Family::Sans, 9.75};
constexpr toolkit::Colour kModesBackColour = 0x00C0C000;
constexpr toolkit::Colour kNoteColour = 0x000000C0;

constexpr Rect kModeCaptionRect{120, 150, 900, 300};
constexpr Rect kModeRect{1080, 120, 2880, 345};
constexpr Rect kSwingRect{4920, 90, 1455, 405};
constexpr Rect kFrequencyRect{120, 600, 6255, 420};
constexpr Rect kModesPictureRect{120, 1080, 6255, 4335};
constexpr Rect kMassRect{120, 5490, 6255, 660};
constexpr Rect kNodeMassCaptionRect{120, 6240, 2280, 300};
constexpr Rect kNodeMassRect{2460, 6180, 3915, 345};
constexpr Rect kModesNoteRect{120, 6600, 6255, 660};

constexpr const char* kModeCaption = WindowText("Modes", "モード");
constexpr const char* kSwingCaption = WindowText("Modes", "動かす");
constexpr const char* kStopCaption = WindowText("Modes", "止める");
// %1 the frequency in Hz, then the period in s.
constexpr const char* kFrequencyText = WindowText("Modes", "振動数 %1 Hz");
constexpr const char* kPeriodText = WindowText("Modes", "周期 %1 s");
constexpr const char* kSeparator = WindowText("Modes", "、");
// %1 the density in kg/m3; then %1 the truss's whole mass in kg.
constexpr const char* kMassText = WindowText(
    "Modes", "質量は部材の自重（密度 %1 kg/m³ × 断面積）を両端の節点に半分ずつ置いたものです。");
constexpr const char* kTotalMassText = WindowText("Modes", "全質量は %1 kg です。");
// %1 the masses given at nodes in kg.
constexpr const char* kNodeMassText = WindowText("Modes", "節点に質量 %1 kg を加えています。");
constexpr const char* kNodeMassCaption = WindowText("Modes", "節点の質量 (kg)");
constexpr const char* kNodeMassHint =
    WindowText("Modes", "節点番号:質量 を空白で区切って入力します（例 9:500 3:250）。");
// %1 the item that does not read.
constexpr const char* kNodeMassMisread =
    WindowText("Modes", "「%1」は 節点番号:質量 と読めません。");
constexpr const char* kNoModel =
    WindowText("Modes", "Analyze のモデルがありません。Analyze してから開いてください。");
constexpr const char* kPanelsChanged = WindowText(
    "Modes", "データは最後の Analyze から変更されています。モードはその時のモデルのものです。");
// The picture's title: %1 the mode, then its frequency.
constexpr const char* kPlotTitle = WindowText("Modes", "モード %1");

std::string Text(const char* text) { return toolkit::Translated("Modes", text); }
std::string Text(const char* text, const std::string& argument) {
  return toolkit::Translated("Modes", text, argument);
}

std::string Figure(double v) { return truss::NumberText(v, truss::Significant(4)); }

toolkit::Label* AddCaption(toolkit::Window& w, Rect rect, const std::string& caption) {
  toolkit::Label& label = w.AddLabel();
  label.SetRect(rect);
  label.SetCaption(caption);
  return &label;
}

// The members' own mass by the density of steel, no table: what
// fenrik-batch modes takes with the node masses given by --mass.
design::ModesOutcome ModesOf(const std::optional<truss::TrussModel>& model,
                             std::vector<design::NodeMass> nodeMasses = {}) {
  if (!model) return {};
  design::ModesRequest request;
  request.nodeMasses = std::move(nodeMasses);
  return design::ComputeModes(*model, request);
}

}  // namespace

ModesWindow::ModesWindow(ModesSources sources, InfluenceOptions options)
    : window_(toolkit::CreateWindow()),
      timer_(toolkit::CreateTimer()),
      options_(std::move(options)),
      outcome_(ModesOf(options_.analysedModel)) {
  toolkit::Window& w = *window_;
  w.SetCaption(kModesCaption);
  w.SetClientSize(kModesClientWidth, kModesClientHeight);
  w.SetBackColour(kModesBackColour);
  w.SetFont(kWindowFont);
  w.Move(sources.left, sources.top);

  ModesControls& c = controls_;
  AddCaption(w, kModeCaptionRect, Text(kModeCaption));
  c.mode = &w.AddChoiceBox();
  c.mode->SetRect(kModeRect);
  c.mode->SetAccessibleName(Text(kModeCaption));
  c.swing = &w.AddButton();
  c.swing->SetRect(kSwingRect);
  c.swing->SetCaption(Text(kSwingCaption));
  c.frequency = AddCaption(w, kFrequencyRect, "");
  c.frequency->SetWordWrap(true);
  c.picture = &w.AddPictureArea();
  c.picture->SetRect(kModesPictureRect);
  c.picture->SetBackColour(kPictureBackColour);
  c.picture->SetFont(kPictureFont);
  c.mass = AddCaption(w, kMassRect, "");
  c.mass->SetWordWrap(true);
  AddCaption(w, kNodeMassCaptionRect, Text(kNodeMassCaption));
  c.nodeMasses = &w.AddTextBox();
  c.nodeMasses->SetRect(kNodeMassRect);
  c.nodeMasses->SetAccessibleName(Text(kNodeMassCaption));
  c.nodeMasses->SetToolTip(Text(kNodeMassHint));
  c.nodeMasses->SetAccessibleDescription(Text(kNodeMassHint));
  c.nodeMasses->SetEnabled(static_cast<bool>(outcome_));
  c.note = AddCaption(w, kModesNoteRect, "");
  c.note->SetWordWrap(true);
  c.note->SetTextColour(kNoteColour);
  if (options_.analysedModel && options_.panelsChanged) c.note->SetCaption(Text(kPanelsChanged));

  ShowOutcome();
  c.mode->SetEnabled(static_cast<bool>(outcome_));
  c.swing->SetEnabled(static_cast<bool>(outcome_));

  c.nodeMasses->onChange = [this] { TakeNodeMasses(); };
  c.mode->onChange = [this] { Redraw(); };
  c.swing->onClick = [this] { ToggleSwing(); };
  timer_->onTick = [this] {
    step_ = (step_ + 1) % kSwingSteps;
    Redraw();
  };
  w.onUnload = [this] {
    timer_->Stop();
    toolkit::qt::Fire(onUnload);
  };
  w.CloseOnEscape();
  Redraw();
}

ModesWindow::~ModesWindow() = default;

void ModesWindow::ShowOutcome() {
  ModesControls& c = controls_;
  std::vector<std::string> items;
  for (std::size_t k = 0; k < outcome_.modes.size(); ++k)
    items.push_back(std::to_string(k + 1) + ": " + Figure(outcome_.modes[k].frequency) + " Hz");
  const int chosen = std::max(c.mode->Chosen(), 0);
  c.mode->SetItems(items);
  if (outcome_) {
    c.mass->SetTextColour(truss::kBlack);
    c.mass->SetCaption(
        Text(kMassText, truss::NumberText(design::ModesRequest{}.density, truss::kFigureStyle)) +
        (nodeMass_ > 0 ? Text(kNodeMassText, truss::NumberText(nodeMass_, truss::kMassStyle))
                       : std::string()) +
        Text(kTotalMassText, truss::NumberText(outcome_.totalMass, truss::kMassStyle)));
    c.mode->SetChosen(std::min(chosen, static_cast<int>(items.size()) - 1));
  } else {
    c.frequency->SetTextColour(truss::kRed);
    c.frequency->SetCaption(options_.analysedModel
                                ? design::ModesFaultText(outcome_, *options_.analysedModel)
                                : Text(kNoModel));
  }
}

void ModesWindow::TakeNodeMasses() {
  ModesControls& c = controls_;
  const design::NodeMassesText read = design::ReadNodeMasses(c.nodeMasses->Text());
  std::string refusal;
  design::ModesOutcome next;
  if (!read) {
    refusal = Text(kNodeMassMisread, read.misread);
  } else {
    next = ModesOf(options_.analysedModel, read.masses);
    if (!next) refusal = design::ModesFaultText(next, *options_.analysedModel);
  }
  c.nodeMasses->SetMarked(!refusal.empty());
  if (!refusal.empty()) {
    // The last modes stay, and the box says why it was not taken.
    c.mass->SetTextColour(truss::kRed);
    c.mass->SetCaption(refusal);
    return;
  }
  outcome_ = std::move(next);
  nodeMass_ = 0;
  for (const design::NodeMass& m : read.masses) nodeMass_ += m.mass;
  ShowOutcome();
  Redraw();
}

void ModesWindow::Show() { window_->Show(); }

void ModesWindow::ToggleSwing() {
  if (timer_->IsRunning()) {
    timer_->Stop();
    step_ = 0;
    controls_.swing->SetCaption(Text(kSwingCaption));
  } else {
    timer_->Start(kSwingStepMilliseconds);
    controls_.swing->SetCaption(Text(kStopCaption));
  }
  Redraw();
}

void ModesWindow::Redraw() {
  ModesControls& c = controls_;
  c.picture->Clear();
  const int chosen = c.mode->Chosen();
  if (!outcome_ || chosen < 0 || chosen >= static_cast<int>(outcome_.modes.size())) return;
  const design::Mode& mode = outcome_.modes[static_cast<std::size_t>(chosen)];
  c.frequency->SetCaption(Text(kFrequencyText, Figure(mode.frequency)) + Text(kSeparator) +
                          Text(kPeriodText, Figure(mode.period)));

  const truss::TrussModel& model = *options_.analysedModel;
  truss::ModeShapePlot plot;
  plot.title = Text(kPlotTitle, std::to_string(chosen + 1)) + ": " + Figure(mode.frequency) + " Hz";
  plot.nodes = model.nodes;
  for (const truss::Element& e : model.elements) plot.members.emplace_back(e.left, e.right);
  plot.shape = mode.shape;
  c.picture->SetAccessibleName(plot.title);
  c.picture->SetAccessibleDescription(c.frequency->Caption());
  std::optional<double> swing;
  if (timer_->IsRunning()) swing = std::cos(2 * std::numbers::pi * step_ / kSwingSteps);
  ScreenCanvas canvas(*c.picture);
  truss::DrawModeShape(plot, canvas, swing);
}

}  // namespace results_window
