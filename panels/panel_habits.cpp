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
#include "panels/captions.h"
#include "panels/input_panels.h"
#include "toolkit/user_settings.h"

namespace panels {
namespace {

std::string Text(const char* text) { return toolkit::Translated("Form1", text); }
std::string Text(const char* text, const std::string& argument) {
  return toolkit::Translated("Form1", text, argument);
}

toolkit::MenuItem Item(std::string caption, std::function<void()> handler, bool enabled = true) {
  toolkit::MenuItem item;
  item.caption = std::move(caption);
  item.handler = std::move(handler);
  item.enabled = enabled;
  return item;
}

// The history names its steps in English, as the status line says them
// ("Undone: typing in node 4 x."); the menu shows them in the window's
// language. Each form of name the panels give has its caption here: %1 the
// node or member, %2 the box or the direction; an unknown name shows as it is.
constexpr const char* kInputStep = toolkit::WindowText("Form1", "%1 の読み込み");
constexpr const char* kSizeMembersStep = toolkit::WindowText("Form1", "部材の選定");
constexpr const char* kTypingE0Step = toolkit::WindowText("Form1", "E0 の入力");
constexpr const char* kTypingNodeStep = toolkit::WindowText("Form1", "節点 %1 の %2 の入力");
constexpr const char* kTypingMemberStep = toolkit::WindowText("Form1", "部材 %1 の %2 の入力");
constexpr const char* kFixingStep = toolkit::WindowText("Form1", "節点 %1 の %2 方向の固定");
constexpr const char* kFreeingStep = toolkit::WindowText("Form1", "節点 %1 の %2 方向の固定の解除");
constexpr std::pair<const char*, const char*> kBoxWords[] = {
    {"load x", toolkit::WindowText("Form1", "荷重 x")},
    {"load z", toolkit::WindowText("Form1", "荷重 z")},
    {"left node", toolkit::WindowText("Form1", "左節点")},
    {"right node", toolkit::WindowText("Form1", "右節点")},
};

std::string Filled(const char* text, const std::string& first, const std::string& second) {
  return truss::FillPlaceholders(Text(text), {first, second});
}

std::string StepCaption(const std::string& name) {
  const auto after = [&](const char* prefix) -> std::optional<std::string> {
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    return name.substr(std::strlen(prefix));
  };
  // "4 load x": the number, then the box's word in the window's language.
  const auto numbered =
      [](const std::string& rest) -> std::optional<std::pair<std::string, std::string>> {
    const std::size_t blank = rest.find(' ');
    if (blank == 0 || blank == std::string::npos || rest.find_first_not_of("0123456789") != blank)
      return std::nullopt;
    std::string word = rest.substr(blank + 1);
    for (const auto& [english, caption] : kBoxWords)
      if (word == english) word = Text(caption);
    return std::pair{rest.substr(0, blank), word};
  };
  if (name == "Data Reset") return Text(captions::kDataReset);
  if (name == "Size members") return Text(kSizeMembersStep);
  if (name == "typing in E0") return Text(kTypingE0Step);
  if (const auto file = after("Input of ")) return Text(kInputStep, *file);
  const std::pair<const char*, const char*> forms[] = {
      {"typing in node ", kTypingNodeStep},
      {"typing in member ", kTypingMemberStep},
      {"fixing node ", kFixingStep},
      {"freeing node ", kFreeingStep},
  };
  for (const auto& [prefix, caption] : forms) {
    std::optional<std::string> rest = after(prefix);
    if (!rest) continue;
    const bool tick = caption == kFixingStep || caption == kFreeingStep;
    if (tick) {  // "2 in x"
      const std::size_t in = rest->find(" in ");
      if (in == std::string::npos) return name;
      rest = rest->substr(0, in) + " " + rest->substr(in + 4);
    }
    if (const auto parts = numbered(*rest)) return Filled(caption, parts->first, parts->second);
    return name;
  }
  return name;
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
}

void InputPanels::ApplyStep(const std::string& name, const std::function<void()>& change) {
  history_->Apply(name, change);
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
  const std::string undo = history_->UndoName();
  const std::string redo = history_->RedoName();
  const std::string undoCaption =
      undo.empty() ? Text(captions::kUndoItem) : Text(captions::kUndoStepItem, StepCaption(undo));
  const std::string redoCaption =
      redo.empty() ? Text(captions::kRedoItem) : Text(captions::kRedoStepItem, StepCaption(redo));
  return {Item(
              undoCaption + "\tCtrl+Z", [this] { Undo(); }, !undo.empty()),
          Item(
              redoCaption + "\tCtrl+Shift+Z", [this] { Redo(); }, !redo.empty())};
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
