/*
 * Sorts the profile rows and refuses duplicates with one and the same name comparison. The unique
 * index built by the constructor and CompareParCle both go through ComparerNoms, so the order and
 * the test for equality cannot diverge.
 */
#include "messagerie/profils/AffichageProfilMessagerie.h"

#include "plateforme/Locale.h"

namespace {

Integer ComparerNoms(const TypeAffProfilMessagerie& A, const TypeAffProfilMessagerie& B) {
  return AnsiCompareStr(A.Profil.Nom, B.Profil.Nom);
}

}  // namespace

TAffichageProfilMessagerie::TAffichageProfilMessagerie() {
  DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s);
  // Owned by the table, as its every index.
  Creer<TIndexComparaison<TypeAffProfilMessagerie>>(
      this, QList<TInfoChamp*>(),
      [](const void* A, const void* B, Integer) {
        return ComparerNoms(*static_cast<const TypeAffProfilMessagerie*>(A),
                            *static_cast<const TypeAffProfilMessagerie*>(B));
      },
      &TAuxDeclIndex::DeclIndexUnique, nullptr);
}

const TypeAffProfilMessagerie* TAffichageProfilMessagerie::LigneAuRang(Integer ARang) const {
  return Article(GetNumeroAuRang(ARang), TypeArticleAbsent::abNil);
}

bool TAffichageProfilMessagerie::CompareParCle(const TypeAffProfilMessagerie& A, const TypeAffProfilMessagerie& B,
                                               Integer, Integer& AResultat) {
  // Only Nom decides: two profiles with different identifiers are still equal here when their
  // names are.
  AResultat = ComparerNoms(A, B);
  return true;
}
