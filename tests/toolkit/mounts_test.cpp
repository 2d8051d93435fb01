// Tests of the mount table reader and the drives taken from it.
#include "toolkit/mounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace toolkit {
namespace {

using Names = std::vector<std::string>;

// A desktop's table with a container's masks and a few oddities mixed in.
constexpr const char* kTable =
    "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
    "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
    "udev /dev devtmpfs rw,nosuid,relatime 0 0\n"
    "devpts /dev/pts devpts rw,nosuid,noexec,relatime 0 0\n"
    "tmpfs /run tmpfs rw,nosuid,nodev,noexec,relatime 0 0\n"
    "/dev/nvme0n1p2 / ext4 rw,relatime,errors=remount-ro 0 0\n"
    "securityfs /sys/kernel/security securityfs rw 0 0\n"
    "tmpfs /dev/shm tmpfs rw,nosuid,nodev 0 0\n"
    "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
    "systemd-1 /proc/sys/fs/binfmt_misc autofs rw 0 0\n"
    "hugetlbfs /dev/hugepages hugetlbfs rw 0 0\n"
    "mqueue /dev/mqueue mqueue rw 0 0\n"
    "debugfs /sys/kernel/debug debugfs rw 0 0\n"
    "tracefs /sys/kernel/tracing tracefs rw 0 0\n"
    "fusectl /sys/fs/fuse/connections fusectl rw 0 0\n"
    "configfs /sys/kernel/config configfs rw 0 0\n"
    "/dev/nvme0n1p1 /boot/efi vfat rw,relatime 0 0\n"
    "/dev/sda1 /home ext4 rw,relatime 0 0\n"
    "tmpfs /tmp tmpfs rw,nosuid,nodev 0 0\n"
    "tmpfs /run/user/1000 tmpfs rw,nosuid,nodev,relatime 0 0\n"
    "/dev/sdb1 /run/media/ann/MY\\040DISK vfat rw,nosuid,nodev 0 0\n"
    "/dev/loop3 /snap/core22/1122 squashfs ro,nodev 0 0\n"
    "server:/export /mnt/share nfs4 rw,relatime 0 0\n"
    "nsfs /run/netns/x nsfs rw 0 0\n"
    "tmpfs /proc/kcore tmpfs rw 0 0\n"
    "/dev/sda1 /home ext4 rw,relatime 0 0\n"  // mounted twice
    "/dev/sda1 /etc/hosts ext4 rw,relatime 0 0\n"
    "overlay /var/lib/docker/overlay2/abc/merged overlay rw 0 0\n"
    "shm /var/lib/docker/containers/abc/mounts/shm tmpfs rw 0 0\n";

TEST(Mounts, ParseUndoesTheOctalEscapes) {
  // In the C++ literal, "\\040" puts the four characters \040 into the table. Octal 040 is 32, a
  // space, and octal 134 is 92, a backslash. The blank line and the line with a single field give
  // no entry, hence the size of one.
  const auto entries = ParseMountTable("/dev/sdb1 /media/MY\\040DISK\\134x vfat rw 0 0\n\nbad\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].source, "/dev/sdb1");
  EXPECT_EQ(entries[0].mountPoint, "/media/MY DISK\\x");
  EXPECT_EQ(entries[0].type, "vfat");
}

TEST(Mounts, DrivesAreTheFileSystemsThatHoldUserFiles) {
  // Stands in for the check on disk. The /etc/hosts row has an ordinary device and type ext4, so
  // only this answer can keep it out.
  const auto isDirectory = [](const std::string& point) { return point != "/etc/hosts"; };
  // The result is sorted and free of duplicates: /home is mounted twice but listed once, and
  // /mnt/share moves ahead of /tmp. The tmpfs on /tmp stays although those on /run and /dev/shm
  // go.
  EXPECT_EQ(DrivesFromMountTable(kTable, isDirectory),
            (Names{"/", "/boot/efi", "/home", "/mnt/share", "/run/media/ann/MY DISK", "/tmp"}));
}

TEST(Mounts, ContainerRootIsADrive) {
  const char* table =
      "overlay / overlay rw,relatime,lowerdir=/l,upperdir=/u,workdir=/w 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /dev tmpfs rw 0 0\n"
      "/dev/vda1 /work ext4 rw 0 0\n"
      "tmpfs /proc/acpi tmpfs ro 0 0\n"
      "proc /proc/bus proc ro 0 0\n"
      "tmpfs /sys/firmware tmpfs ro 0 0\n";
  // With nullptr there is no directory check. The overlay counts here because it is the root.
  EXPECT_EQ(DrivesFromMountTable(table, nullptr), (Names{"/", "/work"}));
}

TEST(Mounts, DriveOfAPathIsTheLongestMountPointAboveIt) {
  const Names drives = {"/", "/home", "/home/ann/usb", "/mnt"};
  struct Case {
    const char* path;
    const char* drive;
  };
  // A mount point must match whole path components. "/homeland" starts with the text "/home", but
  // the next character is no slash, so it falls back to "/".
  const Case cases[] = {
      {"/home/ann/usb/x", "/home/ann/usb"},
      {"/home/ann/usb", "/home/ann/usb"},
      {"/home/ann", "/home"},
      {"/homeland", "/"},
      {"/", "/"},
      {"/mnt", "/mnt"},
      {"/home/ann/usbstick", "/home"},
  };
  for (const Case& c : cases) EXPECT_EQ(DriveOf(c.path, drives), c.drive) << c.path;
  // With no mount point above the path the answer is empty.
  EXPECT_EQ(DriveOf("/srv", {"/home"}), "");
}

TEST(Mounts, ThisProcessHasItsRootAmongItsDrives) {
  // An empty source brings back the real mount table, so this test does not depend on an earlier
  // replacement.
  SetDriveSource({});
  const Names drives = CurrentDrives();
  ASSERT_FALSE(drives.empty());
  EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
  for (const std::string& drive : drives) {
    EXPECT_TRUE(std::filesystem::is_directory(drive)) << drive;
    // rfind with position 0 can only match at the start, so a result other than 0 means the drive
    // does not begin with this prefix.
    EXPECT_NE(drive.rfind("/proc", 0), 0u) << drive;
    EXPECT_NE(drive.rfind("/sys", 0), 0u) << drive;
  }
}

TEST(Mounts, TestsCanReplaceTheSource) {
  SetDriveSource([] { return Names{"/", "/x"}; });
  EXPECT_EQ(CurrentDrives(), (Names{"/", "/x"}));
  // The source outlives the test, so it has to be reset here or later callers would still see the
  // invented drives.
  SetDriveSource({});
  EXPECT_NE(CurrentDrives(), (Names{"/", "/x"}));
}

}  // namespace
}  // namespace toolkit
