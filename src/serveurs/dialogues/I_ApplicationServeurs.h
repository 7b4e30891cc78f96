#pragma once
// What the administered servers need of the application beyond its dialogs: the wait windows that a server
// opens on the console, the wait window of the calls made to a server, whether the application is minimised,
// and its end. The window level registers it in the extension registry; without it no such window shows and a
// server cannot end the application.

#include "noyau/threads/ZvPatience.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IGestionAttenteMaxInterlocuteur;
class TProgressionsServeur;

struct IApplicationServeurs : IInterface {
  static constexpr TGUID IID = TGUID::De("{769AAC42-D689-45AE-96D0-A808D120B570}");

  // A new wait window, hidden; it goes with its last reference.
  virtual IRef<IProgression> CreerFenetrePatience(TZvPatienceOptions AOptions, const String& ACaption) = 0;
  // The wait-limit manager of the calls made to a server: a wait window whose "&Interrompre" ends them, held
  // back while one of AProgressions' windows is on screen; nil keeps the library's time limit.
  virtual IRef<IGestionAttenteMaxInterlocuteur> CreerPatienceInterlocuteur(
      const IRef<TProgressionsServeur>& AProgressions) = 0;
  virtual bool EstMinimisee() = 0;
  // Asks the application to end once its loop comes back.
  virtual void Terminer() = 0;

protected:
  ~IApplicationServeurs() = default;
};
