// The signal handling of the programs and the tables of temporary files and
// work folders that a terminating signal removes. The handler only uses lock-free atomics and
// calls nanosleep, unlink, rmdir, signal and raise, which are async-signal-safe.
#include "model/process_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <ctime>

namespace truss {
namespace {

constexpr int kFree = 0, kFilling = 1, kMarked = 2;

// More than the programs ever write at once (one file a thread). The table
// is constant-initialised, all zeros: its pages are not touched before a
// file is marked, so a program pays nothing for it at start, and the states
// lie together, apart from the paths.
constexpr std::size_t kSlots = 64;
struct SlotTable {
  std::array<std::atomic<int>, kSlots> state{};  // kFree
  std::array<std::array<char, PATH_MAX>, kSlots> path{};
};
constinit SlotTable slots;

// The work folders marked: each a list of paths to remove in order.
struct FolderPaths {
  const char* const* paths = nullptr;
  std::size_t count = 0;
};
constexpr std::size_t kFolderSlots = 4;
constinit std::array<std::atomic<const FolderPaths*>, kFolderSlots> folders{};
constinit std::array<FolderPaths, kFolderSlots> folderPaths{};

// Set by the first terminating signal: no temporary file is created after it.
constinit std::atomic<bool> ending{false};
// The threads between the start and the end of a TemporaryFileCreation.
constinit std::atomic<int> creating{0};

// How long a handler waits for the creations under way: each is a few
// system calls, so this bound is only met by a thread stopped from outside.
constexpr int kMostWaits = 2000;
constexpr struct timespec kWait { 0, 1000000 };  // 1 ms

void RemoveMarkedThenEnd(int signal) {
  // Sequentially consistent, as in TemporaryFileCreation: either a creation
  // sees ending and creates nothing, or this sees it counted and waits.
  ending.store(true);
  for (int waits = 0; creating.load() > 0 && waits < kMostWaits; ++waits)
    ::nanosleep(&kWait, nullptr);
  for (std::size_t i = 0; i < kSlots; ++i)
    if (slots.state[i].load() == kMarked) ::unlink(slots.path[i].data());
  for (std::size_t i = 0; i < kFolderSlots; ++i)
    if (const FolderPaths* folder = folders[i].load())
      for (std::size_t k = 0; k < folder->count; ++k)
        if (::unlink(folder->paths[k]) != 0) ::rmdir(folder->paths[k]);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered when the handler returns
}

}  // namespace

void InstallProcessSignals() {
  static_assert(std::atomic<int>::is_always_lock_free && kFree == 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = RemoveMarkedThenEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

TemporaryFileMark::TemporaryFileMark(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots.state[i].compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots.path[i].data(), path.c_str(), path.size() + 1);
    slots.state[i].store(kMarked);
    slot_ = static_cast<int>(i);
    return;
  }
}

TemporaryFileMark::~TemporaryFileMark() {
  if (slot_ >= 0) slots.state[static_cast<std::size_t>(slot_)].store(kFree);
}

TemporaryFolderMark::TemporaryFolderMark(const std::string& folder,
                                         const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) paths_.push_back(folder + "/" + entry);
  paths_.push_back(folder);
  for (const std::string& path : paths_) pointers_.push_back(path.c_str());
  static_assert(std::atomic<const FolderPaths*>::is_always_lock_free);
  for (std::size_t i = 0; i < kFolderSlots; ++i) {
    if (folders[i].load() != nullptr) continue;
    folderPaths[i] = {pointers_.data(), pointers_.size()};
    folders[i].store(&folderPaths[i]);
    slot_ = static_cast<int>(i);
    return;
  }
}

TemporaryFolderMark::~TemporaryFolderMark() {
  if (slot_ >= 0) folders[static_cast<std::size_t>(slot_)].store(nullptr);
}

TemporaryFileCreation::TemporaryFileCreation() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  creating.fetch_add(1);
  allowed_ = !ending.load();
}

TemporaryFileCreation::~TemporaryFileCreation() {
  creating.fetch_sub(1);
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace truss
