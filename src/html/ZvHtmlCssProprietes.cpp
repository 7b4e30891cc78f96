// The table of the CSS properties with their handlers, declared in ZvHtmlCss.h: the handlers write into the
// nodes, which read the table, so it is defined above them.

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlCss.h"
#include "html/ZvHtmlNoeud.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/Nombres.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

using namespace decodage_html;

namespace {

void AppliquerFontFamily(THtmlContent& ANoeud, const String& AValeur) {
  // Quotes go before the cut at the first comma, so "'arial', sans-serif" leaves arial; the
  // fallback families are dropped.
  ANoeud.FftName = String(AValeur).remove(u'\'').section(u',', 0, 0);
}

void AppliquerFontSize(THtmlContent& ANoeud, const String& AValeur) {
  // Inheritance runs before anything is written, because the relative keywords below step the
  // delta the node already holds.
  ANoeud.InheritStyles();
  ANoeud.FAttrDecoded = true;
  const Integer Indice = IndiceMotCle(AValeur, NomsFontSize);
  constexpr Integer Deltas[] = {-2, -1, 0, 1, 2, 3, 4};
  // Positions 0 to 6 in the keyword table set the delta outright, from -2 to 4. Positions 7 and 8
  // move it by one from its current value, so repeating them accumulates. A negative index means
  // the text is no keyword and is read as a length.
  if (Indice >= 0 && Indice < 7) {
    ANoeud.FDeltaFtSize = Deltas[Indice];
  } else if (Indice == 7) {
    --ANoeud.FDeltaFtSize;
  } else if (Indice == 8) {
    ++ANoeud.FDeltaFtSize;
  } else if (Indice < 0) {
    const TypeParamUnit Unite = THtmlContent::ParseUnit(AValeur);
    Integer Inutilise = 0;
    if (Unite == TypeParamUnit::puPt)
      ANoeud.FftSize = std::abs(ANoeud.ParseInteger(AValeur, 100));
    else if (Unite == TypeParamUnit::puPx)
      ANoeud.ParseLength(AValeur, ANoeud.FftSize, Inutilise, false);
    // A percentage is recorded as an undefined unit, and FftSize keeps its value, as just the
    // point and pixel branches write it.
    ANoeud.FFtUnit = Unite == TypeParamUnit::puPerCent ? TypeParamUnit::puNotDefined : Unite;
  }
}

void AppliquerFontStyle(THtmlContent& ANoeud, const String& AValeur) {
  // A word outside the table returns here, before the font set is touched.
  if (!MotCleVersEnum(AValeur, NomsFontStyle, ANoeud.FFontStyle)) return;
  // Italic and oblique share the one italic flag of the font. Inherit leaves that flag as it
  // stands, and the other keywords clear it.
  if (ANoeud.FFontStyle == TypeFontStyle::ftsItalic || ANoeud.FFontStyle == TypeFontStyle::ftsOblique)
    ANoeud.FftStyles.Include(TFontStyle::fsItalic);
  else if (ANoeud.FFontStyle != TypeFontStyle::ftsInherit)
    ANoeud.FftStyles.Exclude(TFontStyle::fsItalic);
}

void AppliquerFontWeight(THtmlContent& ANoeud, const String& AValeur) {
  Integer Poids = 0;
  // Keywords are tried before numbers. A keyword other than the four tested below is stored but
  // leaves the bold flag alone, and text that is neither keyword nor integer changes nothing in
  // the font set.
  if (MotCleVersEnum(AValeur, NomsFontWeight, ANoeud.FFontWeight)) {
    if (ANoeud.FFontWeight == TypeFontWeight::fwBold || ANoeud.FFontWeight == TypeFontWeight::fwBolder)
      ANoeud.FftStyles.Include(TFontStyle::fsBold);
    else if (ANoeud.FFontWeight == TypeFontWeight::fwNormal || ANoeud.FFontWeight == TypeFontWeight::fwLighter)
      ANoeud.FftStyles.Exclude(TFontStyle::fsBold);
  } else if (TryStrToInt(AValeur, Poids)) {
    // The font knows just bold or not, so the numeric scale is cut in two with 400 on the normal
    // side: 400 gives normal, 500 and 700 give bold.
    ANoeud.FFontWeight = Poids > 400 ? TypeFontWeight::fwBold : TypeFontWeight::fwNormal;
    if (Poids > 400)
      ANoeud.FftStyles.Include(TFontStyle::fsBold);
    else
      ANoeud.FftStyles.Exclude(TFontStyle::fsBold);
  }
}

void AppliquerTextDecoration(THtmlContent& ANoeud, const String& AValeur) {
  TypeTextDecoration Decoration{};
  if (!MotCleVersEnum(AValeur, NomsTextDecoration, Decoration)) return;
  if (Decoration == TypeTextDecoration::tdInherit) {
    // Inherit replaces the whole set, discarding decorations declared before it, and leaves the
    // font flags untouched.
    ANoeud.FTextDeco = {TypeTextDecoration::tdInherit};
    return;
  }
  if (Decoration == TypeTextDecoration::tdUnderline) ANoeud.FftStyles.Include(TFontStyle::fsUnderline);
  if (Decoration == TypeTextDecoration::tdLineThrough) ANoeud.FftStyles.Include(TFontStyle::fsStrikeOut);
  // None takes both line flags off at once, whichever of them an earlier declaration or the
  // inherited font had set.
  if (Decoration == TypeTextDecoration::tdNone)
    ANoeud.FftStyles = ANoeud.FftStyles - TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
  // A concrete decoration ends inheritance but is added to those already there, so underline
  // followed by line-through keeps both lines.
  ANoeud.FTextDeco.Exclude(TypeTextDecoration::tdInherit);
  ANoeud.FTextDeco.Include(Decoration);
}

void AppliquerColor(THtmlContent& ANoeud, const String& AValeur) {
  // A colour that does not read falls back to the document's own font colour, or to the system
  // text colour while the node has no document state.
  if (!CouleurCssVersCouleur(AValeur, ANoeud.FColors[TypeFontColorStyle::fcsFont], clNone))
    ANoeud.FColors[TypeFontColorStyle::fcsFont] = ANoeud.Etat() != nullptr ? ANoeud.Etat()->FFontColor : clWindowText;
}

// A width or height, without sign.
void AppliquerTaille(THtmlContent& ANoeud, const String& AValeur, Integer& ATaille, Integer& APourcent) {
  // The value may land in the pixels or in the percentage, so both lose their sign after the
  // parse: a parsed -20 is stored as 20.
  ANoeud.ParseLength(AValeur, ATaille, APourcent, false);
  ATaille = std::abs(ATaille);
  APourcent = std::abs(APourcent);
}

void AppliquerBorderColor(THtmlContent& ANoeud, const String& AValeur) {
  CouleurCssVersBordures(AValeur, ANoeud.FBorderColors, GetCouleurCadre());
}

void AppliquerOutlineColor(THtmlContent& ANoeud, const String& AValeur) {
  // The frame colour is put in first, so the sides still get a defined colour if the text does not
  // read. One colour serves all four sides.
  TColor Couleur = GetCouleurCadre();
  CouleurCssVersCouleur(AValeur, Couleur, GetCouleurCadre());
  ANoeud.FOutlineColors.Elements.fill(Couleur);
}

// One side of the margin (AMarge) or of the padding.
void AppliquerCoteBoite(THtmlContent& ANoeud, const String& AValeur, bool AMarge, TypeBorder ACote) {
  // Pixels and percentages of a side live in two structures; picking both by the same flag keeps a
  // margin's pixels from being paired with a padding's percentage.
  TBorderPixels& Pixels = AMarge ? ANoeud.FMarginPixels : ANoeud.FPaddingPixels;
  TRect& Pourcents = AMarge ? ANoeud.FMarginPerCent : ANoeud.FPaddingPerCent;
  ANoeud.ParseLength(AValeur, Pixels[ACote], PourcentDuCote(Pourcents, ACote), true);
}

void AppliquerCoteBordure(THtmlContent& ANoeud, const String& AValeur, TypeBorder ACote) {
  // The three fields of this one side go by reference, so the other sides keep what an earlier
  // "border" gave them; the order of declarations therefore matters.
  ANoeud.ParseBorderSide(AValeur, ANoeud.FBorderPixels[ACote], ANoeud.FBorderStyles[ACote],
                         ANoeud.FBorderColors[ACote]);
}

void AppliquerTextShadow(THtmlContent& ANoeud, const String& AValeur) {
  // "none" anywhere in the value switches the shadow off and returns before the size and colour,
  // which keep their earlier values.
  if (AValeur.contains(u"none")) {
    ANoeud.FShadowText = TypeOnOffNot::SetOff;
    return;
  }
  ANoeud.FShadowText = TypeOnOffNot::SetOn;
  const QStringList LParties = AValeur.split(u' ', Qt::SkipEmptyParts);
  // The offsets restart from zero, so a declaration with one length does not keep the vertical
  // offset of an earlier one.
  ANoeud.FShadowSize = {};
  if (!LParties.isEmpty()) ANoeud.FShadowSize.cx = ANoeud.ParseInteger(LParties[0], 100);
  if (LParties.size() > 1) ANoeud.FShadowSize.cy = ANoeud.ParseInteger(LParties[1], 100);
  // Whatever follows the two offsets is joined again, because a colour may contain spaces: "2px
  // 2px rgb(1, 2, 3)" splits into five words, and the last three become "rgb(1, 2, 3)" once more.
  // Black is the fallback handed to the colour reader.
  const String Couleur = LParties.size() > 2 ? LParties.mid(2).join(u' ') : String();
  CouleurCssVersCouleur(Couleur.trimmed(), ANoeud.FShadowClr, clBlack);
}

void AppliquerLineHeight(THtmlContent& ANoeud, const String& AValeur) {
  if (ANoeud.ParseLength(AValeur, ANoeud.FLineHeight, ANoeud.FLineHPerCent, true) == TypeParamUnit::puNotDefined) {
    // Without a unit the number is a multiple, so it goes to the factor, and the length is zeroed
    // to leave no fixed height beside it.
    ANoeud.FLineHFactor = THtmlContent::ParseFloat(AValeur);
    ANoeud.FLineHeight = 0;
  }
}

void AppliquerTransform(THtmlContent& ANoeud, const String& AValeur) {
  const qsizetype Position = AValeur.indexOf(u"rotate(");
  // The 7 skips "rotate(", and at most three characters are read after it, enough for "360" or
  // "-45". The remainder keeps the sign: 450 becomes 90, while -45 stays -45.
  if (Position >= 0) ANoeud.FTextAngle = ANoeud.ParseInteger(AValeur.mid(Position + 7, 3), 0) % 360;
}

using TNoeud = THtmlContent;
using TValeur = const String&;

// Sorted by name, for the binary search.
constexpr TProprieteCss ProprietesCss[] = {
    {u"background-color",
     [](TNoeud& ANoeud, TValeur AValeur) {
       CouleurCssVersCouleur(AValeur, ANoeud.FColors[TypeFontColorStyle::fcsBkg], clNone);
     },
     false},
    {u"border",
     [](TNoeud& ANoeud, TValeur AValeur) {
       ANoeud.ParseBorderShorthand(AValeur, ANoeud.FBorderPixels, ANoeud.FBorderStyles, ANoeud.FBorderColors);
     },
     false},
    {u"border-bottom",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBordure(ANoeud, AValeur, TypeBorder::bBottom); }, false},
    {u"border-color", AppliquerBorderColor, false},
    {u"border-left", [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBordure(ANoeud, AValeur, TypeBorder::bLeft); },
     false},
    {u"border-radius",
     [](TNoeud& ANoeud, TValeur AValeur) {
       ANoeud.ParseLength(AValeur, ANoeud.FBorderRadius, ANoeud.FBorderRadius, true);
     },
     false},
    {u"border-right",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBordure(ANoeud, AValeur, TypeBorder::bRight); }, false},
    {u"border-style",
     [](TNoeud& ANoeud, TValeur AValeur) {
       TPenStyle Style{};
       // The style is read into a local first, so an unknown word leaves the four sides as they
       // were instead of filling them with a default.
       if (THtmlContent::ParseBorderStyle(AValeur, Style)) ANoeud.FBorderStyles.Elements.fill(Style);
     },
     false},
    {u"border-top", [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBordure(ANoeud, AValeur, TypeBorder::bTop); },
     false},
    {u"border-width",
     [](TNoeud& ANoeud, TValeur AValeur) {
       // ParseBox wants somewhere to put percentages, but border widths have no such field, so
       // they go into a local that is dropped.
       TRect Pourcents;
       ANoeud.ParseBox(AValeur, ANoeud.FBorderPixels, Pourcents);
     },
     false},
    {u"color", AppliquerColor, false},
    {u"font-family", AppliquerFontFamily, false},
    {u"font-size", AppliquerFontSize, false},
    {u"font-style", AppliquerFontStyle, false},
    {u"font-weight", AppliquerFontWeight, false},
    {u"height",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerTaille(ANoeud, AValeur, ANoeud.FHeight, ANoeud.FHeightPerCent); },
     false},
    {u"line-height", AppliquerLineHeight, true},
    {u"list-style-type",
     [](TNoeud& ANoeud, TValeur AValeur) { MotCleVersEnum(AValeur, NomsUlAttribute, ANoeud.FUlAttribute); }, true},
    {u"margin",
     [](TNoeud& ANoeud, TValeur AValeur) { ANoeud.ParseBox(AValeur, ANoeud.FMarginPixels, ANoeud.FMarginPerCent); },
     false},
    {u"margin-bottom",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, true, TypeBorder::bBottom); }, false},
    {u"margin-left",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, true, TypeBorder::bLeft); }, false},
    {u"margin-right",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, true, TypeBorder::bRight); }, false},
    {u"margin-top",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, true, TypeBorder::bTop); }, false},
    {u"outline",
     [](TNoeud& ANoeud, TValeur AValeur) {
       ANoeud.ParseBorderShorthand(AValeur, ANoeud.FOutlinePixels, ANoeud.FOutlineStyles, ANoeud.FOutlineColors);
     },
     false},
    {u"outline-color", AppliquerOutlineColor, false},
    {u"outline-style",
     [](TNoeud& ANoeud, TValeur AValeur) {
       THtmlContent::ParseBorderStyle(AValeur, ANoeud.FOutlineStyles[TypeBorder::bTop]);
     },
     false},
    {u"outline-width",
     [](TNoeud& ANoeud, TValeur AValeur) {
       // As for border widths, the percentages are read into a local and dropped.
       TRect Pourcents;
       ANoeud.ParseBox(AValeur, ANoeud.FOutlinePixels, Pourcents);
     },
     false},
    {u"overflow",
     [](TNoeud& ANoeud, TValeur AValeur) { MotCleVersEnum(AValeur, NomsOverflowAttribute, ANoeud.FOverflowAttribute); },
     false},
    {u"padding",
     [](TNoeud& ANoeud, TValeur AValeur) { ANoeud.ParseBox(AValeur, ANoeud.FPaddingPixels, ANoeud.FPaddingPerCent); },
     false},
    {u"padding-bottom",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, false, TypeBorder::bBottom); }, false},
    {u"padding-left",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, false, TypeBorder::bLeft); }, false},
    {u"padding-right",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, false, TypeBorder::bRight); }, false},
    {u"padding-top",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerCoteBoite(ANoeud, AValeur, false, TypeBorder::bTop); }, false},
    {u"text-align", [](TNoeud& ANoeud, TValeur AValeur) { MotCleVersEnum(AValeur, NomsHAlignment, ANoeud.FHAlign); },
     false},
    {u"text-decoration", AppliquerTextDecoration, false},
    {u"text-overflow",
     [](TNoeud& ANoeud, TValeur AValeur) {
       MotCleVersEnum(AValeur, NomsTxtOverflowAttr, ANoeud.FTxtOverflowAttribute);
     },
     false},
    {u"text-shadow", AppliquerTextShadow, false},
    {u"transform", AppliquerTransform, true},
    {u"vertical-align",
     [](TNoeud& ANoeud, TValeur AValeur) { MotCleVersEnum(AValeur, NomsVAlignment, ANoeud.FVAlign); }, false},
    {u"white-space",
     [](TNoeud& ANoeud, TValeur AValeur) { MotCleVersEnum(AValeur, NomsWhiteSpace, ANoeud.FWhiteSpace); }, false},
    {u"width",
     [](TNoeud& ANoeud, TValeur AValeur) { AppliquerTaille(ANoeud, AValeur, ANoeud.FWidth, ANoeud.FWidthPerCent); },
     false},
};

// The lookup is a binary search, so an entry out of place could make properties impossible to
// find. Checking the order at build time turns that slip into a compile error; add new properties
// at their sorted position.
static_assert(std::is_sorted(std::begin(ProprietesCss), std::end(ProprietesCss),
                             [](const TProprieteCss& A, const TProprieteCss& B) {
                               // Names compare by UTF-16 code unit, and a name that begins another
                               // sorts before it: "border" comes before "border-bottom".
                               return std::u16string_view(A.Nom) < std::u16string_view(B.Nom);
                             }),
              "les propriétés CSS doivent être triées par nom");

}  // namespace

const TProprieteCss* ChercherProprieteCss(QStringView ANom) {
  const auto Trouvee = std::lower_bound(
      std::begin(ProprietesCss), std::end(ProprietesCss), ANom,
      [](const TProprieteCss& AEntree, QStringView AValeur) { return QStringView(AEntree.Nom) < AValeur; });
  // lower_bound gives the first entry not less than the name, which need not be the name itself:
  // "border-image" lands on "border-left" and is refused by the equality test. The end is tested
  // first, as a name past "width" has no entry to read.
  return Trouvee != std::end(ProprietesCss) && QStringView(Trouvee->Nom) == ANom ? Trouvee : nullptr;
}

// The span refers to a constant array of static storage, so callers may keep it for as long as the
// program runs.
std::span<const TProprieteCss> TableProprietesCss() { return ProprietesCss; }
