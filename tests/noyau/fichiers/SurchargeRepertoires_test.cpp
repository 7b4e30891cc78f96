/*
 * These tests follow folder overrides from an in-memory list, through saving and reading back, to
 * the internal folder computed for a given program. A private environment keeps each stored
 * setting within its test, and it must be created before anything is saved or read. The remaining
 * tests cover the suffix for duplicate file names and the group permissions of a shared folder,
 * which are checked against the real modes on disk.
 */
#include "noyau/fichiers/SurchargeRepertoires.h"

#include "support/Environnement.h"
#include "support/Leve.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/NomFichierDupl.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "plateforme/Registre.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>

namespace {

// Builds a list in the order given. The caller must keep the returned reference alive while it
// uses the raw pointer from Get(); a temporary lasts until the end of the full expression, which
// is enough for the calls below.
IRef<ISurchargeRepertoiresWindows> Surcharges(std::initializer_list<std::pair<QString, QString>> AValeurs) {
  IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
  for (const auto& [Nom, Chemin] : AValeurs)
    Surcharges->AjouterSurcharge(Nom, Chemin);
  return Surcharges;
}

}  // namespace

TEST(SurchargeRepertoires, GardeLaPremiereSurchargeDUnNom) {
  // The class pointer is kept to call Consultee(), while the IRef holds the object for the whole
  // test.
  TSurchargeRepertoireWindows* Objet = Creer<TSurchargeRepertoireWindows>();
  const IRef<ISurchargeRepertoiresWindows> Surcharges(Objet);
  EXPECT_TRUE(Surcharges->AjouterSurcharge(u"B"_s, u"/b"_s));
  EXPECT_TRUE(Surcharges->AjouterSurcharge(u"A"_s, u"/a"_s));
  EXPECT_FALSE(Surcharges->AjouterSurcharge(u"B"_s, u"/autre"_s));
  // Adding, even a refused duplicate, does not count as consulting; reading the names does. The
  // names come back in insertion order, not sorted.
  EXPECT_FALSE(Objet->Consultee());
  EXPECT_EQ(Surcharges->GetNomsSurcharges(), (QStringList{u"B"_s, u"A"_s}));
  EXPECT_TRUE(Objet->Consultee());
  EXPECT_EQ(Surcharges->GetSurcharge(u"B"_s), u"/b"_s);
  // Names are case-sensitive: "b" does not find "B".
  EXPECT_LEVE(Surcharges->GetSurcharge(u"b"_s), EListError, u"Élément introuvable"_s);
}

TEST(SurchargeRepertoires, LaSurchargeDUnProgrammeNeVautQuePourLui) {
  const TEnvironnementPrive Environnement;
  // The starting value shows that a missing override clears the output instead of leaving it as it
  // was.
  QString Donnees = u"avant"_s;
  QString Documents = u"avant"_s;
  LireSurchargesRepertoires(Donnees, Documents, u"/opt/norvik/admin"_s);
  EXPECT_EQ(Donnees, QString());
  EXPECT_EQ(Documents, QString());

  // The third name is a program folder with its final slash. It replaces only the data folder, so
  // the documents folder still comes from the general override.
  EnregistrerSurchargesRepertoires(Surcharges({{SurchargeDonneesCommunes, u"/srv/commun"_s},
                                               {SurchargeDocuments, u"/srv/documents"_s},
                                               {u"/opt/norvik/"_s, u"/srv/admin"_s}})
                                       .Get());
  LireSurchargesRepertoires(Donnees, Documents, u"/opt/norvik/admin"_s);
  EXPECT_EQ(Donnees, u"/srv/admin"_s);
  EXPECT_EQ(Documents, u"/srv/documents"_s);
  // The program's folder must match exactly: /opt/norvik/outils/ is below /opt/norvik/ but does
  // not inherit its override.
  LireSurchargesRepertoires(Donnees, Documents, u"/opt/norvik/outils/admin"_s);
  EXPECT_EQ(Donnees, u"/srv/commun"_s);

  // The path loses its leading slash and its extension, and the other slashes become #. Only the
  // file name's extension is cut, so the dot in the folder v1.2 below stays.
  EXPECT_EQ(GetRepertoireInterneApplication(u"/opt/norvik/admin.bin"_s),
            u"/srv/admin/Norvik/_Interne/Applications/opt#norvik#admin/"_s);
  EXPECT_EQ(GetRepertoireInterneApplication(u"/usr/bin/v1.2/relais"_s),
            u"/srv/commun/Norvik/_Interne/Applications/usr#bin#v1.2#relais/"_s);
}

TEST(SurchargeRepertoires, SansSurchargeLesDossiersDuSystemeRestent) {
  const TEnvironnementPrive Environnement;
  EXPECT_EQ(GetRepertoireInterneApplication(u"/opt/norvik/admin"_s),
            u"/var/lib/Norvik/_Interne/Applications/opt#norvik#admin/"_s);
}

TEST(SurchargeRepertoires, UnUtilisateurSansDroitSurLaMachineNEcritRien) {
  if (geteuid() != 0) GTEST_SKIP() << "il faut root pour écrire depuis un autre utilisateur (uid 65534)";
  const TEnvironnementPrive Environnement;
  const QString Machine = Environnement.Chemin(u"machine"_s);
  // Both folders are opened for reading and traversal, so the other account can reach them and is
  // stopped only by the lack of write permission.
  ASSERT_EQ(chmod(QFile::encodeName(Environnement.Dossier.path()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(Machine).constData(), 0755), 0);
  // Returning true shows that the save came back normally although nothing could be written.
  EXPECT_TRUE(ExecuterSansPrivileges([] {
    EnregistrerSurchargesRepertoires(Surcharges({{SurchargeDocuments, u"/srv/documents"_s}}).Get());
    return true;
  }));
  EXPECT_TRUE(QDir(Machine).isEmpty());
}

TEST(NomFichierDupl, AjouterSuffixeDupl) {
  // The suffix goes before the last dot, or at the end when there is none. In ".profil" the last
  // dot is the first character, so the suffix starts the name.
  const std::pair<QString, QString> Cas[] = {
      {u"liste.xml"_s, u"liste_dupl.xml"_s}, {u"a.b.c"_s, u"a.b_dupl.c"_s}, {u"liste"_s, u"liste_dupl"_s},
      {u".profil"_s, u"_dupl.profil"_s},     {u""_s, u"_dupl"_s},
  };
  for (const auto& [Nom, Attendu] : Cas) {
    QString Resultat = Nom;
    AjouterSuffixeDupl(Resultat);
    EXPECT_EQ(Resultat, Attendu);
  }
  // Positions count from 1, which leaves 0 free to mean no dot: in "a.b.c" the last dot is the
  // fourth character.
  EXPECT_EQ(PositionDernierPoint(u"a.b.c"_s), 4);
  EXPECT_EQ(PositionDernierPoint(u"abc"_s), 0);
}

TEST(DroitsDossierPartage, LeGroupeDeLApplicationSeulReçoitLesDroits) {
  const TEnvironnementPrive Environnement;
  // The process's own group is used, because an ordinary account may only give its files to a
  // group it belongs to.
  const QString Groupe = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
  const QString Dossier = Environnement.Chemin(u"partage"_s);
  const QString Fichier = Environnement.Chemin(u"partage/donnees"_s);
  ASSERT_TRUE(QDir().mkpath(Dossier));
  QFile(Fichier).open(QIODevice::WriteOnly);
  // Starting at 0777 makes the loss of the permissions for others visible.
  ASSERT_EQ(chmod(QFile::encodeName(Dossier).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(Fichier).constData(), 0644), 0);

  EXPECT_EQ(AccorderControleGroupeApplication(Dossier, false, Groupe), 0);
  EXPECT_EQ(AccorderControleGroupeApplication(Fichier, false, Groupe), 0);
  struct stat Etat {};
  ASSERT_EQ(stat(QFile::encodeName(Dossier).constData(), &Etat), 0);
  // The mask 07777 keeps the setgid bit in the comparison. On a folder, that bit makes new entries
  // inherit its group; the file below gets plain 0660.
  EXPECT_EQ(Etat.st_mode & 07777, 02770u) << "jamais de droit pour les autres";
  EXPECT_EQ(Etat.st_gid, getegid());
  ASSERT_EQ(stat(QFile::encodeName(Fichier).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 07777, 0660u);

  ASSERT_TRUE(QFile::link(u"/etc"_s, Environnement.Chemin(u"lien"_s)));
  // Errors come back as errno values. A link is refused rather than followed, so /etc keeps its
  // permissions.
  EXPECT_EQ(AccorderControleGroupeApplication(Environnement.Chemin(u"lien"_s), true, Groupe), ELOOP);
  EXPECT_EQ(AccorderControleGroupeApplication(Dossier, false, u"groupe-inexistant-norvik"_s), ENOENT);
  EXPECT_EQ(AccorderControleGroupeApplication(Environnement.Chemin(u"absent"_s), false, Groupe), ENOENT);
}
