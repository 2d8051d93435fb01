// fenrik-views --modes and --buckling: each mode of modes.csv or
// buckling.csv drawn over the undeformed truss.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "model/atomic_file.h"
#include "results_window/view_image.h"

namespace fenrik::views {

enum class ModeKind { kVibration, kBuckling };

// Reads OUTDIR/modes.csv (or buckling.csv) and the truss's geometry, from
// OUTDIR/Truss.csv when it is there, else from modelFile, and writes
// OUTDIR/mode-K.EXT (buckling-mode-K.EXT) for the first count modes (all
// when none). Prints each file written on out. Returns 0; 2 when a file
// cannot be read, no geometry is found or its nodes are not the table's
// (nothing written); 1 when a file cannot be written. Needs a QApplication.
int WriteModeViews(const std::string& outdir, ModeKind kind, std::optional<int> count,
                   const std::string& modelFile, results_window::ImageFormat format,
                   std::ostream& out, std::ostream& err,
                   truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::views
