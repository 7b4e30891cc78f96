#pragma once
// The console lock: a locked entry waits for a login before the console uses it again. The lock itself
// (delay, activity watch, button, delay menu) is made by the window level, which registers it in the
// extension registry; the entries only ask it to lock or unlock and tell it when their server comes and
// goes. Main thread.

#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Interface.h"

class TEntiteAdministrable;
// The lock button of the main window, drawn by the window level.
class TZvFlatBoutonImage;

// AVerrou: the state told by the change, that of whichever entry changed (a server that connects or drops
// in the background included), or the state asked for; the active entry's own is EstVerrouille.
struct TEvenementNotificationChangementVerrouillageIU
    : TEvenement<TEvenementNotificationChangementVerrouillageIU, void(bool AVerrou)> {};

struct IVerrouillageAdministrationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{11D06ACE-8587-4595-AE56-447F8DE02458}");

  virtual bool EstVerrouille() = 0;
  // Nothing when the state is already AVerrouiller, else AppliquerVerrouillage.
  virtual void ChangerVerrouillage(bool AVerrouiller) = 0;
  // Every entry; the activity watch stops.
  virtual void VerrouillerTout() = 0;
  // The active entry only; the watch runs while an entry is unlocked. The subscribers hear of the state
  // asked for, even when the change raised.
  virtual void AppliquerVerrouillage(bool AVerrouiller) = 0;
  // The delay of the automatic lock, in seconds; setting it saves it and applies it at once.
  virtual Integer GetDelai() = 0;
  virtual void SetDelai(Integer ASecondes) = 0;
  virtual void ActiverSurveillance(bool AActiver) = 0;
  // When the automatic lock falls due if no activity is seen.
  virtual TDateTime GetHeureVerrouillage() = 0;
  // Makes ABouton the lock button: a click toggles the active entry's lock, a right click offers the delays.
  virtual void InitialiserBouton(TZvFlatBoutonImage* ABouton) = 0;
  // Down while the active entry is unlocked.
  virtual void MettreAJourBouton(TZvFlatBoutonImage* ABouton) = 0;
  virtual TInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU> GetInvocateurAbonnes() = 0;

protected:
  ~IVerrouillageAdministrationAuthentification() = default;
};

// The same lock, told about one entry.
struct IVerrouillageAdminAS : IInterface {
  static constexpr TGUID IID = TGUID::De("{480F8B44-A289-45CE-8E93-314DC89C3350}");

  // Applies AVerrouiller to AEntite alone (its SetVerrouille) and tells the lock's subscribers, whichever entry
  // it is.
  virtual void VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) = 0;
  // An entry's own login or lock: only AEntite changes, and nothing when it is already in that state. For the
  // active entry this is ChangerVerrouillage; another entry changes unseen by the subscribers, whose state is
  // the active entry's. The watch runs while an entry is unlocked.
  virtual void ChangerVerrouillageEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) = 0;

protected:
  ~IVerrouillageAdminAS() = default;
};
