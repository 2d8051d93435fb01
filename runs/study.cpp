// The study: the worker threads, the order in which their runs are told, and
// the study's own files.
#include "runs/study.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "design/analysed_truss.h"
#include "design/check_file.h"
#include "model/atomic_file.h"
#include "model/data_file.h"
#include "model/panel_texts.h"
#include "model/whole_file.h"
#include "model/work_folder_lock.h"
#include "runs/envelope.h"
#include "runs/folder_analysis.h"
#include "runs/model_run.h"
#include "runs/state_text.h"
#include "runs/summary.h"

namespace truss::runs {
namespace {

// A descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int Get() const { return fd_; }
  // Hands the descriptor over to a new owner.
  int Release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// A path that names the folder open as fd itself, whatever is done meanwhile
// to the names that led there; the path that led there where the process
// file system is not mounted.
std::string FolderPath(int fd, const std::string& path) {
  static const bool byDescriptor = ::access("/proc/self/fd", X_OK) == 0;
  return byDescriptor ? "/proc/self/fd/" + std::to_string(fd) : path;
}

// The model's folder under the root, made when missing and opened without
// following a link; on failure, why it is refused.
struct ModelFolder {
  Descriptor fd;
  bool made = false;  // by this study: it holds no leftovers
  std::string refusal;
};

ModelFolder OpenModelFolder(int rootFd, const std::string& name) {
  ModelFolder folder;
  folder.made = ::mkdirat(rootFd, name.c_str(), 0777) == 0;
  if (!folder.made && errno != EEXIST) {
    folder.refusal = std::strerror(errno);
    return folder;
  }
  const int fd = ::openat(rootFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (::fstatat(rootFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      folder.refusal = "a symbolic link";
    else if (error == ENOTDIR)
      folder.refusal = "not a folder";
    else if (error == EACCES)
      folder.refusal = "it cannot be read, so it cannot be locked";
    else
      folder.refusal = std::strerror(error);
    return folder;
  }
  folder.fd = Descriptor(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
    folder.fd = Descriptor();
    folder.refusal = "owned by another user";
  }
  return folder;
}

// The model's check.csv from the report its run read back, an empty one
// for a report without results or with the unbalanced forces of an unstable
// truss; the ratios go into its run.
void WriteModelCheck(const std::string& folderPath, const std::string& shown,
                     const ReadBack& readBack, const design::CheckParameters& check,
                     ModelRun& run) {
  std::vector<design::MemberCheck> rows;
  if (readBack.read) {
    const design::AnalysedTruss analysed =
        design::AnalysisOfReport(readBack.results, readBack.results.reportE0);
    if (!design::FindImbalance(analysed)) rows = design::CheckMembers(analysed.Input(), check);
  }
  const WriteResult written = WriteFileAtomically(
      folderPath + "/" + design::kCheckFileName, design::CheckCsv(rows), LinkReplacingFileSystem());
  if (!written) {
    run.faults.push_back(StudyFault::Failed(StudyFault::Kind::kNotWritten,
                                            shown + "/" + design::kCheckFileName, written.failure));
    if (run.end == RunEnd::kDone) run.end = RunEnd::kFailed;
  }
  for (const design::MemberCheck& row : rows) {
    run.ratios.push_back(row.ratio);
    if (!row.passes) run.failing.push_back(row.member);
  }
}

ModelRun RunOne(const std::string& file, const std::string& folder, int rootFd,
                const std::string& root, const std::optional<design::CheckParameters>& check) {
  ModelRun run;
  run.file = file;
  run.folder = folder;
  FolderAnalysis analysis;
  try {
    PanelTexts panel(kFileFormatCapacity);
    if (const DataFileReadResult read = ReadDataFile(file, panel); !read) {
      // What Fenrik's Input shows, and the reader's reason.
      run.end = RunEnd::kUnreadableInput;
      run.faults.push_back(
          StudyFault::Because(StudyFault::Kind::kModelUnreadable, file, read.message));
      run.status = FileFailureLine(FileAction::kRead, FileNameOf(file), read.message);
      run.colour = "red";
      return run;
    }
    ModelFolder opened = OpenModelFolder(rootFd, folder);
    if (!opened.fd) {
      run.end = RunEnd::kFailed;
      run.status = "Cannot use " + folder + ": " + opened.refusal + ".";
      run.colour = "red";
      run.faults.push_back(StudyFault::Because(StudyFault::Kind::kModelFolderRefused,
                                               root + "/" + folder, opened.refusal));
      return run;
    }
    // The lock takes the folder's descriptor over: no second open.
    const std::string path = FolderPath(opened.fd.Get(), root + "/" + folder);
    WorkFolderLock::Options lockOptions;
    if (opened.made) lockOptions.files = {};
    const WorkFolderLock lock(opened.fd.Release(), lockOptions);
    analysis = AnalyzeInFolder(panel, path, lock, LinkReplacingFileSystem());
    run.end = analysis.end;
    if (check) WriteModelCheck(path, root + "/" + folder, analysis.readBack, *check, run);
  } catch (const std::exception& error) {
    // Out of memory, say: this model fails, the others still run.
    run.end = RunEnd::kFailed;
    run.status = error.what();
    run.colour = "red";
    run.faults = {StudyFault::Because(StudyFault::Kind::kModelStopped, file, error.what())};
    return run;
  }
  // The summary shows the status line as the run left it.
  if (!analysis.messages.empty()) {
    const StatusMessage& last = analysis.messages.back();
    run.status = last.text;
    run.colour = last.colour == kRed ? "red" : "black";
  }
  if (analysis.readBack.read) run.results = RunResultsOf(std::move(analysis.readBack.results));
  return run;
}

// The files of the study itself, in its root.
constexpr std::array<const char*, 3> kStudyFileNames{"summary.csv", "envelope.csv", kShardFileName};

// The root, made when missing and open, with the study's lock on it; or
// why not.
struct StudyRoot {
  Descriptor fd;
  WorkFolderLock lock;
  std::optional<StudyFault> refusal;
};

void OpenRoot(const std::string& root, StudyRoot& opened) {
  const auto refuse = [&](StudyFault::Kind kind, const std::string& why) {
    opened.refusal = StudyFault::Because(kind, root, why);
  };
  struct stat st {};
  if (::lstat(root.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(root.c_str(), &st) != 0)
    return refuse(StudyFault::Kind::kRootRefused, "a symbolic link to nothing");
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error && !std::filesystem::is_directory(root)) {
    if (::stat(root.c_str(), &st) == 0)
      return refuse(StudyFault::Kind::kRootRefused, "not a folder");
    return refuse(StudyFault::Kind::kRootNotMade, error.message());
  }
  opened.fd = Descriptor(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.fd) {
    if (errno == EACCES)
      return refuse(StudyFault::Kind::kRootRefused, "it cannot be read, so it cannot be locked");
    return refuse(StudyFault::Kind::kRootRefused, std::strerror(errno));
  }
  // Another user's folder (not root's, like /tmp) could hold links or
  // folders that user plants while the study runs.
  if (::fstat(opened.fd.Get(), &st) != 0 || (st.st_uid != ::geteuid() && st.st_uid != 0))
    return refuse(StudyFault::Kind::kRootRefused, "owned by another user");
  WorkFolderLock::Options options;
  options.files = kStudyFileNames;
  opened.lock = WorkFolderLock(FolderPath(opened.fd.Get(), root), options);
  if (opened.lock.Result() == WorkFolderLock::State::Busy) refuse(StudyFault::Kind::kRootBusy, {});
}

// The root opened and locked for a study or a merge; else its refusal in
// outcome, which then ends kFailed, and false.
bool TakeRoot(const std::string& root, StudyRoot& opened, StudyOutcome& outcome) {
  OpenRoot(root, opened);
  if (opened.refusal) {
    outcome.end = RunEnd::kFailed;
    outcome.faults.push_back(std::move(*opened.refusal));
    return false;
  }
  outcome.ran = true;
  return true;
}

// The study's own files once its models have run, or a merge has joined its
// shards: summary.csv, then envelope.csv or why there is none, and a shard's
// shard.txt, into outcome (kFailed when a file could not be written).
void WriteStudyFiles(int rootFd, const std::string& root, const std::string& summary,
                     const Envelope& envelope, const std::optional<std::string>& shardState,
                     StudyOutcome& outcome, bool ownsRoot = true) {
  const std::string rootPath = FolderPath(rootFd, root);
  auto write = [&](const std::string& name, const std::string& text) {
    const WriteResult written =
        WriteFileAtomically(rootPath + "/" + name, text, LinkReplacingFileSystem());
    if (written) return;
    outcome.faults.push_back(
        StudyFault::Failed(StudyFault::Kind::kNotWritten, root + "/" + name, written.failure));
    if (outcome.end == RunEnd::kDone) outcome.end = RunEnd::kFailed;
  };
  write("summary.csv", summary);
  outcome.envelopeModels = envelope.Models();
  outcome.whyNoEnvelope =
      outcome.envelopeModels == 0 ? "No envelope: no models." : envelope.WhyNone();
  if (outcome.whyNoEnvelope.empty()) {
    write("envelope.csv", envelope.Csv());
  } else {
    // An envelope of an earlier study would not be this one's.
    ::unlinkat(rootFd, "envelope.csv", 0);
  }
  if (shardState)
    write(kShardFileName, *shardState);
  else if (ownsRoot)
    ::unlinkat(rootFd, kShardFileName, 0);  // the root is no shard's now
}

// What tells one list and its check apart from another: the names in order
// and the check's parameters, digested.
std::string ListFingerprint(const std::vector<std::string>& models,
                            const std::optional<design::CheckParameters>& check) {
  StateWriter w;
  w.Record("list").Whole(models.size());
  for (const std::string& model : models) w.Record("model").Text(model);
  if (check)
    w.Record("check")
        .Text(design::RuleName(check->rule))
        .Number(check->strength)
        .Number(check->safety)
        .Number(check->k)
        .Number(check->maxSlenderness.value_or(-1));
  // What the check took besides, recorded only where given, so that the
  // fingerprint of a list checked as before stays what it was.
  if (check && (check->gammaM0 || check->gammaM1 || check->term != design::Term::kLong ||
                check->maxSlendernessTension || !check->groups.empty())) {
    w.Record("basis")
        .Number(check->gammaM0.value_or(-1))
        .Number(check->gammaM1.value_or(-1))
        .Text(design::FactorsText(*check))
        .Number(check->maxSlendernessTension.value_or(-1))
        .Whole(check->groups.size());
    for (const design::MemberGroup& group : check->groups)
      w.Record("group")
          .Text(design::GroupLabel(group))
          .Number(group.k.value_or(-1))
          .Number(group.outOfPlaneLength.value_or(-1));
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(ContentDigest(w.Finish())));
  return text;
}

}  // namespace

std::pair<std::size_t, std::size_t> ShardRange(std::size_t total, const Shard& shard) {
  // total * K / N without overflow for any list a machine holds.
  const auto bound = [&](std::size_t k) {
    return static_cast<std::size_t>(static_cast<unsigned __int128>(total) * k / shard.count);
  };
  return {bound(shard.index - 1), bound(shard.index)};
}

std::vector<std::string> ModelFolderNames(const std::vector<std::string>& models) {
  const std::size_t width = std::max<std::size_t>(4, std::to_string(models.size()).size());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < models.size(); ++i) {
    std::string name = FileNameOf(models[i]);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
      name.resize(name.size() - 4);
    if (name.empty() || name == "." || name == "..") name = "model";
    std::string number = std::to_string(i + 1);
    number.insert(0, width - number.size(), '0');
    // The name shortened to fit the file system's limit, never inside a
    // UTF-8 character; the number keeps such folders apart.
    std::size_t room = NAME_MAX - number.size() - 1;
    if (name.size() > room) {
      while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80) --room;
      name.resize(room);
    }
    names.push_back(number + "-" + name);
  }
  return names;
}

StudyOutcome RunStudy(const StudyOptions& options, StudyWatcher& watcher,
                      const std::optional<design::CheckParameters>& check) {
  const std::string& root = options.outRoot;
  StudyOutcome outcome;
  StudyRoot opened;
  if (!TakeRoot(root, opened, outcome)) return outcome;
  const int rootFd = opened.fd.Get();
  // A shard runs its slice, numbered as in the whole list.
  const auto [first, end] = options.shard
                                ? ShardRange(options.models.size(), *options.shard)
                                : std::pair<std::size_t, std::size_t>(0, options.models.size());
  const std::vector<std::string> allFolders = ModelFolderNames(options.models);
  const std::vector<std::string> models(options.models.begin() + first,
                                        options.models.begin() + end);
  const std::vector<std::string> folders(allFolders.begin() + first, allFolders.begin() + end);
  const std::size_t total = models.size();
  std::vector<ModelRun> runs(total);
  std::vector<char> finished(total, 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t ready = 0;  // the models before it have all ended
  std::atomic<std::size_t> next{0};

  Envelope envelope(check.has_value());

  auto work = [&] {
    for (std::size_t i; (i = next++) < total;) {
      ModelRun run = RunOne(models[i], folders[i], rootFd, root, check);
      run.summaryRow = SummaryRow(run, check.has_value());
      const std::lock_guard lock(mutex);
      runs[i] = std::move(run);
      finished[i] = 1;
      // The runs that now follow all before them go into the envelope in
      // order, and their results are let go. The reporting thread is woken
      // only when it has something to show: errors, a progress line, or the
      // end of the study.
      const std::size_t before = ready;
      bool faults = false;
      for (; ready < total && finished[ready]; ++ready) {
        ModelRun& done = runs[ready];
        envelope.Add(done);
        done.results.reset();
        if (!done.faults.empty()) faults = true;
      }
      if (ready > before && (faults || options.progress || ready == total)) changed.notify_one();
    }
  };
  const auto threads = std::clamp<std::size_t>(
      options.threads, 1, std::clamp<std::size_t>(total, 1, kMostStudyThreads));
  std::vector<std::thread> workers;
  try {
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started share the models, or this
    // thread runs them all.
    if (workers.empty()) work();
  }

  // The runs told in the order of the models, as soon as all before them
  // are done.
  std::size_t reported = 0, failed = 0;
  {
    std::unique_lock lock(mutex);
    while (reported < total) {
      changed.wait(lock, [&] { return ready > reported; });
      const std::size_t from = reported;
      for (; reported < ready; ++reported)
        if (runs[reported].end != RunEnd::kDone) ++failed;
      watcher.Ended(runs, from, reported, failed);
    }
  }
  for (std::thread& worker : workers) worker.join();

  for (const ModelRun& run : runs) outcome.end = Worse(outcome.end, run.end);
  std::string summary = SummaryHeader(check.has_value());
  const std::size_t headerBytes = summary.size();
  for (const ModelRun& run : runs) summary += run.summaryRow;
  std::optional<std::string> shardState;
  if (options.shard) {
    StateWriter w;
    w.Record("fenrik-batch-shard").Whole(1);
    w.Record("shard").Whole(options.shard->index).Whole(options.shard->count);
    w.Record("list").Whole(options.models.size()).Text(ListFingerprint(options.models, check));
    w.Record("status").Whole(static_cast<std::uint64_t>(ExitStatus(outcome.end)));
    w.Record("summary").Whole(headerBytes).Whole(summary.size() - headerBytes);
    shardState = w.Finish() + envelope.StateText();
  }
  WriteStudyFiles(rootFd, root, summary, envelope, shardState, outcome);
  return outcome;
}

namespace {

// One shard as its root holds it, read for a merge.
struct ShardRead {
  std::string root;
  std::size_t index = 0, count = 0, models = 0;
  std::string fingerprint;
  RunEnd end = RunEnd::kDone;
  std::string header, rows;  // its summary.csv
  Envelope envelope;
};

StudyFault Refusal(StudyFault::Kind kind, const std::string& path, std::string reason = {}) {
  return StudyFault::Because(kind, path, std::move(reason));
}

// summary.csv of a shard, which must be exactly the size its shard.txt says.
std::optional<StudyFault> ReadSummary(const std::string& path, std::size_t size,
                                      std::string& content) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd || ::fstat(fd.Get(), &st) != 0)
    return Refusal(StudyFault::Kind::kSummaryUnreadable, path, std::strerror(errno));
  if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size)
    return Refusal(StudyFault::Kind::kSummaryNotShards, path);
  content.resize(size);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::read(fd.Get(), content.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      return Refusal(StudyFault::Kind::kSummaryUnreadable, path,
                     n < 0 ? std::strerror(errno) : "the file ends early");
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// A shard's root read, or why not.
std::optional<ShardRead> ReadShard(const std::string& root, std::optional<StudyFault>& why) {
  const std::string statePath = root + "/" + kShardFileName;
  const WholeFile state = ReadWholeFile(statePath);
  if (!state) {
    why = StudyFault::Failed(StudyFault::Kind::kNoShard, statePath, FailureOf(state));
    why->other = root;
    return std::nullopt;
  }
  ShardRead shard;
  shard.root = root;
  const std::size_t split = state.content.find("\nenvelope ");
  StateReader r(std::string_view(state.content).substr(0, split + 1));
  std::optional<std::uint64_t> version, k, n, models, code, headerBytes, rowBytes;
  std::optional<std::string> fingerprint;
  const bool read = r.Record("fenrik-batch-shard") && (version = r.Whole()) && *version == 1 &&
                    r.Record("shard") && (k = r.Whole()) && (n = r.Whole()) && r.Record("list") &&
                    (models = r.Whole()) && (fingerprint = r.Text()) && r.Record("status") &&
                    (code = r.Whole()) && *code <= 2 && r.Record("summary") &&
                    (headerBytes = r.Whole()) && (rowBytes = r.Whole()) && r.AtEnd() && *k >= 1 &&
                    *k <= *n;
  std::optional<Envelope> envelope;
  if (read && split != std::string::npos)
    envelope = Envelope::FromStateText(std::string_view(state.content).substr(split + 1));
  if (!envelope) {
    why = Refusal(StudyFault::Kind::kShardChanged, statePath);
    return std::nullopt;
  }
  shard.index = *k;
  shard.count = *n;
  shard.models = *models;
  shard.fingerprint = *fingerprint;
  shard.end = static_cast<RunEnd>(*code);
  shard.envelope = std::move(*envelope);
  std::string summary;
  if ((why = ReadSummary(root + "/summary.csv", *headerBytes + *rowBytes, summary)))
    return std::nullopt;
  shard.header = summary.substr(0, *headerBytes);
  shard.rows = summary.substr(*headerBytes);
  const auto [first, end] = ShardRange(shard.models, {shard.index, shard.count});
  if (shard.envelope.Models() != end - first) {
    why = Refusal(StudyFault::Kind::kShardChanged, statePath);
    return std::nullopt;
  }
  return shard;
}

// Why the shards are not every shard of one study once each, or none.
std::optional<StudyFault> NotOneStudy(std::vector<ShardRead>& shards) {
  const ShardRead& first = shards.front();
  for (const ShardRead& shard : shards)
    if (shard.count != first.count || shard.fingerprint != first.fingerprint ||
        shard.models != first.models || shard.header != first.header) {
      StudyFault fault = StudyFault::Because(StudyFault::Kind::kShardsOfOtherStudies, shard.root);
      fault.other = first.root;
      return fault.Of(shard.index, shard.count, first.index, first.count);
    }
  std::stable_sort(shards.begin(), shards.end(),
                   [](const ShardRead& a, const ShardRead& b) { return a.index < b.index; });
  const std::size_t count = shards.front().count;
  for (std::size_t i = 1; i < shards.size(); ++i)
    if (shards[i].index == shards[i - 1].index) {
      StudyFault fault = StudyFault::Because(StudyFault::Kind::kShardTwice, shards[i - 1].root);
      fault.other = shards[i].root;
      return fault.Of(shards[i].index, count);
    }
  for (std::size_t k = 1, i = 0; k <= count; ++k, ++i)
    if (i >= shards.size() || shards[i].index != k)
      return StudyFault::Because(StudyFault::Kind::kShardMissing, {}).Of(k, count);
  return std::nullopt;
}

}  // namespace

StudyOutcome MergeShards(const std::string& outRoot, const std::vector<std::string>& shardRoots) {
  StudyOutcome outcome;
  const auto refuse = [&outcome](StudyFault why) {
    outcome.end = RunEnd::kUnreadableInput;
    outcome.faults.push_back(std::move(why));
    return outcome;
  };
  std::vector<ShardRead> shards;
  for (const std::string& root : shardRoots) {
    std::optional<StudyFault> why;
    std::optional<ShardRead> shard = ReadShard(root, why);
    if (!shard) return refuse(std::move(*why));
    shards.push_back(std::move(*shard));
  }
  if (std::optional<StudyFault> why = NotOneStudy(shards)) return refuse(std::move(*why));

  std::string summary = shards.front().header;
  Envelope envelope;
  RunEnd whole = RunEnd::kDone;
  for (const ShardRead& shard : shards) {
    summary += shard.rows;
    envelope.Join(shard.envelope);
    whole = Worse(whole, shard.end);
  }
  StudyRoot opened;
  if (!TakeRoot(outRoot, opened, outcome)) return outcome;
  WriteStudyFiles(opened.fd.Get(), outRoot, summary, envelope, {}, outcome, false);
  // The whole study's end, unless the merge could not write its files.
  if (outcome.end == RunEnd::kDone) outcome.end = whole;
  return outcome;
}

}  // namespace truss::runs
