/*
 * Detects, applies and frees encodings, and reduces text to an ASCII file name. Ownership follows
 * one rule: the standard encodings are recognised by address and left alone, while LibererEncodage
 * deletes any other.
 */
#include "noyau/texte/EncodageTexte.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"

namespace {

bool EstEncodageStandard(const TEncoding* AEncodage) {
  return AEncodage == TEncoding::UTF8() || AEncodage == TEncoding::Unicode() ||
         AEncodage == TEncoding::BigEndianUnicode() || AEncodage == TEncoding::ANSI() ||
         AEncodage == TEncoding::Default();
}

String NomFichier(const String& ATexte, bool AGarderBlancs) {
  static const String Interdits = u"?*,\"~/\\<>:|"_s;
  // Best fit to ASCII: accented letters become their base letter.
  const String Ascii = SupprimerAccents(DevelopperLigatures(ATexte));
  String Nom;
  Nom.reserve(Ascii.size());
  for (const QChar C : Ascii) {
    const char16_t Code = C.unicode();
    // Tested after the folding, so "Été 1/2" gives "Ete_12". Code 127 is DEL, and surrogates drop
    // out as codes above it.
    if (Code < 32 || Code >= 127 || Interdits.contains(C)) continue;
    Nom += (Code == u' ' && !AGarderBlancs) ? QChar(u'_') : C;
  }
  // Tested on the filtered name: "./" has become "." by now and raises, with the original text in
  // the message.
  if (Nom.isEmpty() || Nom == u"."_s || Nom == u".."_s)
    throw EConvertError(EncodageTexte_RS_NomFichierImpossible_S, {ATexte});
  return Nom;
}

}  // namespace

void LibererEncodage(TEncoding*& AEncodage) {
  if (!EstEncodageStandard(AEncodage)) delete AEncodage;
  AEncodage = nullptr;
}

Integer DetecterEncodage(const TBytes& AOctets, TEncoding*& AEncodage, TEncoding* ADefaut) {
  // The caller's previous pointer is overwritten, not freed.
  AEncodage = nullptr;
  return TEncoding::GetBufferEncoding(AOctets, AEncodage, ADefaut ? ADefaut : TEncoding::Default());
}

String ConvertirParEncodage(const String& ATexte, TEncoding* AEncodage) {
  return AEncodage->GetString(AEncodage->GetBytes(ATexte));
}

String NomFichierValide(const String& ATexte) { return NomFichier(ATexte, false); }

String NomFichierValideAvecBlancs(const String& ATexte) { return NomFichier(ATexte, true); }
