// An argument "--name=value" of this process, read from /proc so that tests
// started by gtest's main can take options of their own.
#pragma once

#include <fstream>
#include <string>

namespace truss::testing {

inline std::string CommandLineValue(const std::string& name) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string flag = "--" + name + "=";
  for (std::string argument; std::getline(in, argument, '\0');)
    if (argument.rfind(flag, 0) == 0) return argument.substr(flag.size());
  return {};
}

}  // namespace truss::testing
