/*
 * Finds the cell of a list that best answers a typed text: by value for numbers, times, durations
 * and dates, by value then suffix for a value with text, and by text otherwise. A first pass walks
 * the cells in order and gathers at most one candidate per matching method. A second pass looks
 * for a plain text prefix when the first left no candidate of weight 4, and a remembered cell
 * serves as last resort. The candidates are then compared with each other and one is returned. The
 * parser only refers to the caller's cells, so it lives no longer than the search.
 */
#include "listes/listes/parseur/ParseurListe.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Locale.h"

#include <cmath>

namespace {

class TParseur final {
public:
  // The typed text is folded to lowercase without accents, then cut. The Texte of a cell is
  // compared as it comes, so it has to be folded the same way to match.
  TParseur(const String& ATexte, const QList<TypeCelluleParseur>& ACellules, TypeDrawCell AKind)
      : FTexte(SupprimerAccents(AnsiLowerCase(ATexte)).left(LongueurTexteParseur)), FCellules(ACellules), FKind(AKind) {
    FCherche.CreateDepuisTexte(FTexte);
  }

  TMatchParse Parser();

private:
  TMatchParse Candidat(TypeMethodeParseur AMethode, const TypeCelluleParseur& ACellule, double ADistance,
                       bool AAvant) const {
    TMatchParse Match;
    Match.Methode = AMethode;
    // Weight 4 covers an exact value, a prefix and a letter order match; a single one of these is
    // enough to skip the second pass.
    Match.Ponderation =
        AMethode == TypeMethodeParseur::apPire                                                                    ? 1
        : AMethode == TypeMethodeParseur::apValeurPresque || AMethode == TypeMethodeParseur::apValeurTextePresque ? 3
                                                                                                                  : 4;
    Match.Index = ACellule.Ligne;
    Match.Distance = ADistance;
    Match.Avant = AAvant;
    Match.TypeCell = ACellule.Genre;
    return Match;
  }
  void Ajouter(const TMatchParse& ACandidat);
  // True on a prefix match.
  // ACherche: the searched text, or the text part of a searched value and text.
  bool ComparerTextes(const String& ATexteCellule, const String& ACherche, const TypeCelluleParseur& ACellule,
                      bool AAvecOrd);
  // True when the cell decides the first pass.
  bool ComparerValeurs(const TypeCelluleParseur& ACellule, double ACherchee);
  double DateCherchee() const;
  bool AvecPoids4() const {
    return std::any_of(FCandidats.cbegin(), FCandidats.cend(), [](const TMatchParse& C) { return C.Ponderation == 4; });
  }

  String FTexte;
  const QList<TypeCelluleParseur>& FCellules;
  TypeDrawCell FKind;
  TypeInfosCell FCherche;
  QList<TMatchParse> FCandidats;
};

void TParseur::Ajouter(const TMatchParse& ACandidat) {
  for (TMatchParse& Tenu : FCandidats) {
    if (Tenu.Methode != ACandidat.Methode) continue;
    // A longer common start beats a closer letter. For "chat", "chien" has depth 3 and distance 8,
    // and replaces "bon" with depth 1 and distance 1. On a full tie the later cell wins unless the
    // held one has Avant set.
    if (ACandidat.Profondeur > Tenu.Profondeur ||
        (ACandidat.Profondeur == Tenu.Profondeur &&
         (ACandidat.Distance < Tenu.Distance || (ACandidat.Distance == Tenu.Distance && !Tenu.Avant)))) {
      const Byte Poids = Tenu.Ponderation;
      Tenu = ACandidat;
      Tenu.Ponderation = Poids;
    }
    return;
  }
  FCandidats.append(ACandidat);
}

bool TParseur::ComparerTextes(const String& ATexteCellule, const String& ACherche, const TypeCelluleParseur& ACellule,
                              bool AAvecOrd) {
  if (ATexteCellule.isEmpty() || ACherche.isEmpty()) return false;
  if (ATexteCellule.startsWith(ACherche)) {
    Ajouter(Candidat(TypeMethodeParseur::apStartsWith, ACellule, 0, true));
    return true;
  }
  if (!AAvecOrd) return false;
  // Only the first differing character counts. A cell text that is itself a shorter start of the
  // searched one, such as "ch" for "chat", has none and leaves no candidate.
  const qsizetype Commun = std::min(ATexteCellule.size(), ACherche.size());
  for (qsizetype P = 0; P < Commun; ++P) {
    if (ATexteCellule.at(P) == ACherche.at(P)) continue;
    TMatchParse Match = Candidat(TypeMethodeParseur::apOrd, ACellule,
                                 std::abs(double(ATexteCellule.at(P).unicode()) - ACherche.at(P).unicode()),
                                 ACherche.at(P) < ATexteCellule.at(P));
    Match.Profondeur = Integer(P + 1);
    Ajouter(Match);
    return false;
  }
  return false;
}

bool TParseur::ComparerValeurs(const TypeCelluleParseur& ACellule, double ACherchee) {
  if (ACellule.Valeur == ACherchee) {
    Ajouter(Candidat(TypeMethodeParseur::apValeur, ACellule, 0, false));
    return true;
  }
  // The first cell above the searched value ends the pass, so it is the nearest one above only if
  // the cells come in ascending order.
  if (ACellule.Valeur > ACherchee) {
    Ajouter(Candidat(TypeMethodeParseur::apValeurPresque, ACellule, std::abs(ACellule.Valeur - FCherche.FValue), true));
    return true;
  }
  return false;
}

// The day typed, completed by the month and year of the first dated cell (today without one); 0 when they
// make no date.
double TParseur::DateCherchee() const {
  Word Annee = 0, Mois = 0, Jour = 0;
  // A text that can't be split into a date falls back on the value read from it.
  if (!DecomposerDateSaisie(FTexte, Annee, Mois, Jour)) return FCherche.FValue;
  TDateTime Reference = Date();
  for (const TypeCelluleParseur& Cellule : FCellules)
    if (Cellule.Genre == TypeDrawCell::dwDate && Cellule.Valeur > 0) {
      Reference = TDateTime(Cellule.Valeur);
      break;
    }
  Word AnneeRef, MoisRef, JourRef;
  DecodeDate(Reference, AnneeRef, MoisRef, JourRef);
  TDateTime Cherchee;
  // A month or year left at 0 comes from the reference: 15 alone becomes the 15th of that month,
  // while 31 in a month of 30 days gives 0.
  return TryEncodeDate(Annee != 0 ? Annee : AnneeRef, Mois != 0 ? Mois : MoisRef, Jour, Cherchee) ? Cherchee.Valeur()
                                                                                                  : 0;
}

TMatchParse TParseur::Parser() {
  const bool ParValeur = FKind == TypeDrawCell::dwNombre || FKind == TypeDrawCell::dwTime ||
                         FKind == TypeDrawCell::dwDuree || FKind == TypeDrawCell::dwDate ||
                         FKind == TypeDrawCell::dwValTexte;
  const bool ChercheValeur = FCherche.FDrawCell == TypeDrawCell::dwNombre ||
                             FCherche.FDrawCell == TypeDrawCell::dwTime ||
                             FCherche.FDrawCell == TypeDrawCell::dwDuree ||
                             FCherche.FDrawCell == TypeDrawCell::dwValTexte;
  const double Cherchee = FKind == TypeDrawCell::dwDate ? DateCherchee() : FCherche.FValue;
  qsizetype Souvenir = -1;
  for (qsizetype I = 0; I < FCellules.size(); ++I) {
    const TypeCelluleParseur& Cellule = FCellules[I];
    // Remembers the last cell of the searched kind or below the searched value, for when no method
    // yields a candidate.
    if (Cellule.Genre == FCherche.FDrawCell || (ParValeur && ChercheValeur && Cellule.Valeur < Cherchee)) Souvenir = I;
    bool Decide = false;
    if (FKind == TypeDrawCell::dwValTexte) {
      if (Cellule.Valeur > Cherchee) {
        // Cells of equal value may already have left a letter order candidate on their suffix,
        // which is kept in preference to this one.
        if (FCandidats.isEmpty())
          Ajouter(
              Candidat(TypeMethodeParseur::apValeurTextePresque, Cellule, std::abs(Cellule.Valeur - Cherchee), true));
        Decide = true;
      } else if (Cellule.Valeur == Cherchee) {
        if (FCherche.FSuffix.isEmpty()) {
          Ajouter(Candidat(TypeMethodeParseur::apValeur, Cellule, 0, false));
          Decide = true;
        } else {
          // Without a prefix match the walk goes on through the other cells of the same value.
          Decide = ComparerTextes(SupprimerAccents(AnsiLowerCase(Cellule.Suffixe)), FCherche.FSuffix, Cellule, true);
        }
      }
    } else if (ParValeur) {
      Decide = ComparerValeurs(Cellule, Cherchee);
    } else {
      Decide = ComparerTextes(Cellule.Texte, FTexte, Cellule, true);
    }
    if (Decide) break;
  }
  // With the numbers 50 and 125, typing 12 stops the first pass at 50 with weight 3; this pass can
  // still reach 125 through its text.
  if (!AvecPoids4())
    for (const TypeCelluleParseur& Cellule : FCellules)
      if (ComparerTextes(Cellule.Texte, FTexte, Cellule, false)) break;
  // The distance is the cell count, half of what the result starts with below, so this lone
  // candidate is always taken.
  if (FCandidats.isEmpty() && Souvenir >= 0)
    FCandidats.append(Candidat(TypeMethodeParseur::apPire, FCellules.at(Souvenir), double(FCellules.size()), false));
  TMatchParse Resultat;
  Resultat.Distance = 2.0 * double(FCellules.size());
  // A prefix has distance 0 and a letter order match at least 1, so a prefix found later replaces
  // it whatever its depth.
  for (const TMatchParse& C : FCandidats)
    if (C.Distance < Resultat.Distance || (Resultat.Profondeur > 0 && Resultat.Profondeur < C.Profondeur) ||
        (C.Distance == Resultat.Distance && !Resultat.Avant && !C.Avant) ||
        (C.Distance != Resultat.Distance && Resultat.Ponderation < C.Ponderation))
      Resultat = C;
  return Resultat;
}

}  // namespace

TMatchParse ParserCellules(const String& ATexte, const QList<TypeCelluleParseur>& ACellules, TypeDrawCell AKind) {
  return TParseur(ATexte, ACellules, AKind).Parser();
}
