#pragma once
// The state of an administered server, as the server bar, the banner and the pages show it.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource EtatServeur_RS_Inaccessible{u"Inaccessible", u"EtatServeur_RS_Inaccessible"};
inline constexpr TChaineRessource EtatServeur_RS_Eteint{u"Eteint", u"EtatServeur_RS_Eteint"};
inline constexpr TChaineRessource EtatServeur_RS_Arrete{u"Arrêté", u"EtatServeur_RS_Arrete"};
inline constexpr TChaineRessource EtatServeur_RS_EnService{u"En service", u"EtatServeur_RS_EnService"};

inline constexpr char16_t IconeDiodeVerte[] = u"DiodeVerte";
inline constexpr char16_t IconeDiodeRouge[] = u"DiodeRouge";

// ServiceWindows: 0 remote server, 1 local server whose system service is not installed, 2 installed.
// GenrePageErreur: 0 none, 1 the connection error page, 2 the kind's own page.
struct TypeEtatServeurAdministre {
  bool Connecte = false;
  Byte ServiceWindows = 0;
  Byte EtatGenre = 0;
  Byte GenrePageErreur = 0;
  bool EnService1 = false;
  bool EnService2 = false;
  bool EnService3 = false;

  // Every field but the error-page kind, which is not announced.
  bool MemeEtatAnnonce(const TypeEtatServeurAdministre& AAutre) const {
    return Connecte == AAutre.Connecte && ServiceWindows == AAutre.ServiceWindows && EtatGenre == AAutre.EtatGenre &&
           EnService1 == AAutre.EnService1 && EnService2 == AAutre.EnService2 && EnService3 == AAutre.EnService3;
  }
};

// The three conditions of a server in service.
struct TypeConditionsEnService {
  bool Condition1 = true;
  bool Condition2 = true;
  bool Condition3 = true;
};
