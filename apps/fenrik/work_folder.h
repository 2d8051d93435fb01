// The folder Fenrik writes its scratch file, report and pictures into.
#pragma once

#include <optional>
#include <string>

namespace fenrik {

// Makes an explicitly chosen folder ready: creates it (and its parents) when
// missing and makes the path absolute, with no trailing separator. Returns
// the folder, or the reason it cannot be used: it cannot be created, is not a
// folder, or cannot be listed and entered. A read-only folder is accepted, as
// a program directory that cannot be written is: Post-Process still reads
// what it holds.
struct PreparedFolder {
  std::string folder;
  std::string refusal;  // empty when the folder can be used
  explicit operator bool() const { return refusal.empty(); }
};
PreparedFolder PrepareChosenFolder(const std::string& folder);

}  // namespace fenrik
