// Arbitrary bytes as a model file of the older format, read into panels.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/old_data_file.h"

using namespace truss;
using namespace truss::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string path = ScratchFile("old.dat");
  WriteBytes(path, content);

  PanelTexts panel;
  TypeSomething(panel);
  const std::string before = Snapshot(panel);
  const DataFileReadResult read = ReadOldDataFile(path, panel);
  if (!read.ok) {
    Check(!read.message.empty(), "a failed read without a reason");
    Check(Snapshot(panel) == before, "a failed read changed the panels");
    return 0;
  }
  for (int row = 1; row <= kMaxElements; ++row)
    Check(panel.Text(row, ElementText::SecondMoment) == "3.333",
          "second moment of row " + std::to_string(row) + " set");
  // Saving what was read gives a current file that is a fixed point.
  CheckWrittenFixedPoint(panel);
  return 0;
}
