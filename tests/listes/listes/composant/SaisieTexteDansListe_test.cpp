// The keys that end an entry on a list's creation row.

#include "listes/listes/composant/SaisieTexteDansListe.h"

#include <gtest/gtest.h>

namespace {

TEST(ToucheValidationCreation, RetourTabulationEtDroite) {
  const TShiftState Shift{TShiftStateItem::ssShift};
  const TShiftState Ctrl{TShiftStateItem::ssCtrl};
  struct Cas {
    const char* Nom;
    Word Touche;
    TShiftState Etat;
    bool ALaFin;
    bool Fin;
  };
  // Right ends the entry only at the end of the text unless Ctrl is held, and Shift leaves Tab
  // valid but not Enter.
  const Cas LCas[] = {
      {"Entrée", VK_RETURN, {}, false, true},
      {"Tab", VK_TAB, {}, false, true},
      {"Maj+Tab", VK_TAB, Shift, false, true},
      {"Droite en fin de texte", VK_RIGHT, {}, true, true},
      {"Ctrl+Droite", VK_RIGHT, Ctrl, false, true},
      {"Droite dans le texte", VK_RIGHT, {}, false, false},
      {"Maj+Entrée", VK_RETURN, Shift, false, false},
      {"Haut", VK_UP, {}, false, false},
      {"Bas", VK_DOWN, {}, false, false},
  };
  for (const Cas& C : LCas) {
    // Reset for each case: a key that does not end the entry must leave tvAucune, and a value from
    // the case before can't hide a missing write.
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    EXPECT_EQ(ToucheValidationCreation(C.Touche, C.Etat, false, C.ALaFin, Touche), C.Fin) << C.Nom;
    EXPECT_EQ(Touche, C.Fin ? TypeToucheDeValidation::tvRetour : TypeToucheDeValidation::tvAucune) << C.Nom;
  }
}

}  // namespace
