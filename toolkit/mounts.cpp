// The mount table read and unescaped, and the drives taken from it.
#include "toolkit/mounts.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace toolkit {

namespace {

std::string Unescape(std::string_view field) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool IsAtOrUnder(std::string_view path, std::string_view dir) {
  if (path.substr(0, dir.size()) != dir) return false;
  return path.size() == dir.size() || path[dir.size()] == '/' || dir == "/";
}

bool IsNetworkType(std::string_view type) {
  return type.substr(0, 3) == "nfs" || type == "cifs" || type == "smb3" || type == "smbfs" ||
         type == "fuse.sshfs" || type == "9p" || type == "afs" || type == "ceph";
}

bool IsDirectoryOnDisk(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> DrivesOfThisProcess() {
  std::ifstream in("/proc/self/mounts");
  std::ostringstream table;
  table << in.rdbuf();
  const std::string text = table.str();
  // A network file system that does not answer would hang stat, so its
  // mount point is taken to be a directory, as it nearly always is.
  std::vector<MountEntry> entries = ParseMountTable(text);
  std::vector<std::string> drives = DrivesFromMountTable(text, [&](const std::string& point) {
    for (const MountEntry& entry : entries) {
      if (entry.mountPoint == point && IsNetworkType(entry.type)) return true;
    }
    return IsDirectoryOnDisk(point);
  });
  // The root always holds the user's files, though the table of a process
  // in a chroot lists only what is mounted below it.
  if (std::find(drives.begin(), drives.end(), "/") == drives.end())
    drives.insert(drives.begin(), "/");
  return drives;
}

DriveSource& Source() {
  static DriveSource source;
  return source;
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view table) {
  std::vector<MountEntry> entries;
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string source, point, type;
    if (!(fields >> source >> point >> type)) continue;
    entries.push_back({Unescape(source), Unescape(point), Unescape(type)});
  }
  return entries;
}

bool HoldsUserFiles(const MountEntry& entry) {
  static constexpr std::array<std::string_view, 26> kPseudoTypes = {
      "proc",        "sysfs",      "devtmpfs",  "devpts", "cgroup",      "cgroup2",
      "securityfs",  "debugfs",    "tracefs",   "pstore", "bpf",         "mqueue",
      "hugetlbfs",   "configfs",   "fusectl",   "autofs", "binfmt_misc", "nsfs",
      "efivarfs",    "rpc_pipefs", "selinuxfs", "nfsd",   "fuse.lxcfs",  "fuse.gvfsd-fuse",
      "fuse.portal", "ramfs"};
  const std::string_view type = entry.type;
  const std::string_view point = entry.mountPoint;
  if (point.empty() || point.front() != '/') return false;
  if (std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end()) return false;
  // Whatever is mounted over the kernel's and the devices' trees (a
  // container's masks included) is none of the user's business.
  for (std::string_view system : {"/proc", "/sys", "/dev"}) {
    if (IsAtOrUnder(point, system)) return false;
  }
  // Memory file systems hold user files in /tmp and the like, but under /run
  // only the system's runtime state. Disks mounted under /run/media stay.
  if (type == "tmpfs" && IsAtOrUnder(point, "/run")) return false;
  // Container storage: the layers and mounts a container runtime keeps for
  // its containers. Inside a container its own root is an overlay, and kept.
  if ((type == "overlay" || type == "aufs" || type == "fuse-overlayfs") && point != "/")
    return false;
  for (std::string_view runtime : {"/var/lib/docker", "/var/lib/containers", "/var/lib/containerd",
                                   "/run/docker", "/run/containerd"}) {
    if (IsAtOrUnder(point, runtime)) return false;
  }
  // Snap packages are program images, each a mount of its own.
  if (type == "squashfs" && IsAtOrUnder(point, "/snap")) return false;
  return true;
}

std::vector<std::string> DrivesFromMountTable(
    std::string_view table, const std::function<bool(const std::string&)>& isDirectory) {
  std::vector<std::string> drives;
  for (const MountEntry& entry : ParseMountTable(table)) {
    if (!HoldsUserFiles(entry)) continue;
    if (std::find(drives.begin(), drives.end(), entry.mountPoint) != drives.end()) continue;
    if (isDirectory && !isDirectory(entry.mountPoint)) continue;
    drives.push_back(entry.mountPoint);
  }
  std::sort(drives.begin(), drives.end());
  return drives;
}

std::string DriveOf(const std::string& path, const std::vector<std::string>& drives) {
  std::string best;
  for (const std::string& drive : drives) {
    if (drive.empty() || (!best.empty() && drive.size() <= best.size())) continue;
    std::string_view root = drive;
    if (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
    if (IsAtOrUnder(path, root)) best = drive;
  }
  return best;
}

void SetDriveSource(DriveSource source) { Source() = std::move(source); }

std::vector<std::string> CurrentDrives() {
  if (Source()) return Source()();
  return DrivesOfThisProcess();
}

}  // namespace toolkit
