// The directory listing for the lists: subdirectories and files matching a
// pattern, in name order, and the path helpers they use.
#include "toolkit/dir_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "toolkit/toolkit.h"

namespace toolkit {

namespace fs = std::filesystem;

namespace {

char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool MatchesOne(std::string_view name, std::string_view pattern) {
  // Iterative glob with one backtracking point, the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

template <class Keep>
std::vector<std::string> List(const std::string& directory, Keep keep) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) return names;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (keep(*it, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

}  // namespace

std::string NormalisePath(const std::string& path) {
  fs::path p = path.empty() ? fs::path(CurrentDirectory()) : fs::path(path);
  if (p.is_relative()) p = fs::path(CurrentDirectory()) / p;
  std::string normal = p.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string ParentDirectory(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::string WithoutTrailingSeparator(std::string path) {
  if (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

bool CanReadDirectory(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  ::closedir(dir);
  return true;
}

bool NameLess(std::string_view a, std::string_view b) {
  const auto folded = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Fold(x) < Fold(y); });
  if (folded) return true;
  const auto reversed = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return Fold(x) < Fold(y); });
  return !reversed && a < b;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = pattern.find(';', start);
    std::string_view one = pattern.substr(start, end == std::string_view::npos ? end : end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty() && MatchesOne(name, one)) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::vector<std::string> ListSubdirectories(const std::string& directory) {
  return List(directory, [](const fs::directory_entry& entry, const std::string&) {
    std::error_code error;
    return entry.is_directory(error);
  });
}

std::vector<std::string> ListFiles(const std::string& directory, std::string_view pattern) {
  return List(directory, [pattern](const fs::directory_entry& entry, const std::string& name) {
    std::error_code error;
    return entry.is_regular_file(error) && MatchesPattern(name, pattern);
  });
}

}  // namespace toolkit
