#include "noyau/conteneurs/EncodageSetOf.h"

#include "plateforme/Nombres.h"

#include <QList>

namespace {

// The RTL's Trim: everything up to and including the blank (code <= 32) goes, at both ends.
QStringView Rogner(QStringView ATexte) {
  qsizetype debut = 0, fin = ATexte.size();
  while (debut < fin && ATexte[debut].unicode() <= 32)
    ++debut;
  while (fin > debut && ATexte[fin - 1].unicode() <= 32)
    --fin;
  return ATexte.sliced(debut, fin - debut);
}

// Trimmed text cut at each separator; a part before a separator keeps its own blanks, and a trailing
// separator adds no part, while a leading or doubled one gives an empty part.
QList<QStringView> Decouper(QStringView ATexte, QStringView ASeparateur) {
  QList<QStringView> parties;
  for (QStringView reste = Rogner(ATexte); !reste.isEmpty(); reste = Rogner(reste)) {
    const qsizetype i = reste.indexOf(ASeparateur);
    if (i < 0) {
      parties.append(reste);
      break;
    }
    parties.append(reste.first(i));
    reste = reste.sliced(i + ASeparateur.size());
  }
  return parties;
}

bool LireOrdinal(QStringView ATexte, Byte& AOrdinal) {
  Integer v;
  if (!TryStrToInt(ATexte.toString(), v))
    return false;
  AOrdinal = Byte(v & 0xFF);
  return true;
}

bool LireElement(QStringView AElement, TypeSetOfByte& ASetOf) {
  const QList<QStringView> bornes = Decouper(AElement, u"..");
  Byte bas, haut;
  switch (bornes.size()) {
    case 1:
      if (!LireOrdinal(bornes[0], bas))
        return false;
      ASetOf.Inclure(bas);
      return true;
    case 2:
      if (!LireOrdinal(bornes[0], bas) || !LireOrdinal(bornes[1], haut))
        return false;
      for (int o = bas; o <= haut; ++o)
        ASetOf.Inclure(Byte(o));
      return true;
    default:
      return false;
  }
}

void EcrireRun(String& ATexte, int ADernier, int ALongueur) {
  if (!ATexte.isEmpty())
    ATexte += u',';
  if (ALongueur > 1)
    ATexte += QString::number(ADernier - ALongueur + 1) + u".."_s;
  ATexte += QString::number(ADernier);
}

}  // namespace

bool TEncodageSetOf::EncoderSetOfEnCHaine(String& AChaine, const TypeSetOfByte& ASetOf) {
  String texte;
  int run = 0;
  for (int j = 0; j <= 255; ++j) {
    if (ASetOf.Contient(Byte(j))) {
      ++run;
    } else if (run > 0) {
      EcrireRun(texte, j - 1, run);
      run = 0;
    }
  }
  if (run > 0)
    EcrireRun(texte, 255, run);
  AChaine = u'[' + texte + u']';
  return true;
}

bool TEncodageSetOf::DecoderChaineEnSetOf(const String& AChaine, TypeSetOfByte& ASetOf) {
  ASetOf = TypeSetOfByte();
  const QStringView texte = Rogner(AChaine);
  if (texte.size() < 2 || texte.front() != u'[' || texte.back() != u']')
    return false;
  const QList<QStringView> elements = Decouper(texte.sliced(1, texte.size() - 2), u",");
  for (QStringView element : elements)
    if (!LireElement(element, ASetOf))
      return false;
  return true;
}
