// The two shape tables written and read back: a mode number, the mode's own
// values, then x and z per node.
#include "design/modes_file.h"

#include "design/csv_fields.h"

namespace truss::design {
namespace {

const std::vector<std::string> kModesColumns = {"frequency (Hz)", "period (s)",
                                                "effective mass x (%)", "effective mass z (%)"};
const std::vector<std::string> kBucklingColumns = {"alpha"};

std::vector<std::string> Header(const std::vector<std::string>& own, int nodeCount) {
  std::vector<std::string> header = {"mode"};
  header.insert(header.end(), own.begin(), own.end());
  for (int node = 1; node <= nodeCount; ++node) {
    header.push_back("node " + std::to_string(node) + " x (mm)");
    header.push_back("node " + std::to_string(node) + " z (mm)");
  }
  return header;
}

void AppendRow(std::string& text, std::size_t number, const std::vector<double>& own,
               const std::vector<double>& shape) {
  std::vector<std::string> fields = {std::to_string(number)};
  for (const double v : own) fields.push_back(csv::Number(v));
  for (const double v : shape) fields.push_back(csv::Number(v));
  text += csv::Row(fields);
}

struct ShapeRow {
  std::vector<double> own;
  std::vector<double> shape;
};
struct ShapeTable {
  bool ok = false;
  std::string message;
  int nodeCount = 0;
  std::vector<ShapeRow> rows;
};

ShapeTable ReadShapeTable(std::string_view text, const std::vector<std::string>& own) {
  ShapeTable table;
  const std::vector<std::string_view> lines = csv::Lines(text);
  if (lines.empty()) {
    table.message = "the file is empty";
    return table;
  }
  const std::vector<std::string_view> header = csv::Fields(lines[0]);
  const std::size_t shapeColumns =
      header.size() < own.size() + 1 ? 0 : header.size() - own.size() - 1;
  table.nodeCount = static_cast<int>(shapeColumns / 2);
  const std::vector<std::string> expected = Header(own, table.nodeCount);
  if (shapeColumns % 2 != 0 || header.size() != expected.size() ||
      !std::equal(header.begin(), header.end(), expected.begin())) {
    table.message =
        csv::LineFault(0, "the header is not \"" + expected[0] + "," + expected[1] + ",...\"");
    return table;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string_view> fields = csv::Fields(lines[i]);
    if (fields.size() != header.size()) {
      table.message = csv::LineFault(i, "it has " + std::to_string(fields.size()) +
                                            " fields, not " + std::to_string(header.size()));
      return table;
    }
    const std::optional<int> number = csv::ReadInteger(fields[0]);
    if (!number || *number != static_cast<int>(table.rows.size() + 1)) {
      table.message =
          csv::LineFault(i, "the mode is not numbered " + std::to_string(table.rows.size() + 1));
      return table;
    }
    ShapeRow row;
    for (std::size_t k = 1; k < fields.size(); ++k) {
      const std::optional<double> v = csv::ReadNumber(fields[k]);
      if (!v) {
        table.message = csv::LineFault(i, "\"" + std::string(fields[k]) + "\" is not a number");
        return table;
      }
      (k <= own.size() ? row.own : row.shape).push_back(*v);
    }
    table.rows.push_back(std::move(row));
  }
  table.ok = true;
  return table;
}

}  // namespace

std::string ModesCsv(const std::vector<Mode>& modes, int nodeCount) {
  std::string text = csv::Row(Header(kModesColumns, nodeCount));
  for (std::size_t k = 0; k < modes.size(); ++k) {
    const Mode& m = modes[k];
    AppendRow(text, k + 1, {m.frequency, m.period, m.massX, m.massZ}, m.shape);
  }
  return text;
}

std::string BucklingCsv(const std::vector<BucklingMode>& modes, int nodeCount) {
  std::string text = csv::Row(Header(kBucklingColumns, nodeCount));
  for (std::size_t k = 0; k < modes.size(); ++k)
    AppendRow(text, k + 1, {modes[k].factor}, modes[k].shape);
  return text;
}

ModesRead ReadModesCsv(std::string_view text) {
  ShapeTable table = ReadShapeTable(text, kModesColumns);
  ModesRead read;
  read.message = std::move(table.message);
  read.nodeCount = table.nodeCount;
  for (ShapeRow& row : table.rows)
    read.modes.push_back({row.own[0], row.own[1], row.own[2], row.own[3], std::move(row.shape)});
  read.ok = table.ok;
  return read;
}

BucklingRead ReadBucklingCsv(std::string_view text) {
  ShapeTable table = ReadShapeTable(text, kBucklingColumns);
  BucklingRead read;
  read.message = std::move(table.message);
  read.nodeCount = table.nodeCount;
  for (ShapeRow& row : table.rows) read.modes.push_back({row.own[0], std::move(row.shape)});
  read.ok = table.ok;
  return read;
}

}  // namespace truss::design
