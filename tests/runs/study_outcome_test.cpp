// The study's runs and faults as values, before any program words them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runs/study.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss::runs {
namespace {

using testing::TempDir;
using testing::WriteFile;

// What the watcher heard: each call's [from, to) and failed count.
struct Heard : StudyWatcher {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::vector<std::size_t> failed;
  void Ended(const std::vector<ModelRun>&, std::size_t from, std::size_t to,
             std::size_t failedSoFar) override {
    spans.emplace_back(from, to);
    failed.push_back(failedSoFar);
  }
};

TEST(StudyOutcome, RunsAreToldInTheListsOrderWithTheirFaultsAsValues) {
  TempDir dir;
  const std::string good = dir.File("good.dat");
  WriteFile(good, testing::kTriangleDataFile);
  const std::string missing = dir.File("missing.dat");
  std::vector<std::string> models;
  for (int i = 0; i < 12; ++i) models.push_back(i == 5 ? missing : good);
  Heard heard;
  const StudyOutcome outcome = RunStudy({dir.File("root"), models, 4, true}, heard);

  EXPECT_EQ(outcome.end, RunEnd::kUnreadableInput);
  EXPECT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.faults.empty());
  // With progress asked, every end is told, each span starting where the
  // last ended, and the last ending at the list's end.
  ASSERT_FALSE(heard.spans.empty());
  std::size_t at = 0;
  for (const auto& [from, to] : heard.spans) {
    EXPECT_EQ(from, at);
    EXPECT_GT(to, from);
    at = to;
  }
  EXPECT_EQ(at, models.size());
  EXPECT_EQ(heard.failed.back(), 1u);
  // The unreadable model leaves the envelope out, naming its folder.
  EXPECT_EQ(outcome.envelopeModels, models.size());
  EXPECT_NE(outcome.whyNoEnvelope.find("0006-missing"), std::string::npos) << outcome.whyNoEnvelope;
}

TEST(StudyOutcome, TheModelsFaultCarriesItsKindPathAndReason) {
  TempDir dir;
  const std::string missing = dir.File("missing.dat");
  struct Keep : StudyWatcher {
    std::vector<ModelRun> runs;
    void Ended(const std::vector<ModelRun>& all, std::size_t from, std::size_t to,
               std::size_t) override {
      runs.insert(runs.end(), all.begin() + static_cast<std::ptrdiff_t>(from),
                  all.begin() + static_cast<std::ptrdiff_t>(to));
    }
  } kept;
  const StudyOutcome outcome = RunStudy({dir.File("root"), {missing}, 1, false}, kept);
  EXPECT_EQ(outcome.end, RunEnd::kUnreadableInput);
  ASSERT_EQ(kept.runs.size(), 1u);
  const ModelRun& run = kept.runs.front();
  EXPECT_EQ(run.end, RunEnd::kUnreadableInput);
  EXPECT_EQ(run.colour, "red");
  ASSERT_EQ(run.faults.size(), 1u);
  EXPECT_EQ(run.faults[0].kind, StudyFault::Kind::kModelUnreadable);
  EXPECT_EQ(run.faults[0].path, missing);
  EXPECT_EQ(run.faults[0].reason, "No such file or directory");
}

TEST(StudyOutcome, ARefusedRootRunsNothingAndSaysWhy) {
  TempDir dir;
  const std::string file = dir.File("a-file");
  WriteFile(file, "x");
  Heard heard;
  const StudyOutcome outcome = RunStudy({file, {file}, 2, true}, heard);
  EXPECT_EQ(outcome.end, RunEnd::kFailed);
  EXPECT_FALSE(outcome.ran);
  EXPECT_TRUE(heard.spans.empty());
  ASSERT_EQ(outcome.faults.size(), 1u);
  EXPECT_EQ(outcome.faults[0].kind, StudyFault::Kind::kRootRefused);
  EXPECT_EQ(outcome.faults[0].reason, "not a folder");
}

}  // namespace
}  // namespace truss::runs
