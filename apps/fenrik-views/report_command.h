// fenrik-views --report: the analysis report of OUTDIR/Truss.csv as a PDF
// and as LaTeX, with the picture files the LaTeX report inputs.
#pragma once

#include <ostream>
#include <string>

#include "model/atomic_file.h"
#include "results_view/report_content.h"

namespace fenrik::views {

// Reads OUTDIR/Truss.csv and writes OUTDIR/report.pdf, report.tex,
// report-body.tex and the picture files Truss-1.tex and Truss-2.tex, as
// Post-Process writes them, in the language given. The heading names the
// model file by its name (modelFile, the path given; the folder when empty),
// and OUTDIR/sized.dat, when fenrik-batch size wrote it, as the sized model. Prints each file
// written on out and each failure on err. Returns 0, 2 when the report cannot be read (nothing is
// written), 1 when a file cannot be written (the others still are). Needs a
// QApplication.
int WriteReport(const std::string& outdir, truss::ReportLanguage language,
                const std::string& modelFile, std::ostream& out, std::ostream& err,
                truss::FileSystem& fs = truss::RealFileSystem());

}  // namespace fenrik::views
