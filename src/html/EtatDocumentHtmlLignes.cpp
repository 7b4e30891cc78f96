// The line model and the page breaks of the document's state: they walk the nodes and apply their fonts, so
// they are defined above the nodes and the styles, which the state lies below.

#include "html/EtatDocumentHtml.h"
#include "html/StylesHtml.h"
#include "html/ZvHtmlBlock.h"
#include "html/ZvHtmlInLine.h"

#include <algorithm>

// Keeps the height and position of the line being laid out, and decides where the content stops or
// goes on to another page. Layout code asks NewLine or EnsureLineStart for the next line; the
// line's height is computed, OverflowsAt tests it against the zone or the page, then the position
// moves down and ResetLine starts afresh. Across pages an overflow does not come back as false:
// while measuring, a cut is recorded, and while painting, NewPage throws to leave the drawing.
// Painting across pages needs the heights given to SetPagesHeights.
Integer TEtatDocumentHtml::CurrentLineHeight() {
  if (FLineSize == 0) {
    if (FCurrContent == nullptr) throw EContentException(ZvDrawHTML_RS_ContenuNul);
    TStylesHtml(*this).ApplyNodeFont(FCurrContent);
  }
  return FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
}

void TEtatDocumentHtml::ResetLine() {
  FLineSize = 0;
  FIncreaseLineInputTop = 0;
  FIncreaseLineInputBottom = 0;
  FFirstOfTheLine = true;
}

void TEtatDocumentHtml::SetCurrentX(TPoint& APosition, Integer AX, Integer& AMaxX) {
  APosition.X = AX;
  AMaxX = std::max(AMaxX, AX);
}

// Carries an inner maximum outwards by adding the gap on the right: with right edges at 500 and
// 480, an inner 300 counts as 320.
void TEtatDocumentHtml::UpdateMaxX(const TRect& AExterieur, const TRect& AInterieur, Integer AMaxInterieur,
                                   Integer& AMaxX) {
  AMaxX = std::max(AMaxX, AMaxInterieur + AExterieur.Right - AInterieur.Right);
}

void TEtatDocumentHtml::MarkNotFullyVisible(THtmlContent* ANoeud) {
  for (THtmlContent* Noeud = ANoeud; Noeud != nullptr; Noeud = Noeud->FParent)
    Noeud->FFullyVisible = false;
}

bool TEtatDocumentHtml::NewLine(const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FLineSize == 0) FLineSize = FCurrTxtSize.cy;
  const Integer Hauteur = FCurrContent != nullptr ? FCurrContent->GetLineHeight(CurrentLineHeight(), LineSpacingPx)
                                                  : FLineSize + LineSpacingPx;
  Integer X = AZone.Left;
  THtmlBlock* Bloc = FCurrInline != nullptr ? FCurrInline->ParentBlock() : nullptr;
  if (Bloc != nullptr && Bloc->IsAligned()) {
    if (FDrawOptions.Contient(TypeDrawOption::doCalcSize))
      Bloc->EndLine(FCurrInline, AZone, APosition);
    else
      X += Bloc->NextLine().LineOffsetX;
  }
  if (OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  SetCurrentX(APosition, X, AMaxX);
  // Across pages OverflowsAt returns false, so the zone's own bottom is tested here; X is already
  // back at the line start when this fails.
  if (AZone.Bottom < APosition.Y + Hauteur) return false;
  APosition.Y += Hauteur;
  ResetLine();
  FIgnoreSpace = true;
  return true;
}

bool TEtatDocumentHtml::EnsureLineStart(const TRect& AZone, TPoint& APosition, Integer& AMaxX, THtmlBlock* AFinissant) {
  if (APosition.X <= AZone.Left) return true;
  if (AFinissant == nullptr) return NewLine(AZone, APosition, AMaxX);
  AFinissant->FEndingBlock = true;
  const bool Resultat = NewLine(AZone, APosition, AMaxX);
  AFinissant->FEndingBlock = false;
  return Resultat;
}

bool TEtatDocumentHtml::OverflowsAt(Integer ADebut, Integer AFin, const TRect& AZone) {
  bool Resultat = false;
  if (!FDrawOptions.Contient(TypeDrawOption::doMultiPages)) {
    Resultat = AZone.Bottom < AFin;
  } else if (!FPageBreak) {
    const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
    Integer HauteurPage = FPageSize;
    if (!Mesure) {
      if (FPageIndex < 0 || FPageIndex >= static_cast<Integer>(FPagesHeights.size()))
        throw EMultiPageException(ZvDrawHTML_RS_IndexPageIncorrect);
      HauteurPage = FPagesHeights[FPageIndex];
    }
    if (HauteurPage < AFin - FDestRect.Top) {
      const Integer DerniereCoupe = FSuggestedCuts.empty() ? 0 : FSuggestedCuts.back();
      // With pages of 1000, a top of 0 and a last cut at 950, a line from 1940 to 1960 passes 1950
      // and is cut at 1940; one ending at 1500 is left alone.
      if (!Mesure || AFin >= DerniereCoupe + HauteurPage) {
        if (Mesure) FSuggestedCuts.push_back(ADebut);
        NewPage(ADebut);
      }
    }
  }
  FSizeOverflow = Resultat;
  return Resultat;
}

void TEtatDocumentHtml::NewPage(Integer AY) {
  if (!FDrawOptions.Contient(TypeDrawOption::doMultiPages) || FPageBreak) return;
  FCurrentCut = AY;
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) return;
  FLastPageY += AY;
  ++FPageIndex;
  // Raised before the throw: while it stands, OverflowsAt and NewPage ask for no further page.
  FPageBreak = true;
  throw EMultiPageException(ZvDrawHTML_RS_NouvellePage);
}

void TEtatDocumentHtml::SetPagesHeights(const std::vector<Integer>& AHauteurs, Integer ATaillePage) {
  FPagesHeights = AHauteurs;
  FPageSize = ATaillePage;
}
