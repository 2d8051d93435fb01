// The input windows' desktop habits: undo and redo through the panels'
// history, the question before unsaved edits are lost, model files opened by
// name or by dropping them, and the recent files in the context menu.
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/file_failure.h"
#include "model/file_probe.h"
#include "model/text_fill.h"
#include "model/unreachable.h"
#include "panels/actions_window.h"
#include "panels/captions.h"
#include "panels/input_panels.h"
#include "toolkit/user_settings.h"

namespace panels {
namespace {

std::string Text(const char* text) { return toolkit::Translated("Form1", text); }

toolkit::MenuItem Item(std::string caption, std::function<void()> handler, bool enabled = true) {
  toolkit::MenuItem item;
  item.caption = std::move(caption);
  item.handler = std::move(handler);
  item.enabled = enabled;
  return item;
}

// The history keeps its steps as values (model/history_step.h); the status
// line says them in English ("Undone: typing in node 4 x."), the menu in the
// window's language: %1 the node or member, %2 the box or the direction.
constexpr const char* kInputStep = toolkit::WindowText("Form1", "%1 の読み込み");
constexpr const char* kSizeMembersStep = toolkit::WindowText("Form1", "部材の選定");
constexpr const char* kTypingE0Step = toolkit::WindowText("Form1", "E0 の入力");
constexpr const char* kTypingNodeStep = toolkit::WindowText("Form1", "節点 %1 %2 の入力");
constexpr const char* kTypingMemberStep = toolkit::WindowText("Form1", "部材 %1 %2 の入力");
constexpr const char* kTypingActionStep = toolkit::WindowText("Form1", "%1 の入力");
constexpr const char* kFixingStep = toolkit::WindowText("Form1", "節点 %1 %2 方向の固定");
constexpr const char* kFreeingStep = toolkit::WindowText("Form1", "節点 %1 %2 方向の固定の解除");
constexpr const char* kLoadXWord = toolkit::WindowText("Form1", "荷重 x");
constexpr const char* kLoadZWord = toolkit::WindowText("Form1", "荷重 z");
constexpr const char* kLeftNodeWord = toolkit::WindowText("Form1", "左節点");
constexpr const char* kRightNodeWord = toolkit::WindowText("Form1", "右節点");

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The form in the window's language with %1, %2 filled in. Japanese sets no
// blank between two Japanese words ("節点 2 左節点の入力をやり直す"): a blank
// of the form goes where a number or a Latin word stands beside it, and a
// value keeps its own blanks (a file's name).
std::string Filled(const char* text, const std::vector<std::string>& values) {
  const std::string form = Text(text);
  const auto placeholder = [&](std::size_t at) -> const std::string* {
    if (at + 1 >= form.size() || form[at] != '%' || form[at + 1] < '1' || form[at + 1] > '9')
      return nullptr;
    const auto k = static_cast<std::size_t>(form[at + 1] - '1');
    return k < values.size() ? &values[k] : nullptr;
  };
  std::string out;
  for (std::size_t at = 0; at < form.size(); ++at) {
    if (const std::string* value = placeholder(at)) {
      out += *value;
      ++at;
      continue;
    }
    if (form[at] == ' ' && !out.empty() && !IsAscii(out.back())) {
      const std::string* next = placeholder(at + 1);
      const char after = next != nullptr        ? (next->empty() ? ' ' : next->front())
                         : at + 1 < form.size() ? form[at + 1]
                                                : ' ';
      if (!IsAscii(after)) continue;
    }
    out += form[at];
  }
  return out;
}

// The box's word in the window's language; the symbols are the same in both.
std::string BoxCaption(truss::NodeText which) {
  switch (which) {
    case truss::NodeText::X:
    case truss::NodeText::Z:
      return truss::BoxWord(which);
    case truss::NodeText::LoadX:
      return Text(kLoadXWord);
    case truss::NodeText::LoadZ:
      return Text(kLoadZWord);
  }
  truss::Unreachable();
}
std::string BoxCaption(truss::ElementText which) {
  switch (which) {
    case truss::ElementText::Left:
      return Text(kLeftNodeWord);
    case truss::ElementText::Right:
      return Text(kRightNodeWord);
    case truss::ElementText::Area:
    case truss::ElementText::SecondMoment:
    case truss::ElementText::YoungRatio:
      return truss::BoxWord(which);
  }
  truss::Unreachable();
}

std::string StepCaption(const truss::HistoryStep& step) {
  const std::string row = std::to_string(step.row);
  switch (step.kind) {
    case truss::StepKind::kOther:
      return step.text;
    case truss::StepKind::kInput:
      return Filled(kInputStep, {step.text});
    case truss::StepKind::kDataReset:
      return Text(captions::kDataReset);
    case truss::StepKind::kSizeMembers:
      return Text(kSizeMembersStep);
    case truss::StepKind::kTypingNode:
      return Filled(kTypingNodeStep, {row, BoxCaption(step.nodeText)});
    case truss::StepKind::kTypingMember:
      return Filled(kTypingMemberStep, {row, BoxCaption(step.elementText)});
    case truss::StepKind::kTypingE0:
      return Text(kTypingE0Step);
    case truss::StepKind::kFixing:
    case truss::StepKind::kFreeing:
      return Filled(step.kind == truss::StepKind::kFixing ? kFixingStep : kFreeingStep,
                    {row, step.nodeFlag == truss::NodeFlag::FixX ? "x" : "z"});
    case truss::StepKind::kTypingAction:
      return Filled(kTypingActionStep,
                    {ActionBoxName(step.actionKind, step.row, step.actionField)});
  }
  truss::Unreachable();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

void InputPanels::WireHabits() {
  for (toolkit::Window* window : {form1_.get(), form3_.get()}) {
    window->onUndoShortcut = [this] { Undo(); };
    window->onRedoShortcut = [this] { Redo(); };
    window->onFileDropped = [this](const std::string& path) { OpenFile(path); };
    // Closing either window ends the program; the other one closes along
    // without asking again.
    window->onQueryUnload = [this] { return unloading_ || MayEnd(); };
    window->AddContextMenu([this] { return HistoryMenu(); });
  }
  form1_->AddContextMenu([this] { return RecentFilesMenu(); });
  if (!actions_) return;
  for (toolkit::Window* window : {form1_.get(), form3_.get()}) {
    window->AddContextMenu([this] {
      return std::vector<toolkit::MenuItem>{Item(
          Text(captions::kActionsItem) + "\t" + kActionsShortcut, [this] { actions_->Toggle(); })};
    });
  }
}

void InputPanels::ApplyStep(const truss::HistoryStep& step, const std::function<void()>& change) {
  history_->Apply(step, change);
}

void InputPanels::Undo() {
  if (const std::optional<std::string> undone = history_->Undo()) {
    truss::ShowInfo(*status_, "Undone: " + *undone + ".");
  } else {
    status_->Beep();
  }
}

void InputPanels::Redo() {
  if (const std::optional<std::string> redone = history_->Redo()) {
    truss::ShowInfo(*status_, "Redone: " + *redone + ".");
  } else {
    status_->Beep();
  }
}

std::vector<toolkit::MenuItem> InputPanels::HistoryMenu() {
  const std::optional<truss::HistoryStep> undo = history_->UndoStep();
  const std::optional<truss::HistoryStep> redo = history_->RedoStep();
  const std::string undoCaption =
      undo ? Filled(captions::kUndoStepItem, {StepCaption(*undo)}) : Text(captions::kUndoItem);
  const std::string redoCaption =
      redo ? Filled(captions::kRedoStepItem, {StepCaption(*redo)}) : Text(captions::kRedoItem);
  return {Item(
              undoCaption + "\tCtrl+Z", [this] { Undo(); }, undo.has_value()),
          Item(
              redoCaption + "\tCtrl+Shift+Z", [this] { Redo(); }, redo.has_value())};
}

std::vector<toolkit::MenuItem> InputPanels::RecentFilesMenu() {
  toolkit::MenuItem files = Item(Text(captions::kRecentFilesItem), {});
  toolkit::MenuItem folders = Item(Text(captions::kRecentFoldersItem), {});
  for (const std::string& path : toolkit::ReadSettingList(toolkit::kSettingRecentFiles)) {
    files.children.push_back(Item(path, [this, path] { OpenFile(path); }));
    const std::string folder = FolderOf(path);
    bool known = false;
    for (const toolkit::MenuItem& item : folders.children) known = known || item.caption == folder;
    if (known) continue;
    folders.children.push_back(Item(folder, [this, folder] {
      if (!MoveFilePanel(folder)) status_->Beep();
    }));
  }
  files.enabled = !files.children.empty();
  folders.enabled = !folders.children.empty();
  return {files, folders};
}

void InputPanels::RememberFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  toolkit::RememberRecentFile(error ? path : absolute.lexically_normal().string());
}

bool InputPanels::MoveFilePanel(const std::string& folder) {
  InputDrives(nodal_)->SetDrive(folder);
  if (!InputDirectories(nodal_)->SetPath(folder)) return false;
  SaveDrives(nodal_)->SetDrive(folder);
  SaveDirectories(nodal_)->SetPath(folder);
  return true;
}

// A sentence of its own, ending in a full stop, as the status line's own
// messages do: "Cannot read trus.dat: No such file or directory."
void InputPanels::ShowOpenFailure(const std::string& name, int error) {
  truss::ShowError(*status_, truss::FileFailureLine(truss::FileAction::kRead, name,
                                                    truss::SystemFailure(error)));
}

bool InputPanels::HasUnsavedEdits() const { return !(truss::CapturePanelState(panel_) == clean_); }

bool InputPanels::MayEnd() {
  if (!HasUnsavedEdits()) return true;
  const toolkit::SaveChangesQuestion question{options_.programName,
                                              Text(captions::kUnsavedEditsQuestion)};
  switch (toolkit::AskSaveChanges(*form1_, question)) {
    case toolkit::SaveChangesAnswer::Save:
      // As the Save button: a file that exists is refused until confirmed,
      // and the windows stay.
      Guarded([this] { Save(); });
      return !HasUnsavedEdits();
    case toolkit::SaveChangesAnswer::Discard:
      return true;
    case toolkit::SaveChangesAnswer::Cancel:
      break;
  }
  return false;
}

void InputPanels::OpenFile(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  absolute = absolute.lexically_normal();
  const std::string name = absolute.filename().string();
  const std::string folder = absolute.parent_path().string();
  if (!MoveFilePanel(folder)) {
    // The folder cannot be shown: the input list would read another one.
    const int failure = truss::OpenFailure(absolute.string());
    ShowOpenFailure(name, failure != 0 ? failure : ENOENT);
    return;
  }
  InputName(nodal_)->SetText(name);
  SaveName(nodal_)->SetText(name);
  currentFileName_ = name;
  Input();
}

}  // namespace panels
