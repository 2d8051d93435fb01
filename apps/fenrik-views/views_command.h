// fenrik-views' command: the three views of a report as image files.
#pragma once

#include <ostream>
#include <string>

#include "model/atomic_file.h"
#include "results_window/view_image.h"

namespace fenrik::views {

// Exit codes.
inline constexpr int kWritten = 0;
inline constexpr int kNotAllWritten = 1;    // a file could not be written; the others were
inline constexpr int kUnreadableInput = 2;  // nothing was written
inline constexpr int kUsageError = 2;

// Reads OUTDIR/Truss.csv as the results window does and writes its stress,
// axial-force and deformed-shape views as OUTDIR/Truss-stress.EXT,
// Truss-axial-force.EXT and Truss-deformed.EXT, drawn as the window draws
// them. Prints each file written on out and each failure on err. Returns 0,
// 2 when the report cannot be read (nothing is written), 1 when a file
// cannot be written (the others still are). Needs a QApplication.
int WriteViews(const std::string& outdir, results_window::ImageFormat format, std::ostream& out,
               std::ostream& err, truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::views
