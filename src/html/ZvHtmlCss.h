#pragma once
// The decoding of attribute values and CSS declarations shared by the node kinds: the numbers of the
// attributes, the readers of their values, and the table of the CSS properties, each with the handler that
// writes a declaration into a node. A value that does not read is ignored; none raises. The table and its
// handlers, which write into the nodes, are defined above them (ZvHtmlCssProprietes.cpp).

#include "html/ZvHTMLUtils.h"

#include <QStringList>

#include <span>

class THtmlContent;

// Lengths and numbers read from the text are bounded like the measuring height, so that the sums of the
// layout cannot overflow; font sizes, in points, so that one declaration cannot make a glyph huge.
inline constexpr Integer LongueurMaxHtml = 65535;
inline constexpr Integer TaillePoliceMaxHtml = 1000;

namespace decodage_html {

// The numbers of NomsAttributsHtml.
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

// Attributes that count when written alone, without a value.
bool EstAttributBooleen(Integer AAttribut);
bool EstChiffre(QChar C);
// A length or number of the layout, bounded.
Integer Borner(double AValeur);
// The absolute value of an integer attribute, 0 when it is not one.
Integer EntierAbsolu(const String& AValeur);
// The words of a value separated by spaces.
QStringList Parties(const String& ATexte);
void AffecterCote(TBorderPixels& APixels, TRect& APourcents, TypeBorder ACote, Integer APixel, Integer APourcent);
Integer& PourcentDuCote(TRect& APourcents, TypeBorder ACote);

}  // namespace decodage_html

// One CSS property of the subset: its name and the handler that reads a declaration's value, in lower case
// and not empty, into a node.
struct TProprieteCss {
  const char16_t* Nom;
  void (*Appliquer)(THtmlContent& ANoeud, const String& AValeur);
  // "line-height", "list-style-type" and "transform" apply to blocks only.
  bool BlocsSeuls;
};

// nullptr for a property outside the subset; the name is exact, as the parser lowers and trims it.
const TProprieteCss* ChercherProprieteCss(QStringView ANom);
// Every property of the subset, sorted by name.
std::span<const TProprieteCss> TableProprietesCss();
