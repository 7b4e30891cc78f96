#pragma once
// The wait of the calls made to an administered server: the console's wait window with "&Interrompre", held
// back while a wait window that the server itself opened is on screen, which already tells the user that the
// server works. As the server chooses its window's options, which may leave out the interruption, a call under
// it ends once the server has sent neither an answer nor a progress notice for the library's DelaiAttenteMax
// (0: no limit), read at the first exchange of each series. Main thread only.

#include "gui/misesajour/PatienceInterlocuteur.h"
#include "serveurs/serveur/ProgressionsServeur.h"

inline constexpr TChaineRessource RS_ServeurNeRepondPlus_D{
    u"Le serveur ne répond plus depuis %d s : l'appel est interrompu.", u"RS_ServeurNeRepondPlus_D"};

class TPatienceInterlocuteurAS final : public TPatienceInterlocuteur {
  NORVIK_CLASSE(TPatienceInterlocuteurAS, TPatienceInterlocuteur);

  // AProgressions: the server's own wait windows.
  explicit TPatienceInterlocuteurAS(IRef<TProgressionsServeur> AProgressions)
      : TPatienceInterlocuteur(true), FProgressions(std::move(AProgressions)) {}

  void TerminerEchange(IInterlocuteur* AInterlocuteur, Integer ANumero) override;
  void VerifierEchanges() override;
  bool PeutAfficherPatience() override;

protected:
  void Activer() override;

private:
  const IRef<TProgressionsServeur> FProgressions;
  Integer FSilenceMax = 0;
  // The series' start or its last answer.
  Int64 FDerniereReponse = 0;
};
