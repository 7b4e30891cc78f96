#pragma once
// The handler behind the message-box service in the graphical application: each request becomes a skinned
// message box, its texts laid out as HTML (a dialog with check boxes), or, with a control to show, the
// plain box of its kind around that control. While the stop dialog names its buttons (NomsBoutonsAffiches),
// its box carries exactly the buttons asked, with those names, and answers as the system numbers them.
// Main thread only.

#include "fenetres/fenetres/ZvBoiteDeDialogue.h"

#include "application/I_MessageSimple.h"

#include "objets/serialisation/Resultat.h"

class TGestionMessageSimpleSkin final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
  NORVIK_CLASSE(TGestionMessageSimpleSkin, TObjetInterfacable);

  // AGenreGestionnaire: what GetGenreGestionnaire answers (true: 1).
  explicit TGestionMessageSimpleSkin(bool AGenreGestionnaire);

  // Not shown, the cancelling answer of the buttons, and a trace line.
  Integer AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                          TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool AAttendre,
                          Byte AModeEmpilement, Byte AOption) override;
  // A dialog that closes by itself after ADelaiMs (0: never), answering 0 then.
  Integer AfficherMessageAvecDelai(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                   TMsgDlgButtons ABoutons, bool AAttendre, Byte AModeEmpilement,
                                   Byte AOption) override;
  Integer GetGenreGestionnaire() override { return FGenreGestionnaire ? 1 : 0; }

protected:
  ~TGestionMessageSimpleSkin() override = default;

private:
  bool FGenreGestionnaire;
};

// The dialog's button that stands for one of the service's set ABoutons; ZvBAucun for those that add none.
TZvBDBouton BoutonTraduit(TMsgDlgBtn ABouton, TMsgDlgButtons ABoutons);
// The dialog's buttons for the service's set: yes, no, cancel, OK (cancel and OK together) or close,
// retry, yes to all and no to all.
TZvBDBoutons TraduireBoutons(TMsgDlgButtons ABoutons);

// Shows the result's text with its details; a cancellation with AIgnorerAnnulation answers 1 unshown.
Integer AfficherResultat(const IRef<IResultat>& AResultat, const String& ATitre, bool AIgnorerAnnulation,
                         Byte AModeEmpilement, bool AAjusterLargeur);
