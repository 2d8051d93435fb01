// The folder Fenrik writes its scratch file, report and pictures into, and
// how it is chosen: the folder given with --workdir; else, for an installed
// copy, the per-user folder; else the program's folder when the user can
// write there, and the per-user folder when not.
#pragma once

#include <optional>
#include <string>

namespace fenrik {

// An explicitly chosen folder made ready: created (with its parents) when
// missing, the path made absolute, with no trailing separator. It is refused
// when it cannot be created, is not a folder, or cannot be listed and
// entered. A read-only folder is accepted, as a program directory that
// cannot be written is: Post-Process still reads what it holds.
struct [[nodiscard]] ChosenFolderResult {
  bool ok = false;
  std::string message;  // why not: the folder and the reason, for stderr
  explicit operator bool() const { return ok; }
  std::string folder;
};
ChosenFolderResult PrepareChosenFolder(const std::string& folder);

// $XDG_DATA_HOME/fenrik when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/fenrik, the home from the password database when HOME
// is unset, empty or not absolute. Null arguments stand for unset variables.
std::string PerUserFolder(const char* xdgDataHome, const char* home);

enum class WorkFolderReason {
  Chosen,                    // --workdir
  Installed,                 // the per-user folder of an installed copy
  ProgramFolder,             // the program's own folder
  ProgramFolderNotWritable,  // the per-user folder instead
  ProgramFolderUnknown,      // no folder: the commands refuse
};

struct WorkFolderChoice {
  std::string folder;
  WorkFolderReason reason = WorkFolderReason::ProgramFolder;
};

// installBindir is the folder the build installs the programs into; a copy
// whose program folder is that folder (the same directory, under any name)
// is an installed one. Without a program folder the choice is no folder.
WorkFolderChoice ChooseWorkFolder(const std::optional<std::string>& chosen,
                                  const std::optional<std::string>& programFolder,
                                  const std::string& installBindir,
                                  const std::string& perUserFolder);

// The choice in words, for --help: "the per-user folder of this installed copy".
std::string WorkFolderReasonText(WorkFolderReason reason);

// Creates the per-user folder and its missing parents, private to the user
// (mode 0700, as the base directory rules ask). Returns the reason on failure.
struct [[nodiscard]] PerUserFolderResult {
  bool ok = false;
  std::string message;  // the system's reason
  explicit operator bool() const { return ok; }
};
PerUserFolderResult CreatePerUserFolder(const std::string& folder);

}  // namespace fenrik
