/*
 * Keeps the sort key and the ticks of the token rows. SetColonneTri stores the column that
 * ComparerLignes reads, while BasculerCoche changes the Coche flags that GetNumerosCoches later
 * collects.
 */
#include "assistance/jetons/TableAffTokenSAV.h"

#include "plateforme/Locale.h"

namespace {

Integer Signe(Integer AValeur) { return AValeur < 0 ? -1 : (AValeur > 0 ? 1 : 0); }

}  // namespace

// The two names must stay equal to the members ChampTri and Visible of TypeTokenSAV.
TTableAffTokenSAV::TTableAffTokenSAV() { DeclarerChampsTechniques({}, {}, {}, {}, u"ChampTri"_s, u"Visible"_s); }

void TTableAffTokenSAV::SetColonneTri(TypeColonneListeTokenSAV AColonne) {
  // Stored first, because the sort that follows compares rows by this field.
  FColonneTri = AColonne;
  ValiderModifications();
}

void TTableAffTokenSAV::BasculerCoche(Cardinal ANumero) {
  TypeTokenSAV Ligne;
  if (!Lire(ANumero, Ligne)) return;
  Ligne.Coche = !Ligne.Coche;
  Modifier(ANumero, Ligne);
}

QList<Cardinal> TTableAffTokenSAV::GetNumerosCoches() const {
  QList<Cardinal> Numeros;
  const IXiType<TypeTokenSAV>& Lignes = *this;
  for (const auto& [Numero, Ligne] : Lignes)
    if (Ligne.Coche) Numeros.append(Ligne.Numero);
  return Numeros;
}

Integer TTableAffTokenSAV::ComparerLignes(const TypeTokenSAV& A, const TypeTokenSAV& B) {
  Integer Resultat = 0;
  switch (FColonneTri) {
  // Signe brings the result to -1, 0 or 1 before the sort direction multiplies it.
  case TypeColonneListeTokenSAV::colGenre: Resultat = Signe(AnsiCompareText(A.GenreRessource, B.GenreRessource)); break;
  case TypeColonneListeTokenSAV::colNom: Resultat = Signe(AnsiCompareText(A.Nom, B.Nom)); break;
  case TypeColonneListeTokenSAV::colPrenom: Resultat = Signe(AnsiCompareText(A.Prenom, B.Prenom)); break;
  case TypeColonneListeTokenSAV::colValidite:
    Resultat = A.DateFinValidite < B.DateFinValidite ? -1 : (B.DateFinValidite < A.DateFinValidite ? 1 : 0);
    break;
  case TypeColonneListeTokenSAV::colCoche:
  case TypeColonneListeTokenSAV::colNature:
    // No comparison: the rows keep the order they were shown in, whatever the direction.
    return Signe(A.ChampTri - B.ChampTri);
  }
  return Resultat * GetSensTri(1);
}
