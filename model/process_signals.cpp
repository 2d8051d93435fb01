// The signal handling of the programs and the table of temporary files that
// a terminating signal removes. The handler only reads lock-free atomics and
// calls unlink, signal and raise, which are async-signal-safe.
#include "model/process_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace truss {
namespace {

constexpr int kFree = 0, kFilling = 1, kMarked = 2;

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// More than the programs ever write at once (one file a thread).
std::array<Slot, 64>& Slots() {
  static std::array<Slot, 64> slots;
  return slots;
}

void RemoveMarkedThenEnd(int signal) {
  for (Slot& slot : Slots())
    if (slot.state.load() == kMarked) ::unlink(slot.path);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered when the handler returns
}

}  // namespace

void InstallProcessSignals() {
  static_assert(std::atomic<int>::is_always_lock_free);
  Slots();  // made before any handler can run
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
  auto& slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(kMarked);
    slot_ = static_cast<int>(i);
    return;
  }
}

TemporaryFileMark::~TemporaryFileMark() {
  if (slot_ >= 0) Slots()[static_cast<std::size_t>(slot_)].state.store(kFree);
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace truss
