/*
 * Reads a typed duration into a number of days and words the message for a refused one.
 * ValiderSaisie moves a cursor over blanks, an optional sign and the first run of digits, then
 * hands over to the decimal or the hours-and-minutes reading according to the options. The sign
 * and the bounds are applied last, to either result. MessageErreur must receive the same options,
 * since they choose the example shown.
 */
#include "noyau/dates/SaisieHoraire.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Nombres.h"

using TypeErreur = TSaisieHoraire::TypeErreurSaisieHoraire;

// %0:s receives the typed text and %1:s one of the three example texts that follow.
inline constexpr TChaineRessource SaisieHoraire_RS_FormatInvalide_SS{
    u"La saisie \"%0:s\" n'est pas une durée valide (%1:s).", u"SaisieHoraire_RS_FormatInvalide_SS"};
inline constexpr TChaineRessource SaisieHoraire_RS_ExemplesHeures{u"exemples : 8h30, 8:30, 830",
                                                                  u"SaisieHoraire_RS_ExemplesHeures"};
inline constexpr TChaineRessource SaisieHoraire_RS_ExempleCentiemes{u"exemple : 8,5 pour 8 heures et demie",
                                                                    u"SaisieHoraire_RS_ExempleCentiemes"};
inline constexpr TChaineRessource SaisieHoraire_RS_ExempleSequences{u"exemple : 2,5 séquences",
                                                                    u"SaisieHoraire_RS_ExempleSequences"};
inline constexpr TChaineRessource SaisieHoraire_RS_DureeHorsLimite_S{
    u"La durée saisie \"%s\" est en dehors des limites permises.", u"SaisieHoraire_RS_DureeHorsLimite_S"};

namespace {

// Above this, hours x 60 + minutes no longer fits 31 bits.
constexpr Int64 NombreMax = 35204649;

bool EstBlanc(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }
bool EstChiffre(QChar C) { return C >= u'0' && C <= u'9'; }

// Forward-only cursor over the typed text. It keeps a reference, so the string must outlive it.
class TLecteur {
public:
  explicit TLecteur(const QString& AChaine) : FChaine(AChaine) {}

  bool Fin() const { return FPosition >= FChaine.size(); }
  // At the end this gives a null character, which is neither digit nor blank, so callers may test
  // it without checking Fin first.
  QChar Courant() const { return Fin() ? QChar() : FChaine.at(FPosition); }
  qsizetype Position() const { return FPosition; }
  void Avancer() { ++FPosition; }
  void SauterBlancs() {
    while (!Fin() && EstBlanc(Courant()))
      ++FPosition;
  }
  void SauterNonChiffres() {
    while (!Fin() && !EstChiffre(Courant()))
      ++FPosition;
  }
  // The run of digits from here; false as soon as it exceeds NombreMax.
  bool LireNombre(Int64& ANombre) {
    // Without a digit the result is 0 and true.
    ANombre = 0;
    for (; !Fin() && EstChiffre(Courant()); ++FPosition) {
      ANombre = ANombre * 10 + (Courant().unicode() - u'0');
      // Tested after each digit, so the number stays below ten times NombreMax plus ten and a very
      // long run cannot overflow.
      if (ANombre > NombreMax) return false;
    }
    return true;
  }

private:
  const QString& FChaine;
  qsizetype FPosition = 0;
};

TypeErreur LireDecimal(const QString& AChaine, const TLecteur& ALecteur, qsizetype APremierChiffre, bool AEnCentieme,
                       TypeDuree ADureeSequence, TypeDuree& ADuree) {
  // A copy, so that the separator chosen here does not alter the global settings.
  TFormatSettings Reglages = FormatSettings;
  const QChar Suivant = ALecteur.Courant();
  // The cursor stands just after the whole part. A comma or point found there becomes the decimal
  // separator of this one reading, so "8,5" and "8.5" both work whatever the locale.
  if (Suivant == u',' || Suivant == u'.' || (!ALecteur.Fin() && Suivant == Reglages.DecimalSeparator))
    Reglages.DecimalSeparator = Suivant;
  double Nombre = 0;
  // The number is parsed again from its first digit, without the sign, which the caller applies.
  if (!TryStrToFloat(AChaine.mid(APremierChiffre), Nombre, Reglages)) return TypeErreur::esFormatInvalide;
  // In days: 8,5 hours give 8.5 / 24, and 2,5 sequences give 2.5 x ADureeSequence. Hundredths win
  // when both options are set.
  ADuree = AEnCentieme ? Nombre / 24 : Nombre * ADureeSequence;
  return TypeErreur::esAucune;
}

TypeErreur LireHeuresMinutes(TLecteur& ALecteur, Int64 ANombre, bool APremierZero, TypeDuree ADureeMax,
                             TypeDuree& ADuree) {
  Int64 Heures = ANombre;
  Int64 Minutes = 0;
  // Whatever stands between the two numbers is accepted as separator: "8h30", "8:30" or "8 h 30".
  ALecteur.SauterNonChiffres();
  if (ALecteur.Fin()) {
    // A lone number is whole hours below 100 or below the count obtained from ADureeMax, unless it
    // starts with 0. With a count of 24, "45" is 45 hours and "830" is 8h30; with a count of 1000,
    // "830" is 830 hours. "0830" is 8h30 in both cases.
    const bool EnHeures = !APremierZero && (ANombre < NombreDeFois(ADureeMax, 1.0 / 24) || ANombre < 100);
    if (!EnHeures) {
      Heures = ANombre / 100;
      Minutes = ANombre % 100;
    }
  } else {
    if (!ALecteur.LireNombre(Minutes)) return TypeErreur::esDureeHorsLimite;
    // Text after the minutes is allowed, as in "8h30mn", but a third number is not.
    ALecteur.SauterNonChiffres();
    if (!ALecteur.Fin()) return TypeErreur::esFormatInvalide;
  }
  // Covers both paths: "8h75" and a split "875" are refused alike.
  if (Minutes >= 60) return TypeErreur::esFormatInvalide;
  ADuree = static_cast<double>(Heures * 60 + Minutes) / 1440;
  return TypeErreur::esAucune;
}

}  // namespace

TypeErreur TSaisieHoraire::ValiderSaisie(const QString& AChaine, TypeOptionsSaisieDuree AOptionSaisieDuree,
                                         TypeDuree ADureeMin, TypeDuree ADureeMax, TypeDuree ADureeSequence,
                                         TypeDuree& ADureeSaisie) {
  ADureeSaisie = 0;
  TLecteur Lecteur(AChaine);
  Lecteur.SauterBlancs();
  const QChar Signe = Lecteur.Courant();
  if (Signe == u'+' || Signe == u'-') {
    Lecteur.Avancer();
    Lecteur.SauterBlancs();
  }
  // Also refuses an empty text, blanks alone and a sign without a number.
  if (!EstChiffre(Lecteur.Courant())) return TypeErreur::esFormatInvalide;
  const qsizetype PremierChiffre = Lecteur.Position();
  const bool PremierZero = Lecteur.Courant() == u'0';
  Int64 Nombre = 0;
  // This limit holds for decimal entries too, on their whole part.
  if (!Lecteur.LireNombre(Nombre)) return TypeErreur::esDureeHorsLimite;
  const bool EnCentieme = AOptionSaisieDuree.Contient(TypeOptionSaisieDuree::SD_EnCentieme);
  const TypeErreur Erreur =
      EnCentieme || AOptionSaisieDuree.Contient(TypeOptionSaisieDuree::SD_EnSequence)
          ? LireDecimal(AChaine, Lecteur, PremierChiffre, EnCentieme, ADureeSequence, ADureeSaisie)
          : LireHeuresMinutes(Lecteur, Nombre, PremierZero, ADureeMax, ADureeSaisie);
  if (Erreur != TypeErreur::esAucune) return Erreur;
  // Applied before the bounds, so "-1h" needs a negative ADureeMin.
  if (Signe == u'-') ADureeSaisie = -ADureeSaisie;
  // Written as a negation so that a NaN, for which comparisons are false, is refused as well.
  if (!(ADureeMin <= ADureeSaisie && ADureeSaisie < ADureeMax)) return TypeErreur::esDureeHorsLimite;
  return TypeErreur::esAucune;
}

QString TSaisieHoraire::MessageErreur(TypeErreurSaisieHoraire AErreur, const QString& AChaine,
                                      TypeOptionsSaisieDuree AOptionSaisieDuree) {
  switch (AErreur) {
  case TypeErreur::esAucune: return {};
  case TypeErreur::esFormatInvalide: {
    QString Exemples = SaisieHoraire_RS_ExemplesHeures;
    // Same priority as in ValiderSaisie: hundredths before sequences.
    if (AOptionSaisieDuree.Contient(TypeOptionSaisieDuree::SD_EnCentieme))
      Exemples = SaisieHoraire_RS_ExempleCentiemes;
    else if (AOptionSaisieDuree.Contient(TypeOptionSaisieDuree::SD_EnSequence))
      Exemples = SaisieHoraire_RS_ExempleSequences;
    return Format(SaisieHoraire_RS_FormatInvalide_SS, {AChaine, Exemples});
  }
  case TypeErreur::esDureeHorsLimite: return Format(SaisieHoraire_RS_DureeHorsLimite_S, {AChaine});
  }
  // Reached only with a value outside the enumeration.
  return {};
}
