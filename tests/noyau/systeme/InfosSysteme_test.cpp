/*
 * Checks the system information functions, which report Linux facts in Windows terms, and the
 * handle object that owns a file descriptor. Fixed inputs cover the pure conversions; for the
 * rest, the results are compared with what uname, getsid and gethostname say on the machine
 * running the test.
 */
#include "noyau/systeme/InfosSysteme.h"

#include "noyau/systeme/I_Handle.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "noyau/systeme/ZvMemory.h"
#include "noyau/systeme/ZvPartition.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>

TEST(InfosSysteme, TextesDesCodesWindows) {
  EXPECT_EQ(TexteTypeProduit(1), u"VER_NT_WORKSTATION"_s);
  EXPECT_EQ(TexteTypeProduit(3), u"VER_NT_SERVER"_s);
  // A code without a name is written as eight hexadecimal digits.
  EXPECT_EQ(TexteTypeProduit(0x1A), u"0000001A"_s);
  // aarch64 has a code, 12, but no name, so it shows as 0000000C; an unknown machine gives FFFF.
  const std::pair<QString, QString> Machines[] = {
      {u"x86_64"_s, u"PROCESSOR_ARCHITECTURE_AMD64"_s},
      {u"i686"_s, u"PROCESSOR_ARCHITECTURE_INTEL"_s},
      {u"ia64"_s, u"PROCESSOR_ARCHITECTURE_IA64"_s},
      {u"aarch64"_s, u"0000000C"_s},
      {u"riscv64"_s, u"0000FFFF"_s},
  };
  for (const auto& [Machine, Attendu] : Machines)
    EXPECT_EQ(TexteArchitectureProcesseur(ArchitectureDeMachine(Machine)), Attendu);
  // The version stops at the first dash of the kernel release.
  EXPECT_EQ(VersionDeRelease(u"6.1.0-18-amd64"_s), u"6.1.0"_s);
  EXPECT_EQ(VersionDeRelease(u"6.18.44-fc-v1478"_s), u"6.18.44"_s);
  EXPECT_EQ(VersionDeRelease(u"5.10"_s), u"5.10"_s);
}

TEST(InfosSysteme, DescriptionDuSystemeCourant) {
  utsname Systeme{};
  ASSERT_EQ(uname(&Systeme), 0);
  const TypeInfoOS Infos = GetInfoOS();
  EXPECT_FALSE(Infos.Version.isEmpty());
  EXPECT_TRUE(QString::fromLocal8Bit(Systeme.release).startsWith(Infos.Version));
  EXPECT_EQ(Infos.ProductType, u"VER_NT_WORKSTATION"_s);
  EXPECT_LE(Infos.ServicePack.size(), 128);
  EXPECT_EQ(Infos.VersionWine, QString());
  EXPECT_EQ(GetSessionWindowsProcessus(), static_cast<Cardinal>(getsid(0)));
  EXPECT_GT(TMemory::ProcessMemory(), 0u);
}

TEST(InfosSysteme, DisqueDistant) {
  EXPECT_FALSE(TZvPartition::EstDisqueDistant(QString()));
  // Virtual file systems count as remote, and so does a path that does not exist; only the empty
  // path above does not.
  for (const QString& Chemin : {u"/proc"_s, u"/sys"_s, u"/dev/shm"_s, u"/absent/de/la/machine"_s}) {
    EXPECT_TRUE(TZvPartition::EstDisqueDistant(Chemin)) << Chemin.toStdString();
    EXPECT_EQ(TZvPartition::EstDisqueDistant(Chemin + u'/'), TZvPartition::EstDisqueDistant(Chemin));
  }
}

TEST(InfosSysteme, NomCompletDuPoste) {
  // The cut is at the first dot, so the domain keeps its own dots.
  const std::tuple<QString, QString, QString> Cas[] = {
      {u"poste.exemple.fr"_s, u"poste"_s, u"exemple.fr"_s},
      {u"poste"_s, u"poste"_s, u""_s},
      {u""_s, u""_s, u""_s},
  };
  for (const auto& [Complet, Hote, Domaine] : Cas) {
    QString H, D;
    SeparerNomComplet(Complet, H, D);
    EXPECT_EQ(H, Hote);
    EXPECT_EQ(D, Domaine);
  }
  // Zeroed and one byte longer than the size passed, so the name is terminated even at full
  // length.
  char Nom[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(gethostname(Nom, HOST_NAME_MAX), 0);
  QString Hote, Domaine;
  LireParametresReseau(Hote, Domaine);
  // The system may hold the short or the full name; the host part begins both.
  EXPECT_TRUE(QString::fromLocal8Bit(Nom).startsWith(Hote));
  EXPECT_EQ(GetNomCompletPoste(), Domaine.isEmpty() ? Hote : Hote + u'.' + Domaine);
}

TEST(I_Handle, PossedeEtFermeSonDescripteur) {
  const int Premier = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int Second = open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    const IRef<IHandle> Handle = CreerHandle(Premier);
    // Setting the descriptor already held must not close it, or the object would keep a dead
    // number.
    Handle->SetHandle(Premier);
    EXPECT_NE(fcntl(Premier, F_GETFD), -1) << "le même descripteur ne se ferme pas";
    Handle->SetHandle(Second);
    // F_GETFD fails on a closed descriptor, which makes it a test of closure without side effects.
    EXPECT_EQ(fcntl(Premier, F_GETFD), -1);
    EXPECT_EQ(Handle->GetHandle(), Second);
    EXPECT_NE(fcntl(Second, F_GETFD), -1);
  }
  // The last reference went with the block, and the descriptor was closed with it.
  EXPECT_EQ(fcntl(Second, F_GETFD), -1);
}
