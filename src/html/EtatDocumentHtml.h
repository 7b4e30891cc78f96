#pragma once
// The state of an HTML document that its nodes and its stages share, below them all: the draw's options,
// canvas and zoom, the colours the nodes are drawn in, the line and page state of the layout, and the hooks
// through which nodes and stages reach the tree, the search and the layout of another node. The document
// (ZvDrawHTML) derives from it and answers the hooks; the nodes hold it beside their document, the stages
// work on it. The line model, which walks the nodes, is defined above them (EtatDocumentHtmlLignes.cpp).

#include "html/ZvHTMLUtils.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TGraphic;
class TGraphicsGdiPlus;
class THtmlBlock;
class THtmlContent;
class THtmlInLine;

inline constexpr TChaineRessource ZvDrawHTML_RS_ContenuNul{u"Null content !", u"ZvDrawHTML_RS_ContenuNul"};
inline constexpr TChaineRessource ZvDrawHTML_RS_NouvellePage{u"new page !", u"ZvDrawHTML_RS_NouvellePage"};
inline constexpr TChaineRessource ZvDrawHTML_RS_IndexPageIncorrect{u"Index page incorrect !",
                                                                   u"ZvDrawHTML_RS_IndexPageIncorrect"};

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

class TEtatDocumentHtml {
public:
  enum class TypeLineSpacing : Byte { lsTiny, lsNormal, lsLarge, lsMemo };

  // ARacine: the document as a node, the root of the tree.
  explicit TEtatDocumentHtml(THtmlContent& ARacine);
  TEtatDocumentHtml(const TEtatDocumentHtml&) = delete;
  TEtatDocumentHtml& operator=(const TEtatDocumentHtml&) = delete;

  THtmlContent& Racine() const { return FRacine; }

  // What the nodes and stages ask of the document. The one entry through which a node is laid out; false
  // when it did not fit.
  virtual bool DrawNode(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX,
                        bool ARedessin) = 0;
  // The children of a block or inline container, in order.
  virtual bool DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) = 0;
  // A node attached to the tree joins the flat list of the nodes last.
  virtual void NoeudAttache(THtmlContent* ANoeud) = 0;
  // The subtree leaves the flat list; its nodes are not freed.
  virtual void RetirerDeLaListe(THtmlContent* ANoeud) = 0;
  // The tree or a text changed: the cached plain texts no longer hold.
  virtual void OublierTexteSimple() = 0;

  // The table of the program's objects that its own HTML names; without it "tobject" is ignored.
  void SetObjetsProgramme(const TTableObjetsHtml* AObjets) { FObjetsProgramme = AObjets; }
  const TTableObjetsHtml* ObjetsProgramme() const { return FObjetsProgramme; }
  bool CouleursAuto() const { return FCouleursAuto; }
  Integer LineSpacingBase() const;

  // The colours the nodes use, following the theme when CouleursAuto.
  TColor CouleurFondPage() const;
  TColor CouleurGriseNeutre() const;
  // The colour of disabled text.
  TColor CouleurTexteDesactive() const;
  TColor CouleurTexteInputs() const;
  TColor CouleurFondPuce() const;
  TColor CouleurCadrePuceSurvolee() const;
  // A node colour as drawn: the theme's own for the basic colours; ASelectionne, the document is selected.
  TColor CouleurAuto(TColor ACouleur, bool ASelectionne) const;

  // The line model of the layout. The line's height with what its inputs need above and below; raises
  // EContentException without node.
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

  double FCnvsFontRatio = 1;
  double ZoomFactor = 1;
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
  // The canvas of the current draw (kept only while drawing), and its anti-aliased drawing while one is in
  // use.
  TCanvas* FCanvas = nullptr;
  std::unique_ptr<TGraphicsGdiPlus> FGraphics;
  std::function<void(const String&, THtmlContent*)> OnDecodeClass;
  TChercheurImageHtml ChercherImage;
  // Emptied, glyphs take their place and draw nothing.
  TDessinateurGlypheHtml DessinerGlyphe;

  // The selection marks that a list cell put on the document when it last painted it: selected or not, and
  // the part marked selected alone with the background it had before. Forgotten with the tree.
  struct TMarquesSelection {
    bool FValides = false;
    bool FSelectionne = false;
    THtmlContent* FContenu = nullptr;
    TColor FFondContenu = clNone;
  };
  TMarquesSelection MarquesSelection;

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
  virtual ~TEtatDocumentHtml();

  bool FCouleursAuto = true;
  const TTableObjetsHtml* FObjetsProgramme = nullptr;

private:
  THtmlContent& FRacine;
};
