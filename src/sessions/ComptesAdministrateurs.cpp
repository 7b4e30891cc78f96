/*
 * Keeps administrator accounts in a list that hands out identifiers, tells whether a real
 * administrator exists yet, and finds an account from a login fingerprint by recomputing that of
 * each stored login.
 */
#include "sessions/ComptesAdministrateurs.h"

#include "securite/identifiants/EmpreinteIdentifiants.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <algorithm>

Cardinal TComptesAdministrateurs::Ajouter(const TypeLoginOffusque& ALogin, const TypeMotDePasseOffusque& AMotDePasse,
                                          bool AInstallation) {
  if (ALogin.EnClair().isEmpty()) throw Exception(ComptesAdministrateurs_RS_LoginVide);
  for (const TypeCompteAdministrateur& Compte : FComptes)
    if (Compte.Login.MemeValeurQue(ALogin)) throw Exception(ComptesAdministrateurs_RS_LoginExistant);
  // The identifier is the account's position plus one: the first account gets 1, the third gets 3.
  // Installation accounts take a number too.
  const auto Ident = static_cast<Cardinal>(FComptes.size() + 1);
  FComptes.append({ALogin.Dupliquer(), AMotDePasse.Dupliquer(), Ident, AInstallation});
  return Ident;
}

bool TComptesAdministrateurs::EstVide() const {
  // True for an empty list as well, since all_of holds over no elements.
  return std::all_of(FComptes.begin(), FComptes.end(),
                     [](const TypeCompteAdministrateur& ACompte) { return ACompte.Installation; });
}

std::optional<TypeCompteAdministrateur> TComptesAdministrateurs::TrouverParEmpreinte(
    const TBytes& AEmpreinteOffusquee) const {
  TBytes Recue;
  if (!TryDesoffusquer(AEmpreinteOffusquee, Recue)) return std::nullopt;
  for (const TypeCompteAdministrateur& Compte : FComptes)
    if (DesoffusquerOctets(EmpreinteLogin(Compte.Login)) == Recue) return Compte;
  return std::nullopt;
}
