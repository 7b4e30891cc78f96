/*
 * Lays out and paints an HTML table in two stages that share the grid and its cached column and
 * row sizes. The grid is built once with the object, one place per row and column, where a null
 * block marks a place covered by a spanning cell. ComputeLayout measures the cells, fits the
 * columns to the area, derives the row heights from the final widths and stores each cell's
 * rectangles relative to the first row. PaintCells must come after it: it shifts those rectangles
 * to its own area, then draws the caption, the contents and the borders. Building the grid also
 * rewrites spans and percentage widths in the cell nodes themselves.
 */
#include "html/ZvHtmlTableManager.h"

#include "html/StylesHtml.h"
#include "html/ZvHtmlInLine.h"

#include <algorithm>
#include <numeric>

namespace {

bool EstGenre(const THtmlContent* ANoeud, TypeHtmlBlock AGenre) {
  return THtmlContent::TestBlockType(ANoeud, {AGenre});
}

TRect Decaler(const TRect& ARect, Integer AX, Integer AY) {
  return Rect(ARect.Left + AX, ARect.Top + AY, ARect.Right + AX, ARect.Bottom + AY);
}

// The first cells of a row, then as many more pixels as the remainder.
Integer Part(Integer ATotal, Integer ANombre, Integer ARang) {
  // 7 pixels over 3 cells give 3, 2 and 2, so the parts add up to the total again.
  return ATotal / ANombre + (ARang < ATotal % ANombre ? 1 : 0);
}

}  // namespace

TTableManager::TTableManager(THtmlBlock* ATable) : Table(ATable) { BuildGrid(); }

// The gap between neighbouring columns and rows is the table's zoomed border, and at least 1 pixel
// even without a border.
Integer TTableManager::Spacing() const { return std::max(1, Table->BorderSize()); }

// Rows may differ in length, so the column is checked against its own row. Outside the grid the
// answer is nullptr, which callers must tell apart from a place whose Block is null.
TypeCellSizes* TTableManager::Place(Integer ALigne, Integer AColonne) {
  if (ALigne < 0 || ALigne >= static_cast<Integer>(Cells.size())) return nullptr;
  std::vector<TypeCellSizes>& Ligne = Cells[ALigne];
  return AColonne >= 0 && AColonne < static_cast<Integer>(Ligne.size()) ? &Ligne[AColonne] : nullptr;
}

// A row too short to reach the column counts as empty there.
bool TTableManager::ColonneOccupee(Integer AColonne) const {
  return std::any_of(Cells.begin(), Cells.end(), [AColonne](const std::vector<TypeCellSizes>& ALigne) {
    return AColonne < static_cast<Integer>(ALigne.size()) && ALigne[AColonne].Block != nullptr;
  });
}

// Keeps only rows that have children, and in them only block children. Cells and Rangees grow
// together, so one index serves both. The steps after the early return depend on their order:
// spans first become empty places, then useless columns go, then spans are cut to the places left,
// and only then are width constraints collected by column.
void TTableManager::BuildGrid() {
  for (THtmlContent* Enfant : Table->FChildNodes) {
    if (!EstGenre(Enfant, TypeHtmlBlock::hbTr) || Enfant->FChildNodes.empty()) continue;
    std::vector<TypeCellSizes> Ligne;
    for (THtmlContent* Cellule : Enfant->FChildNodes)
      if (Cellule->EstBloc()) Ligne.push_back({{}, {}, static_cast<THtmlBlock*>(Cellule)});
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
    Cells.push_back(std::move(Ligne));
    Rangees.push_back(static_cast<THtmlBlock*>(Enfant));
  }
  MaxRows = static_cast<Integer>(Cells.size());
  if (MaxRows == 0 || MaxCols == 0) return;
  EtendreColonnes();
  EtendreLignes();
  RetirerColonnesVides();
  BornerSpansDesLignes();
  ContraintesDesColonnes();
}

// Opens a row so that an index in it is a grid column. A cell of span 3 is followed by two empty
// places, which push the next cells right. From here on a span of 0 means the cell covers one
// column only; 1 is not kept.
void TTableManager::EtendreColonnes() {
  for (std::vector<TypeCellSizes>& Ligne : Cells) {
    for (size_t Colonne = 0; Colonne < Ligne.size(); ++Colonne) {
      THtmlBlock* Cellule = Ligne[Colonne].Block;
      if (Cellule == nullptr) continue;
      Integer& Span = Cellule->FColSpan;
      // The limit is the longest row before any insertion. A cell already pushed past it can get a
      // negative span here, which the next line turns into 0.
      if (static_cast<Integer>(Colonne) + Span > MaxCols) Span = MaxCols - static_cast<Integer>(Colonne);
      if (Span <= 1) Span = 0;
      // The loop goes by index because the insertion may move the row's storage. Span stays valid,
      // as it refers to the cell node and not to the row.
      if (Span > 1) Ligne.insert(Ligne.begin() + static_cast<std::ptrdiff_t>(Colonne) + 1, Span - 1, TypeCellSizes{});
    }
  }
  for (const auto& Ligne : Cells)
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
}

// Reserves, in the rows below a cell, the places its row span covers. A cell at column 1 with
// column span 2 and row span 2 inserts two empty places at column 1 of the next row, pushing that
// row's cells right. As for columns, a span of 0 or 1 ends as 0.
void TTableManager::EtendreLignes() {
  for (Integer Rang = MaxRows - 1; Rang >= 0; --Rang) {
    for (size_t Colonne = 0; Colonne < Cells[Rang].size(); ++Colonne) {
      THtmlBlock* Cellule = Cells[Rang][Colonne].Block;
      if (Cellule == nullptr) continue;
      Integer& Span = Cellule->FRowSpan;
      // A span cannot go past the last row: in the third of 4 rows, a span of 5 becomes 2.
      if (Rang + Span > MaxRows) Span = MaxRows - Rang;
      if (Span <= 1) {
        Span = 0;
        continue;
      }
      const Integer Largeur = std::max(1, Cellule->FColSpan);
      for (Integer Dessous = Rang + 1; Dessous < Rang + Span; ++Dessous) {
        std::vector<TypeCellSizes>& Ligne = Cells[Dessous];
        // A row that ends before the column is first filled with empty places, otherwise the
        // insertion point would lie past its end.
        if (Ligne.size() < Colonne) Ligne.resize(Colonne);
        Ligne.insert(Ligne.begin() + static_cast<std::ptrdiff_t>(Colonne), Largeur, TypeCellSizes{});
      }
    }
  }
  for (const auto& Ligne : Cells)
    MaxCols = std::max(MaxCols, static_cast<Integer>(Ligne.size()));
}

// Drops the columns where no row starts a cell, such as those that exist only because spans cover
// them.
void TTableManager::RetirerColonnesVides() {
  bool Retiree = false;
  // Going from right to left keeps the indices still to be visited unchanged by an erase.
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
      // A removed column may have been covered by a span, so each span is cut to the empty places
      // that still follow its cell. A span of 3 followed by one empty place becomes 2, and by
      // none, 0. The minimum matters because those empty places may belong to a row span from
      // above: the count can only lower a span.
      Integer Suivantes = 0;
      while (Colonne + 1 + Suivantes < Ligne.size() && Ligne[Colonne + 1 + Suivantes].Block == nullptr)
        ++Suivantes;
      Integer& Span = Ligne[Colonne].Block->FColSpan;
      Span = std::min(Span, Suivantes == 0 ? 0 : 1 + Suivantes);
    }
}

// Cuts each row span to the empty places really found under the cell, since earlier steps may have
// moved them. A span of 3 with a single empty place below becomes 2; with a cell right below it
// becomes 0. Place answers nullptr past the last row or the end of a short row, which ends the
// count.
void TTableManager::BornerSpansDesLignes() {
  for (Integer Rang = 0; Rang < MaxRows; ++Rang)
    for (size_t Colonne = 0; Colonne < Cells[Rang].size(); ++Colonne) {
      THtmlBlock* Cellule = Cells[Rang][Colonne].Block;
      if (Cellule == nullptr) continue;
      Integer Dessous = 0;
      for (const TypeCellSizes* LPlace = Place(Rang + 1, Colonne); LPlace != nullptr && LPlace->Block == nullptr;
           LPlace = Place(Rang + 1 + ++Dessous, Colonne)) {
      }
      Cellule->FRowSpan = std::min(Cellule->FRowSpan, Dessous == 0 ? 0 : 1 + Dessous);
    }
}

// Keeps, for each column, the largest fixed width and the largest percentage its cells declare. A
// cell that has both counts as fixed. The three counters sort the columns into fixed, percentage
// and free; ExpandColumns chooses its method from them. They are incremented without a reset, so
// this must run once per object.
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
  // Percentages above 100 in total are scaled down, and the first column that has one takes what
  // rounding lost: 80 and 60 become 57 and 42, then 58 and 42. The cells' own percentages are
  // rewritten to match.
  if (Total > 100) {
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
    // One fixed cell is enough to make the column fixed; its percentage is forgotten, so the
    // column is counted once.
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

// Writes a width into the final or natural sizes of a column. Cells that span columns are left
// out, because their width is the sum of several columns.
void TTableManager::DonnerLargeurColonne(Integer AColonne, Integer ALargeur, bool AFinales) {
  for (auto& Ligne : Cells) {
    if (AColonne >= static_cast<Integer>(Ligne.size())) continue;
    TypeCellSizes& LPlace = Ligne[AColonne];
    if (LPlace.Block != nullptr && LPlace.Block->FColSpan == 0)
      (AFinales ? LPlace.FinalSize : LPlace.OrigSize).cx = ALargeur;
  }
}

// Works out the column widths from the natural or the final cell sizes, fills CacheColWidths and
// CacheLefts, and returns the sum without the gaps. Cells that span only columns stay out of the
// first maximum; the passes below then reconcile them with the columns they cover. The answer is 0
// when every column is empty, and ComputeLayout then gives up.
Integer TTableManager::ColumnWidths(bool AFinales) {
  const auto Taille = [AFinales](TypeCellSizes& APlace) -> TSize& {
    return AFinales ? APlace.FinalSize : APlace.OrigSize;
  };
  CacheColWidths.assign(MaxCols, 0);
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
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
  // After a widening the scan starts again from the first column, since a cell already handled may
  // cover a column that has just changed.
  for (Integer Passe = 0, Reprendre = 1; Reprendre != 0 && Passe <= MaxRows * MaxCols; ++Passe) {
    Reprendre = 0;
    for (Integer Colonne = 0; Colonne < MaxCols && Reprendre == 0; ++Colonne)
      for (auto& Ligne : Cells) {
        if (Colonne >= static_cast<Integer>(Ligne.size()) || Ligne[Colonne].Block == nullptr) continue;
        // The limit keeps the sum below inside CacheColWidths.
        const Integer Span = std::min<Integer>(Ligne[Colonne].Block->FColSpan, MaxCols - Colonne);
        if (Span < 2) continue;
        const Integer Somme =
            std::accumulate(CacheColWidths.begin() + Colonne, CacheColWidths.begin() + Colonne + Span, 0);
        if (Somme <= 0) continue;
        TSize& Cellule = Taille(Ligne[Colonne]);
        // The gaps between the covered columns belong to the spanning cell, so the columns need
        // only supply the rest. A cell of 104 over 2 columns with a gap of 4 asks 100 of them.
        // Once they give exactly 100, neither branch below applies and the cell keeps its 104.
        const Integer Voulue = Cellule.cx - (Span - 1) * Espacement;
        // The columns are wide enough, or the table was shrunk and they must not grow again: the
        // cell follows them, and the places it covers get no width.
        if (Layout == TypeTableLayout::tlCollapsed || Somme >= Cellule.cx) {
          Cellule.cx = Somme + (Span - 1) * Espacement;
          for (Integer Couverte = Colonne + 1;
               Couverte < Colonne + Span && Couverte < static_cast<Integer>(Ligne.size()); ++Couverte)
            Taille(Ligne[Couverte]).cx = 0;
        } else if (Voulue > Somme) {
          // Shares the wanted width in proportion to the present widths. Columns of 10 and 20 that
          // must reach 100 become 33 and 67: the last one takes the remainder, so no pixel is lost
          // to rounding. The 64-bit product avoids an overflow before the division.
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
  // Offsets from the table's left side, gaps included: widths 60 and 40 with a gap of 4 start at 0
  // and 64.
  CacheLefts.assign(MaxCols, 0);
  for (Integer Colonne = 1; Colonne < MaxCols; ++Colonne)
    CacheLefts[Colonne] = CacheLefts[Colonne - 1] + CacheColWidths[Colonne - 1] + Espacement;
  return std::accumulate(CacheColWidths.begin(), CacheColWidths.end(), 0);
}

// Narrows the columns when their natural total exceeds the available width; both figures leave out
// the gaps. It relies on CacheColWidths as left by ColumnWidths(false). The new widths go into the
// cells' final sizes, from which ColumnWidths(true) rebuilds the cache.
void TTableManager::ShrinkColumns(Integer ADisponible, Integer ANaturelle) {
  Layout = TypeTableLayout::tlCollapsed;
  // Spanning cells lose their measured width, which would otherwise push the columns apart again;
  // they get it back as a sum in ColumnWidths.
  for (auto& Ligne : Cells)
    for (TypeCellSizes& LPlace : Ligne)
      if (LPlace.Block != nullptr && LPlace.Block->FColSpan > 0) LPlace.FinalSize.cx = 0;
  // No neighbouring pair differs, so all widths are equal and one ratio serves all: three columns
  // of 200 in 300 pixels become 100 each. A single column also comes this way.
  const bool Egales = std::adjacent_find(CacheColWidths.begin(), CacheColWidths.end(), std::not_equal_to<>()) ==
                      CacheColWidths.end();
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
  // Columns no wider than an even share keep their width; the wider ones divide what is left in
  // proportion. With 300 available and widths of 50, 150 and 250, the share is 100: the first
  // stays at 50, the others become 93 and 156.
  const Integer Seuil = ADisponible / std::max(1, MaxCols);
  Integer Etroites = 0;
  for (const Integer Largeur : CacheColWidths)
    if (Largeur <= Seuil) Etroites += Largeur;
  if (ANaturelle - Etroites <= 0) return;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    if (CacheColWidths[Colonne] > Seuil)
      CacheColWidths[Colonne] =
          static_cast<Integer>(Int64(CacheColWidths[Colonne]) * (ADisponible - Etroites) / (ANaturelle - Etroites));
    DonnerLargeurColonne(Colonne, CacheColWidths[Colonne], true);
  }
}

// Widens the columns to fill the available width, only when the table itself declares a width.
// Otherwise it returns with the layout still fixed, and the table keeps its natural size.
void TTableManager::ExpandColumns(Integer ADisponible, Integer ANaturelle) {
  if (Table->FWidth <= 0 && Table->FWidthPerCent <= 0) return;
  Layout = TypeTableLayout::tlExpanded;
  for (auto& Ligne : Cells)
    for (TypeCellSizes& LPlace : Ligne)
      if (LPlace.Block != nullptr && LPlace.Block->FColSpan > 0) LPlace.FinalSize.cx = 0;
  if (SizePerCentColCnt == 0) {
    // When every column is fixed, all share the surplus; otherwise only the free columns grow and
    // the fixed ones keep their width.
    const bool ToutesEnPixels = SizePxColCnt == MaxCols;
    const Integer Diviseur = ToutesEnPixels ? MaxCols : NoSizeDefinedColCnt;
    if (Diviseur == 0) return;
    const Integer Supplement = ADisponible - ANaturelle;
    for (auto& Ligne : Cells) {
      // The rank restarts on each row and counts only the cells that grow. For 310 pixels and
      // three free columns of 100, the surplus of 10 gives 104, 103 and 103.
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
  std::vector<bool> Partage(MaxCols, false);
  Integer Prise = 0;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    if (ColPerCentWidth[Colonne] == 0) Prise += CacheColWidths[Colonne];
  // This base for the percentages is fixed before the loop, so the choice for one column does not
  // depend on those before it. With 500 available and 100 taken by other columns, a 20% column has
  // a share of 80: at a natural 150 it keeps its 150. A 50% column of natural 60 is below its 200
  // and goes to the sharing.
  const Integer Restante = ADisponible - Prise;
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne) {
    if (ColPerCentWidth[Colonne] == 0) continue;
    if (Int64(CacheColWidths[Colonne]) * 100 > Int64(ColPerCentWidth[Colonne]) * Restante)
      Prise += CacheColWidths[Colonne];
    else
      Partage[Colonne] = true;
  }
  // Sharing columns get their percentage of what is really left, then split the remainder evenly.
  // In the same example 250 are left: the 50% column gets 125, then the other 125, and the total
  // is back to 500.
  const Integer Reste = ADisponible - Prise;
  Integer Distribue = 0;
  const Integer Nombre = static_cast<Integer>(std::count(Partage.begin(), Partage.end(), true));
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    if (Partage[Colonne]) {
      CacheColWidths[Colonne] = static_cast<Integer>(Int64(ColPerCentWidth[Colonne]) * Reste / 100);
      Distribue += CacheColWidths[Colonne];
    }
  for (Integer Colonne = 0, Rang = 0; Colonne < MaxCols && Nombre > 0; ++Colonne)
    if (Partage[Colonne]) CacheColWidths[Colonne] += Part(Reste - Distribue, Nombre, Rang++);
  for (Integer Colonne = 0; Colonne < MaxCols; ++Colonne)
    DonnerLargeurColonne(Colonne, CacheColWidths[Colonne], true);
}

// Measures a cell by running its children through DrawChildren in a trial area of the given width
// and reading where the position ends. The area starts at the cell's padding, so the right edge
// and the height reached already include the left and top padding. ALignes is false for the
// natural widths and true once the final width is known, when aligned lines can be recorded. No
// width or no cell gives an empty size.
TSize TTableManager::MeasureCell(Integer AWidth, Integer ARow, Integer ACol, bool ALignes) {
  TypeCellSizes* LPlace = Place(ARow, ACol);
  if (AWidth <= 0 || LPlace == nullptr || LPlace->Block == nullptr) return {};
  THtmlBlock* Cellule = LPlace->Block;
  TEtatDocumentHtml& LDocument = Document();
  const TSize Declaree{Cellule->RealSize(Cellule->FWidth) + Cellule->PaddingLeft(0) + Cellule->PaddingRight(0),
                       Cellule->RealSize(Cellule->FHeight) + Cellule->PaddingTop() + Cellule->PaddingBottom()};
  TStylesHtml(LDocument).ApplyNodeFont(Cellule);
  TSize Taille;
  Integer Largeur = AWidth;
  // Both dimensions are declared and hold: either the overflow is hidden or the width fits. The
  // declared size is then the answer, unless vertical alignment needs the content's height.
  const bool Fixe = Cellule->FWidth > 0 && Cellule->FHeight > 0 && (Cellule->ClipsOverflow() || Declaree.cx <= AWidth);
  if (Fixe) {
    Taille = Declaree;
    if (ALignes && Cellule->IsAligned()) Largeur = Declaree.cx;
  }
  if (Cellule->FWidth > 0 && Declaree.cx <= AWidth) Largeur = Declaree.cx;
  const TRect Aire = Rect(Cellule->PaddingLeft(Largeur), Cellule->PaddingTop(),
                          Largeur - Cellule->PaddingRight(Largeur),
                          Cellule->PaddingTop() + LDocument.FDestRect.Height());
  // With no room left inside the padding, the answer is the declared size for a fixed cell and an
  // empty size otherwise.
  if (Aire.Width() <= 0 || Aire.Height() <= 0) return Taille;
  TPoint Position = Aire.TopLeft();
  Integer MaxX = Aire.Left;
  if (ALignes && Cellule->IsAligned()) {
    Cellule->BeginLines();
    Cellule->FBkpLinesRect = Aire;
  }
  // From here on this local hides the method Place; it tells whether the children were all placed.
  const bool Place = LDocument.DrawChildren(Cellule, Aire, Position, MaxX);
  THtmlBlock* Alignee = LDocument.FCurrInline != nullptr ? LDocument.FCurrInline->ParentBlock() : nullptr;
  if (Place && ALignes && Alignee != nullptr && Alignee->IsAligned() && Alignee->FLinesInfo != nullptr)
    Alignee->EndLine(LDocument.FCurrInline, Aire, Position);
  // A position away from the left edge means a line is still open, and its height is not yet in
  // Position.Y.
  const Integer Utilisee = Position.Y + Cellule->PaddingBottom() +
                           (Position.X != Aire.Left ? LDocument.CurrentLineHeight() : 0);
  // For centred or bottom content the height used is returned instead of the declared one:
  // PaintCells derives the shift from the difference between the two.
  if (Fixe && Place &&
      (Cellule->FVAlign == TypeVAlignment::vaAlignCenter || Cellule->FVAlign == TypeVAlignment::vaAlignBottom)) {
    Taille = {Declaree.cx, std::min(Declaree.cy, Utilisee)};
  } else if (!(Fixe && Cellule->IsAligned())) {
    Taille = {std::max(MaxX + Cellule->PaddingRight(Largeur), Declaree.cx), Utilisee};
    if (Cellule->ClipsOverflow() && Cellule->FWidth > 0) Taille.cx = std::min(Taille.cx, Declaree.cx);
    if (Cellule->ClipsOverflow() && Cellule->FHeight > 0) Taille.cy = std::min(Taille.cy, Declaree.cy);
  }
  // The line state is shared by the whole document; the next cell must not start with this one's
  // line.
  LDocument.ResetLine();
  return Taille;
}

// Sets the row heights, and needs the final column widths, since the text wraps to them. After it,
// OrigSize.cy holds the content's height and FinalSize.cy the height given to the cell; vertical
// alignment uses both.
void TTableManager::RowHeights() {
  for (Integer Rang = 0; Rang < MaxRows; ++Rang)
    for (Integer Colonne = 0; Colonne < static_cast<Integer>(Cells[Rang].size()); ++Colonne) {
      TypeCellSizes& LPlace = Cells[Rang][Colonne];
      if (LPlace.Block == nullptr) {
        LPlace.FinalSize.cy = LPlace.OrigSize.cy;
        continue;
      }
      const TSize Mesure = MeasureCell(LPlace.FinalSize.cx, Rang, Colonne, true);
      LPlace.OrigSize.cy = Mesure.cy;
      LPlace.FinalSize.cy = std::max(Mesure.cy, LPlace.Block->RealSize(LPlace.Block->FHeight));
    }
  const auto DonnerHauteur = [this](Integer ARang) {
    for (TypeCellSizes& LPlace : Cells[ARang])
      if (LPlace.Block != nullptr && LPlace.Block->FRowSpan == 0) LPlace.FinalSize.cy = CacheRowHeights[ARang];
  };
  // Only cells without a row span decide the first height of a row; the spanning ones are settled
  // in the passes below.
  for (Integer Rang = 0; Rang < MaxRows; ++Rang) {
    CacheRowHeights[Rang] = 0;
    for (const TypeCellSizes& LPlace : Cells[Rang])
      if (LPlace.Block != nullptr && LPlace.Block->FRowSpan == 0)
        CacheRowHeights[Rang] = std::max(CacheRowHeights[Rang], LPlace.FinalSize.cy);
    DonnerHauteur(Rang);
  }
  const Integer Espacement = Spacing();
  for (Integer Passe = 0, Reprendre = 1; Reprendre != 0 && Passe <= MaxRows * MaxCols; ++Passe) {
    Reprendre = 0;
    for (Integer Rang = 0; Rang < MaxRows && Reprendre == 0; ++Rang)
      for (Integer Colonne = 0; Colonne < static_cast<Integer>(Cells[Rang].size()); ++Colonne) {
        TypeCellSizes& LPlace = Cells[Rang][Colonne];
        if (LPlace.Block == nullptr || LPlace.Block->FRowSpan < 2) continue;
        const Integer Span = std::min(LPlace.Block->FRowSpan, MaxRows - Rang);
        const Integer Somme = std::accumulate(CacheRowHeights.begin() + Rang, CacheRowHeights.begin() + Rang + Span, 0);
        if (Somme <= 0) continue;
        if (Somme < LPlace.FinalSize.cy) {
          // Same method as for the columns, with gaps left out. Rows of 20 and 30 under a spanning
          // cell of 104 with a gap of 4 get a factor of 2 and become 40 and 60. The next pass
          // finds a factor of 1 and leaves them.
          const double Facteur = double(LPlace.FinalSize.cy - (Span - 1) * Espacement) / Somme;
          if (Facteur <= 1) continue;
          Integer Reste = LPlace.FinalSize.cy - (Span - 1) * Espacement;
          for (Integer Ligne = Rang; Ligne < Rang + Span; ++Ligne) {
            const Integer Hauteur = Ligne + 1 == Rang + Span ? Reste
                                                             : static_cast<Integer>(CacheRowHeights[Ligne] * Facteur);
            Reste -= Hauteur;
            CacheRowHeights[Ligne] = Hauteur;
            DonnerHauteur(Ligne);
          }
          Reprendre = 1;
          break;
        }
        LPlace.FinalSize.cy = Somme + (Span - 1) * Espacement;
        for (Integer Ligne = Rang + 1; Ligne < Rang + Span; ++Ligne)
          if (TypeCellSizes* Dessous = Place(Ligne, Colonne)) Dessous->FinalSize.cy = 0;
      }
  }
}

// The first caption among the table's children is used; later ones are ignored.
THtmlBlock* TTableManager::Legende() const {
  for (THtmlContent* Enfant : Table->FChildNodes)
    if (THtmlContent::TestBlockType(Enfant, {TypeHtmlBlock::hbCaption})) return static_cast<THtmlBlock*>(Enfant);
  return nullptr;
}

// Tells whether a row fits in the area and, if so, moves the position below it. If not, the last
// parameter says whether to place it cut off: it is refused across several pages or when it starts
// below the area, and otherwise the position goes to the area's bottom. Both callers stop after
// the first row that does not fit.
bool TTableManager::VerifierRangee(const TRect& AZone, TPoint& APosition, Integer AHauteur, bool& APlacerQuandMeme) {
  APlacerQuandMeme = true;
  if (!Document().OverflowsAt(APosition.Y, APosition.Y + AHauteur, AZone)) {
    APosition.Y += AHauteur;
    return true;
  }
  if (Document().FDrawOptions.Contient(TypeDrawOption::doMultiPages) || APosition.Y > AZone.Bottom)
    APlacerQuandMeme = false;
  else
    APosition.Y = AZone.Bottom;
  return false;
}

// Returns false when nothing could be laid out or when a row does not fit. The steps feed each
// other: natural widths, fitted widths, caption, which needs the table's width, row heights, then
// row tops and rectangles.
bool TTableManager::ComputeLayout(const TRect& AZone, TPoint& APosition) {
  TEtatDocumentHtml& LDocument = Document();
  FLastContextArea = AZone;
  const Integer Espacement = Spacing();
  TableSize = {AZone.Width() - Espacement * MaxCols, AZone.Height() - Espacement};
  // Cleared before the early returns, so that PaintCells draws nothing after a failed layout.
  WidthFinal = 0;
  if (MaxRows == 0 || MaxCols == 0 || TableSize.cx <= 0 || TableSize.cy < LDocument.FLineSize) return false;
  for (Integer Rang = 0; Rang < MaxRows; ++Rang)
    for (Integer Colonne = 0; Colonne < static_cast<Integer>(Cells[Rang].size()); ++Colonne) {
      TypeCellSizes& LPlace = Cells[Rang][Colonne];
      LPlace.OrigSize = LPlace.FinalSize = MeasureCell(TableSize.cx, Rang, Colonne, false);
    }
  // A former call may have left the layout collapsed, and ColumnWidths would then keep spanning
  // cells from widening their columns.
  Layout = TypeTableLayout::tlFixed;
  WidthOrigine = ColumnWidths(false);
  if (WidthOrigine == 0) return false;
  if (TableSize.cx < WidthOrigine)
    ShrinkColumns(TableSize.cx, WidthOrigine);
  else if (TableSize.cx > WidthOrigine)
    ExpandColumns(TableSize.cx, WidthOrigine);
  WidthFinal = ColumnWidths(true) + Espacement * MaxCols;
  WidthOrigine += Espacement * MaxCols;
  APosition = AZone.TopLeft();
  CaptionCalcRect = {};
  if (THtmlBlock* LLegende = Legende()) {
    Integer MaxX = AZone.Left;
    const TRect Cadre = Rect(AZone.Left, APosition.Y, AZone.Left + WidthFinal, AZone.Bottom);
    LDocument.DrawNode(LLegende, Cadre, APosition, MaxX, false);
    CaptionCalcRect = Rect(Cadre.Left, Cadre.Top, Cadre.Right, APosition.Y + LDocument.CurrentLineHeight());
    APosition.Y = CaptionCalcRect.Bottom;
  }
  RowHeights();
  CacheTops.assign(MaxRows, 0);
  Integer Somme = 0;
  size_t Rang = 0;
  for (THtmlContent* Enfant : Table->FChildNodes) {
    if (!THtmlContent::TestBlockType(Enfant, {TypeHtmlBlock::hbTr})) continue;
    const Integer Declaree = Enfant->RealSize(Enfant->FHeight);
    // Rangees holds only the rows that entered the grid, in the order of the children, so one
    // index follows both. A row left out still takes its declared height, but gets no entry in
    // CacheTops.
    if (Rang < Rangees.size() && Rangees[Rang] == Enfant) {
      CacheTops[Rang] = Somme;
      // A height declared on the row can only raise it. Cells that span rows keep the height found
      // in RowHeights.
      if (Declaree > CacheRowHeights[Rang]) {
        CacheRowHeights[Rang] = Declaree;
        for (TypeCellSizes& LPlace : Cells[Rang])
          if (LPlace.Block == nullptr || LPlace.Block->FRowSpan == 0) LPlace.FinalSize.cy = Declaree;
      }
      Somme += CacheRowHeights[Rang] + Espacement;
      ++Rang;
    } else if (Declaree > 0) {
      Somme += Declaree + Espacement;
    }
  }
  bool Resultat = true;
  const Integer Depart = APosition.Y;
  for (Integer Ligne = 0; Ligne < MaxRows; ++Ligne) {
    APosition.Y = Depart + CacheTops[Ligne];
    // A cell that spans rows is counted with its whole height here, so the row where it starts
    // fits only if the cell does.
    Integer Hauteur = CacheRowHeights[Ligne];
    for (const TypeCellSizes& LPlace : Cells[Ligne])
      Hauteur = std::max(Hauteur, LPlace.FinalSize.cy);
    bool Placer = true;
    const bool Tient = VerifierRangee(AZone, APosition, Hauteur, Placer);
    Resultat = Resultat && Tient;
    if (!Placer) break;
    for (Integer Colonne = 0; Colonne < static_cast<Integer>(Cells[Ligne].size()); ++Colonne) {
      TypeCellSizes& LPlace = Cells[Ligne][Colonne];
      THtmlBlock* Cellule = LPlace.Block;
      if (Cellule == nullptr) continue;
      // FCalcRects are relative to the area's left and the top of the first row, below the
      // caption, so that PaintCells can place them in another area; FRects are the same rectangles
      // in drawing coordinates. In both, the first is the whole cell and the second its content.
      const TRect Exterieur = Bounds(CacheLefts[Colonne], CacheTops[Ligne], LPlace.FinalSize.cx, LPlace.FinalSize.cy);
      const Integer Largeur = LPlace.FinalSize.cx;
      const TRect Interieur = Rect(Exterieur.Left + Cellule->PaddingLeft(Largeur),
                                   Exterieur.Top + Cellule->PaddingTop(),
                                   Exterieur.Right - Cellule->PaddingRight(Largeur),
                                   Tient ? Exterieur.Bottom - Cellule->PaddingBottom() : Exterieur.Bottom);
      Cellule->FCalcRects = {Exterieur, Interieur};
      Cellule->FRects = {Decaler(Exterieur, AZone.Left, Depart), Decaler(Interieur, AZone.Left, Depart)};
    }
    if (!Tient) break;
  }
  return Resultat;
}

// Draws what ComputeLayout prepared and leaves the position at the end of the last row handled.
// Contents come first, then the table's borders, then the cells' own, so the cells' borders lie on
// top.
bool TTableManager::PaintCells(const TRect& AZone, TPoint& APosition) {
  TEtatDocumentHtml& LDocument = Document();
  if (WidthFinal < 1 || TableSize.cy < 1) return false;
  APosition = AZone.TopLeft();
  // The caption is placed from this area's top, as the cells are: the area may have moved since the layout.
  if (THtmlBlock* LLegende = Legende(); LLegende != nullptr && !CaptionCalcRect.IsEmpty()) {
    Integer MaxX = AZone.Left;
    TPoint Position = TPoint{CaptionCalcRect.Left, AZone.Top};
    LDocument.DrawNode(LLegende, Rect(AZone.Left, AZone.Top, AZone.Left + WidthFinal, AZone.Bottom), Position, MaxX,
                       false);
    APosition.Y = AZone.Top + CaptionCalcRect.Height();
  }
  TCanvas* Canvas = LDocument.FCanvas;
  const Integer Espacement = Spacing();
  const Integer Depart = APosition.Y;
  bool Resultat = true;
  for (Integer Ligne = 0; Ligne < MaxRows; ++Ligne) {
    APosition.Y = Depart + CacheTops[Ligne];
    bool Placer = true;
    const bool Tient = VerifierRangee(AZone, APosition, CacheRowHeights[Ligne], Placer);
    Resultat = Resultat && Tient;
    if (!Placer) break;
    for (Integer Colonne = 0; Colonne < static_cast<Integer>(Cells[Ligne].size()); ++Colonne) {
      TypeCellSizes& LPlace = Cells[Ligne][Colonne];
      THtmlBlock* Cellule = LPlace.Block;
      // Fewer than two rectangles means the layout did not place this cell, for instance because
      // it stopped at an earlier row.
      if (Cellule == nullptr || Cellule->FCalcRects.size() < 2) continue;
      const TRect Exterieur = Decaler(Cellule->FCalcRects[0], AZone.Left, Depart);
      const TRect Interieur = Decaler(Cellule->FCalcRects[1], AZone.Left, Depart);
      Cellule->FRects = {Exterieur, Interieur};
      if (Interieur.Width() <= 0) continue;
      TStylesHtml(LDocument).ApplyNodeFont(Cellule);
      if (Canvas != nullptr && Cellule->ColorBack() != clNone) Canvas->FillRect(Interieur);
      // Inherited alignment centres, like the explicit value. A cell of height 100 with 40 of
      // content is shifted by 30.
      Integer Decalage = 0;
      if (Cellule->FVAlign == TypeVAlignment::vaAlignCenter || Cellule->FVAlign == TypeVAlignment::vaInherit)
        Decalage = (LPlace.FinalSize.cy - LPlace.OrigSize.cy) / 2;
      else if (Cellule->FVAlign == TypeVAlignment::vaAlignBottom)
        Decalage = Interieur.Height() - LPlace.OrigSize.cy;
      if (Cellule->IsAligned()) {
        Cellule->BeginLines();
        Cellule->ResetJustify();
      }
      // Content taller than its cell would give a negative shift; it starts at the top instead.
      TPoint Position = TPoint{Interieur.Left, Interieur.Top + std::max(0, Decalage)};
      Integer MaxX = Interieur.Left;
      LDocument.DrawChildren(Cellule, Interieur, Position, MaxX);
      LDocument.ResetLine();
    }
    if (!Tient) break;
  }
  // Frames grow by half the gap, so those of neighbouring cells meet in its middle: with a gap of
  // 4, each moves out by 2.
  const Integer Demi = Espacement < 2 ? 1 : Espacement / 2;
  const auto Agrandir = [Demi](const TRect& ARect) {
    return Rect(ARect.Left - Demi, ARect.Top - Demi, ARect.Right + Demi, ARect.Bottom + Demi);
  };
  if (Table->HasBorder()) {
    TRect Cadre = Agrandir(Rect(AZone.Left, Depart, AZone.Left + WidthFinal, APosition.Y));
    // WidthFinal counts one gap per column, including one after the last, which must not be
    // framed.
    Cadre.Right -= Espacement;
    Table->FDrawBorderRect = Cadre;
    Table->DrawBorders();
    // The table's own border is also drawn around each placed cell by changing its rectangle for
    // each call; the full frame is put back after the loop.
    for (const auto& Ligne : Cells)
      for (const TypeCellSizes& LPlace : Ligne)
        if (LPlace.Block != nullptr && !LPlace.Block->FRects.empty() && !LPlace.Block->FRects[0].IsEmpty()) {
          Table->FDrawBorderRect = Agrandir(LPlace.Block->FRects[0]);
          Table->DrawBorders();
        }
    Table->FDrawBorderRect = Cadre;
  }
  for (const auto& Ligne : Cells)
    for (const TypeCellSizes& LPlace : Ligne) {
      THtmlBlock* Cellule = LPlace.Block;
      if (Cellule == nullptr || !Cellule->HasBorder() || Cellule->FRects.empty()) continue;
      TRect Cadre = Cellule->FRects[0];
      if (Espacement >= 2 && Espacement % 2 == 0 && Cellule->FRowSpan == 0) {
        --Cadre.Right;
        --Cadre.Bottom;
      }
      Cellule->FDrawBorderRect = Cadre;
      Cellule->DrawBorders();
    }
  return Resultat;
}

// Meant for a position left at the table's bottom: it adds the document's line spacing, two gaps
// and the bottom margin, and does not touch X.
void TTableManager::MoveBelowTable(TPoint& APosition) const {
  APosition.Y += Document().LineSpacingPx + 2 * Spacing() + Table->MarginBottom();
}
