/*
 * Judges an address or a list with TOutilsAdresseMail, colours the font by the verdict and returns
 * it, so that EditerDesAdresses can add a hint on failure.
 */
#include "messagerie/fenetres/UtilitaireAdresseEmail.h"

#include "courrier/mime/OutilsAdresseMail.h"
#include "vcl/controles/StdCtrls.h"

namespace {

bool AppliquerCouleur(bool ACorrecte, TFont& AFont, bool AEstPourEdition) {
  // A correct address outside edition leaves the font untouched: a red set earlier stays.
  if (!ACorrecte)
    AFont.SetColor(CouleurAdresseMalFormee);
  else if (AEstPourEdition)
    AFont.SetColor(clWindowText);
  return ACorrecte;
}

}  // namespace

bool TUtilitaireAdresseEmail::SetFontPourAdresseMail(const String& AAdresseMail, TFont& AFont, bool AEstPourEdition) {
  return AppliquerCouleur(TOutilsAdresseMail::EstCorrectementFormee(AAdresseMail), AFont, AEstPourEdition);
}

bool TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(const String& AAdressesMail, TFont& AFont,
                                                           bool AEstPourEdition) {
  return AppliquerCouleur(TOutilsAdresseMail::SontCorrectementFormees(AAdressesMail), AFont, AEstPourEdition);
}

void TUtilitaireAdresseEmail::EditerDesAdresses(const String& AAdresseMail, TCustomEdit& AEdit) {
  AEdit.SetShowHint(false);
  // Cleared before the check, so that a corrected address does not keep the former hint.
  AEdit.SetHint({});
  AEdit.SetText(AAdresseMail);
  if (!SetFontPourMultiAdressesMail(AAdresseMail, AEdit.Font(), true)) {
    // "a;b" gets the plural text, "a" the singular one.
    AEdit.SetHint(AAdresseMail.contains(u';') ? UtilitaireAdresseEmail_RS_AdressesMalFormees.Chaine()
                                              : UtilitaireAdresseEmail_RS_AdresseMalFormee.Chaine());
    AEdit.SetShowHint(true);
  }
  // Repaints once text and colour are both set.
  AEdit.Invalidate();
}
