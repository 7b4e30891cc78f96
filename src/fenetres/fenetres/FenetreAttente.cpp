/*
 * Ties a progression created with ZVPOInfinie to the lifetime of one object.
 */
#include "fenetres/fenetres/FenetreAttente.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

TFenetreAttente::TFenetreAttente(const String& ATexte) {
  IRef<IFabriqueProgression> Fabrique;
  // The fallback factory is not deferred, so no pending record is involved.
  if (!TSingletonDictionnaireExtensions::TryGet(Fabrique)) Fabrique = CreerFabriqueMerePatience(false);
  FProgression = Fabrique->CreerProgression(TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie}, ATexte);
  FProgression->Afficher();
}

TFenetreAttente::~TFenetreAttente() { FProgression->Masquer(); }
