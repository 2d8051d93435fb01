// The settings file through QSettings in its INI form, at a path worked out
// here so that it follows the same rules as the per-user data folder.
#include <pwd.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <cstdlib>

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

// QSettings cannot be copied or moved, so the object has to be built in the return statement
// itself.
QSettings OpenSettings() {
  return QSettings(qt::ToQString(UserSettingsPath()), QSettings::IniFormat);
}

}  // namespace

// With XDG_CONFIG_HOME at /x this gives /x/fenrik/fenrik.conf. If that is unset or relative and
// HOME is /home/u, it gives /home/u/.config/fenrik/fenrik.conf.
std::string UserSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = IsAbsolute(config) ? std::string(config) : HomeFolder() + "/.config";
  return base + "/fenrik/fenrik.conf";
}

std::optional<std::string> ReadSetting(const std::string& key) {
  const QSettings settings = OpenSettings();
  const QVariant value = settings.value(qt::ToQString(key));
  // A missing key gives nullopt, which sets it apart from a value stored as empty text.
  if (!value.isValid()) return std::nullopt;
  return qt::FromQString(value.toString());
}

void WriteSetting(const std::string& key, const std::string& value) {
  QSettings settings = OpenSettings();
  settings.setValue(qt::ToQString(key), qt::ToQString(value));
  settings.sync();
}

std::vector<std::string> ReadSettingList(const std::string& key) {
  const QSettings settings = OpenSettings();
  std::vector<std::string> values;
  // A missing key reads as an empty list.
  for (const QString& value : settings.value(qt::ToQString(key)).toStringList()) {
    values.push_back(qt::FromQString(value));
  }
  return values;
}

void WriteSettingList(const std::string& key, const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& value : values) list.append(qt::ToQString(value));
  QSettings settings = OpenSettings();
  settings.setValue(qt::ToQString(key), list);
  settings.sync();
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
