/*
 * Gives a block element its defaults, inherited colours, box geometry, frame and line layout on
 * top of THtmlContent. ApplyAttribute fills fields, InheritStyles settles the backgrounds of
 * tables, rows and cells, and the padding and border methods feed GetContentRect. Text lines go
 * through FLinesInfo: BeginLines empties it during the size calculation, EndLine appends an entry
 * per finished line, and NextLine reads the entries back in the same order, so both passes must
 * break lines alike.
 */
#include "html/ZvHtmlBlock.h"

#include "html/EtatDocumentHtml.h"
#include "html/PeintureHtml.h"
#include "html/ZvHtmlCss.h"
#include "html/ZvHtmlInLine.h"

#include "graphisme/fondation/CouleursTheme.h"

#include <algorithm>

using namespace decodage_html;

THtmlBlock::THtmlBlock(TypeHtmlBlock AKind) : FKind(AKind) {}

THtmlBlock::~THtmlBlock() = default;

TypeTableLayout THtmlBlock::TableLayout() const { return FTM != nullptr ? FTM->Layout : TypeTableLayout::tlFixed; }

String THtmlBlock::DebugLine(bool AAvecArbreParent) const {
  String Resultat = THtmlContent::DebugLine(AAvecArbreParent);
  if (FTM == nullptr) return Resultat;
  constexpr const char16_t* Noms[] = {u" Collapsed", u" Expanded", u" Fixed"};
  return Resultat + String::fromUtf16(Noms[static_cast<int>(FTM->Layout)]);
}

void THtmlBlock::AppliquerDefautsDuGenre() {
  using enum TypeHtmlBlock;
  switch (FKind) {
  case hbTh:
  case hbCaption: FHAlign = TypeHAlignment::haCenter; break;
  case hbH1:
  case hbH2:
  case hbH3:
  case hbH4:
  case hbH5:
  case hbH6: {
    // Indexed by the distance from hbH1, so hbH3 gets 4 and hbH6 gets 0; the six headings must
    // stay adjacent and in order in TypeHtmlBlock.
    constexpr Integer Deltas[] = {8, 6, 4, 2, 1, 0};
    FftStyles = {TFontStyle::fsBold};
    FDeltaFtSize = Deltas[static_cast<int>(FKind) - static_cast<int>(hbH1)];
    break;
  }
  case hbFieldSet:
    FBorderPixels.Elements.fill(1);
    FBorderStyles.Elements.fill(TPenStyle::psSolid);
    FBorderColors.Elements.fill(GetCouleurCadre());
    FPaddingPixels = {{7, 0, 7, 7}};
    break;
  default: break;
  }
}

String THtmlBlock::TypeToString() const { return String::fromUtf16(NomsHtmlBlock[static_cast<int>(FKind)]); }

bool THtmlBlock::AccepteStyle() const {
  using enum TypeHtmlBlock;
  static constexpr TypeHtmlsBlock SansStyle{hbHead, hbMeta, hbScript, hbLink, hbCaption};
  return !SansStyle.Contient(FKind);
}

bool THtmlBlock::EstCellule() const { return FKind == TypeHtmlBlock::hbTd || FKind == TypeHtmlBlock::hbTh; }

void THtmlBlock::InheritStyles() {
  THtmlContent::InheritStyles();
  using enum TypeHtmlBlock;
  if (FKind != hbTable && FKind != hbTr && !EstCellule()) return;
  TColor& Fond = FColors[TypeFontColorStyle::fcsBkg];
  bool FondEnTete = false;
  // Climbs from the block itself and ends at the nearest table, whose cell padding it takes, so an
  // outer table has no say. A background set on a cell or row wins over the table's because the
  // climb ends there.
  for (THtmlContent* Noeud = this; Noeud != nullptr; Noeud = Noeud->FParent) {
    if (!Noeud->EstBloc()) continue;
    const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
    const TColor FondBloc = Bloc->FColors[TypeFontColorStyle::fcsBkg];
    if (Bloc->FKind == hbTable) {
      if (FondBloc != clNone) Fond = FondBloc;
      FCellPadding = Bloc->FCellPadding;
      return;
    }
    if (Bloc->FKind == hbTh) {
      if (FondBloc != clNone) {
        Fond = FondBloc;
        return;
      }
      // A header cell without a background starts grey. FondEnTete then stops a colourless row
      // from clearing that grey, though a row's or table's own background still replaces it.
      Fond = GetCouleurGrise();
      FColors[TypeFontColorStyle::fcsFont] = GetCouleurTexte(true);
      FondEnTete = true;
    } else if (Bloc->FKind == hbTr || Bloc->FKind == hbTd) {
      if (FondBloc != clNone) {
        Fond = FondBloc;
        return;
      }
      if (!FondEnTete) Fond = clNone;
    }
  }
}

// Cells add their cell padding to the ordinary padding, here and on the three other sides.
// FCellPadding is stored unscaled, hence RealDPISize at each use.
Integer THtmlBlock::PaddingLeft(Integer ATotal) const {
  return THtmlContent::PaddingLeft(ATotal) + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingRight(Integer ATotal) const {
  return THtmlContent::PaddingRight(ATotal) + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingTop() const {
  return THtmlContent::PaddingTop() + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingBottom() const {
  return THtmlContent::PaddingBottom() + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}

Integer THtmlBlock::BorderSize() const {
  const Integer Taille = THtmlContent::BorderSize();
  if (!EstCellule() || FParent == nullptr || !FParent->EstBloc() ||
      static_cast<const THtmlBlock*>(FParent)->FKind != TypeHtmlBlock::hbTable)
    return Taille;
  // A cell placed directly in a table has its border held to half the table's: with a table border
  // of 3 it gets at most 1. Cells inside a row have already returned.
  return std::min(Taille, FParent->BorderSize() / 2);
}

TRect THtmlBlock::GetContentRect(const TRect& AZone, const TPoint& APosition) const {
  const TSize Taille = GetSize(AZone, true);
  const Integer Bordure = BorderSize();
  TRect Resultat;
  Resultat.Left = AZone.Left + MarginLeft(Taille.cx) + PaddingLeft(Taille.cx) + Bordure;
  Resultat.Top = APosition.Y + MarginTop() + PaddingTop() + Bordure;
  // The right edge is the nearer of the block's own width and the zone's limit. With a zone from 0
  // to 200, width 100, padding 5, border 1 and no margin, Left is 6 and Right is min(106, 195) - 1
  // = 105.
  Resultat.Right = std::min(Resultat.Left + Taille.cx, AZone.Right - MarginRight(Taille.cx) - PaddingRight(Taille.cx)) -
                   Bordure;
  // The upper bound is raised to Top when the zone ends above it, because std::clamp needs a low
  // bound that does not exceed the high one.
  if (ClipsOverflow())
    Resultat.Bottom = std::clamp(Resultat.Top + Taille.cy - MarginBottom() - PaddingBottom() - Bordure, Resultat.Top,
                                 std::max(Resultat.Top, AZone.Bottom));
  else
    Resultat.Bottom = AZone.Bottom;
  return Resultat;
}

// An explicit border rectangle wins; tables, rows and cells use their first rectangle and other
// blocks their second, the one DrawBorders frames for a field set. False when the needed rectangle
// does not exist.
bool THtmlBlock::GetBorderRects(std::vector<TRect>& ARects) const {
  ARects.clear();
  if (!FDrawBorderRect.IsEmpty())
    ARects.push_back(FDrawBorderRect);
  else if ((FKind == TypeHtmlBlock::hbTable || FKind == TypeHtmlBlock::hbTr || EstCellule()) && !FRects.empty())
    ARects.push_back(FRects[0]);
  else if (FRects.size() > 1)
    ARects.push_back(FRects[1]);
  return !ARects.empty();
}

void THtmlBlock::AssignDrawFunc() {
  using enum TypeHtmlBlock;
  switch (FKind) {
  case hbDiv:
  case hbP: FDrawFunc = TypeDrawFunc::dfDrawDivision; break;
  case hbTable: FDrawFunc = TypeDrawFunc::dfDrawTable; break;
  case hbH1:
  case hbH2:
  case hbH3:
  case hbH4:
  case hbH5:
  case hbH6: FDrawFunc = TypeDrawFunc::dfDrawHeading; break;
  case hbUl:
  case hbOl: FDrawFunc = TypeDrawFunc::dfDrawList; break;
  case hbLi: FDrawFunc = TypeDrawFunc::dfDrawListItem; break;
  case hbBlockquote: FDrawFunc = TypeDrawFunc::dfDrawBlockquote; break;
  case hbFieldSet: FDrawFunc = TypeDrawFunc::dfDrawFieldSet; break;
  case hbCaption: FDrawFunc = TypeDrawFunc::dfDrawCaption; break;
  default: FDrawFunc = TypeDrawFunc::dfNone; break;
  }
}

void THtmlBlock::DrawBorders() {
  if (FKind != TypeHtmlBlock::hbFieldSet) {
    THtmlContent::DrawBorders();
    return;
  }
  if (BorderSize() <= 0 || FRects.size() < 2 || FEtat == nullptr || FEtat->FCanvas == nullptr) return;
  TCanvas& Canvas = *FEtat->FCanvas;
  const TRect Interieur = FRects[1];
  const Integer Crayon = std::min(BorderSize(), std::max(1, RealDPISize(FEtat->LineSpacingBase())));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Pen().SetStyle(TPenStyle::psSolid);
  Canvas.Pen().SetWidth(Crayon);
  Canvas.Pen().SetColor(FBorderColors[TypeBorder::bTop]);
  const THtmlContent* Legende = FChildNodes.empty() ? nullptr : FChildNodes.front();
  const bool AvecLegende = Legende != nullptr && Legende->EstBloc() &&
                           static_cast<const THtmlBlock*>(Legende)->FKind == TypeHtmlBlock::hbLegend &&
                           !Legende->FRects.empty();
  // Leaves the pen in the page background colour, so the frame itself must be drawn before this is
  // called.
  const auto Surligner = [&](Integer AY, Integer ADe, Integer AA) {
    Canvas.Pen().SetColor(FEtat->CouleurFondPage());
    TPeintureHtml(*FEtat).Line(TPoint{ADe, AY}, TPoint{AA, AY});
  };
  if (AvecLegende) {
    const TRect& Cadre = Legende->FRects.front();
    // The top edge meets the legend at mid-height: with Top 10, height 20 and a pen of 1, Y is 19.
    // The path runs from the legend's left side round the bottom to its right side, leaving a gap
    // for its text.
    const Integer Y = Cadre.Top + Cadre.Height() / 2 - Crayon;
    Canvas.Polyline({TPoint{Cadre.Left - Crayon, Y}, TPoint{Interieur.Left, Y},
                     TPoint{Interieur.Left, Interieur.Bottom}, TPoint{Interieur.Right, Interieur.Bottom},
                     TPoint{Interieur.Right, Y}, TPoint{Cadre.Right + Crayon, Y}});
    const Integer YClair = Y + Crayon;
    Surligner(YClair, Interieur.Left + Crayon, std::max(Cadre.Left - Crayon, Interieur.Left + Crayon));
    Surligner(YClair, std::min(Cadre.Right + Crayon, Interieur.Right - Crayon), Interieur.Right - Crayon);
  } else {
    TPeintureHtml(*FEtat).Rectangle(Interieur);
    Surligner(Interieur.Top + Crayon, Interieur.Left + Crayon, Interieur.Right - Crayon);
  }
}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlBlock(AKind);
  Attacher(Enfant);
  return Enfant;
}

// The match is exact, so the name must already be in lower case; AKind is untouched when the
// result is false.
bool THtmlBlock::FindBlockType(const String& ANom, TypeHtmlBlock& AKind) {
  return MotCleVersEnum(ANom, NomsHtmlBlock, AKind);
}

bool THtmlBlock::FindInLineType(const String& ANom, TypeHtmlInLine& AKind) {
  return MotCleVersEnum(ANom, NomsHtmlInLine, AKind);
}

void THtmlBlock::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  THtmlContent::ApplyAttribute(APropriete, AAttribut, AValeur);
  switch (AAttribut) {
  case atType:
    if (FKind == TypeHtmlBlock::hbUl) MotCleVersEnum(AValeur, NomsUlAttribute, FUlAttribute);
    if (FKind == TypeHtmlBlock::hbOl) MotCleVersEnum(AValeur, NomsOlAttribute, FOlAttribute);
    break;
  case atRowSpan:
  case atColSpan: {
    // A span of 0 or 1 is stored as 0, which therefore means no spanning; "3" is kept as 3.
    const Integer Nombre = EntierAbsolu(AValeur);
    (AAttribut == atRowSpan ? FRowSpan : FColSpan) = Nombre <= 1 ? 0 : Nombre;
    break;
  }
  case atCellPadding: FCellPadding = EntierAbsolu(AValeur); break;
  default: break;
  }
}

void THtmlBlock::BeginLines() {
  if (FLinesInfo == nullptr) FLinesInfo = std::make_unique<std::vector<TypeLineInfo>>();
  if (FEtat != nullptr && FEtat->FDrawOptions.Contient(TypeDrawOption::doCalcSize)) FLinesInfo->clear();
  FLinesIndex = 0;
  FWordsCount = 0;
  FBkpLinesRect = {};
  FOffsetNextInline = true;
}

// Restores the working remainder of each line from LineModulo, so that the same lines can be
// justified again.
void THtmlBlock::ResetJustify() {
  if (FLinesInfo == nullptr) return;
  for (TypeLineInfo& Ligne : *FLinesInfo)
    Ligne.TmpLineModulo = Ligne.LineModulo;
}

void THtmlBlock::EndLine(const THtmlInLine* AInline, const TRect& AZone, const TPoint& APosition) {
  if (FLinesInfo == nullptr) return;
  // APosition.X is where the line's content ends, so Libre is what remains up to the right edge. A
  // cell's zone is used as it is, without taking off margin, padding or border.
  const TRect Reference = EstCellule() ? AZone : GetContentRect(AZone, AZone.TopLeft());
  const Integer Libre = Reference.Right - APosition.X;
  TypeLineInfo Ligne;
  switch (FHAlign) {
  case TypeHAlignment::haRight: Ligne.LineOffsetX = Libre; break;
  case TypeHAlignment::haCenter: Ligne.LineOffsetX = Libre / 2; break;
  case TypeHAlignment::haJustify:
    // The closing line of a block and a line ended by br or hr are not stretched, and requiring
    // two words avoids a division by zero. Libre 17 with 5 words gives 4 gaps of 4 and a remainder
    // of 1.
    if (FWordsCount > 1 && !FEndingBlock &&
        (AInline == nullptr || (AInline->FKind != TypeHtmlInLine::hiBr && AInline->FKind != TypeHtmlInLine::hiHr))) {
      Ligne.WordSpacingX = Libre / (FWordsCount - 1);
      Ligne.LineModulo = Ligne.TmpLineModulo = Libre % (FWordsCount - 1);
    }
    break;
  default: break;
  }
  // Left-aligned lines are recorded too, so that positions in the list match line numbers.
  FLinesInfo->push_back(Ligne);
  FWordsCount = 0;
}

TypeLineInfo THtmlBlock::NextLine() {
  TypeLineInfo Resultat;
  if (FLinesInfo == nullptr) return Resultat;
  // Past the last entry the offset keeps its default, yet the index still advances. Word spacing
  // and remainder are not copied out; they stay in FLinesInfo, at FLinesIndex - 1 once this
  // returns.
  if (FLinesIndex >= 0 && FLinesIndex < static_cast<Integer>(FLinesInfo->size()))
    Resultat.LineOffsetX = (*FLinesInfo)[FLinesIndex].LineOffsetX;
  ++FLinesIndex;
  if (FEtat != nullptr) FEtat->FFirstOfTheLine = true;
  return Resultat;
}
