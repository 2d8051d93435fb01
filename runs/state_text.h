// A plain text of records, one a line and its fields apart by blanks, that a
// shard of a study writes for the merge to read back exactly: numbers in the
// shortest form that reads back to the same double, texts with every byte
// that could end a field or a line written as %XX.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace truss::runs {

class StateWriter {
 public:
  StateWriter& Record(std::string_view name);
  StateWriter& Number(double value);
  StateWriter& Whole(std::uint64_t value);
  StateWriter& Text(std::string_view text);
  std::string Finish();

 private:
  std::string text_;
};

// The records of a state text, each as its fields; read one by one.
class StateReader {
 public:
  explicit StateReader(std::string_view text);
  // The next record if it is called name, its fields then read in order.
  bool Record(std::string_view name);
  std::optional<double> Number();
  std::optional<std::uint64_t> Whole();
  std::optional<std::string> Text();
  // Whether every field of the record was read and nothing is left over.
  bool RecordDone() const { return field_ == fields_.size(); }
  bool AtEnd() const { return at_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string_view> fields_;
  std::size_t field_ = 0;
};

}  // namespace truss::runs
