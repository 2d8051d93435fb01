// The drives of the drive lists: the mount points of the file systems where
// the user's files can be, read from the mount table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct MountEntry {
  std::string source;
  std::string mountPoint;
  std::string type;
};

// Lines of /proc/self/mounts; the octal escapes (\040 for a blank) are undone.
std::vector<MountEntry> ParseMountTable(std::string_view table);

// False for kernel, device and runtime file systems (proc, sysfs, cgroup,
// tmpfs under /run, anything under /proc, /sys and /dev, ...) and for the
// storage of container runtimes.
bool HoldsUserFiles(const MountEntry& entry);

// The mount points of the table that hold user files and are directories
// (a bind-mounted single file is no drive), sorted, each once.
std::vector<std::string> DrivesFromMountTable(
    std::string_view table, const std::function<bool(const std::string&)>& isDirectory);

// The longest drive that is the path or one of its parent directories; empty
// when there is none.
std::string DriveOf(const std::string& path, const std::vector<std::string>& drives);

// Where the drive lists get their drives: by default the mount table of the
// process, always with "/". Tests put a fixed table in.
using DriveSource = std::function<std::vector<std::string>()>;
void SetDriveSource(DriveSource source);  // an empty source restores the default
std::vector<std::string> CurrentDrives();

}  // namespace toolkit
