// Every test starts with a home folder and a settings folder of its own, made
// empty for it and removed after it, so that no test reads or writes the
// settings of the developer who runs it, nor those another test left.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace truss::testing {

class FreshHome final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "fenrik-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    home_ = pattern;
    std::filesystem::create_directory(home_ + "/config");
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (home_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    home_.clear();
  }

  // Installs it for the whole run; gtest owns it from then on.
  static void Install() { ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHome); }

 private:
  std::string home_;
};

}  // namespace truss::testing
