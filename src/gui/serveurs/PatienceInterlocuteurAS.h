#pragma once
// The wait of the calls made to an administered server: the console's wait window with "&Interrompre", held
// back while a wait window that the server itself opened is on screen, which already tells the user that the
// server works. Main thread only.

#include "gui/misesajour/PatienceInterlocuteur.h"
#include "serveurs/serveur/ProgressionsServeur.h"

class TPatienceInterlocuteurAS final : public TPatienceInterlocuteur {
  NORVIK_CLASSE(TPatienceInterlocuteurAS, TPatienceInterlocuteur);

  // AProgressions: the server's own wait windows.
  explicit TPatienceInterlocuteurAS(IRef<TProgressionsServeur> AProgressions)
      : TPatienceInterlocuteur(true), FProgressions(std::move(AProgressions)) {}

  bool PeutAfficherPatience() override;

private:
  const IRef<TProgressionsServeur> FProgressions;
};
