// The study command: the worker threads, the order of what they report, and
// the study's own files.
#include "apps/fenrik-batch/study.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/envelope.h"
#include "apps/fenrik-batch/model_run.h"
#include "apps/fenrik-batch/summary.h"
#include "model/atomic_file.h"

namespace fenrik::batch {
namespace {

// The last "black: TEXT" or "red: TEXT" line that analyze printed.
void TakeLastMessage(const std::string& printed, ModelRun& run) {
  if (printed.empty()) return;
  const std::size_t end = printed.size() - (printed.back() == '\n' ? 1 : 0);
  const std::size_t start = printed.rfind('\n', end - 1);
  const std::string line =
      printed.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
  const std::size_t colon = line.find(": ");
  if (colon == std::string::npos) return;
  run.colour = line.substr(0, colon);
  run.status = line.substr(colon + 2);
}

ModelRun RunOne(const std::string& file, const std::string& folder, const std::string& dir) {
  ModelRun run;
  run.file = file;
  run.folder = folder;
  std::ostringstream printed, errors;
  ReadBack readBack;
  try {
    run.code = Analyze(file, dir, printed, errors, &readBack);
  } catch (const std::exception& error) {
    // Out of memory, say: this model fails, the others still run.
    run.code = kFailed;
    run.status = error.what();
    run.colour = "red";
    run.errors = "fenrik-batch: " + file + ": " + error.what() + "\n";
    return run;
  }
  run.errors = errors.str();
  if (run.code == kUnreadableInput) {
    // What Fenrik's Input would show for the file.
    const std::string prefix = "fenrik-batch: " + file + ": ";
    std::string reason = run.errors;
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    run.status = "Cannot read " + truss::FileNameOf(file) + ": " + reason;
    run.colour = "red";
    return run;
  }
  TakeLastMessage(printed.str(), run);
  if (readBack.read) run.results = RunResultsOf(readBack.report, std::move(readBack.results));
  return run;
}

// Each thread writes one file at a time, and the signal handling keeps a
// mark for 64 temporary files being written at once.
constexpr std::size_t kMostThreads = 64;

std::string ProgressLine(std::size_t done, std::size_t total, std::size_t failed) {
  return std::to_string(done) + "/" + std::to_string(total) + " models, " + std::to_string(failed) +
         " did not complete";
}

}  // namespace

std::vector<std::string> ModelFolderNames(const std::vector<std::string>& models) {
  const std::size_t width = std::max<std::size_t>(4, std::to_string(models.size()).size());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < models.size(); ++i) {
    std::string name = truss::FileNameOf(models[i]);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
      name.resize(name.size() - 4);
    if (name.empty() || name == "." || name == "..") name = "model";
    std::string number = std::to_string(i + 1);
    number.insert(0, width - number.size(), '0');
    names.push_back(number + "-" + name);
  }
  return names;
}

int Study(const StudyOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& root = options.outRoot;
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) {
    err << "fenrik-batch: " << root << ": " << error.message() << '\n';
    return kFailed;
  }
  const std::size_t total = options.models.size();
  const std::vector<std::string> folders = ModelFolderNames(options.models);
  std::vector<ModelRun> runs(total);
  std::vector<char> finished(total, 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t ready = 0;  // the models before it have all ended
  std::atomic<std::size_t> next{0};

  Envelope envelope;

  auto work = [&] {
    for (std::size_t i; (i = next++) < total;) {
      ModelRun run = RunOne(options.models[i], folders[i], root + "/" + folders[i]);
      run.summaryRow = SummaryRow(run);
      const std::lock_guard lock(mutex);
      runs[i] = std::move(run);
      finished[i] = 1;
      // The runs that now follow all before them go into the envelope in
      // order, and their results are let go. The reporting thread is woken
      // only when it has something to show: errors, a progress line, or the
      // end of the study.
      const std::size_t before = ready;
      bool errors = false;
      for (; ready < total && finished[ready]; ++ready) {
        ModelRun& done = runs[ready];
        envelope.Add(done);
        done.results.reset();
        if (!done.errors.empty()) errors = true;
      }
      if (ready > before && (errors || options.progress || ready == total)) changed.notify_one();
    }
  };
  const auto threads =
      std::clamp<std::size_t>(options.threads, 1, std::clamp<std::size_t>(total, 1, kMostThreads));
  std::vector<std::thread> workers;
  try {
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started share the models, or this
    // thread runs them all.
    if (workers.empty()) work();
  }

  // Errors in the order of the models, as soon as all before them are done.
  std::size_t reported = 0, failed = 0;
  {
    std::unique_lock lock(mutex);
    while (reported < total) {
      changed.wait(lock, [&] { return ready > reported; });
      bool wrote = false;
      for (; reported < ready; ++reported) {
        const ModelRun& run = runs[reported];
        if (run.code != kDone) ++failed;
        if (run.errors.empty()) continue;
        if (options.progress) err << "\r\033[K";
        err << run.errors;
        wrote = true;
      }
      if (options.progress) err << '\r' << ProgressLine(reported, total, failed) << "\033[K";
      if (wrote || options.progress) err.flush();
    }
  }
  for (std::thread& worker : workers) worker.join();
  if (options.progress) err << '\n';

  int code = kDone;
  for (const ModelRun& run : runs) {
    if (run.code == kUnreadableInput) code = kUnreadableInput;
    if (run.code != kDone && code == kDone) code = kFailed;
  }
  auto write = [&](const std::string& name, const std::string& text) {
    const truss::WriteResult written = truss::WriteFileAtomically(root + "/" + name, text);
    if (written) return;
    err << "fenrik-batch: " << root << "/" << name << ": " << written.message << '\n';
    if (code == kDone) code = kFailed;
  };
  std::string summary = SummaryHeader();
  for (const ModelRun& run : runs) summary += run.summaryRow;
  write("summary.csv", summary);
  const std::string why = total == 0 ? "No envelope: no models." : envelope.WhyNone();
  if (why.empty()) {
    write("envelope.csv", envelope.Csv());
    out << "envelope.csv: the " << total << " models share nodes, members and supports.\n";
  } else {
    // An envelope of an earlier study would not be this one's.
    std::filesystem::remove(root + "/envelope.csv", error);
    out << why << '\n';
  }
  out.flush();
  return code;
}

}  // namespace fenrik::batch
