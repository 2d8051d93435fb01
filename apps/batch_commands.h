// The commands of fenrik-batch, callable from tests.
#pragma once

#include <ostream>
#include <string>

namespace fenrik::batch {

// Exit codes.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUnreadableInput = 2;

int Analyze(const std::string& modelPath, const std::string& outDir, std::ostream& out,
            std::ostream& err);

}  // namespace fenrik::batch
