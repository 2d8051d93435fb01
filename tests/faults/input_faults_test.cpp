// A model file chosen in the input list that is gone, or no longer a file,
// when Input reads it. One that no longer opens is said in red by both
// programs, and nothing else changes; one that opens but does not read takes
// Fenrik's failure path (three beeps, the advice to convert old data, Analyze
// and Post-Process off), and Brisden says why in red. Neither changes the
// panels, and both go on working.
#include <sys/stat.h>

#include <functional>

#include "child_process.h"
#include "faults_fixture.h"
#include "pipe_watchdog.h"

namespace faults::testing {
namespace {

using truss::testing::kTriangleDataFile;

class InputFaults : public FaultsTest {
 protected:
  void ExpectOldDataAdvice() {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), panels::captions::kOldDataHelp[k]) << k;
    EXPECT_FALSE(PostProcessButton()->IsEnabled());
    EXPECT_FALSE(AnalyzeButton()->IsEnabled());
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(StatusColour(), truss::kBlack);
  }
};

TEST_F(InputFaults, AFileThatGoesAfterItWasChosenIsReportedAndChangesNothing) {
  struct Change {
    const char* what;
    std::function<void(const std::string& file)> apply;
    const char* reason;  // after "Cannot read bridge.dat: "
    bool opens;          // the changed file still opens
  };
  const Change changes[] = {
      {"removed", [](const std::string& f) { std::filesystem::remove(f); },
       "No such file or directory", false},
      {"its directory removed",
       [](const std::string& f) {
         std::filesystem::remove_all(std::filesystem::path(f).parent_path());
       },
       "No such file or directory", false},
      {"replaced by a directory",
       [](const std::string& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       },
       "Is a directory", false},
      {"replaced by a named pipe",
       [](const std::string& f) {
         std::filesystem::remove(f);
         ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
       },
       "not a regular file", true},
  };
  for (const bool brisden : {false, true}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(brisden ? "Brisden: " : "Fenrik: ") + change.what);
      const std::string models = work / "models";
      std::filesystem::remove_all(models);
      std::filesystem::create_directory(models);
      const std::string file = models + "/bridge.dat";
      WriteFile(file, brisden ? panels::testing::kOldTriangle : kTriangleDataFile);
      brisden ? StartBrisden() : StartFenrik();
      InputDirectories()->SetPath(models);
      Retype(NodeX(1), "5");  // what the user has typed so far
      Retype(RightNode(1), "2");
      const std::string before = truss::testing::Snapshot(P().Panel());
      ClickFile(InputFiles(), "bridge.dat");
      ASSERT_EQ(Shown(InputName()), "bridge.dat");
      change.apply(file);
      const int beepsBefore = beeps.count();

      truss::testing::PipeWatchdog watchdog(file);
      Click(InputButton());
      EXPECT_FALSE(watchdog.Finish()) << "Input waited for a writer of the pipe";

      if (!change.opens) {
        ExpectRedMessage(std::string("Cannot read bridge.dat: ") + change.reason + ".",
                         beepsBefore);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), panels::captions::kHelp[k]) << k;
        EXPECT_EQ(AnalyzeButton()->IsEnabled(), !brisden);
      } else if (brisden) {
        ExpectRedMessage(std::string("Cannot read bridge.dat: ") + change.reason + ".",
                         beepsBefore);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Caption(k), panels::captions::kHelp[k]) << k;
      } else {
        EXPECT_EQ(beeps.count() - beepsBefore, 3);
        ExpectOldDataAdvice();
      }
      EXPECT_EQ(truss::testing::Snapshot(P().Panel()), before);
      EXPECT_EQ(Shown(NodeX(1)), "5");

      // The program goes on: the panels still save.
      Retype(SaveName(), "kept.dat");
      Click(SaveButton());
      EXPECT_EQ(Status(), "Data saved on kept.dat.");
      EXPECT_EQ(ReadFile(work / "kept.dat").rfind("Data (N mm)\r\n    1    1", 0), 0u);
      std::filesystem::remove(work / "kept.dat");
    }
  }
}

// For real: the file was made unreadable after it was chosen; permission bits
// hold only for an unprivileged user, so these run as nobody.
TEST(InputFaultsAsNobody, AFileMadeUnreadableAfterItWasChosen) {
  const struct {
    const char* childCase;
    const char* content;
  } cases[] = {
      {"ChildCases.FenrikInputOfAFileMadeUnreadable", kTriangleDataFile},
      {"ChildCases.BrisdenInputOfAFileMadeUnreadable", panels::testing::kOldTriangle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.childCase);
    toolkit::testing::TempDir root;
    const std::string dir = truss::testing::MakeNobodyDirectory(root.Path(), "case");
    truss::testing::MakeNobodyFile(dir + "/bridge.dat", c.content, 0644);
    truss::testing::ChildOptions asNobody;
    asNobody.asNobody = true;
    truss::testing::ExpectChildCasePasses(FAULTS_CHILD_CASES, c.childCase, {"--case-dir=" + dir},
                                          asNobody);
    EXPECT_EQ(ReadFile(dir + "/bridge.dat"), c.content);
    EXPECT_EQ(Entries(dir), (Files{"bridge.dat", "kept.dat"}));
  }
}

}  // namespace
}  // namespace faults::testing
