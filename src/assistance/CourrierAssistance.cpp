/*
 * Keeps a support request's sender details in step with the user's registry, decides how the
 * request is sent, and checks that it is complete and that the connection works. The constructor
 * settles the registry key and the strategy, Initialiser then loads the stored values into the
 * fields, and the setters write each accepted change straight back under the same key.
 * GetMethodeEnvoi is the single place where strategy, stored choice and contact address are
 * combined; the connection check here and the sending in the base class both follow its answer.
 * EnvoyerParSmtp is the step the base class calls once it has built the mail.
 */
#include "assistance/CourrierAssistance.h"

#include "application/assistance/I_CalculateurStrategieApplicativeMethodeEnvoiCA.h"
#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "gui/http/DialogueTestAccesInternet.h"
#include "courrier/mime/OutilsAdresseMail.h"
#include "objets/assistance/I_PieceJointeInfosAccesBaseClient.h"
#include "courrier/stockage/DemandeParametresInternet.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

#include <QFileInfo>

namespace {

// These names are the registry contract between Initialiser and the setters. Renaming one makes
// the entries already stored under the old name unreachable.
const String ValeurMethodeEnvoi = u"MethodeEnvoiCourrier"_s;
const String ValeurNumeroClient = u"NumeroClient"_s;
const String ValeurTypeDeVersion = u"TypeDeVersion"_s;
const String ValeurVersionHebergee = u"VersionHebergee"_s;
const String ValeurNomEtablissement = u"NomEtablissement"_s;
const String ValeurRneEtablissement = u"RneEtablissement"_s;
const String ValeurNomExpediteur = u"NomExpediteur"_s;
const String ValeurTelephone = u"Telephone"_s;
const String ValeurTelephoneIndicatif = u"TelephoneIndicatif"_s;
const String ValeurPortable = u"Portable"_s;
const String ValeurPortableIndicatif = u"PortableIndicatif"_s;
const String ValeurTelephoneDirect = u"TelephoneDirect"_s;

using TypeMethodeEnvoi = TCourrierAssistanceSimple::TypeMethodeEnvoi;

// The result is stored text, and Initialiser compares the stored value with it, so a changed
// spelling would lose users' SMTP choice.
String NomMethode(TypeMethodeEnvoi AMethode) {
  return AMethode == TypeMethodeEnvoi::me_Smtp ? u"me_Smtp"_s : u"me_Http"_s;
}

// Signs and blanks alone do not count as a telephone number: "+ ()" gives false, "+33" gives true.
bool ContientChiffre(const String& ATexte) {
  return std::any_of(ATexte.cbegin(), ATexte.cend(), [](QChar C) { return C.isDigit(); });
}

}  // namespace

TCourrierAssistance::TCourrierAssistance(const IRef<IInformationApplication>& AInformationApplication,
                                         const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                         const IRef<IAttente>& AAttente,
                                         TypeStrategieMethodeEnvoiCA AStrategieMethodeEnvoi)
    : TCourrierAssistanceSimple(AInformationApplication, ASessionsHttp, AAttente),
      FStrategieMethodeEnvoi(AStrategieMethodeEnvoi) {
  // A private folder is made below the temporary one; QTemporaryDir replaces the XXXXXX with
  // random characters and deletes the folder when the request is destroyed.
  const String Parent = TSingletonDictionnaireExtensions::Get<IDossierSpecial>()->GetDossier(
      TypeRacineDossierSpecial::RDS_Temporaire, TypeNiveauDossierSpecial::NDS_AppliVersionnee, ODS_Creer, u"SAV"_s);
  FRepertoireTemp = std::make_unique<QTemporaryDir>(Parent + u"demande-XXXXXX"_s);
  // Stopping here matters because GetRepertoireTempAssistance uses the path without a test: a
  // failed QTemporaryDir has an empty path, which would give "/".
  if (!FRepertoireTemp->isValid())
    throw Exception(Format(CourrierAssistance_RS_DossierTemporaireImpossible_S, {Parent}));
  IInformationApplication& Information = *FInformationApplication;
  // Product, country and version label are all part of the key, so each combination keeps its own
  // sender details.
  FClefRegistre = Format(u"%s\\%s\\%s\\%s"_s,
                         {CleInfoCourrierAssistance, Information.GetNomProduit(),
                          GetCodePaysDistribution(Information.GetPaysDistribution()), Information.GetTexteAnnee()});
  // The settings store is optional: the reference may stay null and is tested before each use.
  TSingletonDictionnaireExtensions::TryGet(FStockageParametresInternet);
  // SME_Applicative is resolved once, here, so GetMethodeEnvoi later has only to test for
  // SME_PermettreChoix.
  if (FStrategieMethodeEnvoi == TypeStrategieMethodeEnvoiCA::SME_Applicative) {
    const IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA> Calculateur =
        GetCalculateurStrategieApplicativeMethodeEnvoiCA();
    FStrategieMethodeEnvoi = Calculateur ? Calculateur->GetStrategie()
                                         : TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp;
  }
}

TCourrierAssistance::~TCourrierAssistance() = default;

String TCourrierAssistance::Lire(const String& AValeur) { return FRegistre.LireUserClef(FClefRegistre, AValeur); }

void TCourrierAssistance::Ecrire(const String& AValeur, const String& AContenu) {
  FRegistre.EcrireUserClef(FClefRegistre, AValeur, AContenu);
}

void TCourrierAssistance::Initialiser() {
  // The base part must run first: it resets FMethodeEnvoi to me_Http, which would wipe out the
  // stored choice read on the next line.
  TCourrierAssistanceSimple::Initialiser();
  // Only the exact text me_Smtp selects SMTP; an empty or unknown value falls back to HTTP.
  FMethodeEnvoi = Lire(ValeurMethodeEnvoi) == NomMethode(TypeMethodeEnvoi::me_Smtp) ? TypeMethodeEnvoi::me_Smtp
                                                                                    : TypeMethodeEnvoi::me_Http;
  FAvecBase = true;
  FInformationClient.NumeroClient = Lire(ValeurNumeroClient);
  FInformationClient.TypeDeVersion = Lire(ValeurTypeDeVersion);
  FInformationClient.VersionHebergee = Lire(ValeurVersionHebergee) == u"1"_s;
  FNomEtablissement = Lire(ValeurNomEtablissement);
  FRneEtablissement = Lire(ValeurRneEtablissement);
  FNomExpediteur = Lire(ValeurNomExpediteur);
  FTelephone = TypeTelephone(Lire(ValeurTelephoneIndicatif), Lire(ValeurTelephone));
  FPortable = TypeTelephone(Lire(ValeurPortableIndicatif), Lire(ValeurPortable));
  // The two flags have opposite defaults: an empty value means a direct line here, while
  // VersionHebergee is true only for "1".
  FTelephoneDirect = Lire(ValeurTelephoneDirect) != u"0"_s;
  // The sender's address belongs to the SMTP settings, not to this key. As long as it is empty,
  // VerificationConformiteInfos cannot get past TECIEmail.
  if (FStockageParametresInternet)
    FAdresseExpediteur = FStockageParametresInternet->GetParametresSmtp().GetInfoExpediteur().NomEtAdresse.Adresse;
}

// The stored choice counts only under SME_PermettreChoix. Under it, a stored me_Http still becomes
// SMTP when the contact service has no address, without changing FMethodeEnvoi or the registry.
TypeMethodeEnvoi TCourrierAssistance::GetMethodeEnvoi() {
  if (FStrategieMethodeEnvoi != TypeStrategieMethodeEnvoiCA::SME_PermettreChoix) return TypeMethodeEnvoi::me_Http;
  if (FMethodeEnvoi == TypeMethodeEnvoi::me_Smtp) return TypeMethodeEnvoi::me_Smtp;
  return FGestionContactAssistance->GetUrl().isEmpty() ? TypeMethodeEnvoi::me_Smtp : TypeMethodeEnvoi::me_Http;
}

void TCourrierAssistance::SetMethodeEnvoi(TypeMethodeEnvoi AMethode) {
  FMethodeEnvoi = AMethode;
  Ecrire(ValeurMethodeEnvoi, NomMethode(AMethode));
}

void TCourrierAssistance::SetNumeroClient(const String& AValeur) {
  FInformationClient.NumeroClient = AValeur.trimmed();
  Ecrire(ValeurNumeroClient, FInformationClient.NumeroClient);
}

void TCourrierAssistance::SetTypeDeVersion(const String& AValeur) {
  FInformationClient.TypeDeVersion = AValeur.trimmed();
  Ecrire(ValeurTypeDeVersion, FInformationClient.TypeDeVersion);
}

void TCourrierAssistance::SetVersionHebergee(bool AValeur) {
  // An unchanged flag is not written, so a default read from an empty entry stays unstored until
  // the user really changes it.
  if (AValeur == FInformationClient.VersionHebergee) return;
  FInformationClient.VersionHebergee = AValeur;
  Ecrire(ValeurVersionHebergee, AValeur ? u"1"_s : u"0"_s);
}

void TCourrierAssistance::SetNomEtablissement(const String& AValeur) {
  FNomEtablissement = AValeur.trimmed();
  Ecrire(ValeurNomEtablissement, FNomEtablissement);
}

void TCourrierAssistance::SetRneEtablissement(const String& AValeur) {
  FRneEtablissement = AValeur.trimmed();
  Ecrire(ValeurRneEtablissement, FRneEtablissement);
}

void TCourrierAssistance::SetNomExpediteur(const String& AValeur) {
  FNomExpediteur = AValeur.trimmed();
  Ecrire(ValeurNomExpediteur, FNomExpediteur);
}

// The number is read back from FTelephone before it is stored, so the registry holds what the
// object kept rather than the raw input. The three other telephone setters for number and prefix
// work the same way.
void TCourrierAssistance::SetTelephone(const String& ANumero) {
  FTelephone.SetNumero(ANumero);
  Ecrire(ValeurTelephone, FTelephone.GetNumero());
}

void TCourrierAssistance::SetTelephoneInd(const String& AIndicatif) {
  FTelephone.SetIndicatif(AIndicatif);
  Ecrire(ValeurTelephoneIndicatif, FTelephone.GetIndicatif());
}

void TCourrierAssistance::SetPortable(const String& ANumero) {
  FPortable.SetNumero(ANumero);
  Ecrire(ValeurPortable, FPortable.GetNumero());
}

void TCourrierAssistance::SetPortableInd(const String& AIndicatif) {
  FPortable.SetIndicatif(AIndicatif);
  Ecrire(ValeurPortableIndicatif, FPortable.GetIndicatif());
}

void TCourrierAssistance::SetTelephoneDirect(bool AValeur) {
  if (AValeur == FTelephoneDirect) return;
  FTelephoneDirect = AValeur;
  Ecrire(ValeurTelephoneDirect, AValeur ? u"1"_s : u"0"_s);
}

// The checks run in a fixed order and stop at the first failure, so the caller can lead the user
// through one item at a time.
TypeErreurConformiteInfos TCourrierAssistance::VerificationConformiteInfos() {
  using enum TypeErreurConformiteInfos;
  // Joining the lines before trimming makes a description of blank lines only, such as "" and "
  // ", count as empty.
  if (FDescription.join(String()).trimmed().isEmpty()) return TECIDescription;
  if (FNomExpediteur.isEmpty()) return TECINomExpediteur;
  // One usable number is enough, fixed or mobile.
  if (!ContientChiffre(FTelephone.GetNumero()) && !ContientChiffre(FPortable.GetNumero())) return TECITelephone;
  if (FEMailContact.isEmpty() || FAdresseExpediteur.isEmpty() ||
      !TOutilsAdresseMail::SontCorrectementFormees(FEMailContact) ||
      !TOutilsAdresseMail::SontCorrectementFormees(FAdresseExpediteur))
    return TECIEmail;
  // A function is demanded only when the product offers a list of them; with an empty list the
  // code may stay at 0.
  if (!FFonctionsDemandesWDI.isEmpty() && FCodeFonction <= 0) return TECIFonctionDemande;
  return TECIAucun;
}

// With a database option the second step is needed in every case; without one, only if an
// attachment supports IPieceJointeInfosAccesBaseClient.
bool TCourrierAssistance::EtapeSuivante(TypeOptionBaseJointe AOptionBaseJointe) {
  if (AOptionBaseJointe != TypeOptionBaseJointe::objSansBaseJointe) return true;
  return std::any_of(FPiecesJointes.cbegin(), FPiecesJointes.cend(),
                     [](const IRef<IPieceJointeCourrierAssistance>& APieceJointe) {
                       return Interroger<IPieceJointeInfosAccesBaseClient>(APieceJointe) != nullptr;
                     });
}

bool TCourrierAssistance::VerificationExistenceBase(const String& ANomBase) {
  return !ANomBase.isEmpty() && QFileInfo::exists(ANomBase);
}

// Giving up the settings dialog becomes an error result, which EnvoyerMailAssistance can show like
// any failed sending. Another Exception goes on to EnvoyerParCourrier, which converts it in the
// same way.
IRef<IResultat> TCourrierAssistance::EnvoyerParSmtp(TEnvoiCourriersHtml& ALot) {
  TypeParametresEmail Parametres;
  try {
    Parametres = TDemandeParametresInternet::GetParametresEmailAvecDemande();
  } catch (const EAbort& E) {
    return TErreur::CreateMessage(E.Message());
  }
  return ALot.EnvoyerTout(Parametres, false, nullptr, false, nullptr);
}

bool TCourrierAssistance::TestConnectionInternet(const TypeParametresEmail& AParametresEmail,
                                                 const IRef<IProgression>& APatience) {
  String Message;
  if (AParametresEmail.ParametresIncomplets()) {
    Message = CourrierAssistance_RS_ParametresIncomplets;
  } else {
    // A result that stays null after the run counts as success below, so a caught exception has to
    // be turned into an error result.
    IRef<IResultat> Resultat;
    try {
      // The batch is left empty, and the second argument of EnvoyerTout, false in EnvoyerParSmtp,
      // is true here to ask for the test.
      const TPossede<TEnvoiCourriersHtml> Lot(new TEnvoiCourriersHtml(u"TCourrierAssistance"_s, {}, false));
      Resultat = Lot->EnvoyerTout(AParametresEmail, true, nullptr, false, nullptr);
    } catch (const Exception& E) {
      Resultat = TErreur::CreateMessage(E.Message());
    }
    // The connection test sends no mail: its failure is an error below the run's result.
    const auto EnErreur = [](const IRef<IResultat>& A) { return A->EstErreur(); };
    const TTableauResultats Erreurs = Resultat ? Resultat->GetSousResultats() : TTableauResultats();
    if (!Resultat || (!Resultat->EstErreur() && std::none_of(Erreurs.cbegin(), Erreurs.cend(), EnErreur))) return true;
    Message = Format(CourrierAssistance_RS_EchecConnexionSmtp_S, {FormaterResultat(Resultat, {})}) + u"\r\n"_s +
              CourrierAssistance_RS_CompleterParametres.Chaine();
  }
  // The wait window is hidden before the error is shown. VerifierConnectionInternet relies on this
  // and tests EstAffiche before showing it again.
  if (APatience && APatience->EstAffiche()) APatience->Masquer();
  AfficherErreur(Message, {});
  return false;
}

// HTTP needs a single access check. SMTP alternates test and settings editor until a test succeeds
// or the user leaves the editor.
bool TCourrierAssistance::VerifierConnectionInternet() {
  if (GetMethodeEnvoi() == TypeMethodeEnvoi::me_Http)
    return VerifierAccesInternet(*FSessionsHttp, FAttente.Get(), 0, nullptr);
  const IRef<IProgression> Patience = CreerFenetrePatience(TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie},
                                                           CourrierAssistance_RS_VerificationConnexionSmtp);
  Patience->Afficher();
  TypeParametresEmail Parametres = TDemandeParametresInternet::GetParametresEmailAvecDemande();
  while (!TestConnectionInternet(Parametres, Patience)) {
    // Without a settings store there is nothing to edit, so the first failed test ends the check.
    if (!FStockageParametresInternet ||
        !TDemandeParametresInternet::EditerParametres(FStockageParametresInternet.Get(), false, nullptr)) {
      Patience->Masquer();
      return false;
    }
    if (!Patience->EstAffiche()) Patience->Afficher();
    // The parameters must be fetched again after the edit, or the loop would repeat the test with
    // the old values.
    Parametres = TDemandeParametresInternet::GetParametresEmailAvecDemande();
  }
  Patience->Masquer();
  return true;
}
