// fenrik-batch modes and buckling: the truss's natural frequencies and mode
// shapes from a model, and its critical load factor from an analysed folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace fenrik::batch {

// args after "modes": MODEL.dat OUTDIR [--modes N] [--mass NODE:KG]...
// [--mass-per-load] [--sections TABLE.csv] [--density RHO]. Reads the model
// as analyze does and writes OUTDIR/modes.csv under OUTDIR's lock; prints
// the file and the first frequency. A model analyze refuses is refused with
// analyze's message as a red line (kFailed); a bad option, a mass on a node
// that carries no member or an unreadable file is kUnreadableInput; a free
// direction without mass or an upward load taken as mass is kFailed.
// Nothing is written unless the modes were found.
int Modes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          truss::FileSystem& fs = truss::RealFileSystem());

// args after "buckling": OUTDIR [--modes N] [--k K]. Reads OUTDIR/Truss.csv
// under OUTDIR's lock and writes OUTDIR/buckling.csv; prints alpha_cr, the
// governing member's Euler factor and the truss's critical factor. A report
// whose forces do not balance its loads is refused (kFailed) and an earlier
// buckling.csv removed, as it belongs to other forces.
int Buckling(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::batch
