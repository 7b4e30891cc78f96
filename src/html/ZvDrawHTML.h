#pragma once
// The HTML document: the root of the tree and the face of the engine. Its parts, which it owns, do the work
// by stage: the tree (ArbreHtml), its text and search (RechercheHtml), the fonts and colours of a node
// (StylesHtml), the layout of blocks (MiseEnPageBlocs), of tables (MiseEnPageTables) and of inline boxes and
// form controls (MiseEnPageEnLigne), and the painting of shapes (PeintureHtml). The line model and the page
// breaks (ZvHtmlLignes) and the entries of a draw stay the document's own.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "html/ArbreHtml.h"
#include "html/MiseEnPageBlocs.h"
#include "html/MiseEnPageEnLigne.h"
#include "html/MiseEnPageTables.h"
#include "html/PeintureHtml.h"
#include "html/RechercheHtml.h"
#include "html/StylesHtml.h"
#include "html/ZvHtmlBlock.h"
#include "html/ZvHtmlInLine.h"

#include "plateforme/RefFaible.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCanvas;
class TGraphic;
class TGraphicsGdiPlus;

inline constexpr TChaineRessource ZvDrawHTML_RS_TropDeNoeuds_DD{
    u"Document HTML tronqué : %d noeuds atteints, la suite du source est ignorée à partir du caractère %d",
    u"ZvDrawHTML_RS_TropDeNoeuds_DD"};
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

// The root of the tree and the keeper of every node in document order.
class THtmlDocument : public THtmlBlock {
public:
  NORVIK_CLASSE(THtmlDocument, THtmlBlock);

  enum class TypeLineSpacing : Byte { lsTiny, lsNormal, lsLarge, lsMemo };

  THtmlDocument();

  String TypeToString() const override { return QStringLiteral("html"); }

  // Every node but the document, in document order; the children own them.
  const std::vector<THtmlContent*>& Noeuds() const { return FArbre.Noeuds(); }
  // The table of the program's objects that its own HTML names; without it "tobject" is ignored.
  void SetObjetsProgramme(const TTableObjetsHtml* AObjets) { FObjetsProgramme = AObjets; }
  const TTableObjetsHtml* ObjetsProgramme() const { return FObjetsProgramme; }

  // Empties the document: no source, no nodes, the default font and colours.
  void Reset();
  const String& HTMLString() const { return FHTMLString; }
  // Reset, then the source; the tree is built by the next parse.
  void AffecterHTML(const String& AHTML);
  // Builds the tree from the source, comments and declarations first removed from it. Malformed HTML
  // gives what was read; true when a node was made. Past GuiNorvik.NombreMaxNoeudsHtml nodes, the rest of the
  // source is dropped, with one warning that says where.
  bool PrepareDocument() { return FArbre.PrepareDocument(); }
  // A further source after the current tree.
  bool AppendDocument(const String& AHTML) { return FArbre.AppendDocument(AHTML); }
  bool DocumentReady() const { return FArbre.Pret(); }
  void SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles);
  // Empties the document like Reset: the source must be given again.
  void SetCouleursAuto(bool AValeur);
  bool CouleursAuto() const { return FCouleursAuto; }
  // Outside 0.25 to 8 ignored; near an integer, that integer.
  void SetZoomFactor(double AValeur);
  // The margin in device pixels.
  Integer DocMargin() const;
  Integer LineSpacingBase() const;

  // The colour of disabled text, following the theme when CouleursAuto.
  TColor CouleurTexteDesactive() const { return FStyles.CouleurTexteDesactive(); }

  // The text without its markup: that of the tree, cached per filtering until the tree changes, or that of
  // the source with its tags blanked when it is not parsed. AForceDecode parses an unparsed source first;
  // AFiltrerIndentations shortens runs of blanks.
  String ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
    return FRecherche.ToPlainText(AForceDecode, AFiltrerIndentations);
  }
  // Every node's rectangles over the painted document: blocks (tables by their layout, cells, others, then
  // their measuring rectangles dotted) and inlines.
  void ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const {
    FPeinture.ShowDebugBorders(ACanvas, ABlocks, AInlines);
  }
  // The source as it stands, in UTF-8.
  void SaveToFile(const String& ANomFichier) const;

  // What lies at a point of the last painting: inputs and selects, then text areas, then any inline, then
  // any block, the newest first, then the document; false when nothing does.
  bool HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const {
    return FRecherche.HitTest(AX, AY, AHtmlContent);
  }
  // The newest block of one of the kinds whose first rectangle holds the point.
  bool HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const {
    return FRecherche.HitTestBlock(AX, AY, ABlockTypes, AHtmlBlock);
  }
  // The newest inline of one of the kinds whose zone holds the point.
  bool HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const {
    return FRecherche.HitTestInline(AX, AY, AInlineTypes, AHtmlInLine);
  }
  // Every node at the point, in document order.
  void GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const {
    FRecherche.GetContentsAt(APt, ABlocks, AInlines);
  }
  // Parses again, then puts each occurrence of the words in a highlight; the text runs of the occurrences,
  // the last ones first.
  std::vector<THtmlInLine*> SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites) {
    return FRecherche.SearchWords(AWords, ASensibilites);
  }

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

  // The line model of the layout. The node's font and colours on the canvas, its inherited styles taken
  // first; the line is at least as high as its text.
  void ApplyNodeFont(THtmlContent* ANoeud) { FStyles.ApplyNodeFont(ANoeud); }
  // Points, zoomed: the default size, or the node's own unless the draw forces the sizes, plus its change.
  Integer EffectiveFontSize(const THtmlContent* ANoeud) const { return FStyles.EffectiveFontSize(ANoeud); }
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
  static String GetNodeText(const THtmlContent* AHC) { return TRechercheHtml::GetNodeText(AHC); }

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

  // The selection marks that a list cell put on the document when it last painted it: selected or not, and
  // the part marked selected alone with the background it had before. Forgotten with the tree.
  struct TMarquesSelection {
    bool FValides = false;
    bool FSelectionne = false;
    THtmlContent* FContenu = nullptr;
    TColor FFondContenu = clNone;
  };
  TMarquesSelection MarquesSelection;
  // A reference that goes nil when the document is destroyed, for those that list the painted documents.
  TRefFaible<THtmlDocument> RefFaible() const { return FCibleRefs.Ref(); }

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
  friend class THtmlBlock;
  friend class THtmlInLine;
  friend class TArbreHtml;
  friend class TRechercheHtml;
  friend class TMiseEnPageBlocs;
  friend class TMiseEnPageTables;
  friend class TMiseEnPageEnLigne;
  friend class TStylesHtml;
  friend class TPeintureHtml;
  // Hands the node to the layout part of its kind, by its drawing routine.
  bool LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

  TArbreHtml FArbre{*this};
  TRechercheHtml FRecherche{*this};
  TStylesHtml FStyles{*this};
  TPeintureHtml FPeinture{*this};
  TMiseEnPageBlocs FBlocs{*this};
  TMiseEnPageTables FTables{*this};
  TMiseEnPageEnLigne FEnLigne{*this};
  TCibleRefsFaibles<THtmlDocument> FCibleRefs{this};
  const TTableObjetsHtml* FObjetsProgramme = nullptr;
  String FHTMLString;
  double FDrawingTime = 0;
  // The picture of the image cache or of the program's resources of that name; nullptr when none loads.
  const TGraphic* ImageProgramme(const String& ANom);

  bool FCouleursAuto = true;
  // The resource pictures loaded for "resourceid", by name in capitals; kept as long as the document, since
  // nodes moved in from an appended source point at them too.
  std::map<String, std::unique_ptr<TGraphic>> FImagesRessources;
};
