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
  EXPECT_EQ(TexteTypeProduit(0x1A), u"0000001A"_s);
  const std::pair<QString, QString> machines[] = {
      {u"x86_64"_s, u"PROCESSOR_ARCHITECTURE_AMD64"_s}, {u"i686"_s, u"PROCESSOR_ARCHITECTURE_INTEL"_s},
      {u"ia64"_s, u"PROCESSOR_ARCHITECTURE_IA64"_s},    {u"aarch64"_s, u"0000000C"_s},
      {u"riscv64"_s, u"0000FFFF"_s},
  };
  for (const auto& [machine, attendu] : machines)
    EXPECT_EQ(TexteArchitectureProcesseur(ArchitectureDeMachine(machine)), attendu);
  EXPECT_EQ(VersionDeRelease(u"6.1.0-18-amd64"_s), u"6.1.0"_s);
  EXPECT_EQ(VersionDeRelease(u"6.18.44-fc-v1478"_s), u"6.18.44"_s);
  EXPECT_EQ(VersionDeRelease(u"5.10"_s), u"5.10"_s);
}

TEST(InfosSysteme, DescriptionDuSystemeCourant) {
  utsname systeme{};
  ASSERT_EQ(uname(&systeme), 0);
  const TypeInfoOS infos = GetInfoOS();
  EXPECT_FALSE(infos.Version.isEmpty());
  EXPECT_TRUE(QString::fromLocal8Bit(systeme.release).startsWith(infos.Version));
  EXPECT_EQ(infos.ProductType, u"VER_NT_WORKSTATION"_s);
  EXPECT_LE(infos.ServicePack.size(), 128);
  EXPECT_EQ(infos.VersionWine, QString());
  EXPECT_EQ(GetSessionWindowsProcessus(), static_cast<Cardinal>(getsid(0)));
  EXPECT_GT(TMemory::ProcessMemory(), 0u);
}

TEST(InfosSysteme, DisqueDistant) {
  EXPECT_FALSE(TZvPartition::EstDisqueDistant(QString()));
  for (const QString& chemin : {u"/proc"_s, u"/sys"_s, u"/dev/shm"_s, u"/absent/de/la/machine"_s}) {
    EXPECT_TRUE(TZvPartition::EstDisqueDistant(chemin)) << chemin.toStdString();
    EXPECT_EQ(TZvPartition::EstDisqueDistant(chemin + u'/'), TZvPartition::EstDisqueDistant(chemin));
  }
}

TEST(InfosSysteme, NomCompletDuPoste) {
  const std::tuple<QString, QString, QString> cas[] = {
      {u"poste.exemple.fr"_s, u"poste"_s, u"exemple.fr"_s},
      {u"poste"_s, u"poste"_s, u""_s},
      {u""_s, u""_s, u""_s},
  };
  for (const auto& [complet, hote, domaine] : cas) {
    QString h, d;
    SeparerNomComplet(complet, h, d);
    EXPECT_EQ(h, hote);
    EXPECT_EQ(d, domaine);
  }
  char nom[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(gethostname(nom, HOST_NAME_MAX), 0);
  QString hote, domaine;
  LireParametresReseau(hote, domaine);
  EXPECT_TRUE(QString::fromLocal8Bit(nom).startsWith(hote));
  EXPECT_EQ(GetNomCompletPoste(), domaine.isEmpty() ? hote : hote + u'.' + domaine);
}

TEST(I_Handle, PossedeEtFermeSonDescripteur) {
  const int premier = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int second = open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    const IRef<IHandle> handle = CreerHandle(premier);
    handle->SetHandle(premier);
    EXPECT_NE(fcntl(premier, F_GETFD), -1) << "le même descripteur ne se ferme pas";
    handle->SetHandle(second);
    EXPECT_EQ(fcntl(premier, F_GETFD), -1);
    EXPECT_EQ(handle->GetHandle(), second);
    EXPECT_NE(fcntl(second, F_GETFD), -1);
  }
  EXPECT_EQ(fcntl(second, F_GETFD), -1);
}
