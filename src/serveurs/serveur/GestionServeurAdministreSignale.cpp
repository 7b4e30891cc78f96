#include "serveurs/serveur/GestionServeurAdministreSignale.h"

#include "application/IdentiteApplication.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "application/CreationContexteExecution.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "communication/interlocuteur/ComptePairTube.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/sessions/ContexteSerialisationSessionUtilisateur.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/interfaces/NotifAS_AdministrationApplicatifServeur.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "serveurs/dialogues/I_ApplicationServeurs.h"
#include "serveurs/serveur/GestionASMessages.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <deque>
#include <optional>

namespace {

// The console's client type towards its servers.
constexpr Cardinal CTypeClientConsole = 128;

// A server's activation waits on the main thread, up to the connection limit: the others wait their turn
// rather than nest in its wait, one level per server, and the reconnections take theirs in the order they came
// due, one per pass of the services, so that the loop has its hand back between two of them. Main thread.
bool GActivationEnAttente = false;
std::optional<Cardinal> GPassageFinActivation;

class TServiceReconnexionServeurAdministre;
// The reconnections due, waiting for their turn.
std::deque<TServiceReconnexionServeurAdministre*> GReconnexionsEnAttente;

// Asks the connector to connect every DelaiReconnexionServeur ms, for as long as the server object lives.
class TServiceReconnexionServeurAdministre final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceReconnexionServeurAdministre, TServiceNorvikNonReentrant);

  // AServeur removes the service before it goes.
  explicit TServiceReconnexionServeurAdministre(TGestionServeurAdministreSignale* AServeur)
      : TServiceNorvikNonReentrant(true),
        FServeur(AServeur),
        FEcheance(THorlogeApplication::Maintenant() + DelaiReconnexionServeur) {}

  // An inactive service never runs: it leaves its place in line.
  void SetActif(bool AActif) override {
    TServiceNorvikNonReentrant::SetActif(AActif);
    if (!AActif) std::erase(GReconnexionsEnAttente, this);
  }

  bool Executer() override {
    FServeur->VerifierDelaiReponse();
    const Int64 Maintenant = THorlogeApplication::Maintenant();
    if (Maintenant < FEcheance) return true;
    if (std::ranges::find(GReconnexionsEnAttente, this) == GReconnexionsEnAttente.end())
      GReconnexionsEnAttente.push_back(this);
    if (GReconnexionsEnAttente.front() != this || GActivationEnAttente ||
        GPassageFinActivation == TServicesApplication::GetNombrePassages())
      return true;
    GReconnexionsEnAttente.pop_front();
    FEcheance = Maintenant + DelaiReconnexionServeur;
    FServeur->ActiverConnecteur();
    return true;
  }

protected:
  ~TServiceReconnexionServeurAdministre() override { std::erase(GReconnexionsEnAttente, this); }

private:
  TGestionServeurAdministreSignale* FServeur;
  Int64 FEcheance;
};

// Passes the interlocutor's reports on to its server object.
class TAbonneInterlocuteurClient final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneInterlocuteurClient, TObjetInterfacable);

  // AServeur unsubscribes it before it goes.
  explicit TAbonneInterlocuteurClient(TGestionServeurAdministreSignale* AServeur)
      : TImplemente(true), FServeur(AServeur) {}

  void SurConnexion(IRef<IInterlocuteur> AInterlocuteur) override { FServeur->SurConnexion(AInterlocuteur); }
  void SurDeconnexion(IRef<IInterlocuteur> AInterlocuteur) override { FServeur->SurDeconnexion(AInterlocuteur); }
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String& AMessage, TypeGenresErreurInterlocuteur) override {
    FServeur->SurErreur(AMessage);
  }
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  TGestionServeurAdministreSignale* FServeur;
};

// The labels changed on the server's side.
class TAbonneLibellesServeur final
    : public TImplemente<TObjetInterfacable, INotifieurCSAdministrationApplicatifServeur> {
  NORVIK_CLASSE(TAbonneLibellesServeur, TObjetInterfacable);

  explicit TAbonneLibellesServeur(TGestionServeurAdministreSignale* AServeur) : TImplemente(true), FServeur(AServeur) {}

  void SurChangementsLibelles(const String& ANom, const String& ADescriptif) override {
    FServeur->ChangerLibelles(ANom, ADescriptif);
  }

private:
  TGestionServeurAdministreSignale* FServeur;
};

// The notices of the server's update service: its stop for an update ends the console, whose files the
// update may replace as well, when the server may act on the console.
class TAbonneClientSvcMajServeurAdministre final : public TImplemente<TObjetInterfacable, IAbonneClientSvcMaj> {
  NORVIK_CLASSE(TAbonneClientSvcMajServeurAdministre, TObjetInterfacable);

  // AServeur unsubscribes it before it goes.
  explicit TAbonneClientSvcMajServeurAdministre(TGestionServeurAdministreSignale* AServeur)
      : TImplemente(true), FServeur(AServeur) {}

  void SurArretPourMaj() override {
    if (!FServeur->PeutAgirSurConsole()) return;
    if (const auto Application = TSingletonDictionnaireExtensions::Get<IApplicationServeurs>(true))
      Application->Terminer();
  }
  void SurMajProgrammee(TypeProduitNorvik, TypeGenreApplicationNorvik, const TypeVersion&, Integer,
                        TypeNatureDelaiAvantMaj) override {}
  void SurMajAnnulee() override {}

private:
  TGestionServeurAdministreSignale* FServeur;
};

// Reads, once the server is connected, how it unlocks as a hosted server, unless a login has already asked for
// it; bound to the server.
class TTraitementDiffereGestionAuthentificationSpecialHebergement final
    : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereGestionAuthentificationSpecialHebergement,
                TTraitementDiffereAbonneEntiteAdministrable);

  explicit TTraitementDiffereGestionAuthentificationSpecialHebergement(TGestionServeurAdministreSignale* AServeur)
      : TTraitementDiffereAbonneEntiteAdministrable(AServeur) {}

  bool Executer() override {
    auto* const Serveur = static_cast<TGestionServeurAdministreSignale*>(GetEntite());
    if (!Serveur) return true;
    Serveur->GetModeDeverrouillageSpecialHebergement();
    Delier();
    return true;
  }
};

// The start-up reads of a server whose administration peer has presented itself; bound to the server.
class TTraitementDiffereLecturesDemarrage final : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereLecturesDemarrage, TTraitementDiffereAbonneEntiteAdministrable);

  explicit TTraitementDiffereLecturesDemarrage(TGestionServeurAdministreSignale* AServeur)
      : TTraitementDiffereAbonneEntiteAdministrable(AServeur) {}

  bool Executer() override {
    auto* const Serveur = static_cast<TGestionServeurAdministreSignale*>(GetEntite());
    Delier();
    if (Serveur) Serveur->LireAuDemarrage();
    return true;
  }
};

// Offers a server's version to the update client, unless a newer one became the best since.
class TTraitementDiffereMiseAJour final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereMiseAJour, TTraitementDiffere);

public:
  TTraitementDiffereMiseAJour(IRef<IClientSvcMajSecondaire> AClient, const TypeVersion& AVersion, bool ACompatible)
      : FClient(std::move(AClient)), FVersion(AVersion), FCompatible(ACompatible) {}

  bool Executer() override {
    if (FClient->GetMeilleureVersion() > FVersion) return false;
    return FClient->ProposerVersion(FVersion, FCompatible, true);
  }

protected:
  ~TTraitementDiffereMiseAJour() override = default;

private:
  const IRef<IClientSvcMajSecondaire> FClient;
  const TypeVersion FVersion;
  const bool FCompatible;
};

String NomPays(TypePaysDistribution APays) { return QString::fromLatin1(boost::describe::enum_to_string(APays, "")); }

// The state record's service field: 0 for a remote server; for a local one, 2 once its system service is
// installed, 1 before (or when the machine's services cannot be read). Only the unit is read, not its state:
// every refresh asks.
Byte EtatServiceWindows(bool ALocal, const String& ANom) {
  if (!ALocal) return 0;
  const auto Services = TSingletonDictionnaireExtensions::Get<IGestionServicesNT>(true);
  if (!Services || ANom.isEmpty()) return 1;
  try {
    return Services->ServiceNTEstInstalle(ANom) ? 2 : 1;
  } catch (const Exception&) {
    return 1;
  }
}

// The calls' wait window when the application offers one; without it, the library's time limit.
IRef<IGestionAttenteMaxInterlocuteur> GestionAttenteAppels(const IRef<TProgressionsServeur>& AProgressions) {
  if (const auto Application = TSingletonDictionnaireExtensions::Get<IApplicationServeurs>(true))
    if (IRef<IGestionAttenteMaxInterlocuteur> Patience = Application->CreerPatienceInterlocuteur(AProgressions))
      return Patience;
  return Creer<TTimeoutInterlocuteur>();
}

}  // namespace

TGestionServeurAdministreSignale::TGestionServeurAdministreSignale(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AIdentifiant,
    const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
    const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
    const IRef<IInformationApplication>& AInformationConsole, bool ABaseUtilisateurs, const String& AIcone,
    const String& AIcone64, TypeGenreApplicationNorvik AGenreServeur, const IRef<IAttente>& AAttente,
    const IRef<IRefJsonObject>& AIdentite)
    : TGestionServeurAdministre(AVerrouillage, AGestionTraitementDiffere, AInformationConsole, ABaseUtilisateurs,
                                AIcone, AIcone64, AGenreServeur, AAttente),
      FIdentifiant(AIdentifiant),
      FReconnexion(Creer<TServiceReconnexionServeurAdministre>(this)) {
  TServicesApplication::Ajouter(FReconnexion.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  // Made before the calls' wait handler, which looks at its windows.
  FProgressions = Creer<TProgressionsServeur>(this, [this] { return PeutAgirSurConsole(); });
  const auto Invocateurs =
      Creer<TFabriqueInvocateursInterlocuteurs>(CTypeClientConsole, AAttente, GestionAttenteAppels(FProgressions));
  if (AFabrique) {
    FLocal = AFabrique->EstLocal();
    FConnecteur = AFabrique->CreerConnecteur(AAttente, Invocateurs);
  } else {
    FConnecteur = TFabriqueConnecteursClientsSockets(TAdresseSocket{}).CreerConnecteur(AAttente, Invocateurs);
  }
  FInterlocuteur = Creer<TInterlocuteurServiceCommunication>(RolesConsoleAdministration, FConnecteur, AIdentite, false);
  FAbonneInterlocuteur = Creer<TAbonneInterlocuteurClient>(this);
  FInterlocuteur->GetInvocateurAbonnes().Abonner(FAbonneInterlocuteur);
  FAbonneLibelles = Creer<TAbonneLibellesServeur>(this);
  InvocateurLibelles().Abonner(FAbonneLibelles);
  TGestionnaireInvocateursMultiplesCS& Notifications = FInterlocuteur->GetGestionnaireInvocateursMultiples();
  FAbonneSvcMaj = Creer<TAbonneClientSvcMajServeurAdministre>(this);
  Notifications.GetInvocateur<IAbonneClientSvcMaj>().Abonner(FAbonneSvcMaj);
  Notifications.GetInvocateur<IFabriqueProgressionAsync>().Abonner(IRef<IFabriqueProgressionAsync>(FProgressions));
  EnregistrerObjet<TGestionASMessages>(Creer<TGestionASMessagesServeur>(this), false, false, true);
  if (!AIdentifiant.isEmpty()) {
    // The server's execution context, as its command line gives it, and the folders it computes from it. The
    // context's folder is asked for only when needed: making a server object writes nothing on disk.
    FContexteExecution =
        CreerContexteExecution(u"Serveur"_s, TypeGenreContexteExecution::GCE_Serveur, AIdentifiant, false, false);
    FDossierSpecial = Creer<TDossierSpecial>(FInformationApplication, nullptr, nullptr);
  }
}

TGestionServeurAdministreSignale::~TGestionServeurAdministreSignale() {
  Demanteler();
  TServicesApplication::Enlever(FReconnexion.Get());
  FReconnexion = nullptr;
  InvocateurLibelles().Desabonner(FAbonneLibelles);
  TGestionnaireInvocateursMultiplesCS& Notifications = FInterlocuteur->GetGestionnaireInvocateursMultiples();
  Notifications.GetInvocateur<IFabriqueProgressionAsync>().Desabonner(IRef<IFabriqueProgressionAsync>(FProgressions));
  Notifications.GetInvocateur<IAbonneClientSvcMaj>().Desabonner(FAbonneSvcMaj);
  FProgressions->Fermer();
  FInterlocuteur->GetInvocateurAbonnes().Desabonner(FAbonneInterlocuteur);
  RetirerPairPublie();
  FPair = nullptr;
  FPairEnPreparation = nullptr;
  FInterlocuteur->Fermer();
}

void TGestionServeurAdministreSignale::PublierPair() {
  const auto Gestionnaire = TSingletonDictionnaireExtensions::Get<IGestionnaireInterlocuteurs>(true);
  if (!Gestionnaire || !FPair || Gestionnaire->GetInterlocuteurPublie(FPair->GetRoles())) return;
  Gestionnaire->Publier(FPair);
  FPairPublie = FPair;
}

void TGestionServeurAdministreSignale::RetirerPairPublie() {
  const IRef<IInterlocuteur> Publie = std::exchange(FPairPublie, nullptr);
  if (!Publie) return;
  if (const auto Gestionnaire = TSingletonDictionnaireExtensions::Get<IGestionnaireInterlocuteurs>(true))
    Gestionnaire->Retirer(Publie);
}

TInvocateurMultiple<INotifieurCSAdministrationApplicatifServeur> TGestionServeurAdministreSignale::InvocateurLibelles() {
  return FInterlocuteur->GetGestionnaireInvocateursMultiples()
      .GetInvocateur<INotifieurCSAdministrationApplicatifServeur>();
}

void TGestionServeurAdministreSignale::ActiverConnecteur() {
  if (FInterlocuteur->EstConnecteurActif() || GActivationEnAttente) return;
  if (FPreparationConnexion && !FPreparationConnexion()) return;
  FFermeFauteDeReponse = false;
  GActivationEnAttente = true;
  const TALaSortie FinAttente([] {
    GActivationEnAttente = false;
    GPassageFinActivation = TServicesApplication::GetNombrePassages();
  });
  try {
    // From before the activation, whose wait may already bring the peer.
    FDebutPresentation = THorlogeApplication::Maintenant();
    FInterlocuteur->ActiverConnecteur(true);
  } catch (const Exception& E) {
    FDerniereErreurConnexion = E.Message();
  }
}

void TGestionServeurAdministreSignale::VerifierDelaiReponse() {
  const Int64 Delai = OptionsLibrairies().reseau.DelaiReponseServeurMax;
  if (Delai == 0 || !FInterlocuteur->EstConnecteurActif()) return;
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  if (FDebutLectures != 0 && Maintenant - FDebutLectures >= Delai)
    FermerFauteDeReponse(ServeurAdministre_RS_LecturesSansReponse_D, Delai);
  else if (FDebutPresentation != 0 && Maintenant - FDebutPresentation >= Delai)
    FermerFauteDeReponse(ServeurAdministre_RS_SansPresentation_D, Delai);
}

void TGestionServeurAdministreSignale::FermerFauteDeReponse(const TChaineRessource& AMessage, Int64 ADelai) {
  FDebutPresentation = 0;
  FDebutLectures = 0;
  // Set before the closing, whose reports would replace it.
  FFermeFauteDeReponse = true;
  const String Erreur = Format(AMessage, {Integer((ADelai + 999) / 1000)});
  const bool Nouvelle = Erreur != std::exchange(FDerniereErreurConnexion, Erreur);
  // The connector stops, its channel with it: the calls still waiting end as on a lost connection.
  FInterlocuteur->ActiverConnecteur(false);
  // The state record does not carry the error page, which now has a reason to show: told once, not at each
  // attempt.
  if (Nouvelle && !FPair) GetInvocateurAbonnes().Diffuseur()->SurChangementEtat(IRef<IGestionServeurAdministre>(this));
}

void TGestionServeurAdministreSignale::ConfigurerConnecteur(IFabriqueConnecteursServicesCommunication& AFabrique) {
  AFabrique.ConfigurerConnecteur(*FConnecteur);
}

bool TGestionServeurAdministreSignale::EstReconnexionActive() { return FReconnexion->EstActif(); }

TypeEtatServeurAdministre TGestionServeurAdministreSignale::GetEtat() {
  TypeEtatServeurAdministre Etat;
  Etat.Connecte = EstConnecte();
  Etat.ServiceWindows = EtatServiceWindows(FLocal, FNomServiceWindows);
  Etat.EtatGenre = GetEtatGenre();
  Etat.GenrePageErreur = GetGenrePageErreur();
  const TypeConditionsEnService Conditions = GetConditionsEnService();
  Etat.EnService1 = Conditions.Condition1;
  Etat.EnService2 = Conditions.Condition2;
  Etat.EnService3 = Conditions.Condition3;
  return AnnoncerEtat(Etat);
}

String TGestionServeurAdministreSignale::GetDescription() {
  String Description = TGestionServeurAdministre::GetDescription();
  if (!FNomServiceWindows.isEmpty())
    Description += u"\r\n\r\n"_s + Format(ServeurAdministre_RS_ServiceWindowsAssocie_S, {FNomServiceWindows});
  return Description;
}

String TGestionServeurAdministreSignale::GetLibelleBarre() {
  const IRef<IInformationApplication> Console = GetInformationConsole();
  if (FLocal) return Console->GetLibelleVersion(0, 2) + FInformationApplication->GetLibelleVersion(4, 29);
  return Console->GetLibelleVersion(4, 18) + u" / "_s + FAdresse + u" - "_s +
         FInformationApplication->GetLibelleVersion(4, 22);
}

bool TGestionServeurAdministreSignale::ServiceRecense(const TGUID& AGuid) {
  return FPair && FPair->GetListeProxies().ProxyRecense(AGuid);
}

IRef<IInterface> TGestionServeurAdministreSignale::TryGetService(const TGUID& AGuid) {
  IRef<IInterface> Service;
  if (FPair) FPair->GetListeProxies().TryGetServiceDeGuid(AGuid, Service);
  return Service;
}

IRef<IInterlocuteur> TGestionServeurAdministreSignale::GetInterlocuteurServeur(Cardinal ARoles) {
  if (!FPair) return nullptr;
  if (FPair->GetRoles() & ARoles) return FPair;
  for (const IRef<IInterlocuteur>& Local : FInterlocuteur->GetInterlocuteursLocaux())
    if (Local->EstImage() && (Local->GetRoles() & ARoles)) return Local;
  return nullptr;
}

void TGestionServeurAdministreSignale::DefinirInformationServeur(const TypeVersion& AVersion,
                                                                 TypePlateforme APlateforme,
                                                                 TypePaysDistribution APays) {
  InstallerInformationServeur(
      Creer<TInformationApplication>(FInformationApplication->GetCodeProduit(), FInformationApplication->GetProduit(),
                                     FInformationApplication->GetGenreApplication(), AVersion, APlateforme, APays,
                                     TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

void TGestionServeurAdministreSignale::LancerServeur(Byte AChoix, bool ASilencieux, bool ASansMessageSucces) {
  using enum TypeGenreActionServiceWindows;
  const TypeGenreActionServiceWindows Action = AChoix == 0   ? GASW_Creation
                                               : AChoix == 1 ? GASW_CreationDemarrage
                                                             : GASW_Aucune;
  DemanderGestionServiceWindows(Action, *GetParametresServiceWindows(), GetInformationConsole()->GetNomApplication(),
                                ASilencieux, ASansMessageSucces);
}

void TGestionServeurAdministreSignale::InstallerInformationServeur(const IRef<IInformationApplication>& AInformation) {
  FInformationApplication = AInformation;
}

bool TGestionServeurAdministreSignale::VerifierCompatibilite(IInformationApplication& AInformation) {
  IInformationApplication& Console = *GetInformationConsole();
  String Message =
      Format(ServeurAdministre_RS_Incompatible_SS,
             {Console.GetLibelleVersion(2, OLV_NomApplication), AInformation.GetLibelleVersion(2, OLV_NomApplication)});
  if (Console.GetPaysDistribution() != AInformation.GetPaysDistribution())
    Message += u"\r\n"_s +
               Format(ServeurAdministre_RS_PaysDifferents_SS,
                      {NomPays(Console.GetPaysDistribution()), NomPays(AInformation.GetPaysDistribution())});
  if (Console.GetProduit() != AInformation.GetProduit() ||
      Console.GetPaysDistribution() != AInformation.GetPaysDistribution()) {
    FDerniereErreurConnexion = Message;
    return false;
  }
  const TypeVersion VersionConsole = TypeVersion::CreerDepuisTableau(Console.GetVersion().GetNumeros(2, true));
  const TypeVersion VersionServeur = TypeVersion::CreerDepuisTableau(AInformation.GetVersion().GetNumeros(2, true));
  const bool Compatible = VersionConsole == VersionServeur;
  if (!Compatible) FDerniereErreurConnexion = Message;
  if (VersionConsole > VersionServeur) return false;
  // A server newer than the console stays so until the console is updated: trying again is useless.
  if (!Compatible) FReconnexion->SetActif(false);
  SignalerVersionServeur(AInformation.GetVersion(), Compatible);
  return Compatible;
}

void TGestionServeurAdministreSignale::SetClientSvcMaj(const IRef<IClientSvcMajSecondaire>& AClient) {
  FClientSvcMaj = AClient;
}

void TGestionServeurAdministreSignale::SignalerVersionServeur(const TypeVersion& AVersion, bool ACompatible) {
  if (!FClientSvcMaj || !(AVersion > FClientSvcMaj->GetMeilleureVersion())) return;
  FClientSvcMaj->SetMeilleureVersion(AVersion);
  const IRef<ITraitementDiffere> Traitement(Creer<TTraitementDiffereMiseAJour>(FClientSvcMaj, AVersion, ACompatible));
  GetGestionTraitementDiffere()->AjouterTraitement(Traitement.Get(), false);
}

void TGestionServeurAdministreSignale::PreparerPair(const IRef<IInterlocuteur>& APair, bool ANotifications) {
  APair->SetContexteSerialisationParent(Creer<TContexteSerialisationSessionUtilisateur>(GetGestionSessions()));
  APair->ChargerProxies(ANotifications ? &FInterlocuteur->GetGestionnaireInvocateursMultiples() : nullptr);
}

void TGestionServeurAdministreSignale::SurConnexion(const IRef<IInterlocuteur>& APair) {
  // A peer has presented itself: the connection stays, whatever the console makes of it.
  FDebutPresentation = 0;
  const Cardinal Roles = APair->GetRoles();
  if (!FLocal && (Roles & (RoleAdministration | RoleAdministrationApplicatif))) {
    const IRef<IInformationApplication> Information = LireIdentiteApplication(APair->GetInfoProtection());
    if (!Information) FDerniereErreurConnexion = ServeurAdministre_RS_SansInformationApplication.Chaine();
    if (!Information || !VerifierCompatibilite(*Information))
      throw EAbort(ServeurAdministre_RS_ServeurIncompatible.Chaine());
    InstallerInformationServeur(Information);
  }
  if (Roles & RoleAdministration) {
    // Its reads wait in a remote call: from the main loop's queue, they hold back neither the activation that
    // brought the peer nor the window, whose making may run that activation.
    FPairEnPreparation = APair;
    const IRef<ITraitementDiffere> Lectures(Creer<TTraitementDiffereLecturesDemarrage>(this));
    GetGestionTraitementDiffere()->AjouterTraitement(Lectures.Get(), true);
    return;
  }
  try {
    if (Roles & RoleBaseUtilisateurs) {
      PreparerPair(APair, false);
      GetInvocateurLogin().Diffuseur()->SurServeurBaseUtilisateursPret();
    } else if (Roles & RoleServeur) {
      PreparerPair(APair, false);
    }
  } catch (const Exception&) {
    // A peer that cannot be prepared is only of no use to the console.
  }
}

void TGestionServeurAdministreSignale::LireAuDemarrage() {
  const IRef<IInterlocuteur> Pair = std::exchange(FPairEnPreparation, nullptr);
  if (!Pair || FPair || !Pair->EstActif()) return;
  FDebutLectures = THorlogeApplication::Maintenant();
  const TALaSortie Fin([this] { FDebutLectures = 0; });
  try {
    PreparerPair(Pair, true);
  } catch (const Exception& E) {
    SurErreur(E.Message());
    return;
  }
  // Closed meanwhile (past the deadline, or by the server).
  if (!Pair->EstActif()) return;
  FPair = Pair;
  PublierPair();
  if (const auto Verrouillage = Interroger<IVerrouillageAdminAS>(GetVerrouillage()))
    Verrouillage->VerrouillerEntite(this, true);
  SetActualisationActive(true);
  TServiceNorvikActualisation& Actualisation = GetServiceActualisation();
  if (Actualisation.DebuterExecution()) {
    const TALaSortie Terminer([&Actualisation] { Actualisation.TerminerExecution(); });
    try {
      Actualisation.Actualiser(true);
    } catch (const Exception&) {
      // A page that fails to read waits for the next refresh.
    }
  }
  if (!FPair) return;
  GetEtat();
  const IRef<ITraitementDiffere> Hebergement(Creer<TTraitementDiffereGestionAuthentificationSpecialHebergement>(this));
  GetGestionTraitementDiffere()->AjouterTraitement(Hebergement.Get(), false);
}

TypeModeDeverrouillageSpecialHebergement TGestionServeurAdministreSignale::GetModeDeverrouillageSpecialHebergement() {
  if (!FPair || FModeHebergementLu) return FModeHebergement;
  const IRef<IInterlocuteur> Pair = FPair;
  TypeModeDeverrouillageSpecialHebergement Mode = TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
  try {
    if (const IRef<IServiceASAuthentification> Service =
            TGestionServeurAdministre::TryGetService<IServiceASAuthentification>())
      Mode = Service->GetModeDeverrouillageSpecialHebergement();
  } catch (const Exception&) {
    // A server that cannot tell unlocks as any other.
  }
  // Gone while the call waited: the next connection is asked again.
  if (FPair != Pair) return FModeHebergement;
  FModeHebergement = Mode;
  FModeHebergementLu = true;
  return Mode;
}

void TGestionServeurAdministreSignale::SurDeconnexion(const IRef<IInterlocuteur>& APair) {
  if (APair == FPairEnPreparation) FPairEnPreparation = nullptr;
  if (APair != FPair) {
    if ((APair->GetRoles() & RoleBaseUtilisateurs) && EstActualisationActive()) DemanderVerrouillage();
    return;
  }
  FInterlocuteur->GetGestionnaireInvocateursMultiples().DesabonnerProxies(APair->GetGestionnaireInvocateursMultiples());
  FModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
  FModeHebergementLu = false;
  FProgressions->Fermer();
  SetActualisationActive(false);
  RetirerPairPublie();
  FPair = nullptr;
  if (const auto Verrouillage = Interroger<IVerrouillageAdminAS>(GetVerrouillage()))
    Verrouillage->VerrouillerEntite(this, false);
  GetEtat();
  GetGestionSessions()->FermerSessionUtilisateurCourante();
  // The server's sessions went with the connection: the next use needs a login again.
  FVerrouille = true;
}

bool TGestionServeurAdministreSignale::PeutAgirSurConsole() {
  if (!FPair) return false;
  if (!EstVerrouille()) return true;
  const std::optional<uid_t> Compte = GetCompteServeurLocal();
  return Compte && EstComptePairAutorise(*Compte);
}

std::optional<uid_t> TGestionServeurAdministreSignale::GetCompteServeurLocal() {
  if (!FPair) return std::nullopt;
  return ComptePairTubeDirect(*FInterlocuteur, FPair->GetIdOrig());
}

void TGestionServeurAdministreSignale::OublierSecretLogin() {
  if (FPair) RetirerSecretCanalVers(FPair);
}
