// fenrik-batch influence: options, the model read as analyze reads it, the
// influence lines and the vehicle's extremes written under the folder's lock.
#include "apps/fenrik-batch/influence_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "apps/fenrik-batch/batch_commands.h"
#include "design/influence.h"
#include "design/influence_file.h"
#include "design/vehicle.h"
#include "model/analysed_model.h"
#include "model/data_file.h"
#include "model/file_failure.h"
#include "model/panel_texts.h"
#include "model/work_folder_lock.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;

struct Options {
  std::string model, outDir;
  std::vector<int> path;
  std::int16_t direction = truss::kDirectionZ;
  std::optional<design::Vehicle> vehicle;
  std::vector<int> members;
};

// "2,3,4": whole numbers, each 1 or more, separated by single commas.
std::optional<std::vector<int>> NumberList(std::string_view text) {
  std::vector<int> numbers;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    int n = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || n < 1)
      return std::nullopt;
    numbers.push_back(n);
    start = comma + 1;
  }
  return numbers;
}

int Usage(std::ostream& err, const std::string& reason) {
  err << "fenrik-batch: influence: " << reason << "; see fenrik-batch --help\n";
  return kUsageError;
}

// The options of a line that fits the table, or the usage error said on err.
std::optional<Options> ReadOptions(const ParsedLine& line, std::ostream& err) {
  Options o;
  const std::string& path = *line.Value("--path");
  const std::optional<std::vector<int>> nodes = NumberList(path);
  if (!nodes) {
    Usage(err, "--path needs node numbers separated by commas, not \"" + path + "\"");
    return std::nullopt;
  }
  o.path = *nodes;
  if (const std::string* direction = line.Value("--direction")) {
    if (*direction != "x" && *direction != "z") {
      Usage(err, "--direction needs x or z, not \"" + *direction + "\"");
      return std::nullopt;
    }
    o.direction = *direction == "x" ? truss::kDirectionX : truss::kDirectionZ;
  }
  if (const std::string* value = line.Value("--vehicle")) {
    const design::VehicleParse vehicle = design::ParseVehicle(*value);
    if (!vehicle) {
      Usage(err, "--vehicle " + *value + ": " + design::VehicleFaultText(vehicle));
      return std::nullopt;
    }
    o.vehicle = vehicle.vehicle;
  }
  if (const std::string* members = line.Value("--members")) {
    const std::optional<std::vector<int>> list = NumberList(*members);
    if (!list) {
      Usage(err, "--members needs member numbers separated by commas, not \"" + *members + "\"");
      return std::nullopt;
    }
    o.members = *list;
    if (!o.vehicle) {
      Usage(err, "--members chooses the rows of vehicle.csv and needs --vehicle");
      return std::nullopt;
    }
  }
  o.model = line.operands()[0];
  o.outDir = line.operands()[1];
  return o;
}

void CreateFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) return;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
}

}  // namespace

int Influence(const ParsedLine& line, std::ostream& out, std::ostream& err, truss::FileSystem& fs) {
  const std::optional<Options> options = ReadOptions(line, err);
  if (!options) return kUnreadableInput;
  const Options& o = *options;
  const truss::AnalysedModelRead read = truss::ReadAnalysedModel(o.model);
  if (!read) {
    err << "fenrik-batch: " << o.model << ": " << read.message << '\n';
    return kUnreadableInput;
  }
  const truss::TrussModel& model = read.model;
  // The path and the members are options: a node or member that is not in
  // the model is a usage error, as a malformed list is.
  if (const design::PathCheck path = design::CheckPath(model, o.path); !path)
    return Usage(err, "--path: " + design::PathFaultText(path));
  for (const int member : o.members)
    if (member > model.elementCount)
      return Usage(err, "--members: member " + std::to_string(member) + " does not exist");

  const design::InfluenceOutcome outcome = design::ComputeInfluence(model, o.path, o.direction);
  if (!outcome) {
    out << "red: " << design::InfluenceFaultText(outcome, model) << '\n';
    return kFailed;
  }

  const std::string dir = o.outDir.empty() ? "." : o.outDir;
  CreateFolder(dir);
  const truss::WorkFolderLock lock(dir);
  if (!lock) {
    out << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  const std::string influencePath = dir + "/" + design::kInfluenceFileName;
  const std::string vehiclePath = dir + "/" + design::kVehicleFileName;
  int code = kDone;
  const auto write = [&](const std::string& path, const std::string& text) {
    const truss::WriteResult written = truss::WriteFileAtomically(path, text, fs);
    if (written) {
      out << path << '\n';
    } else {
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, path, written.failure) << '\n';
      code = kFailed;
    }
  };
  write(influencePath, design::InfluenceCsv(outcome.lines));
  if (o.vehicle) {
    write(vehiclePath,
          design::VehicleCsv(outcome.lines, *o.vehicle,
                             design::VehicleEnvelope(outcome.lines, *o.vehicle), o.members));
  } else {
    std::error_code error;
    if (std::filesystem::is_regular_file(vehiclePath, error) &&
        !std::filesystem::remove(vehiclePath, error)) {
      err << "fenrik-batch: Cannot remove " << vehiclePath << ": " << error.message() << '\n';
      code = kFailed;
    }
  }
  out.flush();
  return code;
}

}  // namespace fenrik::batch
