// Preparing the folder of Fenrik's work files.
#include "apps/fenrik/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fenrik {

ChosenFolderResult PrepareChosenFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  ChosenFolderResult result;
  const auto refuse = [&result](std::string message) {
    result.message = std::move(message);
    return result;
  };
  if (folder.empty()) return refuse("the working folder must not be empty");
  std::error_code error;
  const fs::path path = fs::absolute(fs::path(folder), error);
  if (error) return refuse(folder + ": " + error.message());
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();

  if (!fs::is_directory(text, error)) {
    if (fs::exists(fs::symlink_status(text, error)) && !fs::exists(text, error))
      return refuse(text + ": a link to nothing");
    if (fs::exists(text, error)) return refuse(text + ": not a folder");
    fs::create_directories(text, error);
    if (error) return refuse(text + ": cannot be created: " + error.message());
  }
  if (::access(text.c_str(), R_OK | X_OK) != 0) return refuse(text + ": " + std::strerror(errno));
  result.ok = true;
  result.folder = text;
  return result;
}

}  // namespace fenrik
