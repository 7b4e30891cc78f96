// The columns are their part's: these forward to it. The update block stays the grid's; the part's group titles
// reach the geometry through it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneGrille(Integer ACol) const {
  return ColonnesGrille().GetInfoColonneGrille(ACol);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneNom(const String& ANom) const {
  return ColonnesGrille().GetInfoColonneNom(ANom);
}

bool TNorvikListe::EstColonneVisible(const String& ANom) const { return ColonnesGrille().EstColonneVisible(ANom); }

Integer TNorvikListe::GetLargeurColonne(const String& ANom) const { return ColonnesGrille().GetLargeurColonne(ANom); }

void TNorvikListe::SetLargeurColonne(const String& ANom, Integer ALargeur) {
  ColonnesGrille().SetLargeurColonneNumero(ColonnesGrille().GetNumeroColonne(ANom), ALargeur);
}

// Blocks do not nest: a second call changes nothing, and the first FinMiseAJourGrille closes the
// block.
void TNorvikListe::DebutMiseAJourGrille() {
  if (FMiseAJour) return;
  FMiseAJour = true;
  FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false;
}

void TNorvikListe::FinMiseAJourGrille() {
  if (!FMiseAJour) return;
  // Lowered before the pending work, so a width change raised by that work is applied at once by
  // LargeursChangees instead of being deferred again.
  FMiseAJour = false;
  const TALaSortie Oublier([this] { FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false; });
  if (FLargeursDifferees) ColonnesGrille().ReporterLargeursColonnes();
  if (FHauteursDifferees) DoRowHeightsChanged();
  // The top-left cell is set up again only after the columns are rebuilt, since it depends on
  // them.
  if (FColonnesDifferees) {
    ColonnesGrille().MettreAJourColonnes();
    InitialiserHautGauche();
  }
  Invalidate();
}

void TNorvikListe::SetDefaultMinColWidth(Integer ALargeur) {
  if (ALargeur == FDefaultMinColWidth) return;
  FDefaultColWidth = std::max(FDefaultColWidth, FDefaultMinColWidth);
  // Individual widths may not exist yet; they are created at the default width so the loop below
  // has something to raise.
  if (!FLargeurs.Existe()) FLargeurs.Ajuster(FColCount, FDefaultColWidth);
  FDefaultMinColWidth = ALargeur;
  // Widths only grow here: with a new minimum of 100, 80 becomes 100 and 120 stays. Lowering the
  // minimum shrinks nothing.
  for (Integer Col = 0; Col < FLargeurs.Nombre(); ++Col)
    FLargeurs.SetTaille(Col, std::max(FLargeurs.Taille(Col), ALargeur));
  ColonnesGrille().ReporterLargeursColonnes();
}

// Inside an update block many changes cost a single report, made by FinMiseAJourGrille.
void TNorvikListe::LargeursChangees() {
  if (FMiseAJour)
    FLargeursDifferees = true;
  else
    ColonnesGrille().ReporterLargeursColonnes();
}

TRect TNorvikListe::GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo,
                                        bool AVisibleSeulement) {
  return Geometrie().GetRectCelluleInfos(ACol, ARow, ADrawInfo, AVisibleSeulement);
}
