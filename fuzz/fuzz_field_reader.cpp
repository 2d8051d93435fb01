// Sequences of text, double and 16-bit reads, chosen by the input, over the
// rest of the input.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/field_reader.h"

using namespace truss;
using namespace truss::fuzz;

// Input: one byte n, then n + 1 bytes that choose the reads in turn (value
// mod 3: text, double, 16-bit), then the text read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t opCount = std::min<std::size_t>(data[0] % 16 + 1, size - 1);
  const std::uint8_t* ops = data + 1;
  const std::string_view content(reinterpret_cast<const char*>(data + 1 + opCount),
                                 size - 1 - opCount);
  if (opCount == 0) return 0;

  int lines = 1;
  for (std::size_t i = 0; i < content.size(); ++i)
    if (content[i] == '\n' ||
        (content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n')))
      ++lines;

  FieldReader reader(content);
  std::size_t successes = 0;
  int lastLine = 1;
  bool ended = false;
  for (std::size_t step = 0; step < content.size() + 4; ++step) {
    bool ok = false;
    switch (ops[step % opCount] % 3) {
      case 0: {
        const auto text = reader.ReadText();
        ok = text.has_value();
        if (ok) {
          Check(text->find(',') == std::string::npos, "a comma inside a text field");
          Check(text->find_first_of("\r\n") == std::string::npos, "a line end inside a text field");
          Check(text->empty() || (text->front() != ' ' && text->back() != ' '), "untrimmed text");
        }
        break;
      }
      case 1: {
        const auto v = reader.ReadDouble();
        ok = v.has_value();
        if (ok) Check(std::isfinite(*v), "a non-finite double read");
        break;
      }
      default: {
        const auto v = reader.ReadInt16();
        ok = v.has_value();
        break;
      }
    }
    Check(reader.Line() >= lastLine && reader.Line() <= lines, "line number out of order");
    lastLine = reader.Line();
    if (ok) {
      Check(!ended, "a read succeeded after the end of the file");
      Check(reader.LastFailure() == FieldReader::Failure::None, "success with a failure noted");
      ++successes;
    } else if (reader.LastFailure() == FieldReader::Failure::EndOfFile) {
      ended = true;
    } else {
      Check(reader.LastFailure() == FieldReader::Failure::OutOfRange, "failure without a reason");
    }
  }
  // Every read takes at least one character, so the reads end with the text.
  Check(ended, "reads did not reach the end of the text");
  Check(successes <= content.size(), "more fields than characters");
  return 0;
}
