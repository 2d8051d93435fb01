// The folder Fenrik writes its scratch file, report and pictures into.
#pragma once

#include <optional>
#include <string>

namespace fenrik {

// An explicitly chosen folder made ready: created (with its parents) when
// missing, the path made absolute, with no trailing separator. It is refused
// when it cannot be created, is not a folder, or cannot be listed and
// entered. A read-only folder is accepted, as a program directory that
// cannot be written is: Post-Process still reads what it holds.
struct ChosenFolderResult {
  bool ok = false;
  std::string message;  // why not: the folder and the reason, for stderr
  explicit operator bool() const { return ok; }
  std::string folder;
};
ChosenFolderResult PrepareChosenFolder(const std::string& folder);

}  // namespace fenrik
