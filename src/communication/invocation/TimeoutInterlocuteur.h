#pragma once
// The wait-limit manager that interrupts the exchanges in progress once they have lasted longer than the
// library option DelaiAttenteMax (0: no limit). The deadline runs from the first exchange of a series until
// the list of exchanges is empty again: exchanges started meanwhile do not move it.

#include "communication/invocation/GestionAttenteMaxInterlocuteur.h"

inline constexpr TChaineRessource RS_DureeMaxDepassee{u"La durée d'exécution maximale est dépassée.",
                                                      u"RS_DureeMaxDepassee"};

class TTimeoutInterlocuteur final : public TGestionAttenteMaxInterlocuteur {
  NORVIK_CLASSE(TTimeoutInterlocuteur, TGestionAttenteMaxInterlocuteur);

  // The maximum duration is read once, here.
  TTimeoutInterlocuteur();

  void VerifierEchanges() override;

protected:
  void Activer() override;

private:
  Integer FDureeMax;
  Int64 FEcheance;
};
