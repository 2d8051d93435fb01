// The influence and vehicle tables written and read back.
#include "design/influence_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design/csv_fields.h"
#include "model/unreachable.h"

namespace truss::design {
namespace {

using csv::Fields;
using csv::LineFault;
using csv::Lines;
using csv::Number;
using csv::ReadInteger;
using csv::ReadNumber;
using csv::Row;

// The quantity a row name ("member 8 force (N per N)") stands for.
std::optional<Quantity> QuantityNamed(std::string_view name) {
  constexpr std::string_view kSuffix = " (N per N)", kMmSuffix = " (mm per N)";
  Quantity q;
  if (name.starts_with("member ") && name.ends_with(" force" + std::string(kSuffix))) {
    name.remove_prefix(7);
    name.remove_suffix(6 + kSuffix.size());
    const std::optional<int> number = ReadInteger(name);
    if (!number) return std::nullopt;
    q.kind = QuantityKind::kMemberForce;
    q.number = *number;
    return q;
  }
  if (!name.starts_with("node ")) return std::nullopt;
  name.remove_prefix(5);
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<int> node = ReadInteger(name.substr(0, blank));
  name.remove_prefix(blank + 1);
  if (!node || name.size() < 2 || (name[0] != 'x' && name[0] != 'z') || name[1] != ' ')
    return std::nullopt;
  q.number = *node;
  q.direction = name[0] == 'x' ? kDirectionX : kDirectionZ;
  name.remove_prefix(2);
  if (name == "reaction" + std::string(kSuffix))
    q.kind = QuantityKind::kReaction;
  else if (name == "displacement" + std::string(kMmSuffix))
    q.kind = QuantityKind::kDisplacement;
  else
    return std::nullopt;
  return q;
}

}  // namespace

std::string QuantityName(const Quantity& q) {
  switch (q.kind) {
    case QuantityKind::kMemberForce:
      return "member " + std::to_string(q.number) + " force";
    case QuantityKind::kReaction:
      return "node " + std::to_string(q.number) + " " + AxisName(q.direction) + " reaction";
    case QuantityKind::kDisplacement:
      return "node " + std::to_string(q.number) + " " + AxisName(q.direction) + " displacement";
  }
  Unreachable();
}

const char* QuantityUnit(const Quantity& q) {
  return q.kind == QuantityKind::kDisplacement ? "mm" : "N";
}

std::string InfluenceCsv(const InfluenceLines& lines) {
  std::vector<std::string> header{"quantity"};
  for (std::size_t k = 0; k < lines.path.size(); ++k)
    header.push_back("node " + std::to_string(lines.path[k]) + " (s=" + Number(lines.positions[k]) +
                     ")");
  std::string text = Row(header);
  for (const Quantity& q : lines.quantities) {
    std::vector<std::string> row{QuantityName(q) + " (" + QuantityUnit(q) + " per N)"};
    for (const double v : q.ordinates) row.push_back(Number(v));
    text += Row(row);
  }
  return text;
}

std::string VehicleCsv(const InfluenceLines& lines, const Vehicle& vehicle,
                       const std::vector<Envelope>& envelope, const std::vector<int>& members) {
  std::string text =
      Row({"quantity", "largest", "front axle at (mm)", "smallest", "front axle at (mm)"});
  for (std::size_t i = 0; i < lines.quantities.size() && i < envelope.size(); ++i) {
    const Quantity& q = lines.quantities[i];
    if (q.kind == QuantityKind::kMemberForce && !members.empty() &&
        std::find(members.begin(), members.end(), q.number) == members.end())
      continue;
    const Envelope& e = envelope[i];
    text += Row({QuantityName(q) + " (" + QuantityUnit(q) + ")", Number(e.largest.value),
                 Number(e.largest.front), Number(e.smallest.value), Number(e.smallest.front)});
  }
  text += "\r\n";
  text += Row({"axle", "load (N)", "behind the front axle (mm)"});
  for (std::size_t i = 0; i < vehicle.axles.size(); ++i)
    text += Row(
        {std::to_string(i + 1), Number(vehicle.axles[i].load), Number(vehicle.axles[i].offset)});
  return text;
}

InfluenceRead ReadInfluenceCsv(std::string_view text) {
  InfluenceRead read;
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) {
    read.message = "the file is empty";
    return read;
  }
  const std::vector<std::string_view> header = Fields(lines[0]);
  if (header[0] != "quantity" || header.size() < 3) {
    read.message = LineFault(0, "not the header of an influence table");
    return read;
  }
  InfluenceLines& result = read.lines;
  for (std::size_t k = 1; k < header.size(); ++k) {
    std::string_view column = header[k];
    const std::size_t open = column.find(" (s=");
    std::optional<int> node;
    std::optional<double> s;
    if (column.starts_with("node ") && open != std::string_view::npos && column.ends_with(")")) {
      node = ReadInteger(column.substr(5, open - 5));
      s = ReadNumber(column.substr(open + 4, column.size() - open - 5));
    }
    if (!node || !s || (!result.positions.empty() && !(*s > result.positions.back()))) {
      read.message = LineFault(0, "column " + std::to_string(k + 1) + " is not a path node");
      return read;
    }
    result.path.push_back(*node);
    result.positions.push_back(*s);
  }
  bool directionSeen = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string_view> fields = Fields(lines[i]);
    std::optional<Quantity> q = QuantityNamed(fields[0]);
    if (!q) {
      read.message = LineFault(i, "not a quantity of an influence table");
      return read;
    }
    if (fields.size() != header.size()) {
      read.message = LineFault(i, "not one value per path node");
      return read;
    }
    for (std::size_t k = 1; k < fields.size(); ++k) {
      const std::optional<double> v = ReadNumber(fields[k]);
      if (!v) {
        read.message = LineFault(i, "value " + std::to_string(k) + " is not a number");
        return read;
      }
      q->ordinates.push_back(*v);
    }
    if (q->kind == QuantityKind::kDisplacement && !directionSeen) {
      result.direction = q->direction;
      directionSeen = true;
    }
    result.quantities.push_back(std::move(*q));
  }
  read.ok = true;
  return read;
}

VehicleRead ReadVehicleCsv(std::string_view text) {
  VehicleRead read;
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() ||
      lines[0] != "quantity,largest,front axle at (mm),smallest,front axle at (mm)") {
    read.message = LineFault(0, "not the header of a vehicle table");
    return read;
  }
  std::size_t i = 1;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    const std::vector<std::string_view> fields = Fields(lines[i]);
    VehicleRow row;
    std::optional<double> v[4];
    if (fields.size() == 5)
      for (int k = 0; k < 4; ++k) v[k] = ReadNumber(fields[k + 1]);
    if (fields.size() != 5 || !v[0] || !v[1] || !v[2] || !v[3]) {
      read.message = LineFault(i, "not a quantity with its extremes");
      return read;
    }
    read.rows.push_back({std::string(fields[0]), *v[0], *v[1], *v[2], *v[3]});
  }
  if (++i >= lines.size() || lines[i] != "axle,load (N),behind the front axle (mm)") {
    read.message = "the vehicle's axles are missing";
    return read;
  }
  for (++i; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string_view> fields = Fields(lines[i]);
    const std::optional<double> load = fields.size() == 3 ? ReadNumber(fields[1]) : std::nullopt;
    const std::optional<double> offset = fields.size() == 3 ? ReadNumber(fields[2]) : std::nullopt;
    if (!load || !offset) {
      read.message = LineFault(i, "not an axle");
      return read;
    }
    read.vehicle.axles.push_back({*load, *offset});
  }
  read.ok = true;
  return read;
}

}  // namespace truss::design
