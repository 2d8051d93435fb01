// The member check window beside the results window: the rule and its
// parameters, a section table, each member's check in a table, the truss
// with its members coloured by their ratios, and Size members, which finds
// sections for the model of the last Analyze and hands them to the program
// once the user has confirmed the change.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/check_presenter.h"
#include "design/member_check.h"
#include "design/section_table.h"
#include "model/truss_model.h"
#include "results/results_data.h"
#include "toolkit/toolkit.h"

namespace results_window {

inline constexpr const char* kMemberCheckCaption = "Truss --- Member Check";
// The results window's context menu item and its shortcut.
inline constexpr const char* kMemberCheckMenuCaption = toolkit::WindowText("Form2", "部材の検定…");
inline constexpr const char* kMemberCheckShortcut = "Ctrl+K";

inline constexpr int kCheckClientWidth = 16215;  // twips
inline constexpr int kCheckClientHeight = 7320;

// The setting keys below toolkit::kSettingMemberCheckPrefix.
inline constexpr const char* kCheckRuleKey = "rule";
inline constexpr const char* kCheckStrengthKey = "strength";
inline constexpr const char* kCheckSafetyKey = "safety";
inline constexpr const char* kCheckKKey = "k";
inline constexpr const char* kCheckGammaM0Key = "gammaM0";
inline constexpr const char* kCheckGammaM1Key = "gammaM1";
inline constexpr const char* kCheckTermKey = "term";  // "long" or "short"
inline constexpr const char* kCheckGroupsKey = "groups";
inline constexpr const char* kCheckSectionTableKey = "sectionTable";

// What the first start shows: F of the common structural steels.
inline constexpr const char* kDefaultStrength = "235";

// The columns of the member table.
inline constexpr int kCheckColumnRatio = 6;
inline constexpr int kCheckColumnPasses = 8;

// One element row that Size members changes.
struct SizedRow {
  int row = 0;  // the element row, 1-based
  std::string section;
  double area = 0;          // mm^2
  double secondMoment = 0;  // mm^4
};

// What the results window hands on from the program.
struct MemberCheckOptions {
  // The folders of the shipped section tables, offered first.
  std::vector<std::string> sectionFolders;
  // The model of the last Analyze of this session, when it wrote the report
  // shown; Size members needs it.
  std::optional<truss::TrussModel> analysedModel;
  // Whether the input windows hold another model than that Analyze's: Size
  // members then waits for the next Analyze.
  bool panelsChanged = false;
  // Writes the sized rows into the panels once the user has confirmed them.
  // It may close the results window, and with it this window.
  std::function<void(const std::vector<SizedRow>& rows)> applySizing;
};

struct MemberCheckSources {
  truss::ResultsData data;
  double e0 = 0;       // the E0 the results window's buckling marks use
  std::string folder;  // where the open dialog starts: the model's folder
  int left = 0;        // the window's outer top-left corner, twips
  int top = 0;
};

struct MemberCheckControls {
  // None chosen at the first start: nothing is checked until one is.
  toolkit::ChoiceBox* rule = nullptr;
  toolkit::TextBox* strength = nullptr;
  // The chosen rule's factors, the others hidden: NU for euler, gamma-M0
  // and gamma-M1 for the ec3 rules, the long or short term for aij.
  toolkit::TextBox* safety = nullptr;
  toolkit::TextBox* gammaM0 = nullptr;
  toolkit::TextBox* gammaM1 = nullptr;
  toolkit::ChoiceBox* term = nullptr;
  std::vector<toolkit::Label*> safetyCaptions, gammaCaptions, termCaptions;
  toolkit::TextBox* k = nullptr;
  toolkit::ChoiceBox* sectionTable = nullptr;
  toolkit::Button* browse = nullptr;
  toolkit::Table* members = nullptr;
  toolkit::PictureArea* picture = nullptr;
  toolkit::Label* summary = nullptr;
  // Members that share a section in the sizing: "1-6 7,9,11:0.9
  // 12-15:1:6000", the groups apart by blanks, each as fenrik-batch size
  // --group takes it; a group's own K and out-of-plane length count in the
  // check too.
  toolkit::TextBox* groups = nullptr;
  toolkit::Button* size = nullptr;
  toolkit::Label* message = nullptr;        // why the check or the sizing cannot run
  std::vector<toolkit::Line*> legendLines;  // the bands' colours, lowest first
};

class MemberCheckWindow {
 public:
  MemberCheckWindow(MemberCheckSources sources, MemberCheckOptions options);
  ~MemberCheckWindow();
  MemberCheckWindow(const MemberCheckWindow&) = delete;
  MemberCheckWindow& operator=(const MemberCheckWindow&) = delete;

  void Show();
  toolkit::Window& Window() { return *window_; }
  const MemberCheckControls& Controls() const { return controls_; }
  // The rows the table shows, the last check's.
  const std::vector<truss::design::MemberCheck>& Rows() const { return rows_; }
  // What the rows were checked against: none while a box holds no number.
  const std::optional<truss::design::CheckParameters>& Parameters() const { return parameters_; }

  // Size members: sizes the analysed model with the section table chosen,
  // asks the user to confirm the rows it would change, and hands them on.
  void SizeMembers();

  // Runs when the window is closed.
  std::function<void()> onUnload;

 private:
  void LoadSettings();
  // The rule chosen, none before one is.
  std::optional<truss::design::Rule> ChosenRule() const;
  // Shows the chosen rule's factors and hides the others'.
  void ShowFactors();
  // The boxes through the check's one reader, as fenrik-batch reads its
  // options; the groups bounded by memberCount.
  truss::design::CheckReading ReadParameters(int memberCount) const;
  void FillSectionChoices(const std::string& chosenPath);
  void ChooseSectionTable();
  void TableChosen();
  void Check();
  // Writes the parameters the last check took to the settings file, when
  // they are not written yet: a value is kept once it is committed (the
  // focus leaves its box, a choice is made, Size members or the window
  // closes), not at every keystroke.
  void CommitSettings();
  void ShowRows();
  void ShowMessage(const std::string& text);

  std::unique_ptr<toolkit::Window> window_;
  MemberCheckControls controls_;
  MemberCheckSources sources_;
  MemberCheckOptions options_;
  std::vector<std::string> tablePaths_;  // behind the section table's items
  std::size_t shippedTables_ = 0;        // the first items, the shipped tables
  std::optional<truss::design::SectionTable> table_;
  std::string tableMessage_;
  std::optional<truss::design::CheckParameters> parameters_;
  std::vector<truss::design::MemberCheck> rows_;
  bool filling_ = false;
  // The settings' keys and texts of the last parameters checked, and
  // whether the settings file holds them yet.
  std::vector<std::pair<const char*, std::string>> accepted_;
  bool uncommitted_ = false;
};

// The *.csv files of the folders, each folder's sorted by name; folders that
// cannot be read give none.
std::vector<std::string> SectionTablesIn(const std::vector<std::string>& folders);

}  // namespace results_window
