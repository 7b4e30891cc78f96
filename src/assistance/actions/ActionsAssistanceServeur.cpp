/*
 * Decides when each support action is shown and what it does when chosen. An action works from the
 * context copied into it at construction. Visibilite reads that context without asking for a
 * login, while Execute tests the references it dereferences and then opens a link, sends a request
 * through a service or runs the wizard. The forum and mail actions also reach the administered
 * entry through a shared guard, which turns nil when the entry is destroyed, so both treat a
 * vanished entry like a disconnected one.
 */
#include "assistance/actions/ActionsAssistanceServeur.h"

#include "application/documentation/LienDocumentation.h"
#include "gui/assistance/ExploitationReponseAccesSiteClientGraphique.h"
#include "http/assistance/ServiceAccesSiteClient.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "objets/assistance/PieceJointeFichiersLibres.h"
#include "objets/options/OptionsCommunProduits.h"

namespace {

// These code points lie in Unicode's private use area (E000 to F8FF), so they show as icons only
// in a font that defines them.
constexpr TypeCodeChar GlypheAideEnLigne = 0xF128;
constexpr TypeCodeChar GlypheForum = 0xF086;
constexpr TypeCodeChar GlypheContacter = 0xF003;
constexpr TypeCodeChar GlypheEspaceClient = 0xF2BE;
constexpr TypeCodeChar GlypheTelechargement = 0xF019;

TypeGenreVisibiliteActionAssistance VisibleSi(bool AVisible) {
  return AVisible ? TypeGenreVisibiliteActionAssistance::GVAA_Visible
                  : TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
}

// A missing guard and a guard whose entry is gone both count as not connected. Visibilite uses
// this test; Execute uses SeLoguer instead.
bool EstConnecte(const TypeDonneesActionAssistanceAdminServeur& ADonnees) {
  TEntiteAdministrable* const Entite = ADonnees.EntiteAdministrable ? ADonnees.EntiteAdministrable->Get() : nullptr;
  return Entite && Entite->EstCanalConnecte();
}

// The entry is there and the console is logged in to it.
bool SeLoguer(const TypeDonneesActionAssistanceAdminServeur& ADonnees) {
  // The raw pointer is fetched from the guard at each call and must not be kept, because only the
  // guard learns that the entry is being destroyed.
  TEntiteAdministrable* const Entite = ADonnees.EntiteAdministrable ? ADonnees.EntiteAdministrable->Get() : nullptr;
  return Entite && Entite->SeLoguer();
}

}  // namespace

// TGardeEntiteAdministrable

TGardeEntiteAdministrable::TGardeEntiteAdministrable(TEntiteAdministrable* AEntite)
    : TImplemente(true), FEntite(AEntite) {
  // A nil entry is accepted: nothing is subscribed and Get returns nil from the start. Otherwise
  // this subscription is what brings the AvantDestruction call that clears FEntite; without it the
  // pointer would dangle.
  if (FEntite) FEntite->GetInvocateurAvantDestruction().Abonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
}

TGardeEntiteAdministrable::~TGardeEntiteAdministrable() {
  // AvantDestruction has set FEntite to nil if the entry went first, so the unsubscription reaches
  // only an entry that still exists.
  if (FEntite)
    FEntite->GetInvocateurAvantDestruction().Desabonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
}

// TAAS_AccederSiteNorvikCP

TAAS_AccederSiteNorvikCP::TAAS_AccederSiteNorvikCP(const TypeDonneesActionAssistanceCP& ADonneesCP,
                                                   const String& ACaption, TypeCodeChar AImg,
                                                   TypeLookBouton ALookBouton, const String& APage)
    : TActionReponse(ACaption, AImg, ALookBouton), FDonneesCP(ADonneesCP), FPage(APage) {}

// The link combines product, version, country of distribution, page and language code, all but the
// page and the flag read at the moment of the click. Derived classes change only FPage and the
// look, as the knowledge base action does.
void TAAS_AccederSiteNorvikCP::Execute() {
  if (!FDonneesCP.InformationApplication) return;
  IInformationApplication& Information = *FDonneesCP.InformationApplication;
  OuvrirAdresseAssistance(ConstruireLienDoc(Information.GetProduit(), Information.GetVersion(),
                                            Information.GetPaysDistribution(), FPage,
                                            LienDocumentation_RS_CodeLangueIso639_1.Chaine(), FlagLienDocAssistance));
}

TAAS_AccederAideEnLigne::TAAS_AccederAideEnLigne(const TypeDonneesActionAssistanceCP& ADonneesCP)
    : TAAS_AccederSiteNorvikCP(ADonneesCP, ActionsAssistance_RS_BaseConnaissances.Chaine(), GlypheAideEnLigne,
                               TypeLookBouton::lbStdRoundRect, PageAideEnLigne) {}

// TAAS_AccederForumDiscussionAdminServeurOrx

TAAS_AccederForumDiscussionAdminServeurOrx::TAAS_AccederForumDiscussionAdminServeurOrx(
    const TypeDonneesActionAssistanceCP& ADonneesCP, const TypeDonneesActionAssistanceAdminServeur& ADonneesAS)
    : TActionReponse(ActionsAssistance_RS_Forum.Chaine(), GlypheForum, TypeLookBouton::lbNoFrameBottomDown),
      FDonneesCP(ADonneesCP),
      FDonneesAS(ADonneesAS) {}

// The option and the connection are both read again at each call, so the answer can change during
// the life of the action; the caller has to ask again to see it.
TypeGenreVisibiliteActionAssistance TAAS_AccederForumDiscussionAdminServeurOrx::Visibilite() {
  return VisibleSi(OptionsCommunProduits().DemandeAccesForum.actif && EstConnecte(FDonneesAS));
}

void TAAS_AccederForumDiscussionAdminServeurOrx::Execute() {
  // The order matters: SeLoguer comes last, so the user is not asked to log in for a request that
  // could not be sent for lack of application information or HTTP sessions. A refused login ends
  // the action silently.
  if (!FDonneesCP.InformationApplication || !FDonneesCP.SessionsHttp || !SeLoguer(FDonneesAS)) return;
  IInformationApplication& Information = *FDonneesCP.InformationApplication;
  TServiceDemandeAccesForum* const Service = Creer<TServiceDemandeAccesForum>(
      FDonneesCP.SessionsHttp.Get(),
      IRef<IExploitantReponseAccesSiteClient>(Creer<TExploitationReponseAccesSiteClientGraphique>()));
  // Holds a counted reference on the service while Demander runs; the raw pointer above does not
  // keep it alive by itself.
  const IRef<IServiceNorvik> Reference(Service);
  Service->Demander(FDonneesCP.NumeroClient, GetCodePaysDistribution(Information.GetPaysDistribution()),
                    Information.GetNomProduit(), Information.GetVersion(), true);
}

// TAAS_ContacterParMailAdminServeurOrx

TAAS_ContacterParMailAdminServeurOrx::TAAS_ContacterParMailAdminServeurOrx(
    const TypeDonneesActionAssistanceCP& ADonneesCP, const TypeDonneesActionAssistanceAdminServeur& ADonneesAS,
    TLanceurAssistantCourrierAssistance ALanceur)
    : TActionService(ActionsAssistance_RS_Contacter.Chaine(), ActionsAssistance_RS_ContacterDetail.Chaine(),
                     GlypheContacter),
      FDonneesCP(ADonneesCP),
      FDonneesAS(ADonneesAS),
      FLanceur(std::move(ALanceur)) {}

// An empty std::function converts to false, so a provider built without a wizard simply hides this
// entry.
TypeGenreVisibiliteActionAssistance TAAS_ContacterParMailAdminServeurOrx::Visibilite() {
  return VisibleSi(FLanceur && EstConnecte(FDonneesAS));
}

void TAAS_ContacterParMailAdminServeurOrx::Execute() {
  // The wizard is tested again because calling an empty std::function throws, and it is tested
  // before the login so that nobody logs in for nothing.
  if (!FLanceur || !SeLoguer(FDonneesAS)) return;
  // Each run gets its own attachment object, so files added in one request do not reappear in the
  // next. The three context references are passed on as held, nil included.
  FLanceur(FDonneesCP.InformationApplication, FDonneesCP.SessionsHttp, FDonneesCP.Attente,
           IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeFichiersLibres>()));
}

// TAAS_AccesEspaceClientCP

TAAS_AccesEspaceClientCP::TAAS_AccesEspaceClientCP(const TypeDonneesActionAssistanceCP& ADonneesCP,
                                                   bool AAvecInfosNominatives, const String& ANom,
                                                   const String& APrenom, const String& AEmail)
    : TActionService(ActionsAssistance_RS_CompteEtablissement.Chaine(), GlypheEspaceClient,
                     TypeLookBouton::lbNoFrameBottomUp),
      FDonneesCP(ADonneesCP),
      FAvecInfosNominatives(AAvecInfosNominatives),
      FNom(AAvecInfosNominatives ? ANom : String()),
      FPrenom(AAvecInfosNominatives ? APrenom : String()),
      FEmail(AAvecInfosNominatives ? AEmail : String()) {}

// A number made only of spaces counts as unknown. The application information is tested in the
// same condition because the country is read from it just below.
TypeGenreVisibiliteActionAssistance TAAS_AccesEspaceClientCP::Visibilite() {
  if (FDonneesCP.NumeroClient.trimmed().isEmpty() || !FDonneesCP.InformationApplication)
    return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
  using enum TypePaysDistribution;
  const TypePaysDistribution Pays = FDonneesCP.InformationApplication->GetPaysDistribution();
  // Any other country hides the action, even with a valid customer number.
  return VisibleSi(Pays == FRANCE || Pays == ITALIE || Pays == SUISSE);
}

// Tests only the references it dereferences; the conditions on number and country belong to
// Visibilite and are not repeated here.
void TAAS_AccesEspaceClientCP::Execute() {
  if (!FDonneesCP.InformationApplication || !FDonneesCP.SessionsHttp) return;
  IInformationApplication& Information = *FDonneesCP.InformationApplication;
  TServiceAccesSiteClient* const Service = Creer<TServiceAccesSiteClient>(
      FDonneesCP.SessionsHttp.Get(),
      IRef<IExploitantReponseAccesSiteClient>(Creer<TExploitationReponseAccesSiteClientGraphique>()));
  // As for the forum, this reference keeps the service alive until Demander returns.
  const IRef<IServiceNorvik> Reference(Service);
  // When FAvecInfosNominatives is false the constructor has already replaced the names and the
  // address by empty strings, so the values given to it cannot leave with the request.
  Service->Demander(FDonneesCP.NumeroClient, GetCodePaysDistribution(Information.GetPaysDistribution()),
                    Information.GetNomProduit(), Information.GetVersion(), {}, FAvecInfosNominatives, FNom, FPrenom,
                    FEmail);
}

// TAAS_AccesTelechargementMiseAJour

TAAS_AccesTelechargementMiseAJour::TAAS_AccesTelechargementMiseAJour(const TypeDonneesActionAssistanceCP& ADonneesCP)
    : TActionService(ActionsAssistance_RS_TelechargerMiseAJour.Chaine(), GlypheTelechargement,
                     TypeLookBouton::lbNoFrameBottomUp),
      FDonneesCP(ADonneesCP) {}

// Needs neither a login nor HTTP sessions, only the application information from which the link is
// built. As Visibilite hides the action, this runs only when called directly.
void TAAS_AccesTelechargementMiseAJour::Execute() {
  if (FDonneesCP.InformationApplication)
    OuvrirAdresseAssistance(GetLienTelechargementMiseAJour(*FDonneesCP.InformationApplication, FlagLienDocAssistance));
}
