// fenrik-batch study: every model's folder as a separate analyze run leaves
// it, the summary row by row, the same bytes whatever the number of threads.
#include "apps/fenrik-batch/study.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "apps/fenrik-batch/batch_commands.h"
#include "model/work_folder_lock.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::Tree;
using truss::testing::WriteFile;

// Every name under dir with what it is: a file's content, "-> target" for a
// link (not followed), "/" for a folder.
std::map<std::string, std::string> Entries(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(entry.path(), dir).string();
    if (entry.is_symlink())
      entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      entries[name] = "/";
    else
      entries[name] = ReadFile(entry.path());
  }
  return entries;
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
  EXPECT_EQ(one.err, "fenrik-batch: cannot read " + dir_.File("missing.dat") +
                         ": No such file or directory.\n");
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
          "missing.dat,Cannot read missing.dat: No such file or directory.,red,"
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

TEST(Study, FolderNamesAreShortenedToFitAtACharacterBoundary) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  std::string odd = "a";
  for (int i = 0; i < 126; ++i) odd += e;
  const std::vector<std::string> names =
      ModelFolderNames({std::string(251, 'x') + ".dat", odd + ".dat", std::string(250, 'y')});
  EXPECT_EQ(names[0], "0001-" + std::string(250, 'x'));
  // Byte 250 of the name is inside an é: the cut falls before it.
  EXPECT_EQ(names[1], "0002-" + odd.substr(0, 249));
  EXPECT_EQ(names[2], "0003-" + std::string(250, 'y'));

  // The longest legal model name is analysed into its folder.
  TempDir dir;
  const std::string longest = dir.File(std::string(251, 'x') + ".dat");
  WriteFile(longest, truss::testing::kTriangleDataFile);
  const StudyOutcome r = RunStudy(dir.File("s"), {longest}, 1);
  EXPECT_EQ(r.code, kDone) << r.err;
  EXPECT_TRUE(truss::testing::Exists(dir.File("s/" + names[0] + "/Truss-2.tex")));
}

const std::string kTriangle = FENRIK_EXAMPLES_DIR "/triangle.dat";

// What stands at the root decides whether a study may use it; a refused
// root is left as it was.
TEST(StudyRoot, ARootThatIsNoFolderOfThisUserIsRefusedWithWhatItIs) {
  TempDir dir;
  WriteFile(dir.File("file"), "");
  std::filesystem::create_symlink("missing", dir.File("dlink"));
  std::filesystem::create_directory(dir.File("others"));
  ASSERT_EQ(::chown(dir.File("others").c_str(), truss::testing::kNobodyId, 0), 0);
  const struct {
    std::string root, err;
  } cases[] = {
      {dir.File("dlink"), "cannot use " + dir.File("dlink") + ": a symbolic link to nothing."},
      {dir.File("file"), "cannot use " + dir.File("file") + ": not a folder."},
      {dir.File("file/root"), "cannot make " + dir.File("file/root") + ": Not a directory."},
      {dir.File("others"), "cannot use " + dir.File("others") + ": owned by another user."},
  };
  const auto before = Entries(dir.Path());
  for (const auto& c : cases) {
    const StudyOutcome r = RunStudy(c.root, {kTriangle}, 1);
    EXPECT_EQ(r.code, kFailed) << c.root;
    EXPECT_EQ(r.err, "fenrik-batch: " + c.err + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Entries(dir.Path()), before);
}

TEST(StudyRoot, ASecondStudyWaitsForTheFirstThenGivesUpChangingNothing) {
  TempDir dir;
  const std::string root = dir.File("root");
  ASSERT_EQ(RunStudy(root, {kTriangle}, 1).code, kDone);
  const auto before = Entries(root);
  {
    const truss::WorkFolderLock first(root);  // as a running study holds it
    ASSERT_TRUE(first.Held());
    const auto start = std::chrono::steady_clock::now();
    const StudyOutcome r = RunStudy(root, {kTriangle, kTriangle}, 2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, truss::kWorkFolderPatience);
    EXPECT_EQ(r.code, kFailed);
    EXPECT_EQ(r.err, "fenrik-batch: Another study is using " + root + ".\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Entries(root), before);
  }
  // A first study that ends meanwhile lets the second one go on.
  truss::WorkFolderLock first(root);
  std::thread ending([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.Release();
  });
  const StudyOutcome r = RunStudy(root, {kTriangle, kTriangle}, 2);
  ending.join();
  EXPECT_EQ(r.code, kDone) << r.err;
  EXPECT_TRUE(truss::testing::Exists(root + "/0002-triangle/Truss.csv"));
}

TEST(StudyRoot, TheStudyRemovesItsOwnLeftoverTemporariesOnly) {
  TempDir dir;
  const std::string root = dir.File("root");
  std::filesystem::create_directory(root);
  for (const char* name : {".summary.csv.tmp-k1LLed", ".envelope.csv.tmp-k1LLed",
                           ".notes.txt.tmp-kept00", "notes.txt"})
    WriteFile(root + "/" + name, "left");
  ASSERT_EQ(RunStudy(root, {kTriangle}, 1).code, kDone);
  const auto entries = Entries(root);
  EXPECT_FALSE(entries.contains(".summary.csv.tmp-k1LLed"));
  EXPECT_FALSE(entries.contains(".envelope.csv.tmp-k1LLed"));
  EXPECT_TRUE(entries.contains(".notes.txt.tmp-kept00"));
  EXPECT_TRUE(entries.contains("notes.txt"));
}

// Links and foreign folders planted in a root, whoever runs the study: the
// victim folder outside the root is never touched.
class PlantedRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0);
    victim_ = dir_.File("victim");
    root_ = dir_.File("root");
    std::filesystem::create_directories(victim_);
    std::filesystem::create_directories(root_ + "/0002-triangle");
    std::filesystem::create_directories(root_ + "/0004-triangle");
    for (const char* name : {"Truss.csv", "Truss_x.$$$", "summary.csv", ".Truss.csv.tmp-aaaaaa"})
      WriteFile(victim_ + "/" + name, "the victim's");
    std::filesystem::create_directory_symlink("../victim", root_ + "/0001-triangle");
    for (const char* name : {"Truss.csv", "Truss_x.$$$"})
      std::filesystem::create_symlink(std::string("../../victim/") + name,
                                      root_ + "/0002-triangle/" + name);
    std::filesystem::create_symlink("../victim/summary.csv", root_ + "/summary.csv");
    WriteFile(root_ + "/0003-triangle", "a file");
    // A copy the user nobody can read wherever the checkout lies (under
    // /root, say).
    model_ = dir_.File("triangle.dat");
    std::filesystem::copy_file(kTriangle, model_);
    ASSERT_EQ(::chmod(model_.c_str(), 0644), 0);
  }
  void Own(uid_t user) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
      ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0);
  }

  // What the study said, then whether the root holds the expected files.
  std::string Run() const {
    const StudyOutcome r = RunStudy(root_, {model_, model_, model_, model_, model_}, 2);
    std::string said = std::to_string(r.code) + "\n" + r.err;
    const auto entries = Entries(root_);
    for (const char* name : {"0002-triangle/Truss.csv", "0002-triangle/Truss_x.$$$",
                             "0002-triangle/Truss-1.tex", "0005-triangle/Truss.csv", "summary.csv"})
      if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(root_ + "/" + name)))
        said += name + std::string(" is no file\n");
    const std::string summary = ReadFile(root_ + "/summary.csv");
    for (const char* status : {"Cannot use 0001-triangle: a symbolic link.,red",
                               "Cannot use 0003-triangle: not a folder.,red",
                               "Cannot use 0004-triangle: owned by another user.,red"})
      if (summary.find(status) == std::string::npos) said += std::string("no ") + status + "\n";
    return said;
  }
  std::string Expected(const std::string& foreign) const {
    return "1\nfenrik-batch: cannot use " + root_ + "/0001-triangle: a symbolic link.\n" +
           "fenrik-batch: cannot use " + root_ + "/0003-triangle: not a folder.\n" +
           "fenrik-batch: cannot use " + root_ + "/0004-triangle: " + foreign + ".\n";
  }

  TempDir dir_;
  std::string victim_, root_, model_;
};

TEST_F(PlantedRoot, AsRoot) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root";
  ASSERT_EQ(::chown((root_ + "/0004-triangle").c_str(), truss::testing::kNobodyId, 0), 0);
  const auto victim = Entries(victim_);
  EXPECT_EQ(Run(), Expected("owned by another user"));
  EXPECT_EQ(Entries(victim_), victim);
}

TEST_F(PlantedRoot, AsNobody) {
  Own(truss::testing::kNobodyId);
  ASSERT_EQ(::chown((root_ + "/0004-triangle").c_str(), 1234, 1234), 0);
  const auto victim = Entries(victim_);
  EXPECT_EQ(truss::testing::AsNobody([&] { return Run(); }), Expected("owned by another user"));
  EXPECT_EQ(Entries(victim_), victim);

  // A root of another user is refused; one of root's is not.
  ASSERT_EQ(::chown(root_.c_str(), 1234, 1234), 0);
  EXPECT_EQ(truss::testing::AsNobody([&] { return RunStudy(root_, {model_}, 1).err; }),
            "fenrik-batch: cannot use " + root_ + ": owned by another user.\n");
  const std::string roots = dir_.File("roots");
  std::filesystem::create_directory(roots);
  ASSERT_EQ(::chmod(roots.c_str(), 0777), 0);
  EXPECT_EQ(truss::testing::AsNobody([&] { return RunStudy(roots, {model_}, 1).err; }), "");
}

}  // namespace
}  // namespace fenrik::batch
