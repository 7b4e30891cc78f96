/*
 * Rewrites line breaks in one style and wraps long lines. Wrapping splits the text at the given
 * separator, passes each piece to CouperLigne and puts the separator back between them; the style
 * and default versions only choose that separator.
 */
#include "noyau/texte/SautsDeLigne.h"

#include "plateforme/Exceptions.h"

namespace {

String SautDeLigne(TTextLineBreakStyle AStyle) { return AStyle == TTextLineBreakStyle::tlbsLF ? u"\n"_s : u"\r\n"_s; }

// Appends one line without line break, wrapped to AMaxLargeur.
void CouperLigne(QStringView ALigne, const String& ASautDeLigne, qsizetype AMaxLargeur, String& AResultat) {
  while (ALigne.size() > AMaxLargeur) {
    const qsizetype Blanc = ALigne.first(AMaxLargeur).lastIndexOf(u' ');
    // The blank stays at the end of the cut line: "abc defgh" at width 5 gives "abc " and "defgh".
    // The cut is at least 1 for a width of 1 or more, so the loop always advances.
    const qsizetype Coupure = Blanc < 0 ? AMaxLargeur : Blanc + 1;
    AResultat += ALigne.first(Coupure);
    AResultat += ASautDeLigne;
    ALigne = ALigne.sliced(Coupure);
  }
  AResultat += ALigne;
}

}  // namespace

String AjusterFinsDeLigne(const String& ATexte, TTextLineBreakStyle AStyle) {
  const String Saut = SautDeLigne(AStyle);
  String Resultat;
  Resultat.reserve(ATexte.size());
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    const QChar C = ATexte[I];
    if (C == u'\r') {
      // Skips the LF of a CR LF pair, which would otherwise yield two breaks.
      if (I + 1 < ATexte.size() && ATexte[I + 1] == u'\n') ++I;
      Resultat += Saut;
    } else if (C == u'\n') {
      Resultat += Saut;
    } else {
      Resultat += C;
    }
  }
  return Resultat;
}

String AjusterFinsDeLigneDefaut(const String& ATexte) { return AjusterFinsDeLigne(ATexte, DefaultTextLineBreakStyle); }

String CouperLignes(const String& ATexte, const String& ASautDeLigne, Integer AMaxLargeur) {
  if (AMaxLargeur < 1) throw EArgumentOutOfRangeException(SautsDeLigne_RS_LargeurIncorrecte_D, {AMaxLargeur});
  if (ATexte.size() <= AMaxLargeur) return ATexte;
  String Resultat;
  Resultat.reserve(ATexte.size() + ATexte.size() / AMaxLargeur * (ASautDeLigne.size() + 1));
  QStringView Reste(ATexte);
  // An empty separator would be found at position 0 without ever advancing; the whole text is then
  // handled as one line below.
  while (!ASautDeLigne.isEmpty()) {
    const qsizetype Position = Reste.indexOf(ASautDeLigne);
    if (Position < 0) break;
    CouperLigne(Reste.first(Position), ASautDeLigne, AMaxLargeur, Resultat);
    Resultat += ASautDeLigne;
    Reste = Reste.sliced(Position + ASautDeLigne.size());
  }
  CouperLigne(Reste, ASautDeLigne, AMaxLargeur, Resultat);
  return Resultat;
}

String CouperLignesStyle(const String& ATexte, Integer AMaxLargeur, TTextLineBreakStyle AStyle) {
  // Only breaks already in this style separate lines: with CR LF, a lone LF counts as an ordinary
  // character.
  return CouperLignes(ATexte, SautDeLigne(AStyle), AMaxLargeur);
}

String CouperLignesDefaut(const String& ATexte, Integer AMaxLargeur) {
  return CouperLignesStyle(ATexte, AMaxLargeur, DefaultTextLineBreakStyle);
}
