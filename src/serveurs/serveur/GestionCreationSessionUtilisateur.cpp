/*
 * Ties the console's user session to the login events of one server object. A successful login
 * creates the client session, and a locking log-out is passed on to the server. When the user base
 * is announced as ready, a deferred treatment polls the authentication service and then calls
 * ReLoguer, whose notification comes back to SurReussiteLogin with the new session.
 */
#include "serveurs/serveur/GestionCreationSessionUtilisateur.h"

#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

namespace {

// Ready once the server reports its user base ready: then logs in again with the credentials kept.
class TTraitementDiffereCreerSessionComplete final : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereCreerSessionComplete, TTraitementDiffereAbonneEntiteAdministrable);

  explicit TTraitementDiffereCreerSessionComplete(TGestionServeurAdministre* AServeur)
      : TTraitementDiffereAbonneEntiteAdministrable(AServeur), FServeur(AServeur) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    const TypeEtatTraitementDiffere Etat = TTraitementDiffereAbonneEntiteAdministrable::GetEtat(ATerminee);
    // The base class decides first; the server is questioned only when it answers ready.
    if (Etat != TypeEtatTraitementDiffere::etdPret) return Etat;
    const auto Service = FServeur->TryGetService<IServiceASAuthentification>();
    if (!Service) return TypeEtatTraitementDiffere::etdPasEncore;
    try {
      switch (Service->BaseUtilisateursPrete()) {
      case TypeEtatBaseUtilisateurPrete::EBUP_Prete: return TypeEtatTraitementDiffere::etdPret;
      case TypeEtatBaseUtilisateurPrete::EBUP_EnAttente: return TypeEtatTraitementDiffere::etdPasEncore;
      // Any other answer means that waiting is pointless, so the treatment unbinds from the entity
      // and gives up.
      default: break;
      }
    } catch (const Exception&) {
      // A failed call is taken as temporary: the question is put again at a later poll.
      return TypeEtatTraitementDiffere::etdPasEncore;
    }
    Delier();
    return TypeEtatTraitementDiffere::etdAbandonner;
  }

  bool Executer() override {
    // FServeur is a plain pointer that nothing here clears, so the entity link is tested before it
    // is used.
    if (GetEntite()) FServeur->ReLoguer(true);
    Delier();
    return true;
  }

private:
  TGestionServeurAdministre* FServeur;
};

}  // namespace

TGestionCreationSessionUtilisateur::TGestionCreationSessionUtilisateur(TGestionServeurAdministre* AServeur)
    : TImplemente(true), FServeur(AServeur) {
  FServeur->GetInvocateurLogin().Abonner(IRef<IAbonneEvenementLoginServeurAdministre>(this));
}

// No destructor undoes the subscription made in the constructor, so this must be called while the
// server object still exists.
void TGestionCreationSessionUtilisateur::Detacher() {
  FServeur->GetInvocateurLogin().Desabonner(IRef<IAbonneEvenementLoginServeurAdministre>(this));
}

void TGestionCreationSessionUtilisateur::SurServeurBaseUtilisateursPret() {
  // Locking erases the kept credentials, so a new login on a locked entry would find nothing to
  // log in with.
  if (FServeur->EstInaccessible() || FServeur->EstVerrouille()) return;
  const IRef<ITraitementDiffere> Traitement(Creer<TTraitementDiffereCreerSessionComplete>(FServeur));
  FServeur->GetGestionTraitementDiffere()->AjouterTraitement(Traitement.Get(), false);
}

void TGestionCreationSessionUtilisateur::SurReussiteLogin(const TypeLoginOffusque&, const TypeIdSession& AIdSession,
                                                          Cardinal AIdentUtilisateur) {
  // Serves the first login and the one made by ReLoguer alike. AIdSession is the token the server
  // returned, while CreateGUID gives a fresh identifier at each call.
  const IRef<IInformationApplication> Console = FServeur->GetInformationConsole();
  FServeur->GetGestionSessions()->CreerSessionClientExecutable(
      Console->GetProduit(), Console->GetGenreApplication(), Console->GetVersion(), String(), false, TGUID(), false,
      AIdSession, CreateGUID(), TGUID(), TGUID(),
      TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, AIdentUtilisateur, 0),
      TypeModeDeLogin::ML_ModeAdministratif, true, 0);
}

void TGestionCreationSessionUtilisateur::SurDeLogin(bool ASurVerrouillage) {
  // Only a lock sends a log-out to the server; SetVerrouille is what announces it.
  if (!ASurVerrouillage) return;
  const IRef<IInterlocuteur> Pair = FServeur->GetInterlocuteurServeur(RoleAdministration);
  if (!Pair) return;
  // One-way whatever the server published: the lock takes effect at once, even with a server that no longer
  // answers. The request leaves with the session still current and under the login's secret, both dropped
  // next.
  if (const auto Service = ServiceSansReponse<IServiceASAuthentificationAsync>(Pair->GetListeProxies()))
    Service->SeDeloguer();
}
