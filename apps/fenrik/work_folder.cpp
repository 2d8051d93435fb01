// Preparing the folder of Fenrik's work files.
#include "apps/fenrik/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fenrik {

PreparedFolder PrepareChosenFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return {"", "the working folder must not be empty"};
  std::error_code error;
  fs::path path = fs::absolute(fs::path(folder), error);
  if (error) return {folder, folder + ": " + error.message()};
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();

  if (!fs::is_directory(text, error)) {
    if (fs::exists(fs::symlink_status(text, error)) && !fs::exists(text, error))
      return {text, text + ": a link to nothing"};
    if (fs::exists(text, error)) return {text, text + ": not a folder"};
    fs::create_directories(text, error);
    if (error) return {text, text + ": cannot be created: " + error.message()};
  }
  if (::access(text.c_str(), R_OK | X_OK) != 0) return {text, text + ": " + std::strerror(errno)};
  return {text, ""};
}

}  // namespace fenrik
