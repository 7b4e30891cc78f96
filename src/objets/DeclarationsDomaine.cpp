/*
 * Orders domains and renders them as text for code that handles values through untyped pointers.
 */
#include "objets/DeclarationsDomaine.h"

Integer TComparerDomaine::ComparerDomaines(const TypeDomaine& A, const TypeDomaine& B) {
  for (int I = 3; I >= 0; --I) {
    // The highest word decides first, as in one large unsigned number. The extended mark is masked
    // out of word 0, so two domains differing only by that mark compare equal.
    UInt64 X = A.Valeur[I];
    UInt64 Y = B.Valeur[I];
    if (I == 0) {
      X &= ~MarqueDomaineEtendu;
      Y &= ~MarqueDomaineEtendu;
    }
    if (X != Y)
      return X < Y ? -1 : 1;
  }
  return 0;
}

IRef<IComparateurNonType> TComparerDomaine::GetComparateur() const {
  return ComparateurDeFonction([](const void* a, const void* b) {
    return ComparerDomaines(*static_cast<const TypeDomaine*>(a), *static_cast<const TypeDomaine*>(b));
  });
}

String TStringReprDomaine::ToStringRepr(const void* AContenu) const {
  const TypeDomaine& Domaine = *static_cast<const TypeDomaine*>(AContenu);
  String Texte = u"["_s;
  bool Premier = true;
  Integer Cycle = 1;
  while (Cycle <= NumCycleMax) {
    if (!Domaine.Contient(Cycle)) {
      ++Cycle;
      continue;
    }
    // Consecutive cycles are gathered into one range: 1, 2, 3 and 5 give "[1..3,5]", and an empty
    // domain gives "[]". The scan resumes just after the range.
    Integer Fin = Cycle;
    while (Domaine.Contient(Fin + 1))
      ++Fin;
    if (!Premier)
      Texte += u',';
    Premier = false;
    Texte += QString::number(Cycle);
    if (Fin > Cycle)
      Texte += u".."_s + QString::number(Fin);
    Cycle = Fin + 1;
  }
  return Texte + u']';
}
