// The input windows' behaviour: the boxes bound to PanelTexts, the file panel,
// the commands and the status line.
#include "panels/input_panels.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/box_reading.h"
#include "model/file_probe.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/unreachable.h"
#include "panels/captions.h"
#include "toolkit/misread_note.h"
#include "toolkit/user_settings.h"
#include "toolkit/window_place.h"

namespace panels {
namespace {

using truss::ElementText;
using truss::NodeFlag;
using truss::NodeText;

// The boxes only follow the model: a box is set only when it shows something
// else, so a box's own Change never comes back around.
void ShowText(toolkit::TextBox& box, const std::string& text) {
  if (box.Text() != text) box.SetText(text);
}

// A box whose text does not read wholly as a number is marked, its tooltip
// saying how it is read; taken is the value kept in its place (E0's).
void ShowReading(toolkit::TextBox& box, const std::string& text,
                 std::optional<double> taken = std::nullopt) {
  const std::optional<std::string> note = toolkit::MisreadNote(text, taken);
  if (!note && !box.IsMarked()) return;  // nothing shown, nothing to take away
  box.SetMarked(note.has_value());
  box.SetToolTip(note.value_or(std::string()));
}

void ShowFlag(toolkit::CheckBox& box, bool checked) {
  if (box.IsChecked() != checked) box.SetChecked(checked);
}

// These three tables drive both the filling of the boxes and the wiring of their handlers. A
// column left out here would be neither shown by ShowAll nor written to the model when it is typed
// in.
constexpr NodeText kNodeTexts[] = {NodeText::X, NodeText::Z, NodeText::LoadX, NodeText::LoadZ};
constexpr NodeFlag kNodeFlags[] = {NodeFlag::FixX, NodeFlag::FixZ};
constexpr ElementText kElementTexts[] = {ElementText::Left, ElementText::Right, ElementText::Area,
                                         ElementText::SecondMoment, ElementText::YoungRatio};

// Rows count from 1, the control arrays from 0: row 1 is element 0. The row is not checked here,
// so callers must stay within 1 to kMaxNodes.
toolkit::TextBox& NodeBox(const NodalControls& c, int row, NodeText which) {
  switch (which) {
    case NodeText::X:
      return *NodeXBoxes(c)[row - 1];
    case NodeText::Z:
      return *NodeZBoxes(c)[row - 1];
    case NodeText::LoadX:
      return *LoadXBoxes(c)[row - 1];
    case NodeText::LoadZ:
      return *LoadZBoxes(c)[row - 1];
  }
  truss::Unreachable();
}

toolkit::CheckBox& FlagBox(const NodalControls& c, int row, NodeFlag which) {
  return which == NodeFlag::FixX ? *FixXBoxes(c)[row - 1] : *FixZBoxes(c)[row - 1];
}

toolkit::TextBox& ElementBox(const ElementControls& c, int row, ElementText which) {
  switch (which) {
    case ElementText::Left:
      return *LeftNodeBoxes(c)[row - 1];
    case ElementText::Right:
      return *RightNodeBoxes(c)[row - 1];
    case ElementText::Area:
      return *AreaBoxes(c)[row - 1];
    case ElementText::SecondMoment:
      return *SecondMomentBoxes(c)[row - 1];
    case ElementText::YoungRatio:
      return *YoungRatioBoxes(c)[row - 1];
  }
  truss::Unreachable();
}

// One separator is taken off so that names can be joined with a plain "/": "/opt/truss/" becomes
// "/opt/truss", and the root "/" becomes empty, which still gives "/Truss.csv".
std::string WithoutTrailingSeparator(std::string directory) {
  if (!directory.empty() && directory.back() == '/') directory.pop_back();
  return directory;
}

}  // namespace

std::string PathInDirectory(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// A dot anywhere counts as an extension: "bridge" becomes "bridge.dat", "bridge.v2" stays as it
// is, and an empty name becomes ".dat".
std::string CompleteFileName(const std::string& name) {
  return name.find('.') == std::string::npos ? name + ".dat" : name;
}

InputPanels::InputPanels(InputPanelOptions options)
    : options_(std::move(options)),
      fileSystem_(options_.fileSystem ? options_.fileSystem : &truss::RealFileSystem()) {
  history_ = std::make_unique<truss::PanelHistory>(panel_);
  history_->onOldestForgotten = [this] {
    // Said once; a command that says something of its own says this after it.
    forgottenNoticeDue_ = true;
    if (!inCommand_) ShowForgottenNotice();
  };
  form1_ = toolkit::CreateWindow();
  nodal_ = BuildNodalWindow(*form1_);
  status_ = std::make_unique<WindowStatusLine>(*StatusBox(nodal_));
  form1_->Move(200, 700);
  form3_ = toolkit::CreateWindow();
  element_ = BuildElementWindow(*form3_);
  form3_->Move(800, 100);

  ShowAll();
  InputName(nodal_)->SetText("truss.dat");
  SaveName(nodal_)->SetText("truss.dat");
  status_->Show(truss::kGreetingBlue, toolkit::LanguageInUse() == toolkit::Language::English
                                          ? captions::kEnglishGreeting
                                          : captions::kGreeting);
  // A settings file moved aside is said in place of the greeting.
  if (const std::string notice = toolkit::TakeSettingsFileNotice(); !notice.empty())
    status_->Show(truss::kRed, notice);
  WireNodalWindow();
  WireElementWindow();
  WireFilePanel();
  WireModelView();
  WireActionsWindow();
  subscription_ =
      panel_.Subscribe([this](const truss::PanelChange& change) { ShowPanelChange(change); });

  std::optional<std::string> found = options_.programDirectory;
  if (!found && options_.findProgramDirectory) found = options_.findProgramDirectory();
  if (found) {
    const std::string directory = WithoutTrailingSeparator(*found);
    files_.programDirectory = directory;
    files_.scratchDataFile = directory + "/Truss_x.$$$";
    files_.resultsFile = directory + "/Truss.csv";
    files_.pictureFiles = {directory + "/Truss-1.tex", directory + "/Truss-2.tex"};
  } else {
    files_.found = false;
  }
  currentFileName_ = "truss.dat";
  panel_.SetE0Value(truss::TextValue(panel_.E0Text()));
  e0WasNumber_ = panel_.E0TextIsNumber();

  form3_->Show();
  form1_->Show();
  overwriteArmed_ = false;
  clean_ = truss::CapturePanelState(panel_);
  WireHabits();
}

InputPanels::~InputPanels() {
  // The callback and both onUnload handlers hold this. They are cut off first, so that a window
  // closing while the members are destroyed does not call into a half-destroyed object.
  panel_.Unsubscribe(subscription_);
  form1_->onUnload = nullptr;
  form3_->onUnload = nullptr;
}

void InputPanels::ShowAll() {
  for (int row = 1; row <= truss::kMaxNodes; ++row) {
    for (NodeText which : kNodeTexts) {
      ShowText(NodeBox(nodal_, row, which), panel_.Text(row, which));
      ShowReading(NodeBox(nodal_, row, which), panel_.Text(row, which));
    }
    for (NodeFlag which : kNodeFlags)
      ShowFlag(FlagBox(nodal_, row, which), panel_.Flag(row, which));
  }
  for (int row = 1; row <= truss::kMaxElements; ++row) {
    for (ElementText which : kElementTexts) {
      ShowText(ElementBox(element_, row, which), panel_.Text(row, which));
      ShowReading(ElementBox(element_, row, which), panel_.Text(row, which));
    }
  }
  ShowText(*ModulusBox(nodal_), panel_.E0Text());
  ShowReading(*ModulusBox(nodal_), panel_.E0Text(), panel_.E0Value());
  ShowText(*IndeterminacyBox(element_), panel_.IndeterminacyText());
}

void InputPanels::ShowPanelChange(const truss::PanelChange& change) {
  using Kind = truss::PanelChange::Kind;
  switch (change.kind) {
    case Kind::NodeText:
      ShowText(NodeBox(nodal_, change.row, change.nodeText),
               panel_.Text(change.row, change.nodeText));
      ShowReading(NodeBox(nodal_, change.row, change.nodeText),
                  panel_.Text(change.row, change.nodeText));
      break;
    case Kind::NodeFlag:
      ShowFlag(FlagBox(nodal_, change.row, change.nodeFlag),
               panel_.Flag(change.row, change.nodeFlag));
      break;
    case Kind::ElementText:
      ShowText(ElementBox(element_, change.row, change.elementText),
               panel_.Text(change.row, change.elementText));
      ShowReading(ElementBox(element_, change.row, change.elementText),
                  panel_.Text(change.row, change.elementText));
      break;
    case Kind::E0Text:
      ShowText(*ModulusBox(nodal_), panel_.E0Text());
      ShowReading(*ModulusBox(nodal_), panel_.E0Text(), panel_.E0Value());
      ShowE0State();
      break;
    case Kind::Indeterminacy:
      ShowText(*IndeterminacyBox(element_), panel_.IndeterminacyText());
      break;
    case Kind::Actions:  // the Actions window shows them
      break;
  }
}

// While the E0 box holds no number (emptied or a lone sign while the user
// retypes it) the value keeps the last number; the user is told once.
void InputPanels::ShowE0State() {
  const bool number = panel_.E0TextIsNumber();
  // Only a change between number and no number goes on: emptying the box and then typing "-" are
  // two edits but give one warning.
  if (number == e0WasNumber_) return;
  e0WasNumber_ = number;
  if (!number) {
    e0Warning_ = "E0 is not a number; " + truss::NumberText(panel_.E0Value()) + " kept.";
    truss::ShowError(*status_, e0Warning_);
  } else if (status_->Text() == e0Warning_) {
    // The line is cleared only while it still shows this very warning, so a message that came
    // later is kept.
    status_->Show(truss::kBlack, "");
  }
}

void InputPanels::WireNodalWindow() {
  for (int row = 1; row <= truss::kMaxNodes; ++row) {
    for (NodeText which : kNodeTexts) {
      toolkit::TextBox& box = NodeBox(nodal_, row, which);
      box.onChange = [this, row, which, &box] {
        const truss::HistoryStep step = truss::TypingStep(row, which);
        history_->Typed(truss::StepStatusName(step), step,
                        [&] { panel_.SetText(row, which, box.Text()); });
      };
      box.onFocusOut = [this] { history_->CloseTyping(); };
    }
    for (NodeFlag which : kNodeFlags) {
      toolkit::CheckBox& box = FlagBox(nodal_, row, which);
      box.onChange = [this, row, which, &box] {
        const bool ticked = box.IsChecked();
        history_->Apply(truss::TickStep(row, which, ticked),
                        [&] { panel_.SetFlag(row, which, ticked); });
      };
    }
  }
  ModulusBox(nodal_)->onChange = [this] {
    history_->Typed("typing in E0", truss::StepOf(truss::StepKind::kTypingE0),
                    [this] { panel_.SetE0Text(ModulusBox(nodal_)->Text()); });
  };
  ModulusBox(nodal_)->onFocusOut = [this] { history_->CloseTyping(); };
  ResetButton(nodal_)->onClick = [this] { DataReset(); };
  EndButton(nodal_)->onClick = [this] { EndProgram(); };

  // Closing either input window ends the program: it takes the other along.
  form1_->onUnload = [this] {
    if (actions_) actions_->Close();
    if (std::exchange(unloading_, true)) return;
    form3_->Close();
  };
  form3_->onUnload = [this] {
    if (actions_) actions_->Close();
    if (std::exchange(unloading_, true)) return;
    form1_->Close();
  };
}

void InputPanels::WireElementWindow() {
  for (int row = 1; row <= truss::kMaxElements; ++row) {
    for (ElementText which : kElementTexts) {
      toolkit::TextBox& box = ElementBox(element_, row, which);
      box.onChange = [this, row, which, &box] {
        const truss::HistoryStep step = truss::TypingStep(row, which);
        history_->Typed(truss::StepStatusName(step), step,
                        [&] { panel_.SetText(row, which, box.Text()); });
      };
      box.onFocusOut = [this] { history_->CloseTyping(); };
    }
  }
}

void InputPanels::WireFilePanel() {
  NodalControls& c = nodal_;
  const std::string current = toolkit::CurrentDirectory();
  // These SetDrive and SetPath calls come before the handlers are wired, so the lists do not pull
  // each other along yet; that is why both file lists are given their paths by hand below.
  for (toolkit::DriveList* drive : {InputDrives(c), SaveDrives(c)}) drive->SetDrive(current);
  for (toolkit::DirectoryList* dir : {InputDirectories(c), SaveDirectories(c)})
    dir->SetPath(current);
  InputFiles(c)->SetPath(InputDirectories(c)->Path());
  SaveFiles(c)->SetPath(SaveDirectories(c)->Path());

  InputDrives(c)->onChange = [this] {
    DriveChanged(*InputDrives(nodal_), *InputDirectories(nodal_), truss::kRed);
  };
  SaveDrives(c)->onChange = [this] {
    DriveChanged(*SaveDrives(nodal_), *SaveDirectories(nodal_), truss::kBlack);
  };
  InputDirectories(c)->onChange = [this] {
    InputFiles(nodal_)->SetPath(InputDirectories(nodal_)->Path());
  };
  SaveDirectories(c)->onChange = [this] {
    SaveFiles(nodal_)->SetPath(SaveDirectories(nodal_)->Path());
  };

  // The name is set directly as well as through the box's onChange: the box may already show it
  // while currentFileName_ came from the other box.
  auto click = [this](toolkit::FileList& list, toolkit::TextBox& box) {
    currentFileName_ = list.FileName();
    box.SetText(currentFileName_);
  };
  InputFiles(c)->onClick = [this, click] { click(*InputFiles(nodal_), *InputName(nodal_)); };
  SaveFiles(c)->onClick = [this, click] { click(*SaveFiles(nodal_), *SaveName(nodal_)); };
  // The name must be taken before Input runs, as Input reads currentFileName_ and not the box.
  InputFiles(c)->onDoubleClick = [this, click] {
    click(*InputFiles(nodal_), *InputName(nodal_));
    Input();
  };
  SaveFiles(c)->onDoubleClick = [this, click] {
    click(*SaveFiles(nodal_), *SaveName(nodal_));
    Save();
  };
  // Both boxes write the same currentFileName_, so the one changed last gives the name that Input
  // and Save use.
  InputName(c)->onChange = [this] { currentFileName_ = InputName(nodal_)->Text(); };
  SaveName(c)->onChange = [this] { currentFileName_ = SaveName(nodal_)->Text(); };

  InputButton(c)->onClick = [this] { Input(); };
  SaveButton(c)->onClick = [this] { Guarded([this] { Save(); }); };
  AnalyzeButton(c)->onClick = [this] {
    if (options_.analyze) Guarded([this] { options_.analyze(*this); });
  };
  PostProcessButton(c)->onClick = [this] {
    if (options_.postProcess) Guarded([this] { options_.postProcess(*this); });
  };
  AnalyzeButton(c)->SetEnabled(static_cast<bool>(options_.analyze));
  PostProcessButton(c)->SetEnabled(static_cast<bool>(options_.postProcess));
}

void InputPanels::WireModelView() {
  const ModelViewOption& view = options_.modelView;
  // rowSelected takes a node row and a member row, 0 standing for none: (5, 0) is node 5, (0, 5)
  // is member 5, and (0, 0) selects nothing.
  if (view.rowSelected) {
    for (int row = 1; row <= truss::kMaxNodes; ++row)
      for (NodeText which : kNodeTexts)
        NodeBox(nodal_, row, which).onFocusIn = [this, row] {
          options_.modelView.rowSelected(row, 0);
        };
    for (int row = 1; row <= truss::kMaxElements; ++row)
      for (ElementText which : kElementTexts)
        ElementBox(element_, row, which).onFocusIn = [this, row] {
          options_.modelView.rowSelected(0, row);
        };
    // A box of no row selects nothing.
    for (toolkit::TextBox* box : {ModulusBox(nodal_), InputName(nodal_), SaveName(nodal_)})
      box->onFocusIn = [this] { options_.modelView.rowSelected(0, 0); };
  }
  if (!view.toggle) return;
  for (toolkit::Window* window : {form1_.get(), form3_.get()}) {
    window->AddContextMenu([this] {
      toolkit::MenuItem item;
      item.caption = toolkit::Translated("Form1", captions::kModelViewItem) + "\t" +
                     captions::kModelViewShortcut;
      item.handler = [this] { options_.modelView.toggle(); };
      return std::vector<toolkit::MenuItem>{item};
    });
    window->AddShortcut(captions::kModelViewShortcut, [this] { options_.modelView.toggle(); });
  }
}

void InputPanels::WireActionsWindow() {
  if (!options_.actionsWindow) return;
  actions_ = std::make_unique<ActionsWindow>(panel_, *history_);
  auto toggle = [this] { actions_->Toggle(); };
  // Its menu item comes after the history's (WireHabits).
  for (toolkit::Window* window : {form1_.get(), form3_.get()})
    window->AddShortcut(kActionsShortcut, toggle);
  toolkit::Window& w = actions_->Window();
  // Below the input windows (the model view opens to their right) where the
  // screen has room, else beside them.
  const toolkit::Rect inputs =
      toolkit::Bounding({form1_->Left(), form1_->Top(), kForm1Width, kForm1Height},
                        {form3_->Left(), form3_->Top(), kForm3Width, kForm3Height});
  const std::optional<toolkit::Rect> screen = toolkit::ScreenArea();
  const toolkit::Place below{inputs.left, inputs.top + inputs.height + 240};
  const toolkit::Place place =
      toolkit::KeepOnScreen(below, kActionsWidth, kActionsHeight, screen) == below
          ? below
          : toolkit::PlaceBeside(inputs, kActionsWidth, kActionsHeight, 240, 0, screen);
  w.Move(place.left, place.top);
  w.AddShortcut(kActionsShortcut, toggle);
  w.onUndoShortcut = [this] { Undo(); };
  w.onRedoShortcut = [this] { Redo(); };
  w.onFileDropped = [this](const std::string& path) { OpenFile(path); };
  w.AddContextMenu([this] { return HistoryMenu(); });
  if (options_.modelView.toggle)
    w.AddShortcut(captions::kModelViewShortcut, [this] { options_.modelView.toggle(); });
}

// A row out of range, such as 0, is passed over. When both rows are given, the member gets the
// focus last. Where rowSelected is set, moving the focus can report the row back through
// onFocusIn.
void InputPanels::SelectRow(int node, int member) {
  if (node >= 1 && node <= truss::kMaxNodes) NodeBox(nodal_, node, NodeText::X).Focus();
  if (member >= 1 && member <= truss::kMaxElements) {
    // Element row 1's left node is fixed: its first box that can be typed in.
    toolkit::TextBox& left = ElementBox(element_, member, ElementText::Left);
    (left.IsEnabled() ? left : ElementBox(element_, member, ElementText::Right)).Focus();
  }
}

void InputPanels::DriveChanged(toolkit::DriveList& drive, toolkit::DirectoryList& dir,
                               truss::Colour colour) {
  // The directory list keeps its directory; the drive list keeps the choice.
  if (dir.SetToDrive(drive.Drive())) return;
  status_->Beep();
  status_->Show(colour, captions::kDriveCannotBeAccessed);
}

void InputPanels::SetInputWindowsEnabled(bool enabled) {
  form1_->SetEnabled(enabled);
  form3_->SetEnabled(enabled);
  if (actions_) actions_->SetEnabled(enabled);
  if (options_.modelView.setEnabled) options_.modelView.setEnabled(enabled);
}

WindowPosition InputPanels::Form1Position() const { return {form1_->Left(), form1_->Top()}; }
WindowPosition InputPanels::Form3Position() const { return {form3_->Left(), form3_->Top()}; }

// Stores the completed name, so that ReportInputFailure and the next command see it too; the box
// goes on showing what was typed.
std::string InputPanels::CompletedName() {
  currentFileName_ = CompleteFileName(currentFileName_);
  return currentFileName_;
}

void InputPanels::ShowForgottenNotice() {
  if (!std::exchange(forgottenNoticeDue_, false)) return;
  truss::ShowInfo(*status_, "Undo keeps the newest " + std::to_string(history_->Capacity()) +
                                " steps: the oldest are forgotten from now on.");
}

void InputPanels::DataReset() {
  inCommand_ = true;
  history_->Apply(truss::StepOf(truss::StepKind::kDataReset),
                  [this] { truss::ResetPanels(panel_); });
  InputName(nodal_)->SetText("");
  SaveName(nodal_)->SetText("");
  // Also when both boxes were empty already and a completed name remained.
  currentFileName_.clear();
  truss::ShowInfo(*status_, captions::kDataHaveBeenReset);
  inCommand_ = false;
  ShowForgottenNotice();
}

void InputPanels::EndProgram() {
  if (MayEnd()) toolkit::QuitNow();
}

void InputPanels::Input() {
  try {
    status_->Show(truss::kBlack, "");
    const std::string name = CompletedName();
    const std::string path = PathInDirectory(InputDirectories(nodal_)->Path(), name);
    // A file that does not open at all is a mistyped name or a folder, not a
    // file of the older format: it is said, and nothing else changes.
    if (const int error = truss::OpenFailure(path); error != 0) {
      ShowOpenFailure(name, error);
      return;
    }
    truss::DataFileReadResult read;
    read.message = "no reader";
    {
      inCommand_ = true;
      struct Ending {
        bool& inCommand;
        ~Ending() { inCommand = false; }
      } ending{inCommand_};
      history_->Apply(truss::InputStep(name), [&] {
        if (options_.input.read) read = options_.input.read(path, panel_);
      });
    }
    if (!read && read.beyondCapacity) {
      // A whole model, only larger than the windows: said, nothing changed.
      truss::ShowError(*status_, truss::BeyondWindowsText(name, *read.beyondCapacity));
      return;
    }
    if (!read && (read.file.kind == truss::FileFailureKind::kTooLarge ||
                  read.file.kind == truss::FileFailureKind::kNulByte)) {
      // A file too large, or none of text, is no file of the older format.
      truss::ShowError(*status_, truss::FileFailureLine(truss::FileAction::kRead, name, read.file));
      return;
    }
    if (!read) {
      ReportInputFailure(read.message);
      return;
    }
    clean_ = truss::CapturePanelState(panel_);
    RememberFile(path);
    // Said once, with the read: Save writes no block the panels do not hold.
    truss::ShowInfo(
        *status_, "Data input from " + name + "." +
                      (read.actionsLeftOut ? " Its actions block is left out: the older format has "
                                             "no actions, and Save writes none."
                                           : ""));
    ShowForgottenNotice();
  } catch (const std::exception& error) {
    ReportInputFailure(error.what());
  } catch (...) {
    ReportInputFailure("unknown failure");
  }
}

void InputPanels::Guarded(const std::function<void()>& command) {
  // Memory running out, say: the command fails in red, the program runs on.
  try {
    command();
  } catch (const std::exception& error) {
    truss::ShowError(*status_, error.what());
  }
}

// The option chooses the way. StatusLine gives the reason in one line; the other way does not show
// it, but beeps, puts up the advice and disables two buttons.
void InputPanels::ReportInputFailure(const std::string& reason) {
  if (options_.input.onFailure == InputCommand::OnFailure::StatusLine) {
    truss::ShowError(*status_,
                     truss::FileFailureLine(truss::FileAction::kRead, currentFileName_, reason));
    return;
  }
  // Most often a file of the older format, which has no second moments of
  // area: the help paragraphs send the user to the converter, and the
  // commands that need a model read by this program stay off from now on.
  for (int k = 0; k < 3; ++k) status_->Beep();
  for (int k = 0; k < 4; ++k)
    HelpLabels(nodal_)[k]->SetCaption(toolkit::Translated("Form1", captions::kOldDataHelp[k]));
  PostProcessButton(nodal_)->SetEnabled(false);
  AnalyzeButton(nodal_)->SetEnabled(false);
}

// A file with contents takes two presses: the first arms and warns, the second writes. The flag
// falls only after a write that succeeded, and clean_ and the recent files move only then.
void InputPanels::Save() {
  const std::string name = CompletedName();
  const std::string path = PathInDirectory(SaveDirectories(nodal_)->Path(), name);
  // A missing file, or one whose length cannot be learnt, counts as empty;
  // the write then reports what is wrong with the path.
  std::error_code error;
  // On failure this overload sets error and returns the largest uintmax_t, so error has to be
  // tested along with length > 0.
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  // A file of 0 bytes is written over without a warning; one of 1 byte asks first.
  if (!overwriteArmed_ && !error && length > 0) {
    overwriteArmed_ = true;
    truss::ShowError(*status_, "File " + name + " exists!");
    return;
  }
  const truss::DataFileWriteResult written = truss::WriteDataFile(path, panel_, *fileSystem_);
  if (!written) {
    // Nothing was written: the old file is intact and the next press retries.
    truss::ShowError(*status_, truss::DataFileWriteLine(written, truss::FileNameOf(path)));
    return;
  }
  overwriteArmed_ = false;
  clean_ = truss::CapturePanelState(panel_);
  RememberFile(path);
  truss::ShowInfo(*status_, "Data saved on " + name + ".");
  // The lists are read again; each directory list stays where it was.
  InputDrives(nodal_)->onChange();
  // The handlers are called by hand, since no selection changed. Input's side is refreshed too, as
  // it may stand in the folder just written.
  InputDirectories(nodal_)->onChange();
  SaveDrives(nodal_)->onChange();
  SaveDirectories(nodal_)->onChange();
}

}  // namespace panels
