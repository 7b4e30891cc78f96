#pragma once
// The base node of an HTML document: its place in the tree, the styles it takes from its ancestors, its
// boxes and frame, the decoding of the attributes and CSS declarations that every kind shares. Anything
// outside the supported subset is ignored; no attribute value, however malformed, raises. The fields are
// open to the document, its layout and its drawing, which are one engine with the nodes. A node reads the
// document's state (EtatDocumentHtml) and asks the tree, the search and the layout through its hooks; what
// creates or recognises the kinds (blocks, inlines) is defined with them in ZvHtmlNoeudGenres.cpp.

#include "html/ZvHtmlCss.h"

#include "noyau/texte/Chaine.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <vector>

inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorNoeudInterdit{u"Ajout noeud interdit !",
                                                                   u"ZvDrawHTML_RS_ErrorNoeudInterdit"};
inline constexpr TChaineRessource ZvDrawHTML_RS_ErrorDocumentNil{u"Impossible d'affecter un document !",
                                                                 u"ZvDrawHTML_RS_ErrorDocumentNil"};

// Deeper nodes are refused like children of a closed node: text from outside cannot make the tree, and the
// walks over ancestors, unbounded.
inline constexpr Integer ProfondeurMaxHtml = 256;

class TEtatDocumentHtml;
class THtmlBlock;
class THtmlDocument;
class THtmlInLine;
struct TProprieteCss;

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
  // One declaration, the value in lower case; nothing for an empty value or a property of blocks on an inline.
  void ApplyCssProperty(const TProprieteCss& APropriete, const String& AValeur);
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
  // The document the node belongs to, nil while detached; defined with the document (ZvDrawHTML.cpp).
  THtmlDocument* Document() const;
  // The document's state, the same object as the document.
  TEtatDocumentHtml* Etat() const { return FEtat; }
  const std::vector<THtmlContent*>& ChildNodes() const { return FChildNodes; }
  Integer Profondeur() const { return FProfondeur; }
  static bool TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes);
  static bool TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes);
  // The link that holds the node, nullptr when a block comes first.
  static THtmlContent* GetAHrefParent(THtmlContent* AHC);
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
  TEtatDocumentHtml* FEtat = nullptr;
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
  friend class TArbreHtml;
  friend class TRechercheHtml;
  ~THtmlContent() override;
  // Parent, document, depth, the defaults of the kind and the lists of the document and of this node.
  void Attacher(THtmlContent* AEnfant);
  // After the parent's alignments were copied, so that the kind's own win.
  virtual void AppliquerDefautsDuGenre() = 0;
  double RatioPolice() const;

private:
  Integer FProfondeur = 0;
};
