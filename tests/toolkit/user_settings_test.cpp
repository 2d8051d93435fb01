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

// The recent files: a file reopened moves to the top and is listed once; the
// folder of a file in the root is the root.
TEST(UserSettings, ARecentFileReopenedMovesToTheTopOnce) {
  RememberRecentFile("/m/one.dat");
  RememberRecentFile("/m/two.dat");
  RememberRecentFile("/m/one.dat");
  EXPECT_EQ(ReadSettingList(kSettingRecentFiles),
            (std::vector<std::string>{"/m/one.dat", "/m/two.dat"}));
  EXPECT_EQ(LastModelFolder(), "/m");
  RememberRecentFile("/a.dat");
  EXPECT_EQ(LastModelFolder(), "/");
  for (int k = 0; k < 12; ++k) RememberRecentFile("/k/" + std::to_string(k) + ".dat");
  const std::vector<std::string> kept = ReadSettingList(kSettingRecentFiles);
  ASSERT_EQ(kept.size(), kRecentFilesKept);
  EXPECT_EQ(kept.front(), "/k/11.dat");
  EXPECT_EQ(kept.back(), "/k/4.dat");
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A settings file too large or not a settings file is moved aside once, said
// once, and a fresh one started; what was there is kept byte for byte.
TEST(UserSettings, AFileThatIsNoSettingsFileIsMovedAsideOnce) {
  namespace fs = std::filesystem;
  const std::string base = std::string(::getenv("HOME")) + "/cases";
  std::string huge;
  while (huge.size() <= kSettingsFileLimit) huge += "key" + std::to_string(huge.size()) + "=1\n";
  const std::string target = base + "-target.txt";
  { std::ofstream(target) << "plain words, no settings\n"; }
  const struct {
    const char* name;
    std::string content;  // written as the file unless link or folder
    bool link, folder;
    const char* said;  // in the notice
  } cases[] = {
      {"huge", huge, false, false, "is larger than 1 MiB: moved aside as fenrik.conf.bad"},
      {"binary",
       std::string("\x7f"
                   "ELF\0\0\1=2",
                   9),
       false, false, "is not a settings file"},
      {"words", "[modelView]\nopen=true\nsome words\n", false, false, "is not a settings file"},
      {"link", "", true, false, "is not a settings file: moved aside"},
      {"folder", "", false, true, "is not a settings file: moved aside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string config = base + "/" + c.name;
    const std::string file = config + "/fenrik/fenrik.conf";
    fs::create_directories(config + "/fenrik");
    if (c.link)
      fs::create_symlink(target, file);
    else if (c.folder)
      fs::create_directory(file);
    else
      std::ofstream(file, std::ios::binary) << c.content;
    const ScopedEnv env("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(ReadSetting(kSettingModelViewOpen), std::nullopt);
    const std::string notice = TakeSettingsFileNotice();
    EXPECT_NE(notice.find("The settings file " + file + " " + std::string(c.said)),
              std::string::npos)
        << notice;
    EXPECT_EQ(TakeSettingsFileNotice(), "");  // said once
    // Moved aside as it was: a link as the link, its target untouched.
    if (c.link) {
      EXPECT_EQ(fs::read_symlink(file + ".bad"), target);
      EXPECT_EQ(Contents(target), "plain words, no settings\n");
    } else if (c.folder) {
      EXPECT_TRUE(fs::is_directory(file + ".bad"));
    } else {
      EXPECT_EQ(Contents(file + ".bad"), c.content);
    }
    WriteSetting(kSettingModelViewOpen, "true");
    EXPECT_EQ(ReadSetting(kSettingModelViewOpen), "true");
    EXPECT_LT(fs::file_size(file), 100u);
  }

  // The name taken already: neither file is touched and nothing is kept.
  const std::string config = base + "/taken";
  const std::string file = config + "/fenrik/fenrik.conf";
  fs::create_directories(config + "/fenrik");
  { std::ofstream(file) << "some words\n"; }
  { std::ofstream(file + ".bad") << "the earlier one\n"; }
  const ScopedEnv env("XDG_CONFIG_HOME", config.c_str());
  WriteSetting(kSettingModelViewOpen, "true");
  EXPECT_EQ(ReadSetting(kSettingModelViewOpen), std::nullopt);
  EXPECT_EQ(TakeSettingsFileNotice(),
            "The settings file " + file +
                " is not a settings file and cannot be moved aside as fenrik.conf.bad (File "
                "exists): nothing is remembered in this run.");
  EXPECT_EQ(Contents(file), "some words\n");
  EXPECT_EQ(Contents(file + ".bad"), "the earlier one\n");

  // A settings file as this program writes it is taken as it is.
  const std::string good = base + "/good";
  fs::create_directories(good + "/fenrik");
  { std::ofstream(good + "/fenrik/fenrik.conf") << "; kept\n[modelView]\r\nopen=true\n\n"; }
  const ScopedEnv goodEnv("XDG_CONFIG_HOME", good.c_str());
  EXPECT_EQ(ReadSetting(kSettingModelViewOpen), "true");
  EXPECT_EQ(TakeSettingsFileNotice(), "");
}

}  // namespace
}  // namespace toolkit
