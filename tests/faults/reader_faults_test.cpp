// The readers (Fenrik's Input, Brisden's Input, the analysis reading its
// scratch file, the results window reading the report) given a name that is
// no regular file: a named pipe with no writer, an endless device, a
// directory. Each read fails at once with its reason and changes nothing;
// none waits or reads for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "analysis/run_analysis.h"
#include "child_process.h"
#include "model/data_file.h"
#include "model/old_data_file.h"
#include "model/whole_file.h"
#include "pipe_watchdog.h"
#include "results/results_data.h"
#include "support/panel_snapshot.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss::testing {
namespace {

TEST(ReaderFaults, OnlyARegularFileIsRead) {
  TempDir dir;
  const std::string pipe = dir.File("pipe.dat"), folder = dir.File("folder.dat");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::filesystem::create_directory(folder);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {pipe, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder, "Is a directory"},
  };
  using Reader = std::function<DataFileReadResult(const std::string&, PanelTexts&)>;
  const std::pair<const char*, Reader> readers[] = {{"data file", ReadDataFile},
                                                    {"old data file", ReadOldDataFile}};
  for (const auto& c : cases) {
    for (const auto& [kind, read] : readers) {
      SCOPED_TRACE(c.path + " as " + kind);
      PanelTexts panel;
      TypeTriangle(panel);
      const std::string before = Snapshot(panel);
      PipeWatchdog watchdog(pipe);
      const DataFileReadResult r = read(c.path, panel);
      EXPECT_FALSE(watchdog.Finish()) << "the reader waited for a writer of the pipe";
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.message, c.reason);
      EXPECT_EQ(Snapshot(panel), before);
    }

    SCOPED_TRACE(c.path + " as the scratch file");
    WriteFile(dir.File("Truss.csv"), "results of another model");
    RecordingStatusLine status;
    PipeWatchdog watchdog(pipe);
    static_cast<void>(RunAnalysis(c.path, dir.File("Truss.csv"), status));
    EXPECT_FALSE(watchdog.Finish()) << "the analysis waited for a writer of the pipe";
    EXPECT_EQ(status.Text(), "Cannot read " + FileNameOf(c.path) + ": " + c.reason + ".");
    EXPECT_EQ(status.CurrentColour(), kRed);
    EXPECT_EQ(ReadFile(dir.File("Truss.csv")), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
  }
}

TEST(ReaderFaults, TheReportIsReadOnlyFromARegularFile) {
  TempDir dir;
  const std::string pipe = dir.File("Truss.csv");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    PipeWatchdog watchdog(pipe);
    const ResultsReadResult r = ReadResultsFile(path);
    EXPECT_FALSE(watchdog.Finish()) << "the reader waited for a writer of the pipe";
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReportFaultLine(r.fault, FileNameOf(path)),
              "Cannot read " + FileNameOf(path) + ": not a regular file.");
  }
}

// Every file that fenrik-batch cannot read or write is said in one form,
// its path named once as it was given, with the exit status of its kind.
TEST(ReaderFaults, FenrikBatchSaysEachFileFailureInOneForm) {
  TempDir dir;
  const std::string pipe = dir.File("pipe.dat"), folder = dir.File("folder.dat");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::filesystem::create_directory(folder);
  std::filesystem::create_directories(dir.File("report/Truss.csv"));
  WriteFile(dir.File("old.dat"), ReadFile(FENRIK_EXAMPLES_DIR "/old-format-pratt-bridge.dat"));
  // Reports of an analysis that completed, one with a stray line 9, one cut
  // after its 30th line.
  const std::string report = ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv");
  std::size_t line9 = 0, line31 = 0;
  for (int line = 1; line < 31; ++line) {
    line31 = report.find("\r\n", line31) + 2;
    if (line == 8) line9 = line31;
  }
  std::filesystem::create_directory(dir.File("damaged"));
  std::filesystem::create_directory(dir.File("cut"));
  WriteFile(dir.File("damaged/Truss.csv"),
            report.substr(0, line9) + "stray" + report.substr(report.find("\r\n", line9)));
  WriteFile(dir.File("cut/Truss.csv"), report.substr(0, line31));
  const std::string out = dir.File("out");
  const struct {
    std::vector<std::string> arguments;
    int code;
    std::string output;
  } cases[] = {
      {{"analyze", dir.File("missing.dat"), out},
       2,
       "cannot read " + dir.File("missing.dat") + ": No such file or directory."},
      {{"analyze", folder, out}, 2, "cannot read " + folder + ": Is a directory."},
      {{"analyze", pipe, out}, 2, "cannot read " + pipe + ": not a regular file."},
      {{"analyze", "/dev/zero", out}, 2, "cannot read /dev/zero: not a regular file."},
      {{"lists", dir.File("report")},
       2,
       "cannot read " + dir.File("report/Truss.csv") + ": Is a directory."},
      {{"lists", dir.File("none")},
       2,
       "cannot read " + dir.File("none/Truss.csv") + ": No such file or directory."},
      {{"lists", dir.File("damaged")},
       2,
       "cannot read " + dir.File("damaged/Truss.csv") +
           ": the file does not follow its layout (line 9)."},
      {{"lists", dir.File("cut")},
       2,
       "cannot read " + dir.File("cut/Truss.csv") + ": the file ends early (line 31)."},
      {{"convert", folder, dir.File("new.dat")}, 2, "cannot read " + folder + ": Is a directory."},
      {{"convert", dir.File("old.dat"), dir.File("no/such/new.dat")},
       1,
       "cannot write " + dir.File("no/such/new.dat") + ": No such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    PipeWatchdog watchdog(pipe);
    const ChildResult r = RunChild(FENRIK_BATCH, c.arguments);
    EXPECT_FALSE(watchdog.Finish()) << "fenrik-batch waited for a writer of the pipe";
    EXPECT_TRUE(r.ExitedWith(c.code)) << r.output;
    EXPECT_EQ(r.output, "fenrik-batch: " + c.output + "\n");
  }
}

// A file of the size limit reads; one byte more is refused before a byte of
// it is read, by every reader (sparse files: the disc holds almost nothing).
TEST(ReaderFaults, AFileLargerThanSixteenMebibytesIsRefusedUnread) {
  TempDir dir;
  auto sparse = [&](const std::string& name, off_t size, const std::string& start) {
    WriteFile(dir.File(name), start);
    EXPECT_EQ(::truncate(dir.File(name).c_str(), size), 0);
    return dir.File(name);
  };
  constexpr off_t kLimit = 16 * 1024 * 1024;
  ASSERT_EQ(kMaxReadBytes, kLimit);
  const WholeFile fits = ReadWholeFile(sparse("fits.dat", kLimit, kTriangleDataFile));
  EXPECT_TRUE(fits);
  EXPECT_EQ(fits.content.size(), std::size_t{kLimit});

  const std::string big = sparse("big.dat", kLimit + 1, kTriangleDataFile);
  EXPECT_EQ(ReadWholeFile(big).failure, WholeFile::Failure::TooLarge);
  PanelTexts panel;
  const std::string before = Snapshot(panel);
  EXPECT_EQ(ReadDataFile(big, panel).message, "larger than 16 MiB");
  EXPECT_EQ(ReadOldDataFile(big, panel).message, "larger than 16 MiB");
  EXPECT_EQ(Snapshot(panel), before);
  const std::string report =
      sparse("Truss.csv", kLimit + 1, ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  EXPECT_EQ(ReportFaultLine(ReadResultsFile(report).fault, "Truss.csv"),
            "Cannot read Truss.csv: larger than 16 MiB.");

  // fenrik-batch names the reason and exits with 2 for a model or a report.
  const ChildResult analyze = RunChild(FENRIK_BATCH, {"analyze", big, dir.File("out")});
  EXPECT_TRUE(analyze.ExitedWith(2)) << analyze.output;
  EXPECT_EQ(analyze.output, "fenrik-batch: cannot read " + big + ": larger than 16 MiB.\n");
  const ChildResult lists = RunChild(FENRIK_BATCH, {"lists", dir.Path()});
  EXPECT_TRUE(lists.ExitedWith(2)) << lists.output;
  EXPECT_EQ(lists.output, "fenrik-batch: cannot read " + report + ": larger than 16 MiB.\n");
}

}  // namespace
}  // namespace truss::testing
