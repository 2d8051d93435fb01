// Cases run as the user nobody, in the directory given as --case-dir: the
// permission bits that root would pass by hold here.
#include <unistd.h>

#include "results_window_fixture.h"
#include "support/command_line.h"

namespace results_window::testing {
namespace {

std::string CaseDirectory() { return truss::testing::CommandLineValue("case-dir"); }

class Unprivileged : public ::testing::Test, public panels::testing::PanelRoles {
 protected:
  void SetUp() override {
    ASSERT_NE(::geteuid(), 0u) << "these cases must not run as root";
    ASSERT_FALSE(dir_.empty()) << "no --case-dir given";
    cwd_ = std::make_unique<toolkit::testing::WorkingDirectory>(dir_);
    panels::InputPanelOptions options = panels::FenrikPanelOptions(command_);
    options.programDirectory = dir_;
    panels_ = std::make_unique<panels::InputPanels>(std::move(options));
  }
  panels::InputPanels& Panels() override { return *panels_; }

  const std::string dir_ = CaseDirectory();
  toolkit::testing::BeepCounter beeps;
  std::unique_ptr<toolkit::testing::WorkingDirectory> cwd_;
  std::shared_ptr<panels::FenrikCommands> command_ = std::make_shared<panels::FenrikCommands>();
  std::unique_ptr<panels::InputPanels> panels_;
};

// The case directory holds the triangle's report and an old Truss-1.tex, and
// is read-only: the window shows the results, and says that neither picture
// file could be written.
TEST_F(Unprivileged, ReadOnlyProgramDirectoryKeepsThePictureFiles) {
  Click(PostProcessButton());
  ResultsWindow* form2 = command_->Form2();
  ASSERT_NE(form2, nullptr);
  EXPECT_TRUE(form2->Window().IsVisible());
  EXPECT_EQ(form2->Controls().text[0]->Text().rfind(" Stress (N/mm^2)\r\n\r\n   1 ", 0), 0u);
  EXPECT_EQ(Shown(StatusBox()),
            "Cannot write Truss-1.tex: Permission denied; Truss-2.tex: Permission denied.");
  EXPECT_EQ(panels::testing::TextColourOf(StatusBox()), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  EXPECT_EQ(ReadFile(dir_ + "/Truss-1.tex"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Truss-2.tex"));
}

// The case directory can be written but not read (-wx): it cannot be locked,
// so Analyze and Post-Process refuse it and write nothing.
TEST_F(Unprivileged, AProgramDirectoryThatCannotBeReadIsRefused) {
  for (toolkit::Button* button : {AnalyzeButton(), PostProcessButton()}) {
    Click(button);
    EXPECT_EQ(Shown(StatusBox()), "This folder cannot be read, so it cannot be locked.");
    EXPECT_EQ(panels::testing::TextColourOf(StatusBox()), truss::kRed);
    EXPECT_EQ(command_->Form2(), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Truss_x.$$$"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Truss.csv"));
}

}  // namespace
}  // namespace results_window::testing
