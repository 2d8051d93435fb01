// A study cut into shards (study --shard K/N) and merged back: the same
// bytes as the whole study, for every way of cutting the list; and the
// merges that cannot be the whole study's refused, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/study.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::Tree;
using truss::testing::WriteFile;

struct Ran {
  int code = 0;
  std::string out, err;
};

Ran RunStudy(const std::string& root, const std::vector<std::string>& models,
             std::optional<Shard> shard,
             const std::optional<truss::design::CheckParameters>& check) {
  StudyOptions options{root, models, 2, false, shard};
  std::ostringstream out, err;
  const int code = Study(options, out, err, check);
  return {code, out.str(), err.str()};
}

Ran Merge(const std::string& root, const std::vector<std::string>& shards) {
  std::ostringstream out, err;
  const int code = MergeShards(root, shards, out, err);
  return {code, out.str(), err.str()};
}

std::string Example(const char* name) { return std::string(FENRIK_EXAMPLES_DIR "/") + name; }

std::vector<std::string> BridgeCases() {
  std::vector<std::string> cases;
  for (const char* name :
       {"bridge-dead-load.dat", "bridge-point-load-at-2.dat", "bridge-point-load-at-3.dat",
        "bridge-point-load-at-4.dat", "bridge-point-load-at-5.dat", "bridge-point-load-at-6.dat"})
    cases.push_back(Example(name));
  return cases;
}

TEST(StudyShards, MergedShardsAreTheWholeStudyWhereverTheListIsCut) {
  std::vector<std::string> sameTruss = BridgeCases();
  for (const std::string& model : BridgeCases()) sameTruss.push_back(model);
  std::vector<std::string> otherTruss = BridgeCases();
  otherTruss.insert(otherTruss.begin() + 4, Example("triangle.dat"));
  std::vector<std::string> unreadable = BridgeCases();
  unreadable.insert(unreadable.begin() + 3, "/nonexistent/model.dat");
  truss::design::CheckParameters check;
  check.strength = 235;
  const struct {
    const char* what;
    std::vector<std::string> models;
    std::optional<truss::design::CheckParameters> check;
  } lists[] = {
      {"one truss's load cases", sameTruss, std::nullopt},
      {"with the member check", sameTruss, check},
      {"another truss in the list", otherTruss, std::nullopt},
      {"a model that cannot be read", unreadable, check},
  };
  for (const auto& list : lists) {
    TempDir dir;
    const Ran whole = RunStudy(dir.File("whole"), list.models, std::nullopt, list.check);
    // Every count of shards up to more shards than models, so that a cut
    // falls before and after every model and some shards are empty.
    for (std::size_t n = 1; n <= list.models.size() + 1; ++n) {
      SCOPED_TRACE(std::string(list.what) + ", " + std::to_string(n) + " shards");
      std::vector<std::string> roots;
      std::map<std::string, std::string> gathered;
      for (std::size_t k = n; k >= 1; --k) {  // given last first: the order does not matter
        const std::string root = dir.File("shard-" + std::to_string(n) + "-" + std::to_string(k));
        static_cast<void>(RunStudy(root, list.models, Shard{k, n}, list.check));
        roots.push_back(root);
        for (const auto& [name, content] : Tree(root))
          if (name != "summary.csv" && name != "envelope.csv" && name != "shard.txt")
            gathered[name] = content;
      }
      const std::string merged = dir.File("merged-" + std::to_string(n));
      const Ran merge = Merge(merged, roots);
      EXPECT_EQ(merge.code, whole.code) << merge.err;
      EXPECT_EQ(merge.out, whole.out);
      EXPECT_EQ(merge.err, "");
      for (const auto& [name, content] : Tree(merged)) gathered[name] = content;
      EXPECT_EQ(gathered, Tree(dir.File("whole")));
    }
  }
}

TEST(StudyShards, AMergeThatCannotBeTheWholeStudysIsRefused) {
  TempDir dir;
  const std::vector<std::string> models = BridgeCases();
  std::vector<std::string> others = models;
  others.pop_back();
  const auto shard = [&](const std::string& name, std::size_t k, std::size_t n,
                         const std::vector<std::string>& list) {
    EXPECT_EQ(RunStudy(dir.File(name), list, Shard{k, n}, std::nullopt).code, kDone);
    return dir.File(name);
  };
  const std::string a = shard("a", 1, 3, models), b = shard("b", 2, 3, models),
                    c = shard("c", 3, 3, models), again = shard("again", 2, 3, models),
                    other = shard("other", 3, 3, others), fourths = shard("fourths", 3, 4, models);
  const std::string whole = dir.File("whole");
  ASSERT_EQ(RunStudy(whole, models, std::nullopt, std::nullopt).code, kDone);
  const std::string cut = shard("cut", 3, 3, models);
  WriteFile(cut + "/summary.csv", ReadFile(cut + "/summary.csv") + "x\r\n");
  const std::string changed = shard("changed", 3, 3, models);
  WriteFile(changed + "/shard.txt", ReadFile(changed + "/shard.txt") + "member 1\n");
  const struct {
    std::vector<std::string> shards;
    std::string said;
  } cases[] = {
      {{a, b}, "fenrik-batch: shard 3/3 is missing. Nothing is merged.\n"},
      {{a, b, again, c},
       "fenrik-batch: shard 2/3 is given twice: " + b + " and " + again + ". Nothing is merged.\n"},
      {{a, b, other},
       "fenrik-batch: " + other + " (shard 3/3) and " + a +
           " (shard 1/3) are not shards of one study: their lists or checks differ. Nothing is "
           "merged.\n"},
      {{a, b, fourths},
       "fenrik-batch: " + fourths + " (shard 3/4) and " + a +
           " (shard 1/3) are not shards of one study: their lists or checks differ. Nothing is "
           "merged.\n"},
      {{a, b, whole},
       "fenrik-batch: cannot read " + whole + "/shard.txt: No such file or directory. (" + whole +
           " is no shard of a study: study --shard K/N writes it) Nothing is merged.\n"},
      {{a, b, cut},
       "fenrik-batch: " + cut +
           "/summary.csv is not the summary its shard wrote. Nothing is "
           "merged.\n"},
      {{a, b, changed},
       "fenrik-batch: " + changed +
           "/shard.txt does not read as a shard's (it was changed or cut short). Nothing is "
           "merged.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const std::string root = dir.File("merged");
    const Ran merge = Merge(root, c.shards);
    EXPECT_EQ(merge.code, kUnreadableInput);
    EXPECT_EQ(merge.err, c.said);
    EXPECT_FALSE(std::filesystem::exists(root));
  }
}

}  // namespace
}  // namespace fenrik::batch
