/*
 * Supplies the support window with its actions and information, for an administered server or for
 * the list of remote servers. The factory, registered as an extension, creates a provider for an
 * entry and hands the mail wizard to the server one. A provider fills its context once, at
 * construction, and copies it into each action it creates, so services registered later are not
 * seen by existing providers. The server provider also reads the customer number from the registry
 * and queries the support service for its information.
 */
#include "assistance/actions/FournisseursActionsAssistance.h"

#include "application/documentation/LienDocumentation.h"
#include "application/sessions/Qui.h"
#include "assistance/CourrierAssistance.h"
#include "gui/assistance/InfosAssistanceProduit.h"
#include "gui/http/DialogueTestAccesInternet.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "plateforme/Format.h"
#include "plateforme/ObjRegistre.h"

namespace {

// Name of the registry value, read under the key that NumeroClientInstallation composes.
const String ValeurNumeroClient = u"NumeroClient"_s;

// The context every provider fills: the entry's application information and the application's services.
TypeDonneesActionAssistanceCP DonneesCP(TEntiteAdministrable* AEntite) {
  TypeDonneesActionAssistanceCP Donnees;
  // Without an entry the application information stays nil, which the actions and
  // GetInfosAssistance test for. The customer number is left empty here; the server provider adds
  // it afterwards.
  if (AEntite) {
    Donnees.InformationApplication = AEntite->GetInformationApplication();
    Donnees.GestionTraitementDiffere = AEntite->GetGestionTraitementDiffere();
  }
  TSingletonDictionnaireExtensions::TryGet(Donnees.Attente);
  TSingletonDictionnaireExtensions::TryGet(Donnees.SessionsHttp);
  return Donnees;
}

// Callers name T explicitly because the pointers in one list have different derived types, from
// which it could not be deduced. The actions keep the order given.
template <class T>
TypeActionsAssistance<T> Liste(std::initializer_list<T*> AActions) {
  TypeActionsAssistance<T> Resultat;
  for (T* const Action : AActions)
    Resultat.emplace_back(Action);
  return Resultat;
}

}  // namespace

String NumeroClientInstallation(IInformationApplication& AInformationApplication) {
  // The key has four levels: common root, product, country code, year text. With root R, product
  // P, country C and year 2024 it is R\P\C\2024, so a number stored for one year is not found
  // under another.
  const String Cle =
      Format(u"%s\\%s\\%s\\%s"_s, {CleInfoCourrierAssistance, AInformationApplication.GetNomProduit(),
                                   GetCodePaysDistribution(AInformationApplication.GetPaysDistribution()),
                                   AInformationApplication.GetTexteAnnee()});
  // Trimming turns a value of spaces into an empty string, which the customer account action takes
  // as an unknown number.
  return TRegistre().LireUserClef(Cle, ValeurNumeroClient).trimmed();
}

String ProfilSessionCourante(IAccesseurLectureSessionCourante* AAccesseur) {
  // No kind of user of this program is a teacher.
  try {
    // A nil accessor, a missing session, a user of another kind or a raised Exception all end in
    // PERS: the profile only accompanies the request, and failing to find it must not stop the
    // request.
    const IRef<ISessionUtilisateur> Session = AAccesseur ? AAccesseur->GetSessionCourante() : nullptr;
    if (Session && dynamic_cast<TQuiAdminServeur*>(Session->GetQui())) return u"ADMIN"_s;
  } catch (const Exception&) {
  }
  return u"PERS"_s;
}

// TFournisseurActionsAssistanceAdminServeurOrx

TFournisseurActionsAssistanceAdminServeurOrx::TFournisseurActionsAssistanceAdminServeurOrx(
    TEntiteAdministrable* AEntite, const String& ANomImage, TLanceurAssistantCourrierAssistance ALanceur)
    : TImplemente(true), FNomImage(ANomImage), FDonneesCP(DonneesCP(AEntite)), FLanceur(std::move(ALanceur)) {
  FDonneesCP.EnModeClient = false;
  // The context was filled in the initialiser list, so the application information is already
  // there if the entry gave one; the number cannot be looked up without it.
  if (FDonneesCP.InformationApplication)
    FDonneesCP.NumeroClient = NumeroClientInstallation(*FDonneesCP.InformationApplication);
  // One guard serves the provider and the actions it creates, since copies of FDonneesAS share the
  // reference. When the entry goes, they all see nil at once. The guard is created even for a nil
  // entry.
  FDonneesAS.EntiteAdministrable = Creer<TGardeEntiteAdministrable>(AEntite);
}

// Creates new actions at each call. Hidden ones are listed too; their Visibilite decides later
// whether they appear.
TypeActionsAssistance<TActionReponse> TFournisseurActionsAssistanceAdminServeurOrx::GetReponses() {
  return Liste<TActionReponse>({new TAAS_AccederAideEnLigne(FDonneesCP),
                                new TAAS_AccederForumDiscussionAdminServeurOrx(FDonneesCP, FDonneesAS)});
}

TypeActionsAssistance<TActionService> TFournisseurActionsAssistanceAdminServeurOrx::GetServices() {
  return Liste<TActionService>({new TAAS_ContacterParMailAdminServeurOrx(FDonneesCP, FDonneesAS, FLanceur),
                                new TAAS_AccesTelechargementMiseAJour(FDonneesCP)});
}

TPossede<TActionService> TFournisseurActionsAssistanceAdminServeurOrx::GetActionAccesEspaceClient() {
  return TPossede<TActionService>(new TAAS_AccesEspaceClientCP(FDonneesCP, true));
}

TypeErreurAccesAssistance TFournisseurActionsAssistanceAdminServeurOrx::GetInfosAssistance(
    std::vector<TypeInfoImportante>& AInfos, String& AMessage) {
  // Both outputs are emptied before any return, so a caller reusing its variables never sees
  // earlier results. AMessage stays empty on every path.
  AInfos.clear();
  AMessage.clear();
  // This return also skips the Internet check below, which needs the HTTP sessions.
  if (!FDonneesCP.InformationApplication || !FDonneesCP.SessionsHttp)
    return TypeErreurAccesAssistance::eaaServiceIndisponible;
  IInformationApplication& Information = *FDonneesCP.InformationApplication;
  TypeDemandeInfosAssistance Demande;
  Demande.NumeroClient = FDonneesCP.NumeroClient;
  Demande.Produit = Information.GetNomProduit();
  Demande.Version = Information.GetVersion().VersChaine();
  Demande.Composant = Information.GetNomApplication();
  Demande.Profil = ProfilSessionCourante(FDonneesCP.AccesseurSessionUtilisateur.Get());
  Demande.PaysDistribution = GetCodePaysDistribution(Information.GetPaysDistribution());
  Demande.Langue = LienDocumentation_RS_CodeLangueIso639_1.Chaine();
  const TypeErreurAccesAssistance Resultat =
      DemanderInfosAssistance(*FDonneesCP.SessionsHttp, FDonneesCP.Attente.Get(), Demande, AInfos);
  // Only an unavailable service leads to the Internet access check; other errors go straight to
  // the caller. The check does not change the result returned, and the request is not repeated
  // after it.
  if (Resultat == TypeErreurAccesAssistance::eaaServiceIndisponible)
    VerifierAccesInternet(*FDonneesCP.SessionsHttp, FDonneesCP.Attente.Get(), 0, nullptr);
  return Resultat;
}

// TFournisseurActionsAssistanceListeServeursADistance

TFournisseurActionsAssistanceListeServeursADistance::TFournisseurActionsAssistanceListeServeursADistance(
    TEntiteAdministrable* AEntite, const String& ANomImage)
    : TImplemente(true), FNomImage(ANomImage), FDonneesCP(DonneesCP(AEntite)) {}

TypeActionsAssistance<TActionReponse> TFournisseurActionsAssistanceListeServeursADistance::GetReponses() {
  return Liste<TActionReponse>({new TAAS_AccederAideEnLigne(FDonneesCP)});
}

// Sends no request: the list of servers answers with empty outputs and an unavailable service,
// without the Internet check made for a server.
TypeErreurAccesAssistance TFournisseurActionsAssistanceListeServeursADistance::GetInfosAssistance(
    std::vector<TypeInfoImportante>& AInfos, String& AMessage) {
  AInfos.clear();
  AMessage.clear();
  return TypeErreurAccesAssistance::eaaServiceIndisponible;
}

// TFabriqueFournisseursAssistance

IRef<IFournisseurActionsAssistance> TFabriqueFournisseursAssistance::CreerFournisseurServeur(
    TEntiteAdministrable* AEntite, const String& ANomImage) {
  // The provider receives its own copy of the wizard, so it goes on working after the factory is
  // withdrawn or replaced.
  return IRef<IFournisseurActionsAssistance>(
      Creer<TFournisseurActionsAssistanceAdminServeurOrx>(AEntite, ANomImage, FLanceur));
}

IRef<IFournisseurActionsAssistance> TFabriqueFournisseursAssistance::CreerFournisseurListeServeurs(
    TEntiteAdministrable* AEntite, const String& ANomImage) {
  // No wizard is passed, as this provider offers no mail action.
  return IRef<IFournisseurActionsAssistance>(
      Creer<TFournisseurActionsAssistanceListeServeursADistance>(AEntite, ANomImage));
}

void TFabriqueFournisseursAssistance::Declarer(TLanceurAssistantCourrierAssistance ALanceur) {
  // Withdraws the factory declared before, so a second call replaces the wizard instead of adding
  // a second factory. Providers already created keep the former wizard.
  Retirer();
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IFabriqueFournisseursAssistance::IID},
      IRef<IFabriqueFournisseursAssistance>(Creer<TFabriqueFournisseursAssistance>(std::move(ALanceur))));
}

// Ends the creation of new providers through the dictionary; those already handed out hold nothing
// of the factory and stay usable.
void TFabriqueFournisseursAssistance::Retirer() {
  TSingletonDictionnaireExtensions::SupprimerExtension(IFabriqueFournisseursAssistance::IID);
}
