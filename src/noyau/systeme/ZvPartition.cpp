#include "noyau/systeme/ZvPartition.h"

#include <QFile>

#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace {

// Magic numbers of statfs for the file systems of fixed disks.
constexpr std::array<unsigned long, 10> SystemesDisqueFixe = {
    0xEF53,      // ext2, ext3, ext4
    0x58465342,  // xfs
    0x9123683E,  // btrfs
    0xF2F52010,  // f2fs
    0x2FC12FC1,  // zfs
    0x3153464A,  // jfs
    0x52654973,  // reiserfs
    0xCA451A4E,  // bcachefs
    0x794C7630,  // overlayfs, whose layers are local
    0x5346544E,  // ntfs on a fixed disk
};

}  // namespace

bool TZvPartition::EstDisqueDistant(const String& APartionName) {
  if (APartionName.isEmpty()) return false;
  String Racine = APartionName;
  while (Racine.endsWith(u'/'))
    Racine.chop(1);
  Racine += u'/';
  struct statfs Systeme {};
  if (statfs(QFile::encodeName(Racine).constData(), &Systeme) != 0) return true;
  const auto Type = static_cast<unsigned long>(Systeme.f_type);
  return std::find(SystemesDisqueFixe.begin(), SystemesDisqueFixe.end(), Type) == SystemesDisqueFixe.end();
}
