#pragma once
// What the administered servers ask of the application through IApplicationServeurs: the wait windows a
// server opens, the wait handler of the calls made to it, whether the main window is minimised, and the end of the application. The window level
// registers one in the extension registry. Main thread only.

#include "serveurs/dialogues/I_ApplicationServeurs.h"

#include "noyau/modele/ObjetInterfacable.h"

class TApplicationServeursFenetres final : public TImplemente<TObjetInterfacable, IApplicationServeurs> {
  NORVIK_CLASSE(TApplicationServeursFenetres, TObjetInterfacable);

  TApplicationServeursFenetres() : TImplemente(true) {}

  IRef<IProgression> CreerFenetrePatience(TZvPatienceOptions AOptions, const String& ACaption) override;
  IRef<IGestionAttenteMaxInterlocuteur> CreerPatienceInterlocuteur(
      const IRef<TProgressionsServeur>& AProgressions) override;
  bool EstMinimisee() override;
  // After the entry under way is validated, so that what the user typed is kept.
  void Terminer() override;
};
