// Form2: its layout, the view buttons, and the load that reads the report,
// draws the pictures and writes the picture files.
#include "results_window/results_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "results/results_data.h"
#include "results_view/post_process.h"
#include "results_window/results_access.h"
#include "results_window/screen_canvas.h"
#include "results_window/view_image.h"
#include "toolkit/qt_support.h"
#include "toolkit/user_settings.h"
#include "toolkit/window_place.h"

namespace results_window {
namespace {

using toolkit::Colour;
using toolkit::Font;
using toolkit::Rect;
using toolkit::WindowText;

constexpr Font kWindowFont{Font::Family::Sans, 9.75};
constexpr Font kListFont{Font::Family::JapaneseFixed, 9};
constexpr Font kLegendFont{Font::Family::JapaneseFixed, 8.25};
// The button's caption takes two lines, which at the legend's size overrun
// the button's height in the Gothic faces available here (their line
// spacing is wider than the original face's).
constexpr Font kToggleFont{Font::Family::JapaneseFixed, 7};

constexpr Colour kNoteColour = 0x000000C0;
using truss::kBlack;
using truss::kBlue;
using truss::kMagenta;
using truss::kRed;
using truss::kYellow;
constexpr Colour kSeparatorColour = 0x00404000;

toolkit::PictureArea& AddPicture(toolkit::Window& w) {
  toolkit::PictureArea& picture = w.AddPictureArea();
  picture.SetBackColour(kPictureBackColour);
  picture.SetFont(kPictureFont);
  return picture;
}

toolkit::TextPane& AddList(toolkit::Window& w) {
  toolkit::TextPane& pane = w.AddTextPane();
  pane.SetFont(kListFont);
  return pane;
}

// A window text of Form2 in the language in use.
std::string Text(const char* text) { return toolkit::Translated("Form2", text); }

// A legend caption; a width or height of 0 takes the size of the caption.
toolkit::Label* AddCaption(toolkit::Window& w, Rect rect, const char* caption) {
  toolkit::Label& label = w.AddLabel();
  label.SetFont(kLegendFont);
  label.SetWordWrap(false);
  label.SetRect(rect);
  label.SetCaption(Text(caption));
  return &label;
}

toolkit::Line* AddLine(toolkit::Window& w, int x1, int y1, int x2, int y2, int widthPixels) {
  toolkit::Line& line = w.AddLine();
  line.SetPoints(x1, y1, x2, y2);
  line.SetLineWidth(widthPixels);
  return &line;
}
toolkit::Line* AddLine(toolkit::Window& w, int x1, int y1, int x2, int y2, int widthPixels,
                       Colour colour) {
  toolkit::Line* line = AddLine(w, x1, y1, x2, y2, widthPixels);
  line->SetLineColour(colour);
  return line;
}

// The legend below the picture: the stress colours, the axial-force bars,
// the deformed shape and the buckling mark, between separators.
void AddLegend(toolkit::Window& w, ResultsControls& c) {
  c.label1[0] = AddCaption(w, {2760, 4650, 3615, 255},
                           WindowText("Form2", "この窓を閉じないとデータ変更はできない．"));
  c.label1[0]->SetTextColour(kNoteColour);
  c.label1[4] =
      AddCaption(w, {120, 4650, 2295, 210}, WindowText("Form2", "応力の色は絶対値の大きさ"));

  c.line1[0] = AddLine(w, 240, 5040, 720, 5040, 2, kRed);
  c.label1[1] = AddCaption(w, {840, 4950, 0, 0}, WindowText("Form2", "応力大"));
  c.line1[1] = AddLine(w, 240, 5280, 720, 5280, 2, kYellow);
  c.label1[2] = AddCaption(w, {960, 5205, 0, 0}, WindowText("Form2", "中"));
  c.line1[2] = AddLine(w, 240, 5520, 720, 5520, 2, kBlue);
  c.label1[3] = AddCaption(w, {960, 5445, 0, 0}, WindowText("Form2", "小"));

  const int separatorX[] = {1440, 2880, 4440};
  for (int k = 0; k < 3; ++k)
    c.separators[k] = AddLine(w, separatorX[k], 4920, separatorX[k], 5640, 1, kSeparatorColour);

  c.line2 = AddLine(w, 1560, 5280, 2040, 5280, 1);
  c.line1[5] = AddLine(w, 1800, 5040, 1800, 5260, 5, kBlue);
  c.label1[7] = AddCaption(w, {2040, 5040, 0, 0}, WindowText("Form2", "引張軸力"));
  c.line1[4] = AddLine(w, 1800, 5280, 1800, 5535, 5, kRed);
  c.label1[6] = AddCaption(w, {2040, 5400, 0, 0}, WindowText("Form2", "圧縮軸力"));

  c.line1[3] = AddLine(w, 3000, 5400, 4320, 5400, 2, kMagenta);
  c.label1[5] = AddCaption(w, {3000, 5160, 0, 0}, WindowText("Form2", "誇張された変形図"));
  c.label1[5]->SetTextColour(kBlack);

  c.label1[8] = AddCaption(w, {4680, 4920, 1695, 210}, WindowText("Form2", "【＊付応力＝座屈】"));
}

// Halfway between two window corners. The window takes whole twips; a half
// goes to the even neighbour, whatever the rounding mode.
int Midway(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  const long long below = sum >= 0 ? sum / 2 : (sum - 1) / 2;  // the floor of sum / 2
  return static_cast<int>(sum % 2 != 0 && below % 2 != 0 ? below + 1 : below);
}

}  // namespace

ResultsWindow::ResultsWindow() : window_(toolkit::CreateWindow()) {
  toolkit::Window& w = *window_;
  w.SetCaption(toolkit::LanguageInUse() == toolkit::Language::English ? kEnglishCaption : kCaption);
  w.SetClientSize(kClientWidth, kClientHeight);
  w.SetBackColour(kBackColour);
  w.SetFont(kWindowFont);

  ResultsControls& c = controls_;
  for (toolkit::PictureArea*& picture : c.picture) picture = &AddPicture(w);
  c.picture[0]->SetRect(kPictureRect);
  for (toolkit::TextPane*& pane : c.text) pane = &AddList(w);
  c.text[0]->SetRect(kTextRect);

  c.command1 = &w.AddButton();
  c.command1->SetRect(kToggleRect);
  c.command1->SetFont(kToggleFont);
  c.command1->SetCaption(Text(kToggleCaptionShown));
  c.command1->onClick = [this] { ToggleView(); };

  AddLegend(w, c);

  // The pictures' menu, also the window's (the Menu key and Shift+F10 open it
  // wherever the focus is), each command on its key. Ctrl+S is the window's
  // Save shortcut (below), shown beside the item: a shortcut of the item's
  // own would make the key ambiguous.
  struct Command {
    const char* caption;
    const char* keys;  // shown beside the item; none: ""
    bool itemKeys;     // the item's own shortcut (not the window's)
    void (ResultsWindow::*run)();
  };
  static constexpr Command kCommands[] = {
      {kSaveViewCaption, "Ctrl+S", false, &ResultsWindow::SaveViewAs},
      {kSaveReportCaption, kSaveReportShortcut, true, &ResultsWindow::SaveReportAsPdf},
      {kPrintReportCaption, kPrintReportShortcut, true, &ResultsWindow::PrintReport},
      {kMemberCheckMenuCaption, kMemberCheckShortcut, true, &ResultsWindow::OpenMemberCheck},
      {kInfluenceMenuCaption, kInfluenceShortcut, true, &ResultsWindow::OpenInfluence},
      {kModesMenuCaption, "", false, &ResultsWindow::OpenModes},
  };
  const auto shown = [](const Command& command) {
    return Text(command.caption) + (*command.keys != '\0' ? "\t" + std::string(command.keys) : "");
  };
  for (const Command& command : kCommands) {
    const auto run = [this, member = command.run] { (this->*member)(); };
    for (toolkit::PictureArea* picture : c.picture) {
      if (command.itemKeys)
        picture->AddMenuItem(Text(command.caption), run, command.keys);
      else
        picture->AddMenuItem(shown(command), run);
    }
  }
  w.AddContextMenu([this, shown] {
    std::vector<toolkit::MenuItem> items;
    for (const Command& command : kCommands) {
      toolkit::MenuItem item;
      item.caption = shown(command);
      item.handler = [this, member = command.run] { (this->*member)(); };
      items.push_back(std::move(item));
    }
    return items;
  });
  for (toolkit::PictureArea* picture : c.picture) picture->SetFocusable(true);
  w.CloseOnEscape();
  c.picture[0]->onClick = [this](int x, int y) {
    if (influence_) influence_->PickAt(x, y);
  };
  w.onSaveShortcut = [this] { SaveViewAs(); };

  w.onUnload = [this] { toolkit::qt::Fire(onUnload); };
}

ResultsWindow::~ResultsWindow() = default;

LoadResult ResultsWindow::Load(const LoadSources& sources) {
  ResultsControls& c = controls_;
  // Midway between the input windows, moved only to stay on the screen.
  const toolkit::Place place =
      toolkit::KeepOnScreen({Midway(sources.form1.left, sources.form3.left),
                             Midway(sources.form1.top, sources.form3.top)},
                            kClientWidth, kClientHeight, toolkit::ScreenArea());
  window_->Move(place.left, place.top);

  const Rect picture = c.picture[0]->GetRect();
  c.picture[1]->SetRect(picture);
  c.picture[2]->SetRect(picture);
  c.picture[2]->SetDrawColour(toolkit::ButtonTextColour());
  const Rect list = c.text[0]->GetRect();
  c.text[1]->SetRect(list);
  c.text[2]->SetRect(list);

  c.picture[2]->SetVisible(false);
  c.picture[1]->SetVisible(false);
  c.text[2]->SetVisible(false);
  c.text[1]->SetVisible(false);
  c.picture[0]->SetVisible(true);
  c.text[0]->SetVisible(true);
  viewState_ = 1;

  const truss::ResultsReadResult read = truss::ReadResultsFile(sources.resultsFile);
  if (!read)
    return {false, truss::ReportFaultLine(read.fault, truss::FileNameOf(sources.resultsFile))};

  ScreenCanvas stress(*c.picture[0]), force(*c.picture[1]), shape(*c.picture[2]);
  const truss::ResultsView view =
      truss::PostProcess(read.data, sources.e0, toolkit::ButtonTextColour(), stress, force, shape);
  c.text[2]->SetText(view.displacementList);
  c.text[0]->SetText(view.stressList);
  c.text[1]->SetText(view.axialForceList);
  for (int k = 0; k < 3; ++k) {
    const ResultView shown = static_cast<ResultView>(k + 1);
    c.text[k]->SetAccessibleTable(ListTable(read.data, sources.e0, shown));
    const ViewDescription described = DescribeView(read.data, shown);
    c.picture[k]->SetAccessibleName(described.name);
    c.picture[k]->SetAccessibleDescription(described.sentence);
  }

  data_ = read.data;
  e0_ = sources.e0;
  folder_ = std::filesystem::path(sources.resultsFile).parent_path().string();
  fileSystem_ = sources.fileSystem;
  status_ = sources.status;
  modelName_ = sources.modelName;
  modelFolder_ = sources.modelFolder;
  // The analysis report also needs the reactions, which the views do not.
  reportRefusal_ = read.data.reactionsFault.kind == truss::ReportFaultKind::kNone
                       ? std::string()
                       : truss::ReportFaultLine(read.data.reactionsFault,
                                                truss::FileNameOf(sources.resultsFile));
  checkOptions_ = sources.memberCheck;
  influenceOptions_ = sources.influence;

  truss::FileSystem& fs =
      sources.fileSystem != nullptr ? *sources.fileSystem : truss::RealFileSystem();
  const truss::PictureWriteResult written =
      truss::WritePictureFiles(view, sources.planPictureFile, sources.obliquePictureFile, fs);
  return {true, written ? std::string() : written.message};
}

void ResultsWindow::Show() { window_->Show(); }

void ResultsWindow::ToggleView() { ShowView(viewState_ % 3 + 1); }

void ResultsWindow::SaveViewAs() {
  if (!data_) return;
  static constexpr ImageFormat kFormats[] = {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf};
  toolkit::SaveFileQuestion question;
  question.caption = Text(kSaveViewCaption);
  // Where the user keeps models, rather than the working folder.
  question.directory =
      toolkit::LastModelFolder().value_or(modelFolder_.empty() ? folder_ : modelFolder_);
  const ResultView view = static_cast<ResultView>(viewState_);
  question.name = ViewFileStem(view);
  question.types = {{Text(kPngType), ".png"}, {Text(kSvgType), ".svg"}, {Text(kPdfType), ".pdf"}};
  question.type = saveType_;
  const toolkit::SaveFileAnswer asked = toolkit::AskSaveFile(*window_, question);
  if (!asked.chosen) return;
  // The file written is of the type its name says, whatever the filter.
  const toolkit::SaveFileAnswer answer =
      toolkit::MatchNameToType(asked.path, question.types, asked.type);
  if (answer.type >= std::size(kFormats)) return;
  saveType_ = answer.type;
  truss::FileSystem& fs = fileSystem_ != nullptr ? *fileSystem_ : truss::RealFileSystem();
  const truss::WriteResult written =
      SaveView(*data_, e0_, view, kFormats[answer.type], answer.path, fs);
  if (!written && status_ != nullptr)
    truss::ShowError(
        *status_, truss::FileFailureLine(truss::FileAction::kWrite, truss::FileNameOf(answer.path),
                                         written.failure));
}

toolkit::Place ResultsWindow::Beside(int width, int height, int drop, bool pastCheck) const {
  const std::optional<toolkit::Rect> screen = toolkit::ScreenArea();
  toolkit::Rect owner{window_->Left(), window_->Top(), kClientWidth, kClientHeight};
  if (pastCheck) {
    const toolkit::Place check =
        toolkit::PlaceBeside(owner, kCheckClientWidth, kCheckClientHeight, 240, 0, screen);
    owner =
        toolkit::Bounding(owner, {check.left, check.top, kCheckClientWidth, kCheckClientHeight});
  }
  return toolkit::PlaceBeside(owner, width, height, 240, drop, screen);
}

void ResultsWindow::OpenMemberCheck() {
  if (!data_) return;
  if (!check_) {
    MemberCheckSources sources;
    sources.data = *data_;
    sources.e0 = e0_;
    sources.folder =
        modelFolder_.empty() ? toolkit::LastModelFolder().value_or(folder_) : modelFolder_;
    // Beside this window, its top level with this one's.
    const toolkit::Place place = Beside(kCheckClientWidth, kCheckClientHeight, 0, false);
    sources.left = place.left;
    sources.top = place.top;
    check_ = std::make_unique<MemberCheckWindow>(std::move(sources), checkOptions_);
    check_->onUnload = [this] { check_.reset(); };
  }
  check_->Show();
}

void ResultsWindow::OpenInfluence() {
  if (!data_) return;
  if (!influence_) {
    InfluenceSources sources;
    sources.data = *data_;
    sources.folder =
        modelFolder_.empty() ? toolkit::LastModelFolder().value_or(folder_) : modelFolder_;
    // Beside this window and the member check's place.
    const toolkit::Place place = Beside(kInfluenceClientWidth, kInfluenceClientHeight, 480, true);
    sources.left = place.left;
    sources.top = place.top;
    influence_ = std::make_unique<InfluenceWindow>(std::move(sources), influenceOptions_);
    influence_->onUnload = [this] { influence_.reset(); };
  }
  influence_->Show();
}

void ResultsWindow::OpenModes() {
  if (!data_) return;
  if (!modes_) {
    // Beside this window and the member check's place, below the influence
    // line window's.
    const toolkit::Place place = Beside(kModesClientWidth, kModesClientHeight, 960, true);
    ModesSources sources{place.left, place.top};
    modes_ = std::make_unique<ModesWindow>(sources, influenceOptions_);
    modes_->onUnload = [this] { modes_.reset(); };
  }
  modes_->Show();
}

// Sets all six on every change, the pictures first.
void ResultsWindow::ShowView(int state) {
  viewState_ = state;
  for (int k = 0; k < 3; ++k) controls_.picture[k]->SetVisible(k + 1 == state);
  for (int k = 0; k < 3; ++k) controls_.text[k]->SetVisible(k + 1 == state);
}

}  // namespace results_window
