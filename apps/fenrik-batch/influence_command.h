// fenrik-batch influence: the influence lines of a deck and, given a
// vehicle, its extremes as it crosses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/command_line.h"
#include "model/atomic_file.h"

namespace fenrik::batch {

// line is the command line after "influence" as its option table read it:
// MODEL.dat OUTDIR --path LIST [--direction x|z] [--vehicle P1@D1,...]
// [--members LIST]. Reads the model
// as analyze does, checks and factorises it once, and writes
// OUTDIR/influence.csv and, with a vehicle, OUTDIR/vehicle.csv (without one,
// an earlier vehicle.csv is removed: it belongs to other lines), under
// OUTDIR's lock; prints each file written. A model that analyze refuses is
// refused with analyze's message as a red line, nothing written. Exit status
// kDone, kFailed (refused, a file not written, the folder locked) or
// kUnreadableInput (the model cannot be read, a bad option: the reason on err).
int Influence(const ParsedLine& line, std::ostream& out, std::ostream& err,
              truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::batch
