#include "gui/serveurs/ApplicationServeursFenetres.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "graphisme/fondation/I_Saisies.h"
#include "gui/serveurs/PatienceInterlocuteurAS.h"
#include "vcl/formes/Application.h"

IRef<IProgression> TApplicationServeursFenetres::CreerFenetrePatience(TZvPatienceOptions AOptions,
                                                                      const String& ACaption) {
  return ::CreerFenetrePatience(AOptions, ACaption);
}

IRef<IGestionAttenteMaxInterlocuteur> TApplicationServeursFenetres::CreerPatienceInterlocuteur(
    const IRef<TProgressionsServeur>& AProgressions) {
  return Creer<TPatienceInterlocuteurAS>(AProgressions);
}

bool TApplicationServeursFenetres::EstMinimisee() { return Application().EstMinimisee(); }

void TApplicationServeursFenetres::Terminer() {
  // The entry under way is validated, as the window's own closing does: the end waits for no answer.
  TSingletonGestionSaisies::SortirSiEnSaisie(false);
  Application().Terminate();
}
