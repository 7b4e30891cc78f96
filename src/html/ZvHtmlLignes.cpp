/*
 * Ends lines and pages for a layout that goes over the content twice, once with doCalcSize to
 * measure and once to paint. In an aligned block, NewLine has EndLine record the free space while
 * measuring and reads it back through NextLine while painting, so both passes must break lines at
 * the same places. OverflowsAt then tests the zone or the page: measuring collects cuts, painting
 * leaves through an exception.
 */
#include "html/ZvHtmlLignes.h"

#include "html/ZvDrawHTML.h"

#include <algorithm>

// Measuring empties the record and painting keeps it; both go back to the first line.
void THtmlBlock::BeginLines() {
  if (FLinesInfo == nullptr) FLinesInfo = std::make_unique<std::vector<TypeLineInfo>>();
  if (FDocument != nullptr && FDocument->FDrawOptions.Contient(TypeDrawOption::doCalcSize)) FLinesInfo->clear();
  FLinesIndex = 0;
  FWordsCount = 0;
  FBkpLinesRect = {};
  FOffsetNextInline = true;
}

void THtmlBlock::ResetJustify() {
  if (FLinesInfo == nullptr) return;
  for (TypeLineInfo& Ligne : *FLinesInfo)
    Ligne.TmpLineModulo = Ligne.LineModulo;
}

// Libre is the space left after the last word. With 11 free pixels and 5 words, justifying gives
// 11 / 4 = 2 extra pixels per gap and a remainder of 3.
void THtmlBlock::EndLine(const THtmlInLine* AInline, const TRect& AZone, const TPoint& APosition) {
  if (FLinesInfo == nullptr) return;
  const TRect Reference = EstCellule() ? AZone : GetContentRect(AZone, AZone.TopLeft());
  const Integer Libre = Reference.Right - APosition.X;
  TypeLineInfo Ligne;
  switch (FHAlign) {
  case TypeHAlignment::haRight: Ligne.LineOffsetX = Libre; break;
  case TypeHAlignment::haCenter: Ligne.LineOffsetX = Libre / 2; break;
  case TypeHAlignment::haJustify:
    // The block's last line and a line closed by a break or rule keep their natural spacing.
    // Needing two words also keeps the divisor above zero.
    if (FWordsCount > 1 && !FEndingBlock &&
        (AInline == nullptr || (AInline->FKind != TypeHtmlInLine::hiBr && AInline->FKind != TypeHtmlInLine::hiHr))) {
      Ligne.WordSpacingX = Libre / (FWordsCount - 1);
      Ligne.LineModulo = Ligne.TmpLineModulo = Libre % (FWordsCount - 1);
    }
    break;
  default: break;
  }
  // Unshifted lines are recorded too, since NextLine finds a record by counting lines.
  FLinesInfo->push_back(Ligne);
  FWordsCount = 0;
}

TypeLineInfo THtmlBlock::NextLine() {
  TypeLineInfo Resultat;
  if (FLinesInfo == nullptr) return Resultat;
  if (FLinesIndex >= 0 && FLinesIndex < static_cast<Integer>(FLinesInfo->size()))
    Resultat.LineOffsetX = (*FLinesInfo)[FLinesIndex].LineOffsetX;
  ++FLinesIndex;
  if (FDocument != nullptr) FDocument->FFirstOfTheLine = true;
  return Resultat;
}

Integer THtmlDocument::CurrentLineHeight() {
  if (FLineSize == 0) {
    if (FCurrContent == nullptr) throw EContentException(ZvDrawHTML_RS_ContenuNul);
    ApplyNodeFont(FCurrContent);
  }
  return FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
}

void THtmlDocument::ResetLine() {
  FLineSize = 0;
  FIncreaseLineInputTop = 0;
  FIncreaseLineInputBottom = 0;
  FFirstOfTheLine = true;
}

void THtmlDocument::SetCurrentX(TPoint& APosition, Integer AX, Integer& AMaxX) {
  APosition.X = AX;
  AMaxX = std::max(AMaxX, AX);
}

void THtmlDocument::UpdateMaxX(const TRect& AExterieur, const TRect& AInterieur, Integer AMaxInterieur,
                               Integer& AMaxX) {
  AMaxX = std::max(AMaxX, AMaxInterieur + AExterieur.Right - AInterieur.Right);
}

void THtmlDocument::MarkNotFullyVisible(THtmlContent* ANoeud) {
  for (THtmlContent* Noeud = ANoeud; Noeud != nullptr; Noeud = Noeud->FParent)
    Noeud->FFullyVisible = false;
}

bool THtmlDocument::NewLine(const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FLineSize == 0) FLineSize = FCurrTxtSize.cy;
  const Integer Hauteur = FCurrContent != nullptr ? FCurrContent->GetLineHeight(CurrentLineHeight(), LineSpacingPx)
                                                  : FLineSize + LineSpacingPx;
  Integer X = AZone.Left;
  THtmlBlock* Bloc = FCurrInline != nullptr ? FCurrInline->ParentBlock() : nullptr;
  if (Bloc != nullptr && Bloc->IsAligned()) {
    // EndLine needs APosition still at the end of the finished line, so this precedes SetCurrentX.
    if (FDrawOptions.Contient(TypeDrawOption::doCalcSize))
      Bloc->EndLine(FCurrInline, AZone, APosition);
    else
      X += Bloc->NextLine().LineOffsetX;
  }
  // While painting, this call may throw to change page, so APosition must not have moved yet.
  if (OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  SetCurrentX(APosition, X, AMaxX);
  if (AZone.Bottom < APosition.Y + Hauteur) return false;
  APosition.Y += Hauteur;
  ResetLine();
  FIgnoreSpace = true;
  return true;
}

bool THtmlDocument::EnsureLineStart(const TRect& AZone, TPoint& APosition, Integer& AMaxX, THtmlBlock* AFinissant) {
  if (APosition.X <= AZone.Left) return true;
  if (AFinissant == nullptr) return NewLine(AZone, APosition, AMaxX);
  // Tells EndLine that this is the block's last line, which is not justified.
  AFinissant->FEndingBlock = true;
  const bool Resultat = NewLine(AZone, APosition, AMaxX);
  AFinissant->FEndingBlock = false;
  return Resultat;
}

bool THtmlDocument::OverflowsAt(Integer ADebut, Integer AFin, const TRect& AZone) {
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
      // Measured positions run on across pages, so a new cut waits for a full page after the last
      // one. With pages of 1000 and a cut at 980, a line ending at 1020 adds none, one ending at
      // 1980 does.
      if (!Mesure || AFin >= DerniereCoupe + HauteurPage) {
        if (Mesure) FSuggestedCuts.push_back(ADebut);
        NewPage(ADebut);
      }
    }
  }
  FSizeOverflow = Resultat;
  return Resultat;
}

void THtmlDocument::NewPage(Integer AY) {
  if (!FDrawOptions.Contient(TypeDrawOption::doMultiPages) || FPageBreak) return;
  FCurrentCut = AY;
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) return;
  FLastPageY += AY;
  ++FPageIndex;
  // Set before the throw, the flag stops further page changes until it is cleared.
  FPageBreak = true;
  throw EMultiPageException(ZvDrawHTML_RS_NouvellePage);
}

// Painting over several pages needs these heights first: OverflowsAt throws when FPageIndex has
// none.
void THtmlDocument::SetPagesHeights(const std::vector<Integer>& AHauteurs, Integer ATaillePage) {
  FPagesHeights = AHauteurs;
  FPageSize = ATaillePage;
}
