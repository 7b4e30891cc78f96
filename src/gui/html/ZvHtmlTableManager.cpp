/*
 * Works out the column widths of an HTML table. Construction turns the rows into a grid of places,
 * where a spanning cell sits at its first place and the places it covers have a null block. Spans
 * are corrected in the blocks themselves, 0 then meaning a single row or column. ColumnWidths must
 * run first: it fills CacheColWidths, from which ShrinkColumns and ExpandColumns work out the
 * cells' FinalSize. ColumnWidths(true) then brings the cached widths and lefts into line with the
 * final sizes.
 */
#include "gui/html/ZvHtmlTableManager.h"

#include <algorithm>
#include <numeric>

namespace {

bool EstGenre(const THtmlContent* ANoeud, TypeHtmlBlock AGenre) {
  return THtmlDocument::TestBlockType(ANoeud, {AGenre});
}

// The first cells of a row, then as many more pixels as the remainder.
Integer Part(Integer ATotal, Integer ANombre, Integer ARang) {
  // A total of 10 over 3 cells gives 4, 3 and 3. ANombre must not be zero.
  return ATotal / ANombre + (ARang < ATotal % ANombre ? 1 : 0);
}

}  // namespace

// The grid is built once and holds raw pointers to the cells, so the nodes must outlive their use
// here.
TTableManager::TTableManager(THtmlBlock* ATable) : Table(ATable) { BuildGrid(); }

Integer TTableManager::Spacing() const { return std::max(1, Table->BorderSize()); }

// Rows can differ in length, so the column is checked against its own row; null means outside the
// grid. Inserting or erasing places in the row invalidates the pointer.
TypeCellSizes* TTableManager::Place(Integer ALigne, Integer AColonne) {
  if (ALigne < 0 || ALigne >= static_cast<Integer>(Cells.size())) return nullptr;
  std::vector<TypeCellSizes>& Ligne = Cells[ALigne];
  return AColonne >= 0 && AColonne < static_cast<Integer>(Ligne.size()) ? &Ligne[AColonne] : nullptr;
}

bool TTableManager::ColonneOccupee(Integer AColonne) const {
  return std::any_of(Cells.begin(), Cells.end(), [AColonne](const std::vector<TypeCellSizes>& ALigne) {
    return AColonne < static_cast<Integer>(ALigne.size()) && ALigne[AColonne].Block != nullptr;
  });
}

void TTableManager::BuildGrid() {
  for (THtmlContent* Enfant : Table->FChildNodes) {
    if (!EstGenre(Enfant, TypeHtmlBlock::hbTr) || Enfant->FChildNodes.empty()) continue;
    std::vector<TypeCellSizes> Ligne;
    for (THtmlContent* Cellule : Enfant->FChildNodes)
      if (Cellule->EstBloc()) Ligne.push_back({{}, {}, static_cast<THtmlBlock*>(Cellule)});
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
    Cells.push_back(std::move(Ligne));
  }
  MaxRows = static_cast<Integer>(Cells.size());
  if (MaxRows == 0 || MaxCols == 0) return;
  // The order matters: EtendreLignes reserves places as wide as the corrected column spans, empty
  // columns show only once both kinds of span are laid out, and the constraints need the final
  // column positions.
  EtendreColonnes();
  EtendreLignes();
  RetirerColonnesVides();
  BornerSpansDesLignes();
  ContraintesDesColonnes();
}

void TTableManager::EtendreColonnes() {
  for (std::vector<TypeCellSizes>& Ligne : Cells) {
    for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
      THtmlBlock* Cellule = Ligne[Colonne].Block;
      if (Cellule == nullptr) continue;
      // With MaxCols at 3, a cell in column 1 asking for 5 columns is cut to 2 and gets one empty
      // place after it. A span of 1 becomes 0.
      Integer& Span = Cellule->FColSpan;
      if (static_cast<Integer>(Colonne) + Span > MaxCols) Span = MaxCols - static_cast<Integer>(Colonne);
      if (Span <= 1) Span = 0;
      if (Span > 1) Ligne.insert(Ligne.begin() + static_cast<std::ptrdiff_t>(Colonne) + 1, Span - 1, TypeCellSizes{});
    }
  }
  for (const auto& Ligne : Cells)
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
}

// Rows are taken from the last to the first: when a cell higher up then inserts places below, a
// cell already laid out and the places reserved beneath it move right together, provided the upper
// span covers all their rows.
void TTableManager::EtendreLignes() {
  for (Integer Rang = MaxRows - 1; Rang >= 0; --Rang) {
    for (size_t Colonne = 0; Colonne < Cells[Rang].size(); ++Colonne) {
      THtmlBlock* Cellule = Cells[Rang][Colonne].Block;
      if (Cellule == nullptr) continue;
      Integer& Span = Cellule->FRowSpan;
      if (Rang + Span > MaxRows) Span = MaxRows - Rang;
      if (Span <= 1) {
        Span = 0;
        continue;
      }
      const Integer Largeur = std::max(1, Cellule->FColSpan);
      for (Integer Dessous = Rang + 1; Dessous < Rang + Span; ++Dessous) {
        std::vector<TypeCellSizes>& Ligne = Cells[Dessous];
        // A shorter row is padded first, since the insertion point must lie within it.
        if (Ligne.size() < Colonne) Ligne.resize(Colonne);
        Ligne.insert(Ligne.begin() + static_cast<std::ptrdiff_t>(Colonne), Largeur, TypeCellSizes{});
      }
    }
  }
  for (const auto& Ligne : Cells)
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
}

void TTableManager::RetirerColonnesVides() {
  bool Retiree = false;
  // From right to left, so that erasing a column does not shift those still to be examined.
  for (Integer Colonne = MaxCols - 1; Colonne >= 0; --Colonne) {
    if (ColonneOccupee(Colonne)) continue;
    Retiree = true;
    for (std::vector<TypeCellSizes>& Ligne : Cells)
      if (Colonne < static_cast<Integer>(Ligne.size())) Ligne.erase(Ligne.begin() + Colonne);
  }
  if (!Retiree) return;
  for (std::vector<TypeCellSizes>& Ligne : Cells)
    for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
      if (Ligne[Colonne].Block == nullptr) continue;
      // The empty places that follow limit the span: 3 columns with one empty place left become 2.
      // Such places may also belong to a cell of a row above, hence the minimum, which never
      // widens a span.
      Integer Suivantes = 0;
      while (Colonne + 1 + Suivantes < Ligne.size() && Ligne[Colonne + 1 + Suivantes].Block == nullptr)
        ++Suivantes;
      Integer& Span = Ligne[Colonne].Block->FColSpan;
      Span = std::min(Span, Suivantes == 0 ? 0 : 1 + Suivantes);
    }
}

void TTableManager::BornerSpansDesLignes() {
  for (Integer Rang = 0; Rang < MaxRows; ++Rang)
    for (size_t Colonne = 0; Colonne < Cells[Rang].size(); ++Colonne) {
      THtmlBlock* Cellule = Cells[Rang][Colonne].Block;
      if (Cellule == nullptr) continue;
      Integer Dessous = 0;
      // Counts the empty places straight below the cell; it stops at an occupied place, a row too
      // short or the end of the table. A span of 3 with one empty place below becomes 2.
      for (const TypeCellSizes* LPlace = Place(Rang + 1, Colonne); LPlace != nullptr && LPlace->Block == nullptr;
           LPlace = Place(Rang + 1 + ++Dessous, Colonne)) {
      }
      Cellule->FRowSpan = std::min(Cellule->FRowSpan, Dessous == 0 ? 0 : 1 + Dessous);
    }
}

void TTableManager::ContraintesDesColonnes() {
  ColFixedWidth.assign(MaxCols, 0);
  ColPerCentWidth.assign(MaxCols, 0);
  for (const auto& Ligne : Cells)
    for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
      const THtmlBlock* Cellule = Ligne[Colonne].Block;
      if (Cellule == nullptr) continue;
      if (Cellule->FWidth > 0)
        ColFixedWidth[Colonne] = std::max(ColFixedWidth[Colonne], Cellule->FWidth);
      else if (Cellule->FWidthPerCent > 0)
        ColPerCentWidth[Colonne] = std::max(ColPerCentWidth[Colonne], Cellule->FWidthPerCent);
    }
  const Integer Total = std::accumulate(ColPerCentWidth.begin(), ColPerCentWidth.end(), 0);
  if (Total > 100) {
    // Columns of 80 and 60 percent total 140 and become 57 and 42; the point lost by rounding goes
    // to the first, which ends at 58.
    for (Integer& Pourcent : ColPerCentWidth)
      Pourcent = Pourcent * 100 / Total;
    const Integer Nouveau = std::accumulate(ColPerCentWidth.begin(), ColPerCentWidth.end(), 0);
    const auto Premier = std::find_if(ColPerCentWidth.begin(), ColPerCentWidth.end(), [](Integer P) { return P > 0; });
    if (Nouveau < 100 && Premier != ColPerCentWidth.end()) *Premier += 100 - Nouveau;
    for (auto& Ligne : Cells)
      for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne)
        if (Ligne[Colonne].Block != nullptr && Ligne[Colonne].Block->FWidthPerCent > 0)
          Ligne[Colonne].Block->FWidthPerCent = ColPerCentWidth[Colonne];
  }
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    // Each column falls in exactly one of three groups, on which ExpandColumns bases its divisor.
    // A pixel width cancels the percentage after the scaling above, so the remaining percentages
    // can total less than 100.
    if (ColFixedWidth[Colonne] > 0) {
      ColPerCentWidth[Colonne] = 0;
      ++SizePxColCnt;
    } else if (ColPerCentWidth[Colonne] > 0) {
      ++SizePerCentColCnt;
    } else {
      ++NoSizeDefinedColCnt;
    }
  }
  CacheColWidths.assign(MaxCols, 0);
  CacheRowHeights.assign(MaxRows, 0);
}

// Skips the cells that span columns, whose width ColumnWidths derives from several columns.
void TTableManager::DonnerLargeurColonne(Integer AColonne, Integer ALargeur, bool AFinales) {
  for (auto& Ligne : Cells) {
    if (AColonne >= static_cast<Integer>(Ligne.size())) continue;
    TypeCellSizes& LPlace = Ligne[AColonne];
    if (LPlace.Block != nullptr && LPlace.Block->FColSpan == 0)
      (AFinales ? LPlace.FinalSize : LPlace.OrigSize).cx = ALargeur;
  }
}

// Reads OrigSize or FinalSize and writes the aligned widths back to the same one. The sum returned
// leaves out the spacing; when no column has a width it is 0 and CacheLefts stays as it was.
Integer TTableManager::ColumnWidths(bool AFinales) {
  const auto Taille = [AFinales](TypeCellSizes& APlace) -> TSize& {
    return AFinales ? APlace.FinalSize : APlace.OrigSize;
  };
  CacheColWidths.assign(MaxCols, 0);
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    // Cells that span only columns wait for the passes below; one that also spans rows counts in
    // its first column.
    for (auto& Ligne : Cells)
      if (Colonne < static_cast<Integer>(Ligne.size()) && Ligne[Colonne].Block != nullptr &&
          (Ligne[Colonne].Block->FColSpan == 0 || Ligne[Colonne].Block->FRowSpan > 0))
        CacheColWidths[Colonne] = std::max(CacheColWidths[Colonne], Taille(Ligne[Colonne]).cx);
    if (CacheColWidths[Colonne] > 0)
      for (auto& Ligne : Cells)
        if (Colonne < static_cast<Integer>(Ligne.size()) && Ligne[Colonne].Block != nullptr &&
            (Ligne[Colonne].Block->FColSpan == 0 || Ligne[Colonne].Block->FRowSpan > 0))
          Taille(Ligne[Colonne]).cx = CacheColWidths[Colonne];
  }
  if (std::all_of(CacheColWidths.begin(), CacheColWidths.end(), [](Integer L) { return L == 0; })) return 0;
  // Each widening satisfies one spanning cell; the passes are bounded by the number of places.
  const Integer Espacement = Spacing();
  // After a widening the scan restarts at column 0, because cells already examined may cover
  // columns that have just changed.
  for (Integer Passe = 0, Reprendre = 1; Reprendre != 0 && Passe <= MaxRows * MaxCols; ++Passe) {
    Reprendre = 0;
    for (Integer Colonne = 0; Colonne < MaxCols && Reprendre == 0; ++Colonne)
      for (auto& Ligne : Cells) {
        if (Colonne >= static_cast<Integer>(Ligne.size()) || Ligne[Colonne].Block == nullptr) continue;
        const Integer Span = std::min<Integer>(Ligne[Colonne].Block->FColSpan, MaxCols - Colonne);
        if (Span < 2) continue;
        const Integer Somme =
            std::accumulate(CacheColWidths.begin() + Colonne, CacheColWidths.begin() + Colonne + Span, 0);
        if (Somme <= 0) continue;
        TSize& Cellule = Taille(Ligne[Colonne]);
        const Integer Voulue = Cellule.cx - (Span - 1) * Espacement;
        // In a collapsed table the cell follows its columns even when it was wider, so that it
        // does not push shrunk columns apart again.
        if (Layout == TypeTableLayout::tlCollapsed || Somme >= Cellule.cx) {
          Cellule.cx = Somme + (Span - 1) * Espacement;
          for (Integer Couverte = Colonne + 1;
               Couverte < Colonne + Span && Couverte < static_cast<Integer>(Ligne.size()); ++Couverte)
            Taille(Ligne[Couverte]).cx = 0;
        } else if (Voulue > Somme) {
          // The columns grow in proportion and the last takes what is left, which makes the sum
          // exact. A cell of 210 over columns of 50 and 100 with a spacing of 2 wants 208: they
          // become 69 and 139.
          Integer Reste = Voulue;
          for (Integer Couverte = Colonne; Couverte < Colonne + Span; ++Couverte) {
            const Integer Largeur = Couverte + 1 == Colonne + Span
                                        ? Reste
                                        : static_cast<Integer>(Int64(CacheColWidths[Couverte]) * Voulue / Somme);
            Reste -= Largeur;
            CacheColWidths[Couverte] = Largeur;
            DonnerLargeurColonne(Couverte, Largeur, AFinales);
          }
          Reprendre = 1;
          break;
        }
      }
  }
  CacheLefts.assign(MaxCols, 0);
  for (Integer Colonne = 1; Colonne < MaxCols; ++Colonne)
    CacheLefts[Colonne] = CacheLefts[Colonne - 1] + CacheColWidths[Colonne - 1] + Espacement;
  return std::accumulate(CacheColWidths.begin(), CacheColWidths.end(), 0);
}

// Columns no wider than an equal share keep their width and the others divide the rest in
// proportion. With 300 available for 50, 150 and 400, the share is 100: 50 stays, the others are
// scaled by 250/550 to 68 and 181.
void TTableManager::ShrinkColumns(Integer ADisponible, Integer ANaturelle) {
  Layout = TypeTableLayout::tlCollapsed;
  // Cleared so that the next ColumnWidths(true) sizes these cells from their columns and not from
  // their former width.
  for (auto& Ligne : Cells)
    for (TypeCellSizes& LPlace : Ligne)
      if (LPlace.Block != nullptr && LPlace.Block->FColSpan > 0) LPlace.FinalSize.cx = 0;
  const bool Egales = std::adjacent_find(CacheColWidths.begin(), CacheColWidths.end(), std::not_equal_to<>()) ==
                      CacheColWidths.end();
  // Equal columns are scaled alike, in FinalSize only; the cached widths follow at the next
  // ColumnWidths(true).
  if (Egales) {
    if (ANaturelle <= 0) return;
    for (auto& Ligne : Cells)
      for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
        TypeCellSizes& LPlace = Ligne[Colonne];
        if (LPlace.Block != nullptr && LPlace.Block->FColSpan == 0 && LPlace.FinalSize.cx > 0)
          LPlace.FinalSize.cx = static_cast<Integer>(Int64(CacheColWidths[Colonne]) * ADisponible / ANaturelle);
      }
    return;
  }
  const Integer Seuil = ADisponible / std::max(1, MaxCols);
  Integer Etroites = 0;
  for (const Integer Largeur : CacheColWidths)
    if (Largeur <= Seuil) Etroites += Largeur;
  // Stops when the narrow columns account for the whole width, which also keeps the divisor below
  // above zero.
  if (ANaturelle - Etroites <= 0) return;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    if (CacheColWidths[Colonne] > Seuil)
      CacheColWidths[Colonne] =
          static_cast<Integer>(Int64(CacheColWidths[Colonne]) * (ADisponible - Etroites) / (ANaturelle - Etroites));
    DonnerLargeurColonne(Colonne, CacheColWidths[Colonne], true);
  }
}

void TTableManager::ExpandColumns(Integer ADisponible, Integer ANaturelle) {
  if (Table->FWidth <= 0 && Table->FWidthPerCent <= 0) return;
  Layout = TypeTableLayout::tlExpanded;
  for (auto& Ligne : Cells)
    for (TypeCellSizes& LPlace : Ligne)
      if (LPlace.Block != nullptr && LPlace.Block->FColSpan > 0) LPlace.FinalSize.cx = 0;
  if (SizePerCentColCnt == 0) {
    // Without percentages, the surplus goes in equal parts to the columns of no declared size, or
    // to all when each has a pixel width. The divisor is zero only for an empty grid.
    const bool ToutesEnPixels = SizePxColCnt == MaxCols;
    const Integer Diviseur = ToutesEnPixels ? MaxCols : NoSizeDefinedColCnt;
    if (Diviseur == 0) return;
    const Integer Supplement = ADisponible - ANaturelle;
    for (auto& Ligne : Cells) {
      Integer Rang = 0;
      for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
        TypeCellSizes& LPlace = Ligne[Colonne];
        if (LPlace.Block == nullptr || LPlace.Block->FColSpan > 0 || LPlace.OrigSize.cx <= 0) continue;
        if (!ToutesEnPixels && (ColFixedWidth[Colonne] > 0 || ColPerCentWidth[Colonne] > 0)) continue;
        LPlace.FinalSize.cx = LPlace.OrigSize.cx + Part(Supplement, Diviseur, Rang++);
      }
    }
    return;
  }
  // Percentages apply to what the other columns leave. With 400 available, a fixed column of 100
  // and two of 50 percent whose natural widths are 200 and 40, 300 remain: 200 exceeds its half
  // and is kept, and the last column gets the other 100.
  std::vector<bool> Partage(MaxCols, false);
  Integer Prise = 0;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    if (ColPerCentWidth[Colonne] == 0) Prise += CacheColWidths[Colonne];
  const Integer Restante = ADisponible - Prise;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    if (ColPerCentWidth[Colonne] == 0) continue;
    if (Int64(CacheColWidths[Colonne]) * 100 > Int64(ColPerCentWidth[Colonne]) * Restante)
      Prise += CacheColWidths[Colonne];
    else
      Partage[Colonne] = true;
  }
  const Integer Reste = ADisponible - Prise;
  Integer Distribue = 0;
  const Integer Nombre = static_cast<Integer>(std::count(Partage.begin(), Partage.end(), true));
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    if (Partage[Colonne]) {
      CacheColWidths[Colonne] = static_cast<Integer>(Int64(ColPerCentWidth[Colonne]) * Reste / 100);
      Distribue += CacheColWidths[Colonne];
    }
  // Rounding, and percentages totalling less than 100, leave pixels over, which are dealt out in
  // equal parts. Testing Nombre keeps Part from dividing by zero.
  for (Integer Colonne = 0, Rang = 0; Colonne < MaxCols && Nombre > 0; ++Colonne)
    if (Partage[Colonne]) CacheColWidths[Colonne] += Part(Reste - Distribue, Nombre, Rang++);
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    DonnerLargeurColonne(Colonne, CacheColWidths[Colonne], true);
}
