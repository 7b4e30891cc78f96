/*
 * Lays out block nodes around their children and paints them. A block mostly follows one path:
 * reach a line start, set provisional rectangles, take the content rectangle, draw the children
 * through FDocument, then let FinishBlockRects fix the bottoms and move the position below the
 * block. When a background is wanted, the children are first measured, and PaintBackground then
 * fills the rectangle and draws them again over it. The line, the font, the drawing options and
 * the current list live in FDocument, so a change of mode or list made for the children has to be
 * undone afterwards.
 */
#include "html/MiseEnPageBlocs.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "noyau/texte/Numerotations.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Nombres.h"
#include "plateforme/Verification.h"

#include <algorithm>

namespace {

bool ParentEst(const THtmlContent* ANoeud, TypeHtmlsBlock AGenres) {
  return THtmlContent::TestBlockType(ANoeud->Parent(), AGenres);
}

constexpr TypeHtmlsBlock GenresSansInterligne{TypeHtmlBlock::hbP, TypeHtmlBlock::hbLi, TypeHtmlBlock::hbBlockquote};

}  // namespace

// Closes the current line, then adds a blank one unless the parent or compact mode rules it out.
// At the opening it is also left out after a paragraph or a quotation, since these ask for their
// own blank line on closing.
bool TMiseEnPageBlocs::BlockBreak(THtmlBlock* ABloc, bool AOuverture, const TRect& AZone, TPoint& APosition,
                                  Integer& AMaxX) {
  const bool Compact = FDocument.FDrawOptions.Contient(TypeDrawOption::doCompactMode);
  if (AOuverture) {
    if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
    // Set before the blank line, so that line lies inside the outer rectangle.
    InitBlockRects(ABloc, AZone, APosition);
    if (THtmlContent::TestBlockType(FDocument.FLastBlock, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbBlockquote}) ||
        ParentEst(ABloc, GenresSansInterligne) || Compact)
      return true;
    return FDocument.NewLine(AZone, APosition, AMaxX);
  }
  if (!FDocument.FTextHappened && Compact) {
    APosition.X = AZone.Left;
    return true;
  }
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX, ABloc)) return false;
  if (ParentEst(ABloc, GenresSansInterligne) || Compact) return true;
  return FDocument.NewLine(AZone, APosition, AMaxX);
}

// Index 0 is the outer rectangle, across the whole zone, and index 1 the border, inside the
// margins: in a zone from 0 to 400 with side margins of 10 the border runs from 10 to 390. The
// bottoms are provisional, at the starting Y, until FinishBlockRects knows where the content
// ended.
void TMiseEnPageBlocs::InitBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TPoint& APosition) {
  const Integer Largeur = AZone.Width();
  ABloc->FRects = {Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y),
                   Rect(AZone.Left + ABloc->MarginLeft(Largeur), APosition.Y + ABloc->MarginTop(),
                        AZone.Right - ABloc->MarginRight(Largeur), APosition.Y)};
  if (FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {ABloc->FRects[0]};
}

// APosition comes in at the end of the content and leaves at the left of the zone, at the bottom
// of the outer rectangle, where the next block starts.
void TMiseEnPageBlocs::FinishBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TRect& AInterieur,
                                        TPoint& APosition) {
  if (ABloc->FRects.size() < 2) InitBlockRects(ABloc, AZone, APosition);
  TRect& Exterieur = ABloc->FRects[0];
  TRect& Bordure = ABloc->FRects[1];
  if (ABloc->ClipsOverflow()) {
    Exterieur.Bottom = Bordure.Bottom = AInterieur.Bottom;
  } else {
    const Integer Hauteur = ABloc->GetSize(AZone, false).cy;
    // A declared height is a minimum: from an inner top of 100 with a height of 50, content ending
    // at 120 gives a bottom of 150, and content ending at 180 gives 180.
    Exterieur.Bottom = Hauteur > 0 && AInterieur.Top + Hauteur > APosition.Y ? AInterieur.Top + Hauteur : APosition.Y;
    if (FDocument.FSizeOverflow && Exterieur.Bottom <= Exterieur.Top) Exterieur.Bottom = AInterieur.Bottom;
    // The border is derived from the content's bottom, so it has to be computed before LostBottom
    // is added to the outer one.
    Bordure.Bottom = Exterieur.Bottom + ABloc->PaddingBottom() + ABloc->BorderSize();
    Exterieur.Bottom += ABloc->LostBottom();
  }
  const Integer Epaisseur = ABloc->BorderSize();
  Bordure.Right = AInterieur.Right + ABloc->PaddingRight(AZone.Width()) + Epaisseur;
  Bordure = Rect(Bordure.Left + Epaisseur / 2, Bordure.Top + Epaisseur / 2, Bordure.Right - Epaisseur / 2,
                 Bordure.Bottom - Epaisseur / 2);
  APosition = TPoint{AZone.Left, Exterieur.Bottom};
  if (FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {Exterieur};
}

// A true result has a side effect: the document is now in measuring mode, and the caller must call
// PaintBackground to leave it. While measuring the answer is false, so a coloured block inside
// another one waits for the outer block's painting pass before starting its own.
bool TMiseEnPageBlocs::NeedsBackgroundPass(const THtmlBlock* ABloc) {
  if (FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize) || ABloc->ColorBack() == clNone) return false;
  FDocument.FDrawOptions.Include(TypeDrawOption::doCalcSize);
  return true;
}

// Runs after FinishBlockRects, whose border rectangle it fills. The children are then drawn again
// from the same corner, with the line, the font and the leading blanks reset; Position and MaxX
// are local, so the caller's position, already below the block, is kept. APremier leaves out a
// first child that the caller draws itself, such as a legend.
void TMiseEnPageBlocs::PaintBackground(THtmlBlock* ABloc, const TRect& AInterieur, size_t APremier) {
  FDocument.FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
  if (FDocument.FCanvas != nullptr && ABloc->FRects.size() > 1) {
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FDocument.FCanvas->Brush().SetColor(ABloc->ColorBack());
    FDocument.FCanvas->FillRect(ABloc->FRects[1]);
  }
  FDocument.FCouleurFondCourante = ABloc->ColorBack();
  TPoint Position = AInterieur.TopLeft();
  Integer MaxX = AInterieur.Left;
  FDocument.ResetLine();
  FStyles.ApplyNodeFont(ABloc);
  FDocument.FIgnoreSpace = true;
  try {
    for (size_t Indice = APremier; Indice < ABloc->FChildNodes.size(); ++Indice)
      FDocument.DrawNode(ABloc->FChildNodes[Indice], AInterieur, Position, MaxX, false);
  } catch (const Exception&) {
  }
}

bool TMiseEnPageBlocs::DrawDivision(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawDivision || ABloc->FKind == TypeHtmlBlock::hbLegend);
  const bool Paragraphe = ABloc->FKind == TypeHtmlBlock::hbP;
  if (Paragraphe) {
    if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  } else {
    if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
    InitBlockRects(ABloc, AZone, APosition);
  }
  // Cleared so that the closing steps below see text from this block's own children and not from
  // what came before.
  FDocument.FTextHappened = false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  if (FDocument.OverflowsAt(APosition.Y, Interieur.Top + ABloc->GetSize(AZone, false).cy + ABloc->LostBottom(), AZone))
    return false;
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = FDocument.DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  TEtatDocumentHtml::UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  // Nothing stands on the current line, so X returns to the left and the closing step does not end
  // it as if it were written.
  if (FDocument.FFirstOfTheLine) APosition.X = Interieur.Left;
  if (Paragraphe)
    BlockBreak(ABloc, false, Interieur, APosition, MaxInterieur);
  else if (FDocument.FTextHappened)
    FDocument.EnsureLineStart(Interieur, APosition, MaxInterieur, ABloc);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool TMiseEnPageBlocs::DrawHeading(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawHeading);
  // In the middle of a line this just ends it; at a line start it leaves a blank line. The
  // rectangles are set afterwards, so that space stays outside the heading, unlike a paragraph's.
  if (!FDocument.NewLine(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = FDocument.DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  TEtatDocumentHtml::UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  FDocument.NewLine(Interieur, APosition, MaxInterieur);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool TMiseEnPageBlocs::DrawBlockquote(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawBlockquote);
  if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  // The indent follows the line height and applies on both sides: with lines of 16 it is 48, and a
  // zone from 0 to 500 leaves 48 to 452 for the text.
  const Integer Retrait = 3 * FDocument.CurrentLineHeight();
  const TSize Taille = ABloc->GetSize(AZone, true);
  const TRect Interieur = Rect(AZone.Left + Retrait, APosition.Y, AZone.Right - Retrait, APosition.Y + Taille.cy);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = FDocument.DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  BlockBreak(ABloc, false, Interieur, APosition, MaxInterieur);
  TEtatDocumentHtml::UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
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
  return IntToStr(ANumero);
}

}  // namespace

bool TMiseEnPageBlocs::DrawList(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawList);
  ++FDocument.FLiIndent;
  // Copies of the outer list's state, the depth taken without this list's own increment; they are
  // put back on leaving, early returns included.
  const auto Precedente = std::tuple(FDocument.FCurrentUlOl, FDocument.FOlSequence, FDocument.FLiCounter,
                                     FDocument.FLiLeftSpace, FDocument.FLiIndent - 1);
  TALaSortie Restaurer([this, &Precedente]() {
    std::tie(FDocument.FCurrentUlOl, FDocument.FOlSequence, FDocument.FLiCounter, FDocument.FLiLeftSpace,
             FDocument.FLiIndent) = Precedente;
  });
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  FDocument.FCurrentUlOl = ABloc;
  FDocument.FOlSequence = ABloc->FKind == TypeHtmlBlock::hbOl;
  // DrawListItem adds one before it uses the counter, so the first item is number 1.
  FDocument.FLiCounter = 0;
  if (FDocument.FOlSequence) {
    const Integer Items = static_cast<Integer>(std::count_if(
        ABloc->FChildNodes.begin(), ABloc->FChildNodes.end(),
        [](const THtmlContent* AEnfant) { return THtmlContent::TestBlockType(AEnfant, {TypeHtmlBlock::hbLi}); }));
    const TypeOlAttribute Style = ABloc->FOlAttribute;
    const Integer Largeur = FDocument.FCanvas != nullptr ? FDocument.FCanvas->TextWidth(TexteNumero(Items, Style)) : 0;
    // The column is sized on the last number, but a Roman one can be shorter than an earlier one,
    // as X is than VIII, so its width is doubled. A width of 14 gives 21, or 42 in Roman.
    const bool Romain = Style == TypeOlAttribute::RomanUpper || Style == TypeOlAttribute::RomanLower;
    FDocument.FLiLeftSpace = static_cast<Integer>((Romain ? 2 * Largeur : Largeur) * 1.5);
  } else {
    FDocument.FLiLeftSpace = EcartMarqueur(FDocument.FDefaultCharHeight);
  }
  if (FDocument.OverflowsAt(
          APosition.Y,
          APosition.Y + std::max(ABloc->GetSize(AZone, false).cy, FDocument.CurrentLineHeight()) + ABloc->LostBottom(),
          AZone))
    return false;
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  // Each level moves in by one character height; the limit at the right keeps a deep list from
  // getting a negative width.
  Interieur.Left = std::min(Interieur.Left + FDocument.FDefaultCharHeight, Interieur.Right);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = FDocument.DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  TEtatDocumentHtml::UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  return Resultat;
}

// The item is split into a marker column and a text column. With a left edge of 20 and a gap of 7,
// an ordered list with a column of 21 ends its marker at 20 + 21 + 7 = 48 and starts the text at
// 55; a bulleted one, whose column is 7, ends it at 27 and starts the text at 34.
bool TMiseEnPageBlocs::DrawListItem(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawListItem);
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  if (FDocument.OverflowsAt(Interieur.Top, Interieur.Top + FDocument.CurrentLineHeight(), AZone)) return false;
  const Integer Ecart = EcartMarqueur(FDocument.FDefaultCharHeight);
  Integer FinMarqueur = Interieur.Left + FDocument.FLiLeftSpace;
  if (FDocument.FOlSequence) {
    FinMarqueur += Ecart;
    ++FDocument.FLiCounter;
  }
  const Integer Numero = FDocument.FLiCounter;
  const Integer DebutTexte = std::min(FinMarqueur + Ecart, Interieur.Right);
  const Integer Haut = Interieur.Top;
  ABloc->FRects = {Rect(DebutTexte, Haut, Interieur.Right, Haut + FDocument.CurrentLineHeight())};
  const TRect Texte = Rect(DebutTexte, Interieur.Top, Interieur.Right, Interieur.Bottom);
  APosition = Texte.TopLeft();
  const bool Resultat = FDocument.DrawChildren(ABloc, Texte, APosition, AMaxX);
  const bool FinitParListe =
      !ABloc->FChildNodes.empty() &&
      THtmlContent::TestBlockType(ABloc->FChildNodes.back(), {TypeHtmlBlock::hbUl, TypeHtmlBlock::hbOl});
  // An empty item still takes a line. After a final list, or when X stands at the text's start
  // again, the line is already closed and another would leave a gap.
  if (!FinitParListe && (ABloc->FChildNodes.empty() || APosition.X != DebutTexte))
    FDocument.NewLine(Texte, APosition, AMaxX);
  ABloc->FRects[0].Bottom = APosition.Y;
  // The marker comes after the children: its height and font are read from what they drew. The
  // counter is set to this item's number for the call and then put back.
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const Integer Compteur = FDocument.FLiCounter;
    FDocument.FLiCounter = Numero;
    DessinerMarqueur(ABloc, FinMarqueur, Haut, Ecart);
    FDocument.FLiCounter = Compteur;
  }
  if (FDocument.OverflowsAt(APosition.Y, APosition.Y + ABloc->MarginBottom(), AZone)) return false;
  APosition.Y += ABloc->MarginBottom();
  APosition.X = AZone.Left;
  return Resultat;
}

namespace {

// The first text run of the node's subtree that the layout drew, in document order.
THtmlContent* PremierTexteDessine(const THtmlContent* ANoeud) {
  for (THtmlContent* Enfant : ANoeud->FChildNodes) {
    // DrawTextRun fills the rectangles when it paints a piece, so a run of dropped blanks is
    // passed over here.
    if (THtmlContent::TestInLineType(Enfant, {TypeHtmlInLine::hiText}) && !Enfant->FRects.empty()) return Enfant;
    if (THtmlContent* const Texte = PremierTexteDessine(Enfant)) return Texte;
  }
  return nullptr;
}

}  // namespace

void TMiseEnPageBlocs::DessinerMarqueur(THtmlBlock* AItem, Integer AFinMarqueur, Integer AHaut, Integer AEcart) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FOlSequence) {
    const Integer HauteurLigne =
        AItem->FRects.front().Height() > 0
            ? std::min(AItem->FRects.front().Height(), FDocument.FCurrTxtSize.cy + FDocument.LineSpacingPx)
            : FDocument.FCurrTxtSize.cy;
    TRect Cadre = Rect(AFinMarqueur - FDocument.FLiLeftSpace - AEcart, AHaut, AFinMarqueur, AHaut + HauteurLigne);
    FStyles.ApplyNodeFont(AItem);
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    FDocument.FCanvas->DrawText(TexteNumero(FDocument.FLiCounter, AItem->FOlAttribute) + u'.', Cadre,
                                DT_NOPREFIX | DT_RIGHT | DT_NOCLIP);
    return;
  }
  // The marker matches the item's first line: it takes the font of the first text drawn there.
  THtmlContent* const Texte = PremierTexteDessine(AItem);
  FStyles.ApplyNodeFont(Texte != nullptr ? Texte : AItem);
  const Integer HauteurLigne = FDocument.FCurrTxtSize.cy;
  static constexpr TypeUlAttribute ParProfondeur[] = {TypeUlAttribute::Disc, TypeUlAttribute::Square,
                                                      TypeUlAttribute::Circle, TypeUlAttribute::Dash,
                                                      TypeUlAttribute::Arrow};
  TypeUlAttribute Style = FDocument.FCurrentUlOl != nullptr ? FDocument.FCurrentUlOl->FUlAttribute
                                                            : TypeUlAttribute::ulNone;
  // Without a style of its own the list takes one from its depth, ordered lists counted too: depth
  // 1 gives a disc, 2 a square, and 6 a disc again.
  if (Style == TypeUlAttribute::ulNone) Style = ParProfondeur[std::max(0, FDocument.FLiIndent - 1) % 5];
  if (Style == TypeUlAttribute::Dash) {
    DessinerChevron(*FDocument.FCanvas, AFinMarqueur - AEcart, AHaut + HauteurLigne / 2, AEcart, 3, clBlack, clWhite);
    return;
  }
  if (Style == TypeUlAttribute::Arrow) {
    DessinerChevron(*FDocument.FCanvas, AFinMarqueur - FDocument.FDefaultCharHeight / 2, AHaut + HauteurLigne / 4,
                    HauteurLigne / 2, 4, clBlack, clWhite);
    return;
  }
  const TColor Couleur = AItem->FColors[TypeFontColorStyle::fcsFont] != clNone ? AItem->ColorFont() : Gris(8);
  const Integer Haut = AHaut + (HauteurLigne - AEcart) / 2;
  const TRect Carre = Rect(AFinMarqueur - AEcart, Haut, AFinMarqueur, Haut + AEcart);
  FDocument.FCanvas->Pen().SetStyle(TPenStyle::psSolid);
  FDocument.FCanvas->Pen().SetWidth(FDocument.Racine().RealDPISize(1));
  FDocument.FCanvas->Pen().SetColor(Couleur);
  FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
  FDocument.FCanvas->Brush().SetColor(Couleur);
  switch (Style) {
  case TypeUlAttribute::Disc: FPeinture.Ellipse(Carre, OpaciteOpaque); break;
  case TypeUlAttribute::Square: FDocument.FCanvas->FillRect(Carre); break;
  default:  // Circle
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    FPeinture.Ellipse(Carre, OpaciteOpaque);
    break;
  }
  // Left clear because DrawPiece fills a background behind its text when the brush is not clear.
  FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
}

bool TMiseEnPageBlocs::DrawFieldSet(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FDrawFunc == TypeDrawFunc::dfDrawFieldSet);
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  THtmlBlock* Legende = !ABloc->FChildNodes.empty() &&
                                THtmlContent::TestBlockType(ABloc->FChildNodes.front(), {TypeHtmlBlock::hbLegend})
                            ? static_cast<THtmlBlock*>(ABloc->FChildNodes.front())
                            : nullptr;
  const TRect CadreLegende =
      Rect(Interieur.Left + FDocument.FDefaultCharHeight, ABloc->FRects[0].Top,
           std::max(Interieur.Left + FDocument.FDefaultCharHeight, Interieur.Right - FDocument.FDefaultCharHeight),
           AZone.Bottom);
  Integer HauteurLegende = 0;
  Integer DroiteLegende = CadreLegende.Left;
  if (Legende != nullptr) {
    // The legend is measured before the rest because its height decides where the content starts.
    // With page mode off meanwhile, a lack of room comes back as false instead of a cut or a
    // throw.
    const TypeDrawOptions Options = FDocument.FDrawOptions;
    FDocument.FDrawOptions.Include(TypeDrawOption::doCalcSize);
    FDocument.FDrawOptions.Exclude(TypeDrawOption::doMultiPages);
    TPoint Position = CadreLegende.TopLeft();
    const bool Place = DrawDivision(Legende, CadreLegende, Position, DroiteLegende);
    FDocument.FDrawOptions = Options;
    if (!Place) {
      // With the real options back, this asks for a new page from the top of the fieldset when
      // there are pages, and does nothing otherwise.
      FDocument.NewPage(APosition.Y);
      return false;
    }
    HauteurLegende = Position.Y - CadreLegende.Top;
    // For a legend 20 high the content goes down 20 and the border's top 10, so the top edge runs
    // level with the legend's middle.
    Interieur.Top += HauteurLegende;
    ABloc->FRects[1].Top += HauteurLegende / 2;
  }
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  FStyles.ApplyNodeFont(ABloc);
  FDocument.FIgnoreSpace = true;
  Integer MaxInterieur = Interieur.Left;
  bool Resultat = true;
  for (size_t Indice = Legende != nullptr ? 1 : 0; Indice < ABloc->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ABloc->FChildNodes[Indice];
    // A child that does not fit makes the result false but the loop goes on with the next; a child
    // that clips its overflow does not count as a failure.
    if (!FDocument.DrawNode(Enfant, Interieur, APosition, MaxInterieur, false) && !Enfant->ClipsOverflow()) {
      Resultat = false;
      TEtatDocumentHtml::MarkNotFullyVisible(ABloc);
    }
    MaxInterieur = std::max(MaxInterieur, APosition.X);
  }
  TEtatDocumentHtml::UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  if (FDocument.FFirstOfTheLine) APosition.X = Interieur.Left;
  FDocument.EnsureLineStart(Interieur, APosition, MaxInterieur, ABloc);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, Legende != nullptr ? 1 : 0);
  // Painted after the background, from the same corner as when it was measured. PaintBackground
  // has left measuring mode by now, so the test holds after a background pass as well.
  if (Legende != nullptr && !FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    TPoint Position = CadreLegende.TopLeft();
    Integer Droite = CadreLegende.Left;
    DrawDivision(Legende, CadreLegende, Position, Droite);
    const Integer Largeur = CadreLegende.Width();
    // DrawDivision gave the legend the whole width of its frame; this keeps just the width and
    // height found by measuring.
    Legende->FRects = {Rect(CadreLegende.Left + Legende->MarginLeft(Largeur), CadreLegende.Top,
                            DroiteLegende - Legende->MarginRight(Largeur), CadreLegende.Top + HauteurLegende)};
  }
  ABloc->DrawFrame();
  return Resultat;
}
