// Arbitrary bytes as the report that the results window reads back; a report
// that reads is drawn, listed and written as pictures.
#include <cstdint>
#include <string_view>

#include "fuzz/results_checks.h"

using namespace truss;
using namespace truss::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const ResultsReadResult read = ParseResultsFile(content);
  if (!read.ok) {
    Check(!read.message.empty(), "a failed read without a reason");
    return 0;
  }
  CheckResults(read.data, read.data.reportE0);
  CheckResults(read.data, 200000);
  return 0;
}
