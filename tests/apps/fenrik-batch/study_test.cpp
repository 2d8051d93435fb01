// fenrik-batch study: every model's folder as a separate analyze run leaves
// it, the summary row by row, the same bytes whatever the number of threads.
#include "apps/fenrik-batch/study.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

// Every file under dir, by its path relative to dir.
std::map<std::string, std::string> Tree(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir).string()] = ReadFile(entry.path());
  return files;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

struct StudyOutcome {
  int code;
  std::string out, err;
};

StudyOutcome RunStudy(const std::string& root, const std::vector<std::string>& models,
                      int threads) {
  std::ostringstream out, err;
  const int code = Study({root, models, threads, false}, out, err);
  return {code, out.str(), err.str()};
}

// A handful of models with every kind of ending, two of them named alike.
class StudyOfAHandful : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string triangle = truss::testing::kTriangleDataFile;
    std::filesystem::create_directories(dir_.File("a"));
    std::filesystem::create_directories(dir_.File("b"));
    Add("a/triangle.dat", triangle);
    // Without node 1's x support the truss slides sideways.
    Add("mechanism.dat", Replaced(triangle, " 3 \r\n 1  1 \r\n", " 2 \r\n"));
    Add("on-support.dat", Replaced(triangle, " 3  2  1000 ", " 2  2  1000 "));
    // A load beyond single precision: the writer refuses the panels.
    Add("refused.dat", Replaced(triangle, " 3  2  1000 ", " 3  2  1E39 "));
    models_.push_back(dir_.File("missing.dat"));
    Add("b/triangle.dat", Replaced(triangle, " 3  2  1000 ", " 3  1  1000 "));
  }
  void Add(const std::string& name, const std::string& content) {
    WriteFile(dir_.File(name), content);
    models_.push_back(dir_.File(name));
  }

  TempDir dir_;
  std::vector<std::string> models_;
};

TEST_F(StudyOfAHandful, FoldersAndSummaryAreThoseOfSeparateAnalyzeRuns) {
  const StudyOutcome one = RunStudy(dir_.File("j1"), models_, 1);
  EXPECT_EQ(one.code, kUnreadableInput);
  EXPECT_EQ(one.err, "fenrik-batch: " + dir_.File("missing.dat") +
                         ": cannot be opened: No such file or directory\n");
  EXPECT_EQ(one.out, "No envelope: 0004-refused has no results.\n");

  // The same models analysed one by one, each into the folder the study names.
  const std::vector<std::string> folders{"0001-triangle", "0002-mechanism", "0003-on-support",
                                         "0004-refused",  "0005-missing",   "0006-triangle"};
  EXPECT_EQ(ModelFolderNames(models_), folders);
  std::map<std::string, std::string> expected;
  for (std::size_t i = 0; i < models_.size(); ++i) {
    std::ostringstream out, err;
    Analyze(models_[i], dir_.File("ref/" + folders[i]), out, err);
    if (i == 4) continue;  // an unreadable model gets no folder
    for (const auto& [name, content] : Tree(dir_.File("ref/" + folders[i])))
      expected[folders[i] + "/" + name] = content;
  }
  std::map<std::string, std::string> files = Tree(dir_.File("j1"));
  const std::string summary = files["summary.csv"];
  files.erase("summary.csv");
  EXPECT_EQ(files, expected);
  EXPECT_FALSE(truss::testing::Exists(dir_.File("j1/0005-missing")));
  EXPECT_FALSE(truss::testing::Exists(dir_.File("j1/envelope.csv")));

  const std::string m = dir_.Path() + "/";
  EXPECT_EQ(
      summary,
      "model,status,colour,indeterminacy,largest displacement (mm),at node,"
      "largest tension stress (N/mm^2),in member,largest compression stress (N/mm^2),in member,"
      "buckling members,E0 (N/mm^2),reaction sum x (N),reaction sum z (N)\r\n" +
          // Node 3 moves (.125, .479), member 1 carries 500 N on 10 mm^2, members 2 and 3
          // -707 N and buckle; the supports take the 1000 N.
          m +
          "a/triangle.dat,Analysis completed successfully.,black,0,.494609290803312,3,"
          "49.9999999999998,1,-70.7106814003519,3,2,200000,1.13686837721616E-13,-1000\r\n" +
          m +
          // Node 1 has lost its x support: the triangle slides on its rollers.
          "mechanism.dat,Structure may be unstable! The whole truss can move in x.,red,-1,"
          "3.84307168202282E+15,1,,,,,0,200000,0,0\r\n" +
          // The load is dropped: nothing moves, no member carries anything.
          m +
          "on-support.dat,\" Error! Load applied on fixed point!\",red,0,0,1,,,,,0,200000,0,0\r\n" +
          m + "refused.dat,Node 3: load z is too large.,red,,,,,,,,,,,\r\n" + m +
          "missing.dat,Cannot read missing.dat: cannot be opened: No such file or directory,red,"
          ",,,,,,,,,,\r\n" +
          m +
          // Pushed sideways: member 3 pulls, member 2 pushes (and buckles).
          "b/triangle.dat,Analysis completed successfully.,black,0,.494609313255138,3,"
          "70.7106748369575,3,-70.7106814003518,2,1,200000,-1000,0\r\n");

  // Eight threads write the same bytes.
  const StudyOutcome eight = RunStudy(dir_.File("j8"), models_, 8);
  EXPECT_EQ(eight.code, one.code);
  EXPECT_EQ(eight.err, one.err);
  EXPECT_EQ(Tree(dir_.File("j8")), Tree(dir_.File("j1")));
}

TEST(Study, ExitStatusIsOneForAFailedRunAndZeroWhenAllComplete) {
  TempDir dir;
  const std::string triangle = truss::testing::kTriangleDataFile;
  WriteFile(dir.File("good.dat"), triangle);
  WriteFile(dir.File("bad.dat"), Replaced(triangle, "    3    1   1.", "    3    9   1."));
  EXPECT_EQ(RunStudy(dir.File("s"), {dir.File("good.dat"), dir.File("good.dat")}, 2).code, kDone);
  EXPECT_EQ(RunStudy(dir.File("s"), {dir.File("good.dat"), dir.File("bad.dat")}, 2).code, kFailed);
  EXPECT_NE(ReadFile(dir.File("s/summary.csv"))
                .find("bad.dat,The last analysis did not complete.,red,,,,,,,,,,,\r\n"),
            std::string::npos);
}

TEST(Study, TiesGoToTheLowestNodeAndMember) {
  TempDir dir;
  // Two equal bars in a line, pulled at the end: both carry 1000 N.
  WriteFile(dir.File("chain.dat"),
            "Data (N mm)\r\n    3    2       200000\r\n         0         0\r\n"
            "      1000         0\r\n      2000         0\r\n"
            "    1    2   1.       10.     3.333\r\n    2    3   1.       10.     3.333\r\n"
            " 4 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n 3  2 \r\n 1 \r\n 3  1  1000 \r\nend\r\n");
  ASSERT_EQ(RunStudy(dir.File("s"), {dir.File("chain.dat")}, 1).code, kDone);
  const std::string summary = ReadFile(dir.File("s/summary.csv"));
  EXPECT_EQ(summary.substr(summary.find("\r\n") + 2),
            dir.File("chain.dat") +
                ",Analysis completed successfully.,black,0,1,3,100,1,,,0,200000,-1000,0\r\n");
}

TEST(Study, EveryThreadMakesFoldersAndFilesWithTheProcessMask) {
  TempDir dir;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const std::vector<std::string> models(200, FENRIK_EXAMPLES_DIR "/triangle.dat");
  ASSERT_EQ(RunStudy(dir.File("s"), models, 8).code, kDone);
  std::map<std::string, int> wrong;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.File("s"))) {
    const auto mode = static_cast<mode_t>(entry.status().permissions());
    const mode_t expected = (entry.is_directory() ? 0777 : 0666) & ~mask;
    if (mode != expected) ++wrong[entry.path().filename().string()];
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " names with other modes, e.g. "
                             << wrong.begin()->first;
}

TEST(Study, FolderNamesKeepTheirPlaceAndNeverCollide) {
  std::vector<std::string> models(10000, "x.dat");
  models[0] = "dir/.dat";
  models[1] = "..";
  models[2] = "/a/b/Bridge.DAT";
  models[3] = "c.dat.dat";
  const std::vector<std::string> names = ModelFolderNames(models);
  EXPECT_EQ(names[0], "00001-model");
  EXPECT_EQ(names[1], "00002-model");
  EXPECT_EQ(names[2], "00003-Bridge.DAT");
  EXPECT_EQ(names[3], "00004-c.dat");
  EXPECT_EQ(names[9999], "10000-x");
}

TEST(Study, AnOutputRootThatCannotBeMadeIsAFailure) {
  TempDir dir;
  WriteFile(dir.File("file"), "");
  const StudyOutcome r = RunStudy(dir.File("file/root"), {FENRIK_EXAMPLES_DIR "/triangle.dat"}, 1);
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err.rfind("fenrik-batch: " + dir.File("file/root") + ": ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace fenrik::batch
