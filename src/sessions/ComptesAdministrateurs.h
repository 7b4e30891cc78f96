#pragma once
// The administrator accounts of a relay: login, password and user identifier, held obfuscated. The serving
// side of the authentication services finds an account by the login fingerprint a console sends.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Exceptions.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <QList>

#include <optional>

inline constexpr TChaineRessource ComptesAdministrateurs_RS_LoginExistant{
    u"Un compte d'administrateur porte déjà cet identifiant.", u"ComptesAdministrateurs_RS_LoginExistant"};
inline constexpr TChaineRessource ComptesAdministrateurs_RS_LoginVide{
    u"L'identifiant d'un compte d'administrateur ne peut pas être vide.", u"ComptesAdministrateurs_RS_LoginVide"};

struct TypeCompteAdministrateur {
  TypeLoginOffusque Login;
  TypeMotDePasseOffusque MotDePasse;
  Cardinal IdentUtilisateur = 0;
  // The account of a new relay's installer: it only opens the creation of the first super-administrator.
  bool Installation = false;
};

class TComptesAdministrateurs final : public TObjetInterfacable {
  NORVIK_CLASSE(TComptesAdministrateurs, TObjetInterfacable);

  TComptesAdministrateurs() : TObjetInterfacable(true) {}

  // Identifiers from 1 on. An empty login, or one already there (case ignored), is refused.
  Cardinal Ajouter(const TypeLoginOffusque& ALogin, const TypeMotDePasseOffusque& AMotDePasse,
                   bool AInstallation = false);
  // No administrator yet: installation accounts do not count.
  bool EstVide() const;
  // The account whose login gives that fingerprint (obfuscated, as EmpreinteLogin makes it).
  std::optional<TypeCompteAdministrateur> TrouverParEmpreinte(const TBytes& AEmpreinteOffusquee) const;

private:
  ~TComptesAdministrateurs() override = default;

  QList<TypeCompteAdministrateur> FComptes;
};
