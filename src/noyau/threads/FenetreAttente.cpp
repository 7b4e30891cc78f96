#include "messagerie/fenetres/FenetreAttenteMessagerie.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

TFenetreAttenteMessagerie::TFenetreAttenteMessagerie() {
  IRef<IFabriqueProgression> Fabrique;
  if (!TSingletonDictionnaireExtensions::TryGet(Fabrique)) return;
  FProgression = Fabrique->CreerProgression(TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie}, {});
  FProgression->Afficher();
}

TFenetreAttenteMessagerie::~TFenetreAttenteMessagerie() {
  if (FProgression) FProgression->Masquer();
}
