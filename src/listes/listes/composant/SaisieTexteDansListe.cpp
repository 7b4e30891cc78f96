/*
 * Opens a one-line entry over the grid's current cell and returns once it ends. The port entry
 * builds on the text entry, which chooses the rectangle and the key test, then hands over to
 * SaisirSurPlaceDansRect. On the creation row the caller's key test is replaced by
 * ToucheValidationCreation.
 */
#include "listes/listes/composant/SaisieTexteDansListe.h"

#include "controles/controles/saisies/SaisieSurPlace.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/systeme/PortsTcp.h"

#include <array>

bool ToucheValidationCreation(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                              TypeToucheDeValidation& AToucheValidation) {
  static constexpr std::array<Word, 3> Touches{VK_RETURN, VK_TAB, VK_RIGHT};
  // A working copy receives the key that was recognised, so the caller's value stays untouched
  // when the test fails. On success that detail is dropped: Tab or Right is reported as tvRetour,
  // just like Enter.
  TypeToucheDeValidation Touche = AToucheValidation;
  if (!TesterToucheDeValidation(Touches, AKey, AShift, ACurseurAuDebut, ACurseurALaFin, Touche)) return false;
  AToucheValidation = TypeToucheDeValidation::tvRetour;
  return true;
}

bool SaisirTexteDansListe(TNorvikListe* AGrille, Integer ALongueurMax, bool AAutoSelect, bool ARefuserVide,
                          TypeTestToucheValidation ATest, TypeToucheDeValidation& AToucheFinale, String& ATexte) {
  // The grid enters a new row on its creation row.
  const TListCoord Cellule = AGrille->CelluleCourante();
  const bool Creation = AGrille->EstLigneCreation(Cellule);
  // The tracked rectangle holds what the list or a split cell made of it.
  const TRect Rect = AGrille->Edition().CelluleSuivie()
                         ? AGrille->Edition().RectEdition()
                         : AGrille->Edition().GetRectEditionCellule(Cellule.X, Cellule.Y, 0, true);
  // The creation row's test takes the place of ATest even when the caller gave none.
  return SaisirSurPlaceDansRect(AGrille, Rect, ALongueurMax, AAutoSelect, ARefuserVide,
                                Creation ? ToucheValidationCreation : ATest, AToucheFinale, ATexte, nullptr, !Creation);
}

bool SaisirPortTcpDansListe(Word& APort, TNorvikListe* AGrille, TypeToucheDeValidation& AToucheValidation,
                            bool ARefuserVide, const QList<Word>& APortsInterdits) {
  // Texte goes in as the current port and comes back as what was typed.
  String Texte = PortTcpEnChaine(APort);
  // The order matters: the port is examined only after a validated entry, so a cancelled one
  // returns false with APort unchanged. The text may have up to 30 characters, more than a number
  // needs, since a service name is accepted too.
  return SaisirTexteDansListe(AGrille, 30, true, ARefuserVide, &ToucheValidationRetourTabulation, AToucheValidation,
                              Texte) &&
         AccepterPortTcpSaisi(Texte, true, 0, APortsInterdits, APort);
}
