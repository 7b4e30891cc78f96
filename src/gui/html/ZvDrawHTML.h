#pragma once
// The nodes of an HTML document: the base node, inline nodes and blocks, with the decoding of the attributes
// and CSS declarations of the supported subset. Anything outside the subset is ignored; no attribute value,
// however malformed, raises. The fields are open to the document, its layout and its drawing, which are
// one engine with the nodes.

#include "gui/html/ZvHTMLUtils.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <QHash>

#include <functional>
#include <vector>

inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorNoeudInterdit{u"Ajout noeud interdit !",
                                                                   u"ZvDrawHTML_RS_ErrorNoeudInterdit"};
inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorDocumentNil{u"Impossible d'affecter un document !",
                                                                 u"ZvDrawHTML_RS_ErrorDocumentNil"};

// Deeper nodes are refused like children of a closed node: text from outside cannot make the tree, and the
// walks over ancestors, unbounded.
inline constexpr Integer ProfondeurMaxHtml = 256;

class THtmlBlock;
class THtmlDocument;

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
class THtmlInLine;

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
  // The area the node was last drawn in.
  TRect FBckUpDrawingRect;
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
  bool AccepteStyle() const override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
  // Then the background of the nearest inline ancestor that has one.
  void InheritStyles() override;
  // At most the document's line spacing.
  Integer BorderSize() const override;
  // Only the kinds that draw a frame.
  bool HasBorder() const override;
  Integer GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const override;
  TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const override;
  String DebugLine(bool AAvecArbreParent) const override;
  String InfosToString() const override;
  // One rectangle per line of the content, line breaks left out, widened by the paddings and the border.
  bool GetBorderRects(std::vector<TRect>& ARects) const override;

  TypeHtmlInLine Kind() const { return FKind; }

  TypeHtmlInLine FKind;
  String FValue;
  String FName;
  bool FChecked = false;
  bool FDisabled = false;
  bool FDown = false;
  bool FReadOnly = false;
  Integer FRows = 0;
  Integer FCols = 0;
  Integer FMaxLength = 0;
  Integer FInputSize = 0;
  TypeInputAttribute FInputType = TypeInputAttribute::iaText;
  TypeUrlType FUrlType = TypeUrlType::utDefault;

protected:
  void AppliquerDefautsDuGenre() override;

private:
  void AppliquerLien();
};

class THtmlBlock : public THtmlContent {
public:
  NORVIK_CLASSE(THtmlBlock, THtmlContent);

  explicit THtmlBlock(TypeHtmlBlock AKind);

  bool EstBloc() const override { return true; }
  String TypeToString() const override;
  bool InheritsFontColor() const override { return true; }
  bool AccepteStyle() const override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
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

  // Raises like AddInlineChild.
  THtmlBlock* AddBlockChild(TypeHtmlBlock AKind);
  // Exact tag names; the parser lowers them first.
  static bool FindBlockType(const String& ANom, TypeHtmlBlock& AKind);
  static bool FindInLineType(const String& ANom, TypeHtmlInLine& AKind);

  TypeHtmlBlock Kind() const { return FKind; }
  // "td" or "th".
  bool EstCellule() const;

  TypeHtmlBlock FKind;
  Integer FRowSpan = 0;
  Integer FColSpan = 0;
  Integer FCellPadding = 1;

protected:
  void AppliquerDefautsDuGenre() override;
};

// The root of the tree and the keeper of every node in document order.
class THtmlDocument : public THtmlBlock {
public:
  NORVIK_CLASSE(THtmlDocument, THtmlBlock);

  THtmlDocument();

  String TypeToString() const override { return QStringLiteral("html"); }

  // Every node but the document, in document order; the children own them.
  const std::vector<THtmlContent*>& Noeuds() const { return FNoeuds; }
  // The table of the program's objects that its own HTML names; without it "tobject" is ignored.
  void SetObjetsProgramme(const TTableObjetsHtml* AObjets) { FObjetsProgramme = AObjets; }
  const TTableObjetsHtml* ObjetsProgramme() const { return FObjetsProgramme; }

  double FCnvsFontRatio = 1;
  double ZoomFactor = 1;
  Integer LineSpacingPx = 0;
  TypeDrawOptions FDrawOptions;
  TypeUrlType FUrlType = TypeUrlType::utDefault;
  TColor FFontColor = clWindowText;
  std::function<void(const String&, THtmlContent*)> OnDecodeClass;

private:
  friend class THtmlContent;
  std::vector<THtmlContent*> FNoeuds;
  const TTableObjetsHtml* FObjetsProgramme = nullptr;
};

// The attribute text of one tag, from the character after the tag name up to its closing ">" (AFin), read
// into the node. An unquoted value ends the decoding of the tag.
void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin);
