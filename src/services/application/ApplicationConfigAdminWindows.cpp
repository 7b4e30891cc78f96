/*
 * Runs the administration window as an application of its own. Initialiser publishes the services
 * that the window's code looks up by interface, then decodes the request; CreerFichePrincipale
 * builds the window and lets it carry out that request. LibererFenetrePrincipale stops the update
 * client before the window goes, and Finaliser withdraws the services in the reverse order of
 * their publication. The decoded request, FParam, is shared by these steps and decides whether the
 * update client exists at all.
 */
#include "services/application/ApplicationConfigAdminWindows.h"

#include "application/BoucleApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "communication/DeclarationsMetaInfos.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "graphisme/fondation/GestionSkin.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "gui/misesajour/ClientBasNiveauSvcMajGraphique.h"
#include "gui/misesajour/ClientSvcMajGraphique.h"
#include "gui/serveurs/ExecutantConfigAdminAide.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "serveurs/misesajour/ClientBasNiveauSvcMaj.h"
#include "services/configadmin/FicheConfigAdminWindows.h"
#include "vcl/formes/Application.h"

#include <QFileInfo>

TApplicationConfigAdminWindows::TApplicationConfigAdminWindows(
    const IRef<IInformationApplication>& AInformationApplication, const String& AParam)
    : TApplicationNorvikFenetres(AInformationApplication, nullptr), FParamStr(AParam) {}

TApplicationConfigAdminWindows::~TApplicationConfigAdminWindows() = default;

IRef<IGestionMessageSimple> TApplicationConfigAdminWindows::CreerGestionnaireMessageSimple() {
  return IRef<IGestionMessageSimple>(Creer<TGestionMessageSimpleSkin>(true));
}

void TApplicationConfigAdminWindows::Initialiser() {
  // The base class comes first: the waiting, folder and information extensions fetched below are
  // expected to be there already.
  TApplicationNorvikFenetres::Initialiser();
  // Drawing goes on with a stand-in font when it is missing.
  ChargerPolicePelmFont();
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  AjouterExtension(IGestionSkin::IID, IRef<IGestionSkin>(Creer<TGestionSkin>()));
  AjouterExtension(IGestionCacheImages::IID, IRef<IGestionCacheImages>(Creer<TGestionCacheImages>(false, false)));
  const IRef<ISessionsClientsHttp> Sessions(Creer<TSessionsClientsHttp>(Information.Get(), Dossiers.Get(), true));
  AjouterExtension(ISessionsClientsHttp::IID, Sessions);
  // The page sends its machine changes through this extension, so it has to be published before
  // CreerFichePrincipale, whose request may already need it.
  AjouterExtension(IExecutantConfigAdminWindows::IID,
                   IRef<IExecutantConfigAdminWindows>(Creer<TExecutantConfigAdminAide>()));
  if (FParamStr.isEmpty()) {
    FParam = {};
    FParam.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices};
    // Without a request there is no title to show either: the program's file name serves.
    FParam.Titre = QFileInfo(TLigneDeCommande::ParamStr(0)).fileName();
  } else {
    FParam = DecoderParamConfigAdminWindows(FParamStr);
  }
  if (FParam.SignalementSvcMiseAJour) {
    // The client's interlocutor publishes and loads the framework's own services too.
    DeclarerMetaInfosCommunication();
    DeclarerServicesClientSvcMaj();
    // The client is built on the HTTP sessions and the settings, hence its place after them.
    // Nothing is started here: CreerFichePrincipale does that.
    const IRef<IPersistanceParametresApplicatif> Config = TPersistanceParametresApplicatif::CreateConfig(
        Information.Get(), Dossiers.Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee);
    const IRef<IClientBasNiveauSvcMaj> ClientBasNiveau(
        Creer<TClientBasNiveauSvcMajGraphique>(Information, Attente, Config, Sessions, TypeParamClientSvcMaj{}));
    AjouterExtension(IClientSvcMaj::IID, IRef<IClientSvcMaj>(Creer<TClientSvcMajGraphique>(ClientBasNiveau)));
  }
}

void TApplicationConfigAdminWindows::Finaliser() {
  // The update client goes first because it was built with the HTTP sessions that are withdrawn
  // two lines below.
  SupprimerExtension(IClientSvcMaj::IID);
  SupprimerExtension(IExecutantConfigAdminWindows::IID);
  SupprimerExtension(ISessionsClientsHttp::IID);
  SupprimerExtension(IGestionCacheImages::IID);
  SupprimerExtension(IGestionSkin::IID);
  TApplicationNorvikFenetres::Finaliser();
}

TCustomForm* TApplicationConfigAdminWindows::CreerFichePrincipale() {
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  // Same condition as in Initialiser, so the extension exists and is used without a null test.
  if (FParam.SignalementSvcMiseAJour) Extension<IClientSvcMaj>(false)->Demarrer();
  FFicheConfig = new TFicheConfigAdminWindows(nullptr, TContexteConfigAdminWindows::Machine());
  // False means that no tab is left. The page has then only posted its message, which needs the
  // message loop to run once while the window still exists.
  if (FFicheConfig->InitialiserConfiguration(FParam, Attente.Get())) return FFicheConfig;
  // Nothing to show: the request's messages, then the end.
  Application().ProcessMessages();
  FFicheConfig->Free();
  // Cleared at once, since LibererFenetrePrincipale may still run after the window has been freed.
  FFicheConfig = nullptr;
  Application().Terminate();
  return nullptr;
}

void TApplicationConfigAdminWindows::LibererFenetrePrincipale() {
  // Asked for with true and tested, unlike at the start: the end can come before the client was
  // published, for instance after a failure in Initialiser.
  if (FParam.SignalementSvcMiseAJour)
    if (const IRef<IClientSvcMaj> Client = Extension<IClientSvcMaj>(true)) Client->Arreter();
  // The main form, when there is one, is freed with it.
  TApplicationNorvikFenetres::LibererFenetrePrincipale();
  FFicheConfig = nullptr;
}
