// The one per-user settings file of the windows: what they remember from one
// run to the next. It holds the model view's state, the recent files and the
// member check's parameters, and nothing else; every key is named here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

// Keys of the settings file, one group each.
inline constexpr const char* kSettingModelViewOpen = "modelView/open";  // "true"/"false"
inline constexpr const char* kSettingModelViewGeometry =
    "modelView/geometry";                                                 // left,top,width,height
inline constexpr const char* kSettingRecentFiles = "files/recent";        // newest first
inline constexpr const char* kSettingMemberCheckPrefix = "memberCheck/";  // rule, strength, ...

// $XDG_CONFIG_HOME/fenrik/fenrik.conf where XDG_CONFIG_HOME is an absolute
// path, else ~/.config/fenrik/fenrik.conf with the home an absolute HOME or,
// failing that, the password entry's.
std::string UserSettingsPath();

// A settings file larger than this, or one that is not a settings file (a
// symbolic link whose target is not, too), is moved aside once, as
// fenrik.conf.bad beside it, and a fresh one started; when that name is taken
// nothing is remembered for the rest of the run. Nothing of the user's is
// overwritten.
inline constexpr std::size_t kSettingsFileLimit = 1024 * 1024;
// The status line's words on a settings file moved aside (or left alone) at
// the run's first use of it, once; empty when there is nothing to say.
std::string TakeSettingsFileNotice();

// None when the key is not set or the file cannot be read.
std::optional<std::string> ReadSetting(const std::string& key);
// A file that cannot be written loses the setting and nothing else: settings
// never keep a window from working.
void WriteSetting(const std::string& key, const std::string& value);
std::vector<std::string> ReadSettingList(const std::string& key);
void WriteSettingList(const std::string& key, const std::vector<std::string>& values);

// The recent files hold at most this many paths, newest first.
inline constexpr std::size_t kRecentFilesKept = 8;
// The path put first in the recent files, an earlier mention of it dropped.
void RememberRecentFile(const std::string& path);
// The folder of the newest recent file (the last model read or saved); none
// when there is none.
std::optional<std::string> LastModelFolder();

}  // namespace toolkit
