// The request's sender data in the registry, its way of sending, its checks and its folder; its sending to the
// local stand-in of the contact web service (HTTPS) and to a local SMTP server (aiosmtpd), read back there.
#include "assistance/CourrierAssistance.h"

#include "application/ListePersistanceParametresApplicatif.h"
#include "application/assistance/CalculateurStrategieApplicativeMethodeEnvoiCAStatique.h"
#include "application/documentation/InfosNorvik.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "courrier/stockage/StockageParametresInternet.h"
#include "noyau/texte/EncodageAscii.h"
#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "objets/assistance/I_PieceJointeInfosAccesBaseClient.h"
#include "objets/assistance/PieceJointeFichiersLibres.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Registre.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/ChaineEssai.h"
#include "support/EssaisSmtp.h"
#include "support/MessagesEssai.h"
#include "support/RegistreEssai.h"
#include "support/ServeurContactAssistanceEssai.h"
#include "CourrierAssistanceEssai.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

using enum TypeStrategieMethodeEnvoiCA;
using TypeMethodeEnvoi = TCourrierAssistance::TypeMethodeEnvoi;

// The key under which a request keeps its sender data for the current user. Its last three parts
// follow the product, the country and the major version set by the shared fixture, so changing
// those there moves the key.
const String Cle = u"Software\\Norvik\\InfoCourrierAssistance\\Kiv\\FR\\2026"_s;

// A value of the request's key; nothing for a value never written.
std::optional<String> Valeur(const String& ANom) {
  // Zero means success for both calls, and the short-circuit avoids reading from a key that did
  // not open. Either failure gives nullopt, which keeps a value never written apart from an empty
  // one.
  TCleRegistre LCle;
  TValeurRegistre LValeur;
  if (LCle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, Cle, false, false) != 0 || LCle.LireValeur(ANom, LValeur) != 0)
    return std::nullopt;
  // Whatever kind it has, read as text up to its first zero, as the request reads it.
  return TRegistre().LireUserClef(Cle, ANom);
}

// Puts a value under the request's key before a request is made, as if an earlier one had stored
// it.
void Ecrire(const String& ANom, const String& AValeur) { TRegistre().EcrireUserClef(Cle, ANom, AValeur); }

// An attachment that names its content, or that cannot give it.
class TPieceJointeEssai final : public TImplemente<TObjetInterfacable, IPieceJointeCourrierAssistance> {
  NORVIK_CLASSE(TPieceJointeEssai, TObjetInterfacable);

  TPieceJointeEssai(const String& ANom, const TBytes& AContenu, bool ALisible)
      : TImplemente(true), FNom(ANom), FContenu(AContenu), FLisible(ALisible) {}

  bool GetJointe() override { return FJointe; }
  void SetJointe(bool AValeur) override { FJointe = AValeur; }
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return true; }
  String GetLibelle() override { return FNom; }
  String GetNomFichier() override { return FNom; }
  // When the content cannot be read, the stream is left untouched and false is returned; the
  // sending then leaves the attachment out and names it in its message.
  bool EcrireContenu(TStream& AFlux) override {
    if (FLisible) AFlux.WriteBuffer(FContenu);
    return FLisible;
  }

protected:
  // Protected, so neither a local variable nor a delete from outside compiles: instances are made
  // by Creer and held through IRef.
  ~TPieceJointeEssai() override = default;

private:
  String FNom;
  TBytes FContenu;
  bool FLisible;
  // Joined from the start, so a test only has to add the attachment to the request for it to be
  // considered.
  bool FJointe = true;
};

// Only its interface matters: it asks for the wizard's second step.
class TInfosAccesBaseEssai final : public TImplemente<TObjetInterfacable, IPieceJointeInfosAccesBaseClient> {
  NORVIK_CLASSE(TInfosAccesBaseEssai, TObjetInterfacable);
  TInfosAccesBaseEssai() : TImplemente(true) {}

  // Not joined, and yet EtapeSuivante has to answer true: the presence of this interface in the
  // list is enough.
  bool GetJointe() override { return false; }
  void SetJointe(bool) override {}
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return true; }
  String GetLibelle() override { return {}; }
  String GetNomFichier() override { return {}; }
  bool EcrireContenu(TStream&) override { return false; }
  void SetNomExpediteur(const String&) override {}
  void SetDescription(const String&) override {}
  void SetNumTicket(const String&) override {}
  void SetNbJours(Integer) override {}
  void AutoriserMoiMeme() override {}
  void RefuserMoiMeme() override {}
  void AutoriserAutresPersonnes() override {}
  void RefuserAutresPersonnes() override {}
  bool AttestationRequise() override { return false; }

protected:
  ~TInfosAccesBaseEssai() override = default;
};

class CourrierAssistance : public TEssaiCourrierAssistance {
protected:
  // A request that passes every check.
  void Remplir(TCourrierAssistance& ACourrier, bool AAvecFonction = true) {
    // Gives the description, the name, a telephone and both addresses, one for each check of
    // VerificationConformiteInfos; a test then removes what it wants to see reported.
    ACourrier.Description() << u"Le relais s'arrête."_s;
    ACourrier.SetNomExpediteur(u"Alice"_s);
    ACourrier.SetTelephone(u"0145678910"_s);
    ACourrier.SetEmailContact(u"support@norvik.fr"_s);
    ACourrier.SetAdresseExpediteur(u"alice@exemple.fr"_s);
    // Left out on request, to see the missing area reported or the area code 0 sent. The code must
    // be one the product offers, since another would be ignored.
    if (AAvecFonction) ACourrier.SetCodeFonctionDemande(913);
  }
};

}  // namespace

// Values written by one request are read by the next; the flags default to a direct line, not hosted, and are
// written only when they change; texts are trimmed.
TEST_F(CourrierAssistance, DonneesExpediteurDuRegistre) {
  {
    const TPossede<TCourrierAssistance> LCourrier = Courrier();
    // Nothing is stored yet, so these are the defaults.
    EXPECT_TRUE(LCourrier->GetTelephoneDirect());
    EXPECT_FALSE(LCourrier->GetVersionHebergee());
    // Setting a flag to the value it already has is not a change, so both values must stay absent
    // rather than appear as "0" and "1".
    LCourrier->SetVersionHebergee(false);
    LCourrier->SetTelephoneDirect(true);
    EXPECT_EQ(Valeur(u"VersionHebergee"_s), std::nullopt);
    EXPECT_EQ(Valeur(u"TelephoneDirect"_s), std::nullopt);
    LCourrier->SetNumeroClient(u" 00042 "_s);
    LCourrier->SetTypeDeVersion(u"Démo"_s);
    LCourrier->SetVersionHebergee(true);
    LCourrier->SetNomEtablissement(u" Lycée "_s);
    LCourrier->SetRneEtablissement(u"0751234A"_s);
    LCourrier->SetNomExpediteur(u"Alice"_s);
    // The "+" is dropped from the prefix and the blanks from the numbers: "+33" is stored as "33",
    // "01 45 67 89 10" as "0145678910".
    LCourrier->SetTelephoneInd(u"+33"_s);
    LCourrier->SetTelephone(u"01 45 67 89 10"_s);
    LCourrier->SetPortableInd(u"41"_s);
    LCourrier->SetPortable(u"079 123 45 67"_s);
    LCourrier->SetTelephoneDirect(false);
    LCourrier->SetNumTicket(u" #12 "_s);
    EXPECT_EQ(LCourrier->GetNumTicket(), u"#12"_s);
  }
  // Read after the first request is gone, straight from the registry. The account number is text,
  // so its leading zeros survive the trimming.
  EXPECT_EQ(Valeur(u"NumeroClient"_s), u"00042"_s);
  EXPECT_EQ(Valeur(u"VersionHebergee"_s), u"1"_s);
  EXPECT_EQ(Valeur(u"TelephoneDirect"_s), u"0"_s);
  EXPECT_EQ(Valeur(u"TelephoneIndicatif"_s), u"33"_s);
  EXPECT_EQ(Valeur(u"Telephone"_s), u"0145678910"_s);
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  EXPECT_EQ(LCourrier->GetNumeroClient(), u"00042"_s);
  EXPECT_EQ(LCourrier->GetTypeDeVersion(), u"Démo"_s);
  EXPECT_TRUE(LCourrier->GetVersionHebergee());
  EXPECT_EQ(LCourrier->GetNomEtablissement(), u"Lycée"_s);
  EXPECT_EQ(LCourrier->GetRneEtablissement(), u"0751234A"_s);
  EXPECT_EQ(LCourrier->GetNomExpediteur(), u"Alice"_s);
  EXPECT_EQ(LCourrier->GetTelephone(), TypeTelephone(u"33"_s, u"0145678910"_s));
  EXPECT_EQ(LCourrier->GetPortable(), TypeTelephone(u"41"_s, u"0791234567"_s));
  EXPECT_FALSE(LCourrier->GetTelephoneDirect());
  // The ticket belongs to a single request: unlike the other data, it is not found again by the
  // next one.
  EXPECT_TRUE(LCourrier->GetNumTicket().isEmpty());
}

// The way in force by strategy, stored choice and contact-service address; the console's strategy always
// takes the web service, and the application's calculator replaces SME_Applicative.
TEST_F(CourrierAssistance, MethodeEnvoi) {
  // A forced web service ignores both the stored choice and a missing address. When the choice is
  // allowed, the stored name decides, an unknown name such as "xyz" counts as the web service, and
  // a missing address leads to SMTP even with "me_Http" stored.
  const struct {
    TypeStrategieMethodeEnvoiCA Strategie;
    const char16_t* Stockee;
    bool AvecUrl;
    TypeMethodeEnvoi Attendue;
  } Cas[] = {
      {SME_ForcerEnvoiHttp, u"me_Smtp", false, TypeMethodeEnvoi::me_Http},
      {SME_Applicative, u"me_Smtp", false, TypeMethodeEnvoi::me_Http},
      {SME_PermettreChoix, u"me_Smtp", true, TypeMethodeEnvoi::me_Smtp},
      {SME_PermettreChoix, u"me_Http", true, TypeMethodeEnvoi::me_Http},
      {SME_PermettreChoix, u"xyz", true, TypeMethodeEnvoi::me_Http},
      {SME_PermettreChoix, u"me_Http", false, TypeMethodeEnvoi::me_Smtp},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(LCas.Stockee).toStdString());
    // The address and the stored choice are both written before the request is made, so each case
    // starts from its own configuration; an empty string means no address.
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s,
                               LCas.AvecUrl ? u"https://localhost:1/assistance/v1/"_s : String());
    Ecrire(u"MethodeEnvoiCourrier"_s, QString::fromUtf16(LCas.Stockee));
    EXPECT_EQ(Courrier(LCas.Strategie)->GetMethodeEnvoi(), LCas.Attendue);
  }

  // Without a calculator, SME_Applicative led to the web service in the table above; with this one
  // it allows the choice.
  SetCalculateurStrategieApplicativeMethodeEnvoiCA(
      Creer<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(SME_PermettreChoix));
  // The calculator is set for the whole process, so it is withdrawn on leaving the scope, however
  // the test ends. Declared before the request, this object is destroyed after it.
  const TALaSortie Retrait([] { SetCalculateurStrategieApplicativeMethodeEnvoiCA(nullptr); });
  const TPossede<TCourrierAssistance> LCourrier = Courrier(SME_Applicative);
  EXPECT_EQ(LCourrier->GetStrategieMethodeEnvoi(), SME_PermettreChoix);
  LCourrier->SetMethodeEnvoi(TypeMethodeEnvoi::me_Smtp);
  // The choice is stored under the enumerator's name, the same text the cases above put in the
  // registry.
  EXPECT_EQ(Valeur(u"MethodeEnvoiCourrier"_s), u"me_Smtp"_s);
  EXPECT_EQ(LCourrier->GetMethodeEnvoi(), TypeMethodeEnvoi::me_Smtp);
}

// The first missing item, in the order of the checks.
TEST_F(CourrierAssistance, VerificationConformite) {
  using enum TypeErreurConformiteInfos;
  const struct {
    const char* Cas;
    std::function<void(TCourrierAssistance&)> Modifier;
    TypeErreurConformiteInfos Attendue;
  } Cas[] = {
      {"complete", [](TCourrierAssistance&) {}, TECIAucun},
      {"sans description ni nom ni telephone",
       [](TCourrierAssistance& A) {
         // Blanks alone count as no description. The name and the telephone are missing too, so
         // the result shows that the description is checked before them.
         A.Description() = QStringList{u"  "_s};
         A.SetNomExpediteur({});
         A.SetTelephone({});
       },
       TECIDescription},
      {"sans nom", [](TCourrierAssistance& A) { A.SetNomExpediteur({}); }, TECINomExpediteur},
      {"indicatif sans numero",
       [](TCourrierAssistance& A) {
         // A prefix without a number does not count as a telephone.
         A.SetTelephone({});
         A.SetTelephoneInd(u"33"_s);
       },
       TECITelephone},
      {"portable seul",
       [](TCourrierAssistance& A) {
         // A mobile number is enough by itself. It stays in the registry and Remplir does not
         // clear it, so a case expecting TECITelephone has to come before this one.
         A.SetTelephone({});
         A.SetPortable(u"0612345678"_s);
       },
       TECIAucun},
      {"adresse mal formee", [](TCourrierAssistance& A) { A.SetAdresseExpediteur(u"alice@"_s); }, TECIEmail},
      {"sans support", [](TCourrierAssistance& A) { A.SetEmailContact({}); }, TECIEmail},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    const TPossede<TCourrierAssistance> LCourrier = Courrier();
    // The order matters: the request is completed first, then the case spoils it.
    Remplir(*LCourrier);
    LCas.Modifier(*LCourrier);
    EXPECT_EQ(LCourrier->VerificationConformiteInfos(), LCas.Attendue);
  }

  // Kiv offers areas: one must be chosen; a product without areas does not ask.
  const TPossede<TCourrierAssistance> SansFonction = Courrier();
  Remplir(*SansFonction, false);
  EXPECT_EQ(SansFonction->VerificationConformiteInfos(), TECIFonctionDemande);
  // Courrier() reads Information at each call, so the requests made from here on are for a product
  // that offers no areas.
  Information = Creer<TInformationApplication>(
      u"AUTRE"_s, TypeProduitNorvik::PZV_AUTRE17, TypeGenreApplicationNorvik::GAN_AdminRelais,
      TypeVersion::Create({2026, 1}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
      TypeOrigineEnvironnementDeploiement::OED_Aucune);
  const TPossede<TCourrierAssistance> SansDomaines = Courrier();
  Remplir(*SansDomaines, false);
  EXPECT_TRUE(SansDomaines->GetFonctionsDemandes().isEmpty());
  EXPECT_EQ(SansDomaines->VerificationConformiteInfos(), TECIAucun);
}

// Each request has a private folder of its own, removed with it: two requests at once share nothing.
TEST_F(CourrierAssistance, DossierTemporaireParDemande) {
  // Not const, unlike the second request, because it is emptied further down to end its life
  // early.
  TPossede<TCourrierAssistance> Premier = Courrier();
  const TPossede<TCourrierAssistance> Second = Courrier();
  const String DossierPremier = Premier->GetRepertoireTempAssistance();
  const String DossierSecond = Second->GetRepertoireTempAssistance();
  EXPECT_NE(DossierPremier, DossierSecond);
  // The fixture points TMPDIR at the test's own tmp folder, which is why the path must begin
  // there.
  EXPECT_TRUE(DossierPremier.startsWith(Chemin(u"tmp/"_s))) << DossierPremier.toStdString();
  EXPECT_TRUE(DossierPremier.contains(u"/SAV/"_s));
  struct stat Etat {};
  // The test stops here if the folder cannot be examined, since Etat would then hold no meaningful
  // mode.
  ASSERT_EQ(stat(DossierSecond.toUtf8().constData(), &Etat), 0);
  // The mask keeps the permission bits alone: 0700 gives access to the owner and to nobody else.
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);
  // The unnamed QFile closes at the end of the statement and leaves an empty file behind, so the
  // removal has to cope with a folder that has content.
  QFile(DossierPremier + u"base.zip"_s).open(QIODevice::WriteOnly);
  // Assigning an empty owner destroys the first request, and its folder goes with it while the
  // second request's folder remains.
  Premier = {};
  EXPECT_FALSE(QDir(DossierPremier).exists());
  EXPECT_TRUE(QDir(DossierSecond).exists());
}

// The second step is needed for a database, or for an attachment of the database access information.
TEST_F(CourrierAssistance, EtapeSuivante) {
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  EXPECT_FALSE(LCourrier->EtapeSuivante(TypeOptionBaseJointe::objSansBaseJointe));
  EXPECT_TRUE(LCourrier->EtapeSuivante(TypeOptionBaseJointe::objBaseJointeAChoisir));
  LCourrier->PiecesJointes() << IRef<IPieceJointeCourrierAssistance>(Creer<TInfosAccesBaseEssai>());
  // The same option gave false at the start of the test; only the attachment added above makes the
  // difference.
  EXPECT_TRUE(LCourrier->EtapeSuivante(TypeOptionBaseJointe::objSansBaseJointe));
  // An empty path and the path of an absent file both count as no database.
  EXPECT_FALSE(TCourrierAssistance::VerificationExistenceBase({}));
  EXPECT_FALSE(TCourrierAssistance::VerificationExistenceBase(Chemin(u"absente.zip"_s)));
}

namespace {

class CourrierAssistanceHttp : public CourrierAssistance {
protected:
  void SetUp() override {
    // Runs first, because the steps below rely on the private folder and environment it prepares.
    CourrierAssistance::SetUp();
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai demande"));
    // The server's certificate is signed by this root, so the root has to be in the system store
    // for the HTTPS client to accept the connection.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    TCleRegistre LCle;
    ASSERT_EQ(LCle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, true, true), 0);
    ASSERT_EQ(
        LCle.EcrireValeur(ValeurCleApiContactAssistance, {TypeValeurRegistre::REG_BINARY, OffusquerChaine(CleEssai)}),
        0);
    // Started last: it loads the certificate and key files written above.
    FServeur = std::make_unique<TServeurContactEssai>(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }
  // The port is known only once the server runs, so the address is composed here. ACas becomes its
  // last segment and chooses how the server answers; tests call this before making the request.
  void Adresse(const String& ACas) {
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s,
                               u"https://localhost:%1/assistance/v1/%2/"_s.arg(FServeur->Port()).arg(ACas));
  }

  // A pointer, because the server can be built only once its certificate files exist, well after
  // the fixture's construction.
  std::unique_ptr<TServeurContactEssai> FServeur;
};

}  // namespace

// By the web service: the user's files zipped, the attachments in order, the document as "Corps"; an
// attachment that cannot be read is left out and named in the result shown.
TEST_F(CourrierAssistanceHttp, EnvoiParLeServiceDeContact) {
  Adresse(u"complet"_s);
  TJournalMessages Messages;
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  Remplir(*LCourrier);
  LCourrier->SetNumeroClient(u"00042"_s);
  const IRef<IPieceJointeFichiersLibres> Libres{Creer<TPieceJointeFichiersLibres>()};
  QFile Fichier(Chemin(u"notes.txt"_s));
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  Fichier.write("notes");
  // Closed before the sending so that the text has left the buffer and is on disk when the file is
  // zipped.
  Fichier.close();
  Libres->AjouterFichier(Fichier.fileName());
  // The unreadable attachment sits between two good ones, to show that it neither stops the
  // sending nor takes a place in it.
  LCourrier->PiecesJointes()
      << IRef<IPieceJointeCourrierAssistance>(Libres)
      << IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeEssai>(u"JournalEvenements.xml"_s, TBytes(), false))
      << IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeEssai>(u"trace.log"_s, "trace", true));
  EXPECT_TRUE(LCourrier->EnvoyerMailAssistance(false, {}));

  const QList<QJsonObject> Requetes = FServeur->Requetes();
  // Two attachments, then the mail itself; the unreadable one causes no request.
  ASSERT_EQ(Requetes.size(), 3);
  EXPECT_EQ(Requetes[0][u"nom"_s].toString(), u"PiecesJointesUtilisateur.zip"_s);
  EXPECT_EQ(Requetes[1][u"nom"_s].toString(), u"trace.log"_s);
  const QJsonObject Mail = QJsonDocument::fromJson(Requetes[2][u"corps"_s].toString().toUtf8()).object();
  EXPECT_EQ(Mail[u"ClientId"_s].toString(), u"00042"_s);
  EXPECT_EQ(Mail[u"NomProduit"_s].toString(), u"KIV"_s);
  EXPECT_EQ(Mail[u"AdresseDestinataire"_s].toString(), u"support@norvik.fr"_s);
  EXPECT_EQ(Mail[u"AdresseExpediteur"_s].toString(), u"alice@exemple.fr"_s);
  EXPECT_EQ(Mail[u"Sujet"_s].toString(), LCourrier->ComposerSujet(false));
  // A copy that can be modified: the document has CRLF line ends, while the body received has LF
  // alone.
  String Document = LCourrier->ComposerDocument(false, {});
  EXPECT_EQ(Mail[u"Corps"_s].toString(), Document.replace(u"\r\n"_s, u"\n"_s));
  EXPECT_EQ(Mail[u"PiecesJointes"_s].toArray().size(), 2);

  // The sending succeeded, and one message is still shown because of the attachment left out,
  // whose name follows a tab.
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal[0].startsWith(GestionContactAssistance_RS_CourrierSeulEnvoye.Chaine()));
  EXPECT_TRUE(Messages.Journal[0].contains(u"\tJournalEvenements.xml"_s)) << Messages.Journal[0].toStdString();
}

// A refusal of the service is an error shown, and the request counts as not sent.
TEST_F(CourrierAssistanceHttp, RefusDuService) {
  // This segment selects the refusing answer. The request is as complete as an accepted one, so
  // the failure comes from the service alone.
  Adresse(u"statut2"_s);
  TJournalMessages Messages;
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  Remplir(*LCourrier);
  EXPECT_FALSE(LCourrier->EnvoyerMailAssistance(false, {}));
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal[0].contains(GestionContactAssistance_RS_ConnexionBddAssistanceImpossible.Chaine()));
}

namespace {

class CourrierAssistanceSmtp : public CourrierAssistance {
protected:
  void SetUp() override {
    // Has to come first: the storage created next takes the IDossierSpecial that this call
    // registers.
    CourrierAssistance::SetUp();
    FStockage = Creer<TStockageParametresInternet>(TypeGenreStockageParametresInternet::gspFichierParametres,
                                                   OptionStockageSansEnvoiParLeServeur, Information,
                                                   TSingletonDictionnaireExtensions::Get<IDossierSpecial>(), FSessions,
                                                   FAttente, Creer<TListePersistanceParametresApplicatif>(), nullptr);
    const IRef<TGestionnaireMethodeEnvoiEMail> Gestionnaire =
        Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
    // Gives the manager its one way of sending, asynchronous SMTP, before the storage receives the
    // manager.
    Gestionnaire->AjouterConstructeur(Creer<TConstructeurMethodeSmtpAsync>(FAttente));
    FStockage->SetGestionnaireMethodeEnvoiEMail(Gestionnaire);
    TypeParametresSmtp Parametres;
    TypeInfoExpediteurSmtp Compte;
    Compte.NomEtAdresse = {u"Alice"_s, u"alice@exemple.fr"_s};
    Compte.UtiliserIdentiteConnecte = false;
    Compte.EnvoyerSurLeServeur = false;
    Compte.Confirmes = true;
    Parametres.ComptesExpediteur.AjouterInfoExpediteur(Compte);
    Parametres.ConfigSmtp.NomServeur = u"localhost"_s;
    // The server is a member, already running when SetUp is called, so its port can be read here.
    Parametres.ConfigSmtp.PortTcpServeur = FServeur.Port();
    Parametres.ConfigSmtp.SansChiffrement = true;
    Parametres.ConfigSmtp.Confirmes = true;
    Parametres.CompleterValeursParDefaut();
    FStockage->SetParametresSmtp(Parametres);
    // Registered for the whole process, which is how a request finds its sender address without
    // being handed the storage.
    TSingletonDictionnaireExtensions::AjouterExtensions({IStockageParametresInternet::IID},
                                                        IRef<IStockageParametresInternet>(FStockage));
    // With SME_PermettreChoix, this stored choice directs the request to SMTP.
    Ecrire(u"MethodeEnvoiCourrier"_s, u"me_Smtp"_s);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp; the dictionary is shared, so a leftover entry would
    // reach the next test.
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    CourrierAssistance::TearDown();
  }

  TServeurSmtpEssai FServeur;
  IRef<TStockageParametresInternet> FStockage;
};

// Each header arrives as a pair of name and value. An empty value leaves the separator at the end,
// hence the expected "X-NTicket: " with its trailing blank.
QStringList Entetes(const QJsonObject& ACourrier) {
  QStringList Resultat;
  for (const QJsonValue Entete : ACourrier[u"entetes"_s].toArray())
    Resultat << Entete[0].toString() + u": "_s + Entete[1].toString();
  return Resultat;
}

}  // namespace

// By SMTP: the sender comes from the SMTP settings; the "X-" headers (an area code 0 and an empty ticket when
// none), the document as HTML body, the zipped database first, then the attachments that could be read.
TEST_F(CourrierAssistanceSmtp, EnvoiParCourrier) {
  TJournalMessages Messages;
  const TPossede<TCourrierAssistance> LCourrier = Courrier(SME_PermettreChoix);
  // Read before Remplir, which sets the same address itself and would hide where it came from.
  EXPECT_EQ(LCourrier->GetAdresseExpediteur(), u"alice@exemple.fr"_s);
  ASSERT_EQ(LCourrier->GetMethodeEnvoi(), TypeMethodeEnvoi::me_Smtp);
  Remplir(*LCourrier, false);
  LCourrier->SetNumeroClient(u"00042"_s);
  LCourrier->SetEmailContact(u"support@norvik.fr"_s);
  // Written in the request's own folder, so it disappears with the request.
  QFile Base(LCourrier->GetRepertoireTempAssistance() + u"Base.zip"_s);
  ASSERT_TRUE(Base.open(QIODevice::WriteOnly));
  Base.write("base");
  Base.close();
  LCourrier->SetNomFichierZip(Base.fileName());
  LCourrier->PiecesJointes()
      << IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeEssai>(u"perdu.xml"_s, TBytes(), false))
      << IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeEssai>(u"trace.log"_s, "trace", true));
  EXPECT_TRUE(LCourrier->EnvoyerMailAssistance(false, {}));

  const QJsonObject Recu = FServeur.Evenement();
  EXPECT_EQ(Recu[u"de"_s].toString(), u"alice@exemple.fr"_s);
  EXPECT_EQ(Recu[u"a"_s].toArray(), QJsonArray{u"support@norvik.fr"_s});
  EXPECT_EQ(Recu[u"objet"_s].toString(), u"Kiv - Client : 00042 - SAV"_s);
  // The whole list is compared, order included. In "0|", the code 0 is followed by the separator
  // and an empty label.
  EXPECT_EQ(Entetes(Recu),
            (QStringList{u"X-Mailer: Kiv 2026.1.0.3"_s, u"X-NClient: 00042"_s, u"X-Gamme: KIV"_s, u"X-Fonction: 0|"_s,
                         u"X-PaysDistribution: FR"_s, u"X-LangueLogiciel: fr-FR"_s, u"X-NTicket: "_s}));
  // The mail carries its HTML in US-ASCII, with entities.
  TEncodageAscii Ascii;
  // Carriage returns are removed from both sides, so only line feeds count; the body received ends
  // with one more than the composed document, added here to the expected text.
  EXPECT_EQ(
      Recu[u"html"_s].toString().remove(u'\r'),
      RemplacerCaracteresNonEncodables(LCourrier->ComposerDocument(false, {}), &Ascii, GetEntitesHtml()).remove(u'\r') +
          u'\n');
  const QJsonArray Pieces = Recu[u"pieces"_s].toArray();
  // The database archive and the readable attachment; the lost one leaves no empty part in the
  // mail.
  ASSERT_EQ(Pieces.size(), 2);
  EXPECT_EQ(Pieces[0].toArray()[0].toString(), u"Base.zip"_s);
  EXPECT_EQ(QByteArray::fromBase64(Pieces[0].toArray()[1].toString().toLatin1()), "base");
  EXPECT_EQ(Pieces[1].toArray()[0].toString(), u"trace.log"_s);
  // As with the web service, the sending counts as done and a single message names what was left
  // out.
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal[0].contains(u"\tperdu.xml"_s)) << Messages.Journal[0].toStdString();
}

// The connection check of the SMTP way: a server that answers passes; incomplete settings fail with their
// message, shown without title.
TEST_F(CourrierAssistanceSmtp, TestConnexion) {
  TJournalMessages Messages;
  EXPECT_TRUE(TCourrierAssistance::TestConnectionInternet(FStockage->GetParametresEmail(), nullptr));
  EXPECT_TRUE(Messages.Journal.isEmpty());
  // Settings built by default name no server, so the check fails on them and shows its own
  // message.
  EXPECT_FALSE(TCourrierAssistance::TestConnectionInternet(TypeParametresEmail(), nullptr));
  // The journal writes a message, " | ", then the title, so a text ending with the separator means
  // an empty title.
  EXPECT_EQ(Messages.Journal, QStringList{CourrierAssistance_RS_ParametresIncomplets.Chaine() + u" | "_s});
}

namespace {

// The user asked for the SMTP settings: gives a server that answers, or cancels.
class TEditeurSmtpEssai final : public TImplemente<TObjetInterfacable, IEditeurParametresEMails> {
  NORVIK_CLASSE(TEditeurSmtpEssai, TObjetInterfacable);
  TEditeurSmtpEssai(quint16 APort, bool AValide) : TImplemente(true), FPort(APort), FValide(AValide) {}

  bool Editer(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail*, Byte, TCustomTraceur*,
              IInterface*) override {
    // Counted before the answer is chosen, so a cancelled edit counts as well.
    ++Editions;
    // Giving up returns false and leaves the settings as they were.
    if (!FValide) return false;
    // Correcting the port is enough, since it is the only field that differs between the bad
    // settings and the good ones.
    AParametres.ConfigSmtp.PortTcpServeur = FPort;
    return true;
  }
  bool EstDisponible() override { return true; }

  int Editions = 0;

protected:
  ~TEditeurSmtpEssai() override = default;

private:
  quint16 FPort;
  bool FValide;
};

}  // namespace

// The check before an SMTP sending: a server that answers passes at once; one that does not shows why, then
// the settings are asked for again until they work or the user gives up.
TEST_F(CourrierAssistanceSmtp, VerificationDeLaConnexion) {
  const TypeParametresSmtp Bons = FStockage->GetParametresSmtp();
  TypeParametresSmtp Mauvais = Bons;
  // A port that nothing listens on.
  Mauvais.ConfigSmtp.PortTcpServeur = TPairEssai::PortLibre();
  struct TCas {
    bool ServeurRepond;
    bool EditeurValide;
    bool Attendu;
    int Editions;
  };
  // In turn: the server answers and the editor is never called; the server is silent, one edit
  // repairs the port and the new check passes; the server is silent, the user cancels and the
  // check fails after one edit.
  for (const TCas Cas : {TCas{true, true, true, 0}, TCas{false, true, true, 1}, TCas{false, false, false, 1}}) {
    // Set again for each case, so that whatever an earlier edit left in the storage has no effect.
    FStockage->SetParametresSmtp(Cas.ServeurRepond ? Bons : Mauvais);
    // A new editor for each case makes its count start at zero.
    const IRef<TEditeurSmtpEssai> Editeur = Creer<TEditeurSmtpEssai>(FServeur.Port(), Cas.EditeurValide);
    FStockage->SetEditeurParametresEMails(Editeur);
    TJournalMessages Messages;
    const TPossede<TCourrierAssistance> LCourrier = Courrier(SME_PermettreChoix);
    ASSERT_EQ(LCourrier->GetMethodeEnvoi(), TypeMethodeEnvoi::me_Smtp);
    EXPECT_EQ(LCourrier->VerifierConnectionInternet(), Cas.Attendu) << Cas.ServeurRepond << Cas.EditeurValide;
    EXPECT_EQ(Editeur->Editions, Cas.Editions);
    // A repaired connection also gives just one message: the failure is shown once, and the second
    // check passes silently.
    ASSERT_EQ(Messages.Journal.size(), Cas.ServeurRepond ? 0 : 1);
    if (!Cas.ServeurRepond) {
      EXPECT_TRUE(Messages.Journal[0].contains(CourrierAssistance_RS_CompleterParametres.Chaine()))
          << Messages.Journal[0].toStdString();
    }
  }
}
