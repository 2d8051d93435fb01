// Tests of the settings file: where it lies, and a setting kept across reads.
#include "toolkit/user_settings.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace toolkit {
namespace {

// Sets or unsets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserSettingsPath, FollowsXdgConfigHomeThenHome) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  const std::string account = entry->pw_dir;
  struct Case {
    const char* config;  // XDG_CONFIG_HOME, nullptr: unset
    const char* home;    // HOME, nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"/tmp/cfg", "/home/u", "/tmp/cfg/fenrik/fenrik.conf"},
      {nullptr, "/home/u", "/home/u/.config/fenrik/fenrik.conf"},
      {"", "/home/u", "/home/u/.config/fenrik/fenrik.conf"},
      // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
      {"cfg", "/home/u", "/home/u/.config/fenrik/fenrik.conf"},
      // A relative or missing HOME: the account's home folder.
      {nullptr, "relative/home", account + "/.config/fenrik/fenrik.conf"},
      {nullptr, nullptr, account + "/.config/fenrik/fenrik.conf"},
      {"/tmp/cfg", nullptr, "/tmp/cfg/fenrik/fenrik.conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " / " +
                 (c.home ? c.home : "(unset)"));
    const ScopedEnv config("XDG_CONFIG_HOME", c.config);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserSettingsPath(), c.expected);
  }
}

TEST(UserSettings, ASettingIsKeptInTheFileAndAnUnwritableFileLosesOnlyIt) {
  // Each test has a settings folder of its own: nothing is set at first.
  EXPECT_EQ(ReadSetting(kSettingModelViewOpen), std::nullopt);
  WriteSetting(kSettingModelViewOpen, "true");
  WriteSettingList(kSettingRecentFiles, {"/a/b.dat", "/c, d.dat"});
  EXPECT_EQ(ReadSetting(kSettingModelViewOpen), "true");
  EXPECT_EQ(ReadSettingList(kSettingRecentFiles),
            (std::vector<std::string>{"/a/b.dat", "/c, d.dat"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(UserSettingsPath()));

  // A settings folder that is a file: nothing is kept, and nothing fails.
  const std::string blocked = std::string(::getenv("HOME")) + "/blocked";
  std::filesystem::create_directory(blocked);
  { std::ofstream(blocked + "/fenrik") << "not a folder"; }
  const ScopedEnv config("XDG_CONFIG_HOME", blocked.c_str());
  WriteSetting(kSettingModelViewOpen, "false");
  EXPECT_EQ(ReadSetting(kSettingModelViewOpen), std::nullopt);
}

}  // namespace
}  // namespace toolkit
