/*
 * Lays out and paints the blocks in a top-down flow: a method receives a zone, moves the shared
 * position below its block, widens the running maximum X and returns false when something did not
 * fit. The same code measures and paints, with doCalcSize in FDrawOptions telling the two apart.
 * The usual order is line start, opening rectangles, children in the content zone, closing
 * rectangles, background, then frame. List numbering, indentation and drawing options are shared
 * document fields, so code that changes them for a nested block must put them back.
 */
#include "html/ZvDrawHTML.h"

#include "html/ZvHtmlTableManager.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "noyau/texte/Numerotations.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Nombres.h"

#include <algorithm>

// The layout and painting of the blocks: divisions, paragraphs, headings, quotations, lists and their
// markers, tables, fieldsets and captions, with the steps they share.

namespace {

bool ParentEst(const THtmlContent* ANoeud, TypeHtmlsBlock AGenres) {
  return THtmlDocument::TestBlockType(ANoeud->Parent(), AGenres);
}

// BlockBreak compares the parent with this set: a paragraph or quotation directly inside one of
// these kinds gets no extra line before or after it.
constexpr TypeHtmlsBlock GenresSansInterligne{TypeHtmlBlock::hbP, TypeHtmlBlock::hbLi, TypeHtmlBlock::hbBlockquote};

}  // namespace

bool THtmlDocument::BlockBreak(THtmlBlock* ABloc, bool AOuverture, const TRect& AZone, TPoint& APosition,
                               Integer& AMaxX) {
  const bool Compact = FDrawOptions.Contient(TypeDrawOption::doCompactMode);
  if (AOuverture) {
    if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
    // The rectangles open after the line break but before the extra line, so that line lies inside
    // the block's own box.
    InitBlockRects(ABloc, AZone, APosition);
    // After a paragraph or quotation the extra line is skipped, as the closing break of that block
    // has normally added one and the gap would double.
    if (TestBlockType(FLastBlock, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbBlockquote}) ||
        ParentEst(ABloc, GenresSansInterligne) || Compact)
      return true;
    return NewLine(AZone, APosition, AMaxX);
  }
  // In compact mode a block without text takes no line at all; just the X goes back to the left
  // edge.
  if (!FTextHappened && Compact) {
    APosition.X = AZone.Left;
    return true;
  }
  if (!EnsureLineStart(AZone, APosition, AMaxX, ABloc)) return false;
  if (ParentEst(ABloc, GenresSansInterligne) || Compact) return true;
  return NewLine(AZone, APosition, AMaxX);
}

void THtmlDocument::InitBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TPoint& APosition) {
  const Integer Largeur = AZone.Width();
  // The first rectangle is the outer box, the second the box inside the margins: a zone from 0 to
  // 500 with side margins of 10 gives 10 to 490. Their bottoms are provisional until
  // FinishBlockRects, which relies on this order.
  ABloc->FRects = {Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y),
                   Rect(AZone.Left + ABloc->MarginLeft(Largeur), APosition.Y + ABloc->MarginTop(),
                        AZone.Right - ABloc->MarginRight(Largeur), APosition.Y)};
  // FCalcRects is written while measuring alone, so a painting pass keeps the measured box.
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {ABloc->FRects[0]};
}

void THtmlDocument::FinishBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TRect& AInterieur,
                                     TPoint& APosition) {
  // The pair must exist before the two references are taken, and FRects must not be resized while
  // they are in use.
  if (ABloc->FRects.size() < 2) InitBlockRects(ABloc, AZone, APosition);
  TRect& Exterieur = ABloc->FRects[0];
  TRect& Bordure = ABloc->FRects[1];
  if (ABloc->ClipsOverflow()) {
    // A clipping block ends where its content zone ends, however far its children went.
    Exterieur.Bottom = Bordure.Bottom = AInterieur.Bottom;
  } else {
    const Integer Hauteur = ABloc->GetSize(AZone, false).cy;
    // The declared height acts as a minimum. With a content top of 100 and a height of 50, content
    // ending at 130 gives a bottom of 150, and content ending at 180 keeps 180.
    Exterieur.Bottom = Hauteur > 0 && AInterieur.Top + Hauteur > APosition.Y ? AInterieur.Top + Hauteur : APosition.Y;
    if (FSizeOverflow && Exterieur.Bottom <= Exterieur.Top) Exterieur.Bottom = AInterieur.Bottom;
    // The border's bottom is taken from the content bottom, so it must be computed before the next
    // line adds LostBottom to the outer one.
    Bordure.Bottom = Exterieur.Bottom + ABloc->PaddingBottom() + ABloc->BorderSize();
    Exterieur.Bottom += ABloc->LostBottom();
  }
  const Integer Epaisseur = ABloc->BorderSize();
  Bordure.Right = AInterieur.Right + ABloc->PaddingRight(AZone.Width()) + Epaisseur;
  // The rectangle moves inward by half the thickness, so that a stroke centred on it stays within
  // the box: a thickness of 4 moves the edges by 2, a thickness of 1 by 0.
  Bordure = Rect(Bordure.Left + Epaisseur / 2, Bordure.Top + Epaisseur / 2, Bordure.Right - Epaisseur / 2,
                 Bordure.Bottom - Epaisseur / 2);
  // The flow resumes at the left of the outer zone, below the whole box.
  APosition = TPoint{AZone.Left, Exterieur.Bottom};
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {Exterieur};
}

// The height of a coloured block is unknown until its children are laid out, so this turns their
// first drawing into a measurement. A true result obliges the caller to call PaintBackground,
// which switches back to painting. During an outer measurement it returns false, so that the outer
// flag is not cleared by mistake.
bool THtmlDocument::NeedsBackgroundPass(const THtmlBlock* ABloc) {
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize) || ABloc->ColorBack() == clNone) return false;
  FDrawOptions.Include(TypeDrawOption::doCalcSize);
  return true;
}

void THtmlDocument::PaintBackground(THtmlBlock* ABloc, const TRect& AInterieur, size_t APremier) {
  // The flag must go first, or the children would be measured a second time instead of painted.
  FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
  if (FCanvas != nullptr && ABloc->FRects.size() > 1) {
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->Brush().SetColor(ABloc->ColorBack());
    // The second rectangle has its final height here because FinishBlockRects ran before; the fill
    // comes before the children, or it would cover them.
    FCanvas->FillRect(ABloc->FRects[1]);
  }
  FCouleurFondCourante = ABloc->ColorBack();
  // Position and maximum are local, since the caller's own have already moved past the block
  // during the measurement.
  TPoint Position = AInterieur.TopLeft();
  Integer MaxX = AInterieur.Left;
  // Line, font and leading-space state return to what they were at the block's start, so that the
  // lines break as they did when measured and fit the filled box.
  ResetLine();
  ApplyNodeFont(ABloc);
  FIgnoreSpace = true;
  try {
    // Starting at APremier lets a fieldset leave out its legend, which it paints itself.
    for (size_t Indice = APremier; Indice < ABloc->FChildNodes.size(); ++Indice)
      DrawNode(ABloc->FChildNodes[Indice], AInterieur, Position, MaxX, false);
  } catch (const Exception&) {
  }
}

bool THtmlDocument::DrawDivision(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const bool Paragraphe = ABloc->FKind == TypeHtmlBlock::hbP;
  if (Paragraphe) {
    // A paragraph takes the spacing of BlockBreak, while a division just starts on a fresh line.
    if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  } else {
    if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
    InitBlockRects(ABloc, AZone, APosition);
  }
  // Cleared here so that, after the children, it tells whether there is a line of text to close.
  FTextHappened = false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  // The declared height is tested before a child is drawn, so a block refused for lack of room
  // leaves nothing painted.
  if (OverflowsAt(APosition.Y, Interieur.Top + ABloc->GetSize(AZone, false).cy + ABloc->LostBottom(), AZone))
    return false;
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  // The children's maximum is kept apart, relative to the content zone, and carried to the outer
  // one here.
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  // With nothing on the line yet, X is put back at the left edge before the closing break looks at
  // the position.
  if (FFirstOfTheLine) APosition.X = Interieur.Left;
  if (Paragraphe)
    BlockBreak(ABloc, false, Interieur, APosition, MaxInterieur);
  else if (FTextHappened)
    EnsureLineStart(Interieur, APosition, MaxInterieur, ABloc);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  // The fill needs the finished rectangles, and the frame must come after the fill to stay
  // visible.
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool THtmlDocument::DrawHeading(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!NewLine(AZone, APosition, AMaxX)) return false;
  // The rectangles open after the new line, so the gap above a heading lies outside its box,
  // unlike a paragraph's.
  InitBlockRects(ABloc, AZone, APosition);
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  // This line comes before FinishBlockRects and therefore counts in the heading's height.
  NewLine(Interieur, APosition, MaxInterieur);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool THtmlDocument::DrawBlockquote(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  const Integer Retrait = 3 * CurrentLineHeight();
  const TSize Taille = ABloc->GetSize(AZone, true);
  // The quotation is indented on both sides by three line heights instead of using GetContentRect:
  // with lines of 20, a zone from 0 to 400 becomes 60 to 340.
  const TRect Interieur = Rect(AZone.Left + Retrait, APosition.Y, AZone.Right - Retrait, APosition.Y + Taille.cy);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  BlockBreak(ABloc, false, Interieur, APosition, MaxInterieur);
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  return Resultat;
}

namespace {

// The marker gap: a third of the height of "M", odd.
Integer EcartMarqueur(Integer AHauteurM) { return (AHauteurM / 3) | 1; }

String TexteNumero(Integer ANumero, TypeOlAttribute AStyle) {
  switch (AStyle) {
  case TypeOlAttribute::ABCUpper:
    return TNumerotation::IntToTypeNumerotation(ANumero, TypeNumerotation::nABC).toUpper();
  case TypeOlAttribute::ABCLower:
    return TNumerotation::IntToTypeNumerotation(ANumero, TypeNumerotation::nABC).toLower();
  case TypeOlAttribute::RomanUpper:
    return TNumerotation::IntToTypeNumerotation(ANumero, TypeNumerotation::NRoman).toUpper();
  case TypeOlAttribute::RomanLower:
    return TNumerotation::IntToTypeNumerotation(ANumero, TypeNumerotation::NRoman).toLower();
  case TypeOlAttribute::Numeric: break;
  }
  // Numeric, and any value outside the enumeration, gives plain decimal digits.
  return IntToStr(ANumero);
}

}  // namespace

bool THtmlDocument::DrawList(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  ++FLiIndent;
  // The indent has already been raised, so the value saved is one less. The tuple must be declared
  // before the guard, whose lambda reads it by reference on leaving.
  const auto Precedente = std::tuple(FCurrentUlOl, FOlSequence, FLiCounter, FLiLeftSpace, FLiIndent - 1);
  // Every return, including the refusals, restores the enclosing list. If item 2 holds a nested
  // list of five items, the counter goes back from 5 to 2 and the outer list continues with 3.
  TALaSortie Restaurer(
      [this, &Precedente]() { std::tie(FCurrentUlOl, FOlSequence, FLiCounter, FLiLeftSpace, FLiIndent) = Precedente; });
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  FCurrentUlOl = ABloc;
  FOlSequence = ABloc->FKind == TypeHtmlBlock::hbOl;
  FLiCounter = 0;
  if (FOlSequence) {
    // Counting the direct items in advance gives the last number, which sets one marker width for
    // the whole list.
    const Integer Items = static_cast<Integer>(
        std::count_if(ABloc->FChildNodes.begin(), ABloc->FChildNodes.end(),
                      [](const THtmlContent* AEnfant) { return TestBlockType(AEnfant, {TypeHtmlBlock::hbLi}); }));
    const TypeOlAttribute Style = ABloc->FOlAttribute;
    const Integer Largeur = FCanvas != nullptr ? FCanvas->TextWidth(TexteNumero(Items, Style)) : 0;
    const bool Romain = Style == TypeOlAttribute::RomanUpper || Style == TypeOlAttribute::RomanLower;
    // The factor leaves room for the dot: a last number 14 wide reserves 21. Roman widths are
    // doubled, because an earlier number can be wider than the last, as VIII is next to X.
    FLiLeftSpace = static_cast<Integer>((Romain ? 2 * Largeur : Largeur) * 1.5);
  } else {
    FLiLeftSpace = EcartMarqueur(FDefaultCharHeight);
  }
  // A list without a declared height still asks for at least one line.
  if (OverflowsAt(APosition.Y,
                  APosition.Y + std::max(ABloc->GetSize(AZone, false).cy, CurrentLineHeight()) + ABloc->LostBottom(),
                  AZone))
    return false;
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  // The indent is one character height, limited so that the left edge does not pass the right one
  // in a narrow zone.
  Interieur.Left = std::min(Interieur.Left + FDefaultCharHeight, Interieur.Right);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  return Resultat;
}

bool THtmlDocument::DrawListItem(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  // Tested before the counter moves, so an item refused for lack of room does not use up a number.
  if (OverflowsAt(Interieur.Top, Interieur.Top + CurrentLineHeight(), AZone)) return false;
  // A character height of 13 gives 13 / 3 = 4, made 5; the odd size gives dash and arrow an exact
  // middle row.
  const Integer Ecart = EcartMarqueur(FDefaultCharHeight);
  Integer FinMarqueur = Interieur.Left + FLiLeftSpace;
  if (FOlSequence) {
    // With an inner left of 0, a reserved width of 21 and a gap of 5, a number ends at 26 and the
    // text starts at 31. For a bullet the reserved width is the gap itself, so it ends at 5 and
    // the text starts at 10.
    FinMarqueur += Ecart;
    ++FLiCounter;
  }
  const Integer Numero = FLiCounter;
  const Integer DebutTexte = std::min(FinMarqueur + Ecart, Interieur.Right);
  const Integer Haut = Interieur.Top;
  // One line high for now; the bottom is corrected after the children, before the marker code
  // reads this height.
  ABloc->FRects = {Rect(DebutTexte, Haut, Interieur.Right, Haut + CurrentLineHeight())};
  const TRect Texte = Rect(DebutTexte, Interieur.Top, Interieur.Right, Interieur.Bottom);
  APosition = Texte.TopLeft();
  const bool Resultat = DrawChildren(ABloc, Texte, APosition, AMaxX);
  const bool FinitParListe = !ABloc->FChildNodes.empty() &&
                             TestBlockType(ABloc->FChildNodes.back(), {TypeHtmlBlock::hbUl, TypeHtmlBlock::hbOl});
  // A closing nested list has ended its own line, and text already back at the left edge needs no
  // other. An empty item still gets a line, so that its marker has a place.
  if (!FinitParListe && (ABloc->FChildNodes.empty() || APosition.X != DebutTexte)) NewLine(Texte, APosition, AMaxX);
  ABloc->FRects[0].Bottom = APosition.Y;
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const Integer Compteur = FLiCounter;
    // The number taken before the children is put in the shared counter just for the marker, then
    // the current value returns.
    FLiCounter = Numero;
    DessinerMarqueur(ABloc, FinMarqueur, Haut, Ecart);
    FLiCounter = Compteur;
  }
  if (OverflowsAt(APosition.Y, APosition.Y + ABloc->MarginBottom(), AZone)) return false;
  APosition.Y += ABloc->MarginBottom();
  APosition.X = AZone.Left;
  return Resultat;
}

void THtmlDocument::DessinerMarqueur(THtmlBlock* AItem, Integer AFinMarqueur, Integer AHaut, Integer AEcart) {
  if (FCanvas == nullptr) return;
  // The marker is centred on the first line, not on the item: a tall item is cut down to one line
  // of text plus its spacing.
  const Integer HauteurLigne = AItem->FRects.front().Height() > 0
                                   ? std::min(AItem->FRects.front().Height(), FCurrTxtSize.cy + LineSpacingPx)
                                   : FCurrTxtSize.cy;
  if (FOlSequence) {
    // The left edge comes back to the item's inner left: 26 - 21 - 5 = 0. Right alignment lines up
    // the dots, and without clipping a wider number spills to the left instead of being cut.
    TRect Cadre = Rect(AFinMarqueur - FLiLeftSpace - AEcart, AHaut, AFinMarqueur, AHaut + HauteurLigne);
    ApplyNodeFont(AItem);
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    FCanvas->DrawText(TexteNumero(FLiCounter, AItem->FOlAttribute) + u'.', Cadre, DT_NOPREFIX | DT_RIGHT | DT_NOCLIP);
    return;
  }
  static constexpr TypeUlAttribute ParProfondeur[] = {TypeUlAttribute::Disc, TypeUlAttribute::Square,
                                                      TypeUlAttribute::Circle, TypeUlAttribute::Dash,
                                                      TypeUlAttribute::Arrow};
  TypeUlAttribute Style = FCurrentUlOl != nullptr ? FCurrentUlOl->FUlAttribute : TypeUlAttribute::ulNone;
  // Without a declared style the depth chooses: level 1 gives a disc, level 2 a square, and level
  // 6 starts again with the disc.
  if (Style == TypeUlAttribute::ulNone) Style = ParProfondeur[std::max(0, FLiIndent - 1) % 5];
  const TColor Couleur = AItem->FColors[TypeFontColorStyle::fcsFont] != clNone ? AItem->ColorFont() : Gris(8);
  // Centres the marker vertically: a line of 20 and a marker of 5 put it 7 below the top.
  const Integer Haut = AHaut + (HauteurLigne - AEcart) / 2;
  const TRect Carre = Rect(AFinMarqueur - AEcart, Haut, AFinMarqueur, Haut + AEcart);
  FCanvas->Pen().SetStyle(TPenStyle::psSolid);
  FCanvas->Pen().SetWidth(RealDPISize(1));
  FCanvas->Pen().SetColor(Couleur);
  FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
  FCanvas->Brush().SetColor(Couleur);
  switch (Style) {
  case TypeUlAttribute::Disc: Ellipse(Carre, OpaciteOpaque); break;
  case TypeUlAttribute::Square: FCanvas->FillRect(Carre); break;
  case TypeUlAttribute::Circle:
    // The brush is emptied first, so that just the outline is drawn.
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    Ellipse(Carre, OpaciteOpaque);
    break;
  case TypeUlAttribute::Dash:
    FCanvas->FillRect(Rect(Carre.Left, Carre.Top + AEcart / 2, Carre.Right, Carre.Top + AEcart / 2 + RealDPISize(1)));
    break;
  // Arrow and any remaining style give a triangle pointing right.
  default:
    FCanvas->Polygon(
        {TPoint{Carre.Left, Carre.Top}, TPoint{Carre.Right, Carre.Top + AEcart / 2}, TPoint{Carre.Left, Carre.Bottom}});
    break;
  }
  // The brush is left clear, so that text drawn next does not get a filled background.
  FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
}

bool THtmlDocument::DrawTable(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  // The manager is made once and kept with the block, so painting can reuse the measured layout.
  if (ABloc->FTM == nullptr) ABloc->FTM = std::make_unique<TTableManager>(ABloc);
  TTableManager& Table = *ABloc->FTM;
  const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  bool Resultat;
  if (Mesure) {
    Resultat = Table.ComputeLayout(Interieur, APosition);
  } else {
    // Painting in another area than the one measured needs a new layout. The measuring flag is
    // raised for that call alone, and the copy keeps the real position at the table's top.
    if (Table.AreaChanged(Interieur)) {
      FDrawOptions.Include(TypeDrawOption::doCalcSize);
      TPoint Copie = APosition;
      Table.ComputeLayout(Interieur, Copie);
      FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
    }
    Resultat = Table.PaintCells(Interieur, APosition);
  }
  // After a failure the position stays where the cells left it.
  if (Resultat) Table.MoveBelowTable(APosition);
  ABloc->FRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthFinal, APosition.Y)};
  ABloc->FCalcRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthOrigine, APosition.Y)};
  APosition.X = AZone.Left;
  // While measuring, a table widened to its declared width reports its original width, so that the
  // widening does not enter the widths computed around it.
  const bool Origine = Mesure && Table.Layout == TypeTableLayout::tlExpanded;
  AMaxX = std::max(AMaxX, Interieur.Left + (Origine ? Table.WidthOrigine : Table.WidthFinal));
  return Resultat;
}

bool THtmlDocument::DrawFieldSet(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  // A legend counts as one when it is the first child; elsewhere it is drawn like the other
  // children.
  THtmlBlock* Legende = !ABloc->FChildNodes.empty() &&
                                TestBlockType(ABloc->FChildNodes.front(), {TypeHtmlBlock::hbLegend})
                            ? static_cast<THtmlBlock*>(ABloc->FChildNodes.front())
                            : nullptr;
  // The legend starts at the top of the outer box, one character height in from each side; the
  // maximum keeps the width from going negative in a narrow fieldset.
  const TRect CadreLegende = Rect(Interieur.Left + FDefaultCharHeight, ABloc->FRects[0].Top,
                                  std::max(Interieur.Left + FDefaultCharHeight, Interieur.Right - FDefaultCharHeight),
                                  AZone.Bottom);
  Integer HauteurLegende = 0;
  Integer DroiteLegende = CadreLegende.Left;
  if (Legende != nullptr) {
    // The legend is measured first, without page breaks, since its height moves everything below.
    // The options are restored as a whole, because measuring may already have been on.
    const TypeDrawOptions Options = FDrawOptions;
    FDrawOptions.Include(TypeDrawOption::doCalcSize);
    FDrawOptions.Exclude(TypeDrawOption::doMultiPages);
    TPoint Position = CadreLegende.TopLeft();
    const bool Place = DrawDivision(Legende, CadreLegende, Position, DroiteLegende);
    FDrawOptions = Options;
    if (!Place) {
      NewPage(APosition.Y);
      return false;
    }
    HauteurLegende = Position.Y - CadreLegende.Top;
    // With a legend 20 high, the content moves down by 20 and the top border by 10, which puts the
    // border level with the legend's middle.
    Interieur.Top += HauteurLegende;
    ABloc->FRects[1].Top += HauteurLegende / 2;
  }
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  // The children are looped over here, not through DrawChildren, in order to skip the legend, so
  // the font and leading-space state are set by hand.
  ApplyNodeFont(ABloc);
  FIgnoreSpace = true;
  Integer MaxInterieur = Interieur.Left;
  bool Resultat = true;
  for (size_t Indice = Legende != nullptr ? 1 : 0; Indice < ABloc->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ABloc->FChildNodes[Indice];
    // A child that clips its overflow may be cut without making the fieldset incomplete. The loop
    // continues after a failure, so later children still get their turn.
    if (!DrawNode(Enfant, Interieur, APosition, MaxInterieur, false) && !Enfant->ClipsOverflow()) {
      Resultat = false;
      MarkNotFullyVisible(ABloc);
    }
    MaxInterieur = std::max(MaxInterieur, APosition.X);
  }
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  if (FFirstOfTheLine) APosition.X = Interieur.Left;
  EnsureLineStart(Interieur, APosition, MaxInterieur, ABloc);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, Legende != nullptr ? 1 : 0);
  // The legend is painted after the fill, which would otherwise cover it, and from the same corner
  // as when it was measured.
  if (Legende != nullptr && !FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    TPoint Position = CadreLegende.TopLeft();
    Integer Droite = CadreLegende.Left;
    DrawDivision(Legende, CadreLegende, Position, Droite);
    const Integer Largeur = CadreLegende.Width();
    // The rectangle shrinks to the measured text width and must be set before DrawFrame, as the
    // frame is drawn around the legend.
    Legende->FRects = {Rect(CadreLegende.Left + Legende->MarginLeft(Largeur), CadreLegende.Top,
                            DroiteLegende - Legende->MarginRight(Largeur), CadreLegende.Top + HauteurLegende)};
  }
  ABloc->DrawFrame();
  return Resultat;
}

bool THtmlDocument::DrawCaption(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  FTextHappened = false;
  InitBlockRects(ABloc, AZone, APosition);
  const bool Resultat = DrawChildren(ABloc, AZone, APosition, AMaxX);
  // A caption without text adds no line, and its children use the full zone, with no padding taken
  // off.
  if (FTextHappened) EnsureLineStart(AZone, APosition, AMaxX, ABloc);
  FinishBlockRects(ABloc, AZone, AZone, APosition);
  return Resultat;
}
