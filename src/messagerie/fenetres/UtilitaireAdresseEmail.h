#pragma once
// The address fields of the mail windows: a badly formed address, or list of addresses separated by ";",
// is drawn in red with a hint that explains it. Main thread.

#include "noyau/types/Couleurs.h"
#include "plateforme/ChaineRessource.h"

class TCustomEdit;
class TFont;

inline constexpr TChaineRessource UtilitaireAdresseEmail_RS_AdressesMalFormees{
    u"Au moins une des adresses e-mail est mal formée.", u"UtilitaireAdresseEmail_RS_AdressesMalFormees"};
inline constexpr TChaineRessource UtilitaireAdresseEmail_RS_AdresseMalFormee{
    u"Adresse e-mail est mal formée.", u"UtilitaireAdresseEmail_RS_AdresseMalFormee"};

// The red of a badly formed address.
inline constexpr TColor CouleurAdresseMalFormee = 0x1E00DC;

class TUtilitaireAdresseEmail final {
public:
  TUtilitaireAdresseEmail() = delete;

  // Whether the address is well formed: red when not, the window-text colour when it is and
  // AEstPourEdition.
  static bool SetFontPourAdresseMail(const String& AAdresseMail, TFont& AFont, bool AEstPourEdition);
  // The same for a list separated by ";".
  static bool SetFontPourMultiAdressesMail(const String& AAdressesMail, TFont& AFont, bool AEstPourEdition);
  // Shows the addresses in AEdit, with the colours of edition and the hint when one is badly formed.
  static void EditerDesAdresses(const String& AAdresseMail, TCustomEdit& AEdit);
};
