/*
 * Shows a relay's connected users on one page: a title, a red error label and the list itself, all
 * fed by the session service found through the relay's interlocutor. The page looks the service up
 * once for the list it builds, while the action behind the list's commands looks it up again at
 * each call. Refreshes come from the relay's subscription or from the action after a
 * disconnection, and each pass of the page reloads the list before recomputing title and label
 * from it.
 */
#include "console/pages/relais/FrameUtilisateursConnectesAS.h"

#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

IRef<IServiceInfosServeur> ServiceInfosServeur(TGestionServeurAdministreRelais& AServeur) {
  const IRef<IInterlocuteur> Interlocuteur = AServeur.GetInterlocuteurServeur(RoleServeur);
  if (!Interlocuteur) return nullptr;
  return Interlocuteur->GetListeProxies().GetService<IServiceInfosServeur>();
}

void TActionUtilisateursConnectesAS::Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode) {
  const IRef<IServiceInfosServeur> Service = ServiceInfosServeur(*FServeur);
  if (!Service) return;
  Service->DeconnecterClientConnecte(AIdSession, AMode);
  // Refreshed only after the request has returned: if it raises, the list stays as it was and the
  // error goes up.
  if (FActualisable) FActualisable->Actualiser();
}

TGUID TActionUtilisateursConnectesAS::GetIdSessionConsole() {
  const IRef<ISessionUtilisateur> Session =
      FServeur->GetGestionSessions()->GetGestionSessionCourante()->GetSessionCourante();
  // Without a current session the result is the null identifier, which the list protects as naming
  // no one.
  return Session ? Session->GetIdSession() : TGUID();
}

void TActionUtilisateursConnectesAS::DemanderInfosClients(const TypeSessionsClients& AClients) {
  if (const IRef<IServiceInfosServeur> Service = ServiceInfosServeur(*FServeur))
    Service->DemanderInfosClients(AClients);
}

TFrameUtilisateursConnectesAS::TFrameUtilisateursConnectesAS(
    TComponent* AOwner, TGestionServeurAdministreRelais* AServeur,
    const IRef<IGestionColonneApplication>& AGestionColonneApplication)
    : TComposantImplemente(AOwner), FServeur(AServeur) {
  IRef<IServiceInfosServeur> Service;
  // A failed lookup must not prevent the page from being built: the service stays nil, the list
  // stays empty and the message is kept for the label.
  try {
    Service = ServiceInfosServeur(*FServeur);
  } catch (const Exception& E) {
    FErreurService = Format(UtilisateursConnectes_RS_ListeIllisible_S, {E.Message()});
  }
  FPanelTitreConnections = new TZvPanelTitre(this);
  FPanelTitreConnections->SetParent(this);
  FPanelTitreConnections->SetAlign(TAlign::alTop);
  FLabelErreur = new TZvLabel(this);
  FLabelErreur->SetParent(this);
  FLabelErreur->SetAlign(TAlign::alTop);
  TFont Police = FLabelErreur->Font();
  Police.SetColor(clRed);
  FLabelErreur->SetFont(Police);
  FFrameListe = new TFrameUtilisateurConnecte(this, Service);
  FFrameListe->SetAction(Creer<TActionUtilisateursConnectesAS>(FServeur));
  FFrameListe->SetParent(this);
  FFrameListe->SetAlign(TAlign::alClient);
  FFrameListe->SetGestionColonneApplication(AGestionColonneApplication);
  MettreAJourTitre();
  // Subscribed last, since a refresh uses the list, the title and the label; the destructor
  // unsubscribes with the same arguments.
  FServeur->AbonnerActualisation(this, false);
}

TFrameUtilisateursConnectesAS::~TFrameUtilisateursConnectesAS() { FServeur->DesabonnerActualisation(this, false); }

void TFrameUtilisateursConnectesAS::Actualiser() {
  FFrameListe->Actualiser();
  MettreAJourTitre();
}

void TFrameUtilisateursConnectesAS::MettreAJourTitre() {
  String Titre = UtilisateursConnectes_RS_Titre.Chaine();
  if (FFrameListe->ServeurModeExclusif()) Titre += u" (*)"_s;
  FPanelTitreConnections->SetCaption(Titre);
  // The creation error wins over the list's reading error, as a list built without service has
  // nothing to read.
  const String Erreur = FErreurService.isEmpty() ? FFrameListe->ErreurLecture() : FErreurService;
  FLabelErreur->SetCaption(Erreur);
  FLabelErreur->SetVisible(!Erreur.isEmpty());
}

TInstanciateurUtilisateurConnectesAS::TInstanciateurUtilisateurConnectesAS(
    TGestionServeurAdministreRelais* AServeur, const IRef<IGestionColonneApplication>& AGestionColonneApplication)
    : TInstanciateurFrameAS(AServeur), FGestionColonneApplication(AGestionColonneApplication) {}

TControl* TInstanciateurUtilisateurConnectesAS::CreerFrame(TComponent* AOwner) {
  // The cast relies on the constructor, which takes no other kind of server.
  return new TFrameUtilisateursConnectesAS(AOwner, static_cast<TGestionServeurAdministreRelais*>(GetEntite()),
                                           FGestionColonneApplication);
}
