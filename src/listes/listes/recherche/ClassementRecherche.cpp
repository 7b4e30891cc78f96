/*
 * Finds the entries matching a typed text, ranks them and works out which characters to highlight.
 * ClasserElements splits the text into words, then makes a first pass for equality or the whole
 * phrase and, if allowed, a second for separate words among the entries left over. Each match
 * carries a level for the sort and a mask of matched characters, which PlagesSurlignees later
 * turns into runs. First-pass levels are above zero and second-pass levels below, so the two
 * groups never mix in the order.
 */
#include "listes/listes/recherche/ClassementRecherche.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Locale.h"

#include <algorithm>

namespace {

// ADebut is zero-based and must not be negative; a range running past the mask is cut at its end.
void Marquer(QList<Integer>& AMasque, qsizetype ADebut, qsizetype ALongueur) {
  for (qsizetype I = ADebut; I < ADebut + ALongueur && I < AMasque.size(); ++I)
    AMasque[I] = 1;
}

bool Libre(const QList<Integer>& AMasque, qsizetype ADebut, qsizetype ALongueur) {
  for (qsizetype I = ADebut; I < ADebut + ALongueur && I < AMasque.size(); ++I)
    if (AMasque.at(I) != 0) return false;
  return true;
}

// The second pass over one entry: false when a word is missing or, in order only, out of place.
bool ChercherMots(const String& ANormalise, const QStringList& AMots, TypeSearchDepth ADepth, TResultInfo& AResultat) {
  AResultat.FWordMask = QList<Integer>(ANormalise.size(), 0);
  Integer Somme = 0;
  bool Desordre = false;
  // Positions count from 1 here, 0 meaning not found. Since Precedente is one ahead of the index,
  // the next search skips one character after the previous word: "cd" follows "ab" in order in "ab
  // cd", but not in "abcd".
  qsizetype Precedente = 0;
  qsizetype LongueurPrecedente = 0;
  for (qsizetype J = 0; J < AMots.size(); ++J) {
    const String& Mot = AMots.at(J);
    qsizetype Position = J == 0 ? ANormalise.indexOf(Mot) + 1
                                : ANormalise.indexOf(Mot, Precedente + LongueurPrecedente) + 1;
    // After one word out of order, the remaining words are also sought from the start.
    if (Position == 0 || Desordre) {
      if (J == 0 || ADepth == TypeSearchDepth::sdPosDependant) return false;
      // Out of order: the first occurrence that no earlier word took.
      Position = 0;
      for (qsizetype Index = ANormalise.indexOf(Mot); Index >= 0; Index = ANormalise.indexOf(Mot, Index + 1))
        if (Libre(AResultat.FWordMask, Index, Mot.size())) {
          Position = Index + 1;
          break;
        }
      if (Position == 0) return false;
      Desordre = true;
    }
    Marquer(AResultat.FWordMask, Position - 1, Mot.size());
    Somme += Integer(Position);
    Precedente = Position;
    LongueurPrecedente = Mot.size();
  }
  AResultat.FMatchType = TMatchType::mtLow;
  // On "ab cd", the words "ab cd" score -(1 + 4) = -5 and "cd ab" scores -50 - 5 = -55.
  AResultat.FMatchLevel = (Desordre ? -50 : 0) - Somme;
  return true;
}

// Only A to Z fold to a to z, as the ordering of the results wants.
int ComparerAsciiSansCasse(const String& A, const String& B) {
  auto Plier = [](QChar C) { return C >= QChar(u'A') && C <= QChar(u'Z') ? char16_t(C.unicode() + 32) : C.unicode(); };
  const qsizetype Longueur = std::min(A.size(), B.size());
  // Other characters compare by code unit, and a text that begins another sorts before it.
  for (qsizetype I = 0; I < Longueur; ++I)
    if (const char16_t X = Plier(A.at(I)), Y = Plier(B.at(I)); X != Y) return X < Y ? -1 : 1;
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

}  // namespace

String NormaliserRecherche(const String& ATexte) { return SupprimerAccents(AnsiLowerCase(ATexte)); }

QStringList MotsRecherche(const String& ANormalise) {
  QStringList Mots;
  String Mot;
  bool Guillemets = false;
  for (const QChar C : ANormalise) {
    if (C == QChar(u'"')) {
      // Quotes are dropped and do not end a word: ab"c d"e gives the single word "abc de". An
      // unclosed quote runs to the end of the text.
      Guillemets = !Guillemets;
    } else if (C == QChar(u' ') && !Guillemets) {
      // The exchange empties Mot for the next word; the test keeps repeated blanks from adding
      // empty words.
      if (!Mot.isEmpty()) Mots.append(std::exchange(Mot, String()));
    } else {
      Mot.append(C);
    }
  }
  if (!Mot.isEmpty()) Mots.append(Mot);
  return Mots;
}

TSearchResults ClasserElements(const String& ATexte, const QStringList& AElements, const QList<TObject*>& AObjets,
                               const QStringList& ANormalises, TypeSearchDepth ADepth, Integer AMaxResults) {
  TSearchResults Resultats;
  Resultats.reserve(AElements.size());
  const String Cherche = NormaliserRecherche(ATexte.trimmed());
  const QStringList Mots = MotsRecherche(Cherche);
  if (Mots.isEmpty()) return Resultats;
  QStringList Parties;
  for (const String& Mot : Mots)
    Parties.append(Mot.contains(u' ') ? u'"' + Mot + u'"' : Mot);
  // Rebuilt from the words, so several blanks typed between two words count as one.
  const String Phrase = Parties.join(u' ');
  QList<bool> Trouves(AElements.size(), false);
  for (qsizetype I = 0; I < AElements.size() && I < ANormalises.size(); ++I) {
    const String& Normalise = ANormalises.at(I);
    TResultInfo Resultat;
    if (Normalise == Cherche) {
      Resultat.FMatchType = TMatchType::mtPerfect;
      // The entry is compared with the normalised text: typing "ABC" gives 100 to "abc" and 99 to
      // "ABC".
      Resultat.FMatchLevel = AElements.at(I) == Cherche ? 100 : 99;
      Resultat.FWordMask = QList<Integer>(Normalise.size(), 1);
    } else if (const qsizetype Position = Normalise.indexOf(Phrase) + 1; Position > 0) {
      Resultat.FMatchType = TMatchType::mtMediumPos;
      Resultat.FMatchLevel = 50 - Integer(Position);
      Resultat.FWordMask = QList<Integer>(Normalise.size(), 0);
      Marquer(Resultat.FWordMask, Position - 1, Phrase.size());
    }
    // Zero is also the level of an entry not found. A phrase at position 12 scores 38, but from
    // position 50 on it is left to the second pass.
    if (Resultat.FMatchLevel <= 0) continue;
    // value() gives a null object when AObjets is shorter than the entries.
    Resultat.FObject = AObjets.value(I);
    Resultat.FString = AElements.at(I);
    Resultats.append(Resultat);
    Trouves[I] = true;
  }
  // AMaxResults decides only whether the second pass runs; the list is not cut to it.
  if (Resultats.size() < AMaxResults && ADepth != TypeSearchDepth::sdExactContains) {
    for (qsizetype I = 0; I < AElements.size() && I < ANormalises.size(); ++I) {
      TResultInfo Resultat;
      if (Trouves.at(I) || !ChercherMots(ANormalises.at(I), Mots, ADepth, Resultat)) continue;
      Resultat.FObject = AObjets.value(I);
      Resultat.FString = AElements.at(I);
      Resultats.append(Resultat);
    }
  }
  // Entries equal in level and text, ASCII case aside, keep their original order.
  std::stable_sort(Resultats.begin(), Resultats.end(), [](const TResultInfo& A, const TResultInfo& B) {
    if (A.FMatchLevel != B.FMatchLevel) return A.FMatchLevel > B.FMatchLevel;
    return ComparerAsciiSansCasse(A.FString, B.FString) < 0;
  });
  return Resultats;
}

QList<std::pair<Integer, Integer>> PlagesSurlignees(const TResultInfo* AResultat, const String& ANormalise,
                                                    const QStringList& AMots) {
  QList<Integer> Masque;
  if (AResultat != nullptr) {
    Masque = AResultat->FWordMask;
  } else {
    Masque.fill(0, ANormalise.size());
    // Advancing by one marks overlapping occurrences too: "ana" in "banana" yields the run (1, 5).
    // An empty word is skipped by starting at -1.
    for (const String& Mot : AMots)
      for (qsizetype Position = Mot.isEmpty() ? -1 : ANormalise.indexOf(Mot); Position >= 0;
           Position = ANormalise.indexOf(Mot, Position + 1))
        for (qsizetype I = Position; I < Position + Mot.size(); ++I)
          Masque[I] = 1;
  }
  QList<std::pair<Integer, Integer>> Plages;
  for (qsizetype I = 0; I < Masque.size(); ++I) {
    if (Masque[I] == 0) continue;
    if (!Plages.isEmpty() && Plages.last().first + Plages.last().second == I)
      ++Plages.last().second;
    else
      Plages.append({Integer(I), 1});
  }
  return Plages;
}
