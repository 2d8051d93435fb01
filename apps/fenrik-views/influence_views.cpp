// The influence pictures of an output folder of fenrik-batch influence.
#include "apps/fenrik-views/influence_views.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "apps/fenrik-views/views_command.h"
#include "design/influence_file.h"
#include "model/file_failure.h"
#include "model/whole_file.h"
#include "results_window/influence_image.h"

namespace fenrik::views {

namespace design = truss::design;

// Checks everything first and draws afterwards. The influence table, the vehicle table if there is
// one and the wanted member numbers are all settled before the first picture, so each early return
// leaves the folder as it was. From then on a failed write only changes the status and the loop
// goes on to the next member.
int WriteInfluenceViews(const std::string& outdir, const std::vector<int>& members,
                        results_window::ImageFormat format, std::ostream& out, std::ostream& err,
                        truss::FileSystem& fs) {
  const std::filesystem::path folder(outdir);
  const std::string tablePath = (folder / design::kInfluenceFileName).string();
  const truss::WholeFile table = truss::ReadWholeFile(tablePath);
  if (!table) {
    err << "fenrik-views: "
        << truss::FileFailureText(truss::FileAction::kRead, tablePath, truss::FailureOf(table))
        << '\n';
    return kUnreadableInput;
  }
  const design::InfluenceRead lines = design::ReadInfluenceCsv(table.content);
  if (!lines) {
    err << "fenrik-views: cannot read " << tablePath << ": " << lines.message << '\n';
    return kUnreadableInput;
  }
  std::optional<design::VehicleRead> vehicle;
  const std::string vehiclePath = (folder / design::kVehicleFileName).string();
  // With an error code exists does not throw. If the test itself fails it gives false, and the
  // pictures are drawn without a vehicle.
  std::error_code ignored;
  if (std::filesystem::exists(vehiclePath, ignored)) {
    const truss::WholeFile file = truss::ReadWholeFile(vehiclePath);
    if (!file) {
      err << "fenrik-views: "
          << truss::FileFailureText(truss::FileAction::kRead, vehiclePath, truss::FailureOf(file))
          << '\n';
      return kUnreadableInput;
    }
    vehicle = design::ReadVehicleCsv(file.content);
    // The optional says whether there is a vehicle table; the value inside has its own test for
    // whether the table could be understood.
    if (!*vehicle) {
      err << "fenrik-views: cannot read " << vehiclePath << ": " << vehicle->message << '\n';
      return kUnreadableInput;
    }
  }

  // Only member forces count, as the table can hold other quantities. The table's order is kept
  // and becomes the order of the pictures when no list is given.
  std::vector<int> inTable;
  for (const design::Quantity& q : lines.lines.quantities)
    if (q.kind == design::QuantityKind::kMemberForce) inTable.push_back(q.number);
  // The whole list is tested before any drawing: with "2,99" and no member 99, member 2 is not
  // drawn either.
  for (const int member : members)
    if (std::find(inTable.begin(), inTable.end(), member) == inTable.end()) {
      err << "fenrik-views: member " << member << " is not in " << tablePath << '\n';
      return kUsageError;
    }

  int status = kWritten;
  // A given list sets the order of drawing and printing, not the table.
  for (const int member : members.empty() ? inTable : members) {
    truss::InfluencePlot plot = results_window::MemberPlot(lines.lines, member);
    if (vehicle) {
      // Rows are found by their exact text, for member 5 "member 5 force (N)", so this must match
      // the wording in the vehicle table. Without such a row the line is drawn alone.
      const std::string name = "member " + std::to_string(member) + " force (N)";
      for (const design::VehicleRow& row : vehicle->rows)
        if (row.quantity == name)
          results_window::PlaceVehicle(plot, vehicle->vehicle, row.largest, row.largestAt,
                                       row.smallest, row.smallestAt);
    }
    const std::string path = (folder / (results_window::InfluenceFileStem(member) +
                                        results_window::ImageExtension(format)))
                                 .string();
    const truss::WriteResult written = results_window::SaveInfluence(plot, format, path, fs);
    if (written) {
      out << path << '\n';
    } else {
      err << "fenrik-views: "
          << truss::FileFailureText(truss::FileAction::kWrite, path, written.failure) << '\n';
      // Never set back to kWritten, so one failure shows in the exit status even when later
      // pictures succeed.
      status = kNotAllWritten;
    }
  }
  return status;
}

}  // namespace fenrik::views
