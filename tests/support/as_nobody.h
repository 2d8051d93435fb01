// Running part of a test as the user nobody, whom permission bits stop as they
// never stop root: in a child process that drops root's rights and hands back
// the text the part returned.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace truss::testing {

inline constexpr uid_t kNobodyId = 65534;

// Runs body in a child as nobody and returns what it returned; nothing when
// the child could not drop to nobody or did not finish. body runs in the
// child: its assertions would not reach the test, so it reports by its text.
inline std::optional<std::string> AsNobody(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(channel[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyId) != 0 || ::setuid(kNobodyId) != 0 ||
        ::geteuid() == 0)
      ::_exit(1);
    const std::string said = body();
    const ssize_t sent = ::write(channel[1], said.data(), said.size());
    ::_exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

}  // namespace truss::testing
