#pragma once
// What the obfuscated login and password records share: the obfuscated UTF-8 bytes of the value and the
// comparison mode. The records are values with copy semantics; the clear text is produced only when asked.

#include "plateforme/Locale.h"
#include "plateforme/Types.h"
#include "securite/identifiants/OffuscationMemoire.h"

// The 32-bit mode code of the text form: bit 0 ignore case, bit 1 ignore non-spacing marks; the other bits
// are ignored when read.
Cardinal ModeComparaisonVersCode(TOptionsComparaison AMode);
TOptionsComparaison CodeVersModeComparaison(Cardinal ACode);

namespace valeur_offusquee {

// Obfuscated UTF-8 bytes of the text without the characters up to U+0020 at both ends.
TBytes OffusquerRogne(const String& AValeur);
// Upper-case hexadecimal of the bytes, then the 8 digits of the mode code in memory order.
String VersHexa(const TBytes& AValeur, TOptionsComparaison AMode);
// The reverse; a malformed text (shorter than 8 characters, odd length, a character that is no digit)
// raises EConvertError "Valeur héxadécimale incorrecte". The bytes are not checked here.
void DepuisHexa(const String& ATexte, TBytes& AValeur, TOptionsComparaison& AMode);

}  // namespace valeur_offusquee

// ModeParDefaut is the mode given to a value stored from clear text.
template <class TDerive, int ModeParDefaut>
struct TypeValeurOffusquee {
  TBytes ValeurOffusquee;
  TOptionsComparaison ModeComparaison;

  static TDerive Create(const String& AValeur) {
    TDerive Resultat;
    Resultat.SetValeur(AValeur);
    return Resultat;
  }
  static TDerive CreateHexa(const String& AValeurHexa) {
    TDerive Resultat;
    Resultat.SetValeurHexa(AValeurHexa);
    return Resultat;
  }

  void SetValeur(const String& AValeur) {
    ValeurOffusquee = valeur_offusquee::OffusquerRogne(AValeur);
    ModeComparaison = TOptionsComparaison::fromInt(ModeParDefaut);
  }
  // Raises "Erreur de déssoffuscation." when the bytes are damaged, or when no value was ever given.
  String EnClair() const;
  // A record never given a value reads as empty.
  String EnClairOuVide() const { return ValeurOffusquee.isEmpty() ? String() : EnClair(); }

  String ValeurHexa() const { return valeur_offusquee::VersHexa(ValeurOffusquee, ModeComparaison); }
  void SetValeurHexa(const String& AValeurHexa) {
    valeur_offusquee::DepuisHexa(AValeurHexa, ValeurOffusquee, ModeComparaison);
  }

  // Under the union of the two modes.
  static int Comparer(const TDerive& AGauche, const TDerive& ADroite);
  bool MemeValeurQue(const TDerive& AAutre) const { return Comparer(static_cast<const TDerive&>(*this), AAutre) == 0; }
  TDerive Dupliquer() const {
    TDerive Copie;
    Copie.ValeurOffusquee = TBytes(ValeurOffusquee.constData(), ValeurOffusquee.size());
    Copie.ModeComparaison = ModeComparaison;
    return Copie;
  }
};

template <class TDerive, int ModeParDefaut>
String TypeValeurOffusquee<TDerive, ModeParDefaut>::EnClair() const {
  return DesoffusquerChaine(ValeurOffusquee);
}

template <class TDerive, int ModeParDefaut>
int TypeValeurOffusquee<TDerive, ModeParDefaut>::Comparer(const TDerive& AGauche, const TDerive& ADroite) {
  return ComparerOffusques(AGauche.ValeurOffusquee, ADroite.ValeurOffusquee,
                           AGauche.ModeComparaison | ADroite.ModeComparaison);
}
