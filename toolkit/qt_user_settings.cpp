// The settings file through QSettings in its INI form, at a path worked out
// here so that it follows the same rules as the per-user data folder.
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "toolkit/qt_support.h"
#include "toolkit/user_settings.h"

namespace toolkit {

namespace {

// Keeps settings as text, single values or lists, in one INI file of the user's. Every read and
// write opens its own QSettings on the path that UserSettingsPath works out afresh, so no settings
// object is held between calls. The list of recent files is built on the list functions, newest
// first, and LastModelFolder relies on that order.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Takes HOME if it is absolute, else the folder in the user's password entry; empty when neither
// is usable.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return home;
  // A relative HOME would put the file below whatever folder the program
  // was started in.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && IsAbsolute(entry->pw_dir)) {
    return entry->pw_dir;
  }
  return {};
}

// Every line blank, a comment, a [group] or a key=value, as QSettings writes
// them; no NUL byte.
bool LooksLikeSettings(std::string_view content) {
  if (content.find('\0') != std::string_view::npos) return false;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t end = std::min(content.find('\n', at), content.size());
    std::string_view line = content.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') continue;
    if (line.find('=') == std::string_view::npos) return false;
  }
  return true;
}

enum class SettingsFault { kNone, kTooLarge, kNotSettings };

// Why the file at path (its target, for a link) cannot be taken for settings.
SettingsFault SettingsFileFault(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return SettingsFault::kNone;  // none yet: a fresh one
  if (!S_ISREG(info.st_mode)) return SettingsFault::kNotSettings;
  if (static_cast<std::uintmax_t>(info.st_size) > kSettingsFileLimit)
    return SettingsFault::kTooLarge;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SettingsFault::kNone;  // unreadable: QSettings reads nothing either
  std::string content(kSettingsFileLimit + 1, '\0');
  std::size_t size = 0;
  for (ssize_t got = 1; got > 0 && size < content.size(); size += static_cast<std::size_t>(got)) {
    got = ::read(fd, content.data() + size, content.size() - size);
    if (got < 0 && errno == EINTR) got = 0;
    if (got <= 0) break;
  }
  ::close(fd);
  if (size > kSettingsFileLimit) return SettingsFault::kTooLarge;  // grew while read
  content.resize(size);
  return LooksLikeSettings(content) ? SettingsFault::kNone : SettingsFault::kNotSettings;
}

// The settings file of the run, checked at its first use: the path checked,
// whether it may be used, and the notice not yet taken.
struct SettingsFileState {
  std::string path;
  bool usable = true;
  std::string notice;
};

SettingsFileState& CheckedSettingsFile() {
  static SettingsFileState state;
  const std::string path = UserSettingsPath();
  if (path == state.path) return state;
  state = {path, true, {}};
  const SettingsFault fault = SettingsFileFault(path);
  if (fault == SettingsFault::kNone) return state;
  const std::string what =
      fault == SettingsFault::kTooLarge ? "is larger than 1 MiB" : "is not a settings file";
  const std::string aside = path + ".bad";
  // The link itself when the file is one: its target stays as it is.
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
    state.notice = "The settings file " + path + " " + what +
                   ": moved aside as fenrik.conf.bad, and a fresh one started.";
  } else {
    state.usable = false;
    state.notice = "The settings file " + path + " " + what +
                   " and cannot be moved aside as fenrik.conf.bad (" + std::strerror(errno) +
                   "): nothing is remembered in this run.";
  }
  return state;
}

// Settings read or written while the file cannot be used go nowhere.
std::optional<QSettings> OpenSettings() {
  if (!CheckedSettingsFile().usable) return std::nullopt;
  return std::optional<QSettings>(std::in_place, qt::ToQString(UserSettingsPath()),
                                  QSettings::IniFormat);
}

}  // namespace

// With XDG_CONFIG_HOME at /x this gives /x/fenrik/fenrik.conf. If that is unset or relative and
// HOME is /home/u, it gives /home/u/.config/fenrik/fenrik.conf.
std::string UserSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = IsAbsolute(config) ? std::string(config) : HomeFolder() + "/.config";
  return base + "/fenrik/fenrik.conf";
}

std::string TakeSettingsFileNotice() { return std::exchange(CheckedSettingsFile().notice, {}); }

std::optional<std::string> ReadSetting(const std::string& key) {
  const std::optional<QSettings> settings = OpenSettings();
  if (!settings) return std::nullopt;
  const QVariant value = settings->value(qt::ToQString(key));
  if (!value.isValid()) return std::nullopt;
  return qt::FromQString(value.toString());
}

void WriteSetting(const std::string& key, const std::string& value) {
  std::optional<QSettings> settings = OpenSettings();
  if (!settings) return;
  settings->setValue(qt::ToQString(key), qt::ToQString(value));
  settings->sync();
}

std::vector<std::string> ReadSettingList(const std::string& key) {
  const std::optional<QSettings> settings = OpenSettings();
  std::vector<std::string> values;
  if (!settings) return values;
  for (const QString& value : settings->value(qt::ToQString(key)).toStringList()) {
    values.push_back(qt::FromQString(value));
  }
  return values;
}

void WriteSettingList(const std::string& key, const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& value : values) list.append(qt::ToQString(value));
  std::optional<QSettings> settings = OpenSettings();
  if (!settings) return;
  settings->setValue(qt::ToQString(key), list);
  settings->sync();
}

void RememberRecentFile(const std::string& path) {
  std::vector<std::string> recent = ReadSettingList(kSettingRecentFiles);
  // Erasing first keeps a path from appearing twice: opening C with [A, B, C] stored gives [C, A,
  // B].
  std::erase(recent, path);
  recent.insert(recent.begin(), path);
  if (recent.size() > kRecentFilesKept) recent.resize(kRecentFilesKept);
  WriteSettingList(kSettingRecentFiles, recent);
}

std::optional<std::string> LastModelFolder() {
  const std::vector<std::string> recent = ReadSettingList(kSettingRecentFiles);
  if (recent.empty()) return std::nullopt;
  const std::string& newest = recent.front();
  const std::size_t slash = newest.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  // "/a/b.txt" gives "/a"; for "/b.txt" the slash is at 0 and the cut would be empty, so the root
  // is returned.
  return slash == 0 ? std::string("/") : newest.substr(0, slash);
}

}  // namespace toolkit
