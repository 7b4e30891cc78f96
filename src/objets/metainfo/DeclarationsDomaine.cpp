/*
 * Implements comparison, serialisation and text output of domains, which are bit sets of cycles
 * held in four 64-bit words. The static functions do the work; the comparer and the serialiser are
 * reached through untyped addresses that must point to a TypeDomaine.
 */
#include "objets/metainfo/DeclarationsDomaine.h"

#include "objets/metainfo/Formateur.h"

Integer TComparerDomaine::ComparerDomaines(const TypeDomaine& A, const TypeDomaine& B) {
  // The highest word that differs decides, so the loop must go downwards.
  for (int I = 3; I >= 0; --I) {
    UInt64 X = A.Valeur[I];
    UInt64 Y = B.Valeur[I];
    if (I == 0) {
      X &= ~MarqueDomaineEtendu;
      Y &= ~MarqueDomaineEtendu;
    }
    if (X != Y) return X < Y ? -1 : 1;
  }
  return 0;
}

IRef<IComparateurNonType> TComparerDomaine::GetComparateur() const {
  return ComparateurDeFonction([](const void* A, const void* B) {
    return ComparerDomaines(*static_cast<const TypeDomaine*>(A), *static_cast<const TypeDomaine*>(B));
  });
}

void TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  TypeDomaine& Domaine = *static_cast<TypeDomaine*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise) {
    AFormateur.EcrireUInt64(Domaine.Valeur[0]);
    if (Domaine.EstEtendu())
      for (int I = 1; I <= 3; ++I)
        AFormateur.EcrireUInt64(Domaine.Valeur[I]);
    return;
  }
  Domaine.Valeur[0] = AFormateur.LireUInt64();
  // Word 0 has to be read first, since EstEtendu depends on the mark it carries.
  for (int I = 1; I <= 3; ++I)
    Domaine.Valeur[I] = Domaine.EstEtendu() ? AFormateur.LireUInt64() : 0;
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
    // Extends the run as far as it goes: cycles 1, 2, 3 and 5 give 1..3 then 5, and two neighbours
    // such as 7 and 8 give 7..8.
    Integer Fin = Cycle;
    while (Domaine.Contient(Fin + 1))
      ++Fin;
    if (!Premier) Texte += u',';
    Premier = false;
    Texte += QString::number(Cycle);
    if (Fin > Cycle) Texte += u".."_s + QString::number(Fin);
    Cycle = Fin + 1;
  }
  return Texte + u']';
}
