// Cases run as the user nobody by run_as_nobody.h, in the directory given as
// --case-dir: permission bits that root would pass by hold here.
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include "panels_fixture.h"
#include "support/command_line.h"

namespace panels::testing {
namespace {

// Works the panels as an unprivileged user in a prepared directory, where the system itself
// refuses the writes. SetUp checks the user and enters the directory, and each case then calls
// Start before it touches a control. The save cases see a write refused, restore the permission
// and press once more, relying on the overwrite flag to have stayed set.
std::string CaseDirectory() { return truss::testing::CommandLineValue("case-dir"); }

class Unprivileged : public ::testing::Test, public PanelRoles {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no case runs with root's powers.
    ASSERT_NE(::geteuid(), 0u) << "these cases must not run as root";
    ASSERT_FALSE(dir_.empty()) << "no --case-dir given";
    cwd_ = std::make_unique<WorkingDirectory>(dir_);
  }

  void Start(const std::string& programDirectory) {
    InputPanelOptions options = FenrikPanelOptions();
    options.programDirectory = programDirectory;
    panels_ = std::make_unique<InputPanels>(std::move(options));
  }
  // The inherited role helpers reach the panels through this, so they may be used only after
  // Start; until then the pointer is null.
  InputPanels& Panels() override { return *panels_; }
  std::string Status() { return Shown(StatusBox()); }

  const std::string dir_ = CaseDirectory();
  BeepCounter beeps;
  std::unique_ptr<WorkingDirectory> cwd_;
  // Declared last and so destroyed first, while the working directory is still in place.
  std::unique_ptr<InputPanels> panels_;
};

// truss.dat in the case directory holds "old"; a refused write keeps it, and
// once it may be written the next press writes it.
TEST_F(Unprivileged, ReadOnlyFileKeepsItsContents) {
  Start(dir_);
  const std::string file = dir_ + "/truss.dat";
  Click(SaveButton());
  EXPECT_EQ(Status(), "File truss.dat exists!");
  Click(SaveButton());
  // Renaming over a file needs write permission on its directory only, so the file's own mode has
  // to be respected separately for this refusal.
  EXPECT_EQ(Status(), "Cannot write truss.dat: Permission denied.");
  EXPECT_EQ(TextColourOf(StatusBox()), truss::kRed);
  EXPECT_EQ(beeps.count(), 4);
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_TRUE(panels_->OverwriteArmed());

  // Only a file's owner or root may change its mode, so this works because the file belongs to
  // nobody.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_EQ(ReadFile(file).rfind("Data (N mm)\r\n", 0), 0u);
  EXPECT_FALSE(panels_->OverwriteArmed());
}

TEST_F(Unprivileged, ReadOnlyDirectoryKeepsItsFile) {
  Start(dir_);
  const std::string file = dir_ + "/truss.dat";
  Click(SaveButton());
  Click(SaveButton());
  EXPECT_EQ(Status(), "Cannot write truss.dat: Permission denied.");
  EXPECT_EQ(TextColourOf(StatusBox()), truss::kRed);
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);

  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on truss.dat.");
  EXPECT_EQ(ReadFile(file).rfind("Data (N mm)\r\n", 0), 0u);
}

TEST_F(Unprivileged, ReadOnlyProgramDirectoryStopsTheAnalysis) {
  Start(dir_ + "/program");
  Click(AnalyzeButton());
  EXPECT_EQ(Status(), "Cannot write Truss_x.$$$: Permission denied.");
  EXPECT_EQ(TextColourOf(StatusBox()), truss::kRed);
  EXPECT_EQ(beeps.count(), 2);
  // The analysis stops at the scratch file, so no results file is begun.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/program/Truss.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/program/Truss_x.$$$"));
}

}  // namespace
}  // namespace panels::testing
