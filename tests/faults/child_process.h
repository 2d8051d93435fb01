// Child processes for faults that need the kernel's own refusal: a file-size
// limit standing for a full disc (write(2) fails with EFBIG once a file would
// grow past it), and the user nobody, whom permission bits stop (the tests
// run as root, whom they do not). A child that cannot be started that way
// fails its test; nothing is skipped.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

#include "support/command_line.h"

namespace truss::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr const char* kSetpriv = "/usr/bin/setpriv";

struct ChildOptions {
  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored so that write(2) reports EFBIG.
  std::optional<rlim_t> fileSizeLimit;
  // False: SIGXFSZ keeps its default action, which ends the child unless the
  // program itself ignores it.
  bool ignoreFileSizeSignal = true;
  bool asNobody = false;  // through setpriv, all groups dropped
  int timeoutSeconds = 120;
};

struct ChildResult {
  bool started = false;
  bool timedOut = false;
  int status = -1;     // as waitpid gives it
  std::string output;  // stdout and stderr together
  bool ExitedWith(int code) const {
    return started && !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == code;
  }
};

// Runs program with arguments and the offscreen platform; a child that runs
// past the timeout is killed.
inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                            const ChildOptions& options = {}) {
  ChildResult result;
  std::vector<std::string> argv;
  if (options.asNobody) argv = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
  argv.push_back(program);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  if (pid == 0) {  // only async-signal-safe calls from here to exec
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    if (options.fileSizeLimit) {
      struct sigaction ignore {};
      ignore.sa_handler = options.ignoreFileSizeSignal ? SIG_IGN : SIG_DFL;
      ::sigaction(SIGXFSZ, &ignore, nullptr);
      const struct rlimit limit { *options.fileSizeLimit, *options.fileSizeLimit };
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  result.started = true;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    struct pollfd p {
      out[0], POLLIN, 0
    };
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  ::waitpid(pid, &result.status, 0);
  return result;
}

// One gtest case of a helper executable, which must run and pass.
inline void ExpectChildCasePasses(const std::string& helper, const std::string& testName,
                                  const std::vector<std::string>& arguments,
                                  const ChildOptions& options) {
  std::vector<std::string> all{"--gtest_filter=" + testName};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ChildResult r = RunChild(helper, all, options);
  ASSERT_TRUE(r.started) << "could not start " << helper;
  EXPECT_FALSE(r.timedOut) << r.output;
  EXPECT_TRUE(r.ExitedWith(0)) << "status " << r.status << "\n" << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test."), std::string::npos) << r.output;
}

// A directory of the given mode that nobody owns, inside parent, which
// nobody may enter.
inline std::string MakeNobodyDirectory(const std::string& parent, const std::string& name,
                                       mode_t mode = 0755) {
  ::chmod(parent.c_str(), 0755);
  const std::string path = parent + "/" + name;
  std::filesystem::create_directory(path);
  EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  ::chmod(path.c_str(), mode);
  return path;
}

inline void MakeNobodyFile(const std::string& path, const std::string& content, mode_t mode) {
  std::ofstream(path, std::ios::binary) << content;
  EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  ::chmod(path.c_str(), mode);
}

// The value of --name=VALUE on this process's command line, or empty.

// In a child: the file-size limit its parent set is in force, and an
// oversized write reports EFBIG instead of ending the process.
inline void ExpectFileSizeLimit(rlim_t bytes) {
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  ASSERT_EQ(limit.rlim_cur, bytes) << "the file-size limit is not in force";
  struct sigaction current {};
  ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &current), 0);
  ASSERT_EQ(current.sa_handler, SIG_IGN) << "SIGXFSZ would end the process";
}

}  // namespace truss::testing
