/*
 * Writes durations, held as fractions of a day, as hours and minutes or as hours, minutes and
 * seconds, and reads such texts back. Writing counts whole minutes or seconds first and then
 * splits that count. Reading skips the sign and opening parentheses, then takes "number unit"
 * components one by one, each moving the shared position forward, and checks their order and
 * range. The duration is stored only once the whole text is accepted; a failure goes through
 * Echec, which stores the invalid duration instead.
 */
#include "objets/durees/FormateurDureeEnHeures.h"

#include "plateforme/ChaineRessource.h"

#include <cmath>

inline constexpr TChaineRessource FormateurDuree_RS_FormatDureeNegative_S{u"- %s",
                                                                          u"FormateurDuree_RS_FormatDureeNegative_S"};
inline constexpr TChaineRessource FormateurDuree_RS_CaractereInattendu_SS{
    u"Caractère inattendu \"%0:s\" après \"%1:s\".", u"FormateurDuree_RS_CaractereInattendu_SS"};
inline constexpr TChaineRessource FormateurDuree_RS_NombreDeMinutesIncorrect_D{
    u"Nombre de minutes incorrect \"%d\".", u"FormateurDuree_RS_NombreDeMinutesIncorrect_D"};
inline constexpr TChaineRessource FormateurDuree_RS_NombreDeSecondesIncorrect_D{
    u"Nombre de secondes incorrect \"%d\".", u"FormateurDuree_RS_NombreDeSecondesIncorrect_D"};
inline constexpr TChaineRessource FormateurDuree_RS_UniteInconnue_SS{
    u"Séparateur horaire inconnu \"%0:s\" au lieu de \"%1:s\".", u"FormateurDuree_RS_UniteInconnue_SS"};
inline constexpr TChaineRessource FormateurDuree_RS_UniteInconnue_SSS{
    u"Unité inconnue \"%0:s\", les unités connues sont \"%1:s\" et \"%2:s\".", u"FormateurDuree_RS_UniteInconnue_SSS"};
inline constexpr TChaineRessource FormateurDuree_RS_UniteInconnue_SSSS{
    u"Unité inconnue \"%0:s\", les unités connues sont \"%1:s\", \"%2:s\" et \"%3:s\".",
    u"FormateurDuree_RS_UniteInconnue_SSSS"};

namespace {

const QString Chiffres = u"0123456789"_s;
// Space, tab, no-break space and narrow no-break space. It must stay above the two strings built
// from it, since these constants are initialised in order of definition.
const QString Blancs = u" \t\u00A0\u202F"_s;
const QString BlancsEtOuvrante = Blancs + u'(';
const QString BlancsEtFermante = Blancs + u')';
// Keeps hours x 3600 far from 64-bit overflow.
constexpr Int64 NombreMaxLu = 999999999999;

// One "number unit" component of a typed duration.
struct TComposante {
  Int64 Nombre = 0;
  // When set, Nombre holds only the digits read up to the limit and must not be used.
  bool TropGrand = false;
  // As typed, and empty when the number has no unit; each formatter then decides what the bare
  // number means.
  QString Unite;
  qsizetype Separateur = -1;  // first thousands separator in the number
  qsizetype Fermante = -1;    // first ")" after the unit
};

// Reads digits, blanks, unit, then blanks and ")", and judges nothing: callers check the result.
// With "." as separator, "1.234h05" gives 1234, Separateur 1 and unit "h", and leaves APosition on
// "05". A part that is absent is simply empty, so "h30" starts with a component of 0 hours.
TComposante LireComposante(const QString& AChaine, const QString& AMasqueUnites, const QString& AMasqueSeparateur,
                           qsizetype& APosition) {
  TComposante C;
  const QString Nombre =
      TCustomFormateurDuree::LireCaracteres(AChaine, Chiffres + AMasqueSeparateur, Chiffres, APosition, C.Separateur);
  for (const QChar Chiffre : Nombre) {
    C.Nombre = C.Nombre * 10 + (Chiffre.unicode() - u'0');
    // Tested after each digit, so the value multiplied by 10 is at most NombreMaxLu and a long run
    // of digits cannot overflow.
    if (C.Nombre > NombreMaxLu) {
      C.TropGrand = true;
      break;
    }
  }
  TCustomFormateurDuree::LireCaracteresGardes(AChaine, Blancs, APosition);
  // The mask mixes the letters of all the units, so the run may be no real unit: with "h" and
  // "min", "mi" is read here and refused later by MemeUnite.
  C.Unite = TCustomFormateurDuree::LireCaracteresGardes(AChaine, AMasqueUnites, APosition);
  TCustomFormateurDuree::LireCaracteres(AChaine, BlancsEtFermante, Blancs, APosition, C.Fermante);
  return C;
}

// Blanks and "(", the sign, blanks and "(" again; true when the sign is exactly "-".
bool LireDebut(const QString& AChaine, qsizetype& APosition) {
  TCustomFormateurDuree::LireCaracteresGardes(AChaine, BlancsEtOuvrante, APosition);
  const QString Signe = TCustomFormateurDuree::LireCaracteresGardes(AChaine, u"+-"_s, APosition);
  // Needed to read back the negative form written by DureeEnChaine, which puts a blank after the
  // minus sign.
  TCustomFormateurDuree::LireCaracteresGardes(AChaine, BlancsEtOuvrante, APosition);
  return Signe == u"-"_s;
}

bool MemeUnite(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// The error of a component that must end the text, or of a number out of reach; nothing otherwise.
IRef<IErreur> ErreurComposante(const QString& AChaine, const TComposante& AComposante, qsizetype APosition) {
  // Only blanks and further ")" may follow a closing parenthesis: "(1h30)" ends the text and
  // passes, while "1h)30" is refused with ")" reported after "1h".
  if (AComposante.Fermante >= 0 && APosition < AChaine.size())
    return TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_CaractereInattendu_SS,
                                        {u")"_s, AChaine.left(AComposante.Fermante)});
  if (AComposante.TropGrand) return TErreurChaineEnDuree::Create(AChaine);
  return nullptr;
}

IRef<IErreur> ErreurSeparateur(const QString& AChaine, qsizetype ASeparateur) {
  // For "1h1.234" and position 3, reports "." after "1h1".
  return TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_CaractereInattendu_SS,
                                      {AChaine.at(ASeparateur), AChaine.left(ASeparateur)});
}

}  // namespace

// Both masks are computed from the parameters, not from the unit fields, so they do not depend on
// the order in which fields are initialised.
TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures,
                                                                   const QString& AUniteMinutes,
                                                                   const QString& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures),
      FUniteMinutes(AUniteMinutes),
      FSeparateurMilliers(ASeparateurMilliers),
      FMasqueUnites(Masque({AUniteHeures, AUniteMinutes})),
      FMasqueSeparateurMilliers(Masque({ASeparateurMilliers})) {}

QString TFormateurDureeEnHeuresEtMinutes::DureeEnChaine(TypeDuree ADuree) const {
  if (!std::isfinite(ADuree)) return {};
  // The negated value is positive, so this calls itself once at most and the sign is put in front
  // of the finished text.
  if (EstNegative(ADuree)) return Format(FormateurDuree_RS_FormatDureeNegative_S, {DureeEnChaine(-ADuree)});
  // Splitting a single count of whole minutes keeps the minutes part below 60. For 0.0625 day the
  // count is 90, hence 1 hour and "30".
  const Int64 Minutes = DureeEnUnitesEntieres(std::fabs(ADuree), 1440);
  return EntierAvecSeparateur(Minutes / 60, FSeparateurMilliers) + FUniteHeures + DeuxChiffres(Minutes % 60) +
         FUniteMinutes;
}

IRef<IErreur> TFormateurDureeEnHeuresEtMinutes::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  qsizetype Position = 0;
  const bool Negatif = LireDebut(AChaine, Position);
  bool HeuresLues = false;
  bool MinutesLues = false;
  Int64 Heures = 0;
  Int64 Minutes = 0;
  // Each accepted component sets a flag that bars it from coming again, so the loop ends even on a
  // character no mask accepts: it consumes nothing, counts once at most as empty minutes, and is
  // refused on the next round.
  while (Position < AChaine.size()) {
    const TComposante C = LireComposante(AChaine, FMasqueUnites, FMasqueSeparateurMilliers, Position);
    if (auto Erreur = ErreurComposante(AChaine, C, Position)) return Echec(Erreur, ADuree);
    // Hours are tested before the separator, which makes them the only component where a thousands
    // separator is allowed.
    if (MemeUnite(C.Unite, FUniteHeures)) {
      if (HeuresLues || MinutesLues) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
      Heures = C.Nombre;
      HeuresLues = true;
    } else if (C.Separateur >= 0) {
      return Echec(ErreurSeparateur(AChaine, C.Separateur), ADuree);
    } else if (C.Unite.isEmpty() || MemeUnite(C.Unite, FUniteMinutes)) {
      if (MinutesLues) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
      // Applies without hours too: "90" is refused rather than turned into 1h30.
      if (C.Nombre >= 60)
        return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_NombreDeMinutesIncorrect_D, {C.Nombre}),
                     ADuree);
      Minutes = C.Nombre;
      MinutesLues = true;
    } else if (!FUniteMinutes.isEmpty()) {
      return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_UniteInconnue_SSS,
                                                {C.Unite, FUniteHeures, FUniteMinutes}),
                   ADuree);
    } else {
      return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_UniteInconnue_SS, {C.Unite, FUniteHeures}),
                   ADuree);
    }
  }
  // Reached with nothing read when the text is empty or holds only blanks, "(" and signs.
  if (!HeuresLues && !MinutesLues) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
  const Int64 Total = Heures * 60 + Minutes;
  ADuree = static_cast<double>(Negatif ? -Total : Total) / 1440;
  return nullptr;
}

TFormateurDureeEnHeuresEtMinutesEtSecondes::TFormateurDureeEnHeuresEtMinutesEtSecondes(
    const QString& AUniteHeures, const QString& AUniteMinutes, const QString& AUniteSecondes,
    const QString& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures),
      FUniteMinutes(AUniteMinutes),
      FUniteSecondes(AUniteSecondes),
      FSeparateurMilliers(ASeparateurMilliers),
      FMasqueUnites(Masque({AUniteHeures, AUniteMinutes, AUniteSecondes})),
      FMasqueSeparateurMilliers(Masque({ASeparateurMilliers})) {}

QString TFormateurDureeEnHeuresEtMinutesEtSecondes::DureeEnChaine(TypeDuree ADuree) const {
  if (!std::isfinite(ADuree)) return {};
  if (EstNegative(ADuree)) return Format(FormateurDuree_RS_FormatDureeNegative_S, {DureeEnChaine(-ADuree)});
  // 5415 seconds split into 5415 / 3600 = 1, 5415 / 60 % 60 = 30 and 5415 % 60 = 15.
  const Int64 Secondes = DureeEnUnitesEntieres(std::fabs(ADuree), 86400);
  return EntierAvecSeparateur(Secondes / 3600, FSeparateurMilliers) + FUniteHeures + u' ' +
         DeuxChiffres(Secondes / 60 % 60) + FUniteMinutes + u' ' + DeuxChiffres(Secondes % 60) + FUniteSecondes;
}

IRef<IErreur> TFormateurDureeEnHeuresEtMinutesEtSecondes::TryChaineEnDuree(const QString& AChaine,
                                                                           TypeDuree& ADuree) const {
  qsizetype Position = 0;
  const bool Negatif = LireDebut(AChaine, Position);
  // Reading a component marks the earlier ones as read: they may no longer come.
  int Lues = 0;
  Int64 Heures = 0;
  Int64 Minutes = 0;
  Int64 Secondes = 0;
  while (Position < AChaine.size()) {
    const TComposante C = LireComposante(AChaine, FMasqueUnites, FMasqueSeparateurMilliers, Position);
    if (auto Erreur = ErreurComposante(AChaine, C, Position)) return Echec(Erreur, ADuree);
    if (MemeUnite(C.Unite, FUniteHeures)) {
      // Lues is the rank of the last component read, 1 for hours to 3 for seconds. It can only
      // grow, so components may be skipped but not repeated or reversed, and three rounds at most
      // succeed.
      if (Lues >= 1) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
      Heures = C.Nombre;
      Lues = 1;
    } else if (C.Separateur >= 0) {
      return Echec(ErreurSeparateur(AChaine, C.Separateur), ADuree);
    } else if (MemeUnite(C.Unite, FUniteMinutes)) {
      if (Lues >= 2) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
      if (C.Nombre >= 60)
        return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_NombreDeMinutesIncorrect_D, {C.Nombre}),
                     ADuree);
      Minutes = C.Nombre;
      // An empty unit is let through to the seconds branch: here "1h 30" means 1 hour and 30
      // seconds, unlike in the hours and minutes form.
      Lues = 2;
    } else if (!C.Unite.isEmpty() && !MemeUnite(C.Unite, FUniteSecondes)) {
      return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_UniteInconnue_SSSS,
                                                {C.Unite, FUniteHeures, FUniteMinutes, FUniteSecondes}),
                   ADuree);
    } else {
      if (Lues >= 3) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
      if (C.Nombre >= 60)
        return Echec(TErreurChaineEnDuree::Create(AChaine, FormateurDuree_RS_NombreDeSecondesIncorrect_D, {C.Nombre}),
                     ADuree);
      Secondes = C.Nombre;
      Lues = 3;
    }
  }
  if (Lues == 0) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
  // With hours capped by NombreMaxLu the total stays below 2^53, so its conversion to double is
  // exact and only the division rounds.
  const Int64 Total = Heures * 3600 + Minutes * 60 + Secondes;
  ADuree = static_cast<double>(Negatif ? -Total : Total) / 86400;
  return nullptr;
}
