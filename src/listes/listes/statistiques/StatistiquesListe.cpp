/*
 * Turns the cells handed to SetDonnees into two sets of results: figures per kind of cell, and
 * groups of cells that share a caption. SetDonnees copies the list and runs Calculer, which first
 * stores the numeric cells as rows in FDonnees, then chooses how finely numbers, dates, times and
 * texts are grouped, and last gives each cell of the level its caption through Libelle.
 * CalculerFonctions reads those rows, and Calculer itself uses it to learn the range of values
 * before choosing the grouping. The rows must therefore be filled before the grouping is chosen,
 * and the grouping chosen before a caption is asked for.
 */
#include "listes/listes/statistiques/StatistiquesListe.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace {

inline constexpr TChaineRessource StatistiquesListe_RS_Vide{u"<vide>", u"StatistiquesListe_RS_Vide"};
inline constexpr TChaineRessource StatistiquesListe_RS_Intervalle{u"%.1f < X < %.1f",
                                                                  u"StatistiquesListe_RS_Intervalle"};

// Beyond this many distinct texts, texts group by their first character; the set stops growing there.
constexpr Integer MaxTextesDistincts = 30;
constexpr Integer MaxValeursDistinctes = 30;

void InitNombre(TypeInfosCell& ACellule, double AValeur, Integer ADecimales) {
  ACellule.CreateNombre(AValeur, ADecimales, TypeAffichageZero::azDefaut, false);
}

// Whole days, and the hours and minutes of the fraction, seconds dropped.
struct TSommeHeures {
  double Jours = 0;
  Int64 Heures = 0;
  Int64 Minutes = 0;

  // Rounding to the millisecond comes before the integer divisions, because a time is rarely exact
  // as a fraction of a day. 7:20 is about 0.305556 and gives 26400000 ms, so 7 hours and 440 % 60
  // = 20 minutes; a product falling just short of that would otherwise be cut to 19 minutes. For a
  // negative value the three parts all carry the minus sign, since every division here truncates
  // towards zero.
  void Ajouter(double AValeur) {
    const double Entier = std::trunc(AValeur);
    const Int64 Millisecondes = std::llround((AValeur - Entier) * 86400000.0);
    Jours += Entier;
    Heures += Millisecondes / 3600000;
    Minutes += (Millisecondes / 60000) % 60;
  }
  // Minutes and hours are not carried over while adding, as each part is divided by its own unit
  // here: three times 0:40 leaves 120 minutes, and 120 / 1440 is the two hours expected.
  double Total() const { return Jours + double(Heures) / 24 + double(Minutes) / 1440; }
};

// The sum and the average by kind, from the last counted cell.
void CalculerSommeEtMoyenne(TypeDrawCell AType, const TypeInfosCell& AModele, double ASomme, Integer ANombre,
                            TypeInfosCell& ASommeCellule, TypeInfosCell& AMoyenne) {
  // ANombre must not be 0; CalculerFonctions returns before this call when nothing was counted.
  const double Moyenne = ASomme / ANombre;
  switch (AType) {
  case TypeDrawCell::dwNombre:
    InitNombre(ASommeCellule, ASomme, 2);
    InitNombre(AMoyenne, Moyenne, 2);
    break;
  // Both amounts are rounded to four decimals: 10 over 3 cells gives an average of 3.3333.
  case TypeDrawCell::dwCurrency:
    ASommeCellule.CreateMonetaire(std::round(ASomme * 10000) / 10000, 0, AModele.FSuffix, false);
    AMoyenne.CreateMonetaire(std::round(Moyenne * 10000) / 10000, 0, AModele.FSuffix, false);
    break;
  // Adding dates up has no meaning, so the sum is a date cell of value 0, while the average is a
  // real date shown in the model's format.
  case TypeDrawCell::dwDate:
    ASommeCellule.CreateDate(TDateTime(0), {TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime(0));
    AMoyenne.CreateDate(TDateTime(Moyenne), AModele.FDateFormat, TDateTime(0));
    break;
  case TypeDrawCell::dwTime:
    ASommeCellule.CreateTime(TDateTime(0));
    AMoyenne.CreateTime(TDateTime(Moyenne));
    break;
  case TypeDrawCell::dwDuree:
    if (AModele.FAvecFormatDuree)
      ASommeCellule.CreateDureeAvecFormat(ASomme, AModele.FIOutilDuree, AModele.FFormatDuree,
                                          TypeAffichageZero::azDefaut);
    else
      ASommeCellule.CreateDuree(ASomme, AModele.FIOutilDuree, TypeAffichageZero::azDefaut);
    AMoyenne.CreateDuree(Moyenne, AModele.FIOutilDuree, TypeAffichageZero::azDefaut);
    break;
  // The sum cell takes the number of counted cells rather than ASomme, and the average keeps the
  // zero cell that CalculerFonctions put there beforehand.
  case TypeDrawCell::dwCoche: InitNombre(ASommeCellule, ANombre, 0); break;
  case TypeDrawCell::dwValTexte:
    ASommeCellule.CreateValTexte(ASomme, AModele.FSuffix, String(), 2, TypeAffichageZero::azDefaut);
    AMoyenne.CreateValTexte(Moyenne, AModele.FSuffix, String(), 2, TypeAffichageZero::azDefaut);
    break;
  case TypeDrawCell::dwNote:
    ASommeCellule.CreateNote(nullptr, ASomme, true, false, true, false);
    AMoyenne.CreateNote(nullptr, Moyenne, true, false, true, false);
    break;
  // The average is passed as a share of the scale: a sum of 30 over 2 cells with a scale of 20
  // gives 30 / 20 / 2 = 0.75. The scale is the model's, applied to the whole sum.
  case TypeDrawCell::dwNoteBareme: {
    const double Bareme = AModele.FBareme;
    ASommeCellule.CreateNoteBareme(nullptr, ASomme, AModele.FBareme);
    // A scale of 0 gives no grade to divide.
    AMoyenne.CreateNoteBareme(nullptr, Bareme == 0 ? 0 : ASomme / Bareme / ANombre, AModele.FBareme);
    break;
  }
  case TypeDrawCell::dwCoeff:
    ASommeCellule.CreateCoefficient(nullptr, ASomme, true);
    AMoyenne.CreateCoefficient(nullptr, Moyenne, true);
    break;
  case TypeDrawCell::dwBareme:
    ASommeCellule.CreateBareme(nullptr, ASomme, true);
    AMoyenne.CreateBareme(nullptr, Moyenne, true);
    break;
  case TypeDrawCell::dwBonus:
    ASommeCellule.CreateBonus(nullptr, ASomme);
    AMoyenne.CreateBonus(nullptr, Moyenne);
    break;
  // dwPeriode counts as numeric but has no case above, so it ends here: its minimum, maximum and
  // count are filled in by the caller, and its sum and average stay zero number cells.
  default: break;
  }
}

}  // namespace

// Decides both which cells Calculer stores as rows and which kinds CalculerFonctions accepts. A
// kind added here also needs a case in CalculerSommeEtMoyenne, or its sum and average stay at 0.
bool EstGenreNumerique(TypeDrawCell AType) {
  switch (AType) {
  case TypeDrawCell::dwNombre:
  case TypeDrawCell::dwCurrency:
  case TypeDrawCell::dwDate:
  case TypeDrawCell::dwPeriode:
  case TypeDrawCell::dwTime:
  case TypeDrawCell::dwDuree:
  case TypeDrawCell::dwCoche:
  case TypeDrawCell::dwValTexte:
  case TypeDrawCell::dwNote:
  case TypeDrawCell::dwNoteBareme:
  case TypeDrawCell::dwCoeff:
  case TypeDrawCell::dwBareme:
  case TypeDrawCell::dwBonus: return true;
  default: return false;
  }
}

// These kinds are summed by days, hours and minutes in TSommeHeures instead of as plain doubles.
bool EstGenreHeure(TypeDrawCell AType) { return AType == TypeDrawCell::dwTime || AType == TypeDrawCell::dwDuree; }

// These kinds feed the count of distinct texts in Calculer. Only dwTexte captions are then
// shortened to an initial by Libelle; the other three keep their full text.
bool EstGenreTexte(TypeDrawCell AType) {
  return AType == TypeDrawCell::dwTexte || AType == TypeDrawCell::dwTel || AType == TypeDrawCell::dwMail ||
         AType == TypeDrawCell::dwLink;
}

// The column, level and kind are read from the cell as given, before its copy goes through
// ConvertToStat, because CalculerFonctions filters on them.
void TXiStatsData::Ajouter(const TypeInfosCell& ACellule) {
  TLigneData Ligne;
  Ligne.FColonne = ACellule.FCellPos.X;
  Ligne.FLevel = ACellule.Level;
  Ligne.FType = ACellule.FDrawCell;
  Ligne.FValue = ACellule;
  Ligne.FValue.ConvertToStat();
  FLignes.push_back(std::move(Ligne));
  // The kind is used directly as an index, so its value must stay below the 25 entries of
  // FNombreParType. It is read from ACellule because Ligne has just been moved from.
  ++FNombreParType[std::size_t(ACellule.FDrawCell)];
}

void TXiStatsData::Reinitialiser() {
  FNombreParType.fill(0);
  FLignes.clear();
}

// Works in one pass and keeps only pointers into FLignes for the extremes and the model; the cells
// are copied out at the end. The results are reset first so that a return of false leaves nothing
// from an earlier call in AResultat.
bool TXiStatsData::CalculerFonctions(TypeDrawCell AType, Integer AColonne, Integer ANiveau,
                                     TFuncResult& AResultat) const {
  for (TypeInfosCell& Cellule : AResultat)
    InitNombre(Cellule, 0, 0);
  if (!EstGenreNumerique(AType)) return false;
  const TypeInfosCell* Modele = nullptr;
  const TypeInfosCell* Minimum = nullptr;
  const TypeInfosCell* Maximum = nullptr;
  double Somme = 0;
  TSommeHeures SommeHeures;
  Integer Nombre = 0;
  for (const TLigneData& Ligne : FLignes) {
    // Column 0 is a column like any other: only -1 takes them all.
    if (Ligne.FType != AType || (AColonne >= 0 && Ligne.FColonne != AColonne) ||
        (ANiveau >= 0 && Ligne.FLevel != ANiveau))
      continue;
    // Set before the NaN test, so the last matching row lends its suffix, format or scale even
    // when its own value is left out.
    Modele = &Ligne.FValue;
    const double Valeur = Ligne.FValue.GetStatDouble();
    // A NaN would spoil the sum, and if met first it would stay both minimum and maximum, since
    // comparing against it is false.
    if (std::isnan(Valeur)) continue;
    if (EstGenreHeure(AType))
      SommeHeures.Ajouter(Valeur);
    else
      Somme += Valeur;
    // The strict comparisons keep the first row among equal extremes.
    if (Minimum == nullptr || Valeur < Minimum->GetStatDouble()) Minimum = &Ligne.FValue;
    if (Maximum == nullptr || Valeur > Maximum->GetStatDouble()) Maximum = &Ligne.FValue;
    ++Nombre;
  }
  // Protects the division by Nombre as well as the use of Minimum and Maximum, which are still
  // null when no value was counted.
  if (Nombre == 0) return false;
  if (EstGenreHeure(AType)) Somme = SommeHeures.Total();
  AResultat[std::size_t(TFuncType::ftMin)] = *Minimum;
  AResultat[std::size_t(TFuncType::ftMax)] = *Maximum;
  InitNombre(AResultat[std::size_t(TFuncType::ftCnt)], Nombre, 0);
  CalculerSommeEtMoyenne(AType, *Modele, Somme, Nombre, AResultat[std::size_t(TFuncType::ftSum)],
                         AResultat[std::size_t(TFuncType::ftAvg)]);
  return true;
}

// A negative level takes the cells of every level. A null list changes the level alone: the cells
// and results of the last run stay as they were. The work is done on a copy, so the caller may
// change its list afterwards.
void TGenStatsObject::SetDonnees(Integer ANiveau, const QList<TypeInfosCell>* ACellules) {
  FNiveau = ANiveau;
  if (ACellules == nullptr) return;
  FCellules = *ACellules;
  Calculer();
}

// FCellulesParLibelle holds positions in FCellules, so the two are emptied together.
void TGenStatsObject::Vider() {
  FCellulesParLibelle.clear();
  FCellules.clear();
}

// The caption is also the key of the group: cells for which this returns the same text end up
// together, whatever their kind. An empty text is replaced by the "<vide>" caption in Calculer.
String TGenStatsObject::Libelle(TypeInfosCell& ACellule, double ALargeur, TGroupementDate ADates,
                                TGroupementHeure AHeures, bool ATextesParInitiale) const {
  const double Valeur = ACellule.GetStatDouble();
  switch (ACellule.FDrawCell) {
  case TypeDrawCell::dwTexte: {
    const String Texte = ACellule.ToString(TypeInfoCellExport::iceStat);
    return ATextesParInitiale ? Texte.left(1) : Texte;
  }
  case TypeDrawCell::dwNombre:
  case TypeDrawCell::dwValTexte: {
    // A width of 0 means that no intervals were chosen, and each number is then captioned by its
    // own text.
    if (ALargeur <= 0 || !std::isfinite(Valeur)) return ACellule.ToString(TypeInfoCellExport::iceStat);
    // Bounds counted from zero, not from the minimum.
    const double K = std::trunc(Valeur / ALargeur);
    // With a width of 10, the value 27 gives K = 2 and the bounds 20 and 30. A value of exactly 20
    // also gives K = 2, so a positive bound belongs to the interval it opens.
    return Format(String(StatistiquesListe_RS_Intervalle), {K * ALargeur, (K + 1) * ALargeur});
  }
  case TypeDrawCell::dwDate: {
    // Written as a negation so that a NaN is turned away too, before it reaches DecodeDate.
    if (!(Valeur > 0)) return String();
    Word Annee = 0, Mois = 0, Jour = 0;
    DecodeDate(TDateTime(Valeur), Annee, Mois, Jour);
    switch (ADates) {
    case TGroupementDate::gdAnnee: return String::number(Annee);
    // DecodeDate counts months from 1 and the array of names from 0. The year is not part of the
    // caption, so the same month of two years forms one group.
    case TGroupementDate::gdMois: return FormatSettings.ShortMonthNames[std::size_t(Mois - 1)];
    case TGroupementDate::gdJour: return String::number(Jour);
    }
    return String();
  }
  case TypeDrawCell::dwTime: {
    Word Heure = 0, Minute = 0, Seconde = 0, Milli = 0;
    DecodeTime(TDateTime(Valeur), Heure, Minute, Seconde, Milli);
    switch (AHeures) {
    case TGroupementHeure::ghHeure: return String::number(Heure);
    case TGroupementHeure::ghMinute: return String::number(Minute);
    case TGroupementHeure::ghSeconde: return String::number(Seconde);
    }
    return String();
  }
  case TypeDrawCell::dwCoche: return ACellule.EstCoche() ? u"X"_s : String();
  default: return ACellule.ToString(TypeInfoCellExport::iceStat);
  }
}

// The results are cleared before the test for an empty list, so that an empty selection leaves
// empty results and not those of the previous one.
void TGenStatsObject::Calculer() {
  FCellulesParLibelle.clear();
  FValeursGroupees.clear();
  FTextes.clear();
  FDonnees.Reinitialiser();
  if (FCellules.isEmpty()) return;
  // Rows of all levels are stored here; the level is applied later, through the ANiveau argument
  // of CalculerFonctions.
  for (const TypeInfosCell& Cellule : FCellules)
    if (EstGenreNumerique(Cellule.FDrawCell)) FDonnees.Ajouter(Cellule);

  // Valeurs collects the distinct values of all numeric kinds together, not those of one kind.
  TypeEnsemble<double> Valeurs;
  TypeEnsemble<String> Textes;
  for (TypeInfosCell& Cellule : FCellules) {
    if (!EstDuNiveau(Cellule)) continue;
    if (EstGenreNumerique(Cellule.FDrawCell)) {
      const double Valeur = Cellule.GetStatDouble();
      if (!std::isnan(Valeur)) Valeurs.Inclure(Valeur);
    } else if (EstGenreTexte(Cellule.FDrawCell) && Textes.Nombre < MaxTextesDistincts) {
      Textes.Inclure(Cellule.ToString(TypeInfoCellExport::iceStat));
    }
  }

  // These three choices hold for the whole run. dwNombre and dwValTexte share Largeur, so the
  // later of the two to set it decides for both.
  double Largeur = 0;
  TGroupementDate Dates = TGroupementDate::gdJour;
  TGroupementHeure Heures = TGroupementHeure::ghSeconde;
  for (Integer Genre = 0; Genre <= Integer(TypeDrawCell::dwSplittedCell); ++Genre) {
    const auto Type = TypeDrawCell(Genre);
    if (FDonnees.NombreParType(Type) == 0) continue;
    TFuncResult Resultat;
    switch (Type) {
    case TypeDrawCell::dwNombre:
    case TypeDrawCell::dwValTexte: {
      if (!FDonnees.CalculerFonctions(Type, -1, FNiveau, Resultat)) break;
      const double Nombre = Resultat[std::size_t(TFuncType::ftCnt)].GetStatDouble();
      // Intervals are used only when values are both numerous and mostly different: 40 distinct
      // values over 60 cells give 0.67 and are cut, 40 over 100 give 0.4 and keep their own
      // captions. Nombre is a double, so the ratio is not truncated.
      if (Valeurs.Nombre > MaxValeursDistinctes && Valeurs.Nombre / Nombre > 0.5) {
        // A tenth of the range does not mean ten groups, as the bounds start from zero: values
        // from 5 to 105 get a width of 10 and can fall in eleven intervals, K going from 0 to 10.
        const double Etendue = Resultat[std::size_t(TFuncType::ftMax)].GetStatDouble() -
                               Resultat[std::size_t(TFuncType::ftMin)].GetStatDouble();
        // Equal values of this kind give no interval to cut.
        if (Etendue > 0) Largeur = Etendue / 10;
      }
      break;
    }
    case TypeDrawCell::dwDate: {
      if (!FDonnees.CalculerFonctions(Type, -1, FNiveau, Resultat)) break;
      Word AnneeMin = 0, MoisMin = 0, JourMin = 0, AnneeMax = 0, MoisMax = 0, JourMax = 0;
      DecodeDate(TDateTime(Resultat[std::size_t(TFuncType::ftMin)].GetStatDouble()), AnneeMin, MoisMin, JourMin);
      DecodeDate(TDateTime(Resultat[std::size_t(TFuncType::ftMax)].GetStatDouble()), AnneeMax, MoisMax, JourMax);
      // The gap in months counts across the new year: November to March of the next year is 3 + 12
      // - 11 = 4, so months are used, while November to February gives 3 and stays with days.
      const Integer Annees = Integer(AnneeMax) - Integer(AnneeMin);
      if (Annees > 2)
        Dates = TGroupementDate::gdAnnee;
      else if (Integer(MoisMax) + 12 * Annees - Integer(MoisMin) > 3)
        Dates = TGroupementDate::gdMois;
      else
        Dates = TGroupementDate::gdJour;
      break;
    }
    case TypeDrawCell::dwTime: {
      if (!FDonnees.CalculerFonctions(Type, -1, FNiveau, Resultat)) break;
      Word HeureMin = 0, MinuteMin = 0, HeureMax = 0, MinuteMax = 0, Seconde = 0, Milli = 0;
      DecodeTime(TDateTime(Resultat[std::size_t(TFuncType::ftMin)].GetStatDouble()), HeureMin, MinuteMin, Seconde,
                 Milli);
      DecodeTime(TDateTime(Resultat[std::size_t(TFuncType::ftMax)].GetStatDouble()), HeureMax, MinuteMax, Seconde,
                 Milli);
      if (std::abs(Integer(HeureMax) - Integer(HeureMin)) > 2)
        Heures = TGroupementHeure::ghHeure;
      else if (Integer(MinuteMax) - Integer(MinuteMin) > 2)
        Heures = TGroupementHeure::ghMinute;
      else
        Heures = TGroupementHeure::ghSeconde;
      break;
    }
    case TypeDrawCell::dwDuree: Heures = TGroupementHeure::ghHeure; break;
    default: break;
    }
  }

  // The set stops at the limit, so reaching it is the only sign of too many texts; exactly 30
  // distinct texts are therefore grouped by initial as well.
  const bool TextesParInitiale = Textes.Nombre >= MaxTextesDistincts;
  // The groups in order of creation; sorted below, ties kept in that order.
  QList<TGroupedValues> Groupes;
  // Gives the place of a caption in Groupes without searching the list. The places hold only until
  // the sort below, after which the map is no longer used.
  std::map<String, qsizetype> IndexGroupes;
  // J is stored as the cell's position, so it counts skipped cells too, and FCellules must keep
  // its order for as long as FCellulesParLibelle is used.
  for (Integer J = 0; J < FCellules.size(); ++J) {
    TypeInfosCell& Cellule = FCellules[J];
    if (!EstDuNiveau(Cellule) || Cellule.FDrawCell == TypeDrawCell::dwHtml) continue;
    const String Texte = Cellule.ToString(TypeInfoCellExport::iceDefault);
    if (!Rogner(Texte).isEmpty()) FTextes.append(Texte);
    String Caption = Libelle(Cellule, Largeur, Dates, Heures, TextesParInitiale);
    if (Caption.isEmpty()) Caption = String(StatistiquesListe_RS_Vide);
    // Numbers add their own value to the group and other kinds add 1, so a group weighs a sum or a
    // count: three cells of 12 make 36, three equal texts make 3.
    const bool AvecValeur = Cellule.FDrawCell == TypeDrawCell::dwNombre ||
                            Cellule.FDrawCell == TypeDrawCell::dwValTexte;
    const double Valeur = AvecValeur ? Cellule.GetStatDouble() : 1;
    // A NaN would make the groups unsortable.
    const double Apport = std::isnan(Valeur) ? 0 : Valeur;
    const auto Trouve = IndexGroupes.find(Caption);
    if (Trouve != IndexGroupes.end()) {
      Groupes[Trouve->second].FValue += Apport;
    } else {
      IndexGroupes.emplace(Caption, Groupes.size());
      Groupes.append(TGroupedValues{Caption, Apport, 0, Cellule.FDrawCell});
    }
    FCellulesParLibelle[Caption].Inclure(J);
  }
  std::stable_sort(Groupes.begin(), Groupes.end(),
                   [](const TGroupedValues& A, const TGroupedValues& B) { return A.FValue > B.FValue; });
  for (qsizetype P = 0; P < Groupes.size(); ++P) {
    // Colours are given after the sort, so the largest group takes the first one; with ten
    // colours, the eleventh group starts again at the first.
    Groupes[P].FColor = CouleursStatistiques[std::size_t(P) % CouleursStatistiques.size()];
    FValeursGroupees.append(Groupes[P]);
  }
}
