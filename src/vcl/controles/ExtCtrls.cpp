/*
 * Paints the panels and places the controls inside them. Layout and painting both start from the
 * client rectangle and take the bevels and border width off it, so the controls and the caption
 * share one inner area. Setters that change that area realign and repaint; those that touch only
 * the caption just repaint. The flow and grid layouts override the alignment step and position the
 * visible controls themselves instead of calling the inherited alignment. The grid first matches
 * its items to the current controls, then computes the column and row sizes, then places each
 * control, and this order matters because matching may add a row.
 */
#include "vcl/controles/ExtCtrls.h"

namespace {

// AAvant's edges top and left, AApres's bottom and right, ALargeur times inwards; ARect ends inside them.
void Cadre3D(TCanvas& ACanvas, TRect& ARect, TColor AAvant, TColor AApres, Integer ALargeur) {
  // Each pass paints a ring one pixel thick and shrinks ARect by a pixel on each side. The
  // emptiness test stops a wide bevel on a small panel: a 6 by 6 rectangle with ALargeur 5 gets
  // three rings (6, 4, 2) and no more.
  for (Integer I = 0; I < ALargeur && !ARect.IsEmpty(); ++I) {
    ACanvas.Brush().SetColor(AAvant);
    // The top strip leaves out the top right pixel and the left strip the bottom left one; both
    // corners belong to AApres, whose two strips run the full length.
    ACanvas.FillRect(Rect(ARect.Left, ARect.Top, ARect.Right - 1, ARect.Top + 1));
    ACanvas.FillRect(Rect(ARect.Left, ARect.Top, ARect.Left + 1, ARect.Bottom - 1));
    ACanvas.Brush().SetColor(AApres);
    ACanvas.FillRect(Rect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom));
    ACanvas.FillRect(Rect(ARect.Right - 1, ARect.Top, ARect.Right, ARect.Bottom));
    ARect.Inflate(-1, -1);
  }
}

// Lowered puts the shadow on the top and left and the highlight on the bottom and right; the other
// styles, bvSpace included, are painted the other way round. For bvNone ARect stays as it is, so
// the caller's next layer starts at the same edge. Otherwise ARect comes back inside the bevel.
void DessinerBiseau(TCanvas& ACanvas, TRect& ARect, TBevelCut ABiseau, Integer ALargeur) {
  if (ABiseau == TBevelCut::bvNone) return;
  const bool Creux = ABiseau == TBevelCut::bvLowered;
  Cadre3D(ACanvas, ARect, Creux ? clBtnShadow : clBtnHighlight, Creux ? clBtnHighlight : clBtnShadow, ALargeur);
}

// The rectangle less the padding.
void RetirerMarges(TRect& ARect, const TPadding& APadding) {
  // Left and top move first, and the far edges are then held at or beyond them. A width of 10 with
  // 8 of padding on both sides gives Left 8 and Right max(8, 2) = 8: an empty rectangle, never an
  // inverted one.
  ARect.Left += APadding.Left;
  ARect.Top += APadding.Top;
  ARect.Right = std::max(ARect.Left, ARect.Right - APadding.Right);
  ARect.Bottom = std::max(ARect.Top, ARect.Bottom - APadding.Bottom);
}

// The margins a control keeps around it in a flow or a cell.
TMargins MargesDe(TControl* AControl) {
  return AControl->GetAlignWithMargins() ? AControl->Margins() : TMargins{0, 0, 0, 0};
}

// Left and top need no flag, since they are what DrawText does by default. DT_SINGLELINE is set
// throughout because DT_VCENTER and DT_BOTTOM have an effect only on a single line.
Cardinal FormatLegende(TAlignment AAlignement, TVerticalAlignment AVertical) {
  Cardinal Format = DT_SINGLELINE;
  if (AAlignement == TAlignment::taCenter) Format |= DT_CENTER;
  if (AAlignement == TAlignment::taRightJustify) Format |= DT_RIGHT;
  if (AVertical == TVerticalAlignment::taVerticalCenter) Format |= DT_VCENTER;
  if (AVertical == TVerticalAlignment::taAlignBottom) Format |= DT_BOTTOM;
  return Format;
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // The parent's background shows through until the panel is told to fill its own.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  PlacerWidget(Bounds(0, 0, 185, 41));
}

// For the setters that change the inner area: the controls have to move and the bevels have to be
// painted again. A setter that changes only how the caption is drawn calls Invalidate alone.
void TCustomPanel::Modifier() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment AValeur) {
  FVerticalAlignment = AValeur;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut AValeur) {
  FBevelInner = AValeur;
  Modifier();
}

void TCustomPanel::SetBevelOuter(TBevelCut AValeur) {
  FBevelOuter = AValeur;
  Modifier();
}

void TCustomPanel::SetBevelWidth(Integer AValeur) {
  FBevelWidth = std::max(1, AValeur);
  Modifier();
}

void TCustomPanel::SetBorderWidth(Integer AValeur) {
  // A negative width would make the inset of RetirerBords and RectInterieur grow the rectangle
  // instead of shrinking it.
  FBorderWidth = std::max(0, AValeur);
  Modifier();
}

void TCustomPanel::SetBorderStyle(TBorderStyle AValeur) {
  FBorderStyle = AValeur;
  Modifier();
}

void TCustomPanel::SetShowCaption(bool AValeur) {
  FShowCaption = AValeur;
  Invalidate();
}

void TCustomPanel::SetParentBackground(bool AValeur) {
  FParentBackground = AValeur;
  // The attribute tells Qt that the widget covers all its pixels itself, so nothing is drawn
  // beneath it. It has to stay the opposite of FParentBackground, because Paint fills the surface
  // only when that flag is false.
  setAttribute(Qt::WA_OpaquePaintEvent, !AValeur);
  Invalidate();
}

TRect TCustomPanel::ClientRect() const {
  TRect Resultat = TCustomControl::ClientRect();
  // Below two pixels either way, taking one off each side would turn the rectangle inside out, so
  // it is left whole.
  if (FBorderStyle == TBorderStyle::bsSingle && Resultat.Width() >= 2 && Resultat.Height() >= 2)
    Resultat.Inflate(-1, -1);
  return Resultat;
}

// A bevel counts only when it is not bvNone, and both bevels share one width. With a border width
// of 3, a bevel width of 2 and both bevels on, the result is 3 + 2 + 2 = 7.
Integer TCustomPanel::LargeurBords() const {
  Integer Largeur = FBorderWidth;
  if (FBevelOuter != TBevelCut::bvNone) Largeur += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) Largeur += FBevelWidth;
  return Largeur;
}

TRect TCustomPanel::RectInterieur() const {
  TRect Resultat = ClientRect();
  // The inset is capped at half of the smaller side so that the edges meet but do not cross. With
  // 7 wanted on a rectangle 10 wide and 41 high, min(7, 5, 20) = 5 leaves a width of 0.
  const Integer Bords = std::min({LargeurBords(), Resultat.Width() / 2, Resultat.Height() / 2});
  Resultat.Inflate(-Bords, -Bords);
  return Resultat;
}

// The same capped inset as RectInterieur, applied to the rectangle being aligned rather than to
// the whole client area.
void TCustomPanel::RetirerBords(TRect& ARect) const {
  const Integer Bords = std::min({LargeurBords(), ARect.Width() / 2, ARect.Height() / 2});
  ARect.Inflate(-Bords, -Bords);
}

// ARect is narrowed before the inherited alignment runs, so aligned controls stop at the bevels.
// It is passed by reference, so the caller sees the reduced rectangle too.
void TCustomPanel::AlignControls(TRect& ARect) {
  RetirerBords(ARect);
  TCustomControl::AlignControls(ARect);
}

void TCustomPanel::TextChanged() { Invalidate(); }

// Paints from the outside in: frame, outer bevel, border band, inner bevel, surface, caption. Zone
// carries the progress, each step starting where the one before left it, so the steps cannot be
// swapped without moving the bevels.
void TCustomPanel::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  if (FBorderStyle == TBorderStyle::bsSingle) {
    LCanvas.Brush().SetColor(clWindowFrame);
    LCanvas.FrameRect(Rect(0, 0, Width(), Height()));
  }
  TRect Zone = ClientRect();
  DessinerBiseau(LCanvas, Zone, FBevelOuter, FBevelWidth);
  // With the parent showing through, the band is only skipped over. Otherwise it is painted as
  // rings with the same colour on all four sides, which gives a flat band and advances Zone as it
  // goes.
  if (FParentBackground)
    Zone.Inflate(-FBorderWidth, -FBorderWidth);
  else
    Cadre3D(LCanvas, Zone, GetColor(), GetColor(), FBorderWidth);
  DessinerBiseau(LCanvas, Zone, FBevelInner, FBevelWidth);
  if (!FParentBackground) {
    LCanvas.Brush().SetColor(GetColor());
    LCanvas.FillRect(Zone);
  }
  if (!FShowCaption || GetCaption().isEmpty()) return;
  // A clear brush keeps the text from painting a box behind it, which would hide the parent's
  // background.
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.Font().Assign(Font());
  // The canvas font was just copied from the panel's, so greying it for a disabled panel leaves
  // the panel's own font unchanged.
  if (!EstActif()) LCanvas.Font().SetColor(clGrayText);
  LCanvas.DrawText(GetCaption(), Zone, FormatLegende(FAlignment, FVerticalAlignment));
}

void TCustomFlowPanel::SetFlowStyle(TFlowStyle AValeur) {
  FFlowStyle = AValeur;
  Realign();
}

void TCustomFlowPanel::SetAutoWrap(bool AValeur) {
  FAutoWrap = AValeur;
  Realign();
}

// Walks the visible controls once, keeping the distance used along the current row (Avance), the
// offset of that row (Rang) and its thickness so far (EpaisseurRang). Hidden controls take no
// room.
void TCustomFlowPanel::AlignControls(TRect& ARect) {
  RetirerBords(ARect);
  RetirerMarges(ARect, Padding());
  // Laid out left to right in rows from the top, then mirrored on each axis the style reverses; a column
  // style swaps the axes.
  const auto Style = Integer(FFlowStyle);
  // These tests rest on the order of the values in TFlowStyle: the last four run in columns. In
  // the row styles an odd value means right to left and 2 or more means bottom to top; in the
  // column styles an odd value means bottom to top and 6 or more means right to left. Reordering
  // the enumeration would break them.
  const bool Colonnes = FFlowStyle >= TFlowStyle::fsTopBottomLeftRight;
  const bool DroiteAGauche = Colonnes ? Style >= Integer(TFlowStyle::fsTopBottomRightLeft) : (Style % 2) == 1;
  const bool BasEnHaut = Colonnes ? (Style % 2) == 1 : Style >= Integer(TFlowStyle::fsLeftRightBottomTop);
  // The length available along the flow: the height for columns, the width for rows.
  const Integer Longueur = Colonnes ? ARect.Height() : ARect.Width();
  Integer Avance = 0, Rang = 0, EpaisseurRang = 0;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* const Controle = Controls(I);
    if (!Controle->GetVisible()) continue;
    const TMargins Marges = MargesDe(Controle);
    const Integer W = Controle->Width() + Marges.Left + Marges.Right;
    const Integer H = Controle->Height() + Marges.Top + Marges.Bottom;
    const Integer Long = Colonnes ? H : W;
    // Avance > 0 keeps a control longer than the row from opening another one, which would leave
    // an empty row before it. In 200 pixels, three controls of 80 sit at 0 and 80, then the third,
    // since 160 + 80 passes 200, starts the next row.
    if (FAutoWrap && Avance > 0 && Avance + Long > Longueur) {
      Avance = 0;
      Rang += EpaisseurRang;
      EpaisseurRang = 0;
    }
    Integer X = Colonnes ? Rang : Avance;
    Integer Y = Colonnes ? Avance : Rang;
    // Mirroring uses the outer size with margins, so the control's far edge takes the place of its
    // near one. In a width of 200, controls of 60 and 80 at 0 and 60 move to 140 and 60.
    if (DroiteAGauche) X = ARect.Width() - X - W;
    if (BasEnHaut) Y = ARect.Height() - Y - H;
    // X and Y locate the outer box, relative to ARect; the left and top margins are added here,
    // and the control keeps its own size.
    PlacerControle(Controle, Bounds(ARect.Left + X + Marges.Left, ARect.Top + Y + Marges.Top, Controle->Width(),
                                    Controle->Height()));
    Avance += Long;
    // The next row starts past the thickest control of this one, margins included.
    EpaisseurRang = std::max(EpaisseurRang, Colonnes ? W : H);
  }
}

TCustomGridPanel::TCustomGridPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TCustomGridPanel::SetColumns(std::vector<TCellItem> AColumns) {
  FColumns = std::move(AColumns);
  Modifier();
}

void TCustomGridPanel::SetRows(std::vector<TCellItem> ARows) {
  FRows = std::move(ARows);
  Modifier();
}

// A cell is taken when it falls within the span of an item, not just when it is an item's first
// cell.
bool TCustomGridPanel::CelluleLibre(Integer AColumn, Integer ARow) const {
  return std::none_of(FItems.begin(), FItems.end(), [&](const TControlItem& AItem) {
    return AColumn >= AItem.Column && AColumn < AItem.Column + AItem.ColumnSpan && ARow >= AItem.Row &&
           ARow < AItem.Row + AItem.RowSpan;
  });
}

// Dropping old items comes first, so the cells of controls that are gone can be given to new ones.
// Items already present keep their cell, and calling this again with the same controls changes
// nothing.
void TCustomGridPanel::SynchroniserItems() {
  // Compared with the controls there are, never read through: the control of an item may be gone.
  std::erase_if(FItems, [this](const TControlItem& AItem) {
    for (Integer I = 0; I < ControlCount(); ++I)
      if (Controls(I) == AItem.Control) return false;
    return true;
  });
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* const Controle = Controls(I);
    if (std::any_of(FItems.begin(), FItems.end(), [&](const TControlItem& AItem) { return AItem.Control == Controle; }))
      continue;
    // A column of -1 means that no cell has been found yet; both loops test it, so the search
    // stops at the first free cell, going along each row before the next.
    TControlItem Item{Controle, -1, -1};
    for (Integer Ligne = 0; Ligne < Integer(FRows.size()) && Item.Column < 0; ++Ligne)
      for (Integer Colonne = 0; Colonne < Integer(FColumns.size()) && Item.Column < 0; ++Colonne)
        if (CelluleLibre(Colonne, Ligne)) Item = {Controle, Colonne, Ligne};
    if (Item.Column < 0) {
      // The new row copies the size style and value of the last one, or takes the defaults when
      // there are no rows. The control goes in its first column.
      FRows.push_back(FRows.empty() ? TCellItem{} : FRows.back());
      Item = {Controle, 0, Integer(FRows.size()) - 1};
    }
    FItems.push_back(Item);
  }
}

// Brings the items up to date before handing them out. The reference is to the live list, which a
// later synchronisation may change.
const std::vector<TControlItem>& TCustomGridPanel::ControlItems() {
  SynchroniserItems();
  return FItems;
}

// The pointer leads into FItems, so it should not be kept across a call that can add or drop
// items.
const TControlItem* TCustomGridPanel::ItemDe(const TControl* AControl) {
  for (const TControlItem& Item : ControlItems())
    if (Item.Control == AControl) return &Item;
  return nullptr;
}

void TCustomGridPanel::SetControlCell(TControl* AControl, Integer AColumn, Integer ARow, Integer AColumnSpan,
                                      Integer ARowSpan) {
  // A control just added may have no item yet; without this step the loop below would not find it.
  // Spans are raised to at least 1, and a control that is not in the panel changes no item.
  SynchroniserItems();
  for (TControlItem& Item : FItems)
    if (Item.Control == AControl) Item = {AControl, AColumn, ARow, std::max(1, AColumnSpan), std::max(1, ARowSpan)};
  Realign();
}

// Works in two passes: fixed and automatic sizes first, taken off the available length, then the
// proportional ones share the rest. The automatic case reads through Item.Control, so
// SynchroniserItems must have run before.
std::vector<Integer> TCustomGridPanel::Tailles(const std::vector<TCellItem>& AItems, Integer ADisponible,
                                               bool AColonnes) const {
  std::vector<Integer> Resultat(AItems.size(), 0);
  Integer Reste = ADisponible;
  double Pourcentages = 0;
  for (std::size_t I = 0; I < AItems.size(); ++I) {
    switch (AItems[I].SizeStyle) {
    case TSizeStyle::ssAbsolute: Resultat[I] = Integer(AItems[I].Value); break;
    case TSizeStyle::ssAuto:
      // Only visible controls spanning a single column (or row) count here; one that spans several
      // does not tell how much each of them needs. With no such control the size stays 0.
      for (const TControlItem& Item : FItems)
        if ((AColonnes ? Item.Column : Item.Row) == Integer(I) && (AColonnes ? Item.ColumnSpan : Item.RowSpan) == 1 &&
            Item.Control->GetVisible()) {
          const TMargins Marges = MargesDe(Item.Control);
          Resultat[I] = std::max(Resultat[I], AColonnes ? Item.Control->Width() + Marges.Left + Marges.Right
                                                        : Item.Control->Height() + Marges.Top + Marges.Bottom);
        }
      break;
    // Shares are only added up here; continue moves on to the next item, past the subtraction,
    // because their sizes depend on the final remainder.
    case TSizeStyle::ssPercent: Pourcentages += AItems[I].Value; continue;
    }
    Reste -= Resultat[I];
  }
  // The shares of what is left, the last one taking what the rounding leaves.
  Reste = std::max(0, Reste);
  double Cumul = 0;
  Integer Donne = 0;
  for (std::size_t I = 0; I < AItems.size(); ++I) {
    // With a total of zero the shares keep size 0, which also avoids the division by zero below.
    if (AItems[I].SizeStyle != TSizeStyle::ssPercent || Pourcentages <= 0) continue;
    Cumul += AItems[I].Value;
    // Rounding the running total rather than each share makes the sizes add up to the remainder.
    // Three shares of 50 in 100 pixels end at 33, 67 and 100, giving 33, 34 and 33. The values
    // count relative to their total, so they need not sum to 100.
    const auto Fin = Integer(Reste * Cumul / Pourcentages + 0.5);
    Resultat[I] = Fin - Donne;
    Donne = Fin;
  }
  return Resultat;
}

// Adds up the sizes before the cell, starting from the origin of the last layout, so the answer
// describes that layout and not changes made since. An index past the end gives the far edge with
// a size of 0.
TRect TCustomGridPanel::CellRect(Integer AColumn, Integer ARow) const {
  auto Debut = [](const std::vector<Integer>& ATailles, Integer AIndex) {
    Integer Position = 0;
    for (Integer I = 0; I < AIndex && I < Integer(ATailles.size()); ++I)
      Position += ATailles[std::size_t(I)];
    return Position;
  };
  const Integer Gauche = FOrigine.X + Debut(FTaillesColonnes, AColumn);
  const Integer Haut = FOrigine.Y + Debut(FTaillesLignes, ARow);
  return Bounds(Gauche, Haut, ColumnSize(AColumn), RowSize(ARow));
}

void TCustomGridPanel::AlignControls(TRect& ARect) {
  RetirerBords(ARect);
  RetirerMarges(ARect, Padding());
  // Must come before the sizes: it may append a row, and Tailles reads the controls of the items.
  SynchroniserItems();
  FOrigine = ARect.TopLeft();
  FTaillesColonnes = Tailles(FColumns, ARect.Width(), true);
  FTaillesLignes = Tailles(FRows, ARect.Height(), false);
  const auto Colonnes = Integer(FColumns.size());
  const auto Lignes = Integer(FRows.size());
  for (const TControlItem& Item : FItems) {
    TControl* const Controle = Item.Control;
    // An item may lie outside the grid after the columns or rows were reduced; its control is then
    // left where it was.
    if (!Controle->GetVisible() || Item.Column >= Colonnes || Item.Row >= Lignes) continue;
    const TRect Premiere = CellRect(Item.Column, Item.Row);
    // The last cell is cut at the edge of the grid: in three columns, an item at column 1 with a
    // span of 5 ends at min(3, 6) - 1 = 2.
    const TRect Derniere =
        CellRect(std::min(Colonnes, Item.Column + Item.ColumnSpan) - 1, std::min(Lignes, Item.Row + Item.RowSpan) - 1);
    TRect Zone = Rect(Premiere.Left, Premiere.Top, Derniere.Right, Derniere.Bottom);
    const TMargins Marges = MargesDe(Controle);
    // Margins larger than the cell leave an empty zone rather than an inverted one.
    Zone = Rect(Zone.Left + Marges.Left, Zone.Top + Marges.Top,
                std::max(Zone.Left + Marges.Left, Zone.Right - Marges.Right),
                std::max(Zone.Top + Marges.Top, Zone.Bottom - Marges.Bottom));
    if (Controle->GetAlign() == TAlign::alClient) {
      PlacerControle(Controle, Zone);
      continue;
    }
    const TAnchors Ancres = Controle->GetAnchors();
    // Resolves one axis, so the same rule serves both. In a zone from 0 to 100, a control of 40
    // with both anchors gets 0 and length 100, with only the first 0, with only the last 60, and
    // with none (100 - 40) / 2 = 30.
    auto Axe = [](bool ADebut, bool AFin, Integer AZoneDebut, Integer AZoneFin, Integer ATaille, Integer& APosition,
                  Integer& ALongueur) {
      ALongueur = ADebut && AFin ? AZoneFin - AZoneDebut : ATaille;
      APosition = ADebut ? AZoneDebut : AFin ? AZoneFin - ATaille : AZoneDebut + (AZoneFin - AZoneDebut - ATaille) / 2;
    };
    Integer X = 0, Y = 0, W = 0, H = 0;
    Axe(Ancres.Contient(TAnchorKind::akLeft), Ancres.Contient(TAnchorKind::akRight), Zone.Left, Zone.Right,
        Controle->Width(), X, W);
    Axe(Ancres.Contient(TAnchorKind::akTop), Ancres.Contient(TAnchorKind::akBottom), Zone.Top, Zone.Bottom,
        Controle->Height(), Y, H);
    PlacerControle(Controle, Bounds(X, Y, W, H));
  }
}
