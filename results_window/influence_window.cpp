// The influence line window: its layout, the path and member taken from
// clicks in the stress view or from the boxes, the lines computed once per
// path, and the picture and the vehicle's worst positions on every change.
#include "results_window/influence_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "analysis/run_analysis.h"
#include "model/atomic_file.h"
#include "model/file_failure.h"
#include "model/number_text.h"
#include "model/panel_texts.h"
#include "model/unreachable.h"
#include "results_view/influence_plot.h"
#include "results_view/plot_geometry.h"
#include "results_window/influence_image.h"
#include "results_window/motion_text.h"
#include "results_window/results_window.h"
#include "results_window/screen_canvas.h"
#include "results_window/view_image.h"
#include "toolkit/qt_support.h"

namespace results_window {
namespace {

using toolkit::Font;
using toolkit::Rect;
using toolkit::WindowText;
namespace design = truss::design;

constexpr Font kWindowFont{Font::Family::Sans, 9.75};
constexpr toolkit::Colour kInfluenceBackColour = 0x00C0C000;
constexpr toolkit::Colour kNoteColour = 0x000000C0;

constexpr Rect kPathCaptionRect{120, 150, 900, 300};
constexpr Rect kPathRect{1080, 120, 3720, 345};
constexpr Rect kClearPathRect{4920, 90, 1455, 405};
constexpr Rect kMemberCaptionRect{120, 600, 900, 300};
constexpr Rect kMemberRect{1080, 570, 720, 345};
constexpr Rect kVehicleCaptionRect{1920, 600, 900, 300};
constexpr Rect kVehicleRect{2880, 570, 3495, 345};
constexpr Rect kMessageRect{120, 960, 6255, 660};
constexpr Rect kInfluencePictureRect{120, 1680, 6255, 4335};
constexpr Rect kWorstRect{120, 6090, 6255, 660};
constexpr Rect kNoteRect{120, 6780, 6255, 660};

constexpr const char* kPathCaption = WindowText("Influence", "経路");
constexpr const char* kClearPathCaption = WindowText("Influence", "経路を消す");
constexpr const char* kMemberCaption = WindowText("Influence", "部材");
constexpr const char* kVehicleCaption = WindowText("Influence", "車両");
constexpr const char* kPrompt =
    WindowText("Influence",
               "応力図で経路の節点を順にクリックし（入力も可）、次に部材をクリックしてください。");
constexpr const char* kNoModel =
    WindowText("Influence", "Analyze のモデルがありません。Analyze してから開いてください。");
constexpr const char* kPanelsChanged = WindowText(
    "Influence", "データは最後の Analyze から変更されています。影響線はその時のモデルのものです。");
constexpr const char* kNotAMember = WindowText("Influence", "この番号の部材はありません。");
// The vehicle's extremes: %1 the largest force, %2 the front axle's position
// for it, %3 and %4 the smallest's.
constexpr const char* kWorst =
    WindowText("Influence", "最大 %1 N（前軸位置 %2 mm）、最小 %3 N（前軸位置 %4 mm）");
// Why a path or a vehicle gives no line: %1 the node or the axle.
constexpr const char* kPathTooShort =
    WindowText("Influence", "経路には 2 つ以上の節点が必要です。");
constexpr const char* kPathNodeNotInUse = WindowText("Influence", "節点 %1 は使われていません。");
constexpr const char* kPathRepeated = WindowText("Influence", "節点 %1 が 2 回あります。");
constexpr const char* kPathSamePlace =
    WindowText("Influence", "節点 %1 は前の節点と同じ位置にあります。");
constexpr const char* kNoAxle = WindowText("Influence", "車両の軸がありません。");
constexpr const char* kNotAnAxle =
    WindowText("Influence", "軸 %1：LOAD@OFFSET の形の 2 つの数値ではありません。");
constexpr const char* kLoadNotPositive = WindowText("Influence", "軸 %1：荷重が正ではありません。");
constexpr const char* kFirstOffset =
    WindowText("Influence", "軸 %1：前軸のオフセットが 0 ではありません。");
constexpr const char* kNotBehind = WindowText("Influence", "軸 %1：前の軸より後ろにありません。");
constexpr const char* kSumNotFinite =
    WindowText("Influence", "軸 %1：そこまでの荷重の合計が数値の範囲を超えます。");
// The picture's words: %1 the member; %1 the front axle's position, %2 the force.
constexpr const char* kPlotTitle = WindowText("Influence", "部材 %1 の影響線（1 N あたりの N）");
constexpr const char* kPlotVehicle = WindowText("Influence", "車両：前軸位置 %1 mm、部材軸力 %2 N");
constexpr const char* kPlotNode = WindowText("Influence", "節点");
// The ordinates' table for a screen reader: its name and headings.
constexpr const char* kOrdinatesName = WindowText("Influence", "影響線");
constexpr const char* kOrdinateHeading = WindowText("Influence", "縦距 (N/N)");
constexpr const char* kPositionHeading = WindowText("Influence", "位置 (mm)");
constexpr const char* kOrdinateRange =
    WindowText("Influence", "縦距は最大 %1（節点 %2）、最小 %3（節点 %4）です。");
// What a pick changed: %1 the node or member.
constexpr const char* kNodeJoins = WindowText("Influence", "節点 %1 を経路に加えました。");
constexpr const char* kNodeOnPath = WindowText("Influence", "節点 %1 はすでに経路にあります。");
constexpr const char* kMemberChosen = WindowText("Influence", "部材 %1 を選びました。");
// Why a save item writes nothing.
constexpr const char* kNothingToSave = WindowText("Influence", "保存する影響線がありません。");
constexpr const char* kNoVehicle = WindowText("Influence", "保存する車両がありません。");
constexpr const char* kCsvType = WindowText("Influence", "CSV ファイル");

std::string Text(const char* text) { return toolkit::Translated("Influence", text); }
std::string Text(const char* text, const std::vector<std::string>& values) {
  return toolkit::Translated("Influence", text, values);
}

// A path's fault and a mechanism's motion in the window's language; the
// model's other faults (a singular row) are the analysis's messages, as the
// status line gives them, and so is the status line's own warning.
std::string PathFaultCaption(const design::InfluenceOutcome& outcome,
                             const truss::TrussModel& model) {
  if (outcome.fault == design::InfluenceFault::kMechanism && outcome.motion &&
      outcome.motion->name.kind != truss::MotionName::Kind::kNone)
    return std::string(truss::kMsgUnstable) + " " + MotionText(outcome.motion->name);
  if (outcome.fault != design::InfluenceFault::kPath)
    return design::InfluenceFaultText(outcome, model);
  const std::string node = std::to_string(outcome.path.node);
  switch (outcome.path.fault) {
    case design::PathFault::kNone:
      return {};
    case design::PathFault::kTooShort:
      return Text(kPathTooShort);
    case design::PathFault::kNodeNotInUse:
      return Text(kPathNodeNotInUse, {node});
    case design::PathFault::kRepeated:
      return Text(kPathRepeated, {node});
    case design::PathFault::kSamePlace:
      return Text(kPathSamePlace, {node});
  }
  truss::Unreachable();
}

std::string VehicleFaultCaption(const design::VehicleParse& parse) {
  const std::string axle = std::to_string(parse.axle);
  switch (parse.fault) {
    case design::VehicleFault::kNone:
      return {};
    case design::VehicleFault::kEmpty:
      return Text(kNoAxle);
    case design::VehicleFault::kNotAnAxle:
      return Text(kNotAnAxle, {axle});
    case design::VehicleFault::kLoadNotPositive:
      return Text(kLoadNotPositive, {axle});
    case design::VehicleFault::kFirstOffsetNotZero:
      return Text(kFirstOffset, {axle});
    case design::VehicleFault::kOffsetNotIncreasing:
      return Text(kNotBehind, {axle});
    case design::VehicleFault::kLoadSumNotFinite:
      return Text(kSumNotFinite, {axle});
  }
  truss::Unreachable();
}

toolkit::Label* AddCaption(toolkit::Window& w, Rect rect, const std::string& caption) {
  toolkit::Label& label = w.AddLabel();
  label.SetRect(rect);
  label.SetCaption(caption);
  return &label;
}

// "2, 3,4": whole numbers separated by commas, blanks around them allowed;
// none when the text is not such a list.
std::optional<std::vector<int>> Numbers(const std::string& text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::size_t a = start, b = comma;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    int n = 0;
    const auto [end, error] = std::from_chars(text.data() + a, text.data() + b, n);
    if (a == b || error != std::errc() || end != text.data() + b) return std::nullopt;
    numbers.push_back(n);
    start = comma + 1;
  }
  return numbers;
}

std::string Figure(double v) {
  return truss::NumberText(std::fabs(v) < 1e-9 ? 0.0 : v, truss::kFigureStyle);
}

double Distance(int px, int py, truss::Point a, truss::Point b) {
  const double dx = b.x - a.x, dz = b.y - a.y;
  const double length2 = dx * dx + dz * dz;
  const double t =
      length2 == 0 ? 0 : std::clamp(((px - a.x) * dx + (py - a.y) * dz) / length2, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dz));
}

}  // namespace

InfluenceWindow::InfluenceWindow(InfluenceSources sources, InfluenceOptions options)
    : window_(toolkit::CreateWindow()), sources_(std::move(sources)), options_(std::move(options)) {
  toolkit::Window& w = *window_;
  w.SetCaption(kInfluenceCaption);
  w.SetClientSize(kInfluenceClientWidth, kInfluenceClientHeight);
  w.SetBackColour(kInfluenceBackColour);
  w.SetFont(kWindowFont);
  w.Move(sources_.left, sources_.top);

  InfluenceControls& c = controls_;
  AddCaption(w, kPathCaptionRect, Text(kPathCaption));
  c.path = &w.AddTextBox();
  c.path->SetAccessibleName(Text(kPathCaption));
  c.path->SetRect(kPathRect);
  c.clearPath = &w.AddButton();
  c.clearPath->SetRect(kClearPathRect);
  c.clearPath->SetCaption(Text(kClearPathCaption));
  AddCaption(w, kMemberCaptionRect, Text(kMemberCaption));
  c.member = &w.AddTextBox();
  c.member->SetAccessibleName(Text(kMemberCaption));
  c.member->SetRect(kMemberRect);
  AddCaption(w, kVehicleCaptionRect, Text(kVehicleCaption));
  c.vehicle = &w.AddTextBox();
  c.vehicle->SetAccessibleName(Text(kVehicleCaption));
  c.vehicle->SetRect(kVehicleRect);
  c.message = AddCaption(w, kMessageRect, "");
  c.message->SetWordWrap(true);
  c.picture = &w.AddPictureArea();
  c.picture->SetRect(kInfluencePictureRect);
  c.picture->SetBackColour(kPictureBackColour);
  c.picture->SetFont(kPictureFont);
  c.worst = AddCaption(w, kWorstRect, "");
  c.worst->SetWordWrap(true);
  c.note = AddCaption(w, kNoteRect, "");
  c.note->SetWordWrap(true);
  c.note->SetTextColour(kNoteColour);
  if (options_.analysedModel && options_.panelsChanged) c.note->SetCaption(Text(kPanelsChanged));

  c.path->onChange = [this] { PathChanged(); };
  c.member->onChange = [this] { Redraw(); };
  c.vehicle->onChange = [this] { Redraw(); };
  c.clearPath->onClick = [this] {
    controls_.path->SetText("");
    asking_ = Asking::kPath;
  };
  // A click in the stress view picks only for the box that asks for it.
  c.path->onFocusIn = [this] { asking_ = Asking::kPath; };
  c.member->onFocusIn = [this] { asking_ = Asking::kMember; };
  c.vehicle->onFocusIn = [this] { asking_ = Asking::kNothing; };
  c.picture->AddMenuItem(Text(kSaveInfluenceCaption), [this] { SaveInfluenceCsv(); });
  c.picture->AddMenuItem(Text(kSaveVehicleCaption), [this] { SaveVehicleCsv(); });
  c.picture->AddMenuItem(Text(kSavePictureCaption), [this] { SavePicture(); });
  w.AddContextMenu([this] { return SaveItems(); });
  w.onUnload = [this] { toolkit::qt::Fire(onUnload); };
  w.CloseOnEscape();
  PathChanged();
}

InfluenceWindow::~InfluenceWindow() = default;

void InfluenceWindow::Show() { window_->Show(); }

void InfluenceWindow::PickAt(int x, int y) {
  if (asking_ == Asking::kNothing) return;
  const truss::PlotGeometry geometry(sources_.data);
  const auto say = [this](const char* text, int number) {
    const std::string changed = toolkit::Translated("Influence", text, std::to_string(number));
    // Why no line is drawn stays in view after it.
    if (messageIsError_)
      ShowMessage(changed + (changed.ends_with("。") ? "" : " ") + controls_.message->Caption(),
                  true);
    else
      ShowMessage(changed, false);
  };
  for (int node = 1; asking_ == Asking::kPath && node <= sources_.data.nodeCount; ++node) {
    const truss::Point p = geometry.PlanPoint(node);
    if (std::hypot(x - p.x, y - p.y) > kPickNodeRadius) continue;
    const std::string text = controls_.path->Text();
    const std::optional<std::vector<int>> path = Numbers(text);
    if (path && std::find(path->begin(), path->end(), node) != path->end())
      return say(kNodeOnPath, node);
    controls_.path->SetText(path ? text + "," + std::to_string(node) : std::to_string(node));
    return say(kNodeJoins, node);
  }
  int nearest = 0;
  double best = kPickMemberDistance;
  for (std::size_t e = 0; e < sources_.data.elements.size(); ++e) {
    const truss::Element& m = sources_.data.elements[e];
    const double d = Distance(x, y, geometry.PlanPoint(m.left), geometry.PlanPoint(m.right));
    if (d <= best) best = d, nearest = static_cast<int>(e + 1);
  }
  if (nearest == 0) return;
  controls_.member->SetText(std::to_string(nearest));
  say(kMemberChosen, nearest);
}

std::optional<design::Vehicle> InfluenceWindow::TypedVehicle() const {
  if (controls_.vehicle->Text().empty()) return std::nullopt;
  const design::VehicleParse vehicle = design::ParseVehicle(controls_.vehicle->Text());
  if (!vehicle) return std::nullopt;
  return vehicle.vehicle;
}

int InfluenceWindow::ShownMember() const {
  const std::optional<std::vector<int>> member = Numbers(controls_.member->Text());
  if (!lines_ || !member || member->size() != 1) return 0;
  const int number = member->front();
  return number >= 1 && number <= static_cast<int>(options_.analysedModel->elements.size()) ? number
                                                                                            : 0;
}

std::vector<toolkit::MenuItem> InfluenceWindow::SaveItems() {
  std::vector<toolkit::MenuItem> items(3);
  items[0] = {Text(kSaveInfluenceCaption), [this] { SaveInfluenceCsv(); }, lines_.has_value(), {}};
  items[1] = {Text(kSaveVehicleCaption),
              [this] { SaveVehicleCsv(); },
              lines_.has_value() && TypedVehicle().has_value(),
              {}};
  items[2] = {Text(kSavePictureCaption), [this] { SavePicture(); }, ShownMember() > 0, {}};
  return items;
}

void InfluenceWindow::SaveText(const char* caption, const std::string& name,
                               const std::string& text) {
  toolkit::SaveFileQuestion question;
  question.caption = Text(caption);
  question.directory = sources_.folder;
  question.name = name;
  question.types = {{Text(kCsvType), ".csv"}};
  const toolkit::SaveFileAnswer answer = toolkit::AskSaveFile(*window_, question);
  if (!answer.chosen) return;
  const truss::WriteResult written =
      truss::WriteFileAtomically(answer.path, text, truss::RealFileSystem());
  if (!written)
    ShowMessage(truss::FileFailureLine(truss::FileAction::kWrite, truss::FileNameOf(answer.path),
                                       written.failure),
                true);
}

void InfluenceWindow::SaveInfluenceCsv() {
  if (!lines_) return ShowMessage(Text(kNothingToSave), true);
  SaveText(kSaveInfluenceCaption, "influence", design::InfluenceCsv(*lines_));
}

void InfluenceWindow::SaveVehicleCsv() {
  if (!lines_) return ShowMessage(Text(kNothingToSave), true);
  const std::optional<design::Vehicle> vehicle = TypedVehicle();
  if (!vehicle) return ShowMessage(Text(kNoVehicle), true);
  SaveText(kSaveVehicleCaption, "vehicle",
           design::VehicleCsv(*lines_, *vehicle, design::VehicleEnvelope(*lines_, *vehicle), {}));
}

void InfluenceWindow::SavePicture() {
  const int member = ShownMember();
  if (member == 0) return ShowMessage(Text(kNothingToSave), true);
  static constexpr ImageFormat kFormats[] = {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf};
  toolkit::SaveFileQuestion question;
  question.caption = Text(kSavePictureCaption);
  question.directory = sources_.folder;
  question.name = InfluenceFileStem(member);
  question.types = {{toolkit::Translated("Form2", kPngType), ".png"},
                    {toolkit::Translated("Form2", kSvgType), ".svg"},
                    {toolkit::Translated("Form2", kPdfType), ".pdf"}};
  const toolkit::SaveFileAnswer asked = toolkit::AskSaveFile(*window_, question);
  if (!asked.chosen) return;
  // The file written is of the type its name says, whatever the filter.
  const toolkit::SaveFileAnswer answer =
      toolkit::MatchNameToType(asked.path, question.types, asked.type);
  if (answer.type >= std::size(kFormats)) return;
  // fenrik-views' picture: its words, the vehicle where the force is largest.
  truss::InfluencePlot plot = MemberPlot(*lines_, member);
  if (worst_)
    if (const std::optional<design::Vehicle> vehicle = TypedVehicle())
      PlaceVehicle(plot, *vehicle, worst_->largest.value, worst_->largest.front,
                   worst_->smallest.value, worst_->smallest.front);
  const truss::WriteResult written = SaveInfluence(plot, kFormats[answer.type], answer.path);
  if (!written)
    ShowMessage(truss::FileFailureLine(truss::FileAction::kWrite, truss::FileNameOf(answer.path),
                                       written.failure),
                true);
}

void InfluenceWindow::ShowMessage(const std::string& text, bool error) {
  messageIsError_ = error;
  controls_.message->SetTextColour(error ? truss::kRed : truss::kBlack);
  controls_.message->SetCaption(text);
}

// The lines of the path typed, once per change of the path.
void InfluenceWindow::PathChanged() {
  lines_.reset();
  pathMessage_.clear();
  const std::optional<std::vector<int>> path = Numbers(controls_.path->Text());
  if (!options_.analysedModel) {
    pathMessage_ = Text(kNoModel);
  } else if (path) {
    const design::InfluenceOutcome outcome =
        design::ComputeInfluence(*options_.analysedModel, *path, truss::kDirectionZ);
    if (outcome)
      lines_ = outcome.lines;
    else
      pathMessage_ = PathFaultCaption(outcome, *options_.analysedModel);
  }
  Redraw();
}

// The picture's title as its name, and its ordinates as a table, for a screen
// reader: the figures the line is drawn through.
void InfluenceWindow::ShowOrdinates(const truss::InfluencePlot& plot,
                                    const truss::InfluencePlotWords& words) {
  toolkit::AccessibleTable table;
  table.name = Text(kOrdinatesName);
  table.headings = {Text(kPlotNode), Text(kPositionHeading), Text(kOrdinateHeading)};
  for (std::size_t k = 0; k < plot.nodes.size() && k < plot.ordinates.size(); ++k)
    table.rows.push_back(
        {std::to_string(plot.nodes[k]), Figure(plot.positions[k]), Figure(plot.ordinates[k])});
  controls_.picture->SetAccessibleTable(table);
  controls_.picture->SetAccessibleName(plot.member > 0 ? truss::InfluencePlotTitle(plot, words)
                                                       : table.name);
  std::string sentence;
  if (!plot.ordinates.empty() && plot.ordinates.size() == plot.nodes.size()) {
    const auto [low, high] = std::minmax_element(plot.ordinates.begin(), plot.ordinates.end());
    const auto node = [&](auto at) {
      return std::to_string(plot.nodes[static_cast<std::size_t>(at - plot.ordinates.begin())]);
    };
    sentence = toolkit::Translated("Influence", kOrdinateRange,
                                   {Figure(*high), node(high), Figure(*low), node(low)});
  }
  controls_.picture->SetAccessibleDescription(sentence);
}

void InfluenceWindow::Redraw() {
  InfluenceControls& c = controls_;
  c.picture->Clear();
  c.picture->SetAccessibleTable({Text(kOrdinatesName), {}, {}});
  c.worst->SetCaption("");
  worst_.reset();
  shown_.reset();
  if (!pathMessage_.empty()) return ShowMessage(pathMessage_, true);
  const std::optional<std::vector<int>> member = Numbers(c.member->Text());
  if (!lines_ || !member || member->size() != 1) return ShowMessage(Text(kPrompt), false);
  const int number = member->front();
  if (number < 1 || number > static_cast<int>(options_.analysedModel->elements.size()))
    return ShowMessage(Text(kNotAMember), true);

  truss::InfluencePlot plot = MemberPlot(*lines_, number);
  std::string vehicleMessage;
  if (!c.vehicle->Text().empty()) {
    const design::VehicleParse vehicle = design::ParseVehicle(c.vehicle->Text());
    if (vehicle) {
      const std::vector<design::Envelope> envelope =
          design::VehicleEnvelope(*lines_, vehicle.vehicle);
      worst_ = envelope[static_cast<std::size_t>(number - 1)];
      PlaceVehicle(plot, vehicle.vehicle, worst_->largest.value, worst_->largest.front,
                   worst_->smallest.value, worst_->smallest.front);
      c.worst->SetCaption(
          Text(kWorst, {Figure(worst_->largest.value), Figure(worst_->largest.front),
                        Figure(worst_->smallest.value), Figure(worst_->smallest.front)}));
    } else {
      vehicleMessage = VehicleFaultCaption(vehicle);
    }
  }
  ScreenCanvas canvas(*c.picture);
  const truss::InfluencePlotWords words{Text(kPlotTitle), Text(kPlotVehicle), Text(kPlotNode)};
  truss::DrawInfluencePlot(plot, canvas, words);
  ShowOrdinates(plot, words);
  shown_ = plot;
  if (!vehicleMessage.empty())
    ShowMessage(vehicleMessage, true);
  else
    ShowMessage(Text(kPrompt), false);
}

}  // namespace results_window
