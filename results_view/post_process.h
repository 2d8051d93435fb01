// The whole load of the results window once the report is read: the three
// lists, the three pictures and the contents of the two picture files.
#pragma once

#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/status_line.h"
#include "results/results_data.h"
#include "results_view/canvas.h"

namespace truss {

inline constexpr const char* kPlanPictureName = "Truss-1.tex";
inline constexpr const char* kObliquePictureName = "Truss-2.tex";

struct ResultsView {
  std::string stressList;        // Text1: stresses with buckling marks
  std::string axialForceList;    // Text2
  std::string displacementList;  // Text3: z displacements
  std::string planPicture;       // content of Truss-1.tex
  std::string obliquePicture;    // content of Truss-2.tex
};

// Each of these takes complete data, as ReadResultsFile returns it; each part
// can be made without the others.

// Draws the stress view on picture1, the axial-force view on picture2 and the
// deformed shape on picture3, in the order of the window's load: node numbers,
// stress pass, axial-force pass, deformed shape, supports, loads. Each canvas
// is first set to the button-text colour and width 1.
void DrawResultViews(const ResultsData& data, Colour buttonText, Canvas& picture1, Canvas& picture2,
                     Canvas& picture3);

struct ResultLists {
  std::string stressList;  // with buckling marks
  std::string axialForceList;
  std::string displacementList;  // z displacements
};
// currentE0 is the program's E0, which the buckling test uses instead of the
// report's.
ResultLists MakeResultLists(const ResultsData& data, double currentE0);

struct PictureTexts {
  std::string planPicture;     // content of Truss-1.tex
  std::string obliquePicture;  // content of Truss-2.tex
};
PictureTexts MakePictureTexts(const ResultsData& data);

// The window's whole load: the three passes, the lists and the pictures.
ResultsView PostProcess(const ResultsData& data, double currentE0, Colour buttonText,
                        Canvas& picture1, Canvas& picture2, Canvas& picture3);

// The supports and the loads of the stress view on one canvas, in its
// widths; drawColour is the colour the canvas returns to.
void DrawSupportsAndLoads(const ResultsData& data, Colour drawColour, Canvas& canvas);

struct [[nodiscard]] PictureWriteResult {
  bool ok = false;
  // The status line text when !ok: "Cannot write Truss-1.tex: Permission
  // denied", or "...; Truss-2.tex: Permission denied" for both.
  std::string message;
  explicit operator bool() const { return ok; }
  std::vector<std::string> failedFiles;  // names of the files not written
  std::vector<FileFailure> failures;     // why, for each of them
};

// Writes both picture files, each through a temporary file that then replaces
// it. A file that cannot be written leaves its old version in place and does
// not keep the other one from being written.
PictureWriteResult WritePictureFiles(const ResultsView& view, const std::string& planPath,
                                     const std::string& obliquePath,
                                     FileSystem& fs = RealFileSystem());

}  // namespace truss
