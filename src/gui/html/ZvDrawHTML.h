#pragma once
// The nodes of an HTML document: the base node, inline nodes and blocks, with the decoding of the attributes
// and CSS declarations of the supported subset. Anything outside the subset is ignored; no attribute value,
// however malformed, raises. The fields are open to the document, its layout and its drawing, which are
// one engine with the nodes.

#include "gui/fondation/ZvJeuxCouleurs.h"
#include "gui/glyphes/ZvPelmFontCombinaisons.h"
#include "gui/html/ZvHTMLUtils.h"

#include "noyau/texte/Chaine.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TBitmap;
class TCanvas;
class TGraphic;
class TGraphicsGdiPlus;

inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorNoeudInterdit{u"Ajout noeud interdit !",
                                                                   u"ZvDrawHTML_RS_ErrorNoeudInterdit"};
inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorDocumentNil{u"Impossible d'affecter un document !",
                                                                 u"ZvDrawHTML_RS_ErrorDocumentNil"};
inline constexpr TChaineRessource ZvDrawHTML_RS_ContenuNul{u"Null content !", u"ZvDrawHTML_RS_ContenuNul"};
inline constexpr TChaineRessource ZvDrawHTML_RS_NouvellePage{u"new page !", u"ZvDrawHTML_RS_NouvellePage"};
inline constexpr TChaineRessource ZvDrawHTML_RS_IndexPageIncorrect{u"Index page incorrect !",
                                                                   u"ZvDrawHTML_RS_IndexPageIncorrect"};
inline constexpr TChaineRessource ZvDrawHTML_RS_PagesManquantes{
    u"Il faut d'abord faire appel à GetPagesHeights avant d'utiliser le mode multi-pages",
    u"ZvDrawHTML_RS_PagesManquantes"};
inline constexpr TChaineRessource ZvDrawHTML_RS_DepassementImpression{u"Dépassement de taille lors de l'impression !",
                                                                      u"ZvDrawHTML_RS_DepassementImpression"};
inline constexpr TChaineRessource ZvDrawHTML_RS_EcritureImpossible{u"Impossible d'écrire le fichier HTML %s : %s.",
                                                                   u"ZvDrawHTML_RS_EcritureImpossible"};

// Deeper nodes are refused like children of a closed node: text from outside cannot make the tree, and the
// walks over ancestors, unbounded.
inline constexpr Integer ProfondeurMaxHtml = 256;
// Lengths and numbers read from the text are bounded like the measuring height, so that the sums of the
// layout cannot overflow; font sizes, in points, so that one declaration cannot make a glyph huge.
inline constexpr Integer LongueurMaxHtml = 65535;
inline constexpr Integer TaillePoliceMaxHtml = 1000;

class THtmlBlock;
class THtmlDocument;
class TTableManager;

// The sensitivities of a word search.
BOOST_DESCRIBE_ENUM(TypeSearchSensitive, ssCaseSensitive, ssDiacriticsSensitive)
using TypeSearchSensitives = TypeSet<TypeSearchSensitive>;

// How a table's columns were sized: shrunk to fit, widened to the table's declared width, or natural.
enum class TypeTableLayout : Byte { tlCollapsed, tlExpanded, tlFixed };

enum class TypeDrawOption : Byte {
  doCalcSize,
  doForceFontSize,
  doCompactMode,
  doPrintMode,
  doMultiPages,
  doViewerMode,
  doDoNotEraseBkg
};
BOOST_DESCRIBE_ENUM(TypeDrawOption, doCalcSize, doForceFontSize, doCompactMode, doPrintMode, doMultiPages, doViewerMode,
                    doDoNotEraseBkg)
using TypeDrawOptions = TypeSet<TypeDrawOption>;
// deNotFinished: the source could not be parsed, the content did not fit or a page break ended the draw.
enum class TypeDrawError : Byte { deNotFinished };
BOOST_DESCRIBE_ENUM(TypeDrawError, deNotFinished)
using TypeDrawErrors = TypeSet<TypeDrawError>;
class THtmlInLine;

// The document's draw routine of a node kind; the layout runs the routine the node names.
enum class TypeDrawFunc : Byte {
  dfNone,
  dfDrawDivision,
  dfDrawTable,
  dfDrawHeading,
  dfDrawList,
  dfDrawListItem,
  dfDrawBlockquote,
  dfDrawFieldSet,
  dfDrawCaption,
  dfDrawInlineContainer,
  dfDrawTextRun,
  dfDrawLineBreak,
  dfDrawHorizontalRule,
  dfDrawInput,
  dfDrawSelect,
  dfDrawTextArea,
  dfDrawImage,
  dfDrawPelmFontGlyph
};

// The pictures that HTML names by "resourceid": the image cache, else the program's resources. The
// provider keeps ownership; nullptr when it has none of that name. A document looks in the registered image
// cache, then in the program's PNG, JPEG and bitmap resources, unless given another provider.
using TChercheurImageHtml = std::function<const TGraphic*(const String& ANom)>;
// The drawing of an icon-font glyph in a square, on a background colour (clNone: none). A document draws it
// centred with the icon font unless given another drawer.
using TDessinateurGlypheHtml =
    std::function<void(TCanvas& ACanvas, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor AFond)>;

// The application objects that the program's own HTML names by "tobject". A node reaches an object only
// through the table its document was given, never through a value read from the text.
class TTableObjetsHtml {
public:
  // The value to write in "tobject": "$" and a hexadecimal identifier, the same for the same object.
  String Declarer(TObject* AObjet);
  // nullptr when the value names no declared object.
  TObject* Chercher(const String& AValeur) const;

private:
  QHash<Int64, TObject*> FObjets;
  QHash<TObject*, Int64> FIdentifiants;
};

// Character scanning over a text that ends with a null character.
bool IsEndOfText(const QChar* APosition);
const QChar* SkipChar(const QChar* APosition);
// The next position unless at the end; APasse tells whether it went beyond ALimite.
const QChar* SkipCharUntil(const QChar* APosition, const QChar* ALimite, bool& APasse);
// Empty unless ADebut comes before AFin.
String CopyRange(const QChar* ADebut, const QChar* AFin);
// Moves to the first character of ACaracteres or to the end; the text passed over when one was reached.
String ReadUntilChars(const QChar*& APosition, QStringView ACaracteres);

class THtmlContent : public TObject {
public:
  NORVIK_CLASSE(THtmlContent, TObject);

  THtmlContent();
  THtmlContent(const THtmlContent&) = delete;
  THtmlContent& operator=(const THtmlContent&) = delete;

  virtual bool EstBloc() const = 0;
  // The tag name of the node.
  virtual String TypeToString() const = 0;
  virtual bool InheritsFontColor() const = 0;
  // Chooses the document's draw routine for the node's kind.
  virtual void AssignDrawFunc() = 0;

  // Raises Exception(ZvDrawHTML_RS_ErrorDocumentNil) without document.
  virtual bool CanAddChild() const;
  // Raises Exception(ZvDrawHTML_RS_ErrorNoeudInterdit) when the node refuses the child.
  virtual THtmlInLine* AddInlineChild(TypeHtmlInLine AKind);

  // One attribute, or one declaration of "style" when APropriete is not empty.
  virtual void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur);
  // One declaration, the value in lower case; false when the number is not the base's.
  virtual bool ApplyCssProperty(Integer APropriete, const String& AValeur);
  // Whether the kind takes "style" declarations.
  virtual bool AccepteStyle() const = 0;

  // The styles taken from the ancestors, once, before the first drawing or the first "font-size".
  virtual void InheritStyles();

  // Lengths are kept at 96 DPI before zoom; these give drawing pixels.
  Integer RealSize(Integer ANombre) const;
  Integer RealDPISize(Integer ANombre) const;
  Integer SizeOrPercent(Integer ATaille, Integer APourcent, Integer ATotal) const;
  Integer MarginLeft(Integer ATotal) const;
  Integer MarginRight(Integer ATotal) const;
  Integer MarginTop() const;
  Integer MarginBottom() const;
  virtual Integer PaddingLeft(Integer ATotal) const;
  virtual Integer PaddingRight(Integer ATotal) const;
  virtual Integer PaddingTop() const;
  virtual Integer PaddingBottom() const;
  // The widest side, zoomed.
  virtual Integer BorderSize() const;
  // The colours the node is drawn in: disabled, selected or overridden by the document, then mapped to
  // the theme when the document follows it.
  TColor ColorFont() const;
  void SetColorFont(TColor ACouleur) { FColors[TypeFontColorStyle::fcsFont] = ACouleur; }
  TColor ColorFrame() const;
  void SetColorFrame(TColor ACouleur) { FColors[TypeFontColorStyle::fcsFrame] = ACouleur; }
  TColor ColorBack() const { return FColors[TypeFontColorStyle::fcsBkg]; }
  // The node's frame when it has one, unless the document only measures.
  virtual void DrawFrame();
  // The border around each border rectangle, then the outline, on the document's canvas.
  virtual void DrawBorders();
  // What a block adds below its content.
  Integer LostBottom() const;
  void SetBorderWidths(Integer ALargeur);
  virtual bool HasBorder() const;
  bool IsAligned() const;
  // Hidden overflow of a node with a height, except when printing.
  bool ClipsOverflow() const;
  // The width and height the node takes in an area; with ARemplir, what is not set takes the area's.
  virtual TSize GetSize(const TRect& AZone, bool ARemplir) const;
  // The rectangle of the content in an area, from a position.
  virtual TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const = 0;
  // The rectangles the border goes around; false when there is none.
  virtual bool GetBorderRects(std::vector<TRect>& ARects) const = 0;
  // The union of the drawn rectangles, or of the children's when the node has none.
  TRect ZoneRect() const;
  // Debugging texts: the tags from the root down to the node, one a line and indented; the node's line;
  // its styles.
  String GetDepth() const;
  virtual String DebugLine(bool AAvecArbreParent) const;
  virtual String InfosToString() const;

  // Decided by the nearest block, the node itself included.
  virtual Integer GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const;

  THtmlContent* Parent() const { return FParent; }
  // Copies the alignments, the text angle and the link of the new parent.
  void SetParent(THtmlContent* AParent);
  THtmlBlock* ParentBlock() const;
  THtmlDocument* Document() const { return FDocument; }
  const std::vector<THtmlContent*>& ChildNodes() const { return FChildNodes; }
  Integer Profondeur() const { return FProfondeur; }
  // "&quot;", "&gt;", "&lt;" and "&amp;" decoded.
  String Title() const;
  void SetTitle(const String& ATitre);

  // Values of CSS texts, at the document's canvas font ratio.
  Integer ParseInteger(const String& ATexte, Integer ABase) const;
  static TypeParamUnit ParseUnit(const String& ATexte);
  TypeParamUnit ParseLength(const String& ATexte, Integer& APixels, Integer& APourcent, bool AAvecNombresSeuls) const;
  // "." and "," both read as the decimal separator; 0 when the text is not a number.
  static double ParseFloat(const String& ATexte);
  static bool ParseBorderStyle(const String& ATexte, TPenStyle& AStyle);
  bool ParseBox(const String& ATexte, TBorderPixels& ALargeurs, TRect& APourcents) const;
  bool ParseBorderSide(const String& ATexte, Integer& ALargeur, TPenStyle& AStyle, TColor& ACouleur) const;
  void ParseBorderShorthand(const String& ATexte, TBorderPixels& ALargeurs, TBorderStyles& AStyles,
                            TBorderColors& ACouleurs) const;

  THtmlContent* FParent = nullptr;
  bool FSelected = false;
  bool FHidden = false;
  Integer FBorderRadius = 0;
  mutable THtmlBlock* FParentBlock = nullptr;
  bool FOverrideFtSize = false;
  bool FFullyVisible = true;
  bool FAttrDecoded = false;
  THtmlDocument* FDocument = nullptr;
  TRect FDrawBorderRect;
  // The area the node was last drawn in, and the background under it then.
  TRect FBckUpDrawingRect;
  TColor FBckUpBrushColor = clNone;
  TPoint FBckUpTopLeftPos;
  Integer FBckUpLineSize = 0;
  Integer FBckUpIncreaseLineInputTop = 0;
  Integer FBckUpIncreaseLineInputBottom = 0;
  bool FBckUpFirstOfTheLine = false;
  bool FInternalUse = false;
  String FId;
  String FResourceId;
  String FClass;
  String FOnClick;
  String FOnMouseOver;
  String FOnMouseOut;
  TypeVAlignment FVAlign = TypeVAlignment::vaInherit;
  TypeHAlignment FHAlign = TypeHAlignment::haInherit;
  Integer FTextAngle = 0;
  std::vector<TRect> FCalcRects;
  std::vector<TRect> FRects;
  std::vector<THtmlContent*> FChildNodes;
  TypeBlockState FState = TypeBlockState::opened;
  TColorsArray FColors{{clNone, clNone, clNone}};
  TypeOlAttribute FOlAttribute = TypeOlAttribute::Numeric;
  TypeUlAttribute FUlAttribute = TypeUlAttribute::ulNone;
  TypeOverflowAttribute FOverflowAttribute = TypeOverflowAttribute::oaInherit;
  TypeTxtOverflowAttr FTxtOverflowAttribute = TypeTxtOverflowAttr::toaInherit;
  TypeWhiteSpace FWhiteSpace = TypeWhiteSpace::whsInherit;
  bool FContentModified = false;
  bool FCumulDeltaFtSize = false;
  String FTitle;
  String FURL;
  Integer FDeltaFtSize = 0;
  String FftName;
  Integer FftSize = 0;
  TypeParamUnit FFtUnit = TypeParamUnit::puNotDefined;
  TFontStyles FftStyles;
  TypeTextDecorations FTextDeco{TypeTextDecoration::tdInherit};
  TypeFontWeight FFontWeight = TypeFontWeight::fwInherit;
  TypeFontStyle FFontStyle = TypeFontStyle::ftsInherit;
  Integer FWidth = 0;
  Integer FHeight = 0;
  Integer FWidthPerCent = 0;
  Integer FHeightPerCent = 0;
  // The ancestor of fixed height that a percentage height refers to.
  THtmlContent* FRelativeHCHeight = nullptr;
  Integer FLineHeight = 0;
  Integer FLineHPerCent = 0;
  double FLineHFactor = 0;
  TBorderPixels FMarginPixels{};
  TRect FMarginPerCent;
  TBorderPixels FBorderPixels{};
  TBorderColors FBorderColors{{clNone, clNone, clNone, clNone}};
  TBorderStyles FBorderStyles{{TPenStyle::psClear, TPenStyle::psClear, TPenStyle::psClear, TPenStyle::psClear}};
  TBorderPixels FPaddingPixels{};
  TRect FPaddingPerCent;
  TypeOnOffNot FShadowText = TypeOnOffNot::NotDefined;
  TSize FShadowSize;
  TColor FShadowClr = clBlack;
  bool FPreStyle = false;
  TBorderColors FOutlineColors{{clNone, clNone, clNone, clNone}};
  TBorderPixels FOutlinePixels{};
  TBorderStyles FOutlineStyles{{TPenStyle::psClear, TPenStyle::psClear, TPenStyle::psClear, TPenStyle::psClear}};
  Int64 FNodeTag = 0;
  TObject* FNodeData = nullptr;
  TObject* FReserved = nullptr;

protected:
  friend class THtmlDocument;
  ~THtmlContent() override;
  // Parent, document, depth, the defaults of the kind and the lists of the document and of this node.
  void Attacher(THtmlContent* AEnfant);
  // After the parent's alignments were copied, so that the kind's own win.
  virtual void AppliquerDefautsDuGenre() = 0;
  double RatioPolice() const;

private:
  Integer FProfondeur = 0;
};

class THtmlInLine : public THtmlContent {
public:
  NORVIK_CLASSE(THtmlInLine, THtmlContent);

  explicit THtmlInLine(TypeHtmlInLine AKind);

  bool EstBloc() const override { return false; }
  String TypeToString() const override;
  bool InheritsFontColor() const override;
  void AssignDrawFunc() override;
  bool AccepteStyle() const override;
  // A textarea takes text only: nullptr for any other kind.
  THtmlInLine* AddInlineChild(TypeHtmlInLine AKind) override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
  // Then the background of the nearest inline ancestor that has one.
  void InheritStyles() override;
  // At most the document's line spacing.
  Integer BorderSize() const override;
  // Only the kinds that draw a frame.
  bool HasBorder() const override;
  // A textarea measures its rows and columns in the canvas font.
  TSize GetSize(const TRect& AZone, bool ARemplir) const override;
  Integer GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const override;
  TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const override;
  String DebugLine(bool AAvecArbreParent) const override;
  String InfosToString() const override;
  // One rectangle per line of the content, line breaks left out, widened by the paddings and the border.
  bool GetBorderRects(std::vector<TRect>& ARects) const override;

  TypeHtmlInLine Kind() const { return FKind; }

  // Form values: the setters act on inputs only and mark the node updated when the value changes.
  String Value() const;
  void SetValue(const String& AValeur);
  bool Disabled() const;
  void SetDisabled(bool AValeur);
  void SetChecked(bool AValeur);
  void SetDown(bool AValeur);
  // The text of a run, select, option or text area; a span gives its descendants' texts.
  String ClearText() const;
  void SetClearText(const String& ATexte);
  // The glyph of a glyph or input node in a state.
  TypeInfoChar GetInfoChar(TypePelmFontState AEtat) const;
  // The picture of an image or input node: the program's, else the embedded one; nullptr without.
  const TGraphic* Image() const;

  TypeHtmlInLine FKind;
  TypeDrawFunc FDrawFunc = TypeDrawFunc::dfNone;
  String FValue;
  String FClearText;
  // The pieces of the text as the layout cut them.
  std::vector<String> FTextArray;
  String FName;
  bool FChecked = false;
  bool FDisabled = false;
  bool FDown = false;
  bool FReadOnly = false;
  Integer FRows = 0;
  Integer FCols = 0;
  Integer FMaxLength = 1024;
  Integer FInputSize = 0;
  TypeInputAttribute FInputType = TypeInputAttribute::iaText;
  TypeUrlType FUrlType = TypeUrlType::utDefault;
  // The picture embedded in "src", and the program's picture named by "resourceid" (not owned).
  std::unique_ptr<TBitmap> FImageIntegree;
  const TGraphic* FPng = nullptr;
  Integer FInputGraphicWidth = 0;
  TypeCodeChar FPelmCode = 0;
  TypePelmFontSuperposition FPelmSuperPos = TypePelmFontSuperposition::fsNone;
  TypePelmFontColor FPelmSupClr = TypePelmFontColor::fcNone;
  String FPelmStateText;
  bool FPelmDetourForce = false;
  TColor FPelmDetourColor = clNone;
  bool FPelmFontRondBlancEnDessous = false;
  TypeCodeChar FFullFrmPelmCode = 0;
  TypePelmFontColor FFullFrmPelmClr = TypePelmFontColor::fcNone;
  TypePelmFontRatio FFullFrmPelmRatio = TypePelmFontRatio::rGrand;
  bool FFullFrmDetour = false;
  // The pointer is over the node.
  bool Over = false;

protected:
  ~THtmlInLine() override;
  void AppliquerDefautsDuGenre() override;

private:
  void AppliquerLien();
  void ChargerImageIntegree(const String& AValeur);
};

// One line of an aligned block: the shift of the line, and for justification the extra pixels after every
// word and the number of words that get one more.
struct TypeLineInfo {
  Integer LineOffsetX = 0;
  Integer WordSpacingX = 0;
  Integer LineModulo = 0;
  Integer TmpLineModulo = 0;
};

class THtmlBlock : public THtmlContent {
public:
  NORVIK_CLASSE(THtmlBlock, THtmlContent);

  explicit THtmlBlock(TypeHtmlBlock AKind);

  bool EstBloc() const override { return true; }
  String TypeToString() const override;
  bool InheritsFontColor() const override { return true; }
  void AssignDrawFunc() override;
  bool AccepteStyle() const override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
  // Then "line-height", "list-style-type" and "transform"; the result stays the base's.
  bool ApplyCssProperty(Integer APropriete, const String& AValeur) override;
  // Then, for tables, rows and cells, the background and cell padding of the table parts around them.
  void InheritStyles() override;
  // Cells add the cell padding.
  Integer PaddingLeft(Integer ATotal) const override;
  Integer PaddingRight(Integer ATotal) const override;
  Integer PaddingTop() const override;
  Integer PaddingBottom() const override;
  // A cell right in a table takes at most half of the table's.
  Integer BorderSize() const override;
  TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const override;
  // The explicit border rectangle, else the outer box of table parts, else the inner box.
  bool GetBorderRects(std::vector<TRect>& ARects) const override;
  // A fieldset draws its frame around its legend.
  void DrawBorders() override;
  // A laid-out table adds its layout.
  String DebugLine(bool AAvecArbreParent) const override;

  // Raises like AddInlineChild.
  THtmlBlock* AddBlockChild(TypeHtmlBlock AKind);
  // Exact tag names; the parser lowers them first.
  static bool FindBlockType(const String& ANom, TypeHtmlBlock& AKind);
  static bool FindInLineType(const String& ANom, TypeHtmlInLine& AKind);

  TypeHtmlBlock Kind() const { return FKind; }
  // "td" or "th".
  bool EstCellule() const;
  // tlFixed until the table is laid out.
  TypeTableLayout TableLayout() const;

  // The line record of a block aligned right, centred or justified: measuring records each line, painting
  // replays them. Measuring empties the record.
  void BeginLines();
  // Before a painting pass: the remainders of justification are spent again.
  void ResetJustify();
  // Records the line that ends at APosition, its last inline AInline.
  void EndLine(const THtmlInLine* AInline, const TRect& AZone, const TPoint& APosition);
  // The record of the next line (zeros past the last); the document's line begins.
  TypeLineInfo NextLine();

  TypeHtmlBlock FKind;
  TypeDrawFunc FDrawFunc = TypeDrawFunc::dfNone;
  Integer FRowSpan = 0;
  Integer FColSpan = 0;
  Integer FCellPadding = 1;
  // The layout of a table, made at its first drawing.
  std::unique_ptr<TTableManager> FTM;
  // Absent until the block records lines.
  std::unique_ptr<std::vector<TypeLineInfo>> FLinesInfo;
  Integer FLinesIndex = 0;
  TRect FBkpLinesRect;
  bool FOffsetNextInline = false;
  Integer FWordsCount = 0;
  bool FEndingBlock = false;

protected:
  ~THtmlBlock() override;
  void AppliquerDefautsDuGenre() override;
};

// The root of the tree and the keeper of every node in document order.
class THtmlDocument : public THtmlBlock {
public:
  NORVIK_CLASSE(THtmlDocument, THtmlBlock);

  enum class TypeLineSpacing : Byte { lsTiny, lsNormal, lsLarge, lsMemo };

  THtmlDocument();

  String TypeToString() const override { return QStringLiteral("html"); }

  // Every node but the document, in document order; the children own them.
  const std::vector<THtmlContent*>& Noeuds() const { return FNoeuds; }
  // The table of the program's objects that its own HTML names; without it "tobject" is ignored.
  void SetObjetsProgramme(const TTableObjetsHtml* AObjets) { FObjetsProgramme = AObjets; }
  const TTableObjetsHtml* ObjetsProgramme() const { return FObjetsProgramme; }

  // Empties the document: no source, no nodes, the default font and colours.
  void Reset();
  const String& HTMLString() const { return FHTMLString; }
  // Reset, then the source; the tree is built by the next parse.
  void AffecterHTML(const String& AHTML);
  // Builds the tree from the source, comments and declarations first removed from it. Malformed HTML
  // gives what was read; true when a node was made.
  bool PrepareDocument();
  // A further source after the current tree.
  bool AppendDocument(const String& AHTML);
  bool DocumentReady() const { return !FNoeuds.empty(); }
  void SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles);
  // Empties the document like Reset: the source must be given again.
  void SetCouleursAuto(bool AValeur);
  bool CouleursAuto() const { return FCouleursAuto; }
  // Outside 0.25 to 8 ignored; near an integer, that integer.
  void SetZoomFactor(double AValeur);
  // The margin in device pixels.
  Integer DocMargin() const;
  Integer LineSpacingBase() const;

  // The colours the nodes use, following the theme when CouleursAuto.
  TColor CouleurFondPage() const;
  TColor CouleurGriseNeutre() const;
  TColor CouleurTexteDesactive() const;
  TColor CouleurTexteInputs() const;
  TColor CouleurFondPuce() const;
  TColor CouleurCadrePuceSurvolee() const;
  // A node colour as drawn: the theme's own for the basic colours when CouleursAuto.
  TColor CouleurAuto(TColor ACouleur) const;

  // Shapes on the document's canvas, anti-aliased while FGraphics is set.
  void Ellipse(const TRect& ARect, Byte AAlpha);
  void Line(const TPoint& APt1, const TPoint& APt2);
  void Rectangle(const TRect& ARect);
  void RoundRectangle(const TRect& ARect, Integer ARayon);

  // The text without its markup: that of the tree, cached per filtering until the tree changes, or that of
  // the source with its tags blanked when it is not parsed. AForceDecode parses an unparsed source first;
  // AFiltrerIndentations shortens runs of blanks.
  String ToPlainText(bool AForceDecode, bool AFiltrerIndentations);
  // Every node's rectangles over the painted document: blocks (tables by their layout, cells, others, then
  // their measuring rectangles dotted) and inlines.
  void ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const;
  // The source as it stands, in UTF-8.
  void SaveToFile(const String& ANomFichier) const;

  // What lies at a point of the last painting: inputs and selects, then text areas, then any inline, then
  // any block, the newest first, then the document; false when nothing does.
  bool HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const;
  // The newest block of one of the kinds whose first rectangle holds the point.
  bool HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const;
  // The newest inline of one of the kinds whose zone holds the point.
  bool HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const;
  // Every node at the point, in document order.
  void GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const;
  // Parses again, then puts each occurrence of the words in a highlight; the text runs of the occurrences,
  // the last ones first.
  std::vector<THtmlInLine*> SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites);

  // Lays the document out in ARect and, unless measuring, paints it; the rectangle used. deNotFinished when
  // the source could not be parsed or the content did not fit.
  TRect Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors);
  // Paints one node again where the last painting put it, after a change of its state, on the canvas of
  // that painting.
  void ReDrawNode(THtmlContent* AHC, TCanvas& ACanvas);
  // The one entry through which a node is laid out; false when it did not fit.
  bool DrawNode(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX, bool ARedessin);
  // The children of a block or inline container, in order.
  bool DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

  // The size of a text input, chip or button with its caption, its picture widening it.
  TSize MeasureInput(THtmlInLine* ANoeud, const TRect& AZone, const String& ALegende);
  // The text of a select or text input on one line, centred vertically, cut with an ellipsis.
  void DrawSelectText(THtmlInLine* ANoeud, const TRect& ARect, const String& ATexte);

  // The line model of the layout. The node's font and colours on the canvas, its inherited styles taken
  // first; the line is at least as high as its text.
  void ApplyNodeFont(THtmlContent* ANoeud);
  // Points, zoomed: the default size, or the node's own unless the draw forces the sizes, plus its change.
  Integer EffectiveFontSize(const THtmlContent* ANoeud);
  // The line's height with what its inputs need above and below; raises EContentException without node.
  Integer CurrentLineHeight();
  void ResetLine();
  // Ends the line: false, the position kept, when the next one does not fit.
  bool NewLine(const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // A new line unless at the start of one; AFinissant is the block whose last line this is.
  bool EnsureLineStart(const TRect& AZone, TPoint& APosition, Integer& AMaxX, THtmlBlock* AFinissant = nullptr);
  static void SetCurrentX(TPoint& APosition, Integer AX, Integer& AMaxX);
  static void UpdateMaxX(const TRect& AExterieur, const TRect& AInterieur, Integer AMaxInterieur, Integer& AMaxX);
  // The node and its ancestors were cut.
  static void MarkNotFullyVisible(THtmlContent* ANoeud);

  // Pages. Whether the span from ADebut to AFin does not fit and the caller must stop; in multi-page
  // drawing a page is broken instead.
  bool OverflowsAt(Integer ADebut, Integer AFin, const TRect& AZone);
  // A page break at AY; painting raises EMultiPageException once the page is done.
  void NewPage(Integer AY);
  // The heights of the pages of a multi-page run, and the page height that measuring suggests cuts for.
  void SetPagesHeights(const std::vector<Integer>& AHauteurs, Integer ATaillePage);
  const std::vector<Integer>& PagesHeights() const { return FPagesHeights; }
  Integer PageIndex() const { return FPageIndex; }
  const std::vector<Integer>& SuggestedCuts() const { return FSuggestedCuts; }

  static bool TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes);
  static bool TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes);
  // The link that holds the node, nullptr when a block comes first.
  static THtmlContent* GetAHrefParent(THtmlContent* AHC);
  // The texts of the runs of the subtree, the node first.
  static String GetNodeText(const THtmlContent* AHC);

  double FCnvsFontRatio = 1;
  double ZoomFactor = 1;
  Integer FDocMargin = -1;
  TypeLineSpacing FLineSpacing = TypeLineSpacing::lsTiny;
  Integer LineSpacingPx = 0;
  TypeDrawOptions FDrawOptions;
  TypeUrlType FUrlType = TypeUrlType::utDefault;
  TColor FFontColor = clWindowText;
  bool FVClEnabled = true;
  // Not 0: the text colour of every node that is not selected.
  TColor FOverrideFtClr = 0;
  bool FFirstOfTheLine = true;
  bool FWordsSelected = false;
  // Seconds.
  double FPrepareTime = 0;
  // Seconds, of the last draw.
  double LastDrawingTime() const { return FDrawingTime; }
  // Kept for the document's users; the layout and drawing never read it.
  TJeuxCouleurs JeuCouleur = JeuCouleursNeutre();
  // While painting, once the background is filled (or left as it is), before the content.
  std::function<void(THtmlDocument* ASender, TCanvas& ACanvas, const TRect& ADrawingRect)> OnBackgroundReady;
  // The canvas of the current draw (kept only while drawing), and its anti-aliased drawing while one is in
  // use.
  TCanvas* FCanvas = nullptr;
  std::unique_ptr<TGraphicsGdiPlus> FGraphics;
  std::function<void(const String&, THtmlContent*)> OnDecodeClass;
  TChercheurImageHtml ChercherImage;
  // Emptied, glyphs take their place and draw nothing.
  TDessinateurGlypheHtml DessinerGlyphe;

  // The last draw painted the document.
  bool FLoaded = false;
  THtmlBlock* FLastBlock = nullptr;
  // The list being laid out, its kind, item counter and marker width; the depth of lists.
  THtmlBlock* FCurrentUlOl = nullptr;
  bool FOlSequence = false;
  Integer FLiCounter = 0;
  Integer FLiLeftSpace = 0;
  Integer FLiIndent = 0;
  // The height of "M" in the document's font.
  Integer FDefaultCharHeight = 0;
  // The layout state.
  TSize FCurrTxtSize;
  Integer FLineSize = 0;
  Integer FIncreaseLineInputTop = 0;
  Integer FIncreaseLineInputBottom = 0;
  bool FIgnoreSpace = false;
  bool FTextHappened = false;
  bool FSizeOverflow = false;
  THtmlContent* FCurrContent = nullptr;
  THtmlInLine* FCurrInline = nullptr;
  // The background under what is drawn now.
  TColor FCouleurFondCourante = clNone;
  TRect FDestRect;
  Integer FCurrentCut = 0;
  bool FPageBreak = false;
  Integer FLastPageY = 0;
  Integer FPageIndex = 0;
  Integer FPageSize = 0;
  Integer FSumTopPages = 0;
  std::vector<Integer> FPagesHeights;
  std::vector<Integer> FSuggestedCuts;

protected:
  ~THtmlDocument() override;

private:
  friend class THtmlContent;
  friend class THtmlInLine;
  // Closes the last open node of the kind; nothing when none is open.
  void FermerBalise(const String& ANom);
  void OuvrirBalise(const String& ANom, const QChar* ADebutAttributs, const QChar* AFinAttributs);
  void AjouterTexte(String ATexte);
  // The last open node (block when ABloc) that may still take a child, else the document.
  THtmlContent* DernierOuvert(bool ABloc);
  void ReparerTables();
  // Moves the node before the nearest enclosing table, or frees it when there is none; AIndice, its place
  // in the flat list, then names the last node handled, so that the walk goes on after it.
  void EjectTableNode(THtmlContent* ANoeud, size_t& AIndice);
  void RetirerDeLaListe(THtmlContent* ANoeud);
  void OublierTexteSimple();
  // A node the document adds itself, right after ARef among its siblings and last in the flat list.
  THtmlInLine* InsererApres(THtmlContent* ARef, TypeHtmlInLine AKind);

  // The draw routines of the kinds, and the steps they share.
  bool LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool BlockBreak(THtmlBlock* ABloc, bool AOuverture, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  void InitBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TPoint& APosition);
  void FinishBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TRect& AInterieur, TPoint& APosition);
  bool NeedsBackgroundPass(const THtmlBlock* ABloc);
  void PaintBackground(THtmlBlock* ABloc, const TRect& AInterieur, size_t APremier);
  bool DrawDivision(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawHeading(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawBlockquote(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawTable(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // The legend, measured first, sits on the frame's top edge.
  bool DrawFieldSet(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawCaption(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // A list keeps its own marker and counter: an inner list gives the outer one its own back.
  bool DrawList(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawListItem(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  void DessinerMarqueur(THtmlBlock* AItem, Integer AFinMarqueur, Integer AHaut, Integer AEcart);
  bool DrawInlineContainer(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawLineBreak(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawTextRun(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // The whole text of a run turned by its angle, as one box on the line.
  bool DrawRotatedText(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawHorizontalRule(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawImage(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawPelmFontGlyph(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawInput(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  void PeindreBouton(THtmlInLine* ANoeud, const TRect& ABoite, const String& ALegende);
  bool DrawSelect(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawTextArea(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // A box of the given size after ADevant pixels on the line, going to a new line when it does not fit;
  // false when it cannot be placed.
  bool PlacerBoite(const TRect& AZone, TPoint& APosition, Integer& AMaxX, Integer ADevant, TSize ATaille,
                   Integer ADerriere);
  // One piece of a run; false when it did not fit; AArret ends the run, ALignePleine the line.
  bool DrawPiece(THtmlInLine* ANoeud, const String& AMorceau, const TRect& AZone, TPoint& APosition, Integer& AMaxX,
                 bool& ALignePleine, bool& AArret);

  std::vector<THtmlContent*> FNoeuds;
  // While parsing: the open nodes in the order they were opened.
  std::vector<THtmlContent*> FOuverts;
  const TTableObjetsHtml* FObjetsProgramme = nullptr;
  String FHTMLString;
  double FDrawingTime = 0;
  // The picture of the image cache or of the program's resources of that name; nullptr when none loads.
  const TGraphic* ImageProgramme(const String& ANom);

  // The plain text, without and with the filtering of blanks.
  std::optional<String> FPlainText[2];
  bool FCouleursAuto = true;
  // The resource pictures loaded for "resourceid", by name in capitals; kept as long as the document, since
  // nodes moved in from an appended source point at them too.
  std::map<String, std::unique_ptr<TGraphic>> FImagesRessources;
};

// The attribute text of one tag, from the character after the tag name up to its closing ">" (AFin), read
// into the node. An unquoted value ends the decoding of the tag.
void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin);
