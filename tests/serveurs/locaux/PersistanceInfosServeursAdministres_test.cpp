#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"

#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Format.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const String Guid1 = u"{11111111-2222-3333-4444-555555555555}"_s;

class TListeLocaleEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    QFile Executable(Chemin(u"relais"_s));
    ASSERT_TRUE(Executable.open(QIODevice::WriteOnly));
  }

  String Serveur(const String& AService, const String& AExe, const String& AGuid,
                 const String& ANumero = u"3"_s) const {
    return u"<SERVEUR><NOMTUBENOMME>tube-%1</NOMTUBENOMME><NOM>Nom %1</NOM><DESCRIPTIF>d</DESCRIPTIF>"
           "<IDENTIFIANTSERVICEWINDOWS>%1</IDENTIFIANTSERVICEWINDOWS><CHEMINCOMPLETEXE>%2</CHEMINCOMPLETEXE>"
           "<TypeVersion><Numero>2026</Numero><Numero>%4</Numero></TypeVersion><PLATEFORME>win64</PLATEFORME>"
           "<PAYSDISTRIBUTION>SUISSE</PAYSDISTRIBUTION><GUID>%3</GUID></SERVEUR>"_s.arg(AService, AExe, AGuid, ANumero);
  }

  void EcrireFichier(const String& AServeurs, const String& AExecutables = String()) {
    QFile Fichier(NomFichier());
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><SERVEURS>"_s + AServeurs +
                   u"</SERVEURS><EXECUTABLES>"_s + AExecutables + u"</EXECUTABLES></ROOT>"_s)
                      .toUtf8());
  }

  String Fichier() const {
    QFile LFichier(NomFichier());
    return LFichier.open(QIODevice::ReadOnly) ? String::fromUtf8(LFichier.readAll()) : String();
  }

  String NomFichier() const { return Chemin(NomFichierInfosServeursAdministres); }
  static ino_t Inode(const String& AFichier) {
    struct stat Etat {};
    return stat(QFile::encodeName(AFichier).constData(), &Etat) == 0 ? Etat.st_ino : 0;
  }
  String Exe() const { return Chemin(u"relais"_s); }
};

}  // namespace

// The entries whose executable is gone leave the list and the file; the others are read as they are, an
// entry without "GUID" with an empty GUID. A file with nothing to prune is not written again.
TEST_F(TListeLocaleEssai, ExecutablesDisparusElaguesDuFichier) {
  String SansGuid = Serveur(u"sans-guid"_s, Exe(), String());
  SansGuid.remove(u"<GUID></GUID>"_s);
  EcrireFichier(Serveur(u"bon"_s, Exe(), Guid1) + Serveur(u"exe-absent"_s, Chemin(u"absent"_s), Guid1) + SansGuid +
                    Serveur(u"sans-exe"_s, String(), Guid1),
                u"<EXECUTABLE><CHEMINCOMPLETEXE>"_s + Exe() +
                    u"</CHEMINCOMPLETEXE><TypeVersion><Numero>2026</Numero></TypeVersion></EXECUTABLE>"
                    "<EXECUTABLE><CHEMINCOMPLETEXE>/nulle/part</CHEMINCOMPLETEXE></EXECUTABLE>"_s);
  TPersistanceInfosServeursAdministres Liste(NomFichier());
  const TypeInfosServeurs Infos = Liste.GetInfosServeursAdministres();
  ASSERT_EQ(Infos.InfosServeursSignales.size(), 2);
  const TypeInfosServeurAdministre& Serveur = Infos.InfosServeursSignales[0];
  EXPECT_EQ(Serveur.IdentifiantServiceWindows, u"bon"_s);
  EXPECT_EQ(Serveur.NomTubeNomme, u"tube-bon"_s);
  EXPECT_EQ(Serveur.Version, TypeVersion::Create({2026, 3}));
  EXPECT_EQ(Serveur.Plateforme, TypePlateforme::win64);
  EXPECT_EQ(Serveur.PaysDistribution, TypePaysDistribution::SUISSE);
  EXPECT_EQ(Serveur.GUID, Guid1);
  EXPECT_EQ(Infos.InfosServeursSignales[1].IdentifiantServiceWindows, u"sans-guid"_s);
  EXPECT_TRUE(Infos.InfosServeursSignales[1].GUID.isEmpty());
  ASSERT_EQ(Infos.InfosExecutables.size(), 1);
  EXPECT_EQ(Infos.InfosExecutables[0].CheminCompletExe, Exe());

  const String Elague = Fichier();
  for (const String& Parti : {u"exe-absent"_s, u"sans-exe"_s, u"/nulle/part"_s})
    EXPECT_FALSE(Elague.contains(Parti)) << Parti.toStdString();
  for (const String& Reste : {u"<IDENTIFIANTSERVICEWINDOWS>bon<"_s, u"sans-guid"_s, Exe()})
    EXPECT_TRUE(Elague.contains(Reste)) << Reste.toStdString();
  // Every write puts a new file in place.
  const ino_t Ecrit = Inode(NomFichier());
  EXPECT_EQ(Liste.GetInfosServeursAdministres().InfosServeursSignales.size(), 2);
  EXPECT_EQ(Inode(NomFichier()), Ecrit);
}

// A file that parses is sound, however odd it looks: a processing instruction or a comment holding tags, an
// element whose name ends in "-". Pruned, it is written back so that it reads the same, kept as it was, and
// nothing is set aside.
TEST_F(TListeLocaleEssai, ElagageEcritCeQuiSeRelit) {
  for (const String& Etrange :
       {u"<?x.ml a></NOM></SERVEUR>?>"_s, u"<!-- a -> </NOM></SERVEUR> -->"_s, u"<NOTE->n</NOTE->"_s}) {
    SCOPED_TRACE(Etrange.toStdString());
    EcrireFichier(Etrange + Serveur(u"exe-absent"_s, Chemin(u"absent"_s), Guid1) + Serveur(u"bon"_s, Exe(), Guid1));
    TPersistanceInfosServeursAdministres Liste(NomFichier());
    ASSERT_EQ(Liste.GetInfosServeursAdministres().InfosServeursSignales.size(), 1);
    const String Elague = Fichier();
    EXPECT_FALSE(Elague.contains(u"exe-absent"_s));
    EXPECT_TRUE(Elague.contains(Etrange));
    const TypeInfosServeurs Relu = TPersistanceInfosServeursAdministres(NomFichier()).GetInfosServeursAdministres();
    ASSERT_EQ(Relu.InfosServeursSignales.size(), 1);
    EXPECT_EQ(Relu.InfosServeursSignales[0].IdentifiantServiceWindows, u"bon"_s);
    EXPECT_TRUE(Liste.GetCopieCorrompue().isEmpty());
  }
}

// A version number that is not an integer fails the read with an error that names the file; nothing is
// written, not even the pruning of the same read, and the lock is released.
TEST_F(TListeLocaleEssai, NumeroDeVersionNonEntierLeve) {
  for (const String& Numero : {u"x"_s, String(), u"-1"_s, u"99999999999"_s}) {
    SCOPED_TRACE(Numero.toStdString());
    EcrireFichier(Serveur(u"exe-absent"_s, Chemin(u"absent"_s), Guid1) + Serveur(u"bon"_s, Exe(), Guid1, Numero));
    const String Avant = Fichier();
    TPersistanceInfosServeursAdministres Liste(NomFichier());
    EXPECT_LEVE(Liste.GetInfosServeursAdministres(), EConvertError,
                u"Liste des serveurs locaux « "_s + NomFichier() + u" » : « "_s + Numero +
                    u" » n'est pas un numéro de version entier"_s);
    EXPECT_EQ(Fichier(), Avant);
    TVerrouFichierParametres Autre(NomFichier());
    EXPECT_TRUE(Autre.Acquerir(0));
    Autre.Liberer();
  }
  // In an executable's entry too.
  EcrireFichier(String(), u"<EXECUTABLE><CHEMINCOMPLETEXE>"_s + Exe() +
                              u"</CHEMINCOMPLETEXE><TypeVersion><Numero>2026.1</Numero></TypeVersion></EXECUTABLE>"_s);
  EXPECT_LEVE(TPersistanceInfosServeursAdministres(NomFichier()).GetInfosServeursAdministres(), EConvertError,
              Contient(u"« 2026.1 »"_s));
}

TEST_F(TListeLocaleEssai, FichierAbsentOuIlLisibleDonneUneListeVide) {
  TPersistanceInfosServeursAdministres Liste(NomFichier());
  EXPECT_TRUE(Liste.GetInfosServeursAdministres().InfosServeursSignales.isEmpty());
  QFile Fichier(NomFichier());
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  Fichier.write("<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY e \"x\">]><ROOT>&e;</ROOT>");
  Fichier.close();
  EXPECT_TRUE(Liste.GetInfosServeursAdministres().InfosServeursSignales.isEmpty());
  EXPECT_FALSE(Liste.SupprimerServeur(u"bon"_s));
}

// A second console removing the same entry finds nothing; the identifier is compared as text, never as XPath.
TEST_F(TListeLocaleEssai, SuppressionParIdentifiant) {
  EcrireFichier(Serveur(u"a"_s, Exe(), Guid1) + Serveur(u"b\"]|//*[\""_s, Exe(), Guid1));
  TPersistanceInfosServeursAdministres Premiere(NomFichier());
  TPersistanceInfosServeursAdministres Seconde(NomFichier());
  EXPECT_FALSE(Premiere.SupprimerServeur(u"x\"]|//SERVEUR[\""_s));
  EXPECT_EQ(Premiere.GetInfosServeursAdministres().InfosServeursSignales.size(), 2);
  EXPECT_TRUE(Premiere.SupprimerServeur(u"a"_s));
  EXPECT_FALSE(Seconde.SupprimerServeur(u"a"_s));
  const TypeInfosServeurs Infos = Seconde.GetInfosServeursAdministres();
  ASSERT_EQ(Infos.InfosServeursSignales.size(), 1);
  EXPECT_EQ(Infos.InfosServeursSignales[0].IdentifiantServiceWindows, u"b\"]|//*[\""_s);
}

// Another process holding the lock makes both operations fail with a French error after the wait, not hang.
TEST_F(TListeLocaleEssai, VerrouTenuDonneUneErreur) {
  EcrireFichier(Serveur(u"a"_s, Exe(), Guid1));
  TVerrouFichierParametres Autre(NomFichier());
  ASSERT_TRUE(Autre.Acquerir());
  TPersistanceInfosServeursAdministres Liste(NomFichier(), 200);
  EXPECT_LEVE(Liste.GetInfosServeursAdministres(), EVerrouParametres,
              u"Le fichier de paramètres « "_s + NomFichier() +
                  u" » est verrouillé par un autre processus depuis plus de 200 ms"_s);
  EXPECT_LEVE(Liste.SupprimerServeur(u"a"_s), EVerrouParametres, Contient(u"est verrouillé"_s));
  Autre.Liberer();
  EXPECT_TRUE(Liste.SupprimerServeur(u"a"_s));
}

// Every spelling of the list's path, through ".." or through a link to its folder, takes the one lock.
TEST_F(TListeLocaleEssai, UnSeulVerrouPourToutesLesEcrituresDuChemin) {
  EcrireFichier(Serveur(u"a"_s, Exe(), Guid1));
  ASSERT_TRUE(QDir().mkpath(Chemin(u"sous"_s)));
  ASSERT_TRUE(QFile::link(Dossier(), Chemin(u"lien"_s)));
  TVerrouFichierParametres Autre(QFileInfo(NomFichier()).canonicalFilePath());
  ASSERT_TRUE(Autre.Acquerir());
  for (const String& Ecriture : {NomFichier(), Chemin(u"sous/../"_s) + NomFichierInfosServeursAdministres,
                                 Chemin(u"lien/"_s) + NomFichierInfosServeursAdministres}) {
    SCOPED_TRACE(Ecriture.toStdString());
    EXPECT_LEVE(TPersistanceInfosServeursAdministres(Ecriture, 100).SupprimerServeur(u"a"_s), EVerrouParametres,
                Contient(u"est verrouillé"_s));
  }
  Autre.Liberer();
  EXPECT_EQ(
      TPersistanceInfosServeursAdministres(NomFichier()).GetInfosServeursAdministres().InfosServeursSignales.size(), 1);
}

// Where this account may not make the lock (a folder it may read but not write), the list still reads, but a
// change is refused with its reason before anything is read or written: the failure of the file's own write
// must not be all that keeps two writers from losing each other's change.
TEST_F(TListeLocaleEssai, ModificationRefuseeSansVerrou) {
  if (geteuid() != 0) GTEST_SKIP() << "il faut root pour agir en tant qu'un autre utilisateur (uid 65534)";
  EcrireFichier(Serveur(u"a"_s, Exe(), Guid1));
  const String Avant = Fichier();
  ASSERT_EQ(chmod(QFile::encodeName(Dossier()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(NomFichier()).constData(), 0644), 0);
  const String Attendu = Format(PersistanceInfosServeurs_RS_SansVerrou_S.Chaine(), {NomFichier()});
  TypeInfosServeurAdministre Nouveau;
  Nouveau.IdentifiantServiceWindows = u"b"_s;
  Nouveau.CheminCompletExe = Exe();
  EXPECT_TRUE(ExecuterSansPrivileges([&] {
    TPersistanceInfosServeursAdministres Liste(NomFichier());
    const auto Refusee = [&Attendu](const std::function<void()>& AModification) {
      try {
        AModification();
      } catch (const EVerrouParametres& E) {
        return E.Message() == Attendu;
      } catch (const Exception&) {
      }
      return false;
    };
    return Liste.GetInfosServeursAdministres().InfosServeursSignales.size() == 1 &&
           Refusee([&] { Liste.SupprimerServeur(u"a"_s); }) && Refusee([&] { Liste.EnregistrerServeur(Nouveau); });
  }));
  EXPECT_EQ(Fichier(), Avant);
}

// The servers' side: an entry recorded again replaces the former one of its service; the file is made when
// missing and keeps the other entries.
TEST_F(TListeLocaleEssai, EnregistrementDUnServeur) {
  TPersistanceInfosServeursAdministres Liste(NomFichier());
  TypeInfosServeurAdministre Serveur;
  Serveur.NomTubeNomme = u"\\\\.\\pipe\\Norvik\\KIV\\Relais"_s;
  Serveur.Nom = u"Relais <principal>"_s;
  Serveur.IdentifiantServiceWindows = u"RelaisKIV20260Service1"_s;
  Serveur.CheminCompletExe = Exe();
  Serveur.Version = TypeVersion::Create({2026, 0, 4});
  Serveur.Plateforme = TypePlateforme::win64;
  Serveur.GUID = Guid1;
  Liste.EnregistrerServeur(Serveur);
  Serveur.Nom = u"Relais renommé"_s;
  Liste.EnregistrerServeur(Serveur);
  TypeInfosServeurAdministre Autre = Serveur;
  Autre.IdentifiantServiceWindows = u"autre"_s;
  Liste.EnregistrerServeur(Autre);
  const TypeInfosServeurs Infos = Liste.GetInfosServeursAdministres();
  ASSERT_EQ(Infos.InfosServeursSignales.size(), 2);
  const TypeInfosServeurAdministre& Lu = Infos.InfosServeursSignales[0];
  EXPECT_EQ(Lu.Nom, u"Relais renommé"_s);
  EXPECT_EQ(Lu.NomTubeNomme, Serveur.NomTubeNomme);
  EXPECT_EQ(Lu.Version, Serveur.Version);
  EXPECT_EQ(Lu.Plateforme, TypePlateforme::win64);
  EXPECT_EQ(Lu.GUID, Guid1);
  EXPECT_EQ(Infos.InfosServeursSignales[1].IdentifiantServiceWindows, u"autre"_s);
}

// One bad byte: the damaged file is set aside whole, with its reason, before a server writes its own entry in
// its place, and before a console reads an empty list; the copy is named until it is removed.
TEST_F(TListeLocaleEssai, FichierEndommageMisDeCoteAvantDEtreRemplace) {
  const QList<QByteArray> Defauts = {QByteArray("\xff"), QByteArray("<"), QByteArray()};
  for (const QByteArray& Defaut : Defauts) {
    SCOPED_TRACE(Defaut.toHex().toStdString());
    EcrireFichier(Serveur(u"a"_s, Exe(), Guid1) + Serveur(u"b"_s, Exe(), Guid1));
    QFile Fichier(NomFichier());
    ASSERT_TRUE(Fichier.open(QIODevice::ReadWrite));
    QByteArray Octets = Fichier.readAll();
    const qsizetype Position = Octets.indexOf("Nom a");
    Octets = Defaut.isEmpty() ? Octets.replace("ROOT", "AUTRE") : Octets.replace(Position, 1, Defaut);
    Fichier.resize(0);
    Fichier.write(Octets);
    Fichier.close();

    TPersistanceInfosServeursAdministres Liste(NomFichier());
    EXPECT_TRUE(Liste.GetCopieCorrompue().isEmpty());
    TypeInfosServeurAdministre Nouveau;
    Nouveau.IdentifiantServiceWindows = u"c"_s;
    Nouveau.CheminCompletExe = Exe();
    Nouveau.GUID = Guid1;
    Liste.EnregistrerServeur(Nouveau);
    const String Copie = NomCopieCorrompue(NomFichier());
    EXPECT_EQ(Liste.GetCopieCorrompue(), Copie);
    QFile LCopie(Copie);
    ASSERT_TRUE(LCopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(LCopie.readAll(), Octets);
    EXPECT_TRUE(QFileInfo::exists(NomRaisonCorruption(NomFichier())));
    EXPECT_EQ(Liste.GetInfosServeursAdministres().InfosServeursSignales.size(), 1);

    // A console reading a damaged file sets it aside too; another object names the copy it finds.
    ASSERT_TRUE(QFile::remove(Copie));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(Octets);
    Fichier.close();
    EXPECT_TRUE(TPersistanceInfosServeursAdministres(NomFichier())
                    .GetInfosServeursAdministres()
                    .InfosServeursSignales.isEmpty());
    EXPECT_EQ(TPersistanceInfosServeursAdministres(NomFichier()).GetCopieCorrompue(), Copie);
    EXPECT_FALSE(QFileInfo::exists(NomFichier()));
    ASSERT_TRUE(QFile::remove(Copie));
    ASSERT_TRUE(QFile::remove(NomRaisonCorruption(NomFichier())));
    EXPECT_TRUE(Liste.GetCopieCorrompue().isEmpty());
  }
}

// The file of the consoles of one major version and country, in the machine's shared data, its folder made.
TEST(PersistanceInfosServeursAdministres, FichierDansLeDossierDesConsoles) {
  const TEnvironnementPrive Environnement;
  const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
  Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
  const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais, TypeVersion::Create({2026, 256}),
      TypePlateforme::win64, TypePaysDistribution::SUISSE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const IRef<IDossierSpecial> Dossiers(Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get()));
  const TPossede<TPersistanceInfosServeursAdministres> Liste =
      TPersistanceInfosServeursAdministres::Create(Dossiers.Get(), u"ADMINRELAIS"_s);
  const String Fichier = Liste->NomFichier();
  EXPECT_TRUE(Fichier.startsWith(Environnement.Chemin(u"donnees/"_s))) << Fichier.toStdString();
  EXPECT_TRUE(Fichier.endsWith(u"/KIV/ADMINRELAIS/VERSION 2026-1/CH/ListeServeursAdministrables.xml"_s))
      << Fichier.toStdString();
  EXPECT_TRUE(QFileInfo(Fichier).dir().exists());
}
