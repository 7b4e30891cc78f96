/*
 * Writes a duration as its exact number of days followed by a breakdown into days, hours, minutes,
 * seconds and milliseconds, and reads such a text back. Numbers use the invariant settings in both
 * directions, so a trace does not depend on the locale. Reading relies on the day number alone and
 * ignores the breakdown.
 */
#include "objets/durees/FormateurDureePourDebogage.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/Nombres.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

const QString TexteIndefini = u"NAN"_s;
const QString TextePlusInfini = u"+ infini"_s;
const QString TexteMoinsInfini = u"- infini"_s;
// 2^53 milliseconds: beyond, whole milliseconds are no longer exact.
constexpr double JoursMaxDecomposes = 104249991.37431702;

struct TUnite {
  Int64 Millisecondes;
  const char16_t* Singulier;
  const char16_t* Pluriel;
};

// Must stay in descending order and end with 1, since each step divides what the larger units left
// over.
constexpr std::array<TUnite, 5> Unites{{{86400000, u"jour", u"jours"},
                                        {3600000, u"heure", u"heures"},
                                        {60000, u"minute", u"minutes"},
                                        {1000, u"seconde", u"secondes"},
                                        {1, u"milliseconde", u"millisecondes"}}};

QString Decomposition(TypeDuree ADuree) {
  QString Texte = ADuree < 0 ? u" -"_s : QString();
  // The sign is already in the text, so the breakdown works on the absolute value.
  Int64 Reste = DureeEnUnitesEntieres(std::fabs(ADuree), 86400000);
  if (Reste == 0) return Texte + u" 0 milliseconde"_s;
  for (const TUnite& Unite : Unites) {
    // For 1.5 days, 129600000 milliseconds give 1 day and leave 43200000, which give 12 hours and
    // leave 0; units with a zero count are skipped.
    const Int64 Nombre = Reste / Unite.Millisecondes;
    Reste %= Unite.Millisecondes;
    if (Nombre == 1)
      Texte += u" 1 "_s + QString::fromUtf16(Unite.Singulier);
    else if (Nombre > 1)
      Texte += u' ' + QString::number(Nombre) + u' ' + QString::fromUtf16(Unite.Pluriel);
  }
  return Texte;
}

}  // namespace

QString TFormateurDureePourDebogage::DureeEnChaine(TypeDuree ADuree) const {
  if (std::isnan(ADuree)) return TexteIndefini;
  if (std::isinf(ADuree)) return ADuree > 0 ? TextePlusInfini : TexteMoinsInfini;
  const QString Jours = FloatToStr(ADuree, TFormatSettings::Invariant());
  if (std::fabs(ADuree) > JoursMaxDecomposes) return Jours + u" jours"_s;
  return Jours + u" soit"_s + Decomposition(ADuree);
}

IRef<IErreur> TFormateurDureePourDebogage::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  // The special texts are compared before any number is sought: cut at its first blank, ‘+ infini’
  // would leave only "+".
  if (AChaine == TexteIndefini) {
    ADuree = DureeInvalide;
    return nullptr;
  }
  if (AChaine == TextePlusInfini || AChaine == TexteMoinsInfini) {
    ADuree = AChaine == TextePlusInfini ? std::numeric_limits<double>::infinity()
                                        : -std::numeric_limits<double>::infinity();
    return nullptr;
  }
  double Jours = 0;
  if (!TryStrToFloat(AChaine.section(u' ', 0, 0), Jours, TFormatSettings::Invariant()))
    return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
  ADuree = Jours;
  return nullptr;
}
