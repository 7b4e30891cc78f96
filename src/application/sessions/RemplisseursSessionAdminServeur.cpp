/*
 * Gives administration sessions their who-object and their rights in two stages. An instantiator
 * accepts a login by session kind, indicator and user identifier and creates the who-object; a
 * filler later recognises that object in the session and adds a matching rights extension. Both
 * instantiators create the same class, so the user identifier alone separates an ordinary
 * administrator from the anonymous one. The tests on it exclude each other, so a session receives
 * rights from at most one of the two fillers.
 */
#include "application/sessions/RemplisseursSessionAdminServeur.h"

#include "application/sessions/I_SessionUtilisateur.h"
#include "application/sessions/Qui.h"
#include "noyau/types/DroitAdministrationServeur.h"

namespace {

constexpr Integer CDroitsAdminAnonyme = 8;

// Shared by both Accepte methods, so the two cover the same kinds; applicative and REST API
// sessions are refused.
bool GenreAdministrable(TypeGenreSessionUtilisateur AGenre) {
  return AGenre == TypeGenreSessionUtilisateur::GSU_ClientExecutable ||
         AGenre == TypeGenreSessionUtilisateur::GSU_ClientHttp;
}

// The session's administrator who-object, nil for any other; nil too when option bit 0 is set.
TQuiAdminServeur* QuiAdmin(ISessionUtilisateur* ASession) {
  // Options 1 or 3 stop here, option 2 goes on. The test comes before GetQui, which raises on a
  // frozen session.
  if (ASession->GetOptions() & 1) return nullptr;
  return dynamic_cast<TQuiAdminServeur*>(ASession->GetQui());
}

}  // namespace

bool TInstanciateurQuiAdministratifAS::Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession&, void*,
                                               Byte AIndicateur, Cardinal AIdentUtilisateur) {
  return GenreAdministrable(AGenre) && AIndicateur == 0 && AIdentUtilisateur != IdentUtilisateurAucun &&
         AIdentUtilisateur != IdentUtilisateurAdminAnonyme;
}

TQui* TInstanciateurQuiAdministratifAS::CreerQui(TypeGenreSessionUtilisateur, const TypeIdSession&, void*, Byte,
                                                 Cardinal AIdentUtilisateur, Integer) {
  return Creer<TQuiAdminServeur>(AIdentUtilisateur);
}

bool TRemplisseurSessionAdministratifAS::EstConcerne(ISessionUtilisateur* ASession) {
  TQuiAdminServeur* const Qui = QuiAdmin(ASession);
  if (!Qui) return false;
  const Cardinal Ident = Qui->GetIdentUtilisateur();
  return Ident != 0 && Ident != IdentUtilisateurAdminAnonyme && Ident != IdentUtilisateurAucun;
}

void TRemplisseurSessionAdministratifAS::Remplir(ISessionUtilisateur* ASession) {
  // Revalider empties the extensions and runs the fillers again, so each revalidation stores a new
  // rights object.
  ASession->AjouterExtension(
      IDroitAdministrationServeur::IID,
      IRef<IDroitAdministrationServeur>(Creer<TDroitAdministrationServeurSuperAdministrateur>()));
}

bool TInstanciateurQuiAdminServeurAnonyme::Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession&, void*,
                                                   Byte AIndicateur, Cardinal AIdentUtilisateur) {
  return GenreAdministrable(AGenre) && AIndicateur == 0 && AIdentUtilisateur == IdentUtilisateurAdminAnonyme;
}

TQui* TInstanciateurQuiAdminServeurAnonyme::CreerQui(TypeGenreSessionUtilisateur, const TypeIdSession&, void*, Byte,
                                                     Cardinal AIdentUtilisateur, Integer) {
  return Creer<TQuiAdminServeur>(AIdentUtilisateur);
}

bool TRemplisseurSessionAdminServeurAnonyme::EstConcerne(ISessionUtilisateur* ASession) {
  TQuiAdminServeur* const Qui = QuiAdmin(ASession);
  return Qui && Qui->GetIdentUtilisateur() == IdentUtilisateurAdminAnonyme;
}

void TRemplisseurSessionAdminServeurAnonyme::Remplir(ISessionUtilisateur* ASession) {
  // Stored under the same IID as the super-administrator rights, so readers look up one interface
  // whichever filler ran.
  ASession->AjouterExtension(
      IDroitAdministrationServeur::IID,
      IRef<IDroitAdministrationServeur>(Creer<TDroitAdministrationServeur>(CDroitsAdminAnonyme)));
}
