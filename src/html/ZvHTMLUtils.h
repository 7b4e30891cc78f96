#pragma once
// The small pieces of HTML and CSS that the GUI writes for the HTML engine, and the readers of some of them:
// escaping, colours to and from CSS, font styles, spans, embedded images, the marker of HTML texts for lists
// and hints, and HTML to plain text. Stateless.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include "vcl/graphiques/Graphics.h"

#include "plateforme/Exceptions.h"
#include "plateforme/TableauEnum.h"

#include <boost/describe/enum.hpp>

class TGraphic;

NORVIK_DECLARER_EXCEPTION(EMultiPageException, Exception);
NORVIK_DECLARER_EXCEPTION(EContentException, Exception);

enum class TypeFontColorStyle : Byte { fcsBkg, fcsFont, fcsFrame };
BOOST_DESCRIBE_ENUM(TypeFontColorStyle, fcsBkg, fcsFont, fcsFrame)
using TColorsArray = TTableauEnum<TypeFontColorStyle, TColor>;

// The CSS order of the four sides.
enum class TypeBorder : Byte { bTop, bRight, bBottom, bLeft };
BOOST_DESCRIBE_ENUM(TypeBorder, bTop, bRight, bBottom, bLeft)
using TBorderPixels = TTableauEnum<TypeBorder, Integer>;
using TBorderColors = TTableauEnum<TypeBorder, TColor>;
using TBorderStyles = TTableauEnum<TypeBorder, TPenStyle>;

// The look of a link, named in HTML "default", "over" and "clair".
enum class TypeUrlType : Byte { utDefault, utRollOver, utDefaultClair };

// Prefixes of the data URIs of embedded pictures, by image kind (0 is PNG).
inline constexpr Integer NombreGenresImage = 7;
extern const char16_t* const PrefixesImagesHtml[NombreGenresImage];

inline constexpr char16_t MarqueHtmlNorvik[] = u"<norvikhtml!>";

// "&", then "<", ">" and the double quote.
String EncoderTexteHtml(const String& ATexte);
// Escaped, each CR LF pair a "<br />"; a lone CR or LF stays.
String TexteVersHtml(const String& ATexte);
// Escaped, CR removed, each LF a "<br />".
String TexteMultiligneVersHtml(const String& ATexte);
// Deletes the characters of ACaracteres; without AGarderEspacesRepetes a run of spaces, even with deleted
// characters inside it, keeps its first space only.
void FiltrerCaracteres(String& ATexte, const String& ACaracteres, bool AGarderEspacesRepetes);
// Every "&name;" of the shared HTML entity table replaced by its character; any other "&" stays as text.
String DecoderEntitesHtml(const String& ATexte);
// Trimmed, each run of inner spaces one space.
String ReduireEspaces(const String& ATexte);

// A CSS named colour when one has the value (the alphabetically first of equal ones), else "#RRGGBB";
// "white" for clNone.
String CouleurVersHtml(TColor ACouleur);
// "#RRGGBB" or "xRRGGBB", a CSS colour name (also written "claName" or "clName"), or an integer 0xRRGGBB.
// An empty text is black. False, and ACouleur = ADefaut, when nothing converts.
bool TexteVersCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut);
// TexteVersCouleur, or the rgb(…) and hsl(…) forms. A run of digits too long for an integer raises
// EConvertError.
bool CouleurCssVersCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut);
// The four sides get the colour, or ADefaut when it does not parse.
void CouleurCssVersBordures(const String& ATexte, TBorderColors& ACouleurs, TColor ADefaut);
void InitialiserCouleursHtml(TColorsArray& ACouleurs);
TColorsArray CouleursHtml(TColor AFond, TColor APolice, TColor ACadre);
TColorsArray CouleursHtmlUnique(TColor ACouleur, TypeFontColorStyle AMembre);

String StylePoliceVersCss(TFontStyles AStyles);
// Font colour, background and a 1 pixel frame, each only when set.
String CouleursVersCss(const TColorsArray& ACouleurs);
// The text itself when there is nothing to style; the text is not escaped.
String TexteAvecStyleVersHtml(const String& ATexte, TFontStyles AStyles, const TColorsArray& ACouleurs);
String TexteAvecAttributsVersHtml(const String& ATexte, const TColorsArray& ACouleurs, const String& AAttributs);
// Empty when the four margins are 0.
String MargesVersCss(const TRect& AMarges, bool ACommeAttribut);

// AGenreImage indexes PrefixesImagesHtml; the id is written as it is.
String ImageVersHtml(const String& ADonneesBase64, Integer AGenreImage, const TRect& AMarges, const String& ATitre,
                     const String& AId);
// Empty for a missing or empty picture.
String ImagePngVersHtml(const TGraphic* AImage, Integer AGenreImage, const TRect& AMarges, const String& ATitre,
                        const String& AId);
// The image element of the PNG of a glyph in a square of side ACote, embedded; empty for a descriptor not
// initialised.
String InfoCharVersHtml(Integer ACote, const TypeInfoChar& AInfoChar, TColor AFontColor);

// The icon-font glyph element that the inline glyph node reads back: its attributes (title, outline, white
// disc, superposition, full-frame layer, "pelmcode" and its style), the element, and the element of a bare
// character in a colour. A size of 0 writes none.
String AttributsGlyphePelmFont(const TypeInfoChar& AGlyphe, const String& ATitre, Integer ATaillePoints,
                               const String& AStyleEnPlus);
String GlyphePelmFontVersHtml(const TypeInfoChar& AGlyphe, const String& ATitre, Integer ATaillePoints,
                              const String& AStyleEnPlus, const String& AAttributsEnPlus);
String CodePelmFontVersHtml(TypeCodeChar ACode, TColor ACouleur, const String& ATitre, Integer ATaillePoints,
                            const String& AStyleEnPlus);

bool EstHtmlNorvik(const String& ATexte);
String MarquerHtmlNorvik(const String& ATexte, Integer ALargeur);
// The text behind the marker and its bracketed width; a width that is missing, 0 or not a number gives
// ALargeurDefaut.
String RetirerMarqueHtmlNorvik(const String& ATexte, Integer& ALargeur, Integer ALargeurDefaut);

// Each tag that begins with one of ABalises becomes ARemplacement when at least seven characters follow it
// and it is longer than the replacement; every other tag is deleted. Entities are then decoded (an "&" that
// starts no known entity stays), no-break spaces become spaces and the result is trimmed.
String RetirerBalisesHtml(const String& ATexte, const QStringList& ABalises, const String& ARemplacement);
String HtmlVersTexteSimple(const String& ATexte);

bool BorduresIdentiques(const TBorderPixels& ALargeurs, const TBorderColors& ACouleurs, const TBorderStyles& AStyles);
bool BorduresNulles(const TBorderPixels& ALargeurs);

// "default", "over" and "clair"; anything else is utDefault.
TypeUrlType TypeUrlDepuisNom(const String& ANom);
void AppliquerTypeUrl(TypeUrlType AType, TFontStyles& AStyles, TColor& ACouleur);

// The supported subset of HTML and CSS: each enumeration has its keyword table in declaration order.
enum class TypeHtmlBlock : Byte {
  hbDiv,
  hbP,
  hbTable,
  hbTr,
  hbTd,
  hbTh,
  hbHead,
  hbMeta,
  hbScript,
  hbLink,
  hbH1,
  hbH2,
  hbH3,
  hbH4,
  hbH5,
  hbH6,
  hbUl,
  hbOl,
  hbLi,
  hbBlockquote,
  hbFieldSet,
  hbLegend,
  hbCaption
};
BOOST_DESCRIBE_ENUM(TypeHtmlBlock, hbDiv, hbP, hbTable, hbTr, hbTd, hbTh, hbHead, hbMeta, hbScript, hbLink, hbH1, hbH2,
                    hbH3, hbH4, hbH5, hbH6, hbUl, hbOl, hbLi, hbBlockquote, hbFieldSet, hbLegend, hbCaption)
using TypeHtmlsBlock = TypeSet<TypeHtmlBlock>;
inline constexpr const char16_t* NomsHtmlBlock[] = {
    u"div", u"p",  u"table", u"tr", u"td", u"th", u"head", u"meta",       u"script",   u"link",   u"h1",     u"h2",
    u"h3",  u"h4", u"h5",    u"h6", u"ul", u"ol", u"li",   u"blockquote", u"fieldset", u"legend", u"caption"};

enum class TypeHtmlInLine : Byte {
  hiSpan,
  hiA,
  hiSub,
  hiSup,
  hiStrong,
  hiEm,
  hiText,
  hiB,
  hiI,
  hiBr,
  hiHr,
  hiDel,
  hiIns,
  hiMark,
  hiDfn,
  hiCode,
  hiCite,
  hiVar,
  hiKbd,
  hiSamp,
  hiAddress,
  hiInput,
  hiSelect,
  hiOption,
  hiTextArea,
  hiPre,
  hiImg,
  hiPelmFont
};
BOOST_DESCRIBE_ENUM(TypeHtmlInLine, hiSpan, hiA, hiSub, hiSup, hiStrong, hiEm, hiText, hiB, hiI, hiBr, hiHr, hiDel,
                    hiIns, hiMark, hiDfn, hiCode, hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiInput, hiSelect, hiOption,
                    hiTextArea, hiPre, hiImg, hiPelmFont)
using TypeHtmlsInLine = TypeSet<TypeHtmlInLine>;
inline constexpr const char16_t* NomsHtmlInLine[] = {
    u"span",    u"a",     u"sub",    u"sup",    u"strong",   u"em",   u"txt",  u"b",       u"i",   u"br",
    u"hr",      u"del",   u"ins",    u"mark",   u"dfn",      u"code", u"cite", u"var",     u"kbd", u"samp",
    u"address", u"input", u"select", u"option", u"textarea", u"pre",  u"img",  u"pelmfont"};

enum class TypeInputAttribute : Byte {
  iaText,
  iaSubmit,
  iaButton,
  iaCheckbox,
  iaRadio,
  iaToggleSwitch,
  iaChips,
  iaFlat,
  iaHidden
};
inline constexpr const char16_t* NomsInputAttribute[] = {u"text",         u"submit", u"button", u"checkbox", u"radio",
                                                         u"toggleswitch", u"chips",  u"flat",   u"hidden"};
enum class TypeHAlignment : Byte { haLeft, haRight, haCenter, haJustify, haInherit };
inline constexpr const char16_t* NomsHAlignment[] = {u"left", u"right", u"center", u"justify", u"inherit"};
enum class TypeVAlignment : Byte { vaInherit, vaAlignTop, vaAlignCenter, vaAlignBottom };
inline constexpr const char16_t* NomsVAlignment[] = {u"inherit", u"top", u"center", u"bottom"};
// The names of the superposed glyphs, in the order of the enumeration.
inline constexpr const char16_t* NomsPelmFontSuperposition[] = {
    u"fsNone",          u"fsCheckNone",  u"fsCheckPartial", u"fsCheckAll",     u"fsDelete",       u"fsLock",
    u"fsUnlock",        u"fsAsterisk",   u"fsQuestion",     u"fsQuestionRond", u"fsExclamation",  u"fsExclamationRond",
    u"fsInformation",   u"fsMail",       u"fsPJ",           u"fsIndividu",     u"fsNet",          u"fsPastille",
    u"fsNePasDeranger", u"fsCircle",     u"fsAjouter",      u"fsLien",         u"fsEtoile",       u"fsRepeat",
    u"fsRefresh",       u"fsResizeV",    u"fsResizeH",      u"fsArrowLeft",    u"fsArrowRight",   u"fsArrowUp",
    u"fsArrowDown",     u"fsConfig",     u"fsVS",           u"fsHeure",        u"fsParam",        u"fsAbsent",
    u"fsEntreprise",    u"fsReply",      u"fsEditer",       u"fsLoupe",        u"fsEleve",        u"fsSablier",
    u"fsAlternance",    u"fsPourCent",   u"fsListe",        u"fsCloche",       u"fsLaurier",      u"fsPremierSecours",
    u"fsSensInterdit",  u"fsFicheTVide", u"fsFicheTPleine", u"fsMegaphone",    u"fsJeuExterieur", u"fsBulleVide",
    u"fsDeploye",       u"fsReploye",    u"fsPartage",      u"fsOeil",         u"fsEnvoyer",      u"fsFood"};

enum class TypeFontStyle : Byte { ftsNormal, ftsItalic, ftsOblique, ftsNone, ftsInherit };
inline constexpr const char16_t* NomsFontStyle[] = {u"normal", u"italic", u"oblique", u"none", u"inherit"};
enum class TypeFontWeight : Byte { fwNormal, fwBold, fwBolder, fwLighter, fwInherit, fwSize };
inline constexpr const char16_t* NomsFontWeight[] = {u"normal", u"bold", u"bolder", u"lighter", u"inherit", u"size"};
inline constexpr const char16_t* NomsFontSize[] = {u"xx-small", u"x-small", u"small",  u"medium", u"large", u"x-large",
                                                   u"xx-large", u"smaller", u"larger", u"length", u"%",     u"inherit"};
enum class TypeTextDecoration : Byte { tdInherit, tdUnderline, tdLineThrough, tdNone };
BOOST_DESCRIBE_ENUM(TypeTextDecoration, tdInherit, tdUnderline, tdLineThrough, tdNone)
using TypeTextDecorations = TypeSet<TypeTextDecoration>;
inline constexpr const char16_t* NomsTextDecoration[] = {u"inherit", u"underline", u"line-through", u"none"};
enum class TypeOlAttribute : Byte { Numeric, ABCUpper, ABCLower, RomanUpper, RomanLower };
inline constexpr const char16_t* NomsOlAttribute[] = {u"1", u"A", u"a", u"I", u"i"};
enum class TypeUlAttribute : Byte { Disc, Square, Circle, Dash, Arrow, ulNone };
inline constexpr const char16_t* NomsUlAttribute[] = {u"disc", u"square", u"circle", u"dash", u"arrow", u""};
enum class TypeOverflowAttribute : Byte { oaVisible, oaHidden, oaInherit };
inline constexpr const char16_t* NomsOverflowAttribute[] = {u"visible", u"hidden", u"inherit"};
enum class TypeTxtOverflowAttr : Byte { toaClip, toaEllipsis, toaInherit };
inline constexpr const char16_t* NomsTxtOverflowAttr[] = {u"clip", u"ellipsis", u"inherit"};
enum class TypeWhiteSpace : Byte { whsNormal, whsNoWrap, whsInherit };
inline constexpr const char16_t* NomsWhiteSpace[] = {u"normal", u"nowrap", u"inherit"};
enum class TypeParamUnit : Byte { puPt, puPx, puPerCent, puNotDefined };
inline constexpr const char16_t* NomsParamUnit[] = {u"pt", u"px", u"%", u""};
inline constexpr const char16_t* NomsBorderStyle[] = {u"dotted", u"dashed", u"solid",  u"double", u"groove",
                                                      u"ridge",  u"inset",  u"outset", u"none",   u"hidden"};
enum class TypeBlockState : Byte { opened, closed };
enum class TypeOnOffNot : Byte { SetOn, SetOff, NotDefined };

// Attribute names, by number.
inline constexpr const char16_t* NomsAttributsHtml[] = {
    u"id",          u"style",       u"tobject",        u"href",      u"type",        u"value",
    u"border",      u"checked",     u"disabled",       u"down",      u"readonly",    u"name",
    u"title",       u"rows",        u"cols",           u"maxlength", u"size",        u"src",
    u"rowspan",     u"colspan",     u"class",          u"onclick",   u"onmouseover", u"onmouseout",
    u"hidden",      u"cellpadding", u"resourceid",     u"pelmcode",  u"pelmsup",     u"pelmsuptxt",
    u"pelmsupclr",  u"pelmdtrfr",   u"pelmdtrclr",     u"pelmblcds", u"ffpelmcode",  u"ffpelmclr",
    u"ffpelmratio", u"ffpelmdtr",   u"overrideftsize", u"tag"};
// The index of ATexte in a keyword table, exact match; -1 when absent.
template <std::size_t N>
int IndiceMotCle(QStringView ATexte, const char16_t* const (&ATable)[N]) {
  for (std::size_t I = 0; I < N; ++I)
    if (ATexte == QStringView(ATable[I])) return static_cast<int>(I);
  return -1;
}

// Sets AValeur when ATexte is one of the keywords of E.
template <class E, std::size_t N>
bool MotCleVersEnum(QStringView ATexte, const char16_t* const (&ATable)[N], E& AValeur) {
  const int Indice = IndiceMotCle(ATexte, ATable);
  if (Indice < 0) return false;
  AValeur = static_cast<E>(Indice);
  return true;
}
