/*
 * Reads and writes the mail settings through two replaceable strategies, one for the sender
 * accounts and one for the SMTP configuration, and builds from them the sending objects of a run.
 * Settings are read from the strategies at each request; the last configuration seen is kept only
 * to tell when it changes. Tokens are refreshed by a separate service, so MettreAJourJetonsOAuth
 * has to bring them up to date before GetParametresEmail, which refuses settings whose tokens are
 * due.
 */
#include "courrier/stockage/StockageParametresInternet.h"

#include "application/ServicesApplication.h"
#include "courrier/parametres/StrategiesParametresSMTPRegistre.h"
#include "courrier/parametres/StrategiesParametresSMTPXCFG.h"

TStockageParametresInternet::TStockageParametresInternet(
    TypeGenreStockageParametresInternet AGenreStockage, Byte AOptions,
    const IRef<IInformationApplication>& AInformationApplication, const IRef<IDossierSpecial>& ADossierSpecial,
    const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
    const IRef<IListePersistanceParametresApplicatif>& AListePersistances,
    const IRef<IInfosPorteeStockageParametresMessagerie>& APortee)
    : TImplemente(true),
      FGenreStockage(AGenreStockage),
      FOptions(AOptions),
      FInformationApplication(AInformationApplication),
      FDossierSpecial(ADossierSpecial),
      FSessionsHttp(ASessionsHttp),
      FAttente(AAttente),
      FListePersistances(AListePersistances),
      FPortee(APortee),
      FServiceActualisation(CreerServiceActualisationJetonsOAuthSmtp()) {
  // Null selects the default strategy for FGenreStockage. These calls stay in the body because the
  // defaults may be built from members set by the initialisers.
  SetStrategieComptesExpediteur(nullptr);
  SetStrategieConfigSmtp(nullptr);
}

// A refresh under way holds the store: none is left here, and the service needs only to be told to stop.
TStockageParametresInternet::~TStockageParametresInternet() { FServiceActualisation->ArreterActualisation(); }

void TStockageParametresInternet::AttendreFinActualisation() {
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = FServiceActualisation;
  // The closure holds its own reference to the service and tests it on each pass. The wait can
  // also return with the service still active, when the application stops, so the caller has to
  // check EstActif again.
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionFonction>([Service] { return !Service->EstActif(); }));
  FAttente->Attendre(Condition.Get(), 0);
}

TypeParametresEmail TStockageParametresInternet::GetParametresEmail() {
  const TypeParametresSmtp Parametres = GetParametresSmtp();
  // The two refusals differ in type: EAbort for incomplete settings, a plain Exception for tokens
  // to refresh. A caller can thus tell them apart.
  if (Parametres.ParametresIncomplets()) throw EAbort(ParametresInternet_RS_ParametresIncomplets.Chaine());
  if (Parametres.JetonsOAuthAMettreAJour()) throw Exception(StockageParametresInternet_RS_JetonsAActualiser.Chaine());
  TypeParametresEmail Resultat;
  // Without a manager the run has no method: its batch answers that the settings are incomplete.
  if (!FGestionnaire) return Resultat;
  Resultat.MethodeEnvoiEMail = FGestionnaire->GetMethodeEnvoiEMail(Parametres);
  Resultat.ConvertisseurEMail = FGestionnaire->GetConvertisseurEMail(Parametres);
  Resultat.ProtectionEnvoi = FGestionnaire->GetProtectionEnvoi(Parametres);
  return Resultat;
}

TypeParametresSmtp TStockageParametresInternet::GetParametresSmtp() {
  TypeParametresSmtp Resultat;
  Resultat.ComptesExpediteur = GetComptesExpediteur();
  Resultat.ConfigSmtp = GetConfigSmtp();
  return Resultat;
}

void TStockageParametresInternet::SetParametresSmtp(const TypeParametresSmtp& AParametres) {
  FStrategieComptes->EcrireComptesExpediteur(AParametres.ComptesExpediteur);
  SetConfigSmtp(AParametres.ConfigSmtp);
}

TypeInfoExpediteurSmtp TStockageParametresInternet::GetInfoExpediteur() {
  // Taken straight from the strategy, without the change that GetComptesExpediteur makes to
  // EnvoyerSurLeServeur.
  return FStrategieComptes->LireComptesExpediteur().GetInfoExpediteur();
}

TypeComptesExpediteur TStockageParametresInternet::GetComptesExpediteur() {
  TypeComptesExpediteur Resultat = FStrategieComptes->LireComptesExpediteur();
  // Turned off in the returned copy only. The stored value stays as it is until such a copy is
  // written back, as happens after a confirmed edit.
  if (FOptions & OptionStockageSansEnvoiParLeServeur) Resultat.EnvoyerSurLeServeur = false;
  return Resultat;
}

void TStockageParametresInternet::SetComptesExpediteur(const TypeComptesExpediteur& AComptes) {
  FStrategieComptes->EcrireComptesExpediteur(AComptes);
  // Notified after the write, so a listener that reads the accounts back finds the new ones.
  if (FControleComptes) FControleComptes->ComptesExpediteurEcrits();
}

TypeConfigSmtp TStockageParametresInternet::GetConfigSmtp() {
  TypeConfigSmtp Resultat = FStrategieConfigSmtp->LireConfigSmtp();
  // Reading counts as well: a configuration changed behind this object's back is noticed at the
  // next read and advances the version.
  NoterConfigSmtp(Resultat);
  return Resultat;
}

void TStockageParametresInternet::SetConfigSmtp(const TypeConfigSmtp& AConfigSmtp) {
  // Written before it is noted: if the strategy raises, the version and the last known
  // configuration do not move.
  FStrategieConfigSmtp->EcrireConfigSmtp(AConfigSmtp);
  NoterConfigSmtp(AConfigSmtp);
}

void TStockageParametresInternet::NoterConfigSmtp(const TypeConfigSmtp& AConfig) {
  // Version 0 means that no configuration has been seen, so the first one counts even if it equals
  // the default value. Reading A twice gives 1 and 1, writing B then gives 2, and writing A again
  // gives 3: the number tells of changes, not of distinct contents.
  if (FVersionConfigSmtp != 0 && FDerniereConfigSmtp.Equals(AConfig)) return;
  ++FVersionConfigSmtp;
  FDerniereConfigSmtp = AConfig;
}

// A strategy passed in wins over the storage kind. With null, gspRegistre selects the registry and
// any other kind selects XCFG, with a new object on each call.
void TStockageParametresInternet::SetStrategieComptesExpediteur(const IRef<IStrategieComptesExpediteur>& AStrategie) {
  if (AStrategie)
    FStrategieComptes = AStrategie;
  else if (FGenreStockage == TypeGenreStockageParametresInternet::gspRegistre)
    FStrategieComptes = Creer<TStrategieComptesExpediteurRegistre>();
  else
    FStrategieComptes =
        Creer<TStrategieComptesExpediteurXCFG>(FPortee, FInformationApplication, FDossierSpecial, FListePersistances);
}

// Chooses as SetStrategieComptesExpediteur does. The version does not move on the change of
// strategy itself, but at the next read if the configuration found differs from the last one
// noted.
void TStockageParametresInternet::SetStrategieConfigSmtp(const IRef<IStrategieConfigSmtp>& AStrategie) {
  if (AStrategie)
    FStrategieConfigSmtp = AStrategie;
  else if (FGenreStockage == TypeGenreStockageParametresInternet::gspRegistre)
    FStrategieConfigSmtp = Creer<TStrategieConfigSmtpRegistre>();
  else
    FStrategieConfigSmtp =
        Creer<TStrategieConfigSMTPXCFG>(FPortee, FInformationApplication, FDossierSpecial, FListePersistances);
}

// Starts or follows a refresh and returns its state, also kept in FEtatJetonsOAuth. Without
// AAttendre the answer may be ejoActualisationEnCours; with it, that state is returned only if the
// wait was cut short.
Byte TStockageParametresInternet::MettreAJourJetonsOAuth(bool AAttendre) {
  const TypeEtatJetonsOAuth Etat = FServiceActualisation->ActualiserJetons(this, FSessionsHttp.Get());
  FEtatJetonsOAuth = static_cast<Byte>(Etat);
  if (!AAttendre || Etat != TypeEtatJetonsOAuth::ejoActualisationEnCours) return FEtatJetonsOAuth;
  AttendreFinActualisation();
  // The application stopped meanwhile: no new refresh.
  if (FServiceActualisation->EstActif()) {
    FServiceActualisation->ArreterActualisation();
    // Still holds the state noted before the wait, ejoActualisationEnCours.
    return FEtatJetonsOAuth;
  }
  // The wait tells only that the service is idle, not how the refresh ended, so the service is
  // asked again. A first answer of ejoActualisationEnCours is thus replaced by the outcome, or
  // followed by another wait if a refresh is under way once more.
  return MettreAJourJetonsOAuth(true);
}
