/*
 * Walks ICU's word segments from left to right, carrying the end of the last word kept, which
 * decides whether a segment extends that word across a hyphen or starts a new one.
 */
#include "application/orthographe/DecoupageMots.h"

#include "plateforme/Possession.h"

#include <unicode/ubrk.h>

#include <memory>

namespace {

using PIterateurMots = std::unique_ptr<UBreakIterator, TLiberePar<ubrk_close>>;

bool EstTrait(QChar AC) { return AC == u'-' || AC == QChar(0x2011); }

bool QueDesBlancs(QStringView ATexte) {
  for (const QChar C : ATexte)
    if (!C.isSpace()) return false;
  return true;
}

}  // namespace

std::vector<TMotTexte> DecouperMots(const String& ATexte) {
  std::vector<TMotTexte> Mots;
  UErrorCode Erreur = U_ZERO_ERROR;
  const PIterateurMots Iterateur(
      ubrk_open(UBRK_WORD, "fr", reinterpret_cast<const UChar*>(ATexte.utf16()), int32_t(ATexte.size()), &Erreur));
  if (U_FAILURE(Erreur)) return Mots;
  qsizetype FinPrecedent = -1;
  for (int32_t Debut = ubrk_first(Iterateur.get()), Fin = ubrk_next(Iterateur.get()); Fin != UBRK_DONE;
       Debut = Fin, Fin = ubrk_next(Iterateur.get())) {
    const int32_t Statut = ubrk_getRuleStatus(Iterateur.get());
    // Spaces, punctuation and numbers rank below the letter statuses. Skipping them leaves
    // FinPrecedent alone, so in "le 3 le" the gap holds a digit and the second "le" does not count
    // as following the first.
    if (Statut < UBRK_WORD_LETTER) continue;
    // A word right after "mot-" continues it.
    if (!Mots.empty() && Debut >= 1 && EstTrait(ATexte.at(Debut - 1)) && FinPrecedent == Debut - 1) {
      // In "peut-être" the second segment starts at 5 and the word before it ended at 4, so the
      // length becomes 9 - 0.
      Mots.back().Longueur = Fin - Mots.back().Debut;
      FinPrecedent = Fin;
      continue;
    }
    Mots.push_back({Debut, Fin - Debut,
                    FinPrecedent >= 0 && QueDesBlancs(QStringView(ATexte).mid(FinPrecedent, Debut - FinPrecedent))});
    FinPrecedent = Fin;
  }
  return Mots;
}
