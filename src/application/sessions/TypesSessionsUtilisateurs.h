#pragma once
// The vocabulary of user sessions: their identifier, their kind, the description of their user, and the
// records through which the current session is saved, restored and switched for impersonation.

#include "noyau/types/Type_StatutConnexion.h"
#include "plateforme/Guid.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

// All zero: the application session, or no user session in a request.
using TypeIdSession = TGUID;

enum class TypeGenreSessionUtilisateur : Byte { GSU_Applicative, GSU_ClientExecutable, GSU_ClientHttp, GSU_ApiRest };
BOOST_DESCRIBE_ENUM(TypeGenreSessionUtilisateur, GSU_Applicative, GSU_ClientExecutable, GSU_ClientHttp, GSU_ApiRest)

// "Applicative", "ClientExecutable", "ClientHttp", "ApiRest"; "???" for another ordinal.
String TexteGenreSessionUtilisateur(TypeGenreSessionUtilisateur AGenre);

struct TypeDescriptionUtilisateurSession {
  Byte Genre = 0;
  TypeStatutConnexion Statut = TypeStatutConnexion::AutoriseModif;
  // The who-instantiators accept a session only when it is 0.
  Byte Indicateur = 0;
  Cardinal IdentUtilisateur = 0;
  // HTTP-client sessions are listed and counted only when it is 4.
  Byte Categorie = 0;

  static TypeDescriptionUtilisateurSession Create(Byte AGenre, TypeStatutConnexion AStatut, Byte AIndicateur,
                                                  Cardinal AIdentUtilisateur, Byte ACategorie) {
    return {AGenre, AStatut, AIndicateur, AIdentUtilisateur, ACategorie};
  }
};

// The impersonation level that means that nothing was entered.
inline constexpr Integer CNiveauImpersonnalisationAucun = 2147483647;

struct TypeContexteImpersonnalisation {
  Integer NiveauImpersonnalisation = 0;
};
BOOST_DESCRIBE_STRUCT(TypeContexteImpersonnalisation, (), (NiveauImpersonnalisation))

struct TypeSauvegardeSessionCourante {
  TypeIdSession IdSession;
  Integer NiveauImpersonnalisation = -1;
};

enum class TypeEventImpactantSession : Byte { EIS_ChargementBase };
BOOST_DESCRIBE_ENUM(TypeEventImpactantSession, EIS_ChargementBase)
