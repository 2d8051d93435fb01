// fenrik-views --influence: the influence lines of influence.csv as one
// picture per member, with the vehicle of vehicle.csv where there is one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "results_window/view_image.h"

namespace fenrik::views {

// Reads OUTDIR/influence.csv (and OUTDIR/vehicle.csv when it exists) and
// writes OUTDIR/influence-member-N.EXT for each member of members (every
// member of the table when empty), the vehicle drawn at the position of the
// member's largest force in magnitude when vehicle.csv has its row. Prints
// each file written on out. Returns 0; 2 when a table cannot be read or a
// member is not in it (nothing written); 1 when a file cannot be written
// (the others still are). Needs a QApplication.
int WriteInfluenceViews(const std::string& outdir, const std::vector<int>& members,
                        results_window::ImageFormat format, std::ostream& out, std::ostream& err,
                        truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::views
