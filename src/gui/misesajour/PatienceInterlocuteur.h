#pragma once
// The wait of the console's remote calls: from the first exchange on, the other windows are disabled and the
// cursor is the hourglass; past three seconds (on the application's clock) a wait window shows, whose
// "&Interrompre" ends every exchange in progress. The window goes with the last exchange, whatever ended it.
// Main thread only: Surveiller runs at idle time inside the calls' nested wait.

#include "communication/invocation/GestionAttenteMaxInterlocuteur.h"

#include "noyau/threads/ZvPatience.h"

inline constexpr TChaineRessource RS_AppelInterrompuParUtilisateur{u"Appel interrompu sur demande de l'utilisateur",
                                                                   u"RS_AppelInterrompuParUtilisateur"};

class TPatienceInterlocuteur : public TGestionAttenteMaxInterlocuteur {
  NORVIK_CLASSE(TPatienceInterlocuteur, TGestionAttenteMaxInterlocuteur);

  // The windows made only when shown; AAvecInterruption gives them the "&Interrompre" button.
  explicit TPatienceInterlocuteur(bool AAvecInterruption);

  void VerifierEchanges() override;
  // Whether the window may show; a descendant may refuse it.
  virtual bool PeutAfficherPatience() { return true; }

  static constexpr Int64 DelaiAffichageMs = 3000;

protected:
  void Activer() override;
  void Desactiver() override;

private:
  const bool FAvecInterruption;
  const IRef<IFabriqueProgression> FFabrique;
  IRef<IProgression> FProgression;
  Int64 FEcheanceAffichage = 0;
};
