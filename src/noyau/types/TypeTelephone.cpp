#include "noyau/types/TypeTelephone.h"

#include "plateforme/Format.h"

#include <QList>

namespace {

constexpr qsizetype ChiffresNumeroMax = 12;
const QString MasqueNumero = u"!99 99 99 99 99 99;0;\u2013"_s;
const QString MasqueIndicatif = u"!\\+\\ 999;0;\u2013"_s;

// Edit-mask formatting of a value stored without its literals: "!" fills the digit places from the right,
// "9" is a digit place, "\" makes the next character literal, the fields after ";" are not displayed.
// A digit place left without a character writes nothing, so a short value leaves only blanks to trim.
QString FormaterAvecMasque(const QString& AMasque, const QString& AValeur) {
  struct TElement {
    QChar Caractere;
    bool EstPlace;
  };
  QList<TElement> Elements;
  bool AlignerADroite = false;
  for (qsizetype I = 0; I < AMasque.size() && AMasque[I] != u';'; ++I) {
    const QChar C = AMasque[I];
    if (C == u'!')
      AlignerADroite = true;
    else if (C == u'\\' && I + 1 < AMasque.size())
      Elements.append({AMasque[++I], false});
    else
      Elements.append({C, C == u'9'});
  }
  qsizetype Places = 0;
  for (const TElement& E : Elements)
    Places += E.EstPlace;
  // Index in AValeur of the character for the next place: right alignment starts below 0, leaving the first
  // places empty, or above 0, dropping the characters that do not fit at the start.
  qsizetype Position = AlignerADroite ? AValeur.size() - Places : 0;
  QString Resultat;
  for (const TElement& E : Elements) {
    if (!E.EstPlace) {
      Resultat += E.Caractere;
      continue;
    }
    if (Position >= 0 && Position < AValeur.size()) Resultat += AValeur[Position];
    ++Position;
  }
  return Resultat;
}

}  // namespace

String GarderChiffres(const String& ATexte) {
  QString Resultat;
  Resultat.reserve(ATexte.size());
  for (QChar C : ATexte)
    if (C >= u'0' && C <= u'9') Resultat += C;
  return Resultat;
}

String MasqueNumeroTelephone() { return MasqueNumero; }

TypeTelephone::TypeTelephone(const String& AInd, const String& ANum) {
  SetIndicatif(AInd);
  SetNumero(ANum);
}

void TypeTelephone::SetIndicatif(const String& AIndicatif) { FIndicatif = GarderChiffres(AIndicatif); }

void TypeTelephone::SetNumero(const String& ANumero) { FNumero = GarderChiffres(ANumero).right(ChiffresNumeroMax); }

String TypeTelephone::NumeroFormate() const { return FormaterAvecMasque(MasqueNumero, FNumero).trimmed(); }

String TypeTelephone::IndicatifFormate() const {
  return Format(u"(%s)"_s, {FormaterAvecMasque(MasqueIndicatif, FIndicatif)});
}

bool TypeTelephone::EstNumeroValide() const {
  for (QChar C : FNumero)
    if (C != u'0') return true;
  return false;
}
