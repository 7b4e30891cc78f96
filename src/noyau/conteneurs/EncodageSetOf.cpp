/*
 * Translates a set of ordinals to bracketed text and back. Encoding scans 0 to 255 and folds
 * consecutive members into runs; decoding checks the brackets, cuts the inside at commas, then
 * cuts each element at ".." into one ordinal or two bounds. Members are added as elements are
 * read.
 */
#include "noyau/conteneurs/EncodageSetOf.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Nombres.h"

#include <QList>

namespace {

// Trimmed text cut at each separator; a part before a separator keeps its own blanks, and a trailing
// separator adds no part, while a leading or doubled one gives an empty part.
QList<QStringView> Decouper(QStringView ATexte, QStringView ASeparateur) {
  // The parts are views into the caller's text, which must outlive them.
  QList<QStringView> Parties;
  for (QStringView Reste = RognerVue(ATexte); !Reste.isEmpty(); Reste = RognerVue(Reste)) {
    const qsizetype I = Reste.indexOf(ASeparateur);
    if (I < 0) {
      Parties.append(Reste);
      break;
    }
    Parties.append(Reste.first(I));
    Reste = Reste.sliced(I + ASeparateur.size());
  }
  return Parties;
}

bool LireOrdinal(QStringView ATexte, Byte& AOrdinal) {
  Integer V;
  if (!TryStrToInt(ATexte.toString(), V)) return false;
  // Keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
  AOrdinal = Byte(V & 0xFF);
  return true;
}

bool LireElement(QStringView AElement, TypeSetOfByte& ASetOf) {
  const QList<QStringView> Bornes = Decouper(AElement, u"..");
  Byte Bas, Haut;
  switch (Bornes.size()) {
  case 1:
    if (!LireOrdinal(Bornes[0], Bas)) return false;
    ASetOf.Inclure(Bas);
    return true;
  case 2:
    if (!LireOrdinal(Bornes[0], Bas) || !LireOrdinal(Bornes[1], Haut)) return false;
    // The counter is an int because a Byte would wrap from 255 to 0 and never end the loop.
    // Reversed bounds such as 5..3 add nothing yet count as valid.
    for (int O = Bas; O <= Haut; ++O)
      ASetOf.Inclure(Byte(O));
    return true;
  // A blank element gives no part and 1..2..3 gives three; both are refused.
  default: return false;
  }
}

void EcrireRun(String& ATexte, int ADernier, int ALongueur) {
  if (!ATexte.isEmpty()) ATexte += u',';
  // The first member is derived from the last: 3 with length 3 gives 1..3.
  if (ALongueur > 1) ATexte += QString::number(ADernier - ALongueur + 1) + u".."_s;
  ATexte += QString::number(ADernier);
}

}  // namespace

bool TEncodageSetOf::EncoderSetOfEnCHaine(String& AChaine, const TypeSetOfByte& ASetOf) {
  String Texte;
  int Run = 0;
  for (int J = 0; J <= 255; ++J) {
    if (ASetOf.Contient(Byte(J))) {
      ++Run;
    } else if (Run > 0) {
      EcrireRun(Texte, J - 1, Run);
      Run = 0;
    }
  }
  // A run that reaches 255 has no absent ordinal after it to trigger the write in the loop.
  if (Run > 0) EcrireRun(Texte, 255, Run);
  AChaine = u'[' + Texte + u']';
  return true;
}

bool TEncodageSetOf::DecoderChaineEnSetOf(const String& AChaine, TypeSetOfByte& ASetOf) {
  ASetOf = TypeSetOfByte();
  const QStringView Texte = RognerVue(AChaine);
  // The size test comes first, since front and back need a non-empty text.
  if (Texte.size() < 2 || Texte.front() != u'[' || Texte.back() != u']') return false;
  const QList<QStringView> Elements = Decouper(Texte.sliced(1, Texte.size() - 2), u",");
  for (QStringView Element : Elements)
    if (!LireElement(Element, ASetOf)) return false;
  return true;
}
