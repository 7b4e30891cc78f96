#pragma once
// The assistance actions of an administered server and of the remote-server list: the knowledge base, the
// forum, the mail to support, the update download and the customer account. Each keeps a copy of the
// context it was made with. Main thread only.

#include "gui/assistance/ActionAssistance.h"

#include "application/I_InformationApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/sessions/GestionSessionCourante.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/interfaces/I_InfosLancementApplicatif.h"
#include "noyau/threads/I_Attente.h"
#include "objets/assistance/I_PieceJointeCourrierAssistance.h"
#include "serveurs/entite/EntiteAdministrable.h"

#include <functional>

inline constexpr TChaineRessource ActionsAssistance_RS_BaseConnaissances{u"Base de connaissances",
                                                                         u"ActionsAssistance_RS_BaseConnaissances"};
inline constexpr TChaineRessource ActionsAssistance_RS_Forum{u"Forum de discussion", u"ActionsAssistance_RS_Forum"};
inline constexpr TChaineRessource ActionsAssistance_RS_Contacter{u"Contacter le service d'assistance technique",
                                                                 u"ActionsAssistance_RS_Contacter"};
inline constexpr TChaineRessource ActionsAssistance_RS_ContacterDetail{
    u"Nous vous répondrons par mail ou par téléphone selon la nature de votre demande et la disponibilité de nos "
    u"techniciens",
    u"ActionsAssistance_RS_ContacterDetail"};
inline constexpr TChaineRessource ActionsAssistance_RS_CompteEtablissement{u"Compte établissement",
                                                                           u"ActionsAssistance_RS_CompteEtablissement"};
inline constexpr TChaineRessource ActionsAssistance_RS_TelechargerMiseAJour{
    u"Télécharger la mise à jour", u"ActionsAssistance_RS_TelechargerMiseAJour"};

// The flag of the documentation links the actions open.
inline const String FlagLienDocAssistance = u"ServiceAssistance"_s;
inline const String PageAideEnLigne = u"AssistanceAideEnLigne"_s;
inline const String PageTelechargementMiseAJour = u"TelechMAJ"_s;

// Runs the two-step support-mail wizard with one attachment, no database and no support-token manager; its
// result is not used.
using TLanceurAssistantCourrierAssistance = std::function<void(
    const IRef<IInformationApplication>& AInformationApplication, const IRef<ISessionsClientsHttp>& ASessionsHttp,
    const IRef<IAttente>& AAttente, const IRef<IPieceJointeCourrierAssistance>& APieceJointe)>;

// The context of the actions.
struct TypeDonneesActionAssistanceCP {
  bool EnModeClient = false;
  IRef<IInfosLancementApplicatif> InfosLancementApplicatif;
  IRef<IAttente> Attente;
  IRef<IInformationApplication> InformationApplication;
  IRef<ISessionsClientsHttp> SessionsHttp;
  IRef<IGestionTraitementDiffere> GestionTraitementDiffere;
  // The current user, where there is one.
  IRef<IAccesseurLectureSessionCourante> AccesseurSessionUtilisateur;
  // The number the support services know the customer by; empty when unknown.
  String NumeroClient;
};

// The entry of the server bar that actions serve, forgotten when it goes: the actions may outlive it.
class TGardeEntiteAdministrable final
    : public TImplemente<TObjetInterfacable, IAbonneAvantDestructionEntiteAdministrable> {
  NORVIK_CLASSE(TGardeEntiteAdministrable, TObjetInterfacable);

  explicit TGardeEntiteAdministrable(TEntiteAdministrable* AEntite);

  // Nil once the entry is gone.
  TEntiteAdministrable* Get() const { return FEntite; }
  void AvantDestruction() override { FEntite = nullptr; }

protected:
  ~TGardeEntiteAdministrable() override;

private:
  TEntiteAdministrable* FEntite;
};

struct TypeDonneesActionAssistanceAdminServeur {
  IRef<TGardeEntiteAdministrable> EntiteAdministrable;
};

// Opens a documentation link of the support service for APage.
class TAAS_AccederSiteNorvikCP : public TActionReponse {
  NORVIK_CLASSE(TAAS_AccederSiteNorvikCP, TActionReponse);

  TAAS_AccederSiteNorvikCP(const TypeDonneesActionAssistanceCP& ADonneesCP, const String& ACaption, TypeCodeChar AImg,
                           TypeLookBouton ALookBouton, const String& APage);

  TypeGenreVisibiliteActionAssistance Visibilite() override {
    return TypeGenreVisibiliteActionAssistance::GVAA_Visible;
  }
  void Execute() override;

protected:
  ~TAAS_AccederSiteNorvikCP() override = default;

  const TypeDonneesActionAssistanceCP FDonneesCP;
  const String FPage;
};

class TAAS_AccederAideEnLigne final : public TAAS_AccederSiteNorvikCP {
  NORVIK_CLASSE(TAAS_AccederAideEnLigne, TAAS_AccederSiteNorvikCP);

  explicit TAAS_AccederAideEnLigne(const TypeDonneesActionAssistanceCP& ADonneesCP);

protected:
  ~TAAS_AccederAideEnLigne() override = default;
};

// The discussion forum of an administered server: shown with the developer option DemandeAccesForum.actif
// while the entry is connected; reached after a successful login.
class TAAS_AccederForumDiscussionAdminServeurOrx final : public TActionReponse {
  NORVIK_CLASSE(TAAS_AccederForumDiscussionAdminServeurOrx, TActionReponse);

  TAAS_AccederForumDiscussionAdminServeurOrx(const TypeDonneesActionAssistanceCP& ADonneesCP,
                                             const TypeDonneesActionAssistanceAdminServeur& ADonneesAS);

  TypeGenreVisibiliteActionAssistance Visibilite() override;
  void Execute() override;

protected:
  ~TAAS_AccederForumDiscussionAdminServeurOrx() override = default;

private:
  const TypeDonneesActionAssistanceCP FDonneesCP;
  const TypeDonneesActionAssistanceAdminServeur FDonneesAS;
};

// The mail to support of an administered server: shown while the entry is connected and a wizard is given;
// runs the wizard with a new free-files attachment after a successful login.
class TAAS_ContacterParMailAdminServeurOrx final : public TActionService {
  NORVIK_CLASSE(TAAS_ContacterParMailAdminServeurOrx, TActionService);

  TAAS_ContacterParMailAdminServeurOrx(const TypeDonneesActionAssistanceCP& ADonneesCP,
                                       const TypeDonneesActionAssistanceAdminServeur& ADonneesAS,
                                       TLanceurAssistantCourrierAssistance ALanceur);

  TypeGenreVisibiliteActionAssistance Visibilite() override;
  void Execute() override;

protected:
  ~TAAS_ContacterParMailAdminServeurOrx() override = default;

private:
  const TypeDonneesActionAssistanceCP FDonneesCP;
  const TypeDonneesActionAssistanceAdminServeur FDonneesAS;
  const TLanceurAssistantCourrierAssistance FLanceur;
};

// The establishment's customer account: shown when the customer number is known and the country of
// distribution is France, Italy or Switzerland.
class TAAS_AccesEspaceClientCP final : public TActionService {
  NORVIK_CLASSE(TAAS_AccesEspaceClientCP, TActionService);

  // AAvecInfosNominatives: the user's names and address go with the request.
  TAAS_AccesEspaceClientCP(const TypeDonneesActionAssistanceCP& ADonneesCP, bool AAvecInfosNominatives,
                           const String& ANom = {}, const String& APrenom = {}, const String& AEmail = {});

  TypeGenreVisibiliteActionAssistance Visibilite() override;
  void Execute() override;

protected:
  ~TAAS_AccesEspaceClientCP() override = default;

private:
  const TypeDonneesActionAssistanceCP FDonneesCP;
  const bool FAvecInfosNominatives;
  const String FNom;
  const String FPrenom;
  const String FEmail;
};

// Never shown: the update is offered by the update service.
class TAAS_AccesTelechargementMiseAJour final : public TActionService {
  NORVIK_CLASSE(TAAS_AccesTelechargementMiseAJour, TActionService);

  explicit TAAS_AccesTelechargementMiseAJour(const TypeDonneesActionAssistanceCP& ADonneesCP);

  TypeGenreVisibiliteActionAssistance Visibilite() override {
    return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
  }
  void Execute() override;

protected:
  ~TAAS_AccesTelechargementMiseAJour() override = default;

private:
  const TypeDonneesActionAssistanceCP FDonneesCP;
};
