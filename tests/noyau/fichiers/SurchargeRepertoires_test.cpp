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

IRef<ISurchargeRepertoiresWindows> Surcharges(std::initializer_list<std::pair<QString, QString>> AValeurs) {
  IRef<ISurchargeRepertoiresWindows> surcharges(Creer<TSurchargeRepertoireWindows>());
  for (const auto& [nom, chemin] : AValeurs) surcharges->AjouterSurcharge(nom, chemin);
  return surcharges;
}

}  // namespace

TEST(SurchargeRepertoires, GardeLaPremiereSurchargeDUnNom) {
  TSurchargeRepertoireWindows* objet = Creer<TSurchargeRepertoireWindows>();
  const IRef<ISurchargeRepertoiresWindows> surcharges(objet);
  EXPECT_TRUE(surcharges->AjouterSurcharge(u"B"_s, u"/b"_s));
  EXPECT_TRUE(surcharges->AjouterSurcharge(u"A"_s, u"/a"_s));
  EXPECT_FALSE(surcharges->AjouterSurcharge(u"B"_s, u"/autre"_s));
  EXPECT_FALSE(objet->Consultee());
  EXPECT_EQ(surcharges->GetNomsSurcharges(), (QStringList{u"B"_s, u"A"_s}));
  EXPECT_TRUE(objet->Consultee());
  EXPECT_EQ(surcharges->GetSurcharge(u"B"_s), u"/b"_s);
  EXPECT_LEVE(surcharges->GetSurcharge(u"b"_s), EListError, u"Élément introuvable"_s);
}

TEST(SurchargeRepertoires, LaSurchargeDUnProgrammeNeVautQuePourLui) {
  const TEnvironnementPrive environnement;
  QString donnees = u"avant"_s;
  QString documents = u"avant"_s;
  LireSurchargesRepertoires(donnees, documents, u"/opt/norvik/admin"_s);
  EXPECT_EQ(donnees, QString());
  EXPECT_EQ(documents, QString());

  EnregistrerSurchargesRepertoires(Surcharges({{SurchargeDonneesCommunes, u"/srv/commun"_s},
                                               {SurchargeDocuments, u"/srv/documents"_s},
                                               {u"/opt/norvik/"_s, u"/srv/admin"_s}})
                                       .Get());
  LireSurchargesRepertoires(donnees, documents, u"/opt/norvik/admin"_s);
  EXPECT_EQ(donnees, u"/srv/admin"_s);
  EXPECT_EQ(documents, u"/srv/documents"_s);
  LireSurchargesRepertoires(donnees, documents, u"/opt/norvik/outils/admin"_s);
  EXPECT_EQ(donnees, u"/srv/commun"_s);

  EXPECT_EQ(GetRepertoireInterneApplication(u"/opt/norvik/admin.bin"_s),
            u"/srv/admin/Norvik/_Interne/Applications/opt#norvik#admin/"_s);
  EXPECT_EQ(GetRepertoireInterneApplication(u"/usr/bin/v1.2/relais"_s),
            u"/srv/commun/Norvik/_Interne/Applications/usr#bin#v1.2#relais/"_s);
}

TEST(SurchargeRepertoires, SansSurchargeLesDossiersDuSystemeRestent) {
  const TEnvironnementPrive environnement;
  EXPECT_EQ(GetRepertoireInterneApplication(u"/opt/norvik/admin"_s),
            u"/var/lib/Norvik/_Interne/Applications/opt#norvik#admin/"_s);
}

TEST(SurchargeRepertoires, UnUtilisateurSansDroitSurLaMachineNEcritRien) {
  if (geteuid() != 0) GTEST_SKIP() << "il faut root pour écrire depuis un autre utilisateur (uid 65534)";
  const TEnvironnementPrive environnement;
  const QString machine = environnement.Chemin(u"machine"_s);
  ASSERT_EQ(chmod(QFile::encodeName(environnement.Dossier.path()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(machine).constData(), 0755), 0);
  EXPECT_TRUE(ExecuterSansPrivileges([] {
    EnregistrerSurchargesRepertoires(Surcharges({{SurchargeDocuments, u"/srv/documents"_s}}).Get());
    return true;
  }));
  EXPECT_TRUE(QDir(machine).isEmpty());
}

TEST(NomFichierDupl, AjouterSuffixeDupl) {
  const std::pair<QString, QString> cas[] = {
      {u"liste.xml"_s, u"liste_dupl.xml"_s}, {u"a.b.c"_s, u"a.b_dupl.c"_s}, {u"liste"_s, u"liste_dupl"_s},
      {u".profil"_s, u"_dupl.profil"_s},     {u""_s, u"_dupl"_s},
  };
  for (const auto& [nom, attendu] : cas) {
    QString resultat = nom;
    AjouterSuffixeDupl(resultat);
    EXPECT_EQ(resultat, attendu);
  }
  EXPECT_EQ(PositionDernierPoint(u"a.b.c"_s), 4);
  EXPECT_EQ(PositionDernierPoint(u"abc"_s), 0);
}

TEST(DroitsDossierPartage, LeGroupeDeLApplicationSeulReçoitLesDroits) {
  const TEnvironnementPrive environnement;
  const QString groupe = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
  const QString dossier = environnement.Chemin(u"partage"_s);
  const QString fichier = environnement.Chemin(u"partage/donnees"_s);
  ASSERT_TRUE(QDir().mkpath(dossier));
  QFile(fichier).open(QIODevice::WriteOnly);
  ASSERT_EQ(chmod(QFile::encodeName(dossier).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(fichier).constData(), 0644), 0);

  EXPECT_EQ(AccorderControleGroupeApplication(dossier, false, groupe), 0);
  EXPECT_EQ(AccorderControleGroupeApplication(fichier, false, groupe), 0);
  struct stat etat {};
  ASSERT_EQ(stat(QFile::encodeName(dossier).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 07777, 02770u) << "jamais de droit pour les autres";
  EXPECT_EQ(etat.st_gid, getegid());
  ASSERT_EQ(stat(QFile::encodeName(fichier).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 07777, 0660u);

  ASSERT_TRUE(QFile::link(u"/etc"_s, environnement.Chemin(u"lien"_s)));
  EXPECT_EQ(AccorderControleGroupeApplication(environnement.Chemin(u"lien"_s), true, groupe), ELOOP);
  EXPECT_EQ(AccorderControleGroupeApplication(dossier, false, u"groupe-inexistant-norvik"_s), ENOENT);
  EXPECT_EQ(AccorderControleGroupeApplication(environnement.Chemin(u"absent"_s), false, groupe), ENOENT);
}
