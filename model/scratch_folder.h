// A folder of the program's own for work files: made fresh, and removed
// with everything in it when it goes.
#pragma once

#include <string>

namespace truss {

class ScratchFolder {
 public:
  // A new folder inside parent, or inside the system's temporary folder
  // ($TMPDIR, else /tmp) when parent is empty.
  explicit ScratchFolder(const std::string& parent = "");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  explicit operator bool() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  // Why the folder could not be made (the system's reason), when it was not.
  const std::string& Refusal() const { return refusal_; }

 private:
  std::string path_;
  std::string refusal_;
};

}  // namespace truss
