/*
 * Parses an HTML subset into a tree of block and inline nodes, then measures or paints that tree
 * on a canvas with one recursive layout. PrepareDocument builds the tree from FHTMLString and
 * fills FNoeuds, the flat list that text export, hit tests and search walk. Draw resets the line
 * state the routines share, then DrawChildren, DrawNode and LancerRoutine call one another down
 * the tree; under doCalcSize they compute positions without painting. Hit tests and ReDrawNode
 * depend on the rectangles and positions that the last drawing left in the nodes.
 */
#include "gui/html/ZvDrawHTML.h"

#include "gui/html/ZvHtmlTableManager.h"

#include "gui/dessin/ZvDraw6Etats.h"
#include "gui/dessin/ZvDrawFunctions.h"
#include "gui/dessin/ZvDrawText.h"
#include "gui/dessin/ZvDrawTypes.h"
#include "gui/dessin/ZvGdiPlus.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/fondation/ZvJeuxCouleurs.h"
#include "gui/glyphes/ZvDrawPelmFont.h"
#include "gui/images/ChargementImages.h"
#include "gui/images/I_GestionCacheImages.h"
#include "vcl/formes/Screen.h"
#include "vcl/graphiques/Images.h"
#include "vcl/graphiques/Ressources.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/texte/Numerotations.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The order is that of NomsAttributsHtml: DecodeTagAttributes takes the index it finds in that
// table as an Attribut without any conversion, so a member added or moved here needs the same
// change there.
enum Attribut : Integer {
  atId,
  atStyle,
  atTObject,
  atHref,
  atType,
  atValue,
  atBorder,
  atChecked,
  atDisabled,
  atDown,
  atReadOnly,
  atName,
  atTitle,
  atRows,
  atCols,
  atMaxLength,
  atSize,
  atSrc,
  atRowSpan,
  atColSpan,
  atClass,
  atOnClick,
  atOnMouseOver,
  atOnMouseOut,
  atHidden,
  atCellPadding,
  atResourceId,
  atPelmCode,
  atPelmSup,
  atPelmSupTxt,
  atPelmSupClr,
  atPelmDtrFr,
  atPelmDtrClr,
  atPelmBlcDs,
  atFfPelmCode,
  atFfPelmClr,
  atFfPelmRatio,
  atFfPelmDtr,
  atOverrideFtSize,
  atTag
};

// The order is that of NomsProprietesCss, whose index is used directly. ApplyCssProperty also
// computes with the values: each run Left, Top, Right, Bottom of the margins, paddings and borders
// must stay consecutive and in that order, and the margins must stay before the paddings.
enum Propriete : Integer {
  cssFontFamily,
  cssFontSize,
  cssFontStyle,
  cssFontWeight,
  cssTextDecoration,
  cssTextAlign,
  cssVerticalAlign,
  cssLineHeight,
  cssColor,
  cssBackgroundColor,
  cssWidth,
  cssHeight,
  cssBorderWidth,
  cssBorderStyle,
  cssBorderColor,
  cssBorderRadius,
  cssOutlineWidth,
  cssOutlineStyle,
  cssOutlineColor,
  cssOutline,
  cssMargin,
  cssMarginLeft,
  cssMarginTop,
  cssMarginRight,
  cssMarginBottom,
  cssBorder,
  cssBorderLeft,
  cssBorderTop,
  cssBorderRight,
  cssBorderBottom,
  cssPadding,
  cssPaddingLeft,
  cssPaddingTop,
  cssPaddingRight,
  cssPaddingBottom,
  cssListStyleType,
  cssTextShadow,
  cssTransform,
  cssOverflow,
  cssTextOverflow,
  cssWhiteSpace
};

// Attributes that count by their mere presence. DecodeTagAttributes applies them with an empty
// value when they stand alone in the tag; any other attribute without a value is passed over.
bool EstAttributBooleen(Integer AAttribut) {
  switch (AAttribut) {
  case atChecked:
  case atDisabled:
  case atReadOnly:
  case atHidden:
  case atPelmDtrFr:
  case atPelmBlcDs:
  case atFfPelmDtr:
  case atOverrideFtSize: return true;
  default: return false;
  }
}

// ASCII digits alone, where QChar::isDigit would also take those of other scripts: ParseInteger
// subtracts the code of '0' and would get a wrong number from them.
bool EstChiffre(QChar C) { return C.unicode() >= u'0' && C.unicode() <= u'9'; }

// A length or number of the layout, bounded.
Integer Borner(double AValeur) {
  // The bound is held as a double because the comparison takes place before the conversion to
  // Integer.
  constexpr double Max = LongueurMaxHtml;
  // NaN compares false with both bounds, so clamp would let it through and its conversion to an
  // integer would be undefined.
  if (std::isnan(AValeur)) return 0;
  // Truncation goes towards zero, so 7.9 gives 7 and -7.9 gives -7. Clamping must come before the
  // cast, since a double outside the range of Integer has no defined conversion.
  return static_cast<Integer>(std::clamp(std::trunc(AValeur), -Max, Max));
}

// The absolute value of an integer attribute, 0 when it is not one.
Integer EntierAbsolu(const String& AValeur) {
  // Read in 64 bits, so that a number too large for Integer is still a number and ends at the
  // bound instead of counting as unreadable.
  Int64 Valeur = 0;
  if (!TryStrToInt64(AValeur.trimmed(), Valeur)) return 0;
  // The smallest Int64 has no positive counterpart, so it is raised by one before std::abs. A
  // value of -5 gives 5, and anything beyond LongueurMaxHtml on either side gives LongueurMaxHtml.
  return static_cast<Integer>(
      std::min<Int64>(std::abs(std::max<Int64>(Valeur, -std::numeric_limits<Int64>::max())), LongueurMaxHtml));
}

// A colour text from outside: digits too long for an integer make it unreadable, not an error.
bool LireCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut) {
  try {
    return CouleurCssVersCouleur(ATexte, ACouleur, ADefaut);
  } catch (const EConvertError&) {
    ACouleur = ADefaut;
    return false;
  }
}

// Runs of spaces count as one separator, and a text that is empty or all spaces gives an empty
// list, which the box parser takes as a failure.
QStringList Parties(const String& ATexte) { return ATexte.split(u' ', Qt::SkipEmptyParts); }

// Records both readings of one side. Whichever of the two the source did not give is 0, and
// SizeOrPercent later takes the pixels first and falls back on the percentage.
void AffecterCote(TBorderPixels& APixels, TRect& APourcents, TypeBorder ACote, Integer APixel, Integer APourcent) {
  APixels[ACote] = APixel;
  switch (ACote) {
  case TypeBorder::bTop: APourcents.Top = APourcent; break;
  case TypeBorder::bRight: APourcents.Right = APourcent; break;
  case TypeBorder::bBottom: APourcents.Bottom = APourcent; break;
  case TypeBorder::bLeft: APourcents.Left = APourcent; break;
  }
}

// The TRect holds four percentages here, not coordinates. Returning a reference lets ParseLength
// write the percentage of a single side in place, without touching the three others.
Integer& PourcentDuCote(TRect& APourcents, TypeBorder ACote) {
  switch (ACote) {
  case TypeBorder::bTop: return APourcents.Top;
  case TypeBorder::bRight: return APourcents.Right;
  case TypeBorder::bBottom: return APourcents.Bottom;
  case TypeBorder::bLeft: break;
  }
  return APourcents.Left;
}

}  // namespace

// Gives an object a text handle that a document can carry in the attribute read as atTObject: a
// dollar sign and the object's number in hexadecimal. The first object gets "$1", the seventeenth
// "$11". An object declared again keeps its first handle, because FIdentifiants is asked before a
// number is made.
String TTableObjetsHtml::Declarer(TObject* AObjet) {
  Int64 Identifiant = FIdentifiants.value(AObjet, 0);
  if (Identifiant == 0) {
    // Numbers start at 1 because 0 is what the lookup returns for an unknown object. The size
    // gives a new number only as long as no entry is ever taken out of FObjets.
    Identifiant = FObjets.size() + 1;
    FObjets.insert(Identifiant, AObjet);
    FIdentifiants.insert(AObjet, Identifiant);
  }
  return u'$' + IntToHex(Identifiant, 1);
}

// The reverse of Declarer: the dollar sign is required, and TryStrToInt64 then reads it as the
// hexadecimal prefix, so "$1A" looks up object 26. A plain number, an unreadable text or a number
// that was not declared gives null, so a document reaches the declared objects alone.
TObject* TTableObjetsHtml::Chercher(const String& AValeur) const {
  Int64 Identifiant = 0;
  if (!AValeur.startsWith(u'$') || !TryStrToInt64(AValeur, Identifiant)) return nullptr;
  return FObjets.value(Identifiant, nullptr);
}

// The scanning helpers take a pointer into text that ends with a null character, as QString's data
// does; that null is the one sign of the end.
bool IsEndOfText(const QChar* APosition) { return APosition->isNull(); }

// Stays on the terminator instead of stepping over it, so repeated calls at the end of the text
// are harmless.
const QChar* SkipChar(const QChar* APosition) { return IsEndOfText(APosition) ? APosition : APosition + 1; }

// APasse becomes true when the new position lies beyond ALimite; landing exactly on the limit does
// not count as passing it.
const QChar* SkipCharUntil(const QChar* APosition, const QChar* ALimite, bool& APasse) {
  const QChar* Suivante = SkipChar(APosition);
  APasse = Suivante > ALimite;
  return Suivante;
}

// The comparison matters for a reversed range: QString takes a negative length as "up to the
// terminator" and would copy the whole rest of the text.
String CopyRange(const QChar* ADebut, const QChar* AFin) {
  return ADebut < AFin ? String(ADebut, AFin - ADebut) : String();
}

// Moves APosition to the first stop character and returns what precedes it, the stop character
// itself being left unread. When none is found the result is empty and APosition is on the
// terminator, which is how a caller can tell this from an empty match.
String ReadUntilChars(const QChar*& APosition, QStringView ACaracteres) {
  const QChar* Debut = APosition;
  while (!IsEndOfText(APosition) && !ACaracteres.contains(*APosition))
    ++APosition;
  return IsEndOfText(APosition) ? String() : CopyRange(Debut, APosition);
}

// ---------------------------------------------------------------------------------------------------------

THtmlContent::THtmlContent() = default;

// A node owns its children and frees them here, down the whole subtree. FNoeuds of the document
// holds the same pointers without owning them, so whoever frees a node must also take its subtree
// out of that list.
THtmlContent::~THtmlContent() {
  for (THtmlContent* Enfant : FChildNodes)
    Enfant->Free();
}

// A node takes children while it is open and above the depth bound. The bound also limits the
// recursion of drawing and of the destructors, which go down one call per level. Asking a node
// that belongs to no document is an error, not a refusal.
bool THtmlContent::CanAddChild() const {
  if (FDocument == nullptr) throw Exception(ZvDrawHTML_RS_ErrorDocumentNil);
  return FState == TypeBlockState::opened && FProfondeur < ProfondeurMaxHtml;
}

// Throws where the node cannot take a child, so callers for which a refusal is normal, such as the
// tag and text parsing, ask CanAddChild first.
THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlInLine(AKind);
  Attacher(Enfant);
  return Enfant;
}

// Ties a new node to the tree, in an order that counts: the parent's alignment is copied first so
// that the defaults of the kind can replace it, and the document is set before those defaults
// because the one for hiA reads it. The node then goes at the end of both the owning child list
// and the flat list.
void THtmlContent::Attacher(THtmlContent* AEnfant) {
  AEnfant->SetParent(this);
  AEnfant->FDocument = FDocument;
  AEnfant->FProfondeur = FProfondeur + 1;
  AEnfant->AppliquerDefautsDuGenre();
  AEnfant->AssignDrawFunc();
  FDocument->FNoeuds.push_back(AEnfant);
  FChildNodes.push_back(AEnfant);
}

// Walks up the ancestors, nearest first, and fills what the node has left unset, so the closest
// definition wins. ApplyNodeFont calls it once per node, at the first drawing, when the ancestors
// have already been resolved; a font-size property calls it earlier.
void THtmlContent::InheritStyles() {
  // These three are worked out anew by each call, unlike the other fields, which keep what they
  // already hold.
  FRelativeHCHeight = nullptr;
  FCumulDeltaFtSize = false;
  FPreStyle = false;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent) {
    // A size of 0 means unset. The unit travels with the size, since the same number means
    // something else in points than in pixels.
    if (FftSize == 0 && Ancetre->FftSize > 0) {
      FftSize = Ancetre->FftSize;
      FFtUnit = Ancetre->FFtUnit;
    }
    if (FDeltaFtSize == 0) FDeltaFtSize = Ancetre->FDeltaFtSize;
    // Bold passes down only to a node whose weight is still "inherit"; a weight set by its own
    // style or kind stops it. Italic follows the same rule just below.
    if (FFontWeight == TypeFontWeight::fwInherit && Ancetre->FftStyles.Contient(TFontStyle::fsBold))
      FftStyles.Include(TFontStyle::fsBold);
    if (FFontStyle == TypeFontStyle::ftsInherit && Ancetre->FftStyles.Contient(TFontStyle::fsItalic))
      FftStyles.Include(TFontStyle::fsItalic);
    // Underline and strike-out add up over the ancestors, because the test on tdInherit stays true
    // for the whole walk: a text inside an underlined node inside a struck-out one gets both
    // lines.
    if (FTextDeco.Contient(TypeTextDecoration::tdInherit))
      FftStyles = FftStyles + Ancetre->FftStyles * TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    // Numeric counts as "not set" here, so the node takes the nearest other numbering above it.
    if (FOlAttribute == TypeOlAttribute::Numeric) FOlAttribute = Ancetre->FOlAttribute;
    if (FftName.isEmpty()) FftName = Ancetre->FftName;
    if (InheritsFontColor() && FColors[TypeFontColorStyle::fcsFont] == clNone)
      FColors[TypeFontColorStyle::fcsFont] = Ancetre->FColors[TypeFontColorStyle::fcsFont];
    // An ancestor with SetOff ends the search as well as one with SetOn, since either replaces
    // NotDefined; that is how a "none" in the middle of the tree shields what is below it.
    if (FShadowText == TypeOnOffNot::NotDefined) {
      FShadowText = Ancetre->FShadowText;
      if (FShadowText == TypeOnOffNot::SetOn) {
        FShadowSize = Ancetre->FShadowSize;
        FShadowClr = Ancetre->FShadowClr;
      }
    }
    if (!FOverrideFtSize) FOverrideFtSize = Ancetre->FOverrideFtSize;
    if (!Ancetre->EstBloc()) {
      const TypeHtmlInLine Genre = static_cast<THtmlInLine*>(Ancetre)->FKind;
      if (Genre == TypeHtmlInLine::hiSub || Genre == TypeHtmlInLine::hiSup) {
        // A subscript or superscript ancestor makes the text one point smaller than it would be.
        // FCumulDeltaFtSize then tells DrawTextRun to set the text's own size, because a text run
        // is otherwise drawn in the font of its parent.
        --FDeltaFtSize;
        FCumulDeltaFtSize = true;
      } else if (Genre == TypeHtmlInLine::hiPre) {
        FPreStyle = true;
      }
    } else if (static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTh) {
      // Everything inside a header cell is bold, without a look at the weight the node asks for.
      FftStyles.Include(TFontStyle::fsBold);
    }
    if (FOverflowAttribute == TypeOverflowAttribute::oaInherit) FOverflowAttribute = Ancetre->FOverflowAttribute;
    if (FTxtOverflowAttribute == TypeTxtOverflowAttr::toaInherit)
      FTxtOverflowAttribute = Ancetre->FTxtOverflowAttribute;
    if (FWhiteSpace == TypeWhiteSpace::whsInherit) FWhiteSpace = Ancetre->FWhiteSpace;
    // A percentage height needs an ancestor with a height in pixels to refer to. The nearest one
    // is kept; a table without such a height, met on the way, cancels the percentage.
    if (FHeightPerCent > 0 && FRelativeHCHeight == nullptr) {
      if (Ancetre->FHeight > 0)
        FRelativeHCHeight = Ancetre;
      else if (Ancetre->EstBloc() && static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTable)
        FHeightPerCent = 0;
    }
  }
  // Without a reference height the percentage means nothing and is dropped, so GetSize and
  // ClipsOverflow see a node without declared height.
  if (FRelativeHCHeight == nullptr) FHeightPerCent = 0;
}

// Applies the zoom alone, for lengths that ParseLength has already scaled to the resolution of the
// canvas. Without a document the number comes back as it is.
Integer THtmlContent::RealSize(Integer ANombre) const {
  return FDocument != nullptr ? Borner(ANombre * FDocument->ZoomFactor) : ANombre;
}

// Applies the zoom and the ratio of the canvas resolution to 96, for constants given in pixels at
// 96 dpi. With a zoom of 2 and a ratio of 1.25, 10 becomes 25, where RealSize gives 20.
Integer THtmlContent::RealDPISize(Integer ANombre) const {
  if (FDocument == nullptr || FDocument->FCnvsFontRatio == 1) return RealSize(ANombre);
  return Borner(ANombre * FDocument->ZoomFactor * FDocument->FCnvsFontRatio);
}

// Pixels win over the percentage, and 0 means not given. ATotal is already in canvas units, so the
// percentage is not zoomed again: with a zoom of 1.5, 10 pixels give 15, while 50 percent of 300
// gives 150.
Integer THtmlContent::SizeOrPercent(Integer ATaille, Integer APourcent, Integer ATotal) const {
  if (ATaille != 0) return RealSize(ATaille);
  if (APourcent != 0) return Borner(static_cast<double>(APourcent) * ATotal / 100);
  return 0;
}

Integer THtmlContent::MarginLeft(Integer ATotal) const {
  return SizeOrPercent(FMarginPixels[TypeBorder::bLeft], FMarginPerCent.Left, ATotal);
}
Integer THtmlContent::MarginRight(Integer ATotal) const {
  return SizeOrPercent(FMarginPixels[TypeBorder::bRight], FMarginPerCent.Right, ATotal);
}
Integer THtmlContent::MarginTop() const { return RealSize(FMarginPixels[TypeBorder::bTop]); }
Integer THtmlContent::MarginBottom() const { return RealSize(FMarginPixels[TypeBorder::bBottom]); }

Integer THtmlContent::PaddingLeft(Integer ATotal) const {
  return SizeOrPercent(FPaddingPixels[TypeBorder::bLeft], FPaddingPerCent.Left, ATotal);
}
Integer THtmlContent::PaddingRight(Integer ATotal) const {
  return SizeOrPercent(FPaddingPixels[TypeBorder::bRight], FPaddingPerCent.Right, ATotal);
}
Integer THtmlContent::PaddingTop() const { return FPaddingPixels[TypeBorder::bTop]; }
Integer THtmlContent::PaddingBottom() const { return FPaddingPixels[TypeBorder::bBottom]; }

// The thickest of the four sides stands for all of them, so the layout keeps the same room on each
// side even when one border alone is set.
Integer THtmlContent::BorderSize() const {
  return RealSize(*std::max_element(FBorderPixels.Elements.begin(), FBorderPixels.Elements.end()));
}

// The room a block needs below its content, which is what the overflow tests add to a declared
// height before the block is started.
Integer THtmlContent::LostBottom() const { return PaddingBottom() + BorderSize() + MarginBottom(); }

bool THtmlContent::HasBorder() const { return !BorduresNulles(FBorderPixels); }

// These three alignments need the free width of a line before its first word is painted, which
// makes DrawNode measure the block first. Left and inherited alignment do without it.
bool THtmlContent::IsAligned() const {
  return FHAlign == TypeHAlignment::haRight || FHAlign == TypeHAlignment::haCenter ||
         FHAlign == TypeHAlignment::haJustify;
}

void THtmlContent::SetBorderWidths(Integer ALargeur) { FBorderPixels.Elements.fill(ALargeur); }

// The nearest block, the node itself included, decides through its own fields: pixels first, then
// percentage, then factor, then the natural height. For a text of 16 with a spacing of 4, 150
// percent gives 24 since it applies to the text alone, a factor of 1.5 gives 30, and nothing set
// gives 20.
Integer THtmlContent::GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const {
  const THtmlContent* Bloc = this;
  while (Bloc != nullptr && !Bloc->EstBloc())
    Bloc = Bloc->FParent;
  if (Bloc != nullptr) {
    if (Bloc->FLineHeight != 0) return RealSize(Bloc->FLineHeight);
    if (Bloc->FLineHPerCent != 0) return Borner(static_cast<double>(Bloc->FLineHPerCent) * AHauteurTexte / 100);
    if (Bloc->FLineHFactor != 0) return Borner(Bloc->FLineHFactor * (AHauteurTexte + AInterligne));
  }
  return AHauteurTexte + AInterligne;
}

// Hiding needs a height to hide against, in pixels or relative to an ancestor. Print mode switches
// it off, so that content hidden on the screen is printed in full.
bool THtmlContent::ClipsOverflow() const {
  return FOverflowAttribute == TypeOverflowAttribute::oaHidden && (FHeight > 0 || FRelativeHCHeight != nullptr) &&
         !(FDocument != nullptr && FDocument->FDrawOptions.Contient(TypeDrawOption::doPrintMode));
}

// The declared size within AZone; a dimension that is not declared stays 0, or takes that of the
// zone with ARemplir. Pixel sizes are cut to the zone: a width of 500 in a zone of 300 gives 300.
// The percentage height is taken on the ancestor that InheritStyles found, not on the zone.
TSize THtmlContent::GetSize(const TRect& AZone, bool ARemplir) const {
  TSize Taille;
  if (FWidth > 0)
    Taille.cx = std::min(RealSize(FWidth), AZone.Width());
  else if (FWidthPerCent > 0)
    Taille.cx = Borner(static_cast<double>(FWidthPerCent) * AZone.Width() / 100);
  if (FHeight > 0)
    Taille.cy = std::min(RealSize(FHeight), AZone.Height());
  else if (FRelativeHCHeight != nullptr)
    Taille.cy = Borner(static_cast<double>(FHeightPerCent) * RealSize(FRelativeHCHeight->FHeight) / 100);
  else if (ARemplir)
    Taille.cy = AZone.Height();
  if (Taille.cx == 0 && ARemplir) Taille.cx = AZone.Width();
  // A zone narrowed too far by margins has a negative width, which must not come out as a size.
  Taille.cx = std::max(Taille.cx, 0);
  return Taille;
}

// The smallest rectangle around what the node has drawn. A container such as a link has no
// rectangles of its own and gives the union of its descendants' instead, so on wrapped text it
// also covers the space beside the shorter lines.
TRect THtmlContent::ZoneRect() const {
  const auto Unir = [](TRect& AUnion, const TRect& ARect) {
    // Empty rectangles are left out, since a default one at the origin would stretch the union up
    // to the corner of the canvas.
    if (ARect.IsEmpty()) return;
    if (AUnion.IsEmpty()) {
      AUnion = ARect;
      return;
    }
    AUnion = {std::min(AUnion.Left, ARect.Left), std::min(AUnion.Top, ARect.Top), std::max(AUnion.Right, ARect.Right),
              std::max(AUnion.Bottom, ARect.Bottom)};
  };
  TRect Resultat;
  for (const TRect& LRect : FRects)
    Unir(Resultat, LRect);
  if (FRects.empty())
    for (const THtmlContent* Enfant : FChildNodes)
      Unir(Resultat, Enfant->ZoneRect());
  return Resultat;
}

// For diagnostics: the chain is collected from the node upwards, then read backwards so that the
// root comes first, each level indented by three more spaces.
String THtmlContent::GetDepth() const {
  std::vector<const THtmlContent*> Chaine;
  for (const THtmlContent* Noeud = this; Noeud != nullptr; Noeud = Noeud->FParent)
    Chaine.push_back(Noeud);
  String Resultat;
  Integer Niveau = 0;
  for (auto Noeud = Chaine.rbegin(); Noeud != Chaine.rend(); ++Noeud) {
    ++Niveau;
    Resultat += Format(u"<%s>"_s, {(*Noeud)->TypeToString()}) + u"\r\n"_s + String(3 * Niveau, u' ');
  }
  return Resultat;
}

String THtmlContent::DebugLine(bool AAvecArbreParent) const {
  String Resultat = AAvecArbreParent ? GetDepth() + u' ' : String();
  if (!FId.isEmpty()) Resultat += u' ' + Format(u"ID: %s "_s, {FId});
  if (!FFullyVisible) Resultat += u" OVERFLW!"_s;
  if (FOverflowAttribute == TypeOverflowAttribute::oaHidden) Resultat += u" Overflow: hidden"_s;
  return Resultat;
}

String THtmlContent::InfosToString() const {
  const auto Cadre = [](const char16_t* ANom, Integer AGauche, Integer AHaut, Integer ADroite, Integer ABas) {
    return Format(u"%s[%d,%d,%d,%d]"_s, {ANom, AGauche, AHaut, ADroite, ABas});
  };
  const auto Cotes = [&Cadre](const char16_t* ANom, const TBorderPixels& APixels) {
    return Cadre(ANom, APixels[TypeBorder::bLeft], APixels[TypeBorder::bTop], APixels[TypeBorder::bRight],
                 APixels[TypeBorder::bBottom]);
  };
  QStringList Elements;
  if (!FftName.isEmpty() || FftSize > 0) Elements << Format(u"[%s %d]"_s, {FftName, FftSize});
  if (!FftStyles.EstVide()) Elements << StylePoliceVersCss(FftStyles);
  const std::pair<TypeFontColorStyle, const char16_t*> Couleurs[] = {{TypeFontColorStyle::fcsBkg, u"Bkg"},
                                                                     {TypeFontColorStyle::fcsFrame, u"Bordr"},
                                                                     {TypeFontColorStyle::fcsFont, u"FtClr"}};
  for (const auto& [Membre, Nom] : Couleurs) {
    const TColor Couleur = FColors[Membre];
    // Colours equal to the document's own are left out, so that only what the node changes is
    // listed.
    if (Couleur != clNone && (FDocument == nullptr || Couleur != FDocument->FColors[Membre]))
      Elements << Format(u"%s %s"_s, {Nom, CouleurVersHtml(Couleur)});
  }
  if (FWidth > 0) Elements << Format(u"width:%d"_s, {FWidth});
  if (FWidthPerCent > 0) Elements << Format(u"width:%d%%"_s, {FWidthPerCent});
  if (!BorduresNulles(FBorderPixels)) Elements << Cotes(u"BordPx", FBorderPixels);
  if (!BorduresNulles(FMarginPixels)) Elements << Cotes(u"MargPx", FMarginPixels);
  if (!BorduresNulles(FPaddingPixels)) Elements << Cotes(u"PaddPx", FPaddingPixels);
  for (const auto& [Nom, Pourcents] : {std::pair{u"Marg%", FMarginPerCent}, std::pair{u"Padd%", FPaddingPerCent}})
    if (Pourcents != TRect{}) Elements << Cadre(Nom, Pourcents.Left, Pourcents.Top, Pourcents.Right, Pourcents.Bottom);
  if (!FRects.empty()) Elements << Cadre(u"DrawRect", FRects[0].Left, FRects[0].Top, FRects[0].Right, FRects[0].Bottom);
  if (IsAligned()) Elements << u"align: "_s + String::fromUtf16(NomsHAlignment[static_cast<int>(FHAlign)]);
  return Elements.join(u", "_s);
}

// Alignment, text angle and link target are copied once, when the node is attached. It works
// because OuvrirBalise decodes the attributes of a tag before any child of it is parsed; a later
// change on the parent does not reach children that exist already.
void THtmlContent::SetParent(THtmlContent* AParent) {
  FParent = AParent;
  FParentBlock = nullptr;
  if (AParent == nullptr) return;
  FVAlign = AParent->FVAlign;
  FHAlign = AParent->FHAlign;
  FTextAngle = AParent->FTextAngle;
  FURL = AParent->FURL;
}

// The answer is kept in FParentBlock, so code that moves a node must set that field back to null,
// as EjectTableNode and AppendDocument do. A node without a block above it gets the document.
THtmlBlock* THtmlContent::ParentBlock() const {
  if (FParentBlock != nullptr) return FParentBlock;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent)
    if (Ancetre->EstBloc()) return FParentBlock = static_cast<THtmlBlock*>(Ancetre);
  return FDocument;
}

String THtmlContent::Title() const { return DesechapperXml(FTitle, true); }

// FTitle holds the encoded form, the same as text taken from the title attribute, so Title can
// decode both in one way.
void THtmlContent::SetTitle(const String& ATitre) { FTitle = EncoderTexteHtml(ATitre); }

double THtmlContent::RatioPolice() const { return FDocument != nullptr ? FDocument->FCnvsFontRatio : 1.0; }

// Reads like a lenient number parser: leading blanks, a sign, then digits up to the first other
// character. "12px" gives 12, " -5" gives -5 and a text without digits gives 0. With a percent
// sign right after the digits the result is taken on ABase: "50%" on 200 gives 100.
Integer THtmlContent::ParseInteger(const String& ATexte, Integer ABase) const {
  qsizetype Position = 0;
  while (Position < ATexte.size() && ATexte[Position].unicode() <= u' ')
    ++Position;
  bool Negatif = false;
  if (Position < ATexte.size() && (ATexte[Position] == u'-' || ATexte[Position] == u'+')) {
    Negatif = ATexte[Position] == u'-';
    ++Position;
  }
  double Valeur = 0;
  // The cap keeps the value finite however many digits follow; Borner brings it down to the
  // layout's bound afterwards.
  while (Position < ATexte.size() && EstChiffre(ATexte[Position]))
    Valeur = std::min(Valeur * 10 + (ATexte[Position++].unicode() - u'0'), 1e12);
  if (Negatif) Valeur = -Valeur;
  // With 100 as the base the percentage comes back unchanged, which is what ParseLength uses to
  // store percentages.
  if (Position < ATexte.size() && ATexte[Position] == u'%') Valeur = std::trunc(Valeur * ABase / 100);
  return Borner(Valeur);
}

TypeParamUnit THtmlContent::ParseUnit(const String& ATexte) {
  // Only a unit of one or two characters can follow the last digit that gives a match.
  for (qsizetype Position = ATexte.size() - 1; Position >= 0; --Position) {
    // "12pt" stops at the 2, which "pt" follows. In "12 px" three characters follow the last
    // digit, too many for a unit, so the result is puNotDefined.
    if (!EstChiffre(ATexte[Position])) continue;
    const qsizetype Reste = ATexte.size() - Position - 1;
    if (Reste == 0 || Reste > 2) continue;
    const String Suite = ATexte.mid(Position + 1).toLower();
    if (Suite == u"pt") return TypeParamUnit::puPt;
    if (Suite == u"px") return TypeParamUnit::puPx;
    if (Suite == u"%") return TypeParamUnit::puPerCent;
  }
  return TypeParamUnit::puNotDefined;
}

// Writes one output at most, according to the unit, and leaves the other as the caller had it.
// Points and pixels are stored already multiplied by the canvas ratio: "12pt" gives 16 at a ratio
// of 1 and 20 at 1.25. A bare number is ignored unless AAvecNombresSeuls is set, and is then not
// scaled.
TypeParamUnit THtmlContent::ParseLength(const String& ATexte, Integer& APixels, Integer& APourcent,
                                        bool AAvecNombresSeuls) const {
  const Integer Nombre = ParseInteger(ATexte, 100);
  const TypeParamUnit Unite = ParseUnit(ATexte);
  switch (Unite) {
  case TypeParamUnit::puPt: APixels = Borner(Nombre * RatioPolice() * 96 / 72); break;
  case TypeParamUnit::puPx: APixels = Borner(Nombre * RatioPolice()); break;
  case TypeParamUnit::puPerCent: APourcent = Nombre; break;
  case TypeParamUnit::puNotDefined:
    if (AAvecNombresSeuls) APixels = Nombre;
    break;
  }
  return Unite;
}

// The case numbers are indices into NomsBorderStyle and must follow its order. Six of the names
// are drawn as a plain solid line, two as no line at all; for an unknown name AStyle keeps its
// value.
bool THtmlContent::ParseBorderStyle(const String& ATexte, TPenStyle& AStyle) {
  switch (IndiceMotCle(ATexte, NomsBorderStyle)) {
  case 0: AStyle = TPenStyle::psDot; return true;
  case 1: AStyle = TPenStyle::psDash; return true;
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7: AStyle = TPenStyle::psSolid; return true;
  case 8:
  case 9: AStyle = TPenStyle::psClear; return true;
  default: return false;
  }
}

// Both outputs are cleared first, so a side that is not mentioned ends up at 0 and an empty text
// leaves a cleared box along with the false result.
bool THtmlContent::ParseBox(const String& ATexte, TBorderPixels& ALargeurs, TRect& APourcents) const {
  ALargeurs = {};
  APourcents = {};
  const QStringList LParties = Parties(ATexte);
  if (LParties.isEmpty()) return false;
  constexpr TypeBorder Cotes[] = {TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom, TypeBorder::bLeft};
  // A single value goes to all four sides.
  if (LParties.size() == 1) {
    Integer Pixels = 0;
    Integer Pourcent = 0;
    ParseLength(LParties[0], Pixels, Pourcent, true);
    for (const TypeBorder Cote : Cotes)
      AffecterCote(ALargeurs, APourcents, Cote, Pixels, Pourcent);
    return true;
  }
  // Several values go to the sides in CSS order, top, right, bottom, left: "1px 2px 3px 4px" sets
  // the left side to 4 at a ratio of 1. Parts after the fourth are ignored.
  for (qsizetype I = 0; I < std::min<qsizetype>(LParties.size(), 4); ++I)
    ParseLength(LParties[I], ALargeurs[Cotes[I]], PourcentDuCote(APourcents, Cotes[I]), true);
  return true;
}

// Reads width, style and colour in whatever order they come: the width is the first part that
// starts with a digit, and is taken out before the rest is searched. "1px solid red" and "solid
// red 1px" give the same border. Without a width the result is false and the three outputs are
// untouched.
bool THtmlContent::ParseBorderSide(const String& ATexte, Integer& ALargeur, TPenStyle& AStyle, TColor& ACouleur) const {
  QStringList LParties = Parties(ATexte);
  if (LParties.size() <= 1) LParties = QStringList{ATexte.toLower()};
  const auto Largeur = std::find_if(LParties.begin(), LParties.end(),
                                    [](const String& APartie) { return !APartie.isEmpty() && EstChiffre(APartie[0]); });
  if (Largeur == LParties.end()) return false;
  Integer Pourcent = 0;
  ParseLength(*Largeur, ALargeur, Pourcent, false);
  LParties.erase(Largeur);
  // The values used when no part names a style or a colour: a solid line in the frame colour.
  // ParseBorderStyle writes to AStyle only when it recognises the part.
  AStyle = TPenStyle::psSolid;
  for (const String& Partie : std::as_const(LParties))
    if (ParseBorderStyle(Partie, AStyle)) break;
  ACouleur = GetCouleurCadre();
  // The style word is tried as a colour too and is simply not one. A part that makes the
  // conversion throw ends the search, and the frame colour set above stays.
  try {
    for (const String& Partie : std::as_const(LParties)) {
      TColor Couleur = clNone;
      if (CouleurCssVersCouleur(Partie, Couleur, clNone)) {
        ACouleur = Couleur;
        break;
      }
    }
  } catch (const EConvertError&) {
  }
  return true;
}

// One declaration for all four sides. A text without a width, such as "none", fails in
// ParseBorderSide and thereby clears the width, style and colour of every side, which removes a
// border set earlier.
void THtmlContent::ParseBorderShorthand(const String& ATexte, TBorderPixels& ALargeurs, TBorderStyles& AStyles,
                                        TBorderColors& ACouleurs) const {
  Integer Largeur = 0;
  TPenStyle Style = TPenStyle::psClear;
  TColor Couleur = clNone;
  if (!ParseBorderSide(ATexte, Largeur, Style, Couleur)) {
    Largeur = 0;
    Style = TPenStyle::psClear;
    Couleur = clNone;
  }
  ALargeurs.Elements.fill(Largeur);
  AStyles.Elements.fill(Style);
  ACouleurs.Elements.fill(Couleur);
}

// Accepts a decimal comma as well as a point, so "1,5" gives 1.5. Unreadable, infinite or NaN text
// gives 0, which GetLineHeight takes as no factor.
double THtmlContent::ParseFloat(const String& ATexte) {
  String Texte = ATexte.trimmed();
  Texte.replace(u',', u'.');
  bool Ok = false;
  const double Valeur = Texte.toDouble(&Ok);
  return Ok && std::isfinite(Valeur) ? Valeur : 0;
}

// The colour to paint with, not the one declared. A disabled document greys everything; otherwise
// selection comes first, then the document's override, then the node's own colour, then the
// document's default, and CouleurAuto finally adapts the result to the theme.
TColor THtmlContent::ColorFont() const {
  const TColor Propre = FColors[TypeFontColorStyle::fcsFont];
  if (FDocument == nullptr) return Propre;
  if (!FDocument->FVClEnabled) return FDocument->CouleurTexteDesactive();
  // For the override, 0 means none, so black itself cannot serve as one.
  TColor Couleur = Propre != clNone ? Propre : FDocument->FFontColor;
  if (FSelected)
    Couleur = clHighlightText;
  else if (FDocument->FOverrideFtClr != 0)
    Couleur = FDocument->FOverrideFtClr;
  return FDocument->CouleurAuto(Couleur);
}

TColor THtmlContent::ColorFrame() const {
  if (FDocument == nullptr) return FColors[TypeFontColorStyle::fcsFrame];
  if (!FDocument->FVClEnabled) return FDocument->CouleurGriseNeutre();
  return FDocument->CouleurAuto(FSelected ? clHighlightText : FColors[TypeFontColorStyle::fcsFrame]);
}

// The gate for borders: nothing is drawn during a measure, when the rectangles are still being
// worked out.
void THtmlContent::DrawFrame() {
  if (HasBorder() && FDocument != nullptr && !FDocument->FDrawOptions.Contient(TypeDrawOption::doCalcSize))
    DrawBorders();
}

// GetBorderRects tells where the frame goes, one rectangle for a block and possibly several for an
// inline node that runs over several lines; each gets the complete border and outline.
void THtmlContent::DrawBorders() {
  std::vector<TRect> Rects;
  if (FDocument == nullptr || FDocument->FCanvas == nullptr || !GetBorderRects(Rects)) return;
  TCanvas& Canvas = *FDocument->FCanvas;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const auto Crayon = [&Canvas, this](TColor ACouleur, TPenStyle AStyle, Integer ALargeur) {
    Canvas.Pen().SetColor(ACouleur);
    Canvas.Pen().SetStyle(AStyle);
    Canvas.Pen().SetWidth(RealSize(ALargeur));
  };
  for (const TRect& LRect : Rects) {
    // Four equal sides are drawn in one go, the only form that can have rounded corners. Sides
    // that differ are drawn as separate lines, each with its own pen.
    if (BorduresIdentiques(FBorderPixels, FBorderColors, FBorderStyles)) {
      if (FBorderPixels[TypeBorder::bTop] != 0) {
        Crayon(FBorderColors[TypeBorder::bTop], FBorderStyles[TypeBorder::bTop], FBorderPixels[TypeBorder::bTop]);
        if (FBorderRadius != 0)
          FDocument->RoundRectangle(LRect, FBorderRadius);
        else
          FDocument->Rectangle(LRect);
      }
    } else {
      // The right and bottom edges of a rectangle lie just outside it, so the lines on those sides
      // run one pixel further in: for a rectangle from 10 to 20 the right line is at 19.
      const TPoint HautGauche{LRect.Left, LRect.Top};
      const TPoint HautDroite{LRect.Right - 1, LRect.Top};
      const TPoint BasGauche{LRect.Left, LRect.Bottom - 1};
      const TPoint BasDroite{LRect.Right - 1, LRect.Bottom - 1};
      const std::tuple<TypeBorder, TPoint, TPoint> Cotes[] = {{TypeBorder::bLeft, HautGauche, BasGauche},
                                                              {TypeBorder::bTop, HautGauche, HautDroite},
                                                              {TypeBorder::bRight, BasDroite, HautDroite},
                                                              {TypeBorder::bBottom, BasDroite, BasGauche}};
      for (const auto& [Cote, De, A] : Cotes) {
        if (FBorderPixels[Cote] == 0) continue;
        Crayon(FBorderColors[Cote], FBorderStyles[Cote], FBorderPixels[Cote]);
        FDocument->Line(De, A);
      }
    }
    // The top entry stands for the whole outline. It needs a visible style, a width and a colour
    // all at once, so one outline property by itself draws nothing.
    if (FOutlineStyles[TypeBorder::bTop] != TPenStyle::psClear && FOutlinePixels[TypeBorder::bTop] != 0 &&
        FOutlineColors[TypeBorder::bTop] != clNone) {
      Crayon(FOutlineColors[TypeBorder::bTop], FOutlineStyles[TypeBorder::bTop], FOutlinePixels[TypeBorder::bTop]);
      // The outline is drawn half its width outside the border's rectangle: 4 pixels around a box
      // from 10 to 50 give a rectangle from 8 to 52.
      const Integer Demi = RealSize(FOutlinePixels[TypeBorder::bTop]) / 2;
      FDocument->Rectangle(Rect(LRect.Left - Demi, LRect.Top - Demi, LRect.Right + Demi, LRect.Bottom + Demi));
    }
  }
}

// The attributes that every kind of node shares. The inline and block versions call this one first
// and then look at their own, and an attribute that a kind has no use for is dropped without
// error.
void THtmlContent::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  switch (AAttribut) {
  case atId: FId = AValeur; break;
  case atStyle: {
    if (!AccepteStyle()) break;
    const Integer Propriete = IndiceMotCle(APropriete, NomsProprietesCss);
    // The value is put in lower case so that the keyword tables can be compared directly; the
    // property name has been lowered by DecoderStyle.
    if (Propriete >= 0) ApplyCssProperty(Propriete, AValeur.toLower());
    break;
  }
  // The text is a handle made by TTableObjetsHtml. Without a table FNodeData keeps its value, and
  // with one an unknown handle sets it to null.
  case atTObject:
    if (FDocument != nullptr && FDocument->ObjetsProgramme() != nullptr)
      FNodeData = FDocument->ObjetsProgramme()->Chercher(AValeur);
    break;
  // The old-style border attribute sets width, style and colour of all sides together, because a
  // width without style or colour would not show. A value of 0 changes nothing.
  case atBorder: {
    const Integer Largeur = EntierAbsolu(AValeur);
    if (Largeur <= 0) break;
    FBorderPixels.Elements.fill(Borner(Largeur * RatioPolice()));
    FBorderStyles.Elements.fill(TPenStyle::psSolid);
    FBorderColors.Elements.fill(GetCouleurCadre());
    break;
  }
  case atTitle: FTitle = AValeur; break;
  case atClass:
    FClass = AValeur;
    // The program's handler runs in the middle of the decoding, so attributes written after the
    // class in the tag still override what it sets on the node.
    if (FDocument != nullptr && FDocument->OnDecodeClass) FDocument->OnDecodeClass(AValeur, this);
    break;
  case atOnClick: FOnClick = AValeur; break;
  case atOnMouseOver: FOnMouseOver = AValeur; break;
  case atOnMouseOut: FOnMouseOut = AValeur; break;
  case atHidden: FHidden = true; break;
  case atOverrideFtSize: FOverrideFtSize = true; break;
  case atTag: TryStrToInt64(AValeur, FNodeTag); break;
  default: break;
  }
}

// Applies one declaration and returns whether the property is among those common to all nodes;
// false lets THtmlBlock look for it among its own. An empty value counts as dealt with and changes
// nothing.
bool THtmlContent::ApplyCssProperty(Integer APropriete, const String& AValeur) {
  if (AValeur.isEmpty()) return true;
  Integer Inutilise = 0;
  switch (APropriete) {
  // Only the first family of a list is kept, without its quotes: "'courier new', monospace" gives
  // courier new. No check is made here that the font exists.
  case cssFontFamily: FftName = String(AValeur).remove(u'\'').section(u',', 0, 0); return true;
  case cssFontSize: {
    // The relative keywords change the size delta received from the ancestors, so inheritance has
    // to be resolved now and not at the first drawing. FAttrDecoded then keeps ApplyNodeFont from
    // resolving it a second time.
    InheritStyles();
    FAttrDecoded = true;
    const Integer Indice = IndiceMotCle(AValeur, NomsFontSize);
    constexpr Integer Deltas[] = {-2, -1, 0, 1, 2, 3, 4};
    // The first seven entries of NomsFontSize set the delta outright, from two points smaller to
    // four larger than the base size. The two after them move the inherited delta by one point
    // down or up.
    if (Indice >= 0 && Indice < 7)
      FDeltaFtSize = Deltas[Indice];
    else if (Indice == 7)
      --FDeltaFtSize;
    else if (Indice == 8)
      ++FDeltaFtSize;
    else if (Indice < 0) {
      // A size in points is stored as written, one in pixels after scaling by the canvas ratio;
      // EffectiveFontSize turns the latter into points when drawing.
      const TypeParamUnit Unite = ParseUnit(AValeur);
      if (Unite == TypeParamUnit::puPt)
        FftSize = std::abs(ParseInteger(AValeur, 100));
      else if (Unite == TypeParamUnit::puPx)
        ParseLength(AValeur, FftSize, Inutilise, false);
      // For a percentage the unit is left undefined, so EffectiveFontSize starts from the
      // document's size.
      FFtUnit = Unite == TypeParamUnit::puPerCent ? TypeParamUnit::puNotDefined : Unite;
    }
    return true;
  }
  case cssFontStyle:
    if (MotCleVersEnum(AValeur, NomsFontStyle, FFontStyle)) {
      // The style flag is settled now for every value except "inherit", which leaves it to
      // InheritStyles.
      if (FFontStyle == TypeFontStyle::ftsItalic || FFontStyle == TypeFontStyle::ftsOblique)
        FftStyles.Include(TFontStyle::fsItalic);
      else if (FFontStyle != TypeFontStyle::ftsInherit)
        FftStyles.Exclude(TFontStyle::fsItalic);
    }
    return true;
  case cssFontWeight: {
    Integer Poids = 0;
    if (MotCleVersEnum(AValeur, NomsFontWeight, FFontWeight)) {
      if (FFontWeight == TypeFontWeight::fwBold || FFontWeight == TypeFontWeight::fwBolder)
        FftStyles.Include(TFontStyle::fsBold);
      else if (FFontWeight == TypeFontWeight::fwNormal || FFontWeight == TypeFontWeight::fwLighter)
        FftStyles.Exclude(TFontStyle::fsBold);
    } else if (TryStrToInt(AValeur, Poids)) {
      // Numeric weights have just two results here: 400 and below are normal, 500 or 700 are bold.
      FFontWeight = Poids > 400 ? TypeFontWeight::fwBold : TypeFontWeight::fwNormal;
      if (Poids > 400)
        FftStyles.Include(TFontStyle::fsBold);
      else
        FftStyles.Exclude(TFontStyle::fsBold);
    }
    return true;
  }
  case cssTextDecoration: {
    TypeTextDecoration Decoration{};
    if (!MotCleVersEnum(AValeur, NomsTextDecoration, Decoration)) return true;
    // Going back to "inherit" replaces the whole set, so that InheritStyles adds the lines of the
    // ancestors again.
    if (Decoration == TypeTextDecoration::tdInherit) {
      FTextDeco = {TypeTextDecoration::tdInherit};
      return true;
    }
    if (Decoration == TypeTextDecoration::tdUnderline) FftStyles.Include(TFontStyle::fsUnderline);
    if (Decoration == TypeTextDecoration::tdLineThrough) FftStyles.Include(TFontStyle::fsStrikeOut);
    if (Decoration == TypeTextDecoration::tdNone)
      FftStyles = FftStyles - TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    // Any other value takes tdInherit out, which stops the underline and strike-out of the
    // ancestors from being added to this node.
    FTextDeco.Exclude(TypeTextDecoration::tdInherit);
    FTextDeco.Include(Decoration);
    return true;
  }
  case cssTextAlign: MotCleVersEnum(AValeur, NomsHAlignment, FHAlign); return true;
  case cssVerticalAlign: MotCleVersEnum(AValeur, NomsVAlignment, FVAlign); return true;
  case cssColor:
    // A colour that cannot be read becomes the document's text colour, so the text stays visible.
    if (!LireCouleur(AValeur, FColors[TypeFontColorStyle::fcsFont], clNone))
      FColors[TypeFontColorStyle::fcsFont] = FDocument != nullptr ? FDocument->FFontColor : clWindowText;
    return true;
  case cssBackgroundColor: LireCouleur(AValeur, FColors[TypeFontColorStyle::fcsBkg], clNone); return true;
  case cssWidth:
  case cssHeight: {
    Integer& Taille = APropriete == cssWidth ? FWidth : FHeight;
    Integer& Pourcent = APropriete == cssWidth ? FWidthPerCent : FHeightPerCent;
    // Numbers without a unit are ignored for these two properties. "100px" at a ratio of 1.25
    // stores 125 in the size, while "50%" goes to the percentage and leaves the size alone, which
    // GetSize would take first if it were set.
    ParseLength(AValeur, Taille, Pourcent, false);
    // Negative sizes lose their sign, since 0 is the one value that stands for "not declared".
    Taille = std::abs(Taille);
    Pourcent = std::abs(Pourcent);
    return true;
  }
  case cssBorderWidth: {
    TRect Pourcents;
    ParseBox(AValeur, FBorderPixels, Pourcents);
    return true;
  }
  case cssBorderStyle: {
    TPenStyle Style{};
    if (ParseBorderStyle(AValeur, Style)) FBorderStyles.Elements.fill(Style);
    return true;
  }
  // If the colours cannot be read, all sides fall back on the frame colour, so none is left with a
  // half-read value.
  case cssBorderColor: try { CouleurCssVersBordures(AValeur, FBorderColors, GetCouleurCadre());
    } catch (const EConvertError&) {
      FBorderColors.Elements.fill(GetCouleurCadre());
    }
    return true;
  case cssBorderRadius: ParseLength(AValeur, FBorderRadius, FBorderRadius, true); return true;
  case cssOutlineWidth: {
    TRect Pourcents;
    ParseBox(AValeur, FOutlinePixels, Pourcents);
    return true;
  }
  // DrawBorders looks at the top entry of the outline alone, so setting that one is enough.
  case cssOutlineStyle: ParseBorderStyle(AValeur, FOutlineStyles[TypeBorder::bTop]); return true;
  case cssOutlineColor: {
    TColor Couleur = GetCouleurCadre();
    LireCouleur(AValeur, Couleur, GetCouleurCadre());
    FOutlineColors.Elements.fill(Couleur);
    return true;
  }
  case cssOutline: ParseBorderShorthand(AValeur, FOutlinePixels, FOutlineStyles, FOutlineColors); return true;
  case cssMargin: ParseBox(AValeur, FMarginPixels, FMarginPerCent); return true;
  case cssPadding: ParseBox(AValeur, FPaddingPixels, FPaddingPerCent); return true;
  case cssMarginLeft:
  case cssMarginTop:
  case cssMarginRight:
  case cssMarginBottom:
  case cssPaddingLeft:
  case cssPaddingTop:
  case cssPaddingRight:
  case cssPaddingBottom: {
    // The comparison works because the margin members come before the padding members in
    // Propriete.
    const bool Marge = APropriete <= cssMarginBottom;
    // The distance from the first member of the run is the rank in Cotes: cssPaddingRight minus
    // cssPaddingLeft is 2, which is bRight.
    const Integer Rang = APropriete - (Marge ? cssMarginLeft : cssPaddingLeft);
    constexpr TypeBorder Cotes[] = {TypeBorder::bLeft, TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom};
    TBorderPixels& Pixels = Marge ? FMarginPixels : FPaddingPixels;
    TRect& Pourcents = Marge ? FMarginPerCent : FPaddingPerCent;
    // Changes one side and keeps the other three. Bare numbers are accepted here, as in the
    // four-sided forms.
    ParseLength(AValeur, Pixels[Cotes[Rang]], PourcentDuCote(Pourcents, Cotes[Rang]), true);
    return true;
  }
  case cssBorder: ParseBorderShorthand(AValeur, FBorderPixels, FBorderStyles, FBorderColors); return true;
  case cssBorderLeft:
  case cssBorderTop:
  case cssBorderRight:
  case cssBorderBottom: {
    constexpr TypeBorder Cotes[] = {TypeBorder::bLeft, TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom};
    // Same computation as for margins: the borders Left, Top, Right and Bottom must stay
    // consecutive in Propriete.
    const TypeBorder Cote = Cotes[APropriete - cssBorderLeft];
    ParseBorderSide(AValeur, FBorderPixels[Cote], FBorderStyles[Cote], FBorderColors[Cote]);
    return true;
  }
  case cssTextShadow: {
    // SetOff, unlike NotDefined, stops InheritStyles from fetching the shadow of an ancestor.
    if (AValeur.contains(u"none")) {
      FShadowText = TypeOnOffNot::SetOff;
      return true;
    }
    FShadowText = TypeOnOffNot::SetOn;
    const QStringList LParties = AValeur.split(u' ', Qt::SkipEmptyParts);
    FShadowSize = {};
    if (!LParties.isEmpty()) FShadowSize.cx = ParseInteger(LParties[0], 100);
    if (LParties.size() > 1) FShadowSize.cy = ParseInteger(LParties[1], 100);
    // The first two parts are the offsets to the right and down; all that follows is joined again
    // as the colour, so a colour written with spaces stays whole. Black is passed as the fallback.
    const String Couleur = LParties.size() > 2 ? LParties.mid(2).join(u' ') : String();
    LireCouleur(Couleur.trimmed(), FShadowClr, clBlack);
    return true;
  }
  case cssOverflow: MotCleVersEnum(AValeur, NomsOverflowAttribute, FOverflowAttribute); return true;
  case cssTextOverflow: MotCleVersEnum(AValeur, NomsTxtOverflowAttr, FTxtOverflowAttribute); return true;
  case cssWhiteSpace: MotCleVersEnum(AValeur, NomsWhiteSpace, FWhiteSpace); return true;
  default: return false;
  }
}

// ---------------------------------------------------------------------------------------------------------

THtmlInLine::THtmlInLine(TypeHtmlInLine AKind) : FKind(AKind) {}

// Runs from Attacher, after the parent's alignment was copied and before the attributes of the tag
// are decoded, so it overrides the first and is overridden by the second.
void THtmlInLine::AppliquerDefautsDuGenre() {
  using enum TypeHtmlInLine;
  switch (FKind) {
  // A link starts with the document's link type; a class attribute can change it later.
  case hiA: FUrlType = FDocument->FUrlType; break;
  case hiSub: FVAlign = TypeVAlignment::vaAlignBottom; break;
  case hiSup: FVAlign = TypeVAlignment::vaAlignTop; break;
  case hiStrong:
  case hiB:
    FftStyles.Include(TFontStyle::fsBold);
    FFontWeight = TypeFontWeight::fwBold;
    break;
  case hiEm:
  case hiI:
    FftStyles.Include(TFontStyle::fsItalic);
    FFontStyle = TypeFontStyle::ftsItalic;
    break;
  // These kinds are closed from birth: they take no children and are not put among the open nodes,
  // so the text that follows goes to their parent without an end tag.
  case hiText:
  case hiBr:
  case hiImg:
  case hiPelmFont: FState = TypeBlockState::closed; break;
  case hiHr:
    FState = TypeBlockState::closed;
    FColors[TypeFontColorStyle::fcsFrame] = cl3DDkShadow;
    break;
  // The set is replaced, not extended. Lines or slant coming from outside are added afterwards by
  // InheritStyles.
  case hiDel: FftStyles = {TFontStyle::fsStrikeOut}; break;
  case hiIns: FftStyles = {TFontStyle::fsUnderline}; break;
  case hiMark: FColors[TypeFontColorStyle::fcsBkg] = clYellow; break;
  case hiDfn:
  case hiCite:
  case hiVar:
  case hiAddress:
    FftStyles = {TFontStyle::fsItalic};
    FFontStyle = TypeFontStyle::ftsItalic;
    break;
  case hiCode:
  case hiKbd:
  case hiSamp:
  case hiPre: FftName = QStringLiteral("Courier New"); break;
  case hiInput:
    FState = TypeBlockState::closed;
    FBorderPixels.Elements.fill(1);
    break;
  default: break;
  }
}

String THtmlInLine::TypeToString() const { return String::fromUtf16(NomsHtmlInLine[static_cast<int>(FKind)]); }

// Inputs and text areas keep their own text colour, so a coloured paragraph around them does not
// change it.
bool THtmlInLine::InheritsFontColor() const {
  return FKind != TypeHtmlInLine::hiInput && FKind != TypeHtmlInLine::hiTextArea;
}

// The style attribute is ignored as a whole on kinds outside this list, such as hiB or hiSub.
bool THtmlInLine::AccepteStyle() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecStyle{hiSpan,   hiA,        hiHr,  hiPre,     hiInput,
                                             hiSelect, hiTextArea, hiImg, hiPelmFont};
  return AvecStyle.Contient(FKind);
}

// Adds the background to the common inheritance: a coloured span also colours the text and the
// nodes nested in it, since text is painted on the background of its own node.
void THtmlInLine::InheritStyles() {
  THtmlContent::InheritStyles();
  if (FColors[TypeFontColorStyle::fcsBkg] != clNone) return;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent) {
    // The search ends at the first block, because a block fills its background itself. A glyph
    // goes on beyond it, as its drawing routine is told the colour that lies beneath.
    if (Ancetre->EstBloc() && FKind != TypeHtmlInLine::hiPelmFont) return;
    if (Ancetre->FColors[TypeFontColorStyle::fcsBkg] != clNone) {
      FColors[TypeFontColorStyle::fcsBkg] = Ancetre->FColors[TypeFontColorStyle::fcsBkg];
      return;
    }
  }
}

// Held to the line spacing, and at least allowed one pixel, so that the frame of an inline node
// stays between its line and the next.
Integer THtmlInLine::BorderSize() const {
  const Integer Interligne = std::max(1, RealDPISize(FDocument != nullptr ? FDocument->LineSpacingPx : 0));
  return std::min(THtmlContent::BorderSize(), Interligne);
}

// Kinds outside the list report no border even when widths are set, so DrawFrame does nothing for
// them; inputs, selects and text areas paint their box in their own drawing routine.
bool THtmlInLine::HasBorder() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecCadre{hiSpan, hiA,   hiSub, hiSup,  hiDel,     hiIns, hiMark, hiDfn,     hiCode,
                                             hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiPre, hiImg,  hiPelmFont};
  return AvecCadre.Contient(FKind) && THtmlContent::HasBorder();
}

// Padding is taken from the size, not added to it: a size of 200 with 5 on the left and 5 on the
// right leaves 190, starting 5 to the right of APosition.
TRect THtmlInLine::GetContentRect(const TRect& AZone, const TPoint& APosition) const {
  const TSize Taille = GetSize(AZone, true);
  const Integer Gauche = PaddingLeft(AZone.Width());
  const Integer Droite = PaddingRight(AZone.Width());
  return Bounds(APosition.X + Gauche, APosition.Y + PaddingTop(), Taille.cx - Gauche - Droite,
                Taille.cy - PaddingTop() - PaddingBottom());
}

String THtmlInLine::DebugLine(bool AAvecArbreParent) const {
  String Resultat = THtmlContent::DebugLine(AAvecArbreParent);
  if (!FURL.isEmpty()) Resultat += u' ' + Format(u" => @%s"_s, {FURL});
  const String Texte = ClearText();
  if (!Texte.isEmpty()) Resultat += u' ' + Texte;
  return Resultat;
}

String THtmlInLine::InfosToString() const {
  String Resultat = THtmlContent::InfosToString();
  if (!FName.isEmpty()) Resultat += Format(u", name=%s"_s, {FName});
  if (!FValue.isEmpty()) Resultat += Format(u", value=%s"_s, {FValue});
  if (FKind == TypeHtmlInLine::hiInput &&
      (FInputType == TypeInputAttribute::iaCheckbox || FInputType == TypeInputAttribute::iaRadio ||
       FInputType == TypeInputAttribute::iaToggleSwitch))
    Resultat += Format(u", checked=%d, disabled=%d"_s, {Integer(FChecked), Integer(FDisabled)});
  return Resultat;
}

namespace {

// Depth first in child order; a rectangle on the line of the last one widens it.
void CollecterLignes(const THtmlContent* ANoeud, std::vector<TRect>& ARects) {
  for (const THtmlContent* Enfant : ANoeud->FChildNodes) {
    // A line break keeps a rectangle as wide as the whole zone, which would stretch the frame to
    // the right edge.
    if (!Enfant->EstBloc() && static_cast<const THtmlInLine*>(Enfant)->FKind == TypeHtmlInLine::hiBr) continue;
    for (const TRect& LRect : Enfant->FRects) {
      if (LRect.IsEmpty()) continue;
      // Comparing with the last rectangle is enough because the nodes are read in drawing order,
      // and pieces drawn side by side have the same top. Two words on one line thus give one
      // rectangle and a word on the next line starts another.
      if (!ARects.empty() && ARects.back().Top == LRect.Top) {
        ARects.back().Right = std::max(ARects.back().Right, LRect.Right);
        ARects.back().Bottom = std::max(ARects.back().Bottom, LRect.Bottom);
      } else {
        ARects.push_back(LRect);
      }
    }
    CollecterLignes(Enfant, ARects);
  }
}

}  // namespace

// An inline node is framed line by line. The rectangles come from its descendants, or else from
// the node itself, or else from the empty strip that DrawInlineContainer left at its starting
// point, which gives a node without content a visible frame.
bool THtmlInLine::GetBorderRects(std::vector<TRect>& ARects) const {
  ARects.clear();
  CollecterLignes(this, ARects);
  if (ARects.empty()) ARects = FRects;
  if (ARects.empty() && FDrawBorderRect.Height() > 0) ARects.push_back(FDrawBorderRect);
  const Integer Largeur = FBckUpDrawingRect.Width();
  // Half the border plus one pixel, so that the pen, which is centred on the edge, does not touch
  // the text: a border of 2 puts the rectangle 2 pixels outside.
  const Integer Marge = BorderSize() / 2 + 1;
  for (TRect& LRect : ARects) {
    LRect.Left -= PaddingLeft(Largeur) + Marge;
    LRect.Right += PaddingRight(Largeur) + Marge;
    LRect.Top -= PaddingTop() + Marge;
    LRect.Bottom += PaddingBottom() + Marge;
  }
  return !ARects.empty();
}

// Lines inside a text area follow one another without spacing and take no line height from the
// surrounding block.
Integer THtmlInLine::GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const {
  if (FKind == TypeHtmlInLine::hiTextArea) return AHauteurTexte;
  return THtmlContent::GetLineHeight(AHauteurTexte, AInterligne);
}

// Sets the style flags and colour of the link type. The test for a target inside the document
// comes after it, because AppliquerTypeUrl also works on the colour.
void THtmlInLine::AppliquerLien() {
  AppliquerTypeUrl(FUrlType, FftStyles, FColors[TypeFontColorStyle::fcsFont]);
  if (FURL.startsWith(u'#') && FDocument != nullptr)
    FColors[TypeFontColorStyle::fcsFont] = FDocument->CouleurTexteDesactive();
}

namespace {

// The member of E named by the text; false, and the value kept, when none is.
template <class E>
bool EnumParNom(const String& ANom, E& AValeur) {
  // mp_for_each cannot be stopped, so the flag turns the remaining enumerators into empty steps
  // after the first match.
  bool Trouve = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (!Trouve && ANom == QLatin1StringView(D.name)) {
      AValeur = D.value;
      Trouve = true;
    }
  });
  return Trouve;
}

// A glyph is given by the first character of the attribute; 0 stands for no glyph throughout the
// drawing code.
TypeCodeChar PremierCaractere(const String& AValeur) { return AValeur.isEmpty() ? 0 : AValeur[0].unicode(); }

}  // namespace

// The common attributes are applied first, then those that mean something for inline nodes. Most
// are stored without a check of the kind and are read only by the routine that draws the kind
// concerned.
void THtmlInLine::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  THtmlContent::ApplyAttribute(APropriete, AAttribut, AValeur);
  switch (AAttribut) {
  case atHref:
    if (FKind != TypeHtmlInLine::hiA) break;
    FURL = DesechapperXml(AValeur, false);
    // The colour and decoration of a link come with its target, so an anchor without one looks
    // like ordinary text.
    if (!FURL.isEmpty()) AppliquerLien();
    break;
  case atType:
    // The order of the tests matters: the input type is stored first, whatever the alignment.
    // Right alignment is the default for an input, and PeindreBouton reads it as picture on the
    // left, caption on its right.
    if (FKind == TypeHtmlInLine::hiInput && MotCleVersEnum(AValeur, NomsInputAttribute, FInputType) &&
        FHAlign == TypeHAlignment::haInherit)
      FHAlign = TypeHAlignment::haRight;
    break;
  case atValue: FValue = AValeur; break;
  case atChecked: FChecked = true; break;
  case atDisabled: FDisabled = true; break;
  case atDown: FDown = true; break;
  case atReadOnly: FReadOnly = true; break;
  case atName: FName = AValeur; break;
  case atRows: FRows = EntierAbsolu(AValeur); break;
  case atCols: FCols = EntierAbsolu(AValeur); break;
  case atMaxLength: FMaxLength = EntierAbsolu(AValeur); break;
  case atSize: FInputSize = EntierAbsolu(AValeur); break;
  case atSrc:
    if (FKind == TypeHtmlInLine::hiImg) ChargerImageIntegree(AValeur);
    break;
  case atClass:
    if (FKind != TypeHtmlInLine::hiA) break;
    // The class may come before or after the target in the tag, so the link style is applied again
    // with the new type.
    FUrlType = TypeUrlDepuisNom(AValeur);
    AppliquerLien();
    break;
  case atResourceId:
    FResourceId = AValeur;
    // The lookup goes through the document's ChercherImage, which a program may replace. The node
    // keeps the pointer and does not own the picture.
    if (!AValeur.isEmpty() && FDocument != nullptr && FDocument->ChercherImage)
      FPng = FDocument->ChercherImage(AValeur);
    break;
  case atPelmCode: FPelmCode = PremierCaractere(AValeur); break;
  case atFfPelmCode: FFullFrmPelmCode = PremierCaractere(AValeur); break;
  case atPelmSup: MotCleVersEnum(AValeur, NomsPelmFontSuperposition, FPelmSuperPos); break;
  case atPelmSupClr: EnumParNom(AValeur, FPelmSupClr); break;
  case atFfPelmClr: EnumParNom(AValeur, FFullFrmPelmClr); break;
  case atFfPelmRatio: EnumParNom(AValeur, FFullFrmPelmRatio); break;
  case atPelmSupTxt: FPelmStateText = AValeur; break;
  case atPelmDtrClr: LireCouleur(AValeur, FPelmDetourColor, clNone); break;
  case atPelmDtrFr: FPelmDetourForce = true; break;
  case atPelmBlcDs: FPelmFontRondBlancEnDessous = true; break;
  case atFfPelmDtr: FFullFrmDetour = true; break;
  default: break;
  }
}

// Decodes a picture written into the source as text: the prefix gives the format and the rest is
// base64. The previous picture is dropped first, and any failure on the way leaves the node
// without one, which DrawImage passes over.
void THtmlInLine::ChargerImageIntegree(const String& AValeur) {
  FImageIntegree.reset();
  String Valeur = AValeur;
  // Long data is often broken over several lines, and the strict decoding below would refuse the
  // line ends.
  Valeur.remove(u'\r').remove(u'\n');
  Integer Genre = 0;
  while (Genre < NombreGenresImage && !Valeur.startsWith(QStringView(PrefixesImagesHtml[Genre])))
    ++Genre;
  if (Genre == NombreGenresImage) return;
  // Strict decoding on purpose: by default Qt skips characters that are not base64 and would hand
  // over damaged data.
  const auto Donnees = QByteArray::fromBase64Encoding(
      Valeur.mid(QStringView(PrefixesImagesHtml[Genre]).size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!Donnees || Donnees.decoded.isEmpty()) return;
  // Metafiles have no reader here; the other kinds go through Qt's image readers.
  constexpr const char* Formats[] = {"PNG", "JPG", "GIF", "TIFF", "BMP", nullptr, nullptr};
  // Formats is indexed by the rank of the prefix, so it has to follow the order of
  // PrefixesImagesHtml; a null entry is a kind that is recognised but not read.
  if (Formats[Genre] == nullptr) return;
  QImage Image;
  if (!Image.loadFromData(Donnees.decoded, Formats[Genre]) || Image.width() == 0 || Image.height() == 0) return;
  // Rank 4 is the bitmap in Formats.
  if (Genre == 4) {
    // A bitmap is transparent in the colour of its bottom-left pixel.
    Image = Image.convertToFormat(QImage::Format_ARGB32);
    // The comparison covers the alpha value as well, and matching pixels are set to 0, fully
    // transparent. Lines are stored from the top, hence the last row for the bottom-left corner.
    const QRgb Transparente = Image.pixel(0, Image.height() - 1);
    for (int Y = 0; Y < Image.height(); ++Y) {
      auto* Ligne = reinterpret_cast<QRgb*>(Image.scanLine(Y));
      for (int X = 0; X < Image.width(); ++X)
        if (Ligne[X] == Transparente) Ligne[X] = 0;
    }
  }
  FImageIntegree = std::make_unique<TBitmap>();
  FImageIntegree->Assign(Image);
}

THtmlInLine::~THtmlInLine() = default;

// The drawing routine is kept as an enumerator that LancerRoutine turns into a call. A kind that
// is not named is a plain container whose children are drawn in the line.
void THtmlInLine::AssignDrawFunc() {
  using enum TypeHtmlInLine;
  switch (FKind) {
  case hiText: FDrawFunc = TypeDrawFunc::dfDrawTextRun; break;
  case hiBr: FDrawFunc = TypeDrawFunc::dfDrawLineBreak; break;
  case hiHr: FDrawFunc = TypeDrawFunc::dfDrawHorizontalRule; break;
  case hiInput: FDrawFunc = TypeDrawFunc::dfDrawInput; break;
  case hiSelect: FDrawFunc = TypeDrawFunc::dfDrawSelect; break;
  case hiTextArea: FDrawFunc = TypeDrawFunc::dfDrawTextArea; break;
  case hiImg: FDrawFunc = TypeDrawFunc::dfDrawImage; break;
  case hiPelmFont: FDrawFunc = TypeDrawFunc::dfDrawPelmFontGlyph; break;
  default: FDrawFunc = TypeDrawFunc::dfDrawInlineContainer; break;
  }
}

// A text area holds text alone. For any other tag inside it the answer is null and not an
// exception; OuvrirBalise then ignores the tag and its text still reaches the text area.
THtmlInLine* THtmlInLine::AddInlineChild(TypeHtmlInLine AKind) {
  if (FKind == TypeHtmlInLine::hiTextArea && AKind != TypeHtmlInLine::hiText) return nullptr;
  return THtmlContent::AddInlineChild(AKind);
}

// A text area is measured in characters: columns times the width of "M", cut to the zone, and rows
// plus two lines. With an "M" of 10 by 16, 20 columns and 3 rows give 200 by 80. Missing
// dimensions come from the style, or else are 25 characters and two lines.
TSize THtmlInLine::GetSize(const TRect& AZone, bool ARemplir) const {
  if (FKind != TypeHtmlInLine::hiTextArea) return THtmlContent::GetSize(AZone, ARemplir);
  const TSize M = FDocument != nullptr && FDocument->FCanvas != nullptr ? FDocument->FCanvas->TextExtent(u"M"_s)
                                                                        : TSize();
  TSize Taille;
  if (FCols > 0) Taille.cx = Borner(std::min<double>(double(FCols) * M.cx, AZone.Width()));
  if (FRows > 0) Taille.cy = Borner((double(FRows) + 2) * M.cy);
  const TSize Base = THtmlContent::GetSize(AZone, false);
  if (Taille.cx == 0) Taille.cx = Base.cx != 0 ? Base.cx : 25 * M.cx;
  if (Taille.cy == 0) Taille.cy = Base.cy != 0 ? Base.cy : 2 * M.cy;
  return Taille;
}

// The length limit acts on reading; FValue keeps the complete text, and 0 means no limit.
String THtmlInLine::Value() const { return FMaxLength <= 0 ? FValue : FValue.left(FMaxLength); }

// Setting the value that is already there changes nothing, so FContentModified marks a real change
// by the program or the user and not the parsing, which writes FValue directly.
void THtmlInLine::SetValue(const String& AValeur) {
  if (FKind != TypeHtmlInLine::hiInput || AValeur == FValue) return;
  FValue = AValeur;
  FContentModified = true;
}

// An input is disabled by its own attribute or with the whole document, without the second case
// altering FDisabled.
bool THtmlInLine::Disabled() const { return FDisabled || (FDocument != nullptr && !FDocument->FVClEnabled); }

namespace {

// The same rule as SetValue for the three states of an input: other kinds are ignored and an
// unchanged state does not mark the node as modified.
void ChangerDrapeau(THtmlInLine& ANoeud, bool& ADrapeau, bool AValeur) {
  if (ANoeud.FKind != TypeHtmlInLine::hiInput || ADrapeau == AValeur) return;
  ADrapeau = AValeur;
  ANoeud.FContentModified = true;
}

}  // namespace

void THtmlInLine::SetDisabled(bool AValeur) { ChangerDrapeau(*this, FDisabled, AValeur); }
void THtmlInLine::SetChecked(bool AValeur) { ChangerDrapeau(*this, FChecked, AValeur); }
void THtmlInLine::SetDown(bool AValeur) { ChangerDrapeau(*this, FDown, AValeur); }

// The text a user would read in the node. A span and a text area gather it from their descendants,
// while a text, select or option node holds its own.
String THtmlInLine::ClearText() const {
  using enum TypeHtmlInLine;
  const auto TextesDescendants = [](const THtmlContent* ANoeud) {
    String Resultat;
    const std::function<void(const THtmlContent*)> Parcourir = [&](const THtmlContent* AParent) {
      for (const THtmlContent* Enfant : AParent->FChildNodes) {
        if (Enfant->EstBloc()) continue;
        const auto* Inline = static_cast<const THtmlInLine*>(Enfant);
        // A nested span adds nothing itself, because its ClearText would return the text of its
        // descendants, which the walk visits right after; that text would appear twice.
        if (Inline->FKind != hiSpan) Resultat += Inline->ClearText();
        Parcourir(Enfant);
      }
    };
    Parcourir(ANoeud);
    return Resultat;
  };
  switch (FKind) {
  case hiSpan: return TextesDescendants(this);
  case hiText:
  case hiSelect:
  case hiOption: return FClearText;
  // Line ends are kept inside as a single carriage return, on which DrawTextRun breaks the line,
  // and are handed out as carriage return and line feed.
  case hiTextArea: return String(FClearText + TextesDescendants(this)).replace(u"\r"_s, u"\r\n"_s);
  default: return String();
  }
}

// What is replaced depends on the kind: the first direct text child of a span, the text of a text
// or select node, the value of a text input, or all the children of a text area. Other kinds
// ignore the call.
void THtmlInLine::SetClearText(const String& ATexte) {
  using enum TypeHtmlInLine;
  String Texte = ATexte;
  switch (FKind) {
  case hiSpan: {
    const auto Texte1 = std::find_if(FChildNodes.begin(), FChildNodes.end(), [](const THtmlContent* AEnfant) {
      return !AEnfant->EstBloc() && static_cast<const THtmlInLine*>(AEnfant)->FKind == hiText;
    });
    if (Texte1 != FChildNodes.end()) static_cast<THtmlInLine*>(*Texte1)->SetClearText(ATexte);
    break;
  }
  case hiText:
  case hiSelect:
    FiltrerCaracteres(Texte, u"\t\n\r"_s, false);
    FClearText = Texte;
    // The document's cached plain text contains the old wording and has to go.
    if (FDocument != nullptr) FDocument->OublierTexteSimple();
    break;
  case hiInput:
    if (FInputType != TypeInputAttribute::iaText) break;
    FiltrerCaracteres(Texte, u"\t\n\r"_s, true);
    FValue = Texte;
    break;
  case hiTextArea: {
    if (FDocument == nullptr) break;
    // The old runs leave the document's flat list before they are freed; otherwise drawing and hit
    // tests would follow dead pointers.
    for (THtmlContent* Enfant : FChildNodes) {
      FDocument->RetirerDeLaListe(Enfant);
      Enfant->Free();
    }
    FChildNodes.clear();
    FiltrerCaracteres(Texte, u"\t\n"_s, true);
    FDocument->OublierTexteSimple();
    if (Texte.isEmpty()) break;
    // After parsing the text area is normally closed and would refuse a child, so it is opened for
    // this one insertion and then put back as it was.
    const TypeBlockState Etat = FState;
    FState = TypeBlockState::opened;
    // CanAddChild is asked first because AddInlineChild throws at the depth bound; the text area
    // then simply stays empty.
    THtmlInLine* Run = CanAddChild() ? THtmlContent::AddInlineChild(hiText) : nullptr;
    FState = Etat;
    if (Run != nullptr) Run->FClearText = Texte;
    break;
  }
  default: break;
  }
}

// Translates the glyph attributes into the description the glyph painter takes. AEtat affects the
// colours: only the normal state uses the colour asked for on the superposed part and passes the
// background on.
TypeInfoChar THtmlInLine::GetInfoChar(TypePelmFontState AEtat) const {
  TVerticalAlignment Alignement = TVerticalAlignment::taAlignTop;
  if (FVAlign == TypeVAlignment::vaAlignCenter) Alignement = TVerticalAlignment::taVerticalCenter;
  if (FVAlign == TypeVAlignment::vaAlignBottom) Alignement = TVerticalAlignment::taAlignBottom;
  const TypePelmFontColor Couleur = AEtat == TypePelmFontState::efsNormal ? FPelmSupClr
                                                                          : TypePelmFontColor::fcBaseColor;
  // A glyph carries either a superposed shape or a superposed text; if both are given the shape
  // wins.
  TypeInfoChar Info =
      FPelmSuperPos != TypePelmFontSuperposition::fsNone
          ? TypeInfoChar::CreateFull(FPelmCode, FPelmSuperPos, Alignement, Couleur, TypePelmFontState::efsNormal)
          : TypeInfoChar::CreateFullSupText(FPelmCode, FPelmStateText, Alignement, Couleur,
                                            TypePelmFontState::efsNormal);
  Info.FRatio = TypePelmFontRatio::rNormal;
  // The second, full-frame glyph is optional, and a code of 0 means there is none.
  if (FFullFrmPelmCode != 0) {
    auto Cadre =
        TypeFullFrameSuperpositionInfoChar::CreateFFBasic(FFullFrmPelmCode, FFullFrmPelmRatio, FFullFrmPelmClr);
    Cadre.Detoure = FFullFrmDetour;
    Info.FullFrameSuperpositionInfo = {Cadre};
  }
  Info.DetourageForce = FPelmDetourForce;
  Info.DetourageColor = FPelmDetourColor;
  Info.AvecRondBlancDessous = FPelmFontRondBlancEnDessous;
  Info.FontColor = FColors[TypeFontColorStyle::fcsFont];
  if (AEtat == TypePelmFontState::efsNormal) Info.BkgColor = FColors[TypeFontColorStyle::fcsBkg];
  return Info;
}

// A picture supplied by the program takes precedence over one embedded in the source.
const TGraphic* THtmlInLine::Image() const { return FPng != nullptr ? FPng : FImageIntegree.get(); }

// ---------------------------------------------------------------------------------------------------------

THtmlBlock::THtmlBlock(TypeHtmlBlock AKind) : FKind(AKind) {}

THtmlBlock::~THtmlBlock() = default;

// The manager is created when the table is first drawn; until then the layout is reported as
// fixed.
TypeTableLayout THtmlBlock::TableLayout() const { return FTM != nullptr ? FTM->Layout : TypeTableLayout::tlFixed; }

String THtmlBlock::DebugLine(bool AAvecArbreParent) const {
  String Resultat = THtmlContent::DebugLine(AAvecArbreParent);
  if (FTM == nullptr) return Resultat;
  // The names follow the order of TypeTableLayout, as the colours in ShowDebugBorders do.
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
    // Points added to the base size, from the largest heading to the smallest. With the default of
    // 8 points that Reset sets, hbH1 is drawn at 16 and hbH6 at 8, told from plain text by its
    // bold alone.
    constexpr Integer Deltas[] = {8, 6, 4, 2, 1, 0};
    FftStyles = {TFontStyle::fsBold};
    // The subtraction requires hbH1 to hbH6 to be consecutive in TypeHtmlBlock.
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

// The kinds that are not laid out as page content, and captions, ignore the style attribute.
bool THtmlBlock::AccepteStyle() const {
  using enum TypeHtmlBlock;
  static constexpr TypeHtmlsBlock SansStyle{hbHead, hbMeta, hbScript, hbLink, hbCaption};
  return !SansStyle.Contient(FKind);
}

bool THtmlBlock::EstCellule() const { return FKind == TypeHtmlBlock::hbTd || FKind == TypeHtmlBlock::hbTh; }

// Adds the background of table parts. The walk starts at the node itself, and the first cell or
// row with a colour ends it; failing that, the table's colour is used. Blocks outside tables need
// none of it, as the background of a parent block already lies beneath them.
void THtmlBlock::InheritStyles() {
  THtmlContent::InheritStyles();
  using enum TypeHtmlBlock;
  if (FKind != hbTable && FKind != hbTr && !EstCellule()) return;
  TColor& Fond = FColors[TypeFontColorStyle::fcsBkg];
  bool FondEnTete = false;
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
      // Grey is provisional for a header cell without a colour: the walk goes on, and a colour on
      // the row or the table still replaces it. FondEnTete keeps a row without colour from wiping
      // it out.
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

// The table's cell padding comes on top of the cell's own, on all four sides and for cells alone.
// It is stored unscaled, hence the conversion here, which the three functions below repeat.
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
  return std::min(Taille, FParent->BorderSize() / 2);
}

// The area for the children, inside margin, padding and border. For a zone from 0 to 300, no
// declared width, a margin of 10, a padding of 5 and a border of 1, it runs from 16 to 284.
TRect THtmlBlock::GetContentRect(const TRect& AZone, const TPoint& APosition) const {
  const TSize Taille = GetSize(AZone, true);
  const Integer Bordure = BorderSize();
  TRect Resultat;
  Resultat.Left = AZone.Left + MarginLeft(Taille.cx) + PaddingLeft(Taille.cx) + Bordure;
  Resultat.Top = APosition.Y + MarginTop() + PaddingTop() + Bordure;
  // The declared width counts from the left edge of the content, and the right edge of the zone
  // less margin and padding is the limit.
  Resultat.Right = std::min(Resultat.Left + Taille.cx, AZone.Right - MarginRight(Taille.cx) - PaddingRight(Taille.cx)) -
                   Bordure;
  // Only a block that hides its overflow gets its bottom from its size. The others may grow down
  // to the end of the zone, and their true height is known after the children are drawn.
  if (ClipsOverflow())
    Resultat.Bottom = std::clamp(Resultat.Top + Taille.cy - MarginBottom() - PaddingBottom() - Bordure, Resultat.Top,
                                 std::max(Resultat.Top, AZone.Bottom));
  else
    Resultat.Bottom = AZone.Bottom;
  return Resultat;
}

// A block has one frame. A rectangle set by a drawing routine comes first; table, row and cell use
// their outer rectangle; other blocks use the second one, which InitBlockRects places inside the
// margins. A block with a single rectangle, as a list item, has no frame.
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
  // Blocks left with dfNone are passed over by DrawNode together with their content. Legend, rows
  // and cells are among them because they are drawn by their fieldset and by the table manager.
  default: FDrawFunc = TypeDrawFunc::dfNone; break;
  }
}

bool THtmlBlock::ApplyCssProperty(Integer APropriete, const String& AValeur) {
  const bool Resultat = THtmlContent::ApplyCssProperty(APropriete, AValeur);
  if (Resultat || AValeur.isEmpty()) return Resultat;
  switch (APropriete) {
  case cssLineHeight:
    // A line height without a unit is a factor, not a length. ParseLength has by then put its
    // whole part in FLineHeight, which must be cleared: otherwise "1.5" would be taken as a height
    // of 1 pixel before the factor is looked at.
    if (ParseLength(AValeur, FLineHeight, FLineHPerCent, true) == TypeParamUnit::puNotDefined) {
      FLineHFactor = ParseFloat(AValeur);
      FLineHeight = 0;
    }
    break;
  case cssListStyleType: MotCleVersEnum(AValeur, NomsUlAttribute, FUlAttribute); break;
  case cssTransform: {
    const qsizetype Position = AValeur.indexOf(u"rotate(");
    // Seven is the length of "rotate(", and the number is read from the three characters after it:
    // "rotate(90deg)" gives 90 and "rotate(-45deg)" gives -45. The sign is kept, and
    // DrawRotatedText brings the angle into the range from 0 to 359.
    if (Position >= 0) FTextAngle = ParseInteger(AValeur.mid(Position + 7, 3), 0) % 360;
    break;
  }
  default: break;
  }
  return Resultat;
}

// Starts a run over the lines of an aligned block. A measure forgets the old lines and records new
// ones. FOffsetNextInline makes DrawNode ask for the offset of the first line when the next inline
// node comes.
void THtmlBlock::BeginLines() {
  if (FLinesInfo == nullptr) FLinesInfo = std::make_unique<std::vector<TypeLineInfo>>();
  if (FDocument != nullptr && FDocument->FDrawOptions.Contient(TypeDrawOption::doCalcSize)) FLinesInfo->clear();
  FLinesIndex = 0;
  FWordsCount = 0;
  FBkpLinesRect = {};
  FOffsetNextInline = true;
}

// Painting uses up TmpLineModulo pixel by pixel, so it has to be filled again from LineModulo
// before each painting of lines measured earlier.
void THtmlBlock::ResetJustify() {
  if (FLinesInfo == nullptr) return;
  for (TypeLineInfo& Ligne : *FLinesInfo)
    Ligne.TmpLineModulo = Ligne.LineModulo;
}

// Records, while measuring, how the free width of a finished line is used. With the limit at 300
// and the line ending at 240, 60 are free: right alignment shifts the line by 60 and centring by
// 30; justifying eight pieces adds 8 to each of seven gaps and leaves 4 pixels to hand out singly.
void THtmlBlock::EndLine(const THtmlInLine* AInline, const TRect& AZone, const TPoint& APosition) {
  if (FLinesInfo == nullptr) return;
  const TRect Reference = EstCellule() ? AZone : GetContentRect(AZone, AZone.TopLeft());
  const Integer Libre = Reference.Right - APosition.X;
  TypeLineInfo Ligne;
  switch (FHAlign) {
  case TypeHAlignment::haRight: Ligne.LineOffsetX = Libre; break;
  case TypeHAlignment::haCenter: Ligne.LineOffsetX = Libre / 2; break;
  case TypeHAlignment::haJustify:
    // The last line of the block and a line ended by a break or a rule are not stretched, and a
    // line of one piece has no gap to widen.
    if (FWordsCount > 1 && !FEndingBlock &&
        (AInline == nullptr || (AInline->FKind != TypeHtmlInLine::hiBr && AInline->FKind != TypeHtmlInLine::hiHr))) {
      Ligne.WordSpacingX = Libre / (FWordsCount - 1);
      Ligne.LineModulo = Ligne.TmpLineModulo = Libre % (FWordsCount - 1);
    }
    break;
  default: break;
  }
  // A line is recorded even when it needs no offset, because painting finds the lines again by
  // their rank.
  FLinesInfo->push_back(Ligne);
  FWordsCount = 0;
}

// Gives the offset of the next line while painting, 0 once the recorded lines run out. The index
// is moved on first and last, so afterwards it is the rank plus one of the current line, which is
// why DrawPiece subtracts one.
TypeLineInfo THtmlBlock::NextLine() {
  TypeLineInfo Resultat;
  if (FLinesInfo == nullptr) return Resultat;
  if (FLinesIndex >= 0 && FLinesIndex < static_cast<Integer>(FLinesInfo->size()))
    Resultat.LineOffsetX = (*FLinesInfo)[FLinesIndex].LineOffsetX;
  ++FLinesIndex;
  if (FDocument != nullptr) FDocument->FFirstOfTheLine = true;
  return Resultat;
}

// A fieldset has a frame of its own, open at the top where the legend stands; every other block
// uses the common one. Style and radius do not count for it, and the pen is held to the scaled
// line spacing.
void THtmlBlock::DrawBorders() {
  if (FKind != TypeHtmlBlock::hbFieldSet) {
    THtmlContent::DrawBorders();
    return;
  }
  if (BorderSize() <= 0 || FRects.size() < 2 || FDocument == nullptr || FDocument->FCanvas == nullptr) return;
  TCanvas& Canvas = *FDocument->FCanvas;
  const TRect Interieur = FRects[1];
  const Integer Crayon = std::min(BorderSize(), std::max(1, RealDPISize(FDocument->LineSpacingBase())));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Pen().SetStyle(TPenStyle::psSolid);
  Canvas.Pen().SetWidth(Crayon);
  Canvas.Pen().SetColor(FBorderColors[TypeBorder::bTop]);
  const THtmlContent* Legende = FChildNodes.empty() ? nullptr : FChildNodes.front();
  // The gap is made only for a legend that is the first child and has been given its rectangle,
  // which DrawFieldSet does while painting.
  const bool AvecLegende = Legende != nullptr && Legende->EstBloc() &&
                           static_cast<const THtmlBlock*>(Legende)->FKind == TypeHtmlBlock::hbLegend &&
                           !Legende->FRects.empty();
  // Draws a line in the page colour directly under the top edge, between the two given positions.
  const auto Surligner = [&](Integer AY, Integer ADe, Integer AA) {
    Canvas.Pen().SetColor(FDocument->CouleurFondPage());
    FDocument->Line(TPoint{ADe, AY}, TPoint{AA, AY});
  };
  if (AvecLegende) {
    const TRect& Cadre = Legende->FRects.front();
    // The top edge passes through the middle of the legend's height.
    const Integer Y = Cadre.Top + Cadre.Height() / 2 - Crayon;
    // One open line that begins at the left of the legend, goes round by the left, the bottom and
    // the right side, and ends at the right of the legend, leaving its text free.
    Canvas.Polyline({TPoint{Cadre.Left - Crayon, Y}, TPoint{Interieur.Left, Y},
                     TPoint{Interieur.Left, Interieur.Bottom}, TPoint{Interieur.Right, Interieur.Bottom},
                     TPoint{Interieur.Right, Y}, TPoint{Cadre.Right + Crayon, Y}});
    const Integer YClair = Y + Crayon;
    Surligner(YClair, Interieur.Left + Crayon, std::max(Cadre.Left - Crayon, Interieur.Left + Crayon));
    Surligner(YClair, std::min(Cadre.Right + Crayon, Interieur.Right - Crayon), Interieur.Right - Crayon);
  } else {
    FDocument->Rectangle(Interieur);
    Surligner(Interieur.Top + Crayon, Interieur.Left + Crayon, Interieur.Right - Crayon);
  }
}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlBlock(AKind);
  Attacher(Enfant);
  return Enfant;
}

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
    // A span of 0 or 1 is stored as 0, the value for an ordinary cell, so 2 is the smallest real
    // span.
    const Integer Nombre = EntierAbsolu(AValeur);
    (AAttribut == atRowSpan ? FRowSpan : FColSpan) = Nombre <= 1 ? 0 : Nombre;
    break;
  }
  case atCellPadding: FCellPadding = EntierAbsolu(AValeur); break;
  default: break;
  }
}

// ---------------------------------------------------------------------------------------------------------

THtmlDocument::THtmlDocument() : THtmlBlock(TypeHtmlBlock::hbDiv) {
  // The document is the root of its own tree, a block like any other for the layout. Pointing to
  // itself lets the methods that ask for a document, such as CanAddChild or RealSize, work on the
  // root too.
  FDocument = this;
  // The two hooks below start with the built-in behaviour and may be replaced by the program;
  // replacing them affects pictures at parsing time and glyphs at drawing time.
  ChercherImage = [this](const String& ANom) { return ImageProgramme(ANom); };
  DessinerGlyphe = [](TCanvas& ACanvas, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor AFond) {
    DessinerInfoChar(ACanvas, ACarre, AGlyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, AFond);
  };
  // Comes last, giving the empty document its default font, colours and overflow rules.
  Reset();
}

// Looks first in the picture cache service, then among the program's resources, in the order PNG,
// JPEG, bitmap. A loaded resource stays in FImagesRessources as long as the document, so nodes can
// hold plain pointers to it. The key is in upper case, so a name written differently in two places
// is loaded once.
const TGraphic* THtmlDocument::ImageProgramme(const String& ANom) {
  IRef<IGestionCacheImages> Cache;
  if (TSingletonDictionnaireExtensions::TryGet(Cache))
    if (const TGraphic* Image = Cache->GetImage(ANom); Image != nullptr) return Image;
  const String Cle = ANom.toUpper();
  if (const auto Trouvee = FImagesRessources.find(Cle); Trouvee != FImagesRessources.end())
    return Trouvee->second.get();
  std::unique_ptr<TGraphic> Image;
  // A resource that does not read leaves the node without picture, as one that is missing.
  try {
    if (RessourceExiste(TypeRessourcePng, ANom))
      Image = ChargerPngRessource(ANom);
    else if (RessourceExiste(TypeRessourceJpeg, ANom))
      Image = ChargerJpegRessource(ANom);
    else if (RessourceExiste(TypeRessourceBitmap, ANom))
      Image = ChargerBitmapRessource(ANom);
  } catch (const Exception&) {
    Image.reset();
  }
  // A name without a picture is not remembered, and is looked for again at the next request.
  if (Image == nullptr) return nullptr;
  return FImagesRessources.emplace(Cle, std::move(Image)).first->second.get();
}

THtmlDocument::~THtmlDocument() = default;

// To be called after each change to the text of the tree; ToPlainText returns its stored copies
// without checking them.
void THtmlDocument::OublierTexteSimple() {
  for (std::optional<String>& Texte : FPlainText)
    Texte.reset();
}

namespace {

void LibererEnfants(THtmlContent& ANoeud) {
  for (THtmlContent* Enfant : ANoeud.FChildNodes)
    Enfant->Free();
  ANoeud.FChildNodes.clear();
}

}  // namespace

// Back to an empty document with default font, colours and rules. The flat list is cleared along
// with the children, since its pointers would refer to freed nodes. Zoom, margin and hooks are
// left as they are.
void THtmlDocument::Reset() {
  FPrepareTime = 0;
  FDrawingTime = 0;
  FTxtOverflowAttribute = TypeTxtOverflowAttr::toaEllipsis;
  FWhiteSpace = TypeWhiteSpace::whsNormal;
  SetDefaultFont(QStringLiteral("Arial"), 8, {});
  FHTMLString.clear();
  OublierTexteSimple();
  FFontColor = clWindowText;
  LibererEnfants(*this);
  FNoeuds.clear();
  FVClEnabled = true;
  FOverrideFtClr = 0;
}

// Stores the source; the tree is built later, by the first drawing, a forced text export or a
// search. Reset also restores the default font and colours, so those have to be set after the
// source and not before.
void THtmlDocument::AffecterHTML(const String& AHTML) {
  Reset();
  FHTMLString = AHTML;
}

void THtmlDocument::SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles) {
  FftName = ANom;
  FftSize = ATaille;
  FftStyles = AStyles;
}

// Empties the document, because colours of the nodes are fixed while parsing. It therefore belongs
// before AffecterHTML.
void THtmlDocument::SetCouleursAuto(bool AValeur) {
  FCouleursAuto = AValeur;
  Reset();
}

void THtmlDocument::SetZoomFactor(double AValeur) {
  // Written as a negation so that NaN, which fails every comparison, is refused along with values
  // out of range; the zoom then stays as it was.
  if (!(AValeur >= 0.25 && AValeur <= 8)) return;
  const double Entier = std::round(AValeur);
  // A zoom close to a whole number is rounded to it: 1.95 becomes 2, while 1.5 stays.
  ZoomFactor = std::abs(AValeur - Entier) < 0.1 ? Entier : AValeur;
}

// A stored margin of -1 means the default of 3; 0 is a real choice and gives none.
Integer THtmlDocument::DocMargin() const { return RealDPISize(FDocMargin == -1 ? 3 : FDocMargin); }

Integer THtmlDocument::LineSpacingBase() const {
  constexpr Integer Interlignes[] = {3, 6, 12, 0};
  return Interlignes[static_cast<int>(FLineSpacing)];
}

// Each colour of this group comes from the theme when FCouleursAuto is on and has a fixed value
// when it is off.
TColor THtmlDocument::CouleurFondPage() const { return FCouleursAuto ? GetCouleurFondFenetre() : clWhite; }
TColor THtmlDocument::CouleurGriseNeutre() const { return FCouleursAuto ? GetCouleurGrise() : clGray; }
TColor THtmlDocument::CouleurTexteDesactive() const { return FCouleursAuto ? GetCouleurTexte(false) : clGrayText; }
TColor THtmlDocument::CouleurTexteInputs() const { return FCouleursAuto ? GetCouleurTexteContraste() : clBlack; }
TColor THtmlDocument::CouleurFondPuce() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0x767679) : TColor(0xC0C0C0);
}
TColor THtmlDocument::CouleurCadrePuceSurvolee() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0xC0C0C0) : TColor(0x767679);
}

// Maps the plain colours that a document names to those of the theme, so that they remain readable
// on its background; any other colour goes through unchanged. With automatic colours off nothing
// is mapped.
TColor THtmlDocument::CouleurAuto(TColor ACouleur) const {
  if (!FCouleursAuto) return ACouleur;
  switch (ACouleur) {
  // A TColor is written blue, green, red, so 0x0000FF is pure red and 0xFF0000 pure blue.
  case 0x0000FF: return GetCouleurRouge(FSelected);
  case 0x008000: return GetCouleurVert(FSelected);
  case 0xFF0000: return GetCouleurBleu(FSelected);
  default: break;
  }
  // Comes after the three basic colours, which have variants of their own for the selected state.
  if (FSelected) return GetCouleurTexteSelection();
  if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText) return GetCouleurTexte(true);
  if (ACouleur == 0xD25214) return GetCouleurBleuTheme();
  if (ACouleur == clGrayText) return GetCouleurGrise();
  return ACouleur;
}

// Drawn anti-aliased while FGraphics exists, otherwise by the canvas. In the first case fill and
// outline are two calls, each skipped when its brush or pen is clear.
void THtmlDocument::Ellipse(const TRect& ARect, Byte AAlpha) {
  if (FCanvas == nullptr) return;
  if (FGraphics == nullptr) {
    FCanvas->Ellipse(ARect);
    return;
  }
  if (FCanvas->Brush().GetStyle() != TBrushStyle::bsClear)
    RemplirEllipseGdiPlus(*FGraphics, *FCanvas, ARect, AAlpha, HachureAucune);
  if (FCanvas->Pen().GetStyle() != TPenStyle::psClear) DessinerEllipseGdiPlus(*FGraphics, *FCanvas, ARect);
}

void THtmlDocument::Line(const TPoint& APt1, const TPoint& APt2) {
  if (FCanvas == nullptr) return;
  if (FGraphics != nullptr) {
    DessinerLigneGdiPlus(*FGraphics, *FCanvas, APt1, APt2);
    return;
  }
  FCanvas->MoveTo(APt1.X, APt1.Y);
  FCanvas->LineTo(APt2.X, APt2.Y);
}

void THtmlDocument::Rectangle(const TRect& ARect) {
  if (FCanvas != nullptr) FCanvas->Rectangle(ARect);
}

void THtmlDocument::RoundRectangle(const TRect& ARect, Integer ARayon) {
  if (FCanvas == nullptr) return;
  if (FGraphics != nullptr)
    DessinerFormeArrondieGdiPlus(*FCanvas, ARect, OpaciteOpaque, RealDPISize(10));
  else
    FCanvas->RoundRect(ARect, ARayon, ARayon);
}

// ---------------------------------------------------------------------------------------------------------
// Parsing

bool THtmlDocument::PrepareDocument() {
  // Rebuilds the tree from the source. All former nodes are freed, so pointers to them kept
  // elsewhere, including the results of an earlier search, are no longer valid.
  FPrepareTime = 0;
  LibererEnfants(*this);
  FNoeuds.clear();
  FWordsSelected = false;
  OublierTexteSimple();
  if (FHTMLString.isEmpty()) return false;
  QElapsedTimer Chrono;
  Chrono.start();
  // Declarations and comments are cut out of FHTMLString itself, from "<!" to the next closing
  // bracket. One that is not closed stays and ends the loop, which would otherwise find it again
  // for ever.
  for (qsizetype Debut = FHTMLString.indexOf(u"<!"); Debut >= 0; Debut = FHTMLString.indexOf(u"<!")) {
    const qsizetype Fin = FHTMLString.indexOf(u'>', Debut);
    if (Fin < 0) break;
    FHTMLString.remove(Debut, Fin - Debut + 1);
  }
  FState = TypeBlockState::opened;
  FOuverts.clear();
  // From here on the pointers refer to the buffer of FHTMLString, which must not change until the
  // loop is over. Marque is where the text not yet handed over begins.
  const QChar* const Source = FHTMLString.constData();
  const QChar* Marque = Source;
  const QChar* Position = Source;
  while (true) {
    // An opening bracket starts a tag only before a letter or a slash, so "a < b" stays text.
    // Reading one character further is allowed, since at worst it is the terminator.
    while (!IsEndOfText(Position) && !(*Position == u'<' && (Position[1] == u'/' || Position[1].isLetter())))
      ++Position;
    if (IsEndOfText(Position)) break;
    if (Marque < Position) AjouterTexte(CopyRange(Marque, Position));
    ++Position;
    const bool Fermante = *Position == u'/';
    if (Fermante) ++Position;
    const QChar* DebutNom = Position;
    // In an opening tag a slash also ends the name, so that "br/" is read as br.
    while (!IsEndOfText(Position) && *Position != u' ' && *Position != u'>' && *Position != u'\t' &&
           *Position != u'\r' && *Position != u'\n' && (Fermante || *Position != u'/'))
      ++Position;
    // A tag cut off by the end of the source gets an empty name, which no kind has, and is thereby
    // ignored.
    const String Nom = IsEndOfText(Position) ? String() : CopyRange(DebutNom, Position).toLower();
    const QChar* FinNom = Position;
    while (!IsEndOfText(Position) && *Position != u'>')
      ++Position;
    if (Fermante)
      FermerBalise(Nom);
    else
      OuvrirBalise(Nom, FinNom, Position);
    Position = SkipChar(Position);
    Marque = Position;
  }
  // Hands over the text after the last tag.
  if (Marque < Position) AjouterTexte(CopyRange(Marque, Position));
  FOuverts.clear();
  // Tables are put in order once all nodes exist, and before anything is drawn.
  ReparerTables();
  FState = TypeBlockState::closed;
  FPrepareTime = Chrono.nsecsElapsed() / 1e9;
  return DocumentReady();
}

// The innermost open node, or the innermost open block with ABloc. Closed nodes at the end of the
// stack are dropped on the way. When nothing is open the document itself receives the content,
// which also makes the cast to a block valid for the caller.
THtmlContent* THtmlDocument::DernierOuvert(bool ABloc) {
  while (!FOuverts.empty() && FOuverts.back()->FState != TypeBlockState::opened)
    FOuverts.pop_back();
  for (auto Noeud = FOuverts.rbegin(); Noeud != FOuverts.rend(); ++Noeud)
    if ((*Noeud)->FState == TypeBlockState::opened && (!ABloc || (*Noeud)->EstBloc())) return *Noeud;
  return this;
}

void THtmlDocument::OuvrirBalise(const String& ANom, const QChar* ADebutAttributs, const QChar* AFinAttributs) {
  TypeHtmlBlock GenreBloc{};
  TypeHtmlInLine GenreInline{};
  THtmlContent* Noeud = nullptr;
  // A tag that its parent refuses (too deep) is ignored like an unknown one; its content goes on.
  if (THtmlBlock::FindBlockType(ANom, GenreBloc)) {
    // A block goes into the nearest open block and passes over open inline nodes: a div inside a
    // span becomes a sibling of that span and not its child. Blocks are thus not found below
    // inline nodes.
    auto* Parent = static_cast<THtmlBlock*>(DernierOuvert(true));
    if (Parent->CanAddChild()) Noeud = Parent->AddBlockChild(GenreBloc);
  } else if (THtmlBlock::FindInLineType(ANom, GenreInline)) {
    THtmlContent* Parent = DernierOuvert(false);
    if (Parent->CanAddChild()) Noeud = Parent->AddInlineChild(GenreInline);
  }
  if (Noeud == nullptr) return;
  // A node at the depth bound takes no child: it need not be found again.
  if (Noeud->FState == TypeBlockState::opened && Noeud->Profondeur() < ProfondeurMaxHtml) FOuverts.push_back(Noeud);
  // The attributes come after the attachment because decoding them uses the document and may
  // replace what was copied from the parent.
  DecodeTagAttributes(Noeud, ADebutAttributs, AFinAttributs);
}

namespace {

// Marks the node and its subtree closed; a closed node's subtree is closed already.
void Fermer(THtmlContent* ANoeud) {
  // An explicit stack takes the place of recursion.
  std::vector<THtmlContent*> AFermer{ANoeud};
  while (!AFermer.empty()) {
    THtmlContent* Noeud = AFermer.back();
    AFermer.pop_back();
    Noeud->FState = TypeBlockState::closed;
    for (THtmlContent* Enfant : Noeud->FChildNodes)
      if (Enfant->FState == TypeBlockState::opened) AFermer.push_back(Enfant);
  }
}

}  // namespace

// Closes the nearest open element of that kind together with everything still open inside it, so
// for b, i, text, end of b, the i is closed as well. The search starts from the innermost element.
void THtmlDocument::FermerBalise(const String& ANom) {
  TypeHtmlBlock GenreBloc{};
  TypeHtmlInLine GenreInline{};
  const bool Bloc = THtmlBlock::FindBlockType(ANom, GenreBloc);
  if (!Bloc && !THtmlBlock::FindInLineType(ANom, GenreInline)) return;
  // An end tag without an open element of its kind closes nothing.
  const auto DuGenre = [&](const THtmlContent* ANoeud) {
    return Bloc ? TestBlockType(ANoeud, {GenreBloc}) : TestInLineType(ANoeud, {GenreInline});
  };
  for (auto Noeud = FOuverts.rbegin(); Noeud != FOuverts.rend(); ++Noeud)
    if ((*Noeud)->FState == TypeBlockState::opened && DuGenre(*Noeud)) {
      Fermer(*Noeud);
      break;
    }
  // The elements closed along the way can lie anywhere in the stack above the one found, so all
  // closed ones are taken out at once.
  std::erase_if(FOuverts, [](const THtmlContent* ANoeud) { return ANoeud->FState != TypeBlockState::opened; });
}

// Text goes to the innermost open node, filtered according to its kind: a text area and a
// preformatted node each keep their own treatment of line ends, elsewhere they go.
void THtmlDocument::AjouterTexte(String ATexte) {
  THtmlContent* Cible = DernierOuvert(false);
  const auto* Inline = Cible->EstBloc() ? nullptr : static_cast<const THtmlInLine*>(Cible);
  const TypeHtmlInLine Genre = Inline != nullptr ? Inline->FKind : TypeHtmlInLine::hiSpan;
  if (Genre == TypeHtmlInLine::hiTextArea) {
    FiltrerCaracteres(ATexte, u"\t\n"_s, true);
  } else if (Genre == TypeHtmlInLine::hiPre) {
    FiltrerCaracteres(ATexte, u"\n"_s, true);
  } else {
    // Blanks between tags carry no text and make no node. Entities are decoded at the end, so a
    // text made of a non-breaking space entity passes this test and does make one.
    if (std::all_of(ATexte.begin(), ATexte.end(), [](QChar C) { return C.unicode() <= u' '; })) return;
    FiltrerCaracteres(ATexte, u"\t\n\r"_s, false);
  }
  if (ATexte.isEmpty()) return;
  THtmlInLine* Noeud = nullptr;
  // An option holds its text itself, where DrawSelect measures it; any other node gets a text
  // child. At the depth bound the text is dropped.
  if (Genre == TypeHtmlInLine::hiOption)
    Noeud = static_cast<THtmlInLine*>(Cible);
  else if (Cible->CanAddChild())
    Noeud = Cible->AddInlineChild(TypeHtmlInLine::hiText);
  if (Noeud != nullptr) Noeud->FClearText = DecoderEntitesHtml(ATexte);
}

// Takes a node and its whole subtree out of the flat list without freeing anything. The subtree is
// sorted by address so that each node of the list is tested by a binary search.
void THtmlDocument::RetirerDeLaListe(THtmlContent* ANoeud) {
  std::vector<THtmlContent*> Sousarbre{ANoeud};
  // The vector grows while it is being read, hence the index: an iterator would not survive the
  // insertions.
  for (size_t I = 0; I < Sousarbre.size(); ++I)
    Sousarbre.insert(Sousarbre.end(), Sousarbre[I]->FChildNodes.begin(), Sousarbre[I]->FChildNodes.end());
  std::sort(Sousarbre.begin(), Sousarbre.end());
  std::erase_if(FNoeuds, [&Sousarbre](THtmlContent* ANoeud) {
    return std::binary_search(Sousarbre.begin(), Sousarbre.end(), ANoeud);
  });
}

// A table may directly hold rows and captions, a row may directly hold cells; anything else found
// there is handed to EjectTableNode. The list changes during the loop, which is why the index is
// passed on and the size read each time.
void THtmlDocument::ReparerTables() {
  const auto EstGenre = [](const THtmlContent* ANoeud, TypeHtmlBlock AGenre) {
    return ANoeud != nullptr && ANoeud->EstBloc() && static_cast<const THtmlBlock*>(ANoeud)->FKind == AGenre;
  };
  for (size_t I = 0; I < FNoeuds.size(); ++I) {
    THtmlContent* Noeud = FNoeuds[I];
    const THtmlContent* Parent = Noeud->Parent();
    const bool DansTable = EstGenre(Parent, TypeHtmlBlock::hbTable) && !EstGenre(Noeud, TypeHtmlBlock::hbTr) &&
                           !EstGenre(Noeud, TypeHtmlBlock::hbCaption);
    const bool DansLigne = EstGenre(Parent, TypeHtmlBlock::hbTr) && !EstGenre(Noeud, TypeHtmlBlock::hbTd) &&
                           !EstGenre(Noeud, TypeHtmlBlock::hbTh);
    if (DansTable || DansLigne) EjectTableNode(Noeud, I);
  }
}

void THtmlDocument::EjectTableNode(THtmlContent* ANoeud, size_t& AIndice) {
  THtmlContent* Parent = ANoeud->Parent();
  // The node first leaves both the child list of its parent and the flat list; it is then put
  // elsewhere or freed.
  std::erase(Parent->FChildNodes, ANoeud);
  FNoeuds.erase(FNoeuds.begin() + static_cast<std::ptrdiff_t>(AIndice));
  THtmlContent* Table = Parent->Parent();
  while (Table != nullptr && !(Table->EstBloc() && static_cast<THtmlBlock*>(Table)->FKind == TypeHtmlBlock::hbTable))
    Table = Table->Parent();
  if (Table == nullptr) {
    // Without a table further up there is no place to move the node to. The descendants are still
    // in the flat list and must leave it before they are freed with the node.
    RetirerDeLaListe(ANoeud);
    ANoeud->Free();
    // The following node has slid into this index, and the increment of the caller's loop has to
    // land on it.
    --AIndice;
    return;
  }
  // The table comes before the node in the list: the node that followed it keeps its index.
  THtmlContent* Conteneur = Table->Parent();
  // The node goes just before the table, in the child list and in the flat list alike, so both
  // keep the same order.
  Conteneur->FChildNodes.insert(std::find(Conteneur->FChildNodes.begin(), Conteneur->FChildNodes.end(), Table), ANoeud);
  FNoeuds.insert(std::find(FNoeuds.begin(), FNoeuds.end(), Table), ANoeud);
  ANoeud->FParent = Conteneur;
  // The block remembered by ParentBlock belongs to the old place.
  ANoeud->FParentBlock = nullptr;
}

// Parses the new source in a document of its own and then takes over its nodes, so the existing
// nodes and pointers to them stay valid. When nothing was there the source is simply parsed in
// place. A source that gives no content changes nothing.
bool THtmlDocument::AppendDocument(const String& AHTML) {
  if (FChildNodes.empty()) {
    FHTMLString = AHTML;
    return PrepareDocument();
  }
  TPossede<THtmlDocument> Temporaire(new THtmlDocument);
  // The objects and the picture lookup are needed while the attributes are decoded, so they are
  // passed on before parsing.
  Temporaire->FObjetsProgramme = FObjetsProgramme;
  // By default the lookup works on this document, so the pictures are stored here and outlive the
  // temporary document.
  Temporaire->ChercherImage = ChercherImage;
  Temporaire->AffecterHTML(AHTML);
  const bool Resultat = Temporaire->PrepareDocument();
  if (!Resultat) return false;
  FChildNodes.insert(FChildNodes.end(), Temporaire->FChildNodes.begin(), Temporaire->FChildNodes.end());
  // The nodes now belong to this document; left in the temporary one they would be freed with it.
  Temporaire->FChildNodes.clear();
  for (THtmlContent* Noeud : Temporaire->FNoeuds) {
    // Each node still refers to the temporary document, and those at the top have it as parent;
    // both must be changed before it disappears, along with the remembered block.
    Noeud->FDocument = this;
    Noeud->AssignDrawFunc();
    if (Noeud->FParent == Temporaire.Get()) Noeud->FParent = this;
    Noeud->FParentBlock = nullptr;
    FNoeuds.push_back(Noeud);
  }
  Temporaire->FNoeuds.clear();
  FHTMLString += AHTML;
  FPrepareTime += Temporaire->FPrepareTime;
  OublierTexteSimple();
  return Resultat;
}

// ---------------------------------------------------------------------------------------------------------
// Text

namespace {

bool EstBlancIndentation(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' ' || C == QChar(0x00A0); }

// A run of blanks at the start goes, any other becomes its last character; only blanks stay as they are.
String FiltrerIndentations(const String& ATexte) {
  if (std::all_of(ATexte.begin(), ATexte.end(), EstBlancIndentation)) return ATexte;
  String Resultat;
  Resultat.reserve(ATexte.size());
  qsizetype Position = 0;
  while (Position < ATexte.size()) {
    if (!EstBlancIndentation(ATexte[Position])) {
      Resultat += ATexte[Position++];
      continue;
    }
    const qsizetype Debut = Position;
    while (Position < ATexte.size() && EstBlancIndentation(ATexte[Position]))
      ++Position;
    // A tab, line feed and blank between two words are replaced by the blank alone, the last of
    // the run. A run at position 0 adds nothing.
    if (Debut > 0) Resultat += ATexte[Position - 1];
  }
  return Resultat;
}

}  // namespace

// The text of the document, parsed first if AForceDecode asks for it. Without a tree the tags are
// stripped from the source instead, a rougher result that is given but not kept.
String THtmlDocument::ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
  if (AForceDecode && !DocumentReady()) PrepareDocument();
  // Only the text of the tree is kept: an unparsed source gives its text again once parsed.
  if (!DocumentReady()) {
    const String Texte = DecoderEntitesHtml(SupprimerBalises(FHTMLString, false));
    return AFiltrerIndentations ? FiltrerIndentations(Texte) : Texte;
  }
  // Two copies are kept, one with and one without the filtering of blanks, each made at its first
  // request.
  std::optional<String>& Cache = FPlainText[AFiltrerIndentations ? 1 : 0];
  if (Cache) return *Cache;
  String Texte;
  // Text nodes are joined in the order of the flat list with nothing in between; options, values
  // of inputs and line breaks leave no trace.
  for (const THtmlContent* Noeud : FNoeuds)
    if (TestInLineType(Noeud, {TypeHtmlInLine::hiText})) Texte += static_cast<const THtmlInLine*>(Noeud)->FClearText;
  Cache = AFiltrerIndentations ? FiltrerIndentations(Texte) : Texte;
  return *Cache;
}

void THtmlDocument::ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const {
  // Needs a completed painting, as a measure does not set FLoaded.
  if (!FLoaded || (!ABlocks && !AInlines)) return;
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  const auto Tracer = [&ACanvas](const std::vector<TRect>& ARects, TColor ACouleur, TPenStyle AStyle,
                                 Integer ALargeur) {
    ACanvas.Pen().SetColor(ACouleur);
    ACanvas.Pen().SetStyle(AStyle);
    ACanvas.Pen().SetWidth(ALargeur);
    for (const TRect& LRect : ARects)
      ACanvas.Rectangle(LRect);
  };
  for (const THtmlContent* Noeud : FNoeuds) {
    if (Noeud->EstBloc() && ABlocks) {
      const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
      if (Bloc->FKind == TypeHtmlBlock::hbTable) {
        constexpr TColor Couleurs[] = {clRed, clBlue, clGreen};
        Tracer(Bloc->FRects, Couleurs[static_cast<int>(Bloc->TableLayout())], TPenStyle::psSolid, 2);
      } else {
        Tracer(Bloc->FRects, Bloc->EstCellule() ? clNavy : clAqua, TPenStyle::psSolid, 1);
      }
      Tracer(Bloc->FCalcRects, clLime, TPenStyle::psDot, 1);
    } else if (!Noeud->EstBloc() && AInlines) {
      Tracer(Noeud->FRects, clLime, TPenStyle::psSolid, 1);
    }
  }
}

// Writes the source in UTF-8 as it is held now, that is without the declarations and comments once
// it has been parsed. A file that cannot be opened or written raises an exception with the
// system's message.
void THtmlDocument::SaveToFile(const String& ANomFichier) const {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || Fichier.write(FHTMLString.toUtf8()) < 0)
    throw Exception(Format(ZvDrawHTML_RS_EcritureImpossible, {ANomFichier, Fichier.errorString()}));
}

bool THtmlDocument::TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
  return AHC != nullptr && AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlBlock*>(AHC)->FKind);
}

bool THtmlDocument::TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes) {
  return AHC != nullptr && !AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlInLine*>(AHC)->FKind);
}

// Climbs from a node to the link around it and stops at the first block, since blocks are not
// placed inside inline nodes by the parser. The node itself may be the link.
THtmlContent* THtmlDocument::GetAHrefParent(THtmlContent* AHC) {
  for (THtmlContent* Noeud = AHC; Noeud != nullptr && !Noeud->EstBloc(); Noeud = Noeud->Parent())
    if (static_cast<THtmlInLine*>(Noeud)->FKind == TypeHtmlInLine::hiA) return Noeud;
  return nullptr;
}

// Unlike ToPlainText, follows the tree and not the flat list, so the order holds even after a
// search has split the texts.
String THtmlDocument::GetNodeText(const THtmlContent* AHC) {
  if (AHC == nullptr) return String();
  String Resultat;
  if (TestInLineType(AHC, {TypeHtmlInLine::hiText})) Resultat += static_cast<const THtmlInLine*>(AHC)->FClearText;
  for (const THtmlContent* Enfant : AHC->FChildNodes)
    Resultat += GetNodeText(Enfant);
  return Resultat;
}

// ---------------------------------------------------------------------------------------------------------

namespace {

// The declarations of a "style" value, each given to the node with its property name.
void DecoderStyle(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  // Reads name, colon, value, semicolon, and so on: "color:red; width:50px" gives two
  // declarations, and the last one needs no semicolon. A rest without a colon ends the reading.
  const QChar* Position = ADebut;
  while (Position < AFin) {
    const QChar* DebutNom = Position;
    while (Position < AFin && *Position != u':')
      ++Position;
    if (Position >= AFin) return;
    const String Nom = CopyRange(DebutNom, Position).toLower().trimmed();
    ++Position;
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutValeur = Position;
    while (Position < AFin && *Position != u';')
      ++Position;
    ANoeud->ApplyAttribute(Nom, atStyle, CopyRange(DebutValeur, Position));
    if (Position < AFin) ++Position;
  }
}

void DecodeAttributeValue(THtmlContent* ANoeud, Integer AAttribut, const QChar* ADebut, const QChar* AFin) {
  if (AAttribut == atStyle) {
    DecoderStyle(ANoeud, ADebut, AFin);
    return;
  }
  // Blanks after the opening quote are dropped; those at the end stay in the value.
  while (ADebut < AFin && *ADebut == u' ')
    ++ADebut;
  ANoeud->ApplyAttribute(String(), AAttribut, CopyRange(ADebut, AFin));
}

bool EstDelimiteurNom(QChar C) { return C.isNull() || C == u' ' || C == u'/' || C == u'=' || C == u'>'; }

}  // namespace

// Reads the attributes between the tag's name and its closing bracket. Values have to be in double
// quotes: anything else after the equals sign ends the reading, and the attributes read so far
// remain applied.
void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  const QChar* Position = ADebut;
  while (Position < AFin) {
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutNom = Position;
    while (Position < AFin && !EstDelimiteurNom(*Position))
      ++Position;
    // At the end of the range a closing bracket stands for the delimiter, so a last attribute
    // without a value is treated as standing alone.
    const QChar Fin = Position < AFin ? *Position : QChar(u'>');
    const Integer Attribut = IndiceMotCle(CopyRange(DebutNom, Position).toLower(), NomsAttributsHtml);
    // An unknown name is stepped over by one character and the reading goes on behind it.
    if (Attribut < 0 || Fin.isNull()) {
      if (Position >= AFin || Fin.isNull()) return;
      ++Position;
      continue;
    }
    if (Fin == u'=') {
      ++Position;
      if (Position >= AFin || *Position != u'"') return;
      const QChar* DebutValeur = ++Position;
      while (Position < AFin && *Position != u'"')
        ++Position;
      // An attribute with empty quotes is not applied at all, so the node keeps its default.
      if (Position > DebutValeur) DecodeAttributeValue(ANoeud, Attribut, DebutValeur, Position);
      if (Position < AFin) ++Position;
      continue;
    }
    // Standing alone means followed by a blank, by the end of the tag, or by the slash that closes
    // it.
    const bool Seul = Fin == u' ' || Fin == u'>' || (Position + 1 < AFin ? Position[1] == u'>' : Position + 1 == AFin);
    if (Seul && EstAttributBooleen(Attribut)) ANoeud->ApplyAttribute(String(), Attribut, String());
    if (Position >= AFin) return;
    ++Position;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Hit tests and search

bool THtmlDocument::HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const {
  // Finds the node to react to at a point, in four passes: inputs and selects, then text areas,
  // then any inline node, then blocks. A control therefore wins over the text and the cell around
  // it. Each pass reads the list from the end, so that a nested node comes before the one
  // containing it.
  AHtmlContent = nullptr;
  const TPoint Point{AX, AY};
  const auto UnRectangle = [&Point](const THtmlContent* ANoeud) {
    return std::any_of(ANoeud->FRects.begin(), ANoeud->FRects.end(),
                       [&Point](const TRect& ARect) { return ARect.Contains(Point); });
  };
  // Looks at the first rectangle alone, which is the outer one for a block and the box for a text
  // area.
  const auto Premier = [&Point](const THtmlContent* ANoeud) {
    return !ANoeud->FRects.empty() && ANoeud->FRects.front().Contains(Point);
  };
  const std::function<bool(const THtmlContent*)> Phases[] = {
      [&](const THtmlContent* ANoeud) {
        return TestInLineType(ANoeud, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect}) && UnRectangle(ANoeud);
      },
      [&](const THtmlContent* ANoeud) {
        return TestInLineType(ANoeud, {TypeHtmlInLine::hiTextArea}) && Premier(ANoeud);
      },
      [&](const THtmlContent* ANoeud) { return !ANoeud->EstBloc() && UnRectangle(ANoeud); },
      [&](const THtmlContent* ANoeud) { return ANoeud->EstBloc() && Premier(ANoeud); }};
  for (const auto& Phase : Phases)
    for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
      if (Phase(*Noeud)) {
        AHtmlContent = *Noeud;
        return true;
      }
  // The document itself is the last resort, so a point on an empty part of the page still gives a
  // node.
  if (Premier(this)) AHtmlContent = const_cast<THtmlDocument*>(this);
  return AHtmlContent != nullptr;
}

// Restricted to some kinds of block, the innermost first. When nothing is found AHtmlBlock keeps
// its former value, unlike in HitTest, so the result has to be tested.
bool THtmlDocument::HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const {
  for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
    if (TestBlockType(*Noeud, ABlockTypes) &&
        std::any_of((*Noeud)->FRects.begin(), (*Noeud)->FRects.end(), [AX, AY](const TRect& ARect) {
          return ARect.Contains(TPoint{AX, AY});
        })) {
      AHtmlBlock = static_cast<THtmlBlock*>(*Noeud);
      return true;
    }
  return false;
}

bool THtmlDocument::HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes,
                                  THtmlInLine*& AHtmlInLine) const {
  // ZoneRect is used because containers such as links keep no rectangles of their own. The region
  // is the one around all their content, including gaps between the pieces. On failure AHtmlInLine
  // is not touched.
  for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
    if (TestInLineType(*Noeud, AInlineTypes) && (*Noeud)->ZoneRect().Contains(TPoint{AX, AY})) {
      AHtmlInLine = static_cast<THtmlInLine*>(*Noeud);
      return true;
    }
  return false;
}

void THtmlDocument::GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks,
                                  std::vector<THtmlInLine*>& AInlines) const {
  ABlocks.clear();
  AInlines.clear();
  // Every node under the point is listed, in the order of the flat list, which after parsing puts
  // a container before its content.
  for (THtmlContent* Noeud : FNoeuds) {
    const bool Dessus = Noeud->FRects.empty() ? Noeud->ZoneRect().Contains(APt)
                                              : std::any_of(Noeud->FRects.begin(), Noeud->FRects.end(),
                                                            [&APt](const TRect& ARect) { return ARect.Contains(APt); });
    if (!Dessus) continue;
    if (Noeud->EstBloc())
      ABlocks.push_back(static_cast<THtmlBlock*>(Noeud));
    else
      AInlines.push_back(static_cast<THtmlInLine*>(Noeud));
  }
}

// Does what Attacher does, but places the node right after ARef and asks neither for an open
// parent nor for the depth, as the tree is already closed. In the flat list the node goes to the
// end, so after a search that list is no longer in document order.
THtmlInLine* THtmlDocument::InsererApres(THtmlContent* ARef, TypeHtmlInLine AKind) {
  auto* Noeud = new THtmlInLine(AKind);
  THtmlContent* Parent = ARef->FParent;
  THtmlContent* Contenu = Noeud;
  Contenu->SetParent(Parent);
  Contenu->FDocument = this;
  Contenu->FProfondeur = ARef->FProfondeur;
  Contenu->AppliquerDefautsDuGenre();
  Contenu->AssignDrawFunc();
  Contenu->FInternalUse = true;
  Parent->FChildNodes.insert(std::find(Parent->FChildNodes.begin(), Parent->FChildNodes.end(), ARef) + 1, Noeud);
  FNoeuds.push_back(Noeud);
  return Noeud;
}

// Highlights all occurrences by splitting the text nodes around them, and returns the highlighted
// text nodes. The tree is changed for good until the next parsing.
std::vector<THtmlInLine*> THtmlDocument::SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites) {
  std::vector<THtmlInLine*> Resultat;
  // Parsing again removes the highlights of an earlier search and joins the texts it had split.
  PrepareDocument();
  if (!DocumentReady()) return Resultat;
  const auto Normaliser = [ASensibilites](const String& ATexte) {
    const String Texte = ASensibilites.Contient(TypeSearchSensitive::ssCaseSensitive) ? ATexte : ATexte.toUpper();
    return ASensibilites.Contient(TypeSearchSensitive::ssDiacriticsSensitive) ? Texte : SupprimerAccents(Texte);
  };
  for (const String& LMot : AWords) {
    const String Mot = Normaliser(LMot);
    // An empty word would be found at position 0 over and over, and the inner loop would not end.
    if (Mot.isEmpty()) continue;
    // Read from the end, so the nodes that this word adds behind are not searched again for it.
    // The next word starts from the new size and does see them, with the texts as they are now
    // split.
    for (size_t Indice = FNoeuds.size(); Indice-- > 0;) {
      auto* Noeud = static_cast<THtmlInLine*>(FNoeuds[Indice]);
      if (!TestInLineType(Noeud, {TypeHtmlInLine::hiText}) || Noeud->FClearText.isEmpty()) continue;
      String Texte = Noeud->FClearText;
      String Normal = Normaliser(Texte);
      for (qsizetype Position = Normal.indexOf(Mot); Position >= 0; Position = Normal.indexOf(Mot)) {
        const String Avant = Texte.left(Position);
        const String Apres = Texte.mid(Position + Mot.size());
        // For "un mot ici" and "mot" the node keeps "un ", a coloured span with its own text node
        // receives "mot", and a new text node receives " ici", in which the search continues.
        THtmlInLine* Surlignage = InsererApres(Noeud, TypeHtmlInLine::hiSpan);
        Surlignage->FColors = CouleursHtml(TColor(0xE47501), GetCouleurTexteSelection(), clNone);
        auto* Occurrence = new THtmlInLine(TypeHtmlInLine::hiText);
        static_cast<THtmlContent*>(Surlignage)->Attacher(Occurrence);
        Occurrence->FInternalUse = true;
        Occurrence->FClearText = Texte.mid(Position, Mot.size());
        Resultat.push_back(Occurrence);
        if (!Avant.isEmpty()) {
          Noeud->FClearText = Avant;
          if (Apres.isEmpty()) break;
          Noeud = InsererApres(Surlignage, TypeHtmlInLine::hiText);
        } else {
          // Nothing stands before the occurrence, so the node itself is moved behind the span and
          // used again for the rest; no empty text node stays in front.
          std::erase(Noeud->FParent->FChildNodes, Noeud);
          auto& Freres = Noeud->FParent->FChildNodes;
          Freres.insert(std::find(Freres.begin(), Freres.end(), Surlignage) + 1, Noeud);
        }
        Noeud->FClearText = Apres;
        Texte = Apres;
        // The normalised text is cut at the same place as the original, which saves normalising
        // the rest again.
        Normal = Normal.mid(Position + Mot.size());
      }
    }
  }
  FWordsSelected = !Resultat.empty();
  OublierTexteSimple();
  std::reverse(Resultat.begin(), Resultat.end());
  return Resultat;
}

// ---------------------------------------------------------------------------------------------------------
// Line model

void THtmlDocument::ApplyNodeFont(THtmlContent* ANoeud) {
  // Makes a node current: resolves its inheritance the first time, then sets font, colour and
  // brush on the canvas and raises the height of the line if needed. It is called again after the
  // children of a node, which leave their own font behind.
  FCurrContent = ANoeud;
  if (!ANoeud->FAttrDecoded) {
    ANoeud->InheritStyles();
    ANoeud->FAttrDecoded = true;
  }
  if (FCanvas == nullptr) return;
  TFont& Police = FCanvas->Font();
  Police.SetColor(ANoeud->ColorFont());
  // The background that was current before this node is kept in it, for ReDrawNode to erase with.
  ANoeud->FBckUpBrushColor = FCouleurFondCourante;
  const TColor Fond = ANoeud->ColorBack();
  // A node without a background is drawn with a clear brush, so its text lies on what is there.
  // The root counts among these because Draw has already filled the page.
  if (ANoeud == this || Fond == clNone) {
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    if (ColorBack() != clNone) FCouleurFondCourante = ColorBack();
  } else {
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->Brush().SetColor(Fond);
    FCouleurFondCourante = Fond;
  }
  const Integer Taille = EffectiveFontSize(ANoeud);
  const String Nom = ANoeud->FftName.isEmpty() ? FftName : ANoeud->FftName;
  // The font is touched only when something differs, as setting and measuring it for each node
  // would be slow. A text height of 0 forces it, which is how Draw and ReDrawNode start from an
  // unknown canvas.
  if (FCurrTxtSize.cy == 0 || Police.GetSize() != Taille || Police.GetStyle() != ANoeud->FftStyles ||
      (!Nom.isEmpty() && Police.GetName() != Nom)) {
    Police.SetStyle(ANoeud->FftStyles);
    if (!Nom.isEmpty()) Police.SetName(Nom);
    Police.SetSize(Taille);
    // Holds the width of a blank and the height of a line in the current font; both are used
    // throughout the layout.
    FCurrTxtSize = FCanvas->TextExtent(u" "_s);
  }
  // The largest font used so far on the line sets its height.
  FLineSize = std::max(FLineSize, FCurrTxtSize.cy);
}

// The size in points to give the font: the document's base, or the node's own size, plus the
// node's delta, held between 1 and the bound, then zoomed. A base of 10 with a delta of 2 at a
// zoom of 1.5 gives 18.
Integer THtmlDocument::EffectiveFontSize(const THtmlContent* ANoeud) {
  Integer Taille = FftSize;
  // With doForceFontSize the sizes of the nodes are ignored, except where a node or one of its
  // ancestors insists through FOverrideFtSize. Deltas still apply, so headings stay larger.
  if (ANoeud->FOverrideFtSize || !FDrawOptions.Contient(TypeDrawOption::doForceFontSize)) {
    if (ANoeud->FFtUnit == TypeParamUnit::puPx && FCanvas != nullptr && ANoeud->FftSize > 0) {
      TFont Police;
      Police.Assign(FCanvas->Font());
      // A negative height is a character height in pixels, and the font converts it into points
      // for the resolution it has taken from the canvas: 16 pixels at 96 dpi are 12 points.
      Police.SetHeight(-ANoeud->FftSize);
      Taille = std::abs(Police.GetSize());
    } else if (ANoeud->FFtUnit == TypeParamUnit::puPt && ANoeud->FftSize > 0) {
      Taille = ANoeud->FftSize;
    }
  }
  Taille += ANoeud->FDeltaFtSize;
  if (Taille == ANoeud->FDeltaFtSize) Taille = FftSize;
  return RealSize(std::clamp(Taille, 1, TaillePoliceMaxHtml));
}

Integer THtmlDocument::CurrentLineHeight() {
  // After ResetLine the height is unknown until a font is applied, so the current node's font is
  // applied again to get it. Without a current node there is nothing to measure with.
  if (FLineSize == 0) {
    if (FCurrContent == nullptr) throw EContentException(ZvDrawHTML_RS_ContenuNul);
    ApplyNodeFont(FCurrContent);
  }
  // Inputs ask for extra room above and below the text, which belongs to the height of the line.
  return FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
}

// Forgets what belongs to one line. It has to follow each move to a new line, or a tall element
// would go on enlarging the lines after it.
void THtmlDocument::ResetLine() {
  FLineSize = 0;
  FIncreaseLineInputTop = 0;
  FIncreaseLineInputBottom = 0;
  FFirstOfTheLine = true;
}

void THtmlDocument::SetCurrentX(TPoint& APosition, Integer AX, Integer& AMaxX) {
  // The position and the largest width reached are updated together, since the width of the
  // document is worked out from the latter.
  APosition.X = AX;
  AMaxX = std::max(AMaxX, AX);
}

void THtmlDocument::UpdateMaxX(const TRect& AExterieur, const TRect& AInterieur, Integer AMaxInterieur,
                               Integer& AMaxX) {
  // Turns the width reached inside a block into that of its parent by adding what the block takes
  // on its right: content reaching 250 in an interior ending at 284, in a zone ending at 300,
  // gives 266.
  AMaxX = std::max(AMaxX, AMaxInterieur + AExterieur.Right - AInterieur.Right);
}

void THtmlDocument::MarkNotFullyVisible(THtmlContent* ANoeud) {
  // If a node is cut, none of its ancestors is fully visible either.
  for (THtmlContent* Noeud = ANoeud; Noeud != nullptr; Noeud = Noeud->FParent)
    Noeud->FFullyVisible = false;
}

// Ends the current line and moves to the start of the next one. False means that the next line has
// no room; the vertical position is then unchanged. On paged output the overflow test may instead
// leave by an exception.
bool THtmlDocument::NewLine(const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FLineSize == 0) FLineSize = FCurrTxtSize.cy;
  const Integer Hauteur = FCurrContent != nullptr ? FCurrContent->GetLineHeight(CurrentLineHeight(), LineSpacingPx)
                                                  : FLineSize + LineSpacingPx;
  Integer X = AZone.Left;
  THtmlBlock* Bloc = FCurrInline != nullptr ? FCurrInline->ParentBlock() : nullptr;
  if (Bloc != nullptr && Bloc->IsAligned()) {
    // The alignment works in two steps: while measuring, the free width of the line just ended is
    // recorded; while painting, the next line starts at the offset that was recorded for it.
    if (FDrawOptions.Contient(TypeDrawOption::doCalcSize))
      Bloc->EndLine(FCurrInline, AZone, APosition);
    else
      X += Bloc->NextLine().LineOffsetX;
  }
  if (OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  SetCurrentX(APosition, X, AMaxX);
  // Still needed for paged output, where OverflowsAt does not compare with the bottom of the zone.
  if (AZone.Bottom < APosition.Y + Hauteur) return false;
  APosition.Y += Hauteur;
  ResetLine();
  // Blanks at the start of a line are not drawn; DrawTextRun reads and resets the flag.
  FIgnoreSpace = true;
  return true;
}

// Does nothing at the left edge, so blocks that follow one another do not add empty lines.
// AFinissant is the block that ends here; while its flag is up, EndLine does not stretch the line,
// as the last line of a justified block keeps its natural spacing.
bool THtmlDocument::EnsureLineStart(const TRect& AZone, TPoint& APosition, Integer& AMaxX, THtmlBlock* AFinissant) {
  if (APosition.X <= AZone.Left) return true;
  if (AFinissant == nullptr) return NewLine(AZone, APosition, AMaxX);
  AFinissant->FEndingBlock = true;
  const bool Resultat = NewLine(AZone, APosition, AMaxX);
  AFinissant->FEndingBlock = false;
  return Resultat;
}

// ---------------------------------------------------------------------------------------------------------
// Pages

bool THtmlDocument::OverflowsAt(Integer ADebut, Integer AFin, const TRect& AZone) {
  // Two ways of working. Without pages the answer is whether AFin lies below the zone. With pages
  // the answer is false and a new page is arranged instead: recorded as a cut while measuring,
  // started through NewPage while painting. After a page break has been declared nothing more is
  // tested.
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
    // The end of the element is compared with the height of the page, counted from the top of the
    // drawing area.
    if (HauteurPage < AFin - FDestRect.Top) {
      const Integer DerniereCoupe = FSuggestedCuts.empty() ? 0 : FSuggestedCuts.back();
      // While measuring, everything lies on one long strip, so a new cut is made only when the
      // element ends a full page height or more below the last one. For a page of 800 and a cut at
      // 790, the next is made for an element that ends at 1590 or beyond.
      if (!Mesure || AFin >= DerniereCoupe + HauteurPage) {
        if (Mesure) FSuggestedCuts.push_back(ADebut);
        NewPage(ADebut);
      }
    }
  }
  FSizeOverflow = Resultat;
  return Resultat;
}

// While painting, moves the counters on to the next page and leaves the whole recursion by an
// exception, which Draw catches and reports as deNotFinished; the caller then draws again for the
// next page. While measuring, only the place of the cut is noted.
void THtmlDocument::NewPage(Integer AY) {
  if (!FDrawOptions.Contient(TypeDrawOption::doMultiPages) || FPageBreak) return;
  FCurrentCut = AY;
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) return;
  FLastPageY += AY;
  ++FPageIndex;
  FPageBreak = true;
  throw EMultiPageException(ZvDrawHTML_RS_NouvellePage);
}

void THtmlDocument::SetPagesHeights(const std::vector<Integer>& AHauteurs, Integer ATaillePage) {
  FPagesHeights = AHauteurs;
  FPageSize = ATaillePage;
}

// ---------------------------------------------------------------------------------------------------------
// Layout and painting

namespace {

// The anti-aliased painter stands for GDI+: off when printing, and where the system restrictions forbid it.
bool AnticrenelageAutorise(TypeDrawOptions AOptions) {
  return !AOptions.Contient(TypeDrawOption::doPrintMode) && !RestrictionsApi().SansGDIPlus;
}

}  // namespace

TRect THtmlDocument::Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors) {
  // The state of the canvas is saved by hand because colours have to go back on every path, errors
  // included, while the font itself is put back at the very end.
  TFont PoliceSauvee;
  PoliceSauvee.Assign(ACanvas.Font());
  const TColor Brosse = ACanvas.Brush().GetColor();
  const TBrushStyle StyleBrosse = ACanvas.Brush().GetStyle();
  const TColor Crayon = ACanvas.Pen().GetColor();
  const TPenStyle StyleCrayon = ACanvas.Pen().GetStyle();
  const Integer LargeurCrayon = ACanvas.Pen().GetWidth();
  TCanvas* const CanvasPrecedent = FCanvas;
  FCanvas = &ACanvas;
  AErrors = {};
  // Until something is laid out the result has no height, which is also what an empty or
  // unreadable document gives.
  TRect Resultat = ARect;
  Resultat.Bottom = Resultat.Top;
  FDrawOptions = AOptions;
  FDestRect = ARect;
  FLoaded = false;
  FPageBreak = false;
  FSizeOverflow = false;
  QElapsedTimer Chrono;
  Chrono.start();
  const bool Mesure = AOptions.Contient(TypeDrawOption::doCalcSize);
  // Set before the document is parsed, because ParseLength multiplies the lengths by it while
  // reading them. The printer gives its own resolution through the font of the canvas, the screen
  // through Screen.
  FCnvsFontRatio = (AOptions.Contient(TypeDrawOption::doPrintMode) ? ACanvas.Font().GetPixelsPerInch()
                                                                   : Screen().GetPixelsPerInch()) /
                   96.0;
  // The options are put back too, since an error in the middle of a background pass can leave
  // doCalcSize switched on. The anti-aliased painter works on the canvas and is released before
  // FCanvas changes.
  const auto RestaurerCouleurs = [&]() {
    FDrawOptions = AOptions;
    ACanvas.Font().SetColor(PoliceSauvee.GetColor());
    ACanvas.Brush().SetColor(Brosse);
    ACanvas.Brush().SetStyle(StyleBrosse);
    ACanvas.Pen().SetColor(Crayon);
    ACanvas.Pen().SetStyle(StyleCrayon);
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  };
  if (!DocumentReady()) {
    try {
      // Parsing that fails is reported in AErrors and not thrown. The document is then not ready,
      // and the test further down ends the drawing after the background.
      PrepareDocument();
    } catch (const Exception&) {
      AErrors.Include(TypeDrawError::deNotFinished);
    }
  }
  if (!Mesure && !AOptions.Contient(TypeDrawOption::doDoNotEraseBkg)) {
    const TColor Fond = ColorBack() == clNone || StyleBrosse == TBrushStyle::bsClear ? CouleurFondPage() : ColorBack();
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(Fond);
    FCouleurFondCourante = Fond;
    ACanvas.FillRect(ARect);
  }
  // The program may paint over the background here, before any content; it is not called for a
  // measure.
  if (!Mesure && OnBackgroundReady) OnBackgroundReady(this, ACanvas, ARect);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (!DocumentReady()) {
    RestaurerCouleurs();
    return Resultat;
  }
  const Integer Marge = DocMargin();
  FDestRect = Rect(ARect.Left + Marge, ARect.Top + Marge, ARect.Right - Marge, ARect.Bottom - Marge);
  FSuggestedCuts.clear();
  // The root gets the two rectangles that blocks have, empty for the moment; the real ones are set
  // at the end.
  FRects.assign(2, Rect(FDestRect.Left, FDestRect.Top, FDestRect.Left, FDestRect.Top));
  if (AnticrenelageAutorise(AOptions)) FGraphics = CreerGraphicsGdiPlus(ACanvas);
  ResetLine();
  Integer MaxX = 0;
  FCurrentCut = 0;
  FCurrTxtSize = {};
  FCurrContent = nullptr;
  FLastBlock = nullptr;
  FCurrInline = nullptr;
  // The rectangles of the last drawing are removed from all nodes, so that one which no longer
  // finds room is not found by hit tests at its old place.
  for (THtmlContent* Noeud : FNoeuds) {
    Noeud->FFullyVisible = true;
    Noeud->FRects.clear();
    Noeud->FCalcRects.clear();
    Noeud->FDrawBorderRect = {};
  }
  FFullyVisible = true;
  if (FftName.isEmpty()) FftName = ACanvas.Font().GetName();
  if (FftSize == 0) FftSize = ACanvas.Font().GetSize();
  TPoint Position = FDestRect.TopLeft();
  // A measure and a drawing without pages start from the top with clean counters; the page heights
  // are dropped as well and have to be given again before printing.
  if (!AOptions.Contient(TypeDrawOption::doMultiPages) || Mesure) {
    FLastPageY = 0;
    FPageIndex = 0;
    FSumTopPages = 0;
    FPagesHeights.clear();
    if (Mesure)
      FDestRect.Bottom = FDestRect.Top + 65535;
    else
      FPageSize = 0;
  } else if (FLastPageY < 1) {
    FLastPageY = 0;
    FPageIndex = 0;
    FSumTopPages = FDestRect.Top;
    // The first page can be painted only after the page heights have been supplied through
    // SetPagesHeights.
    if (FPagesHeights.empty()) {
      RestaurerCouleurs();
      throw EMultiPageException(ZvDrawHTML_RS_PagesManquantes);
    }
  } else {
    if (FLastPageY > 65534) {
      RestaurerCouleurs();
      throw EContentException(ZvDrawHTML_RS_DepassementImpression);
    }
    // The whole document is laid out again, shifted up so that the place of the cut falls on the
    // top of the area. With the top at 10 and a cut at 810, the second page starts at 10 + 10 -
    // 810 = -790, and what stood at 810 comes to 10.
    Position.Y = FDestRect.Top + FSumTopPages - FLastPageY;
    FSumTopPages += FDestRect.Top;
  }
  try {
    if (!DrawChildren(this, FDestRect, Position, MaxX)) AErrors.Include(TypeDrawError::deNotFinished);
  } catch (const EMultiPageException&) {
    // A page break is the normal way out of a page that is not the last one.
    AErrors.Include(TypeDrawError::deNotFinished);
  } catch (...) {
    // The canvas gets its colours back before the error goes on.
    RestaurerCouleurs();
    throw;
  }
  RestaurerCouleurs();
  // The content ends at the current position or at the last cut, whichever is lower.
  Resultat.Bottom = std::max(Position.Y, FCurrentCut) + Marge;
  // An unfinished last line is not yet in the position, which still points to its top, so its
  // height is added.
  if (!AOptions.Contient(TypeDrawOption::doMultiPages) && Position.X > FDestRect.Left)
    Resultat.Bottom += FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
  if (MaxX > 0)
    Resultat.Right = MaxX + Marge;
  else
    Resultat.Right = (Position.X > FDestRect.Left && Resultat.Bottom > FDestRect.Bottom ? Position.X : FDestRect.Left) +
                     Marge;
  FRects = {Rect(FDestRect.Left, FDestRect.Top, FDestRect.Right, Resultat.Bottom),
            Rect(FDestRect.Left, FDestRect.Top, Resultat.Right, Position.Y)};
  FDrawingTime = Chrono.nsecsElapsed() / 1e9;
  // Only a painting leaves positions that redrawing and the debug borders can use.
  FLoaded = !Mesure;
  ACanvas.Font().SetSize(PoliceSauvee.GetSize());
  ACanvas.Font().SetName(PoliceSauvee.GetName());
  ACanvas.Font().SetStyle(PoliceSauvee.GetStyle());
  ACanvas.Pen().SetWidth(LargeurCrayon);
  return Resultat;
}

bool THtmlDocument::DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  // A zone without width holds nothing. The node counts as placed if it hides its overflow, and as
  // not finished otherwise.
  if (AZone.Width() < 1) return ANoeud->ClipsOverflow();
  ApplyNodeFont(ANoeud);
  FIgnoreSpace = true;
  if (ANoeud == this) {
    // The height of "M" in the document's font is the unit for list indents, marker gaps and the
    // legend; it must be taken after the root's font has been applied.
    FDefaultCharHeight = FCanvas != nullptr ? FCanvas->TextExtent(u"M"_s).cy : 0;
    LineSpacingPx = RealDPISize(LineSpacingBase());
  }
  // The children may change under a search only, never while drawing: the list is read as it stands.
  for (size_t Indice = 0; Indice < ANoeud->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ANoeud->FChildNodes[Indice];
    const bool Place = DrawNode(Enfant, AZone, APosition, AMaxX, false);
    AMaxX = std::max(AMaxX, APosition.X);
    // A child that hides its overflow has dealt with the lack of room itself, so its siblings go
    // on. For any other the drawing stops here and the false result travels up to Draw.
    if (Place || Enfant->ClipsOverflow()) continue;
    MarkNotFullyVisible(ANoeud);
    return false;
  }
  return true;
}

bool THtmlDocument::DrawNode(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX,
                             bool ARedessin) {
  // While painting, the place and the state of the line are stored in the node before it is drawn;
  // ReDrawNode starts again from exactly these values.
  const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  if (!Mesure) {
    ANoeud->FBckUpTopLeftPos = APosition;
    ANoeud->FBckUpDrawingRect = AZone;
    ANoeud->FBckUpLineSize = FLineSize;
    ANoeud->FBckUpIncreaseLineInputTop = FIncreaseLineInputTop;
    ANoeud->FBckUpIncreaseLineInputBottom = FIncreaseLineInputBottom;
    ANoeud->FBckUpBrushColor = FCouleurFondCourante;
    ANoeud->FBckUpFirstOfTheLine = FFirstOfTheLine;
  }
  // A hidden node takes no room and counts as placed.
  if (ANoeud->FHidden) return true;
  if (ANoeud->EstBloc()) {
    auto* Bloc = static_cast<THtmlBlock*>(ANoeud);
    Bloc->FEndingBlock = false;
    FIgnoreSpace = true;
    ApplyNodeFont(Bloc);
    // With no height of its own yet, the block only checks that its starting point is still inside
    // the zone.
    if (OverflowsAt(APosition.Y, APosition.Y, AZone)) return false;
    if (Bloc->FDrawFunc == TypeDrawFunc::dfNone) return true;
    THtmlBlock* AligneCourant = nullptr;
    // The block of the inline node drawn before, when it is aligned: its line is interrupted by
    // the block that begins now and needs closing.
    if (!ARedessin && FCurrInline != nullptr && FCurrInline->ParentBlock()->IsAligned())
      AligneCourant = FCurrInline->ParentBlock();
    if (!Mesure) {
      // Line offsets from an earlier measure are good as long as the zone has the same width; only
      // the pixels left over by justification have to be restored.
      if (Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FBkpLinesRect.Width() == AZone.Width()) {
        Bloc->ResetJustify();
      } else if (Bloc->IsAligned()) {
        // Otherwise the block is measured on the spot: its routine runs with doCalcSize on and on
        // copies of the position, so that nothing is painted and the real position does not move.
        FDrawOptions.Include(TypeDrawOption::doCalcSize);
        Bloc->BeginLines();
        Bloc->FBkpLinesRect = AZone;
        TPoint Copie = APosition;
        Integer CopieMax = AMaxX;
        FCurrInline = nullptr;
        try {
          // An error here leaves the offsets incomplete, and the lines without one are then
          // painted from the left. The option must be switched off again in any case, hence the
          // catch.
          LancerRoutine(Bloc, AZone, Copie, CopieMax);
        } catch (const Exception&) {
        }
        FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
        Bloc->ResetJustify();
      }
      if (Bloc->IsAligned()) {
        Bloc->FLinesIndex = 0;
        Bloc->FOffsetNextInline = true;
      }
      // Once the inner block is done, the surrounding one continues on a new line and needs that
      // line's offset.
      if (AligneCourant != nullptr) AligneCourant->FOffsetNextInline = true;
    } else if (Bloc->IsAligned()) {
      Bloc->BeginLines();
      Bloc->FBkpLinesRect = AZone;
    } else if (AligneCourant != nullptr && AligneCourant->FLinesInfo != nullptr) {
      // Measuring counterpart of the lines above: the interrupted line is recorded, so that the
      // ranks agree between measuring and painting.
      AligneCourant->EndLine(FCurrInline, AZone, APosition);
    }
    // The first line of the new block must not be ascribed to an inline node that stands before
    // it.
    FCurrInline = nullptr;
    const bool Resultat = LancerRoutine(Bloc, AZone, APosition, AMaxX);
    FLastBlock = Bloc;
    // The children have changed the font; what follows the block on the same level starts from the
    // block's own again, on a fresh line.
    ApplyNodeFont(Bloc);
    ResetLine();
    return Resultat;
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  FCurrInline = Inline;
  // A line break and a rule keep the current font, since a font of their own would alter the
  // height of the line they end.
  if (Inline->FKind != TypeHtmlInLine::hiBr && Inline->FKind != TypeHtmlInLine::hiHr) ApplyNodeFont(Inline);
  THtmlBlock* Bloc = Inline->ParentBlock();
  // The first inline node of an aligned block, or the first after an inner block, moves to the
  // offset of its line. The lines after that get theirs from NewLine. A rule spans the zone and is
  // not shifted, though its line is counted.
  if (!Mesure && Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FOffsetNextInline) {
    Bloc->FOffsetNextInline = false;
    const Integer Decalage = Bloc->NextLine().LineOffsetX;
    if (Inline->FKind != TypeHtmlInLine::hiHr) APosition.X += Decalage;
  }
  if (OverflowsAt(APosition.Y, APosition.Y, AZone)) return false;
  // The stored position is corrected to include the offset, as a redrawn node does not ask for it
  // again.
  if (!Mesure) Inline->FBckUpTopLeftPos = APosition;
  const bool Resultat = LancerRoutine(Inline, AZone, APosition, AMaxX);
  Inline->DrawFrame();
  // Room for the frame's right edge, also when measuring, so that the measure holds what is painted.
  if (Inline->HasBorder()) SetCurrentX(APosition, APosition.X + 2, AMaxX);
  // Restores the node's font after its children, so the height of the line does not depend on the
  // last of them.
  ApplyNodeFont(Inline);
  if (APosition.X > AZone.Left) FFirstOfTheLine = false;
  return Resultat;
}

// Turns the stored enumerator into a call. Blocks with dfNone do not come this far, because
// DrawNode has returned before.
bool THtmlDocument::LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (ANoeud->EstBloc()) {
    auto* Bloc = static_cast<THtmlBlock*>(ANoeud);
    switch (Bloc->FDrawFunc) {
    case TypeDrawFunc::dfDrawFieldSet: return DrawFieldSet(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawCaption: return DrawCaption(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawHeading: return DrawHeading(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawBlockquote: return DrawBlockquote(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawList: return DrawList(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawTable: return DrawTable(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawListItem: return DrawListItem(Bloc, AZone, APosition, AMaxX);
    default: return DrawDivision(Bloc, AZone, APosition, AMaxX);
    }
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  switch (Inline->FDrawFunc) {
  case TypeDrawFunc::dfDrawTextRun: return DrawTextRun(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawLineBreak: return DrawLineBreak(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawHorizontalRule: return DrawHorizontalRule(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawImage: return DrawImage(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawPelmFontGlyph: return DrawPelmFontGlyph(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawInput: return DrawInput(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawSelect: return DrawSelect(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawTextArea: return DrawTextArea(Inline, AZone, APosition, AMaxX);
  default: return DrawInlineContainer(Inline, AZone, APosition, AMaxX);
  }
}

namespace {

bool ParentEst(const THtmlContent* ANoeud, TypeHtmlsBlock AGenres) {
  return THtmlDocument::TestBlockType(ANoeud->Parent(), AGenres);
}

// Inside these blocks a nested one follows directly, without an empty line before or after it.
constexpr TypeHtmlsBlock GenresSansInterligne{TypeHtmlBlock::hbP, TypeHtmlBlock::hbLi, TypeHtmlBlock::hbBlockquote};

}  // namespace

// The space around paragraphs and quotations. On opening it goes to the start of a line, sets up
// the rectangles and adds an empty line; on closing it ends the last line and adds one again.
// Compact mode leaves out the empty lines.
bool THtmlDocument::BlockBreak(THtmlBlock* ABloc, bool AOuverture, const TRect& AZone, TPoint& APosition,
                               Integer& AMaxX) {
  const bool Compact = FDrawOptions.Contient(TypeDrawOption::doCompactMode);
  if (AOuverture) {
    if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
    InitBlockRects(ABloc, AZone, APosition);
    // After a paragraph or a quotation the empty line is already there, so the gap between two
    // paragraphs is one line and not two.
    if (TestBlockType(FLastBlock, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbBlockquote}) ||
        ParentEst(ABloc, GenresSansInterligne) || Compact)
      return true;
    return NewLine(AZone, APosition, AMaxX);
  }
  // In compact mode a block in which no text was drawn takes no line at all.
  if (!FTextHappened && Compact) {
    APosition.X = AZone.Left;
    return true;
  }
  if (!EnsureLineStart(AZone, APosition, AMaxX, ABloc)) return false;
  if (ParentEst(ABloc, GenresSansInterligne) || Compact) return true;
  return NewLine(AZone, APosition, AMaxX);
}

// Gives the block its two rectangles, both without height until FinishBlockRects: the first covers
// the whole width of the zone and the second lies inside the margins, for border and background.
void THtmlDocument::InitBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TPoint& APosition) {
  const Integer Largeur = AZone.Width();
  ABloc->FRects = {Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y),
                   Rect(AZone.Left + ABloc->MarginLeft(Largeur), APosition.Y + ABloc->MarginTop(),
                        AZone.Right - ABloc->MarginRight(Largeur), APosition.Y)};
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {ABloc->FRects[0]};
}

// Closes the rectangles once the content is laid out and moves the position below the block. For
// an interior from 20 to 100, a padding of 5, a border of 2 and a margin of 10, the second
// rectangle reaches 107 and the first 117.
void THtmlDocument::FinishBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TRect& AInterieur,
                                     TPoint& APosition) {
  if (ABloc->FRects.size() < 2) InitBlockRects(ABloc, AZone, APosition);
  TRect& Exterieur = ABloc->FRects[0];
  TRect& Bordure = ABloc->FRects[1];
  if (ABloc->ClipsOverflow()) {
    Exterieur.Bottom = Bordure.Bottom = AInterieur.Bottom;
  } else {
    const Integer Hauteur = ABloc->GetSize(AZone, false).cy;
    // The declared height is a minimum: content that goes further down makes the block taller.
    Exterieur.Bottom = Hauteur > 0 && AInterieur.Top + Hauteur > APosition.Y ? AInterieur.Top + Hauteur : APosition.Y;
    // When nothing found room, the block is shown down to the bottom of its interior and not as an
    // empty strip.
    if (FSizeOverflow && Exterieur.Bottom <= Exterieur.Top) Exterieur.Bottom = AInterieur.Bottom;
    Bordure.Bottom = Exterieur.Bottom + ABloc->PaddingBottom() + ABloc->BorderSize();
    Exterieur.Bottom += ABloc->LostBottom();
  }
  const Integer Epaisseur = ABloc->BorderSize();
  Bordure.Right = AInterieur.Right + ABloc->PaddingRight(AZone.Width()) + Epaisseur;
  // Half the border is taken off each side because the pen is centred on the rectangle.
  Bordure = Rect(Bordure.Left + Epaisseur / 2, Bordure.Top + Epaisseur / 2, Bordure.Right - Epaisseur / 2,
                 Bordure.Bottom - Epaisseur / 2);
  APosition = TPoint{AZone.Left, Exterieur.Bottom};
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) ABloc->FCalcRects = {Exterieur};
}

// The background has to be under the content, but its height is known only after the content is
// laid out. So doCalcSize is switched on for a first pass, and true obliges the caller to call
// PaintBackground, which switches it off again. Inside a measure no second pass is needed.
bool THtmlDocument::NeedsBackgroundPass(const THtmlBlock* ABloc) {
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize) || ABloc->ColorBack() == clNone) return false;
  FDrawOptions.Include(TypeDrawOption::doCalcSize);
  return true;
}

// Second half of the work begun by NeedsBackgroundPass: fills the rectangle that is now known,
// then draws the children for real from the same starting point. APremier skips a legend, which
// its fieldset paints itself.
void THtmlDocument::PaintBackground(THtmlBlock* ABloc, const TRect& AInterieur, size_t APremier) {
  FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
  if (FCanvas != nullptr && ABloc->FRects.size() > 1) {
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->Brush().SetColor(ABloc->ColorBack());
    FCanvas->FillRect(ABloc->FRects[1]);
  }
  FCouleurFondCourante = ABloc->ColorBack();
  TPoint Position = AInterieur.TopLeft();
  Integer MaxX = AInterieur.Left;
  // The line state is put back to what it was before the first pass, so that both passes break the
  // lines at the same places.
  ResetLine();
  ApplyNodeFont(ABloc);
  FIgnoreSpace = true;
  try {
    for (size_t Indice = APremier; Indice < ABloc->FChildNodes.size(); ++Indice)
      DrawNode(ABloc->FChildNodes[Indice], AInterieur, Position, MaxX, false);
  } catch (const Exception&) {
  }
}

bool THtmlDocument::DrawDivision(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const bool Paragraphe = ABloc->FKind == TypeHtmlBlock::hbP;
  if (Paragraphe) {
    if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  } else {
    if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
    InitBlockRects(ABloc, AZone, APosition);
  }
  // Tells whether anything visible is drawn in the block: an empty division then does not open a
  // line of its own.
  FTextHappened = false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  // A block whose declared height has no room is not begun at all.
  if (OverflowsAt(APosition.Y, Interieur.Top + ABloc->GetSize(AZone, false).cy + ABloc->LostBottom(), AZone))
    return false;
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  // When nothing is on the current line, the position goes back to the edge, which keeps the step
  // below from adding a line.
  if (FFirstOfTheLine) APosition.X = Interieur.Left;
  if (Paragraphe)
    BlockBreak(ABloc, false, Interieur, APosition, MaxInterieur);
  else if (FTextHappened)
    EnsureLineStart(Interieur, APosition, MaxInterieur, ABloc);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  // The filling follows FinishBlockRects, which gives it its rectangle, and precedes the frame,
  // which it would otherwise cover.
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool THtmlDocument::DrawHeading(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  // Called even at the start of a line, where it leaves an empty line above the heading.
  if (!NewLine(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  Integer MaxInterieur = Interieur.Left;
  const bool Resultat = DrawChildren(ABloc, Interieur, APosition, MaxInterieur);
  UpdateMaxX(AZone, Interieur, MaxInterieur, AMaxX);
  NewLine(Interieur, APosition, MaxInterieur);
  FinishBlockRects(ABloc, AZone, Interieur, APosition);
  if (Fond) PaintBackground(ABloc, Interieur, 0);
  ABloc->DrawFrame();
  return Resultat;
}

bool THtmlDocument::DrawBlockquote(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!BlockBreak(ABloc, true, AZone, APosition, AMaxX)) return false;
  // The indent is three line heights on each side: with lines of 16 the text is 48 narrower on the
  // left and on the right.
  const Integer Retrait = 3 * CurrentLineHeight();
  const TSize Taille = ABloc->GetSize(AZone, true);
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

bool THtmlDocument::DrawInlineContainer(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const Integer Largeur = AZone.Width();
  // Moves along the line by margin, padding and border, on a new line if they do not fit. It is
  // used before and after the children, which are drawn in the zone of the parent and may wrap
  // within it.
  const auto Avancer = [&](Integer ADecalage) {
    if (APosition.X + ADecalage > AZone.Right && !NewLine(AZone, APosition, AMaxX)) return false;
    SetCurrentX(APosition, APosition.X + ADecalage, AMaxX);
    return true;
  };
  if (!Avancer(ANoeud->MarginLeft(Largeur) + ANoeud->PaddingLeft(Largeur) + ANoeud->BorderSize())) return false;
  // A strip without width at the starting point, for the frame of a node whose children leave no
  // rectangles.
  if (ANoeud->HasBorder())
    ANoeud->FDrawBorderRect = Rect(APosition.X, APosition.Y, APosition.X, APosition.Y + CurrentLineHeight());
  const bool Resultat = DrawChildren(ANoeud, AZone, APosition, AMaxX);
  if (!Avancer(ANoeud->MarginRight(Largeur) + ANoeud->PaddingRight(Largeur) + ANoeud->BorderSize())) return false;
  return Resultat;
}

bool THtmlDocument::DrawLineBreak(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const bool Resultat = NewLine(AZone, APosition, AMaxX);
  // Covers the space at the start of the new line; frames of inline nodes leave it out.
  ANoeud->FRects = {Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y + LineSpacingPx)};
  return Resultat;
}

namespace {

// The characters after which a line may be broken. The non-breaking space is not among them, so
// the words it joins stay together.
bool EstSeparateur(QChar C) {
  switch (C.unicode()) {
  case 0:
  case u'\r':
  case u' ':
  case u'!':
  case u')':
  case u',':
  case u'-':
  case u'.':
  case u':':
  case u'?':
  case u']':
  case u'}':
  case 0x00A1:
  case 0x00BB:
  case 0x00BF: return true;
  default: return false;
  }
}

}  // namespace

// Cuts the text into pieces, each a word with the separators after it, and places them one by one:
// "Bonjour, le chat" gives "Bonjour, ", "le " and "chat". Punctuation thus does not begin a line
// unless it begins the text.
bool THtmlDocument::DrawTextRun(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  ANoeud->FRects.clear();
  ANoeud->FCalcRects.clear();
  ANoeud->FTextArray.clear();
  // The run is drawn with the font of its parent; only under a subscript or superscript does it
  // have a size of its own.
  if (ANoeud->FParent != nullptr) ApplyNodeFont(ANoeud->FParent);
  if (ANoeud->FCumulDeltaFtSize && FCanvas != nullptr) FCanvas->Font().SetSize(EffectiveFontSize(ANoeud));
  if (ANoeud->FTextAngle % 360 != 0) return DrawRotatedText(ANoeud, AZone, APosition, AMaxX);
  // With a solid brush DrawPiece would fill the background after the shadow and cover it.
  if (ANoeud->FShadowText == TypeOnOffNot::SetOn && FCanvas != nullptr) FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  const String& Texte = ANoeud->FClearText;
  bool LignePleine = false;
  bool Arret = false;
  qsizetype Position = 0;
  while (Position < Texte.size() && !Arret) {
    const qsizetype Debut = Position;
    while (Position < Texte.size() && !EstSeparateur(Texte[Position]))
      ++Position;
    const qsizetype FinMot = Position;
    bool RetourChariot = false;
    while (Position < Texte.size() && EstSeparateur(Texte[Position])) {
      // A carriage return forces a new line. It ends the piece and is then skipped, not drawn.
      if (Texte[Position] == u'\r') {
        RetourChariot = true;
        break;
      }
      ++Position;
    }
    String Morceau = Texte.mid(Debut, Position - Debut);
    if (RetourChariot) ++Position;
    // The preceding piece filled its line. The change of line waits until there is really another
    // piece, so a text that ends there adds no empty line.
    if (LignePleine) {
      LignePleine = false;
      if (!NewLine(AZone, APosition, AMaxX)) return false;
    }
    // Preformatted text keeps its blanks at the start of a line.
    if (FIgnoreSpace && ANoeud->FPreStyle) FIgnoreSpace = false;
    bool Dessiner = true;
    if (FIgnoreSpace) {
      // At the start of a line a piece of several blanks is dropped, and the blanks before a word
      // are removed. A piece that is a single blank stays, as it may be all there is between two
      // nodes.
      const bool SansMot = FinMot == Debut;
      if (SansMot && Morceau != u" "_s &&
          std::all_of(Morceau.begin(), Morceau.end(), [](QChar C) { return C == u' '; }))
        Dessiner = false;
      else
        while (Morceau.startsWith(u' ') && Morceau.size() > 1)
          Morceau.remove(0, 1);
      FIgnoreSpace = false;
    }
    if (Dessiner && !Morceau.isEmpty() && !DrawPiece(ANoeud, Morceau, AZone, APosition, AMaxX, LignePleine, Arret))
      return false;
    if (RetourChariot && !NewLine(AZone, APosition, AMaxX)) return false;
  }
  return true;
}

// Draws a turned text as one unbreakable box, with no division into lines. The vertical room it
// takes becomes the height of the line.
bool THtmlDocument::DrawRotatedText(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const String& Texte = ANoeud->FClearText;
  // Brings negative angles into the range from 0 to 359, so -90 becomes 270.
  const Integer Angle = (ANoeud->FTextAngle % 360 + 360) % 360;
  const TSize Etendue = FCanvas->TextExtent(Texte);
  const Integer L = Etendue.cx;
  const Integer H = Etendue.cy;
  const double Radians = Angle * std::numbers::pi / 180;
  // An estimate of the box: the projection of the length plus one text height. For a length of 100
  // and a height of 20 at 90 degrees it gives 20 by 120, which the case for 90 below reduces to 20
  // by 100.
  const auto Largeur = static_cast<Integer>(std::lround(std::abs(std::cos(Radians)) * L + H));
  const auto Hauteur = static_cast<Integer>(std::lround(std::abs(std::sin(Radians)) * L + H));
  // A new line helps only if something already stands on this one; at the left edge a text that is
  // too wide is drawn where it is.
  if (APosition.X + Largeur > AZone.Right && APosition.X > AZone.Left && !NewLine(AZone, APosition, AMaxX))
    return false;
  const Integer X = APosition.X;
  const Integer Y = APosition.Y;
  // Where the turned text starts, and the box it covers, by quadrant.
  TPoint Origine{X + H / 2, Y};
  TSize Boite{Largeur, Hauteur};
  if (Angle == 45) {
    Boite.cx -= H / 2;
  } else if (Angle > 45 && Angle <= 90) {
    Origine = {X + H, Y};
    if (Angle == 90) Boite.cy -= H;
  } else if (Angle > 90 && Angle < 180) {
    Origine = {X + Largeur, Y + H};
  } else if (Angle == 180) {
    Origine = {X + Largeur - H, Y + H};
    Boite.cx -= H;
  } else if (Angle > 180 && Angle <= 270) {
    Origine = {X + Largeur - H, Y + Hauteur - (Angle == 270 ? H : 0)};
    if (Angle == 270) Boite.cy -= H;
  } else if (Angle > 270) {
    Origine = {X, Y + Hauteur - H};
  }
  const TRect Cadre = Bounds(X, Y, Boite.cx, Boite.cy);
  FTextHappened = true;
  // The position advances by one text height and not by the width of the box, so slanted texts can
  // follow one another closely, as in column headings.
  APosition.X = std::min(Cadre.Left + H, Cadre.Right);
  AMaxX = std::max(AMaxX, Cadre.Right);
  FLineSize = std::max(FLineSize, Cadre.Height());
  // The place is settled by now, and a measure needs no more.
  if (FDrawOptions.Contient(TypeDrawOption::doCalcSize)) return true;
  ANoeud->FRects = {Cadre};
  if (QPainter* const Peintre = FCanvas->Peintre()) {
    // A clockwise turn, the text's top-left at the origin.
    Peintre->save();
    Peintre->setRenderHint(QPainter::TextAntialiasing, true);
    Peintre->translate(Origine.X, Origine.Y);
    Peintre->rotate(Angle);
    Peintre->setPen(CouleurVersQColor(FCanvas->Font().GetColor()));
    Peintre->drawText(QRect(0, 0, L, H), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Texte);
    Peintre->restore();
  }
  return true;
}

// Places one piece: chooses the line, draws shadow, background and text, and moves on.
// ALignePleine asks for a new line before the next piece; AArret ends the run without an error,
// for text that is cut off where overflow is hidden.
bool THtmlDocument::DrawPiece(THtmlInLine* ANoeud, const String& AMorceau, const TRect& AZone, TPoint& APosition,
                              Integer& AMaxX, bool& ALignePleine, bool& AArret) {
  const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  const bool Coupe = ANoeud->FOverflowAttribute == TypeOverflowAttribute::oaHidden;
  const bool SansRetour = ANoeud->FWhiteSpace == TypeWhiteSpace::whsNoWrap;
  const TSize Etendue = FCanvas->TextExtent(AMorceau);
  const Integer Hauteur = FCurrTxtSize.cy;
  const bool TropLarge = Etendue.cx > AZone.Width();
  // A piece wider than the zone gets a line to itself and is cut there; a piece that would merely
  // not fit on the rest of the line goes to the next.
  if ((TropLarge && APosition.X > AZone.Left) || (!TropLarge && APosition.X + Etendue.cx > AZone.Right)) {
    // On the last line that has room, the piece stays and is shortened by the drawing format
    // instead of being moved out of sight. With a bottom at 100, a height of 16 and a spacing of
    // 3, a line at 70 is the last one: it ends at 86, and the next would end at 105.
    if (APosition.Y + Hauteur <= AZone.Bottom && APosition.Y + 2 * Hauteur + LineSpacingPx > AZone.Bottom &&
        !FDrawOptions.Contient(TypeDrawOption::doMultiPages) && !Mesure) {
      ALignePleine = true;
    } else if (!SansRetour && !NewLine(AZone, APosition, AMaxX)) {
      // Without room for a new line, hidden overflow simply ends the text; otherwise, and on paged
      // output, the failure is passed on.
      if (!Coupe || FDrawOptions.Contient(TypeDrawOption::doMultiPages)) return false;
      MarkNotFullyVisible(ANoeud);
      AArret = true;
      return true;
    }
  }
  // On a single unwrapped line nothing more can be seen beyond the right edge.
  if (SansRetour && Coupe && APosition.X > AZone.Right) {
    MarkNotFullyVisible(ANoeud);
    AArret = true;
    return true;
  }
  if (OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  const Integer Blanc = FCurrTxtSize.cx;
  // The right edge is filled in below, according to whether the text may wrap.
  TRect Boite = Rect(APosition.X, APosition.Y, 0, APosition.Y + Hauteur);
  if (SansRetour)
    Boite.Right = Coupe ? AZone.Right : FDestRect.Right;
  else
    Boite.Right = std::min(APosition.X + Etendue.cx + Blanc, AZone.Right);
  // A box narrower than the text means that part of it is cut, and the ancestors are told as well.
  if (Boite.Width() < Etendue.cx) MarkNotFullyVisible(ANoeud);
  // Blanks alone do not count as text, so a block that holds nothing else can still be treated as
  // empty.
  if (std::any_of(AMorceau.begin(), AMorceau.end(), [](QChar C) { return C != u' '; })) FTextHappened = true;
  if (ANoeud->FVAlign == TypeVAlignment::vaAlignTop || ANoeud->FVAlign == TypeVAlignment::vaAlignBottom) {
    // The font's height is negative, so the sum is the difference between the line and the
    // characters: 16 and -13 give 3. A superscript is raised by half of it and a subscript is
    // lowered by all of it, which also makes the line taller.
    const Integer Ecart = std::abs(Hauteur + FCanvas->Font().GetHeight());
    if (ANoeud->FVAlign == TypeVAlignment::vaAlignTop) {
      Boite.Top -= Ecart / 2;
      Boite.Bottom = Boite.Top + Hauteur;
    } else {
      Boite.Top += Ecart;
      Boite.Bottom += Ecart;
      FLineSize = std::max(FLineSize, Etendue.cy + Ecart);
    }
  }
  if (!Mesure) {
    // Without wrapping and without hidden overflow the text runs on past its box. In the other
    // cases the node's text overflow decides between cutting at the edge and an ellipsis.
    Cardinal Format = DT_NOPREFIX | DT_NOCLIP;
    if (!SansRetour || Coupe) {
      if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaClip) Format = DT_NOPREFIX | DT_WORDBREAK;
      if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaEllipsis)
        Format = DT_NOPREFIX | DT_NOCLIP | DT_WORD_ELLIPSIS;
    }
    // The shadow goes first, so that the text lies over it; the font colour is borrowed and given
    // back.
    if (ANoeud->FShadowText == TypeOnOffNot::SetOn) {
      const TColor Couleur = FCanvas->Font().GetColor();
      TRect Ombre = Boite;
      Ombre.Offset(ANoeud->RealDPISize(ANoeud->FShadowSize.cx), ANoeud->RealDPISize(ANoeud->FShadowSize.cy));
      FCanvas->Font().SetColor(ANoeud->FShadowClr);
      FCanvas->DrawText(AMorceau, Ombre, Format);
      FCanvas->Font().SetColor(Couleur);
    }
    TRect Dessin = Boite;
    if (FCanvas->Brush().GetStyle() == TBrushStyle::bsClear) {
      FCanvas->DrawText(AMorceau, Dessin, Format);
    } else {
      TRect Fond = Boite;
      // The text is measured first so that the background covers the piece and not the wider box,
      // and does not pass the edge of the zone.
      FCanvas->DrawText(AMorceau, Fond, Format | DT_CALCRECT);
      Fond.Right = std::min(Fond.Right, AZone.Right);
      FCanvas->FillRect(Fond);
      const TColor Couleur = FCanvas->Brush().GetColor();
      // The text itself is drawn with a clear brush on the filled area, and the brush is then put
      // back for the next piece.
      FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
      FCanvas->DrawText(AMorceau, Dessin, Format);
      FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
      FCanvas->Brush().SetColor(Couleur);
    }
    TRect Garde = Boite;
    // The extra blank given to the box is not part of the text and is left out of the rectangle
    // used by hit tests and frames.
    if (!SansRetour) Garde.Right -= Blanc;
    ANoeud->FRects.push_back(Garde);
    // In viewer mode the pieces are kept in step with FRects, one text for each rectangle.
    if (FDrawOptions.Contient(TypeDrawOption::doViewerMode)) ANoeud->FTextArray.push_back(AMorceau);
  }
  Integer Avance = Etendue.cx;
  THtmlBlock* Bloc = ANoeud->ParentBlock();
  if (Bloc->FHAlign == TypeHAlignment::haJustify && Bloc->FLinesInfo != nullptr) {
    // Justification counts the pieces of the line while measuring and spends the free width while
    // painting: each piece advances by the recorded spacing, and the first ones by one more pixel
    // until the remainder is used up, so the line ends at the edge.
    if (Mesure) {
      ++Bloc->FWordsCount;
    } else if (Bloc->FLinesIndex > 0 && Bloc->FLinesIndex <= static_cast<Integer>(Bloc->FLinesInfo->size())) {
      TypeLineInfo& Ligne = (*Bloc->FLinesInfo)[Bloc->FLinesIndex - 1];
      Avance += Ligne.WordSpacingX;
      if (Ligne.TmpLineModulo > 0) {
        --Ligne.TmpLineModulo;
        ++Avance;
      }
    }
  }
  if (SansRetour && Coupe && APosition.X + Etendue.cx > AZone.Right) {
    SetCurrentX(APosition, AZone.Right, AMaxX);
    AArret = true;
  } else if (TropLarge) {
    // A piece wider than the zone occupies its line completely, whatever its real width.
    SetCurrentX(APosition, AZone.Right, AMaxX);
    ALignePleine = true;
  } else {
    SetCurrentX(APosition, APosition.X + Avance, AMaxX);
  }
  return true;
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

bool THtmlDocument::DrawList(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  // The depth of nesting, which chooses the marker of unordered lists. It is raised before the
  // state is saved, hence the minus one in the saved copy.
  ++FLiIndent;
  const auto Precedente = std::tuple(FCurrentUlOl, FOlSequence, FLiCounter, FLiLeftSpace, FLiIndent - 1);
  // Puts the state of the outer list back on every way out, including exceptions, so that its
  // numbering continues after the inner list.
  TALaSortie Restaurer(
      [this, &Precedente]() { std::tie(FCurrentUlOl, FOlSequence, FLiCounter, FLiLeftSpace, FLiIndent) = Precedente; });
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  FCurrentUlOl = ABloc;
  FOlSequence = ABloc->FKind == TypeHtmlBlock::hbOl;
  FLiCounter = 0;
  if (FOlSequence) {
    // The room for the numbers is taken from the last one, as the count of items is known
    // beforehand. If "10" is 14 wide, 21 are reserved.
    const Integer Items = static_cast<Integer>(
        std::count_if(ABloc->FChildNodes.begin(), ABloc->FChildNodes.end(),
                      [](const THtmlContent* AEnfant) { return TestBlockType(AEnfant, {TypeHtmlBlock::hbLi}); }));
    const TypeOlAttribute Style = ABloc->FOlAttribute;
    const Integer Largeur = FCanvas != nullptr ? FCanvas->TextWidth(TexteNumero(Items, Style)) : 0;
    // Roman numerals are not longest at the end of the list: "viii" is wider than "x", so twice
    // the width is taken.
    const bool Romain = Style == TypeOlAttribute::RomanUpper || Style == TypeOlAttribute::RomanLower;
    FLiLeftSpace = static_cast<Integer>((Romain ? 2 * Largeur : Largeur) * 1.5);
  } else {
    FLiLeftSpace = EcartMarqueur(FDefaultCharHeight);
  }
  if (OverflowsAt(APosition.Y,
                  APosition.Y + std::max(ABloc->GetSize(AZone, false).cy, CurrentLineHeight()) + ABloc->LostBottom(),
                  AZone))
    return false;
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  // The items are moved in by the height of an "M", at most up to the right edge.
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

// Text first, marker afterwards: the marker ends at FinMarqueur and the text starts one gap
// further. With an interior at 20, a space of 21 and a gap of 5, a number ends at 46 and its text
// starts at 51; a bullet ends at 41 and its text starts at 46.
bool THtmlDocument::DrawListItem(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  if (OverflowsAt(Interieur.Top, Interieur.Top + CurrentLineHeight(), AZone)) return false;
  const Integer Ecart = EcartMarqueur(FDefaultCharHeight);
  Integer FinMarqueur = Interieur.Left + FLiLeftSpace;
  if (FOlSequence) {
    FinMarqueur += Ecart;
    ++FLiCounter;
  }
  // Taken before the children are drawn, because the marker comes after them.
  const Integer Numero = FLiCounter;
  const Integer DebutTexte = std::min(FinMarqueur + Ecart, Interieur.Right);
  const Integer Haut = Interieur.Top;
  ABloc->FRects = {Rect(DebutTexte, Haut, Interieur.Right, Haut + CurrentLineHeight())};
  const TRect Texte = Rect(DebutTexte, Interieur.Top, Interieur.Right, Interieur.Bottom);
  APosition = Texte.TopLeft();
  const bool Resultat = DrawChildren(ABloc, Texte, APosition, AMaxX);
  const bool FinitParListe = !ABloc->FChildNodes.empty() &&
                             TestBlockType(ABloc->FChildNodes.back(), {TypeHtmlBlock::hbUl, TypeHtmlBlock::hbOl});
  // An item that ends with an inner list already stands on a new line. An empty item still takes
  // one line, so that its marker has room.
  if (!FinitParListe && (ABloc->FChildNodes.empty() || APosition.X != DebutTexte)) NewLine(Texte, APosition, AMaxX);
  ABloc->FRects[0].Bottom = APosition.Y;
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const Integer Compteur = FLiCounter;
    FLiCounter = Numero;
    DessinerMarqueur(ABloc, FinMarqueur, Haut, Ecart);
    // The counter is lent to DessinerMarqueur, which reads it from the document, and then given
    // back.
    FLiCounter = Compteur;
  }
  if (OverflowsAt(APosition.Y, APosition.Y + ABloc->MarginBottom(), AZone)) return false;
  APosition.Y += ABloc->MarginBottom();
  APosition.X = AZone.Left;
  return Resultat;
}

void THtmlDocument::DessinerMarqueur(THtmlBlock* AItem, Integer AFinMarqueur, Integer AHaut, Integer AEcart) {
  if (FCanvas == nullptr) return;
  // The marker belongs to the first line, so for an item of several lines the height is limited to
  // that of one.
  const Integer HauteurLigne = AItem->FRects.front().Height() > 0
                                   ? std::min(AItem->FRects.front().Height(), FCurrTxtSize.cy + LineSpacingPx)
                                   : FCurrTxtSize.cy;
  if (FOlSequence) {
    // Numbers are aligned on the right, so that their points stand below one another whatever
    // their length.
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
  // Without a style of its own the list takes the marker of its depth: a disc on the first level,
  // a square on the second, and the disc again on the sixth.
  if (Style == TypeUlAttribute::ulNone) Style = ParProfondeur[std::max(0, FLiIndent - 1) % 5];
  const TColor Couleur = AItem->FColors[TypeFontColorStyle::fcsFont] != clNone ? AItem->ColorFont() : Gris(8);
  // Centres the marker on the height of the line; its side is the gap, an odd number, so it has a
  // middle pixel.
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
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    Ellipse(Carre, OpaciteOpaque);
    break;
  case TypeUlAttribute::Dash:
    FCanvas->FillRect(Rect(Carre.Left, Carre.Top + AEcart / 2, Carre.Right, Carre.Top + AEcart / 2 + RealDPISize(1)));
    break;
  default:
    FCanvas->Polygon(
        {TPoint{Carre.Left, Carre.Top}, TPoint{Carre.Right, Carre.Top + AEcart / 2}, TPoint{Carre.Left, Carre.Bottom}});
    break;
  }
  FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
}

// Finds room for a box that cannot be divided. One larger than the whole zone is refused at once,
// since a new line would not help; one that does not fit on the rest of the line moves to the
// next.
bool THtmlDocument::PlacerBoite(const TRect& AZone, TPoint& APosition, Integer& AMaxX, Integer ADevant, TSize ATaille,
                                Integer ADerriere) {
  if (ADevant + ATaille.cx + ADerriere > AZone.Width() || ATaille.cy > AZone.Height()) return false;
  if (APosition.X + ADevant + ATaille.cx + ADerriere > AZone.Right && !NewLine(AZone, APosition, AMaxX)) return false;
  return !OverflowsAt(APosition.Y, APosition.Y + ATaille.cy, AZone);
}

bool THtmlDocument::DrawImage(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const TGraphic* Image = ANoeud->Image();
  // A node without a picture takes no room and counts as placed, so a missing picture does not
  // stop the document.
  if (Image == nullptr || Image->Empty()) return true;
  TSize Taille;
  if (ANoeud->FWidth > 0 && ANoeud->FHeight > 0) {
    Taille = {ANoeud->RealSize(ANoeud->FWidth), ANoeud->RealSize(ANoeud->FHeight)};
  } else if (ANoeud->FWidth > 0) {
    Taille.cx = ANoeud->RealSize(ANoeud->FWidth);
    // Keeps the proportions when one dimension is given: a picture of 200 by 100 with a width of
    // 50 gets a height of 25. The product is computed in 64 bits because it may exceed an Integer.
    Taille.cy = static_cast<Integer>(Int64(Taille.cx) * Image->Height() / Image->Width());
  } else if (ANoeud->FHeight > 0) {
    Taille.cy = ANoeud->RealSize(ANoeud->FHeight);
    Taille.cx = static_cast<Integer>(Int64(Taille.cy) * Image->Width() / Image->Height());
  } else if (ANoeud->FPng != nullptr) {
    // The program's pictures are already at the screen's resolution.
    Taille = {ANoeud->RealSize(Image->Width()), ANoeud->RealSize(Image->Height())};
  } else {
    Taille = {ANoeud->RealDPISize(Image->Width()), ANoeud->RealDPISize(Image->Height())};
  }
  const Integer Largeur = AZone.Width();
  const Integer Gauche = ANoeud->MarginLeft(Largeur);
  const Integer Droite = ANoeud->MarginRight(Largeur);
  const Integer Haut = ANoeud->MarginTop();
  const Integer Hauteur = Haut + Taille.cy + ANoeud->MarginBottom();
  if (!PlacerBoite(AZone, APosition, AMaxX, Gauche, TSize{Taille.cx, Hauteur}, Droite)) return false;
  const TRect Boite = Bounds(APosition.X + Gauche, APosition.Y + Haut, Taille.cx, Taille.cy);
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FCanvas != nullptr) {
    ANoeud->FRects = {Boite};
    // A picture that cannot be painted leaves its place empty, and the layout is the same as in
    // the measure.
    try {
      if (Taille.cx == Image->Width() && Taille.cy == Image->Height())
        FCanvas->Draw(Boite.Left, Boite.Top, *Image);
      else
        FCanvas->StretchDraw(Boite, *Image);
    } catch (const Exception&) {
    }
  }
  SetCurrentX(APosition, Boite.Right + Droite, AMaxX);
  FLineSize = std::max(FLineSize, Hauteur);
  FTextHappened = true;
  return true;
}

bool THtmlDocument::DrawPelmFontGlyph(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FCanvas == nullptr || !FCanvas->HandleAllocated()) return true;
  const Integer Largeur = AZone.Width();
  // A glyph takes a square as high as the text around it, so it does not change the height of the
  // line.
  const Integer Cote = FCurrTxtSize.cy;
  const Integer Devant = ANoeud->MarginLeft(Largeur) + ANoeud->PaddingLeft(Largeur) + ANoeud->BorderSize();
  const Integer Derriere = ANoeud->MarginRight(Largeur) + ANoeud->PaddingRight(Largeur) + ANoeud->BorderSize();
  if (!PlacerBoite(AZone, APosition, AMaxX, Devant, TSize{Cote, Cote}, Derriere)) return false;
  const TRect Carre = Bounds(APosition.X + Devant, APosition.Y, Cote, Cote);
  FTextHappened = true;
  ANoeud->FRects = {Carre};
  // The room is reserved in any case; painting goes through the hook, which the program may have
  // emptied.
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize) && DessinerGlyphe)
    DessinerGlyphe(*FCanvas, Carre, ANoeud->GetInfoChar(TypePelmFontState::efsNormal), ANoeud->ColorBack());
  SetCurrentX(APosition, Carre.Right + Derriere, AMaxX);
  return true;
}

namespace {

constexpr TColor CouleurAccent = CouleurHtml(0x0175E4);
constexpr TColor CouleurCadreInput = Gris(7);
constexpr TColor CouleurFondTextAreaDesactivee = CouleurHtml(0xF5F5F5);

}  // namespace

// The size of an input without its outer padding: the declared size, or else one worked out from
// the caption, the picture and the kind. The width reserved for the picture is stored in the node,
// where PeindreBouton finds it.
TSize THtmlDocument::MeasureInput(THtmlInLine* ANoeud, const TRect& AZone, const String& ALegende) {
  using enum TypeInputAttribute;
  const TSize M = FCanvas->TextExtent(u"M"_s);
  const Integer Padding = RealDPISize(1);
  const Integer Espace = RealDPISize(3);
  const TSize Declaree = ANoeud->GetSize(AZone, false);
  TSize Taille{Declaree.cx, Declaree.cy != 0 ? Declaree.cy : M.cy + 2 * Padding};
  if (Taille.cx == 0)
    Taille.cx = ANoeud->FInputSize > 0 ? Borner(Int64(M.cx) * ANoeud->FInputSize)
                                       : (ALegende.isEmpty() ? 0 : FCanvas->TextWidth(ALegende));
  const Integer Interieur = std::max(0, Taille.cy - 2 * Padding);
  Integer Graphique = 0;
  // The picture is fitted into a rectangle as high as the inside and practically unlimited in
  // width, which gives the width it has at that height.
  if (ANoeud->FPng != nullptr) {
    TRect Placee;
    Graphique = AjusterImageDansRect(Rect(0, 0, LongueurMaxHtml, Interieur), ANoeud->FPng, 0, 0, Placee)
                    ? Placee.Width()
                    : Interieur;
  } else if (ANoeud->FPelmCode != 0) {
    Graphique = Interieur;
  }
  ANoeud->FInputGraphicWidth = Graphique;
  if (Graphique > 0) Taille.cx += Graphique + (ALegende.isEmpty() ? 0 : Espace);
  const Integer LargeurMinBouton = 2 * M.cx;
  switch (ANoeud->FInputType) {
  // A chip has round ends, each taking half the height, so its width grows by one height.
  case iaChips: Taille.cx = std::max(Taille.cx + Taille.cy, LargeurMinBouton); break;
  case iaSubmit:
  case iaButton:
  case iaFlat:
    // A button with no caption is at least as wide as it is high; one with a caption gets a gap on
    // both sides and a minimum of two "M".
    Taille.cx = ALegende.isEmpty() ? std::max(Taille.cx, Taille.cy)
                                   : std::max(Taille.cx + 2 * Espace, LargeurMinBouton);
    break;
  case iaHidden: break;
  default: Taille.cx = std::max(Taille.cx + 2 * Espace, 5 * M.cx);
  }
  return Taille;
}

// Draws one line, centred vertically and shortened with an ellipsis. The brush is cleared so that
// the text does not wipe the box already drawn, then restored.
void THtmlDocument::DrawSelectText(THtmlInLine* ANoeud, const TRect& ARect, const String& ATexte) {
  if (ATexte.isEmpty() || FCanvas == nullptr) return;
  TRect Zone = ARect;
  Zone.Left += ANoeud->RealDPISize(3);
  Zone.Top += (ARect.Height() - FCanvas->TextHeight(ATexte)) / 2;
  const TBrushStyle Style = FCanvas->Brush().GetStyle();
  FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  FCanvas->DrawText(ATexte, Zone, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  FCanvas->Brush().SetStyle(Style);
}

// Places and paints an input in the line: first the room above and below, then the size, then a
// new line if needed, then the painting by type. A hidden input takes no room.
bool THtmlDocument::DrawInput(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  using enum TypeInputAttribute;
  if (ANoeud->FInputType == iaHidden || FCanvas == nullptr) return true;
  const bool Peindre = !FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  const Integer Largeur = AZone.Width();
  const Integer Espace = RealDPISize(3);
  const Integer Padding = RealDPISize(1);
  const Integer Crayon = std::min(RealDPISize(LineSpacingPx), RealDPISize(1));
  // The state of the line before the input enlarges it, needed if the input has to leave this line
  // after all.
  const Integer LigneSauvee = FLineSize;
  const Integer HautSauve = FIncreaseLineInputTop;
  const Integer BasSauve = FIncreaseLineInputBottom;
  // The line takes the largest padding of the inputs on it, and the result tells whether it still
  // has room once enlarged.
  const auto AjouterMarges = [&] {
    FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, ANoeud->PaddingTop() + Crayon);
    FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Crayon);
    return !OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight(), AZone);
  };
  // The input goes on the next line, unless its node hides what overflows.
  const auto ALaLigne = [&] {
    // The line that is left gets back the height it had without this input, otherwise NewLine
    // would leave too much space below it.
    FLineSize = LigneSauvee;
    FIncreaseLineInputTop = HautSauve;
    FIncreaseLineInputBottom = BasSauve;
    if (NewLine(AZone, APosition, AMaxX) && !ANoeud->ClipsOverflow() && AjouterMarges()) return true;
    MarkNotFullyVisible(ANoeud);
    return false;
  };
  if (!AjouterMarges()) return false;
  // A gap separates the input from what stands before it, and is not needed at the start of a
  // line.
  const auto Debut = [&] { return APosition.X + ANoeud->MarginLeft(Largeur) + (FFirstOfTheLine ? 0 : Espace); };
  const bool Coche = ANoeud->FInputType == iaCheckbox || ANoeud->FInputType == iaRadio ||
                     ANoeud->FInputType == iaToggleSwitch;
  const TColor CouleurTexte = ANoeud->Disabled() ? CouleurTexteDesactive() : ANoeud->ColorFont();
  const TColor CouleurCadre = ANoeud->Disabled() ? CouleurGriseNeutre() : CouleurCadreInput;
  TRect Boite;
  if (Coche) {
    const Integer HauteurM = FCanvas->TextHeight(u"M"_s);
    TSize Taille{RealDPISize(11), RealDPISize(11)};
    if (ANoeud->FInputType == iaRadio) Taille = {RealDPISize(13), RealDPISize(13)};
    if (ANoeud->FInputType == iaToggleSwitch) Taille = {2 * HauteurM, HauteurM};
    const auto Placer = [&] {
      // Centred on the height of an "M", so that the box stands level with the text beside it.
      Boite = Bounds(Debut(), APosition.Y + (HauteurM - Taille.cy) / 2, Taille.cx, Taille.cy);
    };
    Placer();
    // The first element of a line stays even when too wide, as the next line would offer no more
    // room.
    if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      Placer();
    }
    if (Peindre) {
      TCheckDrawState Etat;
      Etat.Checked = ANoeud->FChecked;
      Etat.Enabled = !ANoeud->Disabled();
      Etat.Hot = ANoeud->Over;
      Etat.Round = ANoeud->FInputType != iaCheckbox;
      // Two sets of drawing functions: anti-aliased if a painter could be made, plain otherwise,
      // as when printing.
      if (FGraphics != nullptr) {
        if (ANoeud->FInputType == iaCheckbox) DessinerCaseACocher(*FGraphics, *FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaRadio) DessinerBoutonRadio(*FGraphics, *FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaToggleSwitch) DessinerInterrupteur(*FGraphics, *FCanvas, Boite, Etat, RealSize(1));
      } else if (ANoeud->FInputType == iaCheckbox) {
        DessinerCaseACocherGdi(*FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      } else if (ANoeud->FInputType == iaRadio) {
        DessinerBoutonRadioGdi(*FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      }
    }
  } else {
    const String Legende = ANoeud->FValue;
    const TSize Taille = MeasureInput(ANoeud, AZone, Legende);
    FLineSize = std::max(FLineSize, Taille.cy);
    if (OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight(), AZone)) return false;
    const auto Placer = [&] {
      // Inputs of different padding on one line share its centre: the one with less padding is
      // lowered by half the difference.
      const Integer Descente =
          (FIncreaseLineInputTop + FIncreaseLineInputBottom - ANoeud->PaddingTop() - ANoeud->PaddingBottom()) / 2;
      Boite = Bounds(Debut(), APosition.Y + Descente, Taille.cx,
                     Taille.cy + ANoeud->PaddingTop() + ANoeud->PaddingBottom());
      Boite.Inflate(Crayon, Crayon);
    };
    Placer();
    if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      // NewLine has reset the height of the line, so the input has to count again on the new one.
      FLineSize = std::max(FLineSize, Taille.cy);
      Placer();
    }
    // What is still too wide is cut at the edge of the zone.
    Boite.Right = std::min(Boite.Right, AZone.Right);
    FTextHappened = true;
    if (Peindre) {
      const TColor Brosse = FCanvas->Brush().GetColor();
      switch (ANoeud->FInputType) {
      case iaText:
        FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack() : CouleurFondPage());
        FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadre);
        FCanvas->Pen().SetWidth(std::max(1, Crayon));
        FCanvas->Rectangle(Boite);
        FCanvas->Font().SetColor(CouleurTexte);
        DrawSelectText(ANoeud, Boite, Legende);
        break;
      case iaChips:
        // A chip is drawn only anti-aliased.
        if (FGraphics == nullptr) break;
        FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack() : CouleurFondPuce());
        FCanvas->Pen().SetColor(ANoeud->Over ? CouleurCadrePuceSurvolee() : FCanvas->Brush().GetColor());
        RoundRectangle(Boite, Boite.Height() / 2);
        FCanvas->Font().SetColor(CouleurTexte);
        DessinerTexteCentre(*FCanvas, Boite, Legende, TAlignment::taCenter, {TOptionTexte::otLigneUnique}, clNone);
        break;
      default: FCanvas->Font().SetColor(CouleurTexte); PeindreBouton(ANoeud, Boite, Legende);
      }
      FCanvas->Brush().SetColor(Brosse);
    }
  }
  SetCurrentX(APosition, Boite.Right, AMaxX);
  TRect Interieur = Boite;
  Interieur.Inflate(-Espace, -(Padding + Crayon));
  // The outer box comes first and the inner area second; ReDrawNode erases both before painting
  // again.
  ANoeud->FRects = {Boite, Interieur};
  const Integer Derriere = ANoeud->MarginRight(Largeur) + Espace;
  // The margin behind the input may wrap too, and what follows then starts on the next line.
  if (APosition.X + Derriere > AZone.Right && !ALaLigne()) return false;
  SetCurrentX(APosition, APosition.X + Derriere, AMaxX);
  return true;
}

void THtmlDocument::PeindreBouton(THtmlInLine* ANoeud, const TRect& ABoite, const String& ALegende) {
  using enum EnumFBITypeImage;
  const bool Desactive = ANoeud->Disabled();
  // The state is chosen from the weakest to the strongest: mouse over, pressed, and at last
  // disabled, which overrides both.
  EnumFBITypeImage Etat = ANoeud->Over ? FBITI_MouseOn : FBITI_Normal;
  if (ANoeud->FDown) Etat = ANoeud->Over ? FBITI_DownMouseOn : FBITI_Down;
  if (Desactive) Etat = FBITI_Disabled;
  const bool Glyphe = ANoeud->FPelmCode != 0;
  PreparerCanvas6Etats(*FCanvas, ABoite, Etat, ANoeud->HasBorder(), ALegende.isEmpty(),
                       Glyphe ? ANoeud->ColorBack() : clNone, clNone, clNone, clNone);
  const Integer Espace = RealDPISize(3);
  TRect Image = ABoite;
  TRect Texte = ABoite;
  // Without a caption the picture or glyph has the whole button, less a small inset.
  if (ALegende.isEmpty()) {
    const Integer Retrait = RealDPISize(1) + (ANoeud->HasBorder() ? 1 : 0);
    Image.Inflate(-Retrait, -Retrait);
  } else if (ANoeud->FInputGraphicWidth > 0) {
    // The picture goes on the side the caption is aligned against.
    if (ANoeud->FHAlign == TypeHAlignment::haRight) {
      Image = Rect(ABoite.Left + Espace, ABoite.Top, ABoite.Left + Espace + ANoeud->FInputGraphicWidth, ABoite.Bottom);
      Texte.Left = Image.Right + Espace;
    } else {
      Image =
          Rect(ABoite.Right - Espace - ANoeud->FInputGraphicWidth, ABoite.Top, ABoite.Right - Espace, ABoite.Bottom);
      Texte.Right = Image.Left - Espace;
    }
  }
  if (!ALegende.isEmpty())
    DessinerTexteCentre(*FCanvas, Texte, ALegende, TAlignment::taCenter, {TOptionTexte::otLigneUnique}, clNone);
  if (ALegende.isEmpty() || ANoeud->FInputGraphicWidth > 0) {
    if (ANoeud->FPng != nullptr) DessinerPngDansRect(*FCanvas, Image, ANoeud->FPng, 2, 2);
    if (Glyphe) {
      // A pressed or hovered button shows the glyph in its "down" state, which takes the base
      // colour and no background of its own.
      TypeInfoChar Info = ANoeud->GetInfoChar(Desactive              ? TypePelmFontState::efsDisabled
                                              : Etat == FBITI_Normal ? TypePelmFontState::efsNormal
                                                                     : TypePelmFontState::efsDown);
      // A colour declared on the button is applied to the glyph in all states, after the automatic
      // adaptation.
      if (ANoeud->FColors[TypeFontColorStyle::fcsFont] != clNone) Info.FontColor = ANoeud->ColorFont();
      DessinerInfoChar(*FCanvas, Image, Info, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
  }
}

bool THtmlDocument::DrawSelect(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FCanvas == nullptr) return true;
  const Integer Largeur = AZone.Width();
  const Integer Espace = RealDPISize(3);
  const Integer Pixel = RealDPISize(1);
  SetCurrentX(APosition, APosition.X + Espace, AMaxX);
  FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, ANoeud->PaddingTop() + Pixel);
  FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Pixel);
  if (OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight() + 2 * Pixel, AZone)) return false;
  const Integer HauteurTexte = FCanvas->TextHeight(u"M"_s);
  Integer PlusLarge = 0;
  // The widest option sets the width, so the box keeps its size whichever option is shown.
  for (const THtmlContent* Option : ANoeud->ChildNodes())
    if (!Option->EstBloc())
      PlusLarge = std::max(PlusLarge, FCanvas->TextWidth(static_cast<const THtmlInLine*>(Option)->ClearText()));
  const Integer LargeurBouton = HauteurTexte + 2 * Pixel;
  // The text part is limited so that the button with its arrow still fits in the zone.
  Integer LargeurTexte = std::min(PlusLarge + HauteurTexte + ANoeud->MarginLeft(Largeur) + ANoeud->MarginRight(Largeur),
                                  Largeur - 2 * Espace - LargeurBouton) -
                         ANoeud->MarginRight(Largeur);
  LargeurTexte = std::max(0, LargeurTexte);
  const auto Placer = [&] {
    return Bounds(APosition.X + ANoeud->MarginLeft(Largeur) - Pixel, APosition.Y - Pixel, LargeurTexte + LargeurBouton,
                  HauteurTexte + 2 * Pixel);
  };
  TRect Boite = Placer();
  if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
    if (!NewLine(AZone, APosition, AMaxX)) return false;
    Boite = Placer();
  }
  Boite.Right = std::min(Boite.Right, AZone.Right);
  const TRect Bouton = Rect(std::max(Boite.Left, Boite.Right - LargeurBouton), Boite.Top, Boite.Right, Boite.Bottom);
  const TRect Texte = Rect(Boite.Left, Boite.Top, Bouton.Left, Boite.Bottom);
  // Text and button are kept as two rectangles, so that a click on either finds the select.
  ANoeud->FRects = {Texte, Bouton};
  FTextHappened = true;
  FLineSize = std::max(FLineSize, HauteurTexte);
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const TColor Brosse = FCanvas->Brush().GetColor();
    FCanvas->Brush().SetColor(CouleurFondPage());
    FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadreInput);
    FCanvas->Pen().SetWidth(1);
    FCanvas->Rectangle(Boite);
    FCanvas->Font().SetColor(CouleurTexteInputs());
    DrawSelectText(ANoeud, Texte, ANoeud->ClearText());
    TRect Interieur = Bouton;
    Interieur.Inflate(-RealDPISize(2), -RealDPISize(2));
    // Under the mouse the button gets two shades, one for each half, and a frame.
    if (ANoeud->Over) {
      const Integer Milieu = (Interieur.Top + Interieur.Bottom) / 2;
      FCanvas->Brush().SetColor(Gris(0));
      FCanvas->FillRect(Rect(Interieur.Left, Interieur.Top, Interieur.Right, Milieu));
      FCanvas->Brush().SetColor(Gris(3));
      FCanvas->FillRect(Rect(Interieur.Left, Milieu, Interieur.Right, Interieur.Bottom));
      FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
      FCanvas->Rectangle(Interieur);
      FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    }
    DessinerFlecheDansRect(*FCanvas, Interieur, std::max(1, HauteurTexte / 3), 3, 2, 2, Gris(8), Gris(8));
    FCanvas->Brush().SetColor(Brosse);
  }
  SetCurrentX(APosition, Bouton.Right + Espace + ANoeud->MarginRight(Largeur), AMaxX);
  return true;
}

// Draws the box and then its text as children in a zone of its own. The text area starts on a new
// line, and the position and line state of the document are kept apart from those of the text
// inside.
bool THtmlDocument::DrawTextArea(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const bool Desactive = ANoeud->Disabled();
  const TColor Cadre = Desactive ? CouleurGriseNeutre() : ANoeud->Over ? CouleurAccent : CouleurCadreInput;
  const TColor Texte = Desactive ? CouleurTexteDesactive() : CouleurTexteInputs();
  const TColor Fond = Desactive                       ? CouleurFondTextAreaDesactivee
                      : ANoeud->ColorBack() != clNone ? ANoeud->ColorBack()
                                                      : CouleurFondPage();
  const TSize Taille = ANoeud->GetSize(AZone, true);
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  if (OverflowsAt(APosition.Y, APosition.Y + Taille.cy, AZone)) return false;
  const TRect Boite = ANoeud->GetContentRect(AZone, APosition);
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FCanvas != nullptr) {
    const TColor Brosse = FCanvas->Brush().GetColor();
    FCanvas->Brush().SetColor(Fond);
    FCanvas->Pen().SetColor(Cadre);
    FCanvas->Pen().SetWidth(1);
    FCanvas->Rectangle(Boite);
    FCanvas->Brush().SetColor(Brosse);
  }
  ANoeud->FRects = {Boite};
  // The colours are put on the node before its children are drawn, as they inherit the background
  // and are drawn with the parent's font colour. It is done while measuring as well, so both runs
  // work with the same nodes.
  ANoeud->SetColorFont(Texte);
  ANoeud->FColors[TypeFontColorStyle::fcsBkg] = Fond;
  TRect Contenu = Boite;
  Contenu.Inflate(-RealDPISize(6), -RealDPISize(3));
  TPoint Position = Contenu.TopLeft();
  Integer MaxX = Contenu.Left;
  // The result is not used: text that does not fit in the box is cut there and does not make the
  // document unfinished.
  DrawChildren(ANoeud, Contenu, Position, MaxX);
  SetCurrentX(APosition, Boite.Left + Taille.cx, AMaxX);
  // What follows starts below the box, or below the text if that reaches further.
  APosition.Y = std::max(Boite.Top + Taille.cy, Position.Y + FLineSize);
  ResetLine();
  return true;
}

bool THtmlDocument::DrawHorizontalRule(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  // The first step ends a line in progress and the second leaves an empty line above the rule.
  if (!EnsureLineStart(AZone, APosition, AMaxX) || !NewLine(AZone, APosition, AMaxX)) return false;
  const TSize Taille = ANoeud->GetSize(AZone, false);
  const Integer Hauteur = (Taille.cy > 0 ? Taille.cy : CurrentLineHeight()) + ANoeud->MarginTop() +
                          ANoeud->MarginBottom();
  if (OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  const Integer Largeur = AZone.Width();
  const Integer Gauche = ANoeud->MarginLeft(Largeur);
  const Integer Droite = ANoeud->MarginRight(Largeur);
  TRect Boite = Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y + Hauteur);
  // Without margins a rule of given width is centred: 200 in a zone from 0 to 400 goes from 100 to
  // 300. A left margin fixes the left edge, a right margin alone fixes the right edge, and without
  // a width the margins bound it on both sides.
  if (Gauche == 0 && Droite == 0) {
    if (Taille.cx > 0) {
      Boite.Left = AZone.Left + (Largeur - Taille.cx) / 2;
      Boite.Right = Boite.Left + Taille.cx;
    }
  } else if (Taille.cx == 0) {
    Boite.Left = AZone.Left + Gauche;
    Boite.Right = AZone.Right - Droite;
  } else if (Gauche == 0) {
    Boite.Right = AZone.Right - Droite;
    Boite.Left = Boite.Right - Taille.cx;
  } else {
    Boite.Left = AZone.Left + Gauche;
    Boite.Right = Boite.Left + Taille.cx;
  }
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FCanvas != nullptr) {
    ANoeud->FRects = {Boite};
    const Integer Milieu = (Boite.Top + Boite.Bottom) / 2;
    const Integer Epaisseur = RealDPISize(1);
    FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FCanvas->Brush().SetColor(ANoeud->ColorFrame());
    // Two lines make a groove: the frame colour on top and at the left end, a light one below.
    FCanvas->FillRect(Rect(Boite.Left, Milieu, Boite.Right, Milieu + Epaisseur));
    FCanvas->FillRect(Rect(Boite.Left, Milieu + Epaisseur, Boite.Left + Epaisseur, Milieu + 2 * Epaisseur));
    FCanvas->Brush().SetColor(cl3DLight);
    FCanvas->FillRect(Rect(Boite.Left + Epaisseur, Milieu + Epaisseur, Boite.Right, Milieu + 2 * Epaisseur));
    FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  }
  APosition = TPoint{AZone.Left, APosition.Y + Hauteur};
  return true;
}

void THtmlDocument::ReDrawNode(THtmlContent* AHC, TCanvas& ACanvas) {
  // Redrawing relies on what the last painting stored, so it needs a completed one, a node that
  // was really drawn, and a position that lies in the current area.
  if (!FLoaded || AHC == nullptr || AHC->FRects.empty() || !FDestRect.Contains(AHC->FBckUpTopLeftPos)) return;
  TCanvas* const CanvasPrecedent = FCanvas;
  FCanvas = &ACanvas;
  // Runs on every way out, errors included; the painter is released while its canvas is still the
  // current one.
  const TALaSortie Restaurer([this, CanvasPrecedent]() {
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  });
  // The line is put back to the state it had when this node was reached, so the node comes out at
  // the same place and height as before.
  FLineSize = AHC->FBckUpLineSize;
  FIncreaseLineInputTop = AHC->FBckUpIncreaseLineInputTop;
  FIncreaseLineInputBottom = AHC->FBckUpIncreaseLineInputBottom;
  FFirstOfTheLine = AHC->FBckUpFirstOfTheLine;
  FCouleurFondCourante = AHC->FBckUpBrushColor;
  // Forces ApplyNodeFont to set the font, since nothing is known about the font of the canvas
  // passed in.
  FCurrTxtSize = {};
  ApplyNodeFont(AHC);
  // Erases with the background that was current behind the node. Without a known colour nothing is
  // erased, and the node is drawn over its old image.
  if (AHC->FBckUpBrushColor != clNone) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(AHC->FBckUpBrushColor);
    // The circle of a radio button spills over its box, so one more pixel is erased all round.
    if (TestInLineType(AHC, {TypeHtmlInLine::hiInput}) &&
        static_cast<THtmlInLine*>(AHC)->FInputType == TypeInputAttribute::iaRadio) {
      const TRect& Premier = AHC->FRects.front();
      ACanvas.FillRect(Rect(Premier.Left - 1, Premier.Top - 1, Premier.Right + 1, Premier.Bottom + 1));
    } else {
      for (const TRect& LRect : AHC->FRects)
        ACanvas.FillRect(LRect);
    }
  }
  if (AnticrenelageAutorise(FDrawOptions)) FGraphics = CreerGraphicsGdiPlus(ACanvas);
  TPoint Position = AHC->FBckUpTopLeftPos;
  Integer MaxX = 0;
  // The flag tells DrawNode that the node stands alone, so it does not touch the line of an
  // aligned block drawn earlier.
  DrawNode(AHC, AHC->FBckUpDrawingRect, Position, MaxX, true);
}

bool THtmlDocument::DrawTable(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  // The table manager stays with the block, so the columns worked out in a measure serve the
  // painting that follows.
  if (ABloc->FTM == nullptr) ABloc->FTM = std::make_unique<TTableManager>(ABloc);
  TTableManager& Table = *ABloc->FTM;
  const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  bool Resultat;
  if (Mesure) {
    Resultat = Table.ComputeLayout(Interieur, APosition);
  } else {
    // If the area is not the one the layout was made for, the table is measured again on a copy of
    // the position, with doCalcSize on just for that call.
    if (Table.AreaChanged(Interieur)) {
      FDrawOptions.Include(TypeDrawOption::doCalcSize);
      TPoint Copie = APosition;
      Table.ComputeLayout(Interieur, Copie);
      FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
    }
    Resultat = Table.PaintCells(Interieur, APosition);
  }
  if (Resultat) Table.MoveBelowTable(APosition);
  // Two rectangles, one with the width finally used and one with the width the content had asked
  // for, which ShowDebugBorders shows apart.
  ABloc->FRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthFinal, APosition.Y)};
  ABloc->FCalcRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthOrigine, APosition.Y)};
  APosition.X = AZone.Left;
  // While measuring, a table that was widened reports its original width, so that the widening
  // does not enlarge the width measured for the document.
  const bool Origine = Mesure && Table.Layout == TypeTableLayout::tlExpanded;
  AMaxX = std::max(AMaxX, Interieur.Left + (Origine ? Table.WidthOrigine : Table.WidthFinal));
  return Resultat;
}

bool THtmlDocument::DrawFieldSet(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  InitBlockRects(ABloc, AZone, APosition);
  TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  THtmlBlock* Legende = !ABloc->FChildNodes.empty() &&
                                TestBlockType(ABloc->FChildNodes.front(), {TypeHtmlBlock::hbLegend})
                            ? static_cast<THtmlBlock*>(ABloc->FChildNodes.front())
                            : nullptr;
  // The legend is indented by the height of an "M" on both sides, and starts at the very top of
  // the fieldset.
  const TRect CadreLegende = Rect(Interieur.Left + FDefaultCharHeight, ABloc->FRects[0].Top,
                                  std::max(Interieur.Left + FDefaultCharHeight, Interieur.Right - FDefaultCharHeight),
                                  AZone.Bottom);
  Integer HauteurLegende = 0;
  Integer DroiteLegende = CadreLegende.Left;
  if (Legende != nullptr) {
    // The legend is measured on its own before anything else, since its height moves the content
    // and the frame. Pages are switched off meanwhile, so that no cut is recorded inside it.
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
    Interieur.Top += HauteurLegende;
    // Half the height of the legend, so that the top edge of the frame runs through its middle.
    ABloc->FRects[1].Top += HauteurLegende / 2;
  }
  APosition = Interieur.TopLeft();
  const bool Fond = NeedsBackgroundPass(ABloc);
  ApplyNodeFont(ABloc);
  FIgnoreSpace = true;
  Integer MaxInterieur = Interieur.Left;
  bool Resultat = true;
  // The legend is the first child and is passed over here; the rest is drawn as in DrawChildren,
  // except that a child without room does not stop those after it.
  for (size_t Indice = Legende != nullptr ? 1 : 0; Indice < ABloc->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ABloc->FChildNodes[Indice];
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
  // The legend is painted after the background, which would cover it, and before the frame.
  if (Legende != nullptr && !FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    TPoint Position = CadreLegende.TopLeft();
    Integer Droite = CadreLegende.Left;
    DrawDivision(Legende, CadreLegende, Position, Droite);
    const Integer Largeur = CadreLegende.Width();
    // DrawBorders takes the gap in the frame from this first rectangle, so it is cut down to the
    // width that the legend really uses.
    Legende->FRects = {Rect(CadreLegende.Left + Legende->MarginLeft(Largeur), CadreLegende.Top,
                            DroiteLegende - Legende->MarginRight(Largeur), CadreLegende.Top + HauteurLegende)};
  }
  ABloc->DrawFrame();
  return Resultat;
}

// A caption uses the zone as it is, without an interior of its own, and ends its line only if it
// contained text, so an empty one takes no room.
bool THtmlDocument::DrawCaption(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  FTextHappened = false;
  InitBlockRects(ABloc, AZone, APosition);
  const bool Resultat = DrawChildren(ABloc, AZone, APosition, AMaxX);
  if (FTextHappened) EnsureLineStart(AZone, APosition, AMaxX, ABloc);
  FinishBlockRects(ABloc, AZone, AZone, APosition);
  return Resultat;
}
