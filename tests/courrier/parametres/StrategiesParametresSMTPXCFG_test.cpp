/*
 * Exercises the reading and writing of SMTP settings and sender accounts in an XML parameter file,
 * on real files below a private test folder. SetUp redirects the common data folder there, then
 * builds the application data, folder service and persistence list that the strategies share. Each
 * test writes through a strategy, or lays down raw XML with EcrireFichier, and reads it back
 * through another strategy object. The covered cases are a full round trip, missing sections, an
 * older single section, a second account and a shared application file.
 */
#include "courrier/parametres/StrategiesParametresSMTPXCFG.h"

#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

using enum TypeNiveauDossierSpecial;

class TPorteeEssai final : public TImplemente<TObjetInterfacable, IInfosPorteeStockageParametresMessagerie> {
  NORVIK_CLASSE(TPorteeEssai, TObjetInterfacable);

  TPorteeEssai() : TImplemente(true) {}
  // Answering true sends the strategies to the application's shared file in Liste; with the null
  // scope that Config() passes by default they use the file named by Fichier().
  bool UtiliserPersistancePartagee() override { return true; }
};

// The maker's shared data folder of a private environment.
class StrategiesParametresSMTPXCFG : public TEssaiEnvironnementPrive {
protected:
  // The folder override is filled in before TDossierSpecial receives it, so the strategies resolve
  // the common data folder to "donnees" in the private folder, the place Fichier() points to.
  void SetUp() override {
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
    Information = Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2026, 256}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Dossiers = Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get());
    Liste = Creer<TListePersistanceParametresApplicatif>();
  }

  // Builds a new strategy at each call, so a value read back cannot come from a field of the
  // object that wrote it. Only Information, Dossiers and Liste live on between calls.
  IRef<IStrategieConfigSmtp> Config(const IRef<IInfosPorteeStockageParametresMessagerie>& APortee = nullptr) {
    return IRef<IStrategieConfigSmtp>(Creer<TStrategieConfigSMTPXCFG>(APortee, Information, Dossiers, Liste));
  }
  IRef<IStrategieComptesExpediteur> Comptes() {
    return IRef<IStrategieComptesExpediteur>(
        Creer<TStrategieComptesExpediteurXCFG>(nullptr, Information, Dossiers, Liste));
  }
  QString Fichier() const { return Chemin(u"donnees/Norvik/Commun/Config.xcfg"_s); }
  // Creates the folder first, because QFile::open does not create missing directories. A failed
  // ASSERT here only leaves this helper: the calling test goes on. The file is closed when
  // LFichier is destroyed, thus before the caller reads it.
  void EcrireFichier(const QByteArray& ASections) const {
    QDir().mkpath(Chemin(u"donnees/Norvik/Commun"_s));
    QFile LFichier(Fichier());
    ASSERT_TRUE(LFichier.open(QIODevice::WriteOnly));
    // The root's version 2026.256 matches the {2026, 256} given to TInformationApplication in
    // SetUp; ASections must hold complete XML elements.
    LFichier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"2026.256\">" + ASections + "</ROOT>");
  }

  IRef<IInformationApplication> Information;
  IRef<IDossierSpecial> Dossiers;
  IRef<IListePersistanceParametresApplicatif> Liste;
};

// Fills the password as well as the OAuth secrets, although the kind is OAuth, so that the search
// for clear text in the file has something to look for in each case.
TypeConfigSmtp ConfigOAuth() {
  TypeConfigSmtp Resultat;
  Resultat.NomServeur = u"smtp.exemple.fr"_s;
  Resultat.PortTcpServeur = 465;
  Resultat.NomClient = u"poste.exemple.fr"_s;
  Resultat.AvecAuthentification = true;
  Resultat.Identifiant = TypeLoginOffusque::Create(u"Moi@Exemple.fr"_s);
  Resultat.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Resultat.MotDePasse = TypeMotDePasseOffusque::Create(u"motdepasse-secret"_s);
  TypeConfigOAuthSmtp& OAuth = Resultat.ConfigOAuth;
  OAuth.Scenario = TypeScenarioOAuth::soaDeviceGrant;
  OAuth.IdClient = TypeLoginOffusque::Create(u"client-id"_s);
  OAuth.SecretClient = TypeMotDePasseOffusque::Create(u"client-secret"_s);
  OAuth.PointTermJeton = u"https://auth.exemple.fr/jeton"_s;
  OAuth.PointTermPeripherique = u"https://auth.exemple.fr/appareil"_s;
  OAuth.Etendue = u"smtp offline_access"_s;
  OAuth.Pkce = true;
  OAuth.AvecJetons = true;
  OAuth.JetonAcces = TypeMotDePasseOffusque::Create(u"jeton-acces"_s);
  OAuth.JetonActualisation = TypeMotDePasseOffusque::Create(u"jeton-actualisation"_s);
  // Whole milliseconds of the UTC text.
  OAuth.ExpirationJetonAcces = ChaineIso8601VersTickCount(TickCountVersChaineIso8601(TickCountCourant() + 3600000));
  Resultat.TLSImplicite = true;
  Resultat.AccepterAnciennesVersionsTLS = true;
  Resultat.TimeOut = 30000;
  Resultat.CompleterValeursParDefaut();
  return Resultat;
}

TEST_F(StrategiesParametresSMTPXCFG, ConfigEcriteRelueSansSecretEnClair) {
  // The expiry goes through UTC text and the offset between both clocks, read at each conversion.
  TypeConfigSmtp Ecrite = ConfigOAuth();
  Config()->EcrireConfigSmtp(Ecrite);
  TypeConfigSmtp Lue = Config()->LireConfigSmtp();
  EXPECT_TRUE(Lue.ConfigOAuth.AvecJetons);
  EXPECT_NEAR(double(Lue.ConfigOAuth.ExpirationJetonAcces), double(Ecrite.ConfigOAuth.ExpirationJetonAcces), 5);
  EXPECT_EQ(Lue.ConfigOAuth.JetonActualisation.EnClair(), u"jeton-actualisation"_s);
  // Equals would fail on the few milliseconds tolerated just above, so the expiry is aligned
  // before the whole comparison.
  Lue.ConfigOAuth.ExpirationJetonAcces = Ecrite.ConfigOAuth.ExpirationJetonAcces;
  EXPECT_TRUE(Lue.Equals(Ecrite));
  // ConfigOAuth() does not set this flag; a section found in the file gives it, while
  // SansSectionValeursParDefaut expects false.
  EXPECT_TRUE(Lue.Confirmes);
  // The modes are stored: a login read back still compares without case, the client identifier exactly.
  EXPECT_TRUE(Lue.Identifiant.MemeValeurQue(TypeLoginOffusque::Create(u"moi@exemple.fr"_s)));
  EXPECT_EQ(Lue.ConfigOAuth.IdClient.ModeComparaison, Ecrite.ConfigOAuth.IdClient.ModeComparaison);

  QFile LFichier(Fichier());
  ASSERT_TRUE(LFichier.open(QIODevice::ReadOnly));
  const QByteArray Contenu = LFichier.readAll();
  for (const char* Secret : {"motdepasse-secret", "client-secret", "jeton-acces", "jeton-actualisation", "Moi@"})
    EXPECT_FALSE(Contenu.contains(Secret)) << Secret;
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Fichier()).constData(), &Etat), 0);
  // No right may remain for other users. A mode of 0640 passes, as 0640 & 0007 is 0; 0644 would
  // fail with 4.
  EXPECT_EQ(Etat.st_mode & S_IRWXO, 0u);

  // Without tokens, what is read back equals what was written.
  Ecrite.ConfigOAuth.AvecJetons = false;
  Ecrite.ConfigOAuth.ExpirationJetonAcces = 0;
  // Written over the section that held the tokens, so AvecJetons read as false also shows that the
  // earlier tokens no longer count.
  Config()->EcrireConfigSmtp(Ecrite);
  Lue = Config()->LireConfigSmtp();
  EXPECT_TRUE(Lue.Equals(Ecrite));
  EXPECT_FALSE(Lue.ConfigOAuth.AvecJetons);
}

TEST_F(StrategiesParametresSMTPXCFG, SansSectionValeursParDefaut) {
  // The pass without a file must come first, since the file written by the second one stays. A
  // file holding only a foreign element must give the same defaults as no file at all.
  for (const bool AvecFichier : {false, true}) {
    if (AvecFichier) EcrireFichier("<Autre/>");
    const TypeConfigSmtp Lue = Config()->LireConfigSmtp();
    EXPECT_FALSE(Lue.Confirmes);
    EXPECT_EQ(Lue.PortTcpServeur, 587);
    EXPECT_EQ(Lue.Identifiant.EnClair(), String());
    EXPECT_EQ(Lue.Identifiant.ModeComparaison, TOptionsComparaison());
    EXPECT_EQ(Lue.MotDePasse.EnClair(), String());
    EXPECT_FALSE(Lue.NomClient.isEmpty());
    const TypeComptesExpediteur LComptes = Comptes()->LireComptesExpediteur();
    // A missing section still gives one account, left unconfirmed, rather than an empty list.
    ASSERT_EQ(LComptes.InfoExpediteurs.size(), 1);
    EXPECT_FALSE(LComptes.InfoExpediteurs[0].Confirmes);
  }
}

TEST_F(StrategiesParametresSMTPXCFG, AncienneSectionUnique) {
  // An older file: one section for both, without time-out nor kind of authentication.
  EcrireFichier("<ParametresSMTP><NomServeur>smtp.exemple.fr</NomServeur><PortIpServeur>25</PortIpServeur>"
                "<AvecAuthentification>1</AvecAuthentification><Scenario>DeviceGrant</Scenario>"
                "<NomExpediteur>Léa</NomExpediteur><AdresseExpediteur>lea@exemple.fr</AdresseExpediteur>"
                "<TousEnCopieCachee>TRUE</TousEnCopieCachee></ParametresSMTP>");
  const TypeConfigSmtp Lue = Config()->LireConfigSmtp();
  EXPECT_TRUE(Lue.Confirmes);
  EXPECT_EQ(Lue.Adresse(), u"smtp.exemple.fr:25"_s);
  EXPECT_TRUE(Lue.AvecAuthentification);
  // Without a kind of authentication the OAuth2 children are not read.
  EXPECT_EQ(Lue.ConfigOAuth.Scenario, TypeScenarioOAuth::soaCodeGrant);
  // A missing time-out reads 0, which the SMTP client takes as its default wait.
  EXPECT_EQ(Lue.TimeOut, 0);
  // Password authentication without a password.
  EXPECT_TRUE(Lue.ParametresIncomplets());

  const TypeComptesExpediteur LComptes = Comptes()->LireComptesExpediteur();
  ASSERT_EQ(LComptes.InfoExpediteurs.size(), 1);
  const TypeInfoExpediteurSmtp& Info = LComptes.InfoExpediteurs[0];
  EXPECT_EQ(Info.NomEtAdresse.Nom, u"Léa"_s);
  // The section names no account in use: the address of its only sender takes that place.
  EXPECT_EQ(LComptes.CompteUtilise, u"lea@exemple.fr"_s);
  EXPECT_TRUE(Info.Confirmes && Info.TousEnCopieCachee);
  EXPECT_FALSE(Info.UtiliserIdentiteConnecte);
  EXPECT_FALSE(LComptes.ParametresIncomplets());
}

TEST_F(StrategiesParametresSMTPXCFG, CompteEcritRelu) {
  TypeComptesExpediteur Ecrits;
  TypeInfoExpediteurSmtp Info;
  Info.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
  Info.AdresseReponse = u"reponse@exemple.fr"_s;
  Info.ConserverUneCopie = true;
  Info.AdresseDesCopies = u"copies@exemple.fr"_s;
  Info.TousEnCopieCachee = false;
  Ecrits.AjouterInfoExpediteur(Info);
  // Info is reused, so the second account differs from the first by its address alone, and that
  // address tells which one was stored.
  Info.NomEtAdresse.Adresse = u"autre@exemple.fr"_s;
  Ecrits.AjouterInfoExpediteur(Info);
  Comptes()->EcrireComptesExpediteur(Ecrits);
  // A second write replaces the section.
  Comptes()->EcrireComptesExpediteur(Ecrits);
  const TypeComptesExpediteur Lus = Comptes()->LireComptesExpediteur();
  // Two accounts were added and written twice, yet one comes back, the first added: the section
  // holds a single account.
  ASSERT_EQ(Lus.InfoExpediteurs.size(), 1);
  const TypeInfoExpediteurSmtp& Lu = Lus.InfoExpediteurs[0];
  EXPECT_EQ(Lus.CompteUtilise, u"moi@exemple.fr"_s);
  EXPECT_EQ(Lu.AdresseReponse, u"reponse@exemple.fr"_s);
  EXPECT_TRUE(Lu.ConserverUneCopie && Lu.Confirmes);
  EXPECT_EQ(Lu.AdresseDesCopies, u"copies@exemple.fr"_s);
  EXPECT_FALSE(Lu.TousEnCopieCachee);
}

TEST_F(StrategiesParametresSMTPXCFG, FichierPartageDeLApplication) {
  const IRef<IInfosPorteeStockageParametresMessagerie> Portee(Creer<TPorteeEssai>());
  // With a shared scope but no application file in Liste, reading falls back to unconfirmed
  // defaults whereas writing raises an exception.
  EXPECT_FALSE(Config(Portee)->LireConfigSmtp().Confirmes);
  EXPECT_LEVE(Config(Portee)->EcrireConfigSmtp(ConfigOAuth()), Exception, Contient(u"fichier de paramètres partagé"_s));

  const QString NomPartage = Chemin(u"partage.xcfg"_s);
  // Once a file of level NDS_Application is in the list, the same scope can write, and the
  // settings go to that file.
  Liste->Ajouter(IRef<IPersistanceParametresApplicatif>(
      Creer<TPersistanceParametresApplicatif>(NomPartage, u"1"_s, NDS_Application)));
  Config(Portee)->EcrireConfigSmtp(ConfigOAuth());
  EXPECT_TRUE(QFile::exists(NomPartage));
  // Neither the refused write nor the successful one may have fallen back on the common file.
  EXPECT_FALSE(QFile::exists(Fichier()));
  EXPECT_EQ(Config(Portee)->LireConfigSmtp().Adresse(), u"smtp.exemple.fr:465"_s);
}

}  // namespace
