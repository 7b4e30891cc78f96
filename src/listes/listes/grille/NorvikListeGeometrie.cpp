// The grid's geometry is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"

void TNorvikListe::CalcDrawInfo(TListKivDrawInfo& ADrawInfo) { Geometrie().CalcDrawInfo(ADrawInfo); }

TRect TNorvikListe::CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return Geometrie().CellRect(ACol, ARow, AVisibleSeulement);
}

// Gives the zoomed height. The row for creation is among the fixed rows but is no title, so 3
// fixed rows with it make 2 titles. A row hidden by the search has height 0, which
// DimensionnerMatrice uses to leave it out.
Integer TNorvikListe::GetHauteurLigne(Integer ARow) {
  const Integer NombreTitres = FFixedRows - (FKivOptions.Contient(TKivOption::AvecCreation) ? 1 : 0);
  if (ARow < NombreTitres && TitresHauteurStandard()) {
    if (NombreTitres == 1) return Zoome(FHauteurTitre);
    if (NombreTitres == 2 && ColonnesGrille().AvecGroupesColonnes())
      return Zoome(ARow == 0 ? FHauteurGroupe : FHauteurTitre);
    if (FProprietaire.NombreTris() > 0 && ARow == NombreTitres - 1) return Zoome(FHauteurTitre);
  }
  if (ARow >= FFixedRows && FProprietaire.RechercheAffichee() && FProprietaire.LigneMasqueeParRecherche(ARow)) return 0;
  return Zoome(GetHauteurLigneBrute(ARow));
}

// FHautGauche must already hold the new corner, as it is passed on beside the old one. The editor
// follows last, once the scroll has been announced.
void TNorvikListe::HautGaucheDeplace(const TListCoord& AAncien) {
  DoPreTopLeftChanged(AAncien, FHautGauche);
  Invalidate();
  DoTopLeftChanged();
  Edition().SuivreDefilement();
}
