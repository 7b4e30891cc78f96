/*
 * Shows and hides the signs of a remote call in progress. Activer prepares the progress object
 * without showing it, VerifierEchanges polls it and shows it when due, and Desactiver drops it.
 */
#include "gui/misesajour/PatienceInterlocuteur.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"

#include "vcl/controles/Screen.h"

#include "noyau/dates/HorlogeApplication.h"

TPatienceInterlocuteur::TPatienceInterlocuteur(bool AAvecInterruption)
    : FAvecInterruption(AAvecInterruption), FFabrique(CreerFabriqueMerePatience(true)) {}

void TPatienceInterlocuteur::Activer() {
  TGestionAttenteMaxInterlocuteur::Activer();
  FEcheanceAffichage = THorlogeApplication::Maintenant() + DelaiAffichageMs;
  TZvPatienceOptions Options{TZvPatienceOption::ZVPOInfinie};
  if (FAvecInterruption) Options.Include(TZvPatienceOption::ZVPOAvecInterruption);
  FProgression = FFabrique->CreerProgression(Options, String());
  Screen().SetCursor(crHourGlass);
}

void TPatienceInterlocuteur::VerifierEchanges() {
  // FProgression is set only between Activer and Desactiver; a check outside that span does
  // nothing.
  if (!FProgression) return;
  if (FProgression->Interrompu()) {
    InterrompreEchanges(RS_AppelInterrompuParUtilisateur);
    return;
  }
  // With Activer at 10000 ms the deadline is 13000, so the window can show from the first check at
  // 13001 on.
  if (!FProgression->EstAffiche() && THorlogeApplication::Maintenant() > FEcheanceAffichage && PeutAfficherPatience())
    FProgression->Afficher();
}

void TPatienceInterlocuteur::Desactiver() {
  TGestionAttenteMaxInterlocuteur::Desactiver();
  Screen().SetCursor(crDefault);
  FProgression = nullptr;
}
