// The results window Form2: the three pictures and the three lists of the
// last analysis, one pair shown at a time, with a fixed legend below. It reads
// the report, draws and writes the picture files once, when it loads; while it
// is open nothing is read or drawn again.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/atomic_file.h"
#include "model/status_line.h"
#include "results/results_data.h"
#include "results_view/report_content.h"
#include "results_window/influence_window.h"
#include "results_window/member_check_window.h"
#include "results_window/modes_window.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_place.h"

namespace results_window {

inline constexpr const char* kCaption =
    "Truss --- Structure, Stresses and Axial Forces of Members and Defloctions of Nodes";
// The English windows spell it right.
inline constexpr const char* kEnglishCaption =
    "Truss --- Structure, Stresses and Axial Forces of Members and Deflections of Nodes";
inline constexpr const char* kToggleCaption = "応力・軸力・たわみ表示の切り替え";
// The button is too narrow for the caption on one line; it breaks between the
// things shown and the verb. Each language breaks its caption its own way.
inline constexpr const char* kToggleCaptionShown =
    toolkit::WindowText("Form2", "応力・軸力・たわみ\n表示の切り替え");

inline constexpr int kClientWidth = 9300;  // twips
inline constexpr int kClientHeight = 5715;
inline constexpr toolkit::Colour kBackColour = 0x00C0C000;
inline constexpr toolkit::Colour kPictureBackColour = 0x00FFFFC0;
inline constexpr toolkit::Font kPictureFont{toolkit::Font::Family::Serif, 8.25};
inline constexpr toolkit::Rect kPictureRect{120, 120, 6255, 4335};
inline constexpr toolkit::Rect kTextRect{6480, 120, 2655, 5415};
inline constexpr toolkit::Rect kToggleRect{4680, 5160, 1695, 420};
// The pictures' context menu item, also the dialog's caption, and the file
// types the dialog offers.
inline constexpr const char* kSaveViewCaption =
    toolkit::WindowText("Form2", "名前を付けて図を保存…");
inline constexpr const char* kPngType = toolkit::WindowText("Form2", "PNG 画像");
inline constexpr const char* kSvgType = toolkit::WindowText("Form2", "SVG 画像");
inline constexpr const char* kPdfType = toolkit::WindowText("Form2", "PDF 文書");
// The pictures' context menu items of the analysis report; the first is also
// the save dialog's caption.
inline constexpr const char* kSaveReportCaption =
    toolkit::WindowText("Form2", "報告書を PDF で保存…");
inline constexpr const char* kPrintReportCaption = toolkit::WindowText("Form2", "報告書を印刷…");
inline constexpr const char* kSaveReportShortcut = "Ctrl+Shift+P";
inline constexpr const char* kPrintReportShortcut = "Ctrl+P";

// The controls by their names; Picture2, Picture3, Text2 and Text3 get the
// place of Picture1 and Text1 when the window loads.
struct ResultsControls {
  std::array<toolkit::PictureArea*, 3> picture{};  // Picture1..3
  std::array<toolkit::TextPane*, 3> text{};        // Text1..3
  toolkit::Button* command1 = nullptr;
  std::array<toolkit::Label*, 9> label1{};     // the legend's captions, by index
  std::array<toolkit::Line*, 6> line1{};       // the legend's coloured lines, by index
  toolkit::Line* line2 = nullptr;              // base line of the axial-force legend
  std::array<toolkit::Line*, 3> separators{};  // Line3, Line4, Line5
};

struct WindowCorner {
  int left = 0;  // twips
  int top = 0;
};

// What the window takes from the running program when it loads.
struct LoadSources {
  std::string resultsFile;         // Truss.csv
  std::string planPictureFile;     // Truss-1.tex
  std::string obliquePictureFile;  // Truss-2.tex
  // The program's current E0: the buckling marks use it, not the report's.
  double e0 = 0;
  WindowCorner form1, form3;
  truss::FileSystem* fileSystem = nullptr;  // the real one when null
  // Where a view saved as an image says that it could not be written.
  truss::StatusLine* status = nullptr;
  // The model file the report names, and the folder it is in when it is
  // there ("" otherwise): the report's PDF is proposed beside it.
  std::string modelName;
  std::string modelFolder;
  // What the member check window needs from the program.
  MemberCheckOptions memberCheck;
  // What the influence line window needs from the program.
  InfluenceOptions influence;
};

struct [[nodiscard]] LoadResult {
  // False when the report could not be read: nothing was drawn or written,
  // and the window must not be shown.
  bool ok = false;
  // For the status line, in red: why the report could not be read, or, with
  // ok, which picture files could not be written (the window still shows the
  // results).
  std::string message;
  explicit operator bool() const { return ok; }
};

class ResultsWindow {
 public:
  // The window as designed, not yet loaded or shown.
  ResultsWindow();
  ~ResultsWindow();
  ResultsWindow(const ResultsWindow&) = delete;
  ResultsWindow& operator=(const ResultsWindow&) = delete;

  // Places the window between the input windows, lays the pictures and the
  // lists over each other, shows the stress view, reads the report, fills
  // the lists, draws the pictures and writes both picture files. Runs once;
  // a new window is made for each Post-Process.
  LoadResult Load(const LoadSources& sources);
  void Show();  // not modal

  // Command1: stress view, axial-force view, deformed shape, stress view ...
  void ToggleView();
  int ViewState() const { return viewState_; }

  // "Save view as…" (the pictures' context menu, the Save shortcut): asks for
  // a PNG, SVG or PDF file, proposing the view's name in the folder of the
  // report, and writes the view shown into it. Does nothing before a load.
  void SaveViewAs();

  // "Member check…" (the pictures' context menu, Ctrl+K): opens the member
  // check window beside this one on the report loaded, or brings it to the
  // front. Does nothing before a load.
  void OpenMemberCheck();
  MemberCheckWindow* MemberCheck() const { return check_.get(); }

  // "Influence line…" (the pictures' context menu, Ctrl+I): opens the influence line
  // window beside this one, or brings it to the front; while it is open, a
  // click in the stress view picks its path's nodes and its member. Does
  // nothing before a load.
  void OpenInfluence();
  InfluenceWindow* Influence() const { return influence_.get(); }

  // "Modes…" (the pictures' context menu): opens the modes window of the
  // model of the last Analyze beside this one, or brings it to the front.
  // Does nothing before a load.
  void OpenModes();
  ModesWindow* Modes() const { return modes_.get(); }

  // "Save report as PDF…" (the pictures' context menu, Ctrl+Shift+P): asks for a PDF file,
  // proposing NAME-report.pdf beside the model file (in the report's folder
  // when there is none) and writes the analysis report into it; a file that
  // cannot be written is named on the status line in red and the old one
  // stays. "Print…" (Ctrl+P): the report through the print dialog's printer. Both
  // do nothing before a load.
  void SaveReportAsPdf();
  void PrintReport();

  toolkit::Window& Window() { return *window_; }
  const ResultsControls& Controls() const { return controls_; }

  // Runs when the window is closed; the window may be destroyed from it.
  std::function<void()> onUnload;

 private:
  void ShowView(int state);
  // Where a window of the size opens beside this one (and past the member
  // check's place, so as not to open over it), its top lowered by drop.
  toolkit::Place Beside(int width, int height, int drop, bool pastCheck) const;

  std::unique_ptr<toolkit::Window> window_;
  ResultsControls controls_;
  int viewState_ = 1;

  // What a view saved as an image is drawn from, kept from the load.
  std::optional<truss::ResultsData> data_;
  double e0_ = 0;
  std::string folder_;
  truss::FileSystem* fileSystem_ = nullptr;
  truss::StatusLine* status_ = nullptr;
  std::size_t saveType_ = 0;  // the file type chosen last
  // Why the analysis report cannot be made of data_ (its reactions do not
  // read); empty when it can.
  std::string reportRefusal_;
  std::string modelName_, modelFolder_;
  MemberCheckOptions checkOptions_;
  std::unique_ptr<MemberCheckWindow> check_;
  InfluenceOptions influenceOptions_;
  std::unique_ptr<InfluenceWindow> influence_;
  std::unique_ptr<ModesWindow> modes_;
};

}  // namespace results_window
