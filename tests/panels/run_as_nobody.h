// Cases that need permission bits to hold run in the unprivileged case binary
// as the user nobody: the tests run as root, whom the bits do not stop.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace panels::testing {

inline constexpr uid_t kNobody = 65534;

// A directory of the given mode that nobody owns, inside a parent nobody may enter.
inline std::string MakeNobodyDirectory(const std::string& parent, const std::string& name,
                                       mode_t mode = 0755) {
  ::chmod(parent.c_str(), 0755);
  const std::string path = parent + "/" + name;
  std::filesystem::create_directory(path);
  EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ::chmod(path.c_str(), mode);
  return path;
}

inline void MakeNobodyFile(const std::string& path, const std::string& content, mode_t mode) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fputs(content.c_str(), file);
  std::fclose(file);
  EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ::chmod(path.c_str(), mode);
}

// Runs one case of the unprivileged case binary as nobody in caseDir; the
// case must run and pass. Without setpriv or the right to change user this
// fails: such a case is never skipped.
inline void ExpectPassesAsNobody(const std::string& testName, const std::string& caseDir) {
  const std::string command = std::string("setpriv --reuid=65534 --regid=65534 --clear-groups '") +
                              PANELS_UNPRIVILEGED_CASES + "' --gtest_filter=" + testName +
                              " '--case-dir=" + caseDir + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

}  // namespace panels::testing
