// Choosing and preparing the folder of Fenrik's work files.
#include "apps/fenrik/work_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/unreachable.h"

namespace fenrik {
namespace {

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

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

std::string PerUserFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    std::string base = xdgDataHome;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return (base == "/" ? "" : base) + "/fenrik";
  }
  // A relative HOME would put the folder wherever the program was started:
  // it is ignored, as a relative XDG_DATA_HOME is.
  std::string homeFolder = home != nullptr && home[0] == '/' ? home : "";
  if (homeFolder.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
      homeFolder = user->pw_dir;
  }
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  if (homeFolder == "/") homeFolder.clear();
  return homeFolder + "/.local/share/fenrik";
}

WorkFolderChoice ChooseWorkFolder(const std::optional<std::string>& chosen,
                                  const std::optional<std::string>& programFolder,
                                  const std::string& installBindir,
                                  const std::string& perUserFolder) {
  if (chosen) return {*chosen, WorkFolderReason::Chosen};
  // Whether this copy is installed cannot be told: Analyze and Post-Process
  // refuse, rather than guess a folder.
  if (!programFolder) return {"", WorkFolderReason::ProgramFolderUnknown};
  // Even root, who may write there, keeps the system's folder clean.
  if (SameDirectory(*programFolder, installBindir))
    return {perUserFolder, WorkFolderReason::Installed};
  if (::access(programFolder->empty() ? "/" : programFolder->c_str(), W_OK) != 0)
    return {perUserFolder, WorkFolderReason::ProgramFolderNotWritable};
  return {*programFolder, WorkFolderReason::ProgramFolder};
}

std::string WorkFolderReasonText(WorkFolderReason reason) {
  switch (reason) {
    case WorkFolderReason::Chosen:
      return "the folder given with --workdir";
    case WorkFolderReason::Installed:
      return "the per-user folder of this installed copy";
    case WorkFolderReason::ProgramFolder:
      return "the program's own folder";
    case WorkFolderReason::ProgramFolderNotWritable:
      return "the per-user folder, as the program's folder cannot be written";
    case WorkFolderReason::ProgramFolderUnknown:
      return "none: the program's folder cannot be found, so Analyze and Post-Process write nothing";
  }
  truss::Unreachable();
}

PerUserFolderResult CreatePerUserFolder(const std::string& folder) {
  PerUserFolderResult result;
  // Each missing component in turn, so that every folder made is private.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      result.message = part + ": " + std::strerror(errno);
      return result;
    }
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    result.message = folder + ": not a folder";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace fenrik
