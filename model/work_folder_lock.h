// One advisory lock per work folder, so that two runs never mix their
// scratch file, report and pictures. The lock is flock(2) on a descriptor of
// the folder itself: it needs no write permission, leaves no file behind and
// ends with the process that holds it.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <span>
#include <string>

namespace truss {

inline constexpr const char* kMsgFolderBusy = "Another analysis is using this folder.";
inline constexpr const char* kMsgFolderUnreadable =
    "This folder cannot be read, so it cannot be locked.";

// The files a run writes into its work folder.
inline constexpr std::array<const char*, 4> kWorkFileNames{"Truss_x.$$$", "Truss.csv",
                                                           "Truss-1.tex", "Truss-2.tex"};

inline constexpr std::chrono::milliseconds kWorkFolderPatience{5000};

class WorkFolderLock {
 public:
  enum class State {
    Held,         // this object holds the folder
    Busy,         // another holder kept it for the whole patience
    Unavailable,  // missing, no folder, or without locks (ENOLCK): none is kept out
    Unreadable,   // a folder that can be written but not read (-wx): no lock can be had
  };

  struct Options {
    // How long to keep trying while another holder has the folder.
    std::chrono::milliseconds patience = kWorkFolderPatience;
    // Runs once, before the first wait (a window shows a busy cursor).
    std::function<void()> onWait;
    // The files whose leftover temporary files the holder removes; none for
    // a folder that was just made, which holds none.
    std::span<const char* const> files = kWorkFileNames;
  };

  // Holds nothing.
  WorkFolderLock() = default;
  // Takes the lock on folder, trying for the patience. Once it is held, the
  // temporary files that killed writers left beside the work files are
  // removed: no live writer can own them while the lock is held.
  explicit WorkFolderLock(const std::string& folder) : WorkFolderLock(folder, Options{}) {}
  WorkFolderLock(const std::string& folder, const Options& options);
  // The same on a folder already open as folderFd, which the lock takes over
  // (and closes with its release): no second open of the folder.
  WorkFolderLock(int folderFd, const Options& options);
  ~WorkFolderLock();
  WorkFolderLock(WorkFolderLock&& other) noexcept;
  WorkFolderLock& operator=(WorkFolderLock&& other) noexcept;
  WorkFolderLock(const WorkFolderLock&) = delete;
  WorkFolderLock& operator=(const WorkFolderLock&) = delete;

  State Result() const { return state_; }
  // False when another holder kept the folder or it cannot be locked: the
  // command must then change nothing and report Refusal().
  explicit operator bool() const { return state_ != State::Busy && state_ != State::Unreadable; }
  // kMsgFolderBusy or kMsgFolderUnreadable, for a lock that is false.
  const char* Refusal() const {
    return state_ == State::Unreadable ? kMsgFolderUnreadable : kMsgFolderBusy;
  }
  bool Held() const { return state_ == State::Held; }
  // Lets the folder go before the object ends.
  void Release();

 private:
  void Take(const Options& options);

  int fd_ = -1;
  State state_ = State::Unavailable;
};

// Removes the leftover temporary files of files (by default the work files)
// in the folder open as folderFd (read from its start). Only the holder of
// the folder's lock may call it.
void RemoveLeftoverTemporaries(int folderFd, std::span<const char* const> files = kWorkFileNames);

}  // namespace truss
